// The user clicks a text figure and works its text from the inspector bar:
// a bigger size with the stepper, bold, then centred; each change is one
// step that the Edit menu's Undo takes back. Then, typing a new figure's
// text, the bar follows the selection and makes one word bold.
#include "CanvasJourneyFixture.h"

#include "controls/SegmentedControl.h"
#include "controls/text/HVTextView.h"
#include "inspector/InspectorController.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Drives the text figure through the bar's own widgets and reads each result in three places: the
// figure's attributes, the state of the bar's control and the title of the Edit menu's Undo item.
// A change that reached the figure but not the bar, or that left no undo step, therefore still
// fails.
class FigureTextJourneyTest : public CanvasJourney {
protected:
    // A press on the stepper's upper arrow.
    static void clickUp(QSpinBox* stepper)
    {
        // The arrows are not widgets of their own, so the style is asked where it lays out the
        // upper one. The rectangle comes back in the stepper's own coordinates, which are the ones
        // mouseClick takes.
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect up = stepper->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, {}, up.center());
    }

    QString editMenuUndoTitle() const { return menuItem(QStringLiteral("undo:"))->title(); }
    QString undoTitle(const char* action) const
    {
        // Both the pattern and the action name go through localization, so the result compares
        // with the menu in whatever language it is shown. In English, "Set Bold" gives "Undo Set
        // Bold".
        return platform::localizedFormat("Undo %@", {platform::localizedString(action)});
    }

    static const tavlocore::TXTextAttributes attributesOf(const tavlocore::TXTextFigure& figure)
    {
        // The first character stands for the whole text: the figure starts with one set of
        // attributes and the bar changes a selected figure's text as a whole. The text must not be
        // empty.
        return figure.activeText().attributesAtIndex(0);
    }
};

TEST_F(FigureTextJourneyTest, TheBarsTextControlsChangeAClickedTextFigureOneUndoStepEach)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    auto figure = tavlocore::TXTextFigure::create();
    {
        // The figure is set up with undo registration off, so that the setup leaves no step among
        // those counted below. Registration has to be on again before the first click on the bar,
        // or the bar's changes could not be undone.
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        figure->setupWithDefaultStyle();
        tavlocore::TXTextAttributes attributes;
        attributes.setFontSize(12);
        figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Meeting notes"), attributes));
        figure->setBounds(QRectF(120, 120, 180, 40));
        view->activeLayer()->addFigure(figure);
        undo->enableUndoRegistration();
    }
    settle();
    // The click falls on (210, 140), the centre of the 180 by 40 bounds placed at (120, 120).
    click(view, figure->bounds().center());
    ASSERT_EQ(view->selectedFigures().size(), 1u) << "the click selected the text figure";

    auto* sizeField = barControl<QComboBox>("fontSizeComboBox");
    auto* stepper = barControl<QSpinBox>("fontSizeStepper");
    auto* traits = barControl<controls::SegmentedControl>("textAttributesControl");
    auto* alignment = barControl<QComboBox>("horizontalAlignmentPopUp");
    ASSERT_TRUE(sizeField && stepper && traits && alignment) << "the bar shows the text controls";
    EXPECT_EQ(sizeField->currentText(), QLatin1String("12"));
    // Kept from before the first change, so that the title must read the same again once every
    // change is undone.
    const QString undoBefore = editMenuUndoTitle();

    // Two clicks up: 14 points.
    clickUp(stepper);
    settle();
    clickUp(stepper);
    settle();
    // The size goes 12, 13, 14, one point a click. The clicks are also separate undo steps, which
    // is why the way back below passes through 13.
    EXPECT_EQ(attributesOf(*figure).fontSize(), 14);
    EXPECT_EQ(sizeField->currentText(), QLatin1String("14"));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Font Size"));

    // Bold.
    QTest::mouseClick(traits->findChildren<QToolButton*>().at(0), Qt::LeftButton);
    settle();
    EXPECT_TRUE(attributesOf(*figure).isBold());
    EXPECT_TRUE(traits->isSelectedForSegment(0));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Bold"));

    // Centred: the pop-up's second item, chosen with the keys.
    QTest::mouseClick(alignment, Qt::LeftButton);
    settle();
    QAbstractItemView* list = alignment->view();
    ASSERT_TRUE(list->isVisible()) << "the pop-up's list is open";
    // The list opens on the current item, index 0, so one Down reaches index 1 and Return takes
    // it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(figure->textHorizontalAlignment(), tavlocore::kTXTextAlignmentCenter);
    EXPECT_EQ(alignment->currentIndex(), 1);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Horizontal Alignment"));

    // Edit › Undo, three times, step by step.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // Steps come back newest first: the alignment, then bold, then the size from 14 to 13 and from
    // 13 to 12. Bold is checked after the first undo to show that the alignment was taken back
    // alone.
    EXPECT_EQ(figure->textHorizontalAlignment(), tavlocore::kTXTextAlignmentLeft);
    EXPECT_TRUE(attributesOf(*figure).isBold());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(attributesOf(*figure).isBold());
    EXPECT_EQ(attributesOf(*figure).fontSize(), 14);
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(attributesOf(*figure).fontSize(), 13);
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(attributesOf(*figure).fontSize(), 12);
    EXPECT_EQ(editMenuUndoTitle(), undoBefore);
    // One redo brings back one click's worth, 12 to 13, and not both size steps together.
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(attributesOf(*figure).fontSize(), 13);
}

TEST_F(FigureTextJourneyTest, WhileTypingTheBarFollowsTheSelectionAndBoldsOneWord)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    ASSERT_TRUE(view->isFigureEditing());
    controls::HVTextView* editor = view->figureEditor();
    // The figure is fetched while the edit is on, because the view is no longer editing one after
    // Escape. The shared pointer keeps it for the checks at the end.
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
    ASSERT_TRUE(editor && figure);
    QTest::keyClicks(editor, QStringLiteral("Plan ahead"));
    settle();

    auto* traits = barControl<controls::SegmentedControl>("textAttributesControl");
    ASSERT_TRUE(traits) << "the bar shows the text controls while typing";
    EXPECT_FALSE(traits->isSelectedForSegment(0));
    // The last word, selected with the keys.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    settle();
    // "Plan ahead" has ten characters and the caret stands after the last, so five steps left with
    // Shift select positions 5 to 9, the word "ahead".
    ASSERT_EQ(editor->selectedRange().length, 5);
    QTest::mouseClick(traits->findChildren<QToolButton*>().at(0), Qt::LeftButton);
    settle();
    EXPECT_TRUE(editor->hasFocus()) << "the keys stay with the text";
    EXPECT_TRUE(traits->isSelectedForSegment(0));
    // Home drops the selection and puts the caret before "Plan", which was never made bold, so the
    // bar has to switch its bold segment off again.
    QTest::keyClick(editor, Qt::Key_Home);
    settle();
    EXPECT_FALSE(traits->isSelectedForSegment(0)) << "the caret before the plain word";

    // Escape ends the edit, and only then is the text read from the figure instead of the editor.
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    const tavlocore::TXAttributedString& text = figure->activeText();
    EXPECT_EQ(text.string(), QStringLiteral("Plan ahead"));
    EXPECT_FALSE(text.attributesAtIndex(0).isBold());
    // Index 6 is the "h" of "ahead", well inside the bold word, while index 0 lies in the plain
    // one.
    EXPECT_TRUE(text.attributesAtIndex(6).isBold());
    // After the edit has ended the menu names the step "Typing", even though the last change made
    // to the text was the bolding.
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Typing"));
}

} // namespace
} // namespace tavlo::journeys
