// The items list: rebuilding its tree, the bracket that keeps the view
// state across a rebuild, the flags and numbering columns, and operations
// over nodes.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerKeys.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/TableColumn.h"
#include "platform/RunLoop.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QEvent>
#include <QFontMetrics>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace organizer {

namespace {

// The two columns have opposite defaults: flags are shown and the count is hidden unless a setting
// says otherwise. Returning to the default removes the key, so these commands store a value only
// for a departure from it.
const QString kShowFlagsColumnKey = QStringLiteral("Organizer Show Flags Column");
const QString kShowCountColumnKey = QStringLiteral("Organizer Show Count Column");

} // namespace

// Rebuilds the tree but does not reload the outline's rows. Callers put it between
// organizerDataSourceWillChange and organizerDataSourceChanged, as delayedReloadOrganizerList
// does, so that the old view state is saved first and the rows are read again afterwards.
void OrganizerController::reloadOrganizerList()
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return;
    if (!m_smartFilters)
        loadSmartFilters();
    // The outline may still hold nodes of the old tree until its next reload.
    if (m_organizerTree)
        m_retiredOrganizerTrees.push_back(std::move(m_organizerTree));
    m_organizerTree = std::make_unique<HVTreeNode>(QStringLiteral("Organizer"));
    // A call that arrives while another is still running stops here with a bare root. The outer
    // call attaches its section to m_organizerTree only after building it, so the section lands
    // under whichever root is current by then.
    if (m_organizerIsReloadingFlag)
        return;
    m_organizerIsReloadingFlag = true;
    // The destructor clears the flag on each way out, exceptions included; a flag left set would
    // leave later reloads with an empty root.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_organizerIsReloadingFlag};
    ++m_organizerReloadCount;
    std::unique_ptr<HVTreeNode> sectionNode;
    // A query gives a flat list: its results become direct children of the section, whatever
    // folders they lie in. Without one the section keeps its nested structure.
    if (m_query) {
        sectionNode = std::make_unique<HVTreeNode>(m_currentSectionAsset);
        for (const tavlocore::TXAssetPointer& item : m_query->resultingItems)
            sectionNode->addChildWithAsset(item);
    } else {
        sectionNode = organizerTreeUnderParentAsset(m_currentSectionAsset);
    }
    // The section must be attached before the widths are refreshed, because mostFlagsOfItems walks
    // m_organizerTree.
    m_organizerTree->addChild(std::move(sectionNode));
    refreshCountColumnWidth();
    refreshFlagsColumnWidth();
}

// Call this only after the outline has reloaded from the new tree. forgetExpansion needs nodes
// that still exist, so it runs for each tree before clear() destroys them.
void OrganizerController::retireOldOrganizerTrees()
{
    for (const auto& tree : m_retiredOrganizerTrees)
        forgetExpansion(m_organizerOutlineView, tree.get());
    m_retiredOrganizerTrees.clear();
}

// First half of the bracket, to be followed by organizerDataSourceChanged. Editing ends and the
// settings are saved while the old rows are still in place. The outline must exist, as it is used
// without a check.
void OrganizerController::organizerDataSourceWillChange()
{
    endCurrentEditingSession();
    saveOrganizerSettings();
    // The earlier value is put back at the end rather than false, so a caller that was already
    // ignoring selections keeps doing so.
    const bool ignores = m_organizerIgnoresSelects;
    m_organizerIgnoresSelects = true;
    // The data source is detached while the expansion of the current tree is forgotten, and
    // selection changes this causes are ignored.
    m_organizerOutlineView->setDataSource(nullptr);
    forgetExpansion(m_organizerOutlineView, m_organizerTree.get());
    m_organizerOutlineView->setDataSource(this);
    m_organizerIgnoresSelects = ignores;
}

