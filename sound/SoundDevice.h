#pragma once
// The program's one sound device, re-opened by every new game before its effects load, and
// the voices it makes: one sound held by a primary voice and its two duplicates. The plain
// device never opens, so a game on it loads every effect and plays on in silence; the audio
// backends derive from it.

#include "sound/WaveData.h"

#include <cstdint>
#include <memory>

// One voice of a sound. It keeps its play position while stopped and starts again from the
// beginning once it has played to its end.
class SoundVoice
{
public:
    virtual ~SoundVoice() = default;

    virtual bool isPlaying() const = 0;
    // A voice whose output was taken away must be restored before it sounds again.
    virtual bool isLost() const { return false; }
    virtual bool restore() { return true; }
    // Starts from the voice's current position; ignored while it is already playing.
    virtual void play(bool looping) = 0;
    // Silences the voice and keeps its position.
    virtual void stop() = 0;
};

class SoundDevice
{
public:
    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    // A backend's destructor calls releaseDevice(), while its own overrides still run.
    virtual ~SoundDevice() = default;

    // Releases a device opened before, then opens the backend; ready only when it opened.
    void openDevice();
    void releaseDevice();
    bool isReady() const { return ready_; }
    bool isOpened() const { return opened_; }

    // A voice that holds the samples in the given format, or null when the device cannot
    // make one. Only called while the device is ready.
    virtual std::unique_ptr<SoundVoice> createVoice(const WaveFormatRecord& format,
                                                    const std::uint8_t* data, std::uint32_t size);
    // A second voice that shares the primary's samples, or null.
    virtual std::unique_ptr<SoundVoice> duplicateVoice(SoundVoice& primary);

    // An effect with a ready device could not make its three voices: its resource is damaged
    // or the device refused. The program shows this and ends; the plain device only goes on
    // with the effect left silent.
    virtual void reportDuplicateFailure() {}

    // Without a ready device the effects go to this output, which plays one sound at a time:
    // a new sound replaces the one that is sounding, and stop ends whichever it is. The plain
    // device has no such output, so these do nothing.
    virtual void playWithoutDevice(int resourceId, bool looping);
    virtual void stopWithoutDevice() {}

protected:
    // Opens the audio output; false leaves the device not ready. Whatever a failed open
    // leaves behind is released by the next closeBackend().
    virtual bool openBackend() { return false; }
    // Releases everything the backend holds, the voices it made included; may run when
    // nothing is open.
    virtual void closeBackend() {}

private:
    bool opened_ = false;
    bool ready_ = false;
};
