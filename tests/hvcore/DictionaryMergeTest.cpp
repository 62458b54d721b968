/*
 * Merges a dictionary of overrides into a base and compares the whole result, so a key lost or
 * added by mistake fails as well as a wrong value. Most expectations start from a copy of the base
 * and change just the keys concerned, which shows what each override may touch.
 */
#include "hvcore/DictionaryMerge.h"

#include <gtest/gtest.h>

namespace {

TEST(DictionaryMergeTest, OverridesReplaceValuesAndMergeDictionariesUnderTheSameKey)
{
    const QVariantMap base{
        {"kept", 1},
        {"replaced", "base"},
        {"nested", QVariantMap{{"a", 1}, {"b", QVariantMap{{"deep", "base"}, {"only base", true}}}}},
        {"map becomes text", QVariantMap{{"x", 1}}},
        {"list", QVariantList{1, 2}},
    };
    const struct {
        const char* name;
        QVariantMap overrides;
        QVariantMap expected;
    } cases[] = {
        {"nothing over it", {}, base},
        {"a new key joins", {{"new", 5}}, [&] { QVariantMap m = base; m.insert("new", 5); return m; }()},
        {"a value is replaced", {{"replaced", "user"}},
         [&] { QVariantMap m = base; m.insert("replaced", "user"); return m; }()},
        {"dictionaries merge at every depth",
         {{"nested", QVariantMap{{"b", QVariantMap{{"deep", "user"}}}, {"c", 3}}}},
         [&] {
             QVariantMap m = base;
             // Here "a" and "only base" survive although the overrides don't name them, "deep"
             // takes the new text two levels down, and "c" joins beside them.
             m.insert("nested", QVariantMap{{"a", 1}, {"b", QVariantMap{{"deep", "user"}, {"only base", true}}}, {"c", 3}});
             return m;
         }()},
        {"a dictionary over text replaces it, and text over a dictionary",
         {{"replaced", QVariantMap{{"y", 2}}}, {"map becomes text", "t"}},
         [&] {
             QVariantMap m = base;
             m.insert("replaced", QVariantMap{{"y", 2}});
             m.insert("map becomes text", "t");
             return m;
         }()},
        {"lists are replaced, not joined", {{"list", QVariantList{3}}},
         [&] { QVariantMap m = base; m.insert("list", QVariantList{3}); return m; }()},
    };
    for (const auto& c : cases) {
        // The merge changes its first argument in place, so each case needs a fresh copy of the
        // base.
        QVariantMap merged = base;
        hvcore::deepMergeByOverwritingWithDictionary(merged, c.overrides);
        EXPECT_EQ(merged, c.expected) << c.name;
    }
}

} // namespace
