/*
 * Checks what a view holds as selected figures, active and selectable layers and selected scribble
 * region, and how often it posts a change. The fixtures observe one view and count its
 * notifications in a counter that tests set back to zero before the act they measure. The
 * selection tests build on three figures whose stacking order is known, so order, filtering and
 * refusal can be told from the returned lists. The last tests use views of their own, for a large
 * selection and for moving ink.
 */
#include "ViewTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Three figures side by side on one layer, added from back to front, so their names give their
// stacking order. The view is observed only after it has its drawing, so posts starts at zero for
// each test.
class TXBaseDrawingViewSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        back = fixture.add(shapeAt(QRectF(10, 10, 50, 50)));
        middle = fixture.add(shapeAt(QRectF(100, 10, 50, 50)));
        front = fixture.add(std::static_pointer_cast<TXBaseFigure>(TXTextFigure::create()));
        fixture.context->quietly([&] { front->setBounds(QRectF(200, 10, 80, 30)); });
        view.setDrawing(fixture.drawing);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, kBaseDrawingViewSelectionChanged, &view, [this](const platform::Notification&) { ++posts; });
    }

    // The observer's block captures this fixture, so it must be gone before the fixture is.
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    static std::shared_ptr<TXBaseFigure> shapeAt(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(bounds);
        return shape;
    }

    // Declared before the view, so the view is destroyed first, while its drawing still exists.
    DrawingFixture fixture;
    TXBaseDrawingView view;
    std::shared_ptr<TXBaseFigure> back, middle, front;
    int posts = 0;
};

TEST_F(TXBaseDrawingViewSelectionTest, EveryChangePostsOnceAndNoChangePostsNothing)
{
    // The steps run in order on one view, and each starts from the selection the step before it
    // left. expectedPosts counts that step alone, expectedCount is the size of the whole selection
    // after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        int expectedPosts;
        size_t expectedCount;
    };
    // Adding middle and front to a selection of middle gives two figures and one post, not one
    // post per figure. Toggling middle off then leaves front, and toggling back on makes two
    // again. Replacing counts as one change as well, with no extra post for an emptied selection
    // in between.
    const std::vector<Step> steps = {
        {"clear when empty", [&] { view.clearSelection(); }, 0, 0},
        {"select one", [&] { view.addFigureAsOnlySelection(middle); }, 1, 1},
        {"same again", [&] { view.addFigureAsOnlySelection(middle); }, 0, 1},
        {"add two, one already in", [&] { view.addFiguresToSelection({middle, front}); }, 1, 2},
        {"add duplicates only", [&] { view.addFiguresToSelection({front, front}); }, 0, 2},
        {"toggle off", [&] { view.toggleFigureSelection(middle); }, 1, 1},
        {"toggle on", [&] { view.toggleFigureSelection(back); }, 1, 2},
        {"replace with three", [&] { view.addFiguresAsOnlySelection({back, middle, front}); }, 1, 3},
        {"clear", [&] { view.clearSelection(); }, 1, 0},
    };
    for (const Step& step : steps) {
        posts = 0;
        step.act();
        EXPECT_EQ(posts, step.expectedPosts) << step.what;
        EXPECT_EQ(view.selectedFigures().size(), step.expectedCount) << step.what;
    }
}

TEST_F(TXBaseDrawingViewSelectionTest, KeepsSelectionOrderAndAnswersStackingOrder)
{
    // The order given here is neither the stacking order nor its reverse, so the two answers can't
    // agree by chance.
    view.addFiguresAsOnlySelection({front, back, middle});
    EXPECT_EQ(view.selectedFigures(), (TXFigureList{front, back, middle}));
    EXPECT_EQ(view.selectedFiguresBackToFront(), (TXFigureList{back, middle, front}));
    EXPECT_TRUE(view.isFigureSelected(back));
    EXPECT_FALSE(view.isNothingSelected());
}

TEST_F(TXBaseDrawingViewSelectionTest, LockedAndPositionLockedFiguresAreFilteredOut)
{
    fixture.context->quietly([&] {
        back->setRestriction(kTXRestrictionLocked);
        middle->setRestriction(kTXRestrictionPositionLocked);
    });
    // A locked figure can be selected; only the queries leave it out. Of the three, back is
    // missing from both answers, middle can be edited but not moved, and front is in both.
    view.addFiguresAsOnlySelection({back, middle, front});
    EXPECT_EQ(view.selectedUnlockedFigures(), (TXFigureList{middle, front}));
    EXPECT_EQ(view.selectedMovableFigures(), (TXFigureList{front}));
    view.addFigureAsOnlySelection(back);
    EXPECT_TRUE(view.isNothingUnlockedSelected());
}

