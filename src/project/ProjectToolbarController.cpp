/*
 * Ties a project window's toolbar to its controller: it creates the toolbar, fills it from the
 * stored configuration, writes user edits back and decides which items are enabled. installToolbar
 * has to come first, since updateToolbar does nothing without a toolbar and falls back on the
 * configuration recorded at installation. Edits reported by the toolbar arrive through the
 * delegate methods, which queue a save and, for an added item, a validation on the run loop.
 * Validation itself is split into a request that can be repeated cheaply and a pass that refreshes
 * the menu forms, the side panes and the toolbar together. The accessors at the end give a control
 * only while its item is on the toolbar.
 */
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/ToolActivation.h"
#include "controls/SegmentedControl.h"
#include "hvcore/Version.h"
#include "organizer/OrganizerController.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/RunLoop.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectDocument.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectToolbarImages.h"
#include "project/ProjectWindow.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QMenu>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// These two keys are shared by the recorded default, the saved map and the restoring code, so
// changing one makes configurations already stored lose that part.
const QString kItemIdentifiersKey = QStringLiteral("TB Item Identifiers");
const QString kDisplayModeKey = QStringLiteral("TB Display Mode");
// Only the configuration of the current version stays from this one on.
constexpr int kFirstVersionKeepingOneConfiguration = 16;
// Counts the current version too: with major version 16 the keys for 16, 15, 14, 13 and 12 are
// tried.
constexpr int kRestoredVersionCount = 5;

// Gives the list the generic form in which it is stored; identifiersIn turns it back.
QVariantList variantList(const QStringList& strings)
{
    QVariantList list;
    for (const QString& string : strings)
        list.append(string);
    return list;
}

// Entries that are not strings are dropped, and a value that is no list gives an empty result.
// Unknown identifiers pass through here and are left out later by setItemIdentifiers.
QStringList identifiersIn(const QVariant& value)
{
    QStringList identifiers;
    for (const QVariant& entry : value.toList())
        if (entry.metaType() == QMetaType::fromType<QString>())
            identifiers.append(entry.toString());
    return identifiers;
}

// The collection items' menu forms: identifier and the canvas's action.
const std::pair<const QString*, const char*> kCollectionMenuForms[] = {
    {&kToolbarListItem, "createList:"},       {&kToolbarMindMapItem, "createMindmap:"},
    {&kToolbarTableItem, "createTable:"},     {&kToolbarIndexCardItem, "createIndexCard:"},
    {&kToolbarAlbumItem, "createAlbum:"},     {&kToolbarPinboardItem, "createPinboard:"},
    {&kToolbarStackItem, "createStack:"},     {&kToolbarKanbanItem, "createKanban:"},
    {&kToolbarTabloidItem, "createTabloid:"},
    {&kToolbarMatrixItem, "createMatrix:"},
};

} // namespace

// Has to run before updateToolbar. The default configuration is read from the toolbar here, while
// it still holds its initial items and display mode; taken later, it would record restored values
// instead.
void ProjectController::installToolbar()
{
    auto* window = projectWindow();
    m_toolbar = new ProjectToolbar(this, window);
    window->addToolBar(Qt::TopToolBarArea, m_toolbar);
    // What the toolbar holds before anything is restored.
    m_defaultToolbarConfig = {{kItemIdentifiersKey, variantList(m_toolbar->itemIdentifiers())},
                              {kDisplayModeKey, m_toolbar->displayMode()}};
    // A new display mode changes how wide the items are, so the sidebar width is checked again
    // with the mode as the argument.
    connect(m_toolbar, &ProjectToolbar::displayModeChanged, this, &ProjectController::checkSidebarWidth);
}

ProjectToolbar* ProjectController::toolbar() const
{
    return m_toolbar;
}

// Each major version has its own entry, for example "Toolbar Configuration 16" for version 16.
QString ProjectController::toolbarConfigurationKey(int majorVersion)
{
    return QStringLiteral("Toolbar Configuration %1").arg(majorVersion);
}

