/*
 * Follows jump targets for a project window and keeps a list of entries with a marker for each of
 * the two panes. Navigation inside the project runs through
 * gotoJumpTargetInPrimaryViewBranchHistory(), which resolves the target to an asset, stores the
 * position being left, adds an entry if asked, and then moves the content. Back and forward steps
 * use the same route without adding entries. Outside URLs go to the URL opener, and targets in
 * other projects are opened through the host. projectOpening() needs the host's project in place,
 * since it registers for asset removals there.
 */
#include "project/NavigationController.h"

#include "controls/HVZoomScrollView.h"
#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Document.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PanelPresenter.h"
#include "project/ContentController.h"
#include "project/SubContentController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace project {

namespace {

constexpr int kOpeningProjectSteps = 7;

// The English text is looked up with its placeholder still in it and the value is put in
// afterwards, so the lookup key does not depend on the value.
QString substituted(const char* english, const QString& value)
{
    return platform::localizedString(english).replace(QLatin1String("%@"), value);
}

// The origin of the visible part of what the view shows.
QPointF scrollOriginOfView(QWidget* view)
{
    // Climbs from the view itself to the nearest ancestor that scrolls. A null view, or one with
    // no scrolling ancestor, gives (0, 0).
    for (QWidget* widget = view; widget; widget = widget->parentWidget()) {
        if (auto* zoom = qobject_cast<controls::HVZoomScrollView*>(widget))
            return zoom->documentVisibleRect().topLeft();
        if (auto* scroll = qobject_cast<QScrollArea*>(widget))
            return QPointF(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
    }
    return {};
}

} // namespace

// Without a document controller the completion runs before this method returns; callers must be
// ready for that as well as for a later call. The boolean the document controller reports between
// document and error is dropped.
void NavigationHost::openProjectAtURL(
    const QUrl& url, std::function<void(platform::Document* document, const platform::Error& error)> completion)
{
    platform::DocumentControllerBase* controller = platform::DocumentControllerBase::sharedDocumentController();
    if (!controller) {
        completion(nullptr, platform::Error::make(platform::kCocoaErrorDomain, platform::kFileReadUnknownError,
                                                  platform::localizedString("No document controller is running.")));
        return;
    }
    controller->openDocumentWithContentsOfURLDisplayCompletionHandler(
        url, false, [completion = std::move(completion)](platform::Document* document, bool, const platform::Error& error) {
            completion(document, error);
        });
}

NavigationController::NavigationController(NavigationHost* host, QObject* parent) : QObject(parent), m_host(host) {}

NavigationController::~NavigationController()
{
    // The registered callback captures this, so it must be gone before the controller is.
    stopObservingLibrary();
}

// Returns a reference, so callers change the pane's own list in place.
QList<tavlocore::TXBaseJumpTarget>& NavigationController::history(bool primary)
{
    return primary ? m_primaryHistory : m_secondaryHistory;
}

qint64& NavigationController::marker(bool primary)
{
    return primary ? m_primaryMarker : m_secondaryMarker;
}

// An empty list goes with marker -1: recordPosition() then writes nothing, and the first
// branchHistory() moves the marker to 0.
void NavigationController::resetHistories()
{
    m_primaryHistory.clear();
    m_secondaryHistory.clear();
    m_primaryMarker = -1;
    m_secondaryMarker = -1;
}

void NavigationController::observeLibrary()
{
    // Dropping the earlier registration first keeps a repeated call from leaving two.
    stopObservingLibrary();
    const auto project = m_host->navigationProject();
    platform::NotificationCenter* center = project ? project->notificationCenter() : nullptr;
    if (!center)
        return;
    // Held weakly, so that observing does not keep a closed project alive.
    m_observedProject = project;
    center->addObserver(this, tavlocore::kTXAssetLibraryRemovedAsset, nullptr,
                        [this](const platform::Notification& note) { assetRemoved(note); });
}

void NavigationController::stopObservingLibrary()
{
    // The centre is the project's: when the project is gone, so is the registration.
    if (const auto observed = m_observedProject.lock()) {
        if (platform::NotificationCenter* center = observed->notificationCenter())
            center->removeObserver(this, tavlocore::kTXAssetLibraryRemovedAsset, nullptr);
    }
    m_observedProject.reset();
}

void NavigationController::projectOpening()
{
    resetHistories();
    observeLibrary();
}

void NavigationController::projectClosing()
{
    stopObservingLibrary();
    resetHistories();
}

// Following ---------------------------------------------------------------------

bool NavigationController::openOutsideURL(const tavlocore::TXBaseJumpTarget& target)
{
    // The lambda holds target by reference. That works because the title is asked for, if at all,
    // before openOutsideURLWithTitle() returns.
    return openOutsideURLWithTitle(target.URL(), [this, &target] {
        const auto project = m_host->navigationProject();
        return project ? project->appropriateTitleForJumpTarget(target) : QString();
    });
}

// Returns true only when the desktop took the URL. The title is a function so that it is worked
// out only when an alert needs it.
bool NavigationController::openOutsideURLWithTitle(const QUrl& url, const std::function<QString()>& title)
{
    switch (m_opener.openURL(url)) {
    case NavigationURLOpener::Result::Opened:
        return true;
    case NavigationURLOpener::Result::Declined:
    // The user has already declined or seen the opener's alert, so no second alert follows. Only
    // Failed goes on to the report below.
    case NavigationURLOpener::Result::Refused:
        return false;
    case NavigationURLOpener::Result::Failed:
        break;
    }
    const bool isFile = url.scheme() == QLatin1String("file");
    QString shown = isFile ? url.toLocalFile() : QString();
    // The alert names a file by its path. For a web link shown is still empty here, so the title
    // is tried, and the URL itself is the last resort.
    if (!shown.isEmpty())
        shown = hvcore::stringByAbbreviatingWithTildeInPath(shown);
    else if (title)
        shown = title();
    if (shown.isEmpty())
        shown = url.toDisplayString();
    hvcore::HVRunCriticalAlert(isFile ? platform::localizedString("Error Opening File")
                                      : platform::localizedString("Error Opening URL"),
                               substituted("Sorry, Tavlo was unable to open \"%@\".", shown));
    return false;
}

bool NavigationController::gotoJumpTargetInActiveView(const std::optional<tavlocore::TXBaseJumpTarget>& target,
                                                      bool active)
{
    ContentController* content = m_host->navigationContentController();
    const bool primaryActive = content && content->primarySubContentIsActive();
    // Equality picks the pane: with the secondary pane active, active = false gives false ==
    // false, so the primary pane is used, and active = true gives the secondary. Without a content
    // controller, active = true also yields false, which the method called here turns back into
    // primary.
    return gotoJumpTargetInPrimaryView(target, primaryActive == active);
}

bool NavigationController::gotoJumpTargetInPrimaryViewBranchHistory(
    const std::optional<tavlocore::TXBaseJumpTarget>& given, bool primary, bool branch)
{
    ContentController* content = m_host->navigationContentController();
    const auto project = m_host->navigationProject();
    // A copy, because the item UUID may be replaced below. The changed copy is what enters the
    // history and reaches the content controller.
    std::optional<tavlocore::TXBaseJumpTarget> target = given;

    // Outside URLs leave before any history is touched, so they add no entry and move no marker.
    if (target && !target->URL().isEmpty())
        return openOutsideURL(*target);

    QString itemUUID;
    QString figureUUID;
    tavlocore::TXAssetPointer asset;
    if (target) {
        itemUUID = target->organizerItemAssetUUID();
        figureUUID = target->figureUUID();
        if (!figureUUID.isEmpty() && project) {
            // The drawing that holds the figure decides the item: a target naming item A whose
            // figure lies in item B goes to B. If the figure is not found, the target's own item
            // UUID stays and may still resolve.
            if (const auto figure = project->findFigureWithUUID(figureUUID)) {
                if (const auto drawing = figure->drawing(); drawing && !drawing->assetUUID().isEmpty()) {
                    itemUUID = drawing->assetUUID();
                    target->setOrganizerItemAssetUUID(itemUUID);
                }
            }
        }
        const auto library = project ? project->assetLibrary() : nullptr;
        asset = library && !itemUUID.isEmpty() ? library->assetWithUUID(itemUUID) : nullptr;

        // This has to come before the "not found" alert, because a wikilink without an existing
        // item is for the host to handle, not an error.
        if (!asset && (target->isWikilinkJump()
                       || (!target->organizerItemAssetTitle().isEmpty() && figureUUID.isEmpty()))) {
            return m_host->handleWikilinkJumpTarget(*target);
        }
        // Actions go to the content controller without being recorded, and count as followed even
        // when there is no controller.
        if (target->isActionJump()) {
            if (content)
                content->gotoJumpTargetInPrimaryView(target, primary);
            return true;
        }
        // The target names a figure or an item, but no asset came of it. Returning false also lets
        // stepInHistory() move on to the next entry.
        if (!asset && (!figureUUID.isEmpty() || !itemUUID.isEmpty())) {
            hvcore::HVRunCriticalAlert(platform::localizedString("Jump Destination Not Found"),
                                       !figureUUID.isEmpty()
                                           ? platform::localizedString("Tavlo was unable to find the specified figure.")
                                           : platform::localizedString(
                                                 "Tavlo was unable to find the specified Organizer item."));
            return false;
        }
        // A target that names nothing counts as followed, and the panes and histories stay as they
        // are.
        if (itemUUID.isEmpty() && figureUUID.isEmpty())
            return true;
    }

    // A secondary pane that shows nothing cannot be the destination. Switching here, before the
    // history is chosen, makes the entry land in the primary list too.
    if (!primary && !(content && content->primarySubContentAsset()))
        primary = true;
    // The item of the current entry, followed again, is no new place to go
    // back from: a project's opening shows its item through the organizer
    // and through the content area.
    const QList<tavlocore::TXBaseJumpTarget>& entries = history(primary);
    // With entries A, B and marker 1, following B again adds nothing. A target with a figure or a
    // point is always treated as a new place. The comparison is made before recordPosition(),
    // which may overwrite the entry compared.
    const qint64 current = marker(primary);
    const bool samePlace = target && asset && figureUUID.isEmpty() && !target->point() && current >= 0
                           && current < entries.size() && entries.at(current).organizerItemAssetUUID() == itemUUID;
    // Must run before the content moves, since it reads the pane's present item and scroll origin,
    // and before branchHistory(), which moves the marker off the entry being left.
    recordPosition(primary);
    if (branch && target && !samePlace)
        branchHistory(primary, *target);
    if (content)
        content->gotoJumpTargetInPrimaryView(target, primary);
    // The sidebars follow the primary pane only; a jump in the secondary pane leaves their
    // selection alone.
    if (primary && asset)
        reflectInSidebars(asset);
    m_host->refreshWindowTitle();
    m_host->invalidateRestorableState();
    return true;
}

// Needs a non-null asset, since the last branch reads its UUID. Without an organizer manager the
// asset is treated as an ordinary organizer item. The matching master list is shown before the
// asset is selected in it.
void NavigationController::reflectInSidebars(const tavlocore::TXAssetPointer& asset)
{
    const auto project = m_host->navigationProject();
    tavlocore::TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    if (manager && manager->isMasterIdeaspace(asset)) {
        m_host->showMasterIdeaSpaces();
        m_host->selectMasterAsset(asset);
    } else if (manager && manager->isMasterStencil(asset)) {
        m_host->showMasterStencils();
        m_host->selectMasterAsset(asset);
    } else {
        m_host->hideMasters();
        m_host->selectOrganizerAssetWithUUID(asset->uuid());
    }
}

// Replaces the entry at the marker with the item and scroll origin the pane shows now. With the
// single entry A at marker 0 and the pane scrolled to (0, 300), following B first turns the entry
// into A at (0, 300), so going back returns to that spot.
void NavigationController::recordPosition(bool primary)
{
    ContentController* content = m_host->navigationContentController();
    SubContentController* pane = content ? (primary ? content->primarySubContentController()
                                                    : content->secondarySubContentController())
                                         : nullptr;
    // Marker -1 means nothing has been followed yet, so there is no entry to update.
    if (marker(primary) < 0 || !pane || !pane->asset())
        return;
    const auto entry = tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDPoint(
        pane->asset()->uuid(), scrollOriginOfView(pane->actualContentView()));
    QList<tavlocore::TXBaseJumpTarget>& list = history(primary);
    // The public setters can give a marker without entries, in which case the position becomes the
    // first entry. A marker beyond the end of a filled list is left alone.
    if (list.isEmpty())
        list.append(entry);
    else if (marker(primary) < list.size())
        list[marker(primary)] = entry;
}

// Drops what lies ahead of the marker, then appends. With A, B, C and marker 0, following D
// removes 3 - 0 - 1 = 2 entries from index 1 and leaves A, D with marker 1. On an empty list with
// marker -1, the target becomes entry 0.
void NavigationController::branchHistory(bool primary, const tavlocore::TXBaseJumpTarget& target)
{
    QList<tavlocore::TXBaseJumpTarget>& list = history(primary);
    qint64& current = marker(primary);
    if (!list.isEmpty() && current < list.size() - 1)
        list.remove(current + 1, list.size() - current - 1);
    list.append(target);
    current += 1;
}

// History steps -------------------------------------------------------------------

void NavigationController::stepInHistory(int direction)
{
    // The pane is chosen once, so the whole walk stays in one history even if several entries are
    // skipped.
    ContentController* content = m_host->navigationContentController();
    const bool primary = !content || content->primarySubContentIsActive();
    // Each failure has shown its alert; the next entry in the same direction
    // follows. The position left is written where the walk started, not
    // over a skipped entry, so the item left is not listed twice.
    const qint64 start = marker(primary);
    for (;;) {
        QList<tavlocore::TXBaseJumpTarget>& list = history(primary);
        const qint64 current = marker(primary);
        const qint64 next = current + direction;
        // Going back needs a marker of at least 1, going forward one below the last index. This
        // also ends the walk when the remaining entries all fail.
        if (direction < 0 ? current < 1 : current >= list.size() - 1)
            return;
        // Copied out, because following the entry can write into this same list.
        const tavlocore::TXBaseJumpTarget entry = list.at(next);
        // With A, B, C and marker 2, suppose B fails on a step back. The marker becomes 1, the
        // next turn picks A at index 0, and the marker is put back to 2 while A is followed. The
        // position left is thus stored over C, and the marker then settles on 0.
        marker(primary) = start;
        const bool followed = gotoJumpTargetInPrimaryViewBranchHistory(entry, primary, false);
        marker(primary) = next;
        if (followed)
            return;
    }
}

void NavigationController::goBackwardInHistory(QObject*)
{
    stepInHistory(-1);
}

void NavigationController::goForwardInHistory(QObject*)
{
    stepInHistory(+1);
}

bool NavigationController::canGoBackwardInHistory() const
{
    if (m_host->hasActiveSearchQuery())
        return false;
    ContentController* content = m_host->navigationContentController();
    const bool primary = !content || content->primarySubContentIsActive();
    return (primary ? m_primaryMarker : m_secondaryMarker) > 0;
}

// An empty list compares -1 < -1 and gives false, as does a marker on the last entry. An active
// search query turns off both directions.
bool NavigationController::canGoForwardInHistory() const
{
    if (m_host->hasActiveSearchQuery())
        return false;
    ContentController* content = m_host->navigationContentController();
    const bool primary = !content || content->primarySubContentIsActive();
    const auto& list = primary ? m_primaryHistory : m_secondaryHistory;
    return (primary ? m_primaryMarker : m_secondaryMarker) < list.size() - 1;
}

// Removing an idea space clears both panes' histories entirely, not just the entries for it. Other
// kinds of asset leave them alone, and an entry that no longer resolves is skipped when stepped
// to.
void NavigationController::assetRemoved(const platform::Notification& notification)
{
    const auto* removed = notification.objectAs<tavlocore::TXAsset>();
    if (removed && removed->isTypeOfOrganizerIdeaSpace())
        resetHistories();
}

void NavigationController::printHistory() const
{
    const QString tag = QStringLiteral("Navigation");
    auto dump = [&](const char* title, const QList<tavlocore::TXBaseJumpTarget>& list, qint64 current) {
        platform::logLine(tag, QStringLiteral(">>> %1 HISTORY %2").arg(QLatin1String(title), QString(60, QLatin1Char('-'))));
        for (qint64 i = 0; i < list.size(); ++i) {
            const QString uuid = list.at(i).organizerItemAssetUUID();
            // With marker -1 no line gets the arrow.
            platform::logLine(tag, i == current ? uuid + QStringLiteral(" <====") : uuid);
        }
    };
    dump("PRIMARY", m_primaryHistory, m_primaryMarker);
    dump("SECONDARY", m_secondaryHistory, m_secondaryMarker);
}

// Other projects ------------------------------------------------------------------

void NavigationController::openJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    const auto project = m_host->navigationProject();
    const bool within = project && target.isJumpWithinProjectIdentifiedBy(project->uuid(), project->location());
    // Nothing can be lost when the jump stays in this project or the document has no unsaved
    // edits, so no saving is needed first.
    if (within || !m_host->isDocumentEdited()) {
        helperOpenJumpTarget(target);
        return;
    }
    // Encoding changes the target, and the save completion may run after the caller's target is
    // gone, so both work on a copy.
    tavlocore::TXBaseJumpTarget context = target;
    context.encodeBookmarkForProjectURL();
    QPointer<NavigationController> self(this);
    auto saveThenOpen = [this, self, context] {
        // The save may finish after this controller has been destroyed, which self detects. A save
        // that fails or is cancelled leaves the target unopened.
        m_host->saveDocumentWithCompletion([self, context](bool saved) {
            if (self && saved)
                self->helperOpenJumpTarget(context);
        });
    };
    if (!m_host->isDocumentUntitled()) {
        saveThenOpen();
        return;
    }
    const int answer = hvcore::HVRunWarningAlert(
        platform::localizedString("Do you want to save changes to this untitled project before closing?"),
        platform::localizedString("If you don't save, your changes will be lost."), platform::localizedString("Save"),
        platform::localizedString("Don't Save"), platform::localizedString("Cancel"));
    // Save opens the target only after a successful save, Don't Save opens it at once, and any
    // other answer drops the jump.
    if (answer == platform::AlertFirstButtonReturn)
        saveThenOpen();
    else if (answer == platform::AlertSecondButtonReturn)
        helperOpenJumpTarget(context);
}

