#pragma once

#include <QDateTime>
#include <QString>

namespace organizer {

// Formats a date by a date format pattern ("EEE, MMMM d") or one of the
// style tokens "*SHORT", "*MEDIUM", "*LONG", "*FULL", in the user's
// language; the local time zone.
QString formatDateWithStyleOrFormat(const QDateTime& date, const QString& styleOrFormat);

// The pattern in Qt's date format language.
QString qtDateFormatForPattern(const QString& pattern);

} // namespace organizer
