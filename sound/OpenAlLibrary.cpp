// OpenAL Soft, loaded when the game first opens its sound device rather than when the
// program starts, so --help, --version, the runs without a window and those without sound
// never load it or the sound system under it. The OpenAL functions the program calls forward
// to the library's own (a new call fails to link until it gets a forwarder here); without the
// library no device opens, and any other call does nothing and gives zero.

#include <AL/al.h>
#include <AL/alc.h>

#include "base/RuntimeLibrary.h"

namespace {

// The library object is built on the first OpenAL call and shared by every forwarder after that. A
// static inside a function is initialised once, even if two threads arrive together.
const RuntimeLibrary& openAl()
{
    // The numbered name is the one a normal installation provides; the plain one usually comes
    // with the development files.
    static const RuntimeLibrary library{"libopenal.so.1", "libopenal.so"};
    return library;
}

} // namespace

extern "C" {

// Zero is AL_NO_ERROR, so without the library this reports success. It cannot tell whether sound
// works; the sound device goes by the null from alcOpenDevice() instead.
AL_API ALenum AL_APIENTRY alGetError(void)
{
    // The static keeps the function's address, so the lookup by name is done once. decltype takes
    // only the type from the OpenAL header and calls nothing. The compiler cannot check the string
    // against that type, so a new forwarder must name the same function in both places, or its
    // arguments go to a function that expects others.
    static const auto forward = openAl().function<decltype(&alGetError)>("alGetError");
    return callOrZero(forward);
}

AL_API void AL_APIENTRY alListenerf(ALenum param, ALfloat value)
{
    static const auto forward = openAl().function<decltype(&alListenerf)>("alListenerf");
    // C++ lets a void function return a void expression, so forwarders with and without a result
    // share one form.
    return callOrZero(forward, param, value);
}

// Without the library value is left unwritten, so the caller should set it beforehand.
AL_API void AL_APIENTRY alGetListenerf(ALenum param, ALfloat* value)
{
    static const auto forward = openAl().function<decltype(&alGetListenerf)>("alGetListenerf");
    return callOrZero(forward, param, value);
}

// Without the library the array keeps what the caller put there. The sound device starts its
// source name at 0, which it treats as no source.
AL_API void AL_APIENTRY alGenSources(ALsizei n, ALuint* sources)
{
    static const auto forward = openAl().function<decltype(&alGenSources)>("alGenSources");
    return callOrZero(forward, n, sources);
}

AL_API void AL_APIENTRY alDeleteSources(ALsizei n, const ALuint* sources)
{
    static const auto forward = openAl().function<decltype(&alDeleteSources)>("alDeleteSources");
    return callOrZero(forward, n, sources);
}

AL_API void AL_APIENTRY alSourcef(ALuint source, ALenum param, ALfloat value)
{
    static const auto forward = openAl().function<decltype(&alSourcef)>("alSourcef");
    return callOrZero(forward, source, param, value);
}

AL_API void AL_APIENTRY alSource3f(ALuint source, ALenum param, ALfloat value1, ALfloat value2,
                                   ALfloat value3)
{
    static const auto forward = openAl().function<decltype(&alSource3f)>("alSource3f");
    return callOrZero(forward, source, param, value1, value2, value3);
}

// Also carries buffer names and switches: the sound device attaches a buffer by passing its name
// as an ALint.
AL_API void AL_APIENTRY alSourcei(ALuint source, ALenum param, ALint value)
{
    static const auto forward = openAl().function<decltype(&alSourcei)>("alSourcei");
    return callOrZero(forward, source, param, value);
}

AL_API void AL_APIENTRY alGetSourcef(ALuint source, ALenum param, ALfloat* value)
{
    static const auto forward = openAl().function<decltype(&alGetSourcef)>("alGetSourcef");
    return callOrZero(forward, source, param, value);
}

// The sound device presets AL_STOPPED before it asks for the state, so a query that writes nothing
// counts as not playing.
AL_API void AL_APIENTRY alGetSourcei(ALuint source, ALenum param, ALint* value)
{
    static const auto forward = openAl().function<decltype(&alGetSourcei)>("alGetSourcei");
    return callOrZero(forward, source, param, value);
}

AL_API void AL_APIENTRY alSourcePlay(ALuint source)
{
    static const auto forward = openAl().function<decltype(&alSourcePlay)>("alSourcePlay");
    return callOrZero(forward, source);
}

AL_API void AL_APIENTRY alSourceStop(ALuint source)
{
    static const auto forward = openAl().function<decltype(&alSourceStop)>("alSourceStop");
    return callOrZero(forward, source);
}

// Keeps the position, so the next alSourcePlay() goes on from there; after alSourceStop() it would
// start over.
AL_API void AL_APIENTRY alSourcePause(ALuint source)
{
    static const auto forward = openAl().function<decltype(&alSourcePause)>("alSourcePause");
    return callOrZero(forward, source);
}

AL_API void AL_APIENTRY alGenBuffers(ALsizei n, ALuint* buffers)
{
    static const auto forward = openAl().function<decltype(&alGenBuffers)>("alGenBuffers");
    return callOrZero(forward, n, buffers);
}

// OpenAL refuses to delete a buffer still attached to a source, so the sources have to go first.
AL_API void AL_APIENTRY alDeleteBuffers(ALsizei n, const ALuint* buffers)
{
    static const auto forward = openAl().function<decltype(&alDeleteBuffers)>("alDeleteBuffers");
    return callOrZero(forward, n, buffers);
}

// OpenAL copies the samples during the call, so data need not outlive it.
AL_API void AL_APIENTRY alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size,
                                     ALsizei freq)
{
    static const auto forward = openAl().function<decltype(&alBufferData)>("alBufferData");
    return callOrZero(forward, buffer, format, data, size, freq);
}

