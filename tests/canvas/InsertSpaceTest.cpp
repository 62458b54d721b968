/*
 * Runs the Insert Space commands on small layouts and checks which figures move, how far, and when
 * the drawing grows instead. Space is made by moving things down or right: for below and right the
 * figures beyond the selection move, for above and left the selection moves as well. With nothing
 * selected, or no figure on the side where the space is wanted, the drawing grows. Most tests note
 * the bounds, select, send the command and compare the moves. Distances come from process-wide
 * user defaults, which the fixture clears before and after each test.
 */
#include "tools/ToolTestSupport.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/text/CurrentEvent.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QStringList>

using namespace tavlocore;

namespace {

// The registered push and growth.
constexpr double kStep = 50;
// The push applies around a selection, the growth to the drawing as a whole. Both have to agree
// with what TXPreferences::registerDefaults() registers, since the fixture removes stored values
// and lets the registered ones take effect.
constexpr double kGrowth = 200;


// Adds to the canvas fixture the fixed distances, a grid that does not snap, and helpers that
// compare bounds before and after a command.
class InsertSpaceTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        TXPreferences::registerDefaults();
        // Removing a stored value brings back the registered default, so a setting left in the
        // process cannot change the distances expected here.
        for (const QString& key : {kTXPreferencesIdeaspaceInsertSpace, kTXPreferencesIdeaspaceInsertSpaceAroundSelection})
            defaults().removeObjectForKey(key);
        // With snapping on, a push follows the grid and not the registered distance. Only the grid
        // test switches one direction back on.
        model.context->quietly([&] {
            model.drawing->gridConstrainer()->setHorizontalSnapEnabled(false);
            model.drawing->gridConstrainer()->setVerticalSnapEnabled(false);
        });
    }

    void TearDown() override
    {
        // One test stores values under these keys; they must not last beyond it.
        for (const QString& key : {kTXPreferencesIdeaspaceInsertSpace, kTXPreferencesIdeaspaceInsertSpaceAroundSelection})
            defaults().removeObjectForKey(key);
        CanvasToolTest::TearDown();
    }

    // The command as the menus send it: by its name, with no sender.
    void perform(const char* command)
    {
        // Looks the command up by name at run time, so a misspelt or renamed one shows only as a
        // failure here. The ASSERT leaves just this helper: the calling test goes on and will
        // probably fail again.
        ASSERT_TRUE(QMetaObject::invokeMethod(view, command, Q_ARG(QObject*, nullptr))) << command;
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        // Without a pen width no outline reaches beyond the bounds, and the overlaps worked out in
        // the tests hold exactly.
        shape->setPenWidth(0);
        shape->setBounds(bounds);
        return model.add(shape);
    }

    // How far each figure moved.
    static QList<QPointF> movesOf(const TXFigureList& figures, const QList<QRectF>& before)
    {
        // Pairs the two lists by index, so before must come from the same figures in the same
        // order.
        QList<QPointF> moves;
        for (std::size_t index = 0; index < figures.size(); ++index)
            moves << figures[index]->bounds().topLeft() - before[qsizetype(index)].topLeft();
        return moves;
    }

    // Gives copies of the rectangles, so the result still holds the old places after a command has
    // moved the figures.
    static QList<QRectF> boundsOf(const TXFigureList& figures)
    {
        QList<QRectF> result;
        for (const auto& figure : figures)
            result << figure->bounds();
        return result;
    }

    // Makes a single stroke of two points, with one pressure for each. setScribble() puts the new
    // scribble in as the drawing's ink, so a second call would not add to the first.
    void addInk(const QPointF& from, const QPointF& to)
    {
        auto scribble = TXBaseScribble::create();
        TXScribbleStroke stroke;
        stroke.points = {from, to};
        stroke.pressures = {1.0f, 1.0f};
        scribble->setStrokes({stroke});
        model.context->quietly([&] { model.drawing->setScribble(scribble); });
    }
};

