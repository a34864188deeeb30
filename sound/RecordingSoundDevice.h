#pragma once
// A sound device for tests: it opens at once (unless told to fail) and makes voices that
// only note what is done to them and pretend to play. A test reads the calls in order, and
// marks a voice finished as if its sound had come to its end.

#include "sound/SoundDevice.h"

#include <memory>
#include <string>
#include <vector>

// What one voice is doing; it outlives the voice, so a test can still read it.
struct RecordedVoice
{
    int index = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t size = 0;
    bool playing = false;
    bool looping = false;
    bool lost = false;
    bool released = false;

    // The sound came to its end: the voice stops, and starts from the beginning next time.
    void finish() { playing = false; }
};

class RecordingSoundDevice : public SoundDevice
{
public:
    RecordingSoundDevice() = default;
    ~RecordingSoundDevice() override;

    std::unique_ptr<SoundVoice> createVoice(const WaveFormatRecord& format,
                                            const std::uint8_t* data, std::uint32_t size) override;
    std::unique_ptr<SoundVoice> duplicateVoice(SoundVoice& primary) override;
    void reportDuplicateFailure() override;
    void playWithoutDevice(int resourceId, bool looping) override;
    void stopWithoutDevice() override;

    // The voices in the order they were made: an effect's primary, then its duplicates.
    RecordedVoice& voice(int index) { return *voices_.at(static_cast<std::size_t>(index)); }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    // Forgets the calls and voices noted so far.
    void clear();

    // Calls in order: "play 1", "play 0 loop", "stop 2", "restore 0", "fallback play 363",
    // "fallback play 370 loop", "fallback stop", "duplicate failure".
    std::vector<std::string> calls;
    bool opens = true;
    // Makes the nth duplicate from now on fail (0 the next one); negative never.
    int failDuplicate = -1;
    int duplicateFailures = 0;
    int opensSeen = 0;

protected:
    bool openBackend() override;
    void closeBackend() override;

private:
    class Voice;

    std::shared_ptr<RecordedVoice> addVoice(std::uint32_t sampleRate, std::uint32_t size);

    std::vector<std::shared_ptr<RecordedVoice>> voices_;
};
