// Finding sections and items, the selection queries and commands, and the
// section list with its selection.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCurrentEvent.h"
#include "organizer/OrganizerHost.h"

#include "controls/lists/HVOutlineView.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QAction>
#include <QHash>

#include <algorithm>
#include <vector>

namespace organizer {

namespace {

// Tries the sender as a platform menu item, then as an action, then by its dynamic property. A
// null sender gives an invalid variant, which the callers here turn into an empty string.
QVariant representedObjectOf(QObject* sender)
{
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->representedObject();
    if (auto* action = qobject_cast<QAction*>(sender))
        return action->data();
    return sender ? sender->property("representedObject") : QVariant();
}

// Finds the node's position in the flat list of the tree and moves by step, so the neighbour may
// lie at another depth. The ends do not wrap: of three nodes, index 0 with step -1 gives -1 and
// index 2 with step 1 gives 3, and both answer null. The arithmetic stays signed so that -1 can be
// recognised. Each call builds the whole list anew.
HVTreeNode* neighbour(const HVTreeNode* root, const HVTreeNode* node, int step)
{
    if (!root || !node)
        return nullptr;
    const std::vector<HVTreeNode*> nodes = root->allChildrenRecursively();
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    if (found == nodes.end())
        return nullptr;
    const auto index = (found - nodes.begin()) + step;
    if (index < 0 || index >= qsizetype(nodes.size()))
        return nullptr;
    return nodes[size_t(index)];
}

} // namespace

// Trees

std::unique_ptr<HVTreeNode> OrganizerController::sectionTreeUnderSection(const tavlocore::TXAssetPointer& section) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return nullptr;
    // A null section stands for the manager's root asset; reloadSectionList starts the whole tree
    // that way.
    auto node = std::make_unique<HVTreeNode>(section ? section : manager->rootAsset());
    const tavlocore::TXAssetList children = manager->sectionAssetsUnderSectionRecursively(section, false);
    for (const tavlocore::TXAssetPointer& child : children) {
        // The null check also keeps the recursion finite: a null child passed on would be taken
        // for the root, and the walk would begin again from the top.
        if (child)
            node->addChild(sectionTreeUnderSection(child));
    }
    return node;
}

// Never answers null: without a manager or a parent the result is a lone node holding whatever
// parent was given.
std::unique_ptr<HVTreeNode> OrganizerController::organizerTreeUnderParentAsset(
    const tavlocore::TXAssetPointer& parent) const
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    auto node = std::make_unique<HVTreeNode>(parent);
    if (!manager || !parent)
        return node;
    // Built without recursion: sections can hold thousands of items.
    std::vector<HVTreeNode*> pending{node.get()};
    // The pending entries are borrowed pointers into the tree being built. Taking the last one
    // first only changes which parent is filled next; siblings keep the manager's order, because
    // all children of one parent are added in one pass.
    while (!pending.empty()) {
        HVTreeNode* current = pending.back();
        pending.pop_back();
        for (const tavlocore::TXAssetPointer& child : manager->organizerAssetsUnderParentAsset(current->asset())) {
            if (!child)
                continue;
            HVTreeNode* added = current->addChildWithAsset(child);
            // Only items that report children are queued, which spares a question to the manager
            // for every leaf.
            if (child->hasChildren())
                pending.push_back(added);
        }
    }
    return node;
}

// Lookup

HVTreeNode* OrganizerController::rootSection() const
{
    // The top node of the tree is a mere holder made by reloadSectionList. Its first child is the
    // root section, where the section lookups begin; null until a tree has been loaded.
    return m_sectionsTree ? m_sectionsTree->firstChild() : nullptr;
}

HVTreeNode* OrganizerController::rootOrganizer() const
{
    // Takes the last child of the holder, where rootSection takes the first.
    return m_organizerTree ? m_organizerTree->lastChild() : nullptr;
}

HVTreeNode* OrganizerController::sectionNodeForUUID(const QString& uuid) const
{
    HVTreeNode* root = rootSection();
    return root ? root->nodeWithAssetUUID(uuid) : nullptr;
}

HVTreeNode* OrganizerController::organizerNodeForUUID(const QString& uuid) const
{
    HVTreeNode* root = rootOrganizer();
    return root ? root->nodeWithAssetUUID(uuid) : nullptr;
}

