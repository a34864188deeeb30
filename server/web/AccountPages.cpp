/*
 * Serves the pages where a visitor signs up, confirms an address or replaces a forgotten password,
 * in Swedish and English. The form methods draw a page holding a token from FormGuard; the methods
 * that receive a form go through acceptPost first, then check the fields and draw the form again
 * with status 422 when something is refused. Mailed links carry one-time tokens, which oneTimeLink
 * stores as digests and takeLink spends. Helpers that return an empty value have either filled in
 * the response or leave the caller to skip a step, so their results must be tested before going
 * on. The request limiter and the reminder times are shared between requests.
 */
#include "server/web/AccountPages.h"

#include "base/AsciiCase.h"
#include "online/InfoTextSource.h"
#include "server/ClientAddress.h"
#include "server/Config.h"
#include "server/Passwords.h"
#include "server/web/CsrfGuard.h"
#include "server/web/Html.h"
#include "server/web/Mailer.h"
#include "server/web/PageKit.h"

#include <httplib.h>

namespace {

std::string hostOf(const std::string& url)
{
    const auto scheme = url.find("://");
    const std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
    return rest.substr(0, rest.find('/'));
}

// The competition rules as the game shows them, one paragraph a paragraph.
std::string competitionRules(const ServerConfig& config)
{
    const std::string text = infoTextBody(1, {"Kelvara", "Varnesk", hostOf(config.publicUrl), ""});
    return "<div class=\"rules\">" + html::paragraphs(text) + "</div>";
}

// Expects valid UTF-8, which passwordProblem tests first through utf8Length. The letter é (C3 A9)
// passes, while the euro sign (E2 82 AC) is refused at its first byte.
bool latin1Only(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0x80) {
            // Two-byte forms from C2 and C3 cover U+0080 to U+00FF.
            if (lead != 0xC2 && lead != 0xC3) {
                return false;
            }
            // Steps over the second byte of the pair. Read as a lead byte, A9 in é would be
            // refused, as it is neither C2 nor C3.
            ++i;
        }
    }
    return true;
}

// Finds the control characters of both ranges, and DEL. In the upper range C2 85 counts as a
// control, but C2 A0, the no-break space, does not. Line breaks and tabs count too, which keeps a
// name on one line in mails and lists.
bool hasControl(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
        // U+0080 to U+009F.
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            return true;
        }
    }
    return false;
}

// Both texts go in as markup, which signUp needs for the links in its messages. Anything a visitor
// typed must therefore be escaped before it is passed here.
std::string problem(const char* swedish, const char* english)
{
    return html::errorBox(std::string(swedish) + " <span class=\"en\">" + english + "</span>");
}

// Like problem, this takes markup and escapes nothing, but it puts the English on a line of its
// own for the notice boxes.
std::string twoLanguages(const char* swedish, const char* english)
{
    return std::string(swedish) + "<br><span class=\"en\">" + english + "</span>";
}

} // namespace

// The rules are turned into HTML once, here, and reused for each sign-up page, so a later change
// to the configuration would not show in them.
AccountPages::AccountPages(const ServerConfig& config, Store& store, Mailer& mailer,
                           FormGuard& forms)
    : config_(config)
    , store_(store)
    , mailer_(mailer)
    , forms_(forms)
    , rules_(competitionRules(config))
{
}

// Returns an empty string when the address is accepted, otherwise a finished error box. The name
// and password checks do the same, so a caller can join the results and test once for empty.
std::string AccountPages::loginProblem(const std::string& login)
{
    const auto at = login.find('@');
    const bool shaped = at != std::string::npos && at > 0 &&
                        login.find('@', at + 1) == std::string::npos &&
                        login.find('.', at) != std::string::npos && login.back() != '.' &&
                        login.find("..") == std::string::npos;
    if (login.empty() || !shaped || !Mailer::plainAddress(login)) {
        return problem("Skriv en giltig e-postadress.", "Please enter a valid e-mail address.");
    }
    // The size is in bytes, which equals characters for a plain ASCII address. The test comes
    // after the shape, so a malformed long address gets the first message only.
    if (login.size() > kMaxLogin) {
        return problem("E-postadressen får vara högst 64 tecken: spelets fält rymmer inte fler.",
                       "The e-mail address may have at most 64 characters: the game's field "
                       "holds no more.");
    }
    return {};
}

