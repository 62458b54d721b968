/*
 * Runs the two content panes of a project window: each shows an idea space, document or folder
 * through its own sub-controller, or a placeholder when empty. Jumps end in
 * gotoJumpTargetInPrimaryView, which keeps or replaces the pane's controller, makes that pane the
 * active one and hands on the tool and the target. The host supplies the project, so most work
 * depends on projectOpening having set it and stops once projectClosing clears it. In between, the
 * layout and the shown items are restored from the project's session attributes and written back
 * on saving.
 */
#include "project/ContentController.h"

#include "controls/ClipView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/SubContentPlaceholderView.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "project/ContentSplitView.h"
#include "project/FolderContentController.h"
#include "project/IdeaSpaceContentController.h"
#include "project/OrganizerFileContentController.h"
#include "project/SubContentController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace project {

namespace {

const QString kJournalOnOpenCreatesNewKey = QStringLiteral("Journal OnOpen Creates New If Default Set");
const QString kRestoreSecondaryKey = QStringLiteral("If OnOpen Not LastOpened Restore Secondary");

// Each side of the splitter is a fixed container, so views can be swapped inside it while index 0
// stays the primary pane and index 1 the secondary.
QWidget* makePaneContainer()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return pane;
}

// The container counts as lying within itself. A null on either side gives false, so callers can
// pass the view of an empty pane unchecked.
bool liesWithin(const QWidget* view, const QWidget* container)
{
    return view && container && (view == container || container->isAncestorOf(view));
}

} // namespace

ContentController::ContentController(QObject* parent) : QObject(parent)
{
    m_factory = [](ContentPaneKind kind) -> SubContentController* {
        if (kind == ContentPaneKind::IdeaSpace)
            return IdeaSpaceContentController::defaultViewController();
        if (kind == ContentPaneKind::OrganizerDocument)
            return OrganizerFileContentController::defaultViewController();
        if (kind == ContentPaneKind::Folder)
            return FolderContentController::defaultViewController();
        return nullptr;
    };

    m_splitView = new ContentSplitView;
    m_primaryPlaceholder = new controls::SubContentPlaceholderView;
    m_secondaryPlaceholder = new controls::SubContentPlaceholderView;
    // Both containers must be in the splitter before installPaneView runs, because it finds them
    // by index.
    m_splitView->addWidget(makePaneContainer());
    m_splitView->addWidget(makePaneContainer());
    installPaneView(true, m_primaryPlaceholder);
    installPaneView(false, m_secondaryPlaceholder);
    m_splitView->setCollapsible(0, false);
    m_splitView->setCollapseHandler([this] { collapseSplit(); });
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] { splitViewDidResizeSubviews(); });

    // This is the user's general setting; projectOpening replaces it when the project's session
    // holds an orientation of its own.
    m_splitView->setVertical(platform::UserDefaults::standardUserDefaults().boolForKey(
        tavlocore::kTXPreferencesGeneralSecondaryViewIsVertical));
    hideSecondaryView(nullptr);
    m_primaryPlaceholder->setDisplayMessage(platform::localizedString("Select an Organizer Item to Display"));
    m_secondaryPlaceholder->setDisplayMessage(platform::localizedString("Option-Click an Organizer Item to Display"));
}

// The observers go first because their handlers capture this object. The controllers go before the
// split view, whose widget tree holds their views. The split view is a guarded pointer: if a
// parent widget has already deleted it, the last delete acts on null and does nothing.
ContentController::~ContentController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    stopObservingLibrary();
    delete m_primaryController;
    delete m_secondaryController;
    delete m_splitView.data();
}

ContentController* ContentController::defaultViewController(QObject* parent)
{
    return new ContentController(parent);
}

QWidget* ContentController::view() const
{
    return m_splitView;
}

// Takes effect the next time a pane needs a new controller; those already showing stay. With an
// empty factory, panes fall back to their placeholder.
void ContentController::setSubContentControllerFactory(SubContentControllerFactory factory)
{
    m_factory = std::move(factory);
}

