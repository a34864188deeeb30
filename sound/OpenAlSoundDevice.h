#pragma once
// The sound device of the desktop program: the default OpenAL Soft output and a context.
// Each effect's sound lives in one OpenAL buffer that its three sources share, the primary
// and the two duplicates.

#include "sound/SoundDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

class OpenAlSoundDevice : public SoundDevice
{
public:
    OpenAlSoundDevice() = default;
    ~OpenAlSoundDevice() override;

    std::unique_ptr<SoundVoice> createVoice(const WaveFormatRecord& format,
                                            const std::uint8_t* data, std::uint32_t size) override;
    std::unique_ptr<SoundVoice> duplicateVoice(SoundVoice& primary) override;
    // Shows "Error Duplicating SoundBuffer" and ends the program with exit code 0.
    void reportDuplicateFailure() override;

    // The sources of the voices alive now, in the order they were made; for tests.
    std::vector<ALuint> sources() const;

    // The gain of everything the device plays, 0 to 1; kept for every later open.
    void setGain(float gain);
    float gain() const { return gain_; }
    // Without music the looping effect plays on in silence, so the game goes on unchanged
    // and only the effects are heard.
    void setMusicEnabled(bool enabled) { musicEnabled_ = enabled; }
    // Whether the sound system's own messages about opening the output reach standard error.
    void setVerbose(bool verbose) { verbose_ = verbose; }
    // Told once per run, the first time no output can be opened: the line the player sees.
    std::function<void(const std::string& line)> notice;

    // The line that says there is no sound and how to get it; the verbose run has already
    // shown the sound system's reasons.
    static std::string noDeviceLine(bool verbose);

protected:
    bool openBackend() override;
    void closeBackend() override;

private:
    class Voice;
    struct Buffer;

    bool openQuietly();

    float gain_ = 1.0f;
    bool musicEnabled_ = true;
    bool verbose_ = false;
    bool noticeGiven_ = false;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    // What the device has handed out; released with the device, whoever still holds it.
    std::vector<Voice*> voices_;
    std::vector<Buffer*> buffers_;
};

// The device the program plays on: OpenAL Soft, or, when sound is switched off, the plain
// device that never opens, so every effect loads and the game plays on in silence.
std::unique_ptr<SoundDevice> createSoundDevice(bool enabled);
