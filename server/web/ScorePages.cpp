/*
 * Turns ranked scores from the store into web pages, or into JSON for requests that ask for it.
 * The period key and page number in the query become a start time and a row offset, the store is
 * asked for that slice, and the rows become a table or an array. The top list and the front page's
 * short list share one table builder, so their columns stay alike. Nothing is kept between
 * requests but the reference to the store, which must outlive the object. Store answers are
 * checked before their values are read, so an outage is not shown as an empty list.
 */
#include "server/web/ScorePages.h"

#include "server/web/Html.h"
#include "server/web/PageKit.h"

#include <httplib.h>

#include <ctime>

namespace {

// Ties a period to its key in the query, the links and the JSON, and to its tab labels in both
// languages. The strings go into HTML and JSON as they stand, so a new one must need no escaping
// there.
struct PeriodName
{
    Period period;
    const char* key;
    const char* swedish;
    const char* english;
};

// The order here is the order of the tabs. The front page links with the keys week, month and all,
// so renaming one of them would send its link to today's list.
constexpr PeriodName kPeriods[] = {
    {Period::Today, "today", "Idag", "Today"},
    {Period::Week, "week", "Denna vecka", "This week"},
    {Period::Month, "month", "Denna månad", "This month"},
    {Period::AllTime, "all", "Alla tider", "All time"},
};

// Gives a reference into the table, not a copy, because list() finds the current tab by comparing
// addresses. The key must match exactly, case included; a missing or unknown one gives the first
// entry, today.
const PeriodName& periodNamed(const std::string& key)
{
    for (const PeriodName& name : kPeriods) {
        if (key == name.key) {
            return name;
        }
    }
    return kPeriods[0];
}

// A page number from the query: 1 when missing or not a number, and never past a bound
// that keeps the offset meaningful.
std::int64_t pageNumber(const httplib::Request& req)
{
    const std::string text = req.get_param_value("page");
    std::int64_t page = 0;
    for (const char c : text) {
        // The bound is tested before the next digit is added, so 1000000 may still take one more
        // digit but 1000001 may not, and the highest page is 10000009. Its offset, 10000008 * 50 =
        // 500000400, is far from overflowing. A sign or a space also gives page 1.
        if (c < '0' || c > '9' || page > 1'000'000) {
            return 1;
        }
        page = page * 10 + (c - '0');
    }
    // An empty text and a plain 0 both arrive here as 0. Raising them to 1 keeps (page - 1) *
    // kPageSize from going negative.
    return page < 1 ? 1 : page;
}

// The cells must keep the order of the headings in scoreTable(): rank, name, score, date. The name
// is escaped because it is text; the ids, ranks and scores are printed numbers and cannot hold
// markup.
std::string scoreRows(const std::vector<ListEntry>& entries)
{
    std::string rows;
    for (const ListEntry& entry : entries) {
        rows += "<tr><td class=\"rank\">" + std::to_string(entry.rank) +
                "</td><td class=\"name\"><a href=\"/medlem/" + std::to_string(entry.memberId) +
                "/\">" + html::escape(entry.name) + "</a></td><td class=\"num\">" +
                std::to_string(entry.score) + "</td><td class=\"wide\">" +
                pagekit::dayAndTime(entry.receivedAt) + "</td></tr>\n";
    }
    return rows;
}

std::string scoreTable(const std::vector<ListEntry>& entries)
{
    return "<table class=\"scores\"><thead><tr><th>Plats<small>Rank</small></th>"
           "<th>Namn<small>Name</small></th><th class=\"num\">Poäng<small>Score</small></th>"
           "<th class=\"wide\">Datum (UTC)<small>Date</small></th></tr></thead><tbody>\n" +
           scoreRows(entries) + "</tbody></table>";
}

} // namespace

UnixTime periodStart(Period period, UnixTime now)
{
    // The second % keeps the remainder within 0 to 86399 even for a time before 1970. For now =
    // 100000 the remainder is 13600, so day is 86400, the start of 2 January 1970.
    const UnixTime day = now - ((now % 86400) + 86400) % 86400;
    switch (period) {
    case Period::Today:
        return day;
    case Period::Week: {
        // 1 January 1970 was a Thursday: three days after a Monday.
        const UnixTime days = day / 86400;
        // (days + 3) % 7 counts the days since Monday. Day 0 gives 3 and goes back three days; day
        // 4, a Monday, gives 7 % 7 = 0 and stays.
        return (days - ((days + 3) % 7 + 7) % 7) * 86400;
    }
    case Period::Month: {
        const auto when = static_cast<std::time_t>(now);
        std::tm utc{};
        // gmtime_r fills the local struct; plain gmtime shares one result, which requests on other
        // threads could overwrite.
        gmtime_r(&when, &utc);
        // tm_mday counts from 1, so on the 15th 14 days are taken off midnight.
        return day - static_cast<UnixTime>(utc.tm_mday - 1) * 86400;
    }
    case Period::AllTime:
        break;
    }
    return 0;
}

