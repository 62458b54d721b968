/*
 * Gives an asset figure its caption strip and answers questions about a PDF it shows. Showing the
 * caption fills an empty text from the asset's title, measures that text at the figure's width and
 * adds the height below the picture; hiding it takes the strip off again. Both do nothing when the
 * figure can't change or already is as asked. The strip has no stored size: captionBounds works it
 * out from the current text and bounds.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// An empty caption still takes a line.
const QString kCaptionLineSample = QStringLiteral("M");

// The caption's height when nothing limits it: its text at the figure's
// width, with the margins.
double captionHeightOfFigure(const TXAssetFigure& figure)
{
    const double margin = std::max(0.0, figure.internalMargin());
    // A figure narrower than its two margins is still laid out at a width of 1, so the layout
    // never gets a zero or negative width.
    const double width = std::max(1.0, figure.bounds().width() - 2 * margin);
    const TXAttributedString& text = figure.activeText();
    // The sample line is laid out directly, outside the shared cache, so it is never stored as
    // this figure's text.
    const auto laidOut = text.isEmpty() ? std::make_shared<const TXLaidOutText>(TXAttributedString(kCaptionLineSample),
                                                                                figure.defaultActiveTextAttributes(), width)
                                        : TXTextLayoutCache::shared().layoutForFigure(
                                              figure.uuid(), text, figure.defaultActiveTextAttributes(), width,
                                              TXTextPictures::attachmentFilesOfFigure(figure));
    return std::ceil(laidOut->size().height()) + 2 * margin;
}

} // namespace

void TXAssetFigure::setCaptionVisible(bool visible)
{
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::captionVisible, visible, &TXAssetFigure::setCaptionVisible);
}

void TXAssetFigure::enableCaption()
{
    if (m_rareAssetFields->captionVisible || !canChange())
        return;
    if (activeText().isEmpty()) {
        if (const auto shown = asset()) {
            const QString title =
                shown->title().isEmpty() ? QFileInfo(shown->fileName()).completeBaseName() : shown->title();
            if (!title.isEmpty())
                setActiveText(TXAttributedString(title));
        }
    }
    // Measured after the title has gone in, since the height depends on the text. With a figure
    // 200 high and a strip of 30 the bounds become 230 high.
    const double strip = captionHeightOfFigure(*this);
    setCaptionVisible(true);
    // The picture keeps its room; the strip comes below it.
    setBounds(bounds().adjusted(0, 0, 0, strip));
}

void TXAssetFigure::clearCaption()
{
    if (!m_rareAssetFields->captionVisible || !canChange())
        return;
    // Read before the bounds shrink, as the strip is capped at half the current height. At 230
    // high with a caption of 30 it is min(30, 115) = 30, and the figure goes back to 200.
    const double strip = captionBounds().height();
    setCaptionVisible(false);
    const QRectF current = bounds();
    if (current.height() - strip >= 1)
        setBounds(current.adjusted(0, 0, 0, -strip));
}

QRectF TXAssetFigure::captionBounds() const
{
    const QRectF figure = bounds();
    // A long caption takes at most the lower half, so the picture keeps at least the upper one.
    const double height = std::min(captionHeightOfFigure(*this), figure.height() / 2);
    return QRectF(figure.left(), figure.bottom() - height, figure.width(), height);
}

void TXAssetFigure::setSecondaryAssetUUID(const QString& uuid)
{
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::secondaryAssetUUID, uuid, &TXAssetFigure::setSecondaryAssetUUID);
}

bool TXAssetFigure::isPDFDocument() const
{
    const auto shown = asset();
    return shown && shown->isPDF();
}

void TXAssetFigure::setDisplayPage(int page)
{
    // Pages count from 1, so 0 and negative numbers become 1.
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::displayPage, std::max(1, page), &TXAssetFigure::setDisplayPage);
}

int TXAssetFigure::numberOfPages() const
{
    const auto shown = asset();
    if (!shown || !shown->isPDF())
        return 1;
    // A count of 0 or less becomes 1, the same answer as for a figure without a PDF.
    return std::max(1, TXPDFDocuments::shared().numberOfPagesAtPath(shown->fileURL()));
}

} // namespace tavlocore
