#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QString>

#include <memory>

namespace tavlocore {
class TXTextFigure;
}

namespace canvas {

// A new text figure of the default style with the text, wrapped at the
// width of pasted text and as large as the renderer lays the text out, so
// nothing is cut off.
std::shared_ptr<tavlocore::TXTextFigure> newTextFigureWithText(const tavlocore::TXAttributedString& text);

// Markdown turned into the rich text it stands for: headings, emphasis,
// lists, links and code as attributes, the marks themselves gone; pictures
// are left out.
tavlocore::TXAttributedString richTextFromMarkdown(const QString& markdown);

} // namespace canvas
