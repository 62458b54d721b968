/*
 * Runs the commands of the Tags page through its buttons, menus, keys and direct calls, then
 * checks the tag sets, the keywords, the figures' tags and the alerts shown. A typical test makes
 * its sets or keywords, opens the page with tagsPageFor, selects rows, queues an alert answer and
 * runs the command. The order matters: the row helpers read the editor that tagsPageFor stores,
 * and an answer has to be queued before the command that asks. Global sets are shared by the whole
 * process, so the fixture clears them around each test, while project sets and keywords belong to
 * the test's own project.
 */
#include "inspector/TagEditorCommandsFixture.h"

#include "platform/Menus.h"
#include "tavlocore/tags/TXTagAssignment.h"

#include <QLineEdit>

using namespace tavlo::journeys;

namespace {

using tavlocore::TXAssetTagList;

// Gives each test two text figures to open the page on. Two are needed to see whether a command
// reaches one figure or both.
class TagEditorCommandsTest : public TagEditorCommandsFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it clears the global sets and prepares the window and
        // project that the figures are added to.
        TagEditorCommandsFixture::SetUp();
        figures = addTextFigures(2);
    }

    // The name the Add Tags alert is given, answered with its first button.
    static void queueAddTagsAnswer(const QString& typed, int code = platform::AlertFirstButtonReturn)
    {
        // The text is captured by copy because the lambda runs later, when the alert appears and
        // this function has returned.
        alerts().queueAlertAnswer(code, std::nullopt, [typed](QWidget* accessory) {
            auto* field = qobject_cast<QLineEdit*>(accessory);
            // A fatal check inside the lambda leaves the lambda alone; the test itself goes on and
            // is marked as failed.
            ASSERT_TRUE(field);
            field->setText(typed);
        });
    }

    // Flattens one level of a menu into text so that a whole menu can be compared at once.
    // Submenus show up as the title of the item that opens them.
    static QStringList titlesOf(const QMenu* menu)
    {
        QStringList titles;
        for (QAction* each : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(each);
            // Separators are tested first and become "-", so that their places in the menu are
            // compared too. A plain action that isn't a MenuItem falls back to its own text.
            titles.append(each->isSeparator() ? QStringLiteral("-") : item ? item->title() : each->text());
        }
        return titles;
    }

    TXFigureList figures;
};

TEST_F(TagEditorCommandsTest, AddTagsTakesEachTypedNameOnceAndSkipsThoseTheSetHas)
{
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Green")});
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(colours);
    // Red is added; #Blue loses its # and is added as Blue; the blank entry is skipped; red
    // matches Red regardless of case; Green is already in the set. The set ends as Green, Red,
    // Blue, with the new names after the old one in typing order.
    queueAddTagsAnswer(QStringLiteral("Red, #Blue, , red, Green"));
    QTest::mouseClick(editor->tagsAddTagsButton(), Qt::LeftButton);
    settle();

    // Fatal, because the next line takes the first alert of the list.
    ASSERT_EQ(alerts().alerts().size(), 1);
    const platform::AlertRequest& asked = alerts().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Add Tags"));
    EXPECT_EQ(asked.informativeText,
              QStringLiteral("Enter one or more tags to add to \"Colours\", separated by commas."));
    // Add is the first button here, so AlertFirstButtonReturn confirms. The delete alert has
    // Cancel first, and the same code cancels there.
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Add"), QStringLiteral("Cancel")}));
    EXPECT_EQ(namesOf(colours->tags()),
              (QStringList{QStringLiteral("Green"), QStringLiteral("Red"), QStringLiteral("Blue")}));
    // Kept in the shared file at once.
    EXPECT_TRUE(globalSets().lastError().isEmpty());
    // Adding opens the set's row, so the new tags can be seen without a further click.
    EXPECT_TRUE(outline()->isItemExpanded(inspector::TagEditor::itemOf(colours)));
}

TEST_F(TagEditorCommandsTest, AddTagsAlertOffersAFieldWithItsPlaceholderAndCancelChangesNothing)
{
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Green")});
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(colours);
    QString placeholder;
    QSize size;
    // Captured by reference, since the lambda has to hand the placeholder and the size back to the
    // test. The locals are still alive when the click below brings up the alert.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn, std::nullopt, [&](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        placeholder = field->placeholderText();
        size = field->size();
        // A name is typed before Cancel, so an unchanged set shows that the text was dropped. An
        // empty field would add nothing even if the answer were ignored.
        field->setText(QStringLiteral("Red"));
    });
    QTest::mouseClick(editor->tagsAddTagsButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(placeholder, QStringLiteral("tag one, tag two, tag three"));
    EXPECT_EQ(size, QSize(320, 24));
    EXPECT_EQ(namesOf(colours->tags()), QStringList{QStringLiteral("Green")});
}