void OrganizerController::organizerDataSourceChanged()
{
    // Expansions marked before the rows exist cost one pass, not one per folder.
    const auto current = project();
    // The stored expansion belongs to the current section, through its key. While a filter is
    // active it is not applied.
    if (current && m_currentSectionAsset && !isFilterActive())
        restoreExpandedItemsFromPersistentObjects(
            m_organizerOutlineView, current->sessionAttributeForKey(sectionKey(kExpandedIdeaspacesKeyFormat)));
    m_organizerOutlineView->reloadData();
    // The order matters: reloadData moves the outline to the new nodes, then the old trees can be
    // freed, and the saved settings are restored once the new rows exist.
    retireOldOrganizerTrees();
    restoreOrganizerSettings();
}

// Cancels the requests still queued for this method, so several of them collapse into the first
// that runs, and a direct call replaces a waiting one.
void OrganizerController::delayedReloadOrganizerList()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
        this, QStringLiteral("delayedReloadOrganizerList"), QVariant());
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
}

// Columns

void OrganizerController::fitTitleColumn()
{
    // The first column takes what the visible others leave, but at least 60. In a viewport 300
    // wide with others of 40 and 30 it gets 230; in one 100 wide, 30 would remain and it gets 60.
    const auto& columns = m_organizerOutlineView->tableColumns();
    if (columns.isEmpty())
        return;
    int others = 0;
    for (qsizetype index = 1; index < columns.size(); ++index) {
        if (!columns.at(index)->isHidden())
            others += columns.at(index)->width();
    }
    const int width = qMax(60, m_organizerOutlineView->viewport()->width() - others);
    // This runs on each resize of the viewport, so an unchanged width is not set again.
    if (columns.first()->width() != width)
        columns.first()->setWidth(width);
}

// The resize is only observed: the base class's answer is returned, so the viewport still handles
// the event itself.
bool OrganizerController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_organizerOutlineView && watched == m_organizerOutlineView->viewport())
        fitTitleColumn();
    return QObject::eventFilter(watched, event);
}

// Permits the column rather than forcing it: refreshFlagsColumnWidth keeps it hidden while no item
// has a flag.
void OrganizerController::showOrganizerFlagsColumn()
{
    defaults().removeObjectForKey(kShowFlagsColumnKey);
    refreshFlagsColumnWidth();
}

void OrganizerController::hideOrganizerFlagsColumn()
{
    defaults().setBoolForKey(false, kShowFlagsColumnKey);
    refreshFlagsColumnWidth();
}

// Decides by what is on screen, not by the stored setting. If the column is hidden because no item
// has flags, toggling removes the stored setting and the column stays hidden.
void OrganizerController::toggleOrganizerFlagsColumn(QObject*)
{
    if (isOrganizerFlagsColumnVisible())
        hideOrganizerFlagsColumn();
    else
        showOrganizerFlagsColumn();
}

// Columns are addressed by position in this class: 0 is the title, 1 the flags and 2 the count.
// Changing their order means changing each of these indexes.
bool OrganizerController::isOrganizerFlagsColumnVisible() const
{
    const auto& columns = m_organizerOutlineView->tableColumns();
    return columns.size() > 1 && !columns.at(1)->isHidden();
}

// An image index other than 0 counts one, a note counts one, and so does each tag that has an
// image. An item with image index 3, a note and two such tags has 4 flags.
int OrganizerController::flagCountOfAsset(const tavlocore::TXAssetPointer& asset) const
{
    if (!asset)
        return 0;
    int flags = 0;
    if (asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0) != 0)
        ++flags;
    if (asset->hasNote())
        ++flags;
    flags += int(flagTagsOfAsset(asset).size());
    return flags;
}

// Tags the project cannot find and tags without an image are left out. The sort is stable, so tags
// whose names differ only in case keep their order from the asset.
tavlocore::TXAssetTagList OrganizerController::flagTagsOfAsset(const tavlocore::TXAssetPointer& asset) const
{
    tavlocore::TXAssetTagList tags;
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    if (!asset || !project)
        return tags;
    for (const QString& uuid : asset->tagUUIDs()) {
        const tavlocore::TXAssetTagPointer tag = project->findTagWithUUID(uuid);
        if (tag && !tag->resultingImage().isNull())
            tags.append(tag);
    }
    std::stable_sort(tags.begin(), tags.end(), [](const auto& first, const auto& second) {
        return first->metaString().compare(second->metaString(), Qt::CaseInsensitive) < 0;
    });
    return tags;
}

