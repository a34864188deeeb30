// The web site's pieces that need no browser: the form tokens, the periods of the lists, the
// checks of the sign-up form, and the mailer's message and folder.

#include "server/web/WebSite.h"
#include "server/ClientAddress.h"
#include "server/Config.h"
#include "server/Store.h"
#include "server/web/AccountPages.h"
#include "server/web/CsrfGuard.h"
#include "server/web/Html.h"
#include "server/web/Mailer.h"
#include "server/web/ScorePages.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sodium.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

class SodiumReady : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_GE(sodium_init(), 0); }
};
const auto* const kSodium = ::testing::AddGlobalTestEnvironment(new SodiumReady);

// Serves on a thread and returns once the server listens (or has already given up): a
// stop() that came before it listened would be lost, and the join after it would hang.
std::thread startServing(httplib::Server& server)
{
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread serving([&server, ended] {
        server.listen_after_bind();
        *ended = true;
    });
    while (!server.is_running() && !*ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return serving;
}

} // namespace

TEST(CsrfGuard, AcceptsOnlyTheTokenOfItsOwnCookieAndKey)
{
    const CsrfGuard guard("shared secret");
    const std::string cookie = CsrfGuard::newCookieValue();
    const std::string other = CsrfGuard::newCookieValue();
    const std::string token = guard.token(cookie);
    EXPECT_TRUE(guard.accepts(cookie, token));
    // Another process on the same database derives the same key.
    EXPECT_TRUE(CsrfGuard("shared secret").accepts(cookie, token));

    std::string tampered = token;
    tampered[5] = tampered[5] == '0' ? '1' : '0';
    const struct
    {
        const char* what;
        std::string cookie;
        std::string token;
    } refused[] = {
        {"another browser's cookie", other, token},
        {"a changed token", cookie, tampered},
        {"no token", cookie, ""},
        {"no cookie", "", token},
        {"the cookie itself as the token", cookie, cookie},
        {"a cookie not in hexadecimal", std::string(64, 'z'), token},
    };
    for (const auto& item : refused) {
        SCOPED_TRACE(item.what);
        EXPECT_FALSE(guard.accepts(item.cookie, item.token));
    }
    EXPECT_FALSE(CsrfGuard("another secret").accepts(cookie, token));
}

TEST(CsrfGuard, OneTimeTokensAreStoredOnlyAsDigests)
{
    const std::string token = randomHex(32);
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(randomHex(32), token);
    EXPECT_EQ(tokenDigest(token), tokenDigest(token));
    EXPECT_NE(tokenDigest(token), token);
    EXPECT_NE(tokenDigest(token), tokenDigest(randomHex(32)));
}

TEST(Html, EscapesEverythingThatCouldEndTextOrAnAttribute)
{
    EXPECT_EQ(html::escape(R"(<script>alert("x")</script> & 'y')"),
              "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;y&#39;");
    EXPECT_EQ(html::jsonString("a\"b\\c\n<d>"), R"("a\"b\\c\u000a\u003cd\u003e")");
    EXPECT_EQ(html::queryValue("a+b&c@d.se"), "a%2Bb%26c%40d.se");
}

