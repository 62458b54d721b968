/*
 * Builds a project window's toolbar from a fixed set of items and shows those named by an ordered
 * list of identifiers. The items are made once, kept by identifier and reused; spaces are made
 * afresh for each place they appear. Changes to the list or the display mode end in one rebuild,
 * which empties the toolbar and fills it again from the list. Items with a view of their own send
 * their actions to the window controller, while a separate delegate hears of items inserted or
 * removed singly and of focus changes.
 */
#include "project/ProjectToolbar.h"

#include "controls/HVToolbarItem.h"
#include "controls/Popover.h"
#include "controls/SegmentedControl.h"
#include "controls/text/CurrentEvent.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectToolbarCustomization.h"
#include "project/ProjectToolbarImages.h"
#include "project/ShelfController.h"

#include <QActionEvent>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace project {

namespace {

// The buttons of the toolbar: identifier, label, tool tip, action, image.
struct ButtonItem {
    // Held by address: the table can be set up without reading the string, which is read when
    // makeItems follows the pointer.
    const QString* identifier;
    const char* label;
    const char* toolTip;
    const char* action;
    const char* image;
};

// Each row becomes one plain button in makeItems. A new row also needs its identifier in
// allowedItemIdentifiers, since the two lists are kept separately. Labels and tool tips are the
// keys given to the localization, and the order here does not affect the order in the toolbar.
const ButtonItem kButtonItems[] = {
    {&kToolbarAddItem, "Add", "Add new Organizer item", "addOrganizerItem:", "ToolbarAddTemplate"},
    {&kToolbarInsertItem, "Insert", "Insert a figure", "insertFigure:", "ToolbarInsertTemplate"},
    {&kToolbarListItem, "List", "Insert a list", "insertList:", "ToolbarListTemplate"},
    {&kToolbarMindMapItem, "Mind Map", "Insert a mind map", "insertMindmap:", "ToolbarMindMapTemplate"},
    {&kToolbarTableItem, "Table", "Insert a table", "insertTable:", "ToolbarTableTemplate"},
    {&kToolbarIndexCardItem, "Index Card", "Insert an index card", "insertIndexCard:", "ToolbarIndexCardTemplate"},
    {&kToolbarAlbumItem, "Album", "Insert an album", "insertAlbum:", "ToolbarAlbumTemplate"},
    {&kToolbarPinboardItem, "Pinboard", "Insert a pinboard", "insertPinboard:", "ToolbarPinboardTemplate"},
    {&kToolbarStackItem, "Stack", "Insert a stack", "insertStack:", "ToolbarStackTemplate"},
    {&kToolbarKanbanItem, "Kanban", "Insert a kanban board", "insertKanban:", "ToolbarKanbanTemplate"},
    {&kToolbarTabloidItem, "Tabloid", "Insert a tabloid", "insertTabloid:", "ToolbarTabloidTemplate"},
    {&kToolbarMatrixItem, "Matrix", "Insert a matrix", "insertMatrix:", "ToolbarMatrixTemplate"},
    {&kToolbarBackwardItem, "Back", "Go back", "goBackwardInHistory:", "ToolbarBackTemplate"},
    {&kToolbarForwardItem, "Forward", "Go forward", "goForwardInHistory:", "ToolbarForwardTemplate"},
    {&kToolbarBringForwardItem, "Bring Forward", "Bring Forward", "bringForward:", "ToolbarBringForward"},
    {&kToolbarSendBackwardItem, "Send Backward", "Send Backward", "sendBackward:", "ToolbarSendBackward"},
    {&kToolbarBringToFrontItem, "Bring to Front", "Bring to Front", "bringToFront:", "ToolbarBringToFront"},
    {&kToolbarSendToBackItem, "Send to Back", "Send to Back", "sendToBack:", "ToolbarSendToBack"},
    {&kToolbarLockItem, "Lock", "Lock", "lock:", "ToolbarLock"},
    {&kToolbarUnlockItem, "Unlock", "Unlock", "unlock:", "ToolbarUnlock"},
    {&kToolbarGroupItem, "Group", "Group", "group:", "ToolbarGroup"},
    {&kToolbarUngroupItem, "Ungroup", "Ungroup", "ungroup:", "ToolbarUngroup"},
    {&kToolbarFollowItem, "Follow", "Figures should follow the movements of the first selected figure",
     "toggleFollow:", "ToolbarFollow"},
    {&kToolbarBundleItem, "Bundle", "Bundle", "toggleBundle:", "ToolbarBundle"},
    // Projects menu.
    {&kToolbarProjectsItem, "Projects", "Switch to another project", "showProjectCenter:", "ToolbarProjectsTemplate"},
    // Share menu.
    {&kToolbarShareItem, "Share", "Share the project, idea spaces or figures", "share:", "ToolbarShareTemplate"},
};

// The drawing-tool segments in order: image and tool tip.
const std::pair<const char*, const char*> kDrawingToolSegments[] = {
    {"ToolbarToolsSelectTemplate", "Select"}, {"ToolbarToolsTextTemplate", "Text"},
    {"ToolbarToolsLine", "Line"},             {"ToolbarToolsFigureTemplate", "Figure"},
    {"ToolbarToolsBrushTemplate", "Brush"},
};

// The slider runs from 0 to 20, so it has 21 positions and starts at 20 / 2 = 10, the middle.
constexpr int kZoomSliderMaximum = 20;
constexpr int kShelfSegmentCount = 4;

// The default mode and the icon-and-label mode both end in the last case, text under the icon,
// which agrees with showItemLabels for items that have views.
Qt::ToolButtonStyle toolButtonStyleForDisplayMode(int mode)
{
    switch (mode) {
    case kToolbarDisplayModeIconOnly:
        return Qt::ToolButtonIconOnly;
    case kToolbarDisplayModeLabelOnly:
        return Qt::ToolButtonTextOnly;
    default:
        return Qt::ToolButtonTextUnderIcon;
    }
}

} // namespace