// The selection covers 100 to 200 across and ends at 150. The first two figures lie below it
// within that width, the third lies below but off to the side at 600, and the fourth starts at
// 120, above the selection's lower edge, and so is never pushed. Shift turns the plain command
// into the direct one and leaves the direct one as it is.
TEST_F(InsertSpaceTest, BelowPushesWhatLiesBeyondAndDirectlyOnlyWhatIsInLine)
{
    struct Case {
        const char* command;
        Qt::KeyboardModifiers held;
        // Moves of: in line, in line further down, off to the side, straddling.
        QList<double> moves;
    };
    const Case cases[] = {
        {"insertSpaceBelow", {}, {kStep, kStep, kStep, 0}},
        {"insertSpaceDirectlyBelow", {}, {kStep, kStep, 0, 0}},
        {"insertSpaceBelow", Qt::ShiftModifier, {kStep, kStep, 0, 0}},
        {"insertSpaceDirectlyBelow", Qt::ShiftModifier, {kStep, kStep, 0, 0}},
    };
    for (const Case& entry : cases) {
        const auto selected = addShape(QRectF(100, 100, 100, 50));
        const TXFigureList others{addShape(QRectF(120, 300, 40, 40)), addShape(QRectF(140, 500, 40, 40)),
                                  addShape(QRectF(600, 300, 40, 40)), addShape(QRectF(180, 120, 40, 100))};
        const QList<QRectF> before = boundsOf(others);
        view->addFigureAsOnlySelection(selected);
        {
            // The modifiers count as held only within this block, so the command has to run inside
            // it.
            controls::CurrentEventModifiersScope modifiers(entry.held);
            perform(entry.command);
        }
        QList<double> moves;
        for (const QPointF& move : movesOf(others, before)) {
            EXPECT_EQ(move.x(), 0);
            moves << move.y();
        }
        EXPECT_EQ(moves, entry.moves) << "Shift " << entry.held.testFlag(Qt::ShiftModifier);
        EXPECT_EQ(selected->bounds().topLeft(), QPointF(100, 100));
        EXPECT_EQ(view->selectedFigures(), TXFigureList{selected}) << "the selection is kept";
        EXPECT_EQ(model.drawing->size(), QSizeF(1000, 800));
        expectOneUndoStep(platform::localizedString("Insert Space"));
        // Next case on a clean canvas.
        view->clearSelection();
        model.context->quietly([&] {
            for (const auto& figure : model.layer->figures())
                model.layer->removeFigure(figure);
        });
        // The figures were removed quietly, but the step that moved them is still recorded. It has
        // to go, or the next round would find more than its own step.
        undo().removeAllActions();
    }
}

// The shared figure spans 120 to 280 and so lies under both left (100 to 150) and right (250 to
// 300). If it moved once for each figure that reaches it, its move would be 100 and not 50; the
// same goes for the one below it.
TEST_F(InsertSpaceTest, AFigureReachedFromTwoPushedFiguresMovesOnce)
{
    const auto selected = addShape(QRectF(100, 100, 200, 50));
    const auto left = addShape(QRectF(100, 200, 50, 50));
    const auto right = addShape(QRectF(250, 200, 50, 50));
    // Under both, and further: what it runs into goes too.
    const auto shared = addShape(QRectF(120, 300, 160, 50));
    const auto underShared = addShape(QRectF(200, 400, 20, 20));
    const TXFigureList pushed{left, right, shared, underShared};
    const QList<QRectF> before = boundsOf(pushed);
    view->addFigureAsOnlySelection(selected);
    view->insertSpaceDirectlyBelow(nullptr);
    EXPECT_EQ(movesOf(pushed, before), QList<QPointF>(4, QPointF(0, kStep)));
}

