// Saving, updating, deleting and clearing queries from the search shelf, and
// the typing menu that lists them and inserts query terms.
#include "shelves/SearchShelfFixture.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "project/SavedSearches.h"
#include "project/TavloQueryAutocompleteController.h"
#include "support/AlertResponder.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

using project::SavedSearch;
using project::SavedSearches;

// The tests share one saved-searches file on disk and one process-wide AlertResponder, so SetUp
// and TearDown both reset the responder and remove the file. inFile() and fileBytes() read what is
// stored on disk, while entries() reads the list the shelf holds in memory; several tests depend
// on telling the two apart.
class SearchShelfSavedSearches : public SearchShelfFixture {
protected:
    void SetUp() override
    {
        SearchShelfFixture::SetUp();
        test::AlertResponder::shared().reset();
        // Runs after the fixture's own SetUp, so a test that needs a file writes it later and then
        // calls loadSavedSearches() to bring the shelf's list in line with it.
        QFile::remove(path());
    }

    void TearDown() override
    {
        // One test installs a sink that captures a local list by reference. If an ASSERT ends that
        // test early, the sink would still point at the dead list, so it is dropped here before
        // the fixture tears down and anything else can log.
        platform::setLogSink({});
        test::AlertResponder::shared().reset();
        SearchShelfFixture::TearDown();
        // The personal folder outlives the test within this process.
        QFile::remove(path());
    }

    static QString path() { return SavedSearches::personalSavedSearchesPath(); }
    static QList<SavedSearch> inFile() { return SavedSearches::savedSearchesAtPath(path()); }
    // A file that can't be opened gives an empty array, the same as an empty file, so compare
    // against bytes known to be non-empty.
    static QByteArray fileBytes()
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static test::AlertResponder& alerts() { return test::AlertResponder::shared(); }

    // The shelf shown with the field in focus and holding `text`, typed.
    shelves::SearchShelfController* shelfWithText(const QString& text)
    {
        // Null means the shelf or its field is missing, which callers check with ASSERT_TRUE. The
        // text replaces whatever the field held, so a loop can call this again and start from
        // exactly the given text.
        shelves::SearchShelfController* shelf = showSearchShelf();
        if (!shelf || !shelf->searchTextField())
            return nullptr;
        type(shelf, text, true);
        return shelf;
    }

    void type(shelves::SearchShelfController* shelf, const QString& text, bool replacing = false)
    {
        controls::HVTextField* field = shelf->searchTextField();
        // A Qt line edit selects its whole text when focus comes by Tab, and typed keys would then
        // overwrite it. With this reason the caret stays put, so keys add to the text unless
        // replacing is set.
        field->setFocus(Qt::OtherFocusReason);
        if (replacing)
            field->selectAll();
        QTest::keyClicks(field, text);
        settle();
    }

    // Saves the field's query through the Save alert, the name typed in its field.
    void saveAs(shelves::SearchShelfController* shelf, const QString& name)
    {
        // The answer is queued before save() because the alert is asked and answered within that
        // call. The handler runs while the alert is up and types into its accessory field; an
        // empty name types nothing. The ASSERT inside it leaves just the handler, not the test.
        alerts().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [name](QWidget* accessory) {
            auto* field = qobject_cast<QLineEdit*>(accessory);
            ASSERT_TRUE(field);
            QTest::keyClicks(field, name);
        });
        shelf->save(shelf->saveButton());
        settle();
    }

    static QVariantList entries(const shelves::SearchShelfController* shelf)
    {
        return shelf->savedSearchesInfo().value(QStringLiteral("searches")).toList();
    }

    // Searches depth first, looking at an item before its submenu, and returns the first match or
    // null. Items without an action are passed over even if they carry the text, so the result is
    // one that can be chosen.
    static platform::MenuItem* itemHolding(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (item && item->representedObject().toString() == text && !item->action().isEmpty())
                return item;
            if (action->menu())
                if (platform::MenuItem* inner = itemHolding(action->menu(), text))
                    return inner;
        }
        return nullptr;
    }

    // The typing menu as its button shows it, then closed again.
    QMenu* shownTypingMenu(shelves::SearchShelfController* shelf)
    {
        // Closing the menu keeps it from staying open over the rest of the test; its items can
        // still be looked up and chosen afterwards. Call this again after the saved list changes,
        // as the tests for updating and clearing do, to get the menu in its new state.
        shelf->showTypingPopupMenu(shelf->typingMenuButton());
        settle();
        QMenu* menu = shelf->typingMenu();
        if (menu)
            menu->close();
        settle();
        return menu;
    }

    static QString saveTitle(const shelves::SearchShelfController* shelf) { return shelf->saveButton()->text(); }
};

