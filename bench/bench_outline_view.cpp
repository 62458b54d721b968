// Outline figures at organizer size: 100 folders of 99 items, all expanded
// (10,000 rows), in a 400 × 600 view. Reload asks the data source for every
// row again; the scroll figures move the viewport by a page and jump to a
// random place, placing the cells of the rows that come into view. Each
// step also handles the events it posts (layout and repaint requests), as
// the event loop would.
#include "BenchmarkMain.h"

#include "controls/lists/OutlineView.h"
#include "controls/lists/OutlineViewProtocols.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>


#include <vector>

namespace {

// Together 100 folders and 100 × 99 items make the 10,000 rows; changing either constant changes
// the row count.
constexpr int kFolders = 100;
constexpr int kItemsPerFolder = 99;

struct Node {
    QString title;
    std::vector<Node> children;
};

// Serves the outline as both data source and delegate. Items are plain pointers to nodes inside
// `m_root`, so the child vectors are sized in the constructor and must not be resized afterwards:
// that could move the nodes and leave the outline with dangling pointers.
class Owner : public controls::OutlineViewDataSource, public controls::OutlineViewDelegate {
public:
    Owner()
    {
        m_root.children.resize(kFolders);
        for (int folder = 0; folder < kFolders; ++folder) {
            Node& node = m_root.children[size_t(folder)];
            node.title = QStringLiteral("Folder %1").arg(folder);
            node.children.resize(kItemsPerFolder);
            for (int item = 0; item < kItemsPerFolder; ++item)
                node.children[size_t(item)].title = QStringLiteral("Item %1.%2").arg(folder).arg(item);
        }
    }

    int outlineViewNumberOfChildrenOfItem(controls::OutlineView*, controls::OutlineItem item) override
    {
        // A null item stands for the root and gives 100; a folder gives 99 and an item 0, which
        // also makes it not expandable.
        return int(node(item)->children.size());
    }
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView*, int index, controls::OutlineItem item) override
    {
        return &node(item)->children[size_t(index)];
    }
    bool outlineViewIsItemExpandable(controls::OutlineView*, controls::OutlineItem item) override
    {
        return !node(item)->children.empty();
    }
    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outline, controls::TableColumn*,
                                               controls::OutlineItem item) override
    {
        // Asks the outline for a cell under the same identifier that new cells are made with; the
        // two strings must match for reuse to work. The text is set either way, as a reused cell
        // may still show another row's title.
        auto* cell = qobject_cast<controls::TableCellView*>(outline->makeViewWithIdentifier(QStringLiteral("title")));
        if (!cell)
            cell = controls::TableCellView::makeTextCell(QStringLiteral("title"));
        cell->textField()->setText(node(item)->title);
        return cell;
    }

    const Node& root() const { return m_root; }

private:
    // The cast is unchecked, so a non-null item must be a pointer to a node of this tree.
    Node* node(controls::OutlineItem item) { return item ? static_cast<Node*>(item) : &m_root; }

    Node m_root;
};

// Built by each benchmark before its timed loop, so filling, showing and expanding the outline are
// not measured.
struct ExpandedOutline {
    ExpandedOutline()
    {
        outline.addTableColumn(new controls::TableColumn(QStringLiteral("title")));
        outline.resize(400, 600);
        outline.setDataSource(&owner);
        outline.setDelegate(&owner);
        outline.show();
        // One level is enough, as the items have no children. The const_cast is valid because the
        // nodes belong to a non-const Owner.
        for (const Node& folder : owner.root().children)
            outline.expandItem(const_cast<Node*>(&folder));
    }

    ~ExpandedOutline()
    {
        outline.setDelegate(nullptr);
        outline.setDataSource(nullptr);
    }

    // Declared before the outline so that it is destroyed after it; keep this order, since the
    // outline's items point into it.
    Owner owner;
    controls::OutlineView outline;
};

void BM_ReloadExpandedOutline(benchmark::State& state)
{
    ExpandedOutline fixture;
    for (auto _ : state) {
        fixture.outline.reloadData();
        QCoreApplication::sendPostedEvents();
    }
    state.counters["rows"] = fixture.outline.numberOfRows();
}
BENCHMARK(BM_ReloadExpandedOutline)->Unit(benchmark::kMillisecond);

void BM_ExpandAndCollapseAllFolders(benchmark::State& state)
{
    ExpandedOutline fixture;
    for (auto _ : state) {
        // One iteration is 200 steps, 100 collapses and 100 expansions, with posted events
        // delivered after each. It ends with the folders expanded again, so the next iteration
        // starts from the same state.
        for (const Node& folder : fixture.owner.root().children) {
            fixture.outline.collapseItem(const_cast<Node*>(&folder));
            QCoreApplication::sendPostedEvents();
        }
        for (const Node& folder : fixture.owner.root().children) {
            fixture.outline.expandItem(const_cast<Node*>(&folder));
            QCoreApplication::sendPostedEvents();
        }
    }
    state.counters["rows"] = fixture.outline.numberOfRows();
}
BENCHMARK(BM_ExpandAndCollapseAllFolders)->Unit(benchmark::kMillisecond);

void BM_ScrollOutlineByPage(benchmark::State& state)
{
    ExpandedOutline fixture;
    QScrollBar* bar = fixture.outline.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        // Goes back to the top instead of stopping at the end: with a maximum of 1000 and a page
        // of 300, 900 is followed by 0.
        bar->setValue(next > bar->maximum() ? 0 : next);
        QCoreApplication::sendPostedEvents();
    }
    // Counted once after the loop: the cells that then exist below the viewport, which shows
    // whether scrolling piles them up.
    state.counters["cells"] = double(fixture.outline.viewport()->findChildren<controls::TableCellView*>().size());
}
BENCHMARK(BM_ScrollOutlineByPage)->Unit(benchmark::kMicrosecond);

void BM_ScrollOutlineToRandomPlaces(benchmark::State& state)
{
    ExpandedOutline fixture;
    QScrollBar* bar = fixture.outline.verticalScrollBar();
    // A fixed seed gives the same sequence of places in each run, so results can be compared.
    QRandomGenerator random(42);
    for (auto _ : state) {
        // The upper bound of bounded() is exclusive, so the + 1 lets the very bottom be chosen.
        bar->setValue(int(random.bounded(bar->maximum() + 1)));
        QCoreApplication::sendPostedEvents();
    }
    state.counters["cells"] = double(fixture.outline.viewport()->findChildren<controls::TableCellView*>().size());
}
BENCHMARK(BM_ScrollOutlineToRandomPlaces)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets need a QApplication rather than a QCoreApplication. No shared setup is passed, as
    // the benchmarks make their own outlines once it exists.
    return runBenchmarks<QApplication>(argc, argv);
}
