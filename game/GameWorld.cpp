#include "game/GameWorld.h"

#include "devices/Clock.h"
#include "display/FrameBuffer.h"
#include "game/Dog.h"
#include "game/GameContext.h"
#include "game/GamePictures.h"
#include "game/HomeTarget.h"
#include "game/Lanes.h"
#include "game/Player.h"
#include "gfx/Blitter.h"
#include "gfx/ResourceIds.h"
#include "gfx/TextDisplay.h"
#include "sound/SoundDevice.h"

#include <array>
#include <limits>
#include <utility>

namespace {

constexpr int kCardX = 43;
constexpr int kCardY = 60;
constexpr int kTimeBarX = 192;
constexpr int kTimeBarY = 379;
constexpr std::array<float, 4> kHouseX = {46.0f, 119.0f, 194.0f, 268.0f};
constexpr float kDockY = 57.0f;
constexpr std::uint8_t kHomeTargetIndex = 235;
constexpr std::int32_t kCrossingSteps = 119;
constexpr std::int32_t kTimerUnitMs = 3;
// How long the game stands still, in ticks: after the last life, over the lost-life and
// game-over cards, and while a person arrives home.
constexpr std::int32_t kEndedFreezeTicks = 40;
constexpr std::int32_t kLossFreezeTicks = 30;
constexpr std::int32_t kArrivalFreezeTicks = 20;

// Frames whose collision box is narrower than their picture: the car with a caravan and the
// bus, in both directions.
constexpr std::array<int, 4> kNarrowRoadFrames = {6, 7, 10, 11};

} // namespace

GameWorld::GameWorld(GameContext& worldContext)
    : WorldBase(worldContext)
{
    context.soundDevice.openDevice();
    context.random.seed(context.clock.now());
    context.sounds.load();

    loadImages();

    // The target is filled before it is marked transparent, so its box stays the whole
    // rectangle; no pixel of it is ever drawn.
    Bitmap& target = context.HomeTargetImage;
    target.resize(24, 22);
    std::fill(target.pixels, target.pixels + target.pixelCount, kHomeTargetIndex);
    target.hasTransparency = true;

    for (int n : kNarrowRoadFrames) {
        if (Bitmap* frame = context.RoadImages.frame(n)) {
            // From the box as decoded, so a game that reuses the pictures narrows it once.
            frame->recomputeBounds();
            frame->opaqueTop += 4.0f;
            frame->opaqueBottom -= 4.0f;
        }
    }

    scoreHolder = std::make_unique<TextDisplay>(&context.DigitImages, &context.window);
    scoreHolder->setPosition(65.0f, 380.0f);
    scoreHolder->spacing = 1;
    scoreHolder->alignment = TextDisplay::Starting;
    personCounter = std::make_unique<TextDisplay>(&context.DigitImages, &context.window);
    personCounter->setValue(2);
    livesDisplay = std::make_unique<TextDisplay>(context.ScreenImages.frame(Screen::kLifeIcon), 4,
                                                 &context.window);
    livesDisplay->setPosition(5.0f, 372.0f);
    livesDisplay->spacing = -11;
    livesDisplay->alignment = TextDisplay::Starting;
    livesDisplay->setValue(4);
    startPrompt = std::make_unique<Actor>(context.ScreenImages.frame(Screen::kStartPrompt));
    startPrompt->target = &context.window;
    startPrompt->setBlinkTimes(8, 4);
    startPrompt->setBlink(true);

    buildLevel();

    playPalette.loadFromBitmap(Resource::kPlayPalette);
    titlePalette.loadFromBitmap(Resource::kTitlePalette);

    pairGroups(kGroupTraffic, kGroupPlayer);
    pairGroups(kGroupCarrier, kGroupPlayer);
    // Kept on purpose: a pair is one pair in either order, so this call changes nothing.
    pairGroups(kGroupPlayer, kGroupCarrier);
    pairGroups(kGroupDog, kGroupPlayer);
}

