/*
 * Gives a figure an outline chosen by a shape shifter's name and carries that name through the
 * style dictionary and copies. The name in m_shapeLook is looked up at each use, and the shifter
 * found decides both the fill path and whether a corner radius applies. A name that finds no
 * shifter is still kept; the path is then the plain bounds rectangle. Static helpers unite the
 * bounds of a list of figures.
 */
#include "tavlocore/figures/TXBaseShape.h"

#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXMakeShared.h"
#include "tavlocore/figures/TXStyleValues.h"

#include "platform/Localization.h"

#include <QTransform>

namespace tavlocore {

std::shared_ptr<TXBaseShape> TXBaseShape::create(const QString& uuid)
{
    return makeSharedModelObject<TXBaseShape>(uuid);
}

TXBaseShape::TXBaseShape(const QString& uuid)
    : TXBaseFigure(uuid)
{
}

void TXBaseShape::setShapeShifterName(const QString& name)
{
    QString internal = TXShapeShifter::internalNameForName(name.trimmed());
    if (internal.isEmpty())
        internal = TXShapeShifter::defaultShapeName();
    // Known shapes share the shifter's own name string.
    if (const TXShapeShifter* shifter = TXShapeShifter::shapeShifterWithName(internal))
        internal = shifter->internalName();
    // Compared after normalizing, so a class name for the current shape counts as no change and
    // leaves the style link and undo alone.
    if (internal == m_shapeLook->shapeShifterName || !canBeShapeShifted() || !canChange())
        return;
    lookWillChange();
    registerUndoCall(&TXBaseShape::setShapeShifterName, m_shapeLook->shapeShifterName);
    m_shapeLook.edit().shapeShifterName = internal;
    didChange();
}

bool TXBaseShape::canCornerRadiusBeChanged() const
{
    const TXShapeShifter* shifter = shapeShifter();
    return shifter && shifter->canChangeWithCornerRadius();
}

QPainterPath TXBaseShape::fillBezierPath() const
{
    const TXShapeShifter* shifter = shapeShifter();
    if (!shifter) {
        QPainterPath path;
        path.addRect(bounds());
        return path;
    }
    const QPainterPath path = shifter->bezierPathWithBounds(bounds(), canCornerRadiusBeChanged() ? cornerRadius() : 0);
    if (!isFlippedHorizontally() && !isFlippedVertically())
        return path;
    // Mirrored about the centre, so the bounds stay where they are.
    const QPointF centre = bounds().center();
    QTransform mirror;
    // QTransform applies the last call first: move the centre to the origin, flip, move back. With
    // the centre at x = 50, a point at 20 goes to -30, then 30, then 80.
    mirror.translate(centre.x(), centre.y());
    mirror.scale(isFlippedHorizontally() ? -1 : 1, isFlippedVertically() ? -1 : 1);
    mirror.translate(-centre.x(), -centre.y());
    return mirror.map(path);
}

namespace {

template <typename Bounds>
QRectF unitedBounds(const TXFigureList& figures, Bounds bounds)
{
    QRectF result;
    for (const auto& figure : figures) {
        // Null means both width and height are zero, so a figure without any size adds nothing,
        // while a flat line of 100 by 0 still counts. A list that is empty or holds only null
        // pointers answers a null rectangle.
        if (figure)
            result = result.isNull() ? bounds(*figure) : result.united(bounds(*figure));
    }
    return result;
}

} // namespace

QRectF TXBaseShape::boundsForShapes(const TXFigureList& figures)
{
    return unitedBounds(figures, [](const TXBaseFigure& f) { return f.bounds(); });
}

QRectF TXBaseShape::realizedBoundsForShapes(const TXFigureList& figures)
{
    return unitedBounds(figures, [](const TXBaseFigure& f) { return f.realizedBounds(); });
}

QRectF TXBaseShape::drawingBoundsForShapes(const TXFigureList& figures)
{
    return unitedBounds(figures, [](const TXBaseFigure& f) { return f.drawingBounds(); });
}

QVariantMap TXBaseShape::currentStyle() const
{
    QVariantMap style = TXBaseFigure::currentStyle();
    if (canBeShapeShifted())
        style.insert(kTXStyleShapeShifterName, m_shapeLook->shapeShifterName);
    return style;
}

void TXBaseShape::setAttributesWithStyle(const QVariantMap& style)
{
    // The shape first: whether a corner radius applies depends on it.
    if (auto name = styleString(style, kTXStyleShapeShifterName))
        setShapeShifterName(*name);
    TXBaseFigure::setAttributesWithStyle(style);
}

QVariantMap TXBaseShape::defaultStyle() const
{
    QVariantMap style = TXBaseFigure::defaultStyle();
    // Replaces the base default of no fill. The cast stores a plain int in the QVariant instead of
    // an enum value.
    style.insert(kTXStyleFillStyle, int(kTXFillStyleSolid));
    return style;
}

std::shared_ptr<TXBaseFigure> TXBaseShape::makeCopy() const
{
    // The copy carries the same UUID as this figure, so the two cannot be told apart by it.
    auto copy = create(uuid());
    copyShapeFieldsTo(*copy);
    return copy;
}

void TXBaseShape::copyShapeFieldsTo(TXBaseShape& target) const
{
    // Assigned directly, not through setShapeShifterName, so the copy records no undo and an
    // unknown name passes over as it is.
    target.m_shapeLook = m_shapeLook;
    copyBaseFieldsTo(target);
}

QString TXBaseShape::displayableKeyFragmentForSpecificStyle() const
{
    return platform::localizedString("Shape");
}

} // namespace tavlocore
