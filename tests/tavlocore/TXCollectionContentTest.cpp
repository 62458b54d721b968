/*
 * Builds collection figures whose content, order or look is derived, then checks what comes out
 * after each edit, undo, redo or reload. Some tests use a lone collection from CollectionFixture;
 * those that need organizer items, a text search or a second drawing open a SavedProject instead.
 * Edits that an undo should take back run inside step(), which makes one undo step of them, while
 * quietly() prepares state that the later undo() calls leave alone. Generated content appears once
 * the type, query or source is set and refreshDynamicContent() has run, so the tests keep that
 * order.
 */
#include "CollectionTestSupport.h"
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// Keeps the order of the figures, so comparing two title lists checks membership and order at
// once.
QStringList titles(const TXFigureList& figures)
{
    QStringList result;
    for (const auto& figure : figures)
        result.append(figure->activeText().string());
    return result;
}

// The height of 10 matters: the list positions checked below, such as 82, 96, 110 and 124, are
// this height plus a gap of 4.
std::shared_ptr<TXTextFigure> named(const char* text)
{
    auto figure = sized(60, 10);
    figure->setActiveText(TXAttributedString(QString::fromUtf8(text)));
    return figure;
}

} // namespace

TEST(TXCollectionFigure, ATableOfContentsListsTheOrganizerShapedByItsLevels)
{
    // The project already holds the item "Ideas", which is why it heads the lists below although
    // only "Folder" and "Inner" are created here.
    projecttest::SavedProject saved;
    ASSERT_TRUE(saved.project);
    TXOrganizerItemManager* organizer = saved.project->organizerItemManager();
    // A null parent means the top level, and with index -1 the folder lands after the item already
    // there.
    const auto folder = organizer->createFolderWithTitleParentAtIndex(QStringLiteral("Folder"), nullptr, -1);
    const auto inner = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Inner"), folder, -1);
    ASSERT_TRUE(inner);
    auto contents = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    projecttest::step(*saved.project, [&] {
        saved.drawing->topLayer()->addFigure(contents);
        // The type has to be in force before the refresh, because the refresh builds the entries
        // from it. Both sit in one undo step with the adding of the figure.
        contents->setDynamicContentType(kTXDynamicContentTableOfContents);
        contents->refreshDynamicContent();
    });
    // A null figure asks for the top level. Nesting in the organizer becomes nesting in the
    // collection, so "Inner" is missing here and turns up under "Folder".
    EXPECT_EQ(titles(contents->childrenOfFigure(nullptr)), (QStringList{"Ideas", "Folder"}));
    const auto entry = contents->childrenOfFigure(nullptr)[1];
    EXPECT_EQ(titles(contents->childrenOfFigure(entry)), (QStringList{"Inner"}));
    // Each entry links to its item.
    const QString link = contents->childrenOfFigure(entry)[0]->activeText().attributesAtIndex(0).link();
    // The link sits on the first character of the entry's text. Parsing it back and comparing
    // asset UUIDs shows that the entry points at the item itself, not just at its title.
    const auto target = TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(link));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->organizerItemAssetUUID(), inner->assetUUID());

    // Text only from level 2, collapsed at level 1, nothing below level 1.
    projecttest::step(*saved.project, [&] {
        // Levels count from 1, so "Folder" is at level 1 and "Inner" at level 2. Text only from
        // level 2 takes the link from "Inner", and collapsing at level 1 closes "Folder".
        contents->setTableOfContentsTextOnlyAtLevel(2);
        contents->setTableOfContentsCollapseAtLevel(1);
        contents->refreshDynamicContent();
    });
    // The entries are looked up again instead of reusing the earlier entry variable, since a
    // refresh may replace the figures.
    EXPECT_TRUE(contents->isFigureCollapsed(contents->childrenOfFigure(nullptr)[1]));
    EXPECT_TRUE(contents->childrenOfFigure(contents->childrenOfFigure(nullptr)[1])[0]
                    ->activeText()
                    .attributesAtIndex(0)
                    .link()
                    .isEmpty());
    projecttest::step(*saved.project, [&] {
        // Stopping at level 1 drops "Inner", the one entry at level 2, so the depth falls from 2
        // to 1.
        contents->setTableOfContentsStopAtLevel(1);
        contents->refreshDynamicContent();
    });
    EXPECT_EQ(contents->maxLevel(), 1);
    // One undo has to take back the setting and the rebuilt entries together: the depth returns to
    // 2 and the limit to 0, its value before it was set.
    saved.project->undoManager()->undo();
    EXPECT_EQ(contents->maxLevel(), 2);
    EXPECT_EQ(contents->tableOfContentsStopAtLevel(), 0);
}

