/*
 * Checks editing text in place on the canvas: the figure's text is loaded into one editor widget
 * placed over it, changed there, and written back when the edit stops. The fixture puts a single
 * text figure in a drawing, shows it in a scrolled view and hands that view the editor. An edit
 * begins with startEditingFigureWithEvent, which can refuse, and ends with stopEditingFigure or
 * with the removal of the figure. The undo stack tells whether an edit was recorded, so setup has
 * to leave it empty.
 */
#include "ViewTestSupport.h"

#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "controls/text/HVTextView.h"

#include <gtest/gtest.h>

#include <QTextCursor>

using namespace tavlocore;

namespace {

class TXBaseDrawingViewEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text = TXTextFigure::create();
        // Changes made inside quietly leave no undo step. The tests read canUndo() as the trace of
        // an edit, so adding the figure in the open would spoil them.
        fixture.context->quietly([&] {
            text->setBounds(QRectF(100, 100, 200, 60));
            text->setActiveText(TXAttributedString(QStringLiteral("Before")));
            fixture.layer->addFigure(text);
        });
        shown.view->setDrawing(fixture.drawing);
        editor = new controls::HVTextView;
        shown.view->setFigureEditor(editor);
    }

    DrawingFixture fixture;
    ScrolledView<TXBaseDrawingView> shown;
    std::shared_ptr<TXTextFigure> text;
    controls::HVTextView* editor = nullptr;
};

TEST_F(TXBaseDrawingViewEditingTest, EditorSitsOverTheTextBoxAtTheCurrentScale)
{
    // The new scale has to settle before the edit starts, since the editor's place and font sizes
    // follow from it.
    shown.scrollView->setScaleFactor(2.0);
    shown.settle();
    ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
    EXPECT_TRUE(shown.view->isFigureEditing());
    EXPECT_EQ(shown.view->figureBeingEdited(), text);
    EXPECT_EQ(shown.view->editorForFigure(text), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("Before"));
    const QRectF box = shown.view->editorRectForFigure(text);
    // Widget geometry is in whole pixels, so the converted box is widened outwards to the pixel
    // grid before the comparison.
    EXPECT_EQ(editor->geometry(), shown.view->convertRectToWidget(box).toAlignedRect());
    EXPECT_EQ(shown.view->selectedFigures(), (TXFigureList{text}));
}

TEST_F(TXBaseDrawingViewEditingTest, CommittedChangeIsOneUndoStepAndKeepsTheSelection)
{
    ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
    editor->setAttributedString(TXAttributedString(QStringLiteral("After")));
    // Read while the edit is still open and checked later: typing in the editor alone must not
    // reach the undo stack, the commit does.
    const bool couldUndo = fixture.context->undo.canUndo();
    shown.view->stopEditingFigure();
    EXPECT_FALSE(couldUndo);
    EXPECT_FALSE(shown.view->isFigureEditing());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(text->activeText().string(), QStringLiteral("After"));
    EXPECT_EQ(shown.view->selectedFigures(), (TXFigureList{text}));
    ASSERT_TRUE(fixture.context->undo.canUndo());
    fixture.context->undo.undo();
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Before"));
    EXPECT_FALSE(fixture.context->undo.canUndo()) << "the edit was a single step";
}

TEST_F(TXBaseDrawingViewEditingTest, UnchangedTextLeavesNoUndoStepAtAnyScale)
{
    TXTextAttributes attributes;
    attributes.setFontSize(13);
    attributes.setBold(true);
    // Replacing the text quietly keeps the stack empty, so any step found in the loop comes from
    // an edit that changed nothing.
    fixture.context->quietly([&] { text->setActiveText(TXAttributedString(QStringLiteral("Sized"), attributes)); });
    // Scales such as 1.37 turn size 13 into 17.81 in the editor. Dividing back must not leave a
    // slightly different size, which would count as a change and be committed.
    for (const double scale : {1.0, 0.5, 1.37, 2.0}) {
        shown.scrollView->setScaleFactor(scale);
        shown.settle();
        ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, TXEvent())) << scale;
        shown.view->stopEditingFigure();
        EXPECT_FALSE(fixture.context->undo.canUndo()) << scale;
        EXPECT_EQ(text->activeText().runs().first().attributes.fontSize(), 13) << scale;
    }
}

TEST_F(TXBaseDrawingViewEditingTest, TheEditorShowsFontsAtTheZoomAndCommitsThemUnscaled)
{
    TXTextAttributes attributes;
    attributes.setFontSize(12);
    fixture.context->quietly([&] { text->setActiveText(TXAttributedString(QStringLiteral("Zoomed"), attributes)); });
    shown.scrollView->setScaleFactor(2.0);
    shown.settle();
    ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
    // The editor is not zoomed itself; its fonts are multiplied instead, here 12 * 2.0 = 24.
    EXPECT_DOUBLE_EQ(editor->attributedString().runs().first().attributes.fontSize(), 24);
    TXTextAttributes typed;
    // Sizes set in the editor are zoomed sizes, so 24 at scale 2.0 has to arrive in the figure as
    // 12.
    typed.setFontSize(24);
    editor->setAttributedString(TXAttributedString(QStringLiteral("Zoomed in"), typed));
    shown.view->stopEditingFigure();
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Zoomed in"));
    EXPECT_DOUBLE_EQ(text->activeText().runs().first().attributes.fontSize(), 12);
}

