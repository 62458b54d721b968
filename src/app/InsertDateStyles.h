#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// The styles of inserted dates and times. A style is one of the named styles
// "short", "medium", "long" and "full", or a QDateTime format pattern
// ("yyyy-MM-dd", "HH:mm"); never a printf format.
namespace app {

// A stored "yyyy-mm-dd" asks for months, not minutes: it reads as "yyyy-MM-dd".
QString normalizedInsertDateStyle(const QString& style);

// Whether the pattern can format a date (or a time): balanced quotes, no
// printf "%", and at least one field of that kind outside quotes.
bool isUsableDatePattern(const QString& pattern);
bool isUsableTimePattern(const QString& pattern);

// The date (or time) of the moment in the style; a style that is neither a
// named style nor a usable pattern gives the medium style.
QString insertDateText(const QDateTime& moment, const QString& style, const QLocale& locale);
QString insertTimeText(const QDateTime& moment, const QString& style, const QLocale& locale);

// The choices of Insert › Date and Insert › Time: the named styles, then a
// few patterns.
QStringList insertDateStyleChoices();
QStringList insertTimeStyleChoices();

} // namespace app
