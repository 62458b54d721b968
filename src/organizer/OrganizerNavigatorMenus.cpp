// The project's outline as pop-up menus: the navigator's item list, the
// toolbar's sections and the main menu's Go › Organizer Items.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>

namespace organizer {

using namespace tavlocore;

namespace {

// A tree with more nodes than this opens as submenus: with the default of 30, a tree of 30 nodes
// stays one indented list and one of 31 gets submenus. It counts when the caller passes -2 as the
// indent level.
const QString kNavigatorUseSubmenusAtCountKey = QStringLiteral("Navigator Use Submenus At Count");
constexpr quint64 kDefaultNavigatorUseSubmenusAtCount = 30;

// Qt menus have no indentation of their own: an em space per level leads
// the title, as the toolbar's menus always did.
const QString kIndentation = QStringLiteral("\u2003");

int labelIndexOfAsset(const TXAsset& asset)
{
    return int(asset.unsignedAttributeForKeyWithDefault(kTXAssetAttributeIdeaspaceImageIndex, 0));
}

// Returns the new item so that the caller can hang a submenu on it. Level 0 and the negative
// submenu levels leave the title bare; level 2 puts two em spaces before it.
platform::MenuItem* addAssetItem(QMenu* menu, const TXAsset& asset, QObject* target, const QString& action,
                                 int level, const QList<QImage>& icons)
{
    auto* item = new platform::MenuItem(menu);
    item->setTitle(level > 0 ? kIndentation.repeated(level) + asset.title() : asset.title());
    item->setAction(action);
    item->setTarget(target);
    // The item keeps the UUID and no pointer to the node, so the trees a menu is built from can be
    // freed once it is filled. itemWithRepresentedObject finds the item again by the same UUID.
    item->setRepresentedObject(asset.uuid());
    // QList::value gives a null image for an index outside the list, so an asset whose label has
    // no image gets an item without an icon.
    const QImage icon = icons.value(labelIndexOfAsset(asset));
    if (!icon.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(icon)));
    menu->addAction(item);
    return item;
}

// A submenu already there is reused, because fillDrawingHierarchyMenu can fill the one of a
// section twice, first with the children of its node and then with its items. Both must end up in
// the same submenu.
QMenu* submenuOfItem(platform::MenuItem* item, QMenu* menu, bool withMenuFont)
{
    if (QMenu* existing = item->submenu())
        return existing;
    auto* submenu = new QMenu(menu);
    if (withMenuFont)
        submenu->setFont(menu->font());
    item->setSubmenu(submenu);
    return submenu;
}

// The item carrying the UUID in the menu or its submenus, and the menu
// holding it.
platform::MenuItem* itemWithRepresentedObject(QMenu* menu, const QString& uuid)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (!item)
            continue;
        if (item->representedObject().toString() == uuid)
            return item;
        if (QMenu* submenu = item->submenu()) {
            if (platform::MenuItem* found = itemWithRepresentedObject(submenu, uuid))
                return found;
        }
    }
    return nullptr;
}

// The item whose submenu holds the item, searched from the top menu.
platform::MenuItem* parentItemOf(QMenu* menu, const QAction* child)
{
    // The direct actions of a submenu are looked at before its deeper ones. An item lying in the
    // top menu itself, as every item of a flat list does, has no parent item and gives nullptr,
    // which ends the marking loop in fillOrganizerNavigatorMenu.
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        QMenu* submenu = item ? item->submenu() : nullptr;
        if (!submenu)
            continue;
        if (submenu->actions().contains(child))
            return item;
        if (platform::MenuItem* found = parentItemOf(submenu, child))
            return found;
    }
    return nullptr;
}

// The bold font is made from the menu's font, so a marked item keeps the size of its neighbours.
void markItem(platform::MenuItem* item, const QFont& menuFont)
{
    item->setState(platform::ControlStateValueOn);
    QFont bold = menuFont;
    bold.setBold(true);
    item->setFont(bold);
}

} // namespace

