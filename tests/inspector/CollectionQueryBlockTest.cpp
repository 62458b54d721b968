// The query field of the stack, kanban and mind map popovers on a real
// project window: which collections take a query, how a confirmed query is
// stored, the typing menu's saved searches and examples, and completion.
#include "inspector/CollectionPopoverFixture.h"

#include "hvcore/Folders.h"
#include "inspector/collections/CollectionQueryBlock.h"
#include "inspector/collections/FigureKanbanPopoverController.h"
#include "inspector/collections/FigureMindmapPopoverController.h"
#include "inspector/collections/FigureStackPopoverController.h"
#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "platform/UndoStep.h"
#include "project/SavedSearches.h"
#include "project/TavloQueryAutocompleteController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::CollectionQueryBlock;
using tavlocore::TXCollectionFigure;

// Compared with the whole placeholder, so a change of wording in the query block has to be made
// here too.
const QString kNotAllowed = QStringLiteral("Queries can only be specified for empty collections");
// The settings that decide whether a saved search also replaces the collection's title. SetUp
// removes them, so a test starts from the unset state whatever ran before.
const QStringList kTitleDefaults{QStringLiteral("Stack Replace Title With Query Title"),
                                 QStringLiteral("Kanban Replace Title With Query Title"),
                                 QStringLiteral("Mind Map Replace Title With Query Title")};