TEST(Html, WritesPlainTextAsEscapedParagraphs)
{
    const struct
    {
        const char* text;
        const char* markup;
    } cases[] = {
        {"", ""},
        {"One line", "<p>One line</p>"},
        {"First\n\nSecond <b>", "<p>First</p><p>Second &lt;b&gt;</p>"},
        {"A line\nand its next", "<p>A line\nand its next</p>"},
        {"Last one ends\n\n", "<p>Last one ends</p>"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(html::paragraphs(item.text), item.markup);
    }
}

TEST(ClientAddress, TrustsTheForwardedAddressOnlyFromAConfiguredProxy)
{
    ServerConfig config;
    config.trustedProxies = {"10.0.0.2"};
    const struct
    {
        const char* what;
        const char* remote;
        const char* realIp; // nullptr: no header
        const char* client;
    } cases[] = {
        {"a trusted proxy that names the client", "10.0.0.2", "192.0.2.7", "192.0.2.7"},
        {"a trusted proxy without the header", "10.0.0.2", nullptr, "10.0.0.2"},
        {"a stranger that names any address", "198.51.100.9", "192.0.2.7", "198.51.100.9"},
        {"a stranger without the header", "198.51.100.9", nullptr, "198.51.100.9"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        httplib::Request request;
        request.remote_addr = item.remote;
        if (item.realIp != nullptr) {
            request.set_header("X-Real-IP", item.realIp);
        }
        EXPECT_EQ(clientAddress(config, request), item.client);
    }
}

TEST(ScorePages, PeriodsStartAtMidnightMondayAndTheFirstInUtc)
{
    // 2026-12-21 is a Monday.
    const UnixTime monday = 1797811200;
    const struct
    {
        const char* what;
        Period period;
        UnixTime now;
        UnixTime start;
    } cases[] = {
        {"today, at midnight", Period::Today, monday, monday},
        {"today, a second before midnight", Period::Today, monday - 1, monday - 86400},
        {"this week, on the Monday", Period::Week, monday + 3600, monday},
        {"this week, on the Sunday", Period::Week, monday - 1, monday - 7 * 86400},
        {"this week, on a Thursday", Period::Week, monday + 3 * 86400 + 5, monday},
        {"this month", Period::Month, monday + 7200, monday - 20 * 86400},
        {"this month, on the first", Period::Month, monday - 20 * 86400, monday - 20 * 86400},
        {"all time", Period::AllTime, monday, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        EXPECT_EQ(periodStart(item.period, item.now), item.start);
    }
}

TEST(AccountPages, SignUpChecksFollowTheGamesFields)
{
    const struct
    {
        std::string login;
        bool accepted;
    } logins[] = {
        {"ada@example.com", true},
        {"ada.lind+spel@example.co.uk", true},
        {std::string(52, 'a') + "@example.com", true}, // 64 characters: the game's field
        {std::string(53, 'a') + "@example.com", false},
        {"ada", false},
        {"ada@localhost", false},
        {"@example.com", false},
        {"ada@@example.com", false},
        {"ada@example.com\r\nBcc: all@example.com", false},
        {"ada lind@example.com", false},
        {"<ada@example.com>", false},
    };
    for (const auto& item : logins) {
        SCOPED_TRACE(item.login);
        EXPECT_EQ(AccountPages::loginProblem(item.login).empty(), item.accepted);
    }

    const struct
    {
        std::string password;
        std::string again;
        bool accepted;
    } passwords[] = {
        {"hemligt", "hemligt", true},
        {"åäöÅÄÖ", "åäöÅÄÖ", true}, // Latin-1: the game can send them
        {"sixteen-chars-ok", "sixteen-chars-ok", true},
        {"seventeen-chars-x", "seventeen-chars-x", false},
        {"åäöåäöåäöåäöåäöå", "åäöåäöåäöåäöåäöå", true}, // 16 characters, 32 bytes
        {"kort", "kort", false},
        {"hemligt1", "hemligt2", false},
        {"hemligt€", "hemligt€", false}, // the euro sign is not in Latin-1
        {"hemligt\t", "hemligt\t", false},
        {"\xC3\x28xxxxxx", "\xC3\x28xxxxxx", false}, // not UTF-8
    };
    for (const auto& item : passwords) {
        SCOPED_TRACE(item.password);
        EXPECT_EQ(AccountPages::passwordProblem(item.password, item.again).empty(), item.accepted);
    }

    EXPECT_TRUE(AccountPages::nameProblem("Ada").empty());
    EXPECT_TRUE(AccountPages::nameProblem("<script>Ada</script>").empty());
    EXPECT_TRUE(AccountPages::nameProblem("Åsa Öberg").empty());
    EXPECT_FALSE(AccountPages::nameProblem("A").empty());
    EXPECT_FALSE(AccountPages::nameProblem(std::string(25, 'x')).empty());
    EXPECT_FALSE(AccountPages::nameProblem("ada@example.com").empty());
    EXPECT_FALSE(AccountPages::nameProblem("Ada\nLind").empty());
}

TEST(Mailer, FormatsHeadersThatCannotBeInjected)
{
    const MailMessage message{"ada@example.com", "Bekräfta / Confirm\r\nBcc: x@example.com",
                              "Rad ett\nrad två\n"};
    const std::string text =
        Mailer::format(message, "Kelvara", "noreply@kelvara.test", 1797811200, "abc");
    EXPECT_NE(text.find("Date: Mon, 21 Dec 2026 00:00:00 +0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("From: Kelvara <noreply@kelvara.test>\r\n"), std::string::npos);
    EXPECT_NE(text.find("To: <ada@example.com>\r\n"), std::string::npos);
    // A subject with line breaks or non-ASCII text travels as one encoded word.
    EXPECT_NE(text.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nRad ett\r\nrad två\r\n"), std::string::npos);
    EXPECT_FALSE(Mailer::plainAddress("ada@example.com\r\nBcc: x@example.com"));
    EXPECT_FALSE(Mailer::plainAddress("ada@example.com>, <x@example.com"));
}

TEST(Mailer, WithoutARelayWritesMailsOnlyTheServerCanRead)
{
    const auto folder = std::filesystem::temp_directory_path() / ("kelvara-mail-" + randomHex(6));
    {
        Mailer mailer("", "Kelvara <noreply@kelvara.test>", folder);
        EXPECT_NE(mailer.describe().find(folder.string()), std::string::npos);
        mailer.send({"ada@example.com", "Hej", "http://127.0.0.1/bekrafta/?t=1\n"});
        mailer.flush();
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(files[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("To: <ada@example.com>"), std::string::npos);
    EXPECT_NE(text.str().find("/bekrafta/?t=1"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(Mailer, KeepsAMailTheRelayCouldNotTake)
{
    const auto folder = std::filesystem::temp_directory_path() / ("kelvara-mail-" + randomHex(6));
    {
        // Port 1 on loopback: nothing listens there, so the relay refuses at once.
        Mailer mailer("smtp://user:letmein@127.0.0.1:1", "noreply@kelvara.test", folder);
        EXPECT_EQ(mailer.describe().find("letmein"), std::string::npos);
        mailer.send({"ada@example.com", "Hej", "text\n"});
        mailer.flush();
    }
    int unsent = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        unsent += entry.path().string().ends_with(".unsent.eml") ? 1 : 0;
    }
    EXPECT_EQ(unsent, 1);
    std::filesystem::remove_all(folder);
}

namespace {

// A database that cannot be reached: every call fails without changing anything.
class UnreachableStore : public Store
{
public:
    StoreStatus migrate() override { return StoreStatus::Unavailable; }
    StoreResult<std::int64_t> addMember(const Member&) override { return {}; }
    StoreResult<Member> findMember(std::string_view) override { return {}; }
    StoreResult<Member> memberById(std::int64_t) override { return {}; }
    StoreResult<Member> memberByName(std::string_view) override { return {}; }
    StoreResult<std::vector<Member>> members() override { return {}; }
    StoreStatus removeMember(std::string_view) override { return StoreStatus::Unavailable; }
    StoreStatus setPasswordHash(std::int64_t, const std::string&) override
    {
        return StoreStatus::Unavailable;
    }
    StoreStatus confirmMember(std::int64_t) override { return StoreStatus::Unavailable; }
    StoreStatus addToken(TokenKind, const std::string&, std::int64_t, UnixTime) override
    {
        return StoreStatus::Unavailable;
    }
    StoreResult<std::int64_t> takeToken(TokenKind, const std::string&, UnixTime) override
    {
        return {};
    }
    StoreResult<Registration> addRegistration(const Registration&) override { return {}; }
    StoreResult<std::vector<Registration>> registrations() override { return {}; }
    StoreResult<std::vector<Registration>> registrationsOf(std::int64_t, std::int64_t,
                                                           std::int64_t) override
    {
        return {};
    }
    StoreResult<std::int32_t> bestScore(std::int64_t) override { return {}; }
    StoreResult<std::vector<ListEntry>> bestPerMember(UnixTime, std::int64_t, std::int64_t) override
    {
        return {};
    }
    StoreResult<std::int64_t> countRanked(UnixTime) override { return {}; }
    StoreResult<std::string> secret(std::string_view) override { return {}; }
};

} // namespace

// The site on a loopback port of its own, over a database that cannot be reached.
class SiteOverUnreachableStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.dataDir =
            (std::filesystem::temp_directory_path() / ("kelvara-web-" + randomHex(6))).string();
        completeServerConfig(config);
        site = std::make_unique<WebSite>(config, store);
        site->install(server);
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = startServing(server);
    }

    void TearDown() override
    {
        server.stop();
        if (serving.joinable()) {
            serving.join();
        }
        site.reset();
        std::filesystem::remove_all(config.dataDir);
    }

    ServerConfig config;
    UnreachableStore store;
    std::unique_ptr<WebSite> site;
    httplib::Server server;
    int port = 0;
    std::thread serving;
};

TEST_F(SiteOverUnreachableStore, EveryPageAnswersPlainly)
{
    httplib::Client client("127.0.0.1", port);
    const struct
    {
        const char* method;
        const char* path;
        int status;
    } cases[] = {
        {"GET", "/", 200}, // the front page says the list cannot be shown
        {"GET", "/style.css", 200},
        {"GET", "/registrera/", 503},
        {"GET", "/getpass.asp?mail=ada%40example.com", 503},
        {"GET", "/nytt-losenord/?t=00", 503},
        {"GET", "/bekrafta/?t=00", 503},
        {"GET", "/topplista/", 503},
        {"GET", "/topplista/?format=json", 503},
        {"GET", "/medlem/1/", 503},
        {"GET", "/redirect.asp?gameid=17&button=new_user", 302},
        {"GET", "/version.asp?gameid=2", 200},
        {"GET", "/dll/", 200},
        // Without the shared secret no form can be checked, so none is taken.
        {"POST", "/registrera/", 403},
        {"POST", "/getpass.asp", 403},
        {"POST", "/nytt-losenord/", 403},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.method) + " " + item.path);
        const auto answer = std::string(item.method) == "GET"
                                ? client.Get(item.path)
                                : client.Post(item.path, "login=ada%40example.com",
                                              "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, item.status);
        EXPECT_TRUE(answer->has_header("Content-Security-Policy"));
    }
}

TEST_F(SiteOverUnreachableStore, RedirectsOnlyTheConfiguredGame)
{
    config.redirects["varnesk"] = "https://sponsor.example.org/";
    const std::string signUp = config.redirects.at("new_user");
    const struct
    {
        std::int32_t configured;
        const char* gameId;
        const char* button;
        std::string target;
    } cases[] = {
        {17, "17", "varnesk", "https://sponsor.example.org/"},
        {17, "17", "new_user", signUp},
        {17, "42", "varnesk", "/"},
        {42, "42", "varnesk", "https://sponsor.example.org/"},
        {42, "42", "NEW_USER", signUp},
        {42, "17", "varnesk", "/"},
        {42, "042", "varnesk", "/"},
        {42, "", "varnesk", "/"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.configured) + ": gameid=" + item.gameId +
                     " button=" + item.button);
        config.gameId = item.configured;
        EXPECT_EQ(site->redirectTarget(item.gameId, item.button), item.target);
    }
}

TEST_F(SiteOverUnreachableStore, LimitsFormPostsFromOneClient)
{
    httplib::Client client("127.0.0.1", port);
    for (int i = 0; i < 20; ++i) {
        const auto answer = client.Post("/registrera/", "login=a%40example.com",
                                        "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 403) << "post " << i;
    }
    const auto refused =
        client.Post("/getpass.asp", "login=a%40example.com", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
}

namespace {

// A list of 120 ranked members and nothing else.
class LongListStore : public UnreachableStore
{
public:
    static constexpr std::int64_t kRanked = 120;

    StoreResult<std::vector<ListEntry>> bestPerMember(UnixTime, std::int64_t limit,
                                                      std::int64_t offset) override
    {
        std::vector<ListEntry> entries;
        for (std::int64_t rank = offset + 1; rank <= std::min(kRanked, offset + limit); ++rank) {
            entries.push_back({rank, rank, "Spelare " + std::to_string(rank),
                               static_cast<std::int32_t>(5000 - rank), 1797811200});
        }
        return {StoreStatus::Ok, entries};
    }
    StoreResult<std::int64_t> countRanked(UnixTime) override { return {StoreStatus::Ok, kRanked}; }
};

} // namespace

TEST(ScorePages, PagesThroughALongList)
{
    LongListStore store;
    ScorePages pages(store);
    httplib::Server server;
    server.Get("/topplista/", [&pages](const httplib::Request& req, httplib::Response& res) {
        pages.list(req, res);
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving = startServing(server);
    httplib::Client client("127.0.0.1", port);

    const struct
    {
        const char* query;
        const char* firstRank;
        const char* lastRank;
        bool previous;
        bool next;
    } cases[] = {
        {"", "\"rank\":1,", "\"rank\":50,", false, true},
        {"page=2", "\"rank\":51,", "\"rank\":100,", true, true},
        {"page=3", "\"rank\":101,", "\"rank\":120,", true, false},
        {"page=0", "\"rank\":1,", "\"rank\":50,", false, true},
        {"page=abc", "\"rank\":1,", "\"rank\":50,", false, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.query);
        const auto json = client.Get(std::string("/topplista/?format=json&") + item.query);
        ASSERT_TRUE(json);
        EXPECT_NE(json->body.find(item.firstRank), std::string::npos);
        EXPECT_NE(json->body.find(item.lastRank), std::string::npos);
        EXPECT_NE(json->body.find("\"total\":120,"), std::string::npos);
        EXPECT_NE(json->body.find("\"pages\":3,"), std::string::npos);
        const auto page = client.Get(std::string("/topplista/?") + item.query);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->body.find("Previous") != std::string::npos, item.previous);
        EXPECT_EQ(page->body.find("Next") != std::string::npos, item.next);
    }
    const auto past = client.Get("/topplista/?format=json&page=9");
    ASSERT_TRUE(past);
    EXPECT_NE(past->body.find("\"entries\":[]"), std::string::npos);
    server.stop();
    serving.join();
}
