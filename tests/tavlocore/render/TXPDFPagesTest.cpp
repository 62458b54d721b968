/*
 * Checks PDF pages at three levels: the shared documents, which count, measure and render pages on
 * the spot; the shared page cache, which can render in the background and signal when done; and
 * the figure renderer, which draws a page into a figure. Each page of the test file has its own
 * colour, so one pixel tells which page was drawn. Documents and cache outlive a single test, so
 * the fixture empties both after each one.
 */
#include "RenderTestSupport.h"

#include "support/PDFTestFiles.h"

#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/render/TXPDFPageCache.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace rendertest;
using tavlo::test::pdfPageColour;
using tavlo::test::writePDFFile;

namespace {

class TXPDFPagesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on five pages
    // of 200 by 300 at this path.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pdf = folder.filePath(QStringLiteral("pages.pdf"));
        ASSERT_TRUE(writePDFFile(pdf, 5, QSizeF(200, 300)));
    }

    // Renders still under way are waited for before the cache is cleared, so none can finish into
    // it afterwards. All this happens before the folder member is destroyed and its files are
    // removed.
    void TearDown() override
    {
        TXPDFPageCache::shared().waitForRenders();
        TXPDFPageCache::shared().clear();
        TXPDFDocuments::shared().closeAll();
    }

    // The file is closed, and its bytes flushed, when it goes out of scope on return, so callers
    // can read the path at once.
    QString writeBytes(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A PDF figure drawn alone, the page rendered before drawing.
    QImage drawPage(const QString& path, int page, const QRectF& bounds, bool caption = false) const
    {
        auto figure = TXAssetFigure::create();
        figure->setAssetUUID(QStringLiteral("PDF-ASSET"));
        figure->setDisplayingAs(kTXDisplayingAsPreview);
        figure->setBounds(bounds);
        figure->setPenWidth(0);
        figure->setDisplayPage(page);
        if (caption) {
            TXTextAttributes attributes;
            attributes.setForegroundColor(Qt::black);
            figure->setActiveText(TXAttributedString(QStringLiteral("Caption text"), attributes));
            figure->setCaptionVisible(true);
        }
        TXRenderOptions options;
        // Whatever asset is asked for resolves to the given path, so the figure's UUID only has to
        // be there.
        options.assetFilePath = [path](const QString&) { return path; };
        return renderAlone(*figure, QSize(300, 400), options);
    }

    QTemporaryDir folder;
    QString pdf;
};

TEST_F(TXPDFPagesTest, ADocumentAnswersItsPagesAndTheirSizes)
{
    auto& documents = TXPDFDocuments::shared();
    EXPECT_EQ(documents.numberOfPagesAtPath(pdf), 5);
    const QSizeF size = documents.pageSizeAtPath(pdf, 2);
    EXPECT_NEAR(size.width(), 200, 1);
    EXPECT_NEAR(size.height(), 300, 1);
    // Beyond the last page is the last page.
    EXPECT_EQ(documents.pageSizeAtPath(pdf, 99), documents.pageSizeAtPath(pdf, 5));

    // Pages count from one. The page is 200 by 300, so a width of 100 gives a height of 150, and
    // (50, 75) is its middle.
    const QImage page = documents.renderPageAtPath(pdf, 3, 100);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 100);
    EXPECT_NEAR(page.height(), 150, 1);
    EXPECT_TRUE(isClose(page.pixelColor(50, 75), pdfPageColour(3), 10));
}

TEST_F(TXPDFPagesTest, RendersStayWithinTheLargestSide)
{
    // At this width the page would be 150000 pixels high, so both sides have to be brought under
    // the limit.
    const QImage page = TXPDFDocuments::shared().renderPageAtPath(pdf, 1, 100000);
    ASSERT_FALSE(page.isNull());
    EXPECT_LE(page.width(), TXPDFDocuments::kMaximumPageSide);
    EXPECT_LE(page.height(), TXPDFDocuments::kMaximumPageSide);
}

TEST_F(TXPDFPagesTest, FilesThatAreNoReadablePDFHaveNoPages)
{
    QFile original(pdf);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.pdf", QByteArray()},
        {"text.pdf", QByteArray("not a PDF at all")},
        {"truncated.pdf", bytes.left(bytes.size() / 3)},
        {"header-only.pdf", QByteArray("%PDF-1.4\n%%EOF\n")},
    };
    for (const auto& c : cases) {
        const QString path = writeBytes(QLatin1String(c.name), c.bytes);
        EXPECT_EQ(TXPDFDocuments::shared().numberOfPagesAtPath(path), 0) << c.name;
        EXPECT_TRUE(TXPDFDocuments::shared().renderPageAtPath(path, 1, 100).isNull()) << c.name;
        // The last argument makes the call wait for the render, so the failure is known in this
        // very answer; without waiting, a first ask comes back empty but not failed.
        EXPECT_TRUE(TXPDFPageCache::shared().pageImage(path, 1, 100, true).failed) << c.name;
    }
    EXPECT_EQ(TXPDFDocuments::shared().numberOfPagesAtPath(folder.filePath(QStringLiteral("missing.pdf"))), 0);
}

