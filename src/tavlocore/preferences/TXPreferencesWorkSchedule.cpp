// The global work schedule in the user defaults.
#include "tavlocore/preferences/TXPreferences.h"

#include "tavlocore/tasks/TXWorkSchedule.h"

#include "platform/UserDefaults.h"

namespace tavlocore {

namespace {

// One past the last valid stored time: 1439 stands for 23:59.
constexpr qint64 kMinutesPerDay = 24 * 60;

// Times are kept as whole minutes since midnight, so seconds are lost. A missing key yields the
// fallback's own minute count, which goes through the same conversion.
QTime timeForKey(const QString& key, const QTime& fallback)
{
    const qint64 minutes = platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(
        key, fallback.hour() * 60 + fallback.minute());
    // A number outside 0 to 1439 names no time of day, and the fallback replaces it rather than
    // being clamped to midnight or 23:59.
    if (minutes < 0 || minutes >= kMinutesPerDay)
        return fallback;
    // 510 gives 8 and 30, hence 08:30.
    return QTime(int(minutes / 60), int(minutes % 60));
}

void setTimeForKey(const QTime& time, const QString& key)
{
    if (time.isValid())
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(time.hour() * 60 + time.minute(), key);
}

} // namespace

QList<int> TXPreferences::workDays()
{
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey(kTXPreferencesWorkDays);
    // A missing key or a value of another type gives the standard days; a stored list, even an
    // empty one, is taken as the user's choice.
    if (value.typeId() != QMetaType::QVariantList)
        return TXWorkSchedule().workDays;
    QList<int> days;
    for (const QVariant& day : value.toList())
        days.append(int(day.toLongLong()));
    return TXWorkSchedule::normalizedWorkDays(days);
}

void TXPreferences::setWorkDays(const QList<int>& days)
{
    QVariantList list;
    // Normalized on writing as well as on reading, so both ways hold to the same form.
    for (const int day : TXWorkSchedule::normalizedWorkDays(days))
        list.append(qint64(day));
    platform::UserDefaults::standardUserDefaults().setObjectForKey(list, kTXPreferencesWorkDays);
}

QTime TXPreferences::workStartTime()
{
    return timeForKey(kTXPreferencesWorkStartTime, TXWorkSchedule().workStartTime);
}

void TXPreferences::setWorkStartTime(const QTime& time)
{
    setTimeForKey(time, kTXPreferencesWorkStartTime);
}

QTime TXPreferences::workEndTime()
{
    return timeForKey(kTXPreferencesWorkEndTime, TXWorkSchedule().workEndTime);
}

void TXPreferences::setWorkEndTime(const QTime& time)
{
    setTimeForKey(time, kTXPreferencesWorkEndTime);
}

} // namespace tavlocore
