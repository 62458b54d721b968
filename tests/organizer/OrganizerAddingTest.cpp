// New sections, folders, dividers, documents and idea spaces from templates:
// where they go, what they are called, their undo step, and the refusals.
#include "OrganizerTestSupport.h"

#include "organizer/OrganizerDates.h"

#include "hvcore/DateHelpers.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDateTime>

using namespace organizertest;

namespace {

// SetUp and TearDown both clear this whole list. A test that sets another key has to add it here,
// or its value stays in the shared defaults for the tests that follow.
const QStringList kKeys = {
    tavlocore::kTXPreferencesOrganizerFolderTitle,     QStringLiteral("Folder Title Date Format"),
    QStringLiteral("Folder Title Text"),               tavlocore::kTXPreferencesOrganizerRenameNewFolder,
    tavlocore::kTXPreferencesOrganizerRenameNewSection, QStringLiteral("Organizer Rename New Divider"),
    QStringLiteral("Journal Adopt Template Title"),     QStringLiteral("Append New Idea Space As Last Child"),
};

platform::UserDefaults& userDefaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Each test starts in the Notes section with known title settings, no recorded alerts and title
// editing switched off, so that a new item is only created and selected.
class OrganizerAddingTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        tavlo::test::AlertResponder::shared().install();
        tavlo::test::AlertResponder::shared().reset();
        // Clearing has to come before the three settings below, because their keys are in the same
        // list and would be removed again.
        for (const QString& key : kKeys)
            userDefaults().removeObjectForKey(key);
        // Title editing takes the focus; these cases look at the model.
        userDefaults().setBoolForKey(false, tavlocore::kTXPreferencesOrganizerRenameNewFolder);
        userDefaults().setBoolForKey(false, tavlocore::kTXPreferencesOrganizerRenameNewSection);
        userDefaults().setBoolForKey(false, QStringLiteral("Organizer Rename New Divider"));
        // Opened only once the defaults are in place, so the controller finds these values from
        // its start.
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
    void TearDown() override
    {
        for (const QString& key : kKeys)
            userDefaults().removeObjectForKey(key);
        tavlo::test::AlertResponder::shared().reset();
        OrganizerFixture::TearDown();
    }

    QStringList titlesUnder(const TXAssetPointer& parent) const
    {
        return titles(fixture.manager->organizerAssetsUnderParentAsset(parent));
    }
    // An empty row set that does not extend the selection replaces it, which leaves no row
    // selected.
    void selectNothing() { items()->selectRowIndexesByExtendingSelection({}, false); }
    // The undo manager belongs to the project, so the action names and undo steps checked here are
    // those of the model's edits.
    platform::UndoManager* undo() const { return fixture.project->undoManager(); }
};

