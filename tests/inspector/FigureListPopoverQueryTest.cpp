// The Query page of the list popover on a real project window: which lists
// take a query, how a confirmed one is stored, the typing menu's examples
// and saved queries, and the sorting of the selected items' siblings.
#include "inspector/CollectionPopoverFixture.h"

#include "hvcore/Folders.h"
#include "inspector/collections/CollectionQueryBlock.h"
#include "inspector/collections/FigureListPopoverController.h"
#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "platform/UndoStep.h"
#include "project/SavedSearches.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::CollectionQueryBlock;
using inspector::FigureListPopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;

// The placeholder of a refusing block. The tests compare the whole text, so a change of wording in
// the block has to be made here too.
const QString kNotAllowed = QStringLiteral("Queries can only be specified for empty collections");
// The user default that decides whether picking a saved query also retitles the list. With no
// value stored the list is retitled; a stored false stops it.
const QString kTitleDefault = QStringLiteral("List Replace Title With Query Title");

// The user picks the entry with the tag, as the pop-up sends it.
void pickTag(QComboBox* popUp, int tag)
{
    // An ASSERT here returns from this helper only, not from the test that called it. The failure
    // is recorded, but the test runs on with nothing picked.
    ASSERT_TRUE(popUp);
    const int index = popUp->findData(tag);
    // findData gives -1 for a tag the pop-up doesn't offer, so a missing entry fails here with its
    // tag instead of clearing the selection.
    ASSERT_GE(index, 0) << tag;
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex. Both are
    // needed: the first changes what the pop-up shows, the second tells its listeners.
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

class FigureListPopoverQueryTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        // Made before the key is removed and released last in TearDown, so its lifetime spans each
        // change the tests make to this default.
        keptTitleDefault = std::make_unique<KeptDefaults>(QStringList{kTitleDefault});
        defaults().removeObjectForKey(kTitleDefault);
        CollectionPopoverFixture::SetUp();
        // The typing menu reads the saved queries of this folder only.
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("support")));
    }

    // The base fixture goes down while the folder override and the kept default still stand, so
    // whatever it does on its way out still meets the test's settings.
    void TearDown() override
    {
        CollectionPopoverFixture::TearDown();
        hvcore::setApplicationSupportFolderOverride(QString());
        keptTitleDefault.reset();
    }

    // With 0 items the list can take a query; with items and no query it refuses one. Tests with
    // several lists pass frames of their own, since the default one covers x 40 to 200 and y 40 to
    // 160 and a second list there would lie on top of the first.
    std::shared_ptr<TXCollectionFigure> addList(int items, const QRectF& frame = QRectF(40, 40, 160, 120))
    {
        return addCollection(tavlocore::TXListLayout::collectionLayout(), frame, items);
    }

    // The module is looked up by its class name as a string, so a renamed class isn't caught by
    // the compiler.
    inspector::FigureCollectionInspectorController* listModule() const
    {
        return collectionModule("FigureListInspectorController");
    }

    // Selects the figures, opens the popover and refreshes it, so the controls show this selection
    // before a test reads them. The result can be null, and callers assert on it before use.
    FigureListPopoverController* popoverFor(const TXFigureList& selection)
    {
        inspect(selection);
        auto* shown = openPopover<FigureListPopoverController>(listModule());
        if (shown)
            shown->refresh();
        return shown;
    }

    // Passes a popover that didn't open on as null. Call it again after a change of selection
    // instead of keeping the earlier block.
    CollectionQueryBlock* blockFor(const TXFigureList& selection)
    {
        FigureListPopoverController* shown = popoverFor(selection);
        return shown ? shown->queryBlock() : nullptr;
    }

    // The field's text confirmed with Return, as the user does it.
    static void confirm(CollectionQueryBlock* block, const QString& text)
    {
        // The focus comes first so the field is in editing, as it would be for a user. setText
        // replaces the whole content, and Return then confirms it.
        block->queryField()->setFocus(Qt::OtherFocusReason);
        block->queryField()->setText(text);
        QTest::keyClick(block->queryField(), Qt::Key_Return);
    }

    // A named step of another kind, so a step left unnamed shows.
    void namedStepOn(const std::shared_ptr<TXCollectionFigure>& list)
    {
        // The step lives to the end of the function, so the title change falls inside it.
        // Afterwards undoName() gives "Set Title" until another action names a step, which is how
        // the tests tell that an action named none.
        platform::UndoStep step(view->undoManager(), "Set Title");
        list->rootFigure()->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Another")));
    }

    // Call this before the typing menu is opened, so the menu finds the file. It replaces any
    // earlier content.
    void writeSavedSearches(const QByteArray& contents)
    {
        const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
        // Stops before anything is written unless the path lies in the test's own folder. Without
        // the override from SetUp this could overwrite the saved queries of whoever runs the
        // tests.
        ASSERT_TRUE(personal.startsWith(folder.path())) << personal.toStdString();
        ASSERT_TRUE(QDir().mkpath(personal));
        QFile file(QDir(personal).filePath(project::SavedSearches::kFileName));
        // The file is closed when the helper returns, so its content is complete on disk by the
        // time a test opens the menu.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // Wraps the entries in a dictionary under "searches", the top level of the saved queries file.
    static QByteArray savedSearchesFile(const QVariantList& searches)
    {
        QString error;
        const QByteArray data = platform::dataFromPropertyList(QVariantMap{{QStringLiteral("searches"), searches}},
                                                               platform::PropertyListFormat::XML, &error);
        // EXPECT instead of ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_FALSE(data.isEmpty()) << error.toStdString();
        return data;
    }

    // Opens the menu with a real click, so it is filled the way the user gets it, then hides it so
    // that it doesn't hold on to the input. The entries stay usable after hiding, and the tests
    // trigger them from there.
    static QMenu* popUpTypingMenu(CollectionQueryBlock* block)
    {
        QTest::mouseClick(block->typingMenuButton(), Qt::LeftButton);
        QMenu* menu = block->typingMenu();
        if (menu)
            menu->hide();
        return menu;
    }

    // Looks at the top level only and doesn't enter submenus. The result is also null if the first
    // action with this title isn't a MenuItem.
    static platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
            if (action->text() == title)
                return qobject_cast<platform::MenuItem*>(action);
        return nullptr;
    }

    // Searches depth first and matches the text an entry inserts, not its title, so the tests
    // don't depend on how the examples are worded or grouped.
    static platform::MenuItem* exampleInserting(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            // Actions of another class give null in the cast and are passed over.
            if (!item)
                continue;
            // An entry with a submenu is only searched inside; its own represented object isn't
            // compared.
            if (item->submenu()) {
                if (platform::MenuItem* found = exampleInserting(item->submenu(), text))
                    return found;
            } else if (item->representedObject().toString() == text) {
                return item;
            }
        }
        return nullptr;
    }

    // A list's title is the text of its root figure.
    static QString titleOf(const TXCollectionFigure& list) { return list.rootFigure()->activeText().string(); }

    // Held by pointer so that it can be made and released at chosen points in SetUp and TearDown,
    // around the base fixture's own.
    std::unique_ptr<KeptDefaults> keptTitleDefault;
};

