#pragma once
// A whole game on a virtual clock with scripted keys and no sound output, stepped tick by
// tick the way the main loop does, for tests that need to reach into the world.

#include "app/GameDriver.h"
#include "devices/ScriptedKeys.h"
#include "devices/VirtualClock.h"
#include "display/FrameBuffer.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/LaneMover.h"
#include "game/Lanes.h"
#include "game/Player.h"
#include "sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

class WorldFixture : public ::testing::Test
{
protected:
    static constexpr std::uint32_t kStartClock = 5000;

    WorldFixture() { driver = std::make_unique<GameDriver>(context); }
    ~WorldFixture() override { driver.reset(); }

    // One main-loop pass with these keys held; returns the sound calls of the tick.
    std::string step(std::initializer_list<Key> held = {})
    {
        std::uint32_t bits = 0;
        for (Key key : held) {
            bits |= 1u << static_cast<unsigned>(key);
        }
        keys.setHeld(bits);
        driver->tick();
        frame.applyPalette();
        return context.sounds.takeLog();
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            step();
        }
    }
    // From the title screen into the first crossing: space at tick 1, playing from tick 2.
    void startPlaying()
    {
        step();
        step({Key::Space});
        step();
        ASSERT_EQ(world().phase(), GamePhase::Playing);
    }

    GameWorld& world() { return driver->world(); }
    Player& player() { return *context.player; }
    int lives() { return world().lives(); }
    int score() { return world().score(); }

    // Takes every road vehicle and river craft away (they leave at the next tick's purge).
    void removeTraffic()
    {
        ActorList& actors = world().actors();
        actors.rewind();
        while (Actor* actor = actors.currentActor()) {
            if (dynamic_cast<LaneMover*>(actor) != nullptr) {
                actor->dead = true;
            }
            actors.next();
        }
    }
    // Puts a standing road vehicle on top of the player.
    void parkVehicleOnPlayer()
    {
        ActorList& actors = world().actors();
        actors.rewind();
        while (Actor* actor = actors.currentActor()) {
            if (actor->group == kGroupTraffic) {
                actor->setPosition(player().x, player().y);
                actor->velocity = Vec3{};
                return;
            }
            actors.next();
        }
        FAIL() << "no road vehicle";
    }
    void placePlayer(int row, float x)
    {
        player().row = row;
        player().onRiver = row > 8;
        player().setPosition(x, kRowY[static_cast<std::size_t>(row)]);
    }

    VirtualClock clock{kStartClock};
    ScriptedKeys keys;
    SoundDevice silent;
    FrameBuffer frame;
    GameContext context{clock, keys, silent, frame};
    std::unique_ptr<GameDriver> driver;

private:
};