void GameWorld::loadImages()
{
    // The pictures are the program's own and never change, so a later game takes them as
    // the first one decoded them, put back as a fresh load leaves a set: its last frame
    // selected. Only the narrowed collision boxes differ, and those are set again below.
    if (context.imagesLoaded) {
        for (const PictureSlot& slot : pictureSlots()) {
            ImageSet& set = context.*slot.set;
            set.select(set.count() - 1);
        }
        return;
    }
    DecodedPictures pictures;
    pictures.decode();
    pictures.moveInto(context);
}

GameWorld::~GameWorld()
{
    // The actors go with the lists of the base.
    context.player = nullptr;
    // The window must not go on showing a palette that dies with this world.
    if (context.window.requestedPalette() == &titlePalette ||
        context.window.requestedPalette() == &playPalette) {
        context.window.showPalette(&context.window.ownPalette());
    }
}

bool GameWorld::startKeyPressed() const
{
    return context.keyboard.primaryEvent != 0 || context.keyboard.secondaryEvent != 0;
}

void GameWorld::buildLevel()
{
    if (lives() <= 0) {
        return;
    }
    reachedPending = false;
    rebuildPending = false;
    const int b = persons();
    clearActors();

    auto* player = new Player(context);
    context.player = player;
    addActor(player);

    computeLaneSpeeds(b, context.laneSpeed);

    // A new level begins with all four houses empty again.
    if (b % 4 == 1) {
        context.houseDone.fill(false);
    }
    for (std::size_t i = 0; i < kHouseX.size(); ++i) {
        Actor* place = nullptr;
        if (context.houseDone[i]) {
            place = new Actor(context.PlayerImages.frame(1));
        } else {
            place = new HomeTarget(context, static_cast<std::int32_t>(i));
        }
        place->setPosition(kHouseX[i], kDockY, 100.0f);
        addActor(place);
    }

    fillRoadLanes(context, *this);
    fillRiverLanes(context, *this);

    // Kept on purpose: a dog takes its place in its first update, so a level's first drawn
    // frame shows both dogs where every new actor stands, at (100, 100).
    if (b > 4) {
        addActor(new Dog(context, 0));
        addActor(new Dog(context, 1));
    }

    context.timer.setLimit(kCrossingSteps);
    context.timer.start();
    context.timer.setUnit(kTimerUnitMs);

    if (Bitmap* bar = context.ScreenImages.frame(Screen::kTimeBar)) {
        context.timeBar.resize(bar->width, bar->height);
        blit(context.timeBar, *bar, 0, 0);
        context.timeBar.hasTransparency = true;
    }
}

void GameWorld::input()
{
    context.keyboard.poll();
    if (freezeTicks > 0) {
        freezeTicks -= 1;
    } else {
        inputFrozen = false;
    }
    if (inputFrozen) {
        return;
    }
    runPlayClock();
    if (ticksInPhase != std::numeric_limits<std::uint32_t>::max()) {
        ticksInPhase += 1;
    }
    if (phase_ != requestedPhase) {
        context.keyboard.reset();
        clockRunning = false;
        phase_ = requestedPhase;
        ticksInPhase = 0;
    }
    purgeLists();
}

void GameWorld::update()
{
    if (ended && !inputFrozen && startKeyPressed()) {
        newGameRequested = true;
    }
    if (ended || inputFrozen) {
        return;
    }
    switch (phase_) {
    case GamePhase::Title:
        if (ticksInPhase == 0) {
            context.window.showPalette(&titlePalette);
        }
        if (startKeyPressed()) {
            buildLevel();
            requestPhase(GamePhase::Playing);
        }
        break;
    case GamePhase::LifeLost:
        if (startKeyPressed()) {
            requestPhase(GamePhase::Playing);
            context.timer.start();
            buildLevel();
        }
        break;
    case GamePhase::Playing:
        updatePlaying();
        break;
    case GamePhase::Ended:
        ended = true;
        freezeInput(kEndedFreezeTicks);
        if (context.player != nullptr) {
            context.player->setBlink(false);
        }
        break;
    case GamePhase::None:
        break;
    }
}

