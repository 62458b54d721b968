#pragma once

#include <QSizeF>
#include <QString>

#include <memory>

namespace tavlocore {

class TXTextFigure;

// A new text item for a collection (starter content, generated entries,
// new table cells), sized to its text in the default font; `link`, when
// given, makes the whole text a link.
std::shared_ptr<TXTextFigure> makeCollectionTextItem(const QString& text, const QString& link = QString());

// The size of one line of text in the default font, rounded up.
QSizeF defaultFontTextSize(const QString& text);

} // namespace tavlocore