TEST_F(FigureListPopoverQueryTest, EmptyListsShowTheirCommonQueryOrNothing)
{
    const auto first = addList(0);
    const auto second = addList(0, QRectF(300, 40, 160, 120));
    const auto third = addList(0, QRectF(40, 300, 160, 120));
    quietly([&] {
        ASSERT_TRUE(first->setQueryString(QStringLiteral("#urgent")));
        ASSERT_TRUE(second->setQueryString(QStringLiteral("#urgent")));
        ASSERT_TRUE(third->setQueryString(QStringLiteral("#home")));
    });

    // The first two lists share "#urgent", so the field shows it. "#urgent" and "#home" differ, so
    // the field stays empty instead of showing one of them.
    const struct Case {
        const char* name;
        TXFigureList lists;
        const char* shown;
    } cases[] = {
        {"one query", {first, second}, "#urgent"},
        {"two queries", {first, third}, ""},
        {"one list", {third}, "#home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionQueryBlock* block = blockFor(c.lists);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->queryField()->text(), QLatin1String(c.shown));
        // Differing queries don't disable the field: each of these lists is empty and may take a
        // query.
        EXPECT_TRUE(block->queryField()->isEnabled());
        EXPECT_NE(block->queryField()->placeholderText(), kNotAllowed);
    }
}

// A list takes a query if it is empty or already has one. A single refusing list in the selection
// disables the block for the whole selection.
TEST_F(FigureListPopoverQueryTest, AListWithItemsAndNoQueryDisablesTheBlock)
{
    const auto filled = addList(2);
    const auto empty = addList(0, QRectF(300, 40, 160, 120));
    const auto queried = addList(0, QRectF(40, 300, 160, 120));
    quietly([&] {
        ASSERT_TRUE(queried->setQueryString(QStringLiteral("#urgent")));
        // The item comes after the query, so this list has content and a query at once. That
        // content doesn't count against it.
        addItem(*queried, QStringLiteral("Found"), nullptr);
    });

    const struct Case {
        const char* name;
        TXFigureList lists;
        bool allowed;
    } cases[] = {
        {"items, no query", {filled}, false},
        {"empty", {empty}, true},
        {"filled by its query", {queried}, true},
        {"one refusing list among others", {empty, filled}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionQueryBlock* block = blockFor(c.lists);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->queryField()->isEnabled(), c.allowed);
        EXPECT_EQ(block->queryRefreshButton()->isEnabled(), c.allowed);
        EXPECT_EQ(block->typingMenuButton()->isEnabled(), c.allowed);
        // Checks both directions: the refusal shows where the block is disabled and is absent
        // where it is enabled.
        EXPECT_EQ(block->queryField()->placeholderText() == kNotAllowed, !c.allowed);
    }

    // Reached anyway, the actions leave every list and the undo name alone.
    FigureListPopoverController* popover = popoverFor({empty, filled});
    ASSERT_TRUE(popover);
    // Puts a known name on the undo stack first; a "Set Query" step opened by either call below
    // would replace it.
    namedStepOn(empty);
    popover->queryBlock()->queryField()->setText(QStringLiteral("#urgent"));
    // Called directly, since a disabled control doesn't react to clicks. The actions have to check
    // the selection themselves and can't rely on the disabled controls.
    popover->takeQueryFrom(popover->queryBlock()->queryField());
    popover->refreshQuery(popover->queryBlock()->queryRefreshButton());
    EXPECT_TRUE(empty->queryString().isEmpty());
    EXPECT_TRUE(filled->queryString().isEmpty());
    EXPECT_EQ(filled->childrenOfFigure(nullptr).size(), 2u);
    EXPECT_EQ(undoName(), QStringLiteral("Set Title"));
}

TEST_F(FigureListPopoverQueryTest, AConfirmedQueryGoesTrimmedToTheFirstListAsOneNamedStep)
{
    const auto first = addList(0);
    const auto second = addList(0, QRectF(300, 40, 160, 120));
    CollectionQueryBlock* block = blockFor({first, second});
    ASSERT_TRUE(block);

    // The space in front and the space and tab behind are cut off, so " #urgent \t" is stored as
    // "#urgent".
    confirm(block, QStringLiteral(" #urgent \t"));
    EXPECT_EQ(first->queryString(), QStringLiteral("#urgent"));
    EXPECT_TRUE(second->queryString().isEmpty()) << "only the first list takes the query";
    EXPECT_EQ(undoName(), QStringLiteral("Set Query"));

    // The same query again changes nothing and names nothing.
    namedStepOn(second);
    // Compared with the stored query after trimming, this is no change, so no step may be opened.
    // Otherwise the undo name would turn from "Set Title" into "Set Query".
    confirm(block, QStringLiteral("#urgent"));
    EXPECT_EQ(undoName(), QStringLiteral("Set Title"));
    EXPECT_EQ(first->queryString(), QStringLiteral("#urgent"));

    // An empty field takes the query away.
    block = blockFor({first});
    // Two spaces trim to nothing, which removes the query. That is a change, so it does get a
    // named step, and undo brings "#urgent" back.
    confirm(block, QStringLiteral("  "));
    EXPECT_TRUE(first->queryString().isEmpty());
    EXPECT_EQ(undoName(), QStringLiteral("Set Query"));
    view->undoManager()->undo();
    EXPECT_EQ(first->queryString(), QStringLiteral("#urgent"));
}

TEST_F(FigureListPopoverQueryTest, RefreshRunsEveryListsQueryAgainWithoutNamingAStep)
{
    const auto first = addList(0);
    const auto second = addList(0, QRectF(300, 40, 160, 120));
    // A text outside both lists that contains the word they look for, so running the queries has
    // something to find.
    addText(QRectF(600, 600, 80, 20), QStringLiteral("Found"));
    quietly([&] {
        ASSERT_TRUE(first->setQueryString(QStringLiteral("Found")));
        ASSERT_TRUE(second->setQueryString(QStringLiteral("Found")));
    });
    FigureListPopoverController* popover = popoverFor({first, second});
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->queryBlock()->queryRefreshButton()->isEnabled());
    namedStepOn(first);
    QTest::mouseClick(popover->queryBlock()->queryRefreshButton(), Qt::LeftButton);
    // The results are read only after settling, so work the click has put off can finish first.
    settle();
    // The title belongs to a list without items as well, so the check leaves it out. Both lists
    // must fill, unlike confirming a query, which reaches only the first.
    EXPECT_FALSE(first->isEmptyExceptTitle());
    EXPECT_FALSE(second->isEmptyExceptTitle());
    // Only the name "Set Query" is ruled out. Refreshing changes the lists' content but not their
    // queries.
    EXPECT_NE(undoName(), QStringLiteral("Set Query"));
}

