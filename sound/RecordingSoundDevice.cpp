/*
 * Stands in for an audio output by writing text lines to a log instead of making sound. Each voice
 * shares one record with the device's list, so play and stop change what a test reads there, and a
 * test that marks the record finished or lost changes what the voice answers. Voices write to the
 * log through a reference to the device, so the device must outlive every call made on them.
 */
#include "sound/RecordingSoundDevice.h"

class RecordingSoundDevice::Voice : public SoundVoice
{
public:
    Voice(RecordingSoundDevice& device, std::shared_ptr<RecordedVoice> state)
        : device_(device)
        , state_(std::move(state))
    {
    }
    // Touches the shared record and not the device, so a voice may be destroyed after its device.
    ~Voice() override { state_->released = true; }

    bool isPlaying() const override { return state_->playing; }
    bool isLost() const override { return state_->lost; }
    bool restore() override
    {
        note("restore");
        state_->lost = false;
        return true;
    }
    void play(bool looping) override
    {
        note("play", looping ? " loop" : "");
        // A start on a sounding voice is still logged, but the looping flag keeps the value from
        // the start that took effect.
        if (!state_->playing) {
            state_->playing = true;
            state_->looping = looping;
        }
    }
    void stop() override
    {
        note("stop");
        state_->playing = false;
    }

    const RecordedVoice& state() const { return *state_; }

private:
    void note(const char* what, const char* suffix = "") const
    {
        device_.calls.push_back(std::string(what) + " " + std::to_string(state_->index) + suffix);
    }

    RecordingSoundDevice& device_;
    std::shared_ptr<RecordedVoice> state_;
};

RecordingSoundDevice::~RecordingSoundDevice()
{
    releaseDevice();
}

std::unique_ptr<SoundVoice> RecordingSoundDevice::createVoice(const WaveFormatRecord& format,
                                                              const std::uint8_t* data,
                                                              std::uint32_t size)
{
    if (data == nullptr || size == 0) {
        return nullptr;
    }
    return std::make_unique<Voice>(*this, addVoice(format.samplesPerSecond(), size));
}

std::unique_ptr<SoundVoice> RecordingSoundDevice::duplicateVoice(SoundVoice& primary)
{
    // Tested before the countdown moves. From 1, the first duplicate succeeds and leaves 0, the
    // second fails and leaves -1, and later ones succeed again.
    const bool fails = failDuplicate == 0;
    if (failDuplicate >= 0) {
        --failDuplicate;
    }
    if (fails) {
        return nullptr;
    }
    const RecordedVoice& original = static_cast<Voice&>(primary).state();
    return std::make_unique<Voice>(*this, addVoice(original.sampleRate, original.size));
}

void RecordingSoundDevice::reportDuplicateFailure()
{
    ++duplicateFailures;
    calls.emplace_back("duplicate failure");
}

void RecordingSoundDevice::playWithoutDevice(int resourceId, bool looping)
{
    calls.push_back("fallback play " + std::to_string(resourceId) + (looping ? " loop" : ""));
}

void RecordingSoundDevice::stopWithoutDevice()
{
    calls.emplace_back("fallback stop");
}

void RecordingSoundDevice::clear()
{
    calls.clear();
    // Indexes come from the list's length, so new voices count from 0 again, while voices still
    // held keep their old index in the log.
    voices_.clear();
}

bool RecordingSoundDevice::openBackend()
{
    ++opensSeen;
    return opens;
}

// Records and calls stay readable after a release, and a re-open adds to the same lists until
// clear() runs.
void RecordingSoundDevice::closeBackend()
{
}

std::shared_ptr<RecordedVoice> RecordingSoundDevice::addVoice(std::uint32_t sampleRate,
                                                              std::uint32_t size)
{
    auto state = std::make_shared<RecordedVoice>();
    state->index = static_cast<int>(voices_.size());
    state->sampleRate = sampleRate;
    state->size = size;
    voices_.push_back(state);
    return state;
}
