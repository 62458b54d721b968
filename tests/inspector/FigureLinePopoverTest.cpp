// The Line popover on a real project window: the bar's Line button, the
// check marks of the arrowhead tables, the size slider and field, the line
// types, the commands and the labels they add, and the read-only project.
#include "FigurePopoverFixture.h"

#include "canvas/tools/LineLabelStyle.h"
#include "controls/ImageView.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/HVStackingView.h"
#include "controls/text/HVTextView.h"
#include "inspector/InspectorShelfController.h"
#include "inspector/FigureLineInspectorController.h"
#include "inspector/FigureLinePopoverController.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "project/ShelfController.h"
#include "tavlocore/project/TXProject.h"

namespace tavlo::journeys {
namespace {

using inspector::FigureLinePopoverController;
using tavlocore::TXLineFigure;

// Decorations are named by class as strings, on the figure as well as in the popover's rows, so
// the spelling must match exactly. An empty string means no decoration.
const QString kArrow = QStringLiteral("TXArrowLineDecoration");
const QString kTriangle = QStringLiteral("TXTriangleLineDecoration");
const QString kWinged = QStringLiteral("TXWingedLineDecoration");

// One end of a line as a case gives it.
struct End {
    // Left empty, the end has no arrowhead, and {kArrow} alone means the plain, unfilled form.
    QString decoration;
    bool filled = false;
};

// Opens the Line popover for chosen lines and reads its tables as text. Selecting goes through
// select or popoverFor, which refresh the bar as well; a change made behind the popover's back is
// only expected to show after one of them.
class FigureLinePopoverTest : public FigurePopoverFixture {
protected:
    // The defaults are handed to KeptDefaults before the label format is removed, so that it sees
    // the user's value. The removal comes before the project is launched and makes the tests start
    // from the built-in label look.
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        keptLabelFormat = std::make_unique<KeptDefaults>(
            QStringList{QLatin1String(canvas::kLineLabelFormatDefault), tavlocore::kTXPreferencesGeneralShelfVisible,
                        QStringLiteral("Shelf Last Viewed")});
        defaults().removeObjectForKey(QLatin1String(canvas::kLineLabelFormatDefault));
        launchWithProject();
    }

    // The kept defaults are released by hand after the base class has torn down, so they are still
    // held while that runs.
    void TearDown() override
    {
        FigurePopoverFixture::TearDown();
        keptLabelFormat.reset();
    }

    // Null when the bar has no module of that name or it is of another type; qobject_cast passes a
    // null through.
    inspector::FigureLineInspectorController* lineModule() const
    {
        return qobject_cast<inspector::FigureLineInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureLineInspectorController")));
    }

    // A line on the active layer (or `layer`), made without an undo step.
    std::shared_ptr<TXLineFigure> addLine(const QPointF& from, const QPointF& to, const End& head = {},
                                          const End& tail = {}, double scale = 1.0, int type = 0,
                                          std::shared_ptr<tavlocore::TXBaseLayer> layer = nullptr)
    {
        auto line = TXLineFigure::create();
        // The line is complete before it joins the layer, and all of it happens in quietly, so a
        // test's first undo step is the one its own action makes. Without a layer argument the
        // line goes to the active one.
        quietly([&] {
            line->setPoints({from, to});
            line->setHeadDecoration(head.decoration);
            line->setHeadDecorationFilled(head.filled);
            line->setTailDecoration(tail.decoration);
            line->setTailDecorationFilled(tail.filled);
            line->setDecorationScale(scale);
            line->setLineType(type);
            (layer ? layer : view->activeLayer())->addFigure(line);
        });
        return line;
    }

    // The figures selected on the canvas and the bar refreshed with them
    // (also when the selection stays as it was).
    void select(const TXFigureList& figures)
    {
        view->addFiguresAsOnlySelection(figures);
        settle();
        inspect(figures);
        settle();
    }

