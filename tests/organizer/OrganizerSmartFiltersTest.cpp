/*
 * Follows smart filters from their three sources, the bundled file, the personal file and the list
 * kept in the project, to the table rows, their counts and the search field. A test writes its
 * records first and then calls loadSmartFilters, which combines the sources into one list. Sheets
 * and alerts are answered by the shared AlertResponder, whose answers must be queued, in the order
 * of the questions, before the call that asks. The files, the user defaults and the responder
 * outlive a test, so setup and teardown clear them.
 */
#include "OrganizerTestSupport.h"

#include "../support/AlertResponder.h"

#include "controls/ImageView.h"
#include "controls/lists/TableCellView.h"
#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tavlocore/meta/TXTimestamp.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/organizer/TXSmartFilters.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

using namespace organizertest;
using organizer::OrganizerController;
using tavlo::test::AlertResponder;

namespace {

// A record with this uuid shows the pin whichever list it comes from, and one such record is
// placed at the top.
const QString kPinned = QStringLiteral("BA78F349-F0B4-4C5D-817F-6A603FA84482");

// The three strings that make up a stored filter, so that test tables can state records briefly.
struct Record {
    QString uuid;
    QString title;
    QString query;
};

// Builds the array form that both the filter files and the project list are read from, keeping the
// order of the records.
QVariantList plist(const std::vector<Record>& records)
{
    QVariantList list;
    for (const Record& record : records)
        list.append(QVariantMap{{"uuid", record.uuid}, {"title", record.title}, {"query", record.query}});
    return list;
}

// Keeps the order of the filters, so a comparison checks sorting as well as content.
QStringList titlesOf(const tavlocore::TXSmartFilterList& filters)
{
    QStringList titles;
    for (const auto& filter : filters)
        titles.append(filter->title);
    return titles;
}

// A missing file gives empty bytes, just like an empty one, so tests that care about the
// difference check for existence separately.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the file from disk and not through the controller, so it shows what was really written.
QStringList titlesInFile(const QString& path)
{
    return titlesOf(tavlocore::smartfilters::readFile(path, false).filters);
}

class OrganizerSmartFiltersTest : public OrganizerFixture {
protected:
    // The files go before the organizer opens, so that nothing left by an earlier run is loaded.
    void SetUp() override
    {
        clearFiles();
        AlertResponder::shared().reset();
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }

    void TearDown() override
    {
        OrganizerFixture::TearDown();
        // An answer still queued means that a question the test expected was never asked. Checked
        // before the reset, which would hide it.
        EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0);
        AlertResponder::shared().reset();
        // Comes after the base class has shut down, so a file written on the way out is removed
        // too.
        clearFiles();
        // The defaults are shared by the process, and a value left behind would change grouping,
        // scope or sources for the next test.
        for (const char* key : {"Organizer Intermix Smart Filters", "Smart Filter Pinned Scope Project",
                                "Organizer Include Bundled Smart Filters"})
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(QString::fromLatin1(key));
    }

    // Both repository folders are the test process's own; every file
    // these tests leave there goes.
    static void clearFiles()
    {
        for (const QString& path : {OrganizerController::personalSmartFiltersPath(),
                                    OrganizerController::bundledSmartFiltersPath()}) {
            const QFileInfo info(path);
            QDir folder = info.dir();
            // The trailing wildcard also catches damaged files that were moved aside, whose names
            // begin with the original name.
            for (const QString& name : folder.entryList({info.fileName() + QStringLiteral("*")}, QDir::Files))
                folder.remove(name);
        }
    }

    static QString personal() { return OrganizerController::personalSmartFiltersPath(); }
    static QString bundled() { return OrganizerController::bundledSmartFiltersPath(); }

    static void writeFile(const QString& path, const std::vector<Record>& records)
    {
        // The folder may not exist yet, and writing the file does not count on it.
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(platform::writePropertyListFile(path, plist(records)));
    }

    // Tests set the list through one call and read it through another, so this relies on the
    // project handing out the same part each time.
    std::shared_ptr<tavlocore::TXProjectSmartFilters> projectPart() const
    {
        return tavlocore::TXProjectSmartFilters::ofProject(*fixture.project);
    }

    void setProjectFilters(const std::vector<Record>& records)
    {
        projectPart()->setFilters(tavlocore::smartfilters::filtersFromPropertyList(plist(records)));
        // Clears the mark that the part has unsaved changes, so that a later dirty flag comes from
        // the action under test.
        projectPart()->dataFileWasSaved();
    }

    // Rows in the table match indexes in this list. Returns the first exact match, case included,
    // or -1 when there is none.
    int rowTitled(const QString& title) const
    {
        const auto filters = controller->smartFilters();
        for (int row = 0; row < filters.size(); ++row) {
            if (filters.at(row)->title == title)
                return row;
        }
        return -1;
    }

