/*
 * Paints a drawing and its figures through QPainter, for the canvas as well as for prints and
 * exports. drawDrawing clips to the changed area and then lays the ground, the figures, the ink
 * and, on screen, the selection handles over one another. drawFigure is the entry for a single
 * figure: it drops hidden, left out and fully transparent ones, shortens the work for tiny ones,
 * sets opacity and rotation, and branches on the kind. Groups and collections call drawFigure
 * again for their contents, so opacity and transforms add up down the tree. Text layouts, pictures
 * and PDF pages come from shared caches.
 */
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXFigureFlags.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/render/TXCollectionDecorations.h"
#include "tavlocore/render/TXFileIcons.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXBackgroundRenderer.h"
#include "tavlocore/render/TXFigureIndex.h"
#include "tavlocore/render/TXGridRenderer.h"
#include "tavlocore/render/TXImageCache.h"
#include "tavlocore/render/TXLineDecorationPath.h"
#include "tavlocore/render/TXPDFPageCache.h"
#include "tavlocore/render/TXRenderGeometry.h"
#include "tavlocore/render/TXScribbleRenderer.h"
#include "tavlocore/render/TXTextEffects.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include "hvcore/DerivedColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavlocore {

using namespace txrender;

namespace {

const QColor kDefaultSelectionColor(38, 120, 230);
const QColor kPlaceholderFill(222, 222, 222);
const QColor kPlaceholderStroke(150, 150, 150);
const QColor kPendingPictureFill(244, 244, 244);

// Fill styles the inspector offers as gradients; a figure without stops of
// its own runs from the fill colour to a stronger one.
enum : int { kFillStyleLinearGradient = 2, kFillStyleRadialGradient = 3 };
constexpr double kDefaultGradientEmboldening = 1.8;
// A smart fill is the pen colour lightened most of the way to white.
constexpr double kSmartFillEmboldening = 0.3;

// Far out: text as bars, pictures as a plain ground.
const QColor kGreekedTextColour(160, 160, 160);
const QColor kTinyPictureColour(200, 200, 200);
// Marks, glyphs, shadows and line ends smaller than this on screen go.
constexpr qreal kSmallestVisiblePixels = 1.5;

// Output (prints, exports) is drawn in full whatever it asks.
bool simplifies(const TXRenderOptions& options)
{
    return options.levelOfDetail && options.drawingToScreen;
}

qreal pixelsPerUnit(const QPainter& painter)
{
    return TXFigureRenderer::pixelsPerUnitOfPainter(painter);
}

// Whether a mark `size` drawing units across is worth drawing.
bool isTooSmallToSee(const QPainter& painter, qreal size, const TXRenderOptions& options)
{
    // A mark 12 units across at 0.1 pixels a unit covers 1.2 pixels and is left out. For output
    // the answer is no at any size, because simplifies is false there.
    return simplifies(options) && size * pixelsPerUnit(painter) < kSmallestVisiblePixels;
}

void applyRenderHints(QPainter& painter, const TXRenderOptions& options)
{
    // Fast rendering gives up smooth edges and smooth picture scaling but keeps text smoothing.
    const bool smooth = !options.fastRender;
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QColor fillColourOf(const TXBaseFigure& figure)
{
    // A smart fill needs a valid pen colour to lighten; without one the figure's own fill colour
    // stands.
    if (figure.useSmartFillColor() && figure.penColor().isValid())
        return hvcore::emboldenedColorByPercentage(figure.penColor(), kSmartFillEmboldening);
    return figure.fillColor();
}

QGradientStops gradientStopsOf(const TXBaseFigure& figure, const QColor& colour)
{
    QGradientStops stops = figure.fillGradient();
    if (stops.isEmpty())
        stops = {{0.0, colour}, {1.0, hvcore::emboldenedColorByPercentage(colour, kDefaultGradientEmboldening)}};
    return stops;
}

QBrush fillBrush(const TXBaseFigure& figure, const QRectF& bounds)
{
    const QColor colour = fillColourOf(figure);
    switch (figure.fillStyle()) {
    case kFillStyleLinearGradient:
        return linearGradientAcross(bounds, figure.gradientAngleInDegrees(), gradientStopsOf(figure, colour));
    case kFillStyleRadialGradient: {
        // The relative centre counts in half sides from the middle, so 0 is the middle and 1 the
        // right or bottom edge. For a figure of 200 by 100 and a centre of (0.5, 0), the gradient
        // starts 50 right of the middle, the reach is 1.5 and the radius 100 * 1.5 = 150.
        const QPointF relative = figure.gradientRelativeCenterPosition();
        const QPointF centre =
            bounds.center() + QPointF(relative.x() * bounds.width() / 2, relative.y() * bounds.height() / 2);
        // Half the larger side from the middle, growing as the centre moves
        // out, so the gradient still spans the figure.
        const qreal reach = 1 + qMax(std::abs(relative.x()), std::abs(relative.y()));
        // The radius is held at 1 or more, so a figure without size still gets a usable gradient.
        QRadialGradient gradient(centre, qMax<qreal>(qMax(bounds.width(), bounds.height()) / 2 * reach, 1));
        gradient.setStops(gradientStopsOf(figure, colour));
        return gradient;
    }
    default:
        return colour;
    }
}

// An unfilled text-bearing figure that casts its shadow from its glyphs
// rather than its outline.
bool castsTextShadow(const TXBaseFigure& figure)
{
    // drawShadow returns early for these figures, and drawAssetFigure draws their text a second
    // time, displaced and in the shadow colour. Both ask this function, so that such a figure does
    // not get two shadows.
    return figure.isShadowed() && figure.shouldAutoUseAsTextShadow() && figure.canBearText() && !isFilled(figure);
}

// A soft shadow without an offscreen blur: a few widening translucent
// strokes under the shape.
void drawShadow(QPainter& painter, const QPainterPath& path, const TXBaseFigure& figure, bool filled,
                const TXRenderOptions& options)
{
    if (!figure.isShadowed() || options.fastRender || castsTextShadow(figure))
        return;
    // How far the shadow can show beside the shape: the larger offset plus the blur. When that is
    // too small to see on screen the shadow is dropped before any stroke is made.
    const qreal reach = qMax(qAbs(figure.shadowXOffset()), qAbs(figure.shadowYOffset())) + qMax<qreal>(0, figure.shadowBlur());
    if (isTooSmallToSee(painter, reach, options))
        return;
    const QColor base = figure.shadowColor().isValid() ? figure.shadowColor() : QColor(0, 0, 0, 128);
    painter.save();
    painter.translate(figure.shadowXOffset(), figure.shadowYOffset());
    const qreal blur = qMax<qreal>(0, figure.shadowBlur());
    const qreal stroke = hasStroke(figure) ? figure.penWidth() : 0;
    constexpr int kSteps = 3;
    if (blur > 0.5) {
        QColor soft = base;
        soft.setAlphaF(base.alphaF() / (kSteps + 1));
        // The strokes run from the widest to the narrowest, each with a quarter of the shadow's
        // alpha, so they overlap and the shadow thickens towards the outline. A blur of 6 with a
        // pen of 2 gives widths of 14, 10 and 6.
        for (int step = kSteps; step >= 1; --step) {
            QPen pen(soft, stroke + blur * 2 * step / kSteps, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
    if (filled) {
        painter.fillPath(path, base);
    } else {
        // An unfilled shape casts the shadow of its outline alone, at least one unit wide even
        // when it has no stroke.
        painter.setPen(QPen(base, qMax<qreal>(1, stroke), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

// Shadow, fill and outline of a shape.
void drawShapeBody(QPainter& painter, const TXBaseShape& shape, const TXRenderOptions& options, bool stroke = true)
{
    const QRectF bounds = shape.bounds();
    const bool plain = isPlainRectangle(shape);
    const bool filled = isFilled(shape);
    // Picture figures pass `stroke` as false and call drawStrokeOnly once the picture is down;
    // drawn here, the inner half of their outline would be covered by it.
    const bool stroked = stroke && hasStroke(shape);
    // Nothing to fill and nothing to stroke also means no shadow from here.
    if (!filled && !stroked)
        return;
    QPainterPath outline;
    // A plain rectangle is painted by drawRect and needs a path just for its shadow. This
    // condition has to match the early return in drawShadow: if a shadow were drawn where no path
    // was built, it would be that of an empty path.
    if (!plain || (shape.isShadowed() && !options.fastRender))
        outline = outlinePath(shape);
    drawShadow(painter, outline, shape, filled, options);
    painter.setPen(stroked ? penOfFigure(shape) : QPen(Qt::NoPen));
    painter.setBrush(filled ? fillBrush(shape, bounds) : QBrush(Qt::NoBrush));
    if (plain)
        painter.drawRect(bounds);
    else
        painter.drawPath(outline);
}

void drawStrokeOnly(QPainter& painter, const TXBaseShape& shape)
{
    // Draws the outline that drawShapeBody was told to leave off, with the same choice between a
    // rectangle and a path, so both give the same edge.
    if (!hasStroke(shape))
        return;
    painter.setPen(penOfFigure(shape));
    painter.setBrush(Qt::NoBrush);
    if (isPlainRectangle(shape))
        painter.drawRect(shape.bounds());
    else
        painter.drawPath(outlinePath(shape));
}

Qt::Alignment horizontalAlignmentOf(const TXTextAttributes& defaults)
{
    // The default attributes decide for the whole text here, as the grey bars do not look at
    // single paragraphs.
    switch (defaults.paragraphStyle().alignment) {
    case kTXTextAlignmentRight:
        return Qt::AlignRight;
    case kTXTextAlignmentCenter:
        return Qt::AlignHCenter;
    case kTXTextAlignmentJustified:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

qreal largestFontSizeOf(const TXAttributedString& text, const TXTextAttributes& defaults)
{
    // A default size that is missing or not positive gives way to kTXDefaultFontSize. The runs can
    // raise the result but not lower it, so one large heading keeps the whole text from being
    // shown as bars.
    qreal size = defaults.has(TXTextAttributeKey::FontSize) && defaults.fontSize() > 0 ? defaults.fontSize()
                                                                                      : kTXDefaultFontSize;
    for (const TXAttributedString::Run& run : text.runs()) {
        if (run.attributes.has(TXTextAttributeKey::FontSize))
            size = qMax<qreal>(size, run.attributes.fontSize());
    }
    return size;
}

// Text too small to read: a grey bar where each line would be, from the
// text's length and font size, without laying it out.
void drawGreekedText(QPainter& painter, const TXAssetFigure& figure, const TXAttributedString& text,
                     const QRectF& area)
{
    const TXTextAttributes defaults = figure.defaultActiveTextAttributes();
    const qreal fontSize = defaults.has(TXTextAttributeKey::FontSize) && defaults.fontSize() > 0
        ? defaults.fontSize()
        : kTXDefaultFontSize;
    // Rough measures that stand in for a layout: 1.2 of the font size for a line and 0.5 for a
    // character. At size 10, 100 characters come to 500 units, which in an area 200 wide make bars
    // of 200, 200 and 100, each 12 below the last.
    const qreal lineHeight = fontSize * 1.2;
    const qreal characterWidth = fontSize * 0.5;
    const Qt::Alignment alignment = horizontalAlignmentOf(defaults);
    struct Bar {
        qreal y;
        qreal width;
    };
    std::vector<Bar> bars;
    const QString& string = text.string();
    qreal y = 0;
    int start = 0;
    // The end of the string counts as the start of a line too, so a text that ends in a line break
    // has an empty last line and an empty string has one line. That height matters for the
    // vertical alignment below.
    while (start <= string.size()) {
        int end = start;
        while (end < string.size() && string[end] != QLatin1Char('\n') && string[end] != QChar::ParagraphSeparator
               && string[end] != QChar::LineSeparator)
            ++end;
        qreal remaining = (end - start) * characterWidth;
        // An empty line makes no bar but still takes its height.
        if (remaining <= 0)
            y += lineHeight;
        // Stops at the foot of the area, so a very long text makes no more bars than fit.
        while (remaining > 0 && y < area.height()) {
            const qreal width = qMin(remaining, area.width());
            bars.push_back({y, width});
            remaining -= area.width();
            y += lineHeight;
        }
        if (y >= area.height())
            break;
        start = end + 1;
    }
    qreal top = area.top();
    const qreal room = area.height() - qMin(y, area.height());
    // Alignment 0 is the top, 1 the middle, and other values the foot. Bars 36 high in an area of
    // 100 leave 64 of room, so the middle moves them down by 32; a text that fills the area stays
    // at the top.
    if (room > 0 && figure.textVerticalAlignment() != 0)
        top += figure.textVerticalAlignment() == 1 ? room / 2 : room;
    // A bar can be thinner than a pixel, and smoothing lets it show in proportion instead of
    // coming and going. The painter's own setting is put back at the end.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Bar& bar : bars) {
        // Justified text starts at the left here, like left-aligned text.
        qreal left = area.left();
        if (alignment == Qt::AlignRight)
            left = area.right() - bar.width;
        else if (alignment == Qt::AlignHCenter)
            left = area.left() + (area.width() - bar.width) / 2;
        // The bar takes the part of the line from 0.3 to 0.75 of its height: for a line of 12 that
        // is 3.6 to 9. Both edges are held at the foot of the area, and a bar left without height
        // is not drawn.
        const qreal barTop = qMin(top + bar.y + lineHeight * 0.3, area.bottom());
        const qreal barBottom = qMin(top + bar.y + lineHeight * 0.75, area.bottom());
        if (barBottom > barTop)
            painter.fillRect(QRectF(left, barTop, bar.width, barBottom - barTop), kGreekedTextColour);
    }
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

// Where the pictures the text attaches are: as the options say, else in
// the project (the main thread's only, as for an image figure's file).
TXAttachmentFiles attachmentFiles(const TXAssetFigure& figure, const TXRenderOptions& options)
{
    if (options.assetFilePath)
        return options.assetFilePath;
    return TXTextPictures::attachmentFilesOfFigure(figure);
}

// The text in one colour: every run's own colour gives way to it.
struct TextInColour {
    TXAttributedString text;
    TXTextAttributes defaults;
};

TextInColour textInColour(const TXAssetFigure& figure, const TXAttributedString& text, const QColor& colour)
{
    TextInColour result{text, figure.defaultActiveTextAttributes()};
    result.text.removeAttributeInRange(TXTextAttributeKey::ForegroundColor, TXTextRange{0, result.text.length()});
    result.defaults.setForegroundColor(colour);
    return result;
}

// Smart text colour: black or white, whichever reads better on the fill.
std::optional<QColor> smartTextColourOf(const TXAssetFigure& figure)
{
    // Without a fill there is no known ground to choose against, so the text keeps its own
    // colours.
    if (!figure.useSmartTextColor() || !isFilled(figure))
        return std::nullopt;
    return hvcore::appropriateLabelColor(fillColourOf(figure));
}

// The placeholder of an empty figure, dimmed, in the figure's font.
constexpr qreal kPlaceholderTextOpacity = 0.35;

TextInColour placeholderInColour(const TXAssetFigure& figure, const std::optional<QColor>& colour)
{
    TXTextAttributes defaults = figure.defaultActiveTextAttributes();
    // The colour asked for comes first, then the figure's valid text colour, then black. The
    // opacity is multiplied, so a colour already at 0.5 ends at 0.175.
    QColor dimmed = colour ? *colour
        : defaults.has(TXTextAttributeKey::ForegroundColor) && defaults.foregroundColor().isValid()
        ? defaults.foregroundColor()
        : QColor(Qt::black);
    dimmed.setAlphaF(dimmed.alphaF() * kPlaceholderTextOpacity);
    defaults.setForegroundColor(dimmed);
    return {TXAttributedString(figure.placeholderText()), defaults};
}

// `colour` draws the whole text in it; a layout in a colour of its own is
// kept under `layoutKey` beside the figure's own. A blur goes through a
// layer, as does the figure's text gradient unless a colour is given.
void drawText(QPainter& painter, const TXAssetFigure& figure, const QRectF& area, const TXRenderOptions& options,
              const std::optional<QColor>& colour = std::nullopt, const QString& layoutKey = QString(),
              qreal blur = 0)
{
    const TXAttributedString text = figure.displayedText();
    const bool placeholder = text.isEmpty() && !figure.placeholderText().isEmpty();
    if ((text.isEmpty() && !placeholder) || area.width() <= 0 || area.height() <= 0)
        return;
    // Asked before the layout is fetched, since the bars need none and the saving lies there. A
    // placeholder is laid out at any size.
    if (simplifies(options) && !placeholder && TXFigureRenderer::isTextGreeked(figure, pixelsPerUnit(painter))) {
        drawGreekedText(painter, figure, text, area);
        return;
    }
    std::optional<TextInColour> coloured;
    // The placeholder is looked at before the colour, because the figure's text is empty then; a
    // given colour is still passed on and dimmed.
    if (placeholder)
        coloured = placeholderInColour(figure, colour);
    else if (colour)
        coloured = textInColour(figure, text, *colour);
    // The layout goes by a key, the figure's uuid unless another is given. A caller that draws the
    // same figure's text twice in one pass, as the shadows do, gives a key of its own so that the
    // two layouts do not go by the same one.
    const auto laidOut = TXTextLayoutCache::shared().layoutForFigure(
        layoutKey.isEmpty() ? figure.uuid() : layoutKey, coloured ? coloured->text : text,
        coloured ? coloured->defaults : figure.defaultActiveTextAttributes(), area.width(),
        attachmentFiles(figure, options));
    const QSizeF size = laidOut->size();
    // Text that overflows stays inside the figure, so it never paints
    // outside the figure's drawing bounds.
    const bool clip = size.height() > area.height() + 0.5 || size.width() > area.width() + 0.5;
    // Half a unit of overflow is let pass, so rounding does not set a clip. The clip is the
    // figure's bounds, not the text area, and is intersected so that the clip of the area being
    // painted still holds.
    if (clip) {
        painter.save();
        painter.setClipRect(figure.bounds(), Qt::IntersectClip);
    }
    // A text shorter than its box lies where the figure's vertical alignment says.
    QPointF origin = area.topLeft();
    // A text 24 high in an area of 40 leaves 16: the middle alignment moves it down by 8, the foot
    // alignment by 16. Text higher than the area starts at its top.
    const qreal room = area.height() - size.height();
    if (room > 0 && figure.textVerticalAlignment() != 0)
        origin.ry() += figure.textVerticalAlignment() == 1 ? room / 2 : room;
    // A given colour switches the text gradient off; otherwise a shadow would be painted in the
    // gradient and not in its shadow colour.
    const QGradientStops stops = colour || placeholder ? QGradientStops() : figure.textGradient();
    if (stops.isEmpty() && blur <= 0) {
        laidOut->draw(painter, origin, options.imagesInBackground);
    } else {
        // The gradient spans the area's width but the text's own height, so a short text in a tall
        // box still shows all of its stops.
        const QRectF drawn(origin, QSizeF(area.width(), size.height()));
        const QBrush brush = stops.isEmpty()
            ? QBrush()
            : QBrush(linearGradientAcross(drawn, figure.textGradientAngleInDegrees(), stops));
        drawThroughLayer(painter, drawn, brush, blur, [&](QPainter& layer) {
            laidOut->draw(layer, origin, options.imagesInBackground);
        });
    }
    if (clip)
        painter.restore();
}

QRectF textArea(const TXAssetFigure& figure)
{
    return figure.textBounds();
}

QString imagePathForFigure(const TXAssetFigure& figure, const TXRenderOptions& options)
{
    const QString assetUUID = figure.assetUUID();
    if (assetUUID.isEmpty())
        return {};
    // When the options supply the paths, neither the drawing nor the project is touched. Otherwise
    // an empty path comes back as soon as a link in the chain from figure to drawing, project,
    // library and asset is missing.
    if (options.assetFilePath)
        return options.assetFilePath(assetUUID);
    const auto drawing = figure.drawing();
    if (!drawing)
        return {};
    const auto project = std::dynamic_pointer_cast<TXProject>(drawing->context());
    if (!project || !project->assetLibrary())
        return {};
    const auto asset = project->assetLibrary()->assetWithUUID(assetUUID);
    return asset ? asset->fileURL() : QString();
}

// A diagram drawn from its text shows its rendering; null until there is one.
QImage renderedDiagramForFigure(const TXAssetFigure& figure, const TXRenderOptions& options)
{
    const QString assetUUID = figure.assetUUID();
    if (assetUUID.isEmpty())
        return {};
    if (options.assetPreviewImage)
        return options.assetPreviewImage(assetUUID);
    // Options that supply file paths but no preview images stand in for the project, which is then
    // not asked; the null image sends drawAssetFigure on to the file's path.
    if (options.assetFilePath)
        return {};
    const auto drawing = figure.drawing();
    const auto project = drawing ? std::dynamic_pointer_cast<TXProject>(drawing->context()) : nullptr;
    const auto asset = project && project->assetLibrary() ? project->assetLibrary()->assetWithUUID(assetUUID) : nullptr;
    // Other assets give a null image here even if they have a preview, so that they are drawn from
    // their files.
    return asset && asset->isMermaid() ? asset->previewImage() : QImage();
}

void drawPlaceholder(QPainter& painter, const QRectF& bounds)
{
    QPen pen(kPlaceholderStroke, 1);
    // A cosmetic pen stays one pixel wide at any zoom, so the cross does not thicken as the canvas
    // is enlarged.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(kPlaceholderFill);
    painter.drawRect(bounds);
    painter.drawLine(bounds.topLeft(), bounds.bottomRight());
    painter.drawLine(bounds.topRight(), bounds.bottomLeft());
}

// The picture's room: the figure less the strip of a caption it shows.
QRectF pictureRect(const TXAssetFigure& figure)
{
    const QRectF bounds = figure.bounds();
    // A caption within the border lies over the picture's foot.
    if (!figure.isDisplayingAsPreviewWithCaptions() || figure.isCaptionWithinShapeBorder())
        return bounds;
    // A caption strip of 20 in a figure 100 high leaves the upper 80 to the picture.
    return bounds.adjusted(0, 0, 0, -figure.captionBounds().height());
}

void drawCaption(QPainter& painter, const TXAssetFigure& figure, const TXRenderOptions& options)
{
    if (!figure.isDisplayingAsPreviewWithCaptions())
        return;
    // A negative margin counts as none; otherwise the text would reach beyond the caption strip.
    const qreal margin = qMax<qreal>(0, figure.internalMargin());
    drawText(painter, figure, figure.captionBounds().adjusted(margin, margin, -margin, -margin), options);
}

// The image in the area, mirrored as the figure is flipped.
void drawImageFlipped(QPainter& painter, const TXAssetFigure& figure, const QRectF& area, const QImage& image)
{
    if (!figure.isFlippedHorizontally() && !figure.isFlippedVertically()) {
        painter.drawImage(area, image);
        return;
    }
    painter.save();
    const QPointF centre = area.center();
    // Mirrors about the area's centre: the centre is moved to the origin, the axes are turned
    // round, and it is moved back. With a centre at 50, the left edge at 0 goes to 100 and the
    // picture still covers the same area.
    painter.translate(centre);
    painter.scale(figure.isFlippedHorizontally() ? -1 : 1, figure.isFlippedVertically() ? -1 : 1);
    painter.translate(-centre);
    painter.drawImage(area, image);
    painter.restore();
}

// The picture inside the figure's outline and, with a preview shape, inside
// that shape, which is stroked with the figure's pen.
void drawPicture(QPainter& painter, const TXAssetFigure& figure, const QRectF& area, const QImage& image)
{
    const QString previewShape = figure.previewShapeShifterName();
    const TXShapeShifter* shifter = previewShape.isEmpty() ? nullptr : TXShapeShifter::shapeShifterWithName(previewShape);
    // A plain rectangle without a preview shape is the one case that needs no clip, so the image
    // is drawn straight away.
    if (isPlainRectangle(figure) && !shifter) {
        drawImageFlipped(painter, figure, area, image);
        return;
    }
    painter.save();
    // The clips are intersected, so the picture shows where the figure's outline, the preview
    // shape and the area being painted overlap.
    if (!isPlainRectangle(figure))
        painter.setClipPath(outlinePath(figure), Qt::IntersectClip);
    QPainterPath previewOutline;
    if (shifter) {
        previewOutline = shifter->bezierPathWithBounds(area);
        painter.setClipPath(previewOutline, Qt::IntersectClip);
    }
    drawImageFlipped(painter, figure, area, image);
    painter.restore();
    // The outline is stroked after the clip is gone; under it the outer half of the pen would be
    // cut away.
    if (shifter && hasStroke(figure)) {
        painter.save();
        painter.setPen(penOfFigure(figure));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(previewOutline);
        painter.restore();
    }
}

// The figure's picture: decoded now for output, and for the screen on the
// cache's workers at the pixels the figure covers.
TXImageCache::Picture pictureOfFigure(const QPainter& painter, const TXAssetFigure& figure, const QRectF& area,
                                      const TXRenderOptions& options)
{
    const QString path = imagePathForFigure(figure, options);
    // For output the image is loaded before the call returns, so a null one means failure and not
    // a picture still on its way.
    if (!options.imagesInBackground) {
        QImage image = TXImageCache::shared().imageAtPath(path);
        // Read before the move, as the image can no longer be relied on once it has been moved
        // into the result.
        const bool failed = image.isNull();
        return {std::move(image), failed};
    }
    // The size is asked for in device pixels, so zoom and high-density screens count: an area of
    // 100 by 50 at two pixels a unit asks for 200 by 100.
    const QRectF pixels = painter.deviceTransform().mapRect(area);
    return TXImageCache::shared().imageAtPathForPixelSize(
        path, QSize(int(std::ceil(pixels.width())), int(std::ceil(pixels.height()))));
}

// A picture on its way: a light ground, no cross.
void drawPendingPicture(QPainter& painter, const QRectF& area)
{
    QPen pen(kPlaceholderFill, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(kPendingPictureFill);
    painter.drawRect(area);
}

void drawImageFigure(QPainter& painter, const TXAssetFigure& figure, const TXRenderOptions& options)
{
    const QRectF area = pictureRect(figure);
    // The order is the stacking: shadow and fill, then the picture, then the outline, and the
    // caption over them.
    drawShapeBody(painter, figure, options, false);
    const TXImageCache::Picture picture = pictureOfFigure(painter, figure, area, options);
    // Failure is tested first, because a failed picture has a null image as well and would
    // otherwise pass for one still being loaded.
    if (picture.failed)
        drawPlaceholder(painter, area);
    else if (picture.image.isNull())
        drawPendingPicture(painter, area);
    else
        drawPicture(painter, figure, area, picture.image);
    drawStrokeOnly(painter, figure);
    drawCaption(painter, figure, options);
}

// One page of a PDF. The canvas draws a blank page until the page is
// rendered; a file that cannot be read shows the placeholder.
void drawPDFPageFigure(QPainter& painter, const TXAssetFigure& figure, const QString& path,
                       const TXRenderOptions& options)
{
    const QRectF area = pictureRect(figure);
    drawShapeBody(painter, figure, options, false);
    // Just the width is measured, rounded up so that the page is not rendered narrower than it is
    // shown.
    const int pixelWidth = int(std::ceil(painter.deviceTransform().mapRect(area).width()));
    const TXPDFPageCache::Page page =
        TXPDFPageCache::shared().pageImage(path, figure.displayPage(), pixelWidth, !options.pdfPagesInBackground);
    // A failed page is told apart before the null image is taken for a page still being rendered.
    if (page.failed) {
        drawPlaceholder(painter, area);
    } else if (page.image.isNull()) {
        QPen pen(kPlaceholderStroke, 1);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::white);
        painter.drawRect(area);
    } else {
        drawPicture(painter, figure, area, page.image);
    }
    drawStrokeOnly(painter, figure);
    drawCaption(painter, figure, options);
}

// A page with a folded corner.
void drawPageGlyph(QPainter& painter, const QRectF& page)
{
    // The fold is a quarter of the height. For a page of 16 by 20 it is 5, so the corner is cut
    // from (11, 0) to (16, 5), and the two lines drawn last close the folded triangle.
    const qreal fold = page.height() * 0.25;
    QPolygonF outline;
    outline << page.topLeft() << QPointF(page.right() - fold, page.top()) << QPointF(page.right(), page.top() + fold)
            << page.bottomRight() << page.bottomLeft();
    QPen pen(QColor(120, 120, 120), 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawPolygon(outline);
    painter.drawLine(QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold));
    painter.drawLine(QPointF(page.right() - fold, page.top() + fold), QPointF(page.right(), page.top() + fold));
}

// The name the figure's file goes by, for the icon of its kind; the record
// alone, so an alias is not resolved on disk while painting.
QString fileNameOfFigure(const TXAssetFigure& figure)
{
    const auto asset = figure.asset();
    return asset ? asset->fileName() : QString();
}

// The figure's own text, else the name of its file, as the file manager
// would show it under its icon.
void drawFileName(QPainter& painter, const TXAssetFigure& figure, const QRectF& area, const TXRenderOptions& options)
{
    if (!figure.activeText().isEmpty()) {
        drawText(painter, figure, area, options);
        return;
    }
    const auto asset = figure.asset();
    const QString name = asset ? asset->title() : QString();
    if (name.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return;
    const TXAttributedString nameText(name);
    painter.save();
    painter.setClipRect(figure.bounds(), Qt::IntersectClip);
    // The figure's own text is empty on this route, so the test goes by its default font size, the
    // one the name is drawn in.
    if (simplifies(options) && TXFigureRenderer::isTextGreeked(figure, pixelsPerUnit(painter))) {
        drawGreekedText(painter, figure, nameText, area);
    } else {
        // The figure shows no text of its own, so its file's name takes the
        // figure's place in the cache.
        TXTextLayoutCache::shared()
            .layoutForFigure(figure.uuid(), nameText, figure.defaultActiveTextAttributes(), area.width())
            ->draw(painter, area.topLeft());
    }
    painter.restore();
}

// A file shown as an icon: the icon of its kind above its title.
void drawFileFigure(QPainter& painter, const TXAssetFigure& figure, const TXRenderOptions& options)
{
    drawShapeBody(painter, figure, options);
    const QRectF area = textArea(figure);
    // The glyph takes half of the icon's square, above the title.
    const QSizeF icon = figure.iconSize();
    // An icon of 64 by 64 allows a side of 32. In an area of 100 by 40 the height allows 24, so
    // the glyph is 24 across and the name starts 26 below the top.
    const qreal largest = qMin(icon.width(), icon.height()) / 2;
    const qreal side = qMin<qreal>(largest, qMin(area.width(), area.height() * 0.6));
    if (side > 4) {
        // The strip above the name is kept even when the glyph is too small to see, so the name
        // does not jump as the zoom changes.
        if (!isTooSmallToSee(painter, side, options)) {
            const QRectF iconArea(area.center().x() - side / 2, area.top(), side, side);
            // The icon is asked for at the device pixels it will cover, so that it is not
            // stretched from a smaller one.
            const int pixels = int(std::ceil(painter.deviceTransform().mapRect(iconArea).width()));
            const QImage icon = TXFileIcons::shared().iconForFileName(fileNameOfFigure(figure), pixels);
            // Without an icon for the kind, the plain page glyph takes the same place, at 0.8 of
            // the width and centred.
            if (icon.isNull()) {
                drawPageGlyph(painter, QRectF(area.center().x() - side * 0.4, area.top(), side * 0.8, side));
            } else {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(iconArea, icon);
                painter.restore();
            }
        }
        drawFileName(painter, figure, area.adjusted(0, side + 2, 0, 0), options);
    } else {
        drawFileName(painter, figure, area, options);
    }
}

// A page with a folded corner above the figure's text.
void drawPageAndText(QPainter& painter, const TXAssetFigure& figure, const TXRenderOptions& options)
{
    drawShapeBody(painter, figure, options);
    const QRectF area = textArea(figure);
    // The glyph takes at most 32 units and at most 0.6 of the height, so the text keeps a part of
    // the area. In an area 100 high the glyph is 32 and the text starts 34 below the top; a side
    // of 4 or less gives the text everything.
    const qreal side = qMin<qreal>(32, qMin(area.width(), area.height() * 0.6));
    if (side > 4) {
        if (!isTooSmallToSee(painter, side, options))
            drawPageGlyph(painter, QRectF(area.center().x() - side * 0.4, area.top(), side * 0.8, side));
        drawText(painter, figure, area.adjusted(0, side + 2, 0, 0), options);
    } else {
        drawText(painter, figure, area, options);
    }
}

// A web view, until pages show live: the page over the link's address, or
// over the figure's own text when it has some.
void drawWebViewFigure(QPainter& painter, const TXAssetFigure& figure, const TXRenderOptions& options)
{
    // A web view with text of its own is drawn as a page over that text, and the link's address is
    // then not shown.
    if (!figure.activeText().isEmpty()) {
        drawPageAndText(painter, figure, options);
        return;
    }
    drawShapeBody(painter, figure, options);
    QRectF area = textArea(figure);
    const qreal side = qMin<qreal>(32, qMin(area.width(), area.height() * 0.6));
    if (side > 4) {
        if (!isTooSmallToSee(painter, side, options))
            drawPageGlyph(painter, QRectF(area.center().x() - side * 0.4, area.top(), side * 0.8, side));
        // The room of the glyph is given up whether or not it was drawn, as in drawPageAndText, so
        // the address keeps its place at each zoom.
        area.adjust(0, side + 2, 0, 0);
    }
    const auto asset = figure.asset();
    const QString address = asset ? asset->URL().toDisplayString() : QString();
    // Without an asset or an address the page glyph stands alone.
    if (address.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return;
    const TXAttributedString addressText(address);
    painter.save();
    painter.setClipRect(figure.bounds(), Qt::IntersectClip);
    if (simplifies(options) && TXFigureRenderer::isTextGreeked(figure, pixelsPerUnit(painter))) {
        drawGreekedText(painter, figure, addressText, area);
    } else {
        // The figure shows no text of its own, so its address takes the
        // figure's place in the cache.
        TXTextLayoutCache::shared()
            .layoutForFigure(figure.uuid(), addressText, figure.defaultActiveTextAttributes(), area.width())
            ->draw(painter, area.topLeft());
    }
    painter.restore();
}

// A text figure's attachment shows as a small page in its top right corner.
void drawAttachmentMark(QPainter& painter, const TXAssetFigure& figure, const TXRenderOptions& options)
{
    constexpr qreal kHeight = 12;
    const QRectF bounds = figure.bounds();
    // The figure has to be at least 24 wide and 16 high, so the mark does not cover a small text.
    if (bounds.width() < 2 * kHeight || bounds.height() < kHeight + 4 || isTooSmallToSee(painter, kHeight, options))
        return;
    // The glyph is 9.6 wide and 12 high, starts 2 below the top and ends 2.4 short of the right
    // edge.
    drawPageGlyph(painter, QRectF(bounds.right() - kHeight, bounds.top() + 2, kHeight * 0.8, kHeight));
}

// Each kind in the mode it is shown in: a text figure shows its text unless
// shown as an icon, a picture shows itself unless shown as an icon or text,
// a file shows its picture only as a preview of one.
void drawAssetFigure(QPainter& painter, const TXAssetFigure& figure, const TXRenderOptions& options)
{
    // The kinds differ in their default: a text figure has to be switched to an icon to stop
    // showing text, while the others have to be switched to text to show it.
    const bool text = figure.kind() == TXFigureKind::Text ? !figure.isDisplayingAsIcon()
                                                           : figure.isDisplayingAsTextFigure();
    if (text) {
        drawShapeBody(painter, figure, options);
        const QRectF area = textArea(figure);
        // Shadows come before the text because later strokes cover earlier ones. This one stands
        // in for the outline's shadow that drawShadow passed over, and unlike the next one it has
        // no blur.
        if (castsTextShadow(figure) && !options.fastRender) {
            const QColor shadow = figure.shadowColor().isValid() ? figure.shadowColor() : QColor(0, 0, 0, 128);
            drawText(painter, figure, area.translated(figure.shadowXOffset(), figure.shadowYOffset()), options, shadow,
                     figure.uuid() + QStringLiteral("/shadow"));
        }
        // The glyphs' own shadow stays within the figure, as its drawing
        // bounds have no room for it.
        if (figure.isTextShadowed() && !options.fastRender) {
            painter.save();
            painter.setClipRect(figure.bounds(), Qt::IntersectClip);
            drawText(painter, figure, area.translated(figure.textShadowXOffset(), figure.textShadowYOffset()), options,
                     figure.textShadowColor(), figure.uuid() + QStringLiteral("/textShadow"), figure.textShadowBlur());
            painter.restore();
        }
        // With no smart colour nothing is passed, and the text shows its own colours or its
        // gradient.
        drawText(painter, figure, area, options, smartTextColourOf(figure));
        if (!figure.secondaryAssetUUID().isEmpty())
            drawAttachmentMark(painter, figure, options);
        return;
    }
    if (figure.kind() == TXFigureKind::Asset && figure.isDisplayingAsPreview()) {
        // Asked before the file path, since a diagram is shown from its rendering. While there is
        // none, the asset goes on through the cases below like another file.
        if (const QImage diagram = renderedDiagramForFigure(figure, options); !diagram.isNull()) {
            drawShapeBody(painter, figure, options, false);
            drawPicture(painter, figure, pictureRect(figure), diagram);
            drawStrokeOnly(painter, figure);
            drawCaption(painter, figure, options);
            return;
        }
        const QString path = imagePathForFigure(figure, options);
        if (TXAsset::isPDFFileName(path)) {
            drawPDFPageFigure(painter, figure, path, options);
            return;
        }
    }
    if (figure.kind() == TXFigureKind::Asset && figure.displayingAs() == kTXDisplayingAsLiveWebPage) {
        drawWebViewFigure(painter, figure, options);
        return;
    }
    bool picture = false;
    // An image figure stays a picture even when its file cannot be read, and drawImageFigure then
    // shows the crossed placeholder. A previewed asset falls back to its file icon on failure; one
    // still being loaded has not failed, so it keeps the light ground meanwhile.
    if (figure.kind() == TXFigureKind::Image)
        picture = !figure.isDisplayingAsIcon();
    else if (figure.kind() == TXFigureKind::Asset && figure.isDisplayingAsPreview())
        picture = !pictureOfFigure(painter, figure, pictureRect(figure), options).failed;
    if (picture)
        drawImageFigure(painter, figure, options);
    else
        drawFileFigure(painter, figure, options);
}

// Cuts a segment far longer than the painter's clip down to the part that
// can show in it (with room for the pen), so that a line across a whole
// board is not stroked end to end for a small area; shorter segments stay
// as they are. False when nothing of it shows.
bool clipSegmentNearClip(const QPainter& painter, QLineF& segment, qreal penWidth)
{
    // The clip comes back in the painter's own coordinates, the same as the segment's, so the two
    // can be compared directly.
    const QRectF clip = painter.clipBoundingRect();
    // A clip of 100 by 50 leaves segments shorter than 4 * 150 = 600 alone.
    if (clip.isEmpty() || segment.length() < 4 * (clip.width() + clip.height()))
        return true;
    // The margin puts the cut ends, with their caps, outside the clip, where they do not show.
    const qreal room = penWidth * 2 + 2;
    const QRectF box = clip.adjusted(-room, -room, room, room);
    // Liang and Barsky's clipping of the segment's parameter.
    const QPointF from = segment.p1();
    // Positions along the segment run from 0 at its start to 1 at its end. A line from x = -1000
    // to 1000 at y = 50, in a box from 0 to 100 both ways, enters at 1000 / 2000 = 0.5 and leaves
    // at 1100 / 2000 = 0.55, so the part from x = 0 to 100 is kept.
    const QPointF delta = segment.p2() - segment.p1();
    qreal enter = 0;
    qreal leave = 1;
    const qreal p[4] = {-delta.x(), delta.x(), -delta.y(), delta.y()};
    const qreal q[4] = {from.x() - box.left(), box.right() - from.x(), from.y() - box.top(), box.bottom() - from.y()};
    for (int side = 0; side < 4; ++side) {
        // A segment parallel to this side never crosses it: lying outside, it cannot show at all;
        // lying inside, this side sets no limit. The test also keeps the division below from
        // dividing by zero.
        if (p[side] == 0) {
            if (q[side] < 0)
                return false;
            continue;
        }
        const qreal t = q[side] / p[side];
        // A negative p means that the segment crosses this side on its way into the box, a
        // positive one on its way out. The latest entry and the earliest exit bound what can show.
        if (p[side] < 0)
            enter = qMax(enter, t);
        else
            leave = qMin(leave, t);
    }
    // Leaving through one side before having entered through another means that the segment passes
    // the box by.
    if (enter > leave)
        return false;
    segment = QLineF(from + delta * enter, from + delta * leave);
    return true;
}

void drawLineFigure(QPainter& painter, const TXLineFigure& line, const TXRenderOptions& options)
{
    if (!hasStroke(line))
        return;
    const QPen pen = penOfFigure(line);
    // Line ends too small to see are left out; their reach is as
    // lineDecorationGeometry draws them.
    const qreal decorationReach = qMax<qreal>(3, (4 + 3 * line.penWidth()) * line.decorationScale());
    // With a pen of 2 and a scale of 1 the line ends reach 4 + 3 * 2 = 10 units, so they go once
    // the painter falls below 0.15 pixels a unit.
    const bool decorated = (!line.headDecoration().isEmpty() || !line.tailDecoration().isEmpty())
        && !isTooSmallToSee(painter, decorationReach, options);
    // An orthogonal line takes the path route even with two points, since its path need not be the
    // straight line between them.
    const bool simple = !decorated && line.numberOfPoints() == 2 && line.lineType() != kTXLineTypeOrthogonal;
    if (simple && (!line.isShadowed() || options.fastRender)) {
        painter.setPen(pen);
        QLineF segment(line.points().first(), line.points().last());
        // Only while drawing fast: the cut changes the edge pixels of the
        // line a little, and what is drawn at rest must not depend on the clip.
        if (simplifies(options) && options.fastRender && painter.hasClipping()
            && !clipSegmentNearClip(painter, segment, pen.widthF()))
            return;
        painter.drawLine(segment);
        return;
    }
    const QPainterPath path = strokedLinePath(line);
    // The shadow is asked for as unfilled, so a line that encloses an area does not cast a solid
    // patch.
    drawShadow(painter, path, line, false, options);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (!decorated)
        return;

    // Decorations are drawn solid even on a dashed line.
    QPen solid = pen;
    solid.setStyle(Qt::SolidLine);
    solid.setCapStyle(Qt::RoundCap);
    // Mitred corners keep the points of the line ends sharp, while round caps finish their open
    // strokes.
    solid.setJoinStyle(Qt::MiterJoin);
    painter.setPen(solid);
    const TXLineEnds ends = lineEndsOfPath(line.bezierPath());
    auto drawDecoration = [&](const QString& name, const QPointF& tip, const QPointF& direction, bool filled) {
        const TXDecorationGeometry g = lineDecorationGeometry(name, tip, direction, line.penWidth(),
                                                              line.decorationScale());
        if (!g.closedPath.isEmpty()) {
            // A closed part is filled when the line asks for it or the decoration demands it, and
            // is left hollow otherwise. Open parts are stroked alone, and a decoration may have
            // both.
            painter.setBrush(filled || g.alwaysFilled ? QBrush(line.penColor()) : QBrush(Qt::NoBrush));
            painter.drawPath(g.closedPath);
        }
        if (!g.openPath.isEmpty()) {
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(g.openPath);
        }
    };
    drawDecoration(line.headDecoration(), ends.head, ends.headDirection, line.isHeadDecorationFilled());
    drawDecoration(line.tailDecoration(), ends.tail, ends.tailDirection, line.isTailDecorationFilled());
}

void drawCollectionFigure(QPainter& painter, const TXCollectionFigure& collection, const TXRenderOptions& options)
{
    // The ground comes first, then the connectors, the root and the items, so that connector lines
    // run beneath the figures they join. The foreground decorations go over everything.
    drawShapeBody(painter, collection, options);
    drawCollectionBackground(painter, collection);
    // Only what meets the area being painted, when the index keeps the
    // collection's contents.
    TXFigureList items;
    std::vector<int> shownConnectors;
    // The index is asked only under a clip, since without one there is no area to narrow to. When
    // it answers false, `indexed` stays false and everything in the collection is drawn below.
    const bool indexed = options.index && painter.hasClipping()
        && options.index->collectionContentsToDrawInRect(collection, painter.clipBoundingRect(), items,
                                                         shownConnectors);
    const std::vector<TXLayoutConnector>& connectors = collection.connectors();
    if (collection.isMindmapCollection() && !connectors.empty()) {
        painter.setPen(TXFigureRenderer::connectorPenOfCollection(collection));
        painter.setBrush(Qt::NoBrush);
        const int style = TXFigureRenderer::connectorStyleOfCollection(collection);
        if (indexed) {
            for (const int index : shownConnectors) {
                // The index hands out numbers into the connector list; one beyond the end of the
                // present list is passed over instead of being read.
                if (index < int(connectors.size()))
                    painter.drawPath(TXFigureRenderer::connectorPath(connectors[size_t(index)], style));
            }
        } else {
            for (const TXLayoutConnector& connector : connectors)
                painter.drawPath(TXFigureRenderer::connectorPath(connector, style));
        }
    }
    const auto root = collection.rootFigure();
    // A collection without a layout shows its root figure; with one, the layout's title setting
    // decides.
    if (root && (!collection.layout() || collection.layout()->isTitleVisible()))
        TXFigureRenderer::drawFigure(painter, *root, options);
    if (!indexed)
        items = collection.allVisibleChildrenRecursively();
    // Items go through drawFigure, so hiding, restrictions, opacity and level of detail are
    // decided for each by itself.
    for (const auto& item : items) {
        if (item)
            TXFigureRenderer::drawFigure(painter, *item, options);
    }
    drawCollectionForeground(painter, collection);
}

// An anchor: a ring, a shank with a stock across it, and two arms.
void drawJumpAnchorFigure(QPainter& painter, const TXBaseFigure& figure)
{
    const QRectF box = figure.bounds();
    // The anchor is drawn in a centred square of the shorter side, and its parts are shares of
    // that side, so it keeps its form in a long box.
    const double side = std::min(box.width(), box.height());
    if (side <= 0)
        return;
    const QPointF centre = box.center();
    const QRectF mark(centre.x() - side / 2, centre.y() - side / 2, side, side);
    // A side of 48 gives a pen of 4. Below 12 the pen stays at 1, so a small anchor does not fade.
    QPen pen(figure.penColor(), std::max(1.0, side / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double ring = side * 0.12;
    // The pen's width is added above the ring so that its stroke stays inside the square. For a
    // side of 48 the radius is 5.76 and the centre lies 9.76 below the top.
    const QPointF ringCentre(centre.x(), mark.top() + ring + pen.widthF());
    painter.drawEllipse(ringCentre, ring, ring);
    const QPointF shankTop(centre.x(), ringCentre.y() + ring);
    const QPointF shankFoot(centre.x(), mark.bottom() - pen.widthF());
    painter.drawLine(shankTop, shankFoot);
    const double stock = side * 0.22;
    const double stockY = shankTop.y() + side * 0.12;
    painter.drawLine(QPointF(centre.x() - stock, stockY), QPointF(centre.x() + stock, stockY));
    QPainterPath arms;
    const double reach = side * 0.38;
    // Two curves meet at the foot of the shank. Their control points lie straight below the arm
    // tips at the height of the foot, so the arms rise upright at their ends and join level in the
    // middle.
    arms.moveTo(centre.x() - reach, shankFoot.y() - side * 0.22);
    arms.quadTo(centre.x() - reach, shankFoot.y(), centre.x(), shankFoot.y());
    arms.quadTo(centre.x() + reach, shankFoot.y(), centre.x() + reach, shankFoot.y() - side * 0.22);
    painter.drawPath(arms);
}

void drawUnknownFigure(QPainter& painter, const TXBaseFigure& figure)
{
    // A kind with no drawing of its own shows as a dashed box, so its place on the canvas can
    // still be seen.
    QPen pen(QColor(128, 128, 128), 1, Qt::DashLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(figure.bounds());
}

bool isLeftOut(const TXBaseFigure& figure, const TXRenderOptions& options)
{
    // Restrictions inherited from what holds the figure count as well. The callback is asked only
    // of figures that pass this test, and leaving it unset permits them all.
    if (options.omittedRestrictions && figure.isRestrictionEnabledIncludeInherited(options.omittedRestrictions, true))
        return true;
    return options.isDrawingPermitted && !options.isDrawingPermitted(figure);
}

bool isContainer(const TXBaseFigure& figure)
{
    // Groups and collections are not replaced by one flat patch, as their own colour says nothing
    // about their contents; detailOfFigure relies on this.
    return figure.kind() == TXFigureKind::Group || figure.kind() == TXFigureKind::Collection;
}

// The one colour a figure too small to draw shows: its fill, else its
// outline, else grey for its text or picture; invalid for none.
QColor colourOfTinyFigure(const TXBaseFigure& figure)
{
    // The order follows what would cover most of the figure: the fill first, then the outline,
    // then its content.
    if (isFilled(figure))
        return figure.fillColor();
    if (hasStroke(figure))
        return figure.penColor();
    switch (figure.kind()) {
    case TXFigureKind::Text:
    case TXFigureKind::Asset:
    case TXFigureKind::Image: {
        const auto& asset = static_cast<const TXAssetFigure&>(figure);
        // A text without fill, outline or characters gives an invalid colour, and drawFigureAsFill
        // then paints nothing.
        if (figure.kind() == TXFigureKind::Text && !asset.isDisplayingAsIcon())
            return asset.activeText().isEmpty() ? QColor() : kGreekedTextColour;
        return kTinyPictureColour;
    }
    case TXFigureKind::JumpAnchor:
        return figure.penColor();
    case TXFigureKind::Unknown:
        return QColor(128, 128, 128);
    default:
        return {};
    }
}

// A patch of the figure's colour over its bounds, at least a device pixel
// each way so that thin figures stay in sight.
void drawFigureAsFill(QPainter& painter, const TXBaseFigure& figure, qreal opacity, qreal pixels)
{
    QColor colour = colourOfTinyFigure(figure);
    if (!colour.isValid() || colour.alpha() == 0)
        return;
    // drawFigure takes this route before it sets the painter's opacity, so the figure's own has to
    // go into the colour here.
    if (opacity < 1)
        colour.setAlphaF(colour.alphaF() * opacity);
    QRectF area = figure.bounds();
    // The painter has not been turned for this figure either, so the upright box around its turned
    // bounds stands in for it.
    if (const QTransform rotation = rotationTransform(figure); !rotation.isIdentity())
        area = rotation.mapRect(area);
    // One device pixel in drawing units. At 0.5 pixels a unit that is 2, so a figure 0.4 wide
    // grows by 0.8 on both sides and keeps its middle.
    const qreal least = 1 / pixels;
    if (area.width() < least)
        area.adjust(-(least - area.width()) / 2, 0, (least - area.width()) / 2, 0);
    if (area.height() < least)
        area.adjust(0, -(least - area.height()) / 2, 0, (least - area.height()) / 2);
    const QTransform device = painter.deviceTransform();
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    // A turned, sheared or mirrored painter does not line up with the pixel grid as the arithmetic
    // below expects, so the patch is simply filled with smoothing.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(area, colour);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        return;
    }
    // Whole device pixels, as solid spans are filled fastest, with the part
    // of them the figure covers as its strength.
    const QRectF exact = device.mapRect(area);
    // This QRect constructor counts its bottom right pixel as inside, hence the 1 taken off. An
    // extent from 10.25 to 11.75 takes in the pixels 10 and 11.
    const QRect whole(QPoint(int(std::floor(exact.left())), int(std::floor(exact.top()))),
                      QPoint(int(std::ceil(exact.right())) - 1, int(std::ceil(exact.bottom())) - 1));
    // A patch of 1.5 by 1 pixels spread over 2 by 1 whole ones covers 0.75 of them and is drawn at
    // 0.75 of its strength, so growing to whole pixels does not make it look heavier.
    const qreal covered = exact.width() * exact.height() / (qreal(whole.width()) * whole.height());
    if (covered < 1)
        colour.setAlphaF(colour.alphaF() * qMax<qreal>(0, covered));
    // fillRect expects drawing units, so the pixels are taken back through the transform.
    // Subtracting the offset and dividing by the scale is enough, because turned and sheared
    // painters were dealt with above.
    const QRectF back((whole.left() - device.dx()) / device.m11(), (whole.top() - device.dy()) / device.m22(),
                      whole.width() / device.m11(), whole.height() / device.m22());
    // The edges already lie on pixel borders, so smoothing would add cost and could blend them
    // after a rounding error. It is switched back on only if it was on before.
    if (smooth)
        painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(back, colour);
    if (smooth)
        painter.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace

QPainterPath TXFigureRenderer::connectorPath(const TXLayoutConnector& connector, int style)
{
    QPainterPath path(connector.start);
    const QPointF& a = connector.start;
    const QPointF& b = connector.end;
    // Maps that grow downwards or upwards bend their lines the other way.
    const bool vertical = qAbs(b.y() - a.y()) > qAbs(b.x() - a.x());
    switch (style) {
    case 1:
        path.lineTo(b);
        break;
    case 2:
    // Two bends halfway between the ends. From (0, 0) to (100, 40) the line goes by (50, 0) and
    // (50, 40); when the drop is larger than the width, it turns at half the height instead.
    case 3: {
        if (vertical) {
            const qreal midY = (a.y() + b.y()) / 2;
            path.lineTo(a.x(), midY);
            path.lineTo(b.x(), midY);
        } else {
            const qreal midX = (a.x() + b.x()) / 2;
            path.lineTo(midX, a.y());
            path.lineTo(midX, b.y());
        }
        path.lineTo(b);
        break;
    }
    // Other styles give a curve. The control points lie halfway along the main direction, level
    // with their own ends, so the curve leaves one figure and meets the other straight on.
    default: {
        if (vertical) {
            const qreal midY = (a.y() + b.y()) / 2;
            path.cubicTo(QPointF(a.x(), midY), QPointF(b.x(), midY), b);
        } else {
            const qreal midX = (a.x() + b.x()) / 2;
            path.cubicTo(QPointF(midX, a.y()), QPointF(midX, b.y()), b);
        }
        break;
    }
    }
    return path;
}

QPen TXFigureRenderer::connectorPenOfCollection(const TXCollectionFigure& collection)
{
    const QColor colour = collection.penColor().isValid() ? collection.penColor() : QColor(Qt::black);
    // Thickness is in hundredths of a unit, so 250 gives a pen of 2.5 and the 100 of other
    // collections a pen of 1. The cast holds only for a mind map's layout, which is why the
    // collection is asked first.
    const int thickness = collection.isMindmapCollection()
        ? static_cast<const TXMindmapLayout*>(collection.layout())->lineThickness()
        : 100;
    // Zero or a negative thickness is raised to 0.01, as Qt draws a pen of width 0 as a one-pixel
    // cosmetic line.
    return QPen(colour, qMax(1, thickness) / 100.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

int TXFigureRenderer::connectorStyleOfCollection(const TXCollectionFigure& collection)
{
    // Collections other than mind maps get style 1, the straight line of connectorPath.
    return collection.isMindmapCollection() ? static_cast<const TXMindmapLayout*>(collection.layout())->lineStyle()
                                            : 1;
}

qreal TXFigureRenderer::pixelsPerUnitOfPainter(const QPainter& painter)
{
    const QTransform device = painter.deviceTransform();
    // The root of the determinant is the length by which the transform scales on average, whatever
    // the rotation or mirroring. Scales of 2 and 8 along the axes give 4.
    return std::sqrt(std::abs(device.m11() * device.m22() - device.m12() * device.m21()));
}

TXFigureDetail TXFigureRenderer::detailOfFigure(const TXBaseFigure& figure, qreal pixelsPerUnit)
{
    const QRectF bounds = figure.bounds();
    // The longer side decides, so a long thin figure stays even when its other side has shrunk to
    // nothing.
    const qreal side = qMax(bounds.width(), bounds.height()) * pixelsPerUnit;
    if (side < kSkipBelowPixels)
        return TXFigureDetail::Skipped;
    // A small container is still Full, so its contents are drawn or dropped one by one until the
    // container itself falls below the limit for skipping.
    if (side < kFillBelowPixels && !isContainer(figure))
        return TXFigureDetail::Fill;
    return TXFigureDetail::Full;
}

bool TXFigureRenderer::isTextGreeked(const TXAssetFigure& figure, qreal pixelsPerUnit)
{
    // The x-height is about half the font size.
    const qreal largest = largestFontSizeOf(figure.activeText(), figure.defaultActiveTextAttributes());
    // A font size of 12 at 0.25 pixels a unit gives 12 * 0.5 * 0.25 = 1.5 pixels to hold against
    // the limit.
    return largest * 0.5 * pixelsPerUnit < kGreekBelowXHeightPixels;
}

void TXFigureRenderer::drawFigure(QPainter& painter, const TXBaseFigure& figure, const TXRenderOptions& options)
{
    // Members and items come through here too, so a hidden uuid is left out at whatever depth it
    // lies.
    if (!options.hiddenFigureUUIDs.isEmpty() && options.hiddenFigureUUIDs.contains(figure.uuid()))
        return;
    // Items and members are asked too: a restricted item of a printed collection stays out.
    if (isLeftOut(figure, options))
        return;
    // Values outside 0 to 1 are pulled into the range. A figure at 0 ends here, and with it
    // everything inside a group or collection.
    double opacity = qBound(0.0, figure.opacity(), 1.0);
    if (opacity <= 0)
        return;
    if (options.dimmedFigure && options.dimmedFigure(figure))
        opacity *= kTXDimmedFigureOpacity;
    if (simplifies(options)) {
        // The painter does not carry this figure's own rotation yet, but the measure does not
        // depend on rotation. Settling the detail first also spares the skipped figures the save
        // and restore below.
        const qreal pixels = pixelsPerUnitOfPainter(painter);
        switch (detailOfFigure(figure, pixels)) {
        case TXFigureDetail::Skipped:
            return;
        case TXFigureDetail::Fill:
            drawFigureAsFill(painter, figure, opacity, pixels);
            return;
        case TXFigureDetail::Full:
            break;
        }
    }
    // Pen, brush, hints, opacity and rotation set from here on are undone by the restore, so one
    // figure leaves nothing behind for the next.
    painter.save();
    applyRenderHints(painter, options);
    // Multiplied into the painter's opacity rather than replacing it: a member at 0.5 in a group
    // at 0.5 is drawn at 0.25.
    if (opacity < 1)
        painter.setOpacity(painter.opacity() * opacity);
    const QTransform rotation = rotationTransform(figure);
    if (!rotation.isIdentity())
        painter.setTransform(rotation, true);

    switch (figure.kind()) {
    case TXFigureKind::Shape:
        drawShapeBody(painter, static_cast<const TXBaseShape&>(figure), options);
        break;
    case TXFigureKind::Text:
    case TXFigureKind::Asset:
    case TXFigureKind::Image:
        drawAssetFigure(painter, static_cast<const TXAssetFigure&>(figure), options);
        break;
    case TXFigureKind::Line:
        drawLineFigure(painter, static_cast<const TXLineFigure&>(figure), options);
        break;
    case TXFigureKind::Group:
        // Members are drawn in list order, so a later one lies over an earlier one, and they
        // inherit the group's rotation and opacity from the painter.
        for (const auto& member : static_cast<const TXGroupFigure&>(figure).members()) {
            if (member)
                drawFigure(painter, *member, options);
        }
        break;
    case TXFigureKind::Collection:
        drawCollectionFigure(painter, static_cast<const TXCollectionFigure&>(figure), options);
        break;
    case TXFigureKind::JumpAnchor:
        drawJumpAnchorFigure(painter, figure);
        break;
    case TXFigureKind::Unknown:
    default:
        drawUnknownFigure(painter, figure);
        break;
    }
    painter.restore();
    // Flags are drawn after the restore, so the figure's own rotation and opacity do not touch
    // them. Figures that were skipped or drawn as a patch returned earlier and show none.
    if (options.drawFlags && options.drawingToScreen)
        TXFigureFlags::drawFlagsOfFigure(painter, figure);
}

void TXFigureRenderer::drawDrawing(QPainter& painter, const TXBaseDrawing& drawing, const QRectF& dirtyRectInDrawing,
                                   const TXRenderOptions& options)
{
    // A rectangle that is invalid or empty asks for the whole drawing. It is passed on as a null
    // rectangle, which the steps below read in the same way.
    const bool everything = !dirtyRectInDrawing.isValid() || dirtyRectInDrawing.isEmpty();
    const QRectF area = everything ? QRectF() : dirtyRectInDrawing;
    painter.save();
    // Intersected so that a clip set by the caller still holds. The clip also lets
    // drawCollectionFigure ask the index for the part of a collection in view, which it does only
    // when the painter has one.
    if (!everything)
        painter.setClipRect(area, Qt::IntersectClip);
    drawGroundOfDrawing(painter, drawing, area, options);
    for (const auto& figure : figuresToDrawInRect(drawing, area, options))
        drawFigure(painter, *figure, options);
    drawInkOfDrawing(painter, drawing, area, options);

    // Handles belong to the screen, so prints and exports stay without them even if the options
    // ask for a selection.
    if (options.drawSelection && options.drawingToScreen)
        drawSelectionOfDrawing(painter, drawing, area, options.selectedFigureUUIDs, options.hiddenFigureUUIDs,
                               options.scaleFactor, options.selectionColor);
    painter.restore();
}

void TXFigureRenderer::drawGroundOfDrawing(QPainter& painter, const TXBaseDrawing& drawing,
                                           const QRectF& dirtyRectInDrawing, const TXRenderOptions& options)
{
    const bool everything = !dirtyRectInDrawing.isValid() || dirtyRectInDrawing.isEmpty();
    if (options.drawBackground)
        TXBackgroundRenderer::drawBackground(painter, drawing, everything ? QRectF() : dirtyRectInDrawing);
    // The grid stops at the drawing's bounds even when the changed area reaches past them, while
    // the background is given the area as it is.
    if (options.drawGrid)
        TXGridRenderer::drawGrid(painter, *drawing.gridConstrainer(),
                                 everything ? drawing.bounds() : dirtyRectInDrawing.intersected(drawing.bounds()),
                                 options.scaleFactor);
}

TXFigureList TXFigureRenderer::figuresToDrawInRect(const TXBaseDrawing& drawing, const QRectF& dirtyRectInDrawing,
                                                   const TXRenderOptions& options)
{
    const bool everything = !dirtyRectInDrawing.isValid() || dirtyRectInDrawing.isEmpty();
    // The index answers for a real rectangle. Without an index, or when the whole drawing is
    // wanted, the layers are walked below.
    if (options.index && !everything)
        return options.index->figuresIntersectingRect(dirtyRectInDrawing);
    TXFigureList figures;
    for (const auto& layer : drawing.layers()) {
        if (layer->isHidden())
            continue;
        if (options.omittedRestrictions && layer->isRestrictionEnabledIncludeInherited(options.omittedRestrictions, true))
            continue;
        // Layers and their figures are gathered in order, and that order is the stacking in which
        // drawDrawing paints them.
        for (const auto& figure : layer->figures()) {
            if (everything || drawingBoundsOfFigure(*figure).intersects(dirtyRectInDrawing))
                figures.push_back(figure);
        }
    }
    return figures;
}

void TXFigureRenderer::drawInkOfDrawing(QPainter& painter, const TXBaseDrawing& drawing,
                                        const QRectF& dirtyRectInDrawing, const TXRenderOptions& options)
{
    // Ink lies over the figures.
    const bool everything = !dirtyRectInDrawing.isValid() || dirtyRectInDrawing.isEmpty();
    // Ink follows the same restrictions as figures and layers, so a scribble kept out of print is
    // not drawn into it. A drawing may have no scribble.
    if (const auto scribble = drawing.scribble();
        scribble && !(options.omittedRestrictions
                      && scribble->isRestrictionEnabledIncludeInherited(options.omittedRestrictions, true)))
        TXScribbleRenderer::drawScribble(painter, *scribble, everything ? QRectF() : dirtyRectInDrawing);
}

void TXFigureRenderer::drawSelectionOfDrawing(QPainter& painter, const TXBaseDrawing& drawing,
                                              const QRectF& dirtyRectInDrawing, const QSet<QString>& selectedFigureUUIDs,
                                              const QSet<QString>& hiddenFigureUUIDs, qreal scaleFactor,
                                              const QColor& selectionColor)
{
    const bool everything = !dirtyRectInDrawing.isValid() || dirtyRectInDrawing.isEmpty();
    // A QSet has no fixed order, so where the handles of two selected figures overlap, either may
    // lie on top.
    for (const QString& uuid : selectedFigureUUIDs) {
        const auto figure = drawing.findFigureWithUUID(uuid);
        // The set holds uuids and not figures, so one of them may name a figure that the drawing
        // does not hold; it is passed over.
        if (!figure || figure->isHidden() || hiddenFigureUUIDs.contains(uuid))
            continue;
        // The handles alone are drawn: where they lie decides, which a
        // large collection answers without measuring its items.
        if (!everything) {
            // A pixel more for the smoothing of their edges.
            const qreal pixel = 1 / (scaleFactor > 0 ? scaleFactor : 1);
            // At a scale of 0.5 a screen pixel is 2 drawing units, so the area grows by 2 on each
            // side. A scale of 0 or less counts as 1, which avoids a division by zero.
            const QRectF reach = dirtyRectInDrawing.adjusted(-pixel, -pixel, pixel, pixel);
            const QVector<QRectF> handles = handleRectsOfFigure(*figure, scaleFactor);
            // A figure without a badge gives a null rectangle, which intersects nothing, so its
            // handles alone decide.
            const QRectF badge = placeholderBadgeRectOfFigure(*figure, scaleFactor);
            if (!badge.intersects(reach)
                && std::none_of(handles.begin(), handles.end(),
                                [&reach](const QRectF& handle) { return handle.intersects(reach); }))
                continue;
        }
        // The lock may come from the figure or from what holds it; either way the handles are
        // drawn grey.
        drawSelectionHandlesInColor(painter, *figure, scaleFactor,
                                    figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true),
                                    selectionColor);
    }
}

void TXFigureRenderer::drawSelectionHandles(QPainter& painter, const TXBaseFigure& figure, qreal scaleFactor,
                                            bool locked)
{
    // An invalid colour stands for the default selection colour.
    drawSelectionHandlesInColor(painter, figure, scaleFactor, locked, QColor());
}

void TXFigureRenderer::drawSelectionHandlesInColor(QPainter& painter, const TXBaseFigure& figure, qreal scaleFactor,
                                                   bool locked, const QColor& colour)
{
    const QVector<QRectF> rects = handleRectsOfFigure(figure, scaleFactor);
    painter.save();
    // Square handles are drawn without smoothing to keep their one-pixel edges sharp; the round
    // ones of a line and the badge switch it on for themselves.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Being locked goes before a given colour: the handles are then grey, and the selection colour
    // is not used.
    QPen pen(locked ? QColor(100, 100, 100) : (colour.isValid() ? colour : kDefaultSelectionColor), 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(locked ? QColor(170, 170, 170) : QColor(Qt::white));
    const bool line = figure.kind() == TXFigureKind::Line;
    for (const QRectF& rect : rects) {
        if (line) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawEllipse(rect);
        } else {
            painter.drawRect(rect);
        }
    }
    // A placeholder's badge: a click on it swaps the file.
    if (const QRectF badge = placeholderBadgeRectOfFigure(figure, scaleFactor); !badge.isNull()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(badge);
        const QPointF centre = badge.center();
        // Each arm is a quarter of the badge's width, so the plus sign spans half of the circle.
        const qreal arm = badge.width() / 4;
        painter.drawLine(QPointF(centre.x() - arm, centre.y()), QPointF(centre.x() + arm, centre.y()));
        painter.drawLine(QPointF(centre.x(), centre.y() - arm), QPointF(centre.x(), centre.y() + arm));
    }
    painter.restore();
}

} // namespace tavlocore
