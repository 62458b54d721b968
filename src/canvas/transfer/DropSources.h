#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QMimeData;

namespace tavlocore {
class TXAsset;
class TXAssetLibrary;
} // namespace tavlocore

namespace canvas {

// What the canvas's drop makes of data that comes from particular sources.

struct DroppedContact {
    // The drag held several cards; the user was told, and nothing is dropped.
    bool refused = false;
    // The card as a ".vcf" file named after the person, moved into the
    // library; null for a card without a name or one that could not be written.
    std::shared_ptr<tavlocore::TXAsset> asset;
};
DroppedContact assetForDroppedContact(tavlocore::TXAssetLibrary& library, const QByteArray& vCard);

// integer: which address a picture dragged from a browser keeps: 0 the
// page's (the picture's own when that is an image file), 1 the page's, else
// the picture's, 2 the picture's, else the page's; other values none.
inline const QString kTXPreferencesIdeaspaceDragImageURLAction = QStringLiteral("Ideaspace Drag Image URL Action");

// A picture dragged from a browser takes the page's title and, as
// kTXPreferencesIdeaspaceDragImageURLAction says, the page's or the
// picture's address. Nothing changes for other drags.
void takeBrowserImageSourceFromDrag(tavlocore::TXAsset& asset, const QMimeData& data);

} // namespace canvas