ScorePages::ScorePages(Store& store)
    : store_(store)
{
}

// Gives a fragment for another page in every case, list, notice or failure text, so a store that
// fails leaves the rest of that page standing.
std::string ScorePages::todayTable(std::int64_t limit)
{
    const auto entries = store_.bestPerMember(periodStart(Period::Today, pagekit::now()), limit, 0);
    if (!entries.ok()) {
        return "<p class=\"empty\">Listan kan inte visas just nu. <span class=\"en\">The list "
               "cannot be shown at the moment.</span></p>";
    }
    if (entries.value.empty()) {
        return "<p class=\"empty\">Ingen har registrerat någon poäng idag än: bli den första! "
               "<span class=\"en\">Nobody has registered a score today yet: be the "
               "first!</span></p>";
    }
    return scoreTable(entries.value);
}

void ScorePages::list(const httplib::Request& req, httplib::Response& res)
{
    const PeriodName& period = periodNamed(req.get_param_value("period"));
    const std::int64_t page = pageNumber(req);
    const UnixTime since = periodStart(period.period, pagekit::now());
    const auto total = store_.countRanked(since);
    // Both calls get the same start time, so the count and the rows cover the same period even if
    // midnight passes between them. Page 3 skips (3 - 1) * 50 = 100 rows.
    const auto entries = store_.bestPerMember(since, kPageSize, (page - 1) * kPageSize);
    if (!total.ok() || !entries.ok()) {
        if (pagekit::wantsJson(req)) {
            pagekit::sendJson(res, 503, "{\"error\":\"unavailable\"}\n");
        } else {
            pagekit::sendUnavailable(res);
        }
        return;
    }
    // Rounds up: 50 entries give 99 / 50 = 1 page, 51 give 100 / 50 = 2. An empty period gives 0,
    // which is raised to 1 so that the pager reads page 1 of 1.
    const std::int64_t pages = std::max<std::int64_t>(1, (total.value + kPageSize - 1) / kPageSize);

    if (pagekit::wantsJson(req)) {
        std::string json =
            "{\"game\":17,\"period\":\"" + std::string(period.key) + "\",\"since\":\"" +
            pagekit::isoTime(since) + "\",\"total\":" + std::to_string(total.value) +
            ",\"page\":" + std::to_string(page) + ",\"pages\":" + std::to_string(pages) +
            ",\"pageSize\":" + std::to_string(kPageSize) + ",\"entries\":[";
        // The comma goes before each entry but the first, so an empty list still closes as a valid
        // array. No quotes are written around html::jsonString(), so its result has to bring its
        // own.
        bool first = true;
        for (const ListEntry& entry : entries.value) {
            json += first ? "" : ",";
            first = false;
            json += "{\"rank\":" + std::to_string(entry.rank) +
                    ",\"member\":" + std::to_string(entry.memberId) +
                    ",\"name\":" + html::jsonString(entry.name) +
                    ",\"score\":" + std::to_string(entry.score) + ",\"received\":\"" +
                    pagekit::isoTime(entry.receivedAt) + "\"}";
        }
        pagekit::sendJson(res, 200, json + "]}\n");
        return;
    }

    std::string body = "<h1>Topplista</h1><p class=\"en\">High scores of Varnesk Rescue</p>"
                       "<ul class=\"tabs\">";
    for (const PeriodName& name : kPeriods) {
        body += "<li><a href=\"/topplista/?period=" + std::string(name.key) + "\"" +
                (&name == &period ? " aria-current=\"page\"" : "") + ">" + name.swedish +
                "<small>" + name.english + "</small></a></li>";
    }
    body += "</ul>\n";
    if (entries.value.empty()) {
        body += "<div class=\"card\"><p class=\"empty\">Inga registrerade poäng under perioden "
                "än. <span class=\"en\">No scores registered in this period yet.</span></p>"
                "</div>";
    } else {
        body += scoreTable(entries.value);
    }
    body += "<div class=\"pager\"><span>";
    // The key comes from the table, not from the query, so nothing the visitor typed reaches the
    // link. The &amp; is for the href attribute, where the browser reads it as a plain &.
    const std::string base = "/topplista/?period=" + std::string(period.key) + "&amp;page=";
    if (page > 1) {
        body += "<a href=\"" + base + std::to_string(page - 1) + "\">← Föregående / Previous</a>";
    }
    body += "</span><span>Sida " + std::to_string(page) + " av " + std::to_string(pages) +
            " <span class=\"en\">page " + std::to_string(page) + " of " + std::to_string(pages) +
            "</span></span><span>";
    if (page < pages) {
        body += "<a href=\"" + base + std::to_string(page + 1) + "\">Nästa / Next →</a>";
    }
    body += "</span></div><p class=\"en\">Listan som JSON / the list as JSON: <a href=\"/"
            "topplista/?period=" +
            std::string(period.key) + "&amp;format=json\">?format=json</a></p>";
    pagekit::sendHtml(res, 200, html::page("Topplista / High scores", body));
}