// Restores the items first and then equips those that are present, because the shelf and drawing
// tools controls can be reached only once their items are on the toolbar. Calling it again reads
// the stored configuration afresh.
void ProjectController::updateToolbar()
{
    ProjectToolbar* toolbar = m_toolbar;
    if (!toolbar)
        return;
    // The delegate stays off while the toolbar is filled, so that nothing done here can count as a
    // user edit and queue a save of a half restored toolbar.
    toolbar->setDelegate(nullptr);

    const int major = int(hvcore::majorVersion());
    QVariantMap configuration = m_defaultToolbarConfig;
    // Searches from the newest version downwards and stops at the first stored map, so a user
    // coming from version 14 to 16 keeps the version 14 layout. An entry of another type is passed
    // over, and if nothing is found the default recorded at installation stays.
    for (int version = major; version > major - kRestoredVersionCount; --version) {
        const QVariant saved = defaults().objectForKey(toolbarConfigurationKey(version));
        if (saved.metaType() == QMetaType::fromType<QVariantMap>()) {
            configuration = saved.toMap();
            break;
        }
    }
    // Only a missing key brings in the default set. A stored empty list is a valid choice and
    // leaves the toolbar empty.
    if (!configuration.contains(kItemIdentifiersKey))
        configuration.insert(kItemIdentifiersKey, variantList(ProjectToolbar::defaultItemIdentifiers()));
    toolbar->setItemIdentifiers(identifiersIn(configuration.value(kItemIdentifiersKey)));
    if (configuration.contains(kDisplayModeKey))
        toolbar->setDisplayMode(configuration.value(kDisplayModeKey).toInt());
    // saveToolbarConfiguration refuses to write until this is set, which is why it follows the
    // restoring.
    toolbar->setAllowsUserCustomization(true);

    // The order of this list defines the segments: segment 2 of the shelf control stands for the
    // name at index 2.
    m_shelfModuleNames = m_shelfController ? m_shelfController->shelfModuleNames() : QStringList();
    if (platform::ToolbarItem* shelf = toolbarItemWithIdentifier(kToolbarShelfItem)) {
        shelf->setLabel(platform::localizedString("Shelf"));
        controls::SegmentedControl* control = toolbarShelfControl();
        control->setSegmentCount(int(m_shelfModuleNames.size()));
        for (int segment = 0; segment < control->segmentCount(); ++segment) {
            const QString& name = m_shelfModuleNames.at(segment);
            ShelfModuleController* module = m_shelfController->controllerWithName(name);
            // Without a module controller the picture is looked up by the module's name, and the
            // tool tip stays empty.
            control->setImageForSegment(module ? module->rawIcon() : toolbarImageNamed(name), segment);
            control->setToolTipForSegment(module ? module->title() : QString(), segment);
        }
        // The number of segments and their images decide the width, so the control is resized
        // after they are all set.
        control->adjustSize();
    }
    const QString selectedModule = m_shelfController->selectedShelfModuleUniqueName();
    // A module can remain selected while the shelf is closed; its button is marked only when the
    // shelf is really showing.
    if (!selectedModule.isEmpty() && isShelfVisible())
        selectShelfButtonNamed(selectedModule);
    else
        deselectAllShelfButtons();
    if (platform::ToolbarItem* shelf = toolbarItemWithIdentifier(kToolbarShelfItem)) {
        auto* form = new platform::MenuItem(platform::localizedString("Shelf"), QString(), QString());
        auto* submenu = new QMenu(form->title());
        // The submenu is created without a parent, so its lifetime is bound to the form's: when
        // the form goes, the submenu is deleted too.
        connect(form, &QObject::destroyed, submenu, &QObject::deleteLater);
        for (const QString& name : std::as_const(m_shelfModuleNames)) {
            ShelfModuleController* module = m_shelfController->controllerWithName(name);
            // Modules that are not visible get no entry. The module's name travels as the
            // represented object and tells the shared action which module is meant.
            if (module && module->isVisible())
                platform::addItemWithTitleActionTargetRepresentedObject(
                    submenu, module->title(), QStringLiteral("toggleShelfModule:"), nullptr, name)
                    ->setIcon(module->rawIcon());
        }
        form->setSubmenu(submenu);
        shelf->setMenuFormRepresentation(form);
    }

    // From here on the toolbar reports user edits again.
    toolbar->setDelegate(this);
    // Called directly as well as through the signal, because a configuration without a display
    // mode never reaches setDisplayMode.
    checkSidebarWidth(toolbar->displayMode());
    refreshOrganizerToolbarButton();

    if (controls::SegmentedControl* tools = toolbarDrawingToolsControl()) {
        const std::pair<int, QMenu*> menus[] = {{canvas::ToolActivation::kSelectSegment, createSelectionToolSubmenu()},
                                                {canvas::ToolActivation::kLineSegment, createLineToolSubmenu()},
                                                {canvas::ToolActivation::kFigureSegment, createFigureToolSubmenu()}};
        for (const auto& [segment, menu] : menus) {
            tools->setMenuForSegment(menu, segment);
            // The segment shows the icon of its menu's first entry; with an empty menu it keeps
            // the image it had.
            if (!menu->actions().isEmpty())
                tools->setImageForSegment(menu->actions().constFirst()->icon(), segment);
            tools->setShowsMenuIndicatorForSegment(true, segment);
        }
        auto* form = new platform::MenuItem(platform::localizedString("Tools"), QString(), QString());
        auto* submenu = new QMenu(form->title());
        connect(form, &QObject::destroyed, submenu, &QObject::deleteLater);
        const std::pair<const char*, const char*> entries[] = {
            {"Select", "activateSelectionTool:"}, {"Text", "activateTextTool:"}, {"Line", "activateLineTool:"},
            {"Figure", "activateFigureTool:"},    {"Brush", "activateBrushTool:"}};
        for (const auto& [title, action] : entries)
            platform::addItemWithTitleActionTarget(submenu, platform::localizedString(title),
                                                   QString::fromLatin1(action), nullptr);
        form->setSubmenu(submenu);
        // The item is certain to exist here, since toolbarDrawingToolsControl gives a control only
        // when this lookup succeeds.
        toolbarItemWithIdentifier(kToolbarDrawingToolsItem)->setMenuFormRepresentation(form);
        tools->setEnabledForSegment(true, canvas::ToolActivation::kBrushSegment);
    }
    validateControls();
}

