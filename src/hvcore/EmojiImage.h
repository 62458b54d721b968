#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace hvcore {

// The text (one emoji, say) drawn large on a transparent square, in the
// colour when one is given (an emoji keeps its own colours); null for an
// empty text.
QImage imageFromEmojiWithColor(const QString& text, const QColor& color = QColor());

} // namespace hvcore
