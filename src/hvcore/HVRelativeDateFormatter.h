#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {
class Clock;
}

namespace hvcore {

// Dates as people say them: "Today", "Yesterday" and "Tomorrow" in place of
// the date when they are near, the rest in the locale's date form; the time
// follows in the locale's form.
class HVRelativeDateFormatter {
public:
    enum class Style { None, Short, Long };

    HVRelativeDateFormatter() = default;
    HVRelativeDateFormatter(Style dateStyle, Style timeStyle) : m_dateStyle(dateStyle), m_timeStyle(timeStyle) {}

    Style dateStyle() const { return m_dateStyle; }
    void setDateStyle(Style style) { m_dateStyle = style; }
    Style timeStyle() const { return m_timeStyle; }
    void setTimeStyle(Style style) { m_timeStyle = style; }
    // On unless turned off: the day words for yesterday, today and tomorrow.
    bool doesRelativeDateFormatting() const { return m_relative; }
    void setDoesRelativeDateFormatting(bool relative) { m_relative = relative; }
    // The system locale unless set.
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale) { m_locale = locale; }
    // Today from the clock as milliseconds since the epoch (tests); null: the wall clock.
    void setClock(const platform::Clock* clock) { m_clock = clock; }
    // Today's local date fixed for a batch formatted at one instant, which
    // spares each date the clock's zone conversion; invalid: the clock's.
    void setToday(const QDate& localToday) { m_today = localToday; }

    // The date in local time; empty for an invalid date or when both styles are None.
    QString stringFromDate(const QDateTime& date) const;

private:
    Style m_dateStyle = Style::Short;
    Style m_timeStyle = Style::None;
    bool m_relative = true;
    QLocale m_locale = QLocale::system();
    const platform::Clock* m_clock = nullptr;
    QDate m_today;
};

} // namespace hvcore
