// The selection mailed as a picture, handed to a sharing service and
// printed: the attachment's name, what a refused draft leaves behind, the
// text the services receive and the print settings of a printed picture.
#include "SelectionSharingTestSupport.h"

#include "canvas/transfer/SelectionPrinting.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/MailComposer.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace transfertest;

namespace {

class SelectionMailPrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        alerts().install();
        alerts().reset();
        canvas.view()->setHost(&host);
        // Printing writes its settings to the process-wide print info, so the value from before
        // the test is kept here and put back in TearDown.
        savedPrintInfo = platform::PrintInfo::sharedPrintInfo();
    }
    void TearDown() override
    {
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
        platform::PrintInfo::setSharedPrintInfo(savedPrintInfo);
        // Only these defaults are set by the tests below; they outlive the fixture, so each is
        // removed again.
        for (const QString& key : {kTXPreferencesFiguresPrintFitToPage, kTXPreferencesFiguresPrintAutoRotate,
                                   QStringLiteral("Share As Rich Text"), QStringLiteral("Share Text Include Note")})
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }

    CanvasFixture canvas;
    SharingHost host;
    platform::PrintInfo savedPrintInfo;
};

} // namespace

TEST_F(SelectionMailPrintTest, TheAttachmentIsNamedAfterASingleImageFigure)
{
    // Takes over the launching of mail for as long as it lives and gives it back in its
    // destructor, so it has to stay in scope for all the commands of this test. It accepts each
    // draft unless told otherwise.
    MailRecorder mail;
    const auto holiday = canvas.addFileFigure(writeImageFile(QStringLiteral("Holiday sketch from the lake.png"), Qt::red), 10);
    const auto other = canvas.addFileFigure(writeImageFile(QStringLiteral("other.png"), Qt::green), 80);
    const auto shape = canvas.addShape(QRectF(150, 10, 40, 40));
    // The first 20 characters of "Holiday sketch from the lake" are "Holiday sketch from " with a
    // blank at the end, which the trim removes before the type is added. Several figures, or one
    // that is no image, get the general name, even when an image figure is among them.
    const struct {
        tavlocore::TXFigureList selection;
        QString fileName;
    } cases[] = {
        {{holiday}, QStringLiteral("Holiday sketch from.png")},
        {{holiday, other, shape}, QStringLiteral("Selected Figures.png")},
        {{shape}, QStringLiteral("Selected Figures.png")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fileName.toStdString());
        canvas.select(each.selection);
        view()->mailAsPNG(nullptr);
        const QString attachment = mail.last("--attach");
        EXPECT_EQ(QFileInfo(attachment).fileName(), each.fileName)
            << "file-safe, cut to 20 characters and trimmed, with the file type";
        EXPECT_EQ(mail.last("--subject"), QStringLiteral("Images from Tavlo"));
        QImage sent;
        // The draft holds only a path, so the picture must still be on disk after the command has
        // returned.
        EXPECT_TRUE(sent.load(attachment, "PNG"));
    }
    // One share for each of the three cases, each recorded once its draft was accepted.
    ASSERT_EQ(host.recentShares.size(), 3);
    EXPECT_EQ(host.recentShares.last(), (QVariantMap{{QStringLiteral("selector"), QStringLiteral("mailAsPNG:")},
                                                      {QStringLiteral("title"), QStringLiteral("Mail Figure As PNG")}}));

    canvas.select({holiday});
    view()->mailAsJPG(nullptr);
    EXPECT_EQ(QFileInfo(mail.last("--attach")).fileName(), QStringLiteral("Holiday sketch from.jpeg"));
    view()->mailAsPDF(nullptr);
    EXPECT_EQ(QFileInfo(mail.last("--attach")).fileName(), QStringLiteral("Holiday sketch from.pdf"));
    EXPECT_EQ(host.recentShares.last().value(QStringLiteral("title")), QStringLiteral("Mail Figure As PDF"));

    // Nothing selected: nothing to mail.
    canvas.view()->clearSelection();
    // Earlier drafts stay in the recorder, so an unchanged count is what shows that no mail was
    // made.
    const qsizetype drafts = mail.drafts.size();
    view()->mailAsPNG(nullptr);
    EXPECT_EQ(mail.drafts.size(), drafts);
}

