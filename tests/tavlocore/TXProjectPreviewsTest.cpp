// Stored previews and thumbnails of idea spaces: when they count as out of
// date, what a save writes and a reopening reads, the package's own
// thumbnail taken from them, and the renderer that makes them off the main
// thread.
#include "TXProjectTestSupport.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectPreviews.h"
#include "tavlocore/render/TXPreviewRenderer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <functional>

using namespace tavlocore;
using namespace projecttest;

namespace {

// PNG is lossless, so a test can compare a pixel of the decoded picture with the exact colour
// given here.
QByteArray solidPNG(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Empty or unreadable bytes give a null QImage whose size is 0 x 0, which the render cases use to
// say that no picture is expected.
QImage imageOf(const QByteArray& png)
{
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

} // namespace

// The preview and the thumbnail go out of date separately. Despite its name,
// forceThumbnailNeedsUpdating() is a question here and changes nothing.
TEST(TXProjectPreviews, ANewIdeaSpaceNeedsBothPicturesUntilTheyAreStored)
{
    SavedProject saved;
    const TXAssetPointer ideaSpace = saved.ideaSpace();
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating());
    EXPECT_TRUE(ideaSpace->forceThumbnailNeedsUpdating());

    // An empty preview beside a real thumbnail stores the thumbnail alone: the preview still
    // counts as missing. The last argument says which state of the drawing the pictures were
    // rendered from.
    ideaSpace->storePreviewImages({}, solidPNG(Qt::blue, QSize(8, 8)), ideaSpace->previewChangeCount());
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating());
    EXPECT_FALSE(ideaSpace->forceThumbnailNeedsUpdating());

    ideaSpace->storePreviewImages(solidPNG(Qt::red, QSize(16, 8)), solidPNG(Qt::red, QSize(8, 4)),
                                  ideaSpace->previewChangeCount());
    EXPECT_FALSE(ideaSpace->doesPreviewImageFileNeedUpdating());
    EXPECT_EQ(ideaSpace->previewImage().size(), QSize(16, 8));
    // Unsaved previews are tracked apart from edits, so new pictures can wait for a save without
    // marking the project as changed.
    EXPECT_TRUE(saved.project->hasUnsavedPreviews());
    // Rendered pictures are bookkeeping, not the user's edit.
    EXPECT_FALSE(saved.project->isEdited());
}

// Without a rendered preview the package's thumbnail is a sketch, kept from
// save to save while what it shows stays as it was.
TEST(TXProjectPreviews, TheSketchedThumbnailFollowsWhatItShows)
{
    SavedProject saved;
    const QString thumbnailPath = saved.path + QStringLiteral("/QuickLook/Thumbnail.png");
    // Reads the file afresh at each call, and gives empty bytes when there is none, which the
    // assertions below turn into a failure.
    const auto thumbnail = [&] {
        QFile file(thumbnailPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The rows build on one another: they run on the same project, and each is compared with the
    // save just before it. The last row ends at the bounds the first one set, so moving or
    // removing the first row would change its answer.
    const struct {
        const char* edit;
        std::function<void()> apply;
        bool changesThePicture;
    } edits[] = {
        {"a figure moved", [&] { saved.shape->setBounds(QRectF(400, 300, 100, 50)); }, true},
        {"the text's words", [&] { saved.text->setActiveText(TXAttributedString(QStringLiteral("Hi"))); }, false},
        {"a filled shape",
         [&] {
             // These edits stay in place for the later rows, so the picture they produce is the
             // one the next row starts from.
             saved.shape->setFillStyle(1);
             saved.shape->setFillColor(Qt::green);
         },
         true},
        {"a pen colour", [&] { saved.text->setPenColor(Qt::red); }, true},
        {"the idea space's colour", [&] { saved.drawing->setFillColor(Qt::yellow); }, true},
        {"the same figure moved back and forth",
         [&] {
             saved.shape->setBounds(QRectF(0, 0, 5, 5));
             saved.shape->setBounds(QRectF(400, 300, 100, 50));
         },
         false},
    };
    // The support class has already saved the project once, so there is a thumbnail to compare the
    // first edit with.
    QByteArray before = thumbnail();
    ASSERT_FALSE(before.isEmpty());
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.edit);
        edit.apply();
        TXError error;
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true, &error)) << text(error);
        const QByteArray after = thumbnail();
        ASSERT_FALSE(after.isEmpty());
        // Compares the PNG bytes, so a sketch that shows the same thing must also come out byte
        // for byte the same.
        EXPECT_EQ(after != before, edit.changesThePicture);
        before = after;
    }
}

