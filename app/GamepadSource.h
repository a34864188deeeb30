#pragma once
// Gamepads as a key source beside the keyboard, through SDL's game-controller layer (input
// only; the window stays Qt's): the d-pad and the left stick are the cursor keys, A and
// Start the space bar, Back is F1. Pads may come and go while the game runs. Like the
// keyboard, a press and release between two polls counts as held at the next poll. The
// program entry owns one; without SDL's game controllers it holds no key.

#include "devices/KeySource.h"

#include <array>
#include <functional>
#include <map>

union SDL_Event;
struct _SDL_GameController;

class GamepadSource : public KeySource
{
public:
    // The left stick counts as a direction beyond this deflection, and as let go again only
    // below the lower one, so a stick held near the edge does not flutter.
    static constexpr int kStickPressed = 16000;
    static constexpr int kStickReleased = 8000;

    // When SDL's game controllers start: at once, or only at open(), so that a window can
    // show its first frame before SDL loads.
    enum class Opening
    {
        Now,
        Later
    };

    explicit GamepadSource(Opening opening = Opening::Now);
    GamepadSource(const GamepadSource&) = delete;
    GamepadSource& operator=(const GamepadSource&) = delete;
    ~GamepadSource() override;

    // Starts SDL's game controllers, once; until then no pad holds a key.
    void open();
    bool isAvailable() const { return available_; }
    // Reads SDL's pending events first, so a poll sees what the pads did up to now.
    bool isHeld(Key key) override;
    void pumpEvents();
    // One event of SDL's queue: pads added and removed, buttons and the left stick.
    void handle(const SDL_Event& event);
    void releaseAll();
    int padCount() const { return static_cast<int>(pads_.size()); }

    // Whether the game window takes input now; while it does not, the pads hold no key.
    std::function<bool()> accepting;

private:
    // The sources a key may come from, each with its own held state.
    enum Part
    {
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        StickUp,
        StickDown,
        StickLeft,
        StickRight,
        ButtonA,
        ButtonStart,
        ButtonBack,
        kPartCount
    };
    static Key keyOf(Part part);
    void set(Part part, bool down);
    void stick(int value, Part negative, Part positive);

    bool opened_ = false;
    bool available_ = false;
    std::map<int, _SDL_GameController*> pads_; // by joystick instance id
    std::array<bool, kPartCount> down_{};
    std::array<bool, kKeyCount> tapped_{};
};