// The largest count of a single item, not a sum, since the column must fit its fullest row.
int OrganizerController::mostFlagsOfItems() const
{
    int most = 0;
    if (m_organizerTree)
        for (const tavlocore::TXAssetPointer& asset : m_organizerTree->allChildrenDataRecursively())
            most = qMax(most, flagCountOfAsset(asset));
    return most;
}

void OrganizerController::refreshFlagsColumnWidth()
{
    const auto& columns = m_organizerOutlineView->tableColumns();
    if (columns.size() < 2)
        return;
    controls::TableColumn* column = columns.at(1);
    const int most = mostFlagsOfItems();
    if (most == 0 || !defaults().boolForKeyWithDefault(kShowFlagsColumnKey, true)) {
        column->setHidden(true);
        fitTitleColumn();
        return;
    }
    // A temporary cell is built just to measure the layout: the right edge of the last button
    // needed becomes the column width. Counts above kButtonCount are capped, as the cell has no
    // further buttons.
    std::unique_ptr<OrganizerTableCellView> cell(OrganizerTableCellView::makeOrganizerFlagsCell());
    const QToolButton* button = cell->button(qMin(most, OrganizerTableCellView::kButtonCount));
    column->setWidth(button ? button->geometry().x() + button->geometry().width() : 0);
    column->setHidden(false);
    fitTitleColumn();
}

void OrganizerController::showOrganizerCountColumn()
{
    defaults().setBoolForKey(true, kShowCountColumnKey);
    refreshCountColumnWidth();
}

void OrganizerController::hideOrganizerCountColumn()
{
    defaults().removeObjectForKey(kShowCountColumnKey);
    refreshCountColumnWidth();
}

void OrganizerController::toggleOrganizerCountColumn(QObject*)
{
    if (isOrganizerCountColumnVisible())
        hideOrganizerCountColumn();
    else
        showOrganizerCountColumn();
}

bool OrganizerController::isOrganizerCountColumnVisible() const
{
    const auto& columns = m_organizerOutlineView->tableColumns();
    return columns.size() > 2 && !columns.at(2)->isHidden();
}

// Hidden unless the setting asks for it. Each path that changes the column ends in fitTitleColumn,
// because the title takes up the space gained or lost.
void OrganizerController::refreshCountColumnWidth()
{
    const auto& columns = m_organizerOutlineView->tableColumns();
    if (columns.size() < 3)
        return;
    controls::TableColumn* column = columns.at(2);
    if (!defaults().boolForKeyWithDefault(kShowCountColumnKey, false)) {
        column->setHidden(true);
        fitTitleColumn();
        return;
    }
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const qsizetype count =
        manager && m_currentSectionAsset ? manager->organizerAssetsUnderParentAsset(m_currentSectionAsset).size() : 0;
    // Room is made for the largest number by its digit count: 120 items give 3 digits, so the
    // width of "888" is rounded up and 10 is added. A count of 0 still leaves room for one digit.
    const int digits = int(QString::number(count).size());
    std::unique_ptr<OrganizerTableCellView> cell(OrganizerTableCellView::makeOrganizerCountCell());
    const QFontMetricsF metrics(cell->textField()->font());
    column->setWidth(int(std::ceil(metrics.horizontalAdvance(QString(digits, QLatin1Char('8'))))) + 10);
    column->setHidden(false);
    fitTitleColumn();
}

// Node operations