// Opens the popover of a stack, board or map and works on its query block. The usual path is to
// build collections, set any starting query under quietly(), fetch the block with one of the three
// block functions, act on it and then read queryString() and the undo name.
class CollectionQueryBlockTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        // The holder is made before the keys are removed, since afterwards there would be no
        // values left to keep. Both happen before the base launches the project, so the window
        // comes up without these settings.
        keptTitleDefaults = std::make_unique<KeptDefaults>(kTitleDefaults);
        for (const QString& key : kTitleDefaults)
            defaults().removeObjectForKey(key);
        CollectionPopoverFixture::SetUp();
    }

    void TearDown() override
    {
        // The window goes first, while the test's settings and support folder still stand; only
        // then are the folder override and the kept settings let go. The override is reset for
        // every test, including those that never set it.
        CollectionPopoverFixture::TearDown();
        hvcore::setApplicationSupportFolderOverride(QString());
        keptTitleDefaults.reset();
    }

    // Inspects the figures, opens the popover if needed and returns its query block, or null when
    // there is no popover. openPopover() hands back one that is already up as it is, so refresh()
    // is called on both paths to bring the block in line with the new selection. The board and map
    // versions below work the same way.
    CollectionQueryBlock* stackBlock(const tavlocore::TXFigureList& figures)
    {
        inspect(figures);
        auto* popover = openPopover<inspector::FigureStackPopoverController>(stackModule());
        if (!popover)
            return nullptr;
        popover->refresh();
        return popover->queryBlock();
    }

    CollectionQueryBlock* kanbanBlock(const tavlocore::TXFigureList& figures)
    {
        inspect(figures);
        auto* popover = openPopover<inspector::FigureKanbanPopoverController>(kanbanModule());
        if (!popover)
            return nullptr;
        popover->refresh();
        return popover->queryBlock();
    }

    CollectionQueryBlock* mindmapBlock(const tavlocore::TXFigureList& figures)
    {
        inspect(figures);
        auto* popover = openPopover<inspector::FigureMindmapPopoverController>(mindmapModule());
        if (!popover)
            return nullptr;
        popover->refresh();
        return popover->queryBlock();
    }

    // The field's text confirmed with Return, as the user does it.
    static void confirm(CollectionQueryBlock* block, const QString& text)
    {
        // setText() puts the text in without the signal that typing sends, so the Return key is
        // the one user action here.
        block->queryField()->setFocus(Qt::OtherFocusReason);
        block->queryField()->setText(text);
        QTest::keyClick(block->queryField(), Qt::Key_Return);
    }

    // On a board through its layout, which keeps the board's query.
    static void setQuietQuery(TXCollectionFigure& collection, const QString& query)
    {
        // The cast gives null for any layout other than a board's. A failed ASSERT leaves only
        // this helper, not the test that called it, so the test would go on without its query.
        if (auto* board = dynamic_cast<tavlocore::TXKanbanLayout*>(collection.layout()))
            ASSERT_TRUE(board->setQueryString(query));
        else
            ASSERT_TRUE(collection.setQueryString(query));
    }

    QString undoName() const { return view->undoManager()->undoActionName(); }

    // A "Saved Searches.plist" in a personal repository inside the test's folder.
    void writeSavedSearches(const QByteArray& contents)
    {
        // The override has to be in place before the personal path is asked for. The check that
        // the path lies in the test's folder stops the helper before it can overwrite the user's
        // own saved searches.
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("support")));
        const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
        ASSERT_TRUE(personal.startsWith(folder.path())) << personal.toStdString();
        ASSERT_TRUE(QDir().mkpath(personal));
        QFile file(QDir(personal).filePath(project::SavedSearches::kFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when `file` goes out of scope, so the contents are on disk once the
        // helper returns.
        file.write(contents);
    }

    static QByteArray savedSearchesFile(const QVariantList& searches)
    {
        QString error;
        const QByteArray data = platform::dataFromPropertyList(QVariantMap{{QStringLiteral("searches"), searches}},
                                                               platform::PropertyListFormat::XML, &error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that has to return one.
        EXPECT_FALSE(data.isEmpty()) << error.toStdString();
        return data;
    }

    // The typing menu as its button pops it up.
    static QMenu* popUpTypingMenu(CollectionQueryBlock* block)
    {
        QTest::mouseClick(block->typingMenuButton(), Qt::LeftButton);
        QMenu* menu = block->typingMenu();
        // Hidden so that the popup does not catch the clicks and keys that follow. The menu itself
        // lives on, and its actions can still be triggered.
        if (menu)
            menu->hide();
        return menu;
    }

    // Looks at the top level only. Null means that no action has the title, or that the first one
    // that has it is not a MenuItem.
    static platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
            if (action->text() == title)
                return qobject_cast<platform::MenuItem*>(action);
        return nullptr;
    }

    // An example item anywhere in the menu carrying `text` to insert.
    static platform::MenuItem* exampleInserting(const QMenu* menu, const QString& text)
    {
        // Depth first, and the first match wins. Separators and other plain actions are passed
        // over, and an item with a submenu is searched through but never matched itself.
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (!item)
                continue;
            if (item->submenu()) {
                if (platform::MenuItem* found = exampleInserting(item->submenu(), text))
                    return found;
            } else if (item->representedObject().toString() == text) {
                return item;
            }
        }
        return nullptr;
    }

    // A collection's title is the text of its root figure.
    static QString titleOf(const TXCollectionFigure& collection)
    {
        return collection.rootFigure()->activeText().string();
    }

    std::unique_ptr<KeptDefaults> keptTitleDefaults;
};