TEST_F(InsertSpaceTest, ALongChainIsPushedLinkByLink)
{
    // Each figure overlaps only the band of the one before it, so the push
    // goes one link deeper at every figure.
    const auto first = addShape(QRectF(0, 0, 10, 4));
    TXFigureList chain;
    // Neighbours overlap by one point across: the first link covers 9 to 19 and the next starts at
    // 18. The selected figure ends at 10, so it reaches only the first link itself.
    for (int index = 1; index <= 400; ++index)
        chain.push_back(addShape(QRectF(index * 9, 5 + index * 3, 10, 2)));
    // The last link lies at x = 3600 and y = 1205, outside the usual 1000 x 800, so the drawing is
    // enlarged to hold the chain.
    model.context->quietly([&] { model.drawing->setSize(QSizeF(4000, 2000)); });
    const QList<QRectF> before = boundsOf(chain);
    view->addFigureAsOnlySelection(first);
    view->insertSpaceDirectlyBelow(nullptr);
    EXPECT_EQ(movesOf(chain, before), QList<QPointF>(qsizetype(chain.size()), QPointF(0, kStep)));
    expectOneUndoStep(platform::localizedString("Insert Space"));
}

// Room above or to the left is made by moving the selection away from it. The three figures lie on
// a diagonal, so one layout serves both directions: the first stays, the selection and the one
// after it move by 50, and the drawing keeps its size.
TEST_F(InsertSpaceTest, AboveAndLeftMoveTheSelectionAndWhatLiesBeyondIt)
{
    struct Case {
        const char* command;
        QPointF step;
    };
    const Case cases[] = {
        {"insertSpaceAbove", {0, kStep}},
        {"insertSpaceLeft", {kStep, 0}},
    };
    for (const Case& entry : cases) {
        const auto before = addShape(QRectF(100, 100, 40, 40));
        const auto selected = addShape(QRectF(300, 300, 40, 40));
        const auto after = addShape(QRectF(500, 500, 40, 40));
        const QList<QRectF> start = boundsOf({before, selected, after});
        view->addFigureAsOnlySelection(selected);
        perform(entry.command);
        EXPECT_EQ(movesOf({before, selected, after}, start), (QList<QPointF>{{0, 0}, entry.step, entry.step}));
        EXPECT_EQ(model.drawing->size(), QSizeF(1000, 800));
        view->clearSelection();
        model.context->quietly([&] {
            for (const auto& figure : model.layer->figures())
                model.layer->removeFigure(figure);
        });
    }
}

// The other figure is level with the selected one, so nothing lies below or above it; in the last
// two cases nothing is selected. Growth for below and right adds room at the far edge and leaves
// the figures alone. For above and left all figures shift by the same 200, so the new room opens
// at the top or left: (300, 300) becomes (300, 500).
TEST_F(InsertSpaceTest, WithNothingBeyondTheIdeaSpaceGrows)
{
    struct Case {
        const char* command;
        bool select;
        QSizeF size;
        QPointF shift;
    };
    const Case cases[] = {
        {"insertSpaceBelow", true, {1000, 800 + kGrowth}, {0, 0}},
        {"insertSpaceAbove", true, {1000, 800 + kGrowth}, {0, kGrowth}},
        {"insertSpaceRight", false, {1000 + kGrowth, 800}, {0, 0}},
        {"insertSpaceDirectlyLeft", false, {1000 + kGrowth, 800}, {kGrowth, 0}},
    };
    for (const Case& entry : cases) {
        model.context->quietly([&] { model.drawing->setSize(QSizeF(1000, 800)); });
        const auto figure = addShape(QRectF(300, 300, 40, 40));
        const auto other = addShape(QRectF(400, 300, 40, 40));
        if (entry.select)
            view->addFigureAsOnlySelection(figure);
        perform(entry.command);
        EXPECT_EQ(model.drawing->size(), entry.size);
        EXPECT_EQ(figure->bounds().topLeft(), QPointF(300, 300) + entry.shift);
        EXPECT_EQ(other->bounds().topLeft(), QPointF(400, 300) + entry.shift) << "every figure of the layer";
        EXPECT_EQ(view->selectedFigures().size(), entry.select ? 1u : 0u);
        EXPECT_EQ(view->size(), QSize(int(entry.size.width()), int(entry.size.height())))
            << "the canvas takes the idea space's size";
        expectOneUndoStep(platform::localizedString("Insert Space"));
        // One undo has to take back the size together with the moves, since both belong to the
        // same step.
        undo().undo();
        EXPECT_EQ(model.drawing->size(), QSizeF(1000, 800));
        undo().removeAllActions();
        view->clearSelection();
        model.context->quietly([&] {
            for (const auto& figure : model.layer->figures())
                model.layer->removeFigure(figure);
        });
    }
}

