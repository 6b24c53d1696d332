/*
 * Pins down how the dynamic array manages its buffer: when it grows and by how much, that unused
 * slots stay zero, and that bad arguments throw without changing anything. Plain ints show the raw
 * memory, a record with a partial constructor shows zeroing before construction, and a counting
 * class shows that constructions and destructions balance.
 */
#include "CDynamicArray.h"
#include "classlib/WinTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool SpareBytesAreZero(const CDynamicArray<int>& array) {
    // Reads past the count through the raw pointer, which ElementAt would refuse; the buffer is
    // valid up to its capacity. With capacity 0 the loop does not run, so a null pointer is fine.
    const int* data = array.GetData();
    for (int i = array.GetCount(); i < array.GetCapacity(); ++i) {
        if (data[i] != 0) {
            return false;
        }
    }
    return true;
}

// A record whose constructor sets two fields, like the spawn record the fishing client queues.
struct SpawnRecord {
    // Leaves payload and tail alone, so a zero in tail must come from the buffer having been
    // cleared.
    SpawnRecord() : first(0), second(0) {}
    BYTE payload[22];
    WORD first;
    WORD second;
    WORD tail;
};

// Counts live instances, to show that a class kind is constructed and destroyed exactly once.
struct Tracked {
    static inline int live = 0;
    Tracked() : text("a value long enough to live on the heap, not inline") { ++live; }
    // Declaring this constructor means there is no move constructor, so construction from a
    // temporary is counted here too.
    Tracked(const Tracked& other) : text(other.text) { ++live; }
    // Assignment creates and ends no instance, so neither form touches the count.
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --live; }
    std::string text;
};

// Gives the item at index i the value i, which lets later checks tell which item moved where.
void Fill(CDynamicArray<int>& array, int count) {
    for (int i = 0; i < count; ++i) {
        array.Add(i);
    }
}

} // namespace

TEST(DynamicArrayGrowth, AddsTheAutomaticStepToEachGrowth) {
    struct Case {
        int count;
        int capacityAfterAdd;
    };
    // An empty array, count 100 and count 20000, each with a full buffer before the Add.
    for (const Case& c : {Case{0, 5}, Case{100, 113}, Case{20000, 21025}}) {
        CDynamicArray<int> array;
        if (c.count > 0) {
            // For count 100, EnsureCapacity(96) gives 100 and SetSize(100) then fits without
            // growing.
            array.EnsureCapacity(c.count - 4); // an empty array grows by 4: exactly count items
            array.SetSize(c.count);
        }
        ASSERT_EQ(array.GetCapacity(), c.count);
        array.Add(7);
        EXPECT_EQ(array.GetCapacity(), c.capacityAfterAdd) << "count " << c.count;
        EXPECT_EQ(array.ElementAt(c.count), 7);
        EXPECT_TRUE(SpareBytesAreZero(array));
    }
}

TEST(DynamicArrayGrowth, NoGrowthWithinTheCapacity) {
    CDynamicArray<int> array;
    array.Add(1);
    const int* buffer = array.GetData();
    // The first Add made room for 5, so this fills the buffer exactly and must not move it.
    array.SetSize(5);
    EXPECT_EQ(array.GetData(), buffer);
    EXPECT_EQ(array.GetCapacity(), 5);
}

TEST(DynamicArrayGrowth, EmptySizeAllocatesNothing) {
    CDynamicArray<int> array;
    array.SetSize(0);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetCapacity(), 0);
    // 0 stands for the automatic step.
    EXPECT_EQ(array.GetGrowStep(), 0);
}

TEST(DynamicArrayGrowth, AddOfOwnItemSurvivesTheMove) {
    CDynamicArray<std::string> array;
    array.Add("first item, long enough to be allocated on the heap");
    // Fills the buffer to the brim, so that the next Add has to move it.
    while (array.GetCount() < array.GetCapacity()) {
        array.Add("filler");
    }
    array.Add(array.ElementAt(0)); // forces a growth while the argument points into the old buffer
    EXPECT_EQ(array.ElementAt(array.GetCount() - 1), "first item, long enough to be allocated on the heap");
}

TEST(DynamicArrayShrink, KeepsCapacityAndLeavesZeroBytes) {
    CDynamicArray<int> array;
    Fill(array, 10);
    const int capacity = array.GetCapacity();
    array.SetSize(3);
    EXPECT_EQ(array.GetCapacity(), capacity);
    EXPECT_TRUE(SpareBytesAreZero(array));
    // Slots 3 to 7 held the values 3 to 7 before the shrink; they must come back as zero.
    array.SetSize(8);
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(array.ElementAt(i), 0);
    }
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), capacity);
    EXPECT_TRUE(SpareBytesAreZero(array));
}

