/*
 * Decides what a key command does while a figure's text is being edited on the canvas. Settings
 * that end editing come first, then the rules for a figure outside any collection, then those for
 * collection items, command by command. Leaving an item mostly follows one order: stop editing,
 * let the canvas or a select call move the selection, then edit the single unlocked figure now
 * selected. A result of true means the command was dealt with here; false leaves it to the text
 * view, which is how ordinary line breaks and caret moves happen.
 */
#include "canvas/IdeaSpaceView.h"

#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextView.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/view/TXEvent.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;
using controls::HVTextView;

namespace {

const QString kReturnEndsEditingKey = QStringLiteral("Return Ends Editing");
const QString kOptionTabInsertsNormalTabKey = QStringLiteral("Option Tab Inserts Normal Tab");
const QString kControlTabInsertsNormalTabKey = QStringLiteral("Control Tab Inserts Normal Tab");
const QString kNavigateEditableTextFiguresViaTabKey = QStringLiteral("Navigate Editable Text Figures Via Tab");
const QString kTableReturnEditsNextRowKey = QStringLiteral("Table Return Edits Next Row");
const QString kStackReturnCreatesSiblingKey = QStringLiteral("Stack Return Creates Sibling");
const QString kCompositionReturnCreatesNewFigureKey = QStringLiteral("Composition Return Creates New Figure");
const QString kMatrixReturnCreatesNewFigureKey = QStringLiteral("Matrix Return Creates New Figure");

// How far above the editor's bottom edge the last line may end (points).
constexpr double kLastLineTolerance = 3.0;
// How far inside the target's text the arriving caret stays (points).
constexpr double kArrivalInset = 2.0;

bool setting(const QString& key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, fallback);
}

// Prefers the key event the editor is handling and falls back to the current event's modifiers
// when the editor has none.
Qt::KeyboardModifiers modifiersNow(const HVTextView& editor)
{
    const QKeyEvent* key = editor.currentKeyEvent();
    return key ? key->modifiers() : controls::currentEventModifiers();
}

struct Selection {
    int start = 0;
    int length = 0;
};

