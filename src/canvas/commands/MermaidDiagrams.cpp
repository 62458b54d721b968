/*
 * Turns the text files of Mermaid assets into PNG previews and draws them again when the files
 * change. Requests from a drawing refresh, the file watcher or a direct caller meet in
 * renderAssetMaxWidth, which skips work already done or under way and passes the rest to the web
 * engine. The answer arrives in rendered, which stores the picture and emits previewRendered. What
 * a picture was drawn from is kept in the picture's own text keys, so that no separate record is
 * needed. Assets and figures are held weakly between calls, so waiting for a rendering or a file
 * change does not keep them alive.
 */
#include "canvas/commands/MermaidDiagrams.h"

#include "canvas/transfer/FigureImages.h"

#include "hvcore/Digest.h"
#include "hvcore/WebParts.h"
#include "platform/Log.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/render/TXPDFPages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kLogTag = QStringLiteral("Mermaid");
// Text keys of the picture: what it was drawn from.
const QString kSourceDigestKey = QStringLiteral("Tavlo Mermaid Source SHA-256");
const QString kMaxWidthKey = QStringLiteral("Tavlo Mermaid Max Width");

// The PDF is in points, 3/4 of a CSS pixel; the picture has kPictureScale
// pixels a CSS pixel, which is a point of the canvas.
constexpr double kPDFToPictureScale = MermaidDiagrams::kPictureScale * 96.0 / 72.0;

// Asset "A" with digest "D" and cap 400 gives "A|D|400". Changed text or another cap gives another
// key, so such a request is not taken for one already under way.
QString keyOf(const QString& assetUUID, const QString& digest, double maxWidth)
{
    return QStringLiteral("%1|%2|%3").arg(assetUUID, digest).arg(maxWidth);
}

} // namespace

MermaidDiagrams& MermaidDiagrams::shared()
{
    // Goes with the application, which may end before the program does.
    static QPointer<MermaidDiagrams> diagrams;
    // The QPointer becomes null when the application deletes its child object, so a later call
    // makes a new instance instead of returning a dangling one.
    if (!diagrams)
        diagrams = new MermaidDiagrams;
    return *diagrams;
}

MermaidDiagrams::MermaidDiagrams()
    : QObject(QCoreApplication::instance())
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &MermaidDiagrams::fileChanged);
}