std::string AccountPages::nameProblem(const std::string& name)
{
    // Counts characters, not bytes: Åsa is 3 characters in 4 bytes. A negative length marks text
    // that cannot be read as UTF-8, and it has to be caught before the range test, which would
    // otherwise call it too short.
    const long length = pagekit::utf8Length(name);
    if (length < 0 || hasControl(name)) {
        return problem("Namnet innehåller tecken som inte går att visa.",
                       "The name holds characters that cannot be shown.");
    }
    if (length < kMinName || length > kMaxName) {
        return problem("Namnet i topplistan ska vara 2 till 24 tecken.",
                       "The name in the lists must have 2 to 24 characters.");
    }
    if (name.find('@') != std::string::npos) {
        // The lists are public; an address there would be harvested.
        return problem("Namnet i topplistan får inte vara en e-postadress.",
                       "The name in the lists must not be an e-mail address.");
    }
    return {};
}

// Reports one problem at a time, beginning with a mismatch, since the other messages are of little
// use while the two entries differ.
std::string AccountPages::passwordProblem(const std::string& password, const std::string& again)
{
    const long length = pagekit::utf8Length(password);
    if (password != again) {
        return problem("Lösenorden är inte lika.", "The passwords differ.");
    }
    // The length is tested first because latin1Only steps through the bytes in pairs and relies on
    // well-formed text.
    if (length < 0 || !latin1Only(password) || hasControl(password)) {
        return problem("Lösenordet får bara innehålla tecken som spelet kan skicka (inga "
                       "emojier eller ovanliga skriftsystem).",
                       "The password may only hold characters the game can send (no emoji "
                       "or uncommon scripts).");
    }
    // The limits are in characters, as in the game's field: åäö123 is 6 characters and passes,
    // though it takes 9 bytes.
    if (length < kMinPassword) {
        return problem("Lösenordet är för kort: minst 6 tecken.",
                       "The password is too short: at least 6 characters.");
    }
    if (length > kMaxPassword) {
        return problem("Lösenordet är för långt: spelets lösenordsfält rymmer 16 tecken.",
                       "The password is too long: the game's password field holds 16 "
                       "characters.");
    }
    return {};
}

// The path goes into the link unescaped, so callers pass fixed paths only. Following it opens a
// new form with a fresh token.
void AccountPages::sendExpiredForm(httplib::Response& res, const char* again)
{
    pagekit::sendHtml(
        res, 403,
        html::page("Formuläret gick inte att skicka",
                   "<h1>Formuläret gick inte att skicka</h1><p class=\"en\">The form could "
                   "not be sent</p><div class=\"card\"><p>Formuläret har gått ut eller kom "
                   "från en annan webbplats. Öppna det igen och skicka det en gång "
                   "till.</p><p class=\"en\">The form has expired or came from another site. "
                   "Open it again and send it once more.</p><p><a class=\"button\" href=\"" +
                       std::string(again) + "\">Öppna formuläret / Open the form</a></p></div>"));
}

// The token itself exists only in the returned link; the store receives its digest, so the link
// cannot be rebuilt from the database later. Validity is in seconds, and path must begin and end
// so that ?t= can follow it directly.
std::string AccountPages::oneTimeLink(TokenKind kind, std::int64_t memberId, UnixTime validity,
                                      const char* path)
{
    const std::string token = randomHex(32);
    // When the digest was not stored the link could never be redeemed, so an empty string is
    // returned and the callers send no mail.
    if (store_.addToken(kind, tokenDigest(token), memberId, pagekit::now() + validity) !=
        StoreStatus::Ok) {
        return {};
    }
    return config_.publicUrl + path + "?t=" + token;
}

// Either returns the member's id and leaves the response alone, or returns nothing after filling
// the response in; the caller then just returns. The text in why is markup and is not escaped.
std::optional<std::int64_t> AccountPages::takeLink(TokenKind kind, const std::string& token,
                                                   httplib::Response& res, const char* why)
{
    const auto taken = store_.takeToken(kind, tokenDigest(token), pagekit::now());
    // An outage is kept apart from a dead link. Otherwise a visitor would be told to ask for a new
    // link while the old one still works.
    if (taken.status == StoreStatus::Unavailable) {
        pagekit::sendUnavailable(res);
        return std::nullopt;
    }
    // Used, expired and unknown tokens all end here with the same page, since the store does not
    // tell them apart.
    if (!taken.ok()) {
        pagekit::sendHtml(res, 404,
                          html::page("Länken gäller inte",
                                     "<h1>Länken gäller inte längre</h1><p class=\"en\">The "
                                     "link is no longer valid</p><div class=\"card\">" +
                                         std::string(why) + "</div>"));
        return std::nullopt;
    }
    return taken.value;
}