// Start is the lower end whichever way the text was selected: anchor 9 and caret 4 give start 4,
// length 5.
Selection editorSelection(const HVTextView& editor)
{
    const QTextCursor cursor = editor.textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// The rectangle of the line holding the position, in the editor's viewport.
QRectF lineRectAtPosition(const HVTextView& editor, int position)
{
    QTextDocument* document = editor.document();
    const QTextBlock block = document->findBlock(position);
    const QPointF scroll(editor.horizontalScrollBar()->value(), editor.verticalScrollBar()->value());
    if (block.isValid()) {
        const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        // A layout counts characters from its own block, so position 25 in a block that starts at
        // 20 is looked up as 5.
        const QTextLine line = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
        // The line's rectangle is relative to its block. A line at y 14 in a block at y 100,
        // scrolled by 60, lies at 54 in the viewport.
        if (line.isValid())
            return line.rect().translated(blockRect.topLeft() - scroll);
    }
    QTextCursor cursor(document);
    // The character count includes the final paragraph separator, so the last caret position is
    // one less: "abc" counts 4 and ends at 3.
    cursor.setPosition(std::clamp(position, 0, std::max(0, document->characterCount() - 1)));
    return editor.cursorRect(cursor);
}

// The caret's x at the position, in the canvas's coordinates.
double caretXInCanvas(IdeaSpaceView& view, const HVTextView& editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(std::clamp(position, 0, std::max(0, editor.document()->characterCount() - 1)));
    const QRectF caret = editor.cursorRect(cursor);
    const QPointF inView = editor.viewport()->mapTo(&view, caret.topLeft());
    return view.convertPointFromWidget(inView).x();
}

// Passes the key on as a canvas key press, so the canvas's own handling moves the selection or
// changes the item. Does nothing when the command came without a key event.
void handKeyToCanvas(IdeaSpaceView& view, const QKeyEvent* key)
{
    if (key)
        view.keyDown(TXEvent::fromKeyEvent(*key, TXEventType::KeyDown));
}

// Null when nothing or more than one unlocked figure is selected; callers take that as no target
// to edit.
std::shared_ptr<TXBaseFigure> singleUnlockedSelection(const IdeaSpaceView& view)
{
    const TXFigureList unlocked = view.selectedUnlockedFiguresBackToFront();
    return unlocked.size() == 1 ? unlocked.front() : nullptr;
}

void editSingleSelection(IdeaSpaceView& view)
{
    if (const auto figure = singleUnlockedSelection(view))
        view.startEditingFigureWithEvent(figure, TXEvent());
}

void moveEditorToEnd(IdeaSpaceView& view)
{
    // Asks the view for its editor afresh, because a new edit has just begun when this is called.
    if (HVTextView* editor = view.figureEditor())
        editor->moveCursor(QTextCursor::End);
}

// Leaves the item through its first (last) line: the canvas selects the
// neighbour, whose edit starts with a click on its last (first) line at
// the caret's horizontal position.
bool leaveThroughLine(IdeaSpaceView& view, const std::shared_ptr<TXBaseFigure>& edited, double caretX, bool up)
{
    const HVTextView* editor = view.figureEditor();
    // Read before editing stops, because the key event is obtained through the editor.
    const QKeyEvent* key = editor ? editor->currentKeyEvent() : nullptr;
    view.stopEditingFigure();
    handKeyToCanvas(view, key);
    const auto target = singleUnlockedSelection(view);
    // The canvas found no other item to go to. Editing has already ended by now, although the
    // result is false.
    if (!target || target == edited)
        return false;
    QRectF text = view.editorRectForFigure(target);
    text.adjust(kArrivalInset, kArrivalInset, -kArrivalInset, -kArrivalInset);
    // Keeps the click inside the text: with edges at 102 and 198, a caret from x 250 arrives at
    // 198. If the inset leaves the right edge before the left one, the left edge wins.
    const double x = std::max(text.left(), std::min(caretX, text.right()));
    const QPointF point(x, up ? text.bottom() : text.top());
    TXEvent click = TXEvent::mouseEvent(TXEventType::LeftMouseDown, view.convertPointToWindow(point), {}, 0);
    click.locationInView = point;
    click.pressure = 0;
    view.startEditingFigureWithEvent(target, click);
    return true;
}

// True for collections where Up and Down are judged by the list of all visible children, across
// levels, instead of by siblings.
bool isOutlineNavigated(const TXCollectionFigure& collection)
{
    if (collection.isListCollection())
        return true;
    if (!collection.isMindmapCollection())
        return false;
    const auto* mindmap = dynamic_cast<const TXMindmapLayout*>(collection.layout());
    const int style = mindmap ? mindmap->arrangementStyle() : 0;
    return style == kTXMindmapArrangementOrgChart || style == kTXMindmapArrangementTree;
}

// An empty list has no first figure, and isLast likewise answers false, so the negated tests below
// then allow leaving.
bool isFirst(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& figure)
{
    return !figures.empty() && figures.front() == figure;
}

bool isLast(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& figure)
{
    return !figures.empty() && figures.back() == figure;
}

// Whether Up (Down) may leave the item for its neighbour in a mind map
// laid out round its title: left of the title the order runs upwards.
bool mindmapItemHasNeighbour(const TXCollectionFigure& collection, const std::shared_ptr<TXBaseFigure>& figure,
                             bool up)
{
    if (collection.isRootFigure(figure))
        return false;
    const TXFigureList siblings = collection.siblingsOfFigure(figure);
    const auto* mindmap = dynamic_cast<const TXMindmapLayout*>(collection.layout());
    // Only items directly under the title count as left of it; deeper items use the plain sibling
    // order on either side.
    const bool leftOfTitle = collection.isRootFigure(collection.parentOfFigure(figure)) && mindmap
        && !mindmap->isNodeRightOfRoot(figure);
    // With siblings A, B and C on the left, C is the topmost: Up is refused for C and Down is
    // refused for A.
    if (leftOfTitle)
        return up ? !isLast(siblings, figure) : !isFirst(siblings, figure);
    return up ? !isFirst(siblings, figure) : !isLast(siblings, figure);
}

// A level change made while typing is named for the one item it moved.
void nameLevelChangeWhileTyping(IdeaSpaceView& view, int levelBefore, int levelAfter)
{
    platform::UndoManager* undo = view.undoManager();
    if (!undo || levelBefore == levelAfter)
        return;
    // Level 1 to 2 is named "Indent", 2 to 1 "Outdent".
    undo->setActionName(platform::localizedString(levelAfter > levelBefore ? "Indent" : "Outdent"));
}

} // namespace

