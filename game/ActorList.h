#pragma once
// A list of actors: the world's depth-ordered actor list and its per-group lists, with the
// passes that the world runs over them every tick.

#include "gfx/ObjectList.h"

class Actor;

class ActorList : public ObjectList
{
public:
    // Keeps the list ordered from the largest z to the smallest; among equal z the actor
    // inserted last comes first, so it is drawn under the others.
    void insertByDepth(Actor* actor);
    // Each actor's update, then its collision bits cleared for this tick's detection.
    void updatePass();
    void reactPass();
    void drawPass();
    // Marks both sides of every contact between the actor and the actors of this list.
    void collide(Actor& actor);

    Actor* currentActor() const;
};
