// Where a figure's flags go, its decoration picture, and where its progress
// comes from.
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/render/TXImageFiles.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace tavlocore {

void TXBaseFigure::setFlagLocation(int location)
{
    if (!isFlagLocation(location))
        return;
    changeSharedValue(m_rare, &TXBaseFigureRareFields::flagLocation, location, &TXBaseFigure::setFlagLocation);
}

void TXBaseFigure::setCheckboxFlagOnLeft(bool onLeft)
{
    changeSharedValue(m_rare, &TXBaseFigureRareFields::checkboxFlagOnLeft, onLeft, &TXBaseFigure::setCheckboxFlagOnLeft);
}

bool TXBaseFigure::canShapeEncloseAdornments() const
{
    switch (kind()) {
    case TXFigureKind::Shape:
    case TXFigureKind::Asset:
    case TXFigureKind::Text:
    case TXFigureKind::Image:
        return true;
    default:
        // Lines have no inside, groups and collections are filled by what
        // they hold.
        return false;
    }
}

void TXBaseFigure::setShapeEnclosesAdornments(bool encloses)
{
    changeSharedValue(m_rare, &TXBaseFigureRareFields::shapeEnclosesAdornments, encloses,
                      &TXBaseFigure::setShapeEnclosesAdornments);
}

void TXBaseFigure::setDecorationImage(const QImage& image)
{
    QImage kept = image;
    if (!kept.isNull() && std::max(kept.width(), kept.height()) > kTXMaximumDecorationImageSide)
        kept = kept.scaled(kTXMaximumDecorationImageSide, kTXMaximumDecorationImageSide, Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    changeSharedValue(m_rare, &TXBaseFigureRareFields::decorationImage, kept, &TXBaseFigure::setDecorationImage);
}

QByteArray TXBaseFigure::decorationImageData(const QImage& image)
{
    QByteArray data;
    if (image.isNull())
        return data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QImage TXBaseFigure::decorationImageFromData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > kTXMaximumDecorationImageBytes)
        return QImage();
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The size is checked before any pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kTXMaximumImagePixels)
        return QImage();
    return reader.read();
}

void TXBaseFigure::setPercentCompleteToFromChildren(bool toFromChildren)
{
    if (toFromChildren == meta().percentCompleteToFromChildren || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setPercentCompleteToFromChildren, meta().percentCompleteToFromChildren);
    mutableMeta().percentCompleteToFromChildren = toFromChildren;
    didChangeMeta();
}

void TXBaseFigure::setPercentCompleteFromResources(bool fromResources)
{
    if (fromResources == meta().percentCompleteFromResources || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setPercentCompleteFromResources, meta().percentCompleteFromResources);
    mutableMeta().percentCompleteFromResources = fromResources;
    didChangeMeta();
}

} // namespace tavlocore
