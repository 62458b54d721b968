#pragma once

#include "tavlocore/figures/TXCodecExtras.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class UndoManager;
} // namespace platform

namespace tavlocore {

class TXBaseBrush;
class TXBaseDrawing;

// The look a stroke is drawn with, taken from the brush when drawing starts
// (the brush's colour, largest size, opacity, pressure switches and whether
// it is an eraser); the brush's name gives the tip. With size pressure the
// width follows the pressure; with colour pressure the colour lightens as
// the pressure drops.
struct TXScribblePen {
    QString brushName = QStringLiteral("Pencil");
    QColor color = QColor(0, 0, 0);
    double width = 2.0;
    double opacity = 1.0;
    bool eraser = false;
    bool sizePressureSensitive = false;
    bool colorPressureSensitive = false;

    // The width at a pressure of 0 … 1.
    double widthAtPressure(double pressure) const;
    QColor colorAtPressure(double pressure) const;
    // Highlighters mark with a flat tip and darken what lies below.
    bool isHighlighter() const { return brushName == QLatin1String("Highlighter"); }
    bool operator==(const TXScribblePen&) const = default;
};

// One mark of the scribble, in drawing order: a freehand stroke (points with
// their pen pressure, 0 … 1), a pasted image filling a rectangle, or a
// rectangle erased of the marks before it.
struct TXScribbleStroke {
    enum class Kind { Stroke, Image, Erasure };

    Kind kind = Kind::Stroke;
    TXScribblePen pen;
    QVector<QPointF> points;
    QVector<float> pressures;
    QImage image;
    // The image as PNG, made once when it is pasted or read.
    QByteArray imageData;
    QRectF rect;

    bool erases() const { return kind == Kind::Erasure || (kind == Kind::Stroke && pen.eraser); }
    QRectF bounds() const;
    bool operator==(const TXScribbleStroke&) const = default;
};

// Pasted images larger than this are scaled down to it.
inline constexpr int kTXScribbleMaximumImageSide = 4096;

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
    // The brush that strokes drawn from now on take their pen from, as it
    // is when each stroke starts; null keeps the pen set last.
    std::shared_ptr<TXBaseBrush> brush() const { return m_brush; }
    void setBrush(const std::shared_ptr<TXBaseBrush>& brush) { m_brush = brush; }
    bool isStroking() const { return m_stroking; }
    void getReadyForDrawing();
    void moveToPoint(const QPointF& point);
    void lineToPointWithPressure(const QPointF& point, double pressure);
    void doneDrawing();
    // The stroke being drawn, before it is done.
    const TXScribbleStroke& currentStroke() const { return m_current; }

    // Pixel work without a bitmap of the idea space: pasted images and
    // erasures are marks like strokes, and pixels are drawn only for the
    // rectangle asked about. Each change is one undo step.
    void pasteImageToRect(const QImage& image, const QRectF& rect);
    void eraseRect(const QRectF& rect);
    // The marks inside the rectangle on a transparent image of its size
    // times the scale; null for an empty rectangle.
    QImage imageFromRect(const QRectF& rect, double scale = 1.0) const;
    // Megabytes that a full-size bitmap of a drawing of that size would take.
    static quint32 memoryInMBRequiredForSize(const QSizeF& size);

    // The smallest rectangle around the ink (pen width included); null when
    // empty. Erased ink does not count.
    QRectF minimumBounds() const;
    // The smallest rectangle inside `rect` holding all the ink there.
    QRectF tightestBoundsGivenRect(const QRectF& rect) const;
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
    void appendMark(TXScribbleStroke mark);
    bool hasErasures() const;

    std::vector<TXScribbleStroke> m_strokes;
    TXScribblePen m_pen;
    std::shared_ptr<TXBaseBrush> m_brush;
    TXScribbleStroke m_current;
    bool m_stroking = false;
    quint32 m_restrictions = 0;
    std::weak_ptr<TXBaseDrawing> m_drawing;
    TXCodecExtras m_codecExtras;
};

} // namespace tavlocore