TEST_F(TagEditorCommandsTest, AddTagsIntoTheProjectKeywordsMakesKeywords)
{
    ASSERT_TRUE(tagsPageFor(figures));
    // The project's own keywords are the first entry of the page's sets. The check below makes
    // sure of it, so a changed order fails here and not later with a puzzling result.
    const TXAssetTagSetPointer keywords = editor->tagSets().first();
    ASSERT_TRUE(keywords->isLocalUnnamedTagSet());
    selectRows(keywords);
    queueAddTagsAnswer(QStringLiteral("Plans, Budget"));
    QTest::mouseClick(editor->tagsAddTagsButton(), Qt::LeftButton);
    settle();
    // The project's keywords are the library's tags, so the result is read there and not from a
    // project tag set.
    EXPECT_EQ(namesOf(project()->assetLibrary()->tags()), (QStringList{QStringLiteral("Plans"), QStringLiteral("Budget")}));
}

// Two selections give Add Tags no set to write to: none at all, and a set that comes from inline
// tags in the project.
TEST_F(TagEditorCommandsTest, AddTagsWithoutASetOrIntoAnExtractedSetAsksNothing)
{
    // The inline name supplies both parts: a set Phase and its tag Design.
    const TXAssetTagPointer extracted = project()->tagForInlineTagName(QStringLiteral("#Phase/Design"));
    ASSERT_TRUE(extracted);
    ASSERT_TRUE(tagsPageFor(figures));
    selectNothing();
    // Called directly, so that the method has to turn the request down by itself and not rely on a
    // disabled button.
    editor->addTags(nullptr);
    selectRows(extracted->tagSet());
    editor->addTags(nullptr);
    settle();
    EXPECT_TRUE(alerts().alerts().isEmpty());
}

TEST_F(TagEditorCommandsTest, AddTagGoesBelowTheSelectedTagOrAtTheTopAndItsNameOpensForEditing)
{
    const TXAssetTagSetPointer status =
        addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open"), QStringLiteral("Waiting"), QStringLiteral("Done")});
    ASSERT_TRUE(tagsPageFor(figures));
    // Waiting is at index 1 of Open, Waiting, Done, so the new tag goes in at index 2, before
    // Done.
    selectRows(status->tagWithName(QStringLiteral("Waiting")));
    QTest::mouseClick(editor->tagsAddTagButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(namesOf(status->tags()), (QStringList{QStringLiteral("Open"), QStringLiteral("Waiting"),
                                                    QStringLiteral("Untitled"), QStringLiteral("Done")}));
    const TXAssetTagPointer made = status->tags().at(2);
    // The name opens after a moment, in the new row alone.
    advance(0.2);
    EXPECT_EQ(outline()->selectedRowIndexes(), QList<int>{rowOf(made)});
    // The cell's editor is found through the focus. The check that it lies inside the outline
    // rules out some other line edit that happens to have the focus.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    EXPECT_TRUE(outline()->isAncestorOf(field));
    EXPECT_EQ(field->text(), QStringLiteral("Untitled"));

    // With the set's own row selected there is no tag to go below, so the new one goes in at index
    // 0. The earlier Untitled stays, now at index 3.
    selectRows(status);
    QTest::mouseClick(editor->tagsAddTagButton(), Qt::LeftButton);
    settle();
    // Names are not made unique.
    EXPECT_EQ(namesOf(status->tags()), (QStringList{QStringLiteral("Untitled"), QStringLiteral("Open"),
                                                    QStringLiteral("Waiting"), QStringLiteral("Untitled"),
                                                    QStringLiteral("Done")}));
}

// A command chosen while a name is still being edited has to store that name first, or the typed
// text would be lost when the rows change.
TEST_F(TagEditorCommandsTest, ANameBeingTypedIsTakenBeforeATagIsAdded)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open")});
    ASSERT_TRUE(tagsPageFor(figures));
    const TXAssetTagPointer open = status->tags().first();
    // Called for its side effect as well: rowOf expands the set, and without that the tag would
    // have no row to edit.
    ASSERT_GE(rowOf(open), 0);
    editor->editTagItem(inspector::TagEditor::itemOf(open));
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field && outline()->isAncestorOf(field));
    // No Return follows, so the name is still pending when the command is chosen. Started replaces
    // Open as a whole, and the new tag lands below it.
    QTest::keyClicks(field, QStringLiteral("Started"));
    ASSERT_TRUE(chooseAction("addTag:"));
    EXPECT_EQ(namesOf(status->tags()), (QStringList{QStringLiteral("Started"), QStringLiteral("Untitled")}));
}

TEST_F(TagEditorCommandsTest, AddTagWithNothingSelectedMakesAProjectKeyword)
{
    ASSERT_TRUE(tagsPageFor(figures));
    // Without a selection there is no set to add to, and the project's keywords take the tag. They
    // are empty before, so Untitled is the sole entry afterwards.
    selectNothing();
    ASSERT_TRUE(chooseAction("addTag:"));
    EXPECT_EQ(namesOf(project()->assetLibrary()->tags()), QStringList{QStringLiteral("Untitled")});
}