// An alias takes the kind of its target, so an alias to a folder gives Folder. No asset, an alias
// without a target and other asset types give None, which leaves the pane with its placeholder.
ContentPaneKind ContentController::paneKindForAsset(const tavlocore::TXAssetPointer& asset)
{
    tavlocore::TXAssetPointer shown = asset;
    if (shown && shown->isTypeOfOrganizerAlias())
        shown = shown->aliasTargetAsset();
    if (!shown)
        return ContentPaneKind::None;
    if (shown->isTypeOfOrganizerIdeaSpace())
        return ContentPaneKind::IdeaSpace;
    if (shown->isTypeOfOrganizerDocument())
        return ContentPaneKind::OrganizerDocument;
    if (shown->isTypeOfOrganizerFolder())
        return ContentPaneKind::Folder;
    return ContentPaneKind::None;
}

// Returns a reference to the member itself, so a caller can put another controller in its place.
SubContentController*& ContentController::controllerField(bool primary)
{
    return primary ? m_primaryController : m_secondaryController;
}

controls::SubContentPlaceholderView* ContentController::placeholder(bool primary) const
{
    return primary ? m_primaryPlaceholder : m_secondaryPlaceholder;
}

QWidget* ContentController::paneContainer(bool primary) const
{
    return m_splitView->widget(primary ? 0 : 1);
}

// Empties the pane before adding the view, so a pane holds at most one laid-out view. A null view
// leaves it empty.
void ContentController::installPaneView(bool primary, QWidget* view)
{
    QWidget* pane = paneContainer(primary);
    QLayout* layout = pane->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // The old view stays a hidden child; its owner deletes it.
        if (QWidget* old = item->widget())
            old->hide();
        // takeAt hands over the layout item but not the widget, so this delete leaves the old view
        // alive.
        delete item;
    }
    if (!view)
        return;
    layout->addWidget(view);
    view->show();
}

// Life cycle ----------------------------------------------------------------

void ContentController::observeLibrary()
{
    // Dropping the earlier registration first keeps one removal handler at most, even when
    // observing starts again.
    stopObservingLibrary();
    const auto current = project();
    platform::NotificationCenter* center = current ? current->notificationCenter() : nullptr;
    if (!center)
        return;
    // Remembered so that the registration can be removed from the same project later, whatever the
    // host then returns. The reference is weak and does not keep the project alive.
    m_observedProject = current;
    center->addObserver(this, tavlocore::kTXAssetLibraryRemovedAsset, nullptr,
                        [this](const platform::Notification& note) { assetRemoved(note); });
}

void ContentController::stopObservingLibrary()
{
    // The centre is the project's: when the project is gone, so is the registration.
    if (const auto observed = m_observedProject.lock()) {
        if (platform::NotificationCenter* center = observed->notificationCenter())
            center->removeObserver(this, tavlocore::kTXAssetLibraryRemovedAsset, nullptr);
    }
    m_observedProject.reset();
}

