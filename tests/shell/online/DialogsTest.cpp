/*
 * Drives the two dialogs that lead to registering a score, the yes/no prompt and the login, the
 * way a player would. Both run as blocking modal dialogs, so the action is queued first with
 * onNextModal() and carried out by the dialog's own event loop. The login tests replace the
 * outside world with callbacks in the LoginContext that record pages, logins and attempts and
 * return a chosen answer. A second fixture swaps in the network submitter and a settings file on
 * disk to test the whole way to a local score server.
 */
#include "online/LoginDialog.h"
#include "online/ScoreSubmitter.h"
#include "online/SubmitPrompt.h"

#include "tests/shell/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <optional>
#include <vector>

namespace {

using online_test::onNextModal;
using online_test::pressKey;

// Finds the widget by its object name and gives null when there is none, so these tests depend on
// the names set in the dialogs.
QPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

QLineEdit* edit(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Closes whatever modal dialog is still open after a while, so a test that waits for the
// wrong thing fails instead of hanging.
class Watchdog
{
public:
    Watchdog()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Set before anything is closed, so a test can tell this end from a normal one. The
            // loop is needed because a message box may lie on top of the login dialog, and each
            // closed dialog uncovers the next. done() ends the exec() that the test is waiting in.
            fired = true;
            while (QWidget* modal = QApplication::activeModalWidget()) {
                modal->hide();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    dialog->done(0);
                }
            }
        });
        timer_.start(10000);
    }

    bool fired = false;

private:
    QTimer timer_;
};