TEST_F(TagEditorCommandsTest, AGlobalTagSetAddedWithAProjectSetSelectedComesFirstAmongTheGlobalSets)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {});
    addGlobalSet(QStringLiteral("Colours"), {});
    // addGlobalSet appends, so the starting order is Colours, Places.
    const TXAssetTagSetPointer places = addGlobalSet(QStringLiteral("Places"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(status);
    // A project set has no place among the global sets, so the new set goes to the front of them.
    // The keyword set stays ahead of it; globalSetNames leaves that one out.
    ASSERT_TRUE(chooseAction("addGlobalTagSet:"));
    EXPECT_EQ(globalSetNames(),
              (QStringList{QStringLiteral("Untitled"), QStringLiteral("Colours"), QStringLiteral("Places")}));
    // After the selected global set.
    selectRows(places);
    // Places is now the last of three named sets, so the new one follows it at the very end.
    ASSERT_TRUE(chooseAction("addGlobalTagSet:"));
    EXPECT_EQ(globalSetNames(), (QStringList{QStringLiteral("Untitled"), QStringLiteral("Colours"),
                                             QStringLiteral("Places"), QStringLiteral("Untitled")}));
    // Its name opens for editing.
    advance(0.2);
    EXPECT_EQ(outline()->selectedRowIndexes(), QList<int>{rowOf(globalSets().allTagSets().last())});
}

TEST_F(TagEditorCommandsTest, AProjectTagSetAddedFromTheButtonsMenuJoinsTheProject)
{
    ASSERT_TRUE(tagsPageFor(figures));
    QTest::mouseClick(editor->tagsAddTagSetButton(), Qt::LeftButton);
    settle();
    // The menu is a child of the button and is looked up by object name after the click has opened
    // it.
    auto* menu = editor->tagsAddTagSetButton()->findChild<QMenu*>(QStringLiteral("addTagSetMenu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(titlesOf(menu), (QStringList{QStringLiteral("Project Tag Set"), QStringLiteral("Global Tag Set")}));
    platform::MenuItem* item = itemWithAction(menu, QStringLiteral("addProjectTagSet:"));
    // Validated before it is triggered, because Qt ignores a trigger on a disabled action and the
    // test would then fail further down without a clear reason.
    ASSERT_TRUE(item && platform::updateMenuItem(item));
    item->trigger();
    menu->close();
    settle();
    EXPECT_EQ(namesOf(project()->projectTagSets()), QStringList{QStringLiteral("Untitled")});
    EXPECT_TRUE(project()->projectTagSets().first()->isProjectTagSet());
}

// Compares the whole menu in order, then the states of its inline choices, its submenu and the
// outline's context menu.
TEST_F(TagEditorCommandsTest, TheActionsMenuListsTheCommandsThenTheDisplayOptions)
{
    ASSERT_TRUE(tagsPageFor(figures));
    // A selected row can add entries of its own, such as the conversions of a keyword. With
    // nothing selected the menu holds just the common ones.
    selectNothing();
    QMenu* menu = openActionsMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(titlesOf(menu),
              (QStringList{QStringLiteral("Add Tag…"), QStringLiteral("Sort Tags In Current Set"), QStringLiteral("-"),
                           QStringLiteral("Add Tag Set"), QStringLiteral("Sort Project Tag Sets"),
                           QStringLiteral("Sort Global Tag Sets"), QStringLiteral("Import Extracted Tag Set"),
                           QStringLiteral("-"), QStringLiteral("Set Selected Tag Sets as Visible"),
                           QStringLiteral("Set Selected Tag Sets as Hidden"), QStringLiteral("Show Hidden Tag Sets"),
                           QStringLiteral("-"), QStringLiteral("Tag Capsule Preferences"),
                           QStringLiteral("Show uncolored tags in gray capsules"),
                           QStringLiteral("Uppercase capsule titles"),
                           QStringLiteral("Inline Meta Adornment Preferences"),
                           QStringLiteral("Don't show adornments for inline tags"),
                           QStringLiteral("Show emoji/image if set"),
                           QStringLiteral("Show emoji/image else tag capsule"),
                           QStringLiteral("Inline Meta Preferences"),
                           QStringLiteral("Hide inline tags/resources in rendered text")}));
    // The headers are never chosen; the inline choices carry their values
    // and the popover checks the one in use (1 when unset).
    for (QAction* each : menu->actions()) {
        // Entries that aren't MenuItems give null here, hence the check of the item before its tag
        // is read.
        auto* item = qobject_cast<platform::MenuItem*>(each);
        if (item && item->tag() == 999) {
            EXPECT_FALSE(platform::updateMenuItem(item)) << item->title().toStdString();
        }
    }
    // Collected in menu order, so the two lists line up: the values 0, 1, 2 go with off, on, off,
    // which means that the choice with value 1 is in use.
    QList<int> tags;
    QList<int> states;
    for (QAction* each : menu->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(each);
            item && item->action() == QLatin1String("takeFlagsShowInlineTagsFrom:")) {
            EXPECT_TRUE(platform::updateMenuItem(item));
            tags.append(item->tag());
            states.append(item->state());
        }
    EXPECT_EQ(tags, (QList<int>{0, 1, 2}));
    EXPECT_EQ(states, (QList<int>{platform::ControlStateValueOff, platform::ControlStateValueOn,
                                  platform::ControlStateValueOff}));
    QMenu* addSet = submenuTitled(menu, QStringLiteral("Add Tag Set"));
    // Fatal, because titlesOf reads the menu it is given.
    ASSERT_TRUE(addSet);
    EXPECT_EQ(titlesOf(addSet), (QStringList{QStringLiteral("Project Tag Set"), QStringLiteral("Global Tag Set")}));
    menu->close();
    // The outline's context menu holds the same items.
    QMenu* context = editor->outlineViewContextMenuForClickedRow(outline(), -1);
    ASSERT_TRUE(context);
    EXPECT_EQ(titlesOf(context), titlesOf(menu));
}

// A host that shows no display options, as the organizer's items have none.
class HostWithoutDisplayOptions : public inspector::TagEditorHost {
public:
    explicit HostWithoutDisplayOptions(std::shared_ptr<tavlocore::TXProject> project)
        : m_project(std::move(project))
    {
    }
    std::shared_ptr<tavlocore::TXProject> tagEditorProject() const override { return m_project; }
    // With a count of zero there is no valid item index, so the two methods below just have to
    // satisfy the interface.
    int tagEditorItemCount() const override { return 0; }
    QSet<QString> tagEditorTagUUIDsOfItem(int) const override { return {}; }
    void tagEditorSetTagUUIDsOfItem(int, const QSet<QString>&) override {}
    platform::UndoManager* tagEditorUndoManager() const override { return nullptr; }

private:
    std::shared_ptr<tavlocore::TXProject> m_project;
};

// Builds the menu for an editor of its own instead of the popover's, since what the menu ends with
// depends on the host.
TEST_F(TagEditorCommandsTest, WithoutDisplayOptionsTheActionsMenuEndsWithShowHiddenTagSets)
{
    // Declared before the editor because the editor is given a reference to it. Locals go away in
    // reverse order, so the menu and the page go first, then the editor, and the host last.
    HostWithoutDisplayOptions host(project());
    inspector::TagEditor bare(host);
    // Made without a parent, so no other widget deletes it and the unique_ptr has to.
    const std::unique_ptr<QWidget> page(bare.makeTagsPage(nullptr));
    bare.refreshTags();
    QMenu menu;
    bare.buildTagsActionsMenu(&menu);
    const QStringList titles = titlesOf(&menu);
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), QStringLiteral("Show Hidden Tag Sets"));
    EXPECT_EQ(titles.indexOf(QStringLiteral("Tag Capsule Preferences")), -1);
    // Built again, the menu holds each item once.
    bare.buildTagsActionsMenu(&menu);
    settle();
    EXPECT_EQ(titlesOf(&menu), titles);
}

// The entries for a selected keyword come as a group behind a separator, with one submenu for each
// kind of set it can move into.
TEST_F(TagEditorCommandsTest, AProjectKeywordRowOffersConversionAndMovesIntoEachSet)
{
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Plans"));
    addProjectSet(QStringLiteral("Status"), {});
    addProjectSet(QStringLiteral("Phase"), {});
    addGlobalSet(QStringLiteral("Colours"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(keyword);
    QMenu* menu = openActionsMenu();
    ASSERT_TRUE(menu);
    const QStringList titles = titlesOf(menu);
    const qsizetype convert = titles.indexOf(QStringLiteral("Convert To Global Keyword"));
    // Greater than 0 and not just found: the next check starts one entry earlier to include the
    // separator. For an index of 10 it compares entries 9 to 12.
    ASSERT_GT(convert, 0);
    EXPECT_EQ(titles.mid(convert - 1, 4),
              (QStringList{QStringLiteral("-"), QStringLiteral("Convert To Global Keyword"),
                           QStringLiteral("Move To Project Tag Set"), QStringLiteral("Move To Global Tag Set")}));
    ASSERT_TRUE(submenuTitled(menu, QStringLiteral("Move To Project Tag Set")));
    // The sets are listed in the project's order, Status before Phase, and not by name.
    EXPECT_EQ(titlesOf(submenuTitled(menu, QStringLiteral("Move To Project Tag Set"))),
              (QStringList{QStringLiteral("Status"), QStringLiteral("Phase")}));
    ASSERT_TRUE(submenuTitled(menu, QStringLiteral("Move To Global Tag Set")));
    EXPECT_EQ(titlesOf(submenuTitled(menu, QStringLiteral("Move To Global Tag Set"))), QStringList{QStringLiteral("Colours")});
    // Converting a whole set is offered on a set's row, not on a keyword's.
    EXPECT_EQ(titles.indexOf(QStringLiteral("Convert To Global Tag Set")), -1);
    menu->close();
}

// There are no project sets either, so both move entries have to be absent, not present with empty
// submenus. The conversion stays, because the global keywords it leads to are still there.
TEST_F(TagEditorCommandsTest, WithoutGlobalSetsTheKeywordRowOffersNoMoveToGlobalSets)
{
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Plans"));
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(keyword);
    QMenu* menu = openActionsMenu();
    ASSERT_TRUE(menu);
    const QStringList titles = titlesOf(menu);
    EXPECT_GE(titles.indexOf(QStringLiteral("Convert To Global Keyword")), 0);
    EXPECT_EQ(titles.indexOf(QStringLiteral("Move To Project Tag Set")), -1);
    EXPECT_EQ(titles.indexOf(QStringLiteral("Move To Global Tag Set")), -1);
    menu->close();
}

TEST_F(TagEditorCommandsTest, ConvertingAKeywordToAGlobalKeywordKeepsItOnTheFigures)
{
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Plans"));
    // Put on the figure before the page opens, so the conversion meets a tag that is already in
    // use.
    quietly([&] { asset(figures[0])->setFigureTagUUIDs({keyword->uuid()}); });
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(keyword);
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseAction("convertLocalTagToGlobalKeyword:"));
    ASSERT_EQ(alerts().alerts().size(), 1);
    const platform::AlertRequest& asked = alerts().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Convert To Global Keyword"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("This will move the selected tag from the project's local "
                                                    "keywords to the global keywords. This cannot be undone."));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Convert"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(project()->assetLibrary()->tags().isEmpty());
    EXPECT_TRUE(globalSets().globalUnnamedTagSet()->containsTag(keyword));
    // The figure refers to the tag by identifier. The conversion moves the same tag instead of
    // making a copy with a new identifier, so the reference still holds.
    EXPECT_EQ(tavlocore::TXAssetFigure::figureTagUUIDsOf(*figures[0]), QSet<QString>{keyword->uuid()});
}