TEST(TXCollectionFigure, AQueryOnlyOnAnEmptyCollectionFilledWithLinksToWhatItFinds)
{
    CollectionFixture<TXListLayout> f;
    // One ordinary item is enough to make the collection refuse a query. The call then returns
    // false, fills in the error and leaves the query string empty.
    f.addItems({named("item")});
    QString error;
    EXPECT_FALSE(f.collection->setQueryString(QStringLiteral("#tag"), &error));
    EXPECT_EQ(error, QStringLiteral("Queries can only be specified for empty collections"));
    EXPECT_TRUE(f.collection->queryString().isEmpty());

    projecttest::SavedProject saved;
    // Two lines, so that the test can tell a result carrying the whole text from one carrying the
    // first line.
    saved.text->setActiveText(TXAttributedString(QStringLiteral("Hello world\nsecond line")));
    const auto found = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    saved.drawing->topLayer()->addFigure(found);
    // The title holds the query word on purpose: a search that counted the collection itself would
    // give two entries. It also shows that a title does not stop a collection from counting as
    // empty.
    found->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Hello results")));
    ASSERT_TRUE(found->setQueryString(QStringLiteral("hello")));
    found->refreshDynamicContent();
    const TXFigureList entries = found->childrenOfFigure(nullptr);
    ASSERT_EQ(entries.size(), 1u) << "the collection's own title is not a result";
    // The query "hello" finds "Hello", so case is ignored, and the entry takes the first line
    // without "second line".
    EXPECT_EQ(entries[0]->activeText().string(), QStringLiteral("Hello world"));
    const auto target = TXBaseJumpTarget::jumpTargetFromHyperlink(
        QUrl(entries[0]->activeText().attributesAtIndex(0).link()));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->figureUUID(), saved.text->uuid());
    // Refreshing again replaces the results; undo takes a new query back.
    found->refreshDynamicContent();
    // The first refresh left an entry that itself contains "Hello". A size of 1 means that it was
    // neither kept beside the new result nor found by the search.
    EXPECT_EQ(found->childrenOfFigure(nullptr).size(), 1u);
    // Emptying the undo stack first leaves the new query as the one group on it, so the undo below
    // can reach nothing else.
    saved.project->undoManager()->removeAllActions();
    saved.project->undoManager()->beginUndoGrouping();
    // The collection now holds results, yet it takes another query: entries that a query produced
    // do not count as content of its own.
    EXPECT_TRUE(found->setQueryString(QStringLiteral("#other")));
    saved.project->undoManager()->endUndoGrouping();
    saved.project->undoManager()->undo();
    EXPECT_EQ(found->queryString(), QStringLiteral("hello"));
}

