// The edit-image sheet on real picture files: what it opens with, the sizes
// typed in points and percent, the delayed preview and its resolution, the
// file name, the formats it reads, and what OK and Cancel swap in.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/commands/EditImageController.h"
#include "canvas/commands/ImageFileReading.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "support/PictureTestFiles.h"

#include "platform/Clock.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

#include <cmath>

using namespace tavlocore;
using namespace transfertest;
using canvas::EditImageController;
using tavlo::test::writeHEIC;
using tavlo::test::writeJPEG2000;

namespace {

constexpr double kMetersPerInch = 0.0254;

// Makes a plain picture that carries a resolution. QImage keeps it as whole dots per metre: 144
// DPI is 5669.29, stored as 5669, which reads back as about 143.99.
QImage picture(int width, int height, double dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    image.setDotsPerMeterX(qRound(dpi / kMetersPerInch));
    image.setDotsPerMeterY(qRound(dpi / kMetersPerInch));
    return image;
}

// Opens the sheet on a picture imported into a real project and drives it through its own fields.
// Time stands still unless a test moves it, so the delayed preview comes at a known moment and no
// test has to wait.
class EditImageControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        platform::Clock::setCurrent(&clock);
        canvas.view()->setHost(&host);
        alerts().reset();
    }
    void TearDown() override
    {
        // The sheet goes while the manual clock is still the current one, since its delayed
        // preview runs on that clock.
        sheet.reset();
        platform::Clock::setCurrent(nullptr);
        alerts().reset();
    }

    // Imports the file as a copy and shows it in a figure. The emptied undo stack lets a test tell
    // whether the sheet left a step.
    std::shared_ptr<TXImageFigure> figureOfFile(const QString& path)
    {
        TXAssetPointer asset;
        auto figure = TXImageFigure::create();
        canvas.space.quietly([&] {
            asset = canvas.space.library()->addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationCopy);
            figure->setBounds(QRectF(50, 50, 100, 80));
            canvas.space.layer->addFigure(figure);
            figure->setAssetUUID(asset->uuid());
        });
        canvas.space.undo()->removeAllActions();
        return figure;
    }

    // The format follows from the extension in the name. The result is null when the picture is
    // not accepted, so callers check it; the fixture keeps ownership of the sheet.
    EditImageController* open(const QImage& image, const QString& name)
    {
        const QString path = outside.filePath(name);
        EXPECT_TRUE(image.save(path));
        figure = figureOfFile(path);
        sheet.reset(EditImageController::defaultViewControllerForAssetFigure(figure, nullptr));
        return sheet.get();
    }

    // What the user types into a field.
    void type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        sheet->controlTextDidChange(field);
    }

    // The clock counts whole milliseconds; rounding keeps a product just below a whole number from
    // losing one.
    void advance(double seconds) { clock.advance(qint64(std::lround(seconds * 1000))); }

    // Declared before the sheet and so destroyed after it.
    platform::ManualClock clock;
    QTemporaryDir outside;
    IdeaSpaceViewFakeHost host;
    CanvasFixture canvas{QStringLiteral("Images")};
    std::shared_ptr<TXImageFigure> figure;
    std::unique_ptr<EditImageController> sheet;
};

} // namespace

// A point is 1/72 inch, so 800 × 600 pixels at 144 DPI make 400 × 300 points. A PNG has no quality
// to set, and with nothing changed yet there is nothing to confirm.
TEST_F(EditImageControllerTest, APNGOpensWithItsSizeResolutionAndFileSize)
{
    ASSERT_TRUE(open(picture(800, 600, 144), QStringLiteral("Plan.png")));
    EXPECT_EQ(sheet->widthField()->text(), QStringLiteral("400"));
    EXPECT_EQ(sheet->heightField()->text(), QStringLiteral("300"));
    EXPECT_EQ(sheet->dpiField()->text(), QStringLiteral("144"));
    EXPECT_EQ(sheet->formatPopUpButton()->currentText(), QStringLiteral("png"));
    EXPECT_FALSE(sheet->qualitySlider()->isEnabled());
    EXPECT_FALSE(sheet->okButton()->isEnabled());
    EXPECT_TRUE(sheet->isProportional());
    EXPECT_FALSE(sheet->proportionalSizingButton()->isEnabled());
    EXPECT_EQ(sheet->filenameField()->text(), QStringLiteral("Plan"));
    const QStringList lines = sheet->originalStatsField()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Original png:"));
    EXPECT_EQ(lines[1], QStringLiteral("400 × 300 points"));
    EXPECT_EQ(lines[2], QStringLiteral("800 × 600 pixels at 144 DPI"));
    EXPECT_TRUE(lines[3].endsWith(QLatin1String("B"))) << lines[3].toStdString();
    EXPECT_TRUE(sheet->arrowStatsField()->isHidden());
}

