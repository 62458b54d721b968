// The selection written to PDF, TIFF, PNG and JPEG files from a real
// canvas: the panels, the names, the sizes, the separate files, the recent
// shares, and what the user is told when a file cannot be written.
#include "../IdeaSpaceViewFakeHost.h"
#include "CopyCommandsTestFixture.h"

#include "canvas/transfer/SelectionExport.h"

#include "platform/AtomicFile.h"
#include "platform/PrintInfo.h"
#include "platform/UserDefaults.h"
#include "support/TIFFTags.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace transfertest;

namespace {

// The window as far as these commands reach it: its recent shares and the
// document's paper.
class SharingHost : public IdeaSpaceViewFakeHost {
public:
    // Entries are appended in call order and none is merged, so a test that compares the whole
    // list also notices a share recorded twice.
    void rememberLastSharingInfo(const QVariantMap& entry) override { shares.append(entry); }
    // Returned by value from the field below, so a test has to change printInfo before it runs the
    // command.
    platform::PrintInfo documentPrintInfo() const override { return printInfo; }

    QList<QVariantMap> shares;
    platform::PrintInfo printInfo;
};

// The user answers the save panel, and meanwhile the chosen folder goes
// away, as a removed disk or another program would take it.
class FolderRemovingResponder : public tavlo::test::AlertResponder {
public:
    // The base class answers first, so the folder still exists while the panel is up and the
    // accessory is filled in. It is gone by the time the export receives the answer and starts to
    // write.
    platform::PanelAnswer presentSavePanel(const platform::PanelRequest& request) override
    {
        const platform::PanelAnswer answer = AlertResponder::presentSavePanel(request);
        // A cancelled panel carries no URL, and first() on an empty list is not allowed. The whole
        // parent folder of the chosen file goes, so the chosen path has to lie in a subfolder; a
        // file directly in the fixture's folder would take that folder with it.
        if (!answer.urls.isEmpty())
            QDir(QFileInfo(answer.urls.first().toLocalFile()).absolutePath()).removeRecursively();
        return answer;
    }
};

// Builds an entry with exactly two keys. QVariantMap compares keys and values, so a recorded entry
// with an additional key is unequal too.
QVariantMap share(const char* selector, const char* title)
{
    return {{QStringLiteral("selector"), QString::fromLatin1(selector)}, {QStringLiteral("title"), QString::fromLatin1(title)}};
}

// These keys are read from the process-wide defaults, so a key that a test sets also has to be
// listed in TearDown, or it would change the tests that run later.
const QString kSeparateKey = QStringLiteral("Export Image Separate Figures");
const QString kJPEGExtensionKey = QStringLiteral("JPEG Extension");
const QString kRecentShareKey = QStringLiteral("Sharing Recent Export Figure Image");
const QString kNumberFormatKey = QStringLiteral("Export Images File Number Format");

class SelectionImageExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(out.isValid());
        alerts().install();
        alerts().reset();
        canvas.view()->setHost(&host);
        // The figures differ in proportion, 120 by 60 against 80 by 80, so an exported file can be
        // matched to its figure by its shape alone. The order of the two calls makes this one the
        // back figure.
        back = canvas.addShape(QRectF(40, 40, 120, 60));
        front = canvas.addShape(QRectF(300, 200, 80, 80));
    }

    // Undoes what outlives the fixture: the write hook, the installed responder and the defaults.
    // The responder is installed again because a test may have put its own in place.
    void TearDown() override
    {
        platform::setAtomicWriteBeforeRenameHook({});
        alerts().install();
        // An answer left in a queue means the command asked less often than the test planned. The
        // counts are read before reset() so that nothing is cleared ahead of the check.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
        EXPECT_EQ(alerts().pendingPanelAnswers(), 0);
        alerts().reset();
        for (const QString& key : {kSeparateKey, kJPEGExtensionKey, kRecentShareKey, kNumberFormatKey,
                                   kTXPreferencesExportAsImageMaxWidth, QStringLiteral("Export Name Max Length")})
            defaults().removeObjectForKey(key);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    QString path(const QString& name) const { return out.filePath(name); }
    // Lists visible files only, sorted by name, so expected lists must be sorted too. Comparing
    // the whole list shows an unexpected extra file as well as a missing one.
    QStringList writtenFiles() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }

    // Passed as the accessory input of a queued panel answer. A failed ASSERT leaves only this
    // function, so the box stays as it was and the calling test runs on.
    static void checkSeparateImages(QWidget* accessory)
    {
        auto* box = accessory ? accessory->findChild<QCheckBox*>() : nullptr;
        ASSERT_TRUE(box && box->isEnabled());
        box->setChecked(true);
    }

    // last() needs at least one panel, so call this only after a command that has shown one.
    const platform::PanelRequest& lastPanel() const { return alerts().panels().last().request; }

    QTemporaryDir out;
    CanvasFixture canvas;
    SharingHost host;
    std::shared_ptr<TXBaseShape> back;
    std::shared_ptr<TXBaseShape> front;
};

