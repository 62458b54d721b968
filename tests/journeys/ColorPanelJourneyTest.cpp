// The user edits a text figure, selects a word, brings up the colour panel
// with Format › Font › Show Colors and clicks a swatch: the word takes the
// colour, and Edit › Undo takes it back in one step. Without the desktop's
// portal the panel's eyedropper is disabled and says why.
#include "CanvasJourneyFixture.h"

#include "controls/colour/ColorPanel.h"
#include "controls/colour/HVColorAdjustmentView.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/text/HVTextField.h"
#include "controls/text/HVTextView.h"
#include "platform/ColorSampler.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QLineEdit>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Opens the colour panel over a text being edited and checks that a swatch click or a slider drag
// colours the selected characters while the edit goes on. Two undo histories are involved: the
// editor's document takes back single colour changes, and the project's undo takes back the whole
// edit once it has ended. The panel is shared between the tests, so it is hidden after each.
// Colours are read from the editor's document during the edit and from the figure once it is over.
class ColorPanelJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // Asking whether the panel exists comes first, since fetching it could otherwise create
        // one merely to hide it.
        if (controls::ColorPanel::sharedColorPanelExists())
            controls::ColorPanel::sharedColorPanel()->hide();
        CanvasJourney::TearDown();
    }

    static void clickSwatch(controls::HVColorPicker* picker, qint64 index)
    {
        // The picker is aimed at by palette index, the same index swatchColor reads, so the
        // clicked and the expected colour belong together.
        const QPoint at = picker->rectForColorIndex(index).center().toPoint();
        QTest::mouseMove(picker, at);
        QTest::mouseClick(picker, Qt::LeftButton, {}, at);
    }

    // The colour of the character before the position.
    static QColor colorAt(const controls::HVTextView* editor, int position)
    {
        QTextCursor cursor(editor->document());
        // Position 7 in "Plan ahead" therefore reads the character at index 6, the "h", which is
        // well inside the selected word.
        cursor.setPosition(position);
        return cursor.charFormat().foreground().color();
    }

    static QColor swatchColor(const controls::HVColorPicker* picker, qint64 index)
    {
        return picker->activePalette()->colors.at(index);
    }
};

TEST_F(ColorPanelJourneyTest, AWordTakesTheClickedSwatchInOneUndoStep)
{
    // Set before the launch, so the eyedropper is disabled whatever desktop the test runs on.
    platform::ColorSampler::shared().setAvailableForTesting(false);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    controls::HVTextView* editor = view->figureEditor();
    // Taken while the edit is open, because the figure's own text is examined after the edit has
    // closed.
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
    ASSERT_TRUE(editor && figure);
    QTest::keyClicks(editor, QStringLiteral("Plan ahead"));
    // Typing leaves the cursor at 10, and five steps left with Shift held select from 5 to 10, the
    // word "ahead".
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(editor->selectedRange().length, 5);

    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    controls::ColorPanel* panel = controls::ColorPanel::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible()) << "Ctrl+Shift+C shows the colour panel";
    EXPECT_TRUE(panel->adjustmentView()->componentSliders().at(3)->isVisibleTo(panel)) << "with opacity";
    EXPECT_FALSE(panel->eyedropperButton()->isEnabled());
    EXPECT_EQ(panel->eyedropperButton()->toolTip(), QStringLiteral("Picking a screen colour needs the desktop portal."));
    ASSERT_EQ(editor->selectedRange().length, 5) << "the selection stays while the panel is up";

    controls::HVColorPicker* picker = panel->colorPicker();
    const QColor swatch = swatchColor(picker, 5);
    clickSwatch(picker, 5);
    settle();
    // rgb() leaves out the opacity, so the comparison concerns red, green and blue alone.
    EXPECT_EQ(panel->color().rgb(), swatch.rgb());
    EXPECT_EQ(colorAt(editor, 7).rgb(), swatch.rgb());
    // This is the editor's own history, not the project's. The redo afterwards is needed because
    // the later checks expect the figure to keep the colour.
    editor->document()->undo();
    EXPECT_NE(colorAt(editor, 7).rgb(), swatch.rgb()) << "one step of the editor takes it back";
    editor->document()->redo();
    EXPECT_EQ(colorAt(editor, 7).rgb(), swatch.rgb());

    // Back in the project window, the edit ends.
    activate(frontController()->window());
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    const tavlocore::TXAttributedString& text = figure->activeText();
    ASSERT_EQ(text.string(), QStringLiteral("Plan ahead"));
    // Index 6 lies in "ahead" and index 0 in "Plan", so the pair shows that the colour stopped at
    // the selection.
    EXPECT_EQ(text.attributesAtIndex(6).foregroundColor().rgb(), swatch.rgb()) << "the word took the colour";
    EXPECT_NE(text.attributesAtIndex(0).foregroundColor().rgb(), swatch.rgb()) << "the rest did not";

    // The figure's text before the edit was empty; one Undo brings it back.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(figure->activeText().isEmpty());
}

TEST_F(ColorPanelJourneyTest, AMenuChosenPanelColoursTheSelectionAsItsSliderMoves)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Red"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("orderFrontColorPanel:")));
    controls::ColorPanel* panel = controls::ColorPanel::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible());

    // The red slider dragged from one end to the other.
    controls::HVColorAdjustmentView* adjustment = panel->adjustmentView();
    // Starting from black keeps green and blue at 0, so dragging red to its end gives exactly
    // (255, 0, 0).
    adjustment->setColor(Qt::black);
    // Read before the slider is pressed, as this is the colour one undo has to bring back.
    const QColor before = colorAt(editor, 1);
    controls::HVColorAdjustmentSlider* red = adjustment->componentSliders().at(0);
    const int y = red->height() / 2;
    QTest::mousePress(red, Qt::LeftButton, {}, QPoint(int(red->xForDoubleValue(0)), y));
    for (const double value : {60.0, 140.0, 255.0}) {
        // A move names no button as its cause but reports the left one as held, which makes it a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(red->xForDoubleValue(value), y), red->mapToGlobal(QPointF(red->xForDoubleValue(value), y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(red, &move);
        settle();
        EXPECT_EQ(colorAt(editor, 1).red(), qRound(value)) << "each step colours the text at once";
    }
    QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(int(red->xForDoubleValue(255)), y));
    settle();
    EXPECT_EQ(colorAt(editor, 1).rgb(), QColor(255, 0, 0).rgb());
    // The drag passed through 60, 140 and 255. A single undo must return to the colour before the
    // drag, not to the step at 140.
    editor->document()->undo();
    EXPECT_EQ(colorAt(editor, 1).rgb(), before.rgb()) << "the colours one selection took in a row are one step";
}

} // namespace
} // namespace tavlo::journeys
