/*
 * Checks indexed access that gives a default-made value in place of reading outside the container.
 * One table of indices runs over three kinds of container, and a second test covers unsigned
 * indices.
 */
#include "hvcore/Collections.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <limits>
#include <vector>

using hvcore::safeObjectAtIndex;

TEST(SafeObjectAtIndex, AnswersTheElementOrAnEmptyValue)
{
    const QVariantList variants{"first", qint64(2), true};
    const QList<int> numbers{10, 20, 30};
    const std::vector<QString> names{"a", "b", "c"};
    struct Case {
        long long index;
        QVariant variant;
        int number;
        QString name;
    };
    // The three containers hold three elements each, so 0 and 2 are the ends and 3 is the first
    // index outside. The extreme values would show up arithmetic that overflows or narrows the
    // index.
    const Case cases[] = {
        {0, "first", 10, "a"},
        {2, true, 30, "c"},
        {3, QVariant(), 0, QString()},
        {-1, QVariant(), 0, QString()},
        {std::numeric_limits<long long>::min(), QVariant(), 0, QString()},
        {std::numeric_limits<long long>::max(), QVariant(), 0, QString()},
    };
    for (const Case& c : cases) {
        const QVariant variant = safeObjectAtIndex(variants, c.index);
        EXPECT_EQ(variant.isValid(), c.variant.isValid()) << c.index;
        EXPECT_EQ(variant, c.variant) << c.index;
        EXPECT_EQ(safeObjectAtIndex(numbers, c.index), c.number) << c.index;
        EXPECT_EQ(safeObjectAtIndex(names, c.index), c.name) << c.index;
    }
}

TEST(SafeObjectAtIndex, UnsignedIndicesPastTheEndAreOutOfRange)
{
    const QList<int> numbers{10, 20};
    EXPECT_EQ(safeObjectAtIndex(numbers, 1u), 20);
    // Turned into a signed 64-bit number this index would be -1, so it must be compared without
    // losing its sign.
    EXPECT_EQ(safeObjectAtIndex(numbers, std::numeric_limits<uint64_t>::max()), 0);
    EXPECT_EQ(safeObjectAtIndex(std::vector<int>{}, size_t(0)), 0);
    // Would be -1 after a conversion to a signed 32-bit index.
    EXPECT_EQ(safeObjectAtIndex(numbers, uint64_t(0xFFFFFFFF)), 0);
}
