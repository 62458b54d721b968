/*
 * Exports idea spaces as image files and checks what lands on disk: names, modification times,
 * pixel sizes, formats and the manifest. Folder exports go through exportFolder, which sets the
 * options, hands over the idea spaces and runs the exporter in the fixture's modal session.
 * Single-file exports call the exporter directly and look at the path it answers. In both, the
 * options live in the accessory controller and are set before the export starts. The tests on
 * repeated exports compare file times, so they wait a little between runs.
 */
#include "OutputFixture.h"

#include "output/ExportAccessoryController.h"
#include "output/ImageProjectExporter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace outputtest;
using output::ImageProjectExporter;

namespace {

class ImageExportTest : public OutputFixture {
protected:
    // A folder export of every idea space as PNG, as the project window makes one.
    qint64 exportFolder(project::ProjectDocument* document, const QString& folder, int maxWidth = 0)
    {
        // A new exporter for each call, so a repeated export cannot lean on anything kept in the
        // exporter object of the run before.
        ImageProjectExporter exporter(document);
        exporter.accessoryController()->setImageType(output::kExportImageTypePNG);
        // A maxWidth of 0 stands for no scaling: the option is switched off and the width is left
        // as it was.
        exporter.accessoryController()->setScaleImageToMaxWidth(maxWidth > 0);
        if (maxWidth > 0)
            exporter.accessoryController()->setImageMaxWidth(maxWidth);
        exporter.setExportedAssets(ideaSpacesOf(document));
        exporter.setLocation(folder);
        // Location and filename are both the folder. The image names are the exporter's own, as in
        // 00001-Plan.png.
        exporter.setFilename(folder);
        const qint64 seconds = runExport(exporter);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method has to return the seconds.
        EXPECT_TRUE(exporter.completedSuccessfully());
        return seconds;
    }

    // A fresh QFileInfo for each call, so no time cached before an export is answered after it.
    static QDateTime modified(const QString& file) { return QFileInfo(file).lastModified(); }
};

const QList<IdeaSpaceContent> kThreeSpaces = {
    {QStringLiteral("Plan"), {QStringLiteral("First step")}},
    {QStringLiteral("Budget"), {QStringLiteral("Costs")}},
    {QStringLiteral("Team"), {QStringLiteral("People")}},
};

TEST_F(ImageExportTest, ASecondExportWritesNothingAndAChangedWidthRedoesAll)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    const QString folder = path(QStringLiteral("Images"));
    QDir().mkpath(folder);

    const qint64 seconds = exportFolder(document, folder, 2000);
    // In the order in which filesIn sorts, manifest first. The mid(1) calls below rely on that to
    // pass over the manifest, whose time the test does not check.
    const QStringList written = {QStringLiteral(".manifest.plist"), QStringLiteral("00001-Plan.png"),
                                 QStringLiteral("00002-Budget.png"), QStringLiteral("00003-Team.png")};
    EXPECT_EQ(filesIn(folder), written);
    // The fixture's clock moves in whole seconds, so three idea spaces at one a second take at
    // least 3. More is accepted, since extra ticks may fall before the start or after the end.
    EXPECT_GE(seconds, 3) << "one idea space per clock second";
    QHash<QString, QDateTime> first;
    for (const QString& name : written)
        first.insert(name, modified(folder + "/" + name));

    // Unchanged idea spaces and options: no image is written again.
    QTest::qWait(20);
    // The short real wait before this gives a rewritten file a later time than the first one;
    // without it, equal times would prove little. File times come from the file system, not from
    // the fixture's manual clock.
    exportFolder(document, folder, 2000);
    EXPECT_EQ(filesIn(folder), written);
    for (const QString& name : written.mid(1))
        EXPECT_EQ(modified(folder + "/" + name), first.value(name)) << name.toStdString();

    // Another width makes other images: all three come again.
    QTest::qWait(20);
    // The folder, the idea spaces and the image type are as before and just the width differs, so
    // a record and a file that are both present are not enough to skip an image.
    exportFolder(document, folder, 1500);
    for (const QString& name : written.mid(1))
        EXPECT_GT(modified(folder + "/" + name), first.value(name)) << name.toStdString();
}

// Both exports run with the same options, which leaves the removed file as the one reason to write
// an image.
TEST_F(ImageExportTest, ADeletedImageIsWrittenAgainAndOtherRecordsStay)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    const QString folder = path(QStringLiteral("Images"));
    QDir().mkpath(folder);
    exportFolder(document, folder);
    const QDateTime kept = modified(folder + "/00001-Plan.png");
    // ASSERT, since a file that could not be removed would let the later check for its existence
    // pass without a new export.
    ASSERT_TRUE(QFile::remove(folder + "/00002-Budget.png"));

    QTest::qWait(20);
    exportFolder(document, folder);
    EXPECT_TRUE(QFileInfo::exists(folder + "/00002-Budget.png"));
    EXPECT_EQ(modified(folder + "/00001-Plan.png"), kept);
}

