// The table of values by the key each carries: crowded hashes, removals
// inside a probe run and across the table's end, growth.
#include "tavlocore/TXKeyedPointerTable.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <unordered_map>

using namespace tavlocore;

namespace {

struct Entry {
    int key = 0;
};

// Few distinct hashes, so probe runs are long, wrap round the table's end,
// and most removals have to move later entries back.
struct CrowdedHashes {
    static int keyOf(const Entry& entry) { return entry.key; }
    // Keys equal modulo 7 share a hash, so 300 keys fall on 7 hashes with 42 or 43 keys each.
    // size_t(-3) is two below the largest size_t, so the keys divisible by 7 hash close to the end
    // of the range.
    static size_t hashOf(int key) { return size_t(key % 7) * 0x9E3779B97F4A7C15ull + size_t(-3); }
};

using Table = TXKeyedPointerTable<Entry, CrowdedHashes>;

void expectSame(const Table& table, const std::unordered_map<int, Entry*>& expected, int keys)
{
    ASSERT_EQ(table.size(), qsizetype(expected.size()));
    // Absent keys are asked for too, so an entry wrongly left behind shows up as well as one lost.
    for (int key = 0; key < keys; ++key) {
        const auto found = expected.find(key);
        EXPECT_EQ(table.find(key), found == expected.end() ? nullptr : found->second) << "key " << key;
    }
    qsizetype visited = 0;
    // at() throws for a key that should be gone, and the count catches an entry visited twice or
    // left out.
    table.forEach([&](const Entry& entry) {
        ++visited;
        EXPECT_EQ(expected.at(entry.key), &entry);
    });
    EXPECT_EQ(visited, table.size());
}

} // namespace

TEST(TXKeyedPointerTable, FindsWhatCameAndNotWhatWentThroughCrowdedRuns)
{
    constexpr int kKeys = 300;
    // A deque keeps its elements in place as it grows at the end, which the pointers held in the
    // table and in expected rely on.
    std::deque<Entry> entries;
    for (int key = 0; key < kKeys; ++key)
        entries.push_back(Entry{key});
    Table table;
    std::unordered_map<int, Entry*> expected;
    std::mt19937 random(12345);
    for (int step = 0; step < 5000; ++step) {
        Entry& entry = entries[random() % kKeys];
        // About a third of the steps remove, at times a key that is not in; erase then gives 0 and
        // remove must answer false.
        if (random() % 3 == 0) {
            EXPECT_EQ(table.remove(entry), expected.erase(entry.key) == 1);
        } else {
            EXPECT_EQ(table.insert(entry), &entry);
            expected[entry.key] = &entry;
        }
        if (step % 250 == 0)
            expectSame(table, expected, kKeys);
    }
    expectSame(table, expected, kKeys);
}

TEST(TXKeyedPointerTable, AKeyTakenKeepsItsValueAndOnlyThatValueRemovesIt)
{
    Entry first{42}, second{42}, other{7};
    Table table;
    EXPECT_EQ(table.find(42), nullptr);
    EXPECT_FALSE(table.remove(first));
    EXPECT_EQ(table.insert(first), &first);
    EXPECT_EQ(table.insert(other), &other);
    // Same key, other object: insert gives back the one already held and the size stays at 2.
    EXPECT_EQ(table.insert(second), &first);
    EXPECT_EQ(table.insert(first), &first);
    EXPECT_EQ(table.size(), 2);
    EXPECT_FALSE(table.remove(second));
    EXPECT_EQ(table.find(42), &first);
    EXPECT_TRUE(table.remove(first));
    EXPECT_EQ(table.find(42), nullptr);
    EXPECT_EQ(table.find(7), &other);
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.find(7), nullptr);
}

TEST(TXKeyedPointerTable, RoomMadeAheadHoldsEveryValueWithoutLosingTheOnesIn)
{
    std::deque<Entry> entries;
    Table table;
    std::unordered_map<int, Entry*> expected;
    for (int key = 0; key < 10; ++key) {
        entries.push_back(Entry{key});
        table.insert(entries.back());
        expected[key] = &entries.back();
    }
    // Ten entries are in when the room is made, so they have to be findable afterwards along with
    // the 1990 added later.
    table.reserve(2000);
    for (int key = 10; key < 2000; ++key) {
        entries.push_back(Entry{key});
        table.insert(entries.back());
        expected[key] = &entries.back();
    }
    expectSame(table, expected, 2000);
}
