// What a copy left on the pasteboard used as a link: jump anchors, jump and
// web actions, references, idea-space links and figure instances.
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/PasteboardLinks.h"
#include "canvas/transfer/PasteboardURL.h"
#include "canvas/transfer/PasteboardUUIDList.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/text/SmartURL.h"
#include "hvcore/Alerts.h"
#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXJumpAnchorFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/project/TXProject.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

// User default read by pasteAsURLActionForSelectedFigure; it counts as on while unset.
const QString kAutoRelativeHyperlinksKey = QStringLiteral("Auto Relative Hyperlinks");

bool isWithinProject(const TXBaseJumpTarget& target, const TXProject& project)
{
    // The project is matched by its UUID and its location together, as the target itself compares
    // them.
    return target.isJumpWithinProjectIdentifiedBy(project.uuid(), project.location());
}

// A target into this project becomes relative and must name what the
// project holds; one into another project is taken as it is. Empty when
// the target cannot be used (the user was told why).
QString resolvedJumpUUID(TXProject& project, TXBaseJumpTarget target)
{
    if (isWithinProject(target, project)) {
        // Works on a copy, since the target is passed by value: the caller's own target still
        // names its project afterwards.
        target.clearProject();
        const QString item = target.organizerItemAssetUUID();
        // An empty UUID means the target names no Organizer item, so there is nothing to look up.
        // The same holds for the figure below.
        if (!item.isEmpty() && !project.assetLibrary()->assetWithUUID(item)) {
            hvcore::HVRunInformationalAlert(
                platform::localizedString("Organizer Item Not Found"),
                platform::localizedString("That Organizer item cannot be found in this project."));
            return {};
        }
        if (!target.figureUUID().isEmpty() && !project.findFigureWithUUID(target.figureUUID())) {
            hvcore::HVRunInformationalAlert(platform::localizedString("Figure Not Found"),
                                            platform::localizedString("That figure cannot be found in this project."));
            return {};
        }
    }
    // Reached by checked targets of this project and by unchecked ones of other projects. Callers
    // make their changes only after this UUID is known to be non-empty.
    return project.jumpUUIDForJumpTarget(target);
}

// The figure a target names in the project, or null.
std::shared_ptr<TXBaseFigure> figureOfTarget(TXProject& project, const std::optional<TXBaseJumpTarget>& target)
{
    if (!target || target->figureUUID().isEmpty())
        return nullptr;
    // Looks only in the given project, whichever project the target names.
    return project.findFigureWithUUID(target->figureUUID());
}

void postRedrawFlags(TXProject& project, const TXBaseFigure& figure)
{
    project.notificationCenter()->postNotificationName(kTXBaseFigureRedrawFlags, &figure);
}

// The items of a pasteboard: one per copied row of a list, else the one.
QList<const QMimeData*> pasteboardItems(const QMimeData& pasteboard)
{
    // The items are borrowed from the pasteboard and valid only as long as it is. The caller tests
    // each one for null.
    if (const auto* rows = qobject_cast<const platform::DraggedItemsMimeData*>(&pasteboard))
        return rows->items();
    return {&pasteboard};
}

// One undo group for a command that may change several figures.
class CommandGroup {
public:
    // Opens the group now and closes it when the object goes out of scope, on whichever path the
    // command leaves. Without an undo manager it does nothing.
    explicit CommandGroup(platform::UndoManager* undo)
        : m_undo(undo)
    {
        if (m_undo)
            m_undo->beginUndoGrouping();
    }
    ~CommandGroup()
    {
        if (m_undo)
            m_undo->endUndoGrouping();
    }
    // A copy would close the same group a second time.
    CommandGroup(const CommandGroup&) = delete;
    CommandGroup& operator=(const CommandGroup&) = delete;

private:
    // Not owned; it has to outlive the group.
    platform::UndoManager* m_undo;
};

} // namespace

// Puts a new jump anchor on the active layer, pointing at the target on the pasteboard. The target
// is resolved before the anchor is made, so a refused one leaves the drawing as it was.
void IdeaSpaceView::pasteJumpTarget(QObject*)
{
    const auto currentProject = project();
    const auto layer = activeLayer();
    const QMimeData* pasteboard = generalPasteboardContents();
    if (!currentProject || !layer || !drawing() || !pasteboard || isReadOnly())
        return;
    const std::optional<TXBaseJumpTarget> target = jumpTargetOnPasteboard(*pasteboard);
    if (!target)
        return;
    const QString jumpUUID = resolvedJumpUUID(*currentProject, *target);
    if (jumpUUID.isEmpty())
        return;
    auto anchor = TXJumpAnchorFigure::create();
    anchor->setJumpUUID(jumpUUID);
    // Cut to the drawing's own area, as the view can show space beyond it.
    const QRectF visible = visibleRect().intersected(hvcore::rectFromSize(drawing()->size()));
    // The click that opened the menu stays for later pastes.
    const QPointF click = mouseDownPointInView();
    // The click is used only if it lies in the visible part. With 800 by 600 visible from the
    // origin, a click at (200, 150) places the anchor there, while one at (900, 100) falls back to
    // the upper third.
    const QPointF origin = !isHugePoint(click) && visible.contains(click)
                               ? click
                               : topThirdRectOriginInRect(anchor->bounds(), visible);
    anchor->moveToPoint(origin);
    // Opened after the last early return, so a refused paste adds no empty undo group.
    CommandGroup group(undoManager());
    layer->addFigure(anchor);
}

