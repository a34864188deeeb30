#pragma once
// The game-independent machinery of a world: the actor list in depth order, one list per
// collision group, the pairs of groups tested against each other, freezes, phase requests
// and the play clock.

#include "game/ActorList.h"
#include "game/GamePhase.h"

#include <array>
#include <cstdint>

struct GameContext;

class WorldBase
{
public:
    static constexpr int kGroupCount = 16;

    explicit WorldBase(GameContext& context);
    WorldBase(const WorldBase&) = delete;
    WorldBase& operator=(const WorldBase&) = delete;
    virtual ~WorldBase();

    // Halts the game for n ticks; it resumes in the (n + 1)-th. Replaces an earlier freeze.
    void freezeInput(std::int32_t ticks);
    void addActor(Actor* actor);
    void clearActors();
    void pairGroups(int a, int b);
    void detectCollisions();

    GamePhase phase() const { return phase_; }
    const ActorList& actors() const { return actorList; }
    ActorList& actors() { return actorList; }

    bool ended = false;
    bool inputFrozen = false;
    std::int32_t freezeTicks = 0;
    GamePhase requestedPhase = GamePhase::Title;

protected:
    // Counts the play time of the phases in which clockRunning was set.
    void runPlayClock();
    void purgeLists();

    GameContext& context;
    ActorList actorList;
    std::array<ActorList, kGroupCount> groupLists;
    std::array<std::uint32_t, kGroupCount> pairMasks{};
    bool clockRunning = false;
    std::uint32_t clockStart = 0;
    std::uint32_t ticksInPhase = 0;
    GamePhase phase_ = GamePhase::None;
};
