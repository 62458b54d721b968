/*
 * Shows, hides and swaps the two side areas of the project window: the shelf with its modules, and
 * the sidebar at the first place of the main splitter. Shelf commands lead to showShelfNamed or
 * hideShelf, which keep the selected module, the toolbar buttons and the stored preferences in
 * step; library and search are shelf modules and build on these two. The sidebar holds either the
 * organizer or the masters, exchanged by swapSidebarItem. Visibility is asked of the widgets each
 * time instead of being kept in flags, so the order of hiding, swapping and selecting matters.
 */
#include "project/ProjectController.h"

#include "controls/HVToolbarItem.h"
#include "controls/SegmentedControl.h"
#include "platform/MenuItem.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectWindowParts.h"
#include "project/ProjectToolbar.h"
#include "project/ShelfController.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QMenu>
#include <QSplitter>

#include <cmath>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Written when a module is shown and removed when showShelfNamed ends up without a name. hideShelf
// leaves it alone, so the shelf can reopen with the module it had.
const QString kShelfLastViewedKey = QStringLiteral("Shelf Last Viewed");

} // namespace

void ProjectController::setSplitItemCollapsed(QWidget* item, bool collapsed)
{
    if (!item)
        return;
    item->setVisible(!collapsed);
    // The toolbar shows what the sidebar and the shelf show.
    validateControls();
}

// Makes the named module the selected one and opens the shelf if needed. An empty name, an unknown
// module and a module that isn't visible are all treated alike: the selection is cleared and the
// shelf hidden.
void ProjectController::showShelfNamed(const QString& requested)
{
    QString name = requested;
    if (!name.isEmpty()) {
        ShelfModuleController* module = m_shelfController->controllerWithName(name);
        if (!module || !module->isVisible())
            name.clear();
    }
    // Both conditions are needed: if the module is still selected but the shelf is collapsed, the
    // shelf has yet to be opened.
    if (!name.isEmpty() && m_shelfController->selectedShelfModuleUniqueName() == name && isShelfVisible())
        return;
    if (!name.isEmpty()) {
        if (!isShelfVisible()) {
            setSplitItemCollapsed(m_shelfItem, false);
            defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralShelfVisible);
        }
        m_shelfController->selectShelfModuleWithUniqueName(name);
        selectShelfButtonNamed(name);
        defaults().setObjectForKey(name, kShelfLastViewedKey);
    } else {
        m_shelfController->selectShelfModuleWithUniqueName(QString());
        defaults().removeObjectForKey(kShelfLastViewedKey);
    }
    if (name == kInspectorShelfName)
        m_inspectorController->forceFullRefreshNow();
    // The selection is already cleared here, but a shelf that is still showing keeps hideShelf
    // from returning early, so the collapse and the preference still take place.
    if (name.isEmpty())
        hideShelf();
}

void ProjectController::hideShelf()
{
    // Returns only when both are done: a hidden shelf with a module still selected has its
    // selection cleared.
    if (!isShelfVisible() && m_shelfController->selectedShelfModuleUniqueName().isEmpty())
        return;
    deselectAllShelfButtons();
    m_shelfController->selectShelfModuleWithUniqueName(QString());
    setSplitItemCollapsed(m_shelfItem, true);
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralShelfVisible);
}

void ProjectController::showLastViewedShelf()
{
    const QString last = defaults().stringForKey(kShelfLastViewedKey);
    // A stored name that is no longer among the modules gives way to the first one. With no
    // modules at all value(0) is an empty string, which showShelfNamed takes as a request to hide.
    showShelfNamed(m_shelfModuleNames.contains(last) ? last : m_shelfModuleNames.value(0));
}

void ProjectController::showShelf(QObject*)
{
    if (!isShelfVisible())
        showLastViewedShelf();
}

void ProjectController::hideShelf(QObject*)
{
    if (isShelfVisible())
        hideShelf();
}

void ProjectController::toggleShelf(QObject*)
{
    if (isShelfVisible())
        hideShelf();
    else
        showLastViewedShelf();
}