// Lists the children of parent, not parent itself. A negative indentLevel nests them in submenus
// and is handed down unchanged; zero or more keeps one flat list and grows by one per generation.
// Starting at 0, a folder has no indentation, an item in it one em space and a child of that item
// two.
void OrganizerController::fillDrawingHierarchyMenu(QMenu* menu, QObject* target, const QString& action,
                                                   const HVTreeNode* parent, int indentLevel)
{
    TXOrganizerItemManager* manager = organizerItemManager();
    if (!menu || !parent || !manager)
        return;
    const TXAssetPointer journal = manager->journalAsset();
    const bool submenus = indentLevel < 0;
    for (int index = 0; index < parent->numberOfChildren(); ++index) {
        const HVTreeNode* node = parent->childAtIndex(index);
        const TXAssetPointer& asset = node->asset();
        if (!asset)
            continue;
        const QList<QImage>* icons = &m_coloredIdeaSpaceImages;
        // The first match wins, so the journal keeps its own images whatever its type says.
        if (asset == journal)
            icons = &m_coloredJournalImages;
        else if (asset->isTypeOfOrganizerSection())
            icons = &m_coloredSectionImages;
        else if (asset->isTypeOfOrganizerFolderDivider())
            icons = &m_coloredDividerImages;
        else if (asset->isTypeOfOrganizerFolder())
            icons = &m_coloredFolderImages;
        platform::MenuItem* item = addAssetItem(menu, *asset, target, action, indentLevel, *icons);
        if (node->hasChildren()) {
            if (submenus)
                fillDrawingHierarchyMenu(submenuOfItem(item, menu, true), target, action, node, indentLevel);
            else
                fillDrawingHierarchyMenu(menu, target, action, node, indentLevel + 1);
        }
        // The items of a section come from a tree of their own, fetched here, and follow any
        // children its node had. That tree is freed at the end of this pass.
        if (asset->isTypeOfOrganizerSection()) {
            const std::unique_ptr<HVTreeNode> items = organizerTreeUnderParentAsset(asset);
            if (!items || !items->hasChildren())
                continue;
            if (submenus)
                fillDrawingHierarchyMenu(submenuOfItem(item, menu, true), target, action, items.get(), indentLevel);
            else
                fillDrawingHierarchyMenu(menu, target, action, items.get(), indentLevel + 1);
        }
    }
}

// Walks like fillDrawingHierarchyMenu and reads indentLevel the same way, but lists just the nodes
// it is given and fetches no items of a section. The journal is left out.
void OrganizerController::fillSectionHierarchyMenu(QMenu* menu, QObject* target, const QString& action,
                                                   const HVTreeNode* parent, int indentLevel)
{
    TXOrganizerItemManager* manager = organizerItemManager();
    if (!menu || !parent || !manager)
        return;
    for (int index = 0; index < parent->numberOfChildren(); ++index) {
        const HVTreeNode* node = parent->childAtIndex(index);
        const TXAssetPointer& asset = node->asset();
        if (!asset || manager->isJournalAsset(asset))
            continue;
        platform::MenuItem* item = addAssetItem(menu, *asset, target, action, indentLevel, m_coloredSectionImages);
        if (!node->hasChildren())
            continue;
        if (indentLevel < 0)
            fillSectionHierarchyMenu(submenuOfItem(item, menu, false), target, action, node, indentLevel);
        else
            fillSectionHierarchyMenu(menu, target, action, node, indentLevel + 1);
    }
}

void OrganizerController::fillOrganizerNavigatorMenu(QMenu* menu, const TXAssetPointer& section, QObject* target,
                                                     const QString& action, int indentLevel)
{
    if (!menu)
        return;
    QObject* receiver = target ? target : this;
    const QString selector = action.isEmpty() ? QStringLiteral("takeSelectedOrganizerAssetUUIDFrom:") : action;
    // Cleared before the project is checked, so without a project the menu is left empty and does
    // not keep the items of an earlier call.
    menu->clear();
    TXOrganizerItemManager* manager = organizerItemManager();
    if (!m_projectController || !project() || !manager)
        return;
    QFont font = QApplication::font(menu);
    font.setPointSizeF(10);
    menu->setFont(font);

    std::unique_ptr<HVTreeNode> tree;
    if (section)
        tree = organizerTreeUnderParentAsset(section);
    else if (manager->isOnlyDefaultSection())
        tree = organizerTreeUnderParentAsset(manager->defaultParentAsset());
    else
        tree = sectionTreeUnderSection(nullptr);
    if (!tree)
        return;

    int level = indentLevel;
    // -2 leaves the choice to the size of the tree, counted over all its levels. -1 forces
    // submenus, and 0 or more a flat list that starts at that indentation.
    if (level == -2) {
        const quint64 limit = platform::UserDefaults::standardUserDefaults().unsignedForKeyWithDefault(
            kNavigatorUseSubmenusAtCountKey, kDefaultNavigatorUseSubmenusAtCount);
        level = quint64(tree->allChildrenRecursively().size()) > limit ? -1 : 0;
    }
    fillDrawingHierarchyMenu(menu, receiver, selector, tree.get(), level);

    const TXAssetPointer active =
        m_projectController->primarySubContentIsActive() ? m_projectController->primaryAsset()
                                                         : m_projectController->secondaryAsset();
    // A menu filled for one section need not hold the active asset; then nothing is marked.
    platform::MenuItem* marked = active ? itemWithRepresentedObject(menu, active->uuid()) : nullptr;
    // With submenus, the items leading to the active one are marked too, since it is hidden until
    // they are opened. For an idea space in a folder in a section, all three turn bold. In a flat
    // list the loop runs once.
    while (marked) {
        markItem(marked, menu->font());
        marked = parentItemOf(menu, marked);
    }
}

} // namespace organizer
