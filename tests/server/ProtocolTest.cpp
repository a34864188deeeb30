// The registration protocol against the real kelvara-server on a loopback port: the answers
// the game acts on, repeats, every reason for a refusal, and the operator commands.

#include "online/ScoreFormReader.h"
#include "tests/server/ServerTestSupport.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using server_test::gameForm;
using server_test::kKey;
using server_test::ProgramRun;
using server_test::runProgram;
using server_test::ServerFolder;
using server_test::ServerProcess;
using server_test::TempDir;

const std::string kServer = KELVARA_SERVER_PATH;

// The temporary folder as the first base, so that it exists before ServerFolder writes to it.
struct OwnFolder
{
    TempDir dir_;
};

// The server's data folder with a settings file and one member, Anna, already in it.
class Service : private OwnFolder, public ServerFolder
{
public:
    explicit Service(const std::string& settings, const std::string& databaseUrl = {})
        : ServerFolder(dir_.path(), settings, databaseUrl)
    {
        // Stored with capitals on purpose: the tests log in with other spellings of the same
        // address.
        EXPECT_EQ(command({"member", "add", "Anna@Example.com", "--name", "Anna"}, "hemligt42\n")
                      .exitCode,
                  0);
        process_ = std::make_unique<ServerProcess>(kServer, options());
    }

    // Sends the body exactly as given, so malformed forms reach the server unchanged, and uses a
    // new connection each time. The result is empty when no reply came, so it must be tested
    // before use wherever that can happen.
    httplib::Result post(const std::string& body) const
    {
        httplib::Client client("127.0.0.1", process_->port());
        client.set_read_timeout(20, 0);
        return client.Post("/r0004.asp", body, "application/x-www-form-urlencoded");
    }

    ServerProcess& process() { return *process_; }
    const std::string& dir() const { return dir_.path(); }

private:
    // Destroyed before both base classes, so the process goes first and the folder it works in
    // last.
    std::unique_ptr<ServerProcess> process_;
};

// One build is written in decimal and one in hexadecimal, so both notations are read by the real
// server. The version is what shows up as the second line of the replies.
const char* const kSettings = "[game]\n"
                              "current_version = 7\n"
                              "accepted_builds = 771566984:9, 0x12345678:100\n"
                              "[limits]\n"
                              "registrations_per_minute = 0\n";

TEST(Protocol, AnswersWhatTheGameActsOnWithTheVersionOnTheSecondLine)
{
    Service service(kSettings);
    ASSERT_GT(service.process().port(), 0) << service.process().log();
    struct Case
    {
        const char* what;
        std::string body;
        int code;
    };
    // The order matters, since all cases run against one database: 200 is no best only because 300
    // came first, and 525 then beats it. The last form equals the second byte for byte and must
    // get the same answer again.
    const Case cases[] = {
        {"first score: a new best", gameForm("anna@example.com", "hemligt42", 300, 60000, 1), 0},
        {"lower score: registered, not a best",
         gameForm("ANNA@example.com", "hemligt42", 200, 60000, 2), 1},
        {"higher score", gameForm("anna@example.com", "hemligt42", 525, 60000, 3), 0},
        {"unknown member", gameForm("bo@example.com", "hemligt42", 525, 60000, 4), 2},
        {"wrong password", gameForm("anna@example.com", "hemligt43", 525, 60000, 5), 3},
        {"the same form again", gameForm("anna@example.com", "hemligt42", 200, 60000, 2), 1},
    };
    for (const Case& c : cases) {
        const auto result = service.post(c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 200) << c.what;
        // The code and the version each end with a line feed, so the first case gives "0\n7\n".
        // The game's own parser then has to read the same two numbers from it.
        EXPECT_EQ(result->body, std::to_string(c.code) + "\n7\n") << c.what;
        const ServerReply reply = parseReply(result->body);
        EXPECT_EQ(reply.resultCode, c.code) << c.what;
        EXPECT_EQ(reply.version, 7) << c.what;
    }
    const ProgramRun scores = service.command({"scores", "list"});
    EXPECT_EQ(scores.exitCode, 0);
    std::vector<std::string> lines;
    std::istringstream text(scores.out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // Four cases were answered with 0 or 1, but the repeated form adds no row. The unknown member
    // and the wrong password add none either.
    ASSERT_EQ(lines.size(), 3u) << scores.out;
    EXPECT_NE(lines[0].find("\tAnna@Example.com\t300\t60000\t1\t03020100-0504-0706-0809-"
                            "0A0B0C0D0E0F"),
              std::string::npos)
        << lines[0];
    // The line starts with a time such as 2001-02-03T04:05:06Z: the first dash is at index 4 and
    // the Z at index 19.
    EXPECT_EQ(lines[0][4], '-');
    EXPECT_EQ(lines[0][19], 'Z');
    // The log names outcomes but never the password.
    EXPECT_EQ(service.process().stop(), 0);
    // Read after the stop, when the server can add nothing more.
    EXPECT_NE(service.process().log().find("wrong password"), std::string::npos);
    // Both passwords sent, the right one and the wrong one, start with this word, so one search
    // covers them.
    EXPECT_EQ(service.process().log().find("hemligt"), std::string::npos);
}

TEST(Protocol, WithoutAVersionTheReplyIsTheCodeAlone)
{
    Service service("[limits]\nregistrations_per_minute = 0\n");
    const auto result = service.post(gameForm("anna@example.com", "hemligt42", 300));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "0\n");
    EXPECT_EQ(parseReply(result->body).version, 0);
}

