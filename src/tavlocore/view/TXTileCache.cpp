#include "tavlocore/view/TXTileCache.h"

#include <QPainter>

#include <cmath>
#include <cstring>
#include <vector>

namespace tavlocore {

namespace {

const QRect kWholeTile(0, 0, TXTileCache::kTileSide, TXTileCache::kTileSide);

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
    invalidateAll();
    m_scale = scale;
    m_devicePixelRatio = devicePixelRatio;
}

void TXTileCache::invalidateAll()
{
    m_tiles.clear();
    m_recent.clear();
}

void TXTileCache::invalidateRectInDrawing(const QRectF& rect)
{
    if (m_tiles.empty() || rect.isEmpty() || m_scale <= 0)
        return;
    const double toDevice = m_scale * m_devicePixelRatio;
    // A pixel more on each side for what smoothing spreads.
    const QRect pixels =
        QRectF(rect.topLeft() * toDevice, rect.size() * toDevice).toAlignedRect().adjusted(-1, -1, 1, 1);
    const int left = tileIndexOf(pixels.left());
    const int right = tileIndexOf(pixels.right());
    const int top = tileIndexOf(pixels.top());
    const int bottom = tileIndexOf(pixels.bottom());
    const auto mark = [&](Tile& tile, int column, int row) {
        const QRect part = pixels.translated(-column * kTileSide, -row * kTileSide).intersected(kWholeTile);
        if (!part.isEmpty())
            tile.dirty += part;
    };
    const double spanned = (double(right) - left + 1) * (double(bottom) - top + 1);
    if (spanned > double(m_tiles.size())) {
        for (auto& [key, tile] : m_tiles) {
            const int column = int(key >> 32);
            const int row = int(qint32(quint32(key & 0xffffffff)));
            if (column >= left && column <= right && row >= top && row <= bottom)
                mark(tile, column, row);
        }
        return;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (const auto found = m_tiles.find(keyOf(column, row)); found != m_tiles.end())
                mark(found->second, column, row);
        }
    }
}

void TXTileCache::renderPass(const QRegion& pixels, QImage::Format format, const QColor& ground,
                             const RenderFunction& render, QImage& into) const
{
    const QRect box = pixels.boundingRect();
    into = QImage(box.size(), format);
    QPainter painter(&into);
    // The clip is set in whole device pixels before any scaling, so a part
    // rendered again meets the pixels around it exactly.
    const QRegion local = pixels.translated(-box.topLeft());
    painter.setClipRegion(local);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& part : local)
        painter.fillRect(part, ground);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(-box.topLeft());
    const double toDevice = m_scale * m_devicePixelRatio;
    painter.scale(toDevice, toDevice);
    const QRectF area(QPointF(box.left() - 1, box.top() - 1) / toDevice,
                      QSizeF(box.width() + 2, box.height() + 2) / toDevice);
    render(painter, area);
}

void TXTileCache::drawRect(QPainter& painter, const QRectF& widgetRect, bool fast, const QColor& ground,
                           const RenderFunction& render)
{
    if (widgetRect.isEmpty() || m_scale <= 0 || m_devicePixelRatio <= 0)
        return;
    const double ratio = m_devicePixelRatio;
    const QRect needed = QRectF(widgetRect.topLeft() * ratio, widgetRect.size() * ratio).toAlignedRect();
    const int left = tileIndexOf(needed.left());
    const int right = tileIndexOf(needed.right());
    const int top = tileIndexOf(needed.top());
    const int bottom = tileIndexOf(needed.bottom());
    const QImage::Format format = QImage::Format_ARGB32_Premultiplied;

    struct Shown {
        Tile* tile;
        QRect rect;
        QRegion missing;
    };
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
                m_recent.splice(m_recent.begin(), m_recent, found->second.recent);
            }
            Tile& tile = found->second;
            if (tile.image.isNull() || tile.image.format() != format) {
                tile.image = QImage(kTileSide, kTileSide, format);
                tile.image.setDevicePixelRatio(ratio);
                tile.dirty = kWholeTile;
                tile.fast = false;
            }
            // A square drawn roughly for speed is drawn properly once the view rests.
            if (tile.fast && !fast) {
                tile.dirty = kWholeTile;
                tile.fast = false;
            }
            const QRect rect = tileRect(column, row);
            const QRegion lacking = tile.dirty.translated(rect.topLeft()).intersected(needed);
            missing += lacking;
            shown.push_back({&tile, rect, lacking});
        }
    }
    if (!missing.isEmpty()) {
        ++m_renderCount;
        for (const QRect& part : missing)
            m_renderedPixels += qint64(part.width()) * part.height();
        QImage rendered;
        renderPass(missing, format, ground, render, rendered);
        const QPoint origin = missing.boundingRect().topLeft();
        for (Shown& each : shown) {
            if (each.missing.isEmpty())
                continue;
            for (const QRect& part : each.missing)
                copyPixels(rendered, part.translated(-origin), each.tile->image, part.topLeft() - each.rect.topLeft());
            each.tile->dirty -= each.missing.translated(-each.rect.topLeft());
            each.tile->fast = each.tile->fast || fast;
        }
    }
    for (const Shown& each : shown) {
        const QRect part = each.rect.intersected(needed);
        painter.drawImage(QPointF(part.x() / ratio, part.y() / ratio), each.tile->image,
                          QRectF(part.translated(-each.rect.topLeft())));
    }
    evictBeyondBound();
}

void TXTileCache::setMaximumBytes(qsizetype bytes)
{
    m_maximumBytes = bytes;
    evictBeyondBound();
}

void TXTileCache::evictBeyondBound()
{
    while (!m_recent.empty() && totalBytes() > m_maximumBytes) {
        m_tiles.erase(m_recent.back());
        m_recent.pop_back();
    }
}

} // namespace tavlocore
