#pragma once
// The game's list container: a doubly linked list of counted entity references with a
// built-in cursor. Game logic only marks entities dead; each list drops them at its next
// purge, and an entity is destroyed when its last list drops it.

#include <cstdint>

class Entity;

class ObjectList
{
public:
    ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    virtual ~ObjectList();

    void rewind();
    Entity* current() const;
    bool next();
    Entity* nextCurrent();

    void insertBefore(Entity* entity);
    void insertAfter(Entity* entity);
    void pushFront(Entity* entity);
    void append(Entity* entity);

    // Removes the cursor's entry and moves the cursor on. Returns the entity while another
    // list still holds it, null when it was destroyed or there was no entry.
    Entity* removeCurrent();
    void purge();
    void markAllDead();
    void clear();

    std::int32_t count() const { return count_; }

protected:
    struct Node
    {
        Node* prev = nullptr;
        Node* next = nullptr;
        Entity* entity = nullptr;
    };

    Node* cursor_ = nullptr;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    std::int32_t count_ = 0;

private:
    void linkAfter(Node* position, Entity* entity);
};
