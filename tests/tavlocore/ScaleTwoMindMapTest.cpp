/*
 * Checks that the shortcuts a mind map takes end in the same state as working everything out
 * afresh. RandomMap builds a seeded random tree inside a drawing fixture, with a layout that
 * counts its full passes. The tests change the map through the fixture's context, one step per
 * change, and then undo and redo those steps. After each change the result is compared with a
 * fresh walk of the tree, a full layout computed on the side, or a lookup in a figure index. The
 * last test works on a project on disk instead and compares the live drawing with what a reopened
 * project loads.
 */
#include "FigureTestContext.h"
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXFigureIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace tavlocore;

namespace {

// The real mind-map layout, counting its passes over the whole map.
class CountingMindmapLayout : public TXMindmapLayout {
public:
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override
    {
        // Counts only calls that arrive through the virtual method. A call qualified with
        // TXMindmapLayout:: goes past this override and leaves the count alone.
        ++passes;
        return TXMindmapLayout::layoutCollection(collection);
    }

    // Mutable because the counting happens inside a const override.
    mutable int passes = 0;
};

std::shared_ptr<TXTextFigure> sized(double width, double height)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(0, 0, width, height));
    return figure;
}

// A map of `count` items in a random tree, its title at (100, 50).
struct RandomMap : DrawingFixture {
    // The fixed default seed makes a map of the same count come out the same on each run of a
    // given build, so a failure can be repeated.
    explicit RandomMap(int count, unsigned seed = 7)
        : random(seed)
    {
        collection->rootFigure()->setBounds(QRectF(0, 0, 80, 20));
        add(collection);
        context->quietly([&] {
            collection->moveToPoint(QPointF(100, 50));
            collection->beginStructureChanges();
            for (int index = 0; index < count; ++index) {
                // Widths run from 20 to 79 and heights from 10 to 39, so neighbouring branches
                // differ in size and the layout has uneven rows to place.
                auto item = sized(20 + double(random() % 60), 10 + double(random() % 30));
                // The empty check comes first, because the modulo below would otherwise divide by
                // zero for the first item. That item is therefore at the top level, as is about
                // one in four of the later ones. The rest hang under an item added earlier, so no
                // cycle can arise.
                const std::shared_ptr<TXBaseFigure> parent =
                    items.empty() || random() % 4 == 0 ? nullptr : items[random() % items.size()];
                collection->addChildFigure(item, parent);
                items.push_back(item);
            }
            collection->endStructureChanges();
        });
        // Building the map may have run layouts of its own. Starting again from zero lets a test
        // count just the passes its own changes cause.
        layout->passes = 0;
    }

    // Draws from the generator that built the tree, so the whole run follows from the one seed. It
    // needs at least one item, since the modulo is by the item count.
    std::shared_ptr<TXBaseFigure> anyItem() { return items[random() % items.size()]; }

    // Every item where a full layout of the map as it is now puts it, every
    // connector as it runs, and the map's bounds.
    void expectAsFullyLaidOut(const char* after, bool withConnectors = true)
    {
        SCOPED_TRACE(after);
        // The qualified call skips the counting override, so a test can call this check and still
        // compare the pass count afterwards. The result is only read here and is not applied to
        // the map.
        const TXCollectionLayoutResult full = layout->TXMindmapLayout::layoutCollection(*collection);
        // Covers the items the constructor made; figures a test adds later are not in this list. A
        // failed assertion leaves only this helper, so a caller that must stop has to ask for the
        // fatal failure itself.
        for (const auto& item : items)
            ASSERT_EQ(item->bounds(), full.frames.value(item->uuid())) << "item " << qPrintable(item->uuid());
        EXPECT_EQ(collection->bounds(), full.bounds);
        if (!withConnectors)
            return;
        // The sizes must agree before the loop below uses one index for both lists.
        ASSERT_EQ(collection->connectors().size(), full.connectors.size());
        for (size_t index = 0; index < full.connectors.size(); ++index) {
            EXPECT_EQ(collection->connectors()[index].start, full.connectors[index].start);
            EXPECT_EQ(collection->connectors()[index].end, full.connectors[index].end);
        }
    }

    // The order of these members matters: they are initialised from top to bottom, and the
    // collection is created with the layout declared above it.
    std::mt19937 random;
    std::shared_ptr<CountingMindmapLayout> layout = std::make_shared<CountingMindmapLayout>();
    std::shared_ptr<TXCollectionFigure> collection = TXCollectionFigure::create(QString(), layout);
    std::vector<std::shared_ptr<TXBaseFigure>> items;
};

