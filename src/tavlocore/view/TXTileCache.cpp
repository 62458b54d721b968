#include "tavlocore/view/TXTileCache.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <vector>

namespace tavlocore {

namespace {

const QRect kWholeTile(0, 0, TXTileCache::kTileSide, TXTileCache::kTileSide);

// Rounds down, not toward zero, so squares left of and above the origin get their own indices.
// Pixels 0 to 255 give 0, -1 and -256 both give -1, and -257 gives -2; plain division would put -1
// into square 0.
int tileIndexOf(int pixel)
{
    return pixel >= 0 ? pixel / TXTileCache::kTileSide : -((-pixel - 1) / TXTileCache::kTileSide) - 1;
}

QRect tileRect(int column, int row)
{
    return QRect(column * TXTileCache::kTileSide, row * TXTileCache::kTileSide, TXTileCache::kTileSide,
                 TXTileCache::kTileSide);
}

// Copies the pixels of `source` at `from` into `target` at `to`; both of one 32-bit format.
void copyPixels(const QImage& source, const QRect& from, QImage& target, const QPoint& to)
{
    // Nothing is clipped here: callers must pass rectangles that lie inside both images. The copy
    // goes line by line because the two images differ in width, and it replaces pixels without
    // blending.
    const qsizetype bytes = qsizetype(from.width()) * 4;
    for (int line = 0; line < from.height(); ++line) {
        const uchar* in = source.constScanLine(from.top() + line) + qsizetype(from.left()) * 4;
        uchar* out = target.scanLine(to.y() + line) + qsizetype(to.x()) * 4;
        std::memcpy(out, in, size_t(bytes));
    }
}

} // namespace

void TXTileCache::setScale(double scale, double devicePixelRatio)
{
    if (scale == m_scale && devicePixelRatio == m_devicePixelRatio)
        return;
    // Only a paint that may leave squares for later shows the stand-in.
    if (m_lastBudgeted)
        keepStandIn();
    else
        m_standIn = StandIn();
    m_tiles.clear();
    m_recent.clear();
    // The unfinished pass and the last area are both measured in device pixels of the old scale,
    // so neither means anything at the new one.
    m_pending.reset();
    m_lastNeeded = QRect();
    m_complete = false;
    // Farther out, as many figures crowd into fewer pixels.
    if (m_scale > 0 && scale > 0 && scale < m_scale)
        m_millisecondsPerPixel *= (m_scale / scale) * (m_scale / scale);
    // Going from scale 2 to 1 has just multiplied the cost estimate by 4, as the same figures fall
    // on a quarter of the pixels. Zooming in leaves the estimate alone; later passes bring it
    // down.
    m_scale = scale;
    m_devicePixelRatio = devicePixelRatio;
}

// The images and their rendered flags stay, so a paint with a budget can still draw the old
// picture. The unfinished pass is dropped whole, since no pixel of it is still wanted.
void TXTileCache::invalidateAll()
{
    for (auto& [key, tile] : m_tiles)
        tile.dirty = kWholeTile;
    m_pending.reset();
    m_complete = false;
}

void TXTileCache::invalidateRectInDrawing(const QRectF& rect)
{
    if (m_tiles.empty() || rect.isEmpty() || m_scale <= 0)
        return;
    // At scale 2 and ratio 1, a rectangle from 10 to 15 covers pixels 20 to 29, which the margin
    // widens to 19 to 30.
    const double toDevice = m_scale * m_devicePixelRatio;
    // A pixel more on each side for what smoothing spreads.
    const QRect pixels =
        QRectF(rect.topLeft() * toDevice, rect.size() * toDevice).toAlignedRect().adjusted(-1, -1, 1, 1);
    // What the pass has drawn there may be old: that part is rendered anew.
    if (m_pending)
        m_pending->pixels -= pixels;
    const int left = tileIndexOf(pixels.left());
    const int right = tileIndexOf(pixels.right());
    const int top = tileIndexOf(pixels.top());
    const int bottom = tileIndexOf(pixels.bottom());
    // Moves the changed pixels into the square's own coordinates, where dirty is kept, and cuts
    // them to the square. The picture stops being complete when a square that is held is touched.
    const auto mark = [&](Tile& tile, int column, int row) {
        const QRect part = pixels.translated(-column * kTileSide, -row * kTileSide).intersected(kWholeTile);
        if (!part.isEmpty()) {
            tile.dirty += part;
            m_complete = false;
        }
    };
    // Goes through whichever is fewer, the positions spanned or the squares held: a change
    // spanning 1000 by 1000 positions would otherwise cost a million lookups for perhaps a hundred
    // squares. The sums are in double because the product can pass the range of int.
    const double spanned = (double(right) - left + 1) * (double(bottom) - top + 1);
    if (spanned > double(m_tiles.size())) {
        for (auto& [key, tile] : m_tiles) {
            // Undoes keyOf. A row of -1 is stored as 0xffffffff in the low half, and the step
            // through quint32 to qint32 gives it its sign back.
            const int column = int(key >> 32);
            const int row = int(qint32(quint32(key & 0xffffffff)));
            if (column >= left && column <= right && row >= top && row <= bottom)
                mark(tile, column, row);
        }
        return;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            // Looks up without inserting: a position with no square needs no mark, as a new square
            // starts wholly dirty.
            if (const auto found = m_tiles.find(keyOf(column, row)); found != m_tiles.end())
                mark(found->second, column, row);
        }
    }
}

