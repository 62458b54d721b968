/*
 * Supplies the drawing, the painting calls and the pixel checks for tests that render figures.
 * RenderFixture places its figures on a 400 × 300 drawing and paints them through TXFigureRenderer
 * into an image of the same size; renderAlone does so for a single figure. The helpers then
 * examine the image by colour and area, with tolerances in place of exact matches, since smooth
 * edges blend colours. The image figure reads a PNG from the fixture's temporary folder, so the
 * fixture must live as long as rendering goes on.
 */
#pragma once

#include "../FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/figures/TXUnknownFigure.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>

namespace rendertest {

using namespace tavlocore;

// Any two of these colours differ by at least 170 in some channel, far more than the default
// tolerance of isClose, so one cannot pass for another.
inline const QColor kBackground(255, 255, 255);
inline const QColor kRed(220, 30, 30);
inline const QColor kBlue(30, 60, 220);
inline const QColor kGreen(0, 160, 0);
inline const QColor kYellow(240, 200, 0);

// Each channel is compared by itself and the limit is included: with 40, a red of 180 is still
// close to 220 and 179 is not. Alpha is ignored.
inline bool isClose(const QColor& a, const QColor& b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

inline QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Pixels in the rectangle that are not the background.
inline int paintedPixels(const QImage& image, const QRect& rect, const QColor& background = kBackground)
{
    int count = 0;
    // Clipping to the image keeps the reads in range. A rectangle wholly outside becomes empty and
    // the count is 0.
    const QRect area = rect.intersected(image.rect());
    // QRect's bottom() and right() are the last row and column inside, hence the "<=": a rectangle
    // at y = 20 with height 50 covers rows 20 to 69.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isClose(image.pixelColor(x, y), background, 8))
                ++count;
        }
    }
    return count;
}

// The smallest rectangle around the pixels that are not the background.
inline QRect paintedArea(const QImage& image, const QColor& background = kBackground)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The tolerance is 4 here and 8 in paintedPixels, so a faint pixel of 249 on white
            // widens this area but is not counted there. With nothing painted the result stays a
            // null QRect.
            if (!isClose(image.pixelColor(x, y), background, 4))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// Searches a square of 2 * radius + 1 pixels a side, not a circle, and stops at the first hit.
