#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include <QPainterPath>

namespace tavlocore {

// The outline of a shape, by its shifter's name.
struct TXShapeLook {
    QString shapeShifterName = TXShapeShifter::defaultShapeName();

    bool operator==(const TXShapeLook&) const = default;
};

// A figure drawn as an outline shape, named by its shape shifter.
class TXBaseShape : public TXBaseFigure {
public:
    static std::shared_ptr<TXBaseShape> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Shape; }

    // The internal name ("Rectangle"); a class name ("TXOvalShifter") is
    // taken as its internal name, an empty one as the default shape. Names
    // this version does not know are kept and drawn as rectangles.
    QString shapeShifterName() const { return m_shapeLook->shapeShifterName; }
    void setShapeShifterName(const QString& name);
    virtual bool canBeShapeShifted() const { return true; }
    // Null for a name this version does not know.
    const TXShapeShifter* shapeShifter() const { return TXShapeShifter::shapeShifterWithName(m_shapeLook->shapeShifterName); }
    bool canCornerRadiusBeChanged() const override;
    // The outline in the figure's (unrotated) bounds.
    QPainterPath fillBezierPath() const;

    static QRectF boundsForShapes(const TXFigureList& figures);
    static QRectF realizedBoundsForShapes(const TXFigureList& figures);
    static QRectF drawingBoundsForShapes(const TXFigureList& figures);

    QVariantMap currentStyle() const override;
    void setAttributesWithStyle(const QVariantMap& style) override;
    QVariantMap defaultStyle() const override;

protected:
    explicit TXBaseShape(const QString& uuid);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    QString keyFragmentForSpecificStyle() const override { return QStringLiteral("Shape"); }
    QString displayableKeyFragmentForSpecificStyle() const override;
    void copyShapeFieldsTo(TXBaseShape& target) const;

private:
    friend class TXDrawingDecoder;
    // Shared with every shape of the same outline (a reader makes them one).
    TXSharedFields<TXShapeLook> m_shapeLook;
};

} // namespace tavlocore
