// The window's pass over the stored key scripts gives their stored traces, tick for tick:
// the window and the headless run play the same pass. The window presents every frame and
// takes its commands; its dialogs are noted as not shown, as a headless run has none.

#include "app/DesktopProgram.h"
#include "app/GameDriver.h"
#include "app/KeyScript.h"
#include "app/MainLoop.h"
#include "app/PassSource.h"
#include "app/SettingsKey.h"
#include "base/FileText.h"
#include "display/MainWindow.h"
#include "game/GameContext.h"
#include "sound/SoundDevice.h"
#include "tests/support/StoredTrace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <QTemporaryDir>

namespace {

class DialogFreeLoop : public MainLoop
{
public:
    using MainLoop::MainLoop;

protected:
    bool runSubmitPrompt(bool&) override { return false; }
    bool runLoginDialog() override { return false; }
    bool runInfoDialog(int) override { return false; }
    void openWebPage(const QUrl&) override {}
};

class WindowTrace : public ::testing::TestWithParam<const char*>
{
};

TEST_P(WindowTrace, WindowPassGivesTheStoredTrace)
{
    const std::string base = std::string(VARNESK_TRACES_DIR) + "/" + GetParam();
    std::string text;
    ASSERT_TRUE(readWholeFile(base + ".keys", text));
    KeyScript script;
    std::string error;
    ASSERT_TRUE(parseKeyScript(text, script, error)) << error;

    QTemporaryDir dir;
    SettingsKey settings;
    ASSERT_TRUE(settings.openFile(dir.filePath("VarneskRescue.ini")));
    MainWindow window;
    createPanelButtons(window, "www.example.com");
    ScriptSource source(script);
    SoundDevice silent;
    ProgramState state;
    readStartupSettings(settings, state);
    std::ostringstream trace;
    {
        GameContext context(source.clock(), source.keys(), silent, window.frameBuffer());
        GameDriver driver(context);
        DialogFreeLoop loop(window, context, driver, state, settings, source);
        loop.setTrace(&trace);
        loop.run();
        EXPECT_EQ(loop.problem(), "");
    }

    EXPECT_TRUE(matchesStoredTrace(base + ".trace", trace.str()));
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowTrace,
                         ::testing::Values("careful-player", "random-hops", "clock-wrap"));

} // namespace