TEST_F(TXBaseDrawingViewEditingTest, RefusedForLockedReadOnlyOrTextlessFigures)
{
    // Each obstacle is lifted before the next is set up, so every refusal has a single cause: the
    // lock, then the read-only context, then a figure without text.
    fixture.context->quietly([&] { text->setRestriction(kTXRestrictionEditingLocked); });
    EXPECT_FALSE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
    fixture.context->quietly([&] { text->clearRestriction(kTXRestrictionEditingLocked); });
    fixture.context->readOnly = true;
    EXPECT_FALSE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
    fixture.context->readOnly = false;
    auto line = TXLineFigure::create();
    fixture.add(line);
    EXPECT_FALSE(shown.view->startEditingFigureWithEvent(line, TXEvent()));
    EXPECT_FALSE(shown.view->isFigureEditing());
}

TEST_F(TXBaseDrawingViewEditingTest, FigureRemovedWhileEditedEndsTheEditWithoutCommitting)
{
    ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
    editor->setAttributedString(TXAttributedString(QStringLiteral("Lost")));
    // The removal is an ordinary change to the layer; the view has to notice it and end the edit
    // without being told.
    fixture.context->step([&] { fixture.layer->removeFigure(text); });
    EXPECT_FALSE(shown.view->isFigureEditing());
    // Stopping when no edit is running must do nothing. The fixture still holds the removed
    // figure, so its text can be read to show that "Lost" was not written.
    shown.view->stopEditingFigure();
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Before"));
}

TEST_F(TXBaseDrawingViewEditingTest, AutoRemovalTakesOnlyAnEmptyLooseFigureWithoutUndo)
{
    auto empty = TXTextFigure::create();
    fixture.add(empty);
    // Removal takes two calls: the first names the candidate, the second decides. The candidate
    // goes if it has no text and does not prevent removal.
    shown.view->setFigureForAutoRemoval(empty);
    shown.view->checkForAutoRemoval();
    EXPECT_FALSE(empty->isInDrawing());
    EXPECT_FALSE(fixture.context->undo.canUndo());

    shown.view->setFigureForAutoRemoval(text);
    shown.view->checkForAutoRemoval();
    EXPECT_TRUE(text->isInDrawing()) << "a figure with text stays";

    auto kept = TXTextFigure::create();
    fixture.add(kept);
    // This figure is as empty as the first one; the flag alone keeps it.
    kept->setPreventAutoRemove(true);
    shown.view->setFigureForAutoRemoval(kept);
    shown.view->checkForAutoRemoval();
    EXPECT_TRUE(kept->isInDrawing());
}

} // namespace

namespace {

// The canvas point of the caret's middle at the text position.
QPointF canvasPointOfPosition(const TXBaseDrawingView& view, const controls::HVTextView& editor, int position)
{
    // The editor must be open on the figure when this runs, because the caret's rectangle comes
    // from the editor's current text layout.
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    // cursorRect is relative to the editor's viewport, not to the editor, so the mapping to the
    // view starts at the viewport. The view has to be an ancestor of it for mapTo to work.
    const QPointF inEditor = QRectF(editor.cursorRect(cursor)).center();
    return view.convertPointFromWidget(editor.viewport()->mapTo(&view, inEditor));
}

TEST_F(TXBaseDrawingViewEditingTest, AClickPutsTheCaretWhereItLandsAndNoEventAtTheEnd)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        shown.scrollView->setScaleFactor(scale);
        shown.settle();
        ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
        // "Before" has six characters, so position 6 is behind the last one.
        EXPECT_EQ(editor->textCursor().position(), 6) << "without an event, at the end";
        // Measured while the editor is open, then used for a click after it has closed. The caret
        // should return to position 2 by way of window, canvas and editor coordinates.
        const QPointF point = canvasPointOfPosition(*shown.view, *editor, 2);
        shown.view->stopEditingFigure();

        TXEvent click = TXEvent::mouseEvent(TXEventType::LeftMouseDown, shown.view->convertPointToWindow(point));
        ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, click));
        EXPECT_EQ(editor->textCursor().position(), 2);
        shown.view->stopEditingFigure();

        const TXEvent key = TXEvent::keyEvent(TXEventType::KeyDown, Qt::Key_Return, QStringLiteral("\r"));
        ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, key));
        EXPECT_EQ(editor->textCursor().position(), 6) << "a key has no place";
        shown.view->stopEditingFigure();
    }
}

TEST_F(TXBaseDrawingViewEditingTest, AKeyHandedToTheViewStartsUnconsumed)
{
    auto tool = std::make_shared<RecordingTool>();
    tool->consumeKeys = true;
    shown.view->setActiveTool(tool);
    shown.view->keyDown(TXEvent::keyEvent(TXEventType::KeyDown, Qt::Key_A, QStringLiteral("a")));
    EXPECT_TRUE(shown.view->lastKeyDownConsumed());
    // With no tool nothing can take the second key, so a flag left over from the first key would
    // show here as true.
    shown.view->setActiveTool(nullptr);
    shown.view->keyDown(TXEvent::keyEvent(TXEventType::KeyDown, Qt::Key_A, QStringLiteral("a")));
    EXPECT_FALSE(shown.view->lastKeyDownConsumed()) << "no tool took this one";
}

} // namespace
