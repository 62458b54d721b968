#pragma once

#include "tavlocore/figures/TXCodecExtras.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class UndoManager;
} // namespace platform

namespace tavlocore {

class TXBaseDrawing;

// The pen a stroke is drawn with (taken from the brush when drawing starts).
struct TXScribblePen {
    QString brushName = QStringLiteral("Pencil");
    QColor color = QColor(0, 0, 0);
    double width = 2.0;
    double opacity = 1.0;
    bool eraser = false;

    bool operator==(const TXScribblePen&) const = default;
};

// One freehand stroke: points with their pen pressure (0 … 1).
struct TXScribbleStroke {
    TXScribblePen pen;
    QVector<QPointF> points;
    QVector<float> pressures;

    QRectF bounds() const;
    bool operator==(const TXScribbleStroke&) const = default;
};

// The drawing's freehand layer: strokes in the order they were drawn.
// A stroke is built point by point and becomes one undo step when done.
class TXBaseScribble : public std::enable_shared_from_this<TXBaseScribble> {
public:
    static std::shared_ptr<TXBaseScribble> create();

    const std::vector<TXScribbleStroke>& strokes() const { return m_strokes; }
    void setStrokes(const std::vector<TXScribbleStroke>& strokes);
    bool isEmpty() const { return m_strokes.empty(); }

    TXScribblePen pen() const { return m_pen; }
    void setPen(const TXScribblePen& pen) { m_pen = pen; }
    bool isStroking() const { return m_stroking; }
    void getReadyForDrawing();
    void moveToPoint(const QPointF& point);
    void lineToPointWithPressure(const QPointF& point, double pressure);
    void doneDrawing();
    // The stroke being drawn, before it is done.
    const TXScribbleStroke& currentStroke() const { return m_current; }

    // The smallest rectangle around the strokes (pen width included); null when empty.
    QRectF minimumBounds() const;
    bool isEmptyRect(const QRectF& rect) const;

    quint32 restrictions() const { return m_restrictions; }
    bool isRestrictionEnabledIncludeInherited(quint32 mask, bool includeInherited) const;
    void setRestrictions(quint32 restrictions);
    void setRestriction(quint32 bits) { setRestrictions(m_restrictions | bits); }
    void clearRestriction(quint32 bits) { setRestrictions(m_restrictions & ~bits); }

    std::shared_ptr<TXBaseDrawing> drawing() const { return m_drawing.lock(); }
    void setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing) { m_drawing = drawing; }

    const TXCodecExtras& codecExtras() const { return m_codecExtras; }
    void setCodecExtras(const TXCodecExtras& extras) { m_codecExtras = extras; }

private:
    TXBaseScribble() = default;
    platform::UndoManager* undoManager() const;
    bool canChange() const;
    void registerUndo(std::function<void()> undo);
    void didChange();

    std::vector<TXScribbleStroke> m_strokes;
    TXScribblePen m_pen;
    TXScribbleStroke m_current;
    bool m_stroking = false;
    quint32 m_restrictions = 0;
    std::weak_ptr<TXBaseDrawing> m_drawing;
    TXCodecExtras m_codecExtras;
};

} // namespace tavlocore
