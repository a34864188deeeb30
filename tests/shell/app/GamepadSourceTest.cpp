/*
 * Plugs a virtual SDL controller in and checks which game keys its buttons and left stick are
 * reported as. A change is set on the virtual joystick, SDL is updated, the events are pumped, and
 * the keys are then read back as a short string of letters. Reading is part of what is tested,
 * because a press stays reported until it has been read once, even if the button is already up.
 * The last test opens its source late, to check that SDL's controllers stay off until then.
 */
#include "app/GamepadSource.h"

#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

namespace {

// A pad of SDL's own making, with every button and axis of a standard game controller, so
// the events go the whole way a real pad's do.
class VirtualPad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here leaves index at -1, and TearDown, which still runs, then has nothing to
        // detach.
        if (!pads.isAvailable()) {
            GTEST_SKIP() << "SDL's game controllers cannot start here";
        }
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        settle();
        ASSERT_EQ(pads.padCount(), 1) << "the pad is seen when plugged in";
        // SDL finds a joystick by its instance only once it has been opened, so this works only
        // after settle() has let the source open the new pad.
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joystick, nullptr);
    }
    void TearDown() override
    {
        // The test that unplugs the pad itself sets index back to -1, so the pad is detached only
        // once.
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
    }

    // Virtual pads report their changes when SDL next updates its joysticks.
    void settle()
    {
        // The update puts the changes into SDL's event queue and the pump takes them out, so the
        // order matters.
        SDL_JoystickUpdate();
        pads.pumpEvents();
    }
    void button(SDL_GameControllerButton which, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0);
        settle();
    }
    void axis(SDL_GameControllerAxis which, int value)
    {
        // SDL's axes run from -32768 to 32767, and a value outside that would change in this cast.
        SDL_JoystickSetVirtualAxis(joystick, which, static_cast<Sint16>(value));
        settle();
    }
    std::string held()
    {
        std::string keys;
        // The letters stand in the order of the key numbers, so two held keys always read the same
        // way, "UL" and not "LU". A new key needs a letter here.
        const char letters[] = "UDLRSEF";
        for (int key = 0; key < kKeyCount; ++key) {
            if (pads.isHeld(static_cast<Key>(key))) {
                keys += letters[key];
            }
        }
        return keys.empty() ? "-" : keys;
    }

    GamepadSource pads;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, ButtonsAreTheGameKeys)
{
    const struct
    {
        SDL_GameControllerButton button;
        const char* keys;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "U"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "L"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "R"},
        {SDL_CONTROLLER_BUTTON_A, "S"},
        {SDL_CONTROLLER_BUTTON_START, "S"},
        {SDL_CONTROLLER_BUTTON_BACK, "F"},
        {SDL_CONTROLLER_BUTTON_B, "-"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        button(c.button, true);
        EXPECT_EQ(held(), c.keys) << "held";
        // Reading does not use up a button that is still down; only a press already let go is gone
        // after one read.
        EXPECT_EQ(held(), c.keys) << "still held";
        button(c.button, false);
        EXPECT_EQ(held(), "-") << "let go";
    }
}

// Both changes are pumped before the first read. That read still gives the press, so a quick tap
// is not lost, and the next one gives nothing.
TEST_F(VirtualPad, PressAndReleaseBetweenPollsCountsOnce)
{
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    settle();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    settle();
    EXPECT_EQ(held(), "L");
    EXPECT_EQ(held(), "-");
}

TEST_F(VirtualPad, LeftStickIsTheCursorKeysWithAMargin)
{
    // The stick stays where the step before left it. At 10000 it is no key when coming from the
    // middle but still Right when coming back from 20000, so a stick near the edge does not
    // flicker; 5000 lets go. With X still at -32768, pushing Y to -20000 gives Up and Left
    // together.
    const struct
    {
        SDL_GameControllerAxis axis;
        int value;
        const char* keys;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 10000, "-"}, // not far enough
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, "R"},   {SDL_CONTROLLER_AXIS_LEFTX, 10000, "R"},
        {SDL_CONTROLLER_AXIS_LEFTX, 5000, "-"},    {SDL_CONTROLLER_AXIS_LEFTX, -32768, "L"},
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, "UL"}, {SDL_CONTROLLER_AXIS_LEFTX, 0, "U"},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, "D"},   {SDL_CONTROLLER_AXIS_LEFTY, 0, "-"},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, "-"}, // the right stick is not used
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.axis) + " " + std::to_string(step.value));
        axis(step.axis, step.value);
        EXPECT_EQ(held(), step.keys);
    }
}

TEST_F(VirtualPad, UnpluggingLetsGoAndAnInactiveWindowTakesNothing)
{
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(held(), "U");
    bool active = false;
    // The lambda refers to a local variable, so the source may be asked for keys only while this
    // test body runs.
    pads.accepting = [&active] { return active; };
    EXPECT_EQ(held(), "-");
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(held(), "-");
    active = true;
    button(SDL_CONTROLLER_BUTTON_BACK, true);
    // Up and A are still down on the pad, yet only Back counts: neither a key dropped by the
    // inactive window nor one pressed during that time comes back by itself.
    EXPECT_EQ(held(), "F");
    SDL_JoystickDetachVirtual(index);
    index = -1;
    settle();
    EXPECT_EQ(pads.padCount(), 0);
    EXPECT_EQ(held(), "-");
}

// The window opens its pads only after its first frame: until then SDL is not started and
// no key is held, and opening twice starts it once.
TEST(GamepadOpening, APadOpenedLaterHoldsNothingUntilOpened)
{
    GamepadSource later(GamepadSource::Opening::Later);
    EXPECT_FALSE(later.isAvailable());
    // SDL's state belongs to the whole process, so this also needs the sources of earlier tests to
    // have shut the controllers down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "SDL waits";
    for (int key = 0; key < kKeyCount; ++key) {
        EXPECT_FALSE(later.isHeld(static_cast<Key>(key)));
    }
    later.open();
    if (!later.isAvailable()) {
        GTEST_SKIP() << "SDL's game controllers cannot start here";
    }
    later.open();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    EXPECT_EQ(later.padCount(), 0);
}

} // namespace
