// The organizer's view state in the project's session attributes.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"
#include "organizer/OrganizerSplitView.h"

#include "controls/lists/HVOutlineView.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>

namespace organizer {

namespace {

// Reads a session attribute back as strings. An unset attribute is an invalid QVariant, whose
// toList() is empty, so callers get an empty list and need no test of their own. Order and
// duplicates are kept.
QStringList stringList(const QVariant& value)
{
    QStringList strings;
    for (const QVariant& item : value.toList()) {
        // The type is tested, not converted: toString() would turn a stored 3 into "3" and pass it
        // on as a UUID. A list of "a", 3, "b" gives "a", "b".
        if (item.typeId() == QMetaType::QString)
            strings.append(item.toString());
    }
    return strings;
}

// The counterpart of stringList(): each string goes into a QVariant of its own, so the type test
// there accepts it when the attribute is read again.
QVariantList variantList(const QStringList& strings)
{
    QVariantList list;
    for (const QString& string : strings)
        list.append(string);
    return list;
}

} // namespace

// Persistent objects

QString OrganizerController::outlineViewPersistentObjectForItem(controls::OutlineView*, controls::OutlineItem item) const
{
    // An empty string stands for an item that can't be recorded, either because it has no node or
    // because its node has no asset. The functions that collect UUIDs leave such items out.
    const HVTreeNode* node = nodeForItem(item);
    return node && node->asset() ? node->asset()->uuid() : QString();
}

HVTreeNode* OrganizerController::outlineViewItemForPersistentObject(controls::OutlineView* outlineView,
                                                                    const QString& uuid) const
{
    if (outlineView == m_sectionsOutlineView)
        return sectionNodeForUUID(uuid);
    if (outlineView == m_organizerOutlineView)
        return organizerNodeForUUID(uuid);
    return nullptr;
}

// Walks the tree, not the rows of the view, and asks the view about each node. Any view other than
// the sections view is taken as the organizer view here, whereas
// outlineViewItemForPersistentObject() returns nullptr for an unknown one.
QStringList OrganizerController::persistentObjectsForExpandedItems(controls::OutlineView* outlineView) const
{
    QStringList uuids;
    HVTreeNode* tree = outlineView == m_sectionsOutlineView ? m_sectionsTree.get() : m_organizerTree.get();
    if (!tree)
        return uuids;
    for (HVTreeNode* node : tree->allChildrenRecursively()) {
        if (outlineView->isItemExpanded(node)) {
            const QString uuid = outlineViewPersistentObjectForItem(outlineView, node);
            if (!uuid.isEmpty())
                uuids.append(uuid);
        }
    }
    return uuids;
}

QStringList OrganizerController::persistentObjectsForSelectedItems(controls::OutlineView* outlineView) const
{
    QStringList uuids;
    for (controls::OutlineItem item : outlineView->selectedItems()) {
        const QString uuid = outlineViewPersistentObjectForItem(outlineView, item);
        if (!uuid.isEmpty())
            uuids.append(uuid);
    }
    return uuids;
}

// Builds the lookup in one walk of the tree, so restoring many UUIDs doesn't need a search for
// each. The values are plain pointers to the tree's nodes: use the hash at once and don't keep it
// past a change of the tree.
QHash<QString, HVTreeNode*> OrganizerController::nodesByPersistentObject(controls::OutlineView* outlineView) const
{
    QHash<QString, HVTreeNode*> nodes;
    HVTreeNode* root = outlineView == m_sectionsOutlineView ? rootSection()
        : outlineView == m_organizerOutlineView            ? rootOrganizer()
                                                           : nullptr;
    if (!root)
        return nodes;
    std::vector<HVTreeNode*> all = root->allChildrenRecursively();
    // The root is put in front so that it can be found by its UUID too, and wins over a descendant
    // with the same one.
    all.insert(all.begin(), root);
    // The first node of a UUID wins, as in a search of the tree.
    for (HVTreeNode* node : all) {
        if (node->asset() && !nodes.contains(node->asset()->uuid()))
            nodes.insert(node->asset()->uuid(), node);
    }
    return nodes;
}

// Only opens items and never closes one, so what is already expanded stays so. A UUID whose node
// has gone from the tree yields nullptr from value() and is passed over.
void OrganizerController::restoreExpandedItemsFromPersistentObjects(controls::OutlineView* outlineView,
                                                                    const QVariant& uuids)
{
    const QStringList list = stringList(uuids);
    if (list.isEmpty())
        return;
    const QHash<QString, HVTreeNode*> nodes = nodesByPersistentObject(outlineView);
    for (const QString& uuid : list) {
        if (HVTreeNode* node = nodes.value(uuid))
            outlineView->expandItem(node);
    }
}

// Turns UUIDs into rows of the view as it stands now, so the callers expand items first. If none
// of the UUIDs leads to a row, the present selection is left alone.
void OrganizerController::restoreSelectedItemsFromPersistentObjects(controls::OutlineView* outlineView,
                                                                    const QVariant& uuids)
{
    const QStringList list = stringList(uuids);
    if (list.isEmpty())
        return;
    const QHash<QString, HVTreeNode*> nodes = nodesByPersistentObject(outlineView);
    QList<int> rows;
    for (const QString& uuid : list) {
        HVTreeNode* node = nodes.value(uuid);
        const int row = node ? outlineView->rowForItem(node) : -1;
        if (row >= 0)
            rows.append(row);
    }
    // All rows go in one call because the selection isn't extended: with a call per row, each
    // would replace the one before.
    if (!rows.isEmpty())
        outlineView->selectRowIndexesByExtendingSelection(rows, false);
}

// Sections

void OrganizerController::saveSectionSettings()
{
    // A filter or a selection in the trash shows a passing state. Saving is skipped then, so the
    // attributes keep the last ordinary view.
    const auto current = project();
    if (!current || isFilterActive() || isTrashOrChildSelected())
        return;
    current->setSessionAttributeForKey(isSectionsVisible(), kSectionsVisibleKey);
    // The height is saved only while the pane shows. A hidden pane may measure no more than the
    // minimum, and saveSectionsHeight() would then clear the stored height.
    if (isSectionsVisible())
        saveSectionsHeight();
    current->setSessionAttributeForKey(variantList(persistentObjectsForExpandedItems(m_sectionsOutlineView)),
                                       kExpandedSectionsKey);
    current->setSessionAttributeForKey(variantList(persistentObjectsForSelectedItems(m_sectionsOutlineView)),
                                       kLastViewedSectionKey);
}

// Stores a height only above the pane's minimum, otherwise clears the attribute. With a minimum of
// 60, a pane of 180 stores 180, while one of 60 stores an invalid QVariant, which
// restoreSectionsHeight() reads as 0 and ignores.
void OrganizerController::saveSectionsHeight()
{
    const auto current = project();
    if (!current)
        return;
    QWidget* pane = m_sectionsSplitViewItem->view();
    const int height = pane ? pane->height() : 0;
    if (height > m_sectionsSplitViewItem->minimumThickness())
        current->setSessionAttributeForKey(height, kSectionsHeightKey);
    else
        current->setSessionAttributeForKey(QVariant(), kSectionsHeightKey);
}

void OrganizerController::restoreSectionSettings()
{
    const auto current = project();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!current || !manager)
        return;
    restoreExpandedItemsFromPersistentObjects(m_sectionsOutlineView, current->sessionAttributeForKey(kExpandedSectionsKey));
    // The root is opened whatever the stored list says, and before the selection is restored,
    // because rows are looked up in the expanded outline.
    if (HVTreeNode* root = rootSection())
        m_sectionsOutlineView->expandItem(root);
    restoreSelectedItemsFromPersistentObjects(m_sectionsOutlineView, current->sessionAttributeForKey(kLastViewedSectionKey));
    bool visible = manager->hasMultipleSections()
        || defaults().boolForKeyWithDefault(QStringLiteral("Organizer Show Sections"), false);
    // isValid() tells a stored false from no stored value. A project with several sections shows
    // them by default, but a stored false still hides them.
    const QVariant stored = current->sessionAttributeForKey(kSectionsVisibleKey);
    if (stored.isValid())
        visible = stored.toBool();
    if (visible)
        showSections(nullptr);
    else
        hideSections(nullptr);
    // Reached without a selection when nothing was stored or none of the stored sections has a row
    // any more.
    if (m_sectionsOutlineView->selectedRow() < 0)
        selectFirstSection();
}