// Counts by the address that clientAddress works out from the configuration and the request. On
// refusal the response is already complete, and the caller must not write to it again.
bool AccountPages::postAllowed(const httplib::Request& req, httplib::Response& res)
{
    if (posts_.allow(clientAddress(config_, req))) {
        return true;
    }
    pagekit::sendHtml(res, 429,
                      html::page("För många försök / Too many attempts",
                                 "<h1>För många försök</h1><p class=\"en\">Too many "
                                 "attempts</p><div class=\"card\"><p>Vänta en minut och "
                                 "försök igen.</p><p class=\"en\">Please wait a minute and "
                                 "try again.</p></div>"));
    // In seconds, the same minute the page asks for; the two should be changed together.
    res.set_header("Retry-After", "60");
    return false;
}

// The first call in signUp, remind and setNewPassword. The rate limit comes before the form token,
// so posts with a bad token use up the allowance too. On false the response is filled in, and
// formPath is where the page for an expired form links to.
bool AccountPages::acceptPost(const httplib::Request& req, httplib::Response& res,
                              const char* formPath)
{
    if (!postAllowed(req, res)) {
        return false;
    }
    if (!forms_.accepts(req)) {
        sendExpiredForm(res, formPath);
        return false;
    }
    return true;
}

// On an empty token the response already says the service is unavailable, so the callers return at
// once instead of drawing a form that could not be accepted.
std::string AccountPages::formToken(const httplib::Request& req, httplib::Response& res)
{
    std::string token = forms_.issue(req, res);
    if (token.empty()) {
        pagekit::sendUnavailable(res);
    }
    return token;
}

// Draws both the first form and the one shown after a refusal. The login and the name are put
// back, escaped, but the passwords are not, so they have to be typed again. The messages are
// finished markup from problem and go in as they are.
void AccountPages::sendSignUpForm(const httplib::Request& req, httplib::Response& res, int status,
                                  const std::string& messages, const std::string& login,
                                  const std::string& name)
{
    const std::string token = formToken(req, res);
    if (token.empty()) {
        return;
    }
    // The maxlength and required attributes only help the visitor, since a request can be sent
    // without the page; the checks in signUp decide. The numbers here repeat the limits of those
    // checks and must follow them when they change.
    std::string body =
        "<h1>Bli medlem</h1><p class=\"en\">Become a member: free, and you can leave at any "
        "time</p>" +
        messages +
        "<div class=\"cards\"><div class=\"card\"><form class=\"stack\" method=\"post\" "
        "action=\"/registrera/\">" +
        html::csrfField(token) +
        "<label for=\"login\">E-postadress <small>(ditt användarnamn i spelet / your login "
        "in the game)</small></label><input id=\"login\" name=\"login\" type=\"email\" "
        "maxlength=\"64\" autocomplete=\"email\" required value=\"" +
        html::escape(login) +
        "\"><label for=\"name\">Namn i topplistan <small>(name in the lists, 2–24)</small>"
        "</label><input id=\"name\" name=\"name\" type=\"text\" maxlength=\"24\" "
        "autocomplete=\"nickname\" required value=\"" +
        html::escape(name) +
        "\"><label for=\"password\">Lösenord <small>(password, 6–16 tecken / "
        "characters)</small></label><input id=\"password\" name=\"password\" "
        "type=\"password\" maxlength=\"16\" autocomplete=\"new-password\" required>"
        "<label for=\"password2\">Lösenord igen <small>(password again)</small></label>"
        "<input id=\"password2\" name=\"password2\" type=\"password\" maxlength=\"16\" "
        "autocomplete=\"new-password\" required><label class=\"check\"><input type=\"checkbox\" "
        "name=\"rules\" value=\"yes\" required" +
        std::string(req.get_param_value("rules") == "yes" ? " checked" : "") +
        "><span>Jag har läst och godkänner "
        "tävlingsreglerna. <span class=\"en\">I have read and accept the competition "
        "rules.</span></span></label><button type=\"submit\">Bli medlem / Sign up</button>"
        "</form></div><div class=\"card\"><h2>Tävlingsregler</h2><p class=\"en\">Competition "
        "rules</p>" +
        rules_ +
        "<p>Vi skickar en länk till din e-postadress. Dina poäng syns i topplistorna när du "
        "har följt den.</p><p class=\"en\">We mail a link to your address; your scores show in "
        "the lists once you have followed it.</p></div></div>";
    pagekit::sendHtml(res, status, html::page("Bli medlem / Sign up", body));
}