TEST_F(CollectionQueryBlockTest, AStackWithItemsAndNoQueryRefusesOneWhileAnEmptyOrQueriedStackTakesIt)
{
    const auto filled = addStack(2);
    const auto empty = addStack(0, QRectF(300, 40, 160, 120));
    const auto queried = addStack(0, QRectF(40, 300, 160, 120));
    quietly([&] { setQuietQuery(*queried, QStringLiteral("tag:home")); });

    // Refusal takes two things together: items present and no query. An empty stack takes a query,
    // and so does one that already has a query, whose contents may have come from it.
    const struct Case {
        const char* name;
        std::shared_ptr<TXCollectionFigure> stack;
        bool allowed;
    } cases[] = {{"items, no query", filled, false}, {"empty", empty, true}, {"with a query", queried, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionQueryBlock* block = stackBlock({c.stack});
        ASSERT_TRUE(block);
        EXPECT_EQ(block->queryField()->isEnabled(), c.allowed);
        EXPECT_EQ(block->queryRefreshButton()->isEnabled(), c.allowed);
        EXPECT_EQ(block->typingMenuButton()->isEnabled(), c.allowed);
        // Checks both directions at once: the refusing placeholder is there for a refused stack
        // and absent for one that takes a query.
        EXPECT_EQ(block->queryField()->placeholderText() == kNotAllowed, !c.allowed);
    }

    // A refused stack is left alone even when the action comes.
    CollectionQueryBlock* block = stackBlock({filled});
    // A disabled field can still be given text by code, and takeQueryFrom() can be called without
    // the field. The block has to test the stack again when the action comes and not rely on its
    // disabled controls.
    block->queryField()->setText(QStringLiteral("tag:work"));
    block->takeQueryFrom(block->queryField());
    EXPECT_TRUE(filled->queryString().isEmpty());
}

TEST_F(CollectionQueryBlockTest, ABoardWithCardsAndNoQueryRefusesOneWhileItsOwnColumnsDoNot)
{
    // A new board already has columns as children, yet counts as empty. One card in one column is
    // enough to make the second board refuse.
    const auto columnsOnly = addKanban();
    const auto withCards = addKanban(QRectF(300, 500, 400, 200));
    const auto column = std::dynamic_pointer_cast<TXCollectionFigure>(withCards->childrenOfFigure(nullptr).front());
    ASSERT_TRUE(column);
    addItem(*column, QStringLiteral("Card"), nullptr);

    CollectionQueryBlock* block = kanbanBlock({columnsOnly});
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->queryField()->isEnabled());
    // One refusing board in the selection turns the controls off for both.
    block = kanbanBlock({columnsOnly, withCards});
    EXPECT_FALSE(block->queryField()->isEnabled());
    EXPECT_FALSE(block->typingMenuButton()->isEnabled());
    EXPECT_EQ(block->queryField()->placeholderText(), kNotAllowed);
    // Taken before the attempt, so that a refused query can be seen to leave no named undo step
    // either.
    const QString before = undoName();
    block->queryField()->setText(QStringLiteral("tag:home"));
    block->takeQueryFrom(block->queryField());
    EXPECT_TRUE(columnsOnly->queryString().isEmpty()) << "one refusing board keeps every board as it is";
    EXPECT_EQ(undoName(), before);
}

TEST_F(CollectionQueryBlockTest, SelectedStacksShowTheirCommonQueryOrNothing)
{
    const auto first = addStack(0);
    const auto second = addStack(0, QRectF(300, 40, 160, 120));
    const auto third = addStack(0, QRectF(40, 300, 160, 120));
    // Two stacks share "tag:home" and the third has "tag:work". The first pair shows the common
    // text; the mixed pair shows an empty field that stays enabled, so empty text here means
    // differing queries and not a refusal.
    quietly([&] {
        setQuietQuery(*first, QStringLiteral("tag:home"));
        setQuietQuery(*second, QStringLiteral("tag:home"));
        setQuietQuery(*third, QStringLiteral("tag:work"));
    });

    CollectionQueryBlock* block = stackBlock({first, second});
    ASSERT_TRUE(block);
    EXPECT_EQ(block->queryField()->text(), QStringLiteral("tag:home"));
    block = stackBlock({first, third});
    EXPECT_EQ(block->queryField()->text(), QString());
    EXPECT_TRUE(block->queryField()->isEnabled());
}

