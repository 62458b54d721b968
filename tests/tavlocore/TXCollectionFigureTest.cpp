/*
 * Builds a small tree of text figures in a drawing and checks how a collection figure answers
 * questions about it, changes it, collapses it, moves it, copies it and names itself. Most tests
 * start from their own tree fixture, so a change in one can't leak into another. Setup runs
 * through quietly(), while a change that is to be undone runs through step(), and one undo() then
 * takes back one step. Trees are compared as comma-joined texts, so the order of the figures
 * counts as well as which ones are there.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// The text doubles as the figure's identity in the comparisons below, so items within one tree
// need distinct names.
std::shared_ptr<TXTextFigure> item(const QString& name)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(name));
    figure->setBounds(QRectF(0, 0, 40, 20));
    return figure;
}

// Names of figures in order, joined.
QString names(const TXFigureList& figures)
{
    // An empty list gives an empty string. Entries are dereferenced unchecked, so a list holding a
    // null figure must not be passed here.
    QStringList result;
    for (const auto& figure : figures)
        result << figure->activeText().string();
    return result.join(QLatin1Char(','));
}

// root "T"; A (A1, A2), B.
struct TreeFixture : DrawingFixture {
    // The base fixture and the item members below are initialised before this body runs, so add(),
    // context and the four items are ready for use. The collection pointer stays null until the
    // first line assigns it.
    TreeFixture()
    {
        collection = add(TXCollectionFigure::create());
        context->quietly([&] {
            collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("T")));
            // A null parent puts the item directly under the root figure. A and B must go in
            // before A1 and A2, which name A as their parent.
            collection->addChildFigure(a, nullptr);
            collection->addChildFigure(b, nullptr);
            collection->addChildFigure(a1, a);
            collection->addChildFigure(a2, a);
        });
    }

    std::shared_ptr<TXCollectionFigure> collection;
    std::shared_ptr<TXTextFigure> a = item(QStringLiteral("A"));
    std::shared_ptr<TXTextFigure> b = item(QStringLiteral("B"));
    std::shared_ptr<TXTextFigure> a1 = item(QStringLiteral("A1"));
    std::shared_ptr<TXTextFigure> a2 = item(QStringLiteral("A2"));
};

} // namespace

TEST(TXCollectionFigure, AnswersTreeQuestions)
{
    TreeFixture f;
    // The order is depth first with parents ahead of their children: A's whole branch comes before
    // B.
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,A,A1,A2,B"));
    EXPECT_EQ(names(f.collection->childrenOfFigure(nullptr)), QStringLiteral("A,B"));
    EXPECT_EQ(names(f.collection->childrenOfFigure(f.a)), QStringLiteral("A1,A2"));
    EXPECT_EQ(names(f.collection->childrenOfFigureRecursively(f.a, true)), QStringLiteral("A1,A2"));
    EXPECT_EQ(f.collection->parentOfFigure(f.a1), f.a);
    EXPECT_EQ(f.collection->parentOfFigure(f.a), f.collection->rootFigure());
    EXPECT_FALSE(f.collection->parentOfFigure(f.collection->rootFigure()));
    // The figure asked about is left out of its own siblings.
    EXPECT_EQ(names(f.collection->siblingsOfFigure(f.a1)), QStringLiteral("A2"));
    // Levels count from the root at 0, so A and B are at 1 and A1 and A2 at 2. A figure outside
    // the tree gets -1, which can't be mistaken for the root's level.
    EXPECT_EQ(f.collection->levelForFigure(f.collection->rootFigure()), 0);
    EXPECT_EQ(f.collection->levelForFigure(f.a2), 2);
    EXPECT_EQ(f.collection->levelForFigure(item(QStringLiteral("X"))), -1);
    EXPECT_EQ(names(f.collection->figuresAtLevel(1)), QStringLiteral("A,B"));
    EXPECT_EQ(f.collection->maxLevel(), 2);
    EXPECT_EQ(f.a1->containingCollection(), f.collection);
    // Tree parent and container differ: parentOfFigure() gives A for A1, while containingFigure()
    // gives the collection.
    EXPECT_EQ(f.a1->containingFigure(), f.collection) << "every item is held by the collection itself";
    EXPECT_EQ(f.a1->layer(), f.layer);
    EXPECT_TRUE(f.collection->isListCollection());
    EXPECT_FALSE(f.collection->isEmptyExceptTitle());
}

TEST(TXCollectionFigure, FiguresAfterRemovingDescendantsKeepOnlyTheTopmostGiven)
{
    TreeFixture f;
    const auto a11 = item(QStringLiteral("A11"));
    // Adds a fourth generation, T > A > A1 > A11, so that a case can give an ancestor and a
    // descendant without the figure between them.
    f.context->quietly([&] { f.collection->addChildFigure(a11, f.a1); });
    const auto stranger = item(QStringLiteral("X"));
    const auto root = f.collection->rootFigure();

    // A given figure is dropped when any of its ancestors is also given, wherever that ancestor
    // stands in the list. Those left keep their given order: from A1, B, A the result is B, A,
    // because A1 falls under A.
    const struct {
        const char* name;
        TXFigureList given;
        QString expected;
    } cases[] = {
        {"none", {}, QString()},
        {"unrelated items", {f.b, f.a2}, QStringLiteral("B,A2")},
        {"child after its parent", {f.a, f.a1}, QStringLiteral("A")},
        {"child before its parent", {f.a1, f.b, f.a}, QStringLiteral("B,A")},
        {"grandchild below a given grandparent", {a11, f.a2, f.a}, QStringLiteral("A")},
        {"grandchild whose parent is not given", {a11, f.a}, QStringLiteral("A")},
        {"siblings stay", {f.a1, f.a2, a11}, QStringLiteral("A1,A2")},
        {"the root takes everything", {f.b, a11, root, f.a}, QStringLiteral("T")},
        {"figures outside the tree stay", {stranger, f.a1, a11}, QStringLiteral("X,A1")},
        {"repeats once", {f.b, f.b, f.a2}, QStringLiteral("B,A2")},
        {"null figures go", {nullptr, f.b, nullptr}, QStringLiteral("B")},
    };
    for (const auto& test : cases) {
        // The cases share one assertion, so the trace is what tells which of them failed.
        SCOPED_TRACE(test.name);
        EXPECT_EQ(names(f.collection->figuresAfterRemovingDescendants(test.given)), test.expected);
    }
}

TEST(TXCollectionFigure, StructureChangesUndoAndRedo)
{
    TreeFixture f;
    auto c = item(QStringLiteral("C"));
    // C comes from outside the tree, and inserting it also makes it findable in the drawing by its
    // UUID.
    f.context->step([&] { f.collection->insertFigureUnderFigureAtIndex(c, f.b, 0); });
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,A,A1,A2,B,C"));
    EXPECT_EQ(f.drawing->findFigureWithUUID(c->uuid()), c);

    // A takes A1 and A2 along and lands after C, the child B already had.
    f.context->step([&] { f.collection->moveFiguresToChildrenOfFigure({f.a}, f.b); });
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,B,C,A,A1,A2"));
    f.context->step([&] { f.collection->removeFigureFromHierarchy(f.a); });
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,B,C"));
    EXPECT_FALSE(f.drawing->findFigureWithUUID(f.a1->uuid())) << "the removed item's own items go with it";

    f.context->undo.undo();
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,B,C,A,A1,A2"));
    // Pointers are compared, so undo has to bring back the same A1 object and not an equal copy.
    EXPECT_EQ(f.drawing->findFigureWithUUID(f.a1->uuid()), f.a1);
    f.context->undo.undo();
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,A,A1,A2,B,C"));
    f.context->undo.undo();
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,A,A1,A2,B"));
    // The third undo reaches back before C was inserted, so C no longer belongs to a drawing. The
    // local pointer keeps it alive for the redo checks.
    EXPECT_FALSE(c->drawing());
    f.context->undo.redo();
    f.context->undo.redo();
    f.context->undo.redo();
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,B,C"));
}

TEST(TXCollectionFigure, RefusesCyclesAndStrangers)
{
    TreeFixture f;
    // Five refused inserts run against the same tree: A below its own child, A below itself, the
    // collection inside itself, the root below an item, and an item below a parent the tree
    // doesn't hold. The single comparison at the end shows that none of them changed it.
    f.collection->insertFigureUnderFigureAtIndex(f.a, f.a1, 0);
    f.collection->insertFigureUnderFigureAtIndex(f.a, f.a, 0);
    f.collection->insertFigureUnderFigureAtIndex(f.collection, f.b, 0);
    f.collection->insertFigureUnderFigureAtIndex(f.collection->rootFigure(), f.b, 0);
    // The unknown parent Y is what matters here, since a new item under a known parent is
    // accepted, as C is under B in the undo test.
    f.collection->insertFigureUnderFigureAtIndex(item(QStringLiteral("X")), item(QStringLiteral("Y")), 0);
    EXPECT_EQ(names(f.collection->orderedFigures()), QStringLiteral("T,A,A1,A2,B"));
}

TEST(TXCollectionFigure, AFigureMovingInLeavesItsLayer)
{
    TreeFixture f;
    auto loose = f.add(item(QStringLiteral("L")));
    f.context->step([&] { f.collection->addChildFigure(loose, f.b); });
    // An index of -1 means the layer no longer lists the figure directly; it is now reached
    // through the collection.
    EXPECT_EQ(f.layer->indexOfFigure(loose), -1);
    EXPECT_EQ(loose->containingCollection(), f.collection);
    f.context->undo.undo();
    // Only the return to the layer is checked, not the exact position in it.
    EXPECT_GE(f.layer->indexOfFigure(loose), 0);
    EXPECT_FALSE(loose->containingFigure());

    // The title moving out leaves a fresh title behind.
    auto title = f.collection->rootFigure();
    f.context->step([&] { f.layer->addFigure(title); });
    EXPECT_NE(f.collection->rootFigure(), title);
    // Needed beside the inequality above, which a null root would also satisfy.
    EXPECT_TRUE(f.collection->rootFigure());
    EXPECT_EQ(title->layer(), f.layer);
}

TEST(TXCollectionFigure, CollapseHidesItemsAndUndoes)
{
    TreeFixture f;
    f.context->step([&] { f.collection->setFigureCollapsed(f.a, true); });
    EXPECT_TRUE(f.collection->isFigureCollapsed(f.a));
    // The collapsed item itself stays visible and only what lies below it is hidden. The root is
    // not part of this list, even when nothing is collapsed.
    EXPECT_EQ(names(f.collection->allVisibleChildrenRecursively()), QStringLiteral("A,B"));
    f.context->undo.undo();
    EXPECT_EQ(names(f.collection->allVisibleChildrenRecursively()), QStringLiteral("A,A1,A2,B"));
}

TEST(TXCollectionFigure, MakingAnItemVisibleOpensTheCollapsedItemsAboveItAlone)
{
    TreeFixture f;
    // Both ancestors of A1 are collapsed, so opening just the nearest one would still leave it
    // hidden.
    f.context->quietly([&] {
        f.collection->setFigureCollapsed(f.a, true);
        f.collection->setFigureCollapsed(f.collection->rootFigure(), true);
    });
    f.context->step([&] { f.collection->makeSureFigureVisible(f.a1); });
    EXPECT_FALSE(f.collection->isFigureCollapsed(f.a));
    EXPECT_FALSE(f.collection->isFigureCollapsed(f.collection->rootFigure()));
    EXPECT_EQ(names(f.collection->allVisibleChildrenRecursively()), QStringLiteral("A,A1,A2,B"));
    // Both items were opened within one step, so a single undo has to close both again.
    f.context->undo.undo();
    EXPECT_TRUE(f.collection->isFigureCollapsed(f.a));
    EXPECT_TRUE(f.collection->isFigureCollapsed(f.collection->rootFigure()));

    // A stranger and a shown item open nothing else.
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.collection->rootFigure(), false); });
    f.collection->makeSureFigureVisible(item(QStringLiteral("Stranger")));
    f.collection->makeSureFigureVisible(f.b);
    EXPECT_TRUE(f.collection->isFigureCollapsed(f.a));
}

TEST(TXCollectionFigure, MakingAnItemVisibleOpensTheCollectionsThatHoldIt)
{
    TreeFixture f;
    auto inner = TXCollectionFigure::create();
    auto deep = item(QStringLiteral("Deep"));
    // Deep is hidden twice: by the collapsed root of the inner collection, and by the collapsed B
    // that holds that collection in the outer one.
    f.context->quietly([&] {
        f.collection->addChildFigure(inner, f.b);
        inner->addChildFigure(deep, nullptr);
        f.collection->setFigureCollapsed(f.b, true);
        inner->setFigureCollapsed(inner->rootFigure(), true);
    });
    // The call is made on the inner collection alone, yet it has to work outwards and open B in
    // the outer one too.
    f.context->step([&] { inner->makeSureFigureVisible(deep); });
    EXPECT_FALSE(inner->isFigureCollapsed(inner->rootFigure()));
    EXPECT_FALSE(f.collection->isFigureCollapsed(f.b));
}

TEST(TXCollectionFigure, MovingTheCollectionMovesItsItemsInOneStep)
{
    TreeFixture f;
    // Bounds are read from the built tree instead of assumed from item(), so the checks depend
    // only on the offset of 100, 50.
    const QRectF itemBefore = f.a1->bounds();
    const QRectF before = f.collection->bounds();
    f.context->step([&] { f.collection->moveByDeltaXDeltaY(100, 50); });
    EXPECT_EQ(f.collection->bounds(), before.translated(100, 50));
    EXPECT_EQ(f.a1->bounds(), itemBefore.translated(100, 50));
    f.context->undo.undo();
    EXPECT_EQ(f.collection->bounds(), before);
    EXPECT_EQ(f.a1->bounds(), itemBefore);
    // The size is the layout's.
    f.context->step([&] { f.collection->setBounds(QRectF(before.topLeft(), QSizeF(5, 5))); });
    EXPECT_EQ(f.collection->bounds().size(), before.size());
}

TEST(TXCollectionFigure, LayoutChangeUndoes)
{
    TreeFixture f;
    auto mindmap = TXMindmapLayout::collectionLayout();
    f.context->step([&] { f.collection->setLayout(mindmap); });
    EXPECT_TRUE(f.collection->isMindmapCollection());
    EXPECT_EQ(mindmap->collection(), f.collection);
    f.context->step([&] { mindmap->setBranchSpacing(30); });
    // Undo runs backwards: first the spacing returns from 30 to its initial 10, then the second
    // undo puts the list layout back.
    f.context->undo.undo();
    EXPECT_EQ(mindmap->branchSpacing(), 10.0);
    f.context->undo.undo();
    EXPECT_TRUE(f.collection->isListCollection());
}

TEST(TXCollectionFigure, CopyKeepsTheTree)
{
    TreeFixture f;
    f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, true); });
    // The cast is not checked at run time; it holds because a collection's copy is itself a
    // collection.
    auto copy = std::static_pointer_cast<TXCollectionFigure>(f.collection->templateCopy());
    EXPECT_EQ(names(copy->orderedFigures()), QStringLiteral("T,A,A1,A2,B"));
    // Collapsed state is asked of the copy with the copy's own first child, since f.a belongs to
    // the original tree.
    EXPECT_TRUE(copy->isFigureCollapsed(copy->childrenOfFigure(nullptr).front()));
    EXPECT_NE(copy->childrenOfFigure(nullptr).front()->uuid(), f.a->uuid());
    EXPECT_EQ(copy->childrenOfFigure(nullptr).front()->containingFigure(), copy);
    // The copy's layout must point back to the copy; one still tied to the original would answer
    // with the wrong collection.
    EXPECT_EQ(copy->layout()->collection(), copy);
}

namespace {

// Menus name a collection by its kind; a style key set on it names it instead.
TEST(TXCollectionFigure, IsNamedByItsLayoutKindUnlessItCarriesAStyleKey)
{
    // This local table hides the names() helper for the rest of the test. Kind codes run from 1 up
    // to and including the maximum.
    const QHash<int, QString> names = TXCollectionLayout::collectionLayoutTypeDisplayNames();
    for (int code = 1; code <= kTXMaximumCollectionLayoutKind; ++code) {
        const auto collection = TXCollectionFigure::create(QString(), TXCollectionLayout::layoutForKindCode(code));
        EXPECT_EQ(collection->displayableKeyForSpecificStyle(), names.value(code)) << code;
    }
    EXPECT_EQ(names.value(int(TXCollectionLayoutKind::Composition)), QStringLiteral("Tabloid"));

    const auto unknown = TXCollectionFigure::create(QString(), std::make_shared<TXUnknownLayout>(99, QByteArray()));
    EXPECT_EQ(unknown->displayableKeyForSpecificStyle(), QStringLiteral("Shape")) << "a kind this version lacks";

    const auto styled = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    // The second argument is the one shown: the result is "Brainstorm", neither the full key
    // "Shape Brainstorm" nor the name of the mindmap layout.
    styled->setKeyForSpecificStyleDisplayableKey(QStringLiteral("Shape Brainstorm"), QStringLiteral("Brainstorm"));
    EXPECT_EQ(styled->displayableKeyForSpecificStyle(), QStringLiteral("Brainstorm"));
}

} // namespace
