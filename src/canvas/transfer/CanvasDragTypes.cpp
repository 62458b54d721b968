/*
 * Decides which format a canvas drag counts as and reads its data. The accepted formats form one
 * ordered list, and the first that the drag offers becomes its type, whatever order the drag lists
 * its own in.
 */
#include "canvas/transfer/CanvasDragTypes.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include "tavlocore/library/TXPasteboardAssetBuilder.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <QMimeData>

namespace canvas {

QStringList acceptableDragTypes()
{
    // The order is the priority: a drag with both an asset builder format and a colour is typed by
    // the former.
    QStringList formats = tavlocore::TXPasteboardAssetBuilder::acceptablePboardTypes();
    // Organizer rows, with their package.
    formats.append(mimeFormatForPasteboardType(tavlocore::kTXProjectPackagePboardType));
    formats.append(mimeFormatForPasteboardType(kFigureArchivePasteboardType));
    formats.append(mimeFormatForPasteboardType(tavlocore::kTXBaseJumpTargetPasteboardType));
    formats.append(kColorDragFormat);
    formats.append(kVCardDragFormat);
    formats.append(kLegacyVCardDragFormat);
    return formats;
}

QString availableDragType(const QMimeData& data, const QStringList& formats)
{
    for (const QString& format : formats) {
        if (data.hasFormat(format))
            return format;
    }
    return {};
}

QString availableDragType(const QMimeData& data)
{
    // Built on the first call and kept for later ones.
    static const QStringList formats = acceptableDragTypes();
    return availableDragType(data, formats);
}

bool dragOffersType(const QMimeData& data, const QString& type)
{
    return data.hasFormat(type) || pasteboardHasType(data, type);
}

QByteArray dragDataForType(const QMimeData& data, const QString& type)
{
    // The type's own name wins when the drag carries both forms.
    return data.hasFormat(type) ? data.data(type) : pasteboardDataForType(data, type);
}

bool dragOffersVCard(const QMimeData& data)
{
    return data.hasFormat(kVCardDragFormat) || data.hasFormat(kLegacyVCardDragFormat);
}

QByteArray dragVCardData(const QMimeData& data)
{
    // With neither format present this asks for the legacy one and yields an empty array.
    return data.data(data.hasFormat(kVCardDragFormat) ? kVCardDragFormat : kLegacyVCardDragFormat);
}

} // namespace canvas