void TXTileCache::renderPass(const QRegion& pixels, QImage::Format format, const QColor& ground,
                             const RenderFunction& render, QImage& into) const
{
    const QRect box = pixels.boundingRect();
    // The image starts uninitialised and the clip keeps painting to the region, so pixels of the
    // box outside the region hold no picture. The caller must copy nothing but the region.
    into = QImage(box.size(), format);
    QPainter painter(&into);
    // The clip is set in whole device pixels before any scaling, so a part
    // rendered again meets the pixels around it exactly.
    const QRegion local = pixels.translated(-box.topLeft());
    painter.setClipRegion(local);
    // Source mode writes the ground as it is, even a translucent one, where blending would mix it
    // with uninitialised memory. The figures then need SourceOver back.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& part : local)
        painter.fillRect(part, ground);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The shift is in device pixels, so it must come before the scaling. With toDevice 2 and a box
    // starting at 256, drawing x 130 lands at 260 - 256 = 4.
    painter.translate(-box.topLeft());
    const double toDevice = m_scale * m_devicePixelRatio;
    painter.scale(toDevice, toDevice);
    // Asks for one device pixel more on each side, so a figure just outside whose smoothed edge
    // reaches in is drawn too. The clip holds back the rest.
    const QRectF area(QPointF(box.left() - 1, box.top() - 1) / toDevice,
                      QSizeF(box.width() + 2, box.height() + 2) / toDevice);
    render(painter, area);
}

