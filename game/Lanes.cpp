#include "game/Lanes.h"

#include "game/LaneMover.h"
#include "game/WorldBase.h"

namespace {

// A lane's width is the width of its type's pictures.
int laneWidth(ImageSet& images, int type)
{
    const Bitmap* picture = images.frame(2 * type);
    return picture ? picture->width : 0;
}

LaneMover* makeMover(GameContext& context, ImageSet& images, float cursor, int width)
{
    auto* mover = new LaneMover(context, &images);
    // The mover covers the stretch of the lane that ends at the cursor.
    // Kept on purpose: the half width is a whole number, so an odd-width vehicle sits half a
    // pixel right of the middle; every stored layout depends on it.
    // NOLINTNEXTLINE(bugprone-integer-division)
    mover->setPosition(cursor - static_cast<float>(width / 2), 0.0f);
    return mover;
}

} // namespace

void computeLaneSpeeds(int b, std::array<float, kRowCount>& laneSpeed)
{
    const float m = 1.0f + static_cast<float>(b - 5) * 0.033333335f;
    for (int i = 0; i < kRowCount; ++i) {
        laneSpeed[static_cast<std::size_t>(i)] = m * kBaseLaneSpeed[static_cast<std::size_t>(i)];
    }
    if (b % 2 == 0) {
        for (int row : kRiverRows) {
            laneSpeed[static_cast<std::size_t>(row)] = -laneSpeed[static_cast<std::size_t>(row)];
        }
    }
}

void fillRoadLanes(GameContext& context, WorldBase& world)
{
    Random& random = context.random;
    ImageSet& images = context.RoadImages;
    for (int row : kRoadRows) {
        float cursor = static_cast<float>(laneWidth(images, random.below(kRoadVehicleCount)));
        for (;;) {
            while (random.below(10) != 0) {
                cursor += 20.0f;
            }
            const int type = random.below(kRoadVehicleCount);
            const int width = laneWidth(images, type);
            cursor += static_cast<float>(width + 5);
            // Exactly 600 still places a vehicle.
            if (cursor > 600.0f) {
                break;
            }
            LaneMover* mover = makeMover(context, images, cursor, width);
            mover->setRoadType(static_cast<RoadVehicle>(type));
            mover->placeInRow(row);
            world.addActor(mover);
        }
    }
}

void fillRiverLanes(GameContext& context, WorldBase& world)
{
    Random& random = context.random;
    ImageSet& images = context.RiverImages;
    for (int lane = 0; lane < static_cast<int>(kRiverRows.size()); ++lane) {
        const int row = kRiverRows[static_cast<std::size_t>(lane)];
        const bool buoyLane = lane == 0 || lane == 3;
        int type = random.below(kBoatCount);
        if (buoyLane) {
            type = static_cast<int>(RiverCraft::Buoy);
        }
        int width = laneWidth(images, type);
        float cursor = static_cast<float>(width);
        LaneMover* mover = makeMover(context, images, cursor, width);
        mover->setRiverType(static_cast<RiverCraft>(type));
        for (;;) {
            mover->placeInRow(row);
            world.addActor(mover);
            // Every gap is at least 20 pixels; each further step comes with probability 3/4.
            cursor += 20.0f;
            while (random.below(4) != 0) {
                cursor += 20.0f;
            }
            type = random.below(kBoatCount);
            if (buoyLane) {
                type = static_cast<int>(RiverCraft::BuoyRow) + random.below(2);
            }
            width = laneWidth(images, type);
            cursor += static_cast<float>(width);
            if (cursor > 600.0f) {
                break;
            }
            mover = makeMover(context, images, cursor, width);
            mover->setRiverType(static_cast<RiverCraft>(type));
        }
    }
}
