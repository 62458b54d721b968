/*
 * Checks what a figure shows of its assets: captions under a picture, an attachment on a text
 * figure, single pages of a PDF, and an attachment carried into another project. PreviewProject
 * writes the source files, copies them into the library and only then makes the figures, which
 * refer to the assets by UUID. It empties the undo stack last, so that a test can count its own
 * steps from there. Each edit wrapped in projecttest::step is taken back by one undo.
 */
#include "TXProjectTestSupport.h"
#include "support/PDFTestFiles.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/render/TXPDFDocuments.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// A saved project whose idea space also holds a picture, a six-page PDF and
// a text figure, each showing a file of the project.
struct PreviewProject : projecttest::SavedProject {
    // The name can be chosen so that one test can have two projects open side by side.
    explicit PreviewProject(const QString& name = QStringLiteral("Previews"))
        : projecttest::SavedProject(name)
    {
        // Failures in here are expectations, not fatal assertions, because Google Test's fatal
        // ones cannot be used in a constructor.
        EXPECT_TRUE(folder.isValid());
        const auto library = project->assetLibrary();
        const QString png = folder.filePath(QStringLiteral("Harbour.png"));
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        EXPECT_TRUE(picture.save(png));
        const QString pdf = folder.filePath(QStringLiteral("Report.pdf"));
        EXPECT_TRUE(tavlo::test::writePDFFile(pdf, 6, QSizeF(200, 300)));
        pictureAsset = library->addAssetFromPathFileTransferOperation(png, kTXFileTransferOperationCopy);
        pdfAsset = library->addAssetFromPathFileTransferOperation(pdf, kTXFileTransferOperationCopy);
        EXPECT_TRUE(pictureAsset && pdfAsset);

        image = TXImageFigure::create();
        // 120 by 90 has the same 4 to 3 proportions as the 40 by 30 picture.
        image->setBounds(QRectF(10, 100, 120, 90));
        image->setAssetUUID(pictureAsset->uuid());
        page = TXAssetFigure::create();
        page->setBounds(QRectF(200, 100, 200, 300));
        page->setAssetUUID(pdfAsset->uuid());
        // A plain asset figure starts out shown as an icon, so the preview has to be asked for
        // before it counts as drawing PDF pages.
        page->setDisplayingAs(kTXDisplayingAsPreview);
        drawing->topLayer()->addFigures({image, page});
        // Without this the first undo calls of a test could reach into the set-up and remove the
        // assets or figures.
        project->undoManager()->removeAllActions();
    }

    platform::UndoManager& undo() const { return *project->undoManager(); }

    // Deletes its directory when the fixture is destroyed. The assets are added as copies, so the
    // project does not depend on these source files.
    QTemporaryDir folder;
    TXAssetPointer pictureAsset;
    TXAssetPointer pdfAsset;
    std::shared_ptr<TXImageFigure> image;
    std::shared_ptr<TXAssetFigure> page;
};

TEST(TXAssetFigurePreviews, ACaptionShowsBelowThePictureWithTheAssetsTitle)
{
    PreviewProject fixture;
    const QRectF before = fixture.image->bounds();
    projecttest::step(*fixture.project, [&] { fixture.image->enableCaption(); });

    EXPECT_TRUE(fixture.image->isDisplayingAsPreviewWithCaptions());
    // The figure had no text of its own, so enabling the caption fills in the asset's title.
    EXPECT_EQ(fixture.image->activeText().string(), fixture.pictureAsset->title());
    const QRectF strip = fixture.image->captionBounds();
    EXPECT_GT(strip.height(), 0);
    // The figure grows by the strip: its height is the earlier 90 plus whatever the caption needs.
    EXPECT_EQ(fixture.image->bounds().height(), before.height() + strip.height())
        << "the picture keeps its room, the strip comes below it";
    EXPECT_EQ(strip.bottom(), fixture.image->bounds().bottom());

    // Clearing takes the strip's height off again and hides the caption, but leaves its text in
    // the figure.
    projecttest::step(*fixture.project, [&] { fixture.image->clearCaption(); });
    EXPECT_FALSE(fixture.image->isDisplayingAsPreviewWithCaptions());
    EXPECT_EQ(fixture.image->bounds(), before);
    EXPECT_EQ(fixture.image->activeText().string(), fixture.pictureAsset->title()) << "kept for the next time";

    fixture.undo().undo();
    EXPECT_TRUE(fixture.image->isDisplayingAsPreviewWithCaptions());
    // The second undo reverts enableCaption() as a whole: visibility, the filled-in title and the
    // added height go together.
    fixture.undo().undo();
    EXPECT_FALSE(fixture.image->isCaptionVisible());
    EXPECT_TRUE(fixture.image->activeText().isEmpty());
    EXPECT_EQ(fixture.image->bounds(), before);
}