// Restores the panes in a fixed order: orientation, visibility of the secondary pane, the
// primary's item, the secondary's item, divider, selection. The host is stored first because
// project() asks it. Without a project the method ends early and no mouse handler is registered.
void ContentController::projectOpening(ContentHost* host)
{
    m_host = host;
    observeLibrary();
    const auto current = project();
    if (!current)
        return;
    if (host->isJournalActive())
        m_primaryPlaceholder->setDisplayMessage(platform::localizedString(
            "Select a Journal entry or press the Add toolbar button to create a new Journal entry"));

    const QVariant vertical = current->sessionAttributeForKey(kContentSecondaryViewVerticalKey);
    QVariant secondaryVisible = current->sessionAttributeForKey(kContentSecondaryViewVisibleKey);
    // An orientation missing from the session leaves the one set in the constructor.
    if (vertical.isValid() && vertical.toBool() != m_splitView->isVertical())
        m_splitView->setVertical(!m_splitView->isVertical());

    QString secondaryUUID = current->sessionAttributeForKey(kContentSecondaryAssetUUIDKey).toString();
    const QString lastPrimaryUUID = current->sessionAttributeForKey(kContentPrimaryAssetUUIDKey).toString();
    QString primaryUUID;
    const int onOpen = current->onOpen();
    tavlocore::TXOrganizerItemManager* manager = current->organizerItemManager();
    // Picks the primary's item by the project's opening choice: 0 the one shown last, 1 the first
    // drawing, 2 the home asset. Choice 3 is carried out by the host and sets no UUID here.
    switch (onOpen) {
    case 0:
        primaryUUID = lastPrimaryUUID;
        break;
    case 1:
        if (const auto first = manager ? manager->firstDrawingAsset() : nullptr)
            primaryUUID = first->uuid();
        break;
    case 2:
        primaryUUID = current->homeAssetUUID();
        break;
    case 3:
        host->gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(
            platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kJournalOnOpenCreatesNewKey, true),
            false);
        break;
    default:
        break;
    }
    if (onOpen != 0) {
        // With any choice but 0, the stored visibility counts only when the preference allows it.
        // The emptied variant skips the toggle below and later reads as false, so no secondary
        // item is opened either.
        if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kRestoreSecondaryKey, false))
            secondaryVisible = QVariant();
        if (primaryUUID.isEmpty())
            primaryUUID = lastPrimaryUUID;
    }
    if (secondaryVisible.isValid() && secondaryVisible.toBool() != isSecondaryViewVisible())
        toggleSecondaryView(nullptr);

    const auto library = current->assetLibrary();
    // A stored item may have left the library since the last save; clearing its UUID here avoids a
    // jump to nothing.
    if (!primaryUUID.isEmpty() && !library->assetWithUUID(primaryUUID))
        primaryUUID.clear();
    if (!secondaryUUID.isEmpty() && !library->assetWithUUID(secondaryUUID))
        secondaryUUID.clear();

    const bool showsSecondary = secondaryVisible.toBool();
    bool primaryJump = false;
    // Without a primary UUID, the host's current selection is used, unless the secondary pane is
    // about to show an item. In that case the primary keeps its placeholder and primaryJump stays
    // false.
    if (!primaryUUID.isEmpty()) {
        primaryJump = true;
    } else if (!(!secondaryUUID.isEmpty() && showsSecondary)) {
        if (const auto selected = host->currentlySelectedOrganizerAsset())
            primaryUUID = selected->uuid();
        primaryJump = !primaryUUID.isEmpty();
    }
    if (primaryJump)
        host->gotoJumpTargetInPrimaryView(tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(primaryUUID),
                                          true);

    if (showsSecondary) {
        if (!secondaryUUID.isEmpty())
            host->gotoJumpTargetInPrimaryView(
                tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(secondaryUUID), false);
        // The divider is placed once the secondary pane is showing and its item has been
        // requested.
        restoreSplitterPosition();
    }
    // Selecting after both jumps leaves the organizer selection on the primary's item, not on the
    // secondary's.
    if (primaryJump)
        host->selectOrganizerAssetWithUUID(primaryUUID);

    // Lets a click in either pane make it the active one; projectClosing removes this
    // registration.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kContentApplicationLeftMouseDownNotification, nullptr,
        [this](const platform::Notification& note) { applicationLeftMouseDown(note); });
}

// Keeps the divider at the same share of the split view when its size has changed. Position 300 of
// 1200 is a quarter, so an extent of 800 gives 200. An unchanged size or a stored overall of 0
// returns the position as it is, and fractions are cut off.
int ContentController::scaledSplitterPosition(int position, int overall, double extent)
{
    const int whole = static_cast<int>(extent);
    if (overall > 0 && whole != overall)
        position = static_cast<int>(static_cast<float>(position) / static_cast<float>(overall)
                                    * static_cast<float>(whole));
    return position;
}

void ContentController::restoreSplitterPosition()
{
    const auto current = project();
    if (!current)
        return;
    const int extent = extentAlongSplitAxis(m_splitView);
    // Attributes that were never stored read as 0, and a position of 0 leaves the divider where it
    // is.
    const int position = scaledSplitterPosition(current->sessionAttributeForKey(kContentSplitterPositionKey).toInt(),
                                                current->sessionAttributeForKey(kContentOverallKey).toInt(), extent);
    if (position > 0) {
        m_splitView->setPositionOfDividerAtIndex(position, 0);
        m_splitView->setPositionOfDividerAtIndex(position, 0);
    }
}

