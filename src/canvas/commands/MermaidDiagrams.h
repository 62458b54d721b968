#pragma once

#include "tavlocore/library/TXAsset.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {
class TXAssetFigure;
class TXBaseDrawing;
} // namespace tavlocore

namespace canvas {

// Keeps the preview of every Mermaid asset shown on a canvas in step with
// the asset's file: the text is rendered off-screen by hvcore::Mermaid into
// a picture that becomes the asset's preview image, again whenever the file
// changes. The picture carries the digest of the text and the width cap it
// was drawn from, so an unchanged diagram is not drawn again. Pictures are
// bookkeeping of the project (no undo, no edit). Main thread only.
class MermaidDiagrams : public QObject {
    Q_OBJECT
public:
    static MermaidDiagrams& shared();

    // Pixels of the picture a point of the figure.
    static constexpr double kPictureScale = 2.0;
    // The longest text rendered, in bytes.
    static constexpr qint64 kMaximumSourceSize = 1 << 20;

    // Renders the asset's text unless its preview already shows it at that
    // cap (any, with `force`); 0 caps nothing. When `exactSize` is set, the
    // figures of the asset take the rendering's size, not only its
    // proportions. Nothing happens for an asset that is no diagram.
    void renderAssetMaxWidth(const std::shared_ptr<tavlocore::TXAsset>& asset, double maxWidth, bool force,
                             bool exactSize = false);
    // Watches the files of the drawing's diagram figures and brings their
    // previews up to date.
    void refreshFiguresOfDrawing(const tavlocore::TXBaseDrawing& drawing);
    void watchAsset(const std::shared_ptr<tavlocore::TXAsset>& asset);

    // A figure made for an asset before its first rendering takes that
    // rendering's size; asked once per figure.
    void figureAwaitsItsRendering(const std::shared_ptr<tavlocore::TXAssetFigure>& figure);
    bool takeFigureAwaitingRendering(const tavlocore::TXAssetFigure& figure);

    // The size in points of the asset's rendered picture; empty without one.
    static QSizeF renderedSizeOfAsset(const tavlocore::TXAsset& asset);
    // The width cap of the asset's picture (0 for none) and the digest of the
    // text it shows (empty without a picture).
    static double maxWidthOfPreview(const tavlocore::TXAsset& asset);
    static QString sourceDigestOfPreview(const tavlocore::TXAsset& asset);
    // The asset's text; empty when it cannot be read or is too long.
    static std::optional<QString> sourceOfAsset(const tavlocore::TXAsset& asset);

    // Tests hand a change to the watcher directly.
    void fileChanged(const QString& path);
    // Renderings asked for and not answered yet.
    int renderingsUnderWay() const { return int(m_underWay.size()); }

signals:
    // The asset's preview shows its text now; the size is the picture's in
    // points.
    void previewRendered(const QString& assetUUID, const QSizeF& size, bool exactSize);

private:
    MermaidDiagrams();
    void rendered(const std::weak_ptr<tavlocore::TXAsset>& asset, const QString& key, const QString& digest,
                  double maxWidth, bool exactSize, const QByteArray& pdf, const QString& error);

    QFileSystemWatcher m_watcher;
    QHash<QString, std::vector<std::weak_ptr<tavlocore::TXAsset>>> m_watched;
    // Asset UUID, digest and cap of each rendering under way.
    QSet<QString> m_underWay;
    std::vector<std::weak_ptr<tavlocore::TXAssetFigure>> m_awaiting;
};

} // namespace canvas