// The mail parameter lets a link open the form with the address filled in. It is untrusted text
// like any field, and sendSignUpForm escapes it.
void AccountPages::signUpForm(const httplib::Request& req, httplib::Response& res)
{
    sendSignUpForm(req, res, 200, {}, pagekit::field(req, "mail"), {});
}

// Goes from cheap to costly: the form itself, the fields, two lookups, the hash, then the insert.
// The confirmation mail comes last, because its token needs the id that the insert gives.
void AccountPages::signUp(const httplib::Request& req, httplib::Response& res)
{
    if (!acceptPost(req, res, "/registrera/")) {
        return;
    }
    const std::string login = pagekit::field(req, "login");
    const std::string name = pagekit::field(req, "name");
    // Not const, unlike the fields above, so that wipeSecret can overwrite it once the hash is
    // made.
    std::string password = req.get_param_value("password");
    // The three checks are joined rather than stopped at the first, so the visitor sees all the
    // fields to correct in one go.
    std::string messages = loginProblem(login) + nameProblem(name) +
                           passwordProblem(password, req.get_param_value("password2"));
    if (req.get_param_value("rules") != "yes") {
        messages += problem("Du behöver godkänna tävlingsreglerna.",
                            "You need to accept the competition rules.");
    }
    // The store is asked only about fields that passed, so a malformed form costs no query.
    if (messages.empty()) {
        const auto byLogin = store_.findMember(login);
        const auto byName = store_.memberByName(name);
        // For a new member NotFound is the good answer, so a plain test of ok() would not do: it
        // would take an outage for a free name.
        if (byLogin.status == StoreStatus::Unavailable ||
            byName.status == StoreStatus::Unavailable) {
            pagekit::sendUnavailable(res);
            return;
        }
        if (byLogin.ok()) {
            messages += problem("Det finns redan en medlem med den e-postadressen. Har du glömt "
                                "lösenordet? Använd <a href=\"/getpass.asp\">Glömt "
                                "lösenord</a>.",
                                "There is already a member with that address. Forgotten the "
                                "password? Use <a href=\"/getpass.asp\">Forgot password</a>.");
        }
        if (byName.ok()) {
            messages += problem("Namnet är redan taget; välj ett annat.",
                                "That name is taken; please choose another.");
        }
    }
    // Covers both the field checks and the lookups. The typed login and name go back into the
    // form.
    if (!messages.empty()) {
        sendSignUpForm(req, res, 422, messages, login, name);
        return;
    }

    Member member;
    member.login = login;
    member.name = name;
    member.passwordHash = hashPassword(password);
    wipeSecret(password);
    member.joinedAt = pagekit::now();
    // The member can register scores from the game at once, but the lists leave them out until
    // confirm or setNewPassword has proved the address.
    member.confirmed = false;
    // Without this test a member would be stored with an empty hash, which no password could
    // match, and the address would be taken.
    if (member.passwordHash.empty()) {
        pagekit::sendUnavailable(res);
        return;
    }
    // The insert settles who gets the login and the name when two sign-ups arrive together. The
    // lookups above serve to say which of the two is taken, which a Conflict does not tell.
    const auto added = store_.addMember(member);
    if (added.status == StoreStatus::Conflict) {
        // Someone took the address or the name between the check and now.
        sendSignUpForm(req, res, 422,
                       problem("E-postadressen eller namnet togs nyss av någon annan.",
                               "The address or the name was just taken by someone else."),
                       login, name);
        return;
    }
    if (!added.ok()) {
        pagekit::sendUnavailable(res);
        return;
    }
    const std::string link =
        oneTimeLink(TokenKind::ConfirmAddress, added.value, kConfirmValidity, "/bekrafta/");
    if (!link.empty()) {
        // The mail is plain text, so the name goes in unescaped, while the page below has to
        // escape it. nameProblem has already refused line breaks, so the name cannot add lines of
        // its own.
        mailer_.send({login, "Bekräfta din e-postadress / Confirm your address",
                      "Hej " + name +
                          "!\n\nVälkommen som medlem i Kelvara. Följ länken för att bekräfta "
                          "din e-postadress; sedan räknas dina poäng i topplistorna:\n\n" +
                          link +
                          "\n\nLänken gäller i sju dagar.\n\n--\n\nWelcome to Kelvara. Follow "
                          "the link above to confirm your address; then your scores count in "
                          "the lists. The link is valid for seven days.\n\nDid not sign up? "
                          "Then ignore this mail: nothing happens without the link.\n"});
    }
    pagekit::sendHtml(
        res, 200,
        html::page("Välkommen / Welcome",
                   "<h1>Välkommen, " + html::escape(name) +
                       "!</h1><p class=\"en\">Welcome!</p><div class=\"card\">" +
                       html::noticeBox(twoLanguages(
                           "Du är medlem. Vi har skickat en länk till din e-postadress: följ "
                           "den för att bekräfta adressen, så räknas dina poäng i "
                           "topplistorna.",
                           "You are a member. We have mailed a link to your address: follow "
                           "it to confirm the address, and your scores count in the lists.")) +
                       "<p>Du kan registrera poäng i spelet redan nu med e-postadressen och "
                       "lösenordet.</p><p class=\"en\">You can register scores from the game "
                       "right away with your address and password.</p><p><a class=\"button\" "
                       "href=\"/topplista/\">Till topplistan / To the high scores</a></p>"
                       "</div>"));
}