    // The popover the bar's Line button opened, showing the selected lines.
    FigureLinePopoverController* popoverFor(const TXFigureList& figures)
    {
        select(figures);
        inspector::FigureLineInspectorController* module = lineModule();
        // Null when the button is missing or hidden, which is how a selection without lines ends;
        // the tests assert the result.
        if (!module || !module->lineButton() || !module->lineButton()->isVisible())
            return nullptr;
        FigureLinePopoverController* shown = module->linePopoverController();
        // The button is clicked only while the popover is not shown. A later call in the same test
        // thus keeps the open popover and just shows it another selection.
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            QTest::mouseClick(module->lineButton(), Qt::LeftButton);
            settle();
        }
        // Asked for again, because the controller may not have existed before the click.
        return module->linePopoverController();
    }

    // Scrolls to the row and lays the table out before asking for the cell, and lets the table
    // create it if need be, so rows outside the visible part can be read too. Null if the row's
    // cell is of another type.
    static controls::HVTableCellView* cellAt(controls::HVTableView* table, int row)
    {
        table->scrollRowToVisible(row);
        table->tile();
        return qobject_cast<controls::HVTableCellView*>(table->viewAtColumnRowMakeIfNecessary(0, row, true));
    }

    // The rows whose check mark shows, as "class/filled" ("none" for the
    // row without arrowhead).
    static QStringList checkedRows(controls::HVTableView* table, const std::vector<inspector::ArrowheadItem>& items)
    {
        // Walks the items rather than the table, so an item's index must be its row. The mark is
        // the cell's secondary image, and isHidden asks only whether that image itself was hidden,
        // not whether the row is in view. A plain arrow reads "TXArrowLineDecoration/plain".
        QStringList checked;
        for (int row = 0; row < int(items.size()); ++row) {
            controls::HVTableCellView* cell = cellAt(table, row);
            if (cell && cell->secondaryImageView() && !cell->secondaryImageView()->isHidden())
                checked << rowName(items[row]);
        }
        return checked;
    }

    // The row without arrowhead is named before the fill is looked at, as filling means nothing
    // there.
    static QString rowName(const inspector::ArrowheadItem& item)
    {
        if (item.className().isEmpty())
            return QStringLiteral("none");
        return item.className() + (item.isFilled() ? QStringLiteral("/filled") : QStringLiteral("/plain"));
    }

    // Needs class and fill to match, since many decorations have a row for each form. Gives -1 if
    // there is none.
    static int rowOf(const std::vector<inspector::ArrowheadItem>& items, const QString& className, bool filled)
    {
        for (int row = 0; row < int(items.size()); ++row)
            if (items[row].className() == className && items[row].isFilled() == filled)
                return row;
        return -1;
    }

    // A click on the row, as the user picks it.
    void clickRow(controls::HVTableView* table, int row)
    {
        // The row has to be inside the viewport before its rectangle is worked out, or the click
        // would land elsewhere.
        table->scrollRowToVisible(row);
        settle();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(row).center());
        settle();
    }

    // Held by pointer so that SetUp and TearDown decide when it begins and ends.
    std::unique_ptr<KeptDefaults> keptLabelFormat;
};

