// iCalendar files: an event file dropped on an idea space (HVICal) and a
// file of the program's calendars folder (CalendarStore), read, listed and
// saved with its own properties. Oracles: a file read nests its components
// no deeper than its reader's bound (libical frees them recursively); a
// calendar read is listed and saves, unless libical would leave out some of
// its components, when the file stays as it was; the save keeps every item
// of the file, reads back as the same calendar, saves again to the same
// bytes and leaves no other file in the folder.
#include "../support/FuzzProcess.h"

#include "hvcore/HVICal.h"
#include "platform/CalendarStore.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QTemporaryDir>

#include <libical/ical.h>

#include <algorithm>
#include <memory>

namespace {

using platform::Calendar;
using platform::CalendarEntityType;
using platform::CalendarStore;
using tavlo::fuzz::fuzzCheck;

const QString kIdentifier = QStringLiteral("Fuzz");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ComponentRelease {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentRelease>;

Component parsed(const QByteArray& data)
{
    icalerror_set_errors_are_fatal(0);
    return Component(icalparser_parse_string(data.constData()));
}

// The items directly inside the calendar, by kind.
QMap<int, int> itemsOf(const QByteArray& data)
{
    QMap<int, int> items;
    const Component root = parsed(data);
    if (!root)
        return items;
    for (icalcomponent* item = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT); item;
         item = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT))
        ++items[int(icalcomponent_isa(item))];
    return items;
}

// How deep libical nests the components, the outermost counting one.
int nestingOf(icalcomponent* component)
{
    int deepest = 0;
    for (icalcomponent* item = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); item;
         item = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        deepest = std::max(deepest, nestingOf(item));
    return deepest + 1;
}

// The kinds of the components inside `component`, in order, with end marks.
QList<int> kindsInside(icalcomponent* component)
{
    QList<int> kinds;
    for (icalcomponent* item = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); item;
         item = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        kinds << int(icalcomponent_isa(item)) << kindsInside(item) << -1;
    return kinds;
}

// Whether libical writes every component of the data that it reads.
bool libicalWritesBack(const QByteArray& data)
{
    const Component root = parsed(data);
    if (!root)
        return false;
    char* written = icalcomponent_as_ical_string_r(root.get());
    const Component again = parsed(QByteArray(written));
    icalmemory_free_buffer(written);
    return again && kindsInside(again.get()) == kindsInside(root.get());
}

// A file read nests no deeper than the bound its reader keeps.
void checkNesting(const QByteArray& data, int maximum)
{
    const Component root = parsed(data);
    fuzzCheck(!root || nestingOf(root.get()) <= maximum, "a file read nests its components deeper than the bound");
}

bool listed(const CalendarStore& store, const Calendar& calendar)
{
    for (const CalendarEntityType type : {CalendarEntityType::Event, CalendarEntityType::Reminder}) {
        const QList<Calendar> calendars = store.calendarsForEntityType(type);
        if (calendar.allowsEntityType(type) != calendars.contains(calendar))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);
    QTemporaryDir folder;
    const QString calendars = QDir(folder.path()).filePath(QStringLiteral("Calendars"));
    QDir().mkpath(calendars);
    const QString path = QDir(calendars).filePath(kIdentifier + QStringLiteral(".ics"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(input) == input.size(), "the calendar cannot be written");
    }

    if (const std::optional<hvcore::HVICal> event = hvcore::HVICal::eventWithContentsOfFile(path)) {
        fuzzCheck(event->filePath() == path, "an event does not know its file");
        checkNesting(input, hvcore::HVICal::kMaximumNesting);
    }

    CalendarStore store(calendars);
    const std::optional<Calendar> calendar = store.calendarWithIdentifier(kIdentifier);
    if (calendar) {
        fuzzCheck(listed(store, *calendar) && store.damagedFiles().isEmpty(), "a calendar read is not listed");
        checkNesting(input, CalendarStore::kMaximumNesting);
        const QMap<int, int> items = itemsOf(input);
        QString error;
        if (!store.saveCalendar(*calendar, &error)) {
            fuzzCheck(!libicalWritesBack(input), "a calendar read cannot be saved");
            fuzzCheck(!error.isEmpty() && readAll(path) == input, "a refused save changes the file or says nothing");
            tavlo::fuzz::finishFuzzInput();
            return 0;
        }
        const QByteArray saved = readAll(path);
        fuzzCheck(itemsOf(saved) == items, "saving a calendar changes its items");
        fuzzCheck(store.calendarWithIdentifier(kIdentifier) == calendar, "a saved calendar reads back otherwise");
        fuzzCheck(store.saveCalendar(*calendar, &error) && readAll(path) == saved, "a calendar saves otherwise a second time");
        fuzzCheck(QDir(calendars).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                      == QStringList{kIdentifier + QStringLiteral(".ics")},
                  "saving a calendar leaves other files in the folder");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