namespace {

// One walk of the tree for all of them, since a drag may carry thousands of
// rows: depth first, each node before its children, so that each UUID finds
// the node nodeWithAssetUUID finds. None when one has no node.
std::optional<QList<HVTreeNode*>> nodesWithAssetUUIDs(HVTreeNode* root, const QStringList& uuids)
{
    // Asking for nothing succeeds with an empty list even without a tree, so that nullopt keeps
    // its one meaning: something asked for was not found.
    if (uuids.isEmpty())
        return QList<HVTreeNode*>();
    if (!root)
        return std::nullopt;
    QHash<QString, HVTreeNode*> found;
    found.reserve(uuids.size());
    for (const QString& uuid : uuids)
        found.insert(uuid, nullptr);
    // Counts distinct UUIDs, not requests. For A, B, A the hash holds two keys and missing starts
    // at 2, yet the answer has three entries, with A's node twice.
    qsizetype missing = found.size();
    std::vector<HVTreeNode*> pending{root};
    while (!pending.empty() && missing > 0) {
        HVTreeNode* node = pending.back();
        pending.pop_back();
        if (node->asset()) {
            const auto entry = found.find(node->asset()->uuid());
            // Only the first node met for a UUID counts. Without the second test a repeated UUID
            // in the tree would lower missing again and end the walk before the others were found.
            if (entry != found.end() && !entry.value()) {
                entry.value() = node;
                --missing;
            }
        }
        // Pushed from last to first, so that the first child is popped next and the walk keeps the
        // depth-first order.
        for (int index = node->numberOfChildren() - 1; index >= 0; --index)
            pending.push_back(node->childAtIndex(index));
    }
    if (missing > 0)
        return std::nullopt;
    QList<HVTreeNode*> nodes;
    nodes.reserve(uuids.size());
    // The answer follows the order of the request, not the order of the tree.
    for (const QString& uuid : uuids)
        nodes.append(found.value(uuid));
    return nodes;
}

} // namespace

std::optional<QList<HVTreeNode*>> OrganizerController::sectionNodesForUUIDs(const QStringList& uuids) const
{
    return nodesWithAssetUUIDs(rootSection(), uuids);
}

std::optional<QList<HVTreeNode*>> OrganizerController::organizerNodesForUUIDs(const QStringList& uuids) const
{
    return nodesWithAssetUUIDs(rootOrganizer(), uuids);
}

// Searches by the asset object itself, where sectionNodeForUUID goes by its UUID. The previous and
// next section commands find their starting point this way.
HVTreeNode* OrganizerController::sectionNodeForAsset(const tavlocore::TXAssetPointer& asset) const
{
    HVTreeNode* root = rootSection();
    return root ? root->nodeWithDataIdenticalTo(asset.get()) : nullptr;
}

HVTreeNode* OrganizerController::organizerNodeForAsset(const tavlocore::TXAssetPointer& asset) const
{
    HVTreeNode* root = rootOrganizer();
    return root ? root->nodeWithDataIdenticalTo(asset.get()) : nullptr;
}

tavlocore::TXAssetPointer OrganizerController::assetForSectionRow(int row) const
{
    if (row < 0 || !m_sectionsOutlineView)
        return nullptr;
    return assetForNode(nodeForItem(m_sectionsOutlineView->itemAtRow(row)));
}

tavlocore::TXAssetPointer OrganizerController::assetForOrganizerRow(int row) const
{
    // A negative row and the outline's own NotFound value both mean that there is no row.
    if (row < 0 || row == controls::HVOutlineView::NotFound || !m_organizerOutlineView)
        return nullptr;
    return assetForNode(nodeForItem(m_organizerOutlineView->itemAtRow(row)));
}

HVTreeNode* OrganizerController::sectionNodeBeforeSectionNode(const HVTreeNode* node) const
{
    return neighbour(rootSection(), node, -1);
}

HVTreeNode* OrganizerController::sectionNodeAfterSectionNode(const HVTreeNode* node) const
{
    return neighbour(rootSection(), node, 1);
}

HVTreeNode* OrganizerController::organizerNodeBeforeOrganizerNode(const HVTreeNode* node) const
{
    return neighbour(rootOrganizer(), node, -1);
}

HVTreeNode* OrganizerController::organizerNodeAfterOrganizerNode(const HVTreeNode* node) const
{
    return neighbour(rootOrganizer(), node, 1);
}

// Selection queries

