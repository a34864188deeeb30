/*
 * Sends made-up Qt key events to a plain widget and polls the key state attached to it. Events go
 * through sendEvent, which returns only after they are handled, so a poll sees everything sent
 * before it. Polling is part of each scenario: isHeld uses up a finished tap, so adding, dropping
 * or moving a poll changes later answers.
 */
#include "app/QtKeyState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyState : public ::testing::Test
{
protected:
    void send(QWidget& target, QEvent::Type type, int key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&target, &event);
    }
    void press(int key, bool autoRepeat = false)
    {
        send(window, QEvent::KeyPress, key, autoRepeat);
    }
    void release(int key, bool autoRepeat = false)
    {
        send(window, QEvent::KeyRelease, key, autoRepeat);
    }

    // Must stay declared before keys, which takes its address; keys is then also destroyed first.
    QWidget window;
    QtKeyState keys{&window};
};

TEST_F(KeyState, TapBetweenPollsCountsAtTheNextPollOnly)
{
    press(Qt::Key_Space);
    release(Qt::Key_Space);
    // The key is already up here, yet the tap counts once; this poll uses it up, so the next one
    // is false.
    EXPECT_TRUE(keys.isHeld(Key::Space));
    EXPECT_FALSE(keys.isHeld(Key::Space));
}

TEST_F(KeyState, HeldKeyStaysHeldUntilReleased)
{
    press(Qt::Key_Left);
    EXPECT_TRUE(keys.isHeld(Key::Left));
    press(Qt::Key_Left, true);
    EXPECT_TRUE(keys.isHeld(Key::Left));
    release(Qt::Key_Left);
    EXPECT_FALSE(keys.isHeld(Key::Left));
}

TEST_F(KeyState, MapsTheSevenGameKeys)
{
    // Eight rows for seven game keys, because Return and Enter both map to Key::Return.
    const struct
    {
        int qtKey;
        Key key;
    } cases[] = {{Qt::Key_Up, Key::Up},        {Qt::Key_Down, Key::Down},
                 {Qt::Key_Left, Key::Left},    {Qt::Key_Right, Key::Right},
                 {Qt::Key_Space, Key::Space},  {Qt::Key_Return, Key::Return},
                 {Qt::Key_Enter, Key::Return}, {Qt::Key_F1, Key::F1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        press(c.qtKey);
        // This poll also uses up the press; without it the tap would still be pending after the
        // release.
        EXPECT_TRUE(keys.isHeld(c.key));
        release(c.qtKey);
        EXPECT_FALSE(keys.isHeld(c.key));
    }
    EXPECT_EQ(QtKeyState::keyIndex(Qt::Key_A), -1);
}

TEST_F(KeyState, ReturnHeldWithAltIsNotTheStartKey)
{
    const struct
    {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        bool held;
    } cases[] = {
        {Qt::Key_Return, Qt::AltModifier, false},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false},
        {Qt::Key_Return, Qt::ShiftModifier, true},
        {Qt::Key_Space, Qt::AltModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        QKeyEvent down(QEvent::KeyPress, c.qtKey, c.modifiers);
        QCoreApplication::sendEvent(&window, &down);
        // The expected game key comes from keyIndex: both Return and Enter rows poll Key::Return,
        // the Space row falls through to Key::Space.
        EXPECT_EQ(keys.isHeld(QtKeyState::keyIndex(c.qtKey) == static_cast<int>(Key::Return)
                                  ? Key::Return
                                  : Key::Space),
                  c.held);
        QKeyEvent up(QEvent::KeyRelease, c.qtKey, c.modifiers);
        QCoreApplication::sendEvent(&window, &up);
        EXPECT_FALSE(keys.isHeld(Key::Return));
        EXPECT_FALSE(keys.isHeld(Key::Space));
    }
}

TEST_F(KeyState, KeyDownBeforeTheWindowHadTheKeyboardCountsOnlyWhenPressedAgain)
{
    // Return still held from starting the game: the window only sees its repeats.
    press(Qt::Key_Return, true);
    release(Qt::Key_Return, true);
    press(Qt::Key_Return, true);
    // Not marked as a repeat, but no real release has come yet, so it still must not count.
    press(Qt::Key_Return);
    EXPECT_FALSE(keys.isHeld(Key::Return));
    release(Qt::Key_Return);
    EXPECT_FALSE(keys.isHeld(Key::Return));
    press(Qt::Key_Return);
    EXPECT_TRUE(keys.isHeld(Key::Return));
}

TEST_F(KeyState, LosingTheFocusReleasesEveryKey)
{
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    // Leaves an unpolled tap pending while Up is down, so the deactivation has to clear both kinds
    // of state.
    release(Qt::Key_Space);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(keys.isHeld(Key::Up));
    EXPECT_FALSE(keys.isHeld(Key::Space));
}

TEST_F(KeyState, KeysTypedIntoAnotherWindowDoNotReachTheGame)
{
    QWidget dialog;
    send(dialog, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_FALSE(keys.isHeld(Key::Return));
}

} // namespace