TEST_F(SelectionImageExportTest, EachCommandAsksForItsOwnKindOfFile)
{
    // The member pointer lets one loop drive all the commands. A null jpegExtension leaves the
    // user default as it is.
    struct Case {
        void (canvas::IdeaSpaceView::*command)(QObject*);
        const char* jpegExtension;
        const char* title;
        const char* message;
        const char* type;
    };
    // The JPEG row without an extension must come before the one with "jpg": the default set by a
    // row stays set for the rows after it. With nothing stored the panel asks for "jpeg".
    const Case cases[] = {
        {&canvas::IdeaSpaceView::exportAsPDF, nullptr, "Export PDF", "Export the selected figures as a PDF.", "pdf"},
        {&canvas::IdeaSpaceView::exportAsTIFF, nullptr, "Export TIFF", "Export the selected figures as a TIFF.", "tiff"},
        {&canvas::IdeaSpaceView::exportAsPNG, nullptr, "Export PNG", "Export the selected figures as a PNG.", "png"},
        {&canvas::IdeaSpaceView::exportAsJPG, nullptr, "Export JPEG", "Export the selected figures as a JPEG.", "jpeg"},
        {&canvas::IdeaSpaceView::exportAsJPG, "jpg", "Export JPEG", "Export the selected figures as a JPEG.", "jpg"},
    };
    canvas.select({back, front});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.jpegExtension)
            defaults().setObjectForKey(QString::fromLatin1(c.jpegExtension), kJPEGExtensionKey);
        // Queued before the command because the panel is answered while the command runs; the
        // request can then be read right after it returns.
        alerts().queuePanelCancel();
        (view()->*c.command)(nullptr);
        ASSERT_FALSE(alerts().panels().isEmpty());
        EXPECT_EQ(lastPanel().title, QString::fromLatin1(c.title));
        EXPECT_EQ(lastPanel().message, QString::fromLatin1(c.message));
        EXPECT_EQ(lastPanel().prompt, QStringLiteral("Export"));
        EXPECT_EQ(lastPanel().allowedFileTypes, QStringList{QString::fromLatin1(c.type)});
    }
    EXPECT_TRUE(writtenFiles().isEmpty()) << "Cancel writes nothing";
    EXPECT_TRUE(host.shares.isEmpty());
    // isValid() tells a key that was never stored from one stored as false, which boolForKey could
    // not.
    EXPECT_FALSE(defaults().objectForKey(kSeparateKey).isValid()) << "the box is stored only after OK";

    canvas.select({});
    // The earlier panels stay in the list, so the count is compared with this one and not with
    // zero. No answer is queued for this loop, since no question is expected.
    const qsizetype asked = alerts().panels().size();
    for (const Case& c : cases)
        (view()->*c.command)(nullptr);
    EXPECT_EQ(alerts().panels().size(), asked) << "nothing selected: no panel";
}