QList<HVTreeNode*> OrganizerController::selectedSectionNodes() const
{
    QList<HVTreeNode*> nodes;
    if (m_sectionsOutlineView) {
        for (controls::OutlineItem item : m_sectionsOutlineView->selectedItems())
            nodes.append(nodeForItem(item));
    }
    return nodes;
}

QList<HVTreeNode*> OrganizerController::selectedOrganizerNodes() const
{
    QList<HVTreeNode*> nodes;
    if (m_organizerOutlineView) {
        for (controls::OutlineItem item : m_organizerOutlineView->selectedItems())
            nodes.append(nodeForItem(item));
    }
    return nodes;
}

tavlocore::TXAssetList OrganizerController::selectedSectionAssets() const
{
    return assetsForNodes(selectedSectionNodes());
}

tavlocore::TXAssetList OrganizerController::selectedOrganizerAssets() const
{
    return assetsForNodes(selectedOrganizerNodes());
}

tavlocore::TXAssetPointer OrganizerController::currentlySelectedOrganizerAsset() const
{
    return m_organizerOutlineView ? assetForOrganizerRow(m_organizerOutlineView->selectedRow()) : nullptr;
}

tavlocore::TXAssetList OrganizerController::selectedOrganizerDocumentAssets() const
{
    tavlocore::TXAssetList documents;
    for (const tavlocore::TXAssetPointer& asset : selectedOrganizerAssets()) {
        if (asset->isTypeOfOrganizerDocument())
            documents.append(asset);
    }
    return documents;
}

tavlocore::TXAssetList OrganizerController::selectedOrganizerIdeaSpacesAndAliases() const
{
    tavlocore::TXAssetList ideaSpaces;
    // Taken by value because an alias is replaced by its target within the loop. An alias whose
    // target is gone becomes null and is dropped by the next test. Duplicates are not removed, so
    // an idea space selected along with its alias is appended twice.
    for (tavlocore::TXAssetPointer asset : selectedOrganizerAssets()) {
        if (asset->isTypeOfOrganizerAlias())
            asset = asset->aliasTargetAsset();
        if (asset && asset->isTypeOfOrganizerIdeaSpace())
            ideaSpaces.append(asset);
    }
    return ideaSpaces;
}

HVTreeNode* OrganizerController::selectedOrganizerNode() const
{
    const QList<HVTreeNode*> nodes = selectedOrganizerNodes();
    return nodes.isEmpty() ? nullptr : nodes.first();
}

// Selection commands

void OrganizerController::selectSectionNodeQuietly(HVTreeNode* node)
{
    // A null node and a node without a row both end as an empty list, which clears the selection
    // instead of leaving it as it was.
    const int row = node ? m_sectionsOutlineView->rowForItem(node) : -1;
    m_sectionsOutlineView->selectRowIndexesByExtendingSelection(row >= 0 ? QList<int>{row} : QList<int>{}, false);
}

void OrganizerController::selectFirstSection()
{
    HVTreeNode* root = rootSection();
    // The first section is the root's first child, not the root itself.
    selectSectionNodeQuietly(root ? root->firstChild() : nullptr);
}

bool OrganizerController::selectSectionWithUUID(const QString& uuid)
{
    // A section that is not listed leaves the current one selected.
    if (HVTreeNode* node = sectionNodeForUUID(uuid); node && m_sectionsOutlineView->rowForItem(node) >= 0)
        selectSectionNodeQuietly(node);
    // True also when nothing was selected, so the result does not tell a caller whether the
    // section is listed.
    return true;
}

void OrganizerController::takeSelectedSectionAssetUUIDFrom(QObject* sender)
{
    selectSectionWithUUID(representedObjectOf(sender).toString());
}

// Compares titles exactly and takes the first match. A null title is refused, while an empty one
// is still compared. Unlike selectSectionWithUUID, a match that has no row clears the selection
// and still counts as found.
bool OrganizerController::selectSectionWithName(const QString& title)
{
    HVTreeNode* root = rootSection();
    if (!root || title.isNull())
        return false;
    for (HVTreeNode* node : root->allChildrenRecursively()) {
        if (node->asset() && node->asset()->title() == title) {
            selectSectionNodeQuietly(node);
            return true;
        }
    }
    return false;
}