    // Refuses the -1 that rowTitled returns for an unknown title. Selecting a single row also
    // opens its filter, which fills the search field.
    void selectRow(int row)
    {
        ASSERT_GE(row, 0);
        controller->smartFiltersTableView()->selectRowIndexesByExtendingSelection({row}, false);
    }

    // Runs the search in the same call, so results and command states can be checked on the next
    // line.
    void search(const QString& text)
    {
        controller->searchTextField()->setText(text);
        controller->performSearchNow();
    }

    // The sheet as the user fills it in: the title, the query, and the
    // first radio button (this and other projects) or the second.
    static AlertResponder::AccessoryInput sheet(std::optional<QString> title, std::optional<QString> query,
                                                std::optional<bool> everywhere, QString* seenTitle = nullptr)
    {
        // Captures by value because the sheet appears after this function has returned. For
        // seenTitle just the pointer is copied, so the caller's string has to live until then.
        return [=](QWidget* box) {
            auto* titleField = box->findChild<QLineEdit*>(QStringLiteral("Required"));
            auto* queryField = box->findChild<QLineEdit*>(QStringLiteral("QueryRequired"));
            ASSERT_TRUE(titleField && queryField);
            // Reads the proposed title before it is overwritten below.
            if (seenTitle)
                *seenTitle = titleField->text();
            if (title)
                titleField->setText(*title);
            if (query)
                queryField->setText(*query);
            // Without a value the choice the sheet came up with is left alone, which lets a test
            // check the default.
            if (everywhere)
                box->findChild<QRadioButton*>(*everywhere ? QStringLiteral("PersonalSmartFilterChoice")
                                                          : QStringLiteral("ProjectSmartFilterChoice"))
                    ->setChecked(true);
        };
    }

    // An empty string means that no alert has been shown since the last reset.
    QString lastAlertMessage() const
    {
        const auto& alerts = AlertResponder::shared().alerts();
        return alerts.isEmpty() ? QString() : alerts.last().request.messageText;
    }
};

