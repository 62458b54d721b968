// Select All, Select None, a tabloid's rows and columns, and Reveal in
// Organizer, on a canvas of a real project.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/query/TXQuery.h"

#include "platform/MenuItem.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

using namespace tavlocore;
using namespace transfertest;

namespace {

// Runs the view's selection commands on a real project canvas and compares the figures and the ink
// rectangle they leave selected. A test builds text figures or a collection quietly, selects a
// starting point, calls the command with no sender and reads the selection back from the view. The
// starting point matters: Select All stays inside a collection when one of its items is selected,
// and the row and column commands widen the selection from the figures already in it. Menu
// validation is asked separately by action name, so a command's availability and its effect are
// both checked.
class SelectionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { canvas.view()->setHost(&host); }
    // The host is declared after the canvas and so is destroyed first. Detaching it here keeps the
    // view from holding a dead pointer while the canvas goes away.
    void TearDown() override { canvas.view()->setHost(nullptr); }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }

    // The title is the text of the root figure, and the items are added with a null parent, which
    // makes them the children that childrenOfFigure(nullptr) returns. An item gets its text before
    // its natural bounds, since those follow from the text.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout,
                                                      const QStringList& items, const QPointF& at = QPointF(300, 300))
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        canvas.space.quietly([&] {
            canvas.space.layer->addFigure(collection);
            collection->moveToPoint(at);
            collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Title")));
            for (const QString& text : items) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(text));
                item->setBoundsToNaturalBounds();
                collection->addChildFigure(item, nullptr);
            }
        });
        return collection;
    }

    // The temporary menu item carries nothing but the action name, so the answer depends on that
    // name and the view's present selection.
    bool validates(const char* action) const
    {
        platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
        return view()->validateMenuItem(&item);
    }

    CanvasFixture canvas;
    IdeaSpaceViewFakeHost host;
};

} // namespace

TEST_F(SelectionCommandsTest, SelectAllTakesTheToolThenTheFiguresAndTheInkInScope)
{
    const auto a = canvas.addText(QStringLiteral("A"), QRectF(20, 20, 60, 30));
    const auto b = canvas.addText(QStringLiteral("B"), QRectF(20, 80, 60, 30));
    auto scribble = TXBaseScribble::create();
    // An opaque image pasted at its own size gives the scribble ink with known content, without
    // drawing a stroke.
    QImage ink(10, 10, QImage::Format_ARGB32);
    ink.fill(Qt::black);
    canvas.space.quietly([&] {
        canvas.space.drawing->setScribble(scribble);
        scribble->pasteImageToRect(ink, QRectF(500, 500, 10, 10));
    });
    // Starts with another tool active, so the single activation counted below must come from
    // Select All.
    host.selectionToolActive = false;
    view()->selectAll(nullptr);
    EXPECT_EQ(host.selectionToolActivations, 1);
    EXPECT_EQ(view()->selectedFigures(), (TXFigureList{a, b}));
    EXPECT_EQ(view()->selectedScribbleRect(), scribble->minimumBounds());

    // Figures the active search dims are left out.
    const auto query = TXQuery::queryProject(canvas.space.project);
    // The query matches the text of b and not that of a, so the next Select All is expected to
    // return b alone.
    ASSERT_TRUE(query->setQueryStringError(QStringLiteral("B"), nullptr));
    canvas.space.quietly([&] { canvas.space.project->setActiveSearchQuery(query); });
    view()->selectAll(nullptr);
    EXPECT_EQ(view()->selectedFigures(), (TXFigureList{b}));
    canvas.space.quietly([&] { canvas.space.project->setActiveSearchQuery(nullptr); });
}