TEST_F(TXBaseDrawingViewSelectionTest, RefusesFiguresNotShownByTheView)
{
    DrawingFixture other;
    auto stranger = other.add(shapeAt(QRectF(0, 0, 10, 10)));
    auto loose = shapeAt(QRectF(0, 0, 10, 10));
    // One figure is in another drawing, one in no drawing, and one is null. All three are passed
    // over, and since the selection stays empty nothing is posted.
    view.addFiguresAsOnlySelection({stranger, loose, nullptr});
    EXPECT_TRUE(view.isNothingSelected());
    EXPECT_EQ(posts, 0);
}

TEST_F(TXBaseDrawingViewSelectionTest, RemovedFigureLeavesTheSelection)
{
    view.addFiguresAsOnlySelection({back, middle});
    // Selecting the two figures has posted already; only the removal is to be counted.
    posts = 0;
    // The figure is removed through its layer, not through the view, which has to notice by itself
    // and keep the rest of the selection.
    fixture.context->step([&] { fixture.layer->removeFigure(back); });
    EXPECT_EQ(view.selectedFigures(), (TXFigureList{middle}));
    EXPECT_EQ(posts, 1);
}

TEST_F(TXBaseDrawingViewSelectionTest, SingleAssetAndCollectionQueries)
{
    auto collection = TXCollectionFigure::create();
    auto item = TXTextFigure::create();
    fixture.context->quietly([&] {
        fixture.layer->addFigure(collection);
        collection->addChildFigure(item, nullptr);
        collection->setBounds(QRectF(300, 300, 120, 80));
    });
    // A text figure counts as an asset figure here.
    view.addFigureAsOnlySelection(front);
    EXPECT_EQ(view.singleSelectedAssetFigure(), front);
    EXPECT_EQ(view.selectedCollectionFigure(), nullptr);
    view.addFigureAsOnlySelection(collection);
    EXPECT_EQ(view.selectedCollectionFigure(), collection);
    // This query answers for an item inside a collection, not for the collection itself.
    EXPECT_EQ(view.selectedCollectionFigureViaSelectedItem(), nullptr);
    view.addFigureAsOnlySelection(item);
    EXPECT_EQ(view.selectedCollectionFigureViaSelectedItem(), collection);
    EXPECT_EQ(view.activeUnlockedCollectionFigureViaSelectedItem(), collection);
    // With a second figure selected there is no single item to answer for, so both queries return
    // null.
    view.addFiguresToSelection({back});
    EXPECT_EQ(view.selectedCollectionFigureViaSelectedItem(), nullptr);
    EXPECT_EQ(view.singleSelectedAssetFigure(), nullptr);
}

TEST_F(TXBaseDrawingViewSelectionTest, TheActiveCompositionIsTheTabloidAroundTheSelection)
{
    // Nested two deep: the tabloid holds the list, and the list holds the item. From the item the
    // search has to go past the list, whose layout is not a composition, to reach the tabloid.
    auto tabloid = TXCollectionFigure::create(QString(), TXCompositionLayout::collectionLayout());
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto item = TXTextFigure::create();
    fixture.context->quietly([&] {
        fixture.layer->addFigure(tabloid);
        tabloid->addChildFigure(list, nullptr);
        list->addChildFigure(item, nullptr);
    });
    const struct {
        const char* name;
        std::shared_ptr<TXBaseFigure> selected;
        std::shared_ptr<TXCollectionFigure> composition;
    } cases[] = {
        {"the tabloid itself", tabloid, tabloid},
        {"a collection in it", list, tabloid},
        {"an item of that collection", item, tabloid},
        {"a figure outside", back, nullptr},
    };
    for (const auto& c : cases) {
        view.addFigureAsOnlySelection(c.selected);
        EXPECT_EQ(view.activeUnlockedCompositionFigureViaSelectedItem(), c.composition) << c.name;
    }
    // The lock is set on the tabloid alone; the item selected in it has no restriction of its own.
    fixture.context->quietly([&] { tabloid->setRestriction(kTXRestrictionLocked); });
    view.addFigureAsOnlySelection(item);
    EXPECT_EQ(view.activeUnlockedCompositionFigureViaSelectedItem(), nullptr) << "a locked tabloid takes nothing";
}

TEST_F(TXBaseDrawingViewSelectionTest, SettingAnotherDrawingClearsTheSelectionOnce)
{
    view.addFigureAsOnlySelection(back);
    posts = 0;
    DrawingFixture other;
    view.setDrawing(other.drawing);
    EXPECT_TRUE(view.isNothingSelected());
    EXPECT_EQ(posts, 1);
}

// A drawing with two layers, the one the fixture brings and a second above it. The observer is
// added after the drawing is set, so the layer that becomes active at that point is not counted.
class TXBaseDrawingViewLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        second = TXBaseLayer::layerWithIdentifierName(TXBaseLayer::uniqueLayerIdentifier(), QStringLiteral("Two"));
        fixture.context->quietly([&] { fixture.drawing->addLayer(second); });
        view.setDrawing(fixture.drawing);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, kBaseDrawingViewActiveLayerChanged, &view, [this](const platform::Notification&) { ++posts; });
    }
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    DrawingFixture fixture;
    TXBaseDrawingView view;
    std::shared_ptr<TXBaseLayer> second;
    int posts = 0;
};