ToolbarZoomSlider::ToolbarZoomSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(0, kZoomSliderMaximum);
    setSingleStep(1);
    setPageStep(1);
    setFixedWidth(110);
}

// A left double-click is kept from QSlider and turned into the doubleClicked signal; other buttons
// get the usual handling.
void ToolbarZoomSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mouseDoubleClickEvent(event);
        return;
    }
    // The event's modifiers stay published as the current ones until this scope ends, so slots
    // called directly by the signal can read them.
    const controls::CurrentEventModifiersScope modifiers(event->modifiers());
    // Set just for the duration of the signal, so code run from it can tell a double-click from an
    // ordinary change of value.
    m_handlingDoubleClick = true;
    emit doubleClicked();
    m_handlingDoubleClick = false;
}

ProjectToolbar::ProjectToolbar(ProjectController* controller, QWidget* parent)
    : QToolBar(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("ProjectToolbar"));
    setWindowTitle(platform::localizedString("Toolbar"));
    setMovable(false);
    setFloatable(false);
    // Shown and hidden by the View menu's commands only.
    toggleViewAction()->setVisible(false);
    // Has to come before makeItems, which copies the toolbar's icon size to the organizer button.
    setIconSize(QSize(24, 24));
    makeItems();

    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("ToolbarContextMenu"));
    QAction* customize = m_contextMenu->addAction(platform::localizedString("Customize Toolbar…"));
    customize->setObjectName(QStringLiteral("CustomizeToolbar"));
    connect(customize, &QAction::triggered, this, &ProjectToolbar::runCustomizationPalette);
    // The permission is read each time the menu is about to open, so a later change of it needs no
    // update here.
    connect(m_contextMenu, &QMenu::aboutToShow, this,
            [this, customize] { customize->setEnabled(m_allowsUserCustomization); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { m_contextMenu->popup(mapToGlobal(point)); });

    // What the toolbar shows depends on where the keyboard focus is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus changes arrive for the whole application. Those in other windows are ignored, and
        // so is focus leaving the application, where the new widget is null.
        if (m_delegate && now && now->window() == window())
            m_delegate->validateControls();
    });

    // The items exist by now; rebuild looks them up by identifier and would skip those it cannot
    // find.
    m_identifiers = defaultItemIdentifiers();
    rebuild();
}

// Both item collections are deleted by hand here, as the items are created without a parent.
ProjectToolbar::~ProjectToolbar()
{
    // The items' views are children of the toolbar while they show: the
    // items let go of them first, then own them again.
    clear();
    qDeleteAll(m_spaceItems);
    qDeleteAll(m_items);
    delete m_customizationDialog.data();
}