QList<HVTreeNode*> OrganizerController::allNodesFromNodes(const QList<HVTreeNode*>& nodes)
{
    // Each node is followed by its descendants, and null nodes are skipped. Nothing is checked for
    // repeats, so a node given together with its ancestor appears twice.
    QList<HVTreeNode*> all;
    for (HVTreeNode* node : nodes) {
        if (!node)
            continue;
        all.append(node);
        for (HVTreeNode* child : node->allChildrenRecursively())
            all.append(child);
    }
    return all;
}

// Searches the given nodes and everything beneath them, whereas ideaSpaceItemsFromItems looks at
// the given nodes alone.
QList<HVTreeNode*> OrganizerController::extractOnlyIdeaSpaceNodesFromNodes(const QList<HVTreeNode*>& nodes)
{
    QList<HVTreeNode*> ideaSpaces;
    for (HVTreeNode* node : allNodesFromNodes(nodes)) {
        if (node->asset() && node->asset()->isTypeOfOrganizerIdeaSpace())
            ideaSpaces.append(node);
    }
    return ideaSpaces;
}

QList<HVTreeNode*> OrganizerController::ideaSpaceItemsFromItems(const QList<HVTreeNode*>& nodes)
{
    QList<HVTreeNode*> ideaSpaces;
    for (HVTreeNode* node : nodes) {
        if (node && node->asset() && node->asset()->isTypeOfOrganizerIdeaSpace())
            ideaSpaces.append(node);
    }
    return ideaSpaces;
}

// Only the assets of the given nodes are checked for repeats; descendants are appended as they
// come. A folder followed by its child lists the child once, but the child followed by its folder
// lists it twice.
tavlocore::TXAssetList OrganizerController::assetsForItemsIncludeChildren(const QList<HVTreeNode*>& nodes,
                                                                         bool includeChildren)
{
    tavlocore::TXAssetList assets;
    for (HVTreeNode* node : nodes) {
        const tavlocore::TXAssetPointer asset = assetForNode(node);
        if (asset && !assets.contains(asset))
            assets.append(asset);
        if (includeChildren && node && node->hasChildren())
            assets.append(node->allChildrenDataRecursively());
    }
    return assets;
}

// Assets without a UUID are left out, so the result can be shorter than the asset list and must
// not be matched to it by index.
QStringList OrganizerController::assetUUIDsForItemsIncludeChildren(const QList<HVTreeNode*>& nodes,
                                                                   bool includeChildren)
{
    QStringList uuids;
    for (const tavlocore::TXAssetPointer& asset : assetsForItemsIncludeChildren(nodes, includeChildren)) {
        if (!asset->uuid().isEmpty())
            uuids.append(asset->uuid());
    }
    return uuids;
}

// Stops at the first content found. A document counts as such, a drawing counts when it is not
// empty, and an asset without a drawing counts when it has items under it. The removal code uses
// this to decide whether to ask.
bool OrganizerController::organizerItemsContainFiguresOrScribblesIncludeChildren(const QList<HVTreeNode*>& nodes,
                                                                                 bool includeChildren)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return false;
    for (const tavlocore::TXAssetPointer& asset : assetsForItemsIncludeChildren(nodes, includeChildren)) {
        if (asset->isTypeOfOrganizerDocument())
            return true;
        if (std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager->loadDrawingWithAsset(asset)) {
            // The answer is kept first so that the drawing just loaded is closed on both paths,
            // before a possible early return.
            const bool empty = drawing->isEmpty();
            manager->closeDrawing(drawing);
            if (!empty)
                return true;
        } else if (!manager->organizerAssetsUnderParentAsset(asset).isEmpty()) {
            return true;
        }
    }
    return false;
}

void OrganizerController::expandOrganizerTreeNode(HVTreeNode* node)
{
    if (!node)
        return;
    // An item has no row while an ancestor is collapsed, so the ancestors are expanded first, from
    // the outermost inwards. The recursion ends at a node that has a row or at the null parent of
    // the root.
    if (m_organizerOutlineView->rowForItem(node) < 0)
        expandOrganizerTreeNode(node->parent());
    m_organizerOutlineView->expandItem(node);
}

} // namespace organizer
