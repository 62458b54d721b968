/*
 * Builds CSV text in one growing string. A separator is written before a field, not after it, and
 * endRecord() adds the line end and resets the flag that says a separator is due, so it must be
 * called before the next record's first field.
 */
#include "shelves/export/CSVWriter.h"

#include <utility>

namespace shelves {

CSVWriter::CSVWriter(QChar separator, QString recordEnd)
    : m_separator(separator)
    , m_recordEnd(std::move(recordEnd))
{
}

bool CSVWriter::needsQuoting(const QString& value) const
{
    for (const QChar character : value) {
        if (character == m_separator || character == QLatin1Char('"') || character == QLatin1Char('\r')
            || character == QLatin1Char('\n'))
            return true;
    }
    return false;
}

QString CSVWriter::field(const QString& value, Quoting quoting) const
{
    if (quoting == Quoting::AsNeeded && !needsQuoting(value))
        return value;
    QString quoted = value;
    // Inner quotes are doubled before the outer ones go on: a"b becomes "a""b".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void CSVWriter::addField(const QString& value, Quoting quoting)
{
    // The flag, not the text so far, decides this, so an empty first field still counts: "" then
    // "x" gives ",x".
    if (m_recordStarted)
        m_text += m_separator;
    m_recordStarted = true;
    m_text += field(value, quoting);
}

void CSVWriter::addFields(const QStringList& values, Quoting quoting)
{
    for (const QString& value : values)
        addField(value, quoting);
}

void CSVWriter::endRecord()
{
    m_text += m_recordEnd;
    m_recordStarted = false;
}

void CSVWriter::addRecord(const QStringList& values, Quoting quoting)
{
    addFields(values, quoting);
    endRecord();
}

} // namespace shelves
