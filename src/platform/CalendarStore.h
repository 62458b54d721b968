#pragma once

#include <QColor>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QFileSystemWatcher;

namespace platform {

// libical frees nested components recursively, so a file that nests them
// without end would exhaust the stack: such a text is refused before parsing.
bool iCalendarNestsWithinBound(const QByteArray& data, int maximum);

enum class CalendarEntityType { Event, Reminder };

// One calendar: an iCalendar file of the store's folder.
struct Calendar {
    // The file's name without ".ics"; stays the same across renames of the title.
    QString calendarIdentifier;
    // X-WR-CALNAME (or NAME); the identifier when the file names none.
    QString title;
    // COLOR or X-APPLE-CALENDAR-COLOR; invalid when the file gives none.
    QColor color;
    bool allowsEvents = true;
    bool allowsReminders = true;

    bool allowsEntityType(CalendarEntityType type) const
    {
        return type == CalendarEntityType::Event ? allowsEvents : allowsReminders;
    }
    bool operator==(const Calendar&) const = default;
};

// The program's own calendars: the ".ics" files of one folder, which other
// programs may subscribe to. The desktop's calendars are not read. Files are
// read within bounds; a damaged one is left out and reported, never fatal.
// Made on the main thread; its reads may run on any thread.
class CalendarStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaximumFileSize = 16 * 1024 * 1024;
    static constexpr int kMaximumCalendars = 500;
    static constexpr int kMaximumNesting = 16;

    // $XDG_DATA_HOME/Tavlo/Calendars.
    static QString defaultCalendarsFolder();

    explicit CalendarStore(const QString& folder = defaultCalendarsFolder(), QObject* parent = nullptr);
    ~CalendarStore() override;

    QString folder() const { return m_folder; }
    // Makes the folder when missing; false when there is none to use.
    bool prepareFolder(QString* error = nullptr) const;

    // The calendars that hold items of the type, by title.
    QList<Calendar> calendarsForEntityType(CalendarEntityType type) const;
    std::optional<Calendar> calendarWithIdentifier(const QString& identifier) const;
    // "<name>: <reason>" for each file the last listing left out.
    QStringList damagedFiles() const;

    // Writes the calendar's properties into its file, keeping the items in
    // it; a new identifier makes a new file. Replaced whole, atomically.
    bool saveCalendar(const Calendar& calendar, QString* error = nullptr);

    // The calendar's file contents, read within bounds; empty for a damaged
    // or missing file, with the reason.
    static std::optional<QByteArray> readCalendarFile(const QString& path, QString* error = nullptr);

signals:
    // A file of the folder changed, from this program or another.
    void storeChanged();

private:
    QString pathForIdentifier(const QString& identifier) const;
    QList<Calendar> allCalendars() const;

    QString m_folder;
    mutable QMutex m_damagedFilesMutex;
    mutable QStringList m_damagedFiles;
    QFileSystemWatcher* m_watcher = nullptr;
};

} // namespace platform
