#pragma once

#include <QString>
#include <QXmlStreamReader>

namespace tavlocore {

// XML from outside, read as a stream within the parse limits: a document
// type declaration or an entity reference (other than the predefined and
// character ones) fails the read, as does nesting deeper than the XML
// limit.
class TXBoundedXMLReader {
public:
    explicit TXBoundedXMLReader(const QByteArray& data);
    explicit TXBoundedXMLReader(const QString& text);

    // The next start or end element, or false at the end or on failure
    // (then `error` tells which).
    bool readNextElement();
    // The same, stopping also on text between elements.
    bool readNextElementOrText();
    bool isCharacters() const { return m_reader.isCharacters(); }
    QStringView text() const { return m_reader.text(); }
    bool isStartElement() const { return m_reader.isStartElement(); }
    bool isEndElement() const { return m_reader.isEndElement(); }
    QStringView name() const { return m_reader.name(); }
    QString attribute(const QString& name) const { return m_reader.attributes().value(name).toString(); }
    bool hasAttribute(const QString& name) const { return m_reader.attributes().hasAttribute(name); }
    // The text up to the element's end (the element's text only); the
    // reader then stands on that end.
    QString readElementText();
    // Skips the element the reader stands on, with what it holds.
    void skipCurrentElement();
    int depth() const { return m_depth; }

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    void setError(const QString& error)
    {
        if (m_error.isEmpty())
            m_error = error;
    }

private:
    bool readNext(bool withText);

    QXmlStreamReader m_reader;
    int m_depth = 0;
    QString m_error;
};

} // namespace tavlocore
