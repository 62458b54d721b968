#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace hvcore {

// A calendar event read from an iCalendar file (.ics).
class HVICal {
public:
    static constexpr qint64 kMaximumFileSize = 4 * 1024 * 1024;
    static constexpr int kMaximumNesting = 16;

    // The file's first event; none for a file that cannot be read, is larger
    // than the bound, nests components deeper than the bound or holds no
    // event.
    static std::optional<HVICal> eventWithContentsOfFile(const QString& path);
    // Every event of the file, in order, from each of the calendars it holds
    // one after another; empty where `eventWithContentsOfFile` gives none.
    static QList<HVICal> eventsWithContentsOfFile(const QString& path);

    QString filePath() const { return m_filePath; }
    QString uid() const { return m_uid; }
    QString summary() const { return m_summary; }

    // The desktop keeps no calendar program to point at one event, so the
    // event shows through its file, handed to `open` (the caller's way of
    // opening outside files). Answers whether it was opened.
    bool locateWithinCalendarsApp(const std::function<bool(const QUrl& url)>& open) const;

private:
    QString m_filePath;
    QString m_uid;
    QString m_summary;
};

} // namespace hvcore