void OrganizerController::restoreSectionsHeight()
{
    const auto current = project();
    if (!current)
        return;
    // A missing or cleared attribute converts to 0, so the divider then stays where it is.
    const int height = current->sessionAttributeForKey(kSectionsHeightKey).toInt();
    if (height >= 1)
        m_organizerSplitView->setPositionOfDividerAtIndex(height, 0);
}

// Items

QString OrganizerController::sectionKey(const char* format) const
{
    // Puts the current section's UUID into the format, which gives each section its own
    // attributes. Without a section the UUID part would be empty, so the callers here test
    // m_currentSectionAsset first.
    return QString::fromLatin1(format).arg(m_currentSectionAsset ? m_currentSectionAsset->uuid() : QString());
}

QString OrganizerController::organizerScrollPositionString() const
{
    return QStringLiteral("{%1, %2}")
        .arg(m_organizerOutlineView->horizontalScrollBar()->value())
        .arg(m_organizerOutlineView->verticalScrollBar()->value());
}

// Reads what organizerScrollPositionString() writes, such as "{0, 240}", and also accepts signs,
// decimals and extra blanks; "{0, 240.5}" scrolls to 0 and 240. Text that doesn't match, such as
// the empty string of an unset attribute, scrolls to 0, 0.
void OrganizerController::scrollOrganizerToPositionString(const QString& position)
{
    static const QRegularExpression pattern(QStringLiteral("^\\{\\s*(-?[0-9.]+)\\s*,\\s*(-?[0-9.]+)\\s*\\}$"));
    const QRegularExpressionMatch match = pattern.match(position);
    const int x = match.hasMatch() ? int(match.captured(1).toDouble()) : 0;
    const int y = match.hasMatch() ? int(match.captured(2).toDouble()) : 0;
    // The rows must be laid out before the scroll range admits the point.
    m_organizerOutlineView->doItemsLayout();
    m_organizerOutlineView->horizontalScrollBar()->setValue(x);
    m_organizerOutlineView->verticalScrollBar()->setValue(y);
}

