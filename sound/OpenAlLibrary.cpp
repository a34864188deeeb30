// OpenAL Soft, loaded when the game first opens its sound device rather than when the
// program starts, so --help, --version, the runs without a window and those without sound
// never load it or the sound system under it. Every function of the OpenAL 1.1 and ALC
// interfaces forwards to the library's own; without the library no device opens, and any
// other call does nothing and gives zero.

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

AL_API void AL_APIENTRY alDopplerFactor(ALfloat value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALfloat value)>("alDopplerFactor");
    if (forward != nullptr) {
        forward(value);
    }
}

AL_API void AL_APIENTRY alDopplerVelocity(ALfloat value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALfloat value)>("alDopplerVelocity");
    if (forward != nullptr) {
        forward(value);
    }
}

AL_API void AL_APIENTRY alSpeedOfSound(ALfloat value)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(ALfloat value)>("alSpeedOfSound");
    if (forward != nullptr) {
        forward(value);
    }
}

AL_API void AL_APIENTRY alDistanceModel(ALenum distanceModel)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum distanceModel)>("alDistanceModel");
    if (forward != nullptr) {
        forward(distanceModel);
    }
}

AL_API void AL_APIENTRY alEnable(ALenum capability)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(ALenum capability)>("alEnable");
    if (forward != nullptr) {
        forward(capability);
    }
}

AL_API void AL_APIENTRY alDisable(ALenum capability)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(ALenum capability)>("alDisable");
    if (forward != nullptr) {
        forward(capability);
    }
}

AL_API ALboolean AL_APIENTRY alIsEnabled(ALenum capability)
{
    static const auto forward =
        openAlFunction<ALboolean(AL_APIENTRY*)(ALenum capability)>("alIsEnabled");
    using Result = ALboolean;
    return forward != nullptr ? forward(capability) : Result{};
}

AL_API const ALchar* AL_APIENTRY alGetString(ALenum param)
{
    static const auto forward =
        openAlFunction<const ALchar*(AL_APIENTRY*)(ALenum param)>("alGetString");
    using Result = const ALchar*;
    return forward != nullptr ? forward(param) : Result{};
}

AL_API void AL_APIENTRY alGetBooleanv(ALenum param, ALboolean* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALboolean * values)>("alGetBooleanv");
    if (forward != nullptr) {
        forward(param, values);
    }
}

AL_API void AL_APIENTRY alGetIntegerv(ALenum param, ALint* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALint * values)>("alGetIntegerv");
    if (forward != nullptr) {
        forward(param, values);
    }
}

AL_API void AL_APIENTRY alGetFloatv(ALenum param, ALfloat* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALfloat * values)>("alGetFloatv");
    if (forward != nullptr) {
        forward(param, values);
    }
}

AL_API void AL_APIENTRY alGetDoublev(ALenum param, ALdouble* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALdouble * values)>("alGetDoublev");
    if (forward != nullptr) {
        forward(param, values);
    }
}

AL_API ALboolean AL_APIENTRY alGetBoolean(ALenum param)
{
    static const auto forward =
        openAlFunction<ALboolean(AL_APIENTRY*)(ALenum param)>("alGetBoolean");
    using Result = ALboolean;
    return forward != nullptr ? forward(param) : Result{};
}

AL_API ALint AL_APIENTRY alGetInteger(ALenum param)
{
    static const auto forward = openAlFunction<ALint(AL_APIENTRY*)(ALenum param)>("alGetInteger");
    using Result = ALint;
    return forward != nullptr ? forward(param) : Result{};
}

AL_API ALfloat AL_APIENTRY alGetFloat(ALenum param)
{
    static const auto forward = openAlFunction<ALfloat(AL_APIENTRY*)(ALenum param)>("alGetFloat");
    using Result = ALfloat;
    return forward != nullptr ? forward(param) : Result{};
}

AL_API ALdouble AL_APIENTRY alGetDouble(ALenum param)
{
    static const auto forward = openAlFunction<ALdouble(AL_APIENTRY*)(ALenum param)>("alGetDouble");
    using Result = ALdouble;
    return forward != nullptr ? forward(param) : Result{};
}

