/*
 * Fills the search shelf's outline with the figures a query found, answering as its data source
 * and delegate. reloadWithQuery builds a tree below m_root, either a flat list of results or one
 * level of groups with results in them. The outline's items are plain pointers to these nodes, so
 * old nodes have to live until the outline has reloaded. Row heights are measured in
 * registerCellViews, which belongs before the first reload. A selected result becomes a jump
 * target that is handed to the shelf.
 */
#include "shelves/search/SearchResultsOutline.h"

#include "controls/ImageView.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableRowView.h"
#include "shelves/search/SearchShelfController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace shelves {

namespace {

// Sides of the square pictures, used both to lay out the cells and to ask the shelf for previews.
// The big one is for image figures.
constexpr int kSmallImageSide = 16;
constexpr int kBigImageSide = 64;

// Cells only show: clicks and keys go to the outline, which selects.
QLineEdit* makeLabelField(QWidget* cell)
{
    auto* field = new QLineEdit(cell);
    field->setFrame(false);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->setStyleSheet(QStringLiteral("background: transparent;"));
    return field;
}

controls::HVTableCellView* makeHeaderCell()
{
    auto* cell = new controls::HVTableCellView;
    cell->setIdentifier(kSearchResultsHeaderCell);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 3, 4, 3);
    QLineEdit* title = makeLabelField(cell);
    title->setObjectName(QStringLiteral("textField"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 1);
    QLineEdit* counter = makeLabelField(cell);
    counter->setObjectName(QStringLiteral("counterTextField"));
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Caps the counter at the width of six zeros in its own font, so the title, which has the
    // stretch, keeps the rest of the row.
    counter->setMaximumWidth(counter->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    layout->addWidget(counter);
    // groupCell reaches both fields through the cell, so they have to be handed over here.
    cell->setTextField(title);
    cell->setCounterTextField(counter);
    return cell;
}

controls::HVTableCellView* makeTitlesCell(const QString& identifier, int imageSide)
{
    auto* cell = new controls::HVTableCellView;
    cell->setIdentifier(identifier);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 3, 2, 3);
    layout->setSpacing(4);
    auto* image = new controls::ImageView(cell);
    image->setObjectName(QStringLiteral("imageView"));
    // A fixed side keeps the row's height and the start of the title the same when there is no
    // picture.
    image->setFixedSize(imageSide, imageSide);
    layout->addWidget(image, 0, Qt::AlignVCenter);
    QLineEdit* title = makeLabelField(cell);
    title->setObjectName(QStringLiteral("textField"));
    layout->addWidget(title, 1);
    cell->setImageView(image);
    cell->setTextField(title);
    return cell;
}

// Takes the cell over and deletes it, so it must not be given one that is in use in a row. No cell
// gives 0, and so does an invalid size hint, whose height is -1.
int measuredHeight(QWidget* cell)
{
    if (!cell)
        return 0;
    cell->adjustSize();
    const int height = cell->sizeHint().height();
    delete cell;
    return qMax(0, height);
}

// The asset a result figure shows: organizer items come wrapped in figures
// that lie in no drawing, so they are looked up in the project.
std::shared_ptr<tavlocore::TXAsset> assetOf(const tavlocore::TXAssetFigure& figure,
                                            const std::shared_ptr<tavlocore::TXProject>& project)
{
    if (std::shared_ptr<tavlocore::TXAsset> asset = figure.asset())
        return asset;
    // A closed project is not searched; the null result leaves the row without a picture and makes
    // the selection jump to the figure itself.
    if (!project || project->isClosed() || !project->assetLibrary())
        return nullptr;
    return project->assetLibrary()->assetWithUUID(figure.assetUUID());
}

} // namespace

SearchResultsOutline::SearchResultsOutline(SearchShelfController* shelf, controls::HVOutlineView* outline)
    : m_shelf(shelf)
    , m_outline(outline)
{
}

SearchResultsOutline::~SearchResultsOutline()
{
    detach();
}

void SearchResultsOutline::detach()
{
    if (!m_outline)
        return;
    controls::HVOutlineView* outline = m_outline;
    // Cleared before the outline is touched, so any callback made during the next steps fails
    // isOwn and gets a neutral answer. It also makes a second detach do nothing.
    m_outline = nullptr;
    // Another object may have been set as delegate or data source in the meantime, and that one is
    // left in place.
    if (outline->delegate() == this)
        outline->setDelegate(nullptr);
    if (outline->dataSource() == this)
        outline->setDataSource(nullptr);
}