TEST(TXProjectPreviews, AChangedDrawingMakesItsPicturesStaleAndAnOlderRenderDoesNotCount)
{
    SavedProject saved;
    const TXAssetPointer ideaSpace = saved.ideaSpace();
    // Taken before the edit, this count plays the part of a render that was started and then
    // overtaken by a change.
    const quint64 before = ideaSpace->previewChangeCount();
    saved.shape->setBounds(QRectF(20, 20, 40, 40));
    EXPECT_GT(ideaSpace->previewChangeCount(), before);

    // What the worker rendered from the drawing as it was before the change.
    ideaSpace->storePreviewImages(solidPNG(Qt::red, QSize(4, 4)), solidPNG(Qt::red, QSize(4, 4)), before);
    // Pictures carrying an older count do not satisfy the current drawing, so both are still
    // wanted. Otherwise a slow render could hide a newer edit.
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating());
    EXPECT_TRUE(ideaSpace->forceThumbnailNeedsUpdating());

    ideaSpace->storePreviewImages(solidPNG(Qt::red, QSize(4, 4)), solidPNG(Qt::red, QSize(4, 4)),
                                  ideaSpace->previewChangeCount());
    EXPECT_FALSE(ideaSpace->doesPreviewImageFileNeedUpdating());
    // The flag overrides a matching count: both pictures were current a moment ago, and setting it
    // makes both stale without any change to the drawing.
    ideaSpace->setForcePreviewNeedsUpdating(true);
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating());
    EXPECT_TRUE(ideaSpace->forceThumbnailNeedsUpdating());
}

TEST(TXProjectPreviews, ASaveWritesThePicturesAndTheirStateSurvivesReopening)
{
    SavedProject saved;
    TXAssetPointer ideaSpace = saved.ideaSpace();
    // The two sizes differ on purpose, so the size of the package's thumbnail below tells which of
    // them it was made from.
    ideaSpace->storePreviewImages(solidPNG(Qt::red, QSize(400, 200)), solidPNG(Qt::red, QSize(200, 100)),
                                  ideaSpace->previewChangeCount());
    // Comes before the save, which then writes the updated thumbnail into the package.
    saved.project->updateQuickLookThumbnail();
    TXError error;
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true, &error)) << text(error);
    EXPECT_FALSE(saved.project->hasUnsavedPreviews());

    // The package's own thumbnail is the stored preview, scaled down.
    QFile quickLook(saved.path + QStringLiteral("/QuickLook/Thumbnail.png"));
    ASSERT_TRUE(quickLook.open(QIODevice::ReadOnly));
    const QImage packageThumbnail = imageOf(quickLook.readAll());
    // 400 x 200 is brought down to a longest side of 256: the factor is 0.64, and 200 * 0.64 =
    // 128. The stored 200 x 100 thumbnail would have had to be enlarged to give this size.
    EXPECT_EQ(packageThumbnail.size(), QSize(256, 128));
    // The solid red shows that this is the stored preview and not the sketch that is drawn when
    // there is none.
    EXPECT_EQ(packageThumbnail.pixelColor(10, 10), QColor(Qt::red));

    saved.reload();
    // Fetched again because reload() replaces the project, and the old pointer belongs to the one
    // before.
    ideaSpace = saved.ideaSpace();
    EXPECT_FALSE(ideaSpace->doesPreviewImageFileNeedUpdating());
    EXPECT_FALSE(ideaSpace->forceThumbnailNeedsUpdating());
    EXPECT_EQ(ideaSpace->thumbnailImage().size(), QSize(200, 100));

    // A change saved without new pictures leaves them stale for the next opening.
    saved.drawing->topLayer()->figures().front()->setBounds(QRectF(0, 0, 5, 5));
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true, &error)) << text(error);
    saved.reload();
    // The first save's pictures are in the package, but the drawing has moved on since, and that
    // difference has to survive the reopening.
    EXPECT_TRUE(saved.ideaSpace()->doesPreviewImageFileNeedUpdating());
    EXPECT_TRUE(saved.ideaSpace()->forceThumbnailNeedsUpdating());
}