// Writes under the current version's key only, even if the layout was restored from an older one.
// It does nothing until updateToolbar has allowed customisation, so the initial items cannot
// replace a stored layout.
void ProjectController::saveToolbarConfiguration()
{
    if (!m_toolbar || !m_toolbar->allowsUserCustomization())
        return;
    const int major = int(hvcore::majorVersion());
    defaults().setObjectForKey(QVariantMap{{kItemIdentifiersKey, variantList(m_toolbar->itemIdentifiers())},
                                           {kDisplayModeKey, m_toolbar->displayMode()}},
                               toolbarConfigurationKey(major));
    // With major version 17 the entries 1 to 16 are removed; below version 16 older entries stay,
    // and an older version can still find its own.
    if (major >= kFirstVersionKeepingOneConfiguration)
        for (int version = 1; version < major; ++version)
            defaults().removeObjectForKey(toolbarConfigurationKey(version));
}

// Both requests wait for the run loop instead of running in the middle of the edit, so the save
// reads the finished item list. Moving an item in the dialog is a removal followed by an
// insertion, and the repeated requests end in one save of the final order.
void ProjectController::toolbarWillAddItem(const QString&)
{
    // The controller may be gone by the time the request runs; the guarded pointer then turns it
    // into nothing.
    QPointer<ProjectController> self(this);
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("saveToolbarConfiguration"), 0.0, [self] {
        if (self)
            self->saveToolbarConfiguration();
    });
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("validateControls"), 0.0, [self] {
        if (self)
            self->validateControls();
    });
}

// Queues the same save as an added item does, but no validation.
void ProjectController::toolbarDidRemoveItem(const QString&)
{
    QPointer<ProjectController> self(this);
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("saveToolbarConfiguration"), 0.0, [self] {
        if (self)
            self->saveToolbarConfiguration();
    });
}

// Needs a drawing view as the active idea space and a document that can be written. A hidden
// active layer or a selected trash rules editing out, whereas a missing layer or organizer does
// not.
bool ProjectController::isCanvasEditable() const
{
    auto* canvas = qobject_cast<tavlocore::TXBaseDrawingView*>(activeIdeaSpaceView());
    if (!canvas)
        return false;
    const std::shared_ptr<tavlocore::TXBaseLayer> layer = canvas->activeLayer();
    const ProjectDocument* document = projectDocument();
    return !(layer && layer->isHidden()) && document && !document->isReadOnly()
        && !(m_organizerController && m_organizerController->isTrashSelected());
}

// The tests run from general to specific: an action nobody answers is refused first, and an item
// that no later test claims is enabled. An item without an action passes the first test.
bool ProjectController::validateToolbarItem(platform::ToolbarItem* item)
{
    const QString action = item ? item->action() : QString();
    // An item whose command nothing here would carry out stays off.
    if (!action.isEmpty() && !isActionAnswered(action))
        return false;
    if (isToolAction(action))
        return validateToolAction(action);
    if (isInsertAction(action))
        return isCanvasEditable();
    // A history button with nowhere to go would do nothing.
    if (action == QStringLiteral("goBackwardInHistory:"))
        return canGoBackwardInHistory();
    if (action == QStringLiteral("goForwardInHistory:"))
        return canGoForwardInHistory();
    // Stricter than the canvas test: items below the trash, the archive and items below the
    // archive also block adding.
    if (action == QStringLiteral("addOrganizerItem:")) {
        const ProjectDocument* document = projectDocument();
        return document && !document->isReadOnly() && m_organizerController
            && !m_organizerController->isTrashOrChildSelected() && !m_organizerController->isArchiveOrChildSelected();
    }
    // The zoom controls work in a pane that zooms.
    if (action == QStringLiteral("takeZoomFrom:"))
        return zoomScrollViewOfView(activeContentView()) != nullptr;
    return true;
}

