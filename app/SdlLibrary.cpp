// SDL, loaded when the game first looks for a gamepad rather than when the program starts,
// so --help, --version and the runs without a window never load it or the sound libraries
// it brings. The SDL functions the program calls forward to the library's own (a new call
// fails to link until it gets a forwarder here); without the library SDL_InitSubSystem
// fails, so no pad is looked for, and any other call does nothing and gives zero.

#include <SDL.h>

#include <dlfcn.h>

namespace {

void* sdlLibrary()
{
    static void* const library = [] {
        void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        return handle != nullptr ? handle : dlopen("libSDL2.so", RTLD_NOW | RTLD_LOCAL);
    }();
    return library;
}

template <typename Function> Function sdlFunction(const char* name)
{
    void* library = sdlLibrary();
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

} // namespace

extern "C" {

DECLSPEC int SDLCALL SDL_InitSubSystem(Uint32 flags)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(Uint32 flags)>("SDL_InitSubSystem");
    return forward != nullptr ? forward(flags) : -1;
}

DECLSPEC void SDLCALL SDL_QuitSubSystem(Uint32 flags)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(Uint32 flags)>("SDL_QuitSubSystem");
    if (forward != nullptr) {
        forward(flags);
    }
}

DECLSPEC Uint32 SDLCALL SDL_WasInit(Uint32 flags)
{
    static const auto forward = sdlFunction<Uint32(SDLCALL*)(Uint32 flags)>("SDL_WasInit");
    using Result = Uint32;
    return forward != nullptr ? forward(flags) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GetError(void)
{
    static const auto forward = sdlFunction<const char*(SDLCALL*)(void)>("SDL_GetError");
    return forward != nullptr ? forward() : "SDL is not installed";
}

DECLSPEC SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(const char* name, const char* value)>("SDL_SetHint");
    using Result = SDL_bool;
    return forward != nullptr ? forward(name, value) : Result{};
}

DECLSPEC int SDLCALL SDL_PollEvent(SDL_Event* event)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_Event * event)>("SDL_PollEvent");
    using Result = int;
    return forward != nullptr ? forward(event) : Result{};
}

DECLSPEC SDL_JoystickID SDLCALL SDL_JoystickGetDeviceInstanceID(int device_index)
{
    static const auto forward =
        sdlFunction<SDL_JoystickID(SDLCALL*)(int device_index)>("SDL_JoystickGetDeviceInstanceID");
    using Result = SDL_JoystickID;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC SDL_Joystick* SDLCALL SDL_JoystickFromInstanceID(SDL_JoystickID instance_id)
{
    static const auto forward = sdlFunction<SDL_Joystick*(SDLCALL*)(SDL_JoystickID instance_id)>(
        "SDL_JoystickFromInstanceID");
    using Result = SDL_Joystick*;
    return forward != nullptr ? forward(instance_id) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickAttachVirtual(SDL_JoystickType type, int naxes, int nbuttons,
                                               int nhats)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_JoystickType type, int naxes, int nbuttons, int nhats)>(
            "SDL_JoystickAttachVirtual");
    using Result = int;
    return forward != nullptr ? forward(type, naxes, nbuttons, nhats) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickDetachVirtual(int device_index)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(int device_index)>("SDL_JoystickDetachVirtual");
    using Result = int;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickSetVirtualAxis(SDL_Joystick* joystick, int axis, Sint16 value)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, int axis, Sint16 value)>(
            "SDL_JoystickSetVirtualAxis");
    using Result = int;
    return forward != nullptr ? forward(joystick, axis, value) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickSetVirtualButton(SDL_Joystick* joystick, int button, Uint8 value)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, int button, Uint8 value)>(
            "SDL_JoystickSetVirtualButton");
    using Result = int;
    return forward != nullptr ? forward(joystick, button, value) : Result{};
}

DECLSPEC SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_JoystickID(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickInstanceID");
    using Result = SDL_JoystickID;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC void SDLCALL SDL_JoystickUpdate(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_JoystickUpdate");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC SDL_GameController* SDLCALL SDL_GameControllerOpen(int joystick_index)
{
    static const auto forward =
        sdlFunction<SDL_GameController*(SDLCALL*)(int joystick_index)>("SDL_GameControllerOpen");
    using Result = SDL_GameController*;
    return forward != nullptr ? forward(joystick_index) : Result{};
}

DECLSPEC SDL_Joystick* SDLCALL SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<SDL_Joystick*(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerGetJoystick");
    using Result = SDL_Joystick*;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerGetStringForButton(SDL_GameControllerButton button)
{
    static const auto forward = sdlFunction<const char*(SDLCALL*)(SDL_GameControllerButton button)>(
        "SDL_GameControllerGetStringForButton");
    using Result = const char*;
    return forward != nullptr ? forward(button) : Result{};
}

DECLSPEC void SDLCALL SDL_GameControllerClose(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_GameController * gamecontroller)>("SDL_GameControllerClose");
    if (forward != nullptr) {
        forward(gamecontroller);
    }
}

} // extern "C"