TEST_F(TagEditorCommandsTest, MovingAKeywordIntoAProjectSetAsksWithTheSetsName)
{
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Plans"));
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    // Selected once for both passes: cancelling must leave the keyword and its row in place, so
    // that the second pass acts on the same tag.
    selectRows(keyword);
    // Cancelled first, then confirmed.
    for (const int answer : {platform::AlertSecondButtonReturn, platform::AlertFirstButtonReturn}) {
        alerts().queueAlertAnswer(answer);
        QMenu* menu = openActionsMenu();
        ASSERT_TRUE(menu);
        // The search goes down into submenus and returns the first match. Status is the one set
        // there is, so the match has to be its item.
        platform::MenuItem* move = itemWithAction(menu, QStringLiteral("moveLocalTagToTagSet:"));
        ASSERT_TRUE(move && platform::updateMenuItem(move));
        // The item carries the identifier of its target set, which tells the items of several sets
        // apart although they share one action.
        EXPECT_EQ(move->representedObject().toString(), status->uuid());
        move->trigger();
        menu->close();
        settle();
        if (answer == platform::AlertSecondButtonReturn)
            EXPECT_EQ(namesOf(project()->assetLibrary()->tags()), QStringList{QStringLiteral("Plans")});
    }
    // The cancelled request counts too: both passes have to ask.
    ASSERT_EQ(alerts().alerts().size(), 2);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("Move Tag"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("This will move the selected tag to the \"Status\" tag set. This cannot be undone."));
    EXPECT_TRUE(project()->assetLibrary()->tags().isEmpty());
    EXPECT_TRUE(status->containsTag(keyword));
}