// Vertical here means panes side by side, so the divider moves along the width; with stacked panes
// it moves along the height.
int ContentController::extentAlongSplitAxis(const QWidget* widget) const
{
    if (!widget)
        return 0;
    return m_splitView->isVertical() ? widget->width() : widget->height();
}

// Writes the session attributes that projectOpening reads back. A closed project is left alone, so
// this has to run while the project is still open.
void ContentController::prepareForProjectSave()
{
    const auto current = project();
    if (!current || current->isClosed())
        return;
    current->setSessionAttributeForKey(isSecondaryViewVisible(), kContentSecondaryViewVisibleKey);
    current->setSessionAttributeForKey(m_splitView->isVertical(), kContentSecondaryViewVerticalKey);
    // While the secondary pane is hidden there is no divider to measure, so the last stored
    // position and size stay. The two are stored together because scaledSplitterPosition needs
    // both.
    if (isSecondaryViewVisible()) {
        const int position = extentAlongSplitAxis(primarySubContentView());
        const int overall = extentAlongSplitAxis(m_splitView);
        if (position > 0) {
            current->setSessionAttributeForKey(position, kContentSplitterPositionKey);
            current->setSessionAttributeForKey(overall, kContentOverallKey);
        }
    }
    tavlocore::TXOrganizerItemManager* manager = current->organizerItemManager();
    // An empty pane, an asset without a UUID or one in the trash stores nothing, and the key keeps
    // its earlier value.
    auto store = [&](const tavlocore::TXAssetPointer& asset, const QString& key) {
        if (asset && !asset->uuid().isEmpty() && !(manager && manager->isAssetInTrash(asset)))
            current->setSessionAttributeForKey(asset->uuid(), key);
    };
    store(primarySubContentAsset(), kContentPrimaryAssetUUIDKey);
    store(secondarySubContentAsset(), kContentSecondaryAssetUUIDKey);
}

// The order matters: the state is saved before the panes are emptied, as afterwards there would be
// no assets to record, and the host is cleared last because both the saving and the emptying reach
// the project and the controls through it.
void ContentController::projectClosing()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this, kContentApplicationLeftMouseDownNotification,
                                                                 nullptr);
    prepareForProjectSave();
    stopObservingLibrary();
    gotoJumpTargetInPrimaryView(std::nullopt, true);
    gotoJumpTargetInPrimaryView(std::nullopt, false);
    m_primaryActiveTool.reset();
    m_secondaryActiveTool.reset();
    m_host = nullptr;
}

// Showing a target ------------------------------------------------------------