TEST_F(SelectionMailPrintTest, ADraftTheMailProgramRefusesIsToldAndRecordsNothing)
{
    // Uses a real script that exits with 3 instead of the recorder, so the launching of a program
    // and the reading of its exit code are tested as well.
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("xdg-email"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 3\n");
    // Closing flushes the script to disk. A file still open for writing may also be refused by the
    // system when it is run.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    platform::setMailProgram(script);
    canvas.select({canvas.addShape(QRectF(20, 20, 50, 50))});
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->mailAsPNG(nullptr);
    // Reset directly after the command, before the first ASSERT, which could leave the test early
    // and keep the failing program for later tests.
    platform::setMailProgram(QString());

    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("Error"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText, QStringLiteral("Tavlo was unable to mail the image."));
    EXPECT_TRUE(host.recentShares.isEmpty());
}

TEST_F(SelectionMailPrintTest, ServicesGetTheTextAsTheShareSettingsSayOrThePicture)
{
    const auto figure = canvas.addFileFigure(writeImageFile(QStringLiteral("dock.png"), Qt::blue), 10);
    canvas.space.quietly([&] { figure->setActiveText(TXAttributedString(QStringLiteral("Dock at noon"))); });
    canvas.space.quietly([&] { figure->asset()->setNote(TXAttributedString(QStringLiteral("Bring rope"))); });
    canvas.select({figure});
    platform::MenuItem copy(QString(), QStringLiteral("shareTextViaService:"), QString());
    // The represented object carries the name of the service; it is what the host receives as the
    // second part of each recorded call.
    copy.setRepresentedObject(QStringLiteral("copy"));

    view()->shareTextViaService(&copy);
    ASSERT_EQ(host.services.size(), 1);
    EXPECT_EQ(host.services.last().second, QStringLiteral("copy"));
    EXPECT_TRUE(host.services.last().first.text.contains(QStringLiteral("Dock at noon")));
    EXPECT_FALSE(host.services.last().first.text.contains(QStringLiteral("Bring rope")))
        << "notes only when the settings ask for them";
    EXPECT_TRUE(host.services.last().first.html.isEmpty());

    // With rich text on, the plain text is still handed over and the HTML comes in addition;
    // without it the HTML was empty.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Share As Rich Text"));
    view()->shareTextViaService(&copy);
    ASSERT_EQ(host.services.size(), 2);
    EXPECT_TRUE(host.services.last().first.text.contains(QStringLiteral("Dock at noon")));
    EXPECT_TRUE(host.services.last().first.html.contains(QStringLiteral("Dock at noon"))) << "with its styles";

    view()->shareImageViaService(&copy);
    ASSERT_EQ(host.services.size(), 3);
    EXPECT_TRUE(host.services.last().first.isImage());
    EXPECT_TRUE(host.services.last().first.image.hasAlphaChannel()) << "drawn on a transparent ground";

    // A figure without text shares no text.
    canvas.select({canvas.addShape(QRectF(200, 200, 30, 30))});
    view()->shareTextViaService(&copy);
    // Still the three earlier calls, so the service was not run with an empty text.
    EXPECT_EQ(host.services.size(), 3);
}

TEST_F(SelectionMailPrintTest, APrintedPictureTurnsOnlyWhenWiderThanThePrintableWidthAndThanHigh)
{
    platform::PrintInfo paper;
    paper.paperSize = QSizeF(612, 792);
    // Margins of 72 on both sides leave a printable width of 612 - 144 = 468, the limit for the
    // cases below.
    paper.leftMargin = paper.rightMargin = paper.topMargin = paper.bottomMargin = 72;
    const struct {
        QSizeF image;
        bool autoRotate;
        int orientation;
    } cases[] = {
        {{600, 400}, true, 1},
        {{600, 700}, true, 0},
        {{600, 400}, false, 0},
        {{400, 300}, true, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.image.width() << "x" << each.image.height() << " " << each.autoRotate);
        const platform::PrintInfo info = canvas::printInfoForSelectionImage(paper, each.image, false, each.autoRotate);
        EXPECT_EQ(info.orientation, each.orientation);
        // The paper size has to be swapped together with the orientation, here to 792 by 612, or
        // the two would contradict each other.
        EXPECT_EQ(info.paperSize.width() > info.paperSize.height(), each.orientation == 1) << "the paper turns along";
        EXPECT_TRUE(info.horizontallyCentered && info.verticallyCentered);
        EXPECT_EQ(info.horizontalPagination, platform::PrintInfo::Pagination::Automatic);
    }
    const platform::PrintInfo fitted = canvas::printInfoForSelectionImage(paper, {600, 400}, true, false);
    EXPECT_EQ(fitted.horizontalPagination, platform::PrintInfo::Pagination::Fit);
    EXPECT_EQ(fitted.verticalPagination, platform::PrintInfo::Pagination::Fit);
}

TEST_F(SelectionMailPrintTest, APictureFitsOnePageCentredOrTilesOverSeveral)
{
    platform::PrintInfo info;
    info.paperSize = QSizeF(612, 792);
    info.leftMargin = info.rightMargin = info.topMargin = info.bottomMargin = 72;
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The layout goes by the size given here, not by the 10 by 10 pixels of the image. The
    // printable area is 468 by 648, so 936 is exactly two pages wide.
    canvas::SelectionImagePrintView wide(image, QSizeF(936, 100), info);

    const auto automatic = wide.layoutForPrintInfo(canvas::printInfoForSelectionImage(info, {936, 100}, false, false));
    EXPECT_EQ(automatic.columns, 2) << "twice the printable width";
    EXPECT_EQ(automatic.rows, 1);
    // The picture fills both columns, so nothing is left to centre across. Down the page 548
    // remain, which gives an offset of 274.
    EXPECT_DOUBLE_EQ(automatic.offset.x(), 0);
    EXPECT_DOUBLE_EQ(automatic.offset.y(), (648 - 100) / 2.0) << "centred where it is smaller";

    // Rotation is off on purpose: at 936 by 100 the picture would otherwise turn the paper and
    // change all the numbers. Fitting scales by 468 / 936 = 0.5, so the height becomes 50 and the
    // offset 299.
    const auto fitted = wide.layoutForPrintInfo(canvas::printInfoForSelectionImage(info, {936, 100}, true, false));
    EXPECT_EQ(fitted.columns * fitted.rows, 1);
    EXPECT_DOUBLE_EQ(fitted.scale, 0.5);
    EXPECT_DOUBLE_EQ(fitted.offset.y(), (648 - 50) / 2.0);
}

TEST_F(SelectionMailPrintTest, PrintingThePictureKeepsTheSettingsOnTheSharedPrintInfo)
{
    // The print settings are taken from these two defaults. The shape is 900 wide and 50 high, so
    // with rotation on it would turn the paper, and the orientation of 0 at the end would not
    // hold.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, kTXPreferencesFiguresPrintFitToPage);
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, kTXPreferencesFiguresPrintAutoRotate);
    canvas.select({canvas.addShape(QRectF(20, 20, 900, 50))});
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("Figures.pdf"));
    // The accepted panel sends the output to a PDF in the temporary folder, so the test needs no
    // printer. The callback refers to the local path, which is still alive because the panel is
    // answered during the command.
    alerts().queuePrintPanelAnswer(true, [&](QPrinter* printer, QWidget*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
    });
    view()->printSelectedFigures(nullptr);

    EXPECT_EQ(alerts().printPanels().size(), 1);
    // QFileInfo gives a size of 0 for a file that does not exist, so this covers both a missing
    // and an empty file.
    EXPECT_GT(QFileInfo(printed).size(), 0);
    // Read again after the command, since the settings must have been stored and not just used for
    // this one print. TearDown puts the former ones back.
    const platform::PrintInfo shared = platform::PrintInfo::sharedPrintInfo();
    EXPECT_EQ(shared.horizontalPagination, platform::PrintInfo::Pagination::Fit);
    EXPECT_TRUE(shared.horizontallyCentered && shared.verticallyCentered);
    EXPECT_EQ(shared.orientation, 0);
}