bool ProjectController::isShelfVisible() const
{
    // isHidden() tells the widget's own state, so the shelf counts as visible even while the
    // window itself is not on screen.
    return m_shelfItem && !m_shelfItem->isHidden();
}

// Finds the module name from the sender: the represented object of a menu item, or the identifier
// of the toolbar item whose view was pressed. Choosing the module already showing closes the
// shelf, and so does a sender that yields no name.
void ProjectController::takeShelfSelectionFrom(QObject* sender)
{
    QString name;
    if (auto* item = qobject_cast<platform::MenuItem*>(sender)) {
        name = item->representedObject().toString();
    } else if (auto* view = qobject_cast<QWidget*>(sender); view && m_toolbar) {
        // A button: the identifier of the toolbar item it is the view of.
        for (const QString& identifier : m_toolbar->itemIdentifiers())
            if (auto* item = qobject_cast<controls::HVToolbarItem*>(m_toolbar->itemWithIdentifier(identifier));
                item && item->view() == view)
                name = identifier;
    }
    if (isShelfVisible() && !name.isEmpty() && m_shelfController->selectedShelfModuleUniqueName() == name)
        hideShelf();
    else if (!name.isEmpty())
        showShelfNamed(name);
    else
        hideShelf();
}

void ProjectController::toggleShelfModule(QObject* sender)
{
    QString name;
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        name = item->representedObject().toString();
    if (controls::SegmentedControl* control = toolbarShelfControl(); control && sender == control) {
        const int segment = control->selectedSegment();
        // Segments stand for module names by position, so an index outside the list, such as -1
        // for no selection, leaves the name empty.
        if (segment >= 0 && segment < m_shelfModuleNames.size())
            name = m_shelfModuleNames.at(segment);
    }
    if (isShelfVisible() && m_shelfController->selectedShelfModuleUniqueName() == name)
        hideShelf();
    else
        showShelfNamed(name);
}

void ProjectController::selectShelfButtonNamed(const QString& name)
{
    controls::SegmentedControl* control = toolbarShelfControl();
    // With differing counts a position could mark the wrong module, so the buttons are left as
    // they are.
    if (!control || m_shelfModuleNames.isEmpty() || control->segmentCount() != m_shelfModuleNames.size())
        return;
    // Each segment is set, not just the matching one, which clears the previous mark. An empty
    // name matches no named module, and deselectAllShelfButtons relies on that.
    for (qsizetype i = 0; i < m_shelfModuleNames.size(); ++i)
        control->setSelectedForSegment(m_shelfModuleNames.at(i) == name, int(i));
}

void ProjectController::deselectAllShelfButtons()
{
    selectShelfButtonNamed(QString());
}

void ProjectController::refreshShelfButtonNamed(const QString& name)
{
    const qsizetype segment = m_shelfModuleNames.indexOf(name);
    ShelfModuleController* module = m_shelfController ? m_shelfController->controllerWithName(name) : nullptr;
    if (segment < 0 || !module)
        return;
    const QIcon icon = module->rawIcon();
    // The toolbar control may be absent or have fewer segments than there are modules, hence the
    // bounds check before the icon and tooltip are set.
    if (controls::SegmentedControl* control = toolbarShelfControl();
        control && segment < control->segmentCount()) {
        control->setImageForSegment(icon, int(segment));
        control->setToolTipForSegment(module->title(), int(segment));
    }
    // The toolbar's text-only form shows the same module.
    platform::ToolbarItem* shelf = toolbarItemWithIdentifier(kToolbarShelfItem);
    platform::MenuItem* form = shelf ? shelf->menuFormRepresentation() : nullptr;
    // The entries are matched by represented object, not by position, so their order in the
    // submenu doesn't matter.
    if (QMenu* submenu = form ? form->submenu() : nullptr)
        for (QAction* action : submenu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action);
                item && item->representedObject().toString() == name) {
                item->setIcon(icon);
                item->setText(module->title());
            }
}

