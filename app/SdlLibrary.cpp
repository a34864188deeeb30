// SDL, loaded when the game first looks for a gamepad rather than when the program starts,
// so --help, --version and the runs without a window never load it or the sound libraries
// it brings. The SDL functions the program calls forward to the library's own (a new call
// fails to link until it gets a forwarder here); without the library SDL_InitSubSystem
// fails, so no pad is looked for, and any other call does nothing and gives zero.

#include <SDL.h>

#include "base/RuntimeLibrary.h"

namespace {

// The library object is built on the first call and shared by all forwarders. Being a local
// static, it costs nothing at program start and is initialised once even if threads race. The two
// names are the versioned one that runtime packages install and the plain one usual with
// development files.
const RuntimeLibrary& sdl()
{
    static const RuntimeLibrary library{"libSDL2-2.0.so.0", "libSDL2.so"};
    return library;
}

} // namespace

extern "C" {

// Has the name, signature and C linkage that SDL.h declares, so the program's calls bind here
// without linking SDL itself.
DECLSPEC int SDLCALL SDL_InitSubSystem(Uint32 flags)
{
    // The lookup runs once and its result is kept, a null one included. decltype takes the pointer
    // type from the header, but the compiler does not check the name in quotes against it, so a
    // new forwarder must get both right.
    static const auto forward = sdl().function<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem");
    // Zero would mean success to the caller, so a missing function has to give -1 rather than go
    // through callOrZero.
    return forward != nullptr ? forward(flags) : -1;
}

DECLSPEC void SDLCALL SDL_QuitSubSystem(Uint32 flags)
{
    static const auto forward = sdl().function<decltype(&SDL_QuitSubSystem)>("SDL_QuitSubSystem");
    // Returning a void expression is valid in a void function, so these forwarders keep the same
    // shape as the others.
    return callOrZero(forward, flags);
}

DECLSPEC Uint32 SDLCALL SDL_WasInit(Uint32 flags)
{
    static const auto forward = sdl().function<decltype(&SDL_WasInit)>("SDL_WasInit");
    // Zero reads as no subsystem being initialised.
    return callOrZero(forward, flags);
}

DECLSPEC const char* SDLCALL SDL_GetError(void)
{
    static const auto forward = sdl().function<decltype(&SDL_GetError)>("SDL_GetError");
    // Gives a readable reason, so a caller that prints the error after a failed start has text
    // rather than a null pointer.
    return forward != nullptr ? forward() : "SDL is not installed";
}

DECLSPEC SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value)
{
    static const auto forward = sdl().function<decltype(&SDL_SetHint)>("SDL_SetHint");
    // Zero is SDL_FALSE: the hint was not set.
    return callOrZero(forward, name, value);
}

DECLSPEC int SDLCALL SDL_PollEvent(SDL_Event* event)
{
    static const auto forward = sdl().function<decltype(&SDL_PollEvent)>("SDL_PollEvent");
    // Zero means no event is waiting, so a loop that polls until the queue is empty ends at once.
    return callOrZero(forward, event);
}

DECLSPEC SDL_JoystickID SDLCALL SDL_JoystickGetDeviceInstanceID(int device_index)
{
    static const auto forward = sdl().function<decltype(&SDL_JoystickGetDeviceInstanceID)>(
        "SDL_JoystickGetDeviceInstanceID");
    return callOrZero(forward, device_index);
}

DECLSPEC SDL_Joystick* SDLCALL SDL_JoystickFromInstanceID(SDL_JoystickID instance_id)
{
    static const auto forward =
        sdl().function<decltype(&SDL_JoystickFromInstanceID)>("SDL_JoystickFromInstanceID");
    // Zero is a null pointer here, SDL's own answer for an id with no opened joystick.
    return callOrZero(forward, instance_id);
}

DECLSPEC int SDLCALL SDL_JoystickAttachVirtual(SDL_JoystickType type, int naxes, int nbuttons,
                                               int nhats)
{
    static const auto forward =
        sdl().function<decltype(&SDL_JoystickAttachVirtual)>("SDL_JoystickAttachVirtual");
    return callOrZero(forward, type, naxes, nbuttons, nhats);
}

// Takes a device index, not an instance id; indexes can shift as devices come and go, while an
// instance id stays with its device.
DECLSPEC int SDLCALL SDL_JoystickDetachVirtual(int device_index)
{
    static const auto forward =
        sdl().function<decltype(&SDL_JoystickDetachVirtual)>("SDL_JoystickDetachVirtual");
    return callOrZero(forward, device_index);
}

// SDL applies a virtual axis or button value at the next joystick update, direct or through event
// polling, not at this call.
DECLSPEC int SDLCALL SDL_JoystickSetVirtualAxis(SDL_Joystick* joystick, int axis, Sint16 value)
{
    static const auto forward =
        sdl().function<decltype(&SDL_JoystickSetVirtualAxis)>("SDL_JoystickSetVirtualAxis");
    return callOrZero(forward, joystick, axis, value);
}

DECLSPEC int SDLCALL SDL_JoystickSetVirtualButton(SDL_Joystick* joystick, int button, Uint8 value)
{
    static const auto forward =
        sdl().function<decltype(&SDL_JoystickSetVirtualButton)>("SDL_JoystickSetVirtualButton");
    return callOrZero(forward, joystick, button, value);
}

DECLSPEC SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick* joystick)
{
    static const auto forward =
        sdl().function<decltype(&SDL_JoystickInstanceID)>("SDL_JoystickInstanceID");
    return callOrZero(forward, joystick);
}

DECLSPEC void SDLCALL SDL_JoystickUpdate(void)
{
    static const auto forward = sdl().function<decltype(&SDL_JoystickUpdate)>("SDL_JoystickUpdate");
    return callOrZero(forward);
}

// Null when nothing was opened, the same answer SDL gives on failure, so one check covers both.
DECLSPEC SDL_GameController* SDLCALL SDL_GameControllerOpen(int joystick_index)
{
    static const auto forward =
        sdl().function<decltype(&SDL_GameControllerOpen)>("SDL_GameControllerOpen");
    return callOrZero(forward, joystick_index);
}

// The joystick belongs to the controller and must not be used after the controller is closed.
DECLSPEC SDL_Joystick* SDLCALL SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdl().function<decltype(&SDL_GameControllerGetJoystick)>("SDL_GameControllerGetJoystick");
    return callOrZero(forward, gamecontroller);
}

DECLSPEC const char* SDLCALL SDL_GameControllerGetStringForButton(SDL_GameControllerButton button)
{
    static const auto forward = sdl().function<decltype(&SDL_GameControllerGetStringForButton)>(
        "SDL_GameControllerGetStringForButton");
    // Null without the library, so check the result before making a string of it.
    return callOrZero(forward, button);
}

DECLSPEC void SDLCALL SDL_GameControllerClose(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdl().function<decltype(&SDL_GameControllerClose)>("SDL_GameControllerClose");
    return callOrZero(forward, gamecontroller);
}

} // extern "C"