void IdeaSpaceView::pasteAsJumpActionForSelectedFigure(QObject*)
{
    pasteAsJumpActionForSelectedFigureFromPasteboard(generalPasteboardContents());
}

// Gives all selected unlocked figures the same jump action, replacing the action each had. Figures
// at either end of a changed jump are told to redraw.
void IdeaSpaceView::pasteAsJumpActionForSelectedFigureFromPasteboard(const QMimeData* pasteboard)
{
    const auto currentProject = project();
    if (!currentProject || !pasteboard || isReadOnly())
        return;
    const std::optional<TXBaseJumpTarget> target = jumpTargetOnPasteboard(*pasteboard);
    const TXFigureList figures = selectedUnlockedFigures();
    if (!target || figures.empty())
        return;
    // Resolved once for the whole selection, so a missing target brings up one alert and not one
    // per figure.
    const QString jumpUUID = resolvedJumpUUID(*currentProject, *target);
    if (jumpUUID.isEmpty())
        return;
    const TXBaseAction action = TXBaseAction::actionWithJumpTargetUUID(jumpUUID);
    CommandGroup group(undoManager());
    for (const auto& figure : figures) {
        // Read before the new action is set, as the former target cannot be found from the figure
        // afterwards.
        const std::optional<TXBaseAction> old = figure->figureAction();
        // The figure the old jump pointed at loses a referrer.
        std::shared_ptr<TXBaseFigure> formerTarget;
        if (old && old->type() == TXBaseAction::kTypeJump)
            formerTarget = figureOfTarget(*currentProject, currentProject->jumpTargetForJumpUUID(old->jumpTargetUUID()));
        // Set before the former target's notification, so whoever handles it finds the link
        // already changed.
        figure->setFigureAction(action);
        if (formerTarget)
            postRedrawFlags(*currentProject, *formerTarget);
    }
    // One notification is enough here, since all the figures now point at the same target.
    if (const auto newTarget = figureOfTarget(*currentProject, target)) {
        postRedrawFlags(*currentProject, *newTarget);
        // The target's figure may have no drawing, or its drawing no asset; either way there is no
        // preview to mark.
        const auto space = newTarget->drawing();
        if (const TXAssetPointer asset =
                space ? currentProject->assetLibrary()->assetWithUUID(space->assetUUID()) : nullptr)
            asset->setForcePreviewNeedsUpdating(true);
    }
}

// The menu item carries the UUID of the reference type. A jump target on the pasteboard is
// preferred, and a URL is looked for only when there is none.
void IdeaSpaceView::addReferenceFromClipboard(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString typeUUID = item ? item->representedObject().toString() : QString();
    const auto currentProject = project();
    const QMimeData* pasteboard = generalPasteboardContents();
    if (typeUUID.isEmpty() || !currentProject || !pasteboard || isReadOnly())
        return;
    std::optional<TXBaseJumpTarget> target = jumpTargetOnPasteboard(*pasteboard);
    if (!target) {
        const QUrl url = extractURLCheckWebArchiveCheckString(*pasteboard, false, true);
        if (url.isEmpty())
            return;
        target = TXBaseJumpTarget::jumpTargetWithURL(url);
        // A bare URL has no title of its own, so a name is drawn from the pasteboard for it.
        target->setTitle(controls::extractName(pasteboard));
    }
    // Checked before the target is resolved, so that no alert about a missing item appears when
    // there is nothing to change.
    const TXFigureList figures = selectedUnlockedFigures();
    if (figures.empty())
        return;
    const QString jumpUUID = resolvedJumpUUID(*currentProject, *target);
    if (jumpUUID.isEmpty())
        return;
    CommandGroup group(undoManager());
    // Each figure gets its own reference, built from the shared type and jump UUID.
    for (const auto& figure : figures)
        figure->addReference(TXReference::referenceOfTypeUUIDToJumpUUID(typeUUID, jumpUUID));
}

