// The settings file and the command line over it.

#include "server/Config.h"
#include "server/ServerCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerConfig, ReadsEveryKeyOfTheFile)
{
    // The defaults come first, the text is laid over them and completeServerConfig runs last. A
    // key the text leaves out keeps its default.
    ServerConfig config = defaultServerConfig();
    std::string error;
    ASSERT_TRUE(readServerConfigText("# comment\n"
                                     "[server]\n"
                                     "listen = [::1]:9090\n"
                                     "data_dir = /srv/kelvara\n"
                                     "database = \"postgresql://k@db/kelvara\"\n"
                                     "public_url = https://scores.example.org/\n"
                                     "threads = 4\n"
                                     "max_body_bytes = 32768\n"
                                     "request_timeout = 9\n"
                                     "io_timeout = 3\n"
                                     "[game]\n"
                                     "field_key = 00112233445566ff\n"
                                     "game_id = 18\n"
                                     "current_version = 3\n"
                                     "version_notes = Faster boats\n"
                                     "accepted_builds = 771566984:9, 0xFFFFFFFF:10\n"
                                     "[limits]\n"
                                     "registrations_per_minute = 5\n"
                                     "registration_burst = 2\n"
                                     "trusted_proxies = 127.0.0.1, ::1\n"
                                     "[web]\n"
                                     "smtp_url = smtp://mail.example.org:587\n"
                                     "mail_from = Scores <s@example.org>\n"
                                     "[redirects]\n"
                                     "varnesk = https://sponsor.example.org/\n",
                                     config, error))
        << error;
    completeServerConfig(config);
    // The brackets only keep the colons of an IPv6 address apart from the one before the port, and
    // are not part of the host.
    EXPECT_EQ(config.listenHost, "::1");
    EXPECT_EQ(config.listenPort, 9090);
    EXPECT_EQ(config.dataDir, "/srv/kelvara");
    // The quotes around the value in the text are taken off.
    EXPECT_EQ(config.effectiveDatabaseUrl(), "postgresql://k@db/kelvara");
    // The slash at the end is dropped, so that paths such as /registrera/ can be added without
    // doubling it.
    EXPECT_EQ(config.publicUrl, "https://scores.example.org");
    EXPECT_EQ(config.threads, 4);
    EXPECT_EQ(config.maxBodyBytes, 32768u);
    EXPECT_EQ(config.requestTimeoutSeconds, 9);
    EXPECT_EQ(config.ioTimeoutSeconds, 3);
    // The text has the key in lower case and the comparison in upper case; both must give the same
    // bytes.
    EXPECT_EQ(config.fieldKey, *parseFieldKey("00112233445566FF"));
    EXPECT_EQ(config.gameId, 18);
    EXPECT_EQ(config.currentVersion, 3);
    EXPECT_EQ(config.versionNotes, "Faster boats");
    // Each entry is two numbers joined by a colon, and blanks after the comma are allowed. The
    // first number may be decimal or hexadecimal with 0x, and it needs the whole unsigned 32-bit
    // range.
    EXPECT_EQ(config.acceptedBuilds,
              (std::vector<AcceptedBuild>{{771566984u, 9u}, {0xFFFFFFFFu, 10u}}));
    EXPECT_EQ(config.registrationsPerMinute, 5);
    EXPECT_EQ(config.registrationBurst, 2);
    EXPECT_EQ(config.trustedProxies, (std::vector<std::string>{"127.0.0.1", "::1"}));
    EXPECT_EQ(config.smtpUrl, "smtp://mail.example.org:587");
    EXPECT_EQ(config.mailFrom, "Scores <s@example.org>");
    EXPECT_EQ(config.redirects.at("varnesk"), "https://sponsor.example.org/");
    // The text does not set this redirect or the next one; they follow from the public_url it
    // gave. The redirect it does set stands beside them.
    EXPECT_EQ(config.redirects.at("Kelvara"), "https://scores.example.org/");
    EXPECT_EQ(config.redirects.at("new_user"), "https://scores.example.org/registrera/");
}