TEST_F(FigureListPopoverQueryTest, AnExampleGoesWhereItsKeyStandsOrInFrontForIncludeTerms)
{
    const auto list = addList(0);
    CollectionQueryBlock* block = blockFor({list});
    ASSERT_TRUE(block);
    QMenu* menu = popUpTypingMenu(block);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->font().pointSize(), 11);

    // "sort:due" replaces "sort:title" because both have the key "sort:" and the caret stands at
    // that term. An include term goes to the front even with the caret at 5, behind "apple". Other
    // examples go in at the caret. A space is added only next to other text, so the empty field
    // ends up with just "include:instances".
    const struct Case {
        const char* name;
        const char* current;
        int caret;
        const char* example;
        const char* expected;
    } cases[] = {
        {"same key, caret at the start", "sort:title apple", 0, "sort:due", "sort:due apple"},
        {"include before a word", "apple", 5, "include:instances", "include:instances apple"},
        {"include into nothing", "", 0, "include:instances", "include:instances"},
        {"after a word", "apple", 5, "sort:due", "apple sort:due"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MenuItem* example = exampleInserting(menu, QLatin1String(c.example));
        ASSERT_TRUE(example);
        block->queryField()->setFocus(Qt::OtherFocusReason);
        // The caret counts only while the field is in editing. If the window can't give it the
        // focus, the cases would test the other path, so the test stops here.
        ASSERT_TRUE(block->queryField()->hasFocus());
        block->queryField()->setText(QLatin1String(c.current));
        // Has to follow setText, which moves the caret to the end of the text.
        block->queryField()->setCursorPosition(c.caret);
        example->trigger();
        EXPECT_EQ(block->queryField()->text(), QLatin1String(c.expected));
        EXPECT_TRUE(list->queryString().isEmpty()) << "nothing is stored before the user confirms";
    }

    // A field not in editing takes the example at its end, as it stands.
    block->typingMenuButton()->setFocus(Qt::OtherFocusReason);
    block->queryField()->setText(QStringLiteral("apple"));
    // A MenuItem made by hand is enough, since the block takes the text from the represented
    // object.
    platform::MenuItem checked;
    checked.setRepresentedObject(QStringLiteral("#meta/checked"));
    block->takeTypingFrom(&checked);
    // Outside editing the text is simply appended, without a space in between: "apple" and
    // "#meta/checked" become "apple#meta/checked".
    EXPECT_EQ(block->queryField()->text(), QStringLiteral("apple#meta/checked"));
}