TEST_F(SearchShelfSavedSearches, UrgentIsSavedFirstThenTheButtonDeletesOrUpdatesIt)
{
    // Saved with an empty name, this entry reads back with the query as its name, which is why the
    // expected lists below show tag:home twice.
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path(), QStringLiteral("tag:home"), QString()));
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf && shelf->saveButton() && shelf->clearButton());
    shelf->loadSavedSearches();
    shelf->refreshButtons();
    EXPECT_FALSE(shelf->saveButton()->isVisible()) << "nothing to save in an empty field";
    EXPECT_FALSE(shelf->clearButton()->isVisible());

    // The blanks on both sides are there to show trimming: the file must end up with #urgent
    // alone.
    type(shelf, QStringLiteral("  #urgent "));
    EXPECT_EQ(saveTitle(shelf), QStringLiteral("Save Query..."));
    EXPECT_TRUE(shelf->saveButton()->isVisible());
    EXPECT_TRUE(shelf->clearButton()->isVisible());

    saveAs(shelf, QStringLiteral("Urgent"));
    ASSERT_EQ(alerts().alerts().size(), 1);
    const platform::AlertRequest& asked = alerts().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Save Search Query"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Save"), QStringLiteral("Cancel")}));
    EXPECT_EQ(asked.effectiveKeyEquivalents(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape)}));

    EXPECT_EQ(inFile(), (QList<SavedSearch>{{QStringLiteral("Urgent"), QStringLiteral("#urgent")},
                                            {QStringLiteral("tag:home"), QStringLiteral("tag:home")}}))
        << "trimmed, first, and the other query kept";
    // A new query enters at index 0 and becomes the active one, moving tag:home to index 1.
    EXPECT_EQ(shelf->activeSavedSearchIndex(), 0);
    EXPECT_EQ(saveTitle(shelf), QStringLiteral("Delete Urgent..."));

    // The button's title follows two things: whether a saved search is active and whether the
    // field still matches it. One more character turns Delete into Update, and removing it turns
    // the title back, with the active search unchanged.
    type(shelf, QStringLiteral("x"));
    EXPECT_EQ(saveTitle(shelf), QStringLiteral("Update Urgent..."));
    QTest::keyClick(shelf->searchTextField(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(saveTitle(shelf), QStringLiteral("Delete Urgent...")) << "back at the saved text";

    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shelf->save(shelf->saveButton());
    settle();
    // The responder keeps its record for the whole test, so the Save alert is still the first
    // entry and the Delete alert is read from the back.
    ASSERT_EQ(alerts().alerts().size(), 2);
    EXPECT_EQ(alerts().alerts().back().request.messageText, QStringLiteral("Delete Saved Query"));
    EXPECT_EQ(alerts().alerts().back().request.informativeText,
              QStringLiteral("Are you sure you wish to delete the \"Urgent\" search query?"));
    EXPECT_EQ(inFile(), (QList<SavedSearch>{{QStringLiteral("tag:home"), QStringLiteral("tag:home")}}));
    EXPECT_TRUE(shelf->searchTextField()->text().isEmpty());
    EXPECT_EQ(shelf->activeSavedSearchIndex(), -1);
}

TEST_F(SearchShelfSavedSearches, ANameLeftEmptyOrEqualToTheQueryIsNotStored)
{
    for (const QString& name : {QString(), QStringLiteral("tag:work")}) {
        SCOPED_TRACE(name.toStdString());
        // Without this the second pass would find tag:work already stored by the first. The shelf
        // is reloaded below so that its list forgets the entry as well.
        QFile::remove(path());
        shelves::SearchShelfController* shelf = shelfWithText(QStringLiteral("tag:work"));
        ASSERT_TRUE(shelf);
        shelf->loadSavedSearches();
        saveAs(shelf, name);
        // Reads the raw property list because inFile() fills in a missing name from the query and
        // would hide the difference. The whole map is compared, so a stored name key, even an
        // empty one, fails the check.
        const QVariantMap written =
            platform::readPropertyListFile(path()).toMap().value(QStringLiteral("searches")).toList().value(0).toMap();
        EXPECT_EQ(written, (QVariantMap{{QStringLiteral("query"), QStringLiteral("tag:work")}}));
        EXPECT_EQ(saveTitle(shelf), QStringLiteral("Delete tag:work..."));
        QMenu* menu = shownTypingMenu(shelf);
        ASSERT_TRUE(menu);
        platform::MenuItem* item = itemHolding(menu, QStringLiteral("tag:work"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->title(), QStringLiteral("tag:work"));
        EXPECT_EQ(item->action(), QStringLiteral("takeSavedSearchFrom:"));
    }
}

TEST_F(SearchShelfSavedSearches, AQueryPickedFromTheMenuAndUpdatedGoesFirstKeepingItsName)
{
    // A saved query goes to the front, so after these two calls Urgent is at index 0 and This Week
    // at index 1, the tag expected on its menu item.
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path(), QStringLiteral("due:week"), QStringLiteral("This Week")));
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path(), QStringLiteral("#urgent"), QStringLiteral("Urgent")));
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf && shelf->searchTextField());
    shelf->loadSavedSearches();

    QMenu* menu = shownTypingMenu(shelf);
    ASSERT_TRUE(menu);
    platform::MenuItem* week = titled(menu, QStringLiteral("This Week"));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->tag(), 1);
    ASSERT_TRUE(chooseItem(week));
    EXPECT_EQ(shelf->searchTextField()->text(), QStringLiteral("due:week"));
    EXPECT_EQ(shelf->activeSavedSearchIndex(), 1);
    shelf->refreshButtons();
    EXPECT_EQ(saveTitle(shelf), QStringLiteral("Delete This Week..."));

    // Puts the caret at the end so the typed text extends due:week to due:week #home. Index 1 is
    // still the active search, so saving asks to update it instead of adding a third query.
    shelf->searchTextField()->setCursorPosition(int(shelf->searchTextField()->text().size()));
    type(shelf, QStringLiteral(" #home"));
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shelf->save(shelf->saveButton());
    settle();
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("Update Saved Query"));
    EXPECT_EQ(alerts().alerts().front().request.buttonTitles(),
              (QStringList{QStringLiteral("Update"), QStringLiteral("Cancel")}));
    // The updated entry moves from index 1 to 0 and pushes Urgent down; the count stays at two and
    // the active index follows the entry to 0.
    EXPECT_EQ(inFile(), (QList<SavedSearch>{{QStringLiteral("This Week"), QStringLiteral("due:week #home")},
                                            {QStringLiteral("Urgent"), QStringLiteral("#urgent")}}));
    EXPECT_EQ(shelf->activeSavedSearchIndex(), 0);
    EXPECT_EQ(saveTitle(shelf), QStringLiteral("Delete This Week..."));

    menu = shownTypingMenu(shelf);
    ASSERT_TRUE(menu);
    platform::MenuItem* first = itemHolding(menu, QStringLiteral("due:week #home"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->tag(), 0) << "first in the submenu too";
}

