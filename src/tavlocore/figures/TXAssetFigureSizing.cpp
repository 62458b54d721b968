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

// The share of the bounds, kept in proportion about their centre, that
// lies inside the outline; 1 for an outline that holds no such rectangle
// (an open one), so nothing grows without end.
double shareInsideOutline(const QPainterPath& outline, const QRectF& bounds)
{
    const auto fits = [&](double share) {
        QRectF inner(0, 0, bounds.width() * share, bounds.height() * share);
        inner.moveCenter(bounds.center());
        return outline.contains(inner);
    };
    constexpr double kSmallest = 0.2;
    if (bounds.isEmpty() || fits(1.0) || !fits(kSmallest))
        return 1.0;
    double low = kSmallest;
    double high = 1.0;
    for (int step = 0; step < 8; ++step) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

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
        const TXAttributedString shown = isEditing() ? activeText() : textWithInlineMetaAsShown();
        const TXLaidOutText laidOut(shown, defaultActiveTextAttributes(), kUnwrappedWidth,
                                    TXTextPictures::attachmentFilesOfFigure(*this));
        const double margin = 2 * qMax(0.0, internalMargin());
        const QSizeF text = shown.isEmpty() ? QSizeF() : laidOut.size();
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

bool TXAssetFigure::inflatesToAvoidClipping() const
{
    return m_rareAssetFields->autoInflateToAvoidClipping && canToggleAutoInflateBoundsToAvoidClipping();
}

QRectF TXAssetFigure::textBounds() const
{
    QRectF area = bounds();
    if (inflatesToAvoidClipping()) {
        const double share = shareInsideOutline(fillBezierPath(), area);
        QRectF inner(0, 0, area.width() * share, area.height() * share);
        inner.moveCenter(area.center());
        area = inner;
    }
    const double margin = qMax(0.0, internalMargin());
    return area.adjusted(margin, margin, -margin, -margin);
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
    // The frame holds the text as drawn; the editor's, while it is edited.
    const TXAttributedString shown = isEditing() ? activeText() : textWithInlineMetaAsShown();
    QSizeF text;
    if (!shown.isEmpty())
        text = TXLaidOutText(shown, defaultActiveTextAttributes(), qMax(1.0, current.width() - margin),
                             TXTextPictures::attachmentFilesOfFigure(*this))
                   .size();
    const double height = qMax(std::ceil(text.height()) + margin, m_layoutFields->minHeight);
    QRectF grown(current.topLeft(), QSizeF(current.width(), height));
    if (inflatesToAvoidClipping() && !shown.isEmpty()) {
        // Taller until the text, laid out in the part inside the outline,
        // fits there; a few rounds settle it, as the part follows the shape.
        const TXShapeShifter* shifter = shapeShifter();
        const double corner = canCornerRadiusBeChanged() ? cornerRadius() : 0;
        for (int round = 0; round < 8; ++round) {
            const double share = shareInsideOutline(shifter->bezierPathWithBounds(grown, corner), grown);
            const double width = qMax(1.0, current.width() * share - margin);
            const QSizeF inside = TXLaidOutText(shown, defaultActiveTextAttributes(), width,
                                                TXTextPictures::attachmentFilesOfFigure(*this))
                                      .size();
            const double needed = (std::ceil(inside.height()) + margin) / share;
            if (needed <= grown.height() + 0.5)
                break;
            grown.setHeight(needed);
        }
    }
    setBounds(constrainBounds(grown));
}

} // namespace tavlocore
