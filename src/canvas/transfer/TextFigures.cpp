/*
 * Makes text figures sized to their content, and turns Markdown into attributed text by way of a
 * Qt text document.
 */
#include "canvas/transfer/TextFigures.h"

#include "controls/text/AttributedTextConverter.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include <QTextDocument>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// Pasted text wraps at this width.
constexpr double kPastedTextWidth = 320.0;

} // namespace

std::shared_ptr<TXTextFigure> newTextFigureWithText(const TXAttributedString& text)
{
    auto figure = TXTextFigure::create();
    figure->setupWithDefaultStyle();
    figure->setActiveText(text);
    // Measured after style and text are set, because the figure's own text and attributes decide
    // the size.
    const TXLaidOutText laidOut(figure->activeText(), figure->activeTextAttributes(), kPastedTextWidth);
    // The margin counts on both sides. With an internal margin of 8, a text laid out at 300.2 by
    // 40.5 asks for 301 + 16 + 1 = 318 by 41 + 16 = 57, before constrainBounds has its say.
    const double margin = 2 * figure->internalMargin();
    figure->setBounds(figure->constrainBounds(QRectF(0, 0, std::ceil(laidOut.size().width()) + margin + 1,
                                                     std::ceil(laidOut.size().height()) + margin)));
    return figure;
}

TXAttributedString richTextFromMarkdown(const QString& markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    // Pictures are links to files there, not attachments of the project.
    TXAttributedString text = controls::attributedString(&document);
    text.removeAttachments();
    return text;
}

} // namespace canvas
