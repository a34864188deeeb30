/*
 * Links nodes between two sentinels that carry no entity, so linking and unlinking need no special
 * case at either end. A null cursor means there is no current entry. Insertions all go through
 * linkAfter, which counts a reference, and removals through removeCurrent, which gives it back.
 */
#include "gfx/ObjectList.h"

#include "gfx/Entity.h"

ObjectList::ObjectList()
    : head_(new Node)
    , tail_(new Node)
{
    head_->next = tail_;
    tail_->prev = head_;
    tail_->next = tail_;
}

ObjectList::~ObjectList()
{
    // Must come before the sentinels are deleted, because the walk and the unlinking use them.
    clear();
    delete head_;
    delete tail_;
}

void ObjectList::rewind()
{
    cursor_ = head_->next != tail_ ? head_->next : nullptr;
}

Entity* ObjectList::current() const
{
    return cursor_ != nullptr ? cursor_->entity : nullptr;
}

bool ObjectList::next()
{
    if (cursor_ == nullptr || cursor_->next == tail_) {
        cursor_ = nullptr;
        return false;
    }
    cursor_ = cursor_->next;
    return true;
}

Entity* ObjectList::nextCurrent()
{
    next();
    return current();
}

void ObjectList::insertBefore(Entity* entity)
{
    if (cursor_ == nullptr) {
        pushFront(entity);
        return;
    }
    linkAfter(cursor_->prev, entity);
}

void ObjectList::insertAfter(Entity* entity)
{
    if (cursor_ == nullptr) {
        pushFront(entity);
        return;
    }
    linkAfter(cursor_, entity);
}

void ObjectList::pushFront(Entity* entity)
{
    linkAfter(head_, entity);
    cursor_ = head_->next;
}

void ObjectList::append(Entity* entity)
{
    linkAfter(tail_->prev, entity);
    cursor_ = tail_->prev;
}

Entity* ObjectList::removeCurrent()
{
    if (cursor_ == nullptr) {
        return nullptr;
    }
    Node* node = cursor_;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    // Moves the cursor off the node before it is deleted; past the last entry it becomes null.
    cursor_ = node->next != tail_ ? node->next : nullptr;
    Entity* entity = node->entity;
    delete node;
    --count_;

    // The last list to let go destroys the entity.
    if (--entity->refCount == 0) {
        delete entity;
        return nullptr;
    }
    return entity;
}

void ObjectList::purge()
{
    rewind();
    // Taken once because each removal lowers count_: with four dead entries, a test against count_
    // itself would stop after two.
    const std::int32_t n = count_;
    for (std::int32_t i = 0; i < n && cursor_ != nullptr; ++i) {
        if (cursor_->entity->dead) {
            // The removal already moves the cursor on, so calling next here too would skip an
            // entry.
            removeCurrent();
        } else {
            next();
        }
    }
}

void ObjectList::markAllDead()
{
    rewind();
    while (cursor_ != nullptr) {
        cursor_->entity->dead = true;
        next();
    }
}

void ObjectList::clear()
{
    // Purge drops only dead entities. One that another list also holds stays marked there until
    // that list purges.
    markAllDead();
    purge();
}

void ObjectList::linkAfter(Node* position, Entity* entity)
{
    Node* node = new Node;
    node->prev = position;
    node->next = position->next;
    node->entity = entity;
    // Needs the old neighbour, so it must precede the change of position->next.
    position->next->prev = node;
    position->next = node;
    ++count_;
    ++entity->refCount;
}
