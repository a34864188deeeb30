#pragma once
// One game, from the title screen through any number of crossings to its end. The driver
// calls input, update and draw once per tick; the world rebuilds the playfield for every
// crossing and runs the phases.

#include "display/Palette.h"
#include "game/Actor.h"
#include "game/WorldBase.h"
#include "gfx/TextDisplay.h"

#include <cstdint>
#include <memory>

class GameWorld : public WorldBase
{
public:
    explicit GameWorld(GameContext& context);
    ~GameWorld() override;

    void input();
    void update();
    void draw();

    void buildLevel();

    // The numbers the holders show; the holders store one more.
    std::int32_t score() const { return scoreHolder->number(); }
    std::int32_t lives() const { return livesDisplay->number(); }
    std::int32_t persons() const { return personCounter->number(); }
    void resetScore() { scoreHolder->setValue(1); }

    // Set when a finished game was told to start again; the driver reads it after update().
    bool newGameRequested = false;

    std::unique_ptr<TextDisplay> scoreHolder;
    std::unique_ptr<TextDisplay> personCounter;
    std::unique_ptr<TextDisplay> livesDisplay;
    std::unique_ptr<Actor> startPrompt;

private:
    void loadImages();
    bool startKeyPressed() const;
    void requestPhase(GamePhase phase) { requestedPhase = phase; }
    void addScore(std::int32_t points) { scoreHolder->addValue(points + 1); }
    void loseLife() { livesDisplay->addValue(0); }
    void countPersonHome() { personCounter->addValue(2); }
    void updatePlaying();
    void loseLifeOnTimeOut();
    void drawPlayfield();
    void drawTimeBar(bool erase);

    bool reachedPending = false;
    bool rebuildPending = false;
    Palette titlePalette;
    Palette playPalette;
};
