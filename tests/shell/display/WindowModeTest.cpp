/*
 * Checks how the window changes its scale and its mode: which keys ask for what, how the scale is
 * stored and read back, and which scale is shown in a normal, maximised or full-screen window. The
 * key table and the two scale calculations are tested as plain functions; the fixture sends real
 * key events to a shown window that is bound to a settings file in a temporary directory. Its
 * restart() stands for a new run of the program, so a value seen after it has been through the
 * file.
 */
#include "display/WindowModeKeys.h"

#include "app/DesktopProgram.h"
#include "app/DisplaySettings.h"
#include "app/QtKeyState.h"
#include "app/SettingsKey.h"
#include "display/MainWindow.h"
#include "display/PanelButton.h"

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>

namespace {

using Action = WindowModeKeys::Action;

// The client area at scale 1: the playfield takes the first 320 columns, and the panel's buttons
// start at 322. A scale multiplies both sides.
constexpr QSize kClient1x(424, 400);

// A key pressed and released in the window, where the keyboard focus is.
void tap(MainWindow& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // sendEvent() delivers at once, so both key events have been handled when the queue is
    // emptied. That last step lets resizes and changes of window state take effect before the
    // caller looks at the window.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window.clientArea(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(window.clientArea(), &release);
    QCoreApplication::processEvents();
}

TEST(WindowModeKeys, KeysAndTheirActions)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool fullScreen;
        Action action;
    } cases[] = {
        {Qt::Key_Plus, ctrl, false, Action::ScaleUp},
        {Qt::Key_Plus, ctrl | Qt::ShiftModifier, false, Action::ScaleUp},
        {Qt::Key_Plus, ctrl | Qt::KeypadModifier, false, Action::ScaleUp},
        {Qt::Key_Equal, ctrl, false, Action::ScaleUp},
        {Qt::Key_Minus, ctrl, false, Action::ScaleDown},
        {Qt::Key_Minus, ctrl | Qt::KeypadModifier, true, Action::ScaleDown},
        {Qt::Key_Plus, none, false, Action::None},
        {Qt::Key_Minus, none, false, Action::None},
        {Qt::Key_Plus, ctrl | alt, false, Action::None},
        {Qt::Key_F11, none, false, Action::ToggleFullScreen},
        {Qt::Key_F11, none, true, Action::ToggleFullScreen},
        {Qt::Key_Return, alt, false, Action::ToggleFullScreen},
        {Qt::Key_Enter, alt | Qt::KeypadModifier, true, Action::ToggleFullScreen},
        {Qt::Key_Return, none, false, Action::None},
        {Qt::Key_Return, ctrl | alt, false, Action::None},
        {Qt::Key_Escape, none, true, Action::LeaveFullScreen},
        {Qt::Key_Escape, none, false, Action::None},
        {Qt::Key_Space, none, true, Action::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers.toInt()).toString().toStdString());
        EXPECT_EQ(WindowModeKeys::actionFor(c.key, c.modifiers, c.fullScreen), c.action);
    }
}

class WindowMode : public ::testing::Test
{
protected:
    WindowMode()
    {
        settingsPath = dir.filePath("VarneskRescue.ini");
        restart(0);
    }

    // A new run of the program on the same settings, with --scale when given.
    void restart(int commandLineScale)
    {
        // Taken down in the reverse order of building: the key state was made from the window, and
        // the window was set up from the settings. The new SettingsKey opens the same path, so it
        // knows only what the previous run stored.
        keys.reset();
        window.reset();
        settings.reset();
        settings = std::make_unique<SettingsKey>();
        ASSERT_TRUE(settings->openFile(settingsPath));
        window = std::make_unique<MainWindow>();
        createPanelButtons(*window, "www.example.com");
        // Applied before show(), so the window first appears at its final scale. A command line
        // value of 0 means that none was given.
        applyDisplaySettings(*window, *settings, commandLineScale);
        keys = std::make_unique<QtKeyState>(window.get());
        window->show();
        window->present();
        QCoreApplication::processEvents();
    }

