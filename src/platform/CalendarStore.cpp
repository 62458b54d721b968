/*
 * Keeps calendars as ".ics" files in one folder and turns them into Calendar values and back. A
 * read passes through readCalendarFile, which bounds size and nesting, then parsedCalendar, which
 * gives the text to libical, then calendarFromComponent, which picks out name, colour and allowed
 * kinds. A save reads an existing file the same way, swaps those properties in the parsed tree,
 * and parses its own output again before the file is replaced. Listings share the list of damaged
 * files under a mutex, and changes in the folder are passed on as storeChanged.
 */
#include "platform/CalendarStore.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include <libical/ical.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

const QString kLogTag = QStringLiteral("Calendars");
const QString kExtension = QStringLiteral("ics");
// Which item types a calendar holds, as "VEVENT,VTODO"; absent means both.
constexpr char kAllowedComponentsProperty[] = "X-TAVLO-ALLOWED-COMPONENTS";
constexpr char kCalendarNameProperty[] = "X-WR-CALNAME";
constexpr char kCalendarColorProperty[] = "X-APPLE-CALENDAR-COLOR";

struct ComponentRelease {
    // Freeing a component frees the properties and components inside it too, so only the root is
    // held this way.
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentRelease>;

// The result is false in each case, so a caller can report the reason and leave with one return
// statement.
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// The first match wins, in any letter case. libical keeps the position of this walk inside the
// component, so a second walk over the same root must not start in the middle of it.
icalproperty* xProperty(icalcomponent* root, const char* name)
{
    for (icalproperty* property = icalcomponent_get_first_property(root, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(root, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(property), name) == 0)
            return property;
    }
    return nullptr;
}

QString xValue(icalcomponent* root, const char* name)
{
    icalproperty* property = xProperty(root, name);
    return property ? text(icalproperty_get_x(property)) : QString();
}

// Each round starts again from the first property, since removing one disturbs a walk in progress.
// Removal only detaches the property, so it has to be freed as well.
void removeProperties(icalcomponent* root, icalproperty_kind kind)
{
    while (icalproperty* property = icalcomponent_get_first_property(root, kind)) {
        icalcomponent_remove_property(root, property);
        icalproperty_free(property);
    }
}

void removeXProperty(icalcomponent* root, const char* name)
{
    while (icalproperty* property = xProperty(root, name)) {
        icalcomponent_remove_property(root, property);
        icalproperty_free(property);
    }
}

void addXProperty(icalcomponent* root, const char* name, const QString& value)
{
    icalproperty* property = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(property, name);
    // The component owns the property from here on and frees it with itself.
    icalcomponent_add_property(root, property);
}

Component parsedCalendar(const QByteArray& data, QString* error)
{
    // A damaged file is an answer of none, never the end of the program.
    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(data.constData()));
    // Text with several calendars one after another comes back from libical under a wrapper of
    // another kind, so it is refused here as well.
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        fail(error, localizedString("The file holds no calendar."));
        return nullptr;
    }
    return root;
}

// The kinds of the components inside `component`, each followed by its own
// and an end mark; the nesting bound keeps the recursion short.
QList<int> componentKinds(icalcomponent* component)
{
    QList<int> kinds;
    for (icalcomponent* item = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); item;
         item = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        // An event with an alarm inside gives VEVENT, VALARM, -1, -1, while the two side by side
        // give VEVENT, -1, VALARM, -1. Without the end marks both would look the same.
        kinds << int(icalcomponent_isa(item)) << componentKinds(item) << -1;
    }
    return kinds;
}

