/*
 * Checks how a score is posted and how the reply is read, against a local test server that keeps
 * each request and answers as the test tells it. The fixture fills a record and a setup;
 * submitScore sends the form and writes the outcome back into the record, and the tests then
 * compare server.requests with what was sent and the record with what was answered. Loops reuse
 * one record, so they first set it to values the expected outcome would not leave. The same
 * submission also runs behind the login dialog, and the last test gathers real form values without
 * any server.
 */
#include "online/ScoreSubmitter.h"

#include "online/CodePage.h"
#include "online/LoginDialog.h"
#include "online/QtMachineIdentity.h"

#include "tests/shell/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace {

using online_test::decodeField;
using online_test::formFields;
using online_test::TestScoreServer;

// Known values make the form predictable and spare each test the slow real gathering. The checksum
// and length are those of the nine-digit file that the ProgramValues test writes.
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
        // The login mixes the form's own separators, & and +, with a letter outside ASCII, so a
        // missing escape or a wrong character set would show in the decoded field. The record
        // holds UTF-8.
        record.login = QStringLiteral("a&b+c\u00e5@example.se").toStdString();
        record.password = "p+ss&word";
        record.score = 250;
        record.gameTime = 61000;
        record.totalTime = 3600000;
        // Neither 99 nor version 1 is what the default reply gives, so a record that submitScore
        // left alone is told apart from one it filled.
        record.resultCode = 99;
        record.version = 1;
        setup.scoreHost = server.host();
        setup.fieldKey = online_test::kTestKey;
        // A short limit in milliseconds keeps the case of the server that stays silent quick.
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
    // The Host header carries the port as well, just as the setting spells it.
    EXPECT_EQ(request.headers.value("host"), server.host().toLatin1());
    // The 99 and the 1 from the fixture have both been replaced: the reply's number is 0, and
    // without a second line the version becomes 0.
    EXPECT_EQ(record.resultCode, 0);
    EXPECT_EQ(record.version, 0);
}

TEST_F(ScorePost, SendsEveryFieldInOrderEncodedWithTheKey)
{
    submitScore(record, setup);
    ASSERT_EQ(server.requests.size(), 1);
    const auto fields = formFields(server.requests[0].body);
    // In Windows-1252 the å is the single byte E5, not the two bytes it takes in the UTF-8 record.
    const std::string login = "a&b+c\xE5@example.se";
    // Order matters here as well as content. Field fa repeats the score's digits directly followed
    // by the login, with the same single-byte å.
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
    // Fatal on purpose: the loop below indexes fields by the expected count and would run past the
    // end of a shorter form.
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(fields[i].first, expected[i].first);
        // The game id travels as plain digits; the other fields must be decoded before they can be
        // compared.
        if (expected[i].first == "f2") {
            EXPECT_EQ(fields[i].second.toStdString(), expected[i].second);
        } else {
            EXPECT_EQ(decodeField(fields[i].second), expected[i].second);
        }
    }
    // An encoded field takes two characters per byte. The login is 17 bytes in Windows-1252, so f1
    // has 34 characters; left in UTF-8 it would be 18 bytes and 36 characters.
    EXPECT_EQ(fields[0].second.size(), 2 * static_cast<qsizetype>(login.size()));
    EXPECT_EQ(fields[10].second.size(), 2 * static_cast<qsizetype>(3 + login.size()));
    // The computer id text is 36 characters with its dashes, hence 72 encoded.
    EXPECT_EQ(fields[12].second.size(), 72);
}