TEST_F(ImageExportTest, ADamagedManifestCountsAsNone)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    const QString folder = path(QStringLiteral("Images"));
    QDir().mkpath(folder);
    // The text breaks off inside the string element, so it is not well-formed XML. It is put in
    // place before the first export, which therefore meets it in its target folder.
    write(folder + "/.manifest.plist", "<?xml version=\"1.0\"?><plist><dict><key>Assets</key><string>");
    exportFolder(document, folder);
    // Three images and the manifest.
    EXPECT_EQ(filesIn(folder).size(), 4);
    // A second exporter, given just the location, shows that the new manifest can be read back
    // from disk with one record for each idea space.
    ImageProjectExporter reader(document);
    reader.setLocation(folder);
    EXPECT_EQ(reader.manifest()->recordCountForCategory(output::kExportManifestAssetsCategory), 3u);
}

// The factor is the maximum width divided by the idea space's width, but no more than 1: 500 /
// 1000 gives 0.5, while 2000 / 1000 would give 2 and stays at 1, so an image is not enlarged.
TEST_F(ImageExportTest, ScalingDrawsAtTheFactor)
{
    auto* document = openProject({{QStringLiteral("Wide"), {QStringLiteral("Text")}, QSizeF(1000, 400)}});
    ASSERT_TRUE(document);
    const auto space = ideaSpacesOf(document).first();
    const struct {
        int maxWidth;
        int type;
        double factor;
        // 0 marks the PDF case, which has no pixel width to compare and takes the other branch
        // below.
        int pixelWidth;
    } cases[] = {
        {500, output::kExportImageTypePNG, 0.5, 500},
        {2000, output::kExportImageTypePNG, 1, 1000},
        // A PDF keeps its size whatever the width.
        {500, output::kExportImageTypePDF, 1, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.maxWidth);
        ImageProjectExporter exporter(document);
        exporter.accessoryController()->setImageType(test.type);
        exporter.accessoryController()->setScaleImageToMaxWidth(true);
        exporter.accessoryController()->setImageMaxWidth(test.maxWidth);
        // The expected numbers are worked from the idea space's own 1000 by 400, not from the
        // extent of its text figure.
        exporter.accessoryController()->setUseIdeaSpaceSize(true);
        QSizeF size;
        // The name goes in without an extension, so the file has to be opened by the path that
        // comes back.
        const QString written =
            exporter.exportDrawingAssetToFilenameResultingSize(space, path(QStringLiteral("one")), &size);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_DOUBLE_EQ(exporter.currentScaleFactor(), test.factor);
        if (test.pixelWidth) {
            EXPECT_EQ(QImage(written).width(), test.pixelWidth);
            // The height shrinks by the same factor: 400 * 0.5 is 200.
            EXPECT_EQ(size, QSizeF(test.pixelWidth, 400 * test.factor));
        } else {
            EXPECT_EQ(size, QSizeF(1000, 400));
            EXPECT_TRUE(read(written).startsWith("%PDF"));
        }
    }
}

TEST_F(ImageExportTest, TheSingleFileRoadAnswersThePathItWrote)
{
    auto* document = openProject({{QStringLiteral("Plan"), {QStringLiteral("Text")}}});
    ASSERT_TRUE(document);
    const auto space = ideaSpacesOf(document).first();
    // Extension and format are checked apart: one is what the path ends in, the other what Qt
    // finds when it reads the file. An image Qt cannot read would give an empty format.
    const struct {
        int type;
        const char* extension;
        const char* format;
    } cases[] = {
        {output::kExportImageTypePNG, "png", "png"},
        {output::kExportImageTypeJPEG, "jpeg", "jpeg"},
        {output::kExportImageTypeTIFF, "tiff", "tiff"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.extension);
        ImageProjectExporter exporter(document);
        exporter.accessoryController()->setImageType(test.type);
        const QString written = exporter.exportDrawingAssetToFilename(space, path(QStringLiteral("shot")));
        EXPECT_EQ(written, path(QStringLiteral("shot.") + test.extension));
        EXPECT_EQ(QImageReader(written).format(), QByteArray(test.format));
        // setLocation was not called on this exporter.
        EXPECT_FALSE(exporter.manifest()) << "no folder, no manifest";
    }
}

