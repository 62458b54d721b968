/*
 * Checks the canvas commands that draw lines between figures, insert free lines, join mind map
 * nodes and edit the midpoints and type of a selected line. The fixture puts two text figures into
 * a drawing shown in a real view with a fake host; a test stores settings, selects figures, sends
 * a command through run() and then reads the lines back from the layer. Settings live in the
 * process-wide user defaults, so the fixture notes the keys it stores and removes them again. Menu
 * validation and the commands are exercised separately, because a command can also be reached
 * without its menu item.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/ConnectingLine.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QVariantMap>

using namespace tavlocore;

namespace {

// Expected decoration wherever an arrowhead is wanted and the settings name none, or name one that
// cannot be used.
constexpr const char* kWinged = "TXWingedLineDecoration";

class ConnectingLinesTest : public ::testing::Test {
protected:
    // The host is attached before the drawing, and settle() comes last, once both text figures are
    // in place, so the tests start from a view that has caught up with its content.
    void SetUp() override
    {
        // Much larger than the 800 by 600 view, which leaves room to scroll as far as (1500, 1500)
        // in the free-line test.
        fixture.drawing->setSize(QSizeF(3000, 3000));
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(fixture.drawing);
        // The centres of the two figures are (140, 120) and (440, 320); tests that snap to centres
        // or compute a midpoint rest on these bounds.
        first = text(QRectF(100, 100, 80, 40));
        second = text(QRectF(400, 300, 80, 40));
        shown.settle();
    }

    void TearDown() override { clearDefaults(); }

    // Removes just the keys noted by setDefaults(), so other stored settings stay as they are.
    // Table tests call it at the end of a row, and TearDown() calls it again for tests that leave
    // early on a failed assertion.
    void clearDefaults()
    {
        for (const QString& key : m_setKeys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
        m_setKeys.clear();
    }

    // Settings for this test only.
    void setDefaults(const QVariantMap& values)
    {
        // Values are added to what is already stored: a second call with the same key overwrites
        // it, and keys of an earlier call stay until clearDefaults(). A row that must see no
        // settings therefore needs the clearing before it.
        for (auto it = values.begin(); it != values.end(); ++it) {
            platform::UserDefaults::standardUserDefaults().setObjectForKey(it.value(), it.key());
            m_setKeys << it.key();
        }
    }

    std::shared_ptr<TXTextFigure> text(const QRectF& bounds, const std::shared_ptr<TXBaseLayer>& layer = nullptr)
    {
        // A null layer means the fixture's own layer. Setup changes go through quietly(), apart
        // from the commands under test, which go through run() as a step that can be undone.
        auto figure = TXTextFigure::create();
        fixture.context->quietly([&] {
            (layer ? layer : fixture.layer)->addFigure(figure);
            figure->setBounds(bounds);
        });
        return figure;
    }

    std::shared_ptr<TXCollectionFigure> collection(std::shared_ptr<TXCollectionLayout> layout, int items,
                                                   const std::shared_ptr<TXBaseLayer>& layer = nullptr)
    {
        // The items are added with a null parent, so childrenOfFigure(nullptr) gives them back as
        // the top-level items. Placing the collection at (700, 100) keeps its origin clear of the
        // two text figures.
        auto made = TXCollectionFigure::create(QString(), std::move(layout));
        fixture.context->quietly([&] {
            (layer ? layer : fixture.layer)->addFigure(made);
            made->moveToPoint(QPointF(700, 100));
            for (int i = 0; i < items; ++i) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(i)));
                item->setBoundsToNaturalBounds();
                made->addChildFigure(item, nullptr);
            }
        });
        return made;
    }

    std::shared_ptr<TXLineFigure> line(const QVector<QPointF>& points)
    {
        // Points given in drawing coordinates; with three points the middle one, index 1, is the
        // single midpoint.
        auto made = TXLineFigure::create();
        fixture.context->quietly([&] {
            fixture.layer->addFigure(made);
            made->setPoints(points);
        });
        return made;
    }

    // The command as one step, as the event grouping makes it.
    void run(const std::function<void()>& command) { fixture.context->step(command); }

    // A menu item of the kind the menus send the command with.
    static std::unique_ptr<platform::MenuItem> item(const QVariant& represented = QVariant(), int tag = 0)
    {
        // The caller owns the item. Tests pass item(...).get() straight into a command, which
        // works because the temporary lives until the end of the full expression, so past the
        // call. The default tag 0 and the invalid QVariant stand for an item that carries no
        // information.
        auto made = std::make_unique<platform::MenuItem>(QString(), QString(), QString());
        made->setRepresentedObject(represented);
        made->setTag(tag);
        return made;
    }

    bool validates(const char* action)
    {
        // Asks the view whether it would enable an item with this action, without running the
        // command. Tests pair it with a direct call, so that a refusal is proved for both routes.
        platform::MenuItem menuItem(QString(), QString::fromLatin1(action), QString());
        return view->validateMenuItem(&menuItem);
    }

    static std::vector<std::shared_ptr<TXLineFigure>> linesOf(const std::shared_ptr<TXBaseLayer>& layer)
    {
        // Keeps the order of the layer and skips figures of other types, so the text figures and
        // collections do not count. The result is a separate list, which lets a caller remove the
        // lines from the layer while walking over it.
        std::vector<std::shared_ptr<TXLineFigure>> lines;
        for (const auto& figure : layer->figures())
            if (auto found = std::dynamic_pointer_cast<TXLineFigure>(figure))
                lines.push_back(found);
        return lines;
    }

    platform::UndoManager& undo() { return fixture.context->undo; }

    // Members are destroyed in reverse order, so the view inside shown goes before the host and
    // the drawing it was given. Keep shown declared after both.
    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<canvas::IdeaSpaceView> shown{QSize(800, 600)};
    // Borrowed from shown, which owns the view; set in SetUp().
    canvas::IdeaSpaceView* view = nullptr;
    std::shared_ptr<TXTextFigure> first;
    std::shared_ptr<TXTextFigure> second;

private:
    // Keys stored by setDefaults() and not yet removed; the same key may stand here twice.
    QStringList m_setKeys;
};

TEST_F(ConnectingLinesTest, TheFactoryTakesEveryConnectedLineSettingAndDefaultsWhatItCannotUse)
{
    // One row is a call of the factory with its settings and the line expected from it. An empty
    // decoration or pattern string means none, and an end without a decoration is expected to be
    // unfilled.
    struct Case {
        const char* what;
        QVariantMap settings;
        int arrowheads;
        bool dashed;
        double width;
        double scale;
        const char* head;
        bool headFilled;
        const char* tail;
        bool tailFilled;
        const char* pattern;
        int type;
        int points;
    };
    // The arrowhead count picks the ends: 1 gives the head alone, 2 gives head and tail, and 0 or
    // an unsupported 3 gives neither. The stored pattern counts only when dashed is asked for: "4,
    // 2" comes out as "4,2", while "dots" or an empty text falls back to "2". Types 9 and -1 fall
    // back to curved, and the tail decoration 7 is no name, so the winged one is used. A midpoint
    // raises the points from 2 to 3, but not on an orthogonal line.
    const Case cases[] = {
        {"nothing stored", {}, 2, false, 1.0, 1.0, kWinged, true, kWinged, true, "", kTXLineTypeCurved, 2},
        {"nothing stored, one head", {}, 1, false, 1.0, 1.0, kWinged, true, "", false, "", kTXLineTypeCurved, 2},
        {"no arrowheads", {}, 0, true, 1.0, 1.0, "", false, "", false, "2", kTXLineTypeCurved, 2},
        {"arrowheads out of range", {}, 3, false, 1.0, 1.0, "", false, "", false, "", kTXLineTypeCurved, 2},
        {"every setting",
         {{"Connected Line Width", 3.5}, {"Connected Line Scale", 2.0}, {"Connected Line Head Filled", false},
          {"Connected Line Head Decoration", "Arrow"}, {"Connected Line Tail Decoration", "Diamond"},
          {"Connected Line Dash Pattern", "4, 2"}, {"Connected Line Type", 0}, {"Connected Line Add Midpoint", true}},
         2, true, 3.5, 2.0, "TXArrowLineDecoration", false, "TXDiamondLineDecoration", true, "4,2",
         kTXLineTypeStraight, 3},
        {"no midpoint on orthogonal lines", {{"Connected Line Type", 2}, {"Connected Line Add Midpoint", true}}, 1,
         false, 1.0, 1.0, kWinged, true, "", false, "", kTXLineTypeOrthogonal, 2},
        {"unknown decorations, a bad pattern, a type out of range",
         {{"Connected Line Head Decoration", "Bogus"}, {"Connected Line Tail Decoration", 7},
          {"Connected Line Dash Pattern", "dots"}, {"Connected Line Type", 9}},
         2, true, 1.0, 1.0, kWinged, true, kWinged, true, "2", kTXLineTypeCurved, 2},
        {"an empty pattern and a negative type", {{"Connected Line Dash Pattern", ""}, {"Connected Line Type", -1}}, 1,
         true, 1.0, 1.0, kWinged, true, "", false, "2", kTXLineTypeCurved, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the call, because the factory is the one that reads the settings.
        setDefaults(c.settings);
        const auto made = canvas::makeConnectingLineFigureWithArrowheadsDashed(c.arrowheads, c.dashed);
        EXPECT_DOUBLE_EQ(made->penWidth(), c.width);
        EXPECT_DOUBLE_EQ(made->decorationScale(), c.scale);
        EXPECT_EQ(made->headDecoration(), QString::fromLatin1(c.head));
        EXPECT_EQ(made->isHeadDecorationFilled(), c.headFilled);
        EXPECT_EQ(made->tailDecoration(), QString::fromLatin1(c.tail));
        EXPECT_EQ(made->isTailDecorationFilled(), c.tailFilled);
        EXPECT_EQ(made->dashedPattern(), QString::fromLatin1(c.pattern));
        EXPECT_EQ(made->lineType(), c.type);
        EXPECT_EQ(made->numberOfPoints(), c.points);
        // The factory only builds the line; placing it in a layer and snapping its ends is left to
        // the commands.
        EXPECT_FALSE(made->drawing()) << "in no layer";
        EXPECT_FALSE(made->hasSnapInfoForAnyPoint());
        // Without this the settings of one row would leak into the next, which lists just the keys
        // it cares about.
        clearDefaults();
    }
}

TEST_F(ConnectingLinesTest, TheFactoryTakesAStoredColourAndKeepsTheModelsOtherwise)
{
    // The model's own colour is taken while no colour is stored, so the last check compares
    // against whatever the model uses instead of a fixed value.
    const QColor plain = canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false)->penColor();
    setDefaults({{"Connected Line Color", "#3366cc"}});
    EXPECT_EQ(canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false)->penColor(), QColor(0x33, 0x66, 0xcc));
    // Overwrites the valid colour under the same key, so no clearing is needed in between. A text
    // that is no colour must give the model's colour, not the one used a moment ago.
    setDefaults({{"Connected Line Color", "no colour"}});
    EXPECT_EQ(canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false)->penColor(), plain);
}

// The selection names second before first, the reverse of the order in which they were added to
// the layer. A line that followed the layer order would start at the wrong figure and fail.
TEST_F(ConnectingLinesTest, TwoSelectedFiguresAreJoinedFromTheFirstToTheLastAsOneStep)
{
    struct Case {
        const char* what;
        QVariantMap settings;
        int mode;
        const char* pattern;
    };
    // The menu commands have their own snap and dash settings. Snap 1 alone asks for connection
    // points; 0, represented by nothing stored, and 2 both end at the centres.
    const Case cases[] = {
        {"centres", {}, kTXLineSnapCenter, ""},
        {"closest connection points", {{"Connected Line Menu Snap", 1}}, kTXLineSnapClosestConnectionPoint, ""},
        {"any other snap value is the centres", {{"Connected Line Menu Snap", 2}}, kTXLineSnapCenter, ""},
        {"dashed", {{"Connected Line Menu Dashed", true}}, kTXLineSnapCenter, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setDefaults(c.settings);
        // Empties the history first, so that a single undo leading to an empty history proves the
        // command made one step.
        undo().removeAllActions();
        view->addFiguresAsOnlySelection({second, first});
        run([&] { view->createDirectionalLine(nullptr); });

        const auto lines = linesOf(fixture.layer);
        ASSERT_EQ(lines.size(), 1u);
        const auto& made = lines.front();
        EXPECT_EQ(view->selectedFigures(), TXFigureList{made});
        // Index 0 is the start and lastEndpointIndex() the end; both ends must remember the figure
        // they are attached to, not merely lie on it.
        EXPECT_EQ(made->snapInfoAtPointIndex(0).figureUUID, second->uuid());
        EXPECT_EQ(made->snapInfoAtPointIndex(made->lastEndpointIndex()).figureUUID, first->uuid());
        EXPECT_EQ(made->snapInfoAtPointIndex(0).mode, c.mode);
        EXPECT_EQ(made->snapInfoAtPointIndex(made->lastEndpointIndex()).mode, c.mode);
        // With centre snapping the line runs from (440, 320) to (140, 120). For connection points
        // the test accepts any of the figure's own points, so it does not depend on which of them
        // is the closest.
        if (c.mode == kTXLineSnapCenter) {
            EXPECT_EQ(made->rotatedPointAtIndex(0), second->bounds().center());
            EXPECT_EQ(made->rotatedPointAtIndex(1), first->bounds().center());
        } else {
            EXPECT_TRUE(second->allConnectionPoints().contains(made->rotatedPointAtIndex(0)));
            EXPECT_TRUE(first->allConnectionPoints().contains(made->rotatedPointAtIndex(1)));
        }
        EXPECT_EQ(made->dashedPattern(), QString::fromLatin1(c.pattern));
        EXPECT_EQ(made->lineType(), kTXLineTypeCurved);
        // The directional command means one arrowhead: the head is decorated and the tail is bare.
        EXPECT_FALSE(made->headDecoration().isEmpty());
        EXPECT_TRUE(made->tailDecoration().isEmpty());
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Insert Line"));

        // The undo also empties the layer for the next row, which again expects exactly one line.
        undo().undo();
        EXPECT_TRUE(linesOf(fixture.layer).empty());
        EXPECT_FALSE(undo().canUndo()) << "one step";
        clearDefaults();
    }
}

TEST_F(ConnectingLinesTest, AMidpointOfTheSettingsLiesBetweenTheJoinedFigures)
{
    // The midpoint must follow the ends after they snap: halfway between (140, 120) and (440, 320)
    // is (290, 220).
    setDefaults({{"Connected Line Add Midpoint", true}});
    view->addFiguresAsOnlySelection({first, second});
    run([&] { view->createLine(nullptr); });
    const auto lines = linesOf(fixture.layer);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines.front()->numberOfPoints(), 3);
    EXPECT_EQ(lines.front()->rotatedPointAtIndex(1), (first->bounds().center() + second->bounds().center()) / 2);
}

TEST_F(ConnectingLinesTest, ALineJoiningItemsOfOneCollectionGoesToTheCollectionsLayer)
{
    // The list sits in a second layer while the fixture's layer is made the active one, so the two
    // possible targets for the new line can be told apart.
    auto other = TXBaseLayer::layerWithIdentifierName(QStringLiteral("other"), QStringLiteral("Other"));
    fixture.context->quietly([&] { fixture.drawing->addLayer(other); });
    const auto list = collection(TXListLayout::collectionLayout(), 2, other);
    const TXFigureList items = list->childrenOfFigure(nullptr);
    ASSERT_EQ(items.size(), 2u);
    view->setActiveLayer(fixture.layer);

    view->addFiguresAsOnlySelection(items);
    run([&] { view->createLine(nullptr); });
    EXPECT_EQ(linesOf(other).size(), 1u) << "the list's layer";
    EXPECT_TRUE(linesOf(fixture.layer).empty());

    // One end now lies outside the list, so the collection no longer decides and the line goes to
    // the active layer. The line from the first half stays in the other layer and does not disturb
    // this count.
    view->addFiguresAsOnlySelection({items.front(), first});
    run([&] { view->createLine(nullptr); });
    EXPECT_EQ(linesOf(fixture.layer).size(), 1u) << "one end outside: the active layer";
}

TEST_F(ConnectingLinesTest, WithoutTwoSelectedFiguresAFreeStraightLineIsPutIntoView)
{
    const auto third = text(QRectF(100, 500, 80, 40));
    // Scrolls away from the drawing's origin, so a line left at a fixed place near the origin
    // would fail the check for being in view. The visible rectangle is read after settle(), once
    // the scroll has taken effect.
    view->scrollRectToVisible(QRectF(1500, 1500, 10, 10));
    shown.settle();
    const QRectF visible = view->visibleRect();
    struct Case {
        const char* what;
        TXFigureList selection;
        int arrowheads;
        QVariantMap settings;
        const char* head;
        bool headFilled;
        const char* tail;
        int type;
    };
    // A free line reads the "Insert Line" settings, apart from the "Connected Line" ones above,
    // and is straight by default instead of curved. "Nothing" is no usable decoration, so with two
    // arrowheads the tail still gets the winged one. Type 5 is out of range and gives a straight
    // line, while 2 gives an orthogonal one.
    const Case cases[] = {
        {"nothing selected", {}, 0, {}, "", false, "", kTXLineTypeStraight},
        {"one selected", {first}, 1, {}, kWinged, true, "", kTXLineTypeStraight},
        {"three selected", {first, second, third}, 2, {}, kWinged, true, kWinged, kTXLineTypeStraight},
        {"free-line settings",
         {},
         2,
         {{"Insert Line Head Decoration", "Circle"}, {"Insert Line Head Filled", false},
          {"Insert Line Tail Decoration", "Nothing"}, {"Insert Line Type", 2}},
         "TXCircleLineDecoration",
         false,
         kWinged,
         kTXLineTypeOrthogonal},
        {"a line type out of range", {}, 1, {{"Insert Line Type", 5}}, kWinged, true, "", kTXLineTypeStraight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setDefaults(c.settings);
        // The lines of earlier rows are taken out here rather than by undo, so that the layer
        // holds one line after the command.
        fixture.context->quietly([&] {
            for (const auto& old : linesOf(fixture.layer))
                TXBaseFigure::removeFromCurrentPlace(old);
        });
        view->addFiguresAsOnlySelection(c.selection);
        // The second argument asks for a connecting line and is false in these rows, whose
        // selections hold 0, 1 or 3 figures.
        run([&] { view->createLineWithArrowheadsConnecting(c.arrowheads, c.selection.size() == 2); });

        const auto lines = linesOf(fixture.layer);
        ASSERT_EQ(lines.size(), 1u);
        const auto& made = lines.front();
        EXPECT_FALSE(made->hasSnapInfoForAnyPoint());
        ASSERT_EQ(made->numberOfPoints(), 2);
        // A free line has a fixed extent: its end lies 100 further in x and 100 less in y than its
        // start, wherever the line was moved to.
        EXPECT_EQ(made->rotatedPointAtIndex(1) - made->rotatedPointAtIndex(0), QPointF(100, -100));
        EXPECT_TRUE(visible.contains(made->bounds().topLeft())) << "moved into view";
        EXPECT_EQ(made->headDecoration(), QString::fromLatin1(c.head));
        EXPECT_EQ(made->isHeadDecorationFilled(), c.headFilled);
        EXPECT_EQ(made->tailDecoration(), QString::fromLatin1(c.tail));
        EXPECT_EQ(made->lineType(), c.type);
        EXPECT_EQ(view->selectedFigures(), TXFigureList{made});
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Insert Line"));
        clearDefaults();
    }
}

TEST_F(ConnectingLinesTest, ARelationshipJoinsTwoNodesOfAMindMapAndNothingElse)
{
    const auto mindmap = collection(TXMindmapLayout::collectionLayout(), 3);
    const TXFigureList nodes = mindmap->childrenOfFigure(nullptr);
    ASSERT_EQ(nodes.size(), 3u);
    const auto list = collection(TXListLayout::collectionLayout(), 2);
    const TXFigureList items = list->childrenOfFigure(nullptr);
    // Too few nodes, too many nodes, two items of a collection that is no mind map, and two
    // figures in no collection.
    const TXFigureList refused[] = {{nodes[0]}, {nodes[0], nodes[1], nodes[2]}, items, {first, second}};
    for (const TXFigureList& selection : refused) {
        view->addFiguresAsOnlySelection(selection);
        EXPECT_FALSE(validates("addRelationship:"));
        // Runs the command although validation refused it, so the command must check the selection
        // itself.
        run([&] { view->addRelationship(nullptr); });
        EXPECT_TRUE(linesOf(fixture.layer).empty());
    }

    // Picked in reverse order, so the start of the line shows that the selection order counts and
    // not the order in the mind map.
    view->addFiguresAsOnlySelection({nodes[2], nodes[0]});
    EXPECT_TRUE(validates("addRelationship:"));
    run([&] { view->addRelationship(nullptr); });
    const auto lines = linesOf(fixture.layer);
    ASSERT_EQ(lines.size(), 1u);
    const auto& made = lines.front();
    EXPECT_EQ(made->lineType(), kTXLineTypeCurved);
    // A relationship has a midpoint even though the midpoint setting is not stored here; it lies
    // halfway between the node centres.
    ASSERT_EQ(made->numberOfPoints(), 3);
    EXPECT_EQ(made->rotatedPointAtIndex(0), nodes[2]->bounds().center());
    EXPECT_EQ(made->rotatedPointAtIndex(2), nodes[0]->bounds().center());
    EXPECT_EQ(made->rotatedPointAtIndex(1), (nodes[2]->bounds().center() + nodes[0]->bounds().center()) / 2);
    EXPECT_EQ(made->snapInfoAtPointIndex(0).mode, kTXLineSnapCenter);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{nodes[2], nodes[0]})) << "the new line is not selected";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add Relationship"));
}

TEST_F(ConnectingLinesTest, MidpointAndLineTypeCommandsChangeTheOneSelectedLine)
{
    const auto made = line({QPointF(0, 0), QPointF(100, 0), QPointF(200, 0)});
    view->addFigureAsOnlySelection(made);
    struct Case {
        const char* what;
        std::function<void()> command;
        QVector<QPointF> points;
        int type;
    };
    // The rows build on one another and share one line, so their order matters. Inserting at (150,
    // 0) makes four points, removing index 2 takes that point out again, and removing without an
    // index takes index 1, (100, 0). The rows that change nothing therefore repeat the points or
    // type left by the row before.
    const Case cases[] = {
        {"insert at the item's point",
         [&] { view->insertMidpoint(item(QStringLiteral("{150, 0}")).get()); },
         {QPointF(0, 0), QPointF(100, 0), QPointF(150, 0), QPointF(200, 0)}, kTXLineTypeStraight},
        {"a point that is no point string changes nothing",
         [&] { view->insertMidpoint(item(QStringLiteral("150, 0")).get()); },
         {QPointF(0, 0), QPointF(100, 0), QPointF(150, 0), QPointF(200, 0)}, kTXLineTypeStraight},
        {"remove the item's index",
         [&] { view->removeMidpoint(item(QVariant::fromValue(2u)).get()); },
         {QPointF(0, 0), QPointF(100, 0), QPointF(200, 0)}, kTXLineTypeStraight},
        {"remove without an index takes the first midpoint", [&] { view->removeMidpoint(item().get()); },
         {QPointF(0, 0), QPointF(200, 0)}, kTXLineTypeStraight},
        {"the item's tag is the line type", [&] { view->setLineType(item(QVariant(), 2).get()); },
         {QPointF(0, 0), QPointF(200, 0)}, kTXLineTypeOrthogonal},
        {"a tag that is no line type changes nothing", [&] { view->setLineType(item(QVariant(), -1).get()); },
         {QPointF(0, 0), QPointF(200, 0)}, kTXLineTypeOrthogonal},
        {"a sender that is no menu item changes nothing", [&] { view->setLineType(nullptr); },
         {QPointF(0, 0), QPointF(200, 0)}, kTXLineTypeOrthogonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the notifications of earlier rows out of the check after the loop.
        host.calls.clear();
        run(c.command);
        EXPECT_EQ(made->points(), c.points);
        EXPECT_EQ(made->lineType(), c.type);
    }
    // The table leaves a line without midpoints, so two are put in first; the command must remove
    // both and keep the end points.
    run([&] {
        made->setPoints({QPointF(0, 0), QPointF(50, 50), QPointF(100, 0), QPointF(200, 0)});
        view->removeAllMidpoints(nullptr);
    });
    EXPECT_EQ(made->points(), (QVector<QPointF>{QPointF(0, 0), QPointF(200, 0)}));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("same selection"))) << "the inspector sees the change";
}

TEST_F(ConnectingLinesTest, LineCommandsAreOnlyForOneUnlockedLine)
{
    const auto made = line({QPointF(0, 0), QPointF(100, 0), QPointF(200, 0)});
    const auto other = line({QPointF(0, 300), QPointF(200, 300)});
    const char* actions[] = {"insertMidpoint:", "removeMidpoint:", "removeAllMidpoints:", "setLineType:"};
    // Nothing, a figure that is no line, and two lines: the commands need exactly one line.
    const TXFigureList refused[] = {{}, {first}, {made, other}};
    for (const TXFigureList& selection : refused) {
        view->addFiguresAsOnlySelection(selection);
        for (const char* action : actions)
            EXPECT_FALSE(validates(action)) << action;
        // The commands are called directly as well. Index 1 and type 1 would be valid for the
        // line, so its unchanged state shows that the selection was refused.
        run([&] {
            view->removeMidpoint(item(QVariant::fromValue(1u)).get());
            view->setLineType(item(QVariant(), 1).get());
        });
        EXPECT_EQ(made->numberOfPoints(), 3);
        EXPECT_EQ(made->lineType(), kTXLineTypeStraight);
    }
    view->addFigureAsOnlySelection(made);
    for (const char* action : actions)
        EXPECT_TRUE(validates(action)) << action;
    // The line stays selected while it is locked, so the lock alone turns the answer from true to
    // false.
    fixture.context->quietly([&] { made->setRestriction(kTXRestrictionLocked); });
    for (const char* action : actions)
        EXPECT_FALSE(validates(action)) << action << " on a locked line";
}

TEST_F(ConnectingLinesTest, AReadOnlyProjectGetsNoLineHoweverTheCommandIsReached)
{
    const auto mindmap = collection(TXMindmapLayout::collectionLayout(), 2);
    const auto made = line({QPointF(0, 0), QPointF(100, 0), QPointF(200, 0)});
    // Set after the figures are made, so the figure count taken next is the state that must not
    // change.
    host.readOnly = true;
    const int figures = fixture.drawing->numberOfFigures();
    struct Case {
        const char* action;
        TXFigureList selection;
        std::function<void()> command;
    };
    // The selections suit their commands: two nodes for the relationship and a line with a
    // midpoint for the editing commands. What is left to refuse them is the read-only project. An
    // empty selection would otherwise give a free line, so it is covered too.
    const Case cases[] = {
        {"createLine:", {first, second}, [&] { view->createLine(nullptr); }},
        {"createDirectionalLine:", {}, [&] { view->createDirectionalLine(nullptr); }},
        {"createBidirectionalLine:", {first}, [&] { view->createBidirectionalLine(nullptr); }},
        {"addRelationship:", mindmap->childrenOfFigure(nullptr), [&] { view->addRelationship(nullptr); }},
        {"insertMidpoint:", {made}, [&] { view->insertMidpoint(item(QStringLiteral("{50, 0}")).get()); }},
        {"removeMidpoint:", {made}, [&] { view->removeMidpoint(item().get()); }},
        {"removeAllMidpoints:", {made}, [&] { view->removeAllMidpoints(nullptr); }},
        {"setLineType:", {made}, [&] { view->setLineType(item(QVariant(), 1).get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        view->addFiguresAsOnlySelection(c.selection);
        // Starts from an empty history, so a command that changed nothing but still recorded a
        // step would be caught.
        undo().removeAllActions();
        EXPECT_FALSE(validates(c.action));
        run(c.command);
        EXPECT_EQ(fixture.drawing->numberOfFigures(), figures);
        EXPECT_EQ(made->numberOfPoints(), 3);
        EXPECT_EQ(made->lineType(), kTXLineTypeStraight);
        EXPECT_FALSE(undo().canUndo());
    }
}

} // namespace
