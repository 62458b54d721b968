#include "hvcore/DateHelpers.h"

#include <QTimeZone>

namespace hvcore {

QDateTime dateWithNoTime(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    // The day begins later than midnight where a clock change skips it.
    return date.toLocalTime().date().startOfDay(QTimeZone::systemTimeZone());
}

} // namespace hvcore