// Three equal red boxes that differ in their restriction alone, so a missing one can be put down
// to its flag.
TEST_F(ImageExportTest, FiguresMarkedNotToBeExportedAreLeftOut)
{
    // The function runs on the model before openProject saves it, so the boxes and their
    // restrictions go through the project file before the export sees them.
    auto* document = openProject({{QStringLiteral("Marked"), {}, QSizeF(300, 200)}}, [](tavlocore::TXProject& model) {
        const auto asset = model.organizerItemManager()->publicDrawingAssetsUnderParentAssetWithoutRestriction(
            nullptr, 0).front();
        auto drawing = model.organizerItemManager()->loadDrawingWithAsset(asset);
        const struct {
            QRectF bounds;
            quint32 restriction;
        } boxes[] = {{QRectF(10, 10, 80, 80), 0},
                     {QRectF(110, 10, 80, 80), tavlocore::kTXRestrictionNoExport},
                     {QRectF(210, 10, 80, 80), tavlocore::kTXRestrictionNoPrint}};
        for (const auto& box : boxes) {
            auto shape = tavlocore::TXBaseShape::create();
            shape->setBounds(box.bounds);
            shape->setFillStyle(tavlocore::kTXFillStyleSolid);
            shape->setFillColor(QColor(200, 0, 0));
            shape->setRestrictions(box.restriction);
            drawing->layers().front()->addFigure(shape);
        }
        model.organizerItemManager()->saveDrawingOnSuccessClearEdits(drawing, true);
        model.organizerItemManager()->closeDrawing(drawing);
    });
    ASSERT_TRUE(document);
    ImageProjectExporter exporter(document);
    exporter.accessoryController()->setImageType(output::kExportImageTypePNG);
    // The samples below count on one drawing point being one pixel. They then hit the centre of
    // each box: 10 + 80 / 2 is 50, and the next two lie 100 further right each time.
    exporter.accessoryController()->setUseIdeaSpaceSize(true);
    const QImage image(exporter.exportDrawingAssetToFilename(ideaSpacesOf(document).first(), path("marked")));
    // Stops here on a failed export, since a null image has no pixels to sample.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(50, 50), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 50), QColor(Qt::white)) << "not to be exported";
    EXPECT_EQ(image.pixelColor(250, 50), QColor(200, 0, 0)) << "only printing is restricted";
}

// A folder that bears the name of the second image blocks it. The file inside shows that the
// folder is neither replaced nor emptied.
TEST_F(ImageExportTest, AFolderInTheWayIsKeptAndNamedInOneAlert)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    const QString folder = path(QStringLiteral("Images"));
    QDir().mkpath(folder + "/00002-Budget.png");
    write(folder + "/00002-Budget.png/keep.txt", "mine");
    // Queued before the export, because the alert comes up while the modal run is still going.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // exportFolder also expects completedSuccessfully, so one blocked image does not make the
    // whole export count as failed.
    exportFolder(document, folder);
    EXPECT_EQ(read(folder + "/00002-Budget.png/keep.txt"), "mine");
    EXPECT_TRUE(QFileInfo(folder + "/00001-Plan.png").isFile());
    // Team comes after the blocked Budget, which shows that the export went on past it.
    EXPECT_TRUE(QFileInfo(folder + "/00003-Team.png").isFile());
    const auto& alerts = tavlo::test::AlertResponder::shared().alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().request.informativeText.contains("00002-Budget.png"));
}

TEST_F(ImageExportTest, TheOptionsStartAsTIFFAndTheShownPanelTurnsThemIntoJPEG)
{
    auto* document = openProject({{QStringLiteral("Plan"), {QStringLiteral("Text")}}});
    ASSERT_TRUE(document);
    ImageProjectExporter exporter(document);
    exporter.setExportedAssets(ideaSpacesOf(document));
    // Has to be asked before accessoryView below, because asking for the view is what turns the
    // type into JPEG.
    EXPECT_EQ(exporter.defaultFileExtension(), "tiff");
    // Number and title of the first exported idea space, without an extension.
    EXPECT_EQ(exporter.defaultFilename(), "00001-Plan");
    ASSERT_TRUE(exporter.accessoryView());
    EXPECT_EQ(exporter.accessoryController()->imageType(), output::kExportImageTypeJPEG);
    EXPECT_FALSE(exporter.accessoryController()->scaleWidthText()->isEnabled());
    // click() emits clicked as a user's press does, which setChecked would not.
    exporter.accessoryController()->imageTypePDF()->click();
    EXPECT_EQ(exporter.defaultFileExtension(), "pdf");
    // Fits the scaling test above, where a PDF keeps its size whatever the width.
    EXPECT_FALSE(exporter.accessoryController()->scaleCheckbox()->isEnabled());
}

} // namespace