// Puts another value in place of a field's own and leaves the rest of the body alone. In
// "f1=AA&f2=17&f3=BB" f2 starts at 6 and the next '&' is at 11, so the 11 - 6 - 2 - 1 = 2
// characters from 9 on are replaced. The field must be in the body.
std::string replaced(std::string body, const std::string& field, const std::string& value)
{
    const auto at = body.find(field + "=");
    const auto end = body.find('&', at);
    return body.replace(at + field.size() + 1, end - at - field.size() - 1, value);
}

TEST(Protocol, RefusesWhatTheGameCouldNotHaveSentWithAnErrorTheGameDoesNotTakeForSuccess)
{
    Service service(kSettings);
    const std::string good = gameForm("anna@example.com", "hemligt42", 300);
    const FieldKey otherKey = *parseFieldKey("0011223344556677");
    struct Case
    {
        const char* what;
        std::string body;
        int status;
    };
    // Apart from the forms made by gameForm and the empty one, each body is the good form with a
    // single thing wrong, so the status can be put down to that. For fb, the listed lengths 9 and
    // 100 would give 309 or 400 with a score of 300, never 310. The 436 points in 960 ms are
    // refused because the early tick is allowed once for a game, not once for each person.
    const Case cases[] = {
        {"another game", replaced(good, "f2", "18"), 400},
        {"fa is not score and login",
         replaced(good, "fa", encodeField("301anna@example.com", kKey)), 400},
        {"fb is not length plus score", replaced(good, "fb", encodeField("310", kKey)), 400},
        {"negative score", gameForm("anna@example.com", "hemligt42", -5), 400},
        {"more than the game time allows", gameForm("anna@example.com", "hemligt42", 436, 960),
         400},
        {"a build not on the list", replaced(good, "f8", encodeField("1", kKey)), 400},
        {"odd-length hex", replaced(good, "f4", "A"), 400},
        {"a non-hex digit", replaced(good, "f4", "ZZ"), 400},
        {"malformed percent-encoding", replaced(good, "f3", "%G1"), 400},
        {"percent-encoding cut short", good + "&x=%4", 400},
        {"another field key",
         gameForm("anna@example.com", "hemligt42", 300, 60000, 120000, otherKey), 400},
        {"a field missing", good.substr(0, good.find("&fc=")), 400},
        {"a field twice", good + "&f4=" + encodeField("300", kKey), 400},
        {"empty body", "", 400},
        {"a body over the game's 16384 bytes", good + "&pad=" + std::string(20000, 'A'), 413},
    };
    for (const Case& c : cases) {
        const auto result = service.post(c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        const std::int32_t code = parseReply(result->body).resultCode;
        // 0 and 1 are the codes for a registered score. parseReply also leaves 0 when it finds no
        // number, so this demands a real error code in the body and not just any text.
        EXPECT_TRUE(code != 0 && code != 1) << c.what << ": " << result->body;
    }
    // The build on the list, in its hexadecimal form, is accepted.
    EXPECT_EQ(service.post(good)->status, 200);
    // Only the good form was stored; none of the refused ones left a row.
    EXPECT_EQ(service.storedRows(), 1);
    const std::string log = service.process().log();
    EXPECT_NE(log.find("not accepted"), std::string::npos);
    EXPECT_NE(log.find("impossible"), std::string::npos);
}

TEST(Protocol, MaxScoreFollowsFromPointsPerPersonAndHopsPerCrossing)
{
    Service service(kSettings);
    // 13 hops of one 40 ms tick each per person, 218 points at most per person; the clock
    // may be read up to a tick early.
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 218, 480))->status, 200);
    // One person takes 13 * 40 = 520 ms, less one tick of 40 makes 480. The 219th point needs a
    // second person, and 479 ms is too short even for the first.
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 219, 480))->status, 400);
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 218, 479))->status, 400);
    // Two persons take 2 * 520 - 40 = 1000 ms and give 2 * 218 = 436 points, so 999 is just too
    // short and 1000 just enough.
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 436, 999))->status, 400);
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 436, 1000))->status, 200);
}

