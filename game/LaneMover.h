#pragma once
// A road vehicle or a river craft. All movers of a lane share its speed and run round a ring
// 600 pixels long, from -100 to 500, of which the playfield shows 0 to 319.

#include "game/Actor.h"

#include <cstdint>

struct GameContext;

class LaneMover : public Actor
{
public:
    LaneMover(GameContext& context, ImageSet* images);

    void setRoadType(std::int32_t type);
    void setRiverType(std::int32_t type);
    void placeInRow(int row);

    void update() override;
    // A road vehicle that touched the player runs him over; river craft ignore the contact.
    void react() override;

    std::int32_t laneType = 0;

private:
    GameContext& context_;
};