AL_API void AL_APIENTRY alGetBufferi(ALuint buffer, ALenum param, ALint* value)
{
    static const auto forward = openAl().function<decltype(&alGetBufferi)>("alGetBufferi");
    return callOrZero(forward, buffer, param, value);
}

ALC_API ALCcontext* ALC_APIENTRY alcCreateContext(ALCdevice* device, const ALCint* attrlist)
{
    static const auto forward = openAl().function<decltype(&alcCreateContext)>("alcCreateContext");
    return callOrZero(forward, device, attrlist);
}

// Zero is ALC_FALSE, which the sound device takes as a failed open. A null context is a valid
// argument and releases the current one, as is done before destroying it.
ALC_API ALCboolean ALC_APIENTRY alcMakeContextCurrent(ALCcontext* context)
{
    static const auto forward =
        openAl().function<decltype(&alcMakeContextCurrent)>("alcMakeContextCurrent");
    return callOrZero(forward, context);
}

ALC_API void ALC_APIENTRY alcDestroyContext(ALCcontext* context)
{
    static const auto forward =
        openAl().function<decltype(&alcDestroyContext)>("alcDestroyContext");
    return callOrZero(forward, context);
}

ALC_API ALCcontext* ALC_APIENTRY alcGetCurrentContext(void)
{
    static const auto forward =
        openAl().function<decltype(&alcGetCurrentContext)>("alcGetCurrentContext");
    return callOrZero(forward);
}

// The first OpenAL call when the sound device opens, so the library is loaded here, while standard
// error is silenced unless verbose output was asked for. Null stands for a missing library as well
// as for no usable output.
ALC_API ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* devicename)
{
    static const auto forward = openAl().function<decltype(&alcOpenDevice)>("alcOpenDevice");
    return callOrZero(forward, devicename);
}

// Comes last when closing, after the buffers and the context are gone; OpenAL refuses to close a
// device that still has any.
ALC_API ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice* device)
{
    static const auto forward = openAl().function<decltype(&alcCloseDevice)>("alcCloseDevice");
    return callOrZero(forward, device);
}

} // extern "C"