TEST_F(OrganizerAddingTest, NewFoldersAndDividersGoWhereTheSelectionSaysAsOneUndoStep)
{
    // The selection gives both parent and position. An open folder takes the new item as its first
    // child; a closed folder or an idea space gets it as the next sibling. With Apple Tart
    // selected, at index 2 in Notes, the divider is expected at index 3.
    const struct {
        const char* name;
        TXAssetPointer selected;
        bool expand;
        bool divider;
        TXAssetPointer parent;
        QStringList order;
    } cases[] = {
        {"nothing selected", nullptr, false, false, fixture.notes,
         {"Untitled", "Projects", "Apple Pie", "Apple Tart", "Banana Bread"}},
        {"an open folder", fixture.folder, true, false, fixture.folder, {"Untitled", "Apple Orchard", "Beta"}},
        {"a closed folder", fixture.folder, false, false, fixture.notes,
         {"Projects", "Untitled", "Apple Pie", "Apple Tart", "Banana Bread"}},
        {"an idea space", fixture.tart, false, true, fixture.notes,
         {"Projects", "Apple Pie", "Apple Tart", "Untitled", "Banana Bread"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each row, since the parent is Notes in some rows and the Projects folder
        // in another.
        const QStringList before = titlesUnder(c.parent);
        // Closing the folder first undoes the expansion of an earlier row; without it "a closed
        // folder" would run with the folder still open after "an open folder".
        items()->collapseItem(controller->organizerNodeForAsset(fixture.folder));
        if (c.expand)
            items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
        if (c.selected)
            selectItem(c.selected);
        else
            selectNothing();
        c.divider ? controller->addDivider(nullptr) : controller->addFolder(nullptr);
        EXPECT_EQ(titlesUnder(c.parent), c.order);
        const TXAssetPointer made = controller->currentlySelectedOrganizerAsset();
        ASSERT_TRUE(made) << "the new item is selected";
        // A divider is a kind of folder in the model: both commands must give an item that passes
        // the folder test, and only the divider passes the second one.
        EXPECT_TRUE(made->isTypeOfOrganizerFolder());
        EXPECT_EQ(made->isTypeOfOrganizerFolderDivider(), c.divider);
        EXPECT_EQ(undo()->undoActionName(), QString::fromLatin1(c.divider ? "New Divider" : "New Folder"));
        // A single undo has to restore the earlier titles. If creating, titling and placing the
        // item were separate steps, one call would leave part of the change behind.
        undo()->undo();
        EXPECT_EQ(titlesUnder(c.parent), before);
        // The outline still lists the item that undo took away. Reloading keeps its rows in step
        // with the model before the next round selects by row.
        controller->delayedReloadOrganizerList();
    }
    // Checked after all rows, so one alert in any round fails the test.
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(OrganizerAddingTest, FolderTitlesFollowTheTitleSettings)
{
    const QString longToday = organizer::formatDateWithStyleOrFormat(QDateTime::currentDateTime(), "*LONG");
    // Setting 1 makes the title from today's date, and setting 0 from the fixed text. With 1 and
    // the pattern "yyyy" the title is just the current year; with no pattern it is the long style.
    // Text of three spaces counts as no text and falls back to "Untitled".
    const struct {
        const char* name;
        int setting;
        QVariant format;
        QString text;
        QString expected;
    } cases[] = {
        {"today, long style", 1, QVariant(), QString(), longToday},
        {"today, own pattern", 1, QStringLiteral("yyyy"), QString(), QString::number(QDate::currentDate().year())},
        {"fixed text", 0, QVariant(), QStringLiteral("Ideas"), QStringLiteral("Ideas")},
        {"blank text", 0, QVariant(), QStringLiteral("   "), QStringLiteral("Untitled")},
        {"nothing set", 0, QVariant(), QString(), QStringLiteral("Untitled")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userDefaults().setIntegerForKey(c.setting, tavlocore::kTXPreferencesOrganizerFolderTitle);
        // An invalid variant stands for a key that is absent. It has to be removed, not skipped,
        // because the "yyyy" of the second row would otherwise stay in force for the rows after
        // it.
        if (c.format.isValid())
            userDefaults().setObjectForKey(c.format, QStringLiteral("Folder Title Date Format"));
        else
            userDefaults().removeObjectForKey(QStringLiteral("Folder Title Date Format"));
        // Written in every round, so the "Ideas" of an earlier row cannot leak into a later one.
        // In "nothing set" the key therefore holds an empty string and is not missing.
        userDefaults().setObjectForKey(c.text, QStringLiteral("Folder Title Text"));
        EXPECT_EQ(controller->titleForNewFolder(), c.expected);
    }
}

TEST_F(OrganizerAddingTest, AFolderFromTheSelectionTakesTheFirstRowsPlaceAndMovesOnlyTopMostItems)
{
    // Apple Orchard has a row of its own only while its folder is expanded, and the selection
    // below needs that row.
    items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
    const int folderRow = rowOf(fixture.folder);
    // Three rows are selected, but only Projects and Apple Tart are moved. Apple Orchard lies
    // inside the selected Projects and travels with it; moving it separately would flatten the
    // folder. The new folder takes index 0 in Notes, where Projects was.
    items()->selectRowIndexesByExtendingSelection({folderRow, rowOf(fixture.orchard), rowOf(fixture.tart)}, false);
    controller->addFolderFromSelection(nullptr);
    EXPECT_EQ(titlesUnder(fixture.notes), (QStringList{"Untitled", "Apple Pie", "Banana Bread"}));
    const TXAssetPointer made = fixture.manager->organizerAssetsUnderParentAsset(fixture.notes).first();
    EXPECT_EQ(titlesUnder(made), (QStringList{"Projects", "Apple Tart"}));
    EXPECT_EQ(titlesUnder(fixture.folder), (QStringList{"Apple Orchard", "Beta"})) << "the child moved with its folder";
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), made);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("New Folder from Selection"));
    // One undo must remove the new folder and also put both moved items back at their old indexes,
    // 0 and 2.
    undo()->undo();
    EXPECT_EQ(titlesUnder(fixture.notes), (QStringList{"Projects", "Apple Pie", "Apple Tart", "Banana Bread"}));
}

TEST_F(OrganizerAddingTest, ANewSectionComesAfterTheSelectedOne)
{
    controller->addSection(nullptr);
    const tavlocore::TXAssetList sections = fixture.manager->sectionAssetsUnderSectionRecursively(nullptr, false);
    // Titles and assets share their indexes, so the place found by name also picks the asset in
    // the list.
    const QStringList names = titles(sections);
    const qsizetype notes = names.indexOf(QStringLiteral("Notes"));
    // indexOf gives -1 for a missing title. Both bounds are asserted because at() must not be
    // called with an index outside the list.
    ASSERT_GE(notes, 0);
    ASSERT_LT(notes + 1, names.size());
    EXPECT_EQ(names.at(notes + 1), QStringLiteral("Untitled"));
    EXPECT_EQ(controller->currentSectionAsset(), sections.at(notes + 1)) << "the new section is selected";
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("New Section"));
}

