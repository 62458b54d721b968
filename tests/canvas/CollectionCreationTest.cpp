/*
 * Tests the commands that create collections: what kind appears, where it lands, what is selected
 * or edited afterwards and how it is undone, and then the toggles for automatic size. Create
 * commands go by action string through send(), each as one undo step, and the result is taken from
 * the top of the layer. Three tests walk the same table of ten kinds. They end text editing and
 * clear or replace the selection before the next kind, because a selected item inside a
 * composition draws the new collection into it.
 */
#include "TextItemsFixture.h"

#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"

#include <QPushButton>

using namespace tavlocore;

namespace {

// What the user sees after a create command.
enum class Shown { FirstItemEdited, TitleEdited, CollectionSelected };

class CollectionCreationTest : public TextItemsFixture {
protected:
    // The arrangement test writes this key straight to the defaults and not through setDefault(),
    // so it is removed here.
    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kTXPreferencesMindmapFigureArrangementStyle);
        TextItemsFixture::TearDown();
    }

    // The command as a menu item sends it, as one event's step.
    void send(const char* action)
    {
        platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
        fixture.context->step([&] { platform::sendActionFromResponder(QString::fromLatin1(action), nullptr, &item, view); });
    }

    // The last figure on the layer is the newest. The empty check has to stay first, since back()
    // on an empty list is undefined. A top figure that is no collection also gives null, rather
    // than a search further down.
    std::shared_ptr<TXCollectionFigure> newestCollectionOnLayer() const
    {
        const TXFigureList figures = fixture.layer->figures();
        return figures.empty() || !figures.back()->isCollection()
            ? nullptr
            : std::static_pointer_cast<TXCollectionFigure>(figures.back());
    }

    // Works out from the editor what a command left behind: the root being edited is the title, an
    // edited figure at level 1 is an item. Anything else is expected to be a selected collection,
    // and that value comes back even if the check has failed.
    Shown shownAs(const std::shared_ptr<TXCollectionFigure>& collection) const
    {
        const auto edited = view->figureBeingEdited();
        if (edited && edited == collection->rootFigure())
            return Shown::TitleEdited;
        if (edited && collection->levelForFigure(edited) == 1)
            return Shown::FirstItemEdited;
        EXPECT_EQ(view->selectedFigures(), TXFigureList{collection});
        return Shown::CollectionSelected;
    }

    // Selects the item, not the page, so that a command must find the composition around the
    // selection to put something into it.
    std::shared_ptr<TXCollectionFigure> addTabloidWithItem()
    {
        auto tabloid = addCollection(TXCompositionLayout::collectionLayout(), "Page", {{"Headline"}});
        view->addFigureAsOnlySelection(item(*tabloid, QStringLiteral("Headline")));
        return tabloid;
    }

    void scrollTo(const QPointF& origin)
    {
        view->scrollPointToOrigin(origin);
        shown.settle();
        // ASSERT leaves only this helper, not the test that called it, though the failure is
        // recorded all the same. It catches an origin the view did not scroll to.
        ASSERT_EQ(view->visibleRect().topLeft(), origin);
    }
};

struct Kind {
    const char* action;
    TXCollectionLayoutKind layout;
    bool starterItems;
    Shown shown;
    const char* undoName;
};

// Only the list opens an editor on an item. The kinds that edit their title start without items,
// while table, kanban and matrix bring items along and are selected whole, as is the index card,
// which has none.
const Kind kKinds[] = {
    {"createList:", TXCollectionLayoutKind::List, true, Shown::FirstItemEdited, "Insert List"},
    {"createMindmap:", TXCollectionLayoutKind::Mindmap, false, Shown::TitleEdited, "Insert Mind Map"},
    {"createTable:", TXCollectionLayoutKind::Table, true, Shown::CollectionSelected, "Insert Table"},
    {"createIndexCard:", TXCollectionLayoutKind::IndexCard, false, Shown::CollectionSelected, "Insert Index Card"},
    {"createAlbum:", TXCollectionLayoutKind::Album, false, Shown::TitleEdited, "Insert Album"},
    {"createPinboard:", TXCollectionLayoutKind::Pinboard, false, Shown::TitleEdited, "Insert Pinboard"},
    {"createStack:", TXCollectionLayoutKind::Stack, false, Shown::TitleEdited, "Insert Stack"},
    {"createKanban:", TXCollectionLayoutKind::Kanban, true, Shown::CollectionSelected, "Insert Kanban"},
    {"createTabloid:", TXCollectionLayoutKind::Composition, false, Shown::TitleEdited, "Insert Composition"},
    {"createMatrix:", TXCollectionLayoutKind::Matrix, true, Shown::CollectionSelected, "Insert Matrix"},
};