// The root, then every item depth first, walked afresh.
TXFigureList freshOrder(const TXCollectionFigure& collection)
{
    // Serves as the reference for orderedFigures(), so it reads the hierarchy nodes directly and
    // never asks the collection for its order.
    TXFigureList order{collection.rootFigure()};
    std::vector<const TXCollectionNode*> pending;
    const auto& top = collection.figureHierarchy().children;
    // Pushed in reverse because the stack hands back the last one first. With top items A and B,
    // and A holding A1 and A2, B and A are pushed, A is popped, then A2 and A1 are pushed, which
    // gives root, A, A1, A2, B.
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const TXCollectionNode* node = pending.back();
        pending.pop_back();
        order.push_back(node->figure);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
    return order;
}

} // namespace

// The order is asked for before each step, undo and redo, so that a remembered order exists and
// would show up as stale if the change failed to renew it.
TEST(ScaleTwoTest, MapKeepsItsItemOrderUntilTheTreeChanges)
{
    RandomMap map(30);
    auto& collection = *map.collection;
    const auto a = map.items[0];
    const auto b = map.items[1];
    // The item added last has no children at the start, since parents are picked among the items
    // already there.
    const auto deep = map.items.back();
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes run one after another on the same map, so each starts from the tree the earlier
    // ones left. The rename has to follow the sorting, because a new title can only alter the
    // order once titles decide it. The last two changes move figures and leave the tree alone.
    const std::vector<Change> changes{
        {"an item added", [&] { collection.addChildFigure(sized(30, 10), a); }},
        {"an item inserted first", [&] { collection.insertFigureUnderFigureAtIndex(sized(30, 10), nullptr, 0); }},
        {"an item moved under another", [&] { collection.insertFigureUnderFigureAtIndex(deep, b, 0); }},
        {"items moved to another parent", [&] { collection.moveFiguresToChildrenOfFigure({b}, a); }},
        {"an item moved above its sibling", [&] { collection.moveFiguresAboveSiblingsCanMoveParents({deep}, true); }},
        {"an item moved below its sibling", [&] { collection.moveFiguresBelowSiblingsCanMoveParents({a}, true); }},
        {"an item removed", [&] { collection.removeFigureFromHierarchy(map.items[5]); }},
        {"a new title", [&] { collection.setRootFigure(sized(60, 20)); }},
        {"children sorted by title",
         [&] { collection.setSortingTechniquesForChildrenOfFigure({kTXSortingByTitle + kTXSortingDescending}, nullptr); }},
        {"an item renamed under sorting",
         [&] { std::static_pointer_cast<TXTextFigure>(a)->setActiveText(TXAttributedString(QStringLiteral("zzz"))); }},
        {"an item collapsed", [&] { collection.setFigureCollapsed(a, true); }},
        {"an item moved", [&] { map.items[3]->moveToPoint(QPointF(900, 900)); }},
        {"the map moved", [&] { collection.moveToPoint(QPointF(400, 300)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        (void)collection.orderedFigures();
        // One step per change, which is why the loops below undo and redo as many times as there
        // are changes.
        map.context->step(change.apply);
        EXPECT_EQ(collection.orderedFigures(), freshOrder(collection));
    }
    // Undo puts each order back, and redo takes it again.
    for (size_t step = 0; step < changes.size(); ++step) {
        (void)collection.orderedFigures();
        map.context->undo.undo();
        EXPECT_EQ(collection.orderedFigures(), freshOrder(collection)) << "undo " << step;
    }
    for (size_t step = 0; step < changes.size(); ++step) {
        (void)collection.orderedFigures();
        map.context->undo.redo();
        EXPECT_EQ(collection.orderedFigures(), freshOrder(collection)) << "redo " << step;
    }
}

TEST(ScaleTwoTest, OneItemMapMoveTouchesOnlyThatItem)
{
    RandomMap map(200);
    const auto item = map.items[57];
    // Taken before the move, as this is the place the item has to come back to.
    const QRectF laidOut = item->bounds();
    std::vector<QRectF> before;
    for (const auto& other : map.items)
        before.push_back(other->bounds());
    // Only the position changes. The item keeps its size, so the room its branch needs stays the
    // same and the rest of the map has no reason to move.
    map.context->step([&] { item->moveToPoint(laidOut.topLeft() + QPointF(35, -12)); });
    // The layout puts the item back without a pass over the map.
    EXPECT_EQ(map.layout->passes, 0);
    EXPECT_EQ(item->bounds(), laidOut);
    for (size_t index = 0; index < map.items.size(); ++index)
        EXPECT_EQ(map.items[index]->bounds(), before[index]);
    map.expectAsFullyLaidOut("the move");
    // One undo step, ending where the layout put it.
    map.context->undo.undo();
    EXPECT_EQ(item->bounds(), laidOut);
    // A new size moves the branches around it: that is a layout.
    map.context->step([&] { item->setBounds(QRectF(laidOut.topLeft(), QSizeF(140, 60))); });
    // The count has been running since the map was built, so a total of one also says that the
    // undo above took no pass.
    EXPECT_EQ(map.layout->passes, 1);
    map.expectAsFullyLaidOut("the resize");
}

TEST(ScaleTwoTest, MapItemMovesEndAsAFullLayoutWouldPutThem)
{
    RandomMap map(300, 11);
    for (int turn = 0; turn < 60; ++turn) {
        // Values 0 and 1 both move an item, so about a third of the turns take the path without a
        // full layout, mixed with resizes, moves of the map or its title, and undos.
        const int what = int(map.random() % 6);
        const auto item = map.anyItem();
        const QPointF somewhere(double(map.random() % 2000), double(map.random() % 2000));
        switch (what) {
        case 0:
        case 1: map.context->step([&] { item->moveToPoint(somewhere); }); break;
        case 2:
            map.context->step([&] {
                // The top left corner stays and the size becomes 10 to 99 wide and 10 to 49 high,
                // so an item may grow or shrink.
                item->setBounds(QRectF(item->bounds().topLeft(),
                                       QSizeF(10 + double(map.random() % 90), 10 + double(map.random() % 40))));
            });
            break;
        case 3: map.context->step([&] { map.collection->moveToPoint(somewhere); }); break;
        case 4: map.context->step([&] { map.collection->rootFigure()->moveToPoint(somewhere); }); break;
        case 5: map.context->undo.undo(); break;
        }
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid throughout the call.
        map.expectAsFullyLaidOut(QStringLiteral("turn %1, change %2").arg(turn).arg(what).toUtf8().constData());
        // The assertion inside the helper returns only from the helper. Without this check the
        // remaining turns would go on from a wrong map and bury the first failure.
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// The resize and its undo leave the sizes as they were. If positions from the layout with the
// grown item were still in use, the moved item would land where that larger neighbour had pushed
// it.
TEST(ScaleTwoTest, MapItemMoveAfterAnUndoneResizeGoesWhereTheLayoutSays)
{
    RandomMap map(40, 3);
    const auto grown = map.items[0];
    const auto moved = map.items[1];
    map.context->step([&] { grown->setBounds(QRectF(grown->bounds().topLeft(), QSizeF(200, 150))); });
    map.context->undo.undo();
    map.context->step([&] { moved->moveToPoint(QPointF(5, 5)); });
    map.expectAsFullyLaidOut("a move after the undone resize");
}

TEST(ScaleTwoTest, MapConnectorsRunWhereTheItemsStandAfterUndoAndRedo)
{
    struct Change {
        const char* name;
        // Takes the map as an argument because each change gets a freshly built one, unlike the
        // changes in the order test.
        std::function<void(RandomMap&)> apply;
    };
    const std::vector<Change> changes{
        {"an item grown",
         [](RandomMap& map) {
             const auto item = map.items[2];
             item->setBounds(QRectF(item->bounds().topLeft(), QSizeF(150, 90)));
         }},
        {"the title grown",
         [](RandomMap& map) {
             const auto title = map.collection->rootFigure();
             title->setBounds(QRectF(title->bounds().topLeft(), QSizeF(200, 70)));
         }},
        {"the title moved", [](RandomMap& map) { map.collection->rootFigure()->moveToPoint(QPointF(300, 400)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        RandomMap map(60, 5);
        // Made once, before the change, and kept through the undos and redos, so it has to follow
        // the connectors as they move. Being declared after the map, it is also destroyed before
        // it.
        TXFigureIndex index(map.drawing);
        // Each connector is found through the index at its end, where its
        // child item stands.
        const auto expectIndexAgrees = [&](const char* after) {
            SCOPED_TRACE(after);
            const auto& connectors = map.collection->connectors();
            for (int i = 0; i < int(connectors.size()); ++i) {
                TXFigureList items;
                std::vector<int> found;
                const QPointF end = connectors[size_t(i)].end;
                // The search area is a square of side 2 around the end: for an end at (100, 50) it
                // reaches from (99, 49) to (101, 51). Other connectors may cross it too, so the
                // test looks for the number among those found and does not expect it alone.
                ASSERT_TRUE(index.collectionContentsToDrawInRect(*map.collection, QRectF(end - QPointF(1, 1), QSizeF(2, 2)),
                                                                 items, found));
                EXPECT_NE(std::find(found.begin(), found.end(), i), found.end()) << "connector " << i;
            }
        };
        expectIndexAgrees("at the start");
        map.context->step([&] { change.apply(map); });
        map.expectAsFullyLaidOut("the change");
        expectIndexAgrees("the change");
        map.context->undo.undo();
        map.expectAsFullyLaidOut("its undo");
        expectIndexAgrees("its undo");
        map.context->undo.redo();
        map.expectAsFullyLaidOut("its redo");
        expectIndexAgrees("its redo");
        // The second undo starts from the state the redo produced, not from the one the change
        // itself made.
        map.context->undo.undo();
        map.expectAsFullyLaidOut("its second undo");
        expectIndexAgrees("its second undo");
    }
}

// A map dragged as a whole moves every item at each step without a word
// from them; items that came or went between the steps and saves are
// written where they stand all the same.
TEST(ScaleTwoTest, MapDraggedAsAWholeAroundTreeChangesSavesEveryItemWhereItStands)
{
    using namespace projecttest;
    const QString path = packagetest::packagePath(QStringLiteral("Dragged Map"));
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(path, {}, &error);
    ASSERT_TRUE(project) << text(error);
    auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Map"), nullptr,
                                                                                       -1);
    const QString uuid = drawing->assetUUID();
    auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    drawing->topLayer()->addFigure(map);
    map->beginStructureChanges();
    std::vector<std::shared_ptr<TXBaseFigure>> tops;
    for (int index = 0; index < 600; ++index) {
        auto item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
        item->setBounds(QRectF(0, 0, 60, 20));
        // The first six items become top items and the rest are dealt out in turn: item 6 goes
        // under the first, item 7 under the second, so each top item gets 99 children.
        if (index < 6) {
            map->addChildFigure(item, nullptr);
            tops.push_back(item);
        } else {
            map->addChildFigure(item, tops[size_t(index) % tops.size()]);
        }
    }
    map->endStructureChanges();
    // Puts the whole map on disk first, so the sessions below edit a drawing that has already been
    // saved.
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);

    const auto drag = [&](int steps) {
        // Each step starts from where the map stands now, so the shifts add up: drag(3) moves it
        // by (21, -9).
        for (int stepNumber = 0; stepNumber < steps; ++stepNumber)
            map->moveToPoint(map->bounds().topLeft() + QPointF(7, -3));
    };
    // These lambdas capture by reference on purpose. The map and the project are replaced at the
    // end of each session, and the next one must work on the reopened ones.
    const auto addItem = [&](const QString& title) {
        auto item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(title));
        item->setBounds(QRectF(0, 0, 50, 20));
        map->addChildFigure(item, map->firstFigure());
    };
    const auto save = [&] { ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error); };
    struct Session {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Session> sessions{
        {"drags around an added item",
         [&] {
             drag(3);
             addItem(QStringLiteral("Added first"));
             drag(2);
         }},
        {"drags around a removed and an added item",
         [&] {
             drag(2);
             map->removeFigureFromHierarchy(map->childrenOfFigure(map->firstFigure()).front());
             drag(1);
             addItem(QStringLiteral("Added second"));
             drag(2);
         }},
        {"drags on both sides of a save",
         [&] {
             drag(2);
             save();
             drag(3);
         }},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        session.edit();
        // Encoded from the live drawing before the save, so it holds the positions the drags led
        // to, whatever the save then writes.
        const QByteArray expected = TXDrawingCodec::encodeDrawing(*drawing);
        save();
        // The figures and the drawing are let go before the project closes, so the comparison
        // below is with a drawing loaded again from the package.
        map.reset();
        drawing.reset();
        project->close();
        project = reopen(path);
        ASSERT_TRUE(project);
        drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(TXDrawingCodec::encodeDrawing(*drawing), expected);
        // The map is the only figure put in this drawing, so the front one is the collection and
        // the unchecked cast holds. The next session edits this loaded map.
        map = std::static_pointer_cast<TXCollectionFigure>(drawing->figures().front());
    }
    map.reset();
    drawing.reset();
    project->close();
}
