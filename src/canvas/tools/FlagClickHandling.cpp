/*
 * Turns a press on a figure's flag into an action on that figure. A task flag acts on the press
 * itself; the other codes are stored with the press event until a drag hands them to the mover or
 * the release resolves them. Either way the action runs through
 * handleFlagClickCodeForFlagWithEvent, which opens something, pops up a menu or steps a value
 * inside an undo group of its own. The figure is checked again at each stage, since it may have
 * left the drawing since the press. Tag clicks first try to rewrite a tag in the figure's text and
 * fall back to its list of tags.
 */
#include "canvas/tools/SelectTool.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/FlagClick.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/tools/SelectMoverTool.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QDate>
#include <QMenu>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The figure a flag click may act on: still in the canvas's drawing.
std::shared_ptr<TXBaseFigure> liveFigureOfFlag(const TXBaseFlag& flag, const TXBaseDrawingView* view)
{
    const auto figure = flag.figure();
    // Comparing the drawings also turns away a figure that now belongs to another drawing than the
    // one the view shows.
    if (!figure || !view || !figure->isInDrawing() || figure->drawing() != view->drawing())
        return nullptr;
    return figure;
}

TXAssetPointer assetOfFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    return assetFigure ? assetFigure->asset() : nullptr;
}

// The parent-figure question; answers whether to go on.
bool confirmChangingParentFigure(bool checking)
{
    if (defaults().boolForKeyWithDefault(kCheckingParentFigureSuppressKey, false))
        return true;
    const QString informative =
        checking ? platform::localizedString("Checking this parent figure will recursively mark all children as "
                                             "complete, as well. Do you wish to continue?")
                 : platform::localizedString("Unchecking this parent figure will recursively mark all children as "
                                             "incomplete, as well. Do you wish to continue?");
    // Cancel is the first button and Continue the second, so the test at the end accepts the
    // second button and takes every other answer as a no.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Changing a Parent Figure"), platform::localizedString("Cancel"),
        platform::localizedString("Continue"), QString(), informative);
    alert.setAlertStyle(platform::AlertStyle::Warning);
    alert.setShowsSuppressionButton(true);
    const int answer = alert.runModal();
    if (alert.suppressionButtonState())
        defaults().setBoolForKey(true, kCheckingParentFigureSuppressKey);
    return answer == platform::AlertSecondButtonReturn;
}

// Children that show a checkbox follow their parent, as the question says.
void setCheckedValueWithChildren(const std::shared_ptr<TXBaseFigure>& figure, int value)
{
    figure->setCheckedValue(value);
    for (const auto& child : figure->childrenRecursively(true)) {
        if (child && child->isCheckmarkVisible())
            child->setCheckedValue(value);
    }
}

// The flag's figure alone, with the mini meta popover over it.
void selectAndShowMiniMetaPopover(IdeaSpaceView& canvas, const std::shared_ptr<TXBaseFigure>& figure)
{
    canvas.addFigureAsOnlySelection(figure);
    canvas.showFigureMiniMetaPopover(nullptr);
}

} // namespace

// The three fields describe one pending click and are cleared together. The flag pointer is the
// one the other methods test to see whether a click is pending.
void SelectTool::clearPendingFlagClick()
{
    m_flagToClickOnMouseUpIfNoMovement.reset();
    m_flagClickCodeToHandleOnMouseUp = 0;
    m_flagMouseDownEvent.reset();
}

// True means that a flag has taken the press and the caller should not treat it as a press on the
// figure. A flag whose handleClick gives kTXFlagClickNone does not count.
bool SelectTool::mouseDownOnFlag(const TXEvent& event, const QPointF& point)
{
    if (event.type != TXEventType::LeftMouseDown)
        return false;
    const auto flag = view()->findFlagUnderPoint(point);
    const int code = flag ? flag->handleClick() : kTXFlagClickNone;
    if (code == kTXFlagClickNone)
        return false;
    if (code == kTXFlagClickTask) {
        handleFlagClickCodeForFlagWithEvent(code, flag, event);
    } else {
        m_flagToClickOnMouseUpIfNoMovement = flag;
        m_flagClickCodeToHandleOnMouseUp = code;
        // The press is kept because its modifier keys and position decide the action later, not
        // those of the release.
        m_flagMouseDownEvent = event;
    }
    return true;
}