// The set itself changes its kind, so the same object is checked before and after: it leaves the
// project, goes ahead of Colours and keeps its tag.
TEST_F(TagEditorCommandsTest, AProjectSetConvertedToAGlobalSetComesFirstAmongTheGlobalSets)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open")});
    const TXAssetTagSetPointer phase = addProjectSet(QStringLiteral("Phase"), {QStringLiteral("Design")});
    addGlobalSet(QStringLiteral("Colours"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    // Only the set's own row offers the conversion.
    selectRows(phase->tags().first());
    QMenu* menu = openActionsMenu();
    ASSERT_TRUE(menu);
    // Looks for the entry itself: on a tag's row it has to be missing, not merely disabled.
    EXPECT_FALSE(itemWithAction(menu, QStringLiteral("convertProjectTagSetToGlobal:")));
    menu->close();

    selectRows(status);
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseAction("convertProjectTagSetToGlobal:"));
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("Convert To Global Tag Set"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("This will convert \"Status\" from a project tag set to a global tag set. This cannot "
                             "be undone."));
    EXPECT_EQ(namesOf(project()->projectTagSets()), QStringList{QStringLiteral("Phase")});
    EXPECT_EQ(globalSetNames(), (QStringList{QStringLiteral("Status"), QStringLiteral("Colours")}));
    EXPECT_FALSE(status->isProjectTagSet());
    EXPECT_EQ(namesOf(status->tags()), QStringList{QStringLiteral("Open")});
}

