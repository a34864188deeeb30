#include "online/ScoreSubmitter.h"

#include "online/QtMachineIdentity.h"
#include "online/ScorePost.h"

#include "tests/shell/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

using online_test::decodeField;
using online_test::formFields;
using online_test::TestScoreServer;

FormValues fixedValues()
{
    FormValues values;
    values.gameId = 17;
    values.speed = 31337;
    values.systemText = "CPU INTEL PENTIUM Ver 6.1 Build 0";
    values.fileCrc = 771566984u;
    values.fileLength = 9;
    values.computerIdText = "03020100-0504-0706-0809-0A0B0C0D0E0F";
    return values;
}

class ScorePost : public ::testing::Test
{
protected:
    ScorePost()
    {
        online_test::application();
        record.login = QStringLiteral("a&b+c\u00e5@example.se").toStdString();
        record.password = "p+ss&word";
        record.score = 250;
        record.gameTime = 61000;
        record.totalTime = 3600000;
        record.resultCode = 99;
        record.version = 1;
        setup.scoreHost = server.host();
        setup.fieldKey = online_test::kTestKey;
        setup.timeoutMs = 300;
        setup.gatherValues = fixedValues;
    }

    TestScoreServer server;
    SubmissionRecord record;
    SubmitSetup setup;
};

TEST_F(ScorePost, PostsTheFormWithItsHeaders)
{
    submitScore(record, setup);
    ASSERT_EQ(server.requests.size(), 1);
    const online_test::ReceivedRequest& request = server.requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/r0004.asp");
    EXPECT_EQ(request.headers.value("user-agent"), "ZoviRive");
    EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.headers.value("host"), server.host().toLatin1());
    EXPECT_EQ(record.resultCode, 0);
    EXPECT_EQ(record.version, 0);
}

TEST_F(ScorePost, SendsEveryFieldInOrderEncodedWithTheKey)
{
    submitScore(record, setup);
    ASSERT_EQ(server.requests.size(), 1);
    const auto fields = formFields(server.requests[0].body);
    const std::string login = "a&b+c\xE5@example.se";
    const std::vector<std::pair<QByteArray, std::string>> expected = {
        {"f1", login},
        {"f2", "17"},
        {"f3", "p+ss&word"},
        {"f4", "250"},
        {"f5", "61000"},
        {"f5b", "3600000"},
        {"f6", "31337"},
        {"f7", "CPU INTEL PENTIUM Ver 6.1 Build 0"},
        {"f8", "771566984"},
        {"f9", "9"},
        {"fa", "250" + login},
        {"fb", "259"},
        {"fc", "03020100-0504-0706-0809-0A0B0C0D0E0F"},
    };
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(fields[i].first, expected[i].first);
        if (expected[i].first == "f2") {
            EXPECT_EQ(fields[i].second.toStdString(), expected[i].second);
        } else {
            EXPECT_EQ(decodeField(fields[i].second), expected[i].second);
        }
    }
    EXPECT_EQ(fields[0].second.size(), 2 * static_cast<qsizetype>(login.size()));
    EXPECT_EQ(fields[10].second.size(), 2 * static_cast<qsizetype>(3 + login.size()));
    EXPECT_EQ(fields[12].second.size(), 72);
}

TEST_F(ScorePost, SendsCharactersOutsideLatin1AsQuestionMarks)
{
    record.login = QStringLiteral("\u20ac\U0001F600x@example.se").toStdString();
    submitScore(record, setup);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(decodeField(formFields(server.requests[0].body)[0].second), "??x@example.se");
}

TEST_F(ScorePost, ReadsTheServersNumbersFromItsReply)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        std::int32_t resultCode;
        std::int32_t version;
    };
    const QByteArray longTail(40000, 'x');
    const Case cases[] = {
        {"zero", "0", 0, 0},
        {"zero and version two", "0\n2", 0, 2},
        {"padded three", " 3\r\n", 3, 0},
        {"one with windows line ends", "1\r\n2\r\n", 1, 2},
        {"empty body", "", 0, 0},
        {"page that is not a number", "<html><body>Welcome</body></html>", 0, 0},
        {"second line beyond the readable part",
         "2" + QByteArray(static_cast<qsizetype>(kReplyLimit) - 1, ' ') + "\n5" + longTail, 2, 0},
        {"second line at the end of the readable part",
         "2" + QByteArray(static_cast<qsizetype>(kReplyLimit) - 3, ' ') + "\n5" + longTail, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.body = c.body;
        record.resultCode = 99;
        record.version = 1;
        submitScore(record, setup);
        EXPECT_EQ(record.resultCode, c.resultCode);
        EXPECT_EQ(record.version, c.version);
    }
}