Calendar calendarFromComponent(const QString& identifier, icalcomponent* root)
{
    Calendar calendar;
    calendar.calendarIdentifier = identifier;
    calendar.title = xValue(root, kCalendarNameProperty);
    if (calendar.title.isEmpty())
        if (icalproperty* name = icalcomponent_get_first_property(root, ICAL_NAME_PROPERTY))
            calendar.title = text(icalproperty_get_name(name));
    if (calendar.title.isEmpty())
        calendar.title = identifier;
    QString color;
    if (icalproperty* property = icalcomponent_get_first_property(root, ICAL_COLOR_PROPERTY))
        color = text(icalproperty_get_color(property));
    if (color.isEmpty())
        color = xValue(root, kCalendarColorProperty);
    // "#RRGGBBAA" from some programs: the alpha is dropped.
    if (color.size() == 9 && color.startsWith(QLatin1Char('#')))
        color.chop(2);
    // A colour that Qt cannot read leaves calendar.color invalid, the same as no colour at all.
    if (!color.isEmpty() && QColor::isValidColorName(color))
        calendar.color = QColor::fromString(color);
    const QString allowed = xValue(root, kAllowedComponentsProperty).toUpper();
    if (!allowed.isEmpty()) {
        // "VEVENT" alone allows events and no reminders. A word that is neither kind, such as the
        // "NONE" that saveCalendar writes, allows neither.
        const QStringList kinds = allowed.split(QLatin1Char(','), Qt::SkipEmptyParts);
        calendar.allowsEvents = kinds.contains(QLatin1String("VEVENT"));
        calendar.allowsReminders = kinds.contains(QLatin1String("VTODO"));
    }
    return calendar;
}

// A name of the folder's own: no folder parts, nothing hidden.
bool isUsableIdentifier(const QString& identifier)
{
    // The identifier becomes part of a path in pathForIdentifier, so a slash could lead out of the
    // folder. Refusing a leading dot also rules out "..".
    return !identifier.trimmed().isEmpty() && !identifier.contains(QLatin1Char('/'))
           && !identifier.startsWith(QLatin1Char('.')) && !identifier.contains(QChar(0));
}

} // namespace

// Unfolds the text into logical lines and keeps a running depth of open components. It stops at
// the first BEGIN that goes deeper than `maximum`: with a maximum of 2, a third BEGIN before any
// END gives false.
bool iCalendarNestsWithinBound(const QByteArray& data, int maximum)
{
    // Lines as libical reads them: one that begins with a space or a tab goes
    // on the line before, and a name may carry parameters, spaces before its
    // colon and any case. A BEGIN counts however libical might take it, an
    // END only where it surely closes, so the count never falls short.
    int depth = 0;
    const auto withinBound = [&depth, maximum](const QByteArray& line) {
        qsizetype end = 0;
        // The name ends at the first colon or semicolon, so "BEGIN;X=1:VEVENT" still counts as a
        // BEGIN.
        while (end < line.size() && line.at(end) != ':' && line.at(end) != ';')
            ++end;
        QByteArray name = line.left(end);
        if (name.trimmed().compare("BEGIN", Qt::CaseInsensitive) == 0)
            return ++depth <= maximum;
        // Only blanks at the end are dropped here, where BEGIN was trimmed on both sides: an END
        // with a blank before it does not lower the depth.
        while (name.endsWith(' ') || name.endsWith('\t'))
            name.chop(1);
        // The depth stops at zero, so stray END lines at the start cannot make room for deeper
        // nesting later.
        if (line.contains(':') && name.compare("END", Qt::CaseInsensitive) == 0)
            depth = qMax(0, depth - 1);
        return true;
    };
    QByteArray logical;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Only the one folding character goes: "BEG" followed by " IN:VEVENT" joins to
        // "BEGIN:VEVENT".
        if (line.startsWith(' ') || line.startsWith('\t')) {
            logical += line.mid(1);
            continue;
        }
        // A logical line is known to be complete only when the next one starts, so the line before
        // is counted here. In the first round it is still empty and changes nothing.
        if (!withinBound(logical))
            return false;
        logical = line;
    }
    // No further line follows to push the last one through the check, so it is counted here.
    return withinBound(logical);
}

QString CalendarStore::defaultCalendarsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tavlo/Calendars");
}

