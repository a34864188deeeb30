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

enum class GamePhase
{
    Title = 0,
    LifeLost = 1,
    Playing = 2,
    Ended = 3
};

class GameWorld : public WorldBase
{
public:
    explicit GameWorld(GameContext& context);
    ~GameWorld() override;

    void input();
    void update();
    void draw();

    void buildLevel();

    std::unique_ptr<TextDisplay> scoreHolder;
    std::unique_ptr<TextDisplay> personCounter;
    std::unique_ptr<TextDisplay> livesDisplay;
    std::unique_ptr<Actor> startPrompt;

private:
    void loadImages();
    bool startKeyPressed() const;
    void requestPhase(GamePhase phase) { requestedPhase = static_cast<std::int32_t>(phase); }
    void updatePlaying();
    void loseLifeOnTimeOut();
    void drawPlayfield();
    void drawTimeBar(bool erase);

    bool reachedPending = false;
    bool rebuildPending = false;
    Palette titlePalette;
    Palette playPalette;
};
