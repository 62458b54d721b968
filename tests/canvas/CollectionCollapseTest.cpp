/*
 * Tests folding and unfolding of list and mind map collections from the view, and the refresh and
 * disconnect commands for dynamic content. Most tests build the same three-branch outline, select
 * a collection or one of its items, run a command through run() and then read the folded flags by
 * item text. The collapse state read from the view is 1 for folded, 0 for open and -1 when the
 * selection has nothing that can fold.
 */
#include "TextItemsFixture.h"

#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"

#include "controls/text/CurrentEvent.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"

using namespace tavlocore;

namespace {

const QString kListCollapseToTitle = QStringLiteral("List Collapse To Title");
const QString kMindMapCollapseToTitle = QStringLiteral("Mind Map Collapse To Title");

class CollectionCollapseTest : public TextItemsFixture {
protected:
    // Runs the command as one step of the context, which is why a single undo takes back all it
    // did.
    void run(const std::function<void()>& command) { fixture.context->step(command); }

    bool collapsed(const TXCollectionFigure& collection, const char* text) const
    {
        return collection.isFigureCollapsed(item(collection, QString::fromLatin1(text)));
    }

    // Which of the named figures are collapsed, as "A B".
    QString collapsedOf(const TXCollectionFigure& collection, std::initializer_list<const char*> texts) const
    {
        // Names come out in the order the caller gives, not that of the collection, so an expected
        // string must list them in the same order. With nothing folded the result is empty and
        // equals QString().
        QStringList names;
        for (const char* text : texts) {
            if (collapsed(collection, text))
                names << QString::fromLatin1(text);
        }
        return names.join(QLatin1Char(' '));
    }