CalendarStore::CalendarStore(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(QDir::cleanPath(folder))
{
    // Without a usable folder there is nothing to watch: m_watcher stays null and storeChanged is
    // not sent for the life of this store, even if saveCalendar makes the folder later.
    if (prepareFolder()) {
        m_watcher = new QFileSystemWatcher(QStringList{m_folder}, this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &CalendarStore::storeChanged);
    }
}

CalendarStore::~CalendarStore() = default;

bool CalendarStore::prepareFolder(QString* error) const
{
    const QFileInfo info(m_folder);
    if (info.isDir())
        return info.isWritable() || fail(error, localizedString("The calendars folder cannot be written."));
    // Something that exists here is not a folder, and mkpath is not tried over it. Otherwise
    // missing parent folders are made too.
    if (info.exists() || !QDir().mkpath(m_folder))
        return fail(error, localizedString("The calendars folder cannot be made."));
    return true;
}

std::optional<QByteArray> CalendarStore::readCalendarFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        fail(error, localizedString("The file cannot be found."));
        return std::nullopt;
    }
    if (info.size() > kMaximumFileSize) {
        fail(error, localizedString("The file is too large to read."));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, localizedString("The file cannot be read."));
        return std::nullopt;
    }
    // One byte more than the limit is asked for, so a file that grew after the size check above is
    // still noticed.
    QByteArray data = file.read(kMaximumFileSize + 1);
    if (data.size() > kMaximumFileSize) {
        fail(error, localizedString("The file is too large to read."));
        return std::nullopt;
    }
    // A zero byte would end the text early for libical, which is given a plain C string. The
    // nesting must be checked here, before any caller parses the data.
    if (data.trimmed().isEmpty() || data.contains('\0') || !iCalendarNestsWithinBound(data, kMaximumNesting)) {
        fail(error, localizedString("The file is damaged."));
        return std::nullopt;
    }
    return data;
}

QString CalendarStore::pathForIdentifier(const QString& identifier) const
{
    return m_folder + QLatin1Char('/') + identifier + QLatin1Char('.') + kExtension;
}

QList<Calendar> CalendarStore::allCalendars() const
{
    QStringList damaged;
    QList<Calendar> calendars;
    // Sorting by name settles which calendars are kept when there are more than the limit.
    const QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*.") + kExtension},
                                                             QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        // Damaged files do not use up the limit: it counts the calendars that were read.
        if (calendars.size() == kMaximumCalendars) {
            damaged << localizedString("%1: more calendars than Tavlo reads.").arg(file.fileName());
            continue;
        }
        QString reason;
        const std::optional<QByteArray> data = readCalendarFile(file.filePath(), &reason);
        Component root = data ? parsedCalendar(*data, &reason) : nullptr;
        if (!root) {
            damaged << QStringLiteral("%1: %2").arg(file.fileName(), reason);
            continue;
        }
        // Only the last suffix is cut, so "work.old.ics" gives "work.old", and pathForIdentifier
        // leads back to the same file.
        calendars.append(calendarFromComponent(file.completeBaseName(), root.get()));
    }
    // Reported once per change of what is damaged, not at every listing.
    const QMutexLocker locker(&m_damagedFilesMutex);
    if (damaged != m_damagedFiles)
        for (const QString& line : damaged)
            logLine(kLogTag, localizedString("Skipped calendar %1").arg(line));
    // Stored even when empty, so a file that is repaired and later damaged again is reported
    // again.
    m_damagedFiles = damaged;
    return calendars;
}

QStringList CalendarStore::damagedFiles() const
{
    const QMutexLocker locker(&m_damagedFilesMutex);
    return m_damagedFiles;
}

QList<Calendar> CalendarStore::calendarsForEntityType(CalendarEntityType type) const
{
    QList<Calendar> calendars = allCalendars();
    calendars.removeIf([type](const Calendar& calendar) { return !calendar.allowsEntityType(type); });
    // Calendars with equal titles keep the file name order of the listing.
    std::stable_sort(calendars.begin(), calendars.end(), [](const Calendar& a, const Calendar& b) {
        return a.title.localeAwareCompare(b.title) < 0;
    });
    return calendars;
}