TEST(TXCollectionFigure, ASyncedCopyFollowsItsSourceAndRefusesStructureEdits)
{
    CollectionFixture<TXListLayout> f;
    auto a = named("a");
    auto a1 = named("a1");
    f.addItems({a});
    // Gives the source a second level, so the copy has to reproduce nesting and not just a flat
    // list.
    f.context->quietly([&] { f.collection->addChildFigure(a1, a); });
    auto copy = f.add(TXCollectionFigure::create(QString(), TXListLayout::collectionLayout()));
    QString error;
    // Asks whether this source is acceptable before anything is linked; the reason for a refusal
    // would arrive in error.
    EXPECT_TRUE(copy->preflightSyncedCopyFromSourceError(*f.collection, &error)) << error.toStdString();
    f.context->step([&] {
        // The link is stored as the source's UUID. The refresh after it finds the source and fills
        // the copy.
        copy->setSyncedCopySourceCollectionUUID(f.collection->uuid());
        copy->refreshDynamicContent();
    });
    ASSERT_TRUE(copy->isSyncedCopyDynamicCollection());
    // The list runs depth first, a parent ahead of its children. That is why "b", added later at
    // the top level, follows "a1" in the checks below.
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1"}));
    EXPECT_NE(copy->firstFigure()->uuid(), a->uuid()) << "the copy's items are its own figures";
    EXPECT_TRUE(copy->isStructureReadOnlyForUserEdits());
    // Creating text, removing and moving among siblings are each refused, because the copy's
    // structure is decided by its source.
    for (int operation : {kTXStructureOperationTextCreation, kTXStructureOperationRemoval,
                          kTXStructureOperationSiblingMove})
        EXPECT_FALSE(copy->canMutateStructureForOperation(operation)) << operation;
    // The index kTXNotFound and the point at infinity leave the position open. Even so nothing is
    // placed, and the empty result is how the caller learns of the refusal.
    EXPECT_TRUE(copy->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                        {named("x")}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0)
                    .empty());
    // The layout has to respect the same lock, or a drag could change the structure without
    // passing through the placing method.
    EXPECT_FALSE(copy->layout()->readyForDropAtPointForFiguresDropHint(copy->bounds().center(), {named("y")}, 0));
    QString sourceError;
    // A copy is no valid source, which keeps copies from being chained to each other.
    EXPECT_FALSE(copy->canBeSyncedCopySourceCollectionWithError(&sourceError));
    EXPECT_FALSE(sourceError.isEmpty());

    // The source changes; the copy follows at once, in the same undo step.
    f.context->step([&] { f.collection->addChildFigure(named("b"), nullptr); });
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b"}));
    f.context->step([&] { a1->setActiveText(TXAttributedString(QStringLiteral("a1 edited"))); });
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1 edited", "b"}));
    // Two steps lie on the stack, adding "b" and editing "a1". The first undo restores the text,
    // the second removes "b" and the redo brings it back. Had the copy recorded steps of its own,
    // these counts would not match.
    f.context->undo.undo();
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b"}));
    f.context->undo.undo();
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1"}));
    f.context->undo.redo();
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b"}));

    // A lost source is an error to show, and the items stay.
    f.context->quietly([&] { f.layer->removeFigure(f.collection); });
    // The source is gone by now, so the refresh has nothing to read. It must record an error and
    // keep the three items it has instead of emptying the copy.
    f.context->step([&] { copy->refreshDynamicContent(); });
    EXPECT_FALSE(copy->syncedCopyLastRefreshError().isEmpty());
    EXPECT_EQ(copy->allNonRootFigures().size(), 3u);

    // Disconnecting makes the copy an ordinary collection whose structure can be edited. It is
    // undoable, and the undo brings the link back.
    f.context->step([&] { copy->disconnectSyncedCopyDynamicCollection(); });
    EXPECT_TRUE(copy->canMutateStructureForOperation(kTXStructureOperationRemoval));
    f.context->undo.undo();
    EXPECT_TRUE(copy->isSyncedCopyDynamicCollection());
}