// Opened from a mail, so there is no form token to check; knowing the one-time token is the proof.
// The token is taken first, and the id it gives is the only source for whom to confirm, never the
// request.
void AccountPages::confirm(const httplib::Request& req, httplib::Response& res)
{
    const std::string token = req.get_param_value("t");
    const auto member =
        takeLink(TokenKind::ConfirmAddress, token, res,
                 "<p>Den har redan använts eller gått ut. Beställ ett nytt lösenord med <a "
                 "href=\"/getpass.asp\">Glömt lösenord</a>: det bekräftar också din "
                 "adress.</p><p class=\"en\">It has been used or has expired. Ask for a new "
                 "password with Forgot password: that confirms your address too.</p>");
    if (!member) {
        return;
    }
    if (store_.confirmMember(*member) != StoreStatus::Ok) {
        pagekit::sendUnavailable(res);
        return;
    }
    pagekit::sendHtml(
        res, 200,
        html::page("Adressen är bekräftad / Address confirmed",
                   "<h1>Adressen är bekräftad</h1><p class=\"en\">Your address is "
                   "confirmed</p><div class=\"card\">" +
                       html::noticeBox(twoLanguages("Tack! Nu räknas dina poäng i topplistorna.",
                                                    "Thank you! Your scores now count in the "
                                                    "lists.")) +
                       "<p><a class=\"button\" href=\"/topplista/\">Till topplistan / To the "
                       "high scores</a></p></div>"));
}

// Built like the sign-up form: first display and refusal share it, the address is put back
// escaped, and the messages are ready markup. The hour named in the text describes kResetValidity
// and must follow it.
void AccountPages::sendReminderForm(const httplib::Request& req, httplib::Response& res, int status,
                                    const std::string& messages, const std::string& login)
{
    const std::string token = formToken(req, res);
    if (token.empty()) {
        return;
    }
    const std::string body =
        "<h1>Glömt lösenord</h1><p class=\"en\">Forgotten your password?</p>" + messages +
        "<div class=\"card\"><p>Vi sparar inga lösenord, bara ett kontrollvärde, så vi kan "
        "inte skicka ditt gamla. Vi mejlar en länk som gäller i en timme; med den väljer du "
        "ett nytt lösenord.</p><p class=\"en\">We keep no passwords, only a check value, so "
        "we cannot send you your old one. We mail you a link, valid for one hour, with which "
        "you choose a new password.</p><form class=\"stack\" method=\"post\" "
        "action=\"/getpass.asp\">" +
        html::csrfField(token) +
        "<label for=\"login\">E-postadress <small>(your e-mail address)</small></label>"
        "<input id=\"login\" name=\"login\" type=\"email\" maxlength=\"64\" "
        "autocomplete=\"email\" required value=\"" +
        html::escape(login) +
        "\"><button type=\"submit\">Skicka länk / Send the link</button></form></div>";
    pagekit::sendHtml(res, status, html::page("Glömt lösenord / Forgot password", body));
}

