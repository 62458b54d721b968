#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include <cmath>

namespace tavlocore {

namespace {

// Wide enough that no line of a figure's text wraps.
constexpr qreal kUnwrappedWidth = 1.0e6;

// Read from the file's header only, so no picture is decoded.
QSizeF pictureSizeAtPath(const QString& path)
{
    const QSize size = imageFileSize(path);
    return size.isValid() ? QSizeF(size) : QSizeF();
}

} // namespace

QRectF TXAssetFigure::naturalBounds() const
{
    const QPointF origin = bounds().topLeft();
    if (isDisplayingAsTextFigure()) {
        // Laid out as the renderer lays it out, plus a point so that
        // rounding never wraps the widest line.
        const TXLaidOutText laidOut(activeText(), defaultActiveTextAttributes(), kUnwrappedWidth,
                                    TXTextPictures::attachmentFilesOfFigure(*this));
        const double margin = 2 * qMax(0.0, internalMargin());
        const QSizeF text = activeText().isEmpty() ? QSizeF() : laidOut.size();
        const double height = qMax(std::ceil(text.height()) + margin, m_layoutFields->minHeight);
        return constrainBounds(QRectF(origin, QSizeF(std::ceil(text.width()) + margin + 1, height)));
    }
    const auto owned = asset();
    if (isDisplayingAsPreview()) {
        QSizeF picture;
        if (owned && owned->isPDF())
            picture = TXPDFDocuments::shared().pageSizeAtPath(owned->fileURL(), m_rareAssetFields->displayPage);
        else if (owned && owned->hasFile())
            picture = pictureSizeAtPath(owned->fileURL());
        if (!picture.isEmpty())
            return QRectF(origin, picture);
    }
    if (isDisplayingAsIcon() && owned)
        return constrainBounds(QRectF(origin, m_rareAssetFields->iconSize));
    return bounds();
}

void TXAssetFigure::setBounds(const QRectF& bounds)
{
    const QRectF before = this->bounds();
    TXBaseShape::setBounds(bounds);
    if (this->bounds().height() != before.height())
        spaceFiguresBelowAfterHeightChange(before);
}

void TXAssetFigure::updateBounds()
{
    if (!isDisplayingAsTextFigure() || m_layoutFields->freeFormSizing)
        return;
    if (m_layoutFields->autoSizing) {
        setBounds(naturalBounds());
        return;
    }
    // The width stays; the height is what the text takes wrapped in it.
    const QRectF current = bounds();
    const double margin = 2 * qMax(0.0, internalMargin());
    QSizeF text;
    if (!activeText().isEmpty())
        text = TXLaidOutText(activeText(), defaultActiveTextAttributes(), qMax(1.0, current.width() - margin),
                             TXTextPictures::attachmentFilesOfFigure(*this))
                   .size();
    const double height = qMax(std::ceil(text.height()) + margin, m_layoutFields->minHeight);
    setBounds(constrainBounds(QRectF(current.topLeft(), QSizeF(current.width(), height))));
}

} // namespace tavlocore