TEST(DynamicArrayErrors, BadArgumentsThrowAndChangeNothing) {
    CDynamicArray<int> array;
    Fill(array, 4);
    EXPECT_THROW(array.SetSize(-1), CInvalidArgException);
    EXPECT_THROW(array.ElementAt(-1), CInvalidArgException);
    // 4 is the count, one past the last valid index.
    EXPECT_THROW(array.ElementAt(4), CInvalidArgException);
    EXPECT_THROW(array[4], CInvalidArgException);
    EXPECT_THROW(array.RemoveAt(4), CInvalidArgException);
    EXPECT_THROW(array.RemoveAt(-1), CInvalidArgException);
    EXPECT_THROW(array.Append(array), CInvalidArgException);
    // Leaves no room in an int for the growth step on top.
    EXPECT_THROW(array.EnsureCapacity(INT_MAX), CInvalidArgException);
    ASSERT_EQ(array.GetCount(), 4);
    EXPECT_EQ(array.ElementAt(3), 3);
}

TEST(DynamicArrayRemove, ClosesTheGapAndRemovesTheLast) {
    CDynamicArray<int> array;
    Fill(array, 5);
    // 0 1 2 3 4 becomes 0 2 3 4, and removing index 3 then leaves 0 2 3.
    array.RemoveAt(1);
    ASSERT_EQ(array.GetCount(), 4);
    EXPECT_EQ(array[0], 0);
    EXPECT_EQ(array[1], 2);
    EXPECT_EQ(array[3], 4);
    array.RemoveAt(3);
    EXPECT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array[2], 3);
    EXPECT_TRUE(SpareBytesAreZero(array));
}

TEST(DynamicArrayCopy, CopyAndAppend) {
    CDynamicArray<int> source;
    Fill(source, 6);
    CDynamicArray<int> target;
    Fill(target, 9);
    target.Copy(source);
    ASSERT_EQ(target.GetCount(), 6);
    EXPECT_EQ(target[5], 5);
    EXPECT_TRUE(SpareBytesAreZero(target));

    // Copying onto itself has to leave the items alone, although appending to itself is refused.
    target.Copy(target);
    EXPECT_EQ(target.GetCount(), 6);

    CDynamicArray<int> none;
    // Append returns the new count: 6 + 0, then 6 + 6.
    EXPECT_EQ(target.Append(none), 6);
    EXPECT_EQ(target.Append(source), 12);
    EXPECT_EQ(target[11], 5);

    CDynamicArray<int> empty;
    empty.Copy(none); // neither has a buffer
    EXPECT_EQ(empty.GetCount(), 0);
    target.Copy(none);
    EXPECT_EQ(target.GetCount(), 0);
}

TEST(DynamicArrayKinds, RecordConstructorRunsOnGrowth) {
    CDynamicArray<SpawnRecord> array;
    array.SetSize(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array[i].first, 0);
        EXPECT_EQ(array[i].second, 0);
        EXPECT_EQ(array[i].tail, 0); // the rest stays zero bytes
    }
}

TEST(DynamicArrayKinds, ClassItemsAreConstructedAndDestroyedOnce) {
    Tracked::live = 0;
    {
        CDynamicArray<Tracked> array;
        array.SetSize(3);
        EXPECT_EQ(Tracked::live, 3);
        for (int i = 0; i < 40; ++i) {
            // The temporary is gone by the end of the statement, and moving items on growth must
            // balance out, so each round adds exactly one.
            array.Add(Tracked());
        }
        EXPECT_EQ(Tracked::live, 43);
        array.RemoveAt(0);
        array.RemoveAt(array.GetCount() - 1);
        EXPECT_EQ(Tracked::live, 41);
        array.SetSize(10);
        EXPECT_EQ(Tracked::live, 10);

        CDynamicArray<Tracked> other;
        other.SetSize(25);
        other.Copy(array);
        // The 25 items of the target are replaced by 10 copies, so both arrays hold 10.
        EXPECT_EQ(Tracked::live, 20);
        other.Append(array);
        // 10 in the first array and 20 in the second.
        EXPECT_EQ(Tracked::live, 30);
        other.RemoveAll();
        EXPECT_EQ(Tracked::live, 10);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(DynamicArrayKinds, RemovedStringLeavesNoStaleCopy) {
    CDynamicArray<std::string> array;
    array.Add("alpha");
    array.Add("beta");
    array.Add("gamma");
    array.RemoveAt(0);
    ASSERT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array[0], "beta");
    EXPECT_EQ(array[1], "gamma");
    // Index 2 held "gamma" before the gap closed; bringing the slot back must construct a new,
    // empty string there.
    array.SetSize(3);
    EXPECT_EQ(array[2], ""); // a fresh item, not the removed one
}
