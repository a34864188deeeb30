#pragma once
// One sound of the game in three voices: a primary made from a wave resource and two
// duplicates sharing its samples, so that a short effect can sound twice at once. The ten
// effects belong to the program's sound board and are loaded again by every new game.

#include "gfx/EmbeddedResources.h"
#include "gfx/Entity.h"

#include <cstdint>
#include <memory>
#include <optional>

class SoundDevice;
class SoundVoice;

class SoundEffect : public Entity
{
public:
    explicit SoundEffect(SoundDevice& device);
    ~SoundEffect() override;

    // Loads the effect from the program's wave resource with this id; the device must have
    // been re-opened just before. A missing resource leaves the effect unloaded and silent.
    void loadWave(int resourceId);
    // Loads from these bytes as if they were the program's wave resource with this id;
    // nothing stands for a missing resource. Lets a test hand in a damaged resource.
    void loadWave(int resourceId, std::optional<ResourceBytes> resource);
    void play();
    void stop();

    int resourceId() const { return resourceId_; }
    bool isLoaded() const { return loaded_; }
    // Which duplicate the next short play uses: 0 the first, 1 the second.
    int nextDuplicate() const { return nextDuplicate_; }

    // A looping effect (the music) plays on its primary voice until stopped.
    bool looping = false;

private:
    void dropBuffers();
    void restoreBuffers();

    SoundDevice& device_;
    int resourceId_ = 0;
    int nextDuplicate_ = 0;
    bool deviceReady_ = false;
    bool loaded_ = false;
    std::unique_ptr<SoundVoice> primary_;
    std::unique_ptr<SoundVoice> duplicate1_;
    std::unique_ptr<SoundVoice> duplicate2_;
};