TEST(TXCollectionFigure, ASyncedCopyFollowsItsSourceInAnotherIdeaSpace)
{
    projecttest::SavedProject saved;
    ASSERT_TRUE(saved.project);
    TXOrganizerItemManager* organizer = saved.project->organizerItemManager();
    auto other = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"), nullptr, -1);
    ASSERT_TRUE(other);
    const QString otherUUID = other->assetUUID();
    auto source = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto a = named("a");
    auto copy = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    // The UUIDs are kept as strings because the figures are released before the reload and have to
    // be found again afterwards.
    const QString sourceUUID = source->uuid();
    const QString copyUUID = copy->uuid();
    projecttest::step(*saved.project, [&] {
        saved.drawing->topLayer()->addFigure(source);
        source->addChildFigure(a, nullptr);
        source->addChildFigure(named("a1"), a);
        // Source and copy end up in different drawings, so the refresh has to find the source UUID
        // outside the copy's own drawing.
        other->topLayer()->addFigure(copy);
        copy->setSyncedCopySourceCollectionUUID(sourceUUID);
        copy->refreshDynamicContent();
    });
    EXPECT_TRUE(copy->syncedCopyLastRefreshError().isEmpty()) << copy->syncedCopyLastRefreshError().toStdString();
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1"}));

    // An edit in the source's idea space reaches the copy at once, in the same undo step.
    projecttest::step(*saved.project, [&] { source->addChildFigure(named("b"), nullptr); });
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b"}));
    // The edited text is undone again below, which is why the file saved later holds "a" and not
    // "a edited".
    projecttest::step(*saved.project, [&] { a->setActiveText(TXAttributedString(QStringLiteral("a edited"))); });
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a edited", "a1", "b"}));
    saved.project->undoManager()->undo();
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b"}));

    // What the copy took is saved with its own idea space.
    TXError error;
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    // Lets go of the objects from before the reload, so that the checks below work on what was
    // read from the file.
    copy.reset();
    other.reset();
    source.reset();
    a.reset();
    saved.reload();
    ASSERT_TRUE(saved.project);
    // Fetched again because the raw pointer from above belongs to the project as it was before the
    // reload.
    organizer = saved.project->organizerItemManager();
    // Only the copy's idea space is loaded; the source's is read when the copy refreshes.
    organizer->closeDrawing(saved.drawing);
    // Closing the drawing is not enough while the fixture still holds a reference to it.
    saved.drawing.reset();
    other = organizer->loadDrawingWithAsset(saved.project->assetLibrary()->assetWithUUID(otherUUID));
    ASSERT_TRUE(other);
    copy = std::dynamic_pointer_cast<TXCollectionFigure>(other->findFigureWithUUID(copyUUID));
    ASSERT_TRUE(copy);
    // Checked before any refresh, so these titles can come only from the copy's own saved drawing.
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b"}));
    // Makes sure that the source's drawing is really not loaded; otherwise the refresh that
    // follows would not test reading it.
    for (const auto& loaded : organizer->loadedDrawings())
        EXPECT_NE(loaded->assetUUID(), saved.ideaSpaceUUID);
    projecttest::step(*saved.project, [&] { copy->refreshDynamicContent(); });
    EXPECT_TRUE(copy->syncedCopyLastRefreshError().isEmpty()) << copy->syncedCopyLastRefreshError().toStdString();
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b"}));

    // With both loaded again, the copy follows the source's edits.
    saved.drawing = organizer->loadDrawingWithAsset(saved.ideaSpace());
    // The source is a new object after loading. The copy has to follow it by UUID, since the link
    // cannot rest on the earlier pointer.
    source = std::dynamic_pointer_cast<TXCollectionFigure>(saved.drawing->findFigureWithUUID(sourceUUID));
    ASSERT_TRUE(source);
    projecttest::step(*saved.project, [&] { source->addChildFigure(named("c"), nullptr); });
    EXPECT_EQ(titles(copy->allNonRootFigures()), (QStringList{"a", "a1", "b", "c"}));
}

