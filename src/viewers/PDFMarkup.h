#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>

namespace Poppler {
class Page;
}

namespace viewers {

enum class PDFMarkupKind { Highlight, StrikeOut, Underline, ClearHighlights };

struct PDFMarkupChange {
    bool removed = false;
    bool added = false;
};

// Marks up the text whose lines cover `lineBoxes` (points from the page's top
// left). The same markup over the same text again takes it off; a highlight
// in another colour gives way to the new colour; markup of the kind lying
// inside the text goes. Clearing takes off the highlights inside the text.
PDFMarkupChange applyPDFMarkup(Poppler::Page& page, const QSizeF& pageSize, const QList<QRectF>& lineBoxes,
                               PDFMarkupKind kind, const QColor& color);

} // namespace viewers