TEST_F(OrganizerAddingTest, ReadOnlyProjectsAreLeftAloneAndModelRefusalsAreReported)
{
    // Two separate switches are tested. The host's flag makes the commands return silently, while
    // the project's flag lets them reach the model, whose refusal is shown as an alert. The host's
    // flag is therefore turned off before the second half.
    host.readOnly = true;
    const QStringList before = titlesUnder(fixture.notes);
    controller->addFolder(nullptr);
    controller->addDivider(nullptr);
    controller->addRTFDDocument(nullptr);
    controller->addFolderFromSelection(nullptr);
    EXPECT_EQ(titlesUnder(fixture.notes), before);
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty()) << "no message for a read-only document";

    host.readOnly = false;
    fixture.project->setReadOnly(true);
    // The commands share one signature, so a table of member pointers can run them all. The
    // section's message has the folder's refusal appended to its own sentence, so both parts must
    // appear in that order.
    const struct {
        void (organizer::OrganizerController::*command)(QObject*);
        const char* message;
    } refusals[] = {
        {&organizer::OrganizerController::addFolder, "Unable to create a new folder, perhaps the project is read only?"},
        {&organizer::OrganizerController::addDivider,
         "Unable to create a new divider, perhaps the project is read only?"},
        {&organizer::OrganizerController::addSection,
         "Unable to create a new section. Unable to create a new folder, perhaps the project is read only?"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        // Emptied in each round, so the count of one below covers only the command just run.
        tavlo::test::AlertResponder::shared().reset();
        tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        (controller.get()->*refusal.command)(nullptr);
        const auto& alerts = tavlo::test::AlertResponder::shared().alerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.front().request.messageText, QStringLiteral("Organizer Error"));
        EXPECT_EQ(alerts.front().request.informativeText, QString::fromLatin1(refusal.message));
    }
    fixture.project->setReadOnly(false);
    // Compared with the list taken at the very start, so this covers the silent commands and the
    // refused ones together.
    EXPECT_EQ(titlesUnder(fixture.notes), before);
}

