// Laying out collections of 10,000 items, for each kind of layout (tables
// 100 × 100): in full, then again after one item's text changes (the second
// within one 60 Hz frame, 16 ms), and after one item grows (which moves the
// items after it).
#include "../BenchmarkMain.h"

#include "tavlocore/TXModelContext.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QGuiApplication>

#include <memory>

using namespace tavlocore;

namespace {

// Both the table's width and the tree's branching come from kBranches: 10,000 items in 100 columns
// fill 100 rows, and a tree gets 10,000 / 100 = 100 branches.
constexpr int kItems = 10000;
constexpr int kBranches = 100;

// The project as the model sees it: undo registered in explicit steps.
class BenchContext : public TXModelContext {
public:
    // Groups do not follow the event loop, so the code below opens and closes one around each
    // layout or change it makes with undo registration on.
    BenchContext() { undo.setGroupsByEvent(false); }
    platform::UndoManager* undoManager() override { return &undo; }
    platform::NotificationCenter* notificationCenter() override { return &centre; }
    bool isReadOnly() const override { return false; }
    void modelDidChange(const QString&) override {}

    platform::UndoManager undo;
    platform::NotificationCenter centre;
};

// Sizes and priorities vary with n so that the layouts do not meet uniform items: widths run from
// 60 to 99, heights are 16, 20 or 24, and priorities run from 0 to 5. Item 50 is 70 wide and 24
// high, with priority 2.
std::shared_ptr<TXTextFigure> item(int n)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(n)));
    figure->setBounds(QRectF(0, 0, 60 + n % 40, 16 + n % 3 * 4));
    figure->setPriority(n % 6);
    return figure;
}

// A collection filled but not yet laid out. The constructor leaves the structure changes open, and
// layOutInFull closes them; it is to be called once for each board, before the changed figure is
// edited.
struct Board {
    std::shared_ptr<BenchContext> context = std::make_shared<BenchContext>();
    std::shared_ptr<TXBaseDrawing> drawing = TXBaseDrawing::create();
    std::shared_ptr<TXCollectionFigure> collection;
    std::shared_ptr<TXBaseFigure> changed;
    std::vector<std::shared_ptr<TXCollectionFigure>> columns;

    explicit Board(TXCollectionLayoutKind kind)
    {
        // The layer comes first because the collection is added to the drawing's top layer a few
        // lines on.
        drawing->addLayer(TXBaseLayer::defaultLayer());
        drawing->setContext(context);
        // Filling the board is not to be undone: registration stays off until the last line of the
        // constructor, so the first recorded step is the full layout.
        context->undo.disableUndoRegistration();
        collection = TXCollectionFigure::create(QString(), TXCollectionLayout::layoutForKind(kind));
        drawing->topLayer()->addFigure(collection);
        // Holds the layout back while the items are added one by one. The matching end is in
        // layOutInFull, which is what puts the whole layout inside the measured part.
        collection->beginStructureChanges();
        if (kind == TXCollectionLayoutKind::Table) {
            // The cast relies on layoutForKind having made a table layout for this kind. The
            // columns are set before the items arrive.
            static_cast<TXTableLayout*>(collection->layout())->setNumberOfColumnsResizeCollection(kBranches, true);
        }
        if (kind == TXCollectionLayoutKind::Kanban)
            collection->setupWithDefaultContent();
        // A stack is filled flat even if its collection calls itself hierarchical; other
        // hierarchical kinds get branches.
        const bool tree = collection->isHierarchicalCollection() && kind != TXCollectionLayoutKind::Stack;
        std::shared_ptr<TXBaseFigure> parent;
        TXFigureList cards;
        for (int n = 0; n < kItems; ++n) {
            auto figure = item(n);
            // Cards are only gathered here and placed together after the loop, because they go
            // into the board and not directly under the collection.
            if (kind == TXCollectionLayoutKind::Kanban) {
                cards.push_back(figure);
                continue;
            }
            // Hierarchies: 100 branches of 99 children each.
            if (tree && n % kBranches == 0) {
                // Items 0, 100, 200 and so on become roots, and each is the parent of the 99 items
                // made after it.
                collection->addChildFigure(figure, nullptr);
                parent = figure;
            } else {
                collection->addChildFigure(figure, tree ? parent : nullptr);
            }
        }
        if (kind == TXCollectionLayoutKind::Kanban) {
            // The columns too wait for the full layout.
            columns = static_cast<TXKanbanLayout*>(collection->layout())->boardStacks();
            for (const auto& column : columns)
                column->beginStructureChanges();
            collection->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                cards, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0);
            // The middle of the 10,000 cards, so that a change to it leaves many items both before
            // and after it.
            changed = cards[kItems / 2];
        } else {
            changed = collection->allNonRootFigures()[kItems / 2];
        }
        context->undo.enableUndoRegistration();
    }

    // The first layout of the items: every frame is new. One undo step.
    void layOutInFull()
    {
        // The columns end their changes before the collection does, the reverse of the order in
        // which they began. For kinds other than Kanban the list of columns is empty and only the
        // collection is ended.
        context->undo.beginUndoGrouping();
        for (const auto& column : columns)
            column->endStructureChanges();
        collection->endStructureChanges();
        context->undo.endUndoGrouping();
    }
};