void TXTileCache::drawRect(QPainter& painter, const QRectF& widgetRect, bool fast, const QColor& ground,
                           const RenderFunction& render, double budgetMilliseconds, const StepsFunction& steps)
{
    if (widgetRect.isEmpty() || m_scale <= 0 || m_devicePixelRatio <= 0) {
        // Nothing in sight is nothing left to render.
        m_complete = true;
        return;
    }
    // Started before the squares are looked up, so that work counts against the budget as well.
    QElapsedTimer clock;
    clock.start();
    const double ratio = m_devicePixelRatio;
    const QRect needed = QRectF(widgetRect.topLeft() * ratio, widgetRect.size() * ratio).toAlignedRect();
    // A part repainted inside the last area leaves the stand-in's area as it was.
    if (!m_lastNeeded.contains(needed))
        m_lastNeeded = needed;
    const bool budgeted = budgetMilliseconds >= 0;
    m_lastBudgeted = budgeted;
    const int left = tileIndexOf(needed.left());
    const int right = tileIndexOf(needed.right());
    const int top = tileIndexOf(needed.top());
    const int bottom = tileIndexOf(needed.bottom());
    const QImage::Format format = QImage::Format_ARGB32_Premultiplied;

    // Holds pointers into m_tiles. They stay valid while squares are added, as unordered_map does
    // not move its elements, but not once a square is erased, so eviction waits until the end of
    // the paint.
    std::vector<Shown> shown;
    shown.reserve(size_t(right - left + 1) * size_t(bottom - top + 1));
    QRegion missing;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const qint64 key = keyOf(column, row);
            auto found = m_tiles.find(key);
            if (found == m_tiles.end()) {
                Tile tile;
                tile.dirty = kWholeTile;
                m_recent.push_front(key);
                tile.recent = m_recent.begin();
                found = m_tiles.emplace(key, std::move(tile)).first;
            } else {
                // Moves the list node itself, so the iterator kept in the square stays valid.
                m_recent.splice(m_recent.begin(), m_recent, found->second.recent);
            }
            Tile& tile = found->second;
            if (tile.image.isNull() || tile.image.format() != format) {
                tile.image = QImage(kTileSide, kTileSide, format);
                // What no pass has reached yet lets the stand-in show through.
                tile.image.fill(Qt::transparent);
                // Lets the square be drawn in widget coordinates at the right size: at ratio 2 its
                // 256 pixels cover 128 units. copyPixels works on raw pixels and is not affected.
                tile.image.setDevicePixelRatio(ratio);
                tile.dirty = kWholeTile;
                tile.fast = false;
                tile.rendered = false;
            }
            // A square drawn roughly for speed is drawn properly once the view rests.
            if (tile.fast && !fast) {
                tile.dirty = kWholeTile;
                // Passes can set this flag but not clear it. Left set, the square would be
                // rendered again at each proper paint.
                tile.fast = false;
            }
            const QRect rect = tileRect(column, row);
            // Dirty pixels out of sight are not asked for now; they stay in the square's dirty
            // region for a paint that shows them.
            const QRegion lacking = tile.dirty.translated(rect.topLeft()).intersected(needed);
            missing += lacking;
            shown.push_back({&tile, rect, lacking});
        }
    }
    if (!missing.isEmpty()) {
        bool inPieces = budgeted && !steps;
        // Without a budget everything lacking is rendered in one pass. With one, steps are tried
        // first, and bands serve when there are no steps or they decline.
        if (!budgeted) {
            renderShown(shown, missing, fast, format, ground, render);
        } else if (steps) {
            // A pass the paint no longer shows is given up.
            if (m_pending && !m_pending->pixels.intersects(missing))
                m_pending.reset();
            inPieces = !renderInSteps(shown, needed, fast, format, ground, steps, clock, budgetMilliseconds);
        }
        if (inPieces) {
            // The middle of the view first, where the eye is.
            std::vector<Shown*> order;
            for (Shown& each : shown) {
                if (!each.missing.isEmpty())
                    order.push_back(&each);
            }
            const QPointF middle = QRectF(needed).center();
            // The squared distance sorts the same as the distance itself. Squares equally far out
            // keep their row order.
            const auto distance = [&](const Shown* each) {
                const QPointF apart = QRectF(each->rect).center() - middle;
                return apart.x() * apart.x() + apart.y() * apart.y();
            };
            std::stable_sort(order.begin(), order.end(),
                             [&](const Shown* a, const Shown* b) { return distance(a) < distance(b); });
            // A square far out may hold thousands of figures: it is rendered
            // in bands as high as the time left allows, judged by what the
            // passes before cost per pixel.
            int passes = 0;
            bool spent = false;
            for (Shown* each : order) {
                while (!each->missing.isEmpty()) {
                    const double used = double(clock.nsecsElapsed()) / 1e6;
                    const double remaining = budgetMilliseconds - used;
                    // Bands thinner than this cost mostly what any pass costs.
                    constexpr int kLeastRows = kTileSide / 8;
                    // With no estimate yet, the thinnest band of 32 rows is tried. At 0.0001 ms a
                    // pixel, a row of 256 costs 0.0256 ms, so 4 ms left allows 156 rows, rounded
                    // down to 152, a multiple of 8.
                    int rows = kLeastRows;
                    if (m_millisecondsPerPixel > 0)
                        rows = int(std::clamp(remaining / (m_millisecondsPerPixel * kTileSide), 0.0, double(kTileSide)));
                    rows = std::clamp(rows / 8 * 8, kLeastRows, kTileSide);
                    constexpr int kLeastColumns = kTileSide / 8;
                    // The thinnest band is 8192 pixels and the least piece 1024. At 0.001 ms a
                    // pixel they cost about 8.2 and 1 ms, so with 5 ms left a narrow piece is
                    // rendered, and with half a millisecond left the paint stops.
                    const bool leastBandTooDear = m_millisecondsPerPixel * kLeastRows * kTileSide > remaining;
                    const bool leastPieceTooDear = m_millisecondsPerPixel * kLeastRows * kLeastColumns > remaining;
                    // The first pass goes ahead whatever it costs, so each paint gets something
                    // done even when the estimate exceeds the whole budget.
                    if (passes > 0 && (remaining <= 0 || leastPieceTooDear)) {
                        spent = true;
                        break;
                    }
                    const QRect lacking = each->missing.boundingRect();
                    QRect band(lacking.left(), lacking.top(), lacking.width(), rows);
                    // Where even the thinnest band would cost more than the
                    // frame has left, a piece of it as wide as the time allows,
                    // from the first pixels still lacking. A frame given no
                    // time at all renders one band.
                    const bool narrow = leastBandTooDear && m_millisecondsPerPixel > 0 && budgetMilliseconds > 0;
                    if (narrow) {
                        // Starts at a rectangle of the region, not at the corner of its bounding
                        // box. That corner may already be rendered, and a narrow piece there could
                        // be empty, so the loop would not advance.
                        const QRect first = *each->missing.begin();
                        // With 5 ms left at 0.001 ms a pixel and 32 rows, 156 columns are
                        // affordable, rounded down to 152.
                        const double affordable = std::max(remaining, 0.0) / (m_millisecondsPerPixel * rows);
                        const int columns =
                            std::max(kLeastColumns, int(std::clamp(affordable, 0.0, double(kTileSide))) / 8 * 8);
                        band = QRect(first.left(), first.top(), columns, rows);
                    }
                    const QRegion piece = each->missing.intersected(band);
                    qint64 pixels = 0;
                    for (const QRect& part : piece)
                        pixels += qint64(part.width()) * part.height();
                    // renderShown takes a list, so the square goes in as a copy. The copy points
                    // at the same tile, but its missing part must be brought back, or the loop
                    // would render the same piece again.
                    std::vector<Shown> one{*each};
                    renderShown(one, piece, fast, format, ground, render);
                    each->missing = one.front().missing;
                    ++passes;
                    // With an estimate of 0.004, a sparse band measured at 0.0005 brings it down
                    // to 0.002, not further. Wide bands under 2048 pixels leave an existing
                    // estimate alone.
                    const double cost = double(clock.nsecsElapsed()) / 1e6 - used;
                    // A sliver costs mostly what any pass costs: it tells little of a band.
                    // A sparse part tells little of a crowded one next to it:
                    // the estimate comes down only by halves. A piece made
                    // narrow for a crowd tells what the crowd costs.
                    if (narrow && pixels > 0)
                        m_millisecondsPerPixel = cost / double(pixels);
                    else if (pixels >= qint64(8) * kTileSide || (m_millisecondsPerPixel <= 0 && pixels > 0))
                        m_millisecondsPerPixel = std::max(cost / double(pixels), m_millisecondsPerPixel / 2);
                }
                if (spent)
                    break;
            }
        }
    }
    m_complete = true;
    for (const Shown& each : shown) {
        const QRect part = each.rect.intersected(needed);
        const QPointF at(part.x() / ratio, part.y() / ratio);
        if (!each.missing.isEmpty() && budgeted) {
            m_complete = false;
            // What a pass reached shows over the stand-in; the rest of a
            // fresh square lets it through.
            for (const QRect& lacking : each.missing)
                drawStandIn(painter, lacking, ground);
            if (!each.tile->rendered)
                continue;
        }
        painter.drawImage(at, each.tile->image, QRectF(part.translated(-each.rect.topLeft())));
    }
    if (m_complete)
        m_standIn = StandIn();
    // Must stay after the last use of `shown`, whose tile pointers it may leave dangling.
    evictBeyondBound();
}

