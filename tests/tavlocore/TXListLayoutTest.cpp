/*
 * Checks where a list layout puts its title and items, and how its settings change that, are
 * undone and are stored. Each test works on a fresh ListFixture, whose constructor fills one
 * collection, and then changes the layout object that the collection itself uses. Changes run
 * through the context: quietly() for preparation, step() for those that a test takes back with
 * undo. The expected numbers follow from stacking lines downwards: the bottom of one line plus a
 * spacing gives the top of the next.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// The origin at (500, 500) is far from the list, so an item found at its expected place must have
// been put there by the layout.
std::shared_ptr<TXTextFigure> sized(double width, double height)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(500, 500, width, height));
    return figure;
}

// A list at (100, 50): title 80×20; A 60×10 with A1 30×10; B 50×16.
struct ListFixture : DrawingFixture {
    ListFixture()
    {
        // The cast is unchecked and holds only while a new collection comes with a TXListLayout.
        // Both pointers share one object, so a setting changed through list changes this
        // collection's layout.
        list = std::static_pointer_cast<TXListLayout>(collection->sharedLayout());
        collection->rootFigure()->setBounds(QRectF(0, 0, 80, 20));
        add(collection);
        context->quietly([&] {
            collection->moveToPoint(QPointF(100, 50));
            collection->beginStructureChanges();
            collection->addChildFigure(a, nullptr);
            collection->addChildFigure(a1, a);
            collection->addChildFigure(b, nullptr);
            collection->endStructureChanges();
        });
    }

    std::shared_ptr<TXCollectionFigure> collection = TXCollectionFigure::create();
    std::shared_ptr<TXListLayout> list;
    std::shared_ptr<TXTextFigure> a = sized(60, 10);
    std::shared_ptr<TXTextFigure> a1 = sized(30, 10);
    std::shared_ptr<TXTextFigure> b = sized(50, 16);
};

} // namespace

TEST(TXListLayout, StacksItemsWithSpacingAndIndent)
{
    ListFixture f;
    // margin 8, spacing 4, indent 20
    EXPECT_EQ(f.collection->rootFigure()->bounds(), QRectF(108, 58, 80, 20));
    // The title ends at 58 + 20 = 78, plus 4 gives 82 for A. A ends at 92, so A1 starts at 96, one
    // indent further right at 108 + 20 = 128. A1 ends at 106, so B starts at 110.
    EXPECT_EQ(f.a->bounds(), QRectF(108, 82, 60, 10));
    EXPECT_EQ(f.a1->bounds(), QRectF(128, 96, 30, 10));
    EXPECT_EQ(f.b->bounds(), QRectF(108, 110, 50, 16));
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 96, 84));
}

TEST(TXListLayout, SettingsRelayOutAndUndo)
{
    ListFixture f;
    f.context->step([&] {
        f.list->setLineSpacing(10);
        f.list->setIndentPerLevel(5);
    });
    // With 10 between lines A runs from 88 to 98 and A1 from 108 to 118, which puts B at 128. The
    // indent of 5 gives A1 its left edge of 113.
    EXPECT_EQ(f.a1->bounds(), QRectF(113, 108, 30, 10));
    EXPECT_EQ(f.b->bounds().top(), 128.0);
    f.context->undo.undo();
    EXPECT_EQ(f.list->lineSpacing(), 4.0);
    EXPECT_EQ(f.list->indentPerLevel(), 20.0);
    f.context->quietly([&] { f.collection->updateBounds(); });
    EXPECT_EQ(f.a1->bounds(), QRectF(128, 96, 30, 10));
}

TEST(TXListLayout, CollapsedItemsAndHiddenTitleTakeNoLine)
{
    ListFixture f;
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, true); });
    EXPECT_EQ(f.b->bounds().top(), 96.0);
    f.context->quietly([&] { f.list->setTitleVisible(false); });
    // Without the title A moves up to the top margin, 50 + 8 = 58, and ends at 68. A1 is still
    // folded away, so B comes at 72.
    EXPECT_EQ(f.a->bounds().top(), 58.0);
    EXPECT_EQ(f.b->bounds().top(), 72.0);
}

TEST(TXListLayout, GrowingAnItemPushesTheOthersDown)
{
    ListFixture f;
    f.context->step([&] { f.a->setBounds(QRectF(f.a->bounds().topLeft(), QSizeF(60, 30))); });
    EXPECT_EQ(f.a1->bounds().top(), 116.0);
    EXPECT_EQ(f.b->bounds().top(), 130.0);
}

TEST(TXListLayout, DoubleClickOnTheBackgroundMakesText)
{
    ListFixture f;
    // The point lies inside the list, which spans 100 to 196 across and 50 to 134 down, but to the
    // right of B, which ends at 158. On an item or outside the list the answer is 0.
    EXPECT_EQ(f.list->handleDoubleClickAtUnrotatedPoint(QPointF(190, 120)), 2);
    EXPECT_EQ(f.list->handleDoubleClickAtUnrotatedPoint(f.b->bounds().center()), 0);
    EXPECT_EQ(f.list->handleDoubleClickAtUnrotatedPoint(QPointF(10, 10)), 0);
    EXPECT_TRUE(f.list->dragCollectionIfShapesDragged({f.collection->rootFigure()}));
    EXPECT_FALSE(f.list->dragCollectionIfShapesDragged({f.b}));
}

TEST(TXListLayout, CustomBulletsCountTheItemInTheirForm)
{
    struct Case {
        const char* bullet;
        int start;
        const char* first;
        const char* second;
    };
    // The bullet gives the form of the number and start the number of the first item, so B shows
    // start + 1. Letters count on past z: 26 is z and 27 is aa, 52 is AZ and 53 is BA. Where a
    // form has no sign for a number, plain digits take its place, as for 0 in letters and 4000 in
    // Roman numerals. The round bullet names no form and is repeated unchanged.
    const Case cases[] = {
        {"1", 1, "(1)", "(2)"},       {"1", 0, "(0)", "(1)"},       {"a", 1, "(a)", "(b)"},
        {"a", 26, "(z)", "(aa)"},     {"A", 52, "(AZ)", "(BA)"},    {"i", 3, "(iii)", "(iv)"},
        {"I", 1993, "(MCMXCIII)", "(MCMXCIV)"}, {"i", 3999, "(mmmcmxcix)", "(4000)"}, {"a", 0, "(0)", "(a)"},
        {"\u2022", 7, "(\u2022)", "(\u2022)"}, {"", 1, "()", "()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullet);
        SCOPED_TRACE(c.start);
        ListFixture f;
        f.context->quietly([&] {
            f.list->setPrefixStyleIsCustomForLevel(true, 1);
            f.list->setCustomPrefixForLevel(QStringLiteral("("), 1);
            f.list->setCustomBulletForLevel(QString::fromUtf8(c.bullet), 1);
            f.list->setCustomSuffixForLevel(QStringLiteral(")"), 1);
            f.collection->setStartNumberForChildrenOfFigure(c.start, nullptr);
        });
        EXPECT_EQ(f.list->customPrefixTextForFigure(*f.collection, f.a), QString::fromUtf8(c.first));
        EXPECT_EQ(f.list->customPrefixTextForFigure(*f.collection, f.b), QString::fromUtf8(c.second));
        EXPECT_EQ(f.list->prefixForFigure(*f.collection, *f.a), quint32(kTXListPrefixCustom));
        EXPECT_NE(f.list->prefixForFigure(*f.collection, *f.a1), quint32(kTXListPrefixCustom))
            << "level 2 is not custom";
    }
}

TEST(TXListLayout, ACustomLevelTakesRoomForItsWidestPrefixInOneUndoStep)
{
    ListFixture f;
    f.context->step([&] {
        f.list->setPrefixStyleIsCustomForLevel(true, 1);
        f.list->setCustomPrefixForLevel(QStringLiteral("Step "), 1);
        f.list->setCustomBulletForLevel(QStringLiteral("1"), 1);
        f.list->setCustomSuffixForLevel(QStringLiteral(":"), 1);
    });
    ASSERT_TRUE(f.list->prefixStyleIsCustomForLevel(1));
    EXPECT_EQ(f.list->customPrefixForLevel(1), QStringLiteral("Step "));
    EXPECT_EQ(f.list->customBulletForLevel(1), QStringLiteral("1"));
    EXPECT_EQ(f.list->customSuffixForLevel(1), QStringLiteral(":"));
    // The room is the widest prefix of the level plus 4, but at least kTXListPrefixWidth.
    // Measuring both texts here keeps the expectation independent of the font in use.
    const double room = qMax(kTXListPrefixWidth, qMax(defaultFontTextSize(QStringLiteral("Step 1:")).width(),
                                                      defaultFontTextSize(QStringLiteral("Step 2:")).width()) +
                                                      4);
    EXPECT_EQ(f.a->bounds().left(), 108 + room);
    EXPECT_EQ(f.b->bounds().left(), 108 + room) << "every item of the level starts at the same place";
    EXPECT_EQ(f.a1->bounds().left(), 128.0) << "level 2 keeps the list's prefix style";

    // A custom level without any text shows nothing and takes no room.
    f.context->step([&] {
        f.list->setCustomPrefixForLevel(QString(), 1);
        f.list->setCustomBulletForLevel(QString(), 1);
        f.list->setCustomSuffixForLevel(QString(), 1);
    });
    EXPECT_EQ(f.list->prefixForFigure(*f.collection, *f.a), quint32(kTXListPrefixNone));
    EXPECT_EQ(f.a->bounds().left(), 108.0);

    // The first undo brings back the three texts and with them the room, the second takes the
    // custom level away altogether. This needs each group of setters above to run inside one step.
    f.context->undo.undo();
    EXPECT_EQ(f.a->bounds().left(), 108 + room);
    f.context->undo.undo();
    EXPECT_FALSE(f.list->prefixStyleIsCustomForLevel(1));
    EXPECT_TRUE(f.list->allLevelSettings().isEmpty()) << "a level back at its defaults keeps no entry";
    EXPECT_TRUE(f.list->storedSettings().isEmpty());
    EXPECT_EQ(f.a->bounds().left(), 108.0);
}

TEST(TXListLayout, LevelsTakeTheirOwnLineSpacing)
{
    ListFixture f;
    f.context->step([&] { f.list->setLineSpacingForLevel(10, 1); });
    EXPECT_EQ(f.list->lineSpacingForLevel(1), 10.0);
    EXPECT_EQ(f.list->lineSpacingForLevel(2), 4.0) << "the list's";
    // A (level 1) is followed 10 below, A1 (level 2) 4 below.
    EXPECT_EQ(f.a1->bounds().top(), 92 + 10.0);
    // The gap belongs to the level of the line above it. A1 runs from 102 to 112 and adds the
    // list's 4, so B starts at 116.
    EXPECT_EQ(f.b->bounds().top(), 112 + 4.0);
    // Zero is not a spacing of its own but clears the level's value, so the list's 4 applies again
    // and the entry goes away.
    f.context->step([&] { f.list->setLineSpacingForLevel(0, 1); });
    EXPECT_EQ(f.list->lineSpacingForLevel(1), 4.0);
    EXPECT_TRUE(f.list->allLevelSettings().isEmpty());
    f.context->undo.undo();
    EXPECT_EQ(f.list->lineSpacingForLevel(1), 10.0);
}

TEST(TXListLayout, LevelSettingsStayWithinTheirBounds)
{
    ListFixture f;
    f.context->step([&] {
        // Levels start at 1 and end at kTXListMaximumCustomLevel. The three numbers outside that
        // range are ignored, as no entry for them appears below.
        f.list->setPrefixStyleIsCustomForLevel(true, 0);
        f.list->setPrefixStyleIsCustomForLevel(true, kTXListMaximumCustomLevel + 1);
        f.list->setPrefixStyleIsCustomForLevel(true, -3);
        // An infinite spacing is dropped and leaves level 2 without an entry, whereas a finite one
        // that is too large is cut to 1000. An overlong prefix is cut too, and is kept although
        // level 4 was never made custom.
        f.list->setLineSpacingForLevel(qInf(), 2);
        f.list->setLineSpacingForLevel(1e9, 3);
        f.list->setCustomPrefixForLevel(QString(500, QLatin1Char('x')), 4);
    });
    EXPECT_EQ(f.list->allLevelSettings().keys(), (QList<int>{3, 4}));
    EXPECT_EQ(f.list->lineSpacingForLevel(3), 1000.0);
    EXPECT_EQ(f.list->customPrefixForLevel(4).size(), kTXListMaximumCustomPrefixLength);
}

TEST(TXListLayout, AWidthKeepsTheListThatWideUntilUndoneAndIsSaved)
{
    ListFixture f;
    f.context->step([&] { f.list->setWidth(500); });
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 500, 84));
    EXPECT_EQ(f.a->bounds(), QRectF(108, 82, 60, 10)) << "the items keep their own size";

    TXListLayout read;
    read.restoreStoredSettings(f.list->storedSettings());
    EXPECT_EQ(read.width(), 500.0);

    f.context->undo.undo();
    EXPECT_EQ(f.list->width(), 0.0);
    // Undo is checked on the setting first. This call then lays the list out again with a width of
    // 0, which means fitted to the content.
    f.context->quietly([&] { f.collection->updateBounds(); });
    EXPECT_EQ(f.collection->bounds(), QRectF(100, 50, 96, 84)) << "fitted to its items again";

    f.context->step([&] { f.list->setWidth(qInf()); });
    EXPECT_EQ(f.list->width(), 0.0);
}

TEST(TXListLayout, AnAlwaysExpandedListShowsFoldedBranchesUntilUndoneAndIsSaved)
{
    ListFixture f;
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, true); });
    ASSERT_EQ(f.b->bounds().top(), 96.0);
    f.context->step([&] { f.list->setAlwaysExpanded(true); });
    EXPECT_TRUE(f.list->isAlwaysExpanded());
    EXPECT_EQ(f.a1->bounds(), QRectF(128, 96, 30, 10));
    EXPECT_EQ(f.b->bounds().top(), 110.0);
    EXPECT_EQ(f.collection->allVisibleChildrenRecursively().size(), 3u);

    TXListLayout read;
    read.restoreStoredSettings(f.list->storedSettings());
    EXPECT_TRUE(read.isAlwaysExpanded());

    // The switch overrides the fold without clearing it, so A is still collapsed once the switch
    // is undone.
    f.context->undo.undo();
    EXPECT_FALSE(f.list->isAlwaysExpanded());
    f.context->quietly([&] { f.collection->updateBounds(); });
    EXPECT_EQ(f.b->bounds().top(), 96.0) << "the fold hides its item again";
    EXPECT_FALSE(TXListLayout().isAlwaysExpanded());
}