// The library's keywords are cleaned off the figures when they are deleted. The next test shows
// that tags of a tag set are treated differently.
TEST_F(TagEditorCommandsTest, DeletingAProjectKeywordTakesItOffEveryFigure)
{
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Plans"));
    const TXAssetTagPointer kept = project()->assetLibrary()->addTagWithName(QStringLiteral("Budget"));
    quietly([&] {
        // The first figure has a second keyword, which shows that just the deleted one is removed
        // and not the figure's whole list.
        asset(figures[0])->setFigureTagUUIDs({keyword->uuid(), kept->uuid()});
        asset(figures[1])->setFigureTagUUIDs({keyword->uuid()});
    });
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(keyword);
    // Cancel is the first button of this alert, so the second one confirms, the reverse of the Add
    // and Convert alerts.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::mouseClick(editor->tagsDeleteButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(alerts().alerts().size(), 1);
    const platform::AlertRequest& asked = alerts().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Tags"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Delete")}));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Are you sure you wish to permanently delete the selected items? "
                                                    "You cannot undo this operation."));
    EXPECT_EQ(namesOf(project()->assetLibrary()->tags()), QStringList{QStringLiteral("Budget")});
    EXPECT_EQ(tavlocore::TXAssetFigure::figureTagUUIDsOf(*figures[0]), QSet<QString>{kept->uuid()});
    EXPECT_TRUE(tavlocore::TXAssetFigure::figureTagUUIDsOf(*figures[1]).isEmpty());
    // No row may stay selected, or a second press of Delete would be aimed at whatever moved into
    // the freed place.
    EXPECT_TRUE(outline()->selectedRowIndexes().isEmpty());
}