void OrganizerController::saveOrganizerSettings()
{
    const auto current = project();
    if (!current || !m_currentSectionAsset || isTrashOrChildSelected())
        return;
    // With no asset selected the stored selection is kept, not overwritten with an empty list. The
    // selection is saved under a filter too, but expansion and scroll position describe the
    // unfiltered outline and are saved only without one.
    if (currentlySelectedOrganizerAsset())
        current->setSessionAttributeForKey(variantList(persistentObjectsForSelectedItems(m_organizerOutlineView)),
                                           sectionKey(kLastViewedIdeaspacesKeyFormat));
    if (!isFilterActive()) {
        current->setSessionAttributeForKey(variantList(persistentObjectsForExpandedItems(m_organizerOutlineView)),
                                           sectionKey(kExpandedIdeaspacesKeyFormat));
        current->setSessionAttributeForKey(organizerScrollPositionString(), sectionKey(kScrollPositionKeyFormat));
    }
}

// The order matters: items are expanded, then selected, then the view is scrolled. Expansion
// decides which rows exist and how far the view can scroll, and scrolling last lets the stored
// position prevail.
void OrganizerController::restoreOrganizerSettings()
{
    const auto current = project();
    if (current && m_currentSectionAsset) {
        if (!isFilterActive()) {
            const QVariant expanded = current->sessionAttributeForKey(sectionKey(kExpandedIdeaspacesKeyFormat));
            restoreExpandedItemsFromPersistentObjects(m_organizerOutlineView, expanded);
        }
        restoreSelectedItemsFromPersistentObjects(
            m_organizerOutlineView, current->sessionAttributeForKey(sectionKey(kLastViewedIdeaspacesKeyFormat)));
    }
    if (HVTreeNode* root = rootOrganizer())
        m_organizerOutlineView->expandItem(root);
    if (current && m_currentSectionAsset && !isFilterActive())
        scrollOrganizerToPositionString(
            current->sessionAttributeForKey(sectionKey(kScrollPositionKeyFormat)).toString());
    // With nothing selected, the first row that isn't a group is taken. If there is none,
    // openSelectedOrganizerAsset() is still called, with no row selected, provided there is a
    // project controller.
    if (m_organizerOutlineView->selectedRow() < 0) {
        const int first = m_organizerOutlineView->indexOfFirstNonGroupItem();
        if (first != controls::HVOutlineView::NotFound) {
            m_organizerOutlineView->selectRowIndexesByExtendingSelection({first}, false);
            m_organizerOutlineView->scrollRowToVisible(first);
        } else if (m_projectController) {
            openSelectedOrganizerAsset();
        }
    }
}

// Changes the stored list, not the view, so the node opens at the next restoreSectionSettings(). A
// saveSectionSettings() in between rewrites the list from the view and drops the entry unless the
// node is expanded there.
void OrganizerController::addItemAsExpandedSection(HVTreeNode* node)
{
    const auto current = project();
    const QString uuid = outlineViewPersistentObjectForItem(m_sectionsOutlineView, node);
    if (!current || uuid.isEmpty())
        return;
    QStringList expanded = stringList(current->sessionAttributeForKey(kExpandedSectionsKey));
    if (expanded.contains(uuid))
        return;
    expanded.append(uuid);
    current->setSessionAttributeForKey(variantList(expanded), kExpandedSectionsKey);
}

// Does the same for the outline of items, under the key of the current section; without a section
// there is no list to add to.
void OrganizerController::addItemAsExpandedOrganizerItem(HVTreeNode* node)
{
    const auto current = project();
    const QString uuid = outlineViewPersistentObjectForItem(m_organizerOutlineView, node);
    if (!current || uuid.isEmpty() || !m_currentSectionAsset)
        return;
    const QString key = sectionKey(kExpandedIdeaspacesKeyFormat);
    QStringList expanded = stringList(current->sessionAttributeForKey(key));
    if (expanded.contains(uuid))
        return;
    expanded.append(uuid);
    current->setSessionAttributeForKey(variantList(expanded), key);
}

// Ends editing by taking the focus away, upon which a QLineEdit emits editingFinished(). Only line
// edits inside this view are affected, and the search field keeps its focus so that typing a query
// isn't interrupted.
void OrganizerController::endCurrentEditingSession()
{
    QWidget* focus = QApplication::focusWidget();
    if (m_view && focus && qobject_cast<QLineEdit*>(focus) && m_view->isAncestorOf(focus)
        && focus != m_searchTextField)
        focus->clearFocus();
}

} // namespace organizer
