/*
 * Checks the desktop shortcuts for pausing, volume, muting and screenshots, first as a plain table
 * lookup and then with Qt key events sent to a window. The fixture joins the pause clock, the
 * controls and a watcher of the game's keys to one window, with one settings file in a temporary
 * folder. A restart replaces the pause clock and the controls but keeps the window, the settings
 * and the key watcher, so a value that outlives it has gone through the settings. Key events are
 * handled before the sending call returns, so results can be checked right after a key is typed.
 */
#include "app/DesktopControls.h"

#include "app/PauseControl.h"
#include "app/PauseSwitch.h"
#include "app/QtKeyState.h"
#include "app/SettingsKey.h"
#include "devices/VirtualClock.h"
#include "display/MainWindow.h"
#include "display/Palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

// Members are destroyed in reverse order of declaration: the controls go before the pause they
// were built on, and both go before the window, the settings and the clock.
class Controls : public ::testing::Test
{
protected:
    Controls()
    {
        // The file has to be open before the first restart, which reads the settings at once.
        settings.openFile(dir.filePath("VarneskRescue.ini"));
        restart();
    }

    // A new run on the same settings file, as after closing and starting the game again.
    void restart(std::optional<bool> pauseOption = std::nullopt)
    {
        // The old controls were built on the old pause, which the next line destroys, so they have
        // to go first.
        controls.reset();
        pause = std::make_unique<PauseControl>(realClock);
        controls = std::make_unique<DesktopControls>(window, settings, *pause, nullptr);
        // Pictures go into the temporary folder too, so they vanish with it when the test ends.
        controls->picturesFolder = dir.filePath("Pictures");
        // An empty option stands for a command line that says nothing about pausing; the stored
        // setting or the default then decides.
        controls->readSettings(pauseOption);
    }

    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
    {
        // The event carries no text, so a shortcut can be told only by its key code and modifiers.
        // With repeat set, both events are marked as the keyboard's own repeats of a held key.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
        QCoreApplication::sendEvent(window.clientArea(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), repeat);
        QCoreApplication::sendEvent(window.clientArea(), &release);
    }

    QTemporaryDir dir;
    SettingsKey settings;
    MainWindow window;
    VirtualClock realClock{5000};
    // The game's keys watch first, as in the program, so the controls can keep keys from them.
    QtKeyState gameKeys{&window};
    std::unique_ptr<PauseControl> pause;
    std::unique_ptr<DesktopControls> controls;
};

TEST(DesktopKeyTable, KeysAndTheirActions)
{
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Empty means that the key is no shortcut at all with these modifiers.
        std::optional<DesktopAction> action;
    } cases[] = {
        {Qt::Key_P, Qt::NoModifier, DesktopAction::TogglePause},
        {Qt::Key_Pause, Qt::NoModifier, DesktopAction::TogglePause},
        {Qt::Key_M, Qt::NoModifier, DesktopAction::ToggleMute},
        {Qt::Key_Minus, Qt::NoModifier, DesktopAction::VolumeDown},
        {Qt::Key_Minus, Qt::KeypadModifier, DesktopAction::VolumeDown},
        {Qt::Key_Plus, Qt::ShiftModifier, DesktopAction::VolumeUp},
        {Qt::Key_Plus, Qt::KeypadModifier, DesktopAction::VolumeUp},
        {Qt::Key_Equal, Qt::NoModifier, DesktopAction::VolumeUp},
        {Qt::Key_Up, Qt::ControlModifier, DesktopAction::VolumeUp},
        {Qt::Key_Down, Qt::ControlModifier, DesktopAction::VolumeDown},
        {Qt::Key_F12, Qt::NoModifier, DesktopAction::Screenshot},
        // The game's keys and the window's own stay theirs.
        {Qt::Key_Up, Qt::NoModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
        {Qt::Key_Plus, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Minus, Qt::ControlModifier, std::nullopt},
        {Qt::Key_P, Qt::ControlModifier, std::nullopt},
        {Qt::Key_M, Qt::AltModifier, std::nullopt},
        {Qt::Key_Left, Qt::ControlModifier, std::nullopt},
    };
    for (const auto& c : cases) {
        // Several rows share a key and differ only in the modifiers, so the trace needs both
        // numbers to name the failing row.
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.modifiers.toInt()));
        EXPECT_EQ(DesktopKeys::actionOf(c.key, c.modifiers), c.action);
    }
}