void IdeaSpaceView::pasteAsURLActionForSelectedFigure(QObject*)
{
    const QMimeData* pasteboard = generalPasteboardContents();
    const auto currentProject = project();
    if (!pasteboard || !currentProject || isReadOnly())
        return;
    QUrl url = extractURLCheckWebArchiveCheckString(*pasteboard, false, true);
    if (url.isEmpty())
        return;
    const std::optional<TXBaseJumpTarget> link = TXBaseJumpTarget::jumpTargetFromHyperlink(url);
    // A link whose project path ends this project's location can be stored relative: "Plan.tavlo"
    // matches a project at "/work/Plan.tavlo". The user default can turn this off.
    if (link && currentProject->location().endsWith(link->projectPath())
        && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kAutoRelativeHyperlinksKey, true)) {
        // If no relative form can be made, the URL stays as it was pasted.
        if (const QUrl relative = link->encodedAsRelativeHyperlinkURL(); !relative.isEmpty())
            url = relative;
    }
    const TXBaseAction action = TXBaseAction::actionWithWebURL(url);
    CommandGroup group(undoManager());
    for (const auto& figure : selectedUnlockedFigures())
        figure->setFigureAction(action);
}

void IdeaSpaceView::pasteAsIdeaSpaceLink(QObject*)
{
    pasteAsIdeaSpaceLinkFromPasteboard(generalPasteboardContents());
}

// Makes one link figure for each usable target on the pasteboard, so several copied rows give
// several links. It runs in two passes, first checking and then making.
void IdeaSpaceView::pasteAsIdeaSpaceLinkFromPasteboard(const QMimeData* pasteboard)
{
    const auto currentProject = project();
    CanvasTransferCommands* commands = transferCommands();
    if (!pasteboard || !currentProject || !commands || !drawing() || isReadOnly()
        || !pasteboardHasType(*pasteboard, kTXBaseJumpTargetPasteboardType))
        return;
    QList<TXBaseJumpTarget> targets;
    for (const QMimeData* item : pasteboardItems(*pasteboard)) {
        if (auto target = item ? jumpTargetOnPasteboard(*item) : std::nullopt)
            targets.append(*target);
    }
    // Every target is checked before anything is made: one missing item stops them all.
    const auto library = currentProject->assetLibrary();
    // Taken by reference, because the changes below must reach the figures made from this list.
    for (TXBaseJumpTarget& target : targets) {
        if (!isWithinProject(target, *currentProject))
            continue;
        target.clearProject();
        // Links within the project get an untitled asset; a target in another project keeps its
        // title, which ideaSpaceLinkFiguresForJumpTargets passes on to the asset.
        target.setTitle(QString());
        const QString item = target.organizerItemAssetUUID();
        if (!item.isEmpty() && !library->assetWithUUID(item)) {
            hvcore::HVRunInformationalAlert(
                platform::localizedString("Organizer Item Not Found"),
                platform::localizedString("That Organizer item cannot be found in this project."));
            return;
        }
    }
    if (targets.isEmpty())
        return;
    // Opened before the call below, whose argument already adds assets to the library, so that
    // those and the placing fall in one group.
    CommandGroup group(undoManager());
    commands->placement().placeFiguresToLocation(ideaSpaceLinkFiguresForJumpTargets(targets), kHugePoint);
}

// Makes the figures without placing them on a layer; that is left to the caller. The result can be
// shorter than the list of targets, so the two must not be matched by index.
TXFigureList IdeaSpaceView::ideaSpaceLinkFiguresForJumpTargets(const QList<TXBaseJumpTarget>& targets)
{
    const auto currentProject = project();
    TXFigureList links;
    if (!currentProject || !drawing())
        return links;
    const auto library = currentProject->assetLibrary();
    for (const TXBaseJumpTarget& target : targets) {
        const TXAssetPointer asset = library->addAssetOfTypeWithTitle(kTXAssetTypeFigureIdeaSpaceLink, target.title());
        const TXFigureList made = asset ? FigurePlacement::createFiguresForAssets({asset}) : TXFigureList();
        if (made.empty())
            continue;
        const auto& figure = made.front();
        figure->setJumpUUID(currentProject->jumpUUIDForJumpTarget(target));
        figure->setDrawing(drawing());
        // Comes last, once the figure has its jump UUID and its drawing.
        figure->setBoundsToNaturalBounds();
        links.push_back(figure);
    }
    return links;
}

void IdeaSpaceView::pasteAsFigureInstance(QObject*)
{
    pasteAsFigureInstanceFromPasteboard(generalPasteboardContents());
}

// Instances refer to their principal figures by UUID, so the pasteboard must carry those UUIDs and
// come from the project at this location. Otherwise nothing is pasted and no alert appears.
void IdeaSpaceView::pasteAsFigureInstanceFromPasteboard(const QMimeData* pasteboard)
{
    const auto currentProject = project();
    CanvasTransferCommands* commands = transferCommands();
    if (!pasteboard || !currentProject || !commands || isReadOnly()
        || !pasteboardHasType(*pasteboard, kPrincipalFigureUUIDsPasteboardType)
        || !pasteboardComesFromProjectAt(*pasteboard, currentProject->location()))
        return;
    // Shares the ordinary archive paste and differs only in the option that asks for instances.
    commands->pasteFigureArchiveWithRequest(
        TXPasteRequest::requestWithPasteboardOptions(pasteboard, TXPasteRequestOptionFigureInstances));
}

} // namespace canvas