TEST_F(CollectionCreationTest, EachKindGoesOntoTheVisibleIdeaSpaceAsOneNamedStep)
{
    // Scrolled away from the canvas's origin, so that a collection placed at a fixed spot near (0,
    // 0) would fall outside the visible part.
    scrollTo(QPointF(600, 900));
    const QRectF visible = view->visibleRect();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.action);
        view->clearSelection();
        send(kind.action);
        const auto collection = newestCollectionOnLayer();
        ASSERT_TRUE(collection);
        EXPECT_TRUE(collection->isLayoutOfKind(kind.layout));
        EXPECT_EQ(!collection->isEmptyExceptTitle(), kind.starterItems);
        EXPECT_TRUE(visible.contains(collection->bounds().topLeft())) << "in the visible part";
        EXPECT_EQ(shownAs(collection), kind.shown);
        // The whole text has to be selected. QTextCursor gives line breaks as paragraph separators
        // and not as newlines, so the two strings can match only while the starter text is a
        // single line.
        if (view->isFigureEditing())
            EXPECT_EQ(view->figureEditor()->textCursor().selectedText(), view->figureEditor()->toPlainText())
                << "typing replaces the starter text";
        EXPECT_EQ(fixture.context->undo.undoActionName(), QString::fromLatin1(kind.undoName));

        // A style gallery looks for the new collection this way.
        view->stopEditingFigure();
        // Where an item was being edited, the item and not the collection may be what is selected,
        // so the second lookup goes from the item to its collection.
        const auto found = view->selectedCollectionFigure() ? view->selectedCollectionFigure()
                                                             : view->selectedCollectionFigureViaSelectedItem();
        EXPECT_EQ(found, collection);

        fixture.context->undo.undo();
        EXPECT_FALSE(collection->isInDrawing()) << "one step takes it away";
    }
    // Counted over all ten kinds, so a second kind that switched the tool would fail here.
    EXPECT_EQ(host.selectionToolActivations, 1) << "the list's item is typed into with the selection tool";
}

TEST_F(CollectionCreationTest, EachKindLandsWhereItCoversNoFigure)
{
    scrollTo(QPointF(600, 900));
    const QRectF visible = view->visibleRect();
    // Across the top third, where a new collection goes by default.
    auto note = textFigure("Already here");
    fixture.context->quietly([&] {
        // The note spans the width of the view less 10 on either side, and half its height. From
        // the visible origin (600, 900) it starts at (610, 910).
        note->setBounds(QRectF(visible.topLeft() + QPointF(10, 10), QSizeF(visible.width() - 20, visible.height() / 2)));
        fixture.layer->addFigure(note);
    });
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.action);
        view->stopEditingFigure();
        view->clearSelection();
        send(kind.action);
        const auto collection = newestCollectionOnLayer();
        ASSERT_TRUE(collection);
        EXPECT_FALSE(collection->drawingBounds().intersects(note->drawingBounds()));
        // The move to a free place must not form a step of its own: the name is still that of the
        // insert, and one undo takes the collection away.
        EXPECT_EQ(fixture.context->undo.undoActionName(), QString::fromLatin1(kind.undoName)) << "in the insert's step";
        view->stopEditingFigure();
        fixture.context->undo.undo();
        EXPECT_FALSE(collection->isInDrawing());
    }
}