// The identifiers that may be offered, including the two kinds of space. setItemIdentifiers does
// not consult this list; it accepts what makeItems has built.
QStringList ProjectToolbar::allowedItemIdentifiers()
{
    return {kToolbarOrganizerItem,   kToolbarAddItem,        kToolbarBackwardItem,     kToolbarForwardItem,
            kToolbarDrawingToolsItem, kToolbarInsertItem,    kToolbarListItem,         kToolbarMindMapItem,
            kToolbarTableItem,       kToolbarIndexCardItem,  kToolbarAlbumItem,        kToolbarPinboardItem,
            kToolbarStackItem,       kToolbarKanbanItem,     kToolbarTabloidItem,      kToolbarMatrixItem,
            kToolbarZoomItem,        kToolbarZoomSliderItem, kToolbarShelfItem,        kToolbarBringForwardItem,
            kToolbarSendBackwardItem,
            kToolbarBringToFrontItem, kToolbarSendToBackItem, kToolbarLockItem,        kToolbarUnlockItem,
            kToolbarGroupItem,       kToolbarUngroupItem,    kToolbarFollowItem,       kToolbarBundleItem,
            // Projects menu.
            kToolbarProjectsItem,
            // Share menu.
            kToolbarShareItem,
            kToolbarFlexibleSpaceItem, kToolbarSpaceItem};
}

// The flexible space appears twice, which is allowed because each occurrence gets an item of its
// own in rebuild.
QStringList ProjectToolbar::defaultItemIdentifiers()
{
    return {kToolbarOrganizerItem,    kToolbarAddItem,    kToolbarBackwardItem,      kToolbarForwardItem,
            kToolbarFlexibleSpaceItem, kToolbarDrawingToolsItem, kToolbarInsertItem, kToolbarFlexibleSpaceItem,
            kToolbarZoomItem,         kToolbarZoomSliderItem,
            // Share menu.
            kToolbarShareItem,
            kToolbarShelfItem};
}

// Spaces are the exception to two rules: they may repeat in the list, and they have no entry in
// m_items.
bool ProjectToolbar::isSpaceIdentifier(const QString& identifier)
{
    return identifier == kToolbarFlexibleSpaceItem || identifier == kToolbarSpaceItem;
}

// Runs once, from the constructor. It creates every item except the spaces, whether or not the
// toolbar shows it, so that the palette can offer hidden ones too.
void ProjectToolbar::makeItems()
{
    for (const ButtonItem& entry : kButtonItems) {
        auto* item = new platform::ToolbarItem(*entry.identifier);
        item->setLabel(platform::localizedString(entry.label));
        item->setToolTip(platform::localizedString(entry.toolTip));
        item->setAction(QString::fromLatin1(entry.action));
        item->setIcon(toolbarImageNamed(QString::fromLatin1(entry.image)));
        // Keyed by identifier, so a second row with the same one would replace the first in the
        // table.
        m_items.insert(item->itemIdentifier(), item);
    }

    // Shared setup for items that show a control instead of a plain button. Unlike the table's
    // buttons, they get the window controller as an explicit target. The item is returned so that
    // the caller can add an icon or a palette label.
    const auto addViewItem = [this](const QString& identifier, const char* label, const char* action,
                                    QWidget* view) {
        auto* item = new controls::HVToolbarItem(identifier);
        item->setLabel(platform::localizedString(label));
        item->setAction(QString::fromLatin1(action));
        item->setTarget(m_controller);
        item->setView(view);
        m_items.insert(identifier, item);
        return item;
    };

    m_organizerButton = new QToolButton;
    m_organizerButton->setCheckable(true);
    m_organizerButton->setAutoRaise(true);
    m_organizerButton->setIconSize(iconSize());
    // With a delayed popup a short click still toggles the organizer, and holding the button down
    // opens the menu. The menu starts out empty.
    m_organizerButton->setPopupMode(QToolButton::DelayedPopup);
    m_organizerButton->setMenu(new QMenu(m_organizerButton));
    addViewItem(kToolbarOrganizerItem, "Organizer", "toolbarToggleOrganizer:", m_organizerButton)
        ->setIcon(toolbarImageNamed(QStringLiteral("sidebar.leading")));

    m_drawingToolsControl = new controls::SegmentedControl;
    // The count comes from the table, 5 segments at present, and must be set before the loop,
    // which runs up to it and fills each segment by index.
    m_drawingToolsControl->setSegmentCount(int(std::size(kDrawingToolSegments)));
    for (int i = 0; i < m_drawingToolsControl->segmentCount(); ++i) {
        m_drawingToolsControl->setImageForSegment(toolbarImageNamed(QString::fromLatin1(kDrawingToolSegments[i].first)), i);
        m_drawingToolsControl->setToolTipForSegment(platform::localizedString(kDrawingToolSegments[i].second), i);
    }
    m_drawingToolsControl->setSelectedSegment(0);
    addViewItem(kToolbarDrawingToolsItem, "Tools", "activateDrawingTool:", m_drawingToolsControl)
        ->setIcon(toolbarImageNamed(QStringLiteral("ToolbarToolsSelectTemplate")));

    m_zoomPopUp = new QComboBox;
    m_zoomPopUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_zoomPopUp->setMinimumContentsLength(5);
    // The one entry to begin with: the text 100% carries the number 1 as its data.
    m_zoomPopUp->addItem(QStringLiteral("100%"), 1);
    addViewItem(kToolbarZoomItem, "Zoom", "takeZoomFrom:", m_zoomPopUp);

    m_zoomSlider = new ToolbarZoomSlider;
    m_zoomSlider->setValue(kZoomSliderMaximum / 2);
    platform::ToolbarItem* slider = addViewItem(kToolbarZoomSliderItem, "Zoom", "takeZoomFrom:", m_zoomSlider);
    // Both zoom items are labelled Zoom, so the slider needs a different name in the palette to be
    // told apart from the pop-up.
    slider->setPaletteLabel(platform::localizedString("Zoom Slider"));
    // The double-click sends the same action as the item, with the slider as sender. The slot runs
    // inside mouseDoubleClickEvent, while the flag and the modifiers are still set.
    connect(m_zoomSlider, &ToolbarZoomSlider::doubleClicked, slider,
            [slider, view = m_zoomSlider] { slider->sendActionFrom(view); });

    m_shelfControl = new controls::SegmentedControl;
    m_shelfControl->setSegmentCount(kShelfSegmentCount);
    addViewItem(kToolbarShelfItem, "Shelf", "toggleShelfModule:", m_shelfControl)
        ->setIcon(toolbarImageNamed(kInspectorShelfName));
}

