/*
 * Keeps effects and wave ids in parallel arrays, so that an id's index in kIds finds its effect
 * for play and stop, which also write to one log that takeLog empties.
 */
#include "game/SoundBoard.h"

SoundBoard::SoundBoard(SoundDevice& device)
{
    for (auto& effect : effects_) {
        effect = std::make_unique<SoundEffect>(device);
    }
}

void SoundBoard::load()
{
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        effects_[i]->loadWave(kIds[i]);
    }
    effect(Wave::kMusic)->looping = true;
}

SoundEffect* SoundBoard::effect(int waveId)
{
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        if (kIds[i] == waveId) {
            return effects_[i].get();
        }
    }
    return nullptr;
}

void SoundBoard::play(int waveId)
{
    // Logged before the lookup, so an id with no effect still leaves its entry.
    log_ += (log_.empty() ? "+" : ",+") + std::to_string(waveId);
    if (SoundEffect* sound = effect(waveId)) {
        sound->play();
    }
}

void SoundBoard::stop(int waveId)
{
    log_ += (log_.empty() ? "-" : ",-") + std::to_string(waveId);
    if (SoundEffect* sound = effect(waveId)) {
        sound->stop();
    }
}

std::string SoundBoard::takeLog()
{
    std::string taken = log_.empty() ? "-" : log_;
    log_.clear();
    return taken;
}
