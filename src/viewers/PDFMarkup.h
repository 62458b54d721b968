#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace Poppler {
class Document;
class Page;
}

namespace viewers {

class PDFPageText;

// Highlight, strike-out and underline are the three types of a PDF highlight
// annotation; clearing takes highlights off and adds nothing.
enum class PDFMarkupKind { Highlight, StrikeOut, Underline, ClearHighlights };

// The markup buttons of the PDF inspector.
enum class PDFMarkupButton {
    ClearHighlights,
    YellowHighlight,
    GreenHighlight,
    BlueHighlight,
    PinkHighlight,
    PurpleHighlight,
    StrikeOut,
    Underline,
};

struct PDFMarkupStyle {
    PDFMarkupKind kind = PDFMarkupKind::Highlight;
    // The user defaults key of the colour; empty for clearing.
    QString colorKey;
    QColor defaultColor;
};

PDFMarkupStyle pdfMarkupStyle(PDFMarkupButton button);
// The button's colour in the user defaults, else its default; invalid for
// clearing.
QColor pdfMarkupColor(PDFMarkupButton button);

// One line of selected text: its box in points from the top left of the page
// as shown (rotated), and its characters.
struct PDFMarkupLine {
    QRectF bounds;
    QString text;
};

// The lines of the characters [start, end) of a page's text.
QList<PDFMarkupLine> pdfMarkupLinesOfRange(const PDFPageText& text, int start, int end);

struct PDFMarkupChange {
    bool removed = false;
    bool added = false;
    friend bool operator==(const PDFMarkupChange&, const PDFMarkupChange&) = default;
};

// Marks up the selected lines of one page (`pageSize` in points, as shown).
// Markup of the kind over the same text (whole-point bounds equal) goes; it
// toggles off, adding nothing, unless it is a highlight in another colour,
// which the new colour replaces. Markup of the kind lying inside the
// selection goes too. Clearing takes off highlights of any colour. Lines
// showing only white space are no part of the new markup, whose points
// follow the page's rotation so that the text reads from the first point.
PDFMarkupChange applyPDFMarkup(Poppler::Page& page, const QSizeF& pageSize, const QList<PDFMarkupLine>& lines,
                               PDFMarkupKind kind, const QColor& color);

// The part of a selection on one page, zero-based.
struct PDFMarkupPart {
    int pageIndex = 0;
    QList<PDFMarkupLine> lines;
};

struct PDFDocumentMarkupChange {
    PDFMarkupChange change;
    // The pages whose markup changed, to be drawn again.
    QList<int> changedPages;
};

// Each part marked up on its own page, one markup per page.
PDFDocumentMarkupChange applyPDFMarkup(Poppler::Document& document, const QList<PDFMarkupPart>& parts,
                                       PDFMarkupKind kind, const QColor& color);

} // namespace viewers