    // One is the only branch three levels deep: One A has a child of its own, so it is the item
    // that tells folding the first level from folding the sublevels too.
    std::shared_ptr<TXCollectionFigure> addOutline(std::shared_ptr<TXCollectionLayout> layout, const char* title)
    {
        return addCollection(std::move(layout), title,
                             {{"One", {{"One A", {{"Leaf"}}}}}, {"Two", {{"Two A"}}}, {"Three", {{"Three A"}}}});
    }
};

TEST_F(CollectionCollapseTest, AListFoldsItsFirstLevelOrIntoItsTitleAsItsSettingSays)
{
    // The setting picks which flag is used: at false the root stays open and its three children
    // fold, at true only the root folds and the children's own flags stay clear. One A is asked
    // for in both cases, to show that nothing deeper is touched.
    const struct {
        const char* name;
        bool toTitle;
        bool titleCollapsed;
        const char* itemsCollapsed;
    } cases[] = {
        {"child mode", false, false, "One Two Three"},
        {"title mode", true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDefault(c.toTitle, kListCollapseToTitle);
        const auto list = addOutline(TXListLayout::collectionLayout(), "List");
        view->addFigureAsOnlySelection(list);
        EXPECT_EQ(view->selectedCollectionCollapseState(), 0);
        run([&] { view->collapseCollection(nullptr); });
        EXPECT_EQ(list->isFigureCollapsed(list->rootFigure()), c.titleCollapsed);
        EXPECT_EQ(collapsedOf(*list, {"One", "Two", "Three", "One A"}), QString::fromLatin1(c.itemsCollapsed));
        EXPECT_EQ(view->selectedCollectionCollapseState(), 1);

        run([&] { view->collapseCollection(nullptr); });
        EXPECT_EQ(view->selectedCollectionCollapseState(), 1) << "collapsing again changes nothing";
        run([&] { view->expandCollection(nullptr); });
        EXPECT_EQ(view->selectedCollectionCollapseState(), 0);
        EXPECT_EQ(collapsedOf(*list, {"One", "Two", "Three"}), QString());
        EXPECT_FALSE(list->isFigureCollapsed(list->rootFigure()));
    }
}

TEST_F(CollectionCollapseTest, AltReachesTheSublevelsOfWhatChanges)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        const char* collapsedAfter;
    } cases[] = {
        {"plain", Qt::NoModifier, "One Two Three"},
        {"with Alt", Qt::AltModifier, "One Two Three One A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = addOutline(TXListLayout::collectionLayout(), "List");
        // Only an item is selected, yet the command works on the whole list: One and Three fold
        // along with Two, and the list takes over the selection.
        view->addFigureAsOnlySelection(item(*list, QStringLiteral("Two A")));
        // The held keys apply while this object lives, so it has to be made before the command is
        // sent and outlast it.
        const controls::CurrentEventModifiersScope held(c.held);
        platform::MenuItem menuItem(QString(), QStringLiteral("collapseCollection:"), QString());
        run([&] { platform::sendActionFromResponder(QStringLiteral("collapseCollection:"), nullptr, &menuItem, view); });
        EXPECT_EQ(collapsedOf(*list, {"One", "Two", "Three", "One A"}), QString::fromLatin1(c.collapsedAfter));
        EXPECT_EQ(view->selectedFigures(), TXFigureList{list}) << "the collection becomes the selection";
    }
}

TEST_F(CollectionCollapseTest, ToggleExpandsAMindMapWhoseTitleIsFolded)
{
    const auto map = addOutline(TXMindmapLayout::collectionLayout(), "Map");
    // Only the root is folded, its children are not. The toggle therefore has just one flag to
    // clear, and the single undo below must set it again.
    fixture.context->quietly([&] { map->setFigureCollapsed(map->rootFigure(), true); });
    view->addFigureAsOnlySelection(map);
    EXPECT_EQ(view->selectedCollectionCollapseState(), 1);
    bool toggled = false;
    run([&] { toggled = view->toggleCollectionCollapse(nullptr); });
    EXPECT_TRUE(toggled);
    EXPECT_FALSE(map->isFigureCollapsed(map->rootFigure()));
    EXPECT_EQ(collapsedOf(*map, {"One", "Two", "Three"}), QString());
    EXPECT_EQ(view->selectedCollectionCollapseState(), 0);
    fixture.context->undo.undo();
    EXPECT_TRUE(map->isFigureCollapsed(map->rootFigure())) << "one step";
}

TEST_F(CollectionCollapseTest, AToggleOverSeveralCollectionsGivesThemAllTheFirstOnesOutcome)
{
    const auto first = addOutline(TXListLayout::collectionLayout(), "First");
    const auto second = addOutline(TXListLayout::collectionLayout(), "Second");
    fixture.context->quietly([&] {
        for (const char* text : {"One", "Two", "Three"})
            second->setFigureCollapsed(item(*second, QString::fromLatin1(text)), true);
    });
    // The selection is named in reverse, but the toggle goes by the stacking order: first lies at
    // the back and is open, so the outcome is to fold. Going by second, which is folded already,
    // would open both.
    view->addFiguresAsOnlySelection({second, first});
    ASSERT_EQ(view->selectedFiguresBackToFront(), (TXFigureList{first, second}));
    run([&] { view->toggleCollectionCollapse(nullptr); });
    EXPECT_EQ(collapsedOf(*first, {"One", "Two", "Three"}), QStringLiteral("One Two Three"));
    EXPECT_EQ(collapsedOf(*second, {"One", "Two", "Three"}), QStringLiteral("One Two Three"))
        << "the second stays collapsed rather than toggling open";
}

TEST_F(CollectionCollapseTest, TheStateIsThatOfTheFrontCandidate)
{
    setDefault(true, kMindMapCollapseToTitle);
    const auto list = addOutline(TXListLayout::collectionLayout(), "List");
    const auto map = addOutline(TXMindmapLayout::collectionLayout(), "Map");
    fixture.context->quietly([&] { map->setFigureCollapsed(map->rootFigure(), true); });
    // The two collections differ, so the answer shows whose state is read: the list is open and
    // the map folded, and 1 can only come from the map. A toggle, by contrast, takes its direction
    // from the backmost collection.
    view->addFiguresAsOnlySelection({map, list});
    EXPECT_EQ(view->selectedCollectionCollapseState(), 1) << "the map lies in front";
    fixture.context->quietly([&] { map->setFigureCollapsed(map->rootFigure(), false); });
    EXPECT_EQ(view->selectedCollectionCollapseState(), 0);
}

TEST_F(CollectionCollapseTest, WithoutAHierarchicalCandidateNothingChanges)
{
    // An album is a collection that does not fold, the loose text is no collection, and the last
    // selection is empty.
    const auto album = addCollection(TXAlbumLayout::collectionLayout(), "Album", {{"Picture"}});
    const auto loose = textFigure("Loose");
    fixture.context->quietly([&] { fixture.layer->addFigure(loose); });
    for (const TXFigureList& selection : {TXFigureList{album}, TXFigureList{loose}, TXFigureList{}}) {
        view->addFiguresAsOnlySelection(selection);
        // Starts at true, so that the false checked below must come from the call.
        bool toggled = true;
        run([&] { toggled = view->toggleCollectionCollapse(nullptr); });
        EXPECT_FALSE(toggled);
        EXPECT_EQ(view->selectedFigures(), selection);
        EXPECT_EQ(view->selectedCollectionCollapseState(), -1);
        platform::MenuItem collapse(QString(), QStringLiteral("collapseCollection:"), QString());
        EXPECT_FALSE(view->validateMenuItem(&collapse));
    }
    EXPECT_FALSE(album->isFigureCollapsed(album->rootFigure()));
}

TEST_F(CollectionCollapseTest, TheSpaceBarTogglesASelectedCollection)
{
    const auto list = addOutline(TXListLayout::collectionLayout(), "List");
    view->addFigureAsOnlySelection(list);
    run([&] { view->handleQuickSpacebarPressRelease(); });
    EXPECT_EQ(collapsedOf(*list, {"One", "Two", "Three"}), QStringLiteral("One Two Three"));
    // The second press opens what the first one folded, so the key toggles rather than folds.
    run([&] { view->handleQuickSpacebarPressRelease(); });
    EXPECT_EQ(collapsedOf(*list, {"One", "Two", "Three"}), QString());
}

TEST_F(CollectionCollapseTest, DynamicContentIsRefreshedAndSyncedCopiesCutLoose)
{
    const auto source = addCollection(TXListLayout::collectionLayout(), "Source", {{"Fresh"}});
    const auto copy = addCollection(TXListLayout::collectionLayout(), "Copy", {{"Stale"}});
    const auto loose = textFigure("Loose");
    fixture.context->quietly([&] {
        fixture.layer->addFigure(loose);
        // The link is set on a collection with other content, so that the refresh has both a title
        // and an item to replace: "Copy: Stale" becomes "Source: Fresh".
        copy->setSyncedCopySourceCollectionUUID(source->uuid());
    });
    ASSERT_TRUE(copy->isSyncedCopyDynamicCollection());
    view->addFiguresAsOnlySelection({loose, copy});
    platform::MenuItem refresh(QString(), QStringLiteral("refreshDynamicContent"), QString());
    EXPECT_TRUE(view->validateMenuItem(&refresh));
    run([&] { platform::sendActionFromResponder(QStringLiteral("refreshDynamicContent"), nullptr, &refresh, view); });
    EXPECT_EQ(treeOf(*copy), QStringLiteral("Source: Fresh"));
    EXPECT_TRUE(loose->isInDrawing()) << "a figure without dynamic content takes the refresh without effect";

    // Cutting the link keeps the content as last refreshed and leaves the command nothing more to
    // cut, so its menu item goes invalid. Undo brings back the link.
    run([&] { view->disconnectSyncedCollection(nullptr); });
    EXPECT_FALSE(copy->isSyncedCopyDynamicCollection());
    EXPECT_EQ(treeOf(*copy), QStringLiteral("Source: Fresh")) << "its items are its own now";
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Disconnect Synced Collection"));
    platform::MenuItem disconnect(QString(), QStringLiteral("disconnectSyncedCollection:"), QString());
    EXPECT_FALSE(view->validateMenuItem(&disconnect));
    fixture.context->undo.undo();
    EXPECT_TRUE(copy->isSyncedCopyDynamicCollection());
}

} // namespace
