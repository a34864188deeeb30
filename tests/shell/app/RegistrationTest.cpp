// A whole run of the desktop loop that ends in a registration: a key script plays a game to a
// new best score, "Ja/Yes" in the prompt opens the login dialog in the same pass, the score
// goes to the real score server (kelvara-server) on the loopback interface and is stored
// there, and afterwards the login is kept for the next run while the password is nowhere on
// the game's disk.

#include "app/DesktopProgram.h"
#include "app/GameDriver.h"
#include "app/KeyScript.h"
#include "app/MainLoop.h"
#include "app/PassSource.h"
#include "app/ProgramState.h"
#include "app/SettingsKey.h"
#include "devices/ScriptedKeys.h"
#include "devices/VirtualClock.h"
#include "display/MainWindow.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "online/LoginDialog.h"
#include "online/SubmitPrompt.h"
#include "sound/SoundDevice.h"
#include "tests/server/ServerProcess.h"
#include "tests/shell/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The main loop with the pages it would open in the browser noted instead.
class PageNotingLoop : public MainLoop
{
public:
    using MainLoop::MainLoop;
    std::vector<QString> pages;

protected:
    void openWebPage(const QUrl& address) override { pages.push_back(address.toString()); }
};

KeyScript carefulPlayer()
{
    std::ifstream file(std::string(VARNESK_TRACES_DIR) + "/careful-player.keys");
    std::ostringstream text;
    text << file.rdbuf();
    KeyScript script;
    std::string error;
    EXPECT_TRUE(parseKeyScript(text.str(), script, error)) << error;
    return script;
}

TEST(Registration, NewBestIsOfferedRegisteredAndOnlyTheLoginKept)
{
    const QString login = QStringLiteral("anna+test@example.com");
    const QString password = QStringLiteral("hemligt42");
    if (std::string(KELVARA_SERVER_PATH).empty()) {
        GTEST_SKIP() << "built without the score service";
    }
    QTemporaryDir dir;
    SettingsKey settings;
    ASSERT_TRUE(settings.openFile(dir.filePath("VarneskRescue.ini")));

    QTemporaryDir serverData;
    const std::vector<std::string> serverOptions = {"--data", serverData.path().toStdString(),
                                                    "--field-key", "13579BDF2468ACE0"};
    auto serverCommand = [&](std::vector<std::string> words, const std::string& input = {}) {
        std::vector<std::string> args = {KELVARA_SERVER_PATH};
        args.insert(args.end(), serverOptions.begin(), serverOptions.end());
        args.insert(args.end(), words.begin(), words.end());
        return server_test::runProgram(args, input);
    };
    ASSERT_EQ(serverCommand({"member", "add", login.toStdString()}, password.toStdString() + "\n")
                  .exitCode,
              0);
    server_test::ServerProcess server(KELVARA_SERVER_PATH, serverOptions);
    ASSERT_GT(server.port(), 0) << server.log();
    OnlineSettings online = defaultOnlineSettings();
    online.scoreHost = QStringLiteral("127.0.0.1:%1").arg(server.port());
    online.fieldKey = online_test::kTestKey;
    MachineIdentity identity;
    identity.gameId = 17;

    MainWindow window;
    const KeyScript script = carefulPlayer();
    ScriptSource source(script);
    SoundDevice silent;
    ProgramState state;
    readStartupSettings(settings, state);
    GameContext context(source.clock(), source.keys(), silent, window.frameBuffer());
    GameDriver driver(context);
    PageNotingLoop loop(window, context, driver, state, settings, source);
    loop.setOnline(online, identity, QString());

    int prompts = 0;
    bool confirmed = false;
    std::int32_t offered = 0;
    online_test::onNextModal<SubmitPrompt>([&](SubmitPrompt* prompt) {
        prompts += 1;
        offered = state.bestScore;
        online_test::onNextModal<LoginDialog>([&](LoginDialog* dialog) {
            dialog->findChild<QLineEdit*>("loginEdit")->setText(login);
            dialog->findChild<QLineEdit*>("passwordEdit")->setText(password);
            online_test::onNextModal<QMessageBox>([&](QMessageBox* box) {
                confirmed = box->windowTitle() == "Reg OK";
                box->accept();
            });
            dialog->findChild<QPushButton*>("okButton")->click();
        });
        online_test::pressKey(prompt, Qt::Key_Return);
    });
    loop.run();

    EXPECT_EQ(offered, 525);
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(confirmed);
    // The server stored the one registration: its time, the login, the score.
    const auto scores = serverCommand({"scores", "list"});
    EXPECT_EQ(scores.exitCode, 0);
    EXPECT_EQ(std::count(scores.out.begin(), scores.out.end(), '\n'), 1) << scores.out;
    EXPECT_NE(scores.out.find("Z\t" + login.toStdString() + "\t525\t"), std::string::npos)
        << scores.out << server.log();
    // The registered score is not offered again.
    EXPECT_EQ(state.bestScore, 0);
    EXPECT_EQ(driver.world().score(), 0);
    EXPECT_TRUE(loop.pages.empty());
    EXPECT_EQ(settings.readString("lastLogin").value_or(QString()), login);
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << file.fileName().toStdString();
    }
}

} // namespace