// Expects a route whose first group captures the id. The member is looked up and checked before
// any registrations are fetched, so those of an unconfirmed member are not even read.
void ScorePages::member(const httplib::Request& req, httplib::Response& res)
{
    std::int64_t id = 0;
    // The route in WebSite::install() lets through 1 to 18 digits, which always fit. std::stoll
    // throws on text without digits and on overflow, so the catch matters if that route is ever
    // loosened.
    try {
        id = std::stoll(req.matches[1].str());
    } catch (const std::exception&) {
        id = 0;
    }
    const auto found = store_.memberById(id);
    // Told apart from a missing member, so that an outage is not reported as a 404.
    if (found.status == StoreStatus::Unavailable) {
        pagekit::sendUnavailable(res);
        return;
    }
    // Members who have not confirmed their address have no public page yet.
    if (!found.ok() || !found.value.confirmed) {
        // An unknown id and an unconfirmed member get the same answer, so it does not reveal that
        // a sign-up is waiting.
        pagekit::sendHtml(res, 404,
                          html::page("Okänd medlem / Unknown member",
                                     "<h1>Okänd medlem</h1><p class=\"en\">Unknown member</p>"
                                     "<p><a href=\"/topplista/\">Till topplistan / To the "
                                     "high scores</a></p>"));
        return;
    }
    const Member& member = found.value;
    const std::int64_t page = pageNumber(req);
    const auto registrations = store_.registrationsOf(id, kPageSize, (page - 1) * kPageSize);
    if (!registrations.ok()) {
        pagekit::sendUnavailable(res);
        return;
    }
    // Only what the lists show: the machine details of a registration stay private.
    if (pagekit::wantsJson(req)) {
        std::string json = "{\"member\":" + std::to_string(member.id) +
                           ",\"name\":" + html::jsonString(member.name) + ",\"joined\":\"" +
                           pagekit::isoTime(member.joinedAt) +
                           "\",\"page\":" + std::to_string(page) + ",\"registrations\":[";
        bool first = true;
        for (const Registration& registration : registrations.value) {
            json += first ? "" : ",";
            first = false;
            json += "{\"score\":" + std::to_string(registration.score) +
                    ",\"gameTime\":" + std::to_string(registration.gameTime) + ",\"received\":\"" +
                    pagekit::isoTime(registration.receivedAt) + "\"}";
        }
        pagekit::sendJson(res, 200, json + "]}\n");
        return;
    }

    // Asked for separately because the best score may lie on another page of the registrations. If
    // this call fails the page still goes out, with a dash in its place.
    const auto best = store_.bestScore(id);
    std::string body = "<h1>" + html::escape(member.name) +
                       "</h1><p class=\"en\">Medlem sedan / member since " +
                       pagekit::day(member.joinedAt) + "</p>";
    body += "<div class=\"cards\"><div class=\"card\"><div>Bästa poäng <span class=\"en\">Best "
            "score</span></div><div class=\"big\">" +
            (best.ok() ? std::to_string(best.value) : std::string("–")) +
            "</div></div></div>\n<h2>Registreringar</h2><p class=\"en\">Registrations, newest "
            "first</p>";
    if (registrations.value.empty()) {
        body += "<p class=\"empty\">Inga registreringar än. <span class=\"en\">No registrations "
                "yet.</span></p>";
    } else {
        body += "<table class=\"scores\"><thead><tr><th class=\"num\">Poäng<small>Score</small>"
                "</th><th class=\"num\">Speltid<small>Game time</small></th><th>Datum "
                "(UTC)<small>Date</small></th></tr></thead><tbody>\n";
        for (const Registration& registration : registrations.value) {
            body += "<tr><td class=\"num\">" + std::to_string(registration.score) +
                    "</td><td class=\"num\">" + pagekit::playTime(registration.gameTime) +
                    "</td><td>" + pagekit::dayAndTime(registration.receivedAt) + "</td></tr>\n";
        }
        body += "</tbody></table>";
    }
    const std::string base = "/medlem/" + std::to_string(id) + "/?page=";
    body += "<div class=\"pager\"><span>";
    if (page > 1) {
        body += "<a href=\"" + base + std::to_string(page - 1) + "\">← Nyare / Newer</a>";
    }
    body += "</span><span>";
    // No total is fetched here, so a full page is the hint that older registrations may follow: 50
    // rows give the link, 49 do not.
    if (static_cast<std::int64_t>(registrations.value.size()) == kPageSize) {
        body += "<a href=\"" + base + std::to_string(page + 1) + "\">Äldre / Older →</a>";
    }
    body += "</span></div>";
    pagekit::sendHtml(res, 200, html::page(member.name, body));
}