TEST_F(SearchShelfSavedSearches, CancelInAnyOfTheAlertsChangesNothing)
{
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path(), QStringLiteral("#urgent"), QStringLiteral("Urgent")));
    // Raw bytes are compared after each cancel, so even a rewrite that parses to the same list
    // would be noticed.
    const QByteArray before = fileBytes();
    struct Case {
        const char* name;
        QString text;
        qint64 index;
    };
    // Text and index together select the alert: no active search gives Save, index 0 with text
    // that differs from #urgent gives Update, and index 0 with the same text gives Delete.
    const Case cases[] = {{"save", QStringLiteral("tag:new"), -1},
                          {"update", QStringLiteral("#urgent due:today"), 0},
                          {"delete", QStringLiteral("#urgent"), 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        shelves::SearchShelfController* shelf = shelfWithText(test.text);
        ASSERT_TRUE(shelf);
        shelf->loadSavedSearches();
        // Typing a query doesn't choose a saved search here, so the index is set by hand. It has
        // to be in place before refreshButtons(), and the title recorded below is the one that
        // must survive the cancel.
        shelf->setActiveSavedSearchIndex(test.index);
        shelf->refreshButtons();
        const QVariantList list = entries(shelf);
        const QString title = saveTitle(shelf);
        // The Save case types a name before cancelling, to show that the name is dropped with the
        // alert. The other two alerts are answered without touching an accessory.
        if (test.index < 0)
            alerts().queueAlertAnswer(platform::AlertSecondButtonReturn, std::nullopt, [](QWidget* accessory) {
                if (auto* field = qobject_cast<QLineEdit*>(accessory))
                    QTest::keyClicks(field, QStringLiteral("Typed Then Cancelled"));
            });
        else
            alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
        shelf->save(shelf->saveButton());
        settle();
        // Without this check a save() that did nothing at all would pass the comparisons below.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0) << "an alert asked";
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(entries(shelf), list);
        EXPECT_EQ(shelf->searchTextField()->text(), test.text);
        EXPECT_EQ(shelf->activeSavedSearchIndex(), test.index);
        EXPECT_EQ(saveTitle(shelf), title);
    }
}

