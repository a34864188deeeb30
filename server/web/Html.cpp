/*
 * Builds the HTML, JSON and query-string text that the site sends, as plain functions that share
 * no state and return new strings. A value is first encoded for the place it goes to, by escape,
 * jsonString or queryValue, then set into a fragment such as a paragraph, hidden field or message
 * box, and the joined fragments go to page, which wraps them in the common frame. Encoding happens
 * once, at the point where a value enters markup, because page adds the content as it stands. The
 * style sheet is served apart from the pages, which link to it by path.
 */
#include "server/web/Html.h"

#include <cstdio>

namespace html {

// Works in a single pass over the input, so the '&' of a reference it has just written is not seen
// again: a<b becomes a&lt;b. Calling it on its own result does change the text, since &lt; would
// turn into &amp;lt; and show up as such on the page. Bytes outside the five cases are copied,
// which keeps UTF-8 sequences whole.
std::string escape(std::string_view text)
{
    std::string out;
    // The input size is a lower bound for the result; replacements make the string grow further.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The result already has its surrounding quotes, so a caller adds none. Bytes from 0x80 up are
// copied unchanged, so UTF-8 input stays UTF-8 and invalid input is not repaired.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a letter such as å are negative and would pass a
        // "less than 0x20" test; the unsigned copy keeps them out of the escape branch and gives
        // snprintf a value from 0 to 255.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            // Markup characters too, so the text stays inert if someone pastes it into a page.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Encodes byte by byte, so a character of several bytes gives several groups: å is C3 A5 in UTF-8
// and becomes %C3%A5. A space becomes %20, not '+'. It is meant for one value at a time, since
// '&', '=' and '/' are encoded too and a whole query string would lose its structure.
std::string queryValue(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The ranges are spelled out because isalnum depends on the locale and is undefined for
        // negative char values.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits pick the first digit and the low four the second: for 0xC3 these
            // are 12 and 3, hence "C3".
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// The two arguments are treated differently: the title is escaped here and must arrive as plain
// text, while the content is inserted as markup. An already escaped title would be escaped twice.
// The literals contain Swedish letters directly, so this source has to stay in UTF-8 to agree with
// the charset declared in the head.
std::string page(std::string_view title, std::string_view content)
{
    std::string out;
    // The extra 1500 bytes are an estimate for the frame and title that saves reallocations; a
    // longer result is still correct.
    out.reserve(content.size() + 1500);
    out += "<!DOCTYPE html>\n<html lang=\"sv\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>";
    out += escape(title);
    out += " · Kelvara</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n<body>\n"
           "<header class=\"top\"><div class=\"wrap\">"
           "<a class=\"brand\" href=\"/\"><span class=\"buoy\" aria-hidden=\"true\"></span>"
           "Kelvara</a>\n<nav>"
           "<a href=\"/topplista/\">Topplista<small>High scores</small></a>"
           "<a href=\"/registrera/\">Bli medlem<small>Sign up</small></a>"
           "<a href=\"/getpass.asp\">Glömt lösenord<small>Forgot password</small></a>"
           "</nav></div></header>\n<main class=\"wrap\">\n";
    out += content;
    out += "\n</main>\n<footer class=\"wrap\">Kelvara · Varnesk Rescue, spel nr 17 / game no. "
           "17</footer>\n</body>\n</html>\n";
    return out;
}

// Splits at each pair of line breaks: for "a\n\nb" the first end is 1, the next start is 3, and
// the second search finds nothing, so the rest is taken. A single line break stays inside its
// paragraph, where a browser shows it as a space. Empty text gives an empty string.
std::string paragraphs(std::string_view text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\n\n", start);
        // When no separator is left, end is npos and the count is huge; substr cuts it to what
        // remains.
        out += "<p>" + escape(text.substr(start, end - start)) + "</p>";
        start = end == std::string_view::npos ? text.size() : end + 2;
    }
    return out;
}

// The field name must stay the same as the parameter that FormGuard::accepts reads. An empty token
// still gives a field, with an empty value.
std::string csrfField(std::string_view token)
{
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + escape(token) + "\">";
}

// The text goes in as markup, unlike in csrfField, so a caller that puts a value into the message
// has to escape that value first. The alert role makes screen readers announce the message.
std::string errorBox(std::string_view text)
{
    return "<p class=\"msg error\" role=\"alert\">" + std::string(text) + "</p>";
}

// Takes markup in the same way as errorBox, but has no alert role.
std::string noticeBox(std::string_view text)
{
    return "<p class=\"msg notice\">" + std::string(text) + "</p>";
}

// Returns a view of a string literal, which lives as long as the program, so it can be kept
// without a copy. The content security policy set by pagekit::secureHeaders admits styles from the
// site's own address only, so a style element or attribute within a page would be ignored; new
// rules belong here. The class names are the link to the markup: renaming one here means renaming
// it wherever it is used, such as "wrap", "buoy" and "msg" above.
std::string_view styleSheet()
{
    return R"css(:root {
  --ink: #14213d; --muted: #5b6578; --sea: #1d5f8a; --sea-deep: #0d3454;
  --buoy: #e8590c; --paper: #f4f7fa; --card: #ffffff; --line: #d6dee7;
  --ok: #1b7a43; --bad: #b3261e;
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body {
  margin: 0; background: var(--paper); color: var(--ink);
  font: 16px/1.5 system-ui, -apple-system, "Segoe UI", "DejaVu Sans", sans-serif;
}
.wrap { max-width: 56rem; margin: 0 auto; padding: 0 1rem; }
header.top { background: linear-gradient(180deg, var(--sea) 0%, var(--sea-deep) 100%); color: #fff; }
header.top .wrap { display: flex; flex-wrap: wrap; align-items: center; gap: .5rem 1.5rem;
  padding-top: .75rem; padding-bottom: .75rem; }
.brand { color: #fff; font-weight: 700; font-size: 1.4rem; text-decoration: none;
  display: inline-flex; align-items: center; gap: .5rem; letter-spacing: .02em; }
.buoy { width: 1.4rem; height: 1.4rem; border-radius: 50%; display: inline-block;
  background: conic-gradient(var(--buoy) 0 25%, #fff 0 50%, var(--buoy) 0 75%, #fff 0);
  -webkit-mask: radial-gradient(circle, transparent 38%, #000 40%);
  mask: radial-gradient(circle, transparent 38%, #000 40%); }
nav { display: flex; flex-wrap: wrap; gap: .25rem 1.25rem; }
nav a { color: #fff; text-decoration: none; font-weight: 600; line-height: 1.2; }
nav a small { display: block; font-weight: 400; font-size: .75rem; opacity: .8; }
nav a:hover, nav a:focus { text-decoration: underline; }
main.wrap { padding-top: 1.5rem; padding-bottom: 2rem; }
h1 { font-size: 1.7rem; line-height: 1.2; margin: .25rem 0 .25rem; }
h1 + .en, h2 + .en { margin-top: 0; }
h2 { font-size: 1.25rem; margin: 1.75rem 0 .25rem; }
.en { color: var(--muted); font-style: italic; }
p { margin: .5rem 0 .75rem; }
a { color: var(--sea); }
.card { background: var(--card); border: 1px solid var(--line); border-radius: .6rem;
  padding: 1rem 1.25rem; margin: 1rem 0; box-shadow: 0 1px 2px rgba(20, 33, 61, .06); }
.cards { display: grid; grid-template-columns: repeat(auto-fit, minmax(15rem, 1fr)); gap: 1rem; }
.cards .card { margin: 0; }
.card > h2:first-child, .card > h1:first-child { margin-top: .25rem; }
.lead { font-size: 1.1rem; }
.button, button { display: inline-block; background: var(--buoy); color: #fff; border: 0;
  border-radius: .4rem; padding: .6rem 1.1rem; font: inherit; font-weight: 600;
  text-decoration: none; cursor: pointer; margin: .2rem .2rem .2rem 0; }
.button.secondary { background: var(--sea); }
.button:hover, button:hover { filter: brightness(1.08); }
form.stack { max-width: 28rem; }
form.stack label { display: block; font-weight: 600; margin-top: .9rem; }
form.stack label small { font-weight: 400; color: var(--muted); }
form.stack input[type=email], form.stack input[type=text], form.stack input[type=password] {
  display: block; width: 100%; margin-top: .25rem; padding: .55rem .6rem; font: inherit;
  border: 1px solid #aab6c4; border-radius: .35rem; background: #fff; color: var(--ink); }
form.stack input:focus { outline: 2px solid var(--sea); outline-offset: 1px; }
form.stack button { margin-top: 1.25rem; }
.check { font-weight: 400 !important; display: flex !important; gap: .5rem; align-items: flex-start; }
.check input { margin-top: .35rem; }
.msg { border-radius: .4rem; padding: .6rem .9rem; border-left: .3rem solid; }
.msg.error { background: #fdecea; border-color: var(--bad); color: #5f1410; }
.msg.notice { background: #e8f4ec; border-color: var(--ok); color: #0f3f23; }
.rules { font-size: .95rem; }
.rules p { margin: .4rem 0; }
.tabs { display: flex; flex-wrap: wrap; gap: .4rem; margin: 1rem 0 .5rem; padding: 0; list-style: none; }
.tabs a { display: block; padding: .35rem .8rem; border-radius: 999px; border: 1px solid var(--line);
  background: var(--card); text-decoration: none; color: var(--ink); line-height: 1.2; }
.tabs a small { display: block; font-size: .7rem; color: var(--muted); }
.tabs a[aria-current=page] { background: var(--sea); color: #fff; border-color: var(--sea); }
.tabs a[aria-current=page] small { color: #dbe8f2; }
table.scores { width: 100%; border-collapse: collapse; background: var(--card);
  border: 1px solid var(--line); border-radius: .6rem; overflow: hidden; }
table.scores th, table.scores td { padding: .5rem .75rem; text-align: left; border-bottom: 1px solid var(--line); }
table.scores th { background: #e9eff5; font-size: .85rem; line-height: 1.2; }
table.scores th small { display: block; font-weight: 400; color: var(--muted); }
table.scores td.num, table.scores th.num { text-align: right; font-variant-numeric: tabular-nums; }
table.scores tr:last-child td { border-bottom: 0; }
table.scores td.rank { font-weight: 700; color: var(--sea-deep); width: 3rem; }
table.scores td.name { overflow-wrap: anywhere; }
.pager { display: flex; justify-content: space-between; margin: .75rem 0; }
.empty { color: var(--muted); }
.big { font-size: 2.5rem; font-weight: 700; color: var(--sea-deep); margin: .25rem 0; }
code { background: #e9eff5; border-radius: .25rem; padding: 0 .3rem; overflow-wrap: anywhere; }
footer.wrap { color: var(--muted); font-size: .85rem; padding-bottom: 2rem; }
@media (max-width: 34rem) {
  body { font-size: 15px; }
  h1 { font-size: 1.4rem; }
  table.scores th, table.scores td { padding: .45rem .4rem; }
  table.scores .wide { display: none; }
  .card { padding: .85rem 1rem; }
}
)css";
}

} // namespace html