void SearchResultsOutline::registerCellViews()
{
    if (!m_outline)
        return;
    // The factories have to be registered first, because the measuring below makes its cells
    // through them.
    m_outline->registerViewFactoryForIdentifier([] { return makeHeaderCell(); }, kSearchResultsHeaderCell);
    m_outline->registerViewFactoryForIdentifier(
        [] { return makeTitlesCell(kSearchResultsTitlesBigImageCell, kBigImageSide); },
        kSearchResultsTitlesBigImageCell);
    m_outline->registerViewFactoryForIdentifier(
        [] { return makeTitlesCell(kSearchResultsTitlesCell, kSmallImageSide); }, kSearchResultsTitlesCell);
    // Once, from the cells themselves; each row then answers from these.
    m_headerHeight = measuredHeight(m_outline->makeViewWithIdentifier(kSearchResultsHeaderCell));
    m_titlesBigImageHeight = measuredHeight(m_outline->makeViewWithIdentifier(kSearchResultsTitlesBigImageCell));
    m_titlesHeight = measuredHeight(m_outline->makeViewWithIdentifier(kSearchResultsTitlesCell));
}

void SearchResultsOutline::reloadWithQuery(const std::shared_ptr<tavlocore::TXQuery>& query)
{
    // The outline lets go of the old rows before they are freed.
    SearchResultsNode next;
    // A null query counts as ungrouped and leaves the new tree empty, which clears the outline.
    m_grouped = query && query->resultingGroupBy() != 0;
    if (query) {
        const tavlocore::TXGroupedItems<std::shared_ptr<tavlocore::TXBaseFigure>>& grouped =
            query->resultingGroupedItems();
        // Appends to what the parent already has. The parent's address is stored in each node, so
        // the parent must not move afterwards: groups live on the heap behind a unique_ptr, while
        // the local root is dealt with after the swap.
        const auto addResults = [](SearchResultsNode& parent, const auto& figures) {
            parent.children.reserve(parent.children.size() + figures.size());
            for (const auto& figure : figures) {
                auto node = std::make_unique<SearchResultsNode>();
                node->figure = figure;
                node->parent = &parent;
                parent.children.push_back(std::move(node));
            }
        };
        for (const auto& group : grouped.groups) {
            // Without grouping, the items of all groups run together in order: groups of 3 and 2
            // give five rows at the top level.
            if (!m_grouped) {
                addResults(next, group.items);
                continue;
            }
            auto node = std::make_unique<SearchResultsNode>();
            node->title = group.title;
            node->parent = &next;
            addResults(*node, group.items);
            next.children.push_back(std::move(node));
        }
    }
    // After the swap the old nodes sit in next and are freed only when this method returns, which
    // is after reloadData.
    std::swap(m_root.children, next.children);
    // The top nodes still point at the local root, which is about to go. isGroupNode compares with
    // the address of m_root, so group rows would pass for results without this.
    for (auto& child : m_root.children)
        child->parent = &m_root;
    if (!m_outline)
        return;
    m_outline->reloadData();
    // Only groups have rows below them.
    if (m_grouped)
        m_outline->expandAllItems();
}

// After detach m_outline is null and no outline counts as its own, not even a null one.
bool SearchResultsOutline::isOwn(const controls::OutlineView* outlineView) const
{
    return outlineView && outlineView == m_outline.data();
}

// The outline asks about the top level with a null item, which stands for m_root.
const SearchResultsNode* SearchResultsOutline::nodeOrRoot(controls::OutlineItem item) const
{
    return item ? nodeOf(item) : &m_root;
}

bool SearchResultsOutline::isGroupNode(const SearchResultsNode* node) const
{
    // The place below the root is not enough to tell a group, since ungrouped results lie there
    // too.
    return m_grouped && node && node->parent == &m_root;
}

int SearchResultsOutline::outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView,
                                                            controls::OutlineItem item)
{
    return isOwn(outlineView) ? int(nodeOrRoot(item)->children.size()) : 0;
}

controls::OutlineItem SearchResultsOutline::outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                                   controls::OutlineItem item)
{
    if (!isOwn(outlineView))
        return nullptr;
    const SearchResultsNode* node = nodeOrRoot(item);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= node->children.size())
        return nullptr;
    return node->children[size_t(index)].get();
}

bool SearchResultsOutline::outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    // Result nodes have no children, so this is true just for groups that contain something.
    return isOwn(outlineView) && !nodeOrRoot(item)->children.empty();
}

bool SearchResultsOutline::outlineViewIsGroupItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    return isOwn(outlineView) && isGroupNode(nodeOf(item));
}

bool SearchResultsOutline::outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    // Group headers cannot be selected; for an outline that is not its own the answer is the
    // permissive one.
    return !isOwn(outlineView) || !isGroupNode(nodeOf(item));
}

int SearchResultsOutline::outlineViewHeightOfRowByItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    if (!isOwn(outlineView))
        return outlineView ? outlineView->rowHeight() : 0;
    const SearchResultsNode* node = nodeOf(item);
    if (isGroupNode(node))
        return m_headerHeight;
    // Has to use the same test as resultCell does to pick its cell, or a 64 point picture would
    // land in a row measured for a 16 point one.
    if (node && dynamic_cast<const tavlocore::TXImageFigure*>(node->figure.get()))
        return m_titlesBigImageHeight;
    return m_titlesHeight;
}