TEST_F(Controls, PauseKeysToggleThePauseAndItsSign)
{
    // The steps build on each other. P pauses, its repeat changes nothing, a fresh P resumes; the
    // Pause key then pauses, Space does not end that, and the Pause key does.
    const struct
    {
        int key;
        bool repeat;
        bool paused;
    } steps[] = {
        {Qt::Key_P, false, true},     {Qt::Key_P, true, true}, // a held P acts once
        {Qt::Key_P, false, false},    {Qt::Key_Pause, false, true},
        {Qt::Key_Space, false, true}, {Qt::Key_Pause, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        type(step.key, Qt::NoModifier, step.repeat);
        EXPECT_EQ(pause->isPaused(), step.paused);
        EXPECT_EQ(controls->pauseSwitch().isBannerShown(), step.paused);
    }
}

TEST_F(Controls, PauseStopsTheGameClockAndLetsGoOfTheKeys)
{
    // The controls are never given gameKeys, so this hook is the one link through which a pause
    // can make the game let go of its keys.
    controls->pauseSwitch().releaseKeys = [this] { gameKeys.releaseAll(); };
    // Takes the real clock from 5000 to 5100, so the pause starts later than the clock it was
    // built on.
    realClock.advance(100);
    type(Qt::Key_P);
    const std::uint32_t stopped = pause->now();
    // Only the press is sent. With type() the release would follow at once, and the last check
    // would pass even if the pause left the key held.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(window.clientArea(), &up); // typed while paused
    realClock.advance(60000);
    EXPECT_EQ(pause->now(), stopped);
    type(Qt::Key_P);
    // The real clock has not moved since the second P, so the game goes on from exactly the
    // reading it stopped at; the minute in between is gone for it.
    EXPECT_EQ(pause->now(), stopped);
    EXPECT_FALSE(gameKeys.isHeld(Key::Up)) << "a key typed during the pause does not hop";
}

TEST_F(Controls, VolumeAndMuteAreRememberedAfterARestart)
{
    EXPECT_EQ(controls->volume().level(), Volume::kSteps) << "a first run plays at full volume";
    EXPECT_FALSE(controls->volume().isMuted());
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Level and mute expected after the key, each row starting from what the restart read
        // back: 10, 9, 8, 9, 8, then muted at 8. Shift and Plus then give 9 and end the mute as
        // well, and the last M mutes at 9.
        int level;
        bool muted;
    } steps[] = {
        {Qt::Key_Minus, Qt::NoModifier, 9, false},   {Qt::Key_Down, Qt::ControlModifier, 8, false},
        {Qt::Key_Up, Qt::ControlModifier, 9, false}, {Qt::Key_Minus, Qt::KeypadModifier, 8, false},
        {Qt::Key_M, Qt::NoModifier, 8, true},        {Qt::Key_Plus, Qt::ShiftModifier, 9, false},
        {Qt::Key_M, Qt::NoModifier, 9, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        type(step.key, step.modifiers);
        EXPECT_EQ(controls->volume().level(), step.level);
        EXPECT_EQ(controls->volume().isMuted(), step.muted);
        EXPECT_FALSE(gameKeys.isHeld(Key::Up)) << "Ctrl+Up is no hop";
        EXPECT_FALSE(gameKeys.isHeld(Key::Down));
        // Restarting inside the loop makes each step begin from the stored values, so a change
        // that was not written at once fails here.
        restart();
        EXPECT_EQ(controls->volume().level(), step.level) << "after a restart";
        EXPECT_EQ(controls->volume().isMuted(), step.muted) << "after a restart";
    }
    // The last step ends muted and the controls have just been rebuilt, so the title has to show
    // the mute.
    EXPECT_NE(window.windowTitle().indexOf("muted"), -1) << window.windowTitle().toStdString();
}

TEST_F(Controls, DamagedVolumeSettingsGiveTheDefaults)
{
    // Volume and mute are judged apart. "4000" is cut to the top level 10 while the "1" beside it
    // still mutes; "loud" and "yes" are no numbers and give full volume, not muted.
    const struct
    {
        const char* volume;
        const char* muted;
        int level;
        bool isMuted;
    } cases[] = {
        {"loud", "yes", 10, false},
        {"4000", "1", 10, true},
        {"3", "0", 3, false},
        {"", "", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        // Writing straight to the settings goes round the controls, which puts text there that
        // they would not write themselves.
        settings.writeString("volume", c.volume);
        settings.writeString("muted", c.muted);
        restart();
        EXPECT_EQ(controls->volume().level(), c.level);
        EXPECT_EQ(controls->volume().isMuted(), c.isMuted);
    }
}

TEST_F(Controls, PauseWhenInactiveOptionAndSetting)
{
    // An option wins over the stored value and is stored in its place: "1" with --no-autopause
    // gives no pausing and leaves "0". Without an option nothing is written, so an unset value
    // stays unset and counts as on.
    const struct
    {
        const char* stored; // nullptr: never set
        std::optional<bool> option;
        bool pauses;
        const char* storedAfter;
    } cases[] = {
        {nullptr, std::nullopt, true, nullptr},
        {"0", std::nullopt, false, "0"},
        {"1", std::nullopt, true, "1"},
        {"1", false, false, "0"},
        {"0", true, true, "1"},
        {nullptr, false, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "unset") + " " +
                     (c.option ? (*c.option ? "--autopause" : "--no-autopause") : "no option"));
        // The file is removed so that nothing from the row before is left; the rows with nullptr
        // need the value to be truly missing.
        QFile::remove(dir.filePath("VarneskRescue.ini"));
        settings.openFile(dir.filePath("VarneskRescue.ini"));
        if (c.stored != nullptr) {
            settings.writeString("pauseWhenInactive", c.stored);
        }
        restart(c.option);
        EXPECT_EQ(pause->pausesWhenInactive, c.pauses);
        const std::optional<QString> after = settings.readString("pauseWhenInactive");
        EXPECT_EQ(after.has_value(), c.storedAfter != nullptr);
        // Guards both sides: an empty optional must not be read, and a null pointer must not be
        // compared as a string.
        if (after && c.storedAfter != nullptr) {
            EXPECT_EQ(after->toStdString(), c.storedAfter);
        }

        // Minimising the window pauses only when the option is on.
        window.setWindowState(Qt::WindowMinimized);
        // Qt's event carries the old state and the new one is read from the window, so the window
        // has to be minimised before this is sent.
        QWindowStateChangeEvent change(Qt::WindowNoState);
        QCoreApplication::sendEvent(&window, &change);
        EXPECT_EQ(pause->isPaused(), c.pauses);
        // The window is shared by all the rows, so it goes back to normal before the next one
        // minimises it again.
        window.setWindowState(Qt::WindowNoState);
        pause->resume();
    }
}

TEST_F(Controls, ScreenshotKeySavesThePlayfieldAtTheWindowsScale)
{
    Palette palette;
    palette.setGradient(0, 236, {10, 200, 30, 0}, {250, 5, 90, 0});
    window.frameBuffer().showPalette(&palette);
    window.repaintPlayfield();
    for (int i = 0; i < window.frameBuffer().pixelCount; ++i) {
        // Neighbouring pixels get neighbouring palette entries, so the edge between two of them
        // can be found in the picture. The values run from 0 to 199 and stay inside the gradient
        // set above.
        window.frameBuffer().pixels[i] = static_cast<std::uint8_t>(i % 200);
    }
    settings.writeDword("volume", 10);
    controls->scale = [] { return 2; };
    const QString title = window.windowTitle();
    type(Qt::Key_F12);
    const QString first = controls->lastScreenshot();
    ASSERT_FALSE(first.isEmpty());
    // The test never makes the Pictures folder, so saving the first picture has to create it.
    EXPECT_TRUE(first.startsWith(dir.filePath("Pictures/varnesk-rescue-"))) << first.toStdString();
    const QImage picture(first);
    // At scale 2 this means a playfield of 320 by 400.
    EXPECT_EQ(picture.size(), QSize(640, 800));
    // Each playfield pixel becomes a block of 2 by 2: (0, 0) and (1, 1) lie in the same block,
    // while (2, 2) begins the next one across and down.
    EXPECT_EQ(picture.pixel(0, 0), picture.pixel(1, 1)) << "whole pixels, no smoothing";
    EXPECT_NE(picture.pixel(1, 1), picture.pixel(2, 2));
    EXPECT_TRUE(window.windowTitle().startsWith(title));
    EXPECT_NE(window.windowTitle().indexOf("screenshot saved"), -1);
    type(Qt::Key_F12);
    EXPECT_NE(controls->lastScreenshot(), first) << "a second one in the same second";
    EXPECT_TRUE(QFile::exists(first));

    // This path leads through the settings file, and no folder can be made below a file, so saving
    // has to fail. The failure also clears the name of the last picture.
    controls->picturesFolder = dir.filePath("VarneskRescue.ini/not-a-folder");
    type(Qt::Key_F12);
    EXPECT_TRUE(controls->lastScreenshot().isEmpty());
    EXPECT_NE(window.windowTitle().indexOf("cannot save"), -1);
}

} // namespace
