/*
 * Formats the game's state as one space-separated line and picks the stream such lines go to. The
 * output is opened first and written to only while enabled, since write() uses the stream pointer
 * unchecked.
 */
#include "app/TraceLine.h"

#include "app/GameDriver.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "game/Player.h"
#include "gfx/TextDisplay.h"

#include <sstream>

std::string traceLine(std::uint32_t tick, GameDriver& driver, const GameContext& context,
                      const std::string& sounds)
{
    GameWorld& world = driver.world();
    std::ostringstream line;
    line << tick << ' ' << static_cast<int>(world.phase()) << ' ' << (world.inputFrozen ? 1 : 0)
         << ' ' << world.score() << ' ' << world.lives() << ' ' << world.persons() << ' ';
    if (const Player* player = context.player) {
        line << player->row << ' ' << player->ix << ' ' << player->iy << ' '
             << (player->hit ? 1 : 0) << ' ' << (player->reachedHome ? 1 : 0);
    } else {
        // Five zeros fill the five player fields, so the later columns keep their place without a
        // player.
        line << "0 0 0 0 0";
    }
    line << ' ' << static_cast<int>(context.lossMessage) << ' ';
    // The digits run together with no spaces, so all houses form a single field.
    for (bool done : context.houseDone) {
        line << (done ? '1' : '0');
    }
    line << ' ' << world.actors().count() << ' ' << sounds;
    return line.str();
}

bool TraceOutput::open(const std::string& path, std::ostream& standardOutput)
{
    if (path.empty()) {
        // No path counts as success, with stream_ left null.
        return true;
    }
    if (path == "-") {
        stream_ = &standardOutput;
        return true;
    }
    file_.open(path, std::ios::binary | std::ios::trunc);
    stream_ = &file_;
    return static_cast<bool>(file_);
}
