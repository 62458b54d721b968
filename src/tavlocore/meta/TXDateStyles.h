#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

namespace tavlocore {

// The four named styles of dates and times shown to people.
enum class TXDateStyle { Short, Medium, Long, Full };

// "short", "medium", "long" or "full"; none for any other text.
std::optional<TXDateStyle> dateStyleNamed(const QString& name);

// The locale's date in the style: short its short format, medium and long
// its long format without the weekday (medium with abbreviated months),
// full its long format.
QString formattedDateWithStyle(const QDate& date, TXDateStyle style, const QLocale& locale);
// Short is the locale's short time; the others its long time without the
// zone, which a time alone does not have.
QString formattedTimeWithStyle(const QTime& time, TXDateStyle style, const QLocale& locale);

} // namespace tavlocore