TEST_F(InsertSpaceTest, InkInTheWayMovesAlong)
{
    // Above the selection: its ink moves down with the selection.
    addInk(QPointF(300, 100), QPointF(320, 120));
    const auto selected = addShape(QRectF(300, 300, 40, 40));
    const auto above = addShape(QRectF(500, 100, 40, 40));
    view->addFigureAsOnlySelection(selected);
    // Taken before the command, because the ink has no fixed figure bounds to compare with. The
    // centres are compared with a tolerance of one point.
    const QRectF ink = model.drawing->scribble()->minimumBounds();
    view->insertSpaceAbove(nullptr);
    EXPECT_EQ(above->bounds().topLeft(), QPointF(500, 100));
    EXPECT_EQ(selected->bounds().topLeft(), QPointF(300, 300 + kStep));
    const QRectF movedInk = model.drawing->scribble()->minimumBounds();
    EXPECT_NEAR(movedInk.center().y(), ink.center().y() + kStep, 1.0);
    EXPECT_NEAR(movedInk.center().x(), ink.center().x(), 1.0);

    // Growing at the top takes all ink down, even with no figure to nudge.
    view->clearSelection();
    model.context->quietly([&] {
        for (const auto& figure : model.layer->figures())
            model.layer->removeFigure(figure);
    });
    // Measured afresh, since the ink has already moved by 50. With no selection the command now
    // grows the drawing, and the ink goes down by a further 200.
    const QRectF inkBefore = model.drawing->scribble()->minimumBounds();
    view->insertSpaceAbove(nullptr);
    EXPECT_NEAR(model.drawing->scribble()->minimumBounds().center().y(), inkBefore.center().y() + kGrowth, 1.0);
}

// Only the vertical direction snaps here, so a push down uses the grid's minor size while a push
// to the right keeps the 50: 288 becomes 338. The figure on the right is level with the selection,
// so the first command leaves it where it is.
TEST_F(InsertSpaceTest, TheGridAlongThePushMakesTheStepOneGridUnit)
{
    TXGridConstrainer* grid = model.drawing->gridConstrainer();
    model.context->quietly([&] { grid->setVerticalSnapEnabled(true); });
    const auto selected = addShape(QRectF(96, 96, 48, 48));
    const auto below = addShape(QRectF(96, 288, 48, 48));
    const auto right = addShape(QRectF(288, 96, 48, 48));
    view->addFigureAsOnlySelection(selected);
    view->insertSpaceBelow(nullptr);
    EXPECT_EQ(below->bounds().topLeft(), QPointF(96, 288 + grid->minorSize()));
    view->insertSpaceRight(nullptr);
    EXPECT_EQ(right->bounds().topLeft(), QPointF(288 + kStep, 96)) << "across, the grid does not snap";
}