// The module filters the selection: it shows as soon as one line is among the figures and then
// works on the lines alone. The second half checks the arrowhead rows both tables are built from.
TEST_F(FigureLinePopoverTest, TheButtonShowsOnlyWhileLinesAreSelectedAndTheModuleKeepsJustTheLines)
{
    const auto shape = addShape(QRectF(40, 40, 80, 60));
    const auto line = addLine(QPointF(200, 100), QPointF(300, 100));
    inspect({shape});
    ASSERT_TRUE(lineModule());
    EXPECT_TRUE(lineModule()->view()->isHidden());
    EXPECT_FALSE(lineModule()->shouldDisplayInShelfForCurrentSelection());
    EXPECT_TRUE(lineModule()->filteredObjects().isEmpty());

    inspect({shape, line});
    EXPECT_FALSE(lineModule()->view()->isHidden());
    EXPECT_TRUE(lineModule()->shouldDisplayInShelfForCurrentSelection());
    ASSERT_EQ(lineModule()->filteredObjects().size(), 1);
    // The filtered objects hold pointers to the base figure, and QVariant gives a value back only
    // as the type it knows, so the line is cast to the base type for the comparison.
    EXPECT_EQ(lineModule()->filteredObjects().front().value<std::shared_ptr<tavlocore::TXBaseFigure>>(),
              std::static_pointer_cast<tavlocore::TXBaseFigure>(line));
    EXPECT_EQ(lineModule()->title(), QStringLiteral("Line"));
    EXPECT_EQ(lineModule()->lineButton()->text(), QStringLiteral("Line"));

    FigureLinePopoverController* shown = popoverFor({shape, line});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->popover()->isShown());
    // Twelve plain forms, seven filled ones and the row without arrowhead: 12 + 7 + 1 = 20.
    EXPECT_EQ(shown->headArrowheadItems().size(), 20u) << "twelve decorations, seven of them also filled, and none";
    EXPECT_EQ(shown->arrowheadHeadTableView()->numberOfRows(), 20);
    EXPECT_EQ(shown->arrowheadTailTableView()->numberOfRows(), 20);
    // Both tables list the same decorations in the same order, so a row number means the same at
    // either end. Only the pictures differ, except for row 0, which is left out of that
    // comparison.
    for (std::size_t row = 0; row < shown->headArrowheadItems().size(); ++row) {
        EXPECT_EQ(shown->headArrowheadItems()[row].className(), shown->tailArrowheadItems()[row].className());
        EXPECT_EQ(shown->headArrowheadItems()[row].isFilled(), shown->tailArrowheadItems()[row].isFilled());
        EXPECT_FALSE(shown->headArrowheadItems()[row].image().isNull());
        if (row > 0)
            EXPECT_NE(shown->headArrowheadItems()[row].image(), shown->tailArrowheadItems()[row].image())
                << "each drawn at its own end, row " << row;
    }
    EXPECT_TRUE(shown->headArrowheadItems().front().tooltip().isEmpty());
    EXPECT_EQ(cellAt(shown->arrowheadHeadTableView(), 1)->toolTip(), QStringLiteral("Arrow"));
    EXPECT_EQ(shown->arrowheadHeadTableView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// The module can have three controllers at once: for the popover, the detached panel and the shelf
// page. Each has tables of its own, so each has to be shown the selected line separately.
TEST_F(FigureLinePopoverTest, DraggedOffItIsTheLinePanelAndTheShelfStacksItsPage)
{
    const auto line = addLine(QPointF(50, 50), QPointF(250, 50), {kArrow});
    FigureLinePopoverController* shown = popoverFor({line});
    ASSERT_TRUE(shown && bar()->activePopover());
    dragOff(bar()->activePopover()->window());
    settle();
    const QString name = QStringLiteral("FigureLinePopoverController");
    auto& cache = inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    ASSERT_TRUE(cache.isDetachedWindowForControllerNameVisible(name));
    EXPECT_EQ(cache.detachedWindowForControllerName(name)->windowTitle(), QStringLiteral("Line"));
    FigureLinePopoverController* detached = lineModule()->detachedLinePopoverController();
    ASSERT_TRUE(detached);
    // The panel is a new controller and not the popover moved, so the old pointer says nothing
    // about what the panel shows.
    EXPECT_NE(detached, shown);
    EXPECT_EQ(checkedRows(detached->arrowheadHeadTableView(), detached->headArrowheadItems()),
              QStringList{kArrow + "/plain"})
        << "the panel shows the lines too";

    controller->showShelfNamed(project::kInspectorShelfName);
    auto* shelf = qobject_cast<inspector::InspectorShelfController*>(
        controller->shelfController()->controllerWithName(project::kInspectorShelfName));
    ASSERT_TRUE(shelf && bar()->isInspectorShelfVisible());
    // The same line is selected again to refresh the bar now that the shelf is open.
    select({line});
    EXPECT_TRUE(shelf->segmentLabels().contains(QStringLiteral("Line")));
    auto* stack = qobject_cast<controls::HVStackingView*>(lineModule()->shelfView());
    ASSERT_TRUE(stack);
    FigureLinePopoverController* copy = lineModule()->lineShelfPopoverController();
    ASSERT_TRUE(copy);
    // Compared with the panel's controller, to make sure the shelf does not borrow the one already
    // shown in the other window.
    EXPECT_NE(copy, detached);
    EXPECT_TRUE(stack->isAncestorOf(copy->arrowheadHeadTableView()));
    EXPECT_EQ(checkedRows(copy->arrowheadHeadTableView(), copy->headArrowheadItems()), QStringList{kArrow + "/plain"});
}

// Lines without a decoration are passed over unless no line has one. The others must agree on the
// class; the fill may differ and is taken from the first of them.
TEST_F(FigureLinePopoverTest, TheCheckMarkShowsTheArrowheadTheLinesShare)
{
    struct Case {
        const char* what;
        std::vector<End> heads;
        QStringList checked;
    };
    // For a filled and a plain triangle the classes agree and the first is filled, so the filled
    // row is checked. For an arrow and a triangle the classes differ and no row is checked, not
    // even "none".
    const Case cases[] = {
        {"an arrow and a line without head", {{kArrow}, {}}, {kArrow + "/plain"}},
        {"two different classes", {{kArrow}, {kTriangle}}, {}},
        {"the first filled, the second not", {{kTriangle, true}, {kTriangle, false}}, {kTriangle + "/filled"}},
        {"a plain winged one", {{kWinged, false}}, {kWinged + "/plain"}},
        {"no decoration at all", {{}}, {QStringLiteral("none")}},
        {"none, then a filled triangle", {{}, {kTriangle, true}}, {kTriangle + "/filled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXFigureList lines;
        double y = 50;
        // The lines of earlier cases stay on the canvas. They do not disturb, because the popover
        // follows only the selected ones.
        for (const End& head : c.heads) {
            lines.push_back(addLine(QPointF(50, y), QPointF(200, y), head, {}));
            y += 20;
        }
        FigureLinePopoverController* shown = popoverFor(lines);
        ASSERT_TRUE(shown);
        EXPECT_EQ(checkedRows(shown->arrowheadHeadTableView(), shown->headArrowheadItems()), c.checked);
        // The heads vary while no line has a tail, so this also shows that the two tables do not
        // mix up their ends.
        EXPECT_EQ(checkedRows(shown->arrowheadTailTableView(), shown->tailArrowheadItems()),
                  QStringList{QStringLiteral("none")})
            << "no line has a tail decoration";
    }
}

// Only lines with a decoration have a say. If they share a scale it is shown, if they differ both
// controls fall back to 1, and if there are none the controls are off and the field is empty.
TEST_F(FigureLinePopoverTest, TheSizeSliderAndFieldShowTheSharedScaleOrStandBack)
{
    struct Case {
        const char* what;
        std::vector<std::pair<End, double>> lines; // head, scale
        bool enabled;
        // A negative value means that the slider's position is not checked.
        double slider;
        const char* field;
    };
    // Scales 2 and 3 show 1, neither the first nor the mean. In the last case the undecorated
    // line's 4 is ignored and 2.5 is left: the slider keeps the fraction while the field shows
    // just "2".
    const Case cases[] = {
        {"a line without decorations", {{{}, 3.0}}, false, -1, ""},
        {"decorated lines of one scale", {{{kArrow}, 2.0}, {{kTriangle}, 2.0}}, true, 2.0, "2"},
        {"decorated lines of different scales", {{{kArrow}, 2.0}, {{kArrow}, 3.0}}, true, 1.0, "1"},
        {"an undecorated line first does not count", {{{}, 4.0}, {{kArrow}, 2.5}}, true, 2.5, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXFigureList lines;
        // The lines of a case lie on top of each other, which does no harm as they are selected as
        // figures and not by a click.
        for (const auto& [head, scale] : c.lines)
            lines.push_back(addLine(QPointF(50, 50), QPointF(200, 80), head, {}, scale));
        FigureLinePopoverController* shown = popoverFor(lines);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->arrowheadScaleSlider()->isEnabled(), c.enabled);
        if (c.slider >= 0)
            EXPECT_DOUBLE_EQ(shown->arrowheadScaleSlider()->doubleValue(), c.slider);
        EXPECT_EQ(shown->arrowheadScaleField()->text(), QLatin1String(c.field));
    }
}

// One change of size reaches all selected lines, whichever end carries the decoration, and is one
// undo step per control used.
TEST_F(FigureLinePopoverTest, TheSizeIsSetFromTheSliderOrTheFieldAsOneNamedStep)
{
    // One line has only a head, the other only a tail, and their scales differ, so the undo at the
    // end must restore each line's own value.
    const auto first = addLine(QPointF(50, 50), QPointF(200, 50), {kArrow}, {}, 1.0);
    const auto second = addLine(QPointF(50, 90), QPointF(200, 90), {}, {kTriangle}, 2.0);
    FigureLinePopoverController* shown = popoverFor({first, second});
    ASSERT_TRUE(shown);

    typeIntoField(shown->arrowheadScaleField(), QStringLiteral("3"));
    settle();
    EXPECT_DOUBLE_EQ(first->decorationScale(), 3.0);
    EXPECT_DOUBLE_EQ(second->decorationScale(), 3.0);
    EXPECT_EQ(undoName(), QStringLiteral("Set Decoration Size"));

    // Key events go to the slider only with the focus there; End moves it to its maximum.
    shown->arrowheadScaleSlider()->setFocus();
    QTest::keyClick(shown->arrowheadScaleSlider(), Qt::Key_End);
    settle();
    EXPECT_DOUBLE_EQ(first->decorationScale(), shown->arrowheadScaleSlider()->maxValue());
    EXPECT_EQ(shown->arrowheadScaleField()->text(), QString::number(int(shown->arrowheadScaleSlider()->maxValue())));

    // Two steps were recorded. The first undo takes back the slider and leaves 3, the second takes
    // back the field and returns 1 and 2 to their lines.
    view->undoManager()->undo();
    EXPECT_DOUBLE_EQ(first->decorationScale(), 3.0);
    view->undoManager()->undo();
    EXPECT_DOUBLE_EQ(first->decorationScale(), 1.0);
    EXPECT_DOUBLE_EQ(second->decorationScale(), 2.0);
}

// A segment's index is the number of the line type, so the type constants serve as segment numbers
// both for clicking and for checking.
TEST_F(FigureLinePopoverTest, MixedLineTypesSelectNoSegmentAndASegmentSetsTheTypeOfAll)
{
    const auto straight = addLine(QPointF(50, 50), QPointF(200, 50), {}, {}, 1.0, tavlocore::kTXLineTypeStraight);
    const auto curved = addLine(QPointF(50, 90), QPointF(200, 140), {}, {}, 1.0, tavlocore::kTXLineTypeCurved);
    FigureLinePopoverController* shown = popoverFor({straight, curved});
    ASSERT_TRUE(shown);
    // -1 means no segment is selected; the control stays enabled, since picking one is how the
    // types are made equal.
    EXPECT_EQ(shown->lineTypeSegments()->selectedSegment(), -1);
    EXPECT_TRUE(shown->lineTypeSegments()->isEnabled());

    clickSegment(shown->lineTypeSegments(), tavlocore::kTXLineTypeOrthogonal);
    settle();
    EXPECT_EQ(straight->lineType(), tavlocore::kTXLineTypeOrthogonal);
    EXPECT_EQ(curved->lineType(), tavlocore::kTXLineTypeOrthogonal);
    EXPECT_EQ(undoName(), QStringLiteral("Set Line Type"));
    // Only the refresh is wanted here; the popover is still open, so shown stays in use and the
    // result is not needed.
    popoverFor({straight, curved});
    EXPECT_EQ(shown->lineTypeSegments()->selectedSegment(), int(tavlocore::kTXLineTypeOrthogonal));

    // The selection is changed to one line before the undo and back to two after it, so the
    // segments are read anew from the restored types.
    popoverFor({curved});
    view->undoManager()->undo();
    popoverFor({straight, curved});
    EXPECT_EQ(shown->lineTypeSegments()->selectedSegment(), -1) << "back to two types";
}

// A click in a table changes one end on all selected lines and leaves the other end alone.
// Clearing the table's selection counts as a choice too and removes the decoration.
TEST_F(FigureLinePopoverTest, ARowPickedSetsThatEndOfEveryLineAndAClickLeavingNoRowTakesItAway)
{
    const auto first = addLine(QPointF(50, 50), QPointF(200, 50));
    const auto second = addLine(QPointF(50, 90), QPointF(200, 90), {kArrow}, {kArrow});
    FigureLinePopoverController* shown = popoverFor({first, second});
    ASSERT_TRUE(shown);

    const int filledDiamond = rowOf(shown->headArrowheadItems(), QStringLiteral("TXDiamondLineDecoration"), true);
    // Also catches the -1 of a failed search; row 0 would not do either, as the click has to pick
    // a decoration.
    ASSERT_GT(filledDiamond, 0);
    clickRow(shown->arrowheadHeadTableView(), filledDiamond);
    // One line had no head and the other an arrow, so this shows a decoration being added as well
    // as replaced.
    for (const auto& line : {first, second}) {
        EXPECT_EQ(line->headDecoration(), QStringLiteral("TXDiamondLineDecoration"));
        EXPECT_TRUE(line->isHeadDecorationFilled());
    }
    EXPECT_EQ(second->tailDecoration(), kArrow) << "the other end stays";
    EXPECT_EQ(undoName(), QStringLiteral("Set Head Arrowhead"));
    EXPECT_EQ(checkedRows(shown->arrowheadHeadTableView(), shown->headArrowheadItems()),
              QStringList{QStringLiteral("TXDiamondLineDecoration/filled")});

    const int triangle = rowOf(shown->tailArrowheadItems(), kTriangle, false);
    clickRow(shown->arrowheadTailTableView(), triangle);
    EXPECT_EQ(first->tailDecoration(), kTriangle);
    EXPECT_EQ(second->tailDecoration(), kTriangle);
    EXPECT_FALSE(second->isTailDecorationFilled());
    EXPECT_EQ(undoName(), QStringLiteral("Set Tail Arrowhead"));

    // A Ctrl-click on the selected row leaves none selected, so no decoration either.
    controls::HVTableView* tails = shown->arrowheadTailTableView();
    // Ctrl-click toggles, so the row must still be selected at this point; otherwise the click
    // would select it instead of clearing it.
    ASSERT_EQ(tails->selectedRow(), triangle);
    QTest::mouseClick(tails->viewport(), Qt::LeftButton, Qt::ControlModifier, tails->rectOfRow(triangle).center());
    settle();
    EXPECT_EQ(tails->selectedRow(), -1);
    EXPECT_TRUE(first->tailDecoration().isEmpty());
    EXPECT_TRUE(second->tailDecoration().isEmpty());
    EXPECT_EQ(first->headDecoration(), QStringLiteral("TXDiamondLineDecoration"));
}

// Both commands act on all selected lines, and each is a single step however many lines there are.
TEST_F(FigureLinePopoverTest, MidpointsAndSwappedEndsAreNamedStepsOnEveryLine)
{
    const auto first = addLine(QPointF(50, 50), QPointF(250, 50), {kArrow}, {});
    const auto second = addLine(QPointF(50, 90), QPointF(150, 90), {}, {kTriangle, true});
    FigureLinePopoverController* shown = popoverFor({first, second});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->addLineMidpointButton()->isEnabled());

    QTest::mouseClick(shown->addLineMidpointButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(first->numberOfPoints(), 3);
    // The line runs from x = 50 to x = 250 at y = 50, so the new point belongs at (50 + 250) / 2 =
    // 150. It sits at index 1, between the two ends.
    EXPECT_EQ(first->rotatedPointAtIndex(1), QPointF(150, 50)) << "in the middle";
    EXPECT_EQ(second->numberOfPoints(), 3);
    EXPECT_EQ(undoName(), QStringLiteral("Add Line Midpoint"));

    // The fill has to travel with the decoration: the second line's filled tail triangle must come
    // out as a filled head.
    QTest::mouseClick(shown->swapEndpointsButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(first->tailDecoration(), kArrow);
    EXPECT_TRUE(first->headDecoration().isEmpty());
    EXPECT_EQ(second->headDecoration(), kTriangle);
    EXPECT_TRUE(second->isHeadDecorationFilled());
    EXPECT_EQ(undoName(), QStringLiteral("Swap Endpoint Decorations"));

    // Undone in reverse order, first the swap and then the midpoints, which is why both the point
    // count and the head are checked afterwards.
    view->undoManager()->undo();
    view->undoManager()->undo();
    EXPECT_EQ(first->numberOfPoints(), 2);
    EXPECT_EQ(first->headDecoration(), kArrow);
}

// Adding labels is one undo step for both lines, though editing then starts in the last label
// only.
TEST_F(FigureLinePopoverTest, AddLabelOnTwoLinesMakesTwoLabelsOnceEachAndEditsTheSecond)
{
    const auto first = addLine(QPointF(50, 50), QPointF(250, 50));
    const auto second = addLine(QPointF(50, 150), QPointF(250, 250));
    // Counts the two lines as well, so the new labels are found at the indexes before and before +
    // 1.
    const std::size_t before = view->activeLayer()->figures().size();
    FigureLinePopoverController* shown = popoverFor({first, second});
    ASSERT_TRUE(shown);

    QTest::mouseClick(shown->addLineLabelButton(), Qt::LeftButton);
    settle();
    const TXFigureList& figures = view->activeLayer()->figures();
    ASSERT_EQ(figures.size(), before + 2) << "each label added once";
    // The labels are appended in the order of the selected lines, so index 0 belongs to the first
    // line and index 1 to the second.
    for (std::size_t index = 0; index < 2; ++index) {
        const auto& label = figures[before + index];
        const auto& line = index == 0 ? first : second;
        SCOPED_TRACE(index);
        EXPECT_TRUE(std::dynamic_pointer_cast<tavlocore::TXTextFigure>(label));
        // A label is tied to its line by the line's identifier and a relative position. Its centre
        // is compared with the point the line itself gives for that position, which also covers
        // the slanted second line.
        EXPECT_EQ(label->figureUUIDOfStuckFigure(), line->uuid());
        EXPECT_EQ(label->stuckRelativePosition(), QPointF(0.5, 0.0));
        EXPECT_EQ(label->bounds().center(), line->pointAtRelativePosition(QPointF(0.5, 0.0)));
        // Guards against one label entering the layer twice, which a mere check for its presence
        // would not notice.
        EXPECT_EQ(std::count(figures.begin(), figures.end(), label), 1);
        EXPECT_EQ(label->layer(), view->activeLayer());
    }
    EXPECT_EQ(figures[before]->activeText().string(), QStringLiteral("Label"));
    EXPECT_EQ(figures[before]->activeText().attributesAtIndex(0).fontSize(), 12.0) << "the built-in label look";
    EXPECT_EQ(undoName(), QStringLiteral("Add Line Label"));

    ASSERT_TRUE(view->isFigureEditing());
    EXPECT_EQ(view->figureBeingEdited(), figures[before + 1]);
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    // The whole placeholder is selected, five characters from the start, so that the first key
    // typed replaces it.
    EXPECT_EQ(editor->selectedRange().location, 0);
    EXPECT_EQ(editor->selectedRange().length, 5) << "\"Label\" selected for typing";

    // Editing is ended first, so that the undo after it applies to the adding of the labels and
    // not to an open editor.
    view->stopEditingFigure();
    settle();
    view->undoManager()->undo();
    EXPECT_EQ(view->activeLayer()->figures().size(), before) << "one step takes both back";
}

// With the default set, its font size and weight replace the built-in look of 12 points seen in
// the test before.
TEST_F(FigureLinePopoverTest, TheLabelFormatDefaultGivesTheLabelsTheirLook)
{
    // Keys and values alternate, parted by "~". SetUp removed this default, so the value set here
    // is the only one in force when the label is made.
    defaults().setObjectForKey(QStringLiteral("familyName~Helvetica~fontSize~20.0~bold~1"),
                               QLatin1String(canvas::kLineLabelFormatDefault));
    const auto line = addLine(QPointF(50, 50), QPointF(250, 50));
    FigureLinePopoverController* shown = popoverFor({line});
    ASSERT_TRUE(shown);
    QTest::mouseClick(shown->addLineLabelButton(), Qt::LeftButton);
    settle();
    view->stopEditingFigure();
    const auto label = view->activeLayer()->figures().back();
    // Makes sure that the last figure of the layer really is the new label before its text is
    // looked at.
    ASSERT_EQ(label->figureUUIDOfStuckFigure(), line->uuid());
    EXPECT_EQ(label->activeText().attributesAtIndex(0).fontSize(), 20.0);
    EXPECT_TRUE(label->activeText().attributesAtIndex(0).isBold());
}

// The label goes to the layer that holds the line's collection, even when another layer is active,
// and it stands beside the collection instead of becoming one of its items.
TEST_F(FigureLinePopoverTest, ALineInACollectionGetsItsLabelInTheCollectionsLayer)
{
    // Taken while it is still the active layer; further down the front layer takes its place.
    const auto back = view->activeLayer();
    auto front = tavlocore::TXBaseLayer::layerWithIdentifierName(tavlocore::TXBaseLayer::uniqueLayerIdentifier(),
                                                                  QStringLiteral("Front"));
    quietly([&] { view->drawing()->addLayer(front); });
    auto list = tavlocore::TXCollectionFigure::create();
    auto line = TXLineFigure::create();
    quietly([&] {
        list->setupWithDefaultStyle();
        // The collection joins its layer before it receives the line, so the line's layer can only
        // be found by way of the collection.
        back->addFigure(list);
        line->setPoints({QPointF(150, 120), QPointF(260, 120)});
        list->addChildFigure(line, nullptr);
    });
    ASSERT_EQ(line->containingCollection(), list);
    // With the other layer active, a label wrongly put on the active layer would show up in front,
    // where the test looks for it.
    view->setActiveLayer(front);
    ASSERT_EQ(view->activeLayer(), front);
    // Counted after the set-up, so the label is the only figure that may be added to it.
    const std::size_t backFigures = back->figures().size();

    FigureLinePopoverController* shown = popoverFor({line});
    ASSERT_TRUE(shown);
    QTest::mouseClick(shown->addLineLabelButton(), Qt::LeftButton);
    settle();
    view->stopEditingFigure();
    EXPECT_TRUE(front->figures().empty()) << "not the active layer";
    ASSERT_EQ(back->figures().size(), backFigures + 1);
    const auto label = back->figures().back();
    EXPECT_EQ(label->figureUUIDOfStuckFigure(), line->uuid());
    EXPECT_FALSE(label->containingFigure()) << "beside the collection, not in it";
}

// Goes from writable to read-only and back with the same open popover, so the controls must be
// able to turn on again as well as off.
TEST_F(FigureLinePopoverTest, InAReadOnlyProjectTheControlsAreDisabled)
{
    const auto line = addLine(QPointF(50, 50), QPointF(250, 50), {kArrow});
    FigureLinePopoverController* shown = popoverFor({line});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->addLineLabelButton()->isEnabled());
    EXPECT_EQ(checkedRows(shown->arrowheadHeadTableView(), shown->headArrowheadItems()),
              QStringList{kArrow + "/plain"});

    controller->project()->setReadOnly(true);
    // The flag is set on the project directly, so the line is selected once more to refresh the
    // popover before its controls are read.
    select({line});
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->lineTypeSegments(), shown->arrowheadHeadTableView(), shown->arrowheadTailTableView(),
             shown->arrowheadScaleSlider(), shown->arrowheadScaleField(), shown->addLineMidpointButton(),
             shown->addLineLabelButton(), shown->swapEndpointsButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The line still has its arrow, as seen above, so an empty result means that the disabled
    // table hides the mark and not that the decoration is gone.
    EXPECT_TRUE(checkedRows(shown->arrowheadHeadTableView(), shown->headArrowheadItems()).isEmpty())
        << "no check mark in a disabled table";

    controller->project()->setReadOnly(false);
    select({line});
    EXPECT_TRUE(shown->addLineLabelButton()->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