void SelectTool::turnPendingFlagClickIntoMove(const TXEvent& event, const QPointF& point)
{
    if (m_helperTool || !m_flagToClickOnMouseUpIfNoMovement)
        return;
    const QPointF travel = point - m_startPoint;
    // Travel up to and including the threshold on both axes still counts as a click; going beyond
    // it on one axis is enough for a move.
    if (std::abs(travel.x()) <= kMovementThreshold && std::abs(travel.y()) <= kMovementThreshold)
        return;
    const auto figure = liveFigureOfFlag(*m_flagToClickOnMouseUpIfNoMovement, view());
    if (!figure || isReadOnly())
        return;
    // The mover works on the view's selection, so the flag's figure has to be in it before the
    // mover takes over. A figure that is selected already keeps the others selected with it, and
    // they move along.
    if (!view()->isFigureSelected(figure))
        view()->addFigureAsOnlySelection(figure);
    // The click stays pending for a figure that cannot move, so the release still carries it out.
    if (!isFlagFigureMovable(figure))
        return;
    setHelper(m_figureMoverHelper);
    // The mover is given the original press point, not the current one, so the distance travelled
    // so far counts towards its own threshold and the move.
    m_figureMoverHelper->mouseDownEventAtLocalPoint(event, m_startPoint);
    // Without this the release would run the flag's click on top of the move.
    clearPendingFlagClick();
}

bool SelectTool::resolvePendingFlagClick(const TXEvent& event, bool moved)
{
    if (!m_flagToClickOnMouseUpIfNoMovement)
        return false;
    const auto flag = m_flagToClickOnMouseUpIfNoMovement;
    const int code = m_flagClickCodeToHandleOnMouseUp;
    const TXEvent press = m_flagMouseDownEvent.value_or(event);
    // Cleared after the copies are taken and before the action runs, so that whatever the action
    // sets off finds no click still pending.
    clearPendingFlagClick();
    const auto figure = liveFigureOfFlag(*flag, view());
    // A drag of a movable figure is no click, so its code is dropped. If the figure cannot move,
    // the click runs however far the pointer went.
    if (!(moved && isFlagFigureMovable(figure)))
        handleFlagClickCodeForFlagWithEvent(code, flag, press);
    // The release is used up even when no action ran.
    return true;
}

