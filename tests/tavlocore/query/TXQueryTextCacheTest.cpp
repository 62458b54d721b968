/*
 * Checks that queries sharing a TXQueryTextCache find the same items as queries without one, also
 * after a title or note has changed. Two items are edited step by step, and after each step the
 * same text is run with the cache twice and then without it.
 */
#include "QueryTestSupport.h"

#include "tavlocore/query/TXQueryText.h"

#include <functional>

using namespace querytest;

TEST(TXQueryTextCacheTest, KeptTextsMatchLikeFreshOnesAndFollowEdits)
{
    const TXAssetPointer pie = TXAsset::create(kTXAssetTypeOrganizerIdeaSpace);
    pie->setTitle(QStringLiteral("Apple Pie"));
    const TXAssetPointer brulee = TXAsset::create(kTXAssetTypeOrganizerIdeaSpace);
    brulee->setTitle(QStringLiteral("Crème Brûlée"));
    const TXAssetList items = {pie, brulee};
    const auto cache = std::make_shared<TXQueryTextCache>();
    // Each run builds a new query, so the cache is the one thing that lasts between runs.
    const auto run = [&](const char* text, bool kept) {
        auto query = TXQuery::queryWithStringError(QString::fromUtf8(text), nullptr);
        EXPECT_TRUE(query) << text;
        // A lambda that returns a value cannot use ASSERT, which returns nothing, so it leaves by
        // hand.
        if (!query)
            return QStringList();
        if (kept)
            query->setTextCache(cache);
        return titles(query->filterOrganizerAssets(items));
    };

    // The rows build on each other and must stay in this order: the last "apple" is empty because
    // the title and the note that held the word have both been changed.
    const struct {
        std::function<void()> edit;
        const char* text;
        QStringList found;
    } cases[] = {
        {[] {}, "creme brulee", {QStringLiteral("Crème Brûlée")}},
        {[] {}, "apple", {QStringLiteral("Apple Pie")}},
        {[&] { pie->setTitle(QStringLiteral("Pear Tart")); }, "apple", {}},
        {[] {}, "PEAR", {QStringLiteral("Pear Tart")}},
        {[&] { brulee->setNote(TXAttributedString(QStringLiteral("with apple sauce"))); }, "apple",
         {QStringLiteral("Crème Brûlée")}},
        {[&] { pie->setJournalCustomTitle(QStringLiteral("Morning Plum")); }, "plum", {QStringLiteral("Morning Plum")}},
        {[&] { brulee->setNote(TXAttributedString()); }, "apple", {}},
    };
    for (const auto& c : cases) {
        c.edit();
        // Twice: the second run answers from the kept texts.
        EXPECT_EQ(run(c.text, true), c.found) << c.text;
        EXPECT_EQ(run(c.text, true), c.found) << c.text;
        EXPECT_EQ(run(c.text, false), c.found) << c.text;
    }
}
