/*
 * Moves a vehicle or craft along its lane and, for traffic, turns a contact into a loss card and
 * crash sound. A type setter, then placeInRow, must run before the first update: they supply
 * group, frame and velocity.
 */
#include "game/LaneMover.h"

#include "game/GameContext.h"
#include "game/Lanes.h"

LaneMover::LaneMover(GameContext& context, ImageSet* images)
    : Actor(images)
    , context_(context)
{
}

void LaneMover::setRoadType(RoadVehicle type)
{
    group = kGroupTraffic;
    laneType = static_cast<std::int32_t>(type);
}

void LaneMover::setRiverType(RiverCraft type)
{
    group = kGroupCarrier;
    laneType = static_cast<std::int32_t>(type);
}

// Keeps the x set earlier. The sign of the speed picks the frame of the pair: a caravan (3) moving
// left shows frame 7.
void LaneMover::placeInRow(int row)
{
    const float speed = context_.laneSpeed[static_cast<std::size_t>(row)];
    setPosition(x, kRowY[static_cast<std::size_t>(row)]);
    velocity.x = speed;
    // Even frames face right, odd frames face left.
    selectFrame(speed >= 0.0f ? 2 * laneType : 2 * laneType + 1);
}

void LaneMover::update()
{
    moveBy(velocity);
    if (x < -100.0f) {
        // Shifting by the whole ring keeps the overshoot, so -102 becomes 498 and the gaps hold.
        setPosition(x + 600.0f, y);
    } else if (x > 500.0f) {
        setPosition(x - 600.0f, y);
    }
}

void LaneMover::react()
{
    if (!hit || group == kGroupCarrier) {
        return;
    }
    context_.lossMessage =
        lossCardWording(LossCard::RunOver, context_.random.below(kRunOverWordings));
    switch (static_cast<RoadVehicle>(laneType)) {
    case RoadVehicle::Caravan:
        context_.sounds.play(Wave::kCaravanCrash);
        break;
    case RoadVehicle::Moped:
        context_.sounds.play(Wave::kMopedCrash);
        break;
    case RoadVehicle::Bus:
        context_.sounds.play(Wave::kBusCrash);
        break;
    default:
        context_.sounds.play(Wave::kCarCrash);
        break;
    }
}
