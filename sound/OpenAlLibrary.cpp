// OpenAL Soft, loaded when the game first opens its sound device rather than when the
// program starts, so --help, --version, the runs without a window and those without sound
// never load it or the sound system under it. The OpenAL functions the program calls forward
// to the library's own (a new call fails to link until it gets a forwarder here); without the
// library no device opens, and any other call does nothing and gives zero.

#include <AL/al.h>
#include <AL/alc.h>

#include <dlfcn.h>

namespace {

void* openAlLibrary()
{
    static void* const library = [] {
        void* handle = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        return handle != nullptr ? handle : dlopen("libopenal.so", RTLD_NOW | RTLD_LOCAL);
    }();
    return library;
}

template <typename Function> Function openAlFunction(const char* name)
{
    void* library = openAlLibrary();
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

} // namespace

extern "C" {

AL_API ALenum AL_APIENTRY alGetError(void)
{
    static const auto forward = openAlFunction<ALenum(AL_APIENTRY*)(void)>("alGetError");
    using Result = ALenum;
    return forward != nullptr ? forward() : Result{};
}

AL_API void AL_APIENTRY alListenerf(ALenum param, ALfloat value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALfloat value)>("alListenerf");
    if (forward != nullptr) {
        forward(param, value);
    }
}

AL_API void AL_APIENTRY alGetListenerf(ALenum param, ALfloat* value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALfloat * value)>("alGetListenerf");
    if (forward != nullptr) {
        forward(param, value);
    }
}

AL_API void AL_APIENTRY alGenSources(ALsizei n, ALuint* sources)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, ALuint * sources)>("alGenSources");
    if (forward != nullptr) {
        forward(n, sources);
    }
}

AL_API void AL_APIENTRY alDeleteSources(ALsizei n, const ALuint* sources)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, const ALuint* sources)>("alDeleteSources");
    if (forward != nullptr) {
        forward(n, sources);
    }
}

AL_API void AL_APIENTRY alSourcef(ALuint source, ALenum param, ALfloat value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALfloat value)>("alSourcef");
    if (forward != nullptr) {
        forward(source, param, value);
    }
}

AL_API void AL_APIENTRY alSource3f(ALuint source, ALenum param, ALfloat value1, ALfloat value2,
                                   ALfloat value3)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(
        ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3)>("alSource3f");
    if (forward != nullptr) {
        forward(source, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alSourcei(ALuint source, ALenum param, ALint value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALint value)>("alSourcei");
    if (forward != nullptr) {
        forward(source, param, value);
    }
}

AL_API void AL_APIENTRY alGetSourcef(ALuint source, ALenum param, ALfloat* value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALfloat * value)>(
            "alGetSourcef");
    if (forward != nullptr) {
        forward(source, param, value);
    }
}

AL_API void AL_APIENTRY alGetSourcei(ALuint source, ALenum param, ALint* value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALint * value)>(
            "alGetSourcei");
    if (forward != nullptr) {
        forward(source, param, value);
    }
}

AL_API void AL_APIENTRY alSourcePlay(ALuint source)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(ALuint source)>("alSourcePlay");
    if (forward != nullptr) {
        forward(source);
    }
}

AL_API void AL_APIENTRY alSourceStop(ALuint source)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(ALuint source)>("alSourceStop");
    if (forward != nullptr) {
        forward(source);
    }
}

AL_API void AL_APIENTRY alSourcePause(ALuint source)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(ALuint source)>("alSourcePause");
    if (forward != nullptr) {
        forward(source);
    }
}

AL_API void AL_APIENTRY alGenBuffers(ALsizei n, ALuint* buffers)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, ALuint * buffers)>("alGenBuffers");
    if (forward != nullptr) {
        forward(n, buffers);
    }
}

AL_API void AL_APIENTRY alDeleteBuffers(ALsizei n, const ALuint* buffers)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, const ALuint* buffers)>("alDeleteBuffers");
    if (forward != nullptr) {
        forward(n, buffers);
    }
}

AL_API void AL_APIENTRY alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size,
                                     ALsizei freq)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum format, const ALvoid* data,
                                          ALsizei size, ALsizei freq)>("alBufferData");
    if (forward != nullptr) {
        forward(buffer, format, data, size, freq);
    }
}

AL_API void AL_APIENTRY alGetBufferi(ALuint buffer, ALenum param, ALint* value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALint * value)>(
            "alGetBufferi");
    if (forward != nullptr) {
        forward(buffer, param, value);
    }
}

ALC_API ALCcontext* ALC_APIENTRY alcCreateContext(ALCdevice* device, const ALCint* attrlist)
{
    static const auto forward =
        openAlFunction<ALCcontext*(ALC_APIENTRY*)(ALCdevice * device, const ALCint* attrlist)>(
            "alcCreateContext");
    using Result = ALCcontext*;
    return forward != nullptr ? forward(device, attrlist) : Result{};
}

ALC_API ALCboolean ALC_APIENTRY alcMakeContextCurrent(ALCcontext* context)
{
    static const auto forward =
        openAlFunction<ALCboolean(ALC_APIENTRY*)(ALCcontext * context)>("alcMakeContextCurrent");
    using Result = ALCboolean;
    return forward != nullptr ? forward(context) : Result{};
}

ALC_API void ALC_APIENTRY alcDestroyContext(ALCcontext* context)
{
    static const auto forward =
        openAlFunction<void(ALC_APIENTRY*)(ALCcontext * context)>("alcDestroyContext");
    if (forward != nullptr) {
        forward(context);
    }
}

ALC_API ALCcontext* ALC_APIENTRY alcGetCurrentContext(void)
{
    static const auto forward =
        openAlFunction<ALCcontext*(ALC_APIENTRY*)(void)>("alcGetCurrentContext");
    using Result = ALCcontext*;
    return forward != nullptr ? forward() : Result{};
}

ALC_API ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* devicename)
{
    static const auto forward =
        openAlFunction<ALCdevice*(ALC_APIENTRY*)(const ALCchar* devicename)>("alcOpenDevice");
    using Result = ALCdevice*;
    return forward != nullptr ? forward(devicename) : Result{};
}

ALC_API ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice* device)
{
    static const auto forward =
        openAlFunction<ALCboolean(ALC_APIENTRY*)(ALCdevice * device)>("alcCloseDevice");
    using Result = ALCboolean;
    return forward != nullptr ? forward(device) : Result{};
}

} // extern "C"
