/*
 * Turns key presses on the canvas into commands, selection moves, scrolling and zooming. keyDown
 * lets the base class go first, then tests keys in a fixed order: Command combinations, Escape,
 * the configurable shortcuts, paging, the read-only cut-off, and last the keys that edit or
 * navigate. The outcome travels in the consumed flag, which is set early and cleared again by the
 * branches that decline a key. keyEventBeforeShortcuts works on raw Qt events, sending Tab to the
 * canvas and Command with an arrow to the text editor through performKeyEquivalent.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/IdeaSpaceViewShortcuts.h"

#include "controls/HVZoomScrollView.h"
#include "controls/lists/KeyCharacters.h"
#include "controls/text/HVTextView.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>

namespace canvas {

using namespace tavlocore;
using namespace controls;

namespace {

// Judgment: the registered default, for a stored value that is no delay.
constexpr double kFallbackQuickLookSensitivity = 0.3;

double quickLookSensitivity()
{
    const double seconds = platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(
        kTXPreferencesIdeaspaceSpacebarQuickLookSensitivity, kFallbackQuickLookSensitivity);
    // Zero passes as a valid delay. NaN, an infinity or a negative such as -1 gives 0.3, so the
    // timer in keyDown gets a finite, non-negative number.
    return std::isfinite(seconds) && seconds >= 0 ? seconds : kFallbackQuickLookSensitivity;
}

// The order is significant: arrowKey uses the enumerator's integer value as an index into its
// table, so both must change together.
enum class Arrow { Up, Down, Left, Right };

std::optional<Arrow> arrowOfCharacter(char32_t character)
{
    switch (character) {
    case UpArrowFunctionKey: return Arrow::Up;
    case DownArrowFunctionKey: return Arrow::Down;
    case LeftArrowFunctionKey: return Arrow::Left;
    case RightArrowFunctionKey: return Arrow::Right;
    default: return std::nullopt;
    }
}

// What one arrow does: its step, its extend direction and the commands it
// sends inside collections.
struct ArrowKey {
    // dx and dy are unit steps with y growing downwards, so Up is (0, -1). Callers scale them or
    // pass them to the nudge.
    double dx;
    double dy;
    // Passed to extendSelection as 0 left, 1 right, 2 up, 3 down. This differs from the order of
    // Arrow, so the enumerator's value cannot replace it.
    int extendDirection;
    const char* tableCommand;
    const char* matrixCommand;
    // Shift and Meta in a collection: the sibling move (up, down) or the
    // level change (left, right).
    const char* structureCommand;
    // Set for Down alone: after extending, the view scrolls to the last selected figure instead of
    // the first.
    bool extendScrollsToLast;
    void (IdeaSpaceView::*select)();
};

const ArrowKey& arrowKey(Arrow arrow)
{
    // Rows follow the order of Arrow: Arrow::Left has the value 2 and picks the third row, the one
    // starting with -1, 0, 0.
    static const ArrowKey keys[] = {
        {0, -1, 2, "tableAddRowAbove:", "matrixAddRowAbove:", "moveSelectedFiguresAboveSiblings:", false,
         &IdeaSpaceView::selectUpFigure},
        {0, 1, 3, "tableAddRowBelow:", "matrixAddRowBelow:", "moveSelectedFiguresBelowSiblings:", true,
         &IdeaSpaceView::selectDownFigure},
        {-1, 0, 0, "tableAddColumnBefore:", "matrixAddColumnBefore:", "outdent:", false,
         &IdeaSpaceView::selectLeftFigure},
        {1, 0, 1, "tableAddColumnAfter:", "matrixAddColumnAfter:", "indent:", false,
         &IdeaSpaceView::selectRightFigure},
    };
    return keys[int(arrow)];
}

// The collection whose item is selected, unless the selection reaches out of
// its hierarchy; the arrow keys navigate in it.
std::shared_ptr<TXCollectionFigure> collectionContext(const IdeaSpaceView& view)
{
    auto collection = view.selectedCollectionFigureViaSelectedItem();
    // Only hierarchical collections are checked against the whole selection. One selected figure
    // outside the hierarchy gives null, and arrowKeyDown then treats the selection as free
    // figures.
    if (collection && collection->isHierarchicalCollection()) {
        for (const auto& figure : view.selectedFigures()) {
            if (!collection->isFigureInHierarchy(figure))
                return nullptr;
        }
    }
    return collection;
}

void scrollToFigure(IdeaSpaceView& view, const std::shared_ptr<TXBaseFigure>& figure)
{
    if (figure)
        view.scrollRectToVisible(figure->drawingBounds());
}

void scrollToSingleSelectedFigure(IdeaSpaceView& view)
{
    const TXFigureList selection = view.selectedFigures();
    if (selection.size() == 1)
        scrollToFigure(view, selection.front());
}

// One line of the scroll view in the arrow's direction.
void scrollByLine(IdeaSpaceView& view, Arrow arrow)
{
    const HVZoomScrollView* scrollView = view.enclosingScrollView();
    if (!scrollView)
        return;
    // The scroll bar steps are divided by the zoom: a step of 20 at scale 2 becomes 10 in the
    // view's coordinates. A scale of zero or less counts as 1, which avoids dividing by zero or
    // reversing the direction.
    const double scale = view.scaleFactor() > 0 ? view.scaleFactor() : 1.0;
    const double vertical = scrollView->verticalScrollBar()->singleStep() / scale;
    const double horizontal = scrollView->horizontalScrollBar()->singleStep() / scale;
    const ArrowKey& key = arrowKey(arrow);
    view.scrollRectToVisible(view.visibleRect().translated(key.dx * horizontal, key.dy * vertical));
}

void returnKeyDown(IdeaSpaceView& view, const TXEvent& event)
{
    const TXFigureList selection = view.selectedFigures();
    // With no figure or several selected, Return does nothing, yet the key still counts as
    // consumed because keyDown has set the flag.
    if (selection.size() != 1)
        return;
    const auto figure = selection.front();
    // The calls stop at the first one that succeeds. When the figure can be neither played nor
    // viewed, Shift and Return fall through to the order for plain Return: edit, play, view, and a
    // new text figure only when all three refuse.
    if (event.isOnlyShiftKeyDown() && (view.startPlayingVideoFigure(figure) || view.startViewingFigure(figure)))
        return;
    if (view.startEditingFigureWithEvent(figure, event) || view.startPlayingVideoFigure(figure)
        || view.startViewingFigure(figure))
        return;
    sendCanvasCommand(view, "createTextFigure:");
}

void arrowKeyDown(IdeaSpaceView& view, const TXEvent& event, Arrow arrow)
{
    const ArrowKey& key = arrowKey(arrow);
    const auto context = collectionContext(view);
    // A pinboard counts as no collection here, so arrows nudge its items like free figures instead
    // of navigating between them.
    const auto collection = context && !context->isPinboardCollection() ? context : nullptr;

    // Option is tested first and this branch returns in every case. In a collection that is
    // neither table nor matrix the key therefore does nothing, rather than falling through to a
    // selection move.
    if (event.isOptionKeyDown()) {
        if (collection && collection->isTableCollection())
            sendCanvasCommand(view, key.tableCommand);
        else if (collection && collection->isMatrixCollection())
            sendCanvasCommand(view, key.matrixCommand);
        else if (!collection)
            view.nudgeSelectedFiguresForArrowKey(key.dx, key.dy, event.isShiftKeyDown() ? 4 : 3);
        return;
    }
    if (event.isOnlyShiftKeyDown()) {
        if (!collection) {
            view.nudgeSelectedFiguresForArrowKey(key.dx, key.dy, 1);
            return;
        }
        view.extendSelection(key.extendDirection);
        const TXFigureList selection = view.selectedFigures();
        // The selection is read again after extending, and may be empty; front and back on an
        // empty list would be undefined behaviour.
        if (!selection.empty())
            scrollToFigure(view, key.extendScrollsToLast ? selection.back() : selection.front());
        return;
    }
    if (!collection) {
        // Scrolling is the fallback, run only when the nudge returns false.
        if (!view.nudgeSelectedFiguresForArrowKey(key.dx, key.dy, 0))
            scrollByLine(view, arrow);
        return;
    }
    const bool structureKeys = event.isShiftKeyDown() && event.isControlKeyDown();
    const bool vertical = arrow == Arrow::Up || arrow == Arrow::Down;
    // Up and Down reorder in mind maps, lists and stacks, while Left and Right change levels in
    // hierarchical collections. Elsewhere, for instance Shift and Control with Up in a table that
    // is none of these, the arrow just moves the selection.
    const bool takesStructureKeys = vertical ? collection->isMindmapCollection() || collection->isListCollection()
                                                   || collection->isStackCollection()
                                             : collection->isHierarchicalCollection();
    if (structureKeys && takesStructureKeys)
        sendCanvasCommand(view, key.structureCommand);
    else
        (view.*key.select)();
    scrollToSingleSelectedFigure(view);
}

} // namespace

void IdeaSpaceView::keyDown(const TXEvent& event)
{
    // The base class must run first, since lastKeyDownConsumed reports its result; a key it took
    // gets no second meaning here.
    TXBaseDrawingView::keyDown(event);
    if (lastKeyDownConsumed())
        return;
    // Set up front so that each early return below counts as handled. A new branch that declines
    // its key has to set the flag back to false itself.
    setKeyDownConsumed(true);

    const QString keyString = event.charactersIgnoringModifiers;
    const std::u32string characters = keyString.toStdU32String();
    // Zero stands for an empty string or one of several characters. Counting in UTF-32 makes a
    // character that needs two UTF-16 units count as one.
    const char32_t keyCharacter = characters.size() == 1 ? characters.front() : 0;

    // Every Command combination ends here, so none reaches the shortcuts or editing keys below;
    // apart from paste they are declined.
    if (event.isCommandKeyDown()) {
        if (event.isShiftKeyDown() && keyString == QLatin1String("V"))
            sendCanvasCommand(*this, "paste:", this);
        else
            setKeyDownConsumed(false);
        return;
    }
    if (event.key == Qt::Key_Escape) {
        cancelOperation(nullptr);
        return;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutQuickZoomOut)) {
        startQuickZoomOut();
        return;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutQuickZoomIn)) {
        startQuickZoomIn();
        return;
    }
    // Comes before the override-cursor test, which looks at the key string alone: if a space is
    // set there, it would otherwise take this combination too.
    if (event.isOptionKeyDown() && event.isShiftKeyDown() && keyString == QLatin1String(" ")) {
        activateQuickLook();
        return;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutOverrideCursor)) {
        // Held keys repeat; only the first press arms the cursor.
        if (cursorMode() != kCursorModeNone)
            return;
        if (isNothingSelected()) {
            activateCursorScrollMode();
            return;
        }
        // With a selection, a tap and a hold mean different things, so the mode is only armed at
        // first. With a delay of 0.3, a release after 0.1 seconds makes keyUp cancel the request
        // and handle a quick press; holding for 0.5 seconds starts scroll mode.
        setCursorMode(kCursorModeArmed);
        platform::RunLoop::main().performAfterDelay(this, kActivateCursorScrollModeSelector, quickLookSensitivity(),
                                                    [this] { activateCursorScrollMode(); });
        return;
    }
    if (keyCharacter == HomeFunctionKey || keyCharacter == EndFunctionKey) {
        // Home and End move by one view height, not to the ends of the document: at a height of
        // 600 the visible rectangle shifts by -600 or 600.
        const double height = convertRectFromWidget(QRectF(rect())).height();
        scrollRectToVisible(visibleRect().translated(0, keyCharacter == EndFunctionKey ? height : -height));
        return;
    }
    if (event.isOptionKeyDown() && (event.key == Qt::Key_PageUp || event.key == Qt::Key_PageDown)) {
        // The PDF inspector pages the selected PDF figure.
        const TXFigureList selection = selectedFigures();
        const auto pdf = selection.size() == 1 ? std::dynamic_pointer_cast<TXAssetFigure>(selection.front()) : nullptr;
        if (pdf && pdf->isPDFDocumentDrawingPreview()) {
            platform::NotificationCenter::defaultCenter().postNotificationName(
                event.key == Qt::Key_PageUp ? QStringLiteral("PageUp") : QStringLiteral("PageDown"),
                static_cast<TXBaseFigure*>(pdf.get()));
            return;
        }
    }
    const std::optional<Arrow> arrow = arrowOfCharacter(keyCharacter);
    // The zoom, cursor and paging keys above also work on a read-only canvas. From here on arrows
    // only scroll and other keys are declined, so the editing keys below are not reached.
    if (isReadOnly()) {
        if (arrow)
            scrollByLine(*this, *arrow);
        else
            setKeyDownConsumed(false);
        return;
    }

    switch (keyCharacter) {
    case EnterCharacter:
    case CarriageReturnCharacter:
        returnKeyDown(*this, event);
        return;
    case BackspaceControlCharacter:
    case BackspaceCharacter:
    case DeleteFunctionKey:
    case DeleteCharFunctionKey:
        sendCanvasCommand(*this, "delete:");
        return;
    case TabCharacter:
    case BackTabCharacter: {
        const bool forward = keyCharacter == TabCharacter;
        // Tab depends on the collection: a new child or parent in a mind map, a level change in a
        // list, nothing in a tabloid though the key stays consumed. Otherwise it steps through the
        // figures.
        const auto collection = selectedCollectionFigureViaSelectedItem();
        if (collection && collection->isMindmapCollection())
            sendCanvasCommand(*this, forward ? "createChildTextFigure:" : "createParentTextFigure:");
        else if (collection && collection->isListCollection())
            sendCanvasCommand(*this, forward ? "indent:" : "outdent:");
        else if (collection && collection->isTabloidCollection())
            return;
        else if (forward)
            selectNextFigure();
        else
            selectPreviousFigure();
        return;
    }
    default:
        break;
    }
    if (arrow) {
        arrowKeyDown(*this, event, *arrow);
        return;
    }
    // The last resort: a key that matches no shortcut command either is given back as not
    // consumed.
    if (!performShortcutCommand(*this, event))
        setKeyDownConsumed(false);
}

bool IdeaSpaceView::performKeyEquivalent(const TXEvent& event)
{
    HVTextView* editor = figureEditor();
    if (!isFigureEditing() || !editor || !event.isCommandKeyDown())
        return false;
    const std::u32string characters = event.charactersIgnoringModifiers.toStdU32String();
    if (characters.size() != 1 || !isArrowKeyCharacter(characters.front()))
        return false;
    // The editor, when it has the focus, receives the key itself once it is
    // no shortcut; otherwise it is handed over now.
    if (!editor->hasFocus()) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, event.key, event.modifierFlags, event.characters);
        QCoreApplication::sendEvent(editor, &press);
    }
    return true;
}

bool IdeaSpaceView::keyEventBeforeShortcuts(QEvent& qtEvent)
{
    if (qtEvent.type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(qtEvent);
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
            // Tab is the canvas's own key before it moves the focus; a Tab
            // the canvas passes on goes up to its parents.
            keyPressEvent(&key);
            return key.isAccepted();
        }
    }
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut, which is how a focused editor gets its Command and arrow keys.
    if (qtEvent.type() == QEvent::ShortcutOverride
        && performKeyEquivalent(TXEvent::fromKeyEvent(static_cast<QKeyEvent&>(qtEvent), TXEventType::KeyDown))) {
        qtEvent.accept();
        return true;
    }
    return false;
}

} // namespace canvas