TEST(Protocol, TooManyFromOneAddressAreRefusedForAWhile)
{
    // The burst lets two through at once, and after that one more is allowed each minute. The
    // third comes right behind them and finds nothing left.
    Service service("[limits]\nregistrations_per_minute = 1\nregistration_burst = 2\n");
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 100, 60000, 1))->status, 200);
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 100, 60000, 2))->status, 200);
    const auto third = service.post(gameForm("anna@example.com", "hemligt42", 100, 60000, 3));
    EXPECT_EQ(third->status, 429);
    // A refusal for haste must not look like a new best to the game either.
    EXPECT_NE(parseReply(third->body).resultCode, 0);
}

TEST(Protocol, ATenMegabyteBodyOrAHugeHeaderIsRefusedAndTheServerGoesOn)
{
    Service service(kSettings);
    // 10 << 20 is 10485760 bytes.
    const auto big = service.post(std::string(10 << 20, 'A'));
    // The server may close before the client has written everything; then there is no reply.
    if (big) {
        EXPECT_EQ(big->status, 413);
    }
    httplib::Client client("127.0.0.1", service.process().port());
    const auto header = client.Post("/r0004.asp", {{"X-Filler", std::string(16384, 'x')}},
                                    gameForm("anna@example.com", "hemligt42", 300),
                                    "application/x-www-form-urlencoded");
    if (header) {
        // Any error status will do, as the point is only that the request is not accepted. As with
        // the large body, the connection may also end without a reply.
        EXPECT_GE(header->status, 400);
        EXPECT_NE(parseReply(header->body).resultCode, 0);
    }
    // A plain request must still succeed after both of the oversized ones.
    EXPECT_EQ(service.post(gameForm("anna@example.com", "hemligt42", 300))->status, 200);
}

TEST(Commands, MembersAreAddedListedAndRemoved)
{
    Service service(kSettings);
    // The password has a letter outside ASCII, so the registration below also shows that the
    // command and the form arrive at the same password.
    EXPECT_EQ(service.command({"member", "add", "bo@example.com"}, "lösen\n").exitCode, 0);
    // Differs from the existing member only in its capitals, and still counts as taken.
    const ProgramRun taken = service.command({"member", "add", "ANNA@example.com"}, "x\n");
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_NE(taken.err.find("taken"), std::string::npos);
    // Empty input means there is no password, and no member is added.
    EXPECT_EQ(service.command({"member", "add", "cia@example.com"}, "").exitCode, 1);
    const ProgramRun list = service.command({"member", "list"});
    EXPECT_EQ(list.exitCode, 0);
    // The list keeps the login as it was first typed. In the next check, the member added without
    // --name gets the part before the @ as a name.
    EXPECT_NE(list.out.find("Anna@Example.com\tAnna\t"), std::string::npos);
    EXPECT_NE(list.out.find("\nbo@example.com\tbo\t"), std::string::npos);
    // A member added while the server runs can register at once.
    EXPECT_EQ(service.post(gameForm("bo@example.com", "lösen", 300))->body, "0\n7\n");
    EXPECT_EQ(service.command({"member", "remove", "BO@example.com"}).exitCode, 0);
    // The first removal found the member in spite of the capitals, so there is nothing left to
    // remove and the command fails.
    EXPECT_EQ(service.command({"member", "remove", "bo@example.com"}).exitCode, 1);
    EXPECT_EQ(service.post(gameForm("bo@example.com", "lösen", 300))->body, "2\n7\n");
    // The row from the registration went away together with its member; no other score was sent in
    // this test.
    EXPECT_EQ(service.storedRows(), 0);
}

// Exit code 2 is for a command line or settings file that cannot be used, unlike the 1 of a proper
// command that fails, such as adding a login that is taken.
TEST(Commands, BadOptionsAndSettingsEndWithExitTwoAndOneLine)
{
    TempDir dir;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before a server reads it.
    std::ofstream(dir.path() + "/bad.ini") << "[game]\nfield_key = 12\n";
    const std::vector<std::vector<std::string>> lines = {
        {kServer, "--bogus"},
        {kServer, "--listen", "nowhere"},
        {kServer, "--field-key", "XYZ"},
        {kServer, "--data"},
        {kServer, "member", "frobnicate"},
        {kServer, "scores", "list", "--name", "x"},
        {kServer, "--config", dir.path() + "/missing.ini"},
        {kServer, "--config", dir.path() + "/bad.ini"},
        {kServer, "--config", dir.path()},
    };
    for (const auto& line : lines) {
        const ProgramRun run = runProgram(line);
        EXPECT_EQ(run.exitCode, 2) << line.back();
        // Counting line feeds makes sure that the message is one complete line, with no usage text
        // after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Help that was asked for is no error: it goes to standard output and ends with 0.
    const ProgramRun help = runProgram({kServer, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("member add LOGIN"), std::string::npos);
    // KELVARA_VERSION has to be a string literal, since it is joined to its neighbours when this
    // is compiled.
    EXPECT_EQ(runProgram({kServer, "--version"}).out, "kelvara-server " KELVARA_VERSION "\n");
}

} // namespace
