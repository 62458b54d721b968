#include "viewers/PDFMarkup.h"

#include "hvcore/ColorStrings.h"
#include "hvcore/UserDefaultsColors.h"
#include "platform/UserDefaults.h"
#include "viewers/PDFPageText.h"

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace viewers {

PDFMarkupStyle pdfMarkupStyle(PDFMarkupButton button)
{
    switch (button) {
    case PDFMarkupButton::ClearHighlights:
        return {PDFMarkupKind::ClearHighlights, QString(), QColor()};
    case PDFMarkupButton::YellowHighlight:
        return {PDFMarkupKind::Highlight, QStringLiteral("PDF Editor Yellow Highlight Color"), QColor(246, 218, 51)};
    case PDFMarkupButton::GreenHighlight:
        return {PDFMarkupKind::Highlight, QStringLiteral("PDF Editor Green Highlight Color"), QColor(178, 228, 38)};
    case PDFMarkupButton::BlueHighlight:
        return {PDFMarkupKind::Highlight, QStringLiteral("PDF Editor Blue Highlight Color"), QColor(119, 161, 239)};
    case PDFMarkupButton::PinkHighlight:
        return {PDFMarkupKind::Highlight, QStringLiteral("PDF Editor Pink Highlight Color"), QColor(239, 107, 177)};
    case PDFMarkupButton::PurpleHighlight:
        return {PDFMarkupKind::Highlight, QStringLiteral("PDF Editor Purple Highlight Color"), QColor(199, 134, 237)};
    case PDFMarkupButton::StrikeOut:
        // The desktop has no red of its own; this is the usual system red.
        return {PDFMarkupKind::StrikeOut, QStringLiteral("PDF Editor Strikethrough Color"), QColor(255, 59, 48)};
    case PDFMarkupButton::Underline:
        return {PDFMarkupKind::Underline, QStringLiteral("PDF Editor Underline Color"), QColor(0, 0, 0)};
    }
    return {};
}

QColor pdfMarkupColor(PDFMarkupButton button)
{
    const PDFMarkupStyle style = pdfMarkupStyle(button);
    if (style.colorKey.isEmpty())
        return QColor();
    return hvcore::colorForKeyWithDefault(platform::UserDefaults::standardUserDefaults(), style.colorKey,
                                          style.defaultColor);
}

QList<PDFMarkupLine> pdfMarkupLinesOfRange(const PDFPageText& text, int start, int end)
{
    QList<PDFMarkupLine> result;
    start = std::max(0, start);
    end = std::min(int(text.text().size()), end);
    for (const PDFPageText::Line& line : text.lines()) {
        const int from = std::max(start, line.start);
        const int to = std::min(end, line.end);
        if (from >= to)
            continue;
        PDFMarkupLine part{QRectF(), text.text().mid(from, to - from)};
        for (int i = from; i < to; ++i) {
            const QRectF box = text.boxOfCharacter(i);
            if (!box.isEmpty())
                part.bounds = part.bounds.isNull() ? box : part.bounds.united(box);
        }
        result.append(part);
    }
    return result;
}

namespace {

Poppler::HighlightAnnotation::HighlightType highlightTypeOf(PDFMarkupKind kind)
{
    switch (kind) {
    case PDFMarkupKind::StrikeOut:
        return Poppler::HighlightAnnotation::StrikeOut;
    case PDFMarkupKind::Underline:
        return Poppler::HighlightAnnotation::Underline;
    case PDFMarkupKind::Highlight:
    case PDFMarkupKind::ClearHighlights:
        break;
    }
    return Poppler::HighlightAnnotation::Highlight;
}

// Whole points around the rectangle; a hair is taken off first so that the
// rounding of a stored and read back rectangle does not widen it.
QRect integral(const QRectF& rect)
{
    constexpr double hair = 1e-3;
    return rect.adjusted(hair, hair, -hair, -hair).toAlignedRect();
}

// A PDF stores colours as fractions and keeps no alpha in a markup's colour,
// so colours are compared as the strings of their 8-bit opaque form.
QString colorString(const QColor& color)
{
    return color.isValid() ? hvcore::stringForColor(QColor(color.rgb())) : QString();
}

bool showsText(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// Between the page as shown (points from its top left, turned clockwise by
// k quarter turns) and the page unturned (points from its bottom left).
class PageTurn {
public:
    PageTurn(const QSizeF& shownSize, int quarterTurns)
        : m_shown(shownSize)
        , m_k(quarterTurns)
        , m_width(m_k % 2 ? shownSize.height() : shownSize.width())
        , m_height(m_k % 2 ? shownSize.width() : shownSize.height())
    {
    }

    int quarterTurns() const { return m_k; }

    QPointF toPage(const QPointF& shown) const
    {
        switch (m_k) {
        case 1:
            return {shown.y(), shown.x()};
        case 2:
            return {m_width - shown.x(), shown.y()};
        case 3:
            return {m_width - shown.y(), m_height - shown.x()};
        default:
            return {shown.x(), m_height - shown.y()};
        }
    }

    // Normalized to the shown page, as poppler takes annotation points.
    QPointF toNormalizedShown(const QPointF& page) const
    {
        QPointF shown;
        switch (m_k) {
        case 1:
            shown = {page.y(), page.x()};
            break;
        case 2:
            shown = {m_width - page.x(), page.y()};
            break;
        case 3:
            shown = {m_height - page.y(), m_width - page.x()};
            break;
        default:
            shown = {page.x(), m_height - page.y()};
            break;
        }
        return {shown.x() / m_shown.width(), shown.y() / m_shown.height()};
    }

private:
    QSizeF m_shown;
    int m_k;
    double m_width;
    double m_height;
};

int quarterTurnsOf(const Poppler::Page& page)
{
    switch (page.orientation()) {
    case Poppler::Page::Landscape:
        return 1;
    case Poppler::Page::UpsideDown:
        return 2;
    case Poppler::Page::Seascape:
        return 3;
    case Poppler::Page::Portrait:
        break;
    }
    return 0;
}

// The corners of a line go into slots after the page's turn, top left in
// slot k, and out in the slot order 0, 1, 3, 2, so that the text reads from
// the first point to the second. Poppler writes a quad's points 0, 1, 3, 2,
// so its points are the slots in order.
Poppler::HighlightAnnotation::Quad quadOfLine(const QRectF& shownLine, const PageTurn& turn)
{
    const QPointF a = turn.toPage(shownLine.topLeft());
    const QPointF b = turn.toPage(shownLine.bottomRight());
    const QRectF line = QRectF(a, b).normalized();
    const int k = turn.quarterTurns();
    std::array<QPointF, 4> slot;
    // y runs upwards here: the rectangle's "bottom" is its top edge.
    slot[k % 4] = line.bottomLeft();
    slot[(k + 1) % 4] = line.bottomRight();
    slot[(k + 2) % 4] = line.topRight();
    slot[(k + 3) % 4] = line.topLeft();
    Poppler::HighlightAnnotation::Quad quad;
    for (int i = 0; i < 4; ++i)
        quad.points[i] = turn.toNormalizedShown(slot[i]);
    quad.capStart = false;
    quad.capEnd = false;
    quad.feather = 0.1;
    return quad;
}

QRectF fromNormalized(const QRectF& rect, const QSizeF& pageSize)
{
    return {rect.x() * pageSize.width(), rect.y() * pageSize.height(), rect.width() * pageSize.width(),
            rect.height() * pageSize.height()};
}

QPointF normalized(const QPointF& point, const QSizeF& pageSize)
{
    return {point.x() / pageSize.width(), point.y() / pageSize.height()};
}

} // namespace

PDFMarkupChange applyPDFMarkup(Poppler::Page& page, const QSizeF& pageSize, const QList<PDFMarkupLine>& lines,
                               PDFMarkupKind kind, const QColor& color)
{
    PDFMarkupChange change;
    if (pageSize.isEmpty())
        return change;
    QRectF selectionBounds;
    QRectF markupBounds;
    QList<QRectF> kept;
    for (const PDFMarkupLine& line : lines) {
        if (line.bounds.isEmpty())
            continue;
        selectionBounds = selectionBounds.isNull() ? line.bounds : selectionBounds.united(line.bounds);
        if (!showsText(line.text))
            continue;
        kept.append(line.bounds);
        markupBounds = markupBounds.isNull() ? line.bounds : markupBounds.united(line.bounds);
    }
    if (selectionBounds.isNull())
        return change;
    const QRect selection = integral(selectionBounds);
    // The same text is the text the new markup would cover, so that white
    // space selected around it does not stop the toggle.
    const QRect same = kept.isEmpty() ? selection : integral(markupBounds);
    const auto type = highlightTypeOf(kind);
    const bool clearing = kind == PDFMarkupKind::ClearHighlights;
    const QString chosenColor = colorString(color);

    // Filtered here: poppler's overload taking a set of kinds has been seen
    // to miss highlights that the whole list holds.
    std::vector<std::unique_ptr<Poppler::Annotation>> annotations;
    std::vector<QRect> bounds;
    for (std::unique_ptr<Poppler::Annotation>& annotation : page.annotations()) {
        if (annotation->subType() != Poppler::Annotation::AHighlight
            || static_cast<const Poppler::HighlightAnnotation*>(annotation.get())->highlightType() != type)
            continue;
        bounds.push_back(integral(fromNormalized(annotation->boundary(), pageSize)));
        annotations.push_back(std::move(annotation));
    }
    std::vector<bool> marked(annotations.size(), false);
    bool toggledOff = false;
    for (size_t i = 0; i < annotations.size(); ++i) {
        if (bounds[i] != same)
            continue;
        marked[i] = true;
        if (kind != PDFMarkupKind::Highlight || colorString(annotations[i]->style().color()) == chosenColor)
            toggledOff = true;
    }
    for (size_t i = 0; i < annotations.size(); ++i) {
        if (!marked[i] && selection.contains(bounds[i]))
            marked[i] = true;
    }
    for (size_t i = 0; i < annotations.size(); ++i) {
        if (marked[i]) {
            // Poppler destroys the annotation object as it removes it.
            page.removeAnnotation(annotations[i].release());
            change.removed = true;
        }
    }
    // Lines of white space alone would make a markup of nothing.
    if (clearing || toggledOff || kept.isEmpty())
        return change;

    const PageTurn turn(pageSize, quarterTurnsOf(page));
    Poppler::HighlightAnnotation annotation;
    annotation.setBoundary(
        QRectF(normalized(markupBounds.topLeft(), pageSize), normalized(markupBounds.bottomRight(), pageSize)));
    annotation.setHighlightType(type);
    QList<Poppler::HighlightAnnotation::Quad> quads;
    quads.reserve(kept.size());
    for (const QRectF& line : kept)
        quads.append(quadOfLine(line, turn));
    annotation.setHighlightQuads(quads);
    if (color.isValid()) {
        Poppler::Annotation::Style style = annotation.style();
        style.setColor(color);
        annotation.setStyle(style);
    }
    page.addAnnotation(&annotation);
    change.added = true;
    return change;
}

PDFDocumentMarkupChange applyPDFMarkup(Poppler::Document& document, const QList<PDFMarkupPart>& parts,
                                       PDFMarkupKind kind, const QColor& color)
{
    PDFDocumentMarkupChange result;
    for (const PDFMarkupPart& part : parts) {
        if (part.pageIndex < 0 || part.pageIndex >= document.numPages() || part.lines.isEmpty())
            continue;
        const std::unique_ptr<Poppler::Page> page = document.page(part.pageIndex);
        if (!page)
            continue;
        const PDFMarkupChange change = applyPDFMarkup(*page, page->pageSizeF(), part.lines, kind, color);
        if (!change.added && !change.removed)
            continue;
        result.change.added = result.change.added || change.added;
        result.change.removed = result.change.removed || change.removed;
        if (!result.changedPages.contains(part.pageIndex))
            result.changedPages.append(part.pageIndex);
    }
    return result;
}

} // namespace viewers
