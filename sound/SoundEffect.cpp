#include "sound/SoundEffect.h"

#include "sound/SoundDevice.h"
#include "sound/WaveData.h"

namespace {

// The primary voice of a wave resource, holding all its samples; null when the resource
// does not parse, has no samples or the device cannot make the voice.
std::unique_ptr<SoundVoice> createWaveBuffer(SoundDevice& device, ResourceBytes resource)
{
    WaveFormatRecord format;
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    if (!parseWave(resource, &format, &data, &size)) {
        return nullptr;
    }
    if (data == nullptr || size == 0) {
        return nullptr;
    }
    return device.createVoice(format, data, size);
}

} // namespace

SoundEffect::SoundEffect(SoundDevice& device)
    : device_(device)
{
}

SoundEffect::~SoundEffect() = default;

void SoundEffect::loadWave(int resourceId)
{
    loadWave(resourceId, findResource(ResourceType::Wave, resourceId));
}

void SoundEffect::loadWave(int resourceId, std::optional<ResourceBytes> resource)
{
    deviceReady_ = device_.isReady();
    if (!resource) {
        dropBuffers();
        return;
    }
    dropBuffers();
    resourceId_ = resourceId;
    if (!deviceReady_) {
        // Played through the device's one-sound-at-a-time output instead.
        loaded_ = true;
        return;
    }
    primary_ = createWaveBuffer(device_, *resource);
    if (primary_) {
        duplicate1_ = device_.duplicateVoice(*primary_);
    }
    if (duplicate1_) {
        duplicate2_ = device_.duplicateVoice(*primary_);
    }
    if (!duplicate2_) {
        // A damaged resource with a working device ends the program; a device that lets the
        // program go on leaves this effect silent.
        device_.reportDuplicateFailure();
        dropBuffers();
        return;
    }
    loaded_ = true;
}

void SoundEffect::play()
{
    if (!loaded_) {
        return;
    }
    if (!deviceReady_) {
        device_.playWithoutDevice(resourceId_, looping);
        return;
    }
    const bool primaryPlaying = primary_->isPlaying();
    if (primary_->isLost() || duplicate1_->isLost() || duplicate2_->isLost()) {
        restoreBuffers();
    }
    // Only the looping effect sounds on the primary: while the music plays, a new start is
    // ignored and the duplicate to use next stays as it is.
    if (primaryPlaying) {
        return;
    }
    // No position is set: a voice stopped midway goes on from there, one that played to its
    // end starts from the beginning, and one still sounding is left alone.
    if (looping) {
        primary_->play(true);
    } else if (nextDuplicate_ == 0) {
        duplicate1_->play(false);
    } else {
        duplicate2_->play(false);
    }
    // Moves after a looping start as well.
    nextDuplicate_ = nextDuplicate_ + 1 == 2 ? 0 : nextDuplicate_ + 1;
}

void SoundEffect::stop()
{
    if (!loaded_) {
        return;
    }
    if (!deviceReady_) {
        device_.stopWithoutDevice();
        return;
    }
    primary_->stop();
    duplicate1_->stop();
    duplicate2_->stop();
}

void SoundEffect::dropBuffers()
{
    duplicate2_.reset();
    duplicate1_.reset();
    primary_.reset();
    loaded_ = false;
}

void SoundEffect::restoreBuffers()
{
    // Samples are not written again: a restored voice sounds what it still holds.
    if (!primary_->restore()) {
        return;
    }
    if (!duplicate1_->restore()) {
        return;
    }
    duplicate2_->restore();
}
