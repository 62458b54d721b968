/*
 * Reads what a copy records beside its figures: lists of UUIDs, and the location of the project it
 * came from. A list is accepted whole or not at all.
 */
#include "canvas/transfer/PasteboardUUIDList.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include "platform/PropertyList.h"

#include <QMimeData>
#include <QUuid>

namespace canvas {

std::optional<QStringList> uuidListFromPasteboard(const QMimeData& pasteboard, const QString& type)
{
    if (!pasteboardHasType(pasteboard, type))
        return std::nullopt;
    const QByteArray data = pasteboardDataForType(pasteboard, type);
    if (data.isEmpty() || data.size() > kMaxPasteboardUUIDListBytes)
        return std::nullopt;
    const QVariant value = platform::propertyListFromData(data);
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList uuids;
    for (const QVariant& element : value.toList()) {
        // A nil UUID is rejected along with malformed strings, since isNull() is true for both.
        if (element.typeId() != QMetaType::QString || QUuid::fromString(element.toString()).isNull())
            return std::nullopt;
        uuids.append(element.toString());
    }
    // An empty array also gets here and gives an empty list, which callers can tell from no list.
    return uuids;
}

bool pasteboardComesFromProjectAt(const QMimeData& pasteboard, const QString& location)
{
    return !location.isEmpty() && pasteboardHasType(pasteboard, kProjectPathPasteboardType)
        && pasteboardStringForType(pasteboard, kProjectPathPasteboardType) == location;
}

} // namespace canvas