void layoutInFull(benchmark::State& state, TXCollectionLayoutKind kind)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A board can be laid out for the first time only once, so each iteration needs a new one,
        // made while the clock is stopped.
        Board board(kind);
        state.ResumeTiming();
        board.layOutInFull();
        state.PauseTiming();
        // The recorded undo step is dropped with the clock stopped, so clearing it is not counted
        // as layout.
        board.context->undo.removeAllActions();
        state.ResumeTiming();
    }
}

void layoutAfterTextChange(benchmark::State& state, TXCollectionLayoutKind kind)
{
    Board board(kind);
    board.layOutInFull();
    int n = 0;
    for (auto _ : state) {
        board.context->undo.beginUndoGrouping();
        // The counter makes each text differ from the one before (Changed 1, Changed 2), so no
        // iteration sets a text that is already there. Closing the undo group is timed along with
        // the change.
        board.changed->setActiveText(TXAttributedString(QStringLiteral("Changed %1").arg(++n)));
        board.context->undo.endUndoGrouping();
    }
}

void layoutAfterGrowth(benchmark::State& state, TXCollectionLayoutKind kind)
{
    Board board(kind);
    board.layOutInFull();
    int n = 0;
    for (auto _ : state) {
        board.context->undo.beginUndoGrouping();
        const QRectF bounds = board.changed->bounds();
        // The height alternates between 30 for odd n and 20 for even n, so each iteration really
        // resizes the item. Position and width are read afresh each time, because the layout may
        // have moved the item.
        board.changed->setBounds(QRectF(bounds.topLeft(), QSizeF(bounds.width(), 20 + (++n % 2) * 10)));
        board.context->undo.endUndoGrouping();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::pair<const char*, TXCollectionLayoutKind> kinds[] = {
        {"List", TXCollectionLayoutKind::List},
        {"Mindmap", TXCollectionLayoutKind::Mindmap},
        {"Table", TXCollectionLayoutKind::Table},
        {"Matrix", TXCollectionLayoutKind::Matrix},
        {"Stack", TXCollectionLayoutKind::Stack},
        {"Kanban", TXCollectionLayoutKind::Kanban},
        {"Composition", TXCollectionLayoutKind::Composition},
        {"IndexCard", TXCollectionLayoutKind::IndexCard},
        {"Album", TXCollectionLayoutKind::Album},
        {"Pinboard", TXCollectionLayoutKind::Pinboard},
    };
    for (const auto& [name, kind] : kinds) {
        // The lambdas run only after this loop has ended, so they hold a copy of the kind. The
        // plain variable is there because a structured binding cannot be captured before C++20.
        const TXCollectionLayoutKind k = kind;
        // The iterations are fixed at three because making the boards happens off the clock: the
        // library would not see that cost when choosing a number itself.
        benchmark::RegisterBenchmark((std::string("Full/") + name).c_str(),
                                     [k](benchmark::State& state) { layoutInFull(state, k); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("TextChange/") + name).c_str(),
                                     [k](benchmark::State& state) { layoutAfterTextChange(state, k); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Growth/") + name).c_str(),
                                     [k](benchmark::State& state) { layoutAfterGrowth(state, k); })
            ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks<QGuiApplication>(argc, argv);
}
