#pragma once

#include <QPointF>
#include <QString>

#include <optional>

namespace platform {

// Points in the text form the menus carry them in: "{x, y}".
QString stringFromPoint(const QPointF& point);
// Nothing unless the text is that form with two finite numbers.
std::optional<QPointF> pointFromString(const QString& text);

} // namespace platform