// Every step is tested in every playing update, also after an earlier one has acted.
void GameWorld::updatePlaying()
{
    CountdownTimer& timer = context.timer;
    SoundBoard& sounds = context.sounds;
    if (ticksInPhase == 0) {
        sounds.play(Wave::kMusic);
        context.window.showPalette(&playPalette);
    }
    clockRunning = true;
    timer.refresh();
    if (rebuildPending) {
        buildLevel();
    }
    Player& player = *context.player;
    if (!player.hit && !reachedPending) {
        actorList.updatePass();
        detectCollisions();
        actorList.reactPass();
    }
    if (reachedPending) {
        sounds.play(Wave::kArrival);
        addScore(100);
        addScore(timer.remaining());
        countPersonHome();
        rebuildPending = true;
    }
    if (lives() <= 0) {
        sounds.play(Wave::kGameOver);
        requestPhase(GamePhase::Ended);
        freezeInput(kLossFreezeTicks);
        sounds.stop(Wave::kMusic);
    }
    if (player.hit) {
        timer.pause();
        loseLife();
        rebuildPending = true;
        freezeInput(kLossFreezeTicks);
        if (lives() > 0) {
            requestPhase(GamePhase::LifeLost);
            sounds.stop(Wave::kMusic);
        }
    }
    // Tested before a life is taken, so even the last life lost to time passes through the
    // message of a lost life.
    if (timer.isExpired() && lives() > 0) {
        loseLifeOnTimeOut();
    }
    if (player.reachedHome) {
        timer.pause();
        reachedPending = true;
        freezeInput(kArrivalFreezeTicks);
    }
}

void GameWorld::loseLifeOnTimeOut()
{
    context.lossMessage =
        lossCardWording(LossCard::TimeOut, context.random.below(kTimeOutWordings));
    context.sounds.stop(Wave::kMusic);
    context.sounds.play(Wave::kTimeOut);
    loseLife();
    rebuildPending = true;
    freezeInput(kLossFreezeTicks);
    requestPhase(GamePhase::LifeLost);
}

void GameWorld::draw()
{
    switch (phase_) {
    case GamePhase::Title:
        context.ScreenImages.drawFrame(context.window, 0, 0, Screen::kTitle);
        startPrompt->setPosition(240.0f, 386.0f, 100.0f);
        startPrompt->draw();
        break;
    case GamePhase::LifeLost:
        drawPlayfield();
        context.CardImages.drawFrame(context.window, kCardX, kCardY,
                                     static_cast<int>(LossCard::Blank));
        context.CardImages.drawFrame(context.window, kCardX, kCardY,
                                     static_cast<int>(context.lossMessage));
        drawTimeBar(false);
        break;
    case GamePhase::Playing:
        drawPlayfield();
        drawTimeBar(true);
        break;
    case GamePhase::Ended:
        drawPlayfield();
        drawTimeBar(false);
        context.CardImages.drawFrame(context.window, kCardX, kCardY,
                                     static_cast<int>(LossCard::Blank));
        context.CardImages.drawFrame(context.window, kCardX, kCardY,
                                     static_cast<int>(LossCard::GameOver));
        break;
    case GamePhase::None:
        break;
    }
}

void GameWorld::drawPlayfield()
{
    context.ScreenImages.drawFrame(context.window, 0, 0, Screen::kPlayfield);
    actorList.drawPass();
    scoreHolder->draw();
    livesDisplay->draw();
}

void GameWorld::drawTimeBar(bool erase)
{
    Bitmap& bar = context.timeBar;
    if (erase) {
        // The bar empties from the right; erased columns stay erased until the next build.
        const std::int32_t left = std::max(context.timer.remaining(), 0);
        for (std::int32_t row = 0; row < bar.height; ++row) {
            std::uint8_t* line = bar.pixels + static_cast<std::ptrdiff_t>(row) * bar.width;
            for (std::int32_t column = left; column < bar.width; ++column) {
                line[column] = kTransparentIndex;
            }
        }
    }
    bar.draw(context.window, kTimeBarX, kTimeBarY);
}