// The proposed name comes from the first line of the text, so "\tAgenda\nsecond line" gives
// "Agenda", and a text of blanks gives an empty name.
TEST_F(SelectionImageExportTest, ASingleTextIsTheDefaultNameCutThenTrimmed)
{
    struct Case {
        QString text;
        const char* name;
    };
    // The order of cutting and trimming shows only when the cut falls among the blanks. Here 38 x
    // are followed by two spaces and 20 y, so a cut after 39 or 40 characters leaves trailing
    // spaces that the later trim removes, giving the 38 x alone. Trimming first would leave them
    // in the name.
    const QString sixty = QString(38, QLatin1Char('x')) + QStringLiteral("  ") + QString(20, QLatin1Char('y'));
    ASSERT_EQ(sixty.size(), 60);
    const Case cases[] = {
        {QStringLiteral("  Quarterly plan  "), "Quarterly plan"},
        {QStringLiteral("\tAgenda\nsecond line"), "Agenda"},
        {sixty, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {QStringLiteral("   "), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The texts of earlier cases stay on the canvas at the same place; only the selection
        // decides which one gives the name.
        const auto text = canvas.addText(c.text, QRectF(500, 400, 200, 40));
        canvas.select({text});
        alerts().queuePanelCancel();
        view()->exportAsPNG(nullptr);
        EXPECT_EQ(lastPanel().nameFieldStringValue, QString::fromLatin1(c.name));
    }
    // Two figures, or one that is no text, keep the panel's own name.
    for (const TXFigureList& selection : {TXFigureList{back, front}, TXFigureList{back}}) {
        canvas.select(selection);
        alerts().queuePanelCancel();
        view()->exportAsPDF(nullptr);
        EXPECT_TRUE(lastPanel().nameFieldStringValue.isEmpty());
    }
}

TEST_F(SelectionImageExportTest, TheWidthCapScalesDownOnlyWiderImages)
{
    struct Case {
        double maximumWidth;
        QSize rendered;
        QSize exported;
    };
    // A negative maximum means no cap. With 800, an image of 1000 by 500 is scaled by 0.8 to 800
    // by 400, while one of 600 or exactly 800 pixels keeps its size. In the last row the height is
    // 60 × 100 / 151, about 39.7, which becomes 40, and the width must not be rounded up to 101.
    const Case cases[] = {
        {-1.0, {1000, 500}, {1000, 500}},
        {800, {1000, 500}, {800, 400}},
        {800, {600, 300}, {600, 300}},
        {800, {800, 333}, {800, 333}},
        // 151 × (100 / 151) is a hair above 100 in floating point.
        {100, {151, 60}, {100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximumWidth);
        defaults().setDoubleForKey(c.maximumWidth, kTXPreferencesExportAsImageMaxWidth);
        QImage image(c.rendered, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        EXPECT_EQ(canvas::imageCappedToMaximumExportWidth(image).size(), c.exported);
    }
}

TEST_F(SelectionImageExportTest, APNGOfTheSelectionIsOneTransparentFileAndARecentShare)
{
    // The back figure is 120 wide, so a cap of 100 is sure to take effect.
    defaults().setDoubleForKey(100, kTXPreferencesExportAsImageMaxWidth);
    canvas.select({back});
    alerts().queueChosenPath(path(QStringLiteral("Shape.png")));
    view()->exportAsPNG(nullptr);
    const QImage written(path(QStringLiteral("Shape.png")), "PNG");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.width(), 100) << "capped to the widest exported image";
    EXPECT_TRUE(written.hasAlphaChannel());
    // Comparing the whole list also proves that the export was recorded once only.
    EXPECT_EQ(host.shares, QList<QVariantMap>{share("exportAsPNG:", "Export Figure As PNG")});
}

TEST_F(SelectionImageExportTest, AJPEGIsOpaqueWithTheChosenExtension)
{
    defaults().setObjectForKey(QStringLiteral("jpg"), kJPEGExtensionKey);
    canvas.select({back, front});
    // The chosen name has no extension, so the "jpg" in the written file's name comes from the
    // user default set above.
    alerts().queueChosenPath(path(QStringLiteral("Both")));
    view()->exportAsJPG(nullptr);
    EXPECT_EQ(writtenFiles(), QStringList{QStringLiteral("Both.jpg")});
    const QImage written(path(QStringLiteral("Both.jpg")), "JPEG");
    ASSERT_FALSE(written.isNull());
    EXPECT_FALSE(written.hasAlphaChannel());
    EXPECT_EQ(host.shares, QList<QVariantMap>{share("exportAsJPG:", "Export Figure As JPEG")});
}

TEST_F(SelectionImageExportTest, SeparateImagesAreNumberedBackToFront)
{
    struct Case {
        const char* what;
        const char* chosen;
        const char* jpegExtension;
        QStringList files;
    };
    // The number replaces the first %d of the name, with its padding, so "Card %03d" gives "Card
    // 001". Other conversions stay as typed: "%@ %d %d" becomes "%@ 1 %d". A name without a
    // conversion gets a space and the number, as in "Board 1".
    const Case cases[] = {
        {"the default number format", "Board.png", nullptr, {"Board 1.png", "Board 2.png"}},
        {"a number pattern of the name", "Card %03d.png", nullptr, {"Card 001.png", "Card 002.png"}},
        {"more conversions than one", "%@ %d %d.png", nullptr, {"%@ 1 %d.png", "%@ 2 %d.png"}},
        {"JPEG with its extension", "Shot.jpg", "jpg", {"Shot 1.jpg", "Shot 2.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files and shares of the previous case are cleared first, because the checks below
        // compare the complete folder and the complete count.
        for (const QString& name : writtenFiles())
            QFile::remove(path(name));
        host.shares.clear();
        // Selected in the reverse of the stacking order, so the numbers can only come out right if
        // they follow the canvas and not the selection.
        canvas.select({front, back});
        alerts().queueChosenPath(path(QString::fromUtf8(c.chosen)), checkSeparateImages);
        if (c.jpegExtension) {
            defaults().setObjectForKey(QString::fromLatin1(c.jpegExtension), kJPEGExtensionKey);
            view()->exportAsJPG(nullptr);
        } else {
            view()->exportAsPNG(nullptr);
        }
        EXPECT_EQ(writtenFiles(), c.files);
        ASSERT_EQ(writtenFiles().size(), 2);
        // The back figure is wider than it is tall, the front one square.
        const QImage first(path(c.files.at(0)));
        const QImage second(path(c.files.at(1)));
        EXPECT_GT(first.width(), first.height());
        EXPECT_EQ(second.width(), second.height());
        // Two files from one command still count as a single share.
        EXPECT_EQ(host.shares.size(), 1);
        EXPECT_TRUE(defaults().boolForKey(kSeparateKey)) << "the box's state is kept";
    }

    // The kept state checks the box the next time.
    alerts().queueChosenPath(path(QStringLiteral("Again.png")), [](QWidget* accessory) {
        // The handler only reads the box. The loop above left the default true and two figures
        // selected, so the box has to come up checked by itself, and the export then writes
        // numbered files again.
        auto* box = accessory->findChild<QCheckBox*>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isChecked());
    });
    view()->exportAsPNG(nullptr);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Again 1.png"))));
}

TEST_F(SelectionImageExportTest, AScribblePieceOrOneFigureMakesOneFileWithTheBoxOff)
{
    // Stored as true beforehand, so an unchecked box shows that the selection overrules the kept
    // state.
    defaults().setBoolForKey(true, kSeparateKey);
    const auto boxIsOffAndDisabled = [](QWidget* accessory) {
        auto* box = accessory->findChild<QCheckBox*>();
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->text(), QStringLiteral("Export figures as separate images"));
    };
    canvas.select({back, front});
    // Two figures alone would leave the box enabled, so it is the scribble piece that turns it off
    // here.
    view()->setSelectedScribbleRect(QRectF(0, 0, 400, 300));
    alerts().queueChosenPath(path(QStringLiteral("Scribble.png")), boxIsOffAndDisabled);
    view()->exportAsPNG(nullptr);
    EXPECT_EQ(writtenFiles(), QStringList{QStringLiteral("Scribble.png")});
    EXPECT_EQ(QImage(path(QStringLiteral("Scribble.png"))).size(), QSize(400, 300)) << "the piece's rectangle";

    // Cleared before the next export so that the single figure is the only reason left for the
    // disabled box.
    view()->clearSelectedScribble();
    canvas.select({back});
    alerts().queueChosenPath(path(QStringLiteral("One.png")), boxIsOffAndDisabled);
    view()->exportAsPNG(nullptr);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("One.png"))));
    EXPECT_TRUE(defaults().boolForKey(kSeparateKey)) << "a box that could not be used stores nothing";
}

