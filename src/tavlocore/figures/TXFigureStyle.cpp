/*
 * Converts the look's compound values to the style dictionary's text and back, cleaning them on
 * the way. Parsing is all or nothing, so one malformed part rejects the whole text, whereas
 * sanitizedGradientStops drops bad stops and keeps the rest. Gradient text passes through that
 * cleaning in both directions and comes out in offset order.
 */
#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/figures/TXStyleValues.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tavlocore {

QString TXFigureStyle::normalizedDashedPattern(const QString& pattern)
{
    const QStringList parts = pattern.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList lengths;
    for (const QString& part : parts) {
        bool ok = false;
        const double length = part.trimmed().toDouble(&ok);
        // One bad length voids the whole pattern: "4,0" and "4,x" give an empty string, while "4,
        // 2.0," gives "4,2".
        if (!ok || !std::isfinite(length) || length <= 0)
            return QString();
        lengths.append(QString::number(length));
    }
    return lengths.join(QLatin1Char(','));
}

QGradientStops TXFigureStyle::sanitizedGradientStops(const QGradientStops& stops)
{
    QGradientStops kept;
    for (const QGradientStop& stop : stops) {
        // The limit counts accepted stops before sorting, so the first 32 valid ones in the given
        // order stay, not the 32 lowest offsets.
        if (kept.size() == kTXMaximumGradientStops)
            break;
        if (std::isfinite(stop.first) && stop.first >= 0 && stop.first <= 1 && stop.second.isValid())
            kept.append(stop);
    }
    // The sort must be stable: two stops at 0.5 form a hard colour edge, and swapping them would
    // swap its sides.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    return kept;
}

QString TXFigureStyle::gradientStopsString(const QGradientStops& stops)
{
    QStringList parts;
    for (const QGradientStop& stop : sanitizedGradientStops(stops))
        parts.append(QString::number(stop.first) + QLatin1Char(':') + styleColorString(stop.second));
    return parts.join(QLatin1Char(';'));
}

std::optional<QGradientStops> TXFigureStyle::gradientStopsFromString(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Too many parts reject the text here instead of being cut to the limit.
    if (parts.size() > kTXMaximumGradientStops)
        return std::nullopt;
    QGradientStops stops;
    for (const QString& part : parts) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return std::nullopt;
        bool ok = false;
        const double offset = part.left(colon).trimmed().toDouble(&ok);
        const QColor color = QColor::fromString(part.mid(colon + 1).trimmed());
        if (!ok || !std::isfinite(offset) || offset < 0 || offset > 1 || !color.isValid())
            return std::nullopt;
        stops.append(QGradientStop(offset, color));
    }
    return sanitizedGradientStops(stops);
}

QString TXFigureStyle::relativePointString(const QPointF& point)
{
    return QStringLiteral("{%1, %2}").arg(QString::number(point.x()), QString::number(point.y()));
}

std::optional<QPointF> TXFigureStyle::relativePointFromString(const QString& text)
{
    QString inner = text.trimmed();
    if (!inner.startsWith(QLatin1Char('{')) || !inner.endsWith(QLatin1Char('}')))
        return std::nullopt;
    // Empty parts are kept so that "{1,2,}" counts as three and is refused.
    const QStringList parts = inner.mid(1, inner.size() - 2).split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false;
    bool okY = false;
    const double x = parts[0].trimmed().toDouble(&okX);
    const double y = parts[1].trimmed().toDouble(&okY);
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // Numbers out of range are pulled in, not refused: "{2, -0.5}" answers (1, -0.5).
    return QPointF(std::clamp(x, -1.0, 1.0), std::clamp(y, -1.0, 1.0));
}

} // namespace tavlocore