bool IdeaSpaceView::textViewDoCommandBySelector(HVTextView* textView, const QByteArray& selector)
{
    const auto figure = figureBeingEdited();
    // Commands from a text view other than the current figure editor are left alone.
    if (!textView || textView != figureEditor() || !figure)
        return false;
    const QKeyEvent* key = textView->currentKeyEvent();
    const bool newline = selector == "insertNewline";

    // Qt reports the keypad's Enter as Key_Enter and the main key as Key_Return, so only the
    // former is meant. The test precedes the collection rules and holds for every kind of figure.
    if (key && key->key() == Qt::Key_Enter && setting(kTXPreferencesTextFigureEnterEndsEditing, true)) {
        stopEditingFigure();
        return true;
    }
    if (newline && setting(kReturnEndsEditingKey, false)) {
        stopEditingFigure();
        return true;
    }

    const auto collection = figure->containingCollection();
    if (!collection) {
        if (newline && figure->editorIsSingleLine()) {
            stopEditingFigure();
            return true;
        }
        // Tested before the navigation below, so with the Control Tab setting on,
        // selectNextKeyView inserts a tab and does not move to the next figure.
        if ((selector == "insertTabIgnoringFieldEditor" && setting(kOptionTabInsertsNormalTabKey, true))
            || (selector == "selectNextKeyView" && setting(kControlTabInsertsNormalTabKey, false))) {
            textView->insertTab(nullptr);
            return true;
        }
        const bool navigateViaTab = setting(kNavigateEditableTextFiguresViaTabKey, false);
        if (selector == "selectNextKeyView" || (selector == "insertTab" && navigateViaTab)) {
            stopEditingFigure();
            selectNextFigureOnIdeaSpaceOnlyEditable(true);
            editSingleSelection(*this);
            return true;
        }
        if (selector == "selectPreviousKeyView" || (selector == "insertBacktab" && navigateViaTab)) {
            stopEditingFigure();
            selectPreviousFigureOnIdeaSpaceOnlyEditable(true);
            editSingleSelection(*this);
            return true;
        }
        // The paragraph style is applied first; returning false then lets the text view insert the
        // break itself.
        if (newline)
            applyDefaultParagraphStyleFollowingReturnIfNeededForTextViewEditingFigure(textView, figure);
        return false;
    }

    const bool isTitle = collection->isRootFigure(figure);
    // The usual answer wherever Return should stay within the item's text: prepare the style, then
    // decline the command.
    const auto lineBreak = [&] {
        applyDefaultParagraphStyleFollowingReturnIfNeededForTextViewEditingFigure(textView, figure);
        return false;
    };

    if (newline) {
        if (collection->isTableCollection()) {
            if (!setting(kTableReturnEditsNextRowKey, false))
                return lineBreak();
            stopEditingFigure();
            selectDownFigure();
            editSingleSelection(*this);
            return true;
        }
        if (collection->isPinboardCollection())
            return lineBreak();
        if (collection->isStackCollection() && !setting(kStackReturnCreatesSiblingKey, true))
            return lineBreak();
        if (collection->isIndexCardCollection()) {
            // Return in an index card's title is swallowed: nothing is inserted and editing goes
            // on.
            if (isTitle)
                return true;
            return lineBreak();
        }
        bool editingEnded = false;
        // Return in the title of a list that has items moves into the next item instead of
        // creating one. If no single unlocked figure gets selected, the code falls through to
        // creation, and editingEnded then rules out the line breaks below, as the editor is
        // already closed.
        if (collection->isListCollection() && isTitle && !collection->figureHierarchy().children.empty()) {
            stopEditingFigure();
            editingEnded = true;
            selectNextFigure();
            if (const auto next = singleUnlockedSelection(*this)) {
                startEditingFigureWithEvent(next, TXEvent());
                return true;
            }
        }
        if (!editingEnded) {
            if (collection->isTabloidCollection() && !setting(kCompositionReturnCreatesNewFigureKey, false))
                return lineBreak();
            if (collection->isMatrixCollection() && !setting(kMatrixReturnCreatesNewFigureKey, false))
                return lineBreak();
        }
        const Qt::KeyboardModifiers modifiers = modifiersNow(*textView);
        if (modifiers.testFlag(Qt::AltModifier) && !editingEnded)
            return lineBreak();
        // Shift takes the createPreviousTextFigure path; otherwise createTextFigure runs.
        if (modifiers.testFlag(Qt::ShiftModifier))
            createPreviousTextFigure(nullptr);
        else
            createTextFigure(nullptr);
        return true;
    }

    if (selector == "moveUp" || selector == "moveDown") {
        const bool up = selector == "moveUp";
        const Selection selection = editorSelection(*textView);
        // Up is judged from the start of the selection, Down from its last selected character:
        // start 4 and length 5 give position 8.
        const int position = up || selection.length == 0 ? selection.start : selection.start + selection.length - 1;
        const QRectF line = lineRectAtPosition(*textView, position);
        const QRectF frame = textView->viewport()->rect();
        // There is still text above the caret's line, so the caret moves within the item.
        if (up && std::ceil(frame.top()) < std::ceil(line.top()))
            return false;
        // With the frame ending at 60, a line ending at 57.5 rounds to 58 and leaves a gap of 2,
        // so Down may leave; a line ending at 44 leaves 16 and the caret stays.
        if (!up && std::ceil(frame.bottom()) - std::ceil(line.bottom()) > kLastLineTolerance)
            return false;
        bool leaves = true;
        if (isOutlineNavigated(*collection)) {
            const TXFigureList visible = collection->allVisibleChildrenRecursively();
            // The first visible item can be left upwards only while the title is shown, since
            // otherwise nothing lies above it.
            if (up)
                leaves = !isTitle && (collection->layout()->isTitleVisible() || !isFirst(visible, figure));
            else
                leaves = !isLast(visible, figure);
        } else if (collection->isMindmapCollection()) {
            leaves = mindmapItemHasNeighbour(*collection, figure, up);
        }
        if (!leaves)
            return false;
        // The caret's x is worked out as an argument, before leaveThroughLine ends the edit,
        // because it needs the live editor.
        return leaveThroughLine(*this, figure, caretXInCanvas(*this, *textView, position), up);
    }

    if ((selector == "moveLeft" || selector == "moveRight") && collection->isTableCollection()) {
        const Selection selection = editorSelection(*textView);
        const bool left = selector == "moveLeft";
        // Left also leaves with just the first character selected, while Right needs a bare caret
        // at the very end, position 3 in "abc".
        const bool atEdge = left ? selection.start == 0 && selection.length <= 1
                                 : selection.length == 0 && selection.start == textView->document()->characterCount() - 1;
        if (!atEdge)
            return false;
        stopEditingFigure();
        handKeyToCanvas(*this, key);
        const auto next = singleUnlockedSelection(*this);
        if (!next || next == figure || !startEditingFigureWithEvent(next, TXEvent()))
            return false;
        // Going left enters the neighbouring cell at its end, so the caret carries on in the same
        // direction.
        if (left)
            moveEditorToEnd(*this);
        return true;
    }

    const bool tab = selector == "insertTab";
    const bool backtab = selector == "insertBacktab";
    const bool nextKeyView = selector == "selectNextKeyView";
    const bool previousKeyView = selector == "selectPreviousKeyView";
    if (tab || backtab || nextKeyView || previousKeyView) {
        if (collection->isTabloidCollection() && (tab || backtab))
            return false;
        if (collection->isListCollection()) {
            const auto& topLevel = collection->figureHierarchy().children;
            const bool firstTopLevel = !topLevel.empty() && topLevel.front()->figure == figure;
            // Tab in a list's title steps to the next figure, and backtab on the first top-level
            // item steps back if the title is visible. Other tabs in a list go on to the level
            // change below.
            const bool forward = nextKeyView || (tab && isTitle);
            const bool backward =
                previousKeyView || (backtab && firstTopLevel && collection->layout()->isTitleVisible());
            if (forward || backward) {
                stopEditingFigure();
                if (forward)
                    selectNextFigure();
                else
                    selectPreviousFigure();
                editSingleSelection(*this);
                return true;
            }
        }
        // Inside a text list within a cell, tab and backtab belong to the text, not to cell
        // navigation.
        if (collection->isTableCollection() && (tab || backtab) && textView->textCursor().currentList())
            return false;

        // In a list the same item is edited again after the key was handled, so its selection is
        // noted here to be restored.
        const TXTextRange kept = textView->selectedRange();
        const bool preventedBefore = figure->preventsAutoRemove();
        const int levelBefore = collection->levelForFigure(figure);
        // Holds off automatic removal while editing stops, since the figure is still used below;
        // the earlier value is put back instead of plain false.
        figure->setPreventAutoRemove(true);
        stopEditingFigure();
        figure->setPreventAutoRemove(preventedBefore);
        handKeyToCanvas(*this, key);
        if (collection->isListCollection()) {
            // Compares the level from before the key with the one the canvas has now given the
            // item.
            nameLevelChangeWhileTyping(*this, levelBefore, collection->levelForFigure(figure));
            if (startEditingFigureWithEvent(figure, TXEvent()))
                figureEditor()->setSelectedRange(kept);
        } else if (collection->isTableCollection()) {
            // The canvas has moved to another cell; its whole text is selected, so typing replaces
            // it.
            const auto next = singleUnlockedSelection(*this);
            if (next && next != figure && startEditingFigureWithEvent(next, TXEvent()))
                figureEditor()->selectAll();
        } else if (collection->isIndexCardCollection()) {
            // Goes from the title to the first figure and from any other figure to the title.
            const auto card = isTitle ? collection->figureAtIndexUnderNode(0, nullptr) : collection->rootFigure();
            if (card)
                startEditingFigureWithEvent(card, TXEvent());
        }
        return true;
    }

    // The Control Tab setting is consulted only for figures outside collections; here just the
    // Option Tab one applies.
    if (selector == "insertTabIgnoringFieldEditor" && setting(kOptionTabInsertsNormalTabKey, true)) {
        textView->insertTab(nullptr);
        return true;
    }

    if (selector == "deleteBackward") {
        // Backspace acts on the item only once its text is empty; until then it deletes text as
        // usual.
        if (textView->textLength() > 0)
            return false;
        // An empty title is kept and the key swallowed.
        if (isTitle)
            return true;
        const TXCollectionNode* node = collection->nodeForFigure(figure.get());
        if (!node || !node->parent)
            return false;
        const TXCollectionNode* root = &collection->figureHierarchy();
        // A list keeps its last remaining top-level item, so backspace does nothing there.
        if (collection->isListCollection() && node->parent == root && root->children.size() < 2)
            return true;
        // Noted before the key reaches the canvas, because handling it may change the tree this
        // node belongs to.
        const bool wasLastChild = node->parent->children.back().get() == node;
        stopEditingFigure();
        handKeyToCanvas(*this, key);
        if (collection->isListCollection() && !wasLastChild)
            selectPreviousFigure();
        // The caret goes to the end of the text, so further backspaces continue from there.
        if (const auto next = singleUnlockedSelection(*this); next && startEditingFigureWithEvent(next, TXEvent()))
            moveEditorToEnd(*this);
        return true;
    }

    return false;
}

} // namespace canvas
