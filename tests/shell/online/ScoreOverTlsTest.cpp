// The score host setting with https://: the form goes over TLS to nginx, which hands it to
// the real kelvara-server, as the README tells operators to deploy it.

#include "online/OnlineSettings.h"
#include "online/ScoreSubmitter.h"

#include "tests/server/PostgresCluster.h"
#include "tests/shell/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <fstream>

namespace {

TEST(ScoreHost, HttpsSendsTheFormOverTls)
{
    EXPECT_EQ(scoreAddress("scores.example.org").toString(), "http://scores.example.org/r0004.asp");
    EXPECT_EQ(scoreAddress("scores.example.org:8080").toString(),
              "http://scores.example.org:8080/r0004.asp");
    EXPECT_EQ(scoreAddress("https://scores.example.org").toString(),
              "https://scores.example.org/r0004.asp");
    EXPECT_EQ(scoreAddress("https://127.0.0.1:8443").toString(),
              "https://127.0.0.1:8443/r0004.asp");
    EXPECT_EQ(scoreAddress("http://127.0.0.1:8080").toString(), "http://127.0.0.1:8080/r0004.asp");
}

TEST(ScoreHost, TheSettingTakesAnHttpsHostAndNothingElse)
{
    for (const char* good : {"scores.example.org", "127.0.0.1:8080", "https://scores.example.org",
                             "https://127.0.0.1:8443", "http://scores.example.org:81"}) {
        EXPECT_TRUE(isScoreHostSetting(QString::fromLatin1(good))) << good;
    }
    // Rejected here are an empty setting, another scheme, a scheme with no host after it, a space
    // in the host, and a host with a path or a user name. The path belongs to scoreAddress, not to
    // the setting.
    for (const char* bad : {"", "ftp://scores.example.org", "https://", "https://a b",
                            "https://host/path", "https://user@host"}) {
        EXPECT_FALSE(isScoreHostSetting(QString::fromLatin1(bad))) << bad;
    }
    // The lookup answers for scoreHost alone and gives nullopt for other names, so the value
    // checked below can only have come through this callback, scheme and port included.
    const OnlineSettings settings = onlineSettings([](const QString& name) {
        return name == "scoreHost" ? std::optional<QString>("https://scores.example.org:8443")
                                   : std::nullopt;
    });
    EXPECT_EQ(settings.scoreHost, "https://scores.example.org:8443");
}

TEST(ScoreHost, ARegistrationReachesTheServerThroughATlsFront)
{
    // The server's path is fixed at build time; an empty one means there is no program to start,
    // so the test skips instead of failing.
    if (std::string(KELVARA_SERVER_PATH).empty()) {
        GTEST_SKIP() << "built without the score service";
    }
    online_test::application();
    // Declared before the server, so it is destroyed after it: the server's data folder lies
    // inside this directory.
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string cert = root + "/cert.pem";
    const std::string key = root + "/key.pem";
    const auto made =
        server_test::runProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048",
                                 "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj",
                                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_EQ(made.exitCode, 0) << made.err;

    // These options go to the member command, the server and the listing at the end, so all three
    // work on the same data folder with the same field key.
    const std::vector<std::string> options = {"--data", root + "/data", "--field-key",
                                              "13579BDF2468ACE0"};
    std::vector<std::string> add = {KELVARA_SERVER_PATH};
    add.insert(add.end(), options.begin(), options.end());
    add.insert(add.end(), {"member", "add", "anna@example.com"});
    // The member has to exist before the score is sent; the record further down uses the same
    // login and password.
    ASSERT_EQ(server_test::runProgram(add, "hemligt42\n").exitCode, 0);
    server_test::ServerProcess server(KELVARA_SERVER_PATH, options);
    ASSERT_GT(server.port(), 0) << server.log();

    // One port number serves three places: nginx's listen line, the readiness probe and the score
    // host setting.
    const int tlsPort = server_test::freePort();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before nginx reads it. Running without daemon or master process keeps nginx in the one
    // process whose pid posix_spawn returns, and the pid, log and temp paths stay inside the
    // test's folder.
    std::ofstream(root + "/nginx.conf")
        << "daemon off; master_process off; pid " << root << "/nginx.pid;\n"
        << "error_log " << root << "/nginx-error.log;\n"
        << "events {}\n"
        << "http {\n access_log off;\n"
        << " client_body_temp_path " << root << "/body; proxy_temp_path " << root << "/proxy;\n"
        << " fastcgi_temp_path " << root << "/fcgi; uwsgi_temp_path " << root << "/uwsgi;\n"
        << " scgi_temp_path " << root << "/scgi;\n"
        << " server {\n  listen 127.0.0.1:" << tlsPort << " ssl;\n"
        << "  ssl_certificate " << cert << "; ssl_certificate_key " << key << ";\n"
        << "  client_max_body_size 64k;\n"
        << "  location / {\n   proxy_pass http://127.0.0.1:" << server.port() << ";\n"
        << "   proxy_set_header Host $host; proxy_set_header X-Real-IP $remote_addr;\n  }\n"
        << " }\n}\n";
    const std::string nginxPath = "/usr/sbin/nginx";
    if (!QFile::exists(QString::fromStdString(nginxPath))) {
        GTEST_SKIP() << "no nginx (Debian nginx-light)";
    }
    pid_t nginx = 0;
    {
        std::vector<std::string> args = {nginxPath, "-p", root, "-c", root + "/nginx.conf"};
        // posix_spawn wants a null-terminated array of mutable char pointers. They point into the
        // strings of args, which must stay unchanged until the call returns.
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&nginx, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    }
    // nginx is ready once its port answers.
    for (int i = 0; i < 100; ++i) {
        // Each try takes a new socket, since one whose connect failed cannot be relied on for
        // another attempt.
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(tlsPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool up = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        if (up) {
            break;
        }
        // 100 tries with 50 ms between them give nginx about five seconds. If it is still down
        // then, the loop just ends and the submission below fails the test.
        usleep(50000);
    }

    // The test's own certificate is the one authority this process trusts.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(QString::fromStdString(cert)));
    // The default configuration is process-wide, so it must be in place before submitScore makes
    // its connection.
    QSslConfiguration::setDefaultConfiguration(tls);

    SubmissionRecord record;
    record.login = "anna@example.com";
    record.password = "hemligt42";
    record.score = 300;
    record.gameTime = 60000;
    record.totalTime = 120000;
    SubmitSetup setup;
    setup.scoreHost = QStringLiteral("https://127.0.0.1:%1").arg(tlsPort);
    setup.fieldKey = online_test::kTestKey;
    // Fixed values stand in for the real gathering, which takes several seconds.
    setup.gatherValues = [] {
        FormValues values;
        values.gameId = 17;
        values.systemText = "CPU UNKNOWN Ver 6.1 Build 0";
        values.computerIdText = "03020100-0504-0706-0809-0A0B0C0D0E0F";
        return values;
    };
    // The call returns once the exchange is over, so nginx can be stopped right after it and the
    // record read directly.
    submitScore(record, setup);
    kill(nginx, SIGTERM);
    waitpid(nginx, nullptr, 0);

    EXPECT_TRUE(record.answered);
    EXPECT_EQ(record.resultCode, 0);
    std::vector<std::string> list = {KELVARA_SERVER_PATH};
    list.insert(list.end(), options.begin(), options.end());
    list.insert(list.end(), {"scores", "list"});
    const auto scores = server_test::runProgram(list);
    // The tabs on both sides make 300 a whole column, so a stored 1300 or 3000 would not match.
    EXPECT_NE(scores.out.find("\tanna@example.com\t300\t"), std::string::npos)
        << scores.out << server.log();
}

} // namespace
