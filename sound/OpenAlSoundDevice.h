#pragma once
// The sound device of the desktop program: the default OpenAL Soft output and a context.
// Each effect's sound lives in one OpenAL buffer that its three sources share, the primary
// and the two duplicates.

#include "sound/SoundDevice.h"

#include <cstdint>
#include <memory>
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

protected:
    bool openBackend() override;
    void closeBackend() override;

private:
    class Voice;
    struct Buffer;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    // What the device has handed out; released with the device, whoever still holds it.
    std::vector<Voice*> voices_;
    std::vector<Buffer*> buffers_;
};

// The device the program plays on: OpenAL Soft, or, when sound is switched off, the plain
// device that never opens, so every effect loads and the game plays on in silence.
std::unique_ptr<SoundDevice> createSoundDevice(bool enabled);