TEST_F(TXBaseDrawingViewLayerTest, ActiveLayerPostsOnlyOnChange)
{
    // The top layer, which is second, is active at the start, so choosing the fixture's layer is a
    // real change.
    EXPECT_EQ(view.activeLayer(), fixture.drawing->topLayer());
    view.setActiveLayer(fixture.layer);
    EXPECT_EQ(view.activeLayer(), fixture.layer);
    EXPECT_EQ(posts, 1);
    view.setActiveLayer(fixture.layer);
    EXPECT_EQ(posts, 1);
    DrawingFixture other;
    view.setActiveLayer(other.layer);
    EXPECT_EQ(view.activeLayer(), fixture.layer) << "a layer of another drawing is refused";
    EXPECT_EQ(posts, 1);
}

TEST_F(TXBaseDrawingViewLayerTest, HiddenAndUnlistedLayersAreNotSelectable)
{
    fixture.context->quietly([&] { second->setHidden(true); });
    // No set of selectable layers has been given yet, so hiding alone takes the layer out.
    EXPECT_EQ(view.effectiveSelectableLayers(), (TXLayerSet{fixture.layer}));
    fixture.context->quietly([&] { second->setHidden(false); });
    view.setSelectableLayers(TXLayerSet{second});
    EXPECT_FALSE(view.isLayerSelectable(fixture.layer));
    EXPECT_TRUE(view.isLayerSelectable(second));
    // No set at all means no limit, so both visible layers count again.
    view.setSelectableLayers(std::nullopt);
    EXPECT_EQ(view.effectiveSelectableLayers().size(), 2u);
}

} // namespace

namespace {

// The shapes fill 50 rows of 60, 15 apart and 10 wide, so none overlap; number 61 sits at (15,
// 15).
TEST(TXBaseDrawingViewLargeSelection, ThousandsOfFiguresKeepOrderAndMembership)
{
    DrawingFixture fixture;
    TXFigureList all;
    fixture.context->quietly([&] {
        for (int i = 0; i < 3000; ++i) {
            auto shape = TXBaseShape::create();
            shape->setBounds(QRectF((i % 60) * 15, (i / 60) * 15, 10, 10));
            fixture.layer->addFigure(shape);
            all.push_back(shape);
        }
    });
    TXBaseDrawingView view;
    view.setDrawing(fixture.drawing);
    TXFigureList reversed(all.rbegin(), all.rend());
    view.addFiguresAsOnlySelection(reversed);
    // Every figure is in the selection already, so the size must stay at 3000 rather than double.
    view.addFiguresToSelection(all);
    ASSERT_EQ(view.selectedFigures().size(), all.size());
    EXPECT_EQ(view.selectedFiguresBackToFront(), all);
    // Takes out numbers 0 to 999, so number 10 is gone and number 2500 stays.
    view.removeFiguresFromSelection(TXFigureList(all.begin(), all.begin() + 1000));
    EXPECT_EQ(view.selectedFigures().size(), 2000u);
    EXPECT_FALSE(view.isFigureSelected(all[10]));
    EXPECT_TRUE(view.isFigureSelected(all[2500]));
}

} // namespace

TEST(TXBaseDrawingViewScribbleSelection, TheSelectedInkMovesAsOnePictureAndTheRegionWithIt)
{
    DrawingFixture fixture;
    auto scribble = TXBaseScribble::create();
    TXScribbleStroke stroke;
    stroke.points = {QPointF(100, 100), QPointF(140, 120)};
    stroke.pressures = {1.0f, 1.0f};
    scribble->setStrokes({stroke});
    fixture.context->quietly([&] { fixture.drawing->setScribble(scribble); });
    TXBaseDrawingView view;
    view.setDrawing(fixture.drawing);
    // Spans 90 to 150 across and 90 to 130 down, so the whole stroke lies inside. Moved by 200 it
    // starts at 290, clear of its old place.
    const QRectF region(90, 90, 60, 40);
    view.setSelectedScribbleRect(region);

    // Erasing the old place and drawing the new one fall into one step, which is why a single undo
    // brings the ink back.
    fixture.context->step([&] { view.moveSelectedScribbleRectByDeltaXDeltaY(0, 200); });
    EXPECT_EQ(view.selectedScribbleRect(), region.translated(0, 200));
    EXPECT_TRUE(scribble->isEmptyRect(region)) << "its old place is erased";
    EXPECT_FALSE(scribble->isEmptyRect(region.translated(0, 200)));
    fixture.context->undo.undo();
    EXPECT_FALSE(scribble->isEmptyRect(region)) << "one undo puts the ink back";

    fixture.context->readOnly = true;
    // Set anew because the region went along with the ink in the first move.
    view.setSelectedScribbleRect(region);
    view.moveSelectedScribbleRectByDeltaXDeltaY(0, 200);
    EXPECT_FALSE(scribble->isEmptyRect(region)) << "nothing moves in a read-only project";
}