TEST_F(EditImageControllerTest, TypedPointsKeepTheProportionsAndThePreviewWaitsHalfASecond)
{
    ASSERT_TRUE(open(picture(800, 600, 144), QStringLiteral("Plan.png")));
    type(sheet->widthField(), QStringLiteral("200"));
    EXPECT_EQ(sheet->heightField()->text(), QStringLiteral("150"));
    // 200 of the original 400 points is 50 percent, and the height follows.
    EXPECT_EQ(sheet->requestedPercentScaling(), QSizeF(50, 50));
    advance(0.4);
    // Typing the same text again still restarts the wait: 0.8 seconds after the first change there
    // is no preview, and 0.1 seconds later, half a second after the second change, there is.
    type(sheet->widthField(), QStringLiteral("200"));
    advance(0.4);
    EXPECT_TRUE(sheet->previewImageData().isEmpty()) << "typing restarts the wait";
    advance(0.1);
    ASSERT_FALSE(sheet->previewImageData().isEmpty());
    // 200 points at 144 DPI are 200 × 144 / 72 = 400 pixels.
    EXPECT_EQ(sheet->requestedSizeInPixels(), QSizeF(400, 300));
    EXPECT_TRUE(sheet->okButton()->isEnabled());
    EXPECT_TRUE(sheet->resultingStatsField()->text().contains(QStringLiteral("400 × 300 pixels at 144 DPI")));

    // A named copy, because QBuffer works on the array it is pointed at, which has to live as long
    // as the reader.
    QByteArray data = sheet->previewImageData();
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    const QImage written = reader.read();
    EXPECT_EQ(written.size(), QSize(400, 300));
    EXPECT_NEAR(written.dotsPerMeterX() * kMetersPerInch, 144, 0.1) << "the file carries the resolution";
}

// Index 1 switches the fields to percent. They start at 100, and 50 percent of 400 × 300 points is
// 200 × 150.
TEST_F(EditImageControllerTest, PercentShownMovesBothFieldsAndThePointSize)
{
    ASSERT_TRUE(open(picture(800, 600, 144), QStringLiteral("Plan.png")));
    sheet->dimensionFormatPopUp()->setCurrentIndex(1);
    // The handler is called by hand, since setting the index in code does not count as a choice by
    // the user.
    sheet->takeDimensionFormatFrom(sheet->dimensionFormatPopUp());
    EXPECT_EQ(sheet->widthField()->text(), QStringLiteral("100"));
    type(sheet->widthField(), QStringLiteral("50"));
    EXPECT_EQ(sheet->heightField()->text(), QStringLiteral("50"));
    EXPECT_EQ(sheet->requestedSizeInPoints(), QSizeF(200, 150));
}

struct SizeCase {
    const char* name;
    QSize pixels;
    double fileDPI;
    const char* width;
    const char* dpi;
    QSizeF points;
    QSizeF pixelsOut;
};

// Lets GoogleTest name the row in its messages. It is found through the namespace of SizeCase and
// so has to stay in the same one.
void PrintTo(const SizeCase& row, std::ostream* out)
{
    *out << row.name;
}

class EditImageSizes : public EditImageControllerTest, public testing::WithParamInterface<SizeCase> {};