TEST_F(TagEditorCommandsTest, DeletingATagOfATagSetLeavesItsIdentifierOnTheFigures)
{
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red"), QStringLiteral("Blue")});
    const TXAssetTagPointer red = colours->tagWithName(QStringLiteral("Red"));
    quietly([&] { asset(figures[0])->setFigureTagUUIDs({red->uuid()}); });
    ASSERT_TRUE(tagsPageFor(figures));
    selectRows(red);
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::mouseClick(editor->tagsDeleteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(namesOf(colours->tags()), QStringList{QStringLiteral("Blue")});
    // Red is gone from its set, yet the figure still lists its identifier. Code that reads a
    // figure's tags has to expect identifiers that match no tag.
    EXPECT_EQ(tavlocore::TXAssetFigure::figureTagUUIDsOf(*figures[0]), QSet<QString>{red->uuid()});
}

TEST_F(TagEditorCommandsTest, DeletingSetsOfEachKindRemovesThemAndCancelKeepsThem)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open")});
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red")});
    const TXAssetTagPointer extracted = project()->tagForInlineTagName(QStringLiteral("#Phase/Design"));
    ASSERT_TRUE(extracted);
    ASSERT_TRUE(tagsPageFor(figures));
    // One set of each kind, project, global and extracted, goes into a single selection, so one
    // command has to remove from three different places.
    selectRows(status, colours, extracted->tagSet());
    ASSERT_TRUE(editor->tagsDeleteButton()->isEnabled());
    // The first button is Cancel here, so this round must change nothing.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    QTest::mouseClick(editor->tagsDeleteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(project()->projectTagSets().size(), 1);
    // Doubles as a check of the cancelled round: selectRows fails unless each of the three sets
    // still has a row.
    selectRows(status, colours, extracted->tagSet());
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::mouseClick(editor->tagsDeleteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(alerts().alerts().size(), 2);
    EXPECT_TRUE(project()->projectTagSets().isEmpty());
    EXPECT_TRUE(project()->extractedTagSets().isEmpty());
    EXPECT_TRUE(globalSetNames().isEmpty());
}

// A keyword set can't be deleted, and one in the selection stops the whole command. The other
// selected sets aren't deleted on their own.
TEST_F(TagEditorCommandsTest, TheDeleteKeyAsksBeforeDeletingButNotWithAKeywordSetSelected)
{
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {});
    const TXAssetTagSetPointer places = addGlobalSet(QStringLiteral("Places"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    // Index 1 is the set of global keywords. Colours is selected with it and would be deletable
    // alone, as the second half shows.
    selectRows(editor->tagSets().at(1), colours);
    // The Delete key belongs to the outline, so it gets the focus before the key is sent.
    outline()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(outline(), Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(alerts().alerts().isEmpty());
    EXPECT_EQ(globalSetNames(), (QStringList{QStringLiteral("Colours"), QStringLiteral("Places")}));

    selectRows(colours);
    outline()->setFocus(Qt::OtherFocusReason);
    // Queued for the second press alone, since the first must not ask anything.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(outline(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(globalSetNames(), QStringList{QStringLiteral("Places")});
}

TEST_F(TagEditorCommandsTest, HidingTwoSetsLeavesTheKeywordSetsAlone)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {});
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    const TXAssetTagSetPointer keywords = editor->tagSets().at(0);
    const TXAssetTagSetPointer globalKeywords = editor->tagSets().at(1);
    // The two keyword sets are selected as well. The command still runs, but it applies to Status
    // and Colours and passes over the other two.
    selectRows(keywords, globalKeywords, status, colours);
    ASSERT_TRUE(chooseAction("takeTagSetHiddenFrom:"));
    EXPECT_TRUE(project()->isTagSetHidden(status));
    EXPECT_TRUE(project()->isTagSetHidden(colours));
    EXPECT_FALSE(project()->isTagSetHidden(keywords));
    EXPECT_FALSE(project()->isTagSetHidden(globalKeywords));
    // Hidden sets leave the outline until they are asked for.
    EXPECT_FALSE(editor->tagSets().contains(status));
    // Has to come before the next selection: a hidden set has no row until hidden sets are shown,
    // and selectRows fails on a missing row.
    ASSERT_TRUE(chooseAction("takeShowHiddenTagSetsFrom:"));
    EXPECT_TRUE(editor->showHiddenTagSetsCheckbox()->isChecked());
    EXPECT_TRUE(editor->tagSets().contains(status));
    selectRows(status, colours);
    ASSERT_TRUE(chooseAction("takeTagSetVisibleFrom:"));
    EXPECT_FALSE(project()->isTagSetHidden(status));
    EXPECT_FALSE(project()->isTagSetHidden(colours));
}

TEST_F(TagEditorCommandsTest, SortingSortsTheSelectedSetAndTheListsOfSets)
{
    const TXAssetTagSetPointer status = addProjectSet(
        QStringLiteral("Status"), {QStringLiteral("Waiting"), QStringLiteral("done"), QStringLiteral("Open")});
    addProjectSet(QStringLiteral("Alpha"), {});
    addGlobalSet(QStringLiteral("Zeta"), {});
    addGlobalSet(QStringLiteral("Beta"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    // A selected tag is enough; the command sorts the set that the tag belongs to.
    selectRows(status->tags().first());
    ASSERT_TRUE(chooseAction("sortTagsInSet:"));
    // The order ignores case. Comparing character codes would put done last, after Open and
    // Waiting.
    EXPECT_EQ(namesOf(status->tags()),
              (QStringList{QStringLiteral("done"), QStringLiteral("Open"), QStringLiteral("Waiting")}));
    ASSERT_TRUE(chooseAction("sortProjectTagSets:"));
    EXPECT_EQ(namesOf(project()->projectTagSets()), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Status")}));
    ASSERT_TRUE(chooseAction("sortGlobalTagSets:"));
    // The comparison also shows that the keywords stay in front, since globalSetNames drops the
    // first set whatever it is. Had they been sorted in with the rest, a named set would be
    // missing here.
    EXPECT_EQ(globalSetNames(), (QStringList{QStringLiteral("Beta"), QStringLiteral("Zeta")}));
}

// The import moves the set: it leaves the extracted ones, goes to the front of the named global
// sets and stays on the page as the same object.
TEST_F(TagEditorCommandsTest, AnExtractedSetImportedBecomesAGlobalSet)
{
    const TXAssetTagPointer extracted = project()->tagForInlineTagName(QStringLiteral("#Phase/Design"));
    ASSERT_TRUE(extracted);
    addGlobalSet(QStringLiteral("Colours"), {});
    ASSERT_TRUE(tagsPageFor(figures));
    const TXAssetTagSetPointer phase = extracted->tagSet();
    selectRows(phase);
    ASSERT_TRUE(chooseAction("importExtractedTagSet:"));
    EXPECT_EQ(globalSetNames(), (QStringList{QStringLiteral("Phase"), QStringLiteral("Colours")}));
    EXPECT_TRUE(project()->extractedTagSets().isEmpty());
    EXPECT_TRUE(editor->tagSets().contains(phase));
    // The page has to stop treating the set as extracted, since that would keep commands such as
    // Add Tags closed to it.
    EXPECT_FALSE(editor->isItemExtractedTagOrTagSet(inspector::TagEditor::itemOf(phase)));
}

// What the selection enables among the tag commands.
TEST_F(TagEditorCommandsTest, TheMenuEnablesTheCommandsTheSelectionAllows)
{
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Plans"));
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open")});
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red")});
    const TXAssetTagPointer extracted = project()->tagForInlineTagName(QStringLiteral("#Phase/Design"));
    ASSERT_TRUE(extracted);
    ASSERT_TRUE(tagsPageFor(figures));
    const TXAssetTagSetPointer keywords = editor->tagSets().at(0);
    const TXAssetTagSetPointer globalKeywords = editor->tagSets().at(1);

    // The order here fixes the columns of the tables below: each case lists nine answers, one for
    // each action. An action added or moved here needs the same change in every case.
    const char* const actions[] = {"addTag:",          "sortTagsInSet:",           "sortProjectTagSets:",
                                   "sortGlobalTagSets:", "importExtractedTagSet:", "deleteSelectedTagSetOrTag:",
                                   "takeTagSetVisibleFrom:", "takeTagSetHiddenFrom:", "takeShowHiddenTagSetsFrom:"};
    struct Case {
        const char* name;
        // A function, so that each selection is made when its turn comes and replaces the one
        // before it.
        std::function<void()> select;
        QList<bool> enabled;
    };
    // Read the first case as: adding and the three sorts are on, import, delete, show and hide are
    // off, and Show Hidden Tag Sets is on. The last column is true in every case, and the import
    // is on for the extracted set alone.
    const QList<Case> cases = {
        {"nothing", [&] { selectNothing(); }, {true, true, true, true, false, false, false, false, true}},
        {"project keyword set", [&] { selectRows(keywords); }, {true, false, true, true, false, false, false, false, true}},
        {"a project keyword", [&] { selectRows(keyword); }, {true, false, true, true, false, true, false, false, true}},
        {"global keyword set", [&] { selectRows(globalKeywords); },
         {true, false, true, true, false, false, false, false, true}},
        {"project set", [&] { selectRows(status); }, {true, true, true, true, false, true, true, true, true}},
        {"global set and its tag", [&] { selectRows(colours, colours->tags().first()); },
         {true, true, true, true, false, true, true, true, true}},
        {"extracted set", [&] { selectRows(extracted->tagSet()); },
         {false, false, false, false, true, true, true, true, true}},
        // Its set takes no sorting here.
        {"extracted tag", [&] { selectRows(extracted); },
         {false, false, false, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        c.select();
        QList<bool> enabled;
        // Delete isn't an entry of the actions menu, so isActionEnabled asks the editor about it
        // with an item of its own.
        for (const char* action : actions)
            enabled.append(isActionEnabled(action));
        // The lists are compared whole, so a failure shows all nine answers together with the name
        // of the case.
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

// Read-only protects what is stored in the project. Global sets belong to the application and can
// still be changed from the same page.
TEST_F(TagEditorCommandsTest, AReadOnlyProjectKeepsItsOwnSetsWhileGlobalSetsStillChange)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open")});
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red")});
    ASSERT_TRUE(tagsPageFor(figures));
    // Turned on after the sets are made and the page is open, so the set-up itself isn't held
    // back.
    project()->setReadOnly(true);
    selectRows(status->tags().first());
    for (const char* action : {"addTag:", "addTags:", "sortTagsInSet:", "addProjectTagSet:", "sortProjectTagSets:"})
        EXPECT_FALSE(isActionEnabled(action)) << action;
    EXPECT_TRUE(isActionEnabled("addGlobalTagSet:"));
    // Called past the menu: the methods have to turn the change down themselves, and Status has to
    // keep its single tag.
    editor->addTag(nullptr);
    editor->sortTagsInSet(nullptr);
    settle();
    EXPECT_EQ(namesOf(status->tags()), QStringList{QStringLiteral("Open")});

    selectRows(colours);
    EXPECT_TRUE(isActionEnabled("addTag:"));
    // The same command works on a global set. Its own row is selected, so Untitled goes in above
    // Red.
    ASSERT_TRUE(chooseAction("addTag:"));
    EXPECT_EQ(namesOf(colours->tags()), (QStringList{QStringLiteral("Untitled"), QStringLiteral("Red")}));
    // Made writable again before the fixture takes the window and the project down.
    project()->setReadOnly(false);
}

TEST_F(TagEditorCommandsTest, ShowHiddenTagSetsIsCheckedAsTheCheckBoxIs)
{
    ASSERT_TRUE(tagsPageFor(figures));
    // Both states are tried, so an item that stayed fixed at either one would fail.
    for (const bool on : {true, false}) {
        editor->showHiddenTagSetsCheckbox()->setChecked(on);
        // Opened anew in each pass, after the box has changed, so that the item shows the current
        // state.
        QMenu* menu = openActionsMenu();
        ASSERT_TRUE(menu);
        platform::MenuItem* item = itemWithAction(menu, QStringLiteral("takeShowHiddenTagSetsFrom:"));
        ASSERT_TRUE(item && platform::updateMenuItem(item));
        EXPECT_EQ(item->state(), on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        menu->close();
    }
}

TEST_F(TagEditorCommandsTest, ADoubleClickedNameOpensForEditingButAKeywordSetsDoesNot)
{
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red")});
    ASSERT_TRUE(tagsPageFor(figures));
    // Starts without a selection, so that the double-click alone opens the name and an earlier
    // selection plays no part.
    selectNothing();
    const int titles = outline()->columnWithIdentifier(QStringLiteral("titles"));
    const auto doubleClick = [&](int row) {
        const QRect cell = outline()->frameOfCellAtColumnRow(titles, row);
        // Sent to the viewport, because a Qt scroll area receives its mouse events there and not
        // on the outer widget.
        QTest::mouseDClick(outline()->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    };
    // Index 1 is the set of global keywords, whose name can't be edited.
    doubleClick(rowOf(editor->tagSets().at(1)));
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The focus may well be in some other field, so the check is that no line edit inside the
    // outline has it.
    EXPECT_FALSE(focused && outline()->isAncestorOf(focused));
    doubleClick(rowOf(colours));
    // Read again, because the second double-click moves the focus to the newly opened editor.
    focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(focused);
    EXPECT_TRUE(outline()->isAncestorOf(focused));
    EXPECT_EQ(focused->text(), QStringLiteral("Colours"));
}

} // namespace
