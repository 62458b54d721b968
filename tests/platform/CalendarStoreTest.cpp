#include "platform/AtomicFile.h"
#include "platform/CalendarStore.h"
#include "platform/Log.h"
#include "support/FolderFixture.h"
#include "support/RegressionInputs.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using platform::Calendar;
using platform::CalendarEntityType;
using platform::CalendarStore;

const QByteArray kWork = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Someone//EN\r\nX-WR-CALNAME:Work\r\n"
                         "X-APPLE-CALENDAR-COLOR:#1E90FFFF\r\n"
                         "BEGIN:VEVENT\r\nUID:meeting-1\r\nSUMMARY:Planning\r\nDTSTART:20260601T090000Z\r\n"
                         "END:VEVENT\r\nEND:VCALENDAR\r\n";
const QByteArray kTasks = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nNAME:Errands\r\nCOLOR:crimson\r\n"
                          "X-TAVLO-ALLOWED-COMPONENTS:VTODO\r\nEND:VCALENDAR\r\n";
const QByteArray kUnnamed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";

class CalendarStoreTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        platform::setLogSink([this](const QString& line) { logLines << line; });
    }
    void TearDown() override
    {
        platform::setLogSink({});
        platform::setAtomicWriteBeforeRenameHook({});
    }

    static QStringList titles(const QList<Calendar>& calendars)
    {
        QStringList list;
        for (const Calendar& calendar : calendars)
            list << calendar.title;
        return list;
    }

    QStringList logLines;
};

TEST_F(CalendarStoreTest, TheCalendarFilesOfTheFolderAreListedByTypeAndTitle)
{
    write(path("Calendars/work.ics"), kWork);
    write(path("Calendars/errands.ics"), kTasks);
    write(path("Calendars/Home Things.ics"), kUnnamed);
    write(path("Calendars/readme.txt"), kWork);
    CalendarStore store(path("Calendars"));

    const QList<Calendar> events = store.calendarsForEntityType(CalendarEntityType::Event);
    EXPECT_EQ(titles(events), (QStringList{"Home Things", "Work"}));
    const QList<Calendar> reminders = store.calendarsForEntityType(CalendarEntityType::Reminder);
    // A file that does not say which items it takes takes both.
    EXPECT_EQ(titles(reminders), (QStringList{"Errands", "Home Things", "Work"}));

    const std::optional<Calendar> work = store.calendarWithIdentifier(QStringLiteral("work"));
    ASSERT_TRUE(work);
    EXPECT_EQ(work->color, QColor(0x1E, 0x90, 0xFF));
    EXPECT_EQ(store.calendarWithIdentifier(QStringLiteral("errands"))->color, QColor(QStringLiteral("crimson")));
    EXPECT_FALSE(store.calendarWithIdentifier(QStringLiteral("Home Things"))->color.isValid());
    for (const char* identifier : {"missing", "../Calendars/work", "", ".hidden"})
        EXPECT_FALSE(store.calendarWithIdentifier(QString::fromLatin1(identifier))) << identifier;
    EXPECT_TRUE(store.damagedFiles().isEmpty());
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(CalendarStoreTest, DamagedFilesAreSkippedAndReportedOnce)
{
    QByteArray deep = "BEGIN:VCALENDAR\n";
    for (int i = 0; i < CalendarStore::kMaximumNesting + 1; ++i)
        deep += "BEGIN:VEVENT\n";
    const struct {
        const char* file;
        QByteArray content;
    } damaged[] = {
        {"card.ics", "BEGIN:VCARD\nFN:Ada\nEND:VCARD\n"},
        {"deep.ics", deep},
        {"empty.ics", ""},
        {"large.ics", kUnnamed + QByteArray(CalendarStore::kMaximumFileSize, ' ')},
        {"nul.ics", QByteArray("BEGIN:VCALENDAR\nX-WR-CALNAME:A") + '\0' + "B\nEND:VCALENDAR\n"},
        {"words.ics", "just some words\n"},
    };
    for (const auto& file : damaged)
        write(path(QStringLiteral("Calendars/") + QString::fromLatin1(file.file)), file.content);
    write(path("Calendars/work.ics"), kWork);
    CalendarStore store(path("Calendars"));

    EXPECT_EQ(titles(store.calendarsForEntityType(CalendarEntityType::Event)), QStringList{"Work"});
    QStringList skipped = store.damagedFiles();
    for (QString& line : skipped)
        line = line.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(skipped, (QStringList{"card.ics", "deep.ics", "empty.ics", "large.ics", "nul.ics", "words.ics"}));
    EXPECT_EQ(logLines.size(), 6);
    for (const QString& line : logLines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("[Calendars] Skipped calendar "))) << line.toStdString();
    store.calendarsForEntityType(CalendarEntityType::Reminder);
    EXPECT_EQ(logLines.size(), 6) << "the same damage is reported once";
}