TEST_F(CollectionQueryBlockTest, AStackKeepsATrailingLineEndWhileABoardTrimsIt)
{
    const auto stack = addStack(0);
    const auto board = addKanban();

    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    // Spaces and tabs go from both ends: the stored text is "tag:home".
    confirm(block, QStringLiteral("  \ttag:home \t"));
    EXPECT_EQ(stack->queryString(), QStringLiteral("tag:home"));
    EXPECT_EQ(undoName(), QStringLiteral("Set Query"));
    // The line end comes as a sender's text would bring it.
    QLineEdit withLineEnd;
    // Sent from a field of its own, which shows that takeQueryFrom() reads the sender it is given.
    // The ASSERT below makes sure the field kept the line end; otherwise the two trimming rules
    // could not be told apart.
    withLineEnd.setText(QStringLiteral(" tag:work\n"));
    const QString sent = withLineEnd.text();
    ASSERT_TRUE(sent.endsWith(u'\n'));
    block->takeQueryFrom(&withLineEnd);
    // From " tag:work\n" the stack drops the leading space and keeps the line end, while the board
    // further down stores plain "tag:work".
    EXPECT_EQ(stack->queryString(), sent.mid(1));

    block = kanbanBlock({board});
    ASSERT_TRUE(block);
    ASSERT_TRUE(block->queryField()->isEnabled()) << "a board with only its columns takes a query";
    block->takeQueryFrom(&withLineEnd);
    EXPECT_EQ(board->queryString(), QStringLiteral("tag:work"));
    EXPECT_EQ(undoName(), QStringLiteral("Kanban Query"));
}

TEST_F(CollectionQueryBlockTest, AStackQueryGoesToTheFirstStackOnlyAndABoardQueryToEveryBoard)
{
    const auto firstStack = addStack(0);
    const auto secondStack = addStack(0, QRectF(300, 40, 160, 120));
    CollectionQueryBlock* block = stackBlock({firstStack, secondStack});
    ASSERT_TRUE(block);
    confirm(block, QStringLiteral("tag:home"));
    // The first stack in the selection takes the query and the second keeps none. Boards differ:
    // both selected boards get it below.
    EXPECT_EQ(firstStack->queryString(), QStringLiteral("tag:home"));
    EXPECT_TRUE(secondStack->queryString().isEmpty());

    const auto firstBoard = addKanban(QRectF(40, 500, 400, 200));
    const auto secondBoard = addKanban(QRectF(500, 500, 400, 200));
    block = kanbanBlock({firstBoard, secondBoard});
    ASSERT_TRUE(block);
    confirm(block, QStringLiteral("tag:work"));
    EXPECT_EQ(firstBoard->queryString(), QStringLiteral("tag:work"));
    EXPECT_EQ(secondBoard->queryString(), QStringLiteral("tag:work"));

    // Undone as one step.
    view->undoManager()->undo();
    // A single undo() has to clear both boards, so their changes must share one undo step.
    EXPECT_TRUE(firstBoard->queryString().isEmpty());
    EXPECT_TRUE(secondBoard->queryString().isEmpty());
}

TEST_F(CollectionQueryBlockTest, TheSameQueryAgainNamesNoUndoInAStackAndKanbanQueryInABoard)
{
    const auto stack = addStack(0);
    const auto board = addKanban();
    // A named step of another kind comes last before each confirmation.
    const auto namedStep = [&] {
        // The undo name shows the latest named step, so "Set Title" marks the state before a
        // confirmation. The step lasts only for this lambda and has ended by the time the query is
        // confirmed.
        platform::UndoStep step(view->undoManager(), "Set Title");
        stack->rootFigure()->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Another")));
    };
    quietly([&] {
        setQuietQuery(*stack, QStringLiteral("tag:home"));
        setQuietQuery(*board, QStringLiteral("tag:home"));
    });

    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    namedStep();
    confirm(block, QStringLiteral("tag:home"));
    // Confirming the query the stack already has leaves "Set Title" on top. The board below names
    // "Kanban Query" even though its query stays the same.
    EXPECT_EQ(undoName(), QStringLiteral("Set Title"));
    EXPECT_EQ(stack->queryString(), QStringLiteral("tag:home"));

    block = kanbanBlock({board});
    ASSERT_TRUE(block);
    namedStep();
    confirm(block, QStringLiteral("tag:home"));
    EXPECT_EQ(undoName(), QStringLiteral("Kanban Query"));
    EXPECT_EQ(board->queryString(), QStringLiteral("tag:home"));
}

