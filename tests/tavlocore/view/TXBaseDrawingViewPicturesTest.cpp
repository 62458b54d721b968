#include "ViewTestSupport.h"

#include "../TXProjectTestSupport.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/render/TXImageCache.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

bool isNear(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 && qAbs(a.blue() - b.blue()) <= 12;
}

// The canvas never waits for a picture: its paint draws a light ground, and
// the picture once the background decode has brought it in. Output of the
// same view has the picture at once.
TEST(TXBaseDrawingViewPictures, APaintDrawsAGroundUntilThePictureIsInAndOutputHasItAtOnce)
{
    // Waiting comes before clearing: a decode still running could otherwise put its picture into
    // the shared cache after it was emptied.
    TXImageCache::shared().waitForDecodes();
    TXImageCache::shared().clear();
    projecttest::SavedProject saved(QStringLiteral("Pictures"));
    ASSERT_TRUE(saved.project);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Photo.png"));
    const QColor colour(200, 40, 120);
    QImage photo(120, 90, QImage::Format_RGB32);
    photo.fill(colour);
    ASSERT_TRUE(photo.save(path, "PNG"));
    const auto asset =
        saved.project->assetLibrary()->addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);
    auto figure = TXImageFigure::create();
    figure->setAssetUUID(asset->uuid());
    figure->setPenWidth(0);
    figure->setBounds(QRectF(200, 20, 120, 90));
    saved.drawing->topLayer()->addFigure(figure);

    ScrolledView<TXBaseDrawingView> shown(QSize(400, 300));
    shown.view->setDrawing(saved.drawing);
    // The figure's centre, 200 + 60 and 20 + 45; in the output below, which starts at the figure's
    // corner, the same spot is (60, 45).
    const QPoint middle = shown.view->convertPointToWidget(QPointF(260, 65)).toPoint();
    const QColor ground = shown.view->grab().toImage().pixelColor(middle);
    EXPECT_TRUE(isNear(ground, QColor(244, 244, 244))) << ground.name().toStdString();

    // Asked for before the wait for decodes, so the colour can't come from a wait made by the
    // test.
    const QImage output = shown.view->imageInsideRect(QRectF(200, 20, 120, 90), 1.0);
    const QColor exported = output.pixelColor(60, 45);
    EXPECT_TRUE(isNear(exported, colour)) << exported.name().toStdString();

    TXImageCache::shared().waitForDecodes();
    shown.settle();
    const QColor drawn = shown.view->grab().toImage().pixelColor(middle);
    EXPECT_TRUE(isNear(drawn, colour)) << drawn.name().toStdString();

    shown.view->setDrawing(nullptr);
}

} // namespace