void SelectTool::handleFlagClickCodeForFlagWithEvent(int code, const std::shared_ptr<TXBaseFlag>& flag,
                                                     const TXEvent& event)
{
    auto* canvas = qobject_cast<IdeaSpaceView*>(view());
    if (!flag || !canvas || code == kTXFlagClickNone)
        return;
    // A menu or a stepped value would otherwise be applied to a figure that was deleted between
    // the press and the release.
    const auto figure = liveFigureOfFlag(*flag, canvas);
    if (!figure)
        return;
    const bool option = event.isOptionKeyDown();
    const bool shift = event.isShiftKeyDown();
    // The notes window is not part of the canvas yet; its flag selects the
    // figure.
    switch (code) {
    case kTXFlagClickOpen:
        canvas->openFigure(figure, event);
        break;
    case kTXFlagClickBookmarkColor:
        // A plain click offers the palette. Option steps forward, and Shift, with or without
        // Option, steps back.
        if (!option && !shift) {
            const auto asset = assetOfFigure(figure);
            showFlagMenu(makeBookmarkColorMenu(canvas, asset ? asset->bookmarkColorIndex() : -1), figure, event);
        } else {
            stepBookmarkColorOfFigure(figure, shift);
        }
        break;
    case kTXFlagClickNotes:
        canvas->addFigureAsOnlySelection(figure);
        break;
    case kTXFlagClickTask:
        // Without Option the box is toggled, whether or not Shift is down. Option alone offers the
        // percentages, and Option with Shift opens the popover.
        if (!option)
            toggleCheckboxOfFigure(figure, event);
        else if (!shift)
            showFlagMenu(makePercentCompleteMenu(canvas, figure->percentComplete()), figure, event);
        else
            selectAndShowMiniMetaPopover(*canvas, figure);
        break;
    case kTXFlagClickTag:
        if (option)
            selectAndShowMiniMetaPopover(*canvas, figure);
        else
            stepOrShowTagsOfFlag(flag, event);
        break;
    case kTXFlagClickDates:
        // With the default off, a plain click opens the dates and an Option click does nothing;
        // with it on, the two change places.
        if (option == defaults().boolForKeyWithDefault(kDateAdornmentClickRequiresOptionKey, false)) {
            canvas->addFigureAsOnlySelection(figure);
            canvas->showFigureMiniMetaDatesPopover(nullptr);
        }
        break;
    case kTXFlagClickRating:
    case kTXFlagClickPriority: {
        const bool rating = code == kTXFlagClickRating;
        if (!option && !shift) {
            showFlagMenu(rating ? makeRatingMenu(canvas, figure->rating()) : makePriorityMenu(canvas, figure->priority()),
                         figure, event);
            break;
        }
        // Option alone steps up and Shift steps down. The group makes each click one undo step of
        // its own.
        GestureUndoGroup step;
        step.begin(undoManager());
        if (rating)
            figure->setRating(steppedRatingOrPriority(figure->rating(), shift));
        else
            figure->setPriority(steppedRatingOrPriority(figure->priority(), shift));
        step.end();
        break;
    }
    case kTXFlagClickReferences:
        canvas->addFigureAsOnlySelection(figure);
        canvas->showReferencesPopUpForSelectedFigureWithEvent(event);
        break;
    default:
        break;
    }
}

void SelectTool::showFlagMenu(QMenu* menu, const std::shared_ptr<TXBaseFigure>& figure, const TXEvent& event)
{
    auto* canvas = qobject_cast<IdeaSpaceView*>(view());
    // Items of the value menus carry a number but no figure, so the figure is made the one
    // selected before the menu opens. The canvas is not tested here because the click handler,
    // which leads to each call, has already done so.
    canvas->addFigureAsOnlySelection(figure);
    popUpFlagMenu(canvas, menu, event);
}

void SelectTool::stepBookmarkColorOfFigure(const std::shared_ptr<TXBaseFigure>& figure, bool previous)
{
    const auto asset = assetOfFigure(figure);
    // The colour belongs to the asset, so a figure without one has nothing to step.
    if (!asset)
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    asset->setBookmarkColorIndex(steppedBookmarkColorIndex(asset->bookmarkColorIndex(),
                                                           int(TXPreferences::bookmarkColors().size()), previous));
    step.end();
}

void SelectTool::toggleCheckboxOfFigure(const std::shared_ptr<TXBaseFigure>& figure, const TXEvent& event)
{
    if (isReadOnly())
        return;
    // Any value other than 0 counts as checked, so a click on it unchecks.
    const bool checking = figure->checkedValue() == 0;
    const bool parent = figure->hasChildren();
    // The question comes before the undo group opens, so a cancelled click leaves no undo step
    // behind. The display is refreshed all the same.
    if (parent && !confirmChangingParentFigure(checking)) {
        updateMetaNow();
        return;
    }
    GestureUndoGroup step;
    step.begin(undoManager());
    if (checking) {
        setCheckedValueWithChildren(figure, 1);
        // Command also moves the due date to the start of today, but a figure that does not use a
        // due date is not given one.
        if (event.isCommandKeyDown() && figure->useDueDate())
            figure->setDueDate(QDateTime(QDate::currentDate(), QTime(0, 0)));
    } else {
        setCheckedValueWithChildren(figure, 0);
    }
    step.end();
    updateMetaNow();
}

void SelectTool::updateMetaNow()
{
    // The box ticks on the press; the flags and the inspector show it then,
    // not only once the button comes up.
    if (!view())
        return;
    view()->refreshFlags();
    view()->refreshInspectorImmediately(true);
}