void OrganizerController::selectHoveredSection()
{
    if (m_hoveredSectionUUID.isEmpty())
        return;
    HVTreeNode* node = sectionNodeForUUID(m_hoveredSectionUUID);
    const int row = node ? m_sectionsOutlineView->rowForItem(node) : -1;
    if (row >= 0)
        m_sectionsOutlineView->selectRowIndexesByExtendingSelection({row}, false);
}

bool OrganizerController::selectOrganizerAssetWithUUID(const QString& uuid)
{
    HVTreeNode* existing = organizerNodeForUUID(uuid);
    // An item that is already selected is left alone, which keeps a selection of several items
    // whole.
    if (existing && selectedOrganizerNodes().contains(existing))
        return true;
    const auto library = assetLibrary();
    const tavlocore::TXAssetPointer asset = library ? library->assetWithUUID(uuid) : nullptr;
    // The only failure reported is a UUID the library does not know. An item that is known but has
    // no row still ends in true.
    if (!asset)
        return false;
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const tavlocore::TXAssetPointer section = manager ? manager->sectionContainingOrganizerAsset(asset) : nullptr;
    if (section && m_currentSectionAsset && section->uuid() != m_currentSectionAsset->uuid()) {
        // The flag is set before the section changes because openSelectedSection looks at it:
        // finding it set, that method empties the item selection without resetting the flag
        // itself.
        m_organizerIgnoresSelects = true;
        selectSectionWithUUID(section->uuid());
        m_organizerIgnoresSelects = false;
    }
    m_organizerIgnoresSelects = true;
    const CurrentEvent event = currentApplicationEvent();
    // Shift or Control held at the release of a key or of the left mouse button adds to the
    // selection; in every other case the item replaces it.
    const bool extend = (event.isKeyUp() || event.isLeftMouseUp())
        && (event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    // Looked up only now, since the change of section above can replace the organizer tree. The
    // node found at the start may belong to the old tree and must not be used here.
    HVTreeNode* node = organizerNodeForAsset(asset);
    const int row = node ? m_organizerOutlineView->rowForItem(node) : -1;
    // Without a row the old selection is cleared, unless the user is extending it.
    if (row >= 0)
        m_organizerOutlineView->selectRowIndexesByExtendingSelection({row}, extend);
    else if (!extend)
        m_organizerOutlineView->selectRowIndexesByExtendingSelection({}, false);
    m_organizerIgnoresSelects = false;
    return true;
}

void OrganizerController::takeSelectedOrganizerAssetUUIDFrom(QObject* sender)
{
    const QString uuid = representedObjectOf(sender).toString();
    if (!uuid.isEmpty())
        selectAndRevealOrganizerItemWithUUID(uuid);
}

void OrganizerController::selectPreviousSection(QObject*)
{
    // Steps from the section that is open, not from the selected row; the two can differ while
    // openSelectedSection is still waiting after an arrow key. At the first section there is no
    // node before, and nothing happens.
    HVTreeNode* before = sectionNodeBeforeSectionNode(sectionNodeForAsset(m_currentSectionAsset));
    if (before && before->asset())
        selectSectionWithUUID(before->asset()->uuid());
}

void OrganizerController::selectNextSection(QObject*)
{
    HVTreeNode* after = sectionNodeAfterSectionNode(sectionNodeForAsset(m_currentSectionAsset));
    if (after && after->asset())
        selectSectionWithUUID(after->asset()->uuid());
}

bool OrganizerController::canGoPreviousSection() const
{
    // Uses the same lookup as selectPreviousSection, so that the answer and the command agree at
    // the ends of the list.
    HVTreeNode* node = sectionNodeForAsset(m_currentSectionAsset);
    return node && sectionNodeBeforeSectionNode(node);
}

bool OrganizerController::canGoNextSection() const
{
    HVTreeNode* node = sectionNodeForAsset(m_currentSectionAsset);
    return node && sectionNodeAfterSectionNode(node);
}

// Section list

void OrganizerController::reloadSectionList()
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager) {
        // Without a manager the present tree is kept and only the outline reads it again.
        m_sectionsOutlineView->reloadData();
        return;
    }
    // The extra top node is what rootSection expects: it takes the first child of this holder as
    // the root section.
    auto tree = std::make_unique<HVTreeNode>(QStringLiteral("Sections"));
    HVTreeNode* root = tree->addChild(sectionTreeUnderSection(nullptr));
    // The archive and then the trash come after the ordinary sections as further children of the
    // root, which also puts them within reach of the lookups and of previous and next.
    for (const tavlocore::TXAssetPointer& special : {manager->archiveAsset(), manager->trashAsset()}) {
        if (special && root)
            root->addChild(sectionTreeUnderSection(special));
    }
    // The old nodes go only after the outline lets go of them.
    std::unique_ptr<HVTreeNode> old = std::move(m_sectionsTree);
    m_sectionsTree = std::move(tree);
    m_sectionsOutlineView->reloadData();
    // The replaced nodes are still alive here, since they are destroyed only when this method
    // returns.
    forgetExpansion(m_sectionsOutlineView, old.get());
}