void ProjectController::showInspectorShelfTab(QObject*)
{
    showShelfNamed(kInspectorShelfName);
    if (auto* inspector = qobject_cast<InspectorShelfController*>(m_shelfController->controllerWithName(kInspectorShelfName)))
        inspector->selectTabWithLabel(QStringLiteral("Project"));
}

void ProjectController::showLibrary(QObject*)
{
    if (isLibraryVisible())
        return;
    showShelfNamed(kLibraryShelfName);
    if (auto* library = qobject_cast<LibraryShelfController*>(m_shelfController->controllerWithName(kLibraryShelfName)))
        library->selectLibraryModuleWithUniqueName(kProjectLibraryName);
}

void ProjectController::hideLibrary(QObject* sender)
{
    if (isLibraryVisible())
        hideShelf(sender);
}

void ProjectController::toggleLibrary(QObject* sender)
{
    if (isLibraryVisible())
        hideLibrary(sender);
    else
        showLibrary(sender);
}

bool ProjectController::isLibraryVisible() const
{
    // The project library counts as visible only when the shelf is open, the library module is
    // selected and that library is chosen within it. With another library showing, showLibrary
    // therefore still switches over.
    if (!isShelfVisible() || m_shelfController->selectedShelfModuleUniqueName() != kLibraryShelfName)
        return false;
    auto* library = qobject_cast<LibraryShelfController*>(m_shelfController->selectedShelfModuleController());
    return library && library->selectedLibraryModuleUniqueName() == kProjectLibraryName;
}

void ProjectController::showSearch(QObject*)
{
    // Remembers where to return to, unless search is already selected; a second call would
    // otherwise store search itself. From the library, search and then cancelSearch lead back to
    // the library. hideShelf clears the selection, so from a closed shelf the stored name is empty
    // and cancelling closes the shelf again.
    if (m_shelfController->selectedShelfModuleUniqueName() != kSearchShelfName)
        m_shelfModuleNamePriorToFind = m_shelfController->selectedShelfModuleUniqueName();
    showShelfNamed(kSearchShelfName);
}

void ProjectController::showSearchConditionally(QObject* sender)
{
    if (isSearchVisible())
        cancelSearch();
    else
        showSearch(sender);
}

void ProjectController::cancelSearch()
{
    // The search is cancelled even when its shelf is not showing; only the return to the earlier
    // module depends on that.
    if (auto* search = qobject_cast<SearchShelfController*>(m_shelfController->controllerWithName(kSearchShelfName)))
        search->cancelSearch();
    if (!isSearchVisible())
        return;
    if (!m_shelfModuleNamePriorToFind.isEmpty())
        showShelfNamed(m_shelfModuleNamePriorToFind);
    else
        hideSearch(this);
}

void ProjectController::hideSearch(QObject*)
{
    if (isSearchVisible())
        hideShelf();
}

void ProjectController::toggleSearch(QObject* sender)
{
    if (isSearchVisible())
        hideSearch(sender);
    else
        showSearch(sender);
}

bool ProjectController::isSearchVisible() const
{
    return isShelfVisible() && m_shelfController->selectedShelfModuleUniqueName() == kSearchShelfName;
}

// Sidebar.

int ProjectController::sidebarWidth() const
{
    QWidget* first = m_mainSplitter && m_mainSplitter->count() > 0 ? m_mainSplitter->widget(0) : nullptr;
    return first ? int(std::trunc(double(first->width()))) : 0;
}

void ProjectController::setSidebarWidth(int width)
{
    if (!m_mainSplitter || m_mainSplitter->count() < 2)
        return;
    const QList<int> sizes = m_mainSplitter->sizes();
    // The sum of the first two panes is kept: {200, 800} set to 250 becomes {250, 750}. Negative
    // widths count as 0, and the second pane never goes below 0.
    const int total = sizes.value(0) + sizes.value(1);
    const int sidebar = std::max(0, width);
    m_mainSplitter->setSizes({sidebar, std::max(0, total - sidebar)});
}