void SelectTool::stepOrShowTagsOfFlag(const std::shared_ptr<TXBaseFlag>& flag, const TXEvent& event)
{
    auto* canvas = qobject_cast<IdeaSpaceView*>(view());
    const auto figure = flag->figure();
    const QString tagUUID = flag->data().toString();
    const auto project = canvas->project();
    const auto tag = project ? project->findTagWithUUID(tagUUID) : nullptr;
    const auto set = tag ? tag->tagSet() : nullptr;
    // Stepping needs a set in which one tag excludes the others; for any other set the click does
    // nothing.
    if (!set || !set->onlyOneTagCanBeSet() || set->tags().isEmpty())
        return;
    const qint64 popupAt = defaults().integerForKeyWithDefault(kPopupForTagsAtKey, 3);
    // With the default of 3, a set of three tags is stepped through and a set of four pops up its
    // menu.
    if (set->tags().size() > popupAt) {
        showFlagMenu(makeTagMenu(canvas, this, *set, *flag), figure, event);
        return;
    }
    const int index = set->indexOfTag(set->tagWithUUID(tagUUID));
    if (index < 0)
        return;
    // The remainder wraps the last tag round to the first: index 2 of 3 gives 3 % 3 = 0.
    const auto next = set->tags().at((index + 1) % set->tags().size());
    GestureUndoGroup step;
    step.begin(undoManager());
    // A tag written in the text is replaced there, and the tag list below is left alone. When this
    // returns false the group is still open and takes in the change to the list.
    if (replaceInlineTagForAdornmentFlagWithTagUUID(flag, next->uuid())) {
        step.end(platform::localizedString("Set Tags"));
        return;
    }
    // Within a single-choice set the new tag takes the old one's place, on
    // the figure and its asset alike.
    if (const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure))
        assetFigure->setFigureTagUUIDs(
            set->filterTagUUIDsAfterAddingTagUUID(assetFigure->figureTagUUIDs(), next->uuid()));
    else
        figure->setTagUUIDs(set->filterTagUUIDsAfterAddingTagUUID(figure->tagUUIDs(), next->uuid()));
    step.end();
}

// False means that nothing was replaced in the text: the figure is no asset figure, the flag holds
// no string, the tag is not written there, or the replacement itself failed. The caller can then
// go on to the tag list.
bool SelectTool::replaceInlineTagForAdornmentFlagWithTagUUID(const std::shared_ptr<TXBaseFlag>& flag,
                                                             const QString& uuid)
{
    const auto figure = flag ? std::dynamic_pointer_cast<TXAssetFigure>(flag->figure()) : nullptr;
    if (!figure || flag->data().typeId() != QMetaType::QString)
        return false;
    const QString old = flag->data().toString();
    if (!figure->inlineTagUUIDs().contains(old))
        return false;
    return figure->replaceInlineTagUUIDWithTagUUID(old, uuid);
}

void SelectTool::setAdornmentTagFrom(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->representedObject().typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap change = item->representedObject().toMap();
    const QVariant figureValue = change.value(kAdornmentTagFigureKey);
    const QVariant oldValue = change.value(kAdornmentTagOldTagUUIDKey);
    const QVariant newValue = change.value(kAdornmentTagNewTagUUIDKey);
    // The types are checked exactly, without conversion. The figure must have been stored as a
    // shared pointer to TXBaseFigure, as makeTagMenu does, and it is narrowed to an asset figure
    // afterwards.
    if (figureValue.metaType() != QMetaType::fromType<std::shared_ptr<TXBaseFigure>>() || oldValue.typeId() != QMetaType::QString ||
        newValue.typeId() != QMetaType::QString)
        return;
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(figureValue.value<std::shared_ptr<TXBaseFigure>>());
    // The menu does not block while it is open, so the figure may have left the drawing before the
    // choice arrives. The pointer in the item keeps the object alive but says nothing about that.
    if (!figure || !figure->isInDrawing() || !view() || figure->drawing() != view()->drawing())
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    // The group is closed either way, and the action name is set only when the text really
    // changed.
    if (figure->replaceInlineTagUUIDWithTagUUID(oldValue.toString(), newValue.toString()))
        step.end(platform::localizedString("Set Tags"));
    else
        step.end();
}

} // namespace canvas