std::optional<Calendar> CalendarStore::calendarWithIdentifier(const QString& identifier) const
{
    if (!isUsableIdentifier(identifier))
        return std::nullopt;
    const std::optional<QByteArray> data = readCalendarFile(pathForIdentifier(identifier));
    Component root = data ? parsedCalendar(*data, nullptr) : nullptr;
    if (!root)
        return std::nullopt;
    return calendarFromComponent(identifier, root.get());
}

// Changes only the name, colour and allowed kinds in the parsed tree, so the items stay as they
// were read. Each check that fails returns before the write, which leaves an existing file as it
// was.
bool CalendarStore::saveCalendar(const Calendar& calendar, QString* error)
{
    if (!isUsableIdentifier(calendar.calendarIdentifier))
        return fail(error, localizedString("The calendar has no usable identifier."));
    if (!prepareFolder(error))
        return false;
    const QString path = pathForIdentifier(calendar.calendarIdentifier);
    Component root;
    if (QFileInfo::exists(path)) {
        // A damaged file is not replaced: its items would be lost.
        const std::optional<QByteArray> data = readCalendarFile(path, error);
        if (!data)
            return false;
        root = parsedCalendar(*data, error);
        if (!root)
            return false;
    } else {
        // A new file starts with the version and product identifier that iCalendar requires of
        // each calendar.
        root.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(root.get(), icalproperty_new_prodid("-//Tavlo//Calendars//EN"));
    }
    // The old values go first: xProperty answers the first match, so a leftover would hide the new
    // value added behind it.
    removeXProperty(root.get(), kCalendarNameProperty);
    removeXProperty(root.get(), kCalendarColorProperty);
    removeXProperty(root.get(), kAllowedComponentsProperty);
    // NAME and COLOR are not written again, but a reader falls back on NAME and prefers COLOR.
    // Left in place, an old NAME would return for an untitled calendar, and an old COLOR would win
    // over the new one.
    removeProperties(root.get(), ICAL_NAME_PROPERTY);
    removeProperties(root.get(), ICAL_COLOR_PROPERTY);
    // An empty value is none to libical, which drops the property and puts
    // an error note in its place: an untitled calendar writes no name, and
    // one that takes neither kind of item says so with a word.
    if (!calendar.title.isEmpty())
        addXProperty(root.get(), kCalendarNameProperty, calendar.title);
    if (calendar.color.isValid())
        addXProperty(root.get(), kCalendarColorProperty, calendar.color.name(QColor::HexRgb).toUpper());
    // Both kinds give "VEVENT,VTODO". Leaving the property out for a calendar with neither would
    // make it read back as one that allows both.
    QStringList allowed;
    if (calendar.allowsEvents)
        allowed << QStringLiteral("VEVENT");
    if (calendar.allowsReminders)
        allowed << QStringLiteral("VTODO");
    addXProperty(root.get(), kAllowedComponentsProperty,
                 allowed.isEmpty() ? QStringLiteral("NONE") : allowed.join(QLatin1Char(',')));

    // The caller owns the buffer that this variant returns. It is copied into `data` before it is
    // freed.
    char* written = icalcomponent_as_ical_string_r(root.get());
    const QByteArray data(written);
    icalmemory_free_buffer(written);
    // libical leaves out what it cannot write (a component of a kind it does
    // not know): such a file is not replaced, or its items would be lost.
    const Component again = parsedCalendar(data, nullptr);
    // Compares kinds, order and nesting, not the contents of the items.
    if (!again || componentKinds(again.get()) != componentKinds(root.get()))
        return fail(error, localizedString("The calendar's file holds items that Tavlo cannot write back."));
    return writeFileAtomically(path, data, error);
}

} // namespace platform