TEST(SubmitPrompt, AsksInBothLanguagesWithTheFocusOnYes)
{
    // Qt needs an application object before the first widget is created.
    online_test::application();
    SubmitPrompt prompt;
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Registrera/Register"));
    EXPECT_EQ(prompt.text(), QStringLiteral("Vill du skicka din highscore till Internet?\n\n"
                                            "Would You like to submit your highscore to the "
                                            "Internet??"));
    EXPECT_EQ(button(&prompt, "yesButton")->text(), QStringLiteral("Ja/Yes"));
    EXPECT_EQ(button(&prompt, "noButton")->text(), QStringLiteral("Nej/No"));
    // The prompt is not shown here; focusWidget() already names the child that will get the focus
    // once it is.
    EXPECT_EQ(prompt.focusWidget(), button(&prompt, "yesButton"));
    EXPECT_TRUE(prompt.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(SubmitPrompt, OnlyYesAsksForTheLogin)
{
    online_test::application();
    struct Case
    {
        const char* name;
        std::function<void(SubmitPrompt*)> answer;
        bool registerRequested;
    };
    const Case cases[] = {
        {"yes", [](SubmitPrompt* p) { button(p, "yesButton")->click(); }, true},
        {"return on yes", [](SubmitPrompt* p) { pressKey(p, Qt::Key_Return); }, true},
        {"no", [](SubmitPrompt* p) { button(p, "noButton")->click(); }, false},
        {"escape", [](SubmitPrompt* p) { pressKey(p, Qt::Key_Escape); }, false},
        {"close box", [](SubmitPrompt* p) { p->close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watchdog watchdog;
        bool registerRequested = false;
        // Queued before the prompt opens, as runSubmitPrompt() does not return until the prompt is
        // closed.
        onNextModal<SubmitPrompt>(c.answer);
        runSubmitPrompt(nullptr, registerRequested);
        EXPECT_FALSE(watchdog.fired);
        EXPECT_EQ(registerRequested, c.registerRequested);
    }

    // The prompt only ever raises the flag. Answering no does not take back a request made
    // earlier.
    bool alreadyRequested = true;
    onNextModal<SubmitPrompt>([](SubmitPrompt* p) { button(p, "noButton")->click(); });
    runSubmitPrompt(nullptr, alreadyRequested);
    EXPECT_TRUE(alreadyRequested);
}

// What the login dialog showed while one attempt ran.
struct DuringAttempt
{
    QString okText;
    bool buttonsEnabled = true;
    bool stayedOpenOnEscape = false;
    bool stayedOpenOnClose = false;
    SubmissionRecord record;
};

struct Confirmation
{
    QString text;
    QString title;
    bool ownedByLoginDialog = false;
    bool onlyOk = false;
};

class LoginFlow : public ::testing::Test
{
protected:
    LoginFlow()
    {
        online_test::application();
        // Contains &, + and a letter outside ASCII, so it comes through a web address only if it
        // is properly encoded.
        record.login = kLogin.toStdString();
        record.password = "hemligt";
        // The holder keeps the score plus one: 251 stands for 250 points, and the 1 set by a reset
        // stands for 0.
        context.bestScore = [this] { return bestHolder - 1; };
        context.resetScores = [this] {
            bestHolder = 1;
            worldHolder = 1;
        };
        context.bestScoreTime = 61000;
        // Chosen so that the sum with the total below no longer fits in 32 bits.
        context.storedPlayTime = 4000000000u;
        context.totalPlayTime = 400000000u;
        context.resyncClock = [this] { ++resyncs; };
        context.storeLastLogin = [this](const QString& login) {
            storedLogins.append(login);
            return true;
        };
        context.openUrl = [this](const QUrl& address) { opened.append(address); };
        context.settings.webHost = QStringLiteral("www.example.org");
        context.settings.redirectHost = QStringLiteral("go.example.org");
        // Stands in for the sending and is called while the login dialog is still open. It copies
        // the record before touching the reply, notes the state of the buttons, and then tries to
        // close the dialog in two ways, both of which the dialog must refuse during an attempt.
        context.submit = [this](SubmissionRecord& r) {
            auto* dialog = qobject_cast<LoginDialog*>(QApplication::activeModalWidget());
            DuringAttempt seen;
            seen.record = r;
            if (dialog != nullptr) {
                seen.okText = button(dialog, "okButton")->text();
                // True if even one of the three is still enabled, so the test demands that all are
                // disabled.
                seen.buttonsEnabled = button(dialog, "okButton")->isEnabled() ||
                                      button(dialog, "cancelButton")->isEnabled() ||
                                      button(dialog, "newUserButton")->isEnabled();
                pressKey(dialog, Qt::Key_Escape);
                seen.stayedOpenOnEscape = dialog->isVisible();
                dialog->close();
                seen.stayedOpenOnClose = dialog->isVisible();
            }
            attempts.push_back(seen);
            r.answered = replyCode.has_value();
            // Without an answer the old result code stays as it is. The version is written
            // regardless, so a row can combine no answer with a version left over from before.
            r.resultCode = replyCode.value_or(r.resultCode);
            r.version = replyVersion;
        };
        confirmer.setInterval(5);
        // The confirmation opens while the login dialog is still running and blocks until it is
        // answered, so a repeating timer looks for it every 5 ms. It notes what the box shows and
        // then presses OK; other modal windows are left alone.
        QObject::connect(&confirmer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            Confirmation seen;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.ownedByLoginDialog = qobject_cast<LoginDialog*>(box->parentWidget()) != nullptr;
            seen.onlyOk = box->standardButtons() == QMessageBox::Ok;
            confirmations.push_back(seen);
            box->button(QMessageBox::Ok)->click();
        });
        confirmer.start();
    }

    // Opens the dialog, lets act work on it, and closes it with Escape if act left it open.
    bool run(const std::function<void(LoginDialog*)>& act)
    {
        Watchdog watchdog;
        bool leftOpen = false;
        onNextModal<LoginDialog>([&](LoginDialog* dialog) {
            act(dialog);
            if (dialog->isVisible()) {
                leftOpen = true;
                okTextLeft = button(dialog, "okButton")->text();
                pressKey(dialog, Qt::Key_Escape);
            }
        });
        runLoginDialog(nullptr, context);
        EXPECT_FALSE(watchdog.fired);
        return leftOpen;
    }

    static inline const QString kLogin = QStringLiteral("a&b+c\u00e5@example.se");

    SubmissionRecord record;
    // Tests change record after this point and expect the dialog to show the change, so the
    // context must refer to the record and not hold a copy. The record therefore has to be
    // declared before it.
    LoginContext context{record};
    std::int32_t bestHolder = 251;
    std::int32_t worldHolder = 251;
    std::optional<std::int32_t> replyCode = 0; // none: no answer
    std::int32_t replyVersion = 0;
    int resyncs = 0;
    QStringList storedLogins;
    QList<QUrl> opened;
    QString okTextLeft;
    std::vector<DuringAttempt> attempts;
    std::vector<Confirmation> confirmations;
    QTimer confirmer;
};

TEST_F(LoginFlow, ShowsTheBestScoreAndTheLastLogin)
{
    LoginDialog dialog(context);
    // The number in the title is the best score, 251 - 1 = 250, not the value held.
    EXPECT_EQ(dialog.windowTitle(),
              QStringLiteral("Registrera din poäng/Register your score (250)"));
    EXPECT_EQ(edit(&dialog, "loginEdit")->text(), kLogin);
    EXPECT_EQ(edit(&dialog, "passwordEdit")->text(), QStringLiteral("hemligt"));
    EXPECT_EQ(edit(&dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(button(&dialog, "okButton")->text(), QStringLiteral("OK"));
    EXPECT_EQ(button(&dialog, "cancelButton")->text(), QStringLiteral("Avbryt/Cancel"));
    EXPECT_EQ(button(&dialog, "newUserButton")->text(), QStringLiteral("Ny Användare/New User"));
    EXPECT_TRUE(button(&dialog, "okButton")->isDefault());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(LoginFlow, PutsTheFocusOnTheFirstThingLeftToDo)
{
    struct Case
    {
        std::string login;
        std::string password;
        const char* focused;
    };
    // The order is login, password, OK: a missing login comes first even when a password is there,
    // and with both filled in a single Return is enough to send.
    const Case cases[] = {
        {"", "", "loginEdit"},
        {"", "hemligt", "loginEdit"},
        {"anna@example.se", "", "passwordEdit"},
        {"anna@example.se", "hemligt", "okButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        record.login = c.login;
        record.password = c.password;
        LoginDialog dialog(context);
        ASSERT_NE(dialog.focusWidget(), nullptr);
        EXPECT_EQ(dialog.focusWidget()->objectName(), QString::fromLatin1(c.focused));
    }
}

TEST_F(LoginFlow, EveryAnswerLeadsWhereItShould)
{
    const QString version2 = QStringLiteral("http://www.example.org/version.asp?gameid=2");
    const QString version3 = QStringLiteral("http://www.example.org/version.asp?gameid=3");
    const QString signUp = QStringLiteral("http://www.example.org/registrera/");
    const QString library = QStringLiteral("http://www.example.org/dll/");
    const QString reminder =
        QStringLiteral("http://www.example.org/getpass.asp?mail=a%26b%2Bc%C3%A5%40example.se");
    const QString tryAgain = QStringLiteral("Försök igen/Try again");
    struct Case
    {
        const char* name;
        std::optional<std::int32_t> resultCode;
        std::int32_t version;
        QStringList pages;
        bool registered;
        bool closes;
        QString okText; // when it stays open
    };
    // Pages are listed in the order they open, the one for a newer version first, with the version
    // number as its gameid. An unknown member normally keeps the dialog open for another try, but
    // a newer version closes it. An unexpected code leaves the button's text at the sending
    // message. The rows for kNoLibrary and -2 expect different results, so the two must not be the
    // same value.
    const Case cases[] = {
        {"registered", 0, 0, {}, true, true, {}},
        {"registered with one", 1, 0, {}, true, true, {}},
        {"registered, newer version", 0, 2, {version2}, true, true, {}},
        {"unknown member, newer version", 2, 3, {version3, signUp}, false, true, {}},
        {"unknown member", 2, 0, {signUp}, false, false, tryAgain},
        {"wrong password", 3, 0, {reminder}, false, false, tryAgain},
        {"no library", SubmissionRecord::kNoLibrary, 0, {library}, false, false, tryAgain},
        {"no answer", std::nullopt, 1, {}, false, false, tryAgain},
        // The version an earlier answer left behind: no answer now, so no page and no close.
        {"no answer after a newer version", std::nullopt, 3, {}, false, false, tryAgain},
        {"any other code", 12029, 0, {}, false, false, QStringLiteral("Skickar/Sending...")},
        {"minus two from the server",
         -2,
         0,
         {},
         false,
         false,
         QStringLiteral("Skickar/Sending...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so whatever an earlier row changed is put back first.
        // Without this, a score reset by a registered row would look like a reset in the next one.
        bestHolder = worldHolder = 251;
        record.login = kLogin.toStdString();
        record.password = "hemligt";
        record.score = 0;
        resyncs = 0;
        opened.clear();
        storedLogins.clear();
        confirmations.clear();
        replyCode = c.resultCode;
        replyVersion = c.version;

        const bool leftOpen = run([](LoginDialog* d) { button(d, "okButton")->click(); });

        QStringList pages;
        for (const QUrl& address : opened) {
            // Compared in encoded form, because the readable form could hide a wrong escape: & has
            // to arrive as %26, + as %2B and å as its two UTF-8 bytes.
            pages.append(address.toString(QUrl::FullyEncoded));
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(leftOpen, !c.closes);
        if (leftOpen) {
            EXPECT_EQ(okTextLeft, c.okText);
        }
        EXPECT_EQ(bestHolder, c.registered ? 1 : 251);
        EXPECT_EQ(worldHolder, c.registered ? 1 : 251);
        // A login is remembered only once the score has been registered; a refused or unanswered
        // attempt stores nothing.
        EXPECT_EQ(storedLogins, c.registered ? QStringList{kLogin} : QStringList{});
        ASSERT_EQ(confirmations.size(), c.registered ? 1u : 0u);
        if (c.registered) {
            EXPECT_EQ(confirmations[0].text,
                      QStringLiteral("Din poäng har registrerats/Your score has been registred"));
            EXPECT_EQ(confirmations[0].title, QStringLiteral("Reg OK"));
            EXPECT_TRUE(confirmations[0].ownedByLoginDialog);
            EXPECT_TRUE(confirmations[0].onlyOk);
        }
        // The best score is put into the record for the sending only; after any answer, good or
        // bad, the field is back at 0.
        EXPECT_EQ(record.score, 0);
    }
}

TEST_F(LoginFlow, SendsTheTypedLoginWithTheBestScoreAndPlayTimes)
{
    run([](LoginDialog* d) {
        edit(d, "loginEdit")->setText(QStringLiteral("  anna@example.se"));
        edit(d, "passwordEdit")->setText(QStringLiteral("nytt+lösen"));
        button(d, "okButton")->click();
    });
    ASSERT_EQ(attempts.size(), 1u);
    const SubmissionRecord& sent = attempts[0].record;
    // The leading blanks are sent as typed; the dialog does not trim the login.
    EXPECT_EQ(sent.login, "  anna@example.se");
    EXPECT_EQ(sent.password, QStringLiteral("nytt+lösen").toStdString());
    EXPECT_EQ(sent.score, 250);
    EXPECT_EQ(sent.gameTime, 61000);
    // 4 000 000 000 + 400 000 000 wraps at 32 bits.
    EXPECT_EQ(sent.totalTime, 105032704);
}

TEST_F(LoginFlow, KeepsTheDialogBusyButAliveWhileSending)
{
    replyCode = std::nullopt;
    // Return works as a click on OK, since that is the default button and both fields are filled
    // in from the record.
    run([](LoginDialog* d) { pressKey(d, Qt::Key_Return); });
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].okText, QStringLiteral("Skickar/Sending..."));
    EXPECT_FALSE(attempts[0].buttonsEnabled);
    EXPECT_TRUE(attempts[0].stayedOpenOnEscape);
    EXPECT_TRUE(attempts[0].stayedOpenOnClose);
    EXPECT_EQ(resyncs, 1); // the Escape that closed it afterwards
}

TEST_F(LoginFlow, IgnoresOkWithoutALoginOrPassword)
{
    struct Case
    {
        const char* name;
        QString login;
        QString password;
    };
    const Case cases[] = {
        {"no login", QString(), QStringLiteral("hemligt")},
        {"no password", kLogin, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attempts.clear();
        const bool leftOpen = run([&c](LoginDialog* d) {
            edit(d, "loginEdit")->setText(c.login);
            edit(d, "passwordEdit")->setText(c.password);
            button(d, "okButton")->click();
        });
        EXPECT_TRUE(leftOpen);
        EXPECT_EQ(okTextLeft, QStringLiteral("OK"));
        EXPECT_TRUE(attempts.empty());
    }
}

TEST_F(LoginFlow, TakesAtMostTheFieldLengths)
{
    run([](LoginDialog* d) {
        edit(d, "loginEdit")->setText(QString(80, QLatin1Char('a')));
        edit(d, "passwordEdit")->setText(QString(20, QLatin1Char('p')));
        button(d, "okButton")->click();
    });
    ASSERT_EQ(attempts.size(), 1u);
    // 80 typed characters arrive as 64 and 20 as 16; what is too long is cut off and not refused.
    EXPECT_EQ(attempts[0].record.login, std::string(64, 'a'));
    EXPECT_EQ(attempts[0].record.password, std::string(16, 'p'));
}

TEST_F(LoginFlow, CancelEscapeAndCloseLeaveWithoutSending)
{
    struct Case
    {
        const char* name;
        std::function<void(LoginDialog*)> leave;
    };
    const Case cases[] = {
        {"cancel", [](LoginDialog* d) { button(d, "cancelButton")->click(); }},
        {"escape", [](LoginDialog* d) { pressKey(d, Qt::Key_Escape); }},
        {"close request", [](LoginDialog* d) { d->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resyncs = 0;
        // False means that the action closed the dialog by itself, without the Escape that run()
        // falls back on. The clock is then set again exactly once, whichever way was taken.
        EXPECT_FALSE(run(c.leave));
        EXPECT_EQ(resyncs, 1);
        EXPECT_TRUE(attempts.empty());
        EXPECT_TRUE(storedLogins.isEmpty());
        EXPECT_EQ(bestHolder, 251);
    }
}

TEST_F(LoginFlow, NewUserOpensTheSignUpRedirectAndStays)
{
    // Asking for a new account is no attempt: it opens a page on the redirect host, not the web
    // host, and the dialog stays open for the login that follows.
    EXPECT_TRUE(run([](LoginDialog* d) { button(d, "newUserButton")->click(); }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("http://go.example.org/redirect.asp?gameid=17&button=new_user"));
    EXPECT_TRUE(attempts.empty());
}

// The whole road against a score server of our own: the dialog stays alive while the form
// travels, the score is registered, and the password is on no disk afterwards.
class LoginOverNetwork : public LoginFlow
{
protected:
    // Runs after the base constructor, so these assignments replace its recording versions of
    // submit and storeLastLogin. The other callbacks, such as those for scores and pages, remain
    // in place.
    LoginOverNetwork()
    {
        SubmitSetup setup;
        setup.scoreHost = server.host();
        setup.fieldKey = online_test::kTestKey;
        setup.timeoutMs = 2000;
        setup.gatherValues = [] {
            FormValues values;
            values.gameId = kGameId;
            values.computerIdText = "00000000-0000-0000-0000-000000000000";
            return values;
        };
        context.submit = networkSubmitter(setup);
        // Writes a file in the temporary directory and syncs it at once, so that the later search
        // through the directory has something to read.
        context.storeLastLogin = [this](const QString& login) {
            QSettings settings(dir.filePath(QStringLiteral("VarneskRescue.ini")),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("lastLogin"), login);
            settings.sync();
            return settings.status() == QSettings::NoError;
        };
        record.password = kPassword;
        // Called when the request has reached the server and the dialog is still waiting for the
        // reply, which is the moment to see what the player sees.
        server.onRequest = [this](const online_test::ReceivedRequest&) {
            if (auto* d = qobject_cast<LoginDialog*>(QApplication::activeModalWidget())) {
                okTextAtServer = button(d, "okButton")->text();
                okEnabledAtServer = button(d, "okButton")->isEnabled();
            }
        };
    }

    // Searches the directory and everything below it, reading each file whole and looking for the
    // exact bytes. Files that cannot be opened are passed over.
    bool anyFileHolds(const QByteArray& needle) const
    {
        QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) {
                return true;
            }
        }
        return false;
    }

    static constexpr const char* kPassword = "Zq9-in-memory";
    online_test::TestScoreServer server;
    QTemporaryDir dir;
    QString okTextAtServer;
    // Starts as true, so the test fails if the request never found the dialog open.
    bool okEnabledAtServer = true;
};

TEST_F(LoginOverNetwork, RegistersAndForgetsThePassword)
{
    EXPECT_FALSE(run([](LoginDialog* d) { button(d, "okButton")->click(); }));
    ASSERT_EQ(server.requests.size(), 1);
    const auto fields = online_test::formFields(server.requests[0].body);
    ASSERT_EQ(fields.size(), 13u);
    // The third of the thirteen fields carries the password. It has to be decoded first, which
    // shows that it travelled encoded with the key from the setup.
    EXPECT_EQ(online_test::decodeField(fields[2].second), kPassword);
    EXPECT_EQ(okTextAtServer, QStringLiteral("Skickar/Sending..."));
    EXPECT_FALSE(okEnabledAtServer);
    EXPECT_EQ(confirmations.size(), 1u);
    EXPECT_EQ(bestHolder, 1);
    // A new settings object on the same path, so the login read here comes from what was stored.
    QSettings settings(dir.filePath(QStringLiteral("VarneskRescue.ini")), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("lastLogin")).toString(), kLogin);
    EXPECT_FALSE(anyFileHolds(kPassword));
}

TEST_F(LoginOverNetwork, AServerThatIsNotThereKeepsTheScore)
{
    SubmitSetup setup;
    // Nothing accepts connections on this port, so the attempt ends without an answer. The score,
    // the stored login and the dialog then stay as they were, ready for another try.
    setup.scoreHost = QStringLiteral("127.0.0.1:%1").arg(online_test::refusingPort());
    setup.fieldKey = online_test::kTestKey;
    context.submit = networkSubmitter(setup);
    EXPECT_TRUE(run([](LoginDialog* d) { button(d, "okButton")->click(); }));
    EXPECT_EQ(okTextLeft, QStringLiteral("Försök igen/Try again"));
    EXPECT_EQ(bestHolder, 251);
    EXPECT_TRUE(confirmations.empty());
    EXPECT_TRUE(storedLogins.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