// libical unfolds lines and takes names in any case, with parameters or
// spaces before the colon: the bound holds for every way it nests.
TEST(CalendarNesting, IsCountedOnTheLinesAsLibicalReadsThem)
{
    const int bound = CalendarStore::kMaximumNesting;
    // The calendar and `levels` components inside one another.
    const auto nested = [](const QByteArray& begin, const QByteArray& end, int levels) {
        QByteArray text = "BEGIN:VCALENDAR\r\n";
        for (int level = 0; level < levels; ++level)
            text += begin;
        for (int level = 0; level < levels; ++level)
            text += end;
        return text + "END:VCALENDAR\r\n";
    };
    const auto sideBySide = [](const QByteArray& item, int count) {
        QByteArray text = "BEGIN:VCALENDAR\r\n";
        for (int index = 0; index < count; ++index)
            text += item;
        return text + "END:VCALENDAR\r\n";
    };
    const struct {
        const char* what;
        QByteArray text;
        bool within;
    } cases[] = {
        {"at the bound", nested("BEGIN:X-A\r\n", "END:X-A\r\n", bound - 1), true},
        {"past it", nested("BEGIN:X-A\r\n", "END:X-A\r\n", bound), false},
        {"a space before the colon", nested("BEGIN :X-A\r\n", "END:X-A\r\n", bound), false},
        {"a tab before the colon", nested("BEGIN\t:X-A\r\n", "END:X-A\r\n", bound), false},
        {"parameters", nested("BEGIN;P=1:X-A\r\n", "END:X-A\r\n", bound), false},
        {"lower case", nested("begin:x-a\n", "end:x-a\n", bound), false},
        {"folded", nested("BEG\r\n IN:X-A\r\n", "END:X-A\r\n", bound), false},
        {"ends libical does not take", sideBySide("BEGIN:X-A\r\nEND\r\nE ND:X-A\r\n", bound), false},
        {"items side by side, their ends folded or with parameters",
         sideBySide("BEGIN:VEVENT\r\nEND;P=1:VEVENT\r\nBEGIN:VTODO\r\nEN\r\n D :VTODO\r\n", 3 * bound), true},
        {"a saved regression", tavlo::test::regressionInput("ICalendar-nesting-hidden-from-bound.ics"), false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(platform::iCalendarNestsWithinBound(row.text, bound), row.within) << row.what;
}

TEST_F(CalendarStoreTest, SavingACalendarReplacesItsFileWholeAndKeepsItsItems)
{
    write(path("Calendars/work.ics"), kWork);
    CalendarStore store(path("Calendars"));
    Calendar work = *store.calendarWithIdentifier(QStringLiteral("work"));
    work.title = QStringLiteral("Office");
    work.color = QColor(QStringLiteral("#336699"));
    work.allowsReminders = false;
    QString error;
    ASSERT_TRUE(store.saveCalendar(work, &error)) << error.toStdString();
    EXPECT_EQ(store.calendarWithIdentifier(QStringLiteral("work")), work);
    const QByteArray saved = read(path("Calendars/work.ics"));
    EXPECT_TRUE(saved.contains("SUMMARY:Planning")) << saved.constData();
    EXPECT_EQ(saved.count("X-WR-CALNAME"), 1);
    EXPECT_TRUE(store.calendarsForEntityType(CalendarEntityType::Reminder).isEmpty());

    // A new calendar gets a file of its own that others may subscribe to.
    const Calendar home{QStringLiteral("home"), QStringLiteral("Home"), QColor(), true, true};
    ASSERT_TRUE(store.saveCalendar(home, &error)) << error.toStdString();
    EXPECT_TRUE(read(path("Calendars/home.ics")).startsWith("BEGIN:VCALENDAR"));
    EXPECT_EQ(titles(store.calendarsForEntityType(CalendarEntityType::Event)), (QStringList{"Home", "Office"}));

    // A write that fails leaves the old file as it was.
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    Calendar renamed = work;
    renamed.title = QStringLiteral("Lost");
    EXPECT_FALSE(store.saveCalendar(renamed, &error));
    EXPECT_EQ(read(path("Calendars/work.ics")), saved);
    platform::setAtomicWriteBeforeRenameHook({});

    // Nothing is written outside the folder, nor over a damaged file.
    for (const char* identifier : {"../outside", "", ".hidden", "a/b"}) {
        Calendar outside = home;
        outside.calendarIdentifier = QString::fromLatin1(identifier);
        EXPECT_FALSE(store.saveCalendar(outside, &error)) << identifier;
    }
    EXPECT_FALSE(QFileInfo::exists(path("outside.ics")));
    write(path("Calendars/broken.ics"), "just some words\n");
    Calendar broken = home;
    broken.calendarIdentifier = QStringLiteral("broken");
    EXPECT_FALSE(store.saveCalendar(broken, &error));
    EXPECT_EQ(read(path("Calendars/broken.ics")), QByteArray("just some words\n"));
}

// libical takes an empty value for none, drops the property and notes an
// error in its place, which the next save would write into the file.
TEST_F(CalendarStoreTest, ACalendarSavesWhatReadsBackWithoutEmptyValues)
{
    write(path("Calendars/journal.ics"), tavlo::test::regressionInput("ICalendar-takes-neither-kind-of-item.ics"));
    CalendarStore store(path("Calendars"));
    const std::optional<Calendar> journal = store.calendarWithIdentifier(QStringLiteral("journal"));
    ASSERT_TRUE(journal);
    EXPECT_FALSE(journal->allowsEvents || journal->allowsReminders);
    const struct {
        const char* what;
        Calendar calendar;
        QString titleRead;
    } cases[] = {
        {"neither kind of item", *journal, QStringLiteral("Journal")},
        {"untitled", Calendar{QStringLiteral("untitled"), QString(), QColor(Qt::red), true, false},
         QStringLiteral("untitled")},
    };
    for (const auto& row : cases) {
        QString error;
        const QString file = QStringLiteral("Calendars/%1.ics").arg(row.calendar.calendarIdentifier);
        ASSERT_TRUE(store.saveCalendar(row.calendar, &error)) << row.what << ": " << error.toStdString();
        ASSERT_TRUE(store.saveCalendar(*store.calendarWithIdentifier(row.calendar.calendarIdentifier), &error)) << row.what;
        Calendar expected = row.calendar;
        expected.title = row.titleRead;
        EXPECT_EQ(store.calendarWithIdentifier(row.calendar.calendarIdentifier), expected) << row.what;
        EXPECT_FALSE(read(path(file)).contains("X-LIC-ERROR")) << row.what;
    }
    EXPECT_TRUE(read(path("Calendars/journal.ics")).contains("SUMMARY:A day"));
}

// libical writes no component of a kind it does not know, nor X- ones.
TEST_F(CalendarStoreTest, AFileWhoseItemsLibicalCannotWriteIsNotReplaced)
{
    const QByteArray xComponent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:X-TAVLO-NOTE\r\nTEXT:kept\r\n"
                                  "END:X-TAVLO-NOTE\r\nEND:VCALENDAR\r\n";
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"a component of a newer kind", tavlo::test::regressionInput("ICalendar-unknown-component-lost-on-save.ics")},
        {"an X- component", xComponent},
    };
    for (const auto& row : cases) {
        write(path("Calendars/rooms.ics"), row.file);
        CalendarStore store(path("Calendars"));
        std::optional<Calendar> rooms = store.calendarWithIdentifier(QStringLiteral("rooms"));
        ASSERT_TRUE(rooms) << row.what;
        rooms->title = QStringLiteral("Renamed");
        QString error;
        EXPECT_FALSE(store.saveCalendar(*rooms, &error)) << row.what;
        EXPECT_FALSE(error.isEmpty()) << row.what;
        EXPECT_EQ(read(path("Calendars/rooms.ics")), row.file) << row.what;
    }
}

TEST_F(CalendarStoreTest, TheFolderIsMadeAndWatched)
{
    CalendarStore store(path("Data/Tavlo/Calendars"));
    EXPECT_TRUE(QFileInfo(path("Data/Tavlo/Calendars")).isDir());
    QSignalSpy changed(&store, &CalendarStore::storeChanged);
    write(path("Data/Tavlo/Calendars/other.ics"), kUnnamed);
    EXPECT_TRUE(changed.wait(5000)) << "another program's new calendar is noticed";
    EXPECT_TRUE(CalendarStore::defaultCalendarsFolder().endsWith(QStringLiteral("/Tavlo/Calendars")));
}

} // namespace