TEST_F(OrganizerSmartFiltersTest, SourcesCombineGroupedOrIntermixedWithThePinnedFilterFirst)
{
    struct Case {
        const char* name;
        std::vector<Record> bundledRecords;
        std::vector<Record> personalRecords;
        std::vector<Record> projectRecords;
        bool intermix;
        QStringList expected;
        QStringList pins;
    };
    // Grouped, the project's filters come first, then the personal and then the bundled ones.
    // Intermixed, they sort by title without regard to case, which is why "actions" comes before
    // "Inbox". The pinned filter leads in both modes, even as "Zzz". When two records carry its
    // uuid the personal one, "Mine", takes the top and "Shipped" stays in its group, but both show
    // the pin.
    const std::vector<Case> cases = {
        {"grouped by source", {}, {{"P1", "actions", "a"}, {"P2", "Inbox", "b"}}, {{"J1", "Zed", "c"}}, false,
         {"Zed", "actions", "Inbox"}, {}},
        {"intermixed", {}, {{"P1", "actions", "a"}, {"P2", "Inbox", "b"}}, {{"J1", "Zed", "c"}}, true,
         {"actions", "Inbox", "Zed"}, {}},
        {"pinned built-in, grouped", {{"B1", "Alpha", "a"}, {kPinned, "Zzz", "#meta/pinned"}}, {{"P1", "Beta", "b"}},
         {}, false, {"Zzz", "Beta", "Alpha"}, {"Zzz"}},
        {"pinned built-in, intermixed", {{"B1", "Alpha", "a"}, {kPinned, "Zzz", "#meta/pinned"}}, {{"P1", "Beta", "b"}},
         {}, true, {"Zzz", "Alpha", "Beta"}, {"Zzz"}},
        {"two records with the pinned uuid", {{kPinned, "Shipped", "a"}}, {{kPinned, "Mine", "b"}},
         {{"J1", "Zed", "c"}}, false, {"Mine", "Zed", "Shipped"}, {"Mine", "Shipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case with no records for a file writes none, so a file of the case before would still
        // be read.
        clearFiles();
        if (!c.bundledRecords.empty())
            writeFile(bundled(), c.bundledRecords);
        if (!c.personalRecords.empty())
            writeFile(personal(), c.personalRecords);
        setProjectFilters(c.projectRecords);
        platform::UserDefaults::standardUserDefaults().setBoolForKey(c.intermix,
                                                                     QStringLiteral("Organizer Intermix Smart Filters"));
        controller->loadSmartFilters();
        EXPECT_EQ(titlesOf(controller->smartFilters()), c.expected);
        EXPECT_EQ(controller->smartFiltersTableView()->numberOfRows(), c.expected.size());
        // Every record with the pinned uuid shows the pin; the others a gear.
        QStringList pins;
        // Asks the controller for each row's view directly, so the icons can be checked without
        // the table being drawn.
        for (int row = 0; row < c.expected.size(); ++row) {
            auto* cell = qobject_cast<controls::TableCellView*>(
                controller->smartFilterRowView(controller->smartFiltersTableView(), row));
            ASSERT_TRUE(cell && cell->imageView());
            if (cell->imageView()->property("smartFilterSymbol").toString() == QStringLiteral("pin"))
                pins.append(cell->textField()->text());
            // Built-in gears and the pin are never tinted.
            const auto source = controller->sourceOfSmartFilter(controller->smartFilters().at(row));
            // The property exists only when a tint was set, so its validity is the answer.
            // Expected for project and personal filters that are not pinned.
            const bool tinted = cell->imageView()->property("smartFilterTint").isValid();
            EXPECT_EQ(tinted, source != OrganizerController::SmartFilterSource::Bundled
                                  && !OrganizerController::isPinnedSmartFilter(controller->smartFilters().at(row)));
            // The view was made for this call and belongs to the test.
            delete cell;
        }
        EXPECT_EQ(pins, c.pins);
    }
    // Without the built-in file the shipped filters stay out.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, QStringLiteral("Organizer Include Bundled Smart Filters"));
    // The files and the project list of the last case are still in place and grouping is still on,
    // so only "Shipped" drops out.
    controller->loadSmartFilters();
    EXPECT_EQ(titlesOf(controller->smartFilters()), QStringList({"Mine", "Zed"}));
}

TEST_F(OrganizerSmartFiltersTest, FilterFilesYieldOnlyTheThreeStringKeysAndADamagedOneGoesAside)
{
    struct Case {
        const char* name;
        QByteArray bytes; // empty: no file
        QStringList queries;
        bool damaged;
    };
    // Damage inside a record is tolerated. The first keeps "apple" although its uuid and title
    // have the wrong types, the bare string is skipped, and the last one survives with an empty
    // query because 3.5 is not a string. That leaves three filters from four entries.
    const QByteArray wrongTypes = platform::dataFromPropertyList(QVariantList{
        QVariantMap{{"uuid", 5}, {"title", QVariantList{"x"}}, {"query", "apple"}, {"extra", "ignored"}},
        QStringLiteral("not a record"),
        QVariantMap{{"query", "banana"}, {"uuid", "U2"}},
        QVariantMap{{"query", 3.5}, {"title", "no query"}},
    });
    // What counts as damage is the whole: a valid property list with a dictionary at the top is as
    // damaged as unreadable bytes, while an empty array is simply an empty list.
    const std::vector<Case> cases = {
        {"missing", {}, {}, false},
        {"wrong types and keys", wrongTypes, {"apple", "banana", ""}, false},
        {"empty array", platform::dataFromPropertyList(QVariantList{}), {}, false},
        {"a dictionary", platform::dataFromPropertyList(QVariantMap{{"query", "apple"}}), {}, true},
        {"not a property list", QByteArray("<plist><array><dict><key>query"), {}, true},
        {"binary garbage", QByteArray("bplist00\x01\x02\x03", 11), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFiles();
        if (!c.bytes.isEmpty()) {
            QDir().mkpath(QFileInfo(personal()).path());
            QFile file(personal());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        // True asks for a damaged file to be moved aside, which the checks below then look for.
        const auto contents = tavlocore::smartfilters::readFile(personal(), true);
        QStringList queries;
        for (const auto& filter : contents.filters)
            queries.append(filter->query);
        EXPECT_EQ(queries, c.queries);
        EXPECT_EQ(contents.damaged, c.damaged);
        if (c.damaged) {
            EXPECT_FALSE(QFileInfo::exists(personal()));
            // The file is moved and not rewritten, so its bytes can still be recovered.
            EXPECT_EQ(bytesOf(contents.movedAsidePath), c.bytes) << "kept as it was";
        } else {
            EXPECT_TRUE(contents.movedAsidePath.isEmpty());
        }
    }
    // A damaged personal file is kept aside when the organizer loads and
    // then saves; the new list starts fresh.
    clearFiles();
    QDir().mkpath(QFileInfo(personal()).path());
    {
        // The inner scope closes the file, so the bytes are on disk before the controller reads
        // it.
        QFile file(personal());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damaged");
    }
    controller->loadSmartFilters();
    EXPECT_TRUE(controller->personalSmartFilters().isEmpty());
    search(QStringLiteral("apple"));
    // The first button accepts the sheet, and the choice for all projects sends the filter to the
    // personal file, the one that was damaged.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                              sheet(QStringLiteral("Fruit"), std::nullopt, true));
    controller->saveSmartFilter(nullptr);
    EXPECT_EQ(titlesInFile(personal()), QStringList{"Fruit"});
    const QStringList aside = QFileInfo(personal()).dir().entryList({"Smart Filters.plist.damaged-*"}, QDir::Files);
    // Loading and saving together leave a single copy aside; the save must not push a second one
    // out of the way.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(bytesOf(QFileInfo(personal()).dir().filePath(aside.first())), QByteArray("damaged"));
}

TEST_F(OrganizerSmartFiltersTest, CountsAreCachedBySourceAndUUIDAndFollowThePinnedScope)
{
    // An edited copy of a built-in filter shares its uuid, not its count.
    writeFile(bundled(), {{"U1", "Apples", "apple"}, {kPinned, "Pinned", "plan"}});
    // U1 is used in both files on purpose: with counts kept by uuid alone, "Bananas" would show
    // the 3 of "Apples".
    writeFile(personal(), {{"U1", "Bananas", "banana"}, {"U3", "Plans", "plan"}});
    controller->loadSmartFilters();
    struct Case {
        const char* title;
        bool projectScopeForPin;
        int count;
    };
    // In Notes "apple" finds Apple Pie, Apple Tart and Apple Orchard, and "banana" finds Banana
    // Bread. "Plans" and "Pinned" have the same query, but the setting widens the pinned one alone
    // to the project, where it finds the one item in Plans.
    const std::vector<Case> cases = {
        {"Apples", false, 3},
        {"Bananas", false, 1},
        // The current section holds no "Plan One".
        {"Plans", false, 0},
        {"Pinned", false, 0},
        {"Plans", true, 0},
        {"Pinned", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        platform::UserDefaults::standardUserDefaults().setBoolForKey(
            c.projectScopeForPin, QStringLiteral("Smart Filter Pinned Scope Project"));
        // Counts are cached, so the changed setting shows only after a refresh.
        controller->refreshSmartFilterQueries();
        EXPECT_EQ(controller->smartFilterCountAtRow(rowTitled(QString::fromLatin1(c.title))), c.count);
    }
    // Opening the pinned filter lists what its row counts.
    selectRow(rowTitled(QStringLiteral("Pinned")));
    EXPECT_EQ(controller->searchTextField()->text(), QStringLiteral("plan"));
    // The setting from the last case is still on, so the list reaches beyond Notes as the count
    // did.
    EXPECT_EQ(titles(controller->filterResultingItems()), QStringList{"Plan One"});
}

// A change in the model or the section starts a one-second timer and the rows keep their cached
// counts until it fires. A refresh made directly does the pending work and stops the timer.
TEST_F(OrganizerSmartFiltersTest, RefreshesAreCoalescedOneSecondAfterTheLastChange)
{
    writeFile(personal(), {{"U1", "Apples", "apple"}});
    controller->loadSmartFilters();
    const int row = rowTitled(QStringLiteral("Apples"));
    EXPECT_EQ(controller->smartFilterCountAtRow(row), 3);
    QTimer* timer = controller->smartFilterRefreshTimer();
    ASSERT_TRUE(timer);
    // Opening the section asked for one; a refresh ends the wait.
    EXPECT_TRUE(timer->isActive());
    controller->refreshSmartFilterQueries();
    EXPECT_FALSE(timer->isActive());

    // A model change asks; the count is the cached one until the timer ends.
    fixture.addIdeaSpace(QStringLiteral("Apple Crumble"), fixture.notes);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(controller->smartFilterCountAtRow(row), 3);
    // Further requests while one is pending are harmless; the timer just stays active.
    controller->requestSmartFilterRefresh();
    controller->requestSmartFilterRefresh();
    EXPECT_TRUE(timer->isActive());
    // Emits the timer's signal by hand, so the test need not wait a second.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    // Apple Crumble raises the count from 3 to 4 now that the refresh has run.
    EXPECT_EQ(controller->smartFilterCountAtRow(row), 4);
    // Nothing was selected, so nothing ran.
    EXPECT_FALSE(controller->isFilterActive());

    // A section change asks too; with a row selected the refresh opens it again.
    selectRow(row);
    EXPECT_TRUE(controller->isFilterActive());
    controller->clearFilter();
    // Clearing the filter is followed by a new selection, because the refresh reopens the filter
    // of the selected row.
    selectRow(row);
    controller->selectSectionWithUUID(fixture.plans->uuid());
    EXPECT_TRUE(timer->isActive());
    // Puts other text in the field, so finding "apple" there afterwards proves that the refresh
    // opened the filter again.
    controller->searchTextField()->setText(QStringLiteral("other"));
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    // Emitting the signal does not stop a QTimer, so the refresh must have stopped it.
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(controller->smartFiltersTableView()->selectedRow(), row);
    EXPECT_EQ(controller->searchTextField()->text(), QStringLiteral("apple"));
    EXPECT_EQ(controller->smartFilterCountAtRow(row), 0) << "Plans holds no apple";
}

// Goes through saving, replacing and editing as one story in which each step builds on the lists
// the last one left. After each step that writes, the project's dirty flag is cleared, so the flag
// always speaks for the next step alone.
TEST_F(OrganizerSmartFiltersTest, SavingReplacingAndMovingWriteExactlyTheRightFiles)
{
    writeFile(personal(), {{"P1", "Inbox", "old"}, {"P2", "Later", "later"}});
    writeFile(bundled(), {{"B1", "Shipped", "banana"}});
    controller->loadSmartFilters();
    // Kept to show at the end that no step has written to the shipped file.
    const QByteArray bundledBytes = bytesOf(bundled());

    // Blanks only: no sheet.
    search(QStringLiteral("   "));
    controller->saveSmartFilter(nullptr);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    // A new filter starts as a project filter, titled with its query.
    search(QStringLiteral("apple"));
    QString seen;
    // Changes the title but not the choice of list, so the filter ends up where the sheet puts new
    // ones: in the project.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                              sheet(QStringLiteral("Apples"), std::nullopt, std::nullopt, &seen));
    controller->saveSmartFilter(nullptr);
    EXPECT_EQ(seen, QStringLiteral("apple"));
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Save Smart Filter"));
    EXPECT_EQ(titlesOf(projectPart()->filters()), QStringList{"Apples"});
    EXPECT_TRUE(projectPart()->isDataFileDirty());
    // The personal file is untouched, because the new filter went to the project.
    EXPECT_EQ(titlesInFile(personal()), QStringList({"Inbox", "Later"}));
    EXPECT_EQ(controller->selectedSmartFilter()->title, QStringLiteral("Apples"));
    // The new uuid is the usual text form of 36 characters, in capitals.
    EXPECT_EQ(controller->selectedSmartFilter()->uuid.size(), 36);
    EXPECT_EQ(controller->selectedSmartFilter()->uuid, controller->selectedSmartFilter()->uuid.toUpper());
    projectPart()->dataFileWasSaved();

    // A duplicate title, Cancel: nothing is written.
    const QByteArray personalBytes = bytesOf(personal());
    search(QStringLiteral("pie"));
    // "inbox" collides with the existing "Inbox", so titles are compared without regard to case.
    // Two answers are queued: the first accepts the sheet, the second cancels the question about
    // replacing.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                              sheet(QStringLiteral("inbox"), std::nullopt, true));
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    controller->saveSmartFilter(nullptr);
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Replace Existing Filter"));
    EXPECT_EQ(bytesOf(personal()), personalBytes);
    EXPECT_FALSE(projectPart()->isDataFileDirty());

    // Replace: the old record keeps its uuid, takes the new query and title,
    // and moves to the chosen list; both files are written.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                              sheet(QStringLiteral("inbox"), std::nullopt, false));
    // Here the first button means replace. The field still holds "pie", so P1 changes its query
    // from "old" to "pie", its title to "inbox" and its list from personal to project.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->saveSmartFilter(nullptr);
    EXPECT_EQ(titlesInFile(personal()), QStringList{"Later"});
    ASSERT_EQ(titlesOf(projectPart()->filters()), QStringList({"Apples", "inbox"}));
    EXPECT_EQ(projectPart()->filters().at(1)->uuid, QStringLiteral("P1"));
    EXPECT_EQ(projectPart()->filters().at(1)->query, QStringLiteral("pie"));
    projectPart()->dataFileWasSaved();

    // Editing a personal filter into this project only: both files.
    selectRow(rowTitled(QStringLiteral("Later")));
    // Title and query stay as they are; the choice alone moves the filter.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                              sheet(std::nullopt, std::nullopt, false));
    controller->smartFilterHandleDoubleClick(nullptr);
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Edit Smart Filter"));
    EXPECT_TRUE(titlesInFile(personal()).isEmpty());
    EXPECT_EQ(titlesOf(projectPart()->filters()), QStringList({"Apples", "inbox", "Later"}));
    projectPart()->dataFileWasSaved();

    // Editing a project filter in place: only the project's file.
    const QByteArray emptyPersonal = bytesOf(personal());
    selectRow(rowTitled(QStringLiteral("Apples")));
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                              sheet(QStringLiteral("Apples"), QStringLiteral("apple tart"), false));
    controller->smartFilterHandleDoubleClick(nullptr);
    EXPECT_EQ(bytesOf(personal()), emptyPersonal);
    EXPECT_TRUE(projectPart()->isDataFileDirty());
    // "apple" matched three items and "apple tart" matches one, so a count kept from the old query
    // would be noticed.
    EXPECT_EQ(controller->smartFilterCountAtRow(rowTitled(QStringLiteral("Apples"))), 1) << "its count was dropped";
    projectPart()->dataFileWasSaved();

    // An edited built-in filter is a copy in the chosen list; the shipped
    // file stays, so the next load shows both with one uuid.
    selectRow(rowTitled(QStringLiteral("Shipped")));
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                              sheet(QStringLiteral("Mine"), std::nullopt, true));
    controller->smartFilterHandleDoubleClick(nullptr);
    EXPECT_EQ(titlesInFile(personal()), QStringList{"Mine"});
    EXPECT_EQ(bytesOf(bundled()), bundledBytes);
    EXPECT_FALSE(projectPart()->isDataFileDirty());
    // The edit leaves the bundled list in memory alone as well, before anything is loaded again.
    EXPECT_EQ(controller->bundledSmartFilters().first()->title, QStringLiteral("Shipped"));
    controller->loadSmartFilters();
    QStringList withB1;
    for (const auto& filter : controller->smartFilters()) {
        if (filter->uuid == QStringLiteral("B1"))
            withB1.append(filter->title);
    }
    // The copy keeps the uuid of the filter it was made from, and the personal group comes before
    // the bundled one.
    EXPECT_EQ(withB1, QStringList({"Mine", "Shipped"}));
}

// Covers the project's list in its stored form: saved with the project, encoded and decoded again,
// and kept as raw bytes when it cannot be read.
TEST_F(OrganizerSmartFiltersTest, TheProjectListTravelsInThePackage)
{
    setProjectFilters({{"J1", "Zed", "zed"}});
    // Sets the same list once more, because setProjectFilters ended by marking the part as saved.
    projectPart()->setFilters(projectPart()->filters());
    tavlocore::TXError error;
    ASSERT_TRUE(fixture.project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
    EXPECT_FALSE(projectPart()->isDataFileDirty());
    // A part without a project is enough to test the encoding by itself.
    const auto copy = std::make_shared<tavlocore::TXProjectSmartFilters>(nullptr);
    ASSERT_TRUE(copy->decodeDataFile(projectPart()->encodeDataFile(), nullptr));
    EXPECT_EQ(titlesOf(copy->filters()), QStringList{"Zed"});
    // The part already holds "Zed" from the good data; a failed decode must empty it and not leave
    // the old list standing.
    EXPECT_FALSE(copy->decodeDataFile(QByteArray("damaged"), &error));
    EXPECT_TRUE(copy->wasDamaged());
    EXPECT_TRUE(copy->filters().isEmpty());
    // A copy of the project saved elsewhere keeps the damaged bytes.
    EXPECT_EQ(copy->encodeDataFile(), QByteArray("damaged"));
    // Setting a list, even an empty one, ends the damaged state, and from then on the new list is
    // encoded in place of the kept bytes.
    copy->setFilters({});
    EXPECT_FALSE(copy->wasDamaged());
    EXPECT_NE(copy->encodeDataFile(), QByteArray("damaged"));
}

TEST_F(OrganizerSmartFiltersTest, DeletingTakesOneOwnRowAndRefusesBuiltInOnes)
{
    writeFile(personal(), {{"P1", "Inbox", "apple"}, {"P2", "Later", "pie"}});
    writeFile(bundled(), {{"B1", "Shipped", "banana"}});
    controller->loadSmartFilters();
    controls::HVTableView* table = controller->smartFiltersTableView();

    // Two rows: nothing is asked, nothing goes.
    table->selectRowIndexesByExtendingSelection({0, 1}, false);
    // This is the command the table runs for its delete key; with two rows selected it does
    // nothing, not even ask.
    table->deleteBackward(nullptr);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(controller->smartFilters().size(), 3);

    // A built-in row: the refusal, and it stays.
    selectRow(rowTitled(QStringLiteral("Shipped")));
    // The refusal is an alert too and needs an answer, although the answer changes nothing.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    table->deleteBackward(nullptr);
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Delete Bundled Smart Filter"));
    EXPECT_EQ(controller->smartFilters().size(), 3);

    // Cancel keeps a personal row; Delete removes it, rewrites the file and
    // clears the filter.
    selectRow(rowTitled(QStringLiteral("Inbox")));
    EXPECT_TRUE(controller->isFilterActive());
    // In this question the first button is Cancel and the second deletes, the reverse of the save
    // sheet, where the first accepts.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    table->deleteBackward(nullptr);
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Delete Smart Filter"));
    const auto& request = AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(request.style, platform::AlertStyle::Critical);
    EXPECT_TRUE(request.informativeText.contains(QStringLiteral("global Smart Filter 'Inbox'")));
    EXPECT_EQ(request.buttonTitles(), QStringList({"Cancel", "Delete"}));
    EXPECT_TRUE(request.buttons.at(1).destructive);
    EXPECT_EQ(titlesInFile(personal()), QStringList({"Inbox", "Later"}));
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // The row is still selected after Cancel, so the menu command can delete it without selecting
    // again.
    controller->deleteSelectedSmartFilter(nullptr);
    EXPECT_EQ(titlesInFile(personal()), QStringList{"Later"});
    EXPECT_EQ(titlesOf(controller->smartFilters()), QStringList({"Later", "Shipped"}));
    EXPECT_FALSE(controller->isFilterActive());
    // The deleted filter's query must not stay behind as an ordinary search.
    EXPECT_TRUE(controller->searchTextField()->text().isEmpty());
    // Deleting a personal filter leaves the project unchanged, so the document does not ask to be
    // saved.
    EXPECT_FALSE(projectPart()->isDataFileDirty());
}

TEST_F(OrganizerSmartFiltersTest, TypingAnEntryInsertsItOrReplacesTheTermOfItsKeyword)
{
    // start and length describe the cursor or the selection in the text before the insertion.
    struct Case {
        QString text;
        int start;
        int length;
        QString insertion;
        QString expected;
    };
    // An insertion gets one space before it unless one is there already, and it replaces a
    // selection such as "pie" at 6, length 3. A term with a keyword replaces the term of that
    // keyword wherever the cursor is: "scope:section/" gives way with its slash, and both
    // "sort:title" terms change. The "#meta/" entries have no such keyword and are added beside
    // each other.
    const std::vector<Case> cases = {
        {"#meta/noted", 11, 0, "#meta/tagged", "#meta/noted #meta/tagged"},
        {"#meta/noted ", 12, 0, "#meta/tagged", "#meta/noted #meta/tagged"},
        {"", 0, 0, "kind=ideaspace", "kind=ideaspace"},
        {"apple pie", 6, 3, "#meta/pinned", "apple #meta/pinned"},
        {"apple scope:section pie", 0, 0, "scope:project", "apple scope:project pie"},
        {"apple", 5, 0, "scope:section/", "apple scope:section/"},
        {"apple scope:section/ pie", 2, 0, "scope:project", "apple scope:project pie"},
        {"apple scope:project", 0, 0, "scope:section/", "apple scope:section/"},
        {"sort:title x sort:title", 0, 0, "sort:added", "sort:added x sort:added"},
        {"#meta/noted", 11, 0, "sort:title", "#meta/noted sort:title"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrganizerController::typedFilterText(c.text, c.start, c.length, c.insertion,
                                                       controller->commandRegex()),
                  c.expected)
            << c.text.toStdString() << " + " << c.insertion.toStdString();
    }

    // Through the menu: the field gets it and the search follows.
    controller->showFilter(nullptr);
    QMenu* menu = controller->prepareTypingMenu();
    ASSERT_TRUE(menu);
    // Gives null when no entry has the title, and also when the entry is not one of the platform's
    // menu items.
    auto findItem = [](QMenu* in, const QString& title) -> platform::MenuItem* {
        for (QAction* action : in->actions()) {
            if (action->text() == title)
                return qobject_cast<platform::MenuItem*>(action);
        }
        return nullptr;
    };
    platform::MenuItem* scope = findItem(menu, QStringLiteral("Scope"));
    ASSERT_TRUE(scope && scope->submenu());
    // An entry that opens a submenu has no command, so choosing it cannot insert anything.
    EXPECT_TRUE(scope->action().isEmpty());
    platform::MenuItem* tree = findItem(scope->submenu(), QStringLiteral("Current Section Tree"));
    ASSERT_TRUE(tree);
    controller->searchTextField()->setText(QStringLiteral("apple"));
    // The cursor stands after the last letter of "apple", so the scope is appended with a space.
    controller->searchTextField()->setCursorPosition(5);
    controller->takeTypingFrom(tree);
    EXPECT_EQ(controller->searchTextField()->text(), QStringLiteral("apple scope:section/"));
    controller->performSearchNow();
    // Apple Orchard lies inside Projects, so three results show that this scope includes nested
    // items.
    EXPECT_EQ(titles(controller->filterResultingItems()).size(), 3);
}

TEST_F(OrganizerSmartFiltersTest, TheTypingMenuShowsTheProjectsNamesAndIsRebuiltWhenTheyChange)
{
    fixture.project->setOrganizerLabelOverriden(true);
    fixture.project->setOrganizerLabelTextForIndex(QStringLiteral("Next Week"), 2);
    QMenu* menu = controller->prepareTypingMenu();
    ASSERT_TRUE(menu);
    // Gives null both for a missing entry and for one without a submenu.
    auto submenuTitled = [](QMenu* in, const QString& title) -> QMenu* {
        for (QAction* action : in->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    };
    // Collects the texts the entries would insert; separators and entries that just open a submenu
    // have none and are left out.
    auto insertions = [](QMenu* in) {
        QStringList list;
        for (QAction* action : in->actions()) {
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->action().isEmpty())
                list.append(item->representedObject().toString());
        }
        return list;
    };
    QStringList top;
    for (QAction* action : menu->actions())
        top.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(top, QStringList({"Kind", "-", "Date Added", "Date Modified", "-", "Has Note", "Has Tag", "Has Label",
                                "Is Pinned", "Labels", "Tags", "-", "Scope", "Sort"}));
    QMenu* labels = submenuTitled(menu, QStringLiteral("Labels"));
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->actions().size(), 7);
    // The label set for index 2 is the second entry, at position 1, so label indexes start at 1.
    EXPECT_EQ(labels->actions().at(1)->text(), QStringLiteral("Next Week"));
    // The space in "Next Week" is dropped from the inserted term, as a space would end it.
    EXPECT_EQ(insertions(labels).at(1), QStringLiteral("#Label/NextWeek"));
    EXPECT_EQ(insertions(submenuTitled(menu, QStringLiteral("Kind"))),
              QStringList({"kind=ideaspace", "kind=odoc", "kind=ofolder", "kind=oalias", "kind=journal"}));
    QMenu* added = submenuTitled(menu, QStringLiteral("Date Added"));
    ASSERT_TRUE(added);
    EXPECT_EQ(insertions(added), QStringList({"added=0d", "added<0d", "added<=0d", "added>-1d", "added>-1w",
                                              "added>-2w", "added>-1m"}));
    EXPECT_FALSE(submenuTitled(added, QStringLiteral("Milestones")));
    // The check above would also pass for an entry without a submenu, so the titles are compared
    // too.
    for (QAction* action : added->actions())
        EXPECT_NE(action->text(), QStringLiteral("Milestones"));
    QMenu* tags = submenuTitled(menu, QStringLiteral("Tags"));
    ASSERT_TRUE(tags);
    const auto sets = fixture.project->allVisibleTagSets();
    ASSERT_EQ(tags->actions().size(), sets.size());
    for (int index = 0; index < sets.size(); ++index) {
        QMenu* members = tags->actions().at(index)->menu();
        ASSERT_TRUE(members);
        // The last entry of each tag set stands for the set as a whole: its name in small letters,
        // without spaces and with a slash at the end.
        QString name = sets.at(index)->name().toLower();
        name.remove(QLatin1Char(' '));
        EXPECT_EQ(insertions(members).last(), QStringLiteral("#") + name + QStringLiteral("/"));
    }

    // A new milestone makes the next pop-up rebuild the menu.
    fixture.project->timestampManager()->addTimestamp(tavlocore::TXTimestamp::timestampWithNameDate(
        QStringLiteral("Kick Off"), QDateTime::currentDateTimeUtc()));
    EXPECT_FALSE(controller->typingMenu());
    menu = controller->prepareTypingMenu();
    added = submenuTitled(menu, QStringLiteral("Date Modified"));
    ASSERT_TRUE(added);
    QStringList shown;
    for (QAction* action : added->actions())
        shown.append(action->text());
    EXPECT_TRUE(shown.contains(QStringLiteral("Milestones")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Since Kick Off")));
    // The inserted term uses the milestone's meta string in small letters, not the name the menu
    // shows.
    EXPECT_TRUE(insertions(added).contains(QStringLiteral("modified>=") + tavlocore::TXTimestamp::metaStringOf(
                                                                             QStringLiteral("Kick Off")).toLower()));
}

// Without a search there is nothing to save, and without a selected row nothing to edit or delete.
// A bundled filter can be edited, since that makes a copy, but not deleted.
TEST_F(OrganizerSmartFiltersTest, CommandsAreEnabledOnlyWhereTheyCanRun)
{
    writeFile(personal(), {{"P1", "Inbox", "apple"}});
    writeFile(bundled(), {{"B1", "Shipped", "banana"}});
    controller->loadSmartFilters();
    // Validation goes by the command name, so a temporary item with that name is enough to ask.
    auto enabled = [this](const char* action) {
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        return controller->validateMenuItem(&item);
    };
    EXPECT_FALSE(enabled("saveSmartFilter:"));
    EXPECT_FALSE(enabled("smartFilterHandleDoubleClick:"));
    EXPECT_FALSE(enabled("deleteSelectedSmartFilter:"));
    EXPECT_TRUE(enabled("showTypingPopupMenu:"));
    EXPECT_FALSE(controller->saveSearchButton()->isEnabled());
    search(QStringLiteral("apple"));
    EXPECT_TRUE(enabled("saveSmartFilter:"));
    EXPECT_TRUE(controller->saveSearchButton()->isEnabled());
    selectRow(rowTitled(QStringLiteral("Shipped")));
    EXPECT_TRUE(enabled("smartFilterHandleDoubleClick:"));
    EXPECT_FALSE(enabled("deleteSelectedSmartFilter:"));
    selectRow(rowTitled(QStringLiteral("Inbox")));
    EXPECT_TRUE(enabled("deleteSelectedSmartFilter:"));
    EXPECT_EQ(OrganizerController::filterHelpURL().toString().endsWith(QStringLiteral("/organizer/#filter")), true);
}

} // namespace
