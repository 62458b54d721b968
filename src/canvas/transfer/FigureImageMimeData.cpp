/*
 * Offers copied figures as PNG and PDF without drawing them at copy time. setFigures takes a
 * snapshot of the figures and of their asset files; formats and hasFormat announce the pictures as
 * long as that snapshot holds figures, and retrieveData draws a picture on its first request and
 * keeps it for later ones.
 */
#include "canvas/transfer/FigureImageMimeData.h"

#include "canvas/transfer/FigureImages.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"

namespace canvas {

using namespace tavlocore;

FigureImageMimeData::FigureImageMimeData() = default;
FigureImageMimeData::~FigureImageMimeData() = default;

void FigureImageMimeData::setFigures(const TXFigureList& figures, const std::shared_ptr<TXAssetLibrary>& library)
{
    m_figures.clear();
    m_assetFiles.clear();
    m_assetPreviews.clear();
    m_pictures.clear();
    for (const auto& figure : outermostFigures(figures))
        m_figures.push_back(figure->copy());
    // Figures that paint nothing are dropped, which makes offersPictures false, so no empty
    // pictures are announced.
    if (drawnAreaOfFigures(m_figures).isEmpty()) {
        m_figures.clear();
        return;
    }
    // Without a library the pictures are still offered, but the asset lookups made while drawing
    // return empty values.
    if (!library)
        return;
    for (const auto& figure : flattenFigures(m_figures)) {
        const auto* asset = dynamic_cast<const TXAssetFigure*>(figure.get());
        if (!asset || asset->assetUUID().isEmpty() || m_assetFiles.contains(asset->assetUUID()))
            continue;
        if (const auto shown = library->assetWithUUID(asset->assetUUID())) {
            m_assetFiles.insert(asset->assetUUID(), shown->fileURL());
            if (shown->isMermaid())
                m_assetPreviews.insert(asset->assetUUID(), shown->previewImage());
        }
    }
}

QStringList FigureImageMimeData::formats() const
{
    QStringList types = QMimeData::formats();
    if (offersPictures()) {
        for (const QString& type : {kPNGPasteboardType, kPDFPasteboardType})
            if (!types.contains(type))
                types.append(type);
    }
    return types;
}

bool FigureImageMimeData::hasFormat(const QString& mimeType) const
{
    // Has to agree with formats, as the base class knows nothing of pictures that are not drawn
    // yet.
    if (offersPictures() && (mimeType == kPNGPasteboardType || mimeType == kPDFPasteboardType))
        return true;
    return QMimeData::hasFormat(mimeType);
}

QVariant FigureImageMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    const bool picture = mimeType == kPNGPasteboardType || mimeType == kPDFPasteboardType;
    // While figures are held, a drawn picture takes precedence over data stored in the base class
    // under the same type.
    if (!picture || !offersPictures())
        return QMimeData::retrieveData(mimeType, type);
    // Looked up by presence, not by content, so even an empty result is not drawn again.
    if (const auto drawn = m_pictures.constFind(mimeType); drawn != m_pictures.constEnd())
        return drawn.value();
    TXRenderOptions options;
    // The copies belong to no project: their image files were looked up at the copy.
    const QHash<QString, QString> files = m_assetFiles;
    options.assetFilePath = [files](const QString& assetUUID) { return files.value(assetUUID); };
    // Captured by value, so the callbacks do not depend on this object; the hashes are implicitly
    // shared, which keeps the copy cheap.
    const QHash<QString, QImage> previews = m_assetPreviews;
    options.assetPreviewImage = [previews](const QString& assetUUID) { return previews.value(assetUUID); };
    const QByteArray bytes = mimeType == kPNGPasteboardType
                                 ? encodedImage(imageOfFigures(m_figures, true, options), "PNG")
                                 : pdfOfFigures(m_figures, options);
    ++m_drawnPictureCount;
    m_pictures.insert(mimeType, bytes);
    return bytes;
}

} // namespace canvas
