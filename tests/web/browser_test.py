#!/usr/bin/python3
"""The score service's web site in a real browser, against the real server.

Starts kelvara-server on a loopback port with a data folder of its own and an SMTP sink of
ours as its relay, then walks the pages as a player does in headless Chromium: the game's
"New User" button, sign-up, the confirmation mail, a score registered by the game's own form
code, today's list, the password reminder and the new password. Checks what a browser
enforces (CSP, cookies, CSRF tokens, escaping) and the redirect table, and writes a
screenshot of every page at desktop and phone widths.

    browser_test.py --server build/release/server/kelvara-server \
        --register build/release/tests/web/register-score --shots build/web-shots
"""

import argparse
import http.client
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smtp_sink import SmtpSink  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.common.exceptions import NoAlertPresentException, WebDriverException  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

WIDTHS = {"desktop": (1280, 900), "phone": (390, 844)}
SPONSOR = "https://sponsor.example.net/varnesk"
FAILURES = []


def check(condition, what):
    if condition:
        print(f"  ok: {what}")
    else:
        print(f"  FAILED: {what}")
        FAILURES.append(what)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def find_program(setting, names):
    if os.environ.get(setting):
        return os.environ[setting]
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    sys.exit(f"browser_test: none of {names} on PATH (or set {setting})")


class Server:
    """kelvara-server on a loopback port; the port is picked free just before it starts."""

    def __init__(self, program, folder, smtp_port):
        self.program = program
        self.folder = folder
        self.smtp_port = smtp_port
        for _ in range(5):
            self.port = free_port()
            if self._start():
                return
        sys.exit("browser_test: the server did not start")

    def _start(self):
        self.base = f"http://127.0.0.1:{self.port}"
        config = os.path.join(self.folder, "server.ini")
        with open(config, "w", encoding="utf-8") as out:
            out.write(f"""[server]
listen = 127.0.0.1:{self.port}
data_dir = {self.folder}/data
public_url = {self.base}

[game]
current_version = 2
version_notes = Snabbare start och skarpare bild.

[web]
smtp_url = smtp://127.0.0.1:{self.smtp_port}
mail_from = Kelvara <noreply@kelvara.test>

[redirects]
varnesk = {SPONSOR}
""")
        self.log = open(os.path.join(self.folder, "server.log"), "w+", encoding="utf-8")
        self.process = subprocess.Popen([self.program, "--config", config],
                                        stderr=subprocess.PIPE, text=True)
        ready = threading.Event()

        def pump():
            for line in self.process.stderr:
                self.log.write(line)
                self.log.flush()
                if "listening on" in line:
                    ready.set()
        threading.Thread(target=pump, daemon=True).start()
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if ready.wait(0.1):
                return True
            if self.process.poll() is not None:
                return False
        self.stop()
        return False

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request(method, path, body=body, headers=headers or {})
        answer = connection.getresponse()
        data = answer.read()
        connection.close()
        return answer, data


def start_browser(folder):
    options = webdriver.ChromeOptions()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage"):
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(dir=folder, prefix="chromium-"))
    if os.geteuid() == 0:
        # Chromium's sandbox refuses to run as root; any other user keeps it.
        options.add_argument("--no-sandbox")
    options.binary_location = find_program("VARNESK_CHROMIUM", ["chromium", "chromium-browser"])
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(find_program("VARNESK_CHROMEDRIVER", ["chromedriver"]))
    return webdriver.Chrome(service=service, options=options)


