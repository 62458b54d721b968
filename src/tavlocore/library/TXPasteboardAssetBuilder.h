#pragma once

#include <QStringList>

namespace tavlocore {

// What a paste or a drop turns into new figures of the project besides
// figure archives and jump targets.
class TXPasteboardAssetBuilder {
public:
    // The MIME formats: file lists and pictures, which become assets, plain
    // text, which becomes a text figure, and the HTML a browser drags along.
    static QStringList acceptablePboardTypes();
};

} // namespace tavlocore