TEST(TXProjectPreviews, AReadOnlyProjectKeepsNoPictures)
{
    SavedProject saved;
    saved.project->close();
    auto project = reopen(saved.path, {}, true);
    ASSERT_TRUE(project);
    const TXAssetPointer ideaSpace = project->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID);
    ideaSpace->storePreviewImages(solidPNG(Qt::red, QSize(4, 4)), solidPNG(Qt::red, QSize(4, 4)),
                                  ideaSpace->previewChangeCount());
    // storePreviewImages() leaves a read-only project as it was: the picture still counts as
    // missing, the asset refuses to save, and nothing is left waiting for a save that cannot
    // happen.
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating());
    EXPECT_FALSE(ideaSpace->saveOnSuccessClearEdits(true));
    EXPECT_FALSE(project->hasUnsavedPreviews());
}

// Both calls return an encoded drawing. The first has the two saved figures; after a third is
// added without saving, the second must have three, or previews would lag behind what the user
// sees.
TEST(TXProjectPreviews, TheRenderSourceIsTheUnsavedDrawingWhenThereIsOne)
{
    SavedProject saved;
    const TXAssetPointer ideaSpace = saved.ideaSpace();
    TXError error;
    const std::optional<QByteArray> savedBytes = saved.project->previewSourceDataOfAsset(ideaSpace, &error);
    ASSERT_TRUE(savedBytes) << text(error);
    EXPECT_EQ(TXDrawingCodec::decodeDrawing(*savedBytes, &error)->numberOfFigures(), 2);

    auto extra = TXBaseShape::create();
    extra->setBounds(QRectF(300, 300, 20, 20));
    saved.drawing->topLayer()->addFigure(extra);
    const std::optional<QByteArray> editedBytes = saved.project->previewSourceDataOfAsset(ideaSpace, &error);
    ASSERT_TRUE(editedBytes);
    EXPECT_EQ(TXDrawingCodec::decodeDrawing(*editedBytes, &error)->numberOfFigures(), 3);
}

// One row of the table below. A preview size of 0 x 0 means that no preview is expected.
struct RenderCase {
    const char* name;
    QSizeF drawingSize;
    bool thumbnailOnly;
    QSize preview;
    QSize thumbnail;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of its raw bytes.
void PrintTo(const RenderCase& row, std::ostream* os)
{
    *os << row.name;
}

class TXPreviewRendering : public testing::TestWithParam<RenderCase> {};

TEST_P(TXPreviewRendering, FitsTheDrawingWithoutEnlargingIt)
{
    const RenderCase& row = GetParam();
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    drawing->setSize(row.drawingSize);
    auto shape = TXBaseShape::create();
    // The shape covers a quarter of the drawing, so a picture cropped to the content would have
    // the right proportions but, for the small drawing, the wrong size.
    shape->setBounds(QRectF(QPointF(0, 0), row.drawingSize / 2));
    drawing->topLayer()->addFigure(shape);
    TXPreviewRenderRequest request;
    request.thumbnailOnly = row.thumbnailOnly;
    request.encodedDrawing = TXDrawingCodec::encodeDrawing(*drawing);
    const TXPreviewRenderResult result = TXPreviewRenderer::render(request);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(imageOf(result.previewPNG).size(), row.preview);
    EXPECT_EQ(imageOf(result.thumbnailPNG).size(), row.thumbnail);
}

// The longest side is held to 1024 for a preview and 256 for a thumbnail. 4000 x 1000 is scaled by
// 0.256 to 1024 x 256 and by 0.064 to 256 x 64, while 200 x 100 fits both limits and keeps its
// size. In the tall row the height decides: 2000 becomes 256, and 1000 becomes 128.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TXPreviewRendering,
    testing::Values(RenderCase{"Wide", QSizeF(4000, 1000), false, QSize(1024, 256), QSize(256, 64)},
                    RenderCase{"Small", QSizeF(200, 100), false, QSize(200, 100), QSize(200, 100)},
                    RenderCase{"ThumbnailOnly", QSizeF(1000, 2000), true, QSize(0, 0), QSize(128, 256)}),
    [](const testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

// A plain TEST can share this name because the rows above run under the suite name
// Sizes/TXPreviewRendering.
TEST(TXPreviewRendering, DamagedDrawingDataGivesAnErrorAndNoPicture)
{
    TXPreviewRenderRequest request;
    request.encodedDrawing = QByteArray("not a drawing");
    const TXPreviewRenderResult result = TXPreviewRenderer::render(request);
    EXPECT_TRUE(result.error);
    EXPECT_TRUE(result.previewPNG.isEmpty());
    EXPECT_TRUE(result.thumbnailPNG.isEmpty());
}
