/*
 * Turns the held state of the keys into events by comparing it with what the last poll saw. A poll
 * samples the keys first, derives the presses from the old flags and stores the new ones last.
 * Construction ends in a reset, so a direction already held then is a press at the first poll.
 */
#include "devices/Keyboard.h"

#include "devices/KeySource.h"

Keyboard::Keyboard(KeySource& source)
    : source_(source)
{
    reset();
}

void Keyboard::poll()
{
    const bool right = source_.isHeld(Key::Right);
    const bool down = source_.isHeld(Key::Down);
    const bool left = source_.isHeld(Key::Left);
    const bool up = source_.isHeld(Key::Up);
    const bool space = source_.isHeld(Key::Space);
    const bool enter = source_.isHeld(Key::Return);

    verticalPress = 0;
    horizontalPress = 0;
    // Left is tested after Right and Up after Down, so a pair going down together reports -1.
    if (right && !rightHeld_) {
        horizontalPress = 1;
    }
    if (down && !downHeld_) {
        verticalPress = 1;
    }
    if (left && !leftHeld_) {
        horizontalPress = -1;
    }
    if (up && !upHeld_) {
        verticalPress = -1;
    }
    // Space held over three polls gives 1, 0, 0.
    primaryEvent = (space && !primaryHeld) ? 1 : 0;
    secondaryEvent = (enter && !secondaryHeld) ? 1 : 0;
    primaryHeld = space ? 1 : 0;
    secondaryHeld = enter ? 1 : 0;
    rightHeld_ = right;
    downHeld_ = down;
    leftHeld_ = left;
    upHeld_ = up;
}

void Keyboard::reset()
{
    clear();
    rightHeld_ = false;
    downHeld_ = false;
    leftHeld_ = false;
    upHeld_ = false;
}