controls::TableRowView* SearchResultsOutline::outlineViewRowViewForItem(controls::OutlineView* outlineView,
                                                                        controls::OutlineItem)
{
    if (!isOwn(outlineView))
        return nullptr;
    if (controls::TableRowView* reused = m_outline->makeRowViewWithIdentifier(kSearchResultsRowView))
        return reused;
    auto* row = new controls::HVTableRowView;
    // The identifier is what the lookup above goes by, so a row without it could not be found for
    // reuse.
    row->setIdentifier(kSearchResultsRowView);
    return row;
}

QWidget* SearchResultsOutline::outlineViewViewForTableColumnItem(controls::OutlineView* outlineView,
                                                                 controls::TableColumn*, controls::OutlineItem item)
{
    if (!isOwn(outlineView) || !item)
        return nullptr;
    const SearchResultsNode& node = *nodeOf(item);
    return isGroupNode(&node) ? groupCell(node) : resultCell(node);
}

// The cell may have served another group before, so both texts are set each time. The counter
// shows the direct children, which are the results of that group.
QWidget* SearchResultsOutline::groupCell(const SearchResultsNode& node)
{
    auto* cell = qobject_cast<controls::HVTableCellView*>(m_outline->makeViewWithIdentifier(kSearchResultsHeaderCell));
    if (!cell)
        return nullptr;
    if (QLineEdit* title = cell->textField())
        title->setText(node.title.toUpper());
    if (QLineEdit* counter = cell->counterTextField())
        counter->setText(QString::number(qulonglong(node.children.size())));
    return cell;
}

QWidget* SearchResultsOutline::resultCell(const SearchResultsNode& node)
{
    const tavlocore::TXBaseFigure* figure = node.figure.get();
    const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(figure);
    const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(figure);
    // Other kinds of figure get no cell. A node without a figure ends here too, as both casts of a
    // null pointer give null, so the figure can be dereferenced below.
    if (!assetFigure && !collection)
        return nullptr;
    const bool image = dynamic_cast<const tavlocore::TXImageFigure*>(figure) != nullptr;
    auto* cell = qobject_cast<controls::HVTableCellView*>(
        m_outline->makeViewWithIdentifier(image ? kSearchResultsTitlesBigImageCell : kSearchResultsTitlesCell));
    if (!cell)
        return nullptr;
    if (QLineEdit* title = cell->textField()) {
        title->setText(m_shelf->searchDisplayTitleForResultObject(*figure));
        // Setting the text puts the cursor at its end, which would scroll a long title to its
        // tail. Position 0 shows the beginning, and the tooltip has the whole title.
        title->setCursorPosition(0);
        title->setToolTip(title->text());
    }
    if (controls::ImageView* view = cell->imageView()) {
        QImage picture;
        // Collections have no image of their kind here.
        if (assetFigure) {
            const int side = image ? kBigImageSide : kSmallImageSide;
            if (const std::shared_ptr<tavlocore::TXAsset> asset = assetOf(*assetFigure, m_shelf->project()))
                picture = m_shelf->previewImageForAssetOfSize(asset, QSize(side, side));
        }
        // Set even when the picture is null, so that a reused cell does not keep the image of an
        // earlier row.
        view->setImage(picture);
    }
    return cell;
}

void SearchResultsOutline::outlineViewSelectionDidChange(controls::OutlineView* outlineView)
{
    if (!isOwn(outlineView))
        return;
    const int row = m_outline->selectedRow();
    const SearchResultsNode* node = row >= 0 ? nodeOf(m_outline->itemAtRow(row)) : nullptr;
    // No selection gives row -1 and thus no node, and group nodes carry no figure; neither causes
    // a jump.
    if (!node || !node->figure)
        return;
    std::optional<tavlocore::TXBaseJumpTarget> target;
    if (const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(node->figure.get())) {
        const std::shared_ptr<tavlocore::TXAsset> asset = assetOf(*assetFigure, m_shelf->project());
        // An organizer item is reached by its asset UUID, as its figure lies in no drawing to jump
        // to. Everything else, including a figure whose asset is not found, jumps to the figure.
        if (asset && asset->isTypeOfOrganizerItem())
            target = tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(asset->uuid());
    }
    if (!target)
        target = tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*node->figure);
    // The jump runs shelf code that may destroy the outline or this object. A local guarded
    // pointer can still be tested afterwards, while the member could not if this object were gone.
    QPointer<controls::HVOutlineView> outline = m_outline;
    m_shelf->gotoJumpTarget(*target);
    // The arrows keep walking the results, each step jumping again.
    if (outline)
        outline->setFocus(Qt::OtherFocusReason);
}

} // namespace shelves