TEST(TXAssetFigurePreviews, AnOwnCaptionIsKeptAndNeverTallerThanHalfTheFigure)
{
    PreviewProject fixture;
    QString many;
    // Forty lines need far more room than the picture has, which forces the limit on the caption's
    // height.
    for (int line = 0; line < 40; ++line)
        many += QStringLiteral("Line %1\n").arg(line);
    projecttest::step(*fixture.project, [&] {
        fixture.image->setActiveText(TXAttributedString(many));
        // The text is already there when the caption becomes visible, so the asset's title does
        // not replace it.
        fixture.image->setCaptionVisible(true);
    });
    EXPECT_EQ(fixture.image->activeText().string(), many);
    // Half of the bounds as they are after the step, not of the height the figure began with.
    EXPECT_EQ(fixture.image->captionBounds().height(), fixture.image->bounds().height() / 2);
    EXPECT_FALSE(TXAssetFigure::create()->isDisplayingAsPreviewWithCaptions())
        << "a figure shown as an icon shows no caption";
}

TEST(TXAssetFigurePreviews, AnAttachmentIsAnAssetOfTheProjectAndWhatTheFigureShows)
{
    PreviewProject fixture;
    const auto text = fixture.text;
    EXPECT_FALSE(text->secondaryAsset());
    EXPECT_FALSE(text->isDisplayingAsTextFigureWithAttachment());

    projecttest::step(*fixture.project, [&] { text->setSecondaryAssetUUID(fixture.pdfAsset->uuid()); });
    EXPECT_EQ(text->secondaryAsset(), fixture.pdfAsset);
    EXPECT_TRUE(text->isDisplayingAsTextFigureWithAttachment());
    // With an attachment, previewAsset() answers with that; without one, as for the picture on the
    // next line, it answers with the figure's main asset.
    EXPECT_EQ(text->previewAsset(), fixture.pdfAsset) << "the file menus speak of the attachment";
    EXPECT_EQ(fixture.image->previewAsset(), fixture.pictureAsset);

    // A UUID the library does not know is accepted and makes an undo step, but it resolves to no
    // asset, so the figure counts as having no attachment.
    projecttest::step(*fixture.project, [&] { text->setSecondaryAssetUUID(QStringLiteral("NOT-IN-THE-PROJECT")); });
    EXPECT_FALSE(text->secondaryAsset());
    EXPECT_FALSE(text->isDisplayingAsTextFigureWithAttachment());

    fixture.undo().undo();
    EXPECT_EQ(text->secondaryAsset(), fixture.pdfAsset);
    // Two steps were made, so the second undo passes the PDF and arrives at the empty UUID of the
    // start.
    fixture.undo().undo();
    EXPECT_TRUE(text->secondaryAssetUUID().isEmpty());
}