TEST(TXCollectionFigure, LevelStylesColoursAndSorting)
{
    CollectionFixture<TXListLayout> f;
    auto a = named("a");
    auto b = named("b");
    auto a1 = named("a1");
    auto a2 = named("a2");
    f.addItems({a, b});
    f.context->quietly([&] {
        f.collection->addChildFigure(a1, a);
        f.collection->addChildFigure(a2, a);
    });

    // A figure's style as its level's default, for the others of the level.
    f.context->quietly([&] { a->setPenColor(QColor(Qt::blue)); });
    // The two flags apply the style to existing figures but not recursively: b, on the same level
    // as a, turns blue, while a1, one level down, does not.
    f.context->step([&] { f.collection->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(a, true, false); });
    EXPECT_EQ(b->penColor(), QColor(Qt::blue));
    EXPECT_NE(a1->penColor(), QColor(Qt::blue));
    auto c = named("c");
    f.context->step([&] {
        // Passing b as the selected item decides the place, as neither a node, an index nor a
        // point is given.
        f.collection->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {c}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {b}, true, 0);
    });
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr), (TXFigureList{a, b, c})) << "after the selected item";
    EXPECT_EQ(c->penColor(), QColor(Qt::blue)) << "a new item adopts its level's style";

    // Children that inherit follow their parent's colours.
    f.context->step([&] { f.collection->setChildrenOfFigureInheritsColorsFromParent(a, true); });
    // Turning inheritance on recolours the children at once, without waiting for the next change
    // to a.
    EXPECT_EQ(a1->penColor(), QColor(Qt::blue));
    f.context->step([&] { a->setFillColor(QColor(Qt::yellow)); });
    EXPECT_EQ(a1->fillColor(), QColor(Qt::yellow));
    EXPECT_EQ(a2->fillColor(), QColor(Qt::yellow));
    EXPECT_TRUE(f.collection->figureInheritsColorsFromParent(a2));
    // Takes back the parent's fill together with what it did to the children; a separate step for
    // each figure would leave a1 yellow.
    f.context->undo.undo();
    EXPECT_NE(a1->fillColor(), QColor(Qt::yellow));
    f.context->step([&] {
        // The colours go round in sibling order, starting at the first sibling and not at b, which
        // is only passed to name the level. With two colours for three items, a is red, b green
        // and c red again.
        f.collection->spreadColorsToSiblingsOfFigure({QColor(Qt::red), QColor(Qt::green)}, b);
    });
    EXPECT_EQ(a->fillColor(), QColor(Qt::red));
    EXPECT_EQ(b->fillColor(), QColor(Qt::green));
    EXPECT_EQ(c->fillColor(), QColor(Qt::red));

    // Sorting: by priority, high first; recursively for the children too.
    f.context->quietly([&] {
        // The items a and a1 get no priority. In descending order they come after those that have
        // one: 4, 2, none at the top and 1, none under a.
        b->setPriority(4);
        c->setPriority(2);
        a2->setPriority(1);
    });
    f.context->step([&] {
        // One number holds both the sort key and the direction, by adding kTXSortingDescending to
        // the key. A null figure addresses the top level.
        f.collection->setSortingTechniquesForChildrenOfFigure({kTXSortingByPriority + kTXSortingDescending}, nullptr);
        f.collection->setSortingRecursivelyForChildrenOfFigure(true, nullptr);
    });
    EXPECT_EQ(titles(f.collection->childrenOfFigure(nullptr)), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(titles(f.collection->childrenOfFigure(a)), (QStringList{"a2", "a1"}));
    // The first place in this list is at 82, so b there means that sorting also ran the layout and
    // did not merely reorder the children.
    EXPECT_EQ(b->bounds().top(), 82.0) << "laid out in the sorted order";
    f.context->undo.undo();
    EXPECT_EQ(titles(f.collection->childrenOfFigure(nullptr)), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(titles(f.collection->childrenOfFigure(a)), (QStringList{"a1", "a2"})) << "every level comes back";
    // An empty list of techniques means that no sorting is in force and the order is the one given
    // by hand.
    EXPECT_TRUE(f.collection->sortingTechniquesForChildrenOfFigure(nullptr).isEmpty());

    // Sorting made recursive later, then undone alone: the deeper level
    // goes back, the top stays sorted.
    f.context->step([&] {
        f.collection->setSortingTechniquesForChildrenOfFigure({kTXSortingByPriority + kTXSortingDescending}, nullptr);
    });
    f.context->step([&] { f.collection->setSortingRecursivelyForChildrenOfFigure(true, nullptr); });
    EXPECT_EQ(titles(f.collection->childrenOfFigure(a)), (QStringList{"a2", "a1"}));
    f.context->undo.undo();
    EXPECT_EQ(titles(f.collection->childrenOfFigure(a)), (QStringList{"a1", "a2"}));
    EXPECT_EQ(titles(f.collection->childrenOfFigure(nullptr)), (QStringList{"b", "c", "a"}));
}

TEST(TXCollectionFigure, CollapsingWholeLevelsAndSublevels)
{
    CollectionFixture<TXMindmapLayout> f;
    auto a = named("a");
    auto a1 = named("a1");
    auto a11 = named("a11");
    auto b = named("b");
    // The levels are a and b at 1, a1 at 2 and a11 at 3; only a and a1 have children.
    f.addItems({a, b});
    f.context->quietly([&] {
        f.collection->addChildFigure(a1, a);
        f.collection->addChildFigure(a11, a1);
    });
    f.context->step([&] { f.collection->setFigureCollapsedIncludingSublevels(a, true, true); });
    EXPECT_TRUE(f.collection->isFigureCollapsed(a));
    EXPECT_TRUE(f.collection->isFigureCollapsed(a1));
    EXPECT_FALSE(f.collection->isFigureCollapsed(a11)) << "an item without children stays as it is";
    f.context->undo.undo();
    EXPECT_FALSE(f.collection->isFigureCollapsed(a1));
    // Collapses the items at level 2, here a1. That hides a11 but leaves a open, so a, a1 and b
    // stay visible.
    f.context->step([&] { f.collection->setLevelCollapsed(2, true); });
    EXPECT_TRUE(f.collection->isFigureCollapsed(a1));
    EXPECT_FALSE(f.collection->isFigureCollapsed(a));
    EXPECT_EQ(f.collection->allVisibleChildrenRecursively(), (TXFigureList{a, a1, b}));
    // Now a is collapsed as well, which hides a1 and leaves just the top level.
    f.context->step([&] { f.collection->collapseAll(); });
    EXPECT_EQ(f.collection->allVisibleChildrenRecursively(), (TXFigureList{a, b}));
}

TEST(TXCollectionFigure, TheDropProtocolFindsTheNodeAndIndexAndMoves)
{
    CollectionFixture<TXListLayout> f;
    auto a = named("a");
    auto a1 = named("a1");
    auto b = named("b");
    auto c = named("c");
    f.addItems({a, b, c});
    f.context->quietly([&] { f.collection->addChildFigure(a1, a); });
    // a at 82, a1 at 96, b at 110, c at 124 (each 10 high).
    ASSERT_TRUE(f.layout->readyForDropAtPointForFiguresDropHint(QPointF(150, 100), {c}, 0));
    EXPECT_EQ(f.layout->dropNode(), a);
    EXPECT_EQ(f.layout->dropChildIndex(), 0);
    EXPECT_FALSE(f.layout->invalidationRectForDropGuide().isEmpty());
    // The height 112 is in the upper part of b, which spans 110 to 120. The place before b at the
    // top level has index 1, since a is 0, and the node is null because the top level has no
    // parent item.
    ASSERT_TRUE(f.layout->readyForDropAtPointForFiguresDropHint(QPointF(150, 112), {c}, 0));
    EXPECT_EQ(f.layout->dropNode(), nullptr);
    EXPECT_EQ(f.layout->dropChildIndex(), 1);
    f.context->step([&] {
        // The target found by the layout is handed straight to the move. Once the move is done the
        // layout holds no target any more.
        f.collection->moveFiguresToDropNodeAtIndexDropHint({c}, f.layout->dropNode(), f.layout->dropChildIndex(), 0);
    });
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr), (TXFigureList{a, c, b}));
    EXPECT_FALSE(f.layout->hasDropTarget());
    f.context->undo.undo();
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr), (TXFigureList{a, b, c}));

    // An item never drops into its own branch; the collection never into itself.
    EXPECT_FALSE(f.layout->readyForDropAtPointForFiguresDropHint(QPointF(150, 100), {a}, 0));
    EXPECT_FALSE(f.layout->readyForDropAtPointForFiguresDropHint(QPointF(150, 100), {f.collection}, 0));
    f.layout->clearDrop();
    // A cleared target reads as kTXNotFound and not as 0, because 0 is a valid place.
    EXPECT_EQ(f.layout->dropChildIndex(), kTXNotFound);
}