class Site:
    def __init__(self, server, browser, shots):
        self.server = server
        self.browser = browser
        self.shots = shots
        self.pages_seen = set()

    def open(self, path):
        self.browser.get(path if path.startswith("http") else self.server.base + path)

    def text(self):
        return self.browser.find_element(By.TAG_NAME, "body").text

    def fill(self, values):
        # The browser's own checks of the fields are off, so the server's are what is tested.
        self.browser.execute_script("for (const f of document.forms) f.noValidate = true;")
        for name, value in values.items():
            element = self.browser.find_element(By.NAME, name)
            if element.get_attribute("type") == "checkbox":
                if bool(value) != element.is_selected():
                    element.click()
                continue
            # Lifts the field's length limit, so the server's own check is what is tested.
            self.browser.execute_script("arguments[0].removeAttribute('maxlength');"
                                        "arguments[0].value = '';", element)
            element.send_keys(value)

    def submit(self):
        """Sends the form and waits until the answer has replaced the page."""
        self.follow(self.browser.find_element(By.CSS_SELECTOR, "form button[type=submit]"))

    def follow(self, element):
        """Clicks what leads to another page and waits until that page has loaded."""
        # A mark on the old page's window, gone with it. Waiting for the old element to go
        # stale raced the navigation: ChromeDriver may answer a query on a node of the page
        # being left with a plain error instead of "stale".
        self.browser.execute_script("window.kvPageLeft = true;")
        element.click()
        WebDriverWait(self.browser, 30, ignored_exceptions=(WebDriverException,)).until(
            lambda b: b.execute_script(
                "return !window.kvPageLeft && document.readyState === 'complete';"))

    def shoot(self, name):
        """Screenshots of the page now shown, at both widths, whole length."""
        self.pages_seen.add(name)
        url = self.browser.current_url
        for width_name, (width, height) in WIDTHS.items():
            self.browser.set_window_size(width, height)
            full = self.browser.execute_script("return document.documentElement.scrollHeight")
            self.browser.set_window_size(width, max(height, full + 140))
            self.browser.save_screenshot(os.path.join(self.shots, f"{name}-{width_name}.png"))
        self.browser.set_window_size(*WIDTHS["desktop"])
        assert self.browser.current_url == url

    def form_token_present(self):
        tokens = [e.get_attribute("value") for e in
                  self.browser.find_elements(By.CSS_SELECTOR, "form input[name=csrf]")]
        forms = self.browser.find_elements(By.TAG_NAME, "form")
        return bool(forms) and len(tokens) == len(forms) and all(re.fullmatch(r"[0-9a-f]{64}", t or "") for t in tokens)


def register(program, port, login, password, score, game_time=600000):
    done = subprocess.run([program, "127.0.0.1", str(port), login, str(score), str(game_time)],
                          input=password + "\n", capture_output=True, text=True, timeout=60)
    return done.stdout.strip()


def mailed_link(message, path):
    body = message.get_body(preferencelist=("plain",)).get_content()
    found = re.search(r"http://127\.0\.0\.1:\d+" + re.escape(path) + r"\?t=[0-9a-f]+", body)
    if not found:
        raise AssertionError(f"no {path} link in the mail:\n{body}")
    return found.group(0)


def redirect_table(server):
    print("the redirect table")
    base = server.base
    cases = [
        # query, where the redirect must point
        ("gameid=17&button=varnesk", SPONSOR),
        ("gameid=17&button=Kelvara", base + "/"),
        ("gameid=17&button=new_user", base + "/registrera/"),
        ("gameid=17&button=NEW_USER", base + "/registrera/"),
        ("gameid=18&button=new_user", "/"),
        ("button=varnesk", "/"),
        ("gameid=17", "/"),
        ("gameid=17&button=unknown", "/"),
        # Addresses from the query are never followed.
        ("gameid=17&button=https://evil.example/", "/"),
        ("gameid=17&button=//evil.example", "/"),
        ("gameid=17&button=varnesk&url=https://evil.example/", SPONSOR),
        ("gameid=17&button=%0d%0aLocation:%20https://evil.example/", "/"),
        ("gameid=17&button=new_user&next=//evil.example", base + "/registrera/"),
    ]
    for query, expected in cases:
        answer, _ = server.request("GET", "/redirect.asp?" + query)
        location = answer.getheader("Location")
        check(answer.status == 302 and location == expected and "evil" not in (location or ""),
              f"redirect.asp?{query} -> {location} (expected {expected})")


def security_headers(server, paths):
    print("what a browser enforces")
    for path in paths:
        answer, data = server.request("GET", path)
        policy = answer.getheader("Content-Security-Policy") or ""
        page = data.decode("utf-8", "replace")
        outside = re.findall(r"""(?:src|href|action)\s*=\s*["']?(https?:|//)""", page)
        check(answer.status == 200 and "default-src 'none'" in policy and
              "frame-ancestors 'none'" in policy and not outside,
              f"{path}: CSP header, nothing loaded from elsewhere (no mixed content)")


def csrf_refusals(server):
    print("forged posts")
    body = urllib.parse.urlencode({"login": "forged@example.com", "name": "Forged",
                                   "password": "secret12", "password2": "secret12",
                                   "rules": "yes"})
    form = {"Content-Type": "application/x-www-form-urlencoded"}
    answer, _ = server.request("POST", "/registrera/", body, form)
    check(answer.status == 403, "a sign-up post without cookie and token is refused")
    answer, page = server.request("GET", "/registrera/")
    cookie = answer.getheader("Set-Cookie").split(";")[0]
    token = re.search(r'name="csrf" value="([0-9a-f]+)"', page.decode()).group(1)
    other = "0" * 64 if token != "0" * 64 else "1" * 64
    answer, _ = server.request("POST", "/registrera/", body + "&csrf=" + other,
                               dict(form, Cookie=cookie))
    check(answer.status == 403, "a sign-up post with the cookie but a wrong token is refused")
    answer, _ = server.request("POST", "/getpass.asp", "login=forged%40example.com&csrf=" + token,
                               form)
    check(answer.status == 403, "a reminder post with a token but without its cookie is refused")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--register", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)

    folder = tempfile.mkdtemp(prefix="kelvara-web-")
    sink = SmtpSink()
    server = Server(os.path.abspath(args.server), folder, sink.port)
    browser = start_browser(folder)
    try:
        run(server, browser, sink, args)
    finally:
        browser.quit()
        server.stop()
        sink.close()
        if FAILURES:
            print(f"server log: {server.log.name}")
        else:
            shutil.rmtree(folder, ignore_errors=True)
    if FAILURES:
        print(f"browser_test: {len(FAILURES)} checks FAILED")
        for failure in FAILURES:
            print("  " + failure)
        return 1
    print("browser_test: all checks passed")
    return 0