void ContentController::gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>& target,
                                                    bool primary)
{
    // An action jump goes to whichever pane is active, regardless of `primary`, and changes no
    // item. With an empty active pane it is dropped.
    if (target && target->isActionJump()) {
        if (SubContentController* active = activeSubContentController())
            active->gotoJumpTarget(*target);
        return;
    }
    if (!primary && target && !isSecondaryViewVisible()) {
        // The jump fills the pane; opening the primary's item there first
        // would load it for nothing and enter it into the history after
        // this target.
        m_showingSecondaryForJump = true;
        toggleSecondaryView(nullptr);
        m_showingSecondaryForJump = false;
    }

    const auto library = assetLibrary();
    // A missing target, a missing library and an unknown UUID all end as a null asset, which
    // clears the pane.
    const tavlocore::TXAssetPointer asset =
        target && library ? library->assetWithUUID(target->organizerItemAssetUUID()) : nullptr;
    SubContentController*& field = controllerField(primary);
    SubContentController* current = field;
    // Tools are remembered per pane, not per controller, so a newly made controller takes over the
    // tool of the one it replaces.
    const ToolPointer tool = activeToolForPrimary(primary);

    // Clearing a pane that shows no asset returns here, before the active pane changes or the
    // inspector is refreshed.
    if (!target && (!current || !current->asset()))
        return;

    SubContentController* next = current;
    // For the item already shown, the controller and its asset stay untouched; just the active
    // pane, the tool and the target are applied.
    const bool sameItem = asset && current && current->asset() && current->asset()->isEqual(*asset);
    if (!sameItem) {
        const ContentPaneKind needed = paneKindForAsset(asset);
        // A controller of the right kind is reused: going from one folder to another keeps it,
        // going from a folder to an idea space replaces it.
        const bool replace = !current || needed == ContentPaneKind::None || current->paneKind() != needed;
        QWidget* focus = current && current->isViewLoaded() && current->view()->window()
                             ? current->view()->window()->focusWidget()
                             : nullptr;
        // Noted before anything is detached, because hiding the old view can move the focus away.
        // The new content gets it back further down.
        const bool hadFocus = current && current->isViewLoaded() && liesWithin(focus, current->view());
        if (current) {
            // The old asset is let go even when the controller is reused, so the next item always
            // starts from an empty controller.
            current->setAsset(nullptr);
            current->setContentController(nullptr);
            current->setActiveTool(nullptr);
        }
        bool isNew = false;
        if (replace) {
            if (current) {
                // The placeholder fills the pane until a new view is installed, and stays if none
                // is made. The field is cleared before the factory runs, so the accessors no
                // longer return the outgoing controller. Its deletion waits for the event loop,
                // which lets a jump started from its own code finish first.
                installPaneView(primary, placeholder(primary));
                field = nullptr;
                current->deleteLater();
            }
            next = needed == ContentPaneKind::None || !m_factory ? nullptr : m_factory(needed);
            isNew = next != nullptr;
            if (next)
                next->setParent(this);
        }
        if (next) {
            next->setContentController(this);
            if (isNew) {
                // A new view is put into the pane before its asset is set. A reused one is already
                // there, so its clip view is told of a bounds change instead.
                installPaneView(primary, next->view());
            } else if (auto* zoom = qobject_cast<controls::HVZoomScrollView*>(next->view())) {
                if (controls::ClipView* clip = zoom->contentView())
                    clip->viewBoundsChanged(platform::Notification{QStringLiteral("Nothing"), nullptr, {}});
            }
            next->setAsset(asset);
        }
        field = next;
        // Comes after the field is updated, so the host's control and inspector refresh sees the
        // new controller.
        setPrimarySubContentIsActive(primary);
        if (hadFocus && next) {
            if (QWidget* content = next->actualContentView())
                content->setFocus(Qt::OtherFocusReason);
        }
    } else {
        setPrimarySubContentIsActive(primary);
    }

    // The pane was cleared or its asset has no content view: the placeholder is showing and there
    // is no one to receive a tool or target.
    if (!next)
        return;
    // Without a remembered tool the host is asked to activate the selection tool instead of
    // passing null to the controller.
    if (!tool) {
        if (m_host)
            m_host->activateSelectionTool();
    } else {
        next->setActiveTool(tool);
    }
    // The target comes last, when the controller already has its asset and tool.
    if (target)
        next->gotoJumpTarget(*target);
}

// Tools -------------------------------------------------------------------------

void ContentController::setActiveToolForPrimarySecondary(const ToolPointer& primary, const ToolPointer& secondary)
{
    // Stored even when a pane is empty, so that a controller created later starts with this tool.
    m_primaryActiveTool = primary;
    m_secondaryActiveTool = secondary;
    if (m_primaryController)
        m_primaryController->setActiveTool(primary);
    if (m_secondaryController)
        m_secondaryController->setActiveTool(secondary);
}

ContentController::ToolPointer ContentController::activeToolForPrimary(bool primary) const
{
    return primary ? m_primaryActiveTool : m_secondaryActiveTool;
}

// Panes -------------------------------------------------------------------------