TEST(TXCollectionFigure, PlacingATreeKeepsItsShape)
{
    CollectionFixture<TXMindmapLayout> f;
    auto a = named("a");
    auto a1 = named("a1");
    auto a2 = named("a2");
    auto b = named("b");
    // Each entry pairs a figure with its children: a holds a1 and a2, and b has none.
    TXFigureHierarchyTree tree{{a, {{a1, {}}, {a2, {}}}}, {b, {}}};
    f.context->step([&] {
        // The flat list names all four figures and the tree gives their nesting. The result counts
        // the children too, hence 4 and not 2.
        const auto placed = f.collection->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            {a, a1, a2, b}, &tree, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0);
        EXPECT_EQ(placed.size(), 4u);
    });
    EXPECT_EQ(f.collection->childrenOfFigure(nullptr), (TXFigureList{a, b}));
    EXPECT_EQ(f.collection->childrenOfFigure(a), (TXFigureList{a1, a2}));
    f.context->undo.undo();
    EXPECT_TRUE(f.collection->isEmptyExceptTitle());
}

TEST(TXCollectionFigure, GeneratedContentAndNodeSettingsSurviveASave)
{
    auto drawing = TXBaseDrawing::create();
    auto layer = TXBaseLayer::defaultLayer();
    drawing->addLayer(layer);
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto a = named("a");
    list->addChildFigure(a, nullptr);
    list->addChildFigure(named("a1"), a);
    list->setChildrenOfFigureInheritsColorsFromParent(a, true);
    // Sorting is kept for each parent separately. The children of a and the top level get
    // different techniques, so a reader that mixed them up would fail.
    list->setSortingTechniquesForChildrenOfFigure({kTXSortingByTitle}, a);
    list->setSortingTechniquesForChildrenOfFigure({kTXSortingByRating + kTXSortingDescending}, nullptr);
    list->setStartNumberForChildrenOfFigure(3, nullptr);
    list->setLevelDefaultStyle(1, a->currentStyle());
    // No refresh follows, so a and a1 remain the items that are saved and no generated entries
    // replace them.
    list->setDynamicContentType(kTXDynamicContentTableOfContents);
    // The three limits have different values, 2, 3 and 4, so that swapping any two on reading
    // would show.
    list->setTableOfContentsTextOnlyAtLevel(2);
    list->setTableOfContentsCollapseAtLevel(3);
    list->setTableOfContentsStopAtLevel(4);
    auto copy = TXCollectionFigure::create(QString(), TXTableLayout::collectionLayout());
    copy->setSyncedCopySourceCollectionUUID(list->uuid());
    layer->addFigures({list, copy});

    const QByteArray saved = TXDrawingCodec::encodeDrawing(*drawing);
    TXError error;
    auto decoded = TXDrawingCodec::decodeDrawing(saved, &error);
    ASSERT_TRUE(decoded) << error.localizedDescription.toStdString();
    // Encoding the decoded drawing must give the same bytes. That alone would miss a setting the
    // encoder leaves out both times, hence the separate checks below.
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*decoded), saved);
    // The static cast relies on this UUID belonging to a collection; a missing figure gives null
    // and stops at the next line.
    auto read = std::static_pointer_cast<TXCollectionFigure>(decoded->findFigureWithUUID(list->uuid()));
    ASSERT_TRUE(read);
    const auto readA = read->firstFigure();
    EXPECT_TRUE(read->childrenOfFigureInheritParentColors(readA));
    EXPECT_EQ(read->sortingTechniquesForChildrenOfFigure(readA), (QList<int>{kTXSortingByTitle}));
    EXPECT_EQ(read->sortingTechniquesForChildrenOfFigure(nullptr),
              (QList<int>{kTXSortingByRating + kTXSortingDescending}));
    EXPECT_EQ(read->startNumberForChildrenOfFigure(nullptr), 3);
    EXPECT_EQ(read->levelDefaultStyle(1), a->currentStyle());
    EXPECT_EQ(read->dynamicContentType(), int(kTXDynamicContentTableOfContents));
    EXPECT_EQ(read->tableOfContentsTextOnlyAtLevel(), 2);
    EXPECT_EQ(read->tableOfContentsCollapseAtLevel(), 3);
    EXPECT_EQ(read->tableOfContentsStopAtLevel(), 4);
    auto readCopy = std::static_pointer_cast<TXCollectionFigure>(decoded->findFigureWithUUID(copy->uuid()));
    // The link survives as a UUID, and that is enough for the read figure to count as a synced
    // copy although it was never refreshed.
    EXPECT_EQ(readCopy->syncedCopySourceCollectionUUID(), list->uuid());
    EXPECT_TRUE(readCopy->isSyncedCopyDynamicCollection());
}