// Takes the same mail parameter as signUpForm, so one address can be handed on to either form.
void AccountPages::reminderForm(const httplib::Request& req, httplib::Response& res)
{
    sendReminderForm(req, res, 200, {}, pagekit::field(req, "mail"));
}

// Lets one mail per login through in each kReminderInterval, so nobody can flood a member's
// mailbox from the form. The test and the new time are under one lock; two requests at the same
// moment cannot both pass. remind asks only after finding the member, so unknown addresses add no
// entries.
bool AccountPages::reminderAllowed(const std::string& login)
{
    const UnixTime now = pagekit::now();
    const std::lock_guard lock(reminderMutex_);
    // Clears old entries only when the map has grown, not on each call. Those removed are past
    // their interval and would be allowed anyway, so the answer for them stays the same.
    if (lastReminder_.size() > 10000) {
        std::erase_if(lastReminder_,
                      [now](const auto& item) { return now - item.second >= kReminderInterval; });
    }
    UnixTime& last = lastReminder_[lowerAscii(login)];
    if (last != 0 && now - last < kReminderInterval) {
        return false;
    }
    // Written through the reference into the map. A refused request returns before this line, so
    // repeated tries do not push the waiting time further ahead.
    last = now;
    return true;
}

// Answers with the same page whether a mail went out, the address is unknown or a reminder was
// sent too recently. Only a malformed address or an outage looks different, and neither depends on
// membership.
void AccountPages::remind(const httplib::Request& req, httplib::Response& res)
{
    if (!acceptPost(req, res, "/getpass.asp")) {
        return;
    }
    const std::string login = pagekit::field(req, "login");
    // Tests the shape alone, before the store is asked, so this refusal says nothing about who is
    // a member.
    const std::string refusal = loginProblem(login);
    if (!refusal.empty()) {
        sendReminderForm(req, res, 422, refusal, login);
        return;
    }
    const auto member = store_.findMember(login);
    if (member.status == StoreStatus::Unavailable) {
        pagekit::sendUnavailable(res);
        return;
    }
    // The answer is the same for members and strangers, so the form tells nobody who is one.
    if (member.ok() && reminderAllowed(login)) {
        const std::string link = oneTimeLink(TokenKind::ResetPassword, member.value.id,
                                             kResetValidity, "/nytt-losenord/");
        if (!link.empty()) {
            // The mail goes to the address as stored, not as typed, so a different spelling in the
            // form cannot steer it elsewhere.
            mailer_.send({member.value.login, "Nytt lösenord / New password",
                          "Hej " + member.value.name +
                              "!\n\nNågon (förhoppningsvis du) bad om ett nytt lösenord till "
                              "Kelvara. Följ länken inom en timme och välj ett nytt:\n\n" +
                              link +
                              "\n\nBad du inte om det? Då kan du strunta i det här mejlet; "
                              "ditt lösenord är oförändrat.\n\n--\n\nSomeone (hopefully you) "
                              "asked for a new Kelvara password. Follow the link above within "
                              "an hour to choose one. If it was not you, ignore this mail: "
                              "your password stays as it is.\n"});
        }
    }
    // The text says "if" on purpose; wording that confirmed a mail had been sent would give away
    // what the shared answer hides.
    pagekit::sendHtml(
        res, 200,
        html::page("Kolla din e-post / Check your mail",
                   "<h1>Kolla din e-post</h1><p class=\"en\">Check your mail</p><div "
                   "class=\"card\">" +
                       html::noticeBox(twoLanguages(
                           "Om adressen hör till en medlem har vi skickat en länk dit. Den "
                           "gäller i en timme.",
                           "If the address belongs to a member, we have mailed a link to it. "
                           "It is valid for one hour.")) +
                       "<p>Inget mejl? Titta i skräpposten, eller <a "
                       "href=\"/registrera/\">bli medlem</a>.</p><p class=\"en\">No mail? "
                       "Look in your spam folder, or sign up.</p></div>"));
}