// Zero and a negative value both count as unset. The first command has a selection and uses the
// push, 300 to 350; the second has none and uses the growth, 800 to 1000.
TEST_F(InsertSpaceTest, SettingsOfNothingOrLessTakeTheirDefaults)
{
    defaults().setIntegerForKey(0, kTXPreferencesIdeaspaceInsertSpaceAroundSelection);
    defaults().setIntegerForKey(-40, kTXPreferencesIdeaspaceInsertSpace);
    const auto selected = addShape(QRectF(100, 100, 40, 40));
    const auto below = addShape(QRectF(100, 300, 40, 40));
    view->addFigureAsOnlySelection(selected);
    view->insertSpaceBelow(nullptr);
    EXPECT_EQ(below->bounds().top(), 300 + kStep);
    view->clearSelection();
    view->insertSpaceBelow(nullptr);
    EXPECT_EQ(model.drawing->size().height(), 800 + kGrowth);
}

// Selecting an item inside a collection makes the collection's bounds the starting point of the
// push, while the selection itself stays on the item.
TEST_F(InsertSpaceTest, AnItemPushesWithItsWholeCollectionAndStaysSelected)
{
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    model.add(list);
    auto item = TXTextFigure::create();
    model.context->quietly([&] {
        list->moveToPoint(QPointF(100, 100));
        item->setActiveText(TXAttributedString(QStringLiteral("Item")));
        item->setBoundsToNaturalBounds();
        list->addChildFigure(item, nullptr);
    });
    // Read only after the item has been added, so that the bounds include it.
    const QRectF listBounds = list->realizedBounds();
    // Below the list but level with the item's band: in line with the list.
    const auto below = addShape(QRectF(listBounds.right() - 5, listBounds.bottom() + 40, 40, 40));
    view->addFigureAsOnlySelection(item);
    // The rest makes sense only if the view sees the item as part of this list.
    ASSERT_EQ(view->selectedCollectionFigureViaSelectedItem(), list);
    view->insertSpaceDirectlyBelow(nullptr);
    EXPECT_EQ(below->bounds().top(), listBounds.bottom() + 40 + kStep);
    EXPECT_EQ(list->realizedBounds(), listBounds) << "the collection itself stays";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{item});
}

TEST_F(InsertSpaceTest, AReadOnlyProjectChangesNothing)
{
    const auto selected = addShape(QRectF(100, 100, 40, 40));
    const auto below = addShape(QRectF(100, 300, 40, 40));
    // Set after the shapes are in place, so that it affects the commands and not the set-up.
    model.context->readOnly = true;
    view->addFigureAsOnlySelection(selected);
    for (const char* command : {"insertSpaceBelow", "insertSpaceDirectlyAbove"})
        perform(command);
    view->clearSelection();
    // With the selection cleared this would grow the drawing, so both the push and the growth are
    // covered.
    view->insertSpaceAbove(nullptr);
    EXPECT_EQ(below->bounds().topLeft(), QPointF(100, 300));
    EXPECT_EQ(selected->bounds().topLeft(), QPointF(100, 100));
    EXPECT_EQ(model.drawing->size(), QSizeF(1000, 800));
    EXPECT_FALSE(undo().canUndo());
}

} // namespace

namespace {

// The line itself is not selected; its ends follow the figures they are attached to. The upper end
// stays at the centre (120, 120), while the lower one goes from (120, 320) to (120, 370) with the
// pushed figure.
TEST_F(InsertSpaceTest, LinesAttachedToPushedFiguresFollowThem)
{
    const auto selected = addShape(QRectF(100, 100, 40, 40));
    const auto below = addShape(QRectF(100, 300, 40, 40));
    auto line = TXLineFigure::create();
    model.add(line);
    model.context->quietly([&] {
        // These points only give the line two ends to attach; the next call ties them to the
        // centres of the figures.
        line->setPoints({QPointF(0, 0), QPointF(1, 1)});
        canvas::attachLineToCentres(line, selected, below);
    });
    view->addFigureAsOnlySelection(selected);
    view->insertSpaceDirectlyBelow(nullptr);
    EXPECT_EQ(below->bounds().top(), 300 + kStep);
    EXPECT_EQ(line->rotatedPointAtIndex(0), selected->bounds().center());
    EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), below->bounds().center());
}

} // namespace
