#pragma once

#include <QCborMap>
#include <QDateTime>
#include <QString>

namespace tavlocore {

// A milestone: a named moment of the project that searches can start from
// ("modified>=kickoff"). A value.
class TXTimestamp {
public:
    static TXTimestamp timestampWithNameDate(const QString& name, const QDateTime& date);

    QString name() const { return m_name; }
    QDateTime date() const { return m_date; }
    // The name as a query writes it after a date key: letters, digits, "_"
    // and "-" only, starting with a letter ("M" is put before a name that
    // starts otherwise). Milestones are told apart by it, ignoring case.
    QString metaString() const;
    bool isValid() const { return !metaStringOf(m_name).isEmpty() && m_date.isValid(); }

    static QString metaStringOf(const QString& name);

    bool operator==(const TXTimestamp&) const = default;

private:
    friend class TXTimestampManager;

    QString m_name;
    QDateTime m_date;
    QCborMap m_unknownEntries;
};

} // namespace tavlocore