void OrganizerController::sectionDataSourceWillChange()
{
    endCurrentEditingSession();
    // Must run while the outline still has its old rows; sectionDataSourceChanged restores the
    // settings after the reload. The three calls belong together: this one, reloadSectionList,
    // then sectionDataSourceChanged.
    saveSectionSettings();
    // The former value is put back at the end rather than false, so that a caller that already
    // ignores selections goes on doing so. Meanwhile sectionSelectionChanged returns at once and
    // no section is opened by the detaching.
    const bool ignores = m_sectionsIgnoresSelects;
    m_sectionsIgnoresSelects = true;
    m_sectionsOutlineView->setDataSource(nullptr);
    forgetExpansion(m_sectionsOutlineView, m_sectionsTree.get());
    m_sectionsOutlineView->setDataSource(this);
    m_sectionsIgnoresSelects = ignores;
}

void OrganizerController::sectionDataSourceChanged()
{
    // The rows must exist again before the saved settings can be applied to them.
    m_sectionsOutlineView->reloadData();
    restoreSectionSettings();
}

void OrganizerController::delayedReloadSectionList()
{
    // Drops a reload still queued under this name, so that a direct call is not followed by a
    // second one.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, QStringLiteral("delayedReloadSectionList"), QVariant());
    sectionDataSourceWillChange();
    reloadSectionList();
    sectionDataSourceChanged();
}

void OrganizerController::sectionSelectionChanged()
{
    if (m_sectionsIgnoresSelects)
        return;
    // Arrow keys can run through many sections, and opening each would rebuild the item list every
    // time. Each step restarts the delay of 0.25: steps at 0, 0.1 and 0.2 lead to a single opening
    // at 0.45.
    if (currentApplicationEvent().isArrowKey()) {
        platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("openSelectedSection"), 0.25,
                                                           [this] { openSelectedSection(); });
        return;
    }
    openSelectedSection();
}

void OrganizerController::openSelectedSection()
{
    // A click may come while an opening from the arrow keys is still waiting; this call takes its
    // place.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, QStringLiteral("openSelectedSection"), QVariant());
    const int row = m_sectionsOutlineView->selectedRow();
    const tavlocore::TXAssetPointer section = row >= 0 ? assetForSectionRow(row) : nullptr;
    // Selecting the open section again costs nothing, and neither does having no section both
    // before and after.
    if (section == m_currentSectionAsset)
        return;
    if (row != -1)
        organizerDataSourceWillChange();
    // When a caller such as selectOrganizerAssetWithUUID has already set the flag, it must stay
    // set after this method. Otherwise it is set just for the deselecting.
    if (m_organizerIgnoresSelects) {
        m_organizerOutlineView->deselectAll(nullptr);
    } else {
        m_organizerIgnoresSelects = true;
        m_organizerOutlineView->deselectAll(nullptr);
        m_organizerIgnoresSelects = false;
    }
    // Comes before the refreshes below, because the preview size and with it the row height are
    // looked up by the current section's UUID.
    setCurrentSectionAsset(section);
    requestSmartFilterRefresh();
    refreshPreviewImages();
    if (isFilterActive())
        performSearch();
    reloadOrganizerList();
    organizerDataSourceChanged();
    // Run again now that the rows are those of the new section, since it ends by scrolling the
    // selected row into view.
    refreshPreviewImages();
    if (m_projectController)
        m_projectController->refreshWindowTitle();
    // Observers receive a plain pointer, null when no section is selected. The local variable
    // keeps the asset alive during the post.
    if (const auto current = project())
        current->notificationCenter()->postNotificationName(kSelectedSectionChangedNotification, section.get());
}

} // namespace organizer
