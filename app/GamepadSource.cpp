/*
 * Turns SDL controller events into held game keys. A poll through isHeld() first drains SDL's
 * queue; handle() passes buttons straight to set() and the left stick through stick(), which calls
 * set() for both directions of the axis. down_ keeps the present state of each part, shared by all
 * pads, while tapped_ remembers a fresh press per key until a poll uses it up. SDL's queue is read
 * only after open() has succeeded.
 */
#include "app/GamepadSource.h"

#include <SDL.h>

GamepadSource::GamepadSource(Opening opening)
{
    if (opening == Opening::Now) {
        open();
    }
}

void GamepadSource::open()
{
    if (opened_) {
        return;
    }
    // Set before the outcome is known, so a failed start is not tried again.
    opened_ = true;
    // Only the controllers: no SDL window, video or sound, so nothing competes with Qt. Pads
    // count while SDL has no window of its own to be focused.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Otherwise SDL would catch SIGINT and SIGTERM and queue a quit event, which handle() ignores.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamepadSource::~GamepadSource()
{
    if (!available_) {
        return;
    }
    for (const auto& pad : pads_) {
        SDL_GameControllerClose(pad.second);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadSource::isHeld(Key key)
{
    pumpEvents();
    const auto index = static_cast<std::size_t>(key);
    bool held = tapped_[index];
    // A tap counts for one poll: after a quick press and release the first call gives true, the
    // next false.
    tapped_[index] = false;
    // Parts share keys, so Space stays held when A is released while Start is still down.
    for (int part = 0; part < kPartCount; ++part) {
        held = held || (down_[static_cast<std::size_t>(part)] && keyOf(Part(part)) == key);
    }
    return held;
}

void GamepadSource::pumpEvents()
{
    if (!available_) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    // Asked after the queue is empty, so input made meanwhile is used up instead of arriving
    // later.
    if (accepting && !accepting()) {
        releaseAll();
    }
}

void GamepadSource::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            // The added event carries a device index, but later events name the pad by its
            // instance id.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // A pad announced twice is already in the map; SDL counts opens, so this close gives
            // back only the second one.
            if (!pads_.emplace(id, pad).second) {
                SDL_GameControllerClose(pad);
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto found = pads_.find(event.cdevice.which); found != pads_.end()) {
            SDL_GameControllerClose(found->second);
            pads_.erase(found);
            // What the pad held is let go with it.
            releaseAll();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            set(DpadUp, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            set(DpadDown, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            set(DpadLeft, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            set(DpadRight, down);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            set(ButtonA, down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            set(ButtonStart, down);
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            set(ButtonBack, down);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            stick(event.caxis.value, StickLeft, StickRight);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            // SDL's y grows downwards, like the screen.
            stick(event.caxis.value, StickUp, StickDown);
        }
        break;
    default:
        break;
    }
}

void GamepadSource::releaseAll()
{
    down_.fill(false);
    tapped_.fill(false);
}

Key GamepadSource::keyOf(Part part)
{
    switch (part) {
    case DpadUp:
    case StickUp:
        return Key::Up;
    case DpadDown:
    case StickDown:
        return Key::Down;
    case DpadLeft:
    case StickLeft:
        return Key::Left;
    case DpadRight:
    case StickRight:
        return Key::Right;
    case ButtonBack:
        return Key::F1;
    default:
        return Key::Space;
    }
}

void GamepadSource::set(Part part, bool down)
{
    if (accepting && !accepting()) {
        return;
    }
    const auto index = static_cast<std::size_t>(part);
    // Only the change from up to down is a tap; repeated stick motion past the mark adds none.
    if (down && !down_[index]) {
        tapped_[static_cast<std::size_t>(keyOf(part))] = true;
    }
    down_[index] = down;
}

void GamepadSource::stick(int value, Part negative, Part positive)
{
    // Past the outer mark a direction goes down; it is let go inside the inner one.
    const bool wasNegative = down_[static_cast<std::size_t>(negative)];
    const bool wasPositive = down_[static_cast<std::size_t>(positive)];
    // With marks of 16000 and 8000, a stick at 12000 is not pressed coming from the centre, but
    // stays pressed after 17000 until it drops below 8000.
    const int limitNegative = wasNegative ? -kStickReleased : -kStickPressed;
    const int limitPositive = wasPositive ? kStickReleased : kStickPressed;
    set(negative, value <= limitNegative);
    set(positive, value >= limitPositive);
}