TEST_F(SearchShelfSavedSearches, TheSaveAlertAsksForANameInAFieldOfTwoHundredByTwentyFour)
{
    shelves::SearchShelfController* shelf = shelfWithText(QStringLiteral("#urgent"));
    ASSERT_TRUE(shelf);
    // A default QSize is invalid, so the final comparison fails if the handler never ran. The size
    // is taken while the alert is up, when the accessory is sure to exist.
    QSize size;
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn, std::nullopt,
                              [&size](QWidget* accessory) { size = accessory->size(); });
    shelf->save(shelf->saveButton());
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("You can give this search query an optional name if you'd like."));
    EXPECT_EQ(size, QSize(200, 24));
}

TEST_F(SearchShelfSavedSearches, TwoWindowsSavingAQueryEachLeaveBoth)
{
    shelves::SearchShelfController* first = shelfWithText(QStringLiteral("#urgent"));
    ASSERT_TRUE(first);
    // The second window loads its list before the first one saves.
    ASSERT_TRUE(newProject());
    // The fixture's helpers work on this member, so the next shelfWithText() call opens the shelf
    // of the new window; the ASSERT_NE below confirms that the two shelves differ.
    controller = frontController();
    shelves::SearchShelfController* second = shelfWithText(QStringLiteral("tag:home"));
    ASSERT_TRUE(second);
    ASSERT_NE(first, second);

    saveAs(first, QStringLiteral("Urgent"));
    // The second shelf's list was loaded without Urgent. Its save must therefore add to what the
    // file holds now; writing out its own list would lose the first window's query.
    saveAs(second, QStringLiteral("Home"));
    EXPECT_EQ(inFile(), (QList<SavedSearch>{{QStringLiteral("Home"), QStringLiteral("tag:home")},
                                            {QStringLiteral("Urgent"), QStringLiteral("#urgent")}}));
    EXPECT_EQ(entries(second).size(), 2) << "the list shows what the other window saved";
    EXPECT_EQ(saveTitle(second), QStringLiteral("Delete Home..."));
}

TEST_F(SearchShelfSavedSearches, ClearSavedQueriesDeletesTheFileAtOnceAndTheSubmenuGoes)
{
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path(), QStringLiteral("#urgent"), QStringLiteral("Urgent")));
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf && shelf->typingMenuButton());
    shelf->loadSavedSearches();
    QMenu* menu = shownTypingMenu(shelf);
    ASSERT_TRUE(menu);
    const QString savedTitle = platform::localizedString("Saved Queries");
    ASSERT_TRUE(titled(menu, savedTitle));
    ASSERT_TRUE(chooseItem(titled(menu, platform::localizedString("Clear Saved Queries"))));
    EXPECT_TRUE(alerts().alerts().isEmpty()) << "clearing asks nothing";
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(entries(shelf).isEmpty());

    menu = shownTypingMenu(shelf);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(titled(menu, savedTitle));
    EXPECT_TRUE(itemHolding(menu, QStringLiteral("scope:project"))) << "the examples stay";
}

TEST_F(SearchShelfSavedSearches, ABrokenOrOversizedFileShowsNoQueriesAndIsNotWrittenOver)
{
    const QByteArray valid = platform::dataFromPropertyList(QVariantMap{
        {QStringLiteral("searches"), QVariantList{QVariantMap{{QStringLiteral("query"), QStringLiteral("#kept")}}}}});
    // The first content breaks off inside the dictionary and can't be parsed. The second starts
    // with a valid list but is padded with the maximum size in spaces, so it exceeds the limit by
    // the length of the valid part, and #kept must not show up.
    const QByteArray contents[] = {QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict>"),
                                   valid + QByteArray(SavedSearches::kMaximumFileSize, ' ')};
    for (const QByteArray& bytes : contents) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closing flushes the bytes to disk before the shelf reads the file.
        file.close();
        QStringList logged;
        platform::setLogSink([&logged](const QString& line) { logged.append(line); });
        shelves::SearchShelfController* shelf = shelfWithText(QStringLiteral("#urgent"));
        ASSERT_TRUE(shelf);
        // On the second pass the shelf may still hold the query saved in the first, so the reload
        // must also leave the list empty when the file can't be used.
        shelf->loadSavedSearches();
        EXPECT_TRUE(entries(shelf).isEmpty());
        EXPECT_FALSE(logged.isEmpty());
        saveAs(shelf, QStringLiteral("Urgent"));
        // Drops the sink before the list it refers to goes out of scope at the end of the pass.
        platform::setLogSink({});
        EXPECT_EQ(fileBytes(), bytes) << "the file stays for the user to look into";
        EXPECT_EQ(entries(shelf).size(), 1) << "the window keeps what was saved";
        EXPECT_EQ(saveTitle(shelf), QStringLiteral("Delete Urgent..."));
    }
}

