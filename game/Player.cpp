#include "game/Player.h"

#include "game/GameContext.h"
#include "game/Lanes.h"

namespace {

constexpr float kHopWidth = 15.0f;
constexpr int kTopRow = 14;
constexpr int kFirstRiverRow = 9;
constexpr int kDockRow = 13;
constexpr int kStepRight = 4;
constexpr int kStepLeft = 5;

} // namespace

Player::Player(GameContext& context)
    : Actor(&context.PlayerImages)
    , context_(context)
{
    selectFrame(static_cast<int>(Move::Up));
    setPosition(160.0f, kRowY[0], 96.0f);
    group = kGroupPlayer;
    setBlinkPeriod(3);
}

void Player::update()
{
    // The river carries the player whether or not he stands on a craft.
    if (onRiver) {
        moveBy(context_.laneSpeed[static_cast<std::size_t>(row)], 0.0f);
    }

    const Keyboard& keys = context_.keyboard;
    moveDir = Move::None;
    if (keys.verticalPress == 1) {
        moveDir = Move::Down;
    } else if (keys.verticalPress == -1) {
        moveDir = Move::Up;
    } else if (keys.horizontalPress == 1) {
        moveDir = Move::Right;
    } else if (keys.horizontalPress == -1) {
        moveDir = Move::Left;
    }
    if ((row == 0 && moveDir != Move::Up) || row == kTopRow) {
        moveDir = Move::None;
    }

    if (moveDir == Move::Right) {
        moveBy(kHopWidth, 0.0f);
        stepPhase = !stepPhase;
    } else if (moveDir == Move::Left) {
        moveBy(-kHopWidth, 0.0f);
        stepPhase = !stepPhase;
    } else if (moveDir == Move::Down) {
        // The pavement cannot be reached again: on row 1 the player only turns.
        if (row >= 2 && row <= kDockRow) {
            row -= 1;
        }
    } else if (moveDir == Move::Up) {
        if (row < kTopRow) {
            row += 1;
        }
    }

    onRiver = row >= kFirstRiverRow;
    setPosition(x, kRowY[static_cast<std::size_t>(row)]);
    // A craft can carry the player to the edge, where he stays while it moves on.
    if (ix < 0) {
        setPosition(0.0f, y);
    } else if (ix > 319) {
        setPosition(319.0f, y);
    }
}

void Player::react()
{
    if (moveDir != Move::None) {
        int picture = static_cast<int>(moveDir);
        if (stepPhase && moveDir == Move::Right) {
            picture = kStepRight;
        } else if (stepPhase && moveDir == Move::Left) {
            picture = kStepLeft;
        }
        selectFrame(picture);
    }
    // Over the river the player must touch a craft or a target in every tick.
    if (onRiver) {
        if ((collisionBits & (1u << kGroupCarrier)) != 0) {
            hit = false;
        } else {
            hit = true;
            context_.sounds.play(Wave::kSplash);
            context_.lossMessage = LossCard::Drowned;
        }
    }
    if (hit) {
        setBlink(true);
    } else if (row >= kDockRow) {
        reachedHome = true;
    }
}