void NavigationController::helperOpenJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    const auto project = m_host->navigationProject();
    const QUrl url = target.projectURL();
    // An empty project URL means this project. Such targets go to the primary pane and enter its
    // history; the rest need their project opened.
    if (url.isEmpty() || (project && target.isJumpWithinProjectIdentifiedBy(project->uuid(), project->location()))) {
        gotoJumpTarget(target);
        return;
    }
    // Being a child of this controller, the progress object is destroyed with it even if the
    // opening never completes. The guard pointer then reads null.
    auto* progress = new controls::ProgressController(this);
    progress->setTitle(substituted("Opening %@...", hvcore::fileNameOnly(url.toLocalFile())));
    progress->setMessage(platform::localizedString("Loading project..."));
    progress->setStepsToComplete(kOpeningProjectSteps);
    progress->setCancelEnabled(false);
    progress->showWindow();
    progress->incrementStepsCompleted();

    QPointer<NavigationController> self(this);
    QPointer<controls::ProgressController> guard(progress);
    // Target and URL are captured by value, because the completion may run long after this method
    // has returned.
    m_host->openProjectAtURL(url, [self, guard, target, url](platform::Document* document, const platform::Error& error) {
        if (self && document && !error) {
            if (guard)
                guard->incrementStepsCompleted();
            self->m_host->showJumpTargetInDocument(document, target);
        } else if (error.code != platform::kUserCancelledError) {
            // The user hears why the window keeps its project.
            QString message = substituted("Sorry, Tavlo was unable to open \"%@\".",
                                          hvcore::stringByAbbreviatingWithTildeInPath(url.toLocalFile()));
            if (!error.localizedDescription.isEmpty())
                message += QStringLiteral("\n\n") + error.localizedDescription;
            platform::logLine(QStringLiteral("Navigation"),
                              QStringLiteral("opening %1 failed: %2").arg(url.toLocalFile(), error.localizedDescription));
            hvcore::HVRunCriticalAlert(platform::localizedString("Error Opening Project"), message);
        }
        // Reached on success, failure and cancelling alike, so the progress window does not stay
        // behind. deleteLater() leaves the deletion to the event loop.
        if (guard) {
            guard->hideWindow();
            guard->deleteLater();
        }
    });
}

} // namespace project
