/*
 * Exercises a doubly linked list with a built-in cursor that shares its entities by reference
 * count. Probe entities record their destruction in a log, which shows when the last reference
 * went, and InspectableList reads the nodes directly, so checking the order does not disturb the
 * cursor under test. Several tests are sequences in which each call starts from the cursor the
 * previous one left, so their steps cannot be reordered.
 */
#include "gfx/ObjectList.h"

#include "gfx/Entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An entity that writes its name into a log when it is destroyed.
class Probe : public Entity
{
public:
    Probe(std::string probeName, std::vector<std::string>& destroyedLog)
        : name(std::move(probeName))
        , log(destroyedLog)
    {
    }
    ~Probe() override { log.push_back(name); }

    std::string name;
    // A reference, so the vector must outlive the probe, whose destructor writes to it.
    std::vector<std::string>& log;
};

// Reads the entries from the nodes, without moving the cursor, and checks that the links
// back from the tail give the same order.
class InspectableList : public ObjectList
{
public:
    // Both ends are marker nodes without a listed entity, so the walks start beside one and stop
    // at the other. The casts hold only while the list contains nothing but Probes.
    std::string order() const
    {
        std::string forward;
        for (const Node* node = head_->next; node != tail_; node = node->next) {
            forward += static_cast<const Probe*>(node->entity)->name;
        }
        std::string backward;
        for (const Node* node = tail_->prev; node != head_; node = node->prev) {
            // Inserting at the front turns the backward walk into front-to-back order, ready to
            // compare with the forward one.
            backward.insert(0, static_cast<const Probe*>(node->entity)->name);
        }
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(head_->prev, nullptr);
        // The tail marker links to itself, so following next from the end stays at the end.
        EXPECT_EQ(tail_->next, tail_);
        return forward;
    }
};

std::string cursorName(const ObjectList& list)
{
    const Entity* entity = list.current();
    return entity != nullptr ? static_cast<const Probe*>(entity)->name : "null";
}

class ObjectListTest : public testing::Test
{
protected:
    // Returns an entity nobody owns yet. The list it is put into takes a reference and destroys it
    // when the last one goes.
    Probe* make(const char* name) { return new Probe(name, destroyed); }

    // A fixture member, so it outlives the lists local to a test body, whose destructors still
    // write to it.
    std::vector<std::string> destroyed;
};

TEST_F(ObjectListTest, WalksItsEntriesWithTheCursor)
{
    ObjectList list;
    list.rewind();
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_FALSE(list.next());

    list.append(make("A"));
    list.append(make("B"));
    // Needed because append leaves the cursor on the new entry, here B.
    list.rewind();
    EXPECT_EQ(cursorName(list), "A");
    EXPECT_EQ(cursorName(list), "A");
    EXPECT_TRUE(list.next());
    EXPECT_EQ(cursorName(list), "B");
    // next reports whether the cursor landed on an entry. Stepping off B gives false and a null
    // cursor.
    EXPECT_FALSE(list.next());
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.nextCurrent(), nullptr);
}