// Pixels outside the image are skipped, so a centre near the edge is allowed. It serves where the
// exact pixel depends on smoothing or on a font.
inline bool anyPixelNear(const QImage& image, QPoint centre, int radius, const std::function<bool(QColor)>& test)
{
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (image.rect().contains(x, y) && test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

inline void writeSolidPNG(const QString& path, const QColor& colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
}

// The black pen is 2 wide, so colour checks should look well inside the bounds and not at their
// edge.
inline std::shared_ptr<TXBaseShape> rectangle(const QRectF& bounds, const QColor& fill)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(bounds);
    shape->setFillStyle(kTXFillStyleSolid);
    shape->setFillColor(fill);
    shape->setPenColor(Qt::black);
    shape->setPenWidth(2);
    return shape;
}

// One figure of each kind on a 400 × 300 drawing:
//   filled red rectangle, unfilled blue oval, green arrow line, text,
//   image (a generated green PNG), image whose file is missing, group of two
//   yellow squares, mind map, file shown as an icon, unknown figure.
struct RenderFixture : DrawingFixture {
    RenderFixture()
    {
        // The same size as the image made in render, so that drawing units and pixels can be
        // compared directly.
        context->quietly([&] { drawing->setSize(QSizeF(400, 300)); });
        pngPath = folder.filePath(QStringLiteral("green.png"));
        // The file must exist before rendering, because the path handed out by options() leads to
        // it.
        writeSolidPNG(pngPath, kGreen);

        filledRect = rectangle(QRectF(20, 20, 80, 50), kRed);

        outlineOval = TXBaseShape::create();
        outlineOval->setShapeShifterName(QStringLiteral("Oval"));
        outlineOval->setBounds(QRectF(130, 20, 80, 50));
        outlineOval->setPenColor(kBlue);
        outlineOval->setPenWidth(3);

        line = TXLineFigure::create();
        line->setPoints({QPointF(20, 110), QPointF(200, 110)});
        line->setPenColor(kGreen);
        line->setPenWidth(3);
        line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));

        text = TXTextFigure::create();
        text->setBounds(QRectF(240, 20, 140, 60));
        text->setPenWidth(0);
        TXTextAttributes attributes;
        attributes.setFontSize(18);
        attributes.setForegroundColor(Qt::black);
        text->setActiveText(TXAttributedString(QStringLiteral("Hello render"), attributes));

        image = TXImageFigure::create();
        image->setBounds(QRectF(240, 100, 40, 40));
        image->setPenWidth(0);
        image->setAssetUUID(QStringLiteral("IMAGE-ASSET"));

        missing = TXImageFigure::create();
        missing->setBounds(QRectF(300, 100, 40, 40));
        missing->setPenWidth(0);
        missing->setAssetUUID(QStringLiteral("MISSING-ASSET"));

        group = TXGroupFigure::create();
        // The squares span x = 20 to 50 and 60 to 90, which leaves a gap of 10 between them where
        // the background can be checked.
        group->addMember(rectangle(QRectF(20, 150, 30, 30), kYellow));
        group->addMember(rectangle(QRectF(60, 150, 30, 30), kYellow));

        mindmap = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
        mindmap->setPenWidth(1);
        mindmap->rootFigure()->setBounds(QRectF(130, 160, 40, 20));
        for (int i = 0; i < 2; ++i) {
            auto item = TXTextFigure::create();
            item->setBounds(QRectF(0, 0, 30, 14));
            mindmap->addChildFigure(item, nullptr);
        }

        file = TXAssetFigure::create();
        file->setBounds(QRectF(90, 225, 70, 60));
        file->setPenWidth(0);
        file->setActiveText(TXAttributedString(QStringLiteral("Notes.pdf")));

        unknown = TXUnknownFigure::create(99, QByteArray("record"));
        unknown->setBounds(QRectF(300, 180, 60, 40));

        for (const auto& figure : TXFigureList{filledRect, outlineOval, line, text, image, missing, group, mindmap,
                                               file, unknown})
            add(figure);
    }

    TXRenderOptions options() const
    {
        TXRenderOptions options;
        const QString path = pngPath;
        // The path is captured by value, so the function does not depend on the fixture object,
        // though the file goes when the temporary folder does. Any UUID other than that of the
        // image gets an empty path, which is how the missing image comes about.
        options.assetFilePath = [path](const QString& uuid) {
            return uuid == QLatin1String("IMAGE-ASSET") ? path : QString();
        };
        return options;
    }

    QImage render(const TXRenderOptions& options, const QRectF& dirty = QRectF(),
                  const QColor& fill = kBackground) const
    {
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is filled first; the pixel helpers need a
        // known background to compare with.
        target.fill(fill);
        QPainter painter(&target);
        TXFigureRenderer::drawDrawing(painter, *drawing, dirty, options);
        // Painting is ended before the image is returned, so no painter is still active on it.
        painter.end();
        return target;
    }

    QImage render() const { return render(options()); }

    // QTemporaryDir deletes the folder and the PNG when the fixture is destroyed.
    QTemporaryDir folder;
    QString pngPath;
    std::shared_ptr<TXBaseShape> filledRect;
    std::shared_ptr<TXBaseShape> outlineOval;
    std::shared_ptr<TXLineFigure> line;
    std::shared_ptr<TXTextFigure> text;
    std::shared_ptr<TXImageFigure> image;
    std::shared_ptr<TXImageFigure> missing;
    std::shared_ptr<TXGroupFigure> group;
    std::shared_ptr<TXCollectionFigure> mindmap;
    std::shared_ptr<TXAssetFigure> file;
    std::shared_ptr<TXUnknownFigure> unknown;
};

// One figure alone on a white image.
inline QImage renderAlone(const TXBaseFigure& figure, QSize size = QSize(300, 300),
                          const TXRenderOptions& options = {})
{
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(kBackground);
    QPainter painter(&target);
    TXFigureRenderer::drawFigure(painter, figure, options);
    painter.end();
    return target;
}

} // namespace rendertest
