/*
 * Builds milestones with trimmed names and UTC dates, and derives the written name that tells them
 * apart.
 */
#include "tavlocore/meta/TXTimestamp.h"

namespace tavlocore {

TXTimestamp TXTimestamp::timestampWithNameDate(const QString& name, const QDateTime& date)
{
    TXTimestamp timestamp;
    timestamp.m_name = name.trimmed();
    timestamp.m_date = date.isValid() ? date.toUTC() : QDateTime();
    return timestamp;
}

QString TXTimestamp::metaStringOf(const QString& name)
{
    QString result;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            result.append(c);
    }
    // "3rd draft!" becomes "M3rddraft"; a name without usable characters stays empty, which makes
    // the milestone invalid.
    if (!result.isEmpty() && !result.at(0).isLetter())
        result.prepend(QLatin1Char('M'));
    return result;
}

QString TXTimestamp::metaString() const
{
    return metaStringOf(m_name);
}

} // namespace tavlocore