void ProjectController::showOrganizer(QObject*)
{
    // Acts on whatever widget holds the first place, which is the organizer after hideOrganizer,
    // since that swaps the masters out first.
    if (!isOrganizerVisible())
        setSplitItemCollapsed(m_mainSplitter->widget(0), false);
}

void ProjectController::hideOrganizer(QObject* sender)
{
    if (!isOrganizerVisible())
        return;
    // Has to come before collapsing. hideMasters acts only while the sidebar is visible; called
    // afterwards it would do nothing, and the masters would stay in the splitter in place of the
    // organizer.
    hideMasters(sender);
    setSplitItemCollapsed(m_organizerItem, true);
}

void ProjectController::toggleOrganizer(QObject* sender)
{
    if (isOrganizerVisible())
        hideOrganizer(sender);
    else
        showOrganizer(sender);
}

void ProjectController::toggleSidebar(QObject* sender)
{
    toggleOrganizer(sender);
}

bool ProjectController::isOrganizerVisible() const
{
    QWidget* first = m_mainSplitter && m_mainSplitter->count() > 0 ? m_mainSplitter->widget(0) : nullptr;
    return first && !first->isHidden();
}

void ProjectController::resizeOrganizerToWidth(double width)
{
    setSidebarWidth(int(width));
}

void ProjectController::resizeOrganizerByDelta(double delta)
{
    setSidebarWidth(int(sidebarWidth() + delta));
}

void ProjectController::swapSidebarItem(QWidget* from, QWidget* to)
{
    // Measured before the exchange, because the splitter redistributes its space when a pane
    // leaves. With a sidebar of 220, a splitter of 1000 and a handle of 5, the sizes become {220,
    // 775}.
    const int width = sidebarWidth();
    const int total = m_mainSplitter->width();
    from->hide();
    // Taking away the parent removes the pane from the splitter. It then has no Qt parent to own
    // it until a later swap inserts it again.
    from->setParent(nullptr);
    m_mainSplitter->insertWidget(0, to);
    to->show();
    const int body = std::max(0, total - width - m_mainSplitter->handleWidth());
    m_mainSplitter->setSizes({width, body});
}

void ProjectController::showMasters(QObject*)
{
    if (isMastersVisible())
        return;
    // The sidebar is opened first, since swapSidebarItem carries over its current width and does
    // not uncollapse it.
    showOrganizer(this);
    swapSidebarItem(m_organizerItem, m_mastersItem);
    validateControls();
}

void ProjectController::hideMasters(QObject*)
{
    if (!isMastersVisible())
        return;
    swapSidebarItem(m_mastersItem, m_organizerItem);
    validateControls();
}

void ProjectController::toggleMasters(QObject* sender)
{
    if (isMastersVisible())
        hideMasters(sender);
    else
        showMasters(sender);
}

bool ProjectController::isMastersVisible() const
{
    return isOrganizerVisible() && m_mainSplitter->widget(0) == m_mastersItem;
}

void ProjectController::showMasterIdeaSpaces()
{
    showMasters(this);
    m_mastersController->showMasterIdeaSpaces();
}

void ProjectController::showMasterStencils()
{
    showMasters(this);
    m_mastersController->showMasterStencils();
}

void ProjectController::toggleSidebars()
{
    const bool organizerKey = defaults().boolForKeyWithDefault(QStringLiteral("Toggle Sidebars Organizer"), true);
    const bool shelfKey = defaults().boolForKeyWithDefault(QStringLiteral("Toggle Sidebars Shelf"), true);
    if (organizerKey && shelfKey) {
        // With both settings on, one open side is enough to close both. If just the shelf is open,
        // the first call closes it and the next opens organizer and shelf together. The methods
        // called skip a side that is already in the wanted state.
        if (isOrganizerVisible() || isShelfVisible()) {
            hideOrganizer(this);
            hideShelf(this);
        } else {
            showOrganizer(this);
            showShelf(this);
        }
    } else if (organizerKey) {
        toggleOrganizer(this);
    } else if (shelfKey) {
        toggleShelf(this);
    }
}

} // namespace project