// Each round begins a pass if none is under way, draws on it and, once it is whole, hands it to
// the squares. True does not mean that all is rendered: the caller reads that from each square's
// missing part.
bool TXTileCache::renderInSteps(std::vector<Shown>& shown, const QRect& needed, bool fast, QImage::Format format,
                                const QColor& ground, const StepsFunction& steps, const QElapsedTimer& clock,
                                double budgetMilliseconds)
{
    if (m_pending && (m_pending->fast != fast || m_pending->image.format() != format))
        m_pending.reset();
    const double toDevice = m_scale * m_devicePixelRatio;
    bool first = true;
    for (;;) {
        if (!m_pending) {
            QRegion missing;
            for (const Shown& each : shown)
                missing += each.missing;
            // The first round goes ahead even when the budget is already used; a further pass is
            // begun only with time left.
            if (missing.isEmpty() || (!first && double(clock.nsecsElapsed()) / 1e6 >= budgetMilliseconds))
                return true;
            const QRect box = missing.boundingRect();
            const QRectF area(QPointF(box.left() - 1, box.top() - 1) / toDevice,
                              QSizeF(box.width() + 2, box.height() + 2) / toDevice);
            std::unique_ptr<Steps> made = steps(area);
            // Steps that decline later, after a pass was worked on in this paint, leave the rest
            // to the next paint, which then falls back to bands.
            if (!made)
                return !first;
            auto pending = std::make_unique<Pending>();
            // Shrinks as invalidations come in while the pass runs. The pixels taken out stay
            // dirty in their squares, so a later pass renders them.
            pending->pixels = missing;
            pending->box = box;
            pending->fast = fast;
            pending->steps = std::move(made);
            pending->image = QImage(box.size(), format);
            QPainter groundPainter(&pending->image);
            groundPainter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& part : missing.translated(-box.topLeft()))
                groundPainter.fillRect(part, ground);
            groundPainter.end();
            for (const QRect& part : missing)
                m_renderedPixels += qint64(part.width()) * part.height();
            m_pending = std::move(pending);
        }
        first = false;
        Pending& pending = *m_pending;
        // The block ends the painter before the image is copied from. No painter state lasts from
        // one call to the next.
        bool whole = false;
        {
            // Painting may fill the whole box, including pixels this pass was not asked for; the
            // copy into the squares sifts those out.
            QPainter painter(&pending.image);
            // Set up each time exactly as a pass in one go is.
            painter.setClipRegion(QRegion(pending.box.translated(-pending.box.topLeft())));
            painter.translate(-pending.box.topLeft());
            painter.scale(toDevice, toDevice);
            whole = pending.steps->drawOn(painter, clock, budgetMilliseconds);
        }
        ++m_renderCount;
        if (!whole)
            return true;
        // The squares take what the pass drew, where they still lack it.
        for (int row = tileIndexOf(pending.box.top()); row <= tileIndexOf(pending.box.bottom()); ++row) {
            for (int column = tileIndexOf(pending.box.left()); column <= tileIndexOf(pending.box.right()); ++column) {
                // Searches m_tiles, not `shown`: the pass may have begun in an earlier paint, and
                // since then squares may have been evicted or scrolled out of sight.
                const auto found = m_tiles.find(keyOf(column, row));
                if (found == m_tiles.end() || found->second.image.format() != format)
                    continue;
                Tile& tile = found->second;
                const QRect rect = tileRect(column, row);
                // Leaves out both what was invalidated since the pass began and what the square no
                // longer lacks.
                const QRegion done = pending.pixels.intersected(tile.dirty.translated(rect.topLeft()));
                if (done.isEmpty())
                    continue;
                for (const QRect& part : done)
                    copyPixels(pending.image, part.translated(-pending.box.topLeft()), tile.image,
                               part.topLeft() - rect.topLeft());
                tile.dirty -= done.translated(-rect.topLeft());
                tile.fast = tile.fast || fast;
                tile.rendered = true;
            }
        }
        // The reference `pending` is dead from here on. What the squares lack is then worked out
        // afresh, so pixels scrolled into view or invalidated during the pass go into the next
        // one.
        m_pending.reset();
        for (Shown& each : shown)
            each.missing = each.tile->dirty.translated(each.rect.topLeft()).intersected(needed);
    }
}