TEST(ServerConfig, DefaultsNeedNoFile)
{
    ServerConfig config = defaultServerConfig();
    completeServerConfig(config);
    EXPECT_EQ(config.listenHost, "127.0.0.1");
    EXPECT_EQ(config.listenPort, 8080);
    // With no database named, the service falls back to an SQLite file inside the data folder.
    EXPECT_EQ(config.effectiveDatabaseUrl(), "sqlite:" + config.dataDir + "/kelvara.sqlite3");
    // With no public_url either, the address is made from the listen host and port.
    EXPECT_EQ(config.redirects.at("new_user"), "http://127.0.0.1:8080/registrera/");
    EXPECT_EQ(config.currentVersion, 0);
    EXPECT_TRUE(config.acceptedBuilds.empty());
}

TEST(ServerConfig, ABadLineIsNamedWithItsNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[server]\nlisten = 8080\n", "line 2: bad value for listen"},
        {"[server]\nthreads = 0\n", "line 2: bad value for threads"},
        {"[game]\nfield_key = 123\n", "line 2: bad value for field_key"},
        {"[game]\naccepted_builds = 12\n", "line 2: bad value for accepted_builds"},
        {"[gmae]\n", "line 1: unknown section [gmae]"},
        {"[server]\nlisen = x\n", "line 2: unknown key lisen in [server]"},
        {"threads = 2\n", "line 1: key threads outside a section"},
        {"[server\n", "line 1: a section header ends with ]"},
        {"[server]\n\njust words\n", "line 3: expected KEY = VALUE"},
    };
    for (const auto& [text, reason] : cases) {
        // A new config for each case, so that no case sees what an earlier one read before it
        // failed.
        ServerConfig config;
        std::string error;
        EXPECT_FALSE(readServerConfigText(text, config, error)) << text;
        // Only the start of the message is compared; it may go on with further detail after the
        // reason.
        EXPECT_EQ(error.substr(0, std::string(reason).size()), reason) << text;
    }
}

TEST(ServerCommandLine, OptionsOverrideTheFileAndCommandsAreFixed)
{
    // Options may stand before the command as well as after its words. Each one takes the next
    // word as its value, so the login is the only word left over for "member add".
    const ServerCommandLine line = parseServerCommandLine(
        {"--listen", "0.0.0.0:0", "member", "add", "a@example.com", "--name", "A", "--data",
         "/tmp/x", "--field-key", "0011223344556677", "--database", "sqlite:/tmp/y.db"});
    ASSERT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.command, ServerCommand::MemberAdd);
    EXPECT_EQ(line.login, "a@example.com");
    EXPECT_EQ(line.name, "A");
    ServerConfig config;
    std::string error;
    ASSERT_TRUE(resolveServerConfig(line, config, error)) << error;
    EXPECT_EQ(config.listenHost, "0.0.0.0");
    // Port 0 is a valid setting: binding to it lets the system choose a free port.
    EXPECT_EQ(config.listenPort, 0);
    EXPECT_EQ(config.dataDir, "/tmp/x");
    // The database given by name wins over the SQLite file that --data alone would lead to.
    EXPECT_EQ(config.effectiveDatabaseUrl(), "sqlite:/tmp/y.db");
    EXPECT_EQ(config.fieldKey, *parseFieldKey("0011223344556677"));

    EXPECT_EQ(parseServerCommandLine({"scores", "list"}).command, ServerCommand::ScoresList);
    EXPECT_EQ(parseServerCommandLine({"member", "list"}).command, ServerCommand::MemberList);
    EXPECT_EQ(parseServerCommandLine({"member", "remove", "a@b"}).command,
              ServerCommand::MemberRemove);
    // An empty command line is not an error but means serve.
    EXPECT_EQ(parseServerCommandLine({}).command, ServerCommand::Serve);
    // These lack a subcommand, a login or an option's value, or have an unknown option, an option
    // the command does not take, or a word too many. None of the lists is empty, so bad[0] can be
    // used in the message.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"member"},
                                                                 {"member", "add"},
                                                                 {"scores"},
                                                                 {"--listen"},
                                                                 {"-x"},
                                                                 {"member", "list", "--name", "x"},
                                                                 {"serve", "now"}}) {
        EXPECT_FALSE(parseServerCommandLine(bad).error.empty()) << bad[0];
    }
}

} // namespace