TEST_F(SelectionCommandsTest, SelectAllInsideACollection)
{
    struct Case {
        const char* name;
        std::shared_ptr<TXCollectionLayout> layout;
        bool withTitle;
    };
    const Case cases[] = {
        {"a stack leaves its title out", TXStackLayout::collectionLayout(), false},
        {"a mind map takes all of its figures", TXMindmapLayout::collectionLayout(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto collection = addCollection(c.layout, {QStringLiteral("One"), QStringLiteral("Two")});
        const TXFigureList items = collection->childrenOfFigure(nullptr);
        // With one item selected, the scope of Select All is the collection instead of the whole
        // canvas.
        canvas.select({items.front()});
        view()->selectAll(nullptr);
        TXFigureList expected = items;
        // The title comes first in the expected order: the mind map gives Title, One, Two, while
        // the stack gives One, Two.
        if (c.withTitle)
            expected.insert(expected.begin(), collection->rootFigure());
        EXPECT_EQ(view()->selectedFigures(), expected);
        EXPECT_TRUE(view()->selectedScribbleRect().isNull()) << "no ink inside a collection";
    }
}

TEST_F(SelectionCommandsTest, SelectNoneLeavesNeitherFiguresNorInk)
{
    const auto a = canvas.addText(QStringLiteral("A"), QRectF(20, 20, 60, 30));
    EXPECT_FALSE(validates("selectNone:"));
    canvas.select({a});
    // A figure and an ink region are selected together, so clearing just one of them would fail
    // the checks below.
    view()->setSelectedScribbleRect(QRectF(0, 0, 50, 50));
    EXPECT_TRUE(validates("selectNone:"));
    view()->selectNone(nullptr);
    EXPECT_TRUE(view()->isNothingSelected());
    EXPECT_TRUE(view()->selectedScribbleRect().isNull());
    EXPECT_FALSE(validates("selectNone:"));
}

TEST_F(SelectionCommandsTest, RowsAndColumnsOnlyInTabloids)
{
    const auto tabloid = addCollection(TXCompositionLayout::collectionLayout(), {});
    auto* layout = static_cast<TXCompositionLayout*>(tabloid->layout());
    TXFigureList placed;
    // No index and no finite location are passed, which leaves the selected figures and the hint
    // to say where the new figure goes.
    const auto place = [&](const QString& text, const TXFigureList& selected, int hint) {
        auto figure = TXTextFigure::create();
        figure->setActiveText(TXAttributedString(text));
        figure->setBoundsToNaturalBounds();
        canvas.space.quietly([&] {
            layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                {figure}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), selected, false, hint);
        });
        return std::shared_ptr<TXBaseFigure>(figure);
    };
    // Row 0: column 0 holds a and d, column 1 holds b; row 1 holds c.
    const auto a = place(QStringLiteral("a"), {}, 0);
    // With a selected, the parent hint opens a column beside it in the same row, the child hint
    // starts a new row, and the hint 0 used for d puts the figure into the column of a.
    const auto b = place(QStringLiteral("b"), {a}, kTXLayoutHintCompositionParent);
    const auto c = place(QStringLiteral("c"), {a}, kTXLayoutHintCompositionChild);
    const auto d = place(QStringLiteral("d"), {a}, 0);

    canvas.select({d});
    EXPECT_TRUE(validates("selectAllFiguresInColumnsWithSelectedFigures"));
    view()->selectAllFiguresInColumnsWithSelectedFigures(nullptr);
    EXPECT_EQ(view()->selectedFigures(), (TXFigureList{a, d}));
    canvas.select({b});
    // Starting from b, the row command takes all of row 0, column by column: a and d, then b.
    // Figure c stays out because it is in row 1.
    view()->selectAllFiguresInRowsWithSelectedFigures(nullptr);
    EXPECT_EQ(view()->selectedFigures(), (TXFigureList{a, d, b}));

    const auto stack = addCollection(TXStackLayout::collectionLayout(), {QStringLiteral("x"), QStringLiteral("y")},
                                     QPointF(700, 100));
    const auto x = stack->childrenOfFigure(nullptr).front();
    // In a stack the command is not offered, and calling either one directly must leave the
    // selection as it was.
    canvas.select({x});
    EXPECT_FALSE(validates("selectAllFiguresInRowsWithSelectedFigures"));
    view()->selectAllFiguresInRowsWithSelectedFigures(nullptr);
    view()->selectAllFiguresInColumnsWithSelectedFigures(nullptr);
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{x});
    // Figure c is there to fill the second row; its absence from the selections is what counts.
    Q_UNUSED(c);
}

TEST_F(SelectionCommandsTest, RevealInOrganizerAsksForThisIdeaSpace)
{
    // The host is given the asset UUID of the drawing on this canvas, and needs no selected figure
    // for it.
    view()->revealIdeaSpaceInOrganizer(nullptr);
    EXPECT_EQ(host.revealedAssetUUIDs, QStringList{canvas.space.drawing->assetUUID()});
    EXPECT_TRUE(validates("revealIdeaSpaceInOrganizer:"));
}