// Renders into one image and then shares it out, so a figure crossing several squares is drawn
// once. `missing` may be less than the squares lack, as with a band.
void TXTileCache::renderShown(std::vector<Shown>& shown, const QRegion& missing, bool fast, QImage::Format format,
                              const QColor& ground, const RenderFunction& render)
{
    ++m_renderCount;
    for (const QRect& part : missing)
        m_renderedPixels += qint64(part.width()) * part.height();
    QImage rendered;
    renderPass(missing, format, ground, render, rendered);
    const QPoint origin = missing.boundingRect().topLeft();
    for (Shown& each : shown) {
        const QRegion done = each.missing.intersected(missing);
        if (done.isEmpty())
            continue;
        for (const QRect& part : done)
            copyPixels(rendered, part.translated(-origin), each.tile->image, part.topLeft() - each.rect.topLeft());
        // dirty lasts between paints and is in the square's own pixels; missing serves this paint
        // and is in device pixels. Both must shrink together.
        each.tile->dirty -= done.translated(-each.rect.topLeft());
        each.tile->fast = each.tile->fast || fast;
        each.tile->rendered = true;
        each.missing -= done;
    }
}

void TXTileCache::keepStandIn()
{
    const QRect area = m_lastNeeded;
    if (area.isEmpty() || m_scale <= 0 || m_devicePixelRatio <= 0) {
        m_standIn = StandIn();
        return;
    }
    const double toDevice = m_scale * m_devicePixelRatio;
    StandIn kept;
    kept.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    kept.image.fill(Qt::transparent);
    // Kept in drawing coordinates so that it still holds at the next scale: 800 pixels at 2 a unit
    // show 400 units.
    kept.rectInDrawing = QRectF(QPointF(area.topLeft()) / toDevice, QSizeF(area.size()) / toDevice);
    // What the squares lack, the picture before them may still show.
    if (!m_standIn.image.isNull()) {
        QPainter painter(&kept.image);
        const QRectF before = m_standIn.rectInDrawing;
        painter.drawImage(QRectF(before.topLeft() * toDevice - QPointF(area.topLeft()), before.size() * toDevice),
                          m_standIn.image);
    }
    for (int row = tileIndexOf(area.top()); row <= tileIndexOf(area.bottom()); ++row) {
        for (int column = tileIndexOf(area.left()); column <= tileIndexOf(area.right()); ++column) {
            const auto found = m_tiles.find(keyOf(column, row));
            // copyPixels overwrites, so a square with nothing rendered would wipe out the older
            // picture laid down above.
            if (found == m_tiles.end() || !found->second.rendered
                || found->second.image.format() != kept.image.format())
                continue;
            const QRect rect = tileRect(column, row);
            const QRect part = rect.intersected(area);
            copyPixels(found->second.image, part.translated(-rect.topLeft()), kept.image, part.topLeft() - area.topLeft());
        }
    }
    m_standIn = std::move(kept);
}

