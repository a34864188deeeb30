#pragma once
// One line of a run's trace: the state of the game after a tick's main-loop steps.

#include <cstdint>
#include <string>

class GameDriver;
struct GameContext;

// "tick phase frozen score lives b row ix iy hit home msg houses actors sounds"
std::string traceLine(std::uint32_t tick, GameDriver& driver, const GameContext& context,
                      const std::string& sounds);
