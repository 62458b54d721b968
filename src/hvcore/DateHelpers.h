#pragma once

#include <QDateTime>

namespace hvcore {

// The start of the date's day in local time, as the user's calendar has it;
// an invalid date stays invalid.
QDateTime dateWithNoTime(const QDateTime& date);

} // namespace hvcore