AL_API ALenum AL_APIENTRY alGetError(void)
{
    static const auto forward = openAlFunction<ALenum(AL_APIENTRY*)(void)>("alGetError");
    using Result = ALenum;
    return forward != nullptr ? forward() : Result{};
}

AL_API ALboolean AL_APIENTRY alIsExtensionPresent(const ALchar* extname)
{
    static const auto forward =
        openAlFunction<ALboolean(AL_APIENTRY*)(const ALchar* extname)>("alIsExtensionPresent");
    using Result = ALboolean;
    return forward != nullptr ? forward(extname) : Result{};
}

AL_API void* AL_APIENTRY alGetProcAddress(const ALchar* fname)
{
    static const auto forward =
        openAlFunction<void*(AL_APIENTRY*)(const ALchar* fname)>("alGetProcAddress");
    using Result = void*;
    return forward != nullptr ? forward(fname) : Result{};
}

AL_API ALenum AL_APIENTRY alGetEnumValue(const ALchar* ename)
{
    static const auto forward =
        openAlFunction<ALenum(AL_APIENTRY*)(const ALchar* ename)>("alGetEnumValue");
    using Result = ALenum;
    return forward != nullptr ? forward(ename) : Result{};
}

AL_API void AL_APIENTRY alListenerf(ALenum param, ALfloat value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALfloat value)>("alListenerf");
    if (forward != nullptr) {
        forward(param, value);
    }
}

AL_API void AL_APIENTRY alListener3f(ALenum param, ALfloat value1, ALfloat value2, ALfloat value3)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(
        ALenum param, ALfloat value1, ALfloat value2, ALfloat value3)>("alListener3f");
    if (forward != nullptr) {
        forward(param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alListenerfv(ALenum param, const ALfloat* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, const ALfloat* values)>("alListenerfv");
    if (forward != nullptr) {
        forward(param, values);
    }
}

AL_API void AL_APIENTRY alListeneri(ALenum param, ALint value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALint value)>("alListeneri");
    if (forward != nullptr) {
        forward(param, value);
    }
}