TEST_F(ScorePost, NoReadableAnswerIsNeverARegistration)
{
    struct Case
    {
        const char* name;
        TestScoreServer::Behaviour behaviour;
        QByteArray statusLine;
        QByteArray body;
    };
    using enum TestScoreServer::Behaviour;
    const Case cases[] = {
        {"server error page", Answer, "HTTP/1.1 500 Internal Server Error",
         "<html><body>0 errors found</body></html>"},
        {"missing page", Answer, "HTTP/1.1 404 Not Found", "0"},
        {"redirect", Answer, "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/", "0"},
        {"never answers", NeverAnswer, "", ""},
        {"closes mid-reply", CloseMidReply, "HTTP/1.1 200 OK", "0\n2"},
        {"closes without a word", CloseUnanswered, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.behaviour = c.behaviour;
        server.statusLine = c.statusLine;
        server.body = c.body;
        record.resultCode = 0;
        record.version = 1;
        QElapsedTimer clock;
        clock.start();
        submitScore(record, setup);
        EXPECT_EQ(record.resultCode, SubmissionRecord::kNoAnswer);
        EXPECT_FALSE(record.registered());
        EXPECT_EQ(record.version, 1);
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST_F(ScorePost, AnUnreachableServerIsNeverARegistration)
{
    const QString hosts[] = {
        QStringLiteral("127.0.0.1:%1").arg(online_test::refusingPort()),
        QStringLiteral("127.0.0.1:99999"),
        QStringLiteral("bad host"),
        QString(),
    };
    for (const QString& host : hosts) {
        SCOPED_TRACE(host.toStdString());
        setup.scoreHost = host;
        record.resultCode = 0;
        submitScore(record, setup);
        EXPECT_EQ(record.resultCode, SubmissionRecord::kNoAnswer);
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ScorePost, GathersOnAWorkerWhileTheCallersEventsFlow)
{
    QThread* gatheredOn = nullptr;
    setup.gatherValues = [&gatheredOn] {
        gatheredOn = QThread::currentThread();
        QThread::msleep(150);
        return fixedValues();
    };
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    submitScore(record, setup);
    EXPECT_NE(gatheredOn, nullptr);
    EXPECT_NE(gatheredOn, QThread::currentThread());
    EXPECT_GT(ticks, 3);
    EXPECT_EQ(server.requests.size(), 1);
}

// The real gathering counts for three to four seconds; it is run once here, so the values
// the game sends are known to come from where they should.
TEST(ProgramValues, ComeFromThisComputerAndTheGivenProgramFile)
{
    online_test::application();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("program"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("123456789");
    file.close();
    MachineIdentity identity;
    identity.gameId = kGameId;
    for (std::size_t i = 0; i < identity.computerId.size(); ++i) {
        identity.computerId[i] = static_cast<std::uint8_t>(i);
    }
    const FormValues values = gatherProgramValues(identity, QFile::encodeName(path).toStdString());
    EXPECT_EQ(values.gameId, 17);
    EXPECT_GT(values.speed, 0);
    EXPECT_EQ(values.systemText, describeThisSystem());
    EXPECT_EQ(values.fileCrc, 771566984u);
    EXPECT_EQ(values.fileLength, 9u);
    EXPECT_EQ(values.computerIdText, "03020100-0504-0706-0809-0A0B0C0D0E0F");
}

} // namespace

namespace {

TEST(NetworkLibrary, IsFoundOnlyInTheFoldersNamed)
{
    const QString missing = QStringLiteral("/nonexistent-varnesk-folder");
    EXPECT_EQ(loadPostScoreForm({missing}), nullptr);
    EXPECT_EQ(loadPostScoreForm({}), nullptr);
    // The tests link the library, so the one loaded is the one they call by name.
    EXPECT_EQ(loadPostScoreForm({missing, QStringLiteral(VARNESK_NETWORK_LIBRARY_DIR)}),
              &varneskPostScoreForm);
}

} // namespace
