/*
 * Files each actor both in the depth-ordered list and in the list of its collision group, so
 * clearing and purging go through both. Pairs of groups are kept as bits, which collision
 * detection walks. The play clock adds a span to the context's totals only in the first call after
 * clockRunning has dropped.
 */
#include "game/WorldBase.h"

#include "devices/Clock.h"
#include "display/FrameBuffer.h"
#include "game/Actor.h"
#include "game/GameContext.h"

#include <algorithm>

WorldBase::WorldBase(GameContext& worldContext)
    : context(worldContext)
{
    context.gamePlayTime = 0;
}

WorldBase::~WorldBase()
{
    clearActors();
}

void WorldBase::freezeInput(std::int32_t ticks)
{
    inputFrozen = true;
    freezeTicks = ticks;
}

void WorldBase::addActor(Actor* actor)
{
    actor->target = &context.window;
    actorList.insertByDepth(actor);
    // The mask keeps the index within the 16 lists: group 17 goes to list 1.
    groupLists[static_cast<std::size_t>(actor->group & (kGroupCount - 1))].append(actor);
}

void WorldBase::clearActors()
{
    actorList.clear();
    for (ActorList& list : groupLists) {
        list.clear();
    }
}

void WorldBase::pairGroups(int a, int b)
{
    const int i = std::min(a, b);
    const int j = std::max(a, b);
    // Ordering the two makes (5, 2) and (2, 5) set the same bit, bit 5 of entry 2.
    pairMasks[static_cast<std::size_t>(i)] |= 1u << j;
}

void WorldBase::detectCollisions()
{
    for (int i = 0; i < kGroupCount; ++i) {
        // After the shift bit 0 stands for group i itself, in step with j: bit 5 of entry 2
        // becomes bit 3 and is reached when j is 5.
        std::uint32_t mask = pairMasks[static_cast<std::size_t>(i)] >> i;
        int j = i;
        while (mask != 0) {
            if ((mask & 1u) != 0) {
                ActorList& others = groupLists[static_cast<std::size_t>(j)];
                ActorList& members = groupLists[static_cast<std::size_t>(i)];
                members.rewind();
                while (Actor* actor = members.currentActor()) {
                    others.collide(*actor);
                    members.next();
                }
            }
            mask >>= 1;
            j += 1;
        }
    }
}

void WorldBase::runPlayClock()
{
    const std::uint32_t now = context.clock.now();
    if (clockRunning) {
        // Zero means that no span is open, so later calls keep the first start.
        if (clockStart == 0) {
            clockStart = now;
        }
    } else if (clockStart != 0) {
        const std::uint32_t played = now - clockStart;
        context.gamePlayTime += played;
        context.totalPlayTime += played;
        clockStart = 0;
    }
}

void WorldBase::purgeLists()
{
    actorList.purge();
    for (ActorList& list : groupLists) {
        list.purge();
    }
}
