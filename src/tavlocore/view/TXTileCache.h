#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class QElapsedTimer;
class QPainter;

namespace tavlocore {

// Rendered squares of a view's drawing, in device pixels, kept while the
// view rests: a scroll draws the squares it has and renders only what it
// has not; a change renders again the part of each square it meets. What
// one paint lacks is rendered in one pass, each figure once, unless the
// paint has a time budget: then the squares nearest the middle come first,
// one pass each, until the budget is spent, and the rest show a stand-in
// (what they showed before, else the picture of the last scale, scaled)
// until a later paint renders them. Given steps, a paint with a budget
// instead renders all it lacks in one pass that goes on over as many paints
// as the budget asks, and hands it to the squares once whole: a figure
// crossing many squares is looked up and drawn once, not once a piece.
// Only one scale is kept at a time.
// Bounded in bytes, least recently drawn first out. Main thread only.
class TXTileCache {
public:
    static constexpr int kTileSide = 256;
    static constexpr qsizetype kDefaultMaximumBytes = qsizetype(64) * 1024 * 1024;

    // Draws the drawing's part `dirtyRectInDrawing` into a painter that is
    // in drawing coordinates and clipped to the part.
    using RenderFunction = std::function<void(QPainter& painter, const QRectF& dirtyRectInDrawing)>;
    // A render of one part that may stop and go on in a later paint, into a
    // painter set up each time as for RenderFunction. drawOn draws on from
    // where the last call stopped, stops once `clock` passes
    // `untilMilliseconds` (having drawn something), and answers whether the
    // part is whole.
    class Steps {
    public:
        virtual ~Steps() = default;
        virtual bool drawOn(QPainter& painter, const QElapsedTimer& clock, double untilMilliseconds) = 0;
    };
    // Steps for the part; null to render it in pieces by RenderFunction.
    using StepsFunction = std::function<std::unique_ptr<Steps>(const QRectF& dirtyRectInDrawing)>;

    TXTileCache() = default;

    // Drops every square unless they were drawn at this scale and pixel ratio.
    void setScale(double scale, double devicePixelRatio);
    double scale() const { return m_scale; }
    double devicePixelRatio() const { return m_devicePixelRatio; }

    // The squares that meet the rectangle (drawing coordinates) render that
    // part again when next drawn.
    void invalidateRectInDrawing(const QRectF& rect);
    // Every square renders again; until then it shows what it showed.
    void invalidateAll();

    // Draws the squares that meet the rectangle (the view's widget
    // coordinates: drawing coordinates times the scale) into the painter,
    // which is in widget coordinates, rendering first what they lack.
    // Squares rendered while `fast` are rendered again once it is off.
    // `ground` fills each square under the drawing. With a budget of
    // zero or more milliseconds, rendering stops once the next square would
    // pass it (at least one square is rendered each time), or with `steps`
    // once the pass has used it.
    void drawRect(QPainter& painter, const QRectF& widgetRect, bool fast, const QColor& ground,
                  const RenderFunction& render, double budgetMilliseconds = -1, const StepsFunction& steps = {});
    // Whether every square the last drawRect met showed the drawing as it
    // is, and nothing was invalidated or rescaled since.
    bool isComplete() const { return m_complete; }

    void setMaximumBytes(qsizetype bytes);
    qsizetype maximumBytes() const { return m_maximumBytes; }
    qsizetype totalBytes() const { return qsizetype(m_tiles.size()) * kTileBytes; }
    int tileCount() const { return int(m_tiles.size()); }
    // Passes of the render function or of steps since the cache was made,
    // and the device pixels they rendered (a pass by steps counts them once).
    int renderCount() const { return m_renderCount; }
    qint64 renderedPixels() const { return m_renderedPixels; }

private:
    static constexpr qsizetype kTileBytes = qsizetype(kTileSide) * kTileSide * 4;

    struct Tile {
        QImage image;
        // What must be rendered again, in the square's own pixels; empty
        // when it shows the drawing as it is.
        QRegion dirty;
        bool fast = false;
        // Whether the image holds a rendering, if an old one.
        bool rendered = false;
        std::list<qint64>::iterator recent;
    };
    // The last picture seen at another scale, in its own device pixels
    // (ratio 1), and the part of the drawing it shows.
    struct StandIn {
        QImage image;
        QRectF rectInDrawing;
    };

    static qint64 keyOf(int column, int row) { return (qint64(column) << 32) | quint32(row); }
    void renderPass(const QRegion& pixels, QImage::Format format, const QColor& ground, const RenderFunction& render,
                    QImage& into) const;
    void evictBeyondBound();
    // The picture of the last paint's area, from the squares and the stand-in before them.
    void keepStandIn();
    // Ground, then what the stand-in shows of the device pixels.
    void drawStandIn(QPainter& painter, const QRect& pixels, const QColor& ground) const;
    // What is kept of a square one paint meets, and the part it lacks.
    struct Shown {
        Tile* tile;
        QRect rect;
        QRegion missing;
    };
    // Renders `missing` in one pass into the squares it meets.
    void renderShown(std::vector<Shown>& shown, const QRegion& missing, bool fast, QImage::Format format,
                     const QColor& ground, const RenderFunction& render);

    std::unordered_map<qint64, Tile> m_tiles;
    // Most recently drawn first.
    std::list<qint64> m_recent;
    double m_scale = 0;
    double m_devicePixelRatio = 0;
    qsizetype m_maximumBytes = kDefaultMaximumBytes;
    int m_renderCount = 0;
    qint64 m_renderedPixels = 0;
    // --- progressive rendering ---
    StandIn m_standIn;
    // Device pixels of the last drawRect, and whether it had a budget.
    QRect m_lastNeeded;
    bool m_lastBudgeted = false;
    bool m_complete = false;
    // What the last pass with a budget cost per device pixel rendered.
    double m_millisecondsPerPixel = 0;
    // A pass by steps not yet whole: the device pixels it renders (less
    // what was invalidated since), its picture so far and how far it got.
    struct Pending {
        QRegion pixels;
        QRect box;
        QImage image;
        bool fast = false;
        std::unique_ptr<Steps> steps;
    };
    std::unique_ptr<Pending> m_pending;
    // Goes on with the pass (one is begun for what `shown` lacks) until the
    // budget is used or nothing is missing; whole passes go to the squares.
    // False when the steps declined the first pass.
    bool renderInSteps(std::vector<Shown>& shown, const QRect& needed, bool fast, QImage::Format format,
                       const QColor& ground, const StepsFunction& steps, const QElapsedTimer& clock,
                       double budgetMilliseconds);
    // --- end progressive rendering ---
};

} // namespace tavlocore