    // Declared first and so destroyed last, after the settings that use a file inside it.
    QTemporaryDir dir;
    QString settingsPath;
    std::unique_ptr<SettingsKey> settings;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QtKeyState> keys;
};

TEST_F(WindowMode, ScaleKeysStepBetweenOneAndFourAndTheWindowGrowsWithThem)
{
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int scale;
    } steps[] = {
        {Qt::Key_Minus, Qt::ControlModifier, 1}, {Qt::Key_Plus, Qt::ControlModifier, 2},
        {Qt::Key_Equal, Qt::ControlModifier, 3}, {Qt::Key_Plus, Qt::ControlModifier, 4},
        {Qt::Key_Plus, Qt::ControlModifier, 4},  {Qt::Key_Minus, Qt::ControlModifier, 3},
        {Qt::Key_Plus, Qt::NoModifier, 3},       {Qt::Key_Minus, Qt::NoModifier, 3},
    };
    ASSERT_EQ(window->scale(), 1);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scale);
        tap(*window, step.key, step.modifiers);
        EXPECT_EQ(window->scale(), step.scale);
        EXPECT_EQ(window->shownScale(), step.scale);
        EXPECT_EQ(window->clientArea()->size(), kClient1x * step.scale);
        // In a normal window the client area follows the scale exactly, so nothing is left over to
        // centre and the origin stays in the corner.
        EXPECT_EQ(window->layoutOrigin(), QPoint(0, 0));
        EXPECT_EQ(window->playfieldRect(), QRect(0, 0, 320 * step.scale, 400 * step.scale));
        EXPECT_EQ(window->presentedImage().size(), QSize(320, 400) * step.scale);
        const PanelButton* filler = window->buttons().back();
        EXPECT_EQ(filler->geometry(),
                  QRect(QPoint(322, 192) * step.scale, QSize(101, 207) * step.scale));
    }
}

