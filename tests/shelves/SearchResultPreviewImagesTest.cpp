/*
 * Checks the small pictures that stand beside search results: their size, how they are kept, and
 * what is drawn when an asset has no readable picture. The fixture writes generated PNG files to
 * its folder and adds them to a real project's library, so the pictures pass through the same
 * assets as in use. Most tests ask a SearchResultPreviewImages of their own, and one goes through
 * the shelf. Sizes are compared exactly, while cacheKey() tells a kept picture from one drawn
 * again.
 */
#include "shelves/SearchShelfFixture.h"

#include "shelves/search/SearchResultPreviewImages.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

using shelves::SearchResultPreviewImages;
using tavlocore::TXAssetPointer;

QByteArray solidPNG(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage can only save to a device that is open for writing. The bytes land in the array the
    // buffer was given.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class SearchResultPreviews : public SearchShelfFixture {
protected:
    tavlocore::TXAssetLibrary& library() const { return *controller->project()->assetLibrary(); }

    // An asset of the project holding a file with these bytes.
    TXAssetPointer addFileAsset(const QString& name, const QByteArray& bytes)
    {
        // The bytes go to a file first because the library adds assets from a path. The file is
        // closed before that, so that all of it is on disk when it is read.
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        TXAssetPointer asset;
        quietly([&] {
            asset = library().addAssetFromPathFileTransferOperation(path, tavlocore::kTXFileTransferOperationCopy);
        });
        // An ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded here and the callers assert on the pointer themselves.
        EXPECT_TRUE(asset);
        return asset;
    }

    // The size is part of the file name, so pictures of different sizes in one test do not
    // overwrite each other.
    TXAssetPointer addImageAsset(const QSize& size)
    {
        return addFileAsset(QStringLiteral("picture-%1x%2.png").arg(size.width()).arg(size.height()), solidPNG(size));
    }
};

TEST_F(SearchResultPreviews, PicturesKeepTheirProportionsAndAreNeverEnlarged)
{
    struct Case {
        QSize source;
        QSize requested;
        QSize shown;
    };
    // The scale for 1000 × 500 is 64 / 1000, which gives 64 × 32. A 40 × 30 picture would need a
    // scale of 1.6 and so keeps its own size. In the last row the height of 32 is twice the 16
    // asked for, so a caller cannot count on the result fitting inside the requested size.
    const Case cases[] = {
        {{1000, 500}, {64, 64}, {64, 32}},
        // 64 × 0.3 = 19.2, rounded up.
        {{300, 1000}, {64, 64}, {20, 64}},
        {{100, 100}, {64, 64}, {64, 64}},
        {{40, 30}, {64, 64}, {40, 30}},
        // The other side asked for is no bound.
        {{1000, 500}, {64, 16}, {64, 32}},
    };
    SearchResultPreviewImages previews;
    for (const Case& entry : cases) {
        // The computed size and the size of the picture really drawn are held to the same
        // expectation, so the two cannot drift apart.
        EXPECT_EQ(SearchResultPreviewImages::targetSizeForSourceSize(entry.source, entry.requested), entry.shown)
            << entry.source.width() << "x" << entry.source.height();
        const TXAssetPointer asset = addImageAsset(entry.source);
        ASSERT_TRUE(asset);
        EXPECT_EQ(previews.previewImageForAssetOfSize(asset, entry.requested).size(), entry.shown)
            << entry.source.width() << "x" << entry.source.height();
    }
    // A source without width has no proportions to keep, and the answer is an empty size.
    EXPECT_TRUE(SearchResultPreviewImages::targetSizeForSourceSize(QSizeF(0, 30), QSize(64, 64)).isEmpty());
}

TEST_F(SearchResultPreviews, TheShelfKeepsOnePictureForEachSizeAsked)
{
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf);
    const TXAssetPointer asset = addImageAsset(QSize(1000, 500));
    ASSERT_TRUE(asset);
    // Copies of a QImage share their data and report the same cacheKey(), while a picture drawn
    // anew gets another. Equal keys below therefore show that the kept picture was returned, not
    // one that merely looks the same.
    const QImage small = shelf->previewImageForAssetOfSize(asset, QSize(16, 16));
    const QImage large = shelf->previewImageForAssetOfSize(asset, QSize(64, 64));
    EXPECT_EQ(small.size(), QSize(16, 8));
    EXPECT_EQ(large.size(), QSize(64, 32));
    // Asked again, each size comes from what was kept.
    EXPECT_EQ(shelf->previewImageForAssetOfSize(asset, QSize(16, 16)).cacheKey(), small.cacheKey());
    EXPECT_EQ(shelf->previewImageForAssetOfSize(asset, QSize(64, 64)).cacheKey(), large.cacheKey());
}

TEST_F(SearchResultPreviews, AChangedAssetIsDrawnAgain)
{
    SearchResultPreviewImages previews;
    const TXAssetPointer changed = addImageAsset(QSize(1000, 500));
    const TXAssetPointer other = addImageAsset(QSize(300, 1000));
    ASSERT_TRUE(changed && other);
    const QImage before = previews.previewImageForAssetOfSize(changed, QSize(64, 64));
    previews.previewImageForAssetOfSize(changed, QSize(16, 16));
    previews.previewImageForAssetOfSize(other, QSize(64, 64));
    ASSERT_EQ(previews.cachedImageCountForAssetUUID(changed->uuid()), 2);

    // Only the title changes and nothing is called on the previews, yet both kept sizes of this
    // asset go. The other asset's picture stays, so the change is matched to its asset and does
    // not empty the whole store.
    quietly([&] { changed->setTitle(QStringLiteral("Renamed")); });
    EXPECT_EQ(previews.cachedImageCountForAssetUUID(changed->uuid()), 0);
    EXPECT_EQ(previews.cachedImageCountForAssetUUID(other->uuid()), 1);
    const QImage after = previews.previewImageForAssetOfSize(changed, QSize(64, 64));
    EXPECT_EQ(after.size(), QSize(64, 32));
    EXPECT_NE(after.cacheKey(), before.cacheKey());
}

TEST_F(SearchResultPreviews, TheStoredPreviewComesFirstAndTheIconLast)
{
    SearchResultPreviewImages previews;
    TXAssetPointer ideaSpace;
    quietly([&] {
        ideaSpace =
            library().addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerIdeaSpace, QStringLiteral("Spare"));
    });
    ASSERT_TRUE(ideaSpace);
    // Both stored pictures are twice as wide as they are high, so 64 × 32 is the expected size
    // from either.
    ideaSpace->storePreviewImages(solidPNG(QSize(1000, 500)), solidPNG(QSize(100, 50)),
                                  ideaSpace->previewChangeCount());
    ASSERT_FALSE(ideaSpace->previewImage().isNull());
    EXPECT_EQ(previews.previewImageForAssetOfSize(ideaSpace, QSize(64, 64)).size(), QSize(64, 32));

    // A picture file that cannot be read gives the icon, at the size asked.
    const TXAssetPointer broken =
        addFileAsset(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\nnot a picture"));
    ASSERT_TRUE(broken);
    // The file starts with the PNG signature but holds no image after it, so it looks like a
    // picture by name and first bytes and fails only when decoded.
    const QImage icon = previews.previewImageForAssetOfSize(broken, QSize(16, 16));
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_TRUE(previews.previewImageForAssetOfSize(nullptr, QSize(16, 16)).isNull());
}

} // namespace
} // namespace tavlo::journeys
