#pragma once

#include <QStringList>

namespace tavlocore {

// Turns what another program put on the pasteboard into assets.
class TXPasteboardAssetBuilder {
public:
    // The MIME formats whose contents can become assets: files, pictures
    // and text.
    static const QStringList& acceptablePboardTypes();
};

} // namespace tavlocore