TEST_F(ScorePost, SendsTheTextsInWindows1252)
{
    // Š exists in Windows-1252 as 8A. The emoji and Ā do not, and each becomes one question mark,
    // the emoji too although it takes two UTF-16 units.
    record.login = QStringLiteral("\u0160\U0001F600x\u0100@example.se").toStdString();
    // The euro sign, the low quotation mark and the trademark sign lie in the range 80 to 9F,
    // where Windows-1252 differs from Latin-1, so a Latin-1 conversion would fail here.
    record.password = QStringLiteral("5\u20ac\u201ek\u00f6p\u2122").toStdString();
    submitScore(record, setup);
    ASSERT_EQ(server.requests.size(), 1);
    const auto fields = formFields(server.requests[0].body);
    EXPECT_EQ(decodeField(fields[0].second), "\x8A?x?@example.se");
    EXPECT_EQ(decodeField(fields[2].second), "5\x80\x84k\xF6p\x99");
    // What a server that reads Windows-1252 makes of the password.
    EXPECT_EQ(QString::fromStdString(utf8FromWindows1252(decodeField(fields[2].second))),
              QStringLiteral("5\u20ac\u201ek\u00f6p\u2122"));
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
    // Makes the reply run far past the part that is read, so the last two cases depend on where
    // the reading is cut off.
    const QByteArray longTail(40000, 'x');
    // With a limit of L bytes, "2" and L - 1 spaces fill the readable part exactly, so the line
    // break and the 5 are lost and the version is 0. With L - 3 spaces the line break is byte L -
    // 1 and the 5 is byte L, the last one read, so the version is 5.
    const Case cases[] = {
        {"zero", "0", 0, 0},
        {"zero and version two", "0\n2", 0, 2},
        {"padded three", " 3\r\n", 3, 0},
        {"one with windows line ends", "1\r\n2\r\n", 1, 2},
        // Numbers that once stood for failures of our own are the server's when it sends them.
        {"minus two", "-2", -2, 0},
        {"minus one", "-1\n3", -1, 3},
        {"second line beyond the readable part",
         "2" + QByteArray(static_cast<qsizetype>(kReplyLimit) - 1, ' ') + "\n5" + longTail, 2, 0},
        {"second line at the end of the readable part",
         "2" + QByteArray(static_cast<qsizetype>(kReplyLimit) - 3, ' ') + "\n5" + longTail, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.body = c.body;
        // Set again for each case, since the record still holds the numbers of the one before.
        record.resultCode = 99;
        record.version = 1;
        submitScore(record, setup);
        EXPECT_TRUE(record.answered);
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
    // Several of these replies contain a 0 that would count as a registration if the body alone
    // decided. The status, a complete transfer and a body that starts with a number are needed
    // too, and the redirect is not followed.
    const Case cases[] = {
        {"server error page", Answer, "HTTP/1.1 500 Internal Server Error",
         "<html><body>0 errors found</body></html>"},
        {"missing page", Answer, "HTTP/1.1 404 Not Found", "0"},
        {"redirect", Answer, "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/", "0"},
        {"never answers", NeverAnswer, "", ""},
        {"closes mid-reply", CloseMidReply, "HTTP/1.1 200 OK", "0\n2"},
        {"closes without a word", CloseUnanswered, "", ""},
        {"empty body", Answer, "HTTP/1.1 200 OK", ""},
        {"page with status 200", Answer, "HTTP/1.1 200 OK",
         "<html><body>Log in to use this network</body></html>"},
        {"blank body", Answer, "HTTP/1.1 200 OK", " \r\n"},
        {"chunk size zz", Chunked, "HTTP/1.1 200 OK", "zz\r\n0\r\n\r\n"},
        {"chunk size -1", Chunked, "HTTP/1.1 200 OK", "-1\r\n0\r\n\r\n"},
        {"chunk size too large", Chunked, "HTTP/1.1 200 OK", "FFFFFFFFFFFFFFFF\r\n0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.behaviour = c.behaviour;
        server.statusLine = c.statusLine;
        server.body = c.body;
        // The record starts out as a successful registration, so a submission that fails without
        // clearing it would be caught.
        record.answered = true;
        record.resultCode = 0;
        record.version = 1;
        QElapsedTimer clock;
        clock.start();
        submitScore(record, setup);
        EXPECT_FALSE(record.answered);
        EXPECT_FALSE(record.registered());
        // Unlike the answered flag, the version is left as it was when no answer could be read.
        EXPECT_EQ(record.version, 1);
        // Far above the 300 ms limit, to allow for slow machines, yet low enough to catch a
        // submission that hangs.
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

// The login dialog with the real attempt: a reply that is no answer keeps the best score and
// the login as they were and asks to try again; the next, real answer registers.
TEST_F(ScorePost, TheLoginDialogTakesNoAnswerForNoRegistration)
{
    using enum TestScoreServer::Behaviour;
    int resets = 0;
    QStringList storedLogins;
    LoginContext context(record);
    context.bestScore = [] { return 250; };
    context.resetScores = [&resets] { ++resets; };
    context.storeLastLogin = [&storedLogins](const QString& login) {
        storedLogins.append(login);
        return true;
    };
    context.openUrl = [](const QUrl&) {};
    // The dialog gets the real network submission, so the replies set on the test server pass
    // through the same reading as above.
    context.submit = networkSubmitter(setup);
    record.answered = false;
    record.resultCode = 0;

    auto attempt = [&context] {
        QString okText;
        // runLoginDialog blocks while the dialog is open, so the clicks must be arranged
        // beforehand. For the same reason the message box's handler is registered before the click
        // that brings the box up.
        online_test::onNextModal<LoginDialog>([&okText](LoginDialog* dialog) {
            auto* ok = dialog->findChild<QPushButton*>("okButton");
            online_test::onNextModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
            ok->click();
            // Read after the click, because a failed attempt changes the label of the button. A
            // dialog that is still open is then cancelled, or runLoginDialog would not return;
            // after a registration it has already closed.
            okText = ok->text();
            if (dialog->isVisible()) {
                dialog->findChild<QPushButton*>("cancelButton")->click();
            }
        });
        runLoginDialog(nullptr, context);
        return okText;
    };
    struct Case
    {
        const char* name;
        TestScoreServer::Behaviour behaviour;
        QByteArray body;
    };
    const Case cases[] = {
        {"broken chunk", Chunked, "zz\r\n0\r\n\r\n"},
        {"empty body", Answer, ""},
        {"page with status 200", Answer, "<html><body>Welcome to the hotel network</body></html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.behaviour = c.behaviour;
        server.body = c.body;
        EXPECT_EQ(attempt(), QStringLiteral("F\u00f6rs\u00f6k igen/Try again"));
        EXPECT_EQ(resets, 0);
        EXPECT_TRUE(storedLogins.isEmpty());
    }
    server.behaviour = Answer;
    server.body = "0";
    attempt();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(storedLogins.size(), 1);
    // One request for each of the three failed attempts and one for the registration: nothing is
    // sent again on its own.
    EXPECT_EQ(server.requests.size(), 4);
}

TEST_F(ScorePost, AnUnreachableServerIsNeverARegistration)
{
    // A port that refuses connections, a port number above 65535, a host with a space and no host
    // at all. They fail at different stages, but must leave the record in the same state.
    const QString hosts[] = {
        QStringLiteral("127.0.0.1:%1").arg(online_test::refusingPort()),
        QStringLiteral("127.0.0.1:99999"),
        QStringLiteral("bad host"),
        QString(),
    };
    for (const QString& host : hosts) {
        SCOPED_TRACE(host.toStdString());
        setup.scoreHost = host;
        record.answered = true;
        record.resultCode = 0;
        submitScore(record, setup);
        EXPECT_FALSE(record.answered);
        EXPECT_FALSE(record.registered());
    }
    // The fixture's server was running all along, so an empty list shows that no bad setting fell
    // back to another host.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ScorePost, GathersOnAWorkerWhileTheCallersEventsFlow)
{
    QThread* gatheredOn = nullptr;
    setup.gatherValues = [&gatheredOn] {
        gatheredOn = QThread::currentThread();
        // While the worker sleeps for 150 ms, a 10 ms timer on the calling thread can fire about
        // 15 times. Asking for more than 3 leaves room for a busy machine, yet fails if the caller
        // were blocked.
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
    // Closing writes out Qt's buffer; the gathering opens the file by its name and would otherwise
    // find it empty.
    file.close();
    MachineIdentity identity;
    identity.gameId = kGameId;
    // Bytes 0, 1, 2 and so on make the order visible in the text: the first group reads its four
    // bytes backwards as 03020100, the next two groups swap their pairs to 0504 and 0706, and the
    // rest stays in order.
    for (std::size_t i = 0; i < identity.computerId.size(); ++i) {
        identity.computerId[i] = static_cast<std::uint8_t>(i);
    }
    const FormValues values = gatherProgramValues(identity, QFile::encodeName(path).toStdString());
    EXPECT_EQ(values.gameId, 17);
    // The speed is measured and differs between machines and runs, so only its sign can be
    // checked.
    EXPECT_GT(values.speed, 0);
    EXPECT_EQ(values.systemText, describeThisSystem());
    EXPECT_EQ(values.fileCrc, 771566984u);
    EXPECT_EQ(values.fileLength, 9u);
    EXPECT_EQ(values.computerIdText, "03020100-0504-0706-0809-0A0B0C0D0E0F");
}

} // namespace
