// Where a figure's flags go, its decoration picture, and where its progress
// comes from.
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/tasks/TXTaskDates.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavlocore {

namespace {

// While a progress is passed down, the children do not each work their
// parent's out again: it ends up as what was passed. Main thread only.
int passingDownDepth = 0;

// The cap at 100 comes before the cast because the stored value is unsigned: 4000000000 cast
// straight to int would turn negative. An empty map gives nullopt rather than 0, so callers leave
// the present progress alone.
std::optional<int> averagePercentOfResources(const QMap<QString, TXResourceInstance>& resources)
{
    if (resources.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const TXResourceInstance& instance : resources)
        sum += TXFigureMeta::clampedPercentComplete(int(std::min<quint32>(instance.percentComplete(), 100)));
    return int(std::lround(sum / resources.size()));
}

// Null entries add nothing to the sum or the count. Halves round away from zero: 10 and 25 average
// 17.5 and give 18.
std::optional<int> averagePercentOfFigures(const std::vector<std::shared_ptr<TXBaseFigure>>& figures)
{
    double sum = 0;
    int count = 0;
    for (const auto& figure : figures) {
        if (!figure)
            continue;
        sum += figure->percentComplete();
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return int(std::lround(sum / count));
}

} // namespace

void TXBaseFigure::setFlagLocation(int location)
{
    // An unknown location is ignored, not moved to a nearby valid one, so the old value stays.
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
    // Only the longer side is measured, and smaller pictures are never enlarged. With a limit of
    // L, a picture of 2L by L becomes L by L/2. A null image passes through unchanged, which
    // clears the picture.
    if (!kept.isNull() && std::max(kept.width(), kept.height()) > kTXMaximumDecorationImageSide)
        kept = kept.scaled(kTXMaximumDecorationImageSide, kTXMaximumDecorationImageSide, Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    changeSharedValue(m_rare, &TXBaseFigureRareFields::decorationImage, kept, &TXBaseFigure::setDecorationImage);
}

// A null image gives empty bytes, which decorationImageFromData turns back into a null image, so
// having no picture survives the round trip.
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
    // QBuffer wants a pointer to a non-const array; the copy shares its data with the original
    // until one of them is written.
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The size is checked before any pixel is decoded.
    const QSize size = reader.size();
    // The product is computed in 64 bits: 65536 by 65536 is 4294967296, which would overflow an
    // int and could slip under the limit.
    if (!size.isValid() || qint64(size.width()) * size.height() > kTXMaximumImagePixels)
        return QImage();
    return reader.read();
}

void TXBaseFigure::setPercentCompleteToFromChildren(bool toFromChildren)
{
    if (toFromChildren == meta().percentCompleteToFromChildren || !canChange())
        return;
    // The old flag must be registered before the next line overwrites it, or undo would restore
    // the new one.
    registerUndoCall(&TXBaseFigure::setPercentCompleteToFromChildren, meta().percentCompleteToFromChildren);
    mutableMeta().percentCompleteToFromChildren = toFromChildren;
    didChangeMeta();
    // Switching on takes the children's average at once; with no children the progress stays as it
    // was. While undoing this is skipped, since takeDerivedPercentComplete registers its own undo
    // call for the number.
    if (toFromChildren && !isUndoingOrRedoing()) {
        if (const auto average = averagePercentOfFigures(TXTaskDates::childTasks(*this)))
            takeDerivedPercentComplete(*average);
    }
}

void TXBaseFigure::setPercentCompleteFromResources(bool fromResources)
{
    if (fromResources == meta().percentCompleteFromResources || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setPercentCompleteFromResources, meta().percentCompleteFromResources);
    mutableMeta().percentCompleteFromResources = fromResources;
    didChangeMeta();
    // Child tasks take precedence: a figure that has any doesn't draw its progress from resources
    // here.
    if (fromResources && !isUndoingOrRedoing() && TXTaskDates::childTasks(*this).empty()) {
        if (const auto average = averagePercentOfResources(meta().resources))
            takeDerivedPercentComplete(*average);
    }
}

void TXBaseFigure::updatePercentCompleteFromChildren()
{
    if (!isPercentCompleteToFromChildren() || isUndoingOrRedoing())
        return;
    if (const auto average = averagePercentOfFigures(TXTaskDates::childTasks(*this)))
        takeDerivedPercentComplete(*average);
}

// Writes the record directly and passes nothing down, so children at 20 and 80 keep their values
// while the parent shows 50. The early return on an equal value also ends the climb through the
// parents.
void TXBaseFigure::takeDerivedPercentComplete(int percent)
{
    percent = TXFigureMeta::clampedPercentComplete(percent);
    if (percent == meta().percentComplete || !canChange())
        return;
    // Undone through the setter, which passes nothing down while undoing.
    registerUndoCall(&TXBaseFigure::setPercentComplete, meta().percentComplete);
    mutableMeta().percentComplete = percent;
    didChangeMeta();
    percentCompleteDidChange();
}

// Climbs one level per call: the parent takes its new average and, through
// takeDerivedPercentComplete, calls this for its own parent. With children at 0 and 50, raising
// the first to 100 moves the parent from 25 to 75. The climb stops at a parent whose flag is off
// or whose average didn't change.
void TXBaseFigure::percentCompleteDidChange()
{
    // Undo and redo put every figure's own record back.
    if (passingDownDepth > 0 || isUndoingOrRedoing())
        return;
    const auto parent = TXTaskDates::parentTask(*this);
    if (!parent || !parent->isPercentCompleteToFromChildren())
        return;
    if (const auto average = averagePercentOfFigures(TXTaskDates::childTasks(*parent)))
        parent->takeDerivedPercentComplete(*average);
}

void TXBaseFigure::passPercentCompleteToChildren(int percent)
{
    if (!isPercentCompleteToFromChildren() || !canChange() || isUndoingOrRedoing())
        return;
    const auto children = TXTaskDates::childTasks(*this);
    if (children.empty())
        return;
    // Without this, passing 80 to two children at 0 would set the parent to 40 after the first
    // one. A counter rather than a bool keeps the updates held back if a child passes its progress
    // down in turn: the inner call's decrement goes from 2 to 1, not to 0.
    ++passingDownDepth;
    for (const auto& child : children) {
        if (child)
            child->setPercentComplete(percent);
    }
    --passingDownDepth;
}

// The record is taken by value so that its progress can be replaced before it is stored. The flag
// and the resources are read from the new record, not the current one, so a change to either takes
// effect in the same step.
void TXBaseFigure::setMetaTakingResourcesProgress(TXFigureMeta updated)
{
    if (updated.percentCompleteFromResources && !isUndoingOrRedoing() && TXTaskDates::childTasks(*this).empty()) {
        if (const auto average = averagePercentOfResources(updated.resources))
            updated.percentComplete = *average;
    }
    const int before = meta().percentComplete;
    setMeta(updated);
    // Compares what is stored now, not what was asked for, so the parent is updated only if the
    // progress really moved.
    if (meta().percentComplete != before)
        percentCompleteDidChange();
}

} // namespace tavlocore