TEST_F(CollectionQueryBlockTest, AMindMapTakesItsQueryOnTheMap)
{
    // A map without items still has its root, which holds the title and does not count against
    // taking a query.
    const auto map = addMindmap(0);
    const auto filled = addMindmap(2, QRectF(500, 40, 200, 160));
    CollectionQueryBlock* block = mindmapBlock({map});
    ASSERT_TRUE(block);
    ASSERT_TRUE(block->queryField()->isEnabled());
    confirm(block, QStringLiteral(" tag:home "));
    EXPECT_EQ(map->queryString(), QStringLiteral("tag:home"));
    // Maps use the same undo name as stacks, not the one boards use, and trim the spaces around "
    // tag:home ".
    EXPECT_EQ(undoName(), QStringLiteral("Set Query"));

    block = mindmapBlock({filled});
    EXPECT_FALSE(block->queryField()->isEnabled());
    EXPECT_EQ(block->queryField()->placeholderText(), kNotAllowed);
}

TEST_F(CollectionQueryBlockTest, RefreshingReRunsTheQueryOfEveryCollectionWithoutNamingAStep)
{
    const auto stack = addStack(0);
    addText(QRectF(600, 600, 80, 20), QStringLiteral("Found"));
    // Set without undo, so a "Set Query" name at the end could only have come from the refresh
    // button.
    quietly([&] { setQuietQuery(*stack, QStringLiteral("Found")); });
    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    ASSERT_TRUE(block->queryRefreshButton()->isEnabled());
    QTest::mouseClick(block->queryRefreshButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(stack->queryString(), QStringLiteral("Found"));
    EXPECT_NE(undoName(), QStringLiteral("Set Query"));
}

TEST_F(CollectionQueryBlockTest, AnExampleReplacesTheTermWithItsKeyAndIncludeTermsGoInFront)
{
    const auto stack = addStack(0);
    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    QMenu* menu = popUpTypingMenu(block);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->font().pointSize(), 11);

    // A term with the same key is replaced wherever the caret is: "sort:title" turns into
    // "sort:due" with the caret at 0 as well as at 18, the end of the text. With no such term the
    // example goes in at the caret, after an added space if a word ends there, so "project" gives
    // the same result at 7 as "project " does at 8. At 0 nothing is added between the two, giving
    // "sort:dueproject". An include term always goes to the front, with a space before any text
    // that follows.
    const struct Case {
        const char* name;
        const char* current;
        int caret;
        const char* example;
        const char* expected;
    } cases[] = {
        {"same key, caret at the start", "project sort:title", 0, "sort:due", "project sort:due"},
        {"same key, caret at the end", "project sort:title", 18, "sort:due", "project sort:due"},
        {"include before a word", "tag", 3, "include:instances", "include:instances tag"},
        {"include into nothing", "", 0, "include:instances", "include:instances"},
        {"after a word", "project", 7, "sort:due", "project sort:due"},
        {"after a space", "project ", 8, "sort:due", "project sort:due"},
        {"at the very start", "project", 0, "sort:due", "sort:dueproject"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MenuItem* example = exampleInserting(menu, QLatin1String(c.example));
        ASSERT_TRUE(example);
        // Focus matters: the caret is honoured only while the field is being edited, as the last
        // part of this test shows.
        block->queryField()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(block->queryField()->hasFocus());
        block->queryField()->setText(QLatin1String(c.current));
        // Placed after setText(), which moves the caret to the end.
        block->queryField()->setCursorPosition(c.caret);
        example->trigger();
        EXPECT_EQ(block->queryField()->text(), QLatin1String(c.expected));
        // One edit the field takes back.
        block->queryField()->undo();
        // setText() above cleared the field's undo history, so this one undo() can take back
        // nothing but the example. It must restore the whole text, which means the replacement was
        // made as a single edit.
        EXPECT_EQ(block->queryField()->text(), QLatin1String(c.current));
        // Nothing is stored until the user confirms.
        EXPECT_TRUE(stack->queryString().isEmpty());
    }

    // A field not in editing gets the example at its end.
    block->typingMenuButton()->setFocus(Qt::OtherFocusReason);
    // With the focus on the button the example goes to the end with no space added, so the result
    // differs from the focused case with the caret at 7.
    block->queryField()->setText(QStringLiteral("project"));
    exampleInserting(menu, QStringLiteral("sort:due"))->trigger();
    EXPECT_EQ(block->queryField()->text(), QStringLiteral("projectsort:due"));
}

TEST_F(CollectionQueryBlockTest, TheCommandPatternMatchesUnicodeWordsInAnyCase)
{
    const auto stack = addStack(0);
    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    // In the first row a pattern limited to plain ASCII words would stop after "sort:d" and leave
    // the rest of the old value behind the new one. In the second the key is matched without
    // regard to case and the term takes the insertion's spelling. In the third no term has the
    // key, so " sort:due" follows at the caret.
    const struct Case {
        const char* name;
        QString current;
        QString insertion;
        QString expected;
    } cases[] = {
        {"unicode value", QStringLiteral("sort:d\u00e9but x"), QStringLiteral("sort:due"), QStringLiteral("sort:due x")},
        {"key case differs", QStringLiteral("SORT:title"), QStringLiteral("sort:due"), QStringLiteral("sort:due")},
        {"no term of the key", QStringLiteral("tag:home"), QStringLiteral("sort:due"), QStringLiteral("tag:home sort:due")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // typingEdit() only works out the edit; the field is not changed. The result is formed
        // here by replacing `length` characters from `start` with the returned text.
        const CollectionQueryBlock::TypingEdit edit =
            block->typingEdit(c.current, int(c.current.size()), 0, c.insertion);
        QString result = c.current;
        result.replace(edit.start, edit.length, edit.text);
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(CollectionQueryBlockTest, ASavedSearchIsStoredAndRetitlesAStackOnlyWhileItShowsItsTitle)
{
    // Three kinds of entry: one with query and title, one with a query alone, which is listed
    // under its query, and one with a title alone, which is left out. The submenu therefore has 2
    // entries.
    writeSavedSearches(savedSearchesFile(
        {QVariantMap{{QStringLiteral("query"), QStringLiteral("tag:home")}, {QStringLiteral("title"), QStringLiteral("Home")}},
         QVariantMap{{QStringLiteral("query"), QStringLiteral("due:today")}},
         QVariantMap{{QStringLiteral("title"), QStringLiteral("No query")}}}));
    const auto shown = addStack(0);
    const auto hidden = addStack(0, QRectF(300, 40, 160, 120));
    quietly([&] { hidden->layout()->setTitleVisible(false); });
    const auto bold = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(shown->rootFigure());
    ASSERT_TRUE(bold);
    tavlocore::TXTextAttributes attributes = bold->activeTextAttributes();
    // A size that stands out, so that the check after the retitling shows the new title took over
    // the old one's attributes.
    attributes.setFontSize(23);
    quietly([&] { bold->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Title"), attributes)); });

    // The title setting is unset here, and the stack with a visible title is still retitled, so
    // unset acts as on. The stack with a hidden title takes the query and keeps "Title".
    for (const auto& stack : {shown, hidden}) {
        const bool visible = stack == shown;
        SCOPED_TRACE(visible ? "title shown" : "title hidden");
        CollectionQueryBlock* block = stackBlock({stack});
        ASSERT_TRUE(block);
        QMenu* menu = popUpTypingMenu(block);
        ASSERT_TRUE(menu);
        platform::MenuItem* saved = itemTitled(menu, QStringLiteral("Saved Queries"));
        ASSERT_TRUE(saved && saved->submenu());
        // The separator belongs to the Saved Queries item and has to follow it directly.
        EXPECT_TRUE(menu->actions().at(menu->actions().indexOf(saved) + 1)->isSeparator());
        const QList<QAction*> entries = saved->submenu()->actions();
        ASSERT_EQ(entries.size(), 2) << "the entry without a query is left out";
        EXPECT_EQ(entries.at(1)->text(), QStringLiteral("due:today"));
        EXPECT_EQ(qobject_cast<platform::MenuItem*>(entries.at(1))->tag(), 1);

        // Choosing a saved search stores the query at once, without Return, unlike an example,
        // which only edits the field.
        entries.at(0)->trigger();
        EXPECT_EQ(block->queryField()->text(), QStringLiteral("tag:home"));
        EXPECT_EQ(stack->queryString(), QStringLiteral("tag:home"));
        EXPECT_EQ(undoName(), QStringLiteral("Set Query"));
        EXPECT_EQ(titleOf(*stack), visible ? QStringLiteral("Home") : QStringLiteral("Title"));
        if (visible)
            EXPECT_EQ(bold->activeTextAttributes().fontSize(), 23);
        // The query and the title go back together.
        view->undoManager()->undo();
        // One undo() has to bring back both the query and the title, so the two changes must share
        // a step.
        EXPECT_TRUE(stack->queryString().isEmpty());
        EXPECT_EQ(titleOf(*stack), QStringLiteral("Title"));
    }
}

TEST_F(CollectionQueryBlockTest, EachMemberRetitlesByItsOwnDefaultAndTheMapAlsoWithItsTitleHidden)
{
    writeSavedSearches(savedSearchesFile(
        {QVariantMap{{QStringLiteral("query"), QStringLiteral("tag:home")}, {QStringLiteral("title"), QStringLiteral("Home")}}}));
    const auto map = addMindmap(0);
    // The map's title is hidden on purpose: it is retitled all the same when its setting is on,
    // where a stack with a hidden title would not be.
    quietly([&] { map->layout()->setTitleVisible(false); });
    const auto stack = addStack(0);
    const auto board = addKanban();

    struct Case {
        const char* name;
        std::shared_ptr<TXCollectionFigure> collection;
        std::function<CollectionQueryBlock*()> open;
        const char* key;
    };
    // The functions capture the figures by reference, which holds because those outlive the loop.
    const Case cases[] = {
        {"map", map, [&] { return mindmapBlock({map}); }, "Mind Map Replace Title With Query Title"},
        {"stack", stack, [&] { return stackBlock({stack}); }, "Stack Replace Title With Query Title"},
        {"board", board, [&] { return kanbanBlock({board}); }, "Kanban Replace Title With Query Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set outright, so neither round depends on what an unset key means.
        for (const bool on : {false, true}) {
            defaults().setBoolForKey(on, QLatin1String(c.key));
            // The round before stored a query and may have changed the title. Both are put back
            // without undo, so the second round starts like the first.
            quietly([&] {
                setQuietQuery(*c.collection, QString());
                c.collection->rootFigure()->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Title")));
            });
            CollectionQueryBlock* block = c.open();
            ASSERT_TRUE(block);
            QMenu* menu = popUpTypingMenu(block);
            platform::MenuItem* saved = itemTitled(menu, QStringLiteral("Saved Queries"));
            ASSERT_TRUE(saved && saved->submenu());
            saved->submenu()->actions().at(0)->trigger();
            EXPECT_EQ(c.collection->queryString(), QStringLiteral("tag:home"));
            // The query is stored in both rounds; the setting decides about the title alone.
            EXPECT_EQ(titleOf(*c.collection), on ? QStringLiteral("Home") : QStringLiteral("Title"));
        }
    }
}

TEST_F(CollectionQueryBlockTest, ADamagedSavedSearchesFileLeavesOutSavedQueries)
{
    // The list breaks off inside its first entry, so the file cannot be parsed. The menu must
    // still open with its examples.
    writeSavedSearches(QByteArray("<?xml version=\"1.0\"?><plist><dict><key>searches</key><array><dict>"));
    const auto stack = addStack(0);
    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    QMenu* menu = popUpTypingMenu(block);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(itemTitled(menu, QStringLiteral("Saved Queries")));
    EXPECT_TRUE(exampleInserting(menu, QStringLiteral("sort:due"))) << "the examples are still there";
    ASSERT_FALSE(menu->actions().isEmpty());
    // The separator that follows Saved Queries has to go along with it, or the menu would begin
    // with a line.
    EXPECT_FALSE(menu->actions().constFirst()->isSeparator());
}

TEST_F(CollectionQueryBlockTest, TheTypingMenuIsBuiltAfreshAfterARefresh)
{
    const auto stack = addStack(0);
    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    // A QPointer turns null when its menu is deleted, so the comparison further down is sound
    // whether the old menu is gone or still there, even if the new one were to reuse its address.
    QPointer<QMenu> first = popUpTypingMenu(block);
    ASSERT_TRUE(first);
    EXPECT_EQ(popUpTypingMenu(block), first.data()) << "kept while the selection stands";

    // The file is written while the first menu exists. The new search shows up because
    // stackBlock() refreshes the popover and the menu is then built again.
    writeSavedSearches(savedSearchesFile({QVariantMap{{QStringLiteral("query"), QStringLiteral("tag:new")}}}));
    block = stackBlock({stack});
    QMenu* second = popUpTypingMenu(block);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(itemTitled(second, QStringLiteral("Saved Queries")));
}

TEST_F(CollectionQueryBlockTest, AHashInTheFieldOffersTheProjectsTagNames)
{
    // The tags are added before typing, so that the completion can find them.
    controller->project()->assetLibrary()->addTagWithName(QStringLiteral("Urgent"));
    controller->project()->assetLibrary()->addTagWithName(QStringLiteral("Home"));
    const auto stack = addStack(0);
    CollectionQueryBlock* block = stackBlock({stack});
    ASSERT_TRUE(block);
    EXPECT_EQ(block->fieldEditorForObject(block->queryField()), block->queryField());
    block->queryField()->setFocus(Qt::OtherFocusReason);
    // Typed as key events and not put in with setText(), since completion has to follow the user's
    // typing. The part after the hash is matched without regard to case: "ur" finds "Urgent" and
    // leaves out "Home".
    QTest::keyClicks(block->queryField(), QStringLiteral("#ur"));

    project::TavloQueryAutocompleteController* completion = block->queryAutocompleteController();
    ASSERT_TRUE(completion->isShowingCompletions());
    EXPECT_TRUE(completion->shownCompletions().contains(QStringLiteral("Urgent")));
    EXPECT_FALSE(completion->shownCompletions().contains(QStringLiteral("Home")));
    // The range {1, 2} covers "ur" in "#ur", the two characters after the hash.
    EXPECT_TRUE(block
                    ->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
                        block->queryField(), block->queryField(), {}, tavlocore::TXTextRange{1, 2}, nullptr)
                    .contains(QStringLiteral("Urgent")));
    // The block offers completions for its own query field and answers with an empty list for
    // another one.
    QLineEdit other;
    EXPECT_TRUE(block
                    ->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
                        &other, &other, {}, tavlocore::TXTextRange{1, 2}, nullptr)
                    .isEmpty());
    // Closed here so that the list of completions is not left open when the window is torn down.
    completion->closeCompletions();
}

} // namespace

} // namespace tavlo::journeys
