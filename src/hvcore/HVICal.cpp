/*
 * Reads the events of an iCalendar file into plain values that no longer depend on the parser. The
 * file's size, content and nesting are checked before libical sees it; then the events are
 * collected from the parsed tree and their texts copied out. A file that fails a check or cannot
 * be parsed gives an empty list, the same answer as a calendar without events.
 */
#include "hvcore/HVICal.h"

#include "platform/CalendarStore.h"

#include <QByteArray>
#include <QFile>

#include <libical/ical.h>

#include <memory>

namespace hvcore {

namespace {

struct ComponentRelease {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

// Copies the text, which belongs to the libical component; a property that is absent gives an
// empty string.
QString propertyText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// libical gathers several calendars of one file under an extra root, so
// events sit one or two levels down.
void appendEvents(icalcomponent* component, QList<icalcomponent*>& events)
{
    // The list receives borrowed pointers into the tree, so they must not be freed singly or used
    // once the root is gone.
    switch (icalcomponent_isa(component)) {
    case ICAL_VEVENT_COMPONENT:
        events << component;
        return;
    case ICAL_XROOT_COMPONENT:
    case ICAL_VCALENDAR_COMPONENT:
        for (icalcomponent* item = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); item;
             item = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(item);
            // Only a calendar directly under the extra root holds more events.
            if (kind == ICAL_VEVENT_COMPONENT
                || (kind == ICAL_VCALENDAR_COMPONENT && icalcomponent_isa(component) == ICAL_XROOT_COMPONENT))
                appendEvents(item, events);
        }
        return;
    default:
        return;
    }
}

} // namespace

QList<HVICal> HVICal::eventsWithContentsOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumFileSize)
        return {};
    // Asking for one byte more than the limit exposes a file that grew after the size check, or
    // whose size was reported too small.
    const QByteArray data = file.read(kMaximumFileSize + 1);
    // The parser takes a C string and would stop at an embedded NUL, silently dropping the rest,
    // so such data is refused.
    if (data.isEmpty() || data.size() > kMaximumFileSize || data.contains('\0') || !platform::iCalendarNestsWithinBound(data, kMaximumNesting))
        return {};

    // A damaged file is an answer of none, never the end of the program.
    icalerror_set_errors_are_fatal(0);
    // Owns the whole tree until the function returns, which keeps the collected components valid
    // through the loop below.
    const std::unique_ptr<icalcomponent, ComponentRelease> root(icalparser_parse_string(data.constData()));
    if (!root)
        return {};
    QList<icalcomponent*> components;
    appendEvents(root.get(), components);
    QList<HVICal> events;
    for (icalcomponent* component : components) {
        HVICal event;
        event.m_filePath = path;
        event.m_uid = propertyText(icalcomponent_get_uid(component));
        event.m_summary = propertyText(icalcomponent_get_summary(component));
        events << event;
    }
    return events;
}

std::optional<HVICal> HVICal::eventWithContentsOfFile(const QString& path)
{
    const QList<HVICal> events = eventsWithContentsOfFile(path);
    if (events.isEmpty())
        return std::nullopt;
    return events.first();
}

bool HVICal::locateWithinCalendarsApp(const std::function<bool(const QUrl& url)>& open) const
{
    // Calling an empty std::function would throw, so it is tested first; otherwise the result is
    // whatever `open` reports.
    return open && !m_filePath.isEmpty() && open(QUrl::fromLocalFile(m_filePath));
}

} // namespace hvcore