// Two tokens are at work here: csrf shows that the form came from this site, and the link's token,
// carried along in the hidden field t, says whose password to change.
void AccountPages::sendNewPasswordForm(const httplib::Request& req, httplib::Response& res,
                                       int status, const std::string& messages,
                                       const std::string& token)
{
    const std::string csrf = formToken(req, res);
    if (csrf.empty()) {
        return;
    }
    const std::string body =
        "<h1>Välj ett nytt lösenord</h1><p class=\"en\">Choose a new password</p>" + messages +
        "<div class=\"card\"><form class=\"stack\" method=\"post\" "
        "action=\"/nytt-losenord/\">" +
        html::csrfField(csrf) + "<input type=\"hidden\" name=\"t\" value=\"" + html::escape(token) +
        "\"><label for=\"password\">Nytt lösenord <small>(new password, 6–16 tecken / "
        "characters)</small></label><input id=\"password\" name=\"password\" "
        "type=\"password\" maxlength=\"16\" autocomplete=\"new-password\" required>"
        "<label for=\"password2\">Nytt lösenord igen <small>(new password again)</small>"
        "</label><input id=\"password2\" name=\"password2\" type=\"password\" "
        "maxlength=\"16\" autocomplete=\"new-password\" required><button "
        "type=\"submit\">Spara lösenordet / Save the password</button></form></div>";
    // The link's token must not travel on to other sites in a referrer.
    pagekit::sendHtml(res, status, html::page("Nytt lösenord / New password", body));
    // sendHtml only fills in the response, which goes out after the handler returns, so a header
    // can still be added here. It covers the first display and the redrawn form alike.
    res.set_header("Referrer-Policy", "no-referrer");
}

// Draws the form without looking the token up, so a mail program that opens links in advance does
// not use it up. A dead link is found when the form is sent.
void AccountPages::newPasswordForm(const httplib::Request& req, httplib::Response& res)
{
    sendNewPasswordForm(req, res, 200, {}, req.get_param_value("t"));
}

// The order protects the link: the form, the password rules and the hash all come before takeLink,
// so a failure in any of them leaves the token unspent.
void AccountPages::setNewPassword(const httplib::Request& req, httplib::Response& res)
{
    // An expired form leads to the reminder page rather than back here, since this form is of no
    // use without the token from a link.
    if (!acceptPost(req, res, "/getpass.asp")) {
        return;
    }
    const std::string token = req.get_param_value("t");
    std::string password = req.get_param_value("password");
    // Checked before the token is spent, so a typing mistake does not cost the link.
    const std::string messages = passwordProblem(password, req.get_param_value("password2"));
    // The link's token is handed on to the redrawn form; without it the next attempt would have
    // nothing to spend.
    if (!messages.empty()) {
        sendNewPasswordForm(req, res, 422, messages, token);
        return;
    }
    const std::string hash = hashPassword(password);
    wipeSecret(password);
    // Running out of memory while hashing ends here, and the visitor can use the same link again
    // later.
    if (hash.empty()) {
        pagekit::sendUnavailable(res);
        return;
    }
    // From here on the link is used up. Of two posts with the same token only one gets the id,
    // because the store takes a token in one step; the other gets the page for a dead link.
    const auto member =
        takeLink(TokenKind::ResetPassword, token, res,
                 "<p>Den har redan använts eller gått ut (den gäller en timme). <a "
                 "href=\"/getpass.asp\">Beställ en ny länk</a>.</p><p class=\"en\">It has "
                 "been used or has expired (it is valid for an hour). Ask for a new link.</p>");
    if (!member) {
        return;
    }
    // Following a mailed link proves the address as well as the confirmation link does.
    if (store_.setPasswordHash(*member, hash) != StoreStatus::Ok ||
        store_.confirmMember(*member) != StoreStatus::Ok) {
        // Reached when either step fails. The confirmation is not tried when the new hash was not
        // stored, so an address is not confirmed on its own here.
        pagekit::sendUnavailable(res);
        return;
    }
    // No login follows, as the password is used by the game and not by these pages; the text
    // therefore sends the member back to the game.
    pagekit::sendHtml(
        res, 200,
        html::page("Lösenordet är bytt / Password changed",
                   "<h1>Lösenordet är bytt</h1><p class=\"en\">Your password is "
                   "changed</p><div class=\"card\">" +
                       html::noticeBox(twoLanguages(
                           "Registrera din poäng i spelet igen med det nya lösenordet.",
                           "Register your score in the game again with the new password.")) +
                       "<p><a class=\"button\" href=\"/topplista/\">Till topplistan / To the "
                       "high scores</a></p></div>"));
}