def run(server, browser, sink, args):
    site = Site(server, browser, args.shots)
    browser.set_window_size(*WIDTHS["desktop"])
    login = "ada.lind+spel@example.com"
    name = "<script>Ada</script>"

    redirect_table(server)
    security_headers(server, ["/", "/registrera/", "/getpass.asp?mail=a%40b.se", "/topplista/",
                              "/version.asp?gameid=2", "/dll/"])
    csrf_refusals(server)

    print("a new player from the game's login dialog")
    site.open("/")
    site.shoot("front-empty")
    # What "Ny Användare/New User" opens.
    site.open("/redirect.asp?gameid=17&button=new_user")
    check(browser.current_url == server.base + "/registrera/", "New User lands on the sign-up page")
    check(site.form_token_present(), "the sign-up form carries a CSRF token")
    cookies = {c["name"]: c for c in browser.get_cookies()}
    form_cookie = cookies.get("kv_form", {})
    check(form_cookie.get("httpOnly") is True and form_cookie.get("sameSite") == "Strict",
          f"the form cookie is HttpOnly and SameSite=Strict ({form_cookie})")
    check("Tävlingsregler" in site.text() and "bosatt i Sverige" in site.text(),
          "the competition rules are shown beside the form")
    site.shoot("signup")

    refusals = [
        ({"password": "hemligt1", "password2": "hemligt2"}, "Lösenorden är inte lika"),
        ({"password": "kort", "password2": "kort"}, "för kort"),
        ({"password": "x" * 17, "password2": "x" * 17}, "för långt"),
        ({"password": "hemligt✓1", "password2": "hemligt✓1"}, "tecken som spelet kan skicka"),
        ({"login": "inte-en-adress"}, "giltig e-postadress"),
        ({"login": "a" * 60 + "@example.com"}, "högst 64 tecken"),
        ({"name": "x"}, "2 till 24 tecken"),
        ({"name": "ada@example.com"}, "inte vara en e-postadress"),
    ]
    good = {"login": login, "name": name, "password": "hemligt1", "password2": "hemligt1",
            "rules": True}
    for change, message in refusals:
        site.open("/registrera/")
        site.fill(dict(good, **change))
        site.submit()
        check(message in site.text(), f"sign-up refused with '{message}' for {list(change)}")
    site.shoot("signup-refused")

    site.open("/registrera/")
    site.fill(good)
    site.submit()
    check("Välkommen" in site.text(), "sign-up accepted")
    try:
        browser.switch_to.alert
        check(False, "no script ran from the display name")
    except NoAlertPresentException:
        check(name in site.text(), "the display name <script>... shows as text")
    site.shoot("welcome")

    site.open("/registrera/")
    site.fill(dict(good, name="Someone Else"))
    site.submit()
    check("redan en medlem" in site.text(), "the same address twice is refused")
    site.open("/registrera/")
    site.fill(dict(good, login="other@example.com"))
    site.submit()
    check("Namnet är redan taget" in site.text(), "a taken display name is refused")

    print("a score from the game's registration code, before and after confirming")
    check(register(args.register, server.port, login, "hemligt1", 1234) == "0 2",
          "the game's form registers the score (code 0, version 2)")
    check(register(args.register, server.port, "nobody@example.com", "hemligt1", 50).startswith("2 "),
          "an unknown member gets code 2")
    check(register(args.register, server.port, login, "fel-losen", 50).startswith("3 "),
          "a wrong password gets code 3")
    site.open("/topplista/")
    check(name not in site.text(), "an unconfirmed member's score is not on today's list")

    confirm = mailed_link(sink.wait_for(login), "/bekrafta/")
    site.open(confirm)
    check("Adressen är bekräftad" in site.text(), "the mailed link confirms the address")
    site.shoot("confirmed")
    site.open(confirm)
    check("gäller inte längre" in site.text(), "the confirmation link works once")
    site.shoot("link-used")

    # A few more players, so the lists have ranks to show.
    others = [("kalle@example.com", "Kalle Anka", 1120), ("asa@example.se", "Åsa Öberg", 980),
              ("nils@example.org", "Nils H", 760)]
    for other_login, other_name, score in others:
        site.open("/registrera/")
        site.fill({"login": other_login, "name": other_name, "password": "spela123",
                   "password2": "spela123", "rules": True})
        site.submit()
        site.open(mailed_link(sink.wait_for(other_login), "/bekrafta/"))
        register(args.register, server.port, other_login, "spela123", score)

    site.open("/topplista/")
    first = browser.find_elements(By.CSS_SELECTOR, "table.scores tbody tr")
    check(bool(first) and name in first[0].text and "1234" in first[0].text,
          "the score is at the top of today's list")
    ranks = [row.text.split("\n")[0].split(" ")[0] for row in first]
    names = [row.find_element(By.CSS_SELECTOR, "td.name").text for row in first]
    check(ranks == ["1", "2", "3", "4"] and names[1:] == [o[1] for o in others],
          f"today's list ranks everyone by score ({list(zip(ranks, names))})")
    site.shoot("lists")
    for period in ("week", "month", "all"):
        answer, data = server.request("GET", f"/topplista/?period={period}&format=json")
        entries = json.loads(data)["entries"] if answer.status == 200 else []
        check(entries and entries[0]["name"] == name and entries[0]["score"] == 1234,
              f"the {period} list as JSON has the score first")
    answer, data = server.request("GET", "/topplista/", headers={"Accept": "application/json"})
    check(answer.status == 200 and json.loads(data)["period"] == "today",
          "Accept: application/json gives the list as JSON")

    site.follow(first[0].find_element(By.TAG_NAME, "a"))
    check("/medlem/" in browser.current_url and "1234" in site.text(),
          "the member's own page lists the registration")
    site.shoot("member")
    site.open("/")
    check(name in site.text(), "the front page shows today's leader")
    site.shoot("front")

    print("the password reminder")
    # What the game opens after code 3: the login percent-encoded in the query.
    site.open("/getpass.asp?mail=" + urllib.parse.quote(login, safe=""))
    field = browser.find_element(By.NAME, "login")
    check(field.get_attribute("value") == login, "the reminder form has the login from the query")
    check(site.form_token_present(), "the reminder form carries a CSRF token")
    site.shoot("reminder")
    site.submit()
    member_answer = site.text()
    site.shoot("reminder-sent")
    site.open("/getpass.asp?mail=stranger%40example.com")
    site.submit()
    check(site.text() == member_answer, "the reminder says the same for a stranger")
    check(sink.count_to("stranger@example.com") == 0, "a stranger gets no mail")
    check("hemligt1" not in str(sink.wait_for(login, 2)), "the mail holds no password")

    reset = mailed_link(sink.wait_for(login, 2), "/nytt-losenord/")
    site.open(reset)
    site.shoot("new-password")
    site.fill({"password": "nyttlosen", "password2": "annat"})
    site.submit()
    check("Lösenorden är inte lika" in site.text(), "a mistyped new password is refused")
    site.fill({"password": "nyttlösen9", "password2": "nyttlösen9"})
    site.submit()
    check("Lösenordet är bytt" in site.text(), "the mailed link sets the new password")
    site.shoot("password-changed")
    site.open(reset)
    site.fill({"password": "tredje99", "password2": "tredje99"})
    site.submit()
    check("gäller inte längre" in site.text(), "the reset link works once")
    check(register(args.register, server.port, login, "hemligt1", 1500).startswith("3 "),
          "the old password fails")
    check(register(args.register, server.port, login, "nyttlösen9", 1500) == "0 2",
          "the new password (with å, ä, ö sent in the game's code page) works")
    site.open("/topplista/")
    check("1500" in browser.find_element(By.CSS_SELECTOR, "table.scores tbody tr").text,
          "the new best is at the top")

    print("the other pages the game opens")
    site.open("/version.asp?gameid=2")
    check("2" in site.text() and "Snabbare start" in site.text(), "the newer-version page")
    site.shoot("version")
    site.open("/dll/")
    check("scoreHost" in site.text(), "the no-network page names the score host setting")
    site.shoot("dll")

    problems = [entry["message"] for entry in browser.get_log("browser")
                if "Content Security Policy" in entry["message"] or "Mixed Content" in entry["message"]]
    check(not problems, f"no CSP or mixed-content complaints in the browser's log {problems}")
    print(f"screenshots of {len(site.pages_seen)} pages at {len(WIDTHS)} widths in {args.shots}")


if __name__ == "__main__":
    sys.exit(main())
