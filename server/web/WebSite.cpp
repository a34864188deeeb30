/*
 * Connects the site's addresses to the code that answers them. The constructor builds the mail,
 * form, account and score helpers, install() registers the handlers, and a request then goes to a
 * helper or gets a page put together on the spot. Handlers reach the helpers through the captured
 * this, so the site must live as long as the server can still call them. The settings and the
 * store are held by reference and must in turn outlive the site.
 */
#include "server/web/WebSite.h"

#include "server/Config.h"
#include "server/Store.h"
#include "server/web/AccountPages.h"
#include "server/web/Html.h"
#include "server/web/Mailer.h"
#include "server/web/PageKit.h"
#include "server/web/ScorePages.h"

#include <httplib.h>
#include <sodium.h>

#include <filesystem>
#include <iostream>

namespace {

// The sizes are compared first because std::equal reads as many characters from the second string
// as the first one has, and would run past the end of a shorter one. The casts are needed because
// std::tolower is undefined for most negative values, which bytes above 127 become where char is
// signed.
bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

WebSite::WebSite(const ServerConfig& config, Store& store)
    : config_(config)
    , store_(store)
{
    if (sodium_init() < 0) {
        std::cerr << "web: libsodium could not start\n";
    }
    // The mailer and the form guard must exist before the account pages, which are handed
    // references to both. Members are destroyed in reverse order of declaration, so accounts_ also
    // goes before the two it was given.
    mailer_ = std::make_unique<Mailer>(config.smtpUrl, config.mailFrom,
                                       std::filesystem::path(config.dataDir) / "mail");
    std::cerr << mailer_->describe() << "\n";
    // A search from position 0 backwards can match only at the very start, so this tests for a
    // prefix. It is true for an address that begins with the https scheme in lower case, and false
    // for plain http.
    forms_ = std::make_unique<FormGuard>(store, config.publicUrl.rfind("https://", 0) == 0);
    accounts_ = std::make_unique<AccountPages>(config, store, *mailer_, *forms_);
    scores_ = std::make_unique<ScorePages>(store);
}

// Defined here because the class header only forward-declares the helpers, and std::unique_ptr
// needs their complete types to delete them.
WebSite::~WebSite() = default;

std::string WebSite::redirectTarget(const std::string& gameId, const std::string& button) const
{
    // The game this service keeps scores for, as the score registrations check it too.
    if (gameId != std::to_string(config_.gameId)) {
        return "/";
    }
    // The first entry with a matching name and a target wins. One with an empty target is passed
    // over, so a new_user left blank in the settings still reaches the sign-up page below, while a
    // filled-in one replaces it.
    for (const auto& [name, target] : config_.redirects) {
        if (equalsIgnoringCase(name, button) && !target.empty()) {
            return target;
        }
    }
    return equalsIgnoringCase(button, "new_user") ? "/registrera/" : "/";
}

// httplib matches these paths as regular expressions, so a closing /? accepts the address with or
// without its last slash. The handlers run later on the server's threads, possibly several at
// once, so whatever they share through this has to bear concurrent use.
void WebSite::install(httplib::Server& server)
{
    server.Get("/style.css", [](const httplib::Request&, httplib::Response& res) {
        pagekit::secureHeaders(res);
        // Browsers may reuse the style sheet for 3600 seconds, so a change can reach returning
        // visitors up to an hour late.
        res.set_header("Cache-Control", "public, max-age=3600");
        res.set_content(std::string(html::styleSheet()), "text/css; charset=utf-8");
    });

    // Put together anew for each request because the day's list changes. todayTable() gives a
    // notice when the store fails, so the page is sent with 200 either way.
    server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        const std::string body =
            "<section class=\"card\"><h1>Varnesk Rescue: hjälp människorna hem</h1>"
            "<p class=\"en\">Varnesk Rescue: help the people home</p><p class=\"lead\">Kelvara "
            "ger dig roliga spel gratis. Spela Varnesk Rescue, registrera din bästa poäng "
            "direkt från spelet och tävla om dags- och veckopriser.</p><p class=\"en\">Kelvara "
            "brings you entertaining games for free. Play Varnesk Rescue, register your best "
            "score straight from the game and compete for daily and weekly prizes.</p>"
            "<p><a class=\"button\" href=\"/registrera/\">Bli medlem / Sign up</a> "
            "<a class=\"button secondary\" href=\"/topplista/\">Topplistor / High "
            "scores</a></p></section>\n<h2>Dagens tävling</h2><p class=\"en\">Today's "
            "competition in game 17</p>" +
            scores_->todayTable(5) +
            "<p><a href=\"/topplista/?period=week\">Veckans lista / This week</a> · <a "
            "href=\"/topplista/?period=month\">Månadens / This month</a> · <a "
            "href=\"/topplista/?period=all\">Alla tider / All time</a></p>"
            "<div class=\"cards\"><div class=\"card\"><h2>Så tävlar du</h2><p "
            "class=\"en\">How to compete</p><p>Bli medlem här med din e-postadress, bekräfta "
            "den med länken vi mejlar, och välj sedan <b>Registrera high-score</b> i spelet "
            "efter en omgång.</p><p class=\"en\">Sign up here with your e-mail address, "
            "confirm it with the link we mail you, then choose <b>Register high-score</b> in "
            "the game after a round.</p></div><div class=\"card\"><h2>Problem?</h2><p "
            "class=\"en\">Trouble?</p><p><a href=\"/getpass.asp\">Glömt lösenord</a> · <a "
            "href=\"/dll/\">Spelet når inte tjänsten</a> · <a href=\"/version.asp\">Senaste "
            "versionen</a></p><p class=\"en\">Forgotten password · The game cannot reach the "
            "service · Newest version</p></div></div>";
        pagekit::sendHtml(res, 200, html::page("Kelvara", body));
    });

    // One path serves both the form and its submission, told apart by the method; the password
    // pages below do the same.
    server.Get("/registrera/?", [this](const httplib::Request& req, httplib::Response& res) {
        accounts_->signUpForm(req, res);
    });
    server.Post("/registrera/?", [this](const httplib::Request& req, httplib::Response& res) {
        accounts_->signUp(req, res);
    });
    // A GET, since it is opened from the link in a mail.
    server.Get("/bekrafta/?", [this](const httplib::Request& req, httplib::Response& res) {
        accounts_->confirm(req, res);
    });
    server.Get("/getpass.asp", [this](const httplib::Request& req, httplib::Response& res) {
        accounts_->reminderForm(req, res);
    });
    server.Post("/getpass.asp", [this](const httplib::Request& req, httplib::Response& res) {
        accounts_->remind(req, res);
    });
    server.Get("/nytt-losenord/?", [this](const httplib::Request& req, httplib::Response& res) {
        accounts_->newPasswordForm(req, res);
    });
    server.Post("/nytt-losenord/?", [this](const httplib::Request& req, httplib::Response& res) {
        accounts_->setNewPassword(req, res);
    });
    server.Get("/topplista/?", [this](const httplib::Request& req, httplib::Response& res) {
        scores_->list(req, res);
    });
    // The group becomes matches[1] in ScorePages::member(). At most 18 digits keep the id below
    // 10^18, within a signed 64-bit integer, which ends near 9.2 * 10^18. A longer number does not
    // match this route.
    server.Get(
        R"(/medlem/(\d{1,18})/?)",
        [this](const httplib::Request& req, httplib::Response& res) { scores_->member(req, res); });

    // A missing parameter reads as an empty string, which cannot equal a printed game id, so a
    // request without gameid ends at the front page.
    server.Get("/redirect.asp", [this](const httplib::Request& req, httplib::Response& res) {
        pagekit::sendRedirect(
            res, redirectTarget(req.get_param_value("gameid"), req.get_param_value("button")));
    });

    server.Get("/version.asp", [this](const httplib::Request&, httplib::Response& res) {
        std::string body = "<h1>Ny version</h1><p class=\"en\">New version</p><div "
                           "class=\"card\">";
        // Zero or less stands for no announced version. Notes are shown only together with a
        // version number, and their heading is left out when they are empty.
        if (config_.currentVersion > 0) {
            body += "<p>Den senaste versionen av Varnesk Rescue är <b>" +
                    std::to_string(config_.currentVersion) +
                    "</b>.</p><p class=\"en\">The newest version of Varnesk Rescue is " +
                    std::to_string(config_.currentVersion) + ".</p>";
            if (!config_.versionNotes.empty()) {
                body += "<h2>Nytt i versionen</h2><p class=\"en\">What is new</p>" +
                        html::paragraphs(config_.versionNotes);
            }
        } else {
            body += "<p>Ingen nyare version är utannonserad: den du har är den senaste.</p><p "
                    "class=\"en\">No newer version has been announced: the one you have is "
                    "the newest.</p>";
        }
        body += "<p>Dina registrerade poäng finns kvar när du byter version.</p><p "
                "class=\"en\">Your registered scores stay when you change versions.</p></div>";
        pagekit::sendHtml(res, 200, html::page("Ny version / New version", body));
    });

    // Uses neither the settings nor the store, so it captures nothing and still answers when the
    // store is unavailable.
    server.Get("/dll/?", [](const httplib::Request&, httplib::Response& res) {
        const std::string body =
            "<h1>Spelet når inte tjänsten</h1><p class=\"en\">The game cannot reach the "
            "service</p><div class=\"card\"><p>Spelet kunde inte skicka din poäng. Din bästa "
            "poäng finns kvar så länge spelet är igång, så stäng det inte.</p><ol><li>Kontrollera "
            "att datorn är uppkopplad.</li><li>Kontrollera poängserverns adress: inställningen "
            "<code>scoreHost</code> i spelets inställningsfil "
            "(<code>~/.config/kelvara/VarneskRescue.ini</code>), eller flaggan "
            "<code>--score-host VÄRD[:PORT]</code> när du startar spelet.</li><li>Försök igen "
            "med <b>Registrera high-score</b>.</li></ol><p class=\"en\">The game could not "
            "send your score. Your best score is kept while the game runs, so do not close "
            "it.</p><ol class=\"en\"><li>Check that the computer is online.</li><li>Check the "
            "score server's address: the setting <code>scoreHost</code> in the game's "
            "settings file (<code>~/.config/kelvara/VarneskRescue.ini</code>), or the option "
            "<code>--score-host HOST[:PORT]</code> when starting the game.</li><li>Try again "
            "with <b>Register high-score</b>.</li></ol></div>";
        pagekit::sendHtml(res, 200, html::page("Ingen förbindelse / No connection", body));
    });
}
