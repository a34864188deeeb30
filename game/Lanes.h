#pragma once
// The 15 rows of the playfield, their speeds at a given point of the game, and the filling of
// the road and river lanes with traffic.

#include "game/GameContext.h"

#include <array>

class WorldBase;

// The y of each row's centre, from the pavement (row 0) up to above the docks (row 14).
inline constexpr std::array<float, kRowCount> kRowY = {385.0f, 356.0f, 334.0f, 316.0f, 297.0f,
                                                       273.0f, 246.0f, 220.0f, 201.0f, 179.0f,
                                                       150.0f, 120.0f, 90.0f,  60.0f,  30.0f};

// Pixels per tick at the first person of the second level; positive moves right. Rows 3 and
// 8 carry no traffic: theirs are the dogs' walking speeds.
inline constexpr std::array<float, kRowCount> kBaseLaneSpeed = {
    0.0f, 3.5f, -3.5f, 2.9f, 3.0f, 4.0f, -4.0f, -3.0f, 2.7f, 2.5f, -3.0f, 3.0f, -2.5f, 0.0f, 0.0f};

inline constexpr std::array<int, 6> kRoadRows = {1, 2, 4, 5, 6, 7};
inline constexpr std::array<int, 4> kRiverRows = {9, 10, 11, 12};

// b is the number of persons brought home plus one. Every person adds a thirtieth of the
// base speeds, and the river flows the other way for every second person.
void computeLaneSpeeds(int b, std::array<float, kRowCount>& laneSpeed);

// Both fill their lanes in row order; the order of their random draws makes each layout.
void fillRoadLanes(GameContext& context, WorldBase& world);
void fillRiverLanes(GameContext& context, WorldBase& world);
