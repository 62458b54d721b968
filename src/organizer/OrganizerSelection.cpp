// What a change of the items outline's selection opens, and where.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCurrentEvent.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/CurrentEvent.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace organizer {

namespace {

// These names serve as keys: the run loop replaces or cancels a pending open by target and name,
// so scheduling and cancelling must use the same string.
const QString kOpenPrimarySelector = QStringLiteral("openSelectedOrganizerAssetInPrimaryView");
const QString kOpenSecondarySelector = QStringLiteral("openSelectedOrganizerAssetInSecondaryView");
const QString kOpenSelector = QStringLiteral("openSelectedOrganizerAsset");

// True also when other modifiers are held along with Option, unlike isOnlyOptionKeyDown() used for
// clicks.
bool isOptionKeyDown()
{
    return controls::currentEventModifiers() & Qt::AltModifier;
}

} // namespace

// Chooses by the event that moved the selection: arrow keys and some clicks open after a delay,
// the rest at once. The order of the tests matters, since the first match returns.
void OrganizerController::organizerSelectionChanged()
{
    if (m_organizerIgnoresSelects)
        return;
    if (m_organizerOutlineView->selectedRow() == -1)
        return;
    const CurrentEvent event = currentApplicationEvent();
    platform::RunLoop& loop = platform::RunLoop::main();
    if (event.isArrowKey()) {
        // Only the row the user rests on for a moment opens.
        loop.cancelAndPerformSelector(this, kOpenSelector, 0.25, [this] { openSelectedOrganizerAsset(); });
        return;
    }
    const tavlocore::TXAssetPointer asset = currentlySelectedOrganizerAsset();
    // Qt gives milliseconds and the run loop takes seconds, so 400 becomes 0.4. Waiting this long
    // lets organizerHandleDoubleClick cancel the open when a second click follows.
    const double interval = QApplication::doubleClickInterval() / 1000.0;
    if (event.isRightMouseDown()) {
        openSelectedOrganizerAssetInPrimaryView();
        return;
    }
    // A drop can end with Option held and change the selection too. An event number equal to the
    // last drop's is therefore not taken as an Option-click and falls through to the cases below.
    if (event.isLeftMouseClick() && event.isOnlyOptionKeyDown()
        && (!m_lastDropEventNumber || *m_lastDropEventNumber != event.number)) {
        loop.cancelAndPerformSelector(this, kOpenSecondarySelector, interval,
                                      [this] { openSelectedOrganizerAssetInSecondaryView(); });
        return;
    }
    // The item is already in the primary view. When the delayed call runs, it returns early if
    // that is still so.
    if (m_projectController && asset && asset == m_projectController->primaryAsset()) {
        loop.cancelAndPerformSelector(this, kOpenPrimarySelector, interval,
                                      [this] { openSelectedOrganizerAssetInPrimaryView(); });
        return;
    }
    openSelectedOrganizerAssetInPrimaryView();
}

void OrganizerController::openSelectedOrganizerAsset()
{
    // Drops a request still waiting under this name, so a direct call is not followed by a second
    // open.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kOpenSelector, QVariant());
    // Tested again because the flag may have been set during the 0.25 seconds since the selection
    // changed.
    if (!m_organizerIgnoresSelects)
        openSelectedOrganizerAssetInPrimaryView(true);
}

void OrganizerController::openSelectedOrganizerAssetInActiveView()
{
    openSelectedOrganizerAssetInPrimaryView(!m_projectController || m_projectController->primarySubContentIsActive());
}

void OrganizerController::openSelectedOrganizerAssetInPrimaryView()
{
    openSelectedOrganizerAssetInPrimaryView(true);
}

void OrganizerController::openSelectedOrganizerAssetInSecondaryView()
{
    openSelectedOrganizerAssetInPrimaryView(false);
}

// The other open methods end here; `primary` picks the side. With no row selected it jumps to no
// target and still posts the notification, with a null asset.
void OrganizerController::openSelectedOrganizerAssetInPrimaryView(bool primary)
{
    if (!m_projectController)
        return;
    const int row = m_organizerOutlineView->selectedRow();
    tavlocore::TXAssetPointer asset;
    if (row < 0) {
        m_projectController->gotoJumpTargetInPrimaryView(std::nullopt, primary);
    } else {
        asset = assetForOrganizerRow(row);
        if (!asset)
            return;
        const tavlocore::TXAssetPointer shown =
            primary ? m_projectController->primaryAsset() : m_projectController->secondaryAsset();
        // Nothing changes on that side, so neither a jump nor a notification follows.
        if (asset == shown)
            return;
        m_projectController->gotoJumpTargetInPrimaryView(
            tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(asset->uuid()), primary);
    }
    if (const auto current = project())
        current->notificationCenter()->postNotificationName(kSelectedOrganizerItemChangedNotification, asset.get());
}

void OrganizerController::openJumpTargetFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    if (const auto target = tavlocore::TXBaseJumpTarget::jumpTargetWithPropertyList(item->representedObject()))
        openJumpTarget(*target);
}

void OrganizerController::openJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    const auto current = project();
    if (!m_projectController || !current)
        return;
    const bool option = isOptionKeyDown();
    if (target.isJumpWithinProjectIdentifiedBy(current->uuid(), current->location())) {
        // Option swaps the sides: with the secondary view active, `primary` starts false and
        // becomes true.
        bool primary = m_projectController->primarySubContentIsActive();
        if (option)
            primary = !primary;
        m_projectController->gotoJumpTargetInPrimaryView(target, primary);
        return;
    }
    const bool newWindow = defaults().boolForKeyWithDefault(QStringLiteral("Remote Project Jumps Open New Window"), true);
    // Option turns the setting round.
    m_projectController->openJumpTargetInOtherProject(target, newWindow == option);
}

void OrganizerController::organizerHandleDoubleClick(QObject*)
{
    const int row = m_organizerOutlineView->selectedRow();
    // An alias is judged by its target, so an alias of a document opens that document.
    tavlocore::TXAssetPointer asset = assetForOrganizerRow(row);
    if (asset && asset->isTypeOfOrganizerAlias())
        asset = asset->aliasTargetAsset();
    platform::RunLoop& loop = platform::RunLoop::main();
    // Both pending clicks are cancelled before any return, so that the first click of the pair
    // does not also open the item.
    loop.cancelPreviousPerformRequestsWithTargetSelectorObject(this, kOpenPrimarySelector, QVariant());
    loop.cancelPreviousPerformRequestsWithTargetSelectorObject(this, kOpenSecondarySelector, QVariant());
    if (!asset)
        return;
    if (asset->isTypeOfOrganizerDocument()) {
        const QString path = asset->fileURL();
        if (!path.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            platform::logLine(QStringLiteral("Organizer"), QStringLiteral("Failed to open %1").arg(path));
        // A document ends here even without a path or after a failed open; it is not renamed.
        return;
    }
    // Editing the master with Option belongs to the masters panel.
    if (currentApplicationEvent().isOnlyOptionKeyDown())
        return;
    renameSelectedOrganizerItem(m_organizerOutlineView);
}

} // namespace organizer