TEST_F(CollectionCreationTest, InsideATabloidTheNewCollectionGoesIntoItButATableOfContentsDoesNot)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.action);
        const auto tabloid = addTabloidWithItem();
        const size_t onLayer = fixture.layer->figures().size();
        send(kind.action);
        // A null figure asks for the first level. The Headline is one child and the new collection
        // the other, placed last.
        const TXFigureList items = tabloid->childrenOfFigure(nullptr);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_TRUE(items.back()->isCollection());
        EXPECT_TRUE(static_cast<TXCollectionFigure&>(*items.back()).isLayoutOfKind(kind.layout));
        EXPECT_EQ(fixture.layer->figures().size(), onLayer) << "nothing new on the idea space itself";
        view->stopEditingFigure();
    }
    const auto tabloid = addTabloidWithItem();
    // This collection goes onto the layer although an item inside a page is selected. If nothing
    // had been added, the newest collection would be the page itself, so the content type is
    // checked too.
    send("createTableOfContentsList:");
    EXPECT_EQ(tabloid->childrenOfFigure(nullptr).size(), 1u);
    ASSERT_TRUE(newestCollectionOnLayer());
    EXPECT_EQ(newestCollectionOnLayer()->dynamicContentType(), kTXDynamicContentTableOfContents);
}

TEST_F(CollectionCreationTest, ATitleSettingAtNoSelectsTheWholeCollection)
{
    // With no setting stored these four kinds open their title for editing, as kKinds has it; with
    // the setting off, the whole collection is selected instead.
    const struct {
        const char* action;
        const char* key;
    } cases[] = {
        {"createAlbum:", "Album Create Edit Title"},
        {"createPinboard:", "Pinboard Create Edit Title"},
        {"createStack:", "Stack Create Edit Title"},
        {"createTabloid:", "Composition Create Edit Title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        setDefault(false, QString::fromLatin1(c.key));
        send(c.action);
        const auto collection = newestCollectionOnLayer();
        ASSERT_TRUE(collection);
        EXPECT_FALSE(view->isFigureEditing());
        EXPECT_EQ(shownAs(collection), Shown::CollectionSelected);
    }
}

TEST_F(CollectionCreationTest, ANewMindMapTakesAStoredArrangementInRange)
{
    const struct {
        const char* name;
        // Empty means that the key is removed before the command, not that zero is stored; zero is
        // a case of its own. Both, like 42, fall back to the arrangement to the right, and a value
        // in range is used as it is.
        std::optional<qint64> stored;
        int arrangement;
    } cases[] = {
        {"absent", std::nullopt, kTXMindmapArrangementRight},
        {"org chart", kTXMindmapArrangementOrgChart, kTXMindmapArrangementOrgChart},
        {"out of range", 42, kTXMindmapArrangementRight},
        {"zero", 0, kTXMindmapArrangementRight},
    };
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            defaults.setIntegerForKey(*c.stored, kTXPreferencesMindmapFigureArrangementStyle);
        else
            defaults.removeObjectForKey(kTXPreferencesMindmapFigureArrangementStyle);
        send("createMindmap:");
        const auto map = newestCollectionOnLayer();
        ASSERT_TRUE(map);
        // The cast to a reference throws if the layout is of another kind, so a wrong kind fails
        // the test.
        EXPECT_EQ(dynamic_cast<TXMindmapLayout&>(*map->layout()).arrangementStyle(), c.arrangement);
        view->stopEditingFigure();
    }
}

