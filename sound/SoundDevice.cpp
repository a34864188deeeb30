#include "sound/SoundDevice.h"

void SoundDevice::openDevice()
{
    if (opened_) {
        releaseDevice();
    }
    opened_ = true;
    ready_ = false;
    ready_ = openBackend();
}

void SoundDevice::releaseDevice()
{
    // Voices made before stay with their effects but fall silent; the effects are loaded
    // again right after every re-open.
    closeBackend();
    ready_ = false;
}

std::unique_ptr<SoundVoice> SoundDevice::createVoice(const WaveFormatRecord&, const std::uint8_t*,
                                                     std::uint32_t)
{
    return nullptr;
}

std::unique_ptr<SoundVoice> SoundDevice::duplicateVoice(SoundVoice&)
{
    return nullptr;
}

void SoundDevice::playWithoutDevice(int, bool)
{
}
