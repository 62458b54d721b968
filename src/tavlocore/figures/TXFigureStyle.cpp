#include "tavlocore/figures/TXFigureStyle.h"

#include <QStringList>

#include <cmath>

namespace tavlocore {

QString TXFigureStyle::normalizedDashedPattern(const QString& pattern)
{
    const QStringList parts = pattern.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList lengths;
    for (const QString& part : parts) {
        bool ok = false;
        const double length = part.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(length) || length <= 0)
            return QString();
        lengths.append(QString::number(length));
    }
    return lengths.join(QLatin1Char(','));
}

} // namespace tavlocore
