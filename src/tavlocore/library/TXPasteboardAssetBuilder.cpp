#include "tavlocore/library/TXPasteboardAssetBuilder.h"

namespace tavlocore {

const QStringList& TXPasteboardAssetBuilder::acceptablePboardTypes()
{
    static const QStringList types = {
        QStringLiteral("text/uri-list"), QStringLiteral("application/x-qt-image"), QStringLiteral("image/png"),
        QStringLiteral("image/jpeg"),    QStringLiteral("image/tiff"),             QStringLiteral("text/plain"),
    };
    return types;
}

} // namespace tavlocore