// Makes a new item on each call because one action cannot stand at two places in a toolbar. The
// flexible kind takes up spare width, the other is fixed at 16 pixels.
platform::ToolbarItem* ProjectToolbar::makeSpaceItem(const QString& identifier)
{
    auto* item = new platform::ToolbarItem(identifier);
    auto* space = new QWidget;
    if (identifier == kToolbarFlexibleSpaceItem) {
        item->setLabel(platform::localizedString("Flexible Space"));
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        item->setLabel(platform::localizedString("Space"));
        space->setFixedWidth(16);
    }
    // The item owns the widget from here on, so deleting the item in rebuild or the destructor
    // deletes the widget too.
    item->setDefaultWidget(space);
    // Recorded so that the next rebuild can delete it.
    m_spaceItems.push_back(item);
    return item;
}

// Finds an item only while its identifier is in the current list; paletteItemWithIdentifier also
// finds hidden ones. Spaces give null in both, since they are not kept in m_items.
platform::ToolbarItem* ProjectToolbar::itemWithIdentifier(const QString& identifier) const
{
    return m_identifiers.contains(identifier) ? m_items.value(identifier) : nullptr;
}

// Places the popover at the item's button when the user default allows it, which it does if unset.
// The button is null when the item is hidden, or when label-only mode shows its menu form instead,
// as the toolbar then has no widget for that action.
void ProjectToolbar::showPopoverAtItem(controls::Popover* popover, const ProjectToolbar* toolbar,
                                       platform::ToolbarItem* item, QWidget* window)
{
    const bool atItem = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        QStringLiteral("Popover At ToolbarItem"), true);
    QWidget* button = atItem && item && toolbar ? toolbar->widgetForAction(item) : nullptr;
    popover->showBelowButtonOrAtPointerInWindow(button, window);
}

platform::ToolbarItem* ProjectToolbar::paletteItemWithIdentifier(const QString& identifier) const
{
    return m_items.value(identifier);
}

// Replaces the whole list, dropping unknown identifiers and repeats of anything but spaces. For
// example, Add, Space, Add, Space becomes Add, Space, Space. The delegate is not told, unlike with
// single insertions and removals.
void ProjectToolbar::setItemIdentifiers(const QStringList& identifiers)
{
    QStringList accepted;
    for (const QString& identifier : identifiers) {
        const bool known = isSpaceIdentifier(identifier) || m_items.contains(identifier);
        if (known && (isSpaceIdentifier(identifier) || !accepted.contains(identifier)))
            accepted.append(identifier);
    }
    m_identifiers = accepted;
    rebuild();
}

