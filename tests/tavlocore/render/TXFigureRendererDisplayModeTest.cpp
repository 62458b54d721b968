/*
 * Draws asset and text figures into off-screen images and judges them by the colour of chosen
 * pixels or by where the painted area lies. An asset figure must be recognisable as its picture in
 * preview mode and must not be in icon mode. Text must move down its box as the vertical alignment
 * value rises. A two-page PDF written to a temporary folder proves that a preview takes the first
 * page.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace rendertest {

// A figure shows its asset in the mode it is set to: the picture itself, or
// the file's page icon.
TEST(TXFigureRendererDisplayModes, PicturesShowThemselvesOnlyAsPreviews)
{
    RenderFixture f;
    auto file = TXAssetFigure::create();
    file->setBounds(QRectF(20, 200, 60, 60));
    file->setPenWidth(0);
    file->setAssetUUID(QStringLiteral("IMAGE-ASSET"));
    f.add(file);
    const struct {
        const char* what;
        std::shared_ptr<TXAssetFigure> figure;
        int mode;
        QPoint inside;
        bool picture;
    } cases[] = {
        {"image as a preview", f.image, kTXDisplayingAsPreview, QPoint(260, 135), true},
        {"image as an icon", f.image, kTXDisplayingAsIcon, QPoint(260, 135), false},
        {"file as an icon", file, kTXDisplayingAsIcon, QPoint(50, 250), false},
        {"file of a picture as a preview", file, kTXDisplayingAsPreview, QPoint(50, 250), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The figures belong to one fixture, so a mode set here stays for the rows that follow;
        // each row sets its own figure's mode before rendering.
        f.context->quietly([&] { c.figure->setDisplayingAs(c.mode); });
        const QImage rendered = f.render();
        // The comparison works both ways: an icon row fails if the picture's green turns up at its
        // point, just as a preview row fails if it does not.
        EXPECT_EQ(isClose(pixel(rendered, c.inside.x(), c.inside.y()), kGreen, 10), c.picture)
            << pixel(rendered, c.inside.x(), c.inside.y()).name().toStdString();
    }
}

TEST(TXFigureRendererDisplayModes, VerticalAlignmentPlacesTheTextInATallerBox)
{
    // Only the alignment differs between calls, so any shift of the painted area comes from it.
    // The box fills the 200 by 120 image exactly, which puts its middle at y = 60.
    const auto paintedTopAt = [](int alignment) {
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(0, 0, 200, 120));
        figure->setPenWidth(0);
        TXTextAttributes attributes;
        attributes.setFontSize(16);
        figure->setActiveText(TXAttributedString(QStringLiteral("Tall box"), attributes));
        figure->setTextVerticalAlignment(alignment);
        return paintedArea(renderAlone(*figure, QSize(200, 120)));
    };
    const QRect top = paintedTopAt(0);
    const QRect middle = paintedTopAt(1);
    const QRect bottom = paintedTopAt(2);
    EXPECT_LT(top.top(), 15);
    EXPECT_NEAR(middle.center().y(), 60, 10);
    EXPECT_GT(bottom.bottom(), 105);
}

} // namespace rendertest

namespace rendertest {

// A PDF file shown as a preview is the picture of its first page.
TEST(TXFigureRendererDisplayModes, APDFFileAsAPreviewShowsItsFirstPage)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Equation.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QSizeF(60, 40), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        // Declared after the writer, the painter is destroyed first, and the closing brace then
        // finishes the PDF before the renderer opens it.
        QPainter painter(&writer);
        painter.fillRect(QRectF(QPointF(), QSizeF(writer.width(), writer.height())), kGreen);
        writer.newPage();
        // The second page is red, so a preview of the wrong page fails the green check.
        painter.fillRect(QRectF(QPointF(), QSizeF(writer.width(), writer.height())), kRed);
    }
    auto figure = TXAssetFigure::create();
    figure->setBounds(QRectF(10, 10, 60, 40));
    figure->setPenWidth(0);
    figure->setAssetUUID(QStringLiteral("PDF-ASSET"));
    figure->setDisplayingAs(kTXDisplayingAsPreview);
    TXRenderOptions options;
    // The lookup answers with the same path for whatever UUID it is given, so PDF-ASSET needs no
    // library entry.
    options.assetFilePath = [path](const QString&) { return path; };
    const QImage rendered = renderAlone(*figure, QSize(100, 100), options);
    EXPECT_TRUE(isClose(pixel(rendered, 40, 30), kGreen, 10)) << pixel(rendered, 40, 30).name().toStdString();
}

} // namespace rendertest