TEST_F(ObjectListTest, InsertsAroundTheCursor)
{
    struct Step
    {
        char operation; // b: insertBefore, a: insertAfter, f: pushFront, e: append, r: rewind
        const char* name;
        const char* order;
        const char* cursor;
    };
    // All the steps act on one list, so each row's order and cursor follow from the row above.
    const Step steps[] = {
        {'b', "A", "A", "A"},    // a null cursor puts the entity first and leaves the cursor on it
        {'e', "B", "AB", "B"},   // append leaves the cursor on the new entry
        {'b', "C", "ACB", "B"},  // the cursor stays
        {'a', "D", "ACBD", "B"}, // the cursor stays
        {'f', "E", "EACBD", "E"},  {'r', "", "EACBD", "E"},
        {'a', "F", "EFACBD", "E"}, {'e', "G", "EFACBDG", "G"},
    };
    InspectableList list;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.operation << ' ' << step.name);
        switch (step.operation) {
        case 'b':
            list.insertBefore(make(step.name));
            break;
        case 'a':
            list.insertAfter(make(step.name));
            break;
        case 'f':
            list.pushFront(make(step.name));
            break;
        case 'e':
            list.append(make(step.name));
            break;
        default:
            list.rewind();
            break;
        }
        EXPECT_EQ(cursorName(list), step.cursor);
        EXPECT_EQ(list.order(), step.order);
        // Works because each name is a single letter, so the length of the order string is the
        // number of entries.
        EXPECT_EQ(list.count(), static_cast<std::int32_t>(std::string(step.order).size()));
    }

    // After a walk past the end the cursor is null again.
    InspectableList walked;
    walked.append(make("X"));
    // Steps off the only entry. With the cursor null, insertAfter puts Y first and leaves the
    // cursor on it, as insertBefore does in the first step above.
    walked.next();
    walked.insertAfter(make("Y"));
    EXPECT_EQ(cursorName(walked), "Y");
    EXPECT_EQ(walked.order(), "YX");
}

TEST_F(ObjectListTest, PurgeDropsDeadEntriesWithoutSkippingNeighbours)
{
    InspectableList list;
    std::vector<Probe*> probes;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        probes.push_back(make(name));
        list.append(probes.back());
    }
    // The dead entries form two adjacent pairs, A B and D E. A purge that stepped on once more
    // after a removal would miss B and E.
    for (const int i : {0, 1, 3, 4}) {
        probes[static_cast<std::size_t>(i)]->dead = true;
    }
    list.purge();
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.order(), "CF");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"A", "B", "D", "E"}));

    list.purge();
    EXPECT_EQ(list.order(), "CF");
    EXPECT_EQ(list.current(), nullptr);
}

TEST_F(ObjectListTest, SharesEntitiesByReferenceCount)
{
    Probe* shared = make("S");
    {
        ObjectList first;
        InspectableList second;
        // Each list adds its own reference, so the entity is destroyed when the second one lets
        // go, not the first.
        first.append(shared);
        second.append(shared);
        second.append(make("T"));
        EXPECT_EQ(shared->refCount, 2);

        first.clear();
        EXPECT_EQ(first.count(), 0);
        EXPECT_TRUE(destroyed.empty());
        EXPECT_EQ(shared->refCount, 1);
        // clear marks the entity dead although another list still holds it, which is why the purge
        // of the second list then drops and destroys it.
        EXPECT_TRUE(shared->dead);

        second.purge();
        EXPECT_EQ(destroyed, std::vector<std::string>{"S"});
        EXPECT_EQ(second.order(), "T");
    }
    // The list's destructor destroys what only it held.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"S", "T"}));
}

TEST_F(ObjectListTest, RemoveCurrentMovesOnAndReportsWhatSurvives)
{
    ObjectList list;
    ObjectList other;
    Probe* kept = make("K");
    other.append(kept);
    list.append(make("A"));
    list.append(kept);
    list.append(make("C"));

    // append left the cursor on C. Null is returned because no other list holds it; K, which the
    // other list still holds, is returned instead when its turn comes.
    EXPECT_EQ(list.removeCurrent(), nullptr); // C, destroyed
    EXPECT_EQ(list.current(), nullptr);
    list.rewind();
    list.next();
    EXPECT_EQ(list.removeCurrent(), kept);
    EXPECT_EQ(kept->refCount, 1);
    EXPECT_EQ(list.current(), nullptr);
    list.rewind();
    EXPECT_EQ(list.removeCurrent(), nullptr); // the only entry
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.current(), nullptr);
    list.rewind();
    EXPECT_EQ(list.current(), nullptr);
    // Null also comes back when there is nothing to remove, so the result alone does not tell that
    // apart from a destroyed entity.
    EXPECT_EQ(list.removeCurrent(), nullptr);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "A"}));
}

} // namespace
