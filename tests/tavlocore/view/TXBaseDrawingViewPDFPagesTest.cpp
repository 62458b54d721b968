/*
 * Puts one page of a three-page PDF on the canvas and compares the pixel at the figure's centre
 * before and after the background render. The PDF goes into a saved project as an asset, a figure
 * on the top layer shows it, and a scrolled view paints it. The first grab has to come before the
 * wait for renders, since the blank state can't be seen afterwards.
 */
#include "ViewTestSupport.h"

#include "../TXProjectTestSupport.h"
#include "support/PDFTestFiles.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/render/TXPDFPageCache.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

bool isNear(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 12, so 243 passes for 255 and 242 does not; alpha is not
    // compared.
    return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 && qAbs(a.blue() - b.blue()) <= 12;
}

// The canvas never waits for a page: it draws a blank page, and the page
// once the background render has brought it in.
TEST(TXBaseDrawingViewPDFPages, ABlankPageShowsUntilThePageIsIn)
{
    // The page cache is shared by the whole process, so this test starts it empty.
    TXPDFPageCache::shared().clear();
    projecttest::SavedProject saved(QStringLiteral("Pages"));
    ASSERT_TRUE(saved.project);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Pages.pdf"));
    ASSERT_TRUE(tavlo::test::writePDFFile(pdf, 3, QSizeF(100, 150)));
    const auto asset =
        saved.project->assetLibrary()->addAssetFromPathFileTransferOperation(pdf, kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);
    auto page = TXAssetFigure::create();
    page->setAssetUUID(asset->uuid());
    page->setDisplayingAs(kTXDisplayingAsPreview);
    page->setPenWidth(0);
    page->setBounds(QRectF(200, 20, 100, 150));
    page->setDisplayPage(2);
    saved.drawing->topLayer()->addFigure(page);

    ScrolledView<TXBaseDrawingView> shown(QSize(400, 300));
    shown.view->setDrawing(saved.drawing);
    // The centre of the figure: 200 + 100 / 2 and 20 + 150 / 2.
    const QPoint middle = shown.view->convertPointToWidget(QPointF(250, 95)).toPoint();
    const QColor blank = shown.view->grab().toImage().pixelColor(middle);
    EXPECT_TRUE(isNear(blank, Qt::white)) << blank.name().toStdString();

    TXPDFPageCache::shared().waitForRenders();
    shown.settle();
    const QColor drawn = shown.view->grab().toImage().pixelColor(middle);
    EXPECT_TRUE(isNear(drawn, tavlo::test::pdfPageColour(2))) << drawn.name().toStdString();

    shown.view->setDrawing(nullptr);
    TXPDFDocuments::shared().closeAll();
}

} // namespace
