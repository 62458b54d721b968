/*
 * Reads and writes pasteboard entries in a QMimeData, with each type name turned into a MIME
 * format by the prefix "application/x-". Data, UTF-8 strings and markers share that one mapping,
 * so readers find what writers stored.
 */
#include "canvas/transfer/FigureArchiveTypes.h"

#include <QMimeData>

namespace canvas {

QString mimeFormatForPasteboardType(const QString& type)
{
    return QStringLiteral("application/x-") + type;
}

bool pasteboardHasType(const QMimeData& pasteboard, const QString& type)
{
    return pasteboard.hasFormat(mimeFormatForPasteboardType(type));
}

QByteArray pasteboardDataForType(const QMimeData& pasteboard, const QString& type)
{
    return pasteboard.data(mimeFormatForPasteboardType(type));
}

QString pasteboardStringForType(const QMimeData& pasteboard, const QString& type)
{
    return QString::fromUtf8(pasteboardDataForType(pasteboard, type));
}

void setPasteboardDataForType(QMimeData& pasteboard, const QByteArray& data, const QString& type)
{
    pasteboard.setData(mimeFormatForPasteboardType(type), data);
}

void setPasteboardStringForType(QMimeData& pasteboard, const QString& string, const QString& type)
{
    setPasteboardDataForType(pasteboard, string.toUtf8(), type);
}

// The entry carries no bytes; pasteboardHasType still finds it because it asks for the format, not
// the data.
void addPasteboardMarker(QMimeData& pasteboard, const QString& type)
{
    setPasteboardDataForType(pasteboard, QByteArray(), type);
}

} // namespace canvas
