#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/render/TXRenderOptions.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <functional>

namespace tavlocore {

class TXBaseDrawing;

// One idea space to picture, handed to a thread of its own: the encoded
// drawing is that thread's own copy, so rendering never touches the model.
struct TXPreviewRenderRequest {
    QString assetUUID;
    bool thumbnailOnly = false;
    QByteArray encodedDrawing;
    // The files of the assets that image figures show, by asset UUID. Called
    // on the rendering thread once per drawing; it must answer from data of
    // its own or from the main thread. Null: images are drawn empty.
    std::function<QHash<QString, QString>(const QSet<QString>& assetUUIDs)> assetFiles;
    // The rendered pictures of the diagram assets among them, asked the same way.
    std::function<QHash<QString, QImage>(const QSet<QString>& assetUUIDs)> assetPreviewImages;
};

struct TXPreviewRenderResult {
    // Empty for a thumbnail-only request.
    QByteArray previewPNG;
    QByteArray thumbnailPNG;
    // Set when the drawing could not be decoded; no picture then.
    TXError error;
    // The rendering thread's own measure, for logs and benchmarks.
    double renderSeconds = 0;
};

// Pictures of idea spaces through the shared figure renderer. Stateless;
// any thread.
class TXPreviewRenderer {
public:
    static TXPreviewRenderResult render(const TXPreviewRenderRequest& request);
    // The whole drawing fitted into a square of `longestSide` pixels, never
    // enlarged: background and every visible layer, without grid or flags.
    static QImage imageOfDrawing(const TXBaseDrawing& drawing, int longestSide, const TXRenderOptions& options);
    // The asset UUIDs the drawing's figures show, children included.
    static QSet<QString> assetUUIDsShownInDrawing(const TXBaseDrawing& drawing);
};

} // namespace tavlocore