TEST_F(SearchShelfSavedSearches, AnExampleGoesAtTheCaretAtTheStartOrInPlaceOfItsOption)
{
    struct Case {
        const char* name;
        QString text;
        int caret;
        QString example;
        QString expected;
    };
    // An include term goes to the front wherever the caret is. An option already in the text is
    // replaced in place, also regardless of the caret: scope:section/ takes over scope:trash with
    // the caret at 0. Other terms go in at the caret, with a space added before them if they
    // follow a word but none after, hence kind=textapple pear.
    const Case cases[] = {
        {"include goes first", QStringLiteral("apple"), 5, QStringLiteral("include:instances"),
         QStringLiteral("include:instances apple")},
        {"include alone", QString(), 0, QStringLiteral("include:instances"), QStringLiteral("include:instances")},
        {"option replaced", QStringLiteral("apple scope:trash"), 17, QStringLiteral("scope:project"),
         QStringLiteral("apple scope:project")},
        {"include replaced", QStringLiteral("include:nocheckbox apple"), 24, QStringLiteral("include:instances"),
         QStringLiteral("include:instances apple")},
        {"section tree keeps its slash", QStringLiteral("apple scope:trash"), 0, QStringLiteral("scope:section/"),
         QStringLiteral("apple scope:section/")},
        {"slash replaced with its term", QStringLiteral("apple scope:section/"), 0, QStringLiteral("scope:project"),
         QStringLiteral("apple scope:project")},
        {"after a word gets a space", QStringLiteral("apple"), 5, QStringLiteral("sort:due"),
         QStringLiteral("apple sort:due")},
        {"after a space none", QStringLiteral("apple "), 6, QStringLiteral("kind=text"),
         QStringLiteral("apple kind=text")},
        {"at the caret", QStringLiteral("apple pear"), 0, QStringLiteral("kind=text"),
         QStringLiteral("kind=textapple pear")},
    };
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf && shelf->searchTextField());
    QMenu* menu = shownTypingMenu(shelf);
    ASSERT_TRUE(menu);
    controls::HVTextField* field = shelf->searchTextField();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        platform::MenuItem* item = itemHolding(menu, test.example);
        ASSERT_TRUE(item) << test.example.toStdString();
        EXPECT_EQ(item->action(), QStringLiteral("takeTypingFrom:"));
        field->setFocus(Qt::OtherFocusReason);
        field->setText(test.text);
        // Must follow setText(), which moves a Qt line edit's caret to the end; the other way
        // round, the cases with the caret at 0 would test the end instead.
        field->setCursorPosition(test.caret);
        ASSERT_TRUE(chooseItem(item));
        EXPECT_EQ(field->text(), test.expected);
        EXPECT_TRUE(field->hasFocus());
        EXPECT_TRUE(shelf->saveButton()->isVisible()) << "the buttons follow the inserted text";
        ASSERT_TRUE(shelf->queryAutocompleteController());
        EXPECT_FALSE(shelf->queryAutocompleteController()->pauseAutocomplete());
    }
}

TEST_F(SearchShelfSavedSearches, AnExampleReplacesTheSelection)
{
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf && shelf->searchTextField());
    QMenu* menu = shownTypingMenu(shelf);
    ASSERT_TRUE(menu);
    controls::HVTextField* field = shelf->searchTextField();
    field->setFocus(Qt::OtherFocusReason);
    field->setText(QStringLiteral("apple pear"));
    // Six characters cover "apple " and the next four are "pear", so the space before the
    // selection stays and no second one may be added.
    field->setSelection(6, 4);
    ASSERT_TRUE(chooseItem(itemHolding(menu, QStringLiteral("kind=text"))));
    EXPECT_EQ(field->text(), QStringLiteral("apple kind=text"));
    EXPECT_FALSE(shelf->hasActiveQuery()) << "the search waits for the typing timeout";
    advance(1.1);
    EXPECT_TRUE(shelf->hasActiveQuery());
    // A Qt line edit forgets its undo history on setText(), so the insertion is what this takes
    // back. Removing pear and inserting the term must count as one step, or a single undo would
    // stop halfway.
    field->undo();
    EXPECT_EQ(field->text(), QStringLiteral("apple pear")) << "one edit the field takes back";
}

} // namespace
} // namespace tavlo::journeys
