/*
 * Renders figures whose content comes from a saved project's asset library. Each test adds an
 * asset, gives its UUID to a figure, puts that figure on the drawing's first layer in a project
 * step and then renders it without options. The renderer thus has to get from the figure through
 * its drawing to the project and the asset.
 */
#include "../TXProjectTestSupport.h"
#include "RenderTestSupport.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <gtest/gtest.h>

using namespace rendertest;

// Without a lookup of its own the renderer finds an image figure's file
// through the project that holds the drawing.
TEST(TXFigureRendererProject, ImageFigureShowsItsAssetFile)
{
    projecttest::SavedProject saved;
    ASSERT_TRUE(saved.project);
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("picture.png"));
    // A picture of one colour makes a single pixel in the middle enough to tell that the file was
    // found and drawn.
    writeSolidPNG(png, kGreen);
    const auto asset = saved.project->assetLibrary()->addAssetFromPathFileTransferOperation(
        png, kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);

    auto image = TXImageFigure::create();
    image->setBounds(QRectF(20, 20, 60, 60));
    image->setPenWidth(0);
    image->setAssetUUID(asset->uuid());
    // The figure has to be in the project's drawing before it is rendered, because that link is
    // its only way to the asset.
    projecttest::step(*saved.project, [&] { saved.drawing->layers().front()->addFigure(image); });

    // No assetFilePath is set here, in contrast to a render with a lookup of its own.
    const QImage rendered = renderAlone(*image, QSize(100, 100));
    EXPECT_TRUE(isClose(pixel(rendered, 50, 50), kGreen, 10)) << pixel(rendered, 50, 50).name().toStdString();
}

// Until pages show live, a web view is a page with the link's address under it.
TEST(TXFigureRendererProject, AWebViewShowsItsLinksAddress)
{
    projecttest::SavedProject saved;
    ASSERT_TRUE(saved.project);
    const auto asset = saved.project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL,
                                                                              QStringLiteral("Web View"));
    ASSERT_TRUE(asset);
    asset->setURL(QUrl(QStringLiteral("https://example.org/a/long/address/of/a/page")));

    auto figure = TXAssetFigure::create();
    figure->setBounds(QRectF(10, 10, 280, 120));
    figure->setPenWidth(0);
    figure->setAssetUUID(asset->uuid());
    projecttest::step(*saved.project, [&] { saved.drawing->layers().front()->addFigure(figure); });

    // Gives the lowest painted row. The box ends at y = 130 in an image 140 high, so there is room
    // to see where the painting stops.
    const auto paintedBottom = [&](int mode) {
        projecttest::step(*saved.project, [&] { figure->setDisplayingAs(mode); });
        return paintedArea(renderAlone(*figure, QSize(300, 140))).bottom();
    };
    // Measured while the asset still has its address. The URL is cleared afterwards, so the two
    // values differ by the written address alone.
    const int webView = paintedBottom(kTXDisplayingAsLiveWebPage);
    // The same page without an address to write.
    projecttest::step(*saved.project, [&] { asset->setURL(QUrl()); });
    const int page = paintedBottom(kTXDisplayingAsLiveWebPage);
    // The 5 pixel margin keeps a small difference at the page's edge from passing as a line of
    // text.
    EXPECT_GT(webView, page + 5) << "the address is written under the page";
}