// Only the width and the resolution are typed; the height follows. A width of 333 for 1000 × 750
// gives 249.75, cut to 249 points. At 100 DPI, 200 × 150 points are 277.8 × 208.3 pixels, raised
// to 278 × 209, while the size in points stays.
TEST_P(EditImageSizes, HeightsAreTruncatedAndPixelsRoundedUp)
{
    const SizeCase& row = GetParam();
    ASSERT_TRUE(open(picture(row.pixels.width(), row.pixels.height(), row.fileDPI), QStringLiteral("Size.png")));
    type(sheet->widthField(), QString::fromLatin1(row.width));
    type(sheet->dpiField(), QString::fromLatin1(row.dpi));
    advance(0.5);
    EXPECT_EQ(sheet->requestedSizeInPoints(), row.points);
    EXPECT_EQ(sheet->requestedSizeInPixels(), row.pixelsOut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditImageSizes,
    testing::Values(SizeCase{"TruncatedHeight", QSize(1000, 750), 72, "333", "72", QSizeF(333, 249), QSizeF(333, 249)},
                    SizeCase{"SeventyTwoDPI", QSize(400, 300), 72, "200", "72", QSizeF(200, 150), QSizeF(200, 150)},
                    SizeCase{"HundredDPI", QSize(400, 300), 72, "200", "100", QSizeF(200, 150), QSizeF(278, 209)}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(EditImageControllerTest, AnEmptyNameDisablesOKAndAnUnsafeOneIsMadeSafe)
{
    ASSERT_TRUE(open(picture(80, 60, 72), QStringLiteral("Small.jpg")));
    EXPECT_EQ(sheet->formatPopUpButton()->currentText(), QStringLiteral("jpeg"));
    EXPECT_TRUE(sheet->qualitySlider()->isEnabled());
    EXPECT_EQ(sheet->qualitySlider()->value(), 75);
    // Makes the preview at once, so that from here on only the name decides whether OK is enabled.
    sheet->regeneratePreviewImage();
    EXPECT_TRUE(sheet->okButton()->isEnabled());
    type(sheet->filenameField(), QString());
    EXPECT_FALSE(sheet->okButton()->isEnabled());
    // The slash and the colon each become a hyphen, and the corrected name is written back into
    // the field.
    sheet->filenameField()->setText(QStringLiteral("a/b:c"));
    sheet->takeFileNameFrom(sheet->filenameField());
    EXPECT_EQ(sheet->filenameField()->text(), QStringLiteral("a-b-c"));
    EXPECT_TRUE(sheet->okButton()->isEnabled());
}

TEST_F(EditImageControllerTest, OnlyAcceptedAndReadablePicturesOpenTheSheet)
{
    EXPECT_FALSE(open(picture(80, 60, 72), QStringLiteral("Scan.tiff"))) << "TIFF is not taken";
    const QString damaged = outside.filePath(QStringLiteral("Broken.png"));
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file begins like a PNG and has the right extension, so it is refused only when reading
    // the picture fails.
    out.write("\x89PNG\r\n\x1a\nnot a picture");
    out.close();
    EXPECT_FALSE(EditImageController::defaultViewControllerForAssetFigure(figureOfFile(damaged), nullptr));
}

TEST_F(EditImageControllerTest, JPEG2000AndHEICAreReadThroughTheirLibraries)
{
    const QString jp2 = outside.filePath(QStringLiteral("Scan.jp2"));
    ASSERT_TRUE(writeJPEG2000(jp2, 40, 30));
    EXPECT_EQ(canvas::readImageFile(jp2).size(), QSize(40, 30));
    sheet.reset(EditImageController::defaultViewControllerForAssetFigure(figureOfFile(jp2), nullptr));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->dpiField()->text(), QStringLiteral("72"));
    EXPECT_FALSE(sheet->okButton()->isEnabled());

    const QString heic = outside.filePath(QStringLiteral("Photo.heic"));
    // Skips only the HEIC half; the JPEG 2000 checks have already run.
    if (!writeHEIC(heic, 64, 48))
        GTEST_SKIP() << "No HEIC encoder here";
    sheet.reset(EditImageController::defaultViewControllerForAssetFigure(figureOfFile(heic), nullptr));
    ASSERT_TRUE(sheet);
    // A HEIC is offered as a JPEG, so there is a result to confirm before anything is changed,
    // unlike with the JPEG 2000 file above.
    EXPECT_EQ(sheet->formatPopUpButton()->currentText(), QStringLiteral("jpeg"));
    EXPECT_TRUE(sheet->okButton()->isEnabled()) << "the preview is made at once";
}

// Goes through the view's own command rather than the fixture's sheet, to see what the canvas does
// when the sheet ends.
TEST_F(EditImageControllerTest, OKSwapsTheResultInAsOneStepAndCancelSwapsNothing)
{
    const QString path = outside.filePath(QStringLiteral("Plan.png"));
    ASSERT_TRUE(picture(800, 600, 144).save(path));
    figure = figureOfFile(path);
    const auto asset = figure->asset();
    canvas.view()->addFigureAsOnlySelection(figure);
    // Searches afresh at each call, because every sheet is deleted when it ends and a kept pointer
    // would dangle.
    const auto sheetOfWindow = [&] { return canvas.view()->window()->findChild<EditImageController*>(); };

    canvas.view()->showResampleImageSheet(nullptr);
    ASSERT_TRUE(sheetOfWindow());
    sheetOfWindow()->cancelButton()->click();
    // Deferred deletions wait for the event loop, which does not run here; without this call the
    // ended sheet would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(sheetOfWindow()) << "the sheet goes when it ends";
    EXPECT_EQ(asset->fileName(), QStringLiteral("Plan.png"));
    EXPECT_FALSE(canvas.space.undo()->canUndo());

    canvas.view()->showResampleImageSheet(nullptr);
    EditImageController* shown = sheetOfWindow();
    ASSERT_TRUE(shown);
    shown->filenameField()->setText(QStringLiteral("Plan small"));
    shown->widthField()->setText(QStringLiteral("100"));
    shown->controlTextDidChange(shown->widthField());
    advance(0.5);
    shown->okButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asset->fileName(), QStringLiteral("Plan small.png"));
    // 100 of the original 400 points at 144 DPI make 200 pixels across, and the height follows
    // with 150.
    EXPECT_EQ(QImageReader(asset->fileURL()).size(), QSize(200, 150));
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Resample Image"));
    // A single undo brings back the name as well as the pixels.
    canvas.space.undo()->undo();
    EXPECT_EQ(asset->fileName(), QStringLiteral("Plan.png"));
    EXPECT_EQ(QImageReader(asset->fileURL()).size(), QSize(800, 600));
}

TEST_F(EditImageControllerTest, AHEICPhotoComesInAsAJPEGOnlyWhenTheUserAskedForIt)
{
    const QString heic = outside.filePath(QStringLiteral("Beach.heic"));
    if (!writeHEIC(heic, 64, 48))
        GTEST_SKIP() << "No HEIC encoder here";
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QString key = QStringLiteral("Convert HEIC to JPG");

    TXAssetList kept = canvas.view()->createAssetsFromFilesFileTransferOperation({heic}, kTXFileTransferOperationCopy);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.front()->fileName(), QStringLiteral("Beach.heic")) << "off by default";

    defaults.setBoolForKey(true, key);
    // An alias to the converted photo would point into a temporary folder.
    TXAssetList converted =
        canvas.view()->createAssetsFromFilesFileTransferOperation({heic}, kTXFileTransferOperationAlias);
    // Removed before the checks, because a failing ASSERT leaves the test at once and TearDown
    // does not clear this key.
    defaults.removeObjectForKey(key);
    ASSERT_EQ(converted.size(), 1);
    EXPECT_EQ(converted.front()->fileName(), QStringLiteral("Beach.jpeg"));
    // An alias was asked for, yet the converted photo has to be a file of the project's own.
    EXPECT_FALSE(converted.front()->isFileAnAlias());
    EXPECT_EQ(canvas::readImageFile(converted.front()->fileURL()).size(), QSize(64, 48));
    EXPECT_TRUE(QFileInfo::exists(heic)) << "the photo itself stays";
}
