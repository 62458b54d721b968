#include "../TXProjectTestSupport.h"
#include "RenderTestSupport.h"

#include "tavlocore/library/TXAssetLibrary.h"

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
    writeSolidPNG(png, kGreen);
    const auto asset = saved.project->assetLibrary()->addAssetFromPathFileTransferOperation(
        png, kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);

    auto image = TXImageFigure::create();
    image->setBounds(QRectF(20, 20, 60, 60));
    image->setPenWidth(0);
    image->setAssetUUID(asset->uuid());
    projecttest::step(*saved.project, [&] { saved.drawing->layers().front()->addFigure(image); });

    const QImage rendered = renderAlone(*image, QSize(100, 100));
    EXPECT_TRUE(isClose(pixel(rendered, 50, 50), kGreen, 10)) << pixel(rendered, 50, 50).name().toStdString();
}