void TXTileCache::drawStandIn(QPainter& painter, const QRect& pixels, const QColor& ground) const
{
    const double ratio = m_devicePixelRatio;
    const QRectF target(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio);
    painter.fillRect(target, ground);
    if (m_standIn.image.isNull())
        return;
    const double toDevice = m_scale * ratio;
    const QRectF inDrawing(QPointF(pixels.topLeft()) / toDevice, QSizeF(pixels.size()) / toDevice);
    const QRectF shown = inDrawing.intersected(m_standIn.rectInDrawing);
    if (shown.isEmpty())
        return;
    const double standInPixels = m_standIn.image.width() / m_standIn.rectInDrawing.width();
    const QRectF source((shown.topLeft() - m_standIn.rectInDrawing.topLeft()) * standInPixels,
                        shown.size() * standInPixels);
    painter.drawImage(QRectF(shown.topLeft() * m_scale, shown.size() * m_scale), m_standIn.image, source);
}

void TXTileCache::setMaximumBytes(qsizetype bytes)
{
    m_maximumBytes = bytes;
    evictBeyondBound();
}

// A square counts as 256 * 256 * 4 bytes, so the default bound holds 256 of them. A bound smaller
// than the view drops even squares just drawn, and the next paint renders those anew.
void TXTileCache::evictBeyondBound()
{
    while (!m_recent.empty() && totalBytes() > m_maximumBytes) {
        m_tiles.erase(m_recent.back());
        m_recent.pop_back();
    }
}

} // namespace tavlocore