// Can be called as often as needed, since each request replaces the one still pending and a single
// pass follows on the run loop. Code that needs the result at once calls validateControlsNow.
void ProjectController::validateControls()
{
    QPointer<ProjectController> self(this);
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("validateControlsNow"), 0.0, [self] {
        if (self)
            self->validateControlsNow();
    });
}

void ProjectController::validateControlsNow()
{
    // A direct call also takes the place of a pending one.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, QStringLiteral("validateControlsNow"), QVariant());
    // The pending request has already been dropped at this point, so a window that is still
    // loading needs a new request afterwards.
    if (!m_windowLoaded)
        return;
    // The forms copy labels, actions and targets, so they are renewed on every pass to follow the
    // active canvas.
    setupToolbarMenuFormRepresentations();
    if (m_organizerController)
        m_organizerController->validateControls();
    if (m_inspectorController)
        m_inspectorController->validateControls();
    if (m_statusBarController)
        m_statusBarController->refresh();
    refreshWindowTitle();
    refreshToolbarZoomControls();
    refreshOrganizerToolbarButton();
    if (m_toolbar)
        m_toolbar->validateVisibleItems();
    if (m_shelfItem && m_shelfItem->isHidden() && !m_shelfController->selectedShelfModuleUniqueName().isEmpty())
        hideShelf();
    refreshDueToDefaultIdeaSpace();
}

// Builds the menu entry that stands in for an item. An empty action or a null target falls back to
// the item's own, and an item that is not on the toolbar is left alone and gives null.
platform::ToolbarItem* ProjectController::setupToolbarMenuFormRepresentationsForIdentifier(const QString& identifier,
                                                                                          const QString& action,
                                                                                          QObject* target)
{
    platform::ToolbarItem* item = toolbarItemWithIdentifier(identifier);
    if (!item)
        return nullptr;
    auto* form = new platform::MenuItem(item->label(), action.isEmpty() ? item->action() : action, QString());
    form->setTarget(target ? target : item->target());
    // The identifier lets an action shared by several entries tell which item it was sent for.
    form->setRepresentedObject(identifier);
    item->setMenuFormRepresentation(form);
    return item;
}

void ProjectController::setupToolbarMenuFormRepresentations()
{
    for (const char* identifier : {"Projects", "Organizer"})
        setupToolbarMenuFormRepresentationsForIdentifier(QString::fromLatin1(identifier));
    setupToolbarMenuFormRepresentationsForIdentifier(kToolbarAddItem, QStringLiteral("addIdeaSpaceViaGallery:"), this);
    // The collection actions are aimed at the canvas active now. With none active the target is
    // null, and the helper uses each item's own target.
    QWidget* canvas = activeIdeaSpaceView();
    for (const auto& [identifier, action] : kCollectionMenuForms)
        setupToolbarMenuFormRepresentationsForIdentifier(*identifier, QString::fromLatin1(action), canvas);
    for (const char* identifier : {"Share", "Present", "PresentInWindow", "Sleuth", "Forward", "Backward"})
        setupToolbarMenuFormRepresentationsForIdentifier(QString::fromLatin1(identifier));
}

// Null means either that there is no toolbar yet or that the user has taken the item off.
platform::ToolbarItem* ProjectController::toolbarItemWithIdentifier(const QString& identifier) const
{
    return m_toolbar ? m_toolbar->itemWithIdentifier(identifier) : nullptr;
}

// The toolbar hands out its control whether or not the item shows, so the item is looked up first.
// This also guards m_toolbar, as the lookup fails without one. The next three accessors work the
// same way.
controls::SegmentedControl* ProjectController::toolbarDrawingToolsControl() const
{
    return toolbarItemWithIdentifier(kToolbarDrawingToolsItem) ? m_toolbar->drawingToolsControl() : nullptr;
}

ToolbarZoomSlider* ProjectController::toolbarZoomSlider() const
{
    return toolbarItemWithIdentifier(kToolbarZoomSliderItem) ? m_toolbar->zoomSlider() : nullptr;
}

QComboBox* ProjectController::toolbarZoomPopUp() const
{
    return toolbarItemWithIdentifier(kToolbarZoomItem) ? m_toolbar->zoomPopUp() : nullptr;
}

controls::SegmentedControl* ProjectController::toolbarShelfControl() const
{
    return toolbarItemWithIdentifier(kToolbarShelfItem) ? m_toolbar->shelfControl() : nullptr;
}

void ProjectController::runToolbarCustomizationPalette(QObject*)
{
    if (m_toolbar)
        m_toolbar->runCustomizationPalette();
}

} // namespace project
