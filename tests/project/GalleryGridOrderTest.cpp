// The order and titles of the gallery grid's templates and stencils.
#include "project/GalleryController.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

using project::GalleryController;

namespace {

// UTF-16 literals let the table hold full-width letters and accents directly. The why text is
// printed when a pair fails.
struct TitlePair {
    const char16_t* earlier;
    const char16_t* later;
    const char* why;
};

class GalleryGridTitleOrder : public ::testing::TestWithParam<TitlePair> {};

// Both directions are checked since a sort needs a consistent order: if one title comes before
// another, the reverse comparison must be positive.
TEST_P(GalleryGridTitleOrder, EarlierComesFirstEitherWayRound)
{
    const QString earlier = QString::fromUtf16(GetParam().earlier);
    const QString later = QString::fromUtf16(GetParam().later);
    EXPECT_LT(GalleryController::compareGalleryTitles(earlier, later), 0) << GetParam().why;
    EXPECT_GT(GalleryController::compareGalleryTitles(later, earlier), 0) << GetParam().why;
}

// By plain characters Week 10 would come before Week 2, as 1 sorts below 2, but by value 2 is less
// than 10. For ties after folding, Alpha wins with A at U+0041 against a at U+0061, and the usual
// W at U+0057 precedes the full-width one at U+FF37.
INSTANTIATE_TEST_SUITE_P(
    Titles, GalleryGridTitleOrder,
    ::testing::Values(TitlePair{u"Week 2", u"Week 10", "numbers compare by value"},
                      TitlePair{u"week 2", u"Week 10", "case does not decide before the number"},
                      TitlePair{u"apple", u"Banana", "case is ignored"},
                      TitlePair{u"Ｗｅｅｋ 2", u"Week 10", "full-width letters read as their usual forms"},
                      TitlePair{u"Week ２", u"Week 10", "a full-width digit counts by its value"},
                      TitlePair{u"Alpha", u"alpha", "titles equal but for case are told apart by code point"},
                      TitlePair{u"Week 10", u"Ｗｅｅｋ 10", "equal once folded: the code points decide"},
                      TitlePair{u"Plan", u"Plän", "accents still count"},
                      TitlePair{u"", u"A", "an empty title comes first"}));

TEST(GalleryGridTitles, OnlyTheSameTitleComparesEqual)
{
    EXPECT_EQ(0, GalleryController::compareGalleryTitles(QStringLiteral("Week 2"), QStringLiteral("Week 2")));
    // 2 and 02 have the same value, yet the result must not be 0, or the order of two different
    // titles would be left open.
    EXPECT_NE(0, GalleryController::compareGalleryTitles(QStringLiteral("Week 2"), QStringLiteral("Week 02")));
}

TEST(GalleryGridTitles, StencilsOfSeveralFiguresTellTheCount)
{
    struct Case {
        int figures;
        bool ideaSpaces;
        QString title;
    };
    // The count appears from two figures upward, and never for idea spaces, even with three
    // figures.
    const Case cases[] = {
        {3, false, QStringLiteral("Title (3)")}, {2, false, QStringLiteral("Title (2)")},
        {1, false, QStringLiteral("Title")},     {0, false, QStringLiteral("Title")},
        {3, true, QStringLiteral("Title")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.title, GalleryController::galleryItemTitle(QStringLiteral("Title"), c.figures, c.ideaSpaces))
            << c.figures << " figures, idea spaces " << c.ideaSpaces;
}

tavlocore::TXAssetPointer asset(const QString& title, const QDateTime& added = {})
{
    auto made = tavlocore::TXAsset::create(tavlocore::kTXAssetTypeOrganizerIdeaSpace);
    made->setTitle(title);
    // Without a date the asset keeps whatever create() gave it.
    if (added.isValid())
        made->setAddedDate(added);
    return made;
}

// Keeps the order of the list, which is what the tests compare. Each entry is dereferenced, so the
// list must hold no nulls.
QStringList titlesOf(const tavlocore::TXAssetList& assets)
{
    QStringList titles;
    for (const auto& each : assets)
        titles << each->title();
    return titles;
}

TEST(GalleryGridOrder, ByTitleAndByDateAdded)
{
    // A fixed moment in UTC keeps the result independent of the clock and the local time zone.
    const QDateTime noon(QDate(2026, 5, 1), QTime(12, 0), QTimeZone::utc());
    const tavlocore::TXAssetList assets{
        asset(QStringLiteral("Week 10"), noon.addDays(-3)), asset(QStringLiteral("week 2"), noon.addDays(-1)),
        asset(QStringLiteral("Budget"), noon), asset(QStringLiteral("Agenda"), noon),
        asset(QStringLiteral("Older"), noon.addDays(-10)),
    };
    const QStringList byTitle{"Agenda", "Budget", "Older", "week 2", "Week 10"};
    EXPECT_EQ(byTitle, titlesOf(GalleryController::sortedGalleryAssets(assets, 0)));
    // Newest first; the same moment goes by title.
    EXPECT_EQ((QStringList{"Agenda", "Budget", "week 2", "Week 10", "Older"}),
              titlesOf(GalleryController::sortedGalleryAssets(assets, 1)));
    // A stored method the grid does not know sorts as by title.
    for (int unknown : {-1, 2, 7})
        EXPECT_EQ(byTitle, titlesOf(GalleryController::sortedGalleryAssets(assets, unknown))) << unknown;
}

TEST(GalleryGridOrder, NoAssetsAndLeftOutNulls)
{
    EXPECT_TRUE(GalleryController::sortedGalleryAssets({}, 0).isEmpty());
    // The null comes first and the sort is by date, so it has to be dropped before any date is
    // read from it.
    const tavlocore::TXAssetList withNull{nullptr, asset(QStringLiteral("One"))};
    EXPECT_EQ(QStringList{"One"}, titlesOf(GalleryController::sortedGalleryAssets(withNull, 1)));
}

} // namespace