AL_API void AL_APIENTRY alListener3i(ALenum param, ALint value1, ALint value2, ALint value3)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALint value1, ALint value2, ALint value3)>(
            "alListener3i");
    if (forward != nullptr) {
        forward(param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alListeneriv(ALenum param, const ALint* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, const ALint* values)>("alListeneriv");
    if (forward != nullptr) {
        forward(param, values);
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

AL_API void AL_APIENTRY alGetListener3f(ALenum param, ALfloat* value1, ALfloat* value2,
                                        ALfloat* value3)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(
        ALenum param, ALfloat * value1, ALfloat * value2, ALfloat * value3)>("alGetListener3f");
    if (forward != nullptr) {
        forward(param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alGetListenerfv(ALenum param, ALfloat* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALfloat * values)>("alGetListenerfv");
    if (forward != nullptr) {
        forward(param, values);
    }
}

AL_API void AL_APIENTRY alGetListeneri(ALenum param, ALint* value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALint * value)>("alGetListeneri");
    if (forward != nullptr) {
        forward(param, value);
    }
}

AL_API void AL_APIENTRY alGetListener3i(ALenum param, ALint* value1, ALint* value2, ALint* value3)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(
        ALenum param, ALint * value1, ALint * value2, ALint * value3)>("alGetListener3i");
    if (forward != nullptr) {
        forward(param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alGetListeneriv(ALenum param, ALint* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALenum param, ALint * values)>("alGetListeneriv");
    if (forward != nullptr) {
        forward(param, values);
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

AL_API ALboolean AL_APIENTRY alIsSource(ALuint source)
{
    static const auto forward =
        openAlFunction<ALboolean(AL_APIENTRY*)(ALuint source)>("alIsSource");
    using Result = ALboolean;
    return forward != nullptr ? forward(source) : Result{};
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

AL_API void AL_APIENTRY alSourcefv(ALuint source, ALenum param, const ALfloat* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, const ALfloat* values)>(
            "alSourcefv");
    if (forward != nullptr) {
        forward(source, param, values);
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

AL_API void AL_APIENTRY alSource3i(ALuint source, ALenum param, ALint value1, ALint value2,
                                   ALint value3)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(
        ALuint source, ALenum param, ALint value1, ALint value2, ALint value3)>("alSource3i");
    if (forward != nullptr) {
        forward(source, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alSourceiv(ALuint source, ALenum param, const ALint* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, const ALint* values)>(
            "alSourceiv");
    if (forward != nullptr) {
        forward(source, param, values);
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

AL_API void AL_APIENTRY alGetSource3f(ALuint source, ALenum param, ALfloat* value1, ALfloat* value2,
                                      ALfloat* value3)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALfloat * value1,
                                          ALfloat * value2, ALfloat * value3)>("alGetSource3f");
    if (forward != nullptr) {
        forward(source, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alGetSourcefv(ALuint source, ALenum param, ALfloat* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALfloat * values)>(
            "alGetSourcefv");
    if (forward != nullptr) {
        forward(source, param, values);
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

AL_API void AL_APIENTRY alGetSource3i(ALuint source, ALenum param, ALint* value1, ALint* value2,
                                      ALint* value3)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALint * value1,
                                          ALint * value2, ALint * value3)>("alGetSource3i");
    if (forward != nullptr) {
        forward(source, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alGetSourceiv(ALuint source, ALenum param, ALint* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALenum param, ALint * values)>(
            "alGetSourceiv");
    if (forward != nullptr) {
        forward(source, param, values);
    }
}

AL_API void AL_APIENTRY alSourcePlayv(ALsizei n, const ALuint* sources)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, const ALuint* sources)>("alSourcePlayv");
    if (forward != nullptr) {
        forward(n, sources);
    }
}

AL_API void AL_APIENTRY alSourceStopv(ALsizei n, const ALuint* sources)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, const ALuint* sources)>("alSourceStopv");
    if (forward != nullptr) {
        forward(n, sources);
    }
}

AL_API void AL_APIENTRY alSourceRewindv(ALsizei n, const ALuint* sources)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, const ALuint* sources)>("alSourceRewindv");
    if (forward != nullptr) {
        forward(n, sources);
    }
}

AL_API void AL_APIENTRY alSourcePausev(ALsizei n, const ALuint* sources)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALsizei n, const ALuint* sources)>("alSourcePausev");
    if (forward != nullptr) {
        forward(n, sources);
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

AL_API void AL_APIENTRY alSourceRewind(ALuint source)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(ALuint source)>("alSourceRewind");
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

AL_API void AL_APIENTRY alSourceQueueBuffers(ALuint source, ALsizei nb, const ALuint* buffers)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALsizei nb, const ALuint* buffers)>(
            "alSourceQueueBuffers");
    if (forward != nullptr) {
        forward(source, nb, buffers);
    }
}

AL_API void AL_APIENTRY alSourceUnqueueBuffers(ALuint source, ALsizei nb, ALuint* buffers)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint source, ALsizei nb, ALuint * buffers)>(
            "alSourceUnqueueBuffers");
    if (forward != nullptr) {
        forward(source, nb, buffers);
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

AL_API ALboolean AL_APIENTRY alIsBuffer(ALuint buffer)
{
    static const auto forward =
        openAlFunction<ALboolean(AL_APIENTRY*)(ALuint buffer)>("alIsBuffer");
    using Result = ALboolean;
    return forward != nullptr ? forward(buffer) : Result{};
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

AL_API void AL_APIENTRY alBufferf(ALuint buffer, ALenum param, ALfloat value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALfloat value)>("alBufferf");
    if (forward != nullptr) {
        forward(buffer, param, value);
    }
}

AL_API void AL_APIENTRY alBuffer3f(ALuint buffer, ALenum param, ALfloat value1, ALfloat value2,
                                   ALfloat value3)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(
        ALuint buffer, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3)>("alBuffer3f");
    if (forward != nullptr) {
        forward(buffer, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alBufferfv(ALuint buffer, ALenum param, const ALfloat* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, const ALfloat* values)>(
            "alBufferfv");
    if (forward != nullptr) {
        forward(buffer, param, values);
    }
}

AL_API void AL_APIENTRY alBufferi(ALuint buffer, ALenum param, ALint value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALint value)>("alBufferi");
    if (forward != nullptr) {
        forward(buffer, param, value);
    }
}

AL_API void AL_APIENTRY alBuffer3i(ALuint buffer, ALenum param, ALint value1, ALint value2,
                                   ALint value3)
{
    static const auto forward = openAlFunction<void(AL_APIENTRY*)(
        ALuint buffer, ALenum param, ALint value1, ALint value2, ALint value3)>("alBuffer3i");
    if (forward != nullptr) {
        forward(buffer, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alBufferiv(ALuint buffer, ALenum param, const ALint* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, const ALint* values)>(
            "alBufferiv");
    if (forward != nullptr) {
        forward(buffer, param, values);
    }
}

AL_API void AL_APIENTRY alGetBufferf(ALuint buffer, ALenum param, ALfloat* value)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALfloat * value)>(
            "alGetBufferf");
    if (forward != nullptr) {
        forward(buffer, param, value);
    }
}

AL_API void AL_APIENTRY alGetBuffer3f(ALuint buffer, ALenum param, ALfloat* value1, ALfloat* value2,
                                      ALfloat* value3)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALfloat * value1,
                                          ALfloat * value2, ALfloat * value3)>("alGetBuffer3f");
    if (forward != nullptr) {
        forward(buffer, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alGetBufferfv(ALuint buffer, ALenum param, ALfloat* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALfloat * values)>(
            "alGetBufferfv");
    if (forward != nullptr) {
        forward(buffer, param, values);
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

AL_API void AL_APIENTRY alGetBuffer3i(ALuint buffer, ALenum param, ALint* value1, ALint* value2,
                                      ALint* value3)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALint * value1,
                                          ALint * value2, ALint * value3)>("alGetBuffer3i");
    if (forward != nullptr) {
        forward(buffer, param, value1, value2, value3);
    }
}

AL_API void AL_APIENTRY alGetBufferiv(ALuint buffer, ALenum param, ALint* values)
{
    static const auto forward =
        openAlFunction<void(AL_APIENTRY*)(ALuint buffer, ALenum param, ALint * values)>(
            "alGetBufferiv");
    if (forward != nullptr) {
        forward(buffer, param, values);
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

ALC_API void ALC_APIENTRY alcProcessContext(ALCcontext* context)
{
    static const auto forward =
        openAlFunction<void(ALC_APIENTRY*)(ALCcontext * context)>("alcProcessContext");
    if (forward != nullptr) {
        forward(context);
    }
}

ALC_API void ALC_APIENTRY alcSuspendContext(ALCcontext* context)
{
    static const auto forward =
        openAlFunction<void(ALC_APIENTRY*)(ALCcontext * context)>("alcSuspendContext");
    if (forward != nullptr) {
        forward(context);
    }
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

ALC_API ALCdevice* ALC_APIENTRY alcGetContextsDevice(ALCcontext* context)
{
    static const auto forward =
        openAlFunction<ALCdevice*(ALC_APIENTRY*)(ALCcontext * context)>("alcGetContextsDevice");
    using Result = ALCdevice*;
    return forward != nullptr ? forward(context) : Result{};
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

ALC_API ALCenum ALC_APIENTRY alcGetError(ALCdevice* device)
{
    static const auto forward =
        openAlFunction<ALCenum(ALC_APIENTRY*)(ALCdevice * device)>("alcGetError");
    using Result = ALCenum;
    return forward != nullptr ? forward(device) : Result{};
}

ALC_API ALCboolean ALC_APIENTRY alcIsExtensionPresent(ALCdevice* device, const ALCchar* extname)
{
    static const auto forward =
        openAlFunction<ALCboolean(ALC_APIENTRY*)(ALCdevice * device, const ALCchar* extname)>(
            "alcIsExtensionPresent");
    using Result = ALCboolean;
    return forward != nullptr ? forward(device, extname) : Result{};
}

ALC_API void* ALC_APIENTRY alcGetProcAddress(ALCdevice* device, const ALCchar* funcname)
{
    static const auto forward =
        openAlFunction<void*(ALC_APIENTRY*)(ALCdevice * device, const ALCchar* funcname)>(
            "alcGetProcAddress");
    using Result = void*;
    return forward != nullptr ? forward(device, funcname) : Result{};
}

ALC_API ALCenum ALC_APIENTRY alcGetEnumValue(ALCdevice* device, const ALCchar* enumname)
{
    static const auto forward =
        openAlFunction<ALCenum(ALC_APIENTRY*)(ALCdevice * device, const ALCchar* enumname)>(
            "alcGetEnumValue");
    using Result = ALCenum;
    return forward != nullptr ? forward(device, enumname) : Result{};
}

ALC_API const ALCchar* ALC_APIENTRY alcGetString(ALCdevice* device, ALCenum param)
{
    static const auto forward =
        openAlFunction<const ALCchar*(ALC_APIENTRY*)(ALCdevice * device, ALCenum param)>(
            "alcGetString");
    using Result = const ALCchar*;
    return forward != nullptr ? forward(device, param) : Result{};
}

ALC_API void ALC_APIENTRY alcGetIntegerv(ALCdevice* device, ALCenum param, ALCsizei size,
                                         ALCint* values)
{
    static const auto forward = openAlFunction<void(ALC_APIENTRY*)(
        ALCdevice * device, ALCenum param, ALCsizei size, ALCint * values)>("alcGetIntegerv");
    if (forward != nullptr) {
        forward(device, param, size, values);
    }
}

ALC_API ALCdevice* ALC_APIENTRY alcCaptureOpenDevice(const ALCchar* devicename, ALCuint frequency,
                                                     ALCenum format, ALCsizei buffersize)
{
    static const auto forward =
        openAlFunction<ALCdevice*(ALC_APIENTRY*)(const ALCchar* devicename, ALCuint frequency,
                                                 ALCenum format, ALCsizei buffersize)>(
            "alcCaptureOpenDevice");
    using Result = ALCdevice*;
    return forward != nullptr ? forward(devicename, frequency, format, buffersize) : Result{};
}

ALC_API ALCboolean ALC_APIENTRY alcCaptureCloseDevice(ALCdevice* device)
{
    static const auto forward =
        openAlFunction<ALCboolean(ALC_APIENTRY*)(ALCdevice * device)>("alcCaptureCloseDevice");
    using Result = ALCboolean;
    return forward != nullptr ? forward(device) : Result{};
}

ALC_API void ALC_APIENTRY alcCaptureStart(ALCdevice* device)
{
    static const auto forward =
        openAlFunction<void(ALC_APIENTRY*)(ALCdevice * device)>("alcCaptureStart");
    if (forward != nullptr) {
        forward(device);
    }
}

ALC_API void ALC_APIENTRY alcCaptureStop(ALCdevice* device)
{
    static const auto forward =
        openAlFunction<void(ALC_APIENTRY*)(ALCdevice * device)>("alcCaptureStop");
    if (forward != nullptr) {
        forward(device);
    }
}

ALC_API void ALC_APIENTRY alcCaptureSamples(ALCdevice* device, ALCvoid* buffer, ALCsizei samples)
{
    static const auto forward =
        openAlFunction<void(ALC_APIENTRY*)(ALCdevice * device, ALCvoid * buffer, ALCsizei samples)>(
            "alcCaptureSamples");
    if (forward != nullptr) {
        forward(device, buffer, samples);
    }
}

} // extern "C"