TEST_F(WindowMode, ScaleIsRememberedAndTheCommandLineNamesOneForItsRunOnly)
{
    tap(*window, Qt::Key_Plus, Qt::ControlModifier);
    tap(*window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(settings->readDword("scale"), 3u);
    const struct
    {
        const char* what;
        int commandLine;
        int shown;
    } runs[] = {
        {"the remembered scale", 0, 3},
        {"--scale 1 for this run", 1, 1},
        {"the remembered scale again", 0, 3},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        restart(run.commandLine);
        EXPECT_EQ(window->scale(), run.shown);
        EXPECT_EQ(window->clientArea()->size(), kClient1x * run.shown);
    }
    // Has to come before restart(), which replaces this settings object and reads the file anew.
    settings->writeDword("scale", 99);
    restart(0);
    EXPECT_EQ(window->scale(), 4) << "a stored value out of range gives the nearest scale";
}

TEST_F(WindowMode, AFirstRunFitsTheScreenAndAStoredScaleOrTheCommandLineWins)
{
    // The fixture's first run had nothing stored: the test screen fits the window at 1 only.
    const QSize available = window->screen()->availableGeometry().size();
    // Taking the client area at scale 1 from the window's size leaves what the menu bar adds. The
    // sum holds only because the window is still at scale 1 here.
    EXPECT_EQ(window->scale(),
              firstRunScale(available, window->size() - kClient1x + kFrameAllowance));
    EXPECT_EQ(settings->readDword("scale"), 0u) << "the scale that fits is not stored";
    const QSize roomy = kClient1x * 3 + QSize(0, 200);
    // Growing the available size to 1272 x 1400 changes it only if the screen is smaller in at
    // least one direction. On a screen with that much room the expectations about size below would
    // prove nothing.
    ASSERT_FALSE(available.expandedTo(roomy) == available) << "the test screen is small";
    restart(2);
    EXPECT_EQ(window->scale(), 2) << "--scale";
    settings->writeDword("scale", 4);
    restart(0);
    EXPECT_EQ(window->scale(), 4) << "the stored scale, even when bigger than the screen";
}

TEST_F(WindowMode, FullScreenAndMaximisedShowTheLargestScaleThatFits)
{
    // A scale too big for the test screen, so the one shown in full screen must differ from the
    // one that is kept and restored.
    window->setScale(3);
    const struct
    {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool fullScreen;
    } steps[] = {
        {"F11 enters", Qt::Key_F11, Qt::NoModifier, true},
        {"F11 leaves", Qt::Key_F11, Qt::NoModifier, false},
        {"Alt+Enter enters", Qt::Key_Return, Qt::AltModifier, true},
        {"Escape leaves", Qt::Key_Escape, Qt::NoModifier, false},
        {"Escape in a window does nothing", Qt::Key_Escape, Qt::NoModifier, false},
        {"Alt+Enter on the keypad enters", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier,
         true},
        {"Alt+Enter leaves", Qt::Key_Return, Qt::AltModifier, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        tap(*window, step.key, step.modifiers);
        EXPECT_EQ(window->isFullScreen(), step.fullScreen);
        const QSize client = window->clientArea()->size();
        const int fit = MainWindow::fitScale(client);
        if (step.fullScreen) {
            EXPECT_EQ(window->geometry(), window->screen()->geometry());
            EXPECT_LT(fit, 3) << "the test screen is smaller than the window at 3x";
        }
        // Two scales are at work: scale() is the chosen one and stays 3 throughout, while
        // shownScale() drops to the fitting one for as long as the window is full screen.
        EXPECT_EQ(window->shownScale(), step.fullScreen ? fit : 3);
        // Centred in the client area.
        EXPECT_EQ(window->layoutOrigin(), MainWindow::paintOrigin(client, window->shownScale()));
        EXPECT_EQ(window->scale(), 3) << "the scale of the normal window is kept";
    }
    EXPECT_FALSE(keys->isHeld(Key::Return)) << "Return held with Alt does not start a game";

    window->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->shownScale(), MainWindow::fitScale(window->clientArea()->size()));
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->shownScale(), 3);
    EXPECT_EQ(window->clientArea()->size(), kClient1x * 3);
}

TEST(WindowScale, LargestWholeScaleThatFitsAndTheOriginThatCentresIt)
{
    const struct
    {
        QSize client;
        int fit;
        QPoint originAtFit;
    } cases[] = {
        {{424, 400}, 1, {0, 0}},     {{300, 200}, 1, {-62, -100}},  {{847, 1000}, 1, {211, 300}},
        {{848, 800}, 2, {0, 0}},     {{1920, 1080}, 2, {536, 140}}, {{1920, 1177}, 2, {536, 188}},
        {{1920, 1200}, 3, {324, 0}}, {{2560, 1600}, 4, {432, 0}},   {{3840, 2160}, 5, {860, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client.width());
        EXPECT_EQ(MainWindow::fitScale(c.client), c.fit);
        EXPECT_EQ(MainWindow::paintOrigin(c.client, c.fit), c.originAtFit);
    }
}

TEST(WindowScale, AFirstRunStartsAtTheLargestScaleWhoseWholeWindowFits)
{
    // Beside playfield and panel: a menu bar of 22 and the frame's allowance.
    const QSize extra = QSize(0, 22) + kFrameAllowance;
    const struct
    {
        QSize available;
        int scale;
    } cases[] = {
        {{640, 480}, 1},   {{300, 200}, 1},   {{1024, 768}, 1},  {{1280, 1024}, 2},
        {{1366, 728}, 1},  {{1920, 1040}, 2}, {{1920, 1254}, 3}, {{1920, 1253}, 2},
        {{1280, 1254}, 3}, {{1279, 1254}, 2}, {{2560, 1400}, 3}, {{3840, 2100}, 4},
        {{7680, 4320}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("%1 x %2").arg(c.available.width()).arg(c.available.height()).toStdString());
        EXPECT_EQ(firstRunScale(c.available, extra), c.scale);
    }
}

} // namespace
