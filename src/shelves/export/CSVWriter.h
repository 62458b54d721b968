#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace shelves {

// Comma-separated text as RFC 4180 reads it, built record by record. A
// field holding the separator, a double quote, a carriage return or a line
// feed is always put between double quotes with its own quotes doubled;
// other fields are quoted only when asked. Records end with the given
// line end (a line feed unless told), the last one included.
class CSVWriter {
public:
    enum class Quoting {
        // Quoted only when the value needs it.
        AsNeeded,
        // Quoted whatever it holds; an empty value gives "".
        Always,
    };

    explicit CSVWriter(QChar separator = QLatin1Char(','), QString recordEnd = QStringLiteral("\n"));

    void addField(const QString& value, Quoting quoting = Quoting::AsNeeded);
    void addFields(const QStringList& values, Quoting quoting = Quoting::AsNeeded);
    // Ends the record being written; a record without fields is one empty
    // field.
    void endRecord();
    void addRecord(const QStringList& values, Quoting quoting = Quoting::AsNeeded);

    const QString& text() const { return m_text; }
    QChar separator() const { return m_separator; }

    bool needsQuoting(const QString& value) const;
    // The value as one field of this writer's text.
    QString field(const QString& value, Quoting quoting = Quoting::AsNeeded) const;

private:
    QChar m_separator;
    QString m_recordEnd;
    QString m_text;
    bool m_recordStarted = false;
};

} // namespace shelves
