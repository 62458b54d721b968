/*
 * Checks which inspector module appears for a canvas selection, what its filtered lists hold, and
 * what the mind map's insert buttons and the popover actions do. Each test builds collections
 * through the fixture, hands a selection to inspect() and then reads the modules looked up in the
 * bar. Tests that press an insert button select through selectOnCanvas() instead, so that the
 * canvas and the bar agree on the selection before the click. Modules can be null, so tests assert
 * them before using their buttons or lists.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/InspectorPopoverController.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;

class CollectionInspectorModulesTest : public CollectionPopoverFixture {
protected:
    // True when the module exists, has loaded its view and has not hidden it. The load check comes
    // first, so view() is not asked of a module that never showed anything. isHidden() tells
    // whether the view itself was hidden; a view inside a closed parent can still count as shown.
    bool shows(inspector::FigureCollectionInspectorController* module) const
    {
        return module && module->isViewLoaded() && !module->view()->isHidden();
    }

    static std::shared_ptr<TXBaseFigure> figure(const std::shared_ptr<TXBaseFigure>& any) { return any; }

    // A modifier press or release, posted as the application posts it.
    static void postFlagsChanged(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The event lives on this stack frame, so its pointer is good only while the post runs; a
        // receiver must not keep it. It is passed as a QEvent pointer, the base type, and a
        // receiver has to cast it back to reach the key.
        QKeyEvent event(type, key, modifiers);
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(inspector::kMindmapFlagsChangedNotification), static_cast<QEvent*>(&event));
    }

    // Each link may be missing: a module whose popover was never opened may have no controller, or
    // a controller without a popover. All of these count as not shown.
    static bool isShown(inspector::InspectorPopoverController* popover)
    {
        return popover && popover->popover() && popover->popover()->isShown();
    }

    // The canvas selection and the bar's; an insert leaves the new figure
    // in editing, whose end would select it again.
    void selectOnCanvas(const TXFigureList& figures)
    {
        if (view->isFigureEditing())
            view->stopEditingFigure();
        // The canvas selection is replaced, not extended, before the bar is given the same
        // figures.
        view->addFiguresAsOnlySelection(figures);
        inspect(figures);
    }
};

// A board's column is itself a stack collection, so its type alone would bring up the stack
// module. For the column and for a card in it, the kanban module has to show instead, and its
// filtered list holds the board, not the column.
TEST_F(CollectionInspectorModulesTest, AColumnOfABoardAndItsCardsShowKanbanNotStack)
{
    const auto board = addKanban();
    const TXFigureList columns = board->childrenOfFigure(nullptr);
    ASSERT_FALSE(columns.empty());
    const auto column = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(columns.front());
    ASSERT_TRUE(column && column->isStackCollection());
    const auto card = addItem(*column, QStringLiteral("Card"), nullptr);

    for (const std::shared_ptr<TXBaseFigure>& selected : {std::static_pointer_cast<TXBaseFigure>(column),
                                                          std::static_pointer_cast<TXBaseFigure>(card)}) {
        inspect({selected});
        EXPECT_TRUE(shows(kanbanModule()));
        EXPECT_FALSE(shows(stackModule()));
        ASSERT_EQ(kanbanModule()->filteredCollections()->size(), 1u);
        EXPECT_EQ(kanbanModule()->filteredCollections()->front(), board);
    }
}

TEST_F(CollectionInspectorModulesTest, EachModuleShowsForItsCollectionsAndTheirItemsOnly)
{
    const auto stack = addStack(2);
    const auto text = addText(QRectF(500, 500, 80, 20), QStringLiteral("Loose"));
    const auto map = addMindmap(2);
    const auto matrix = addMatrix(2);
    const auto board = addKanban();
    const auto column = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(board->childrenOfFigure(nullptr).front());
    ASSERT_TRUE(column);
    const auto card = addItem(*column, QStringLiteral("Card"), nullptr);
    const auto stackItem = stack->childrenOfFigure(nullptr).front();
    const TXFigureList mapItems = map->childrenOfFigure(nullptr);
    ASSERT_EQ(mapItems.size(), 2u);

    // The four flags are the expected visibility of the modules; `collections` and `items` are the
    // sizes of the filtered lists in the module named by `counted`. The lists are filled apart
    // from visibility, so a hidden module can still have a count above zero.
    struct Case {
        const char* name;
        TXFigureList selection;
        bool stack, kanban, matrix, mindmap;
        size_t collections, items;
        const char* counted; // the module whose lists are checked
    };
    // A module shows for its collection alone or when one of its items is selected. A stack with a
    // loose text gives 1 collection and 0 items for 2 selected figures, and the module stays
    // hidden; an item of that stack with the same text gives 1 and 1, and it shows. With a map and
    // a matrix together neither shows, though the matrix module still lists 1 collection.
    const Case cases[] = {
        {"a stack alone", {stack}, true, false, false, false, 1, 0, "stack"},
        {"a stack with a loose text", {stack, text}, false, false, false, false, 1, 0, "stack"},
        {"an item of a stack with a loose text", {stackItem, text}, true, false, false, false, 1, 1, "stack"},
        {"a column of a board", {column}, false, true, false, false, 1, 1, "kanban"},
        {"a card of a column", {card}, false, true, false, false, 1, 1, "kanban"},
        {"a board alone", {board}, false, true, false, false, 1, 0, "kanban"},
        {"two items of a map", mapItems, false, false, false, true, 1, 2, "mindmap"},
        {"a matrix alone", {matrix}, false, false, true, false, 1, 0, "matrix"},
        {"a map and a matrix", {map, matrix}, false, false, false, false, 1, 0, "matrix"},
        {"a loose text", {text}, false, false, false, false, 0, 0, "mindmap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inspect(c.selection);
        EXPECT_EQ(shows(stackModule()), c.stack);
        EXPECT_EQ(shows(kanbanModule()), c.kanban);
        EXPECT_EQ(shows(matrixModule()), c.matrix);
        EXPECT_EQ(shows(mindmapModule()), c.mindmap);
        // Turns the short name into the class name: "kanban" has its first letter replaced by "K"
        // and becomes "FigureKanbanInspectorController". The pointer from constData() stays valid
        // for the call, since the temporary byte array lives until the end of the whole
        // expression.
        inspector::FigureCollectionInspectorController* counted =
            collectionModule(QStringLiteral("Figure%1InspectorController")
                                 .arg(QString::fromLatin1(c.counted).replace(0, 1, QString(QChar(c.counted[0])).toUpper()))
                                 .toLatin1()
                                 .constData());
        ASSERT_TRUE(counted);
        EXPECT_EQ(counted->filteredCollections()->size(), c.collections);
        EXPECT_EQ(counted->filteredCollectionItems()->size(), c.items);
        // Ties the module's own display test to what is on screen, so the two cannot drift apart.
        EXPECT_EQ(counted->shouldDisplayInShelfForCurrentSelection(), shows(counted));
    }
}

TEST_F(CollectionInspectorModulesTest, ACollectionReachedThroughSeveralItemsIsListedOnce)
{
    // Three items and their map are selected. The items share one entry for the map and the map
    // adds a second for itself, so the collection list has 2 entries rather than 4, while the item
    // list has 3.
    const auto map = addMindmap(3);
    TXFigureList selection = map->childrenOfFigure(nullptr);
    selection.push_back(map);
    inspect(selection);
    inspector::FigureMindmapInspectorController* module = mindmapModule();
    ASSERT_TRUE(module);
    // Reached through its items once, then appended as selected itself.
    ASSERT_EQ(module->filteredCollections()->size(), 2u);
    EXPECT_EQ(module->filteredCollections()->at(0), map);
    EXPECT_EQ(module->filteredCollections()->at(1), map);
    EXPECT_EQ(module->filteredCollectionItems()->size(), 3u);
}

TEST_F(CollectionInspectorModulesTest, EveryRefreshMakesNewListsForAnUnchangedSelection)
{
    const auto stack = addStack(2);
    const TXFigureList items = stack->childrenOfFigure(nullptr);
    inspect(items);
    inspector::FigureCollectionInspectorController* module = stackModule();
    ASSERT_TRUE(module);
    // The first lists are held here across the second inspect(). The EXPECT_NE checks below
    // compare the list pointers, which must differ; the EXPECT_EQ checks compare the contents,
    // which must not. Code that keeps a list therefore holds a snapshot that a later refresh
    // replaces.
    const inspector::SharedCollectionFigureList collections = module->filteredCollections();
    const inspector::SharedFigureList selectedItems = module->filteredCollectionItems();
    inspect(items);
    EXPECT_NE(module->filteredCollections(), collections);
    EXPECT_NE(module->filteredCollectionItems(), selectedItems);
    EXPECT_EQ(*module->filteredCollections(), *collections);
    EXPECT_EQ(*module->filteredCollectionItems(), *selectedItems);
}

TEST_F(CollectionInspectorModulesTest, TheInsertButtonsNeedOneItemAndTheSiblingButtonANonRoot)
{
    const auto map = addMindmap(2);
    const TXFigureList items = map->childrenOfFigure(nullptr);
    ASSERT_EQ(items.size(), 2u);
    struct Case {
        const char* name;
        TXFigureList selection;
        bool child, sibling;
    };
    // Insert Child needs exactly one selected item, and the root counts as one. Insert Sibling
    // needs the same and also a parent level to insert into, so the root is refused. Selecting the
    // map is not selecting its root: both buttons stay disabled.
    const Case cases[] = {
        {"two items", items, false, false},
        {"the root alone", {map->rootFigure()}, true, false},
        {"one item", {items.back()}, true, true},
        {"the map itself", {map}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inspect(c.selection);
        inspector::FigureMindmapInspectorController* module = mindmapModule();
        ASSERT_TRUE(module && module->insertChildButton() && module->insertSiblingButton());
        EXPECT_EQ(module->insertChildButton()->isEnabled(), c.child);
        EXPECT_EQ(module->insertSiblingButton()->isEnabled(), c.sibling);
    }
}

TEST_F(CollectionInspectorModulesTest, AltTurnsTheSiblingButtonToInsertBefore)
{
    const auto map = addMindmap(2);
    inspect({map->rootFigure()});
    inspector::FigureMindmapInspectorController* module = mindmapModule();
    ASSERT_TRUE(module && module->insertSiblingButton());
    QPushButton* sibling = module->insertSiblingButton();
    EXPECT_EQ(module->insertChildButton()->toolTip(), platform::localizedString("Insert a child in the mind map"));
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a sibling in the mind map"));
    // Converted to an image because images compare by their pixels; this makes it possible to see
    // that Alt swaps the picture and that releasing it brings the same one back.
    const QImage image = sibling->icon().pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(image.isNull()) << "the shipped image is missing";
    EXPECT_FALSE(module->insertChildButton()->icon().pixmap(QSize(16, 16)).isNull());

    // The modifiers passed are those from before the key changed: a press of Alt arrives without
    // Alt, and its release further down still carries it. The button has to take the key and the
    // event type into account; reading the modifiers alone would give the opposite answer both
    // times.
    postFlagsChanged(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a previous sibling in the mind map"));
    EXPECT_NE(sibling->icon().pixmap(QSize(16, 16)).toImage(), image);
    EXPECT_FALSE(sibling->isEnabled()) << "the root still has no siblings";

    // Another modifier while Alt stays down keeps the previous sibling.
    postFlagsChanged(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier);
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a previous sibling in the mind map"));

    postFlagsChanged(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a sibling in the mind map"));
    EXPECT_EQ(sibling->icon().pixmap(QSize(16, 16)).toImage(), image);
}

TEST_F(CollectionInspectorModulesTest, InsertChildAddsAChildToTheSelectedItem)
{
    const auto map = addMindmap(2);
    const auto item = map->childrenOfFigure(nullptr).front();
    selectOnCanvas({item});
    inspector::FigureMindmapInspectorController* module = mindmapModule();
    ASSERT_TRUE(module && module->insertChildButton() && module->insertChildButton()->isEnabled());
    // Starting from no children makes the later count of 1 the work of the click.
    ASSERT_TRUE(map->childrenOfFigure(item).empty());
    QTest::mouseClick(module->insertChildButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(map->childrenOfFigure(item).size(), 1u);
    // The fixture builds the map without undo, so a step that can be undone comes from the
    // insertion.
    EXPECT_TRUE(view->undoManager()->canUndo());
}

TEST_F(CollectionInspectorModulesTest, InsertSiblingGoesAfterTheItemAndWithAltBeforeIt)
{
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "Alt" : "no Alt");
        const auto map = addMindmap(2);
        const TXFigureList before = map->childrenOfFigure(nullptr);
        // The first item starts at index 0. A sibling inserted after it leaves it there, and one
        // inserted before it pushes it to 1; the level grows from 2 to 3 either way.
        const auto item = before.front();
        selectOnCanvas({item});
        inspector::FigureMindmapInspectorController* module = mindmapModule();
        ASSERT_TRUE(module && module->insertSiblingButton() && module->insertSiblingButton()->isEnabled());
        QWidget* window = module->insertSiblingButton()->window();
        if (alt)
            QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        // The click carries its own modifiers, but a handler may ask for the current keyboard
        // state instead. This makes sure that state agrees before the click, in the round without
        // Alt as well.
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier), alt);
        QTest::mouseClick(module->insertSiblingButton(), Qt::LeftButton, alt ? Qt::AltModifier : Qt::NoModifier);
        // Released again so that a held Alt does not reach whatever runs next.
        if (alt)
            QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::processEvents();
        const TXFigureList after = map->childrenOfFigure(nullptr);
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(map->indexOfFigureAmongSiblings(item), alt ? 1 : 0);
    }
}

TEST_F(CollectionInspectorModulesTest, OnlyTheMatrixAndMindMapButtonsOpenWhileTheDisplayTestFails)
{
    const auto text = addText(QRectF(500, 500, 80, 20), QStringLiteral("Loose"));
    const auto stack = addStack(1);
    const auto board = addKanban();
    const auto matrix = addMatrix(1);
    const auto map = addMindmap(1);
    struct Case {
        const char* name;
        std::shared_ptr<tavlocore::TXCollectionFigure> collection;
        const char* action;
        bool opens;
    };
    // The actions differ when the display test fails: the stack and kanban ones do nothing, while
    // the matrix and mind map ones open their popover all the same.
    const Case cases[] = {
        {"stack", stack, "showStackPopover", false},
        {"kanban", board, "showKanbanPopover", false},
        {"matrix", matrix, "showMatrixPopover", true},
        {"mind map", map, "showMindmapPopover", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One collection among two selected objects and no item: the test fails.
        inspect({c.collection, text});
        inspector::FigureCollectionInspectorController* module = nullptr;
        // Finds the module by the action it declares. indexOfMethod() wants the full signature,
        // such as "showStackPopover(QObject*)", and answers -1 when the class has no such method.
        for (inspector::FigureCollectionInspectorController* candidate :
             {stackModule(), kanbanModule(), matrixModule(),
              static_cast<inspector::FigureCollectionInspectorController*>(mindmapModule())})
            if (candidate && candidate->metaObject()->indexOfMethod(QByteArray(c.action) + "(QObject*)") >= 0)
                module = candidate;
        ASSERT_TRUE(module);
        ASSERT_FALSE(module->shouldDisplayInShelfForCurrentSelection());
        // A true result says that the action was found and called, not that a popover opened; that
        // is checked after the events have run.
        ASSERT_TRUE(QMetaObject::invokeMethod(module, c.action, Q_ARG(QObject*, module->button())));
        QCoreApplication::processEvents();
        EXPECT_EQ(isShown(module->popoverController()), c.opens);
        // Closed before the next case, so that an open popover does not stay over the window.
        if (isShown(module->popoverController()))
            module->popoverController()->popover()->close();
        QCoreApplication::processEvents();
    }
}

} // namespace

} // namespace tavlo::journeys
