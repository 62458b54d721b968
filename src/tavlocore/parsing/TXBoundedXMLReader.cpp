/*
 * Pulls tokens from a QXmlStreamReader and hands callers element boundaries, and text when asked,
 * while counting depth and refusing what the limits forbid. A recorded error stops every read loop
 * here, so a caller can read until it gets false and check `failed()` once afterwards. `m_depth`
 * rises at each start and falls at each end in both loops, so it stays in step with the stream
 * whichever method moved it.
 */
#include "tavlocore/parsing/TXBoundedXMLReader.h"

#include "tavlocore/parsing/TXParseLimits.h"

#include "platform/Localization.h"

namespace tavlocore {

TXBoundedXMLReader::TXBoundedXMLReader(const QByteArray& data)
    : m_reader(data)
{
}

TXBoundedXMLReader::TXBoundedXMLReader(const QString& text)
    : m_reader(text)
{
}

bool TXBoundedXMLReader::readNextElement()
{
    return readNext(false);
}

bool TXBoundedXMLReader::readNextElementOrText()
{
    return readNext(true);
}

bool TXBoundedXMLReader::readNext(bool withText)
{
    // An error a caller set through `setError` ends the reading here too, before another token is
    // taken.
    while (!failed()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++m_depth > kTXParseMaxXMLDepth) {
                setError(platform::localizedString("The document is nested too deeply."));
                return false;
            }
            return true;
        case QXmlStreamReader::EndElement:
            // Lowered before the caller sees the end: an element whose start was seen at depth 3
            // has its end at depth 2.
            --m_depth;
            return true;
        case QXmlStreamReader::DTD:
            setError(platform::localizedString("The document declares a document type, which is not read."));
            return false;
        case QXmlStreamReader::EntityReference:
            setError(platform::localizedString("The document refers to entities, which are not read."));
            return false;
        // No error is set, which is how a caller tells the end from a failure.
        case QXmlStreamReader::EndDocument:
            return false;
        case QXmlStreamReader::Invalid:
            setError(platform::localizedString("The document is not well-formed XML: %1")
                         .arg(m_reader.errorString()));
            return false;
        case QXmlStreamReader::Characters:
            if (withText)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

QString TXBoundedXMLReader::readElementText()
{
    QString text;
    int inner = 0;
    while (!failed()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            // Text in nested elements is walked over but not kept: "a", a nested element holding
            // "x", then "c" gives "ac".
            if (inner == 0)
                text += m_reader.text();
            if (text.size() > kTXParseMaxItemCharacters) {
                setError(platform::localizedString("A text of the document is too long."));
                break;
            }
        } else if (token == QXmlStreamReader::StartElement) {
            if (++m_depth > kTXParseMaxXMLDepth) {
                setError(platform::localizedString("The document is nested too deeply."));
                break;
            }
            ++inner;
        } else if (token == QXmlStreamReader::EndElement) {
            --m_depth;
            // With `inner` at 0 this is the end of the element itself; otherwise it closes a
            // nested one, taking `inner` from 1 to 0, say.
            if (inner-- == 0)
                break;
        } else if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            setError(platform::localizedString("The document refers to entities, which are not read."));
            break;
        } else if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            setError(platform::localizedString("The document is not well-formed XML: %1").arg(m_reader.errorString()));
            break;
        }
    }
    return text;
}

void TXBoundedXMLReader::skipCurrentElement()
{
    // The reader must stand on a start: from depth 3 the loop runs to depth 2, the element's own
    // end. On an end the depth is already lowered, so the loop would run on to the parent's end.
    const int target = m_depth - 1;
    while (m_depth > target && readNextElement()) {
    }
}

} // namespace tavlocore
