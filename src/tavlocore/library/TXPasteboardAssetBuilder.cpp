#include "tavlocore/library/TXPasteboardAssetBuilder.h"

namespace tavlocore {

QStringList TXPasteboardAssetBuilder::acceptablePboardTypes()
{
    // Qt offers a picture under its own format as well as PNG; browsers
    // drag a picture as its HTML too.
    return {QStringLiteral("text/uri-list"), QStringLiteral("image/png"), QStringLiteral("application/x-qt-image"),
            QStringLiteral("text/plain"), QStringLiteral("text/html")};
}

} // namespace tavlocore