TEST_F(OrganizerAddingTest, AnEmptyRichTextDocumentFollowsTheSelectedItem)
{
    selectItem(fixture.pie);
    controller->addRTFDDocument(nullptr);
    const tavlocore::TXAssetList under = fixture.manager->organizerAssetsUnderParentAsset(fixture.notes);
    // The fixture has four items in Notes, so five means exactly one was added. Apple Pie is at
    // index 1, which puts the document at index 2; the assertion also keeps at(2) in range.
    ASSERT_EQ(under.size(), 5);
    const TXAssetPointer document = under.at(2);
    EXPECT_TRUE(document->isTypeOfOrganizerDocument());
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), document);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("New Document"));
}

TEST_F(OrganizerAddingTest, ATemplateGivesItsCopyItsVariablesAndInTheJournalNoCustomTitle)
{
    // The placeholder is put in the template's own title. The copy must carry the project's name
    // in its place, while the template stays a separate asset.
    fixture.pie->setTitle(QStringLiteral("Plan for {{ProjectTitle}}"));
    // Banana Bread is the last item in Notes, so following the selection means the copy ends up
    // last.
    selectItem(fixture.banana);
    const auto drawing = controller->addIdeaSpaceWithIdeaSpaceTemplateAssetSelect(fixture.pie, true);
    ASSERT_TRUE(drawing);
    const TXAssetPointer copy = fixture.library->assetWithUUID(drawing->assetUUID());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, fixture.pie);
    EXPECT_EQ(copy->title(), QStringLiteral("Plan for ") + fixture.project->name());
    EXPECT_EQ(titlesUnder(fixture.notes).last(), copy->title()) << "after the selected item";
    // The drawing remembers which asset it was made from, and that is the template's identifier
    // and not the copy's.
    EXPECT_EQ(drawing->templateAssetUUID(), fixture.pie->uuid());
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), copy);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("New Idea Space"));

    controller->showJournal(nullptr);
    ASSERT_TRUE(controller->isJournalActive());
    // Both rounds add a journal entry for today from the same template; only the setting differs.
    // Off, the custom title must be empty; on, it must equal the template's own title as it
    // stands, not the copy's title with the project name filled in.
    for (const bool adopt : {false, true}) {
        SCOPED_TRACE(adopt ? "adopting the title" : "dated only");
        userDefaults().setBoolForKey(adopt, QStringLiteral("Journal Adopt Template Title"));
        const auto entryDrawing = controller->addIdeaSpaceWithIdeaSpaceTemplateAssetSelect(fixture.pie, false);
        ASSERT_TRUE(entryDrawing);
        const TXAssetPointer entry = fixture.library->assetWithUUID(entryDrawing->assetUUID());
        EXPECT_TRUE(entry->isTypeOfOrganizerIdeaSpaceJournal());
        EXPECT_TRUE(fixture.manager->isAssetInJournal(entry));
        EXPECT_EQ(entry->addedDate(), hvcore::dateWithNoTime(QDateTime::currentDateTime()));
        EXPECT_EQ(entry->journalCustomTitle(), adopt ? fixture.pie->title() : QString());
    }
}

TEST_F(OrganizerAddingTest, WithoutADefaultStyleTheDefaultStyleCommandAddsABlankIdeaSpace)
{
    selectItem(fixture.pie);
    // Asked directly, the method gives null when there is no default style. The menu command
    // further down has to cope with that by adding a blank idea space instead.
    EXPECT_FALSE(controller->addIdeaSpaceWithDefaultStyleAndSelect(false));
    // Counted after the direct call, so the increase by one belongs to the command alone.
    const QStringList before = titlesUnder(fixture.notes);
    controller->addIdeaSpaceWithDefaultStyle(nullptr);
    EXPECT_EQ(titlesUnder(fixture.notes).size(), before.size() + 1);
    // Apple Pie is still selected at index 1, so the blank one follows it at index 2.
    EXPECT_EQ(titlesUnder(fixture.notes).at(2), QStringLiteral("Untitled"));
}

TEST_F(OrganizerAddingTest, TheGalleryCommandGoesToTheWindowOnce)
{
    controller->addIdeaSpaceViaGallery(nullptr);
    // Comparing the whole list proves both the action's name and that it was sent exactly once.
    EXPECT_EQ(host.windowActions, QStringList{QStringLiteral("addIdeaSpaceViaGallery:")});
}

} // namespace