// Ignores an unknown identifier, and one already shown unless it is a space.
void ProjectToolbar::insertItemWithItemIdentifierAtIndex(const QString& identifier, int index)
{
    const bool known = isSpaceIdentifier(identifier) || m_items.contains(identifier);
    if (!known || (!isSpaceIdentifier(identifier) && m_identifiers.contains(identifier)))
        return;
    // Told before the list changes, so the delegate can still prepare the item before it is shown.
    if (m_delegate)
        m_delegate->toolbarWillAddItem(identifier);
    // An index out of range goes to the nearest end: with 12 items, 99 inserts at 12, after the
    // last, and -1 inserts at 0.
    m_identifiers.insert(std::clamp(index, 0, int(m_identifiers.size())), identifier);
    rebuild();
}

void ProjectToolbar::removeItemAtIndex(int index)
{
    if (index < 0 || index >= m_identifiers.size())
        return;
    const QString identifier = m_identifiers.takeAt(index);
    rebuild();
    // Told after the rebuild, so the delegate finds the item gone from the toolbar. The identifier
    // was copied out of the list beforehand.
    if (m_delegate)
        m_delegate->toolbarDidRemoveItem(identifier);
}

void ProjectToolbar::setDisplayMode(int mode)
{
    // The range check relies on the default mode having the lowest value and label-only the
    // highest. Setting the present mode again neither rebuilds nor emits the signal.
    if (mode < kToolbarDisplayModeDefault || mode > kToolbarDisplayModeLabelOnly || mode == m_displayMode)
        return;
    m_displayMode = mode;
    rebuild();
    emit displayModeChanged(mode);
}

// The one place that puts actions into the toolbar. The list in m_identifiers is its input, so
// callers change that first.
void ProjectToolbar::rebuild()
{
    clear();
    // The old spaces are set aside so that makeSpaceItem collects the new ones in an empty list.
    // They are deleted at the end, when the toolbar no longer shows them.
    const std::vector<platform::ToolbarItem*> oldSpaces = std::move(m_spaceItems);
    m_spaceItems.clear();
    setToolButtonStyle(toolButtonStyleForDisplayMode(m_displayMode));
    for (const QString& identifier : std::as_const(m_identifiers)) {
        platform::ToolbarItem* item = isSpaceIdentifier(identifier) ? makeSpaceItem(identifier) : m_items.value(identifier);
        if (!item)
            continue;
        // In label-only mode an item with a menu form is represented by that action, because its
        // view has no text-only look. Items without one are shown as they are.
        QAction* shown = item;
        if (m_displayMode == kToolbarDisplayModeLabelOnly && item->menuFormRepresentation())
            shown = item->menuFormRepresentation();
        addAction(shown);
    }
    qDeleteAll(oldSpaces);
    showItemLabels();
}

// The tool button style does not reach the items with views, so their labels are switched here,
// for hidden items as well.
void ProjectToolbar::showItemLabels()
{
    const bool labels = m_displayMode == kToolbarDisplayModeDefault || m_displayMode == kToolbarDisplayModeIconAndLabel;
    for (platform::ToolbarItem* item : std::as_const(m_items))
        if (auto* viewItem = qobject_cast<controls::HVToolbarItem*>(item))
            viewItem->setShowsLabel(labels);
}

// The base class has to run first: it creates the button that widgetForAction looks up for the
// added action.
void ProjectToolbar::actionEvent(QActionEvent* event)
{
    QToolBar::actionEvent(event);
    // A menu form with a submenu opens it on a click.
    if (event->type() == QEvent::ActionAdded)
        if (auto* item = qobject_cast<platform::MenuItem*>(event->action()); item && item->submenu())
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(item)))
                button->setPopupMode(QToolButton::InstantPopup);
}

// Checks the permission again, since it can be called without the context menu. The dialog is made
// on first use and reused afterwards; open returns at once without waiting for the user.
void ProjectToolbar::runCustomizationPalette()
{
    if (!m_allowsUserCustomization)
        return;
    if (!m_customizationDialog)
        m_customizationDialog = new ProjectToolbarCustomizationDialog(this);
    m_customizationDialog->open();
    m_customizationDialog->raise();
}

ProjectController* ProjectToolbar::delegate() const
{
    return m_delegate;
}

// May be null; the places that call the delegate check for that.
void ProjectToolbar::setDelegate(ProjectController* delegate)
{
    m_delegate = delegate;
}

ProjectToolbarCustomizationDialog* ProjectToolbar::customizationDialog() const
{
    return m_customizationDialog;
}

void ProjectToolbar::validateVisibleItems()
{
    // The namespace is needed, as the plain name would find this method and not the platform's
    // function.
    platform::validateVisibleItems(this);
}

} // namespace project