TEST_F(SelectionImageExportTest, ATIFFIsLZWCompressedAndNoRecentShare)
{
    canvas.select({back, front});
    alerts().queueChosenPath(path(QStringLiteral("Both.tiff")));
    view()->exportAsTIFF(nullptr);
    QFile file(path(QStringLiteral("Both.tiff")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The compression can't be asked of a loaded QImage, so the tag is read from the raw bytes.
    // The same bytes are then decoded to show that the file is a readable TIFF.
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(tavlo::test::tiffTagValue(bytes, tavlo::test::kTIFFCompressionTag), tavlo::test::kTIFFCompressionLZW);
    EXPECT_FALSE(QImage::fromData(bytes, "TIFF").isNull());
    EXPECT_TRUE(host.shares.isEmpty());
}

TEST_F(SelectionImageExportTest, APDFIsASheetOfTheDocumentsPaper)
{
    // A landscape sheet, set before the command, that the MediaBox below must repeat: 842 wide and
    // 595 high.
    host.printInfo.paperSize = QSizeF(842, 595);
    canvas.select({back, front});
    alerts().queueChosenPath(path(QStringLiteral("Both.pdf")));
    view()->exportAsPDF(nullptr);
    QFile file(path(QStringLiteral("Both.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF don't disturb the
    // search.
    const QString pdf = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(pdf.startsWith(QStringLiteral("%PDF")));
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 842(\.0*)? 595(\.0*)?\])")))) << "the paper";
    EXPECT_EQ(host.shares, QList<QVariantMap>{share("exportAsPDF:", "Export Figure As PDF")});

    // The first export was recorded with this key absent, so absent counts as on. Only a stored
    // false keeps the second export out, while its file is still written.
    defaults().setBoolForKey(false, kRecentShareKey);
    alerts().queueChosenPath(path(QStringLiteral("Again.pdf")));
    view()->exportAsPDF(nullptr);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Again.pdf"))));
    EXPECT_EQ(host.shares.size(), 1) << "the user default keeps exports out of the recent shares";
}

TEST_F(SelectionImageExportTest, AFailedWriteIsToldAndNotRecorded)
{
    // A false from the hook fails the write before the rename, so the file never appears under its
    // final name.
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    struct Case {
        void (canvas::IdeaSpaceView::*command)(QObject*);
        const char* name;
        bool separate;
    };
    // The separate row comes last because a checked box can be kept in the defaults and would then
    // reach the single-file rows. Its alert names "Board 1.png", the first numbered file, and
    // there is one alert for the export, not one for each figure.
    const Case cases[] = {
        {&canvas::IdeaSpaceView::exportAsPDF, "Both.pdf", false},
        {&canvas::IdeaSpaceView::exportAsTIFF, "Both.tiff", false},
        {&canvas::IdeaSpaceView::exportAsPNG, "Both.png", false},
        {&canvas::IdeaSpaceView::exportAsJPG, "Both.jpeg", false},
        {&canvas::IdeaSpaceView::exportAsPNG, "Board.png", true},
    };
    canvas.select({back, front});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts add up over the loop, so each case is measured against the count before it.
        const qsizetype told = alerts().alerts().size();
        // Both branches are written as AccessoryInput because the conditional operator needs one
        // common type. The empty one leaves the accessory untouched.
        alerts().queueChosenPath(path(QString::fromLatin1(c.name)),
                                 c.separate ? tavlo::test::AlertResponder::AccessoryInput(checkSeparateImages)
                                            : tavlo::test::AlertResponder::AccessoryInput());
        alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
        (view()->*c.command)(nullptr);
        ASSERT_EQ(alerts().alerts().size(), told + 1);
        const platform::AlertRequest& alert = alerts().alerts().last().request;
        EXPECT_EQ(alert.messageText, QStringLiteral("Unable to Export"));
        const QString fileName = c.separate ? QStringLiteral("Board 1.png") : QString::fromLatin1(c.name);
        EXPECT_TRUE(alert.informativeText.contains(fileName)) << alert.informativeText.toStdString();
    }
    EXPECT_TRUE(writtenFiles().isEmpty());
    EXPECT_TRUE(host.shares.isEmpty());
}

TEST_F(SelectionImageExportTest, ARefusedFolderWritesNothingAndRecordsNothing)
{
    // Takes the place of the fixture's responder for this test and is destroyed at the end of the
    // body, before TearDown installs the shared one again.
    FolderRemovingResponder responder;
    responder.install();
    // A subfolder, so that its removal leaves the fixture's own folder in place for the checks
    // below.
    const QString folder = path(QStringLiteral("Gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    canvas.select({back, front});
    responder.queueChosenPath(folder + QStringLiteral("/Board.png"), checkSeparateImages);
    // The second button is "Cancel Export", as the list of titles below shows. One alert in total
    // means that cancelling brings no further message about a failed write.
    responder.queueAlertAnswer(platform::AlertSecondButtonReturn);
    view()->exportAsPNG(nullptr);
    ASSERT_EQ(responder.alerts().size(), 1);
    const platform::AlertRequest& asked = responder.alerts().first().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Access Error"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Authorize Folder Access"), QStringLiteral("Cancel Export")}));
    // The export must not create the missing folder again on its own.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(writtenFiles().isEmpty()) << "not retried as a single file either";
    EXPECT_TRUE(host.shares.isEmpty());
    // TearDown counts only the shared responder's queues, so this responder's have to be checked
    // here.
    EXPECT_EQ(responder.pendingAlertAnswers(), 0);
    EXPECT_EQ(responder.pendingPanelAnswers(), 0);
}

} // namespace
