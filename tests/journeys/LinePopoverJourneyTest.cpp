// A user draws a line with the line tool, opens the bar's Line button,
// gives the line another arrowhead, adds a label and types its text; Edit ›
// Undo takes back each named step.
#include "inspector/FigurePopoverFixture.h"

#include "canvas/tools/LineLabelStyle.h"
#include "controls/lists/HVTableView.h"
#include "controls/text/HVTextView.h"
#include "inspector/FigureLineInspectorController.h"
#include "inspector/FigureLinePopoverController.h"
#include "platform/MenuItem.h"
#include "tavlocore/figures/TXLineFigure.h"

namespace tavlo::journeys {
namespace {

// Drives one line figure through the real window: the tool key, the inspector bar's button, the
// popover's head table and label button, then the text editor on the canvas. The single test is
// one chain in which each step works on what the step before left behind. The undo calls at the
// end therefore run in exact reverse of the edits, down to an empty canvas.
class LinePopoverJourneyTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        // Built while the stored label format is still there, before the next statement removes
        // it. A stored format could otherwise shape the label this test adds.
        kept = std::make_unique<KeptDefaults>(QStringList{QLatin1String(canvas::kLineLabelFormatDefault)});
        defaults().removeObjectForKey(QLatin1String(canvas::kLineLabelFormatDefault));
    }

    void TearDown() override
    {
        FigurePopoverFixture::TearDown();
        // Let go only after the base fixture is torn down, so anything the window writes while
        // closing comes before it.
        kept.reset();
    }

    // Finds the module by class name. The result is null when the bar has no such module or it is
    // of another type, so callers check it before use.
    inspector::FigureLineInspectorController* lineModule() const
    {
        return qobject_cast<inspector::FigureLineInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureLineInspectorController")));
    }

    // Edit › Undo, once its title names the step.
    void undo(const char* step)
    {
        // The title is compared before the command is chosen, so a step missing from the stack or
        // out of order is reported by name instead of the wrong edit being taken back.
        ASSERT_EQ(editMenuUndoTitle(), undoTitle(step));
        ASSERT_TRUE(chooseItem(menuItem(QStringLiteral("undo:"))));
    }

    std::unique_ptr<KeptDefaults> kept;
};

TEST_F(LinePopoverJourneyTest, ALineGetsAnArrowheadAndATypedLabelAndUndoTakesEachStepBack)
{
    launchWithProject();
    pressKey(view, QStringLiteral("l"));
    drag(view, QPointF(120, 200), QPointF(420, 200));
    ASSERT_EQ(figures(view).size(), 1u);
    const auto line = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(figures(view).front());
    ASSERT_TRUE(line);
    // Undo must return to whatever the tool drew, so the head is remembered here and not written
    // into the test as a fixed default.
    const QString drawnHead = line->headDecoration();
    const bool drawnFilled = line->isHeadDecorationFilled();
    pressKey(view, QStringLiteral("v"));
    // The middle of the line is (120 + 420) / 2 = 270 at y 200. The click is made only when the
    // line is not already the whole selection.
    if (view->selectedFigures() != TXFigureList{line})
        click(view, QPointF(270, 200));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{line});

    // The bar shows Line for it; its button opens the popover.
    inspector::FigureLineInspectorController* module = lineModule();
    ASSERT_TRUE(module && module->lineButton());
    ASSERT_TRUE(module->lineButton()->isVisible());
    QTest::mouseClick(module->lineButton(), Qt::LeftButton);
    settle();
    inspector::FigureLinePopoverController* shown = module->linePopoverController();
    ASSERT_TRUE(shown && shown->popover() && shown->popover()->isShown());

    // A plain diamond at the head, picked in the head table.
    const auto& items = shown->headArrowheadItems();
    // A row counts only when both class and fill match. The loop does not stop early, so the last
    // match wins, and -1 survives when there is none; the assertion then ends the test before -1
    // is used as a row.
    int diamond = -1;
    for (int row = 0; row < int(items.size()); ++row)
        if (items[row].className() == QLatin1String("TXDiamondLineDecoration") && !items[row].isFilled())
            diamond = row;
    ASSERT_GE(diamond, 0);
    controls::HVTableView* heads = shown->arrowheadHeadTableView();
    // The click below goes to a position in the viewport, so the row has to be scrolled into view
    // and settled before its rectangle is read.
    heads->scrollRowToVisible(diamond);
    settle();
    QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, heads->rectOfRow(diamond).center());
    settle();
    EXPECT_EQ(line->headDecoration(), QStringLiteral("TXDiamondLineDecoration"));
    EXPECT_FALSE(line->isHeadDecorationFilled());

    // Add Label: the label sits on the line, its text selected for typing.
    QTest::mouseClick(shown->addLineLabelButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(figures(view).size(), 2u);
    const auto label = figures(view).back();
    EXPECT_EQ(label->figureUUIDOfStuckFigure(), line->uuid());
    // The label is centred on the midpoint of the line drawn from x 120 to x 420.
    EXPECT_EQ(label->bounds().center(), QPointF(270, 200));
    ASSERT_TRUE(view->isFigureEditing());
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(QApplication::activeWindow(), controller->window()) << "the keys go to the label";
    ASSERT_EQ(QApplication::focusWidget(), editor);
    // Five is the length of "Label": the whole text is selected, so the first key typed replaces
    // it.
    EXPECT_EQ(editor->selectedRange().length, 5);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Exit"));
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    EXPECT_EQ(label->activeText().string(), QStringLiteral("Exit")) << "the typing replaced \"Label\"";

    // The four keys of "Exit" come back as one step, and the label itself stays until the next
    // undo.
    undo("Typing");
    EXPECT_EQ(label->activeText().string(), QStringLiteral("Label"));
    undo("Add Line Label");
    EXPECT_EQ(figures(view).size(), 1u);
    undo("Set Head Arrowhead");
    EXPECT_EQ(line->headDecoration(), drawnHead);
    EXPECT_EQ(line->isHeadDecorationFilled(), drawnFilled);
    undo("Create");
    EXPECT_TRUE(figures(view).empty());
}

} // namespace
} // namespace tavlo::journeys
