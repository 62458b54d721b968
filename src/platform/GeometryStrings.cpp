/*
 * Converts points to and from "{x, y}" text, independent of the user's locale.
 */
#include "platform/GeometryStrings.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace platform {

QString stringFromPoint(const QPointF& point)
{
    // Seventeen significant digits are enough for a finite double to be read back as exactly the
    // same value.
    return QStringLiteral("{%1, %2}").arg(point.x(), 0, 'g', 17).arg(point.y(), 0, 'g', 17);
}

std::optional<QPointF> pointFromString(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*\\{\\s*([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*,\\s*"
        "([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*\\}\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool xOk = false;
    bool yOk = false;
    const QPointF point(QLocale::c().toDouble(match.capturedView(1), &xOk),
                        QLocale::c().toDouble(match.capturedView(2), &yOk));
    // The pattern checks the spelling alone: "{1e999, 0}" matches it, but 1e999 fits no double and
    // is refused here.
    if (!xOk || !yOk || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return std::nullopt;
    return point;
}

} // namespace platform