TEST_F(FigureListPopoverQueryTest, ASavedQueryRetitlesTheListOnlyWhileItShowsItsTitleAndTheDefaultAllows)
{
    // Written before the first menu is opened. The query and the title differ, so the checks can
    // tell which of them went into the field and which into the list.
    writeSavedSearches(savedSearchesFile({QVariantMap{{QStringLiteral("query"), QStringLiteral("#urgent")},
                                                      {QStringLiteral("title"), QStringLiteral("Urgent")}}}));
    const auto list = addList(0);
    const auto title = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(list->rootFigure());
    ASSERT_TRUE(title);
    tavlocore::TXTextAttributes attributes = title->activeTextAttributes();
    // A size set on purpose, so the check after the retitling shows whether the new text took over
    // the old attributes.
    attributes.setFontSize(23);

    const struct Case {
        const char* name;
        bool titleVisible;
        // An invalid QVariant stands for no stored value, which isn't the same as a stored false:
        // the first lets the title change, the second prevents it.
        QVariant defaultValue;
        const char* expectedTitle;
    } cases[] = {
        {"title shown, no default", true, QVariant(), "Urgent"},
        {"title shown, default off", true, QVariant(false), "Title"},
        {"title hidden", false, QVariant(), "Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets or removes the key in each round, so the false of the second case doesn't reach the
        // third.
        if (c.defaultValue.isValid())
            defaults().setObjectForKey(c.defaultValue, kTitleDefault);
        else
            defaults().removeObjectForKey(kTitleDefault);
        // Each round starts from the title "Title" at size 23, whatever the round before left
        // behind.
        quietly([&] {
            list->layout()->setTitleVisible(c.titleVisible);
            title->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Title"), attributes));
        });
        CollectionQueryBlock* block = blockFor({list});
        ASSERT_TRUE(block);
        QMenu* menu = popUpTypingMenu(block);
        ASSERT_TRUE(menu);
        platform::MenuItem* saved = itemTitled(menu, QStringLiteral("Saved Queries"));
        ASSERT_TRUE(saved && saved->submenu());
        ASSERT_EQ(saved->submenu()->actions().size(), 1);
        // Unlike an example, a saved query is stored as soon as it is picked, without Return.
        saved->submenu()->actions().front()->trigger();

        EXPECT_EQ(block->queryField()->text(), QStringLiteral("#urgent"));
        EXPECT_EQ(list->queryString(), QStringLiteral("#urgent"));
        EXPECT_EQ(undoName(), QStringLiteral("Set Query"));
        EXPECT_EQ(titleOf(*list), QLatin1String(c.expectedTitle));
        EXPECT_EQ(title->activeTextAttributes().fontSize(), 23) << "the title keeps its look";
        // The query and the title go back together.
        view->undoManager()->undo();
        // A single undo takes back both changes, so they must share one step. It also leaves the
        // list without a query for the next round.
        EXPECT_TRUE(list->queryString().isEmpty());
        EXPECT_EQ(titleOf(*list), QStringLiteral("Title"));
    }
}

TEST_F(FigureListPopoverQueryTest, AnUnreadableSavedQueriesFileLeavesOnlyTheExamples)
{
    // The property list breaks off inside its first entry, so it can't be parsed and no saved
    // query can be read from it.
    writeSavedSearches(QByteArray("<?xml version=\"1.0\"?><plist><dict><key>searches</key><array><dict>"));
    const auto list = addList(0);
    CollectionQueryBlock* block = blockFor({list});
    ASSERT_TRUE(block);
    QMenu* menu = popUpTypingMenu(block);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(itemTitled(menu, QStringLiteral("Saved Queries")));
    ASSERT_FALSE(menu->actions().isEmpty());
    // With the saved queries gone, no separator may be left over at the top of the menu.
    EXPECT_FALSE(menu->actions().constFirst()->isSeparator());
    EXPECT_TRUE(exampleInserting(menu, QStringLiteral("sort:due")));
}

// A tag is the key's number, plus 100 for the opposite direction: 4 and 104 are the two ways of
// one key. The tag 0 means manual order.
TEST_F(FigureListPopoverQueryTest, TheSortPopUpsOfferManualOrderAndTheTenKeysBothWays)
{
    const auto list = addList(1);
    FigureListPopoverController* popover = popoverFor({list});
    ASSERT_TRUE(popover);
    QComboBox* primary = popover->sortPrimaryPopUp();
    QComboBox* secondary = popover->sortSecondaryPopUp();
    EXPECT_EQ(primary->itemText(0), QStringLiteral("Manually"));
    EXPECT_EQ(primary->itemData(0).toInt(), 0);
    EXPECT_EQ(secondary->count(), primary->count() - 1) << "every entry but Manually";
    QList<int> tags;
    // Leaves out "Manually" with its tag 0, and also entries without data, since toInt gives 0 for
    // them.
    for (int index = 0; index < primary->count(); ++index)
        if (const int tag = primary->itemData(index).toInt(); tag > 0)
            tags << tag;
    // Twenty tags, ten keys in two directions each, in the order of the menu. That order isn't
    // numeric: 5 stands before 4, and 10 between 6 and 7.
    EXPECT_EQ(tags, (QList<int>{1, 101, 2, 102, 3, 103, 5, 105, 4, 104, 6, 106, 10, 110, 7, 107, 8, 108, 9, 109}));
    EXPECT_EQ(primary->itemText(primary->findData(104)), QString::fromUtf8("By Due Date (new\u2192old)"));
}

TEST_F(FigureListPopoverQueryTest, TheSortControlsNeedAnItemOfAListWithoutAQuery)
{
    const auto plain = addList(2);
    const auto queried = addList(0, QRectF(300, 40, 160, 120));
    quietly([&] {
        ASSERT_TRUE(queried->setQueryString(QStringLiteral("#urgent")));
        addItem(*queried, QStringLiteral("Found"), nullptr);
    });
    // Sorting applies to the siblings of a selected item, so a selected list alone offers nothing
    // to sort. A list with a query refuses it even for its items.
    const struct Case {
        const char* name;
        TXFigureList selection;
        bool sortable;
    } cases[] = {
        {"a list alone", {plain}, false},
        {"an item", {plain->childrenOfFigure(nullptr).front()}, true},
        {"an item of a list with a query", {queried->childrenOfFigure(nullptr).front()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureListPopoverController* popover = popoverFor(c.selection);
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->sortPrimaryPopUp()->isEnabled(), c.sortable);
        EXPECT_EQ(popover->sortRecursivelyCheckbox()->isEnabled(), c.sortable);
        // Holds for the sortable item as well, because no primary key has been picked yet.
        EXPECT_FALSE(popover->sortSecondaryPopUp()->isEnabled()) << "manual order has no second key";
    }
}

// The item lies at the top level and the child inside it. Selecting both gives two parents, the
// item's own parent and the item itself, and each change has to reach both.
TEST_F(FigureListPopoverQueryTest, SortingIsStoredForTheSelectedItemsParentsAsOneNamedStep)
{
    const auto list = addList(2);
    const auto item = list->childrenOfFigure(nullptr).front();
    const auto child = addItem(*list, QStringLiteral("Child"), item);
    const auto parent = list->parentOfFigure(item);
    ASSERT_TRUE(parent);

    FigureListPopoverController* popover = popoverFor({item, child});
    ASSERT_TRUE(popover);
    pickTag(popover->sortPrimaryPopUp(), 104);
    // The secondary pop-up becomes available once a primary key is stored and the popover has been
    // refreshed.
    popover->refresh();
    ASSERT_TRUE(popover->sortSecondaryPopUp()->isEnabled());
    pickTag(popover->sortSecondaryPopUp(), 1);
    // The primary key comes first in the stored list, the secondary after it.
    EXPECT_EQ(list->sortingTechniquesForChildrenOfFigure(parent), (QList<int>{104, 1}));
    EXPECT_EQ(list->sortingTechniquesForChildrenOfFigure(item), (QList<int>{104, 1}));
    EXPECT_EQ(undoName(), QStringLiteral("Sorting"));
    popover->refresh();
    EXPECT_EQ(popover->sortPrimaryPopUp()->currentData().toInt(), 104);
    EXPECT_EQ(popover->sortSecondaryPopUp()->currentData().toInt(), 1);

    // The two parents change in one step.
    view->undoManager()->undo();
    // The two picks are separate steps, so one undo removes only the secondary key, and does so
    // for both parents: {104, 1} goes back to {104}.
    EXPECT_EQ(list->sortingTechniquesForChildrenOfFigure(parent), (QList<int>{104}));
    EXPECT_EQ(list->sortingTechniquesForChildrenOfFigure(item), (QList<int>{104}));

    popover->refresh();
    pickTag(popover->sortPrimaryPopUp(), 0);
    // Picking "Manually" stores an empty list, not a list holding 0.
    EXPECT_TRUE(list->sortingTechniquesForChildrenOfFigure(parent).isEmpty());
    popover->refresh();
    EXPECT_FALSE(popover->sortSecondaryPopUp()->isEnabled());

    QCheckBox* recursively = popover->sortRecursivelyCheckbox();
    recursively->setChecked(true);
    // setChecked doesn't send clicked, which Qt keeps for the user's click, so it is sent by hand
    // after the box has its new state.
    emit recursively->clicked(true);
    EXPECT_TRUE(list->sortingRecursivelyForChildrenOfFigure(parent));
    EXPECT_TRUE(list->sortingRecursivelyForChildrenOfFigure(item));
    EXPECT_EQ(undoName(), QStringLiteral("Sort Recursively"));
    popover->refresh();
    EXPECT_TRUE(popover->sortRecursivelyCheckbox()->isChecked());
}

TEST_F(FigureListPopoverQueryTest, SortingWithoutASelectedItemNamesNoStep)
{
    const auto list = addList(2);
    FigureListPopoverController* popover = popoverFor({list});
    ASSERT_TRUE(popover);
    namedStepOn(list);
    // The signal sent by hand gets through although the pop-up is disabled, so the action itself
    // has to cope with a selection without items.
    pickTag(popover->sortPrimaryPopUp(), 104);
    popover->takeSortingRecursivelyFrom(popover->sortRecursivelyCheckbox());
    // Both the root figure and null are asked, so a sorting stored for the top level under either
    // of them would show.
    EXPECT_TRUE(list->sortingTechniquesForChildrenOfFigure(list->rootFigure()).isEmpty());
    EXPECT_TRUE(list->sortingTechniquesForChildrenOfFigure(nullptr).isEmpty());
    // An action that finds no parent to change must return before it opens a step, or this name
    // would be replaced.
    EXPECT_EQ(undoName(), QStringLiteral("Set Title"));
}

} // namespace

} // namespace tavlo::journeys