void ContentController::switchActiveView(QObject*)
{
    if (!canSwitchActiveView())
        return;
    setPrimarySubContentIsActive(!m_primarySubContentIsActive);
    // Keyboard focus follows the active pane. The flag has just been flipped, so this picks the
    // newly active view.
    if (QWidget* view = m_primarySubContentIsActive ? primarySubContentView() : secondarySubContentView())
        view->setFocus(Qt::OtherFocusReason);
}

void ContentController::showSecondaryView(QObject*)
{
    if (isSecondaryViewVisible())
        return;
    m_splitView->setSubviewHidden(1, false);
    splitViewDidResizeSubviews();
    // An idea space in the primary pane is opened in the secondary as well, so both show the same
    // item at first; for other kinds the new pane keeps its placeholder. A jump that opened the
    // pane brings its own item and skips this.
    if (m_host && !m_showingSecondaryForJump && m_primaryController
        && m_primaryController->paneKind() == ContentPaneKind::IdeaSpace) {
        if (const auto asset = primarySubContentAsset())
            m_host->gotoJumpTargetInPrimaryView(
                tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(asset->uuid()), false);
    }
}

void ContentController::hideSecondaryView(QObject*)
{
    // With the pane hidden but the primary not active, the rest still runs to bring the active
    // flag back.
    if (!isSecondaryViewVisible() && m_primarySubContentIsActive)
        return;
    // Clearing needs no visible pane and never opens one. It can make the secondary pane active,
    // which is why the primary is made active again only after this call.
    gotoJumpTargetInPrimaryView(std::nullopt, false);
    m_splitView->setSubviewHidden(1, true);
    splitViewDidResizeSubviews();
    if (QWidget* view = primarySubContentView())
        view->setFocus(Qt::OtherFocusReason);
    setPrimarySubContentIsActive(true);
    if (m_host) {
        if (const auto asset = primarySubContentAsset(); asset && !asset->uuid().isEmpty())
            m_host->selectOrganizerAssetWithUUID(asset->uuid());
    }
}

void ContentController::toggleSecondaryView(QObject*)
{
    if (isSecondaryViewVisible())
        hideSecondaryView(nullptr);
    else
        showSecondaryView(nullptr);
}

void ContentController::toggleSecondaryViewOrientation(QObject*)
{
    m_splitView->setVertical(!m_splitView->isVertical());
    // Stored as the user's general setting, which new controllers start from; the project's own
    // orientation is written by prepareForProjectSave.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(
        m_splitView->isVertical(), tavlocore::kTXPreferencesGeneralSecondaryViewIsVertical);
}

// Asked of the splitter each time instead of being kept in a flag, so it cannot drift from what is
// on screen.
bool ContentController::isSecondaryViewVisible() const
{
    return !m_splitView->isSubviewCollapsed(1);
}

// A pane with just its placeholder has no content view, so switching needs an item controller on
// both sides.
bool ContentController::canSwitchActiveView() const
{
    return isSecondaryViewVisible() && primarySubContentView() && secondarySubContentView();
}

bool ContentController::isSecondaryViewSideBySide() const
{
    return m_splitView->isVertical();
}

// Titles name what the command would do next: with side by side panes the item reads "Set
// Secondary View Below". Actions not listed here stay enabled; a null item is refused.
bool ContentController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    const QString action = item->action();
    if (action == QLatin1String("switchActiveView:"))
        return canSwitchActiveView();
    if (action == QLatin1String("toggleSecondaryView:")) {
        item->setTitle(isSecondaryViewVisible() ? platform::localizedString("Hide Secondary View")
                                                : platform::localizedString("Show Secondary View"));
        return true;
    }
    if (action == QLatin1String("toggleSecondaryViewOrientation:")) {
        item->setTitle(isSecondaryViewSideBySide() ? platform::localizedString("Set Secondary View Below")
                                                   : platform::localizedString("Set Secondary View On Side"));
        return isSecondaryViewVisible();
    }
    return true;
}

// A pane collapsed at the splitter takes the same path as the command, so its item is released and
// the primary becomes active.
void ContentController::collapseSplit()
{
    hideSecondaryView(nullptr);
}

void ContentController::splitViewDidResizeSubviews()
{
    // Runs after every show, hide and divider move, keeping the host's button in step with the
    // pane.
    if (m_host)
        m_host->setSplitterButtonState(isSecondaryViewVisible());
}