TEST_F(TXPDFPagesTest, AFileThatChangesIsReadAgain)
{
    // Opens the document under this path first, so that the later count shows the change is
    // noticed without anything being closed or cleared.
    EXPECT_EQ(TXPDFDocuments::shared().numberOfPagesAtPath(pdf), 5);
    const QString shorter = folder.filePath(QStringLiteral("shorter.pdf"));
    ASSERT_TRUE(writePDFFile(shorter, 2, QSizeF(100, 100)));
    // QFile::copy does not overwrite an existing file, so the old one has to go first.
    QFile::remove(pdf);
    ASSERT_TRUE(QFile::copy(shorter, pdf));
    EXPECT_EQ(TXPDFDocuments::shared().numberOfPagesAtPath(pdf), 2);
}

TEST_F(TXPDFPagesTest, APageAskedForWithoutWaitingComesInTheBackground)
{
    auto& cache = TXPDFPageCache::shared();
    QSignalSpy available(&cache, &TXPDFPageCache::pageImageAvailable);
    const TXPDFPageCache::Page first = cache.pageImage(pdf, 2, 120, false);
    EXPECT_TRUE(first.image.isNull());
    EXPECT_FALSE(first.failed);
    cache.waitForRenders();
    EXPECT_FALSE(cache.isRendering());
    ASSERT_EQ(available.count(), 1);
    EXPECT_EQ(available.first().first().toString(), pdf);

    const TXPDFPageCache::Page again = cache.pageImage(pdf, 2, 120, false);
    ASSERT_FALSE(again.image.isNull());
    // The cache may render wider than asked, so only the lower bound is checked and the middle is
    // taken from the real size.
    EXPECT_GE(again.image.width(), 120);
    EXPECT_TRUE(isClose(again.image.pixelColor(again.image.width() / 2, again.image.height() / 2), pdfPageColour(2),
                        10));
    // A little smaller still takes the same image; far larger renders again
    // and meanwhile answers the image it has.
    EXPECT_EQ(cache.pageImage(pdf, 2, 100, false).image.cacheKey(), again.image.cacheKey());
    const TXPDFPageCache::Page larger = cache.pageImage(pdf, 2, 600, false);
    EXPECT_EQ(larger.image.cacheKey(), again.image.cacheKey());
    cache.waitForRenders();
    EXPECT_GE(cache.pageImage(pdf, 2, 600, false).image.width(), 600);
}

TEST_F(TXPDFPagesTest, TheRendererDrawsTheShownPageIntoTheFigure)
{
    for (int page : {1, 2, 4}) {
        // The figure has the page's own size, so the page fills it and its middle falls at (20 +
        // 100, 20 + 150).
        const QImage drawn = drawPage(pdf, page, QRectF(20, 20, 200, 300));
        EXPECT_TRUE(isClose(pixel(drawn, 120, 170), pdfPageColour(page), 12)) << page;
    }
}

TEST_F(TXPDFPagesTest, ADamagedPDFShowsThePlaceholder)
{
    const QString damaged = writeBytes(QStringLiteral("damaged.pdf"), QByteArray("%PDF-1.7\ngarbage"));
    const QImage drawn = drawPage(damaged, 1, QRectF(20, 20, 200, 300));
    // The placeholder's grey, crossed from corner to corner.
    EXPECT_TRUE(isClose(pixel(drawn, 40, 250), QColor(222, 222, 222), 10));
    // The diagonals of the figure meet at (120, 170); the small radius allows for where the thin
    // lines land. The grey was read at (40, 250), well away from both.
    EXPECT_TRUE(anyPixelNear(drawn, QPoint(120, 170), 2, [](QColor c) { return isClose(c, QColor(150, 150, 150), 30); }));
}

TEST_F(TXPDFPagesTest, ACaptionTakesTheFootOfTheFigure)
{
    const QImage drawn = drawPage(pdf, 1, QRectF(20, 20, 200, 300), true);
    // The figure ends at y = 320, so 60 is still on the page while 315 lies in the caption strip
    // at its foot.
    EXPECT_TRUE(isClose(pixel(drawn, 120, 60), pdfPageColour(1), 12));
    // The strip under the page holds the caption's dark text, not the page.
    EXPECT_FALSE(isClose(pixel(drawn, 120, 315), pdfPageColour(1), 40));
    EXPECT_GT(paintedPixels(drawn, QRect(20, 300, 200, 20)), 0);
}

} // namespace