TEST(TXAssetFigurePreviews, APDFFigureShowsOnePageAtATime)
{
    PreviewProject fixture;
    const auto page = fixture.page;
    EXPECT_TRUE(page->isPDFDocument());
    EXPECT_TRUE(page->isPDFDocumentDrawingPreview());
    EXPECT_EQ(page->numberOfPages(), 6);
    EXPECT_EQ(page->displayPage(), 1);
    EXPECT_FALSE(fixture.image->isPDFDocument());
    // A figure that is no PDF answers 1 and not 0.
    EXPECT_EQ(fixture.image->numberOfPages(), 1);

    projecttest::step(*fixture.project, [&] { page->setDisplayPage(4); });
    EXPECT_EQ(page->displayPage(), 4);
    // Raised to page 1 and still a step of its own, which is why the undo below returns to page 4.
    projecttest::step(*fixture.project, [&] { page->setDisplayPage(-3); });
    EXPECT_EQ(page->displayPage(), 1) << "pages count from 1";
    fixture.undo().undo();
    EXPECT_EQ(page->displayPage(), 4);

    const QRectF natural = page->naturalBounds();
    EXPECT_NEAR(natural.width(), 200, 1);
    EXPECT_NEAR(natural.height(), 300, 1);

    projecttest::step(*fixture.project, [&] { page->setDisplayingAs(kTXDisplayingAsIcon); });
    // What the asset is does not depend on how it is displayed; only the preview question changes
    // with the icon.
    EXPECT_TRUE(page->isPDFDocument());
    EXPECT_FALSE(page->isPDFDocumentDrawingPreview());
    // The documents are held by a shared instance and not by the fixture, so they are closed
    // before the project and its folder go away.
    TXPDFDocuments::shared().closeAll();
}

TEST(TXAssetFigurePreviews, AnAttachmentTravelsWithItsFigureIntoAnotherProject)
{
    PreviewProject source(QStringLiteral("AttachmentSource"));
    projecttest::step(*source.project, [&] { source.text->setSecondaryAssetUUID(source.pdfAsset->uuid()); });
    auto loose = TXTextFigure::create();
    loose->setBounds(QRectF(0, 0, 50, 20));
    projecttest::step(*source.project, [&] {
        source.drawing->topLayer()->addFigure(loose);
        // Names an asset that is in neither project, to see what becomes of a reference that
        // cannot be carried along.
        loose->setSecondaryAssetUUID(QStringLiteral("GONE-ASSET"));
    });
    projecttest::SavedProject target(QStringLiteral("AttachmentTarget"));

    const auto packed = TXProjectPackage::packageForProjectContainingFigures(source.project, {source.text, loose});
    TXError error;
    const auto package = TXProjectPackage::packageForProjectFromData(target.project, packed->archive(), &error);
    ASSERT_TRUE(package) << projecttest::text(error);
    projecttest::step(*target.project, [&] {
        // A failure here leaves only the lambda and not the test. The import has to come before
        // figures() is used, so that what is added belongs to the target project.
        ASSERT_TRUE(package->import(&error)) << projecttest::text(error);
        target.drawing->topLayer()->addFigures(package->figures());
    });
    // The figures get new UUIDs on the way, so the copy is looked up through the map from old to
    // new.
    const auto copy = std::dynamic_pointer_cast<TXAssetFigure>(
        target.drawing->findFigureWithUUID(package->figureUUIDMap().value(source.text->uuid())));
    ASSERT_TRUE(copy);
    const auto attached = copy->secondaryAsset();
    ASSERT_TRUE(attached);
    // The target gets an asset of its own: another UUID, the same file name.
    EXPECT_NE(attached->uuid(), source.pdfAsset->uuid());
    EXPECT_EQ(attached->fileName(), source.pdfAsset->fileName());
    const auto lost = std::dynamic_pointer_cast<TXAssetFigure>(
        target.drawing->findFigureWithUUID(package->figureUUIDMap().value(loose->uuid())));
    // The figure itself must arrive even though its attachment could not; only the reference is
    // emptied.
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->secondaryAssetUUID().isEmpty()) << "no UUID of another project's asset stays behind";
}

} // namespace
