/*
 * Runs the passes over a list of actors with the list's own cursor: each rewinds, then steps until
 * there is no current actor. Starting a pass inside another on the same list would move the outer
 * one's place.
 */
#include "game/ActorList.h"

#include "game/Actor.h"

Actor* ActorList::currentActor() const
{
    // The world puts nothing but actors into these lists.
    return static_cast<Actor*>(current());
}

void ActorList::insertByDepth(Actor* actor)
{
    rewind();
    while (Actor* entry = currentActor()) {
        // Inserting z 5 into 9, 5, 1 stops at the old 5 and goes before it.
        if (entry->z <= actor->z) {
            insertBefore(actor);
            return;
        }
        next();
    }
    append(actor);
}

void ActorList::updatePass()
{
    rewind();
    while (Actor* actor = currentActor()) {
        actor->update();
        // Cleared after the update, which can thus still read the previous bits; hit is left
        // alone.
        actor->collisionBits = 0;
        next();
    }
}

void ActorList::reactPass()
{
    rewind();
    while (Actor* actor = currentActor()) {
        actor->react();
        next();
    }
}

void ActorList::drawPass()
{
    purge();
    rewind();
    while (Actor* actor = currentActor()) {
        actor->draw();
        next();
    }
}

void ActorList::collide(Actor& actor)
{
    rewind();
    while (Actor* other = currentActor()) {
        if (other->overlaps(actor) && other->collidable && actor.collidable) {
            other->setCollisionBit(actor.group);
            other->hit = true;
            actor.setCollisionBit(other->group);
            actor.hit = true;
        }
        next();
    }
}
