#pragma once

#include "canvas/transfer/FigureArchive.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QMimeData;

namespace tavlocore {
class TXAssetLibrary;
class TXCollectionFigure;
class TXProject;
} // namespace tavlocore

namespace canvas {

// What a copy takes from the canvas: the selection and where it lies.
struct FigureArchiveSource {
    // The selected figures, back to front. A figure whose container is also
    // listed travels inside its container only.
    tavlocore::TXFigureList figures;
    std::shared_ptr<tavlocore::TXProject> project;
    // The library the figures' assets come from; the project's when unset.
    std::shared_ptr<tavlocore::TXAssetLibrary> library;
    // The collection the selection lies in, if any.
    std::shared_ptr<tavlocore::TXCollectionFigure> collection;
    QImage scribbleImage;
    QRectF scribbleRect;
    // The selection as plain text, for other applications.
    QString plainText;
};

// Puts figures on a pasteboard as the figure archive with its companions.
class FigureArchiveWriter {
public:
    // The archive of the source's figures with the assets they show. An
    // embedded file over the limits travels without its bytes (the paste
    // then reports the asset as not pasted).
    static FigureArchive archiveForSource(const FigureArchiveSource& source, const FigureArchiveLimits& limits = {});

    // Replaces the pasteboard's contents with the archive and its companion
    // types. With no figure and no scribble area nothing is written and the
    // answer is false.
    static bool copyToPasteboard(QMimeData& pasteboard, const FigureArchiveSource& source,
                                 const FigureArchiveLimits& limits = {});
};

} // namespace canvas
