#include "viewers/PDFMarkup.h"

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <memory>
#include <vector>

namespace viewers {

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

PDFMarkupChange applyPDFMarkup(Poppler::Page& page, const QSizeF& pageSize, const QList<QRectF>& lineBoxes,
                               PDFMarkupKind kind, const QColor& color)
{
    PDFMarkupChange change;
    if (lineBoxes.isEmpty() || pageSize.isEmpty())
        return change;
    QRectF bounds;
    for (const QRectF& box : lineBoxes)
        bounds = bounds.isNull() ? box : bounds.united(box);
    const QRect selection = integral(bounds);
    const auto type = highlightTypeOf(kind);
    const bool clearing = kind == PDFMarkupKind::ClearHighlights;

    // Filtered here: poppler's overload taking a set of kinds has been seen
    // to miss highlights that the whole list holds.
    std::vector<std::unique_ptr<Poppler::Annotation>> annotations;
    for (std::unique_ptr<Poppler::Annotation>& annotation : page.annotations()) {
        if (annotation->subType() == Poppler::Annotation::AHighlight)
            annotations.push_back(std::move(annotation));
    }
    std::vector<bool> marked(annotations.size(), false);
    bool toggledOff = false;
    for (size_t i = 0; i < annotations.size(); ++i) {
        const auto* markup = static_cast<const Poppler::HighlightAnnotation*>(annotations[i].get());
        if (markup->highlightType() != type || integral(fromNormalized(markup->boundary(), pageSize)) != selection)
            continue;
        marked[i] = true;
        if (kind != PDFMarkupKind::Highlight || markup->style().color().name() == color.name())
            toggledOff = true;
    }
    for (size_t i = 0; i < annotations.size(); ++i) {
        const auto* markup = static_cast<const Poppler::HighlightAnnotation*>(annotations[i].get());
        if (!marked[i] && markup->highlightType() == type
            && selection.contains(integral(fromNormalized(markup->boundary(), pageSize))))
            marked[i] = true;
    }
    for (size_t i = 0; i < annotations.size(); ++i) {
        if (marked[i]) {
            // Poppler destroys the annotation object as it removes it.
            page.removeAnnotation(annotations[i].release());
            change.removed = true;
        }
    }
    if (clearing || toggledOff)
        return change;

    Poppler::HighlightAnnotation annotation;
    annotation.setBoundary(QRectF(normalized(bounds.topLeft(), pageSize), normalized(bounds.bottomRight(), pageSize)));
    annotation.setHighlightType(type);
    QList<Poppler::HighlightAnnotation::Quad> quads;
    for (const QRectF& box : lineBoxes) {
        Poppler::HighlightAnnotation::Quad quad;
        // Round the line, from its top left.
        quad.points[0] = normalized(box.topLeft(), pageSize);
        quad.points[1] = normalized(box.topRight(), pageSize);
        quad.points[2] = normalized(box.bottomRight(), pageSize);
        quad.points[3] = normalized(box.bottomLeft(), pageSize);
        quad.capStart = false;
        quad.capEnd = false;
        quad.feather = 0.1;
        quads.append(quad);
    }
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

} // namespace viewers