std::optional<QString> MermaidDiagrams::sourceOfAsset(const TXAsset& asset)
{
    const QString path = asset.fileURL();
    const QFileInfo info(path);
    // Only regular files: a pipe would stall the canvas.
    if (path.isEmpty() || !info.isFile() || info.size() > kMaximumSourceSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Bounded a second time, so a file that grows after the size check still yields at most
    // 1,048,576 bytes.
    return QString::fromUtf8(file.read(kMaximumSourceSize));
}

QSizeF MermaidDiagrams::renderedSizeOfAsset(const TXAsset& asset)
{
    // A picture of 800 by 600 pixels gives 400 by 300 points at two pixels a point.
    const QImage picture = asset.isMermaid() ? asset.previewImage() : QImage();
    return picture.isNull() ? QSizeF() : QSizeF(picture.size()) / kPictureScale;
}

double MermaidDiagrams::maxWidthOfPreview(const TXAsset& asset)
{
    const QImage picture = asset.previewImage();
    return picture.isNull() ? 0.0 : picture.text(kMaxWidthKey).toDouble();
}

QString MermaidDiagrams::sourceDigestOfPreview(const TXAsset& asset)
{
    const QImage picture = asset.previewImage();
    return picture.isNull() ? QString() : picture.text(kSourceDigestKey);
}

void MermaidDiagrams::renderAssetMaxWidth(const std::shared_ptr<TXAsset>& asset, double maxWidth, bool force,
                                          bool exactSize)
{
    // A read-only project keeps no picture, so none is drawn for it.
    const auto library = asset ? asset->library() : nullptr;
    if (!asset || !asset->isMermaid() || !library || library->isReadOnly())
        return;
    const std::optional<QString> source = sourceOfAsset(*asset);
    if (!source) {
        platform::logLine(kLogTag, QStringLiteral("The diagram %1 cannot be read").arg(asset->fileURL()));
        return;
    }
    // NaN, infinity, zero and negative widths all become 0, so they share one key and compare
    // equal to a stored cap of 0.
    const double cap = std::isfinite(maxWidth) && maxWidth > 0 ? maxWidth : 0.0;
    const QString digest = hvcore::SHA256AsHexString(source->toUtf8());
    // A preview without a stored digest gives an empty string, which never equals a SHA-256 in
    // hex, so it is drawn.
    if (!force && sourceDigestOfPreview(*asset) == digest && maxWidthOfPreview(*asset) == cap)
        return;
    const QString key = keyOf(asset->uuid(), digest, cap);
    if (m_underWay.contains(key))
        return;
    hvcore::WebParts* web = hvcore::webParts();
    if (!web) {
        platform::logLine(kLogTag, QStringLiteral("The diagram %1 was not rendered: no web engine").arg(asset->title()));
        return;
    }
    // Entered before the engine is called, so that the answer finds the key to remove even if it
    // comes at once.
    m_underWay.insert(key);
    const std::weak_ptr<TXAsset> weak = asset;
    QPointer<MermaidDiagrams> self(this);
    web->renderDiagram(
        *source, cap, [self, weak, key, digest, cap, exactSize](const QByteArray& pdf, const QSizeF&, const QString& error) {
            if (self)
                self->rendered(weak, key, digest, cap, exactSize, pdf, error);
        });
}

void MermaidDiagrams::rendered(const std::weak_ptr<TXAsset>& weak, const QString& key, const QString& digest,
                               double maxWidth, bool exactSize, const QByteArray& pdf, const QString& error)
{
    // Comes before every early return: a key left behind would block all later requests for the
    // same text and cap.
    m_underWay.remove(key);
    const auto asset = weak.lock();
    if (!asset)
        return;
    if (!error.isEmpty()) {
        platform::logLine(kLogTag, QStringLiteral("The diagram %1 was not rendered: %2").arg(asset->title(), error));
        return;
    }
    // The scale is 2 * 96 / 72, about 2.67: a page 300 points wide becomes 800 pixels, shown as
    // 400 points on the canvas.
    QImage picture = imageOfFirstPDFPage(pdf, kPDFToPictureScale);
    if (picture.isNull()) {
        platform::logLine(kLogTag, QStringLiteral("The diagram %1 gave no picture").arg(asset->title()));
        return;
    }
    // Both texts must be set before the picture is encoded, since they travel inside the PNG and
    // are read back from the preview.
    picture.setText(kSourceDigestKey, digest);
    picture.setText(kMaxWidthKey, QString::number(maxWidth));
    asset->storePreviewImages(encodedImage(picture, "PNG"), QByteArray(), asset->previewChangeCount());
    // The project may have become read-only, or closed, meanwhile.
    if (sourceDigestOfPreview(*asset) != digest)
        return;
    emit previewRendered(asset->uuid(), QSizeF(picture.size()) / kPictureScale, exactSize);
}

void MermaidDiagrams::refreshFiguresOfDrawing(const TXBaseDrawing& drawing)
{
    // Several figures may show one asset; it is watched and checked once per refresh.
    QSet<QString> seen;
    for (const auto& figure : flattenFigures(drawing.figures())) {
        const auto shown = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        const auto asset = shown ? shown->asset() : nullptr;
        if (!asset || !asset->isMermaid() || seen.contains(asset->uuid()))
            continue;
        seen.insert(asset->uuid());
        watchAsset(asset);
        // Passes the cap of the present picture, so a refresh keeps the width chosen earlier.
        renderAssetMaxWidth(asset, maxWidthOfPreview(*asset), false);
    }
}

void MermaidDiagrams::watchAsset(const std::shared_ptr<TXAsset>& asset)
{
    const QString path = asset ? asset->fileURL() : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // One path can serve several assets, so each entry is a list; the lookup creates it when the
    // path is new.
    auto& assets = m_watched[path];
    const bool known = std::any_of(assets.begin(), assets.end(),
                                   [&](const std::weak_ptr<TXAsset>& weak) { return weak.lock() == asset; });
    if (!known)
        assets.push_back(asset);
    if (!m_watcher.files().contains(path))
        m_watcher.addPath(path);
}

void MermaidDiagrams::fileChanged(const QString& path)
{
    const auto found = m_watched.find(path);
    if (found == m_watched.end())
        return;
    // Living assets are collected before the entry is erased, because watchAsset below inserts
    // into m_watched and may not do so while its entry is being walked.
    std::vector<std::shared_ptr<TXAsset>> assets;
    for (const auto& weak : found.value()) {
        if (auto asset = weak.lock())
            assets.push_back(std::move(asset));
    }
    m_watched.erase(found);
    m_watcher.removePath(path);
    // Each is watched where its file lies now: an editor that saves by
    // renaming leaves the watch on the old file, and a save moves staged
    // files into the package.
    for (const auto& asset : assets) {
        watchAsset(asset);
        renderAssetMaxWidth(asset, maxWidthOfPreview(*asset), false);
    }
}

void MermaidDiagrams::figureAwaitsItsRendering(const std::shared_ptr<TXAssetFigure>& figure)
{
    // Figures that were deleted before their rendering came are cleared out whenever another is
    // registered.
    std::erase_if(m_awaiting, [](const auto& weak) { return weak.expired(); });
    if (figure)
        m_awaiting.push_back(figure);
}

bool MermaidDiagrams::takeFigureAwaitingRendering(const TXAssetFigure& figure)
{
    // Compares addresses; an expired entry locks to null and cannot match.
    const auto found = std::find_if(m_awaiting.begin(), m_awaiting.end(),
                                    [&](const auto& weak) { return weak.lock().get() == &figure; });
    if (found == m_awaiting.end())
        return false;
    // Erasing the entry lets one registration answer true only once, so later renderings do not
    // count as the figure's first.
    m_awaiting.erase(found);
    return true;
}

} // namespace canvas
