// SDL, loaded when the game first looks for a gamepad rather than when the program starts,
// so --help, --version and the runs without a window never load it or the sound libraries
// it brings. Every function of SDL's start-up, error, hint, event, joystick and game
// controller interfaces forwards to the library's own; without the library SDL_InitSubSystem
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

DECLSPEC int SDLCALL SDL_Init(Uint32 flags)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(Uint32 flags)>("SDL_Init");
    return forward != nullptr ? forward(flags) : -1;
}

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

DECLSPEC void SDLCALL SDL_Quit(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_Quit");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC const char* SDLCALL SDL_GetError(void)
{
    static const auto forward = sdlFunction<const char*(SDLCALL*)(void)>("SDL_GetError");
    return forward != nullptr ? forward() : "SDL is not installed";
}

DECLSPEC char* SDLCALL SDL_GetErrorMsg(char* errstr, int maxlen)
{
    static const auto forward =
        sdlFunction<char*(SDLCALL*)(char* errstr, int maxlen)>("SDL_GetErrorMsg");
    using Result = char*;
    return forward != nullptr ? forward(errstr, maxlen) : Result{};
}

DECLSPEC void SDLCALL SDL_ClearError(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_ClearError");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC int SDLCALL SDL_Error(SDL_errorcode code)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_errorcode code)>("SDL_Error");
    using Result = int;
    return forward != nullptr ? forward(code) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_SetHintWithPriority(const char* name, const char* value,
                                                  SDL_HintPriority priority)
{
    static const auto forward = sdlFunction<SDL_bool(SDLCALL*)(
        const char* name, const char* value, SDL_HintPriority priority)>("SDL_SetHintWithPriority");
    using Result = SDL_bool;
    return forward != nullptr ? forward(name, value, priority) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(const char* name, const char* value)>("SDL_SetHint");
    using Result = SDL_bool;
    return forward != nullptr ? forward(name, value) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_ResetHint(const char* name)
{
    static const auto forward = sdlFunction<SDL_bool(SDLCALL*)(const char* name)>("SDL_ResetHint");
    using Result = SDL_bool;
    return forward != nullptr ? forward(name) : Result{};
}

DECLSPEC void SDLCALL SDL_ResetHints(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_ResetHints");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC const char* SDLCALL SDL_GetHint(const char* name)
{
    static const auto forward = sdlFunction<const char*(SDLCALL*)(const char* name)>("SDL_GetHint");
    using Result = const char*;
    return forward != nullptr ? forward(name) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GetHintBoolean(const char* name, SDL_bool default_value)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(const char* name, SDL_bool default_value)>(
            "SDL_GetHintBoolean");
    using Result = SDL_bool;
    return forward != nullptr ? forward(name, default_value) : Result{};
}

DECLSPEC void SDLCALL SDL_AddHintCallback(const char* name, SDL_HintCallback callback,
                                          void* userdata)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(const char* name, SDL_HintCallback callback, void* userdata)>(
            "SDL_AddHintCallback");
    if (forward != nullptr) {
        forward(name, callback, userdata);
    }
}

DECLSPEC void SDLCALL SDL_DelHintCallback(const char* name, SDL_HintCallback callback,
                                          void* userdata)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(const char* name, SDL_HintCallback callback, void* userdata)>(
            "SDL_DelHintCallback");
    if (forward != nullptr) {
        forward(name, callback, userdata);
    }
}

DECLSPEC void SDLCALL SDL_ClearHints(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_ClearHints");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC void SDLCALL SDL_PumpEvents(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_PumpEvents");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC int SDLCALL SDL_PeepEvents(SDL_Event* events, int numevents, SDL_eventaction action,
                                    Uint32 minType, Uint32 maxType)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Event * events, int numevents, SDL_eventaction action,
                                  Uint32 minType, Uint32 maxType)>("SDL_PeepEvents");
    using Result = int;
    return forward != nullptr ? forward(events, numevents, action, minType, maxType) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_HasEvent(Uint32 type)
{
    static const auto forward = sdlFunction<SDL_bool(SDLCALL*)(Uint32 type)>("SDL_HasEvent");
    using Result = SDL_bool;
    return forward != nullptr ? forward(type) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_HasEvents(Uint32 minType, Uint32 maxType)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(Uint32 minType, Uint32 maxType)>("SDL_HasEvents");
    using Result = SDL_bool;
    return forward != nullptr ? forward(minType, maxType) : Result{};
}

DECLSPEC void SDLCALL SDL_FlushEvent(Uint32 type)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(Uint32 type)>("SDL_FlushEvent");
    if (forward != nullptr) {
        forward(type);
    }
}