TEST_F(CollectionCreationTest, ATableOfContentsLandsAtTheVisibleOriginKeptClearOfTheEdges)
{
    // Each coordinate is raised to at least 100 by itself: (40, 30) becomes (100, 100), (0, 250)
    // becomes (100, 250), and (500, 800) stays as it is.
    const struct {
        QPointF visibleOrigin;
        QPointF placed;
    } cases[] = {
        {QPointF(40, 30), QPointF(100, 100)},
        {QPointF(500, 800), QPointF(500, 800)},
        {QPointF(0, 250), QPointF(100, 250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visibleOrigin.x());
        scrollTo(c.visibleOrigin);
        send("createTableOfContentsMindMap:");
        const auto contents = newestCollectionOnLayer();
        ASSERT_TRUE(contents);
        EXPECT_EQ(contents->bounds().topLeft(), c.placed);
        EXPECT_EQ(view->selectedFigures(), TXFigureList{contents});
        EXPECT_EQ(contents->dynamicContentType(), kTXDynamicContentTableOfContents);
        EXPECT_EQ(dynamic_cast<TXMindmapLayout&>(*contents->layout()).arrangementStyle(), kTXMindmapArrangementRight);
        EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Insert Table Of Contents"));
    }
}

TEST_F(CollectionCreationTest, TheAutoSizeTogglesFlipWhatTheirItemShows)
{
    const auto cards = addCollection(TXIndexCardLayout::collectionLayout(), "Card", {{"Front"}});
    const auto pinboard = addCollection(TXPinboardLayout::collectionLayout(), "Board", {});
    const auto stack = addCollection(TXStackLayout::collectionLayout(), "Pile", {{"Top"}});
    // Each layout type has its own getter, so the type is tried by pointer cast, which gives null
    // on a mismatch. The last cast is to a reference and throws for a layout that is none of the
    // three.
    const auto autoSizeOf = [](const TXCollectionFigure& collection) {
        if (const auto* layout = dynamic_cast<const TXIndexCardLayout*>(collection.layout()))
            return layout->autoResizes();
        if (const auto* layout = dynamic_cast<const TXPinboardLayout*>(collection.layout()))
            return layout->autoResizes();
        return dynamic_cast<const TXStackLayout&>(*collection.layout()).isAutoSize();
    };
    const auto setAutoSize = [&](TXCollectionFigure& collection, bool value) {
        fixture.context->quietly([&] {
            if (auto* layout = dynamic_cast<TXIndexCardLayout*>(collection.layout()))
                layout->setAutoResizes(value);
            else if (auto* layout = dynamic_cast<TXPinboardLayout*>(collection.layout()))
                layout->setAutoResizes(value);
            else
                dynamic_cast<TXStackLayout&>(*collection.layout()).setAutoSize(value);
        });
    };
    QPushButton button;
    button.setCheckable(true);
    enum class Sender { ItemOn, ItemOff, CheckedButton, None };
    // An item that is on, or a checked button, leads to false, and an item that is off to true.
    // Without a sender there is no shown state to go by, and the false that the case starts with
    // becomes true.
    const struct {
        const char* name;
        std::shared_ptr<TXCollectionFigure> collection;
        std::shared_ptr<TXBaseFigure> selected;
        const char* action;
        Sender sender;
        bool expected;
    } cases[] = {
        {"an index card's item that is on", cards, cards, "indexCardToggleAutoResize:", Sender::ItemOn, false},
        {"an index card's item that is off", cards, cards, "indexCardToggleAutoResize:", Sender::ItemOff, true},
        {"a pinboard's item that is on", pinboard, pinboard, "pinboardToggleAutoResize:", Sender::ItemOn, false},
        {"a checked button", pinboard, pinboard, "pinboardToggleAutoResize:", Sender::CheckedButton, false},
        {"no sender", pinboard, pinboard, "pinboardToggleAutoResize:", Sender::None, true},
        {"a stack through its item", stack, item(*stack, QStringLiteral("Top")), "stackToggleAutoResize:",
         Sender::ItemOn, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout starts at the opposite of the expected value, so a command that does nothing
        // fails the first check, and undo must lead back to this value.
        setAutoSize(*c.collection, !c.expected);
        view->addFigureAsOnlySelection(c.selected);
        platform::MenuItem menuItem(QString(), QString::fromLatin1(c.action), QString());
        menuItem.setState(c.sender == Sender::ItemOn ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        button.setChecked(true);
        QObject* sender = nullptr;
        if (c.sender == Sender::CheckedButton)
            sender = &button;
        else if (c.sender != Sender::None)
            sender = &menuItem;
        fixture.context->step(
            [&] { platform::sendActionFromResponder(QString::fromLatin1(c.action), nullptr, sender, view); });
        EXPECT_EQ(autoSizeOf(*c.collection), c.expected);
        EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Toggle Auto Resize"));
        fixture.context->undo.undo();
        EXPECT_EQ(autoSizeOf(*c.collection), !c.expected) << "one step";
    }

    // Another kind takes nothing and names nothing.
    fixture.context->step([&] {
        // An undo step with no effect, registered only for its name. A command that does not apply
        // must leave "Earlier" on top; had it named a step, the last check would find that name
        // instead.
        fixture.context->undo.registerUndoWithTarget(nullptr, [] {});
        fixture.context->undo.setActionName(QStringLiteral("Earlier"));
    });
    // Set to false, because a null sender turned false into true in the pinboard case above, so a
    // like effect on the cards would show.
    setAutoSize(*cards, false);
    view->addFigureAsOnlySelection(pinboard);
    fixture.context->step([&] { view->indexCardToggleAutoResize(nullptr); });
    EXPECT_FALSE(autoSizeOf(*cards));
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Earlier"));
}

} // namespace
