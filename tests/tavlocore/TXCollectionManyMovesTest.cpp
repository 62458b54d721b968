/*
 * Adds a run of equally sized items to a list collection, sorts them into reverse order and checks
 * that the drawing's change notices and a figure index keep up. The index and the observer are
 * both set up before the sort, so what they report afterwards has to reflect the moves. A final
 * undo must bring back the old order and the old places.
 */
#include "CollectionTestSupport.h"

#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/render/TXFigureIndex.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

struct ManyMovesCase {
    int items;
};

class TXCollectionManyMovesTest : public testing::TestWithParam<ManyMovesCase> {};

// A sort that moves every item tells the drawing of each, so that the index,
// the repainted area and the saved chunks follow them all.
TEST_P(TXCollectionManyMovesTest, ASortThatMovesEveryItemReachesTheIndex)
{
    const ManyMovesCase c = GetParam();
    CollectionFixture<TXListLayout> f;
    TXFigureList items;
    for (int index = 0; index < c.items; ++index) {
        auto item = sized(60, 10);
        // Padding to four digits keeps title order equal to insertion order; unpadded, "Item 10"
        // would sort before "Item 2". A descending sort then takes item i to place n-1-i, and with
        // an even n no item keeps its place.
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index, 4, 10, QLatin1Char('0'))));
        items.push_back(item);
    }
    f.addItems(items);
    TXFigureIndex index(f.drawing);
    ASSERT_FALSE(index.figuresIntersectingRect(f.collection->bounds()).empty()) << "built before the sort";
    const auto first = items.front();
    const QRectF firstBefore = first->bounds();

    int itemNotices = 0;
    // The address of this local is the observer's key. The callback captures locals by reference,
    // so it has to be removed under the same key before they go out of scope.
    const int observer = 0;
    f.drawing->notificationCenter()->addObserver(
        &observer, kTXDrawingChanged, f.drawing.get(), [&](const platform::Notification& note) {
            const QString uuid = note.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString();
            if (!uuid.isEmpty() && uuid != f.collection->uuid())
                ++itemNotices;
        });

    f.context->step([&] {
        f.collection->setSortingTechniquesForChildrenOfFigure({kTXSortingByTitle + kTXSortingDescending}, nullptr);
    });
    f.drawing->notificationCenter()->removeObserver(&observer);

    const TXFigureList sorted = f.collection->childrenOfFigure(nullptr);
    ASSERT_EQ(sorted.size(), items.size());
    EXPECT_EQ(sorted.front(), items.back());
    EXPECT_NE(first->bounds(), firstBefore) << "the first item went to the end";
    EXPECT_GE(itemNotices, c.items - 1);
    // What is drawn again covers where the item was and where it is now.
    const QRectF changed = index.changedRectForFigureUUID(first->uuid()).united(
        index.changedRectForFigureUUID(f.collection->uuid()));
    EXPECT_TRUE(changed.contains(firstBefore.center()));
    EXPECT_TRUE(changed.contains(first->bounds().center()));
    auto holds = [](const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& figure) {
        return std::find(figures.begin(), figures.end(), figure) != figures.end();
    };
    // The figure looked for at the item's new place is the collection, not the item itself.
    EXPECT_TRUE(holds(index.figuresIntersectingRect(first->bounds()), f.collection));

    f.context->undo.undo();
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr).front(), first);
    EXPECT_EQ(first->bounds(), firstBefore) << "undo puts every item back";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TXCollectionManyMovesTest,
                         testing::Values(ManyMovesCase{20}, ManyMovesCase{400}));

} // namespace