DECLSPEC void SDLCALL SDL_FlushEvents(Uint32 minType, Uint32 maxType)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(Uint32 minType, Uint32 maxType)>("SDL_FlushEvents");
    if (forward != nullptr) {
        forward(minType, maxType);
    }
}

DECLSPEC int SDLCALL SDL_PollEvent(SDL_Event* event)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_Event * event)>("SDL_PollEvent");
    using Result = int;
    return forward != nullptr ? forward(event) : Result{};
}

DECLSPEC int SDLCALL SDL_WaitEvent(SDL_Event* event)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_Event * event)>("SDL_WaitEvent");
    using Result = int;
    return forward != nullptr ? forward(event) : Result{};
}

DECLSPEC int SDLCALL SDL_WaitEventTimeout(SDL_Event* event, int timeout)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Event * event, int timeout)>("SDL_WaitEventTimeout");
    using Result = int;
    return forward != nullptr ? forward(event, timeout) : Result{};
}

DECLSPEC int SDLCALL SDL_PushEvent(SDL_Event* event)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_Event * event)>("SDL_PushEvent");
    using Result = int;
    return forward != nullptr ? forward(event) : Result{};
}

DECLSPEC void SDLCALL SDL_SetEventFilter(SDL_EventFilter filter, void* userdata)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_EventFilter filter, void* userdata)>("SDL_SetEventFilter");
    if (forward != nullptr) {
        forward(filter, userdata);
    }
}

DECLSPEC SDL_bool SDLCALL SDL_GetEventFilter(SDL_EventFilter* filter, void** userdata)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_EventFilter * filter, void** userdata)>(
            "SDL_GetEventFilter");
    using Result = SDL_bool;
    return forward != nullptr ? forward(filter, userdata) : Result{};
}

DECLSPEC void SDLCALL SDL_AddEventWatch(SDL_EventFilter filter, void* userdata)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_EventFilter filter, void* userdata)>("SDL_AddEventWatch");
    if (forward != nullptr) {
        forward(filter, userdata);
    }
}

DECLSPEC void SDLCALL SDL_DelEventWatch(SDL_EventFilter filter, void* userdata)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_EventFilter filter, void* userdata)>("SDL_DelEventWatch");
    if (forward != nullptr) {
        forward(filter, userdata);
    }
}

DECLSPEC void SDLCALL SDL_FilterEvents(SDL_EventFilter filter, void* userdata)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_EventFilter filter, void* userdata)>("SDL_FilterEvents");
    if (forward != nullptr) {
        forward(filter, userdata);
    }
}

DECLSPEC Uint8 SDLCALL SDL_EventState(Uint32 type, int state)
{
    static const auto forward =
        sdlFunction<Uint8(SDLCALL*)(Uint32 type, int state)>("SDL_EventState");
    using Result = Uint8;
    return forward != nullptr ? forward(type, state) : Result{};
}

DECLSPEC Uint32 SDLCALL SDL_RegisterEvents(int numevents)
{
    static const auto forward = sdlFunction<Uint32(SDLCALL*)(int numevents)>("SDL_RegisterEvents");
    using Result = Uint32;
    return forward != nullptr ? forward(numevents) : Result{};
}

DECLSPEC void SDLCALL SDL_LockJoysticks(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_LockJoysticks");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC void SDLCALL SDL_UnlockJoysticks(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_UnlockJoysticks");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC int SDLCALL SDL_NumJoysticks(void)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(void)>("SDL_NumJoysticks");
    using Result = int;
    return forward != nullptr ? forward() : Result{};
}