// Notifications -----------------------------------------------------------------

void ContentController::assetRemoved(const platform::Notification& notification)
{
    // The address is just compared with the shown assets and never dereferenced, so it does not
    // matter what type the notification carries.
    const void* removed = notification.object;
    if (!removed)
        return;
    if (const auto asset = primarySubContentAsset(); asset && asset.get() == removed)
        gotoJumpTargetInPrimaryView(std::nullopt, true);
    if (const auto asset = secondarySubContentAsset(); asset && asset.get() == removed) {
        gotoJumpTargetInPrimaryView(std::nullopt, false);
        // Clearing the pane left the secondary active; hiding it also hands the active state back
        // to the primary.
        hideSecondaryView(nullptr);
    }
}

void ContentController::applicationLeftMouseDown(const platform::Notification& notification)
{
    if (!isSecondaryViewVisible())
        return;
    const auto* event = notification.objectAs<QMouseEvent>();
    QWidget* top = m_splitView->window();
    if (!event || !top)
        return;
    // The event's position is read in the window's coordinates and mapped into the split view
    // before looking for the child under it.
    const QPoint local = m_splitView->mapFrom(top, event->position().toPoint());
    QWidget* hit = m_splitView->childAt(local);
    // A click on a placeholder, on the divider or outside the split view lies in neither content
    // view and changes nothing. A click in the pane that is already active skips the refresh of
    // controls and inspector.
    if (liesWithin(hit, primarySubContentView())) {
        if (!m_primarySubContentIsActive)
            setPrimarySubContentIsActive(true);
    } else if (liesWithin(hit, secondarySubContentView())) {
        if (m_primarySubContentIsActive)
            setPrimarySubContentIsActive(false);
    }
}

void ContentController::setPrimarySubContentIsActive(bool active)
{
    // Set before the host is called, so anything it asks back about the active pane already gets
    // the new answer. The divider handles are repainted for the same change.
    m_primarySubContentIsActive = active;
    if (m_host) {
        m_host->validateControls();
        m_host->refreshInspectorWithInspectableController(nullptr);
    }
    for (QSplitterHandle* handle : m_splitView->findChildren<QSplitterHandle*>())
        handle->update();
}

// Accessors ---------------------------------------------------------------------

SubContentController* ContentController::activeSubContentController() const
{
    // Null while the active pane shows its placeholder, so callers must check it.
    return m_primarySubContentIsActive ? m_primaryController : m_secondaryController;
}

QWidget* ContentController::activeSubContentView() const
{
    return m_primarySubContentIsActive ? primarySubContentView() : secondarySubContentView();
}

QWidget* ContentController::primarySubContentView() const
{
    return m_primaryController ? m_primaryController->view() : nullptr;
}

QWidget* ContentController::secondarySubContentView() const
{
    return m_secondaryController ? m_secondaryController->view() : nullptr;
}

tavlocore::TXAssetPointer ContentController::activeSubContentAsset() const
{
    const SubContentController* active = activeSubContentController();
    return active ? active->asset() : nullptr;
}

tavlocore::TXAssetPointer ContentController::primarySubContentAsset() const
{
    return m_primaryController ? m_primaryController->asset() : nullptr;
}

tavlocore::TXAssetPointer ContentController::secondarySubContentAsset() const
{
    return m_secondaryController ? m_secondaryController->asset() : nullptr;
}

// Null before projectOpening and after projectClosing, since the project is always asked of the
// host and not held here.
std::shared_ptr<tavlocore::TXProject> ContentController::project() const
{
    return m_host ? m_host->contentProject() : nullptr;
}

// The shared hold on the project ends when this returns, so a caller that keeps the raw pointer
// must keep the project alive itself.
tavlocore::TXOrganizerItemManager* ContentController::organizerItemManager() const
{
    const auto current = project();
    return current ? current->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> ContentController::assetLibrary() const
{
    const auto current = project();
    return current ? current->assetLibrary() : nullptr;
}

} // namespace project
