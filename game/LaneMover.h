#pragma once
// A road vehicle or a river craft. All movers of a lane share its speed and run round a ring
// 600 pixels long, from -100 to 500, of which the playfield shows 0 to 319.

#include "game/Actor.h"

#include <cstdint>

struct GameContext;

// The road vehicles, numbered as the pairs of their pictures (facing right, then left).
enum class RoadVehicle : std::int32_t
{
    Car = 0,
    SecondCar = 1,
    ThirdCar = 2,
    Caravan = 3,
    Moped = 4,
    Bus = 5
};
inline constexpr std::int32_t kRoadVehicleCount = 6;

// The river craft, numbered the same way; the buoys carry the player too.
enum class RiverCraft : std::int32_t
{
    GreyBoat = 0,
    BlueBoat = 1,
    TugOneBarge = 2,
    TugTwoBarges = 3,
    BuoyRow = 4,
    Buoy = 5
};
inline constexpr std::int32_t kBoatCount = 4;

class LaneMover : public Actor
{
public:
    LaneMover(GameContext& context, ImageSet* images);

    void setRoadType(RoadVehicle type);
    void setRiverType(RiverCraft type);
    void placeInRow(int row);

    void update() override;
    // A road vehicle that touched the player runs him over; river craft ignore the contact.
    void react() override;

    // The vehicle or craft: the pair of pictures it shows.
    std::int32_t laneType = 0;

private:
    GameContext& context_;
};
