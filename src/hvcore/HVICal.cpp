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

QString propertyText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

std::optional<HVICal> HVICal::eventWithContentsOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumFileSize)
        return std::nullopt;
    const QByteArray data = file.read(kMaximumFileSize + 1);
    if (data.isEmpty() || data.size() > kMaximumFileSize || data.contains('\0') || !platform::iCalendarNestsWithinBound(data, kMaximumNesting))
        return std::nullopt;

    // A damaged file is an answer of none, never the end of the program.
    icalerror_set_errors_are_fatal(0);
    const std::unique_ptr<icalcomponent, ComponentRelease> root(icalparser_parse_string(data.constData()));
    if (!root)
        return std::nullopt;
    icalcomponent* event = icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT
                               ? root.get()
                               : icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
    if (!event)
        return std::nullopt;
    HVICal calendar;
    calendar.m_filePath = path;
    calendar.m_uid = propertyText(icalcomponent_get_uid(event));
    calendar.m_summary = propertyText(icalcomponent_get_summary(event));
    return calendar;
}

bool HVICal::locateWithinCalendarsApp(const std::function<bool(const QUrl& url)>& open) const
{
    return open && !m_filePath.isEmpty() && open(QUrl::fromLocalFile(m_filePath));
}

} // namespace hvcore
