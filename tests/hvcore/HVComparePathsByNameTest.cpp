// Paths in the order the file manager lists their names.
#include "hvcore/HVComparePathsByName.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace {

using hvcore::HVComparePathsByName;

TEST(HVComparePathsByName, SortsByFileNameWithNumbersByValue)
{
    // Digits compare by value, which puts 2 before 10 and file9 before file10. Case and folder do
    // not decide, as /z/agenda.txt comes first, and é sorts among the e's, between Doc and Eggs.
    const QStringList expected = {
        QStringLiteral("/z/agenda.txt"),  QStringLiteral("/a/Doc 1.txt"),   QStringLiteral("/a/Doc 2.txt"),
        QStringLiteral("/a/Doc 10.txt"),  QStringLiteral("/a/Doc 100.txt"), QStringLiteral("/b/école.txt"),
        QStringLiteral("/a/Eggs.txt"),    QStringLiteral("/a/file9"),       QStringLiteral("/a/file10"),
    };
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    // Turning the reversed list by four places gives the sort an input that is neither ordered nor
    // simply backwards.
    std::rotate(shuffled.begin(), shuffled.begin() + 4, shuffled.end());
    std::sort(shuffled.begin(), shuffled.end(), HVComparePathsByName);
    EXPECT_EQ(shuffled, expected);
}

TEST(HVComparePathsByName, OnlyTheNameCountsAndEqualNamesGoByTheWholePath)
{
    const struct {
        const char* first;
        const char* second;
        // Equal names fall back to the whole path, and a path compared with itself must answer
        // false, because std::sort needs a strict ordering.
        bool before;
    } cases[] = {
        {"/zzz/Apple.txt", "/aaa/Banana.txt", true},
        {"/aaa/Banana.txt", "/zzz/Apple.txt", false},
        {"/a/Same.txt", "/b/Same.txt", true},
        {"/b/Same.txt", "/a/Same.txt", false},
        {"/a/Same.txt", "/a/Same.txt", false},
        {"/a/Folder/", "/a/Gamma", true},
        {"Doc 2", "Doc 10", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.first) + " / " + row.second);
        EXPECT_EQ(HVComparePathsByName(QString::fromUtf8(row.first), QString::fromUtf8(row.second)), row.before);
    }
}

} // namespace