DECLSPEC const char* SDLCALL SDL_JoystickNameForIndex(int device_index)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(int device_index)>("SDL_JoystickNameForIndex");
    using Result = const char*;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC const char* SDLCALL SDL_JoystickPathForIndex(int device_index)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(int device_index)>("SDL_JoystickPathForIndex");
    using Result = const char*;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickGetDevicePlayerIndex(int device_index)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(int device_index)>("SDL_JoystickGetDevicePlayerIndex");
    using Result = int;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC SDL_JoystickGUID SDLCALL SDL_JoystickGetDeviceGUID(int device_index)
{
    static const auto forward =
        sdlFunction<SDL_JoystickGUID(SDLCALL*)(int device_index)>("SDL_JoystickGetDeviceGUID");
    using Result = SDL_JoystickGUID;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_JoystickGetDeviceVendor(int device_index)
{
    static const auto forward =
        sdlFunction<Uint16(SDLCALL*)(int device_index)>("SDL_JoystickGetDeviceVendor");
    using Result = Uint16;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_JoystickGetDeviceProduct(int device_index)
{
    static const auto forward =
        sdlFunction<Uint16(SDLCALL*)(int device_index)>("SDL_JoystickGetDeviceProduct");
    using Result = Uint16;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_JoystickGetDeviceProductVersion(int device_index)
{
    static const auto forward =
        sdlFunction<Uint16(SDLCALL*)(int device_index)>("SDL_JoystickGetDeviceProductVersion");
    using Result = Uint16;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC SDL_JoystickType SDLCALL SDL_JoystickGetDeviceType(int device_index)
{
    static const auto forward =
        sdlFunction<SDL_JoystickType(SDLCALL*)(int device_index)>("SDL_JoystickGetDeviceType");
    using Result = SDL_JoystickType;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC SDL_JoystickID SDLCALL SDL_JoystickGetDeviceInstanceID(int device_index)
{
    static const auto forward =
        sdlFunction<SDL_JoystickID(SDLCALL*)(int device_index)>("SDL_JoystickGetDeviceInstanceID");
    using Result = SDL_JoystickID;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC SDL_Joystick* SDLCALL SDL_JoystickOpen(int device_index)
{
    static const auto forward =
        sdlFunction<SDL_Joystick*(SDLCALL*)(int device_index)>("SDL_JoystickOpen");
    using Result = SDL_Joystick*;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC SDL_Joystick* SDLCALL SDL_JoystickFromInstanceID(SDL_JoystickID instance_id)
{
    static const auto forward = sdlFunction<SDL_Joystick*(SDLCALL*)(SDL_JoystickID instance_id)>(
        "SDL_JoystickFromInstanceID");
    using Result = SDL_Joystick*;
    return forward != nullptr ? forward(instance_id) : Result{};
}

DECLSPEC SDL_Joystick* SDLCALL SDL_JoystickFromPlayerIndex(int player_index)
{
    static const auto forward =
        sdlFunction<SDL_Joystick*(SDLCALL*)(int player_index)>("SDL_JoystickFromPlayerIndex");
    using Result = SDL_Joystick*;
    return forward != nullptr ? forward(player_index) : Result{};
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

DECLSPEC int SDLCALL SDL_JoystickAttachVirtualEx(const SDL_VirtualJoystickDesc* desc)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(const SDL_VirtualJoystickDesc* desc)>(
        "SDL_JoystickAttachVirtualEx");
    using Result = int;
    return forward != nullptr ? forward(desc) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickDetachVirtual(int device_index)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(int device_index)>("SDL_JoystickDetachVirtual");
    using Result = int;
    return forward != nullptr ? forward(device_index) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_JoystickIsVirtual(int device_index)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(int device_index)>("SDL_JoystickIsVirtual");
    using Result = SDL_bool;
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

DECLSPEC int SDLCALL SDL_JoystickSetVirtualHat(SDL_Joystick* joystick, int hat, Uint8 value)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, int hat, Uint8 value)>(
            "SDL_JoystickSetVirtualHat");
    using Result = int;
    return forward != nullptr ? forward(joystick, hat, value) : Result{};
}

DECLSPEC const char* SDLCALL SDL_JoystickName(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickName");
    using Result = const char*;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC const char* SDLCALL SDL_JoystickPath(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickPath");
    using Result = const char*;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickGetPlayerIndex(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetPlayerIndex");
    using Result = int;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC void SDLCALL SDL_JoystickSetPlayerIndex(SDL_Joystick* joystick, int player_index)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_Joystick * joystick, int player_index)>(
            "SDL_JoystickSetPlayerIndex");
    if (forward != nullptr) {
        forward(joystick, player_index);
    }
}

DECLSPEC SDL_JoystickGUID SDLCALL SDL_JoystickGetGUID(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_JoystickGUID(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetGUID");
    using Result = SDL_JoystickGUID;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_JoystickGetVendor(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<Uint16(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetVendor");
    using Result = Uint16;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_JoystickGetProduct(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<Uint16(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetProduct");
    using Result = Uint16;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_JoystickGetProductVersion(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<Uint16(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetProductVersion");
    using Result = Uint16;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_JoystickGetFirmwareVersion(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<Uint16(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetFirmwareVersion");
    using Result = Uint16;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC const char* SDLCALL SDL_JoystickGetSerial(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetSerial");
    using Result = const char*;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC SDL_JoystickType SDLCALL SDL_JoystickGetType(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_JoystickType(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetType");
    using Result = SDL_JoystickType;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC void SDLCALL SDL_JoystickGetGUIDString(SDL_JoystickGUID guid, char* pszGUID, int cbGUID)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_JoystickGUID guid, char* pszGUID, int cbGUID)>(
            "SDL_JoystickGetGUIDString");
    if (forward != nullptr) {
        forward(guid, pszGUID, cbGUID);
    }
}

DECLSPEC SDL_JoystickGUID SDLCALL SDL_JoystickGetGUIDFromString(const char* pchGUID)
{
    static const auto forward = sdlFunction<SDL_JoystickGUID(SDLCALL*)(const char* pchGUID)>(
        "SDL_JoystickGetGUIDFromString");
    using Result = SDL_JoystickGUID;
    return forward != nullptr ? forward(pchGUID) : Result{};
}

DECLSPEC void SDLCALL SDL_GetJoystickGUIDInfo(SDL_JoystickGUID guid, Uint16* vendor,
                                              Uint16* product, Uint16* version, Uint16* crc16)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_JoystickGUID guid, Uint16 * vendor, Uint16 * product,
                                   Uint16 * version, Uint16 * crc16)>("SDL_GetJoystickGUIDInfo");
    if (forward != nullptr) {
        forward(guid, vendor, product, version, crc16);
    }
}

DECLSPEC SDL_bool SDLCALL SDL_JoystickGetAttached(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickGetAttached");
    using Result = SDL_bool;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_JoystickID(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickInstanceID");
    using Result = SDL_JoystickID;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickNumAxes(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickNumAxes");
    using Result = int;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickNumBalls(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickNumBalls");
    using Result = int;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickNumHats(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickNumHats");
    using Result = int;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickNumButtons(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickNumButtons");
    using Result = int;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC void SDLCALL SDL_JoystickUpdate(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_JoystickUpdate");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC int SDLCALL SDL_JoystickEventState(int state)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(int state)>("SDL_JoystickEventState");
    using Result = int;
    return forward != nullptr ? forward(state) : Result{};
}

DECLSPEC Sint16 SDLCALL SDL_JoystickGetAxis(SDL_Joystick* joystick, int axis)
{
    static const auto forward =
        sdlFunction<Sint16(SDLCALL*)(SDL_Joystick * joystick, int axis)>("SDL_JoystickGetAxis");
    using Result = Sint16;
    return forward != nullptr ? forward(joystick, axis) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_JoystickGetAxisInitialState(SDL_Joystick* joystick, int axis,
                                                          Sint16* state)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_Joystick * joystick, int axis, Sint16* state)>(
            "SDL_JoystickGetAxisInitialState");
    using Result = SDL_bool;
    return forward != nullptr ? forward(joystick, axis, state) : Result{};
}

DECLSPEC Uint8 SDLCALL SDL_JoystickGetHat(SDL_Joystick* joystick, int hat)
{
    static const auto forward =
        sdlFunction<Uint8(SDLCALL*)(SDL_Joystick * joystick, int hat)>("SDL_JoystickGetHat");
    using Result = Uint8;
    return forward != nullptr ? forward(joystick, hat) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickGetBall(SDL_Joystick* joystick, int ball, int* dx, int* dy)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, int ball, int* dx, int* dy)>(
            "SDL_JoystickGetBall");
    using Result = int;
    return forward != nullptr ? forward(joystick, ball, dx, dy) : Result{};
}

DECLSPEC Uint8 SDLCALL SDL_JoystickGetButton(SDL_Joystick* joystick, int button)
{
    static const auto forward =
        sdlFunction<Uint8(SDLCALL*)(SDL_Joystick * joystick, int button)>("SDL_JoystickGetButton");
    using Result = Uint8;
    return forward != nullptr ? forward(joystick, button) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickRumble(SDL_Joystick* joystick, Uint16 low_frequency_rumble,
                                        Uint16 high_frequency_rumble, Uint32 duration_ms)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, Uint16 low_frequency_rumble,
                                  Uint16 high_frequency_rumble, Uint32 duration_ms)>(
            "SDL_JoystickRumble");
    using Result = int;
    return forward != nullptr
               ? forward(joystick, low_frequency_rumble, high_frequency_rumble, duration_ms)
               : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickRumbleTriggers(SDL_Joystick* joystick, Uint16 left_rumble,
                                                Uint16 right_rumble, Uint32 duration_ms)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, Uint16 left_rumble, Uint16 right_rumble,
                                  Uint32 duration_ms)>("SDL_JoystickRumbleTriggers");
    using Result = int;
    return forward != nullptr ? forward(joystick, left_rumble, right_rumble, duration_ms)
                              : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_JoystickHasLED(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickHasLED");
    using Result = SDL_bool;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_JoystickHasRumble(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickHasRumble");
    using Result = SDL_bool;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_JoystickHasRumbleTriggers(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickHasRumbleTriggers");
    using Result = SDL_bool;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickSetLED(SDL_Joystick* joystick, Uint8 red, Uint8 green, Uint8 blue)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, Uint8 red, Uint8 green, Uint8 blue)>(
            "SDL_JoystickSetLED");
    using Result = int;
    return forward != nullptr ? forward(joystick, red, green, blue) : Result{};
}

DECLSPEC int SDLCALL SDL_JoystickSendEffect(SDL_Joystick* joystick, const void* data, int size)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_Joystick * joystick, const void* data, int size)>(
            "SDL_JoystickSendEffect");
    using Result = int;
    return forward != nullptr ? forward(joystick, data, size) : Result{};
}

DECLSPEC void SDLCALL SDL_JoystickClose(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_Joystick * joystick)>("SDL_JoystickClose");
    if (forward != nullptr) {
        forward(joystick);
    }
}

DECLSPEC SDL_JoystickPowerLevel SDLCALL SDL_JoystickCurrentPowerLevel(SDL_Joystick* joystick)
{
    static const auto forward =
        sdlFunction<SDL_JoystickPowerLevel(SDLCALL*)(SDL_Joystick * joystick)>(
            "SDL_JoystickCurrentPowerLevel");
    using Result = SDL_JoystickPowerLevel;
    return forward != nullptr ? forward(joystick) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerAddMappingsFromRW(SDL_RWops* rw, int freerw)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_RWops * rw, int freerw)>(
        "SDL_GameControllerAddMappingsFromRW");
    using Result = int;
    return forward != nullptr ? forward(rw, freerw) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerAddMapping(const char* mappingString)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(const char* mappingString)>("SDL_GameControllerAddMapping");
    using Result = int;
    return forward != nullptr ? forward(mappingString) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerNumMappings(void)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(void)>("SDL_GameControllerNumMappings");
    using Result = int;
    return forward != nullptr ? forward() : Result{};
}

DECLSPEC char* SDLCALL SDL_GameControllerMappingForIndex(int mapping_index)
{
    static const auto forward =
        sdlFunction<char*(SDLCALL*)(int mapping_index)>("SDL_GameControllerMappingForIndex");
    using Result = char*;
    return forward != nullptr ? forward(mapping_index) : Result{};
}

DECLSPEC char* SDLCALL SDL_GameControllerMappingForGUID(SDL_JoystickGUID guid)
{
    static const auto forward =
        sdlFunction<char*(SDLCALL*)(SDL_JoystickGUID guid)>("SDL_GameControllerMappingForGUID");
    using Result = char*;
    return forward != nullptr ? forward(guid) : Result{};
}

DECLSPEC char* SDLCALL SDL_GameControllerMapping(SDL_GameController* gamecontroller)
{
    static const auto forward = sdlFunction<char*(SDLCALL*)(SDL_GameController * gamecontroller)>(
        "SDL_GameControllerMapping");
    using Result = char*;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_IsGameController(int joystick_index)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(int joystick_index)>("SDL_IsGameController");
    using Result = SDL_bool;
    return forward != nullptr ? forward(joystick_index) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerNameForIndex(int joystick_index)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(int joystick_index)>("SDL_GameControllerNameForIndex");
    using Result = const char*;
    return forward != nullptr ? forward(joystick_index) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerPathForIndex(int joystick_index)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(int joystick_index)>("SDL_GameControllerPathForIndex");
    using Result = const char*;
    return forward != nullptr ? forward(joystick_index) : Result{};
}

DECLSPEC SDL_GameControllerType SDLCALL SDL_GameControllerTypeForIndex(int joystick_index)
{
    static const auto forward = sdlFunction<SDL_GameControllerType(SDLCALL*)(int joystick_index)>(
        "SDL_GameControllerTypeForIndex");
    using Result = SDL_GameControllerType;
    return forward != nullptr ? forward(joystick_index) : Result{};
}

DECLSPEC char* SDLCALL SDL_GameControllerMappingForDeviceIndex(int joystick_index)
{
    static const auto forward =
        sdlFunction<char*(SDLCALL*)(int joystick_index)>("SDL_GameControllerMappingForDeviceIndex");
    using Result = char*;
    return forward != nullptr ? forward(joystick_index) : Result{};
}

DECLSPEC SDL_GameController* SDLCALL SDL_GameControllerOpen(int joystick_index)
{
    static const auto forward =
        sdlFunction<SDL_GameController*(SDLCALL*)(int joystick_index)>("SDL_GameControllerOpen");
    using Result = SDL_GameController*;
    return forward != nullptr ? forward(joystick_index) : Result{};
}

DECLSPEC SDL_GameController* SDLCALL SDL_GameControllerFromInstanceID(SDL_JoystickID joyid)
{
    static const auto forward = sdlFunction<SDL_GameController*(SDLCALL*)(SDL_JoystickID joyid)>(
        "SDL_GameControllerFromInstanceID");
    using Result = SDL_GameController*;
    return forward != nullptr ? forward(joyid) : Result{};
}

DECLSPEC SDL_GameController* SDLCALL SDL_GameControllerFromPlayerIndex(int player_index)
{
    static const auto forward = sdlFunction<SDL_GameController*(SDLCALL*)(int player_index)>(
        "SDL_GameControllerFromPlayerIndex");
    using Result = SDL_GameController*;
    return forward != nullptr ? forward(player_index) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerName(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerName");
    using Result = const char*;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerPath(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerPath");
    using Result = const char*;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC SDL_GameControllerType SDLCALL
SDL_GameControllerGetType(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<SDL_GameControllerType(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerGetType");
    using Result = SDL_GameControllerType;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerGetPlayerIndex(SDL_GameController* gamecontroller)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller)>(
        "SDL_GameControllerGetPlayerIndex");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC void SDLCALL SDL_GameControllerSetPlayerIndex(SDL_GameController* gamecontroller,
                                                       int player_index)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_GameController * gamecontroller, int player_index)>(
            "SDL_GameControllerSetPlayerIndex");
    if (forward != nullptr) {
        forward(gamecontroller, player_index);
    }
}

DECLSPEC Uint16 SDLCALL SDL_GameControllerGetVendor(SDL_GameController* gamecontroller)
{
    static const auto forward = sdlFunction<Uint16(SDLCALL*)(SDL_GameController * gamecontroller)>(
        "SDL_GameControllerGetVendor");
    using Result = Uint16;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_GameControllerGetProduct(SDL_GameController* gamecontroller)
{
    static const auto forward = sdlFunction<Uint16(SDLCALL*)(SDL_GameController * gamecontroller)>(
        "SDL_GameControllerGetProduct");
    using Result = Uint16;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_GameControllerGetProductVersion(SDL_GameController* gamecontroller)
{
    static const auto forward = sdlFunction<Uint16(SDLCALL*)(SDL_GameController * gamecontroller)>(
        "SDL_GameControllerGetProductVersion");
    using Result = Uint16;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC Uint16 SDLCALL SDL_GameControllerGetFirmwareVersion(SDL_GameController* gamecontroller)
{
    static const auto forward = sdlFunction<Uint16(SDLCALL*)(SDL_GameController * gamecontroller)>(
        "SDL_GameControllerGetFirmwareVersion");
    using Result = Uint16;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerGetSerial(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<const char*(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerGetSerial");
    using Result = const char*;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerGetAttached(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerGetAttached");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC SDL_Joystick* SDLCALL SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<SDL_Joystick*(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerGetJoystick");
    using Result = SDL_Joystick*;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerEventState(int state)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(int state)>("SDL_GameControllerEventState");
    using Result = int;
    return forward != nullptr ? forward(state) : Result{};
}

DECLSPEC void SDLCALL SDL_GameControllerUpdate(void)
{
    static const auto forward = sdlFunction<void(SDLCALL*)(void)>("SDL_GameControllerUpdate");
    if (forward != nullptr) {
        forward();
    }
}

DECLSPEC SDL_GameControllerAxis SDLCALL SDL_GameControllerGetAxisFromString(const char* str)
{
    static const auto forward = sdlFunction<SDL_GameControllerAxis(SDLCALL*)(const char* str)>(
        "SDL_GameControllerGetAxisFromString");
    using Result = SDL_GameControllerAxis;
    return forward != nullptr ? forward(str) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis axis)
{
    static const auto forward = sdlFunction<const char*(SDLCALL*)(SDL_GameControllerAxis axis)>(
        "SDL_GameControllerGetStringForAxis");
    using Result = const char*;
    return forward != nullptr ? forward(axis) : Result{};
}

DECLSPEC SDL_GameControllerButtonBind SDLCALL
SDL_GameControllerGetBindForAxis(SDL_GameController* gamecontroller, SDL_GameControllerAxis axis)
{
    static const auto forward = sdlFunction<SDL_GameControllerButtonBind(SDLCALL*)(
        SDL_GameController * gamecontroller, SDL_GameControllerAxis axis)>(
        "SDL_GameControllerGetBindForAxis");
    using Result = SDL_GameControllerButtonBind;
    return forward != nullptr ? forward(gamecontroller, axis) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerHasAxis(SDL_GameController* gamecontroller,
                                                    SDL_GameControllerAxis axis)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller,
                                       SDL_GameControllerAxis axis)>("SDL_GameControllerHasAxis");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller, axis) : Result{};
}

DECLSPEC Sint16 SDLCALL SDL_GameControllerGetAxis(SDL_GameController* gamecontroller,
                                                  SDL_GameControllerAxis axis)
{
    static const auto forward =
        sdlFunction<Sint16(SDLCALL*)(SDL_GameController * gamecontroller,
                                     SDL_GameControllerAxis axis)>("SDL_GameControllerGetAxis");
    using Result = Sint16;
    return forward != nullptr ? forward(gamecontroller, axis) : Result{};
}

DECLSPEC SDL_GameControllerButton SDLCALL SDL_GameControllerGetButtonFromString(const char* str)
{
    static const auto forward = sdlFunction<SDL_GameControllerButton(SDLCALL*)(const char* str)>(
        "SDL_GameControllerGetButtonFromString");
    using Result = SDL_GameControllerButton;
    return forward != nullptr ? forward(str) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerGetStringForButton(SDL_GameControllerButton button)
{
    static const auto forward = sdlFunction<const char*(SDLCALL*)(SDL_GameControllerButton button)>(
        "SDL_GameControllerGetStringForButton");
    using Result = const char*;
    return forward != nullptr ? forward(button) : Result{};
}

DECLSPEC SDL_GameControllerButtonBind SDLCALL SDL_GameControllerGetBindForButton(
    SDL_GameController* gamecontroller, SDL_GameControllerButton button)
{
    static const auto forward = sdlFunction<SDL_GameControllerButtonBind(SDLCALL*)(
        SDL_GameController * gamecontroller, SDL_GameControllerButton button)>(
        "SDL_GameControllerGetBindForButton");
    using Result = SDL_GameControllerButtonBind;
    return forward != nullptr ? forward(gamecontroller, button) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerHasButton(SDL_GameController* gamecontroller,
                                                      SDL_GameControllerButton button)
{
    static const auto forward = sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller,
                                                               SDL_GameControllerButton button)>(
        "SDL_GameControllerHasButton");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller, button) : Result{};
}

DECLSPEC Uint8 SDLCALL SDL_GameControllerGetButton(SDL_GameController* gamecontroller,
                                                   SDL_GameControllerButton button)
{
    static const auto forward = sdlFunction<Uint8(SDLCALL*)(SDL_GameController * gamecontroller,
                                                            SDL_GameControllerButton button)>(
        "SDL_GameControllerGetButton");
    using Result = Uint8;
    return forward != nullptr ? forward(gamecontroller, button) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerGetNumTouchpads(SDL_GameController* gamecontroller)
{
    static const auto forward = sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller)>(
        "SDL_GameControllerGetNumTouchpads");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerGetNumTouchpadFingers(SDL_GameController* gamecontroller,
                                                             int touchpad)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, int touchpad)>(
            "SDL_GameControllerGetNumTouchpadFingers");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, touchpad) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerGetTouchpadFinger(SDL_GameController* gamecontroller,
                                                         int touchpad, int finger, Uint8* state,
                                                         float* x, float* y, float* pressure)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, int touchpad, int finger,
                                  Uint8* state, float* x, float* y, float* pressure)>(
            "SDL_GameControllerGetTouchpadFinger");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, touchpad, finger, state, x, y, pressure)
                              : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerHasSensor(SDL_GameController* gamecontroller,
                                                      SDL_SensorType type)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller, SDL_SensorType type)>(
            "SDL_GameControllerHasSensor");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller, type) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerSetSensorEnabled(SDL_GameController* gamecontroller,
                                                        SDL_SensorType type, SDL_bool enabled)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, SDL_SensorType type,
                                  SDL_bool enabled)>("SDL_GameControllerSetSensorEnabled");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, type, enabled) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerIsSensorEnabled(SDL_GameController* gamecontroller,
                                                            SDL_SensorType type)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller, SDL_SensorType type)>(
            "SDL_GameControllerIsSensorEnabled");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller, type) : Result{};
}

DECLSPEC float SDLCALL SDL_GameControllerGetSensorDataRate(SDL_GameController* gamecontroller,
                                                           SDL_SensorType type)
{
    static const auto forward =
        sdlFunction<float(SDLCALL*)(SDL_GameController * gamecontroller, SDL_SensorType type)>(
            "SDL_GameControllerGetSensorDataRate");
    using Result = float;
    return forward != nullptr ? forward(gamecontroller, type) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerGetSensorData(SDL_GameController* gamecontroller,
                                                     SDL_SensorType type, float* data,
                                                     int num_values)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, SDL_SensorType type,
                                  float* data, int num_values)>("SDL_GameControllerGetSensorData");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, type, data, num_values) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerGetSensorDataWithTimestamp(
    SDL_GameController* gamecontroller, SDL_SensorType type, Uint64* timestamp, float* data,
    int num_values)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, SDL_SensorType type,
                                  Uint64 * timestamp, float* data, int num_values)>(
            "SDL_GameControllerGetSensorDataWithTimestamp");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, type, timestamp, data, num_values)
                              : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerRumble(SDL_GameController* gamecontroller,
                                              Uint16 low_frequency_rumble,
                                              Uint16 high_frequency_rumble, Uint32 duration_ms)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, Uint16 low_frequency_rumble,
                                  Uint16 high_frequency_rumble, Uint32 duration_ms)>(
            "SDL_GameControllerRumble");
    using Result = int;
    return forward != nullptr
               ? forward(gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms)
               : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerRumbleTriggers(SDL_GameController* gamecontroller,
                                                      Uint16 left_rumble, Uint16 right_rumble,
                                                      Uint32 duration_ms)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, Uint16 left_rumble,
                                  Uint16 right_rumble, Uint32 duration_ms)>(
            "SDL_GameControllerRumbleTriggers");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, left_rumble, right_rumble, duration_ms)
                              : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerHasLED(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerHasLED");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerHasRumble(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerHasRumble");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC SDL_bool SDLCALL SDL_GameControllerHasRumbleTriggers(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<SDL_bool(SDLCALL*)(SDL_GameController * gamecontroller)>(
            "SDL_GameControllerHasRumbleTriggers");
    using Result = SDL_bool;
    return forward != nullptr ? forward(gamecontroller) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerSetLED(SDL_GameController* gamecontroller, Uint8 red,
                                              Uint8 green, Uint8 blue)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, Uint8 red, Uint8 green,
                                  Uint8 blue)>("SDL_GameControllerSetLED");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, red, green, blue) : Result{};
}

DECLSPEC int SDLCALL SDL_GameControllerSendEffect(SDL_GameController* gamecontroller,
                                                  const void* data, int size)
{
    static const auto forward =
        sdlFunction<int(SDLCALL*)(SDL_GameController * gamecontroller, const void* data, int size)>(
            "SDL_GameControllerSendEffect");
    using Result = int;
    return forward != nullptr ? forward(gamecontroller, data, size) : Result{};
}

DECLSPEC void SDLCALL SDL_GameControllerClose(SDL_GameController* gamecontroller)
{
    static const auto forward =
        sdlFunction<void(SDLCALL*)(SDL_GameController * gamecontroller)>("SDL_GameControllerClose");
    if (forward != nullptr) {
        forward(gamecontroller);
    }
}

DECLSPEC const char* SDLCALL SDL_GameControllerGetAppleSFSymbolsNameForButton(
    SDL_GameController* gamecontroller, SDL_GameControllerButton button)
{
    static const auto forward = sdlFunction<const char*(
        SDLCALL*)(SDL_GameController * gamecontroller, SDL_GameControllerButton button)>(
        "SDL_GameControllerGetAppleSFSymbolsNameForButton");
    using Result = const char*;
    return forward != nullptr ? forward(gamecontroller, button) : Result{};
}

DECLSPEC const char* SDLCALL SDL_GameControllerGetAppleSFSymbolsNameForAxis(
    SDL_GameController* gamecontroller, SDL_GameControllerAxis axis)
{
    static const auto forward = sdlFunction<const char*(
        SDLCALL*)(SDL_GameController * gamecontroller, SDL_GameControllerAxis axis)>(
        "SDL_GameControllerGetAppleSFSymbolsNameForAxis");
    using Result = const char*;
    return forward != nullptr ? forward(gamecontroller, axis) : Result{};
}

} // extern "C"
