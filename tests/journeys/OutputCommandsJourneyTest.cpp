// Printing and mailing out of a project window as a user does it: Ctrl+P
// with the scope prompt, and mail as PDF from the Share menu, handed to
// the desktop's mail program.
#include "journeys/JourneyFixture.h"
#include "journeys/OutputJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "hvcore/Folders.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "project/SharingInfo.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <poppler-qt6.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {

namespace {

// Runs print and mail commands in a project window, with a shell script in place of the mail
// program and with alerts and the print panel answered from a queue. Setup writes a project with
// two text idea spaces and opens it; a test then selects a row if it needs one, triggers the
// command and reads back the PDF, the recorded arguments, the alerts or the clipboard. Answers
// must be queued and PATH arranged before the command is triggered. PATH and the support folder
// are process-wide, so teardown resets both.
class OutputCommandsJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Taken before any test changes PATH; the mail helpers build on this value and teardown
        // puts it back.
        savedPath = qgetenv("PATH");
        // This folder and the preference below are set before launch(), so the application already
        // starts with them.
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("Support")));
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        const QString location = folder.filePath(QStringLiteral("Atlas.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            addIdeaSpaceWithText(project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
            addIdeaSpaceWithText(project, QStringLiteral("Rivers"), QStringLiteral("Every river text"));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    void TearDown() override
    {
        qputenv("PATH", savedPath);
        JourneyFixture::TearDown();
        // Cleared last, so that whatever the base teardown still does uses the temporary folder.
        hvcore::setApplicationSupportFolderOverride(QString());
    }

    // The desktop's mail program as a script on PATH that writes down the
    // arguments it was given, one a line, and answers with the exit code.
    QString installRecordingMailProgram(int exitCode)
    {
        const QString bin = folder.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        const QString record = folder.filePath(QStringLiteral("mail arguments"));
        QFile script(bin + QStringLiteral("/xdg-email"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The quoted "$@" keeps each argument whole, so a subject with spaces stays on one line,
        // and the quotes around %1 are needed because the record's name has a space. QString::arg
        // replaces only % followed by a digit, so %s reaches the shell unchanged.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(record).arg(exitCode).toUtf8());
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // that is open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // The script's folder goes first, to win over an installed xdg-email. Building on the
        // saved PATH, not the current one, drops whatever an earlier call had set.
        qputenv("PATH", bin.toLocal8Bit() + ':' + savedPath);
        return record;
    }

    // A PATH on which no mail program is found.
    void removeMailProgram()
    {
        const QString empty = folder.filePath(QStringLiteral("empty bin"));
        QDir().mkpath(empty);
        // PATH is replaced, not extended, so an xdg-email installed on the machine is not found
        // either.
        qputenv("PATH", empty.toLocal8Bit());
    }

    static QStringList linesOf(const QString& path)
    {
        QFile file(path);
        // A file that was never written gives an empty list. One that ends in a newline gives an
        // extra empty last entry.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    tavlocore::TXAssetPointer itemTitled(const QString& title) const
    {
        // The first idea space with the title wins, so titles in the test project should be
        // unique; null when there is none.
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
                return asset;
        return nullptr;
    }

    void click(const QString& title)
    {
        organizer::OrganizerController* organizer = controller->organizer();
        controls::HVOutlineView* items = organizer->organizerOutlineView();
        organizer::HVTreeNode* node = organizer->organizerNodeForAsset(itemTitled(title));
        const int row = node ? items->rowForItem(node) : -1;
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_GE(row, 0) << title.toStdString() << " is not listed";
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->rectOfRow(row).center());
        // Waits out the double-click time, so the next click on a row counts as a single one. The
        // interval is in milliseconds and is turned into seconds: 400 gives 0.5.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    // File › Share's item with that action and tag.
    platform::MenuItem* shareItem(const QString& action, int tag) const
    {
        return fileShareItemWhere([&](const platform::MenuItem& item, const QString&) {
            return item.action() == action && item.tag() == tag;
        });
    }

    QStringList alertTitles() const
    {
        QStringList titles;
        for (const test::AlertResponder::AskedAlert& alert : test::AlertResponder::shared().alerts())
            titles.append(alert.request.messageText);
        return titles;
    }

    QTemporaryDir folder;
    QByteArray savedPath;
    // Set at the end of SetUp. The helpers use it unchecked because googletest skips the test body
    // after a fatal failure in SetUp.
    project::ProjectController* controller = nullptr;
};

} // namespace

TEST_F(OutputCommandsJourneyTest, CtrlPAsksWhatToPrintAndPrintsTheChoice)
{
    click(QStringLiteral("Roads"));
    const QString printed = folder.filePath(QStringLiteral("Printed.pdf"));
    // The second button is "Print Selected", by the order of the titles checked below.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // Accepts the panel and turns the job into a PDF file the test can read. The callback refers
    // to the local path, which must live until printing is over.
    test::AlertResponder::shared().queuePrintPanelAnswer(true, [&](QPrinter* printer, QWidget*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
    });
    QTest::keyClick(controller->window(), Qt::Key_P, Qt::ControlModifier);
    settle();

    // Asserted, since front() on an empty list is undefined.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& asked = test::AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("What do you want to print?"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Print All", "Print Selected", "Cancel"}));
    EXPECT_EQ(test::AlertResponder::shared().printPanels().size(), 1);
    int pages = 0;
    const QString text = textOfPDF(printed, &pages);
    // The project holds more than one idea space, so printing everything would give more pages.
    EXPECT_EQ(pages, 1) << "only the selected idea space";
    EXPECT_TRUE(text.contains(QStringLiteral("Every road text")));
}

TEST_F(OutputCommandsJourneyTest, MailAsPDFHandsAPrivateCopyToTheMailProgramAndIsRemembered)
{
    const QString record = installRecordingMailProgram(0);
    click(QStringLiteral("Roads"));
    platform::MenuItem* mail = shareItem(QStringLiteral("mailDocumentAsPDF:"), 2);
    ASSERT_TRUE(mail);
    ASSERT_TRUE(mail->isEnabled());
    mail->trigger();
    settle();

    EXPECT_TRUE(alertTitles().isEmpty()) << alertTitles().join(", ").toStdString();
    const QStringList arguments = linesOf(record);
    // Flags and values are recorded on separate lines, so a value is the line after its flag.
    const qsizetype subject = arguments.indexOf(QStringLiteral("--subject"));
    ASSERT_GE(subject, 0) << arguments.join(' ').toStdString();
    EXPECT_EQ(arguments.value(subject + 1), QStringLiteral("Tavlo idea space to review: Roads"));
    EXPECT_TRUE(arguments.contains(QStringLiteral("--body")));
    // Without the flag, indexOf gives -1 and the first line is read instead; the check of the
    // ending is there to catch that.
    const QString attached = arguments.value(arguments.indexOf(QStringLiteral("--attach")) + 1);
    ASSERT_TRUE(attached.endsWith(QStringLiteral("/Roads.pdf"))) << attached.toStdString();
    // For a PDF at /tmp/x/Roads.pdf this is /tmp/x, and its own absolutePath() is /tmp, so the
    // check below wants a folder inside the temporary directory, not that directory itself.
    const QFileInfo holder(QFileInfo(attached).absolutePath());
    EXPECT_TRUE(holder.absolutePath().startsWith(QFileInfo(hvcore::temporaryDirectory()).absoluteFilePath()));
    // Only read and write rights of group and others are looked at: mode 0700 passes, 0755 fails
    // on the read bits.
    EXPECT_EQ(holder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                      | QFileDevice::WriteOther),
              QFileDevice::Permissions()) << "a folder of its own, private";
    int pages = 0;
    // The attachment must outlive the command, because a mail program may open it only after
    // xdg-email has returned.
    EXPECT_TRUE(textOfPDF(attached, &pages).contains(QStringLiteral("Every road text")));
    EXPECT_EQ(pages, 1);

    const QVariantList recents = project::recentSharesOf(controller->sharingInfo());
    ASSERT_FALSE(recents.isEmpty());
    const QVariantMap recent = recents.front().toMap();
    EXPECT_EQ(recent.value(project::kRecentShareTitleKey).toString(), QStringLiteral("Mail Idea Space As PDF"));
    EXPECT_EQ(recent.value(project::kRecentShareSelectorKey).toString(), QStringLiteral("mailDocumentAsPDF:"));
    EXPECT_EQ(recent.value(project::kRecentShareTagKey).toInt(), 2);
    EXPECT_EQ(recent.value(project::kRecentShareTargetKey).toString(), project::kRecentShareProjectTarget);
}

TEST_F(OutputCommandsJourneyTest, WithoutAMailProgramTheUserIsToldAndNothingIsRemembered)
{
    struct Case {
        const char* what;
        bool installed;
        int exitCode;
    };
    const Case cases[] = {{"no xdg-email on PATH", false, 0}, {"xdg-email fails", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one responder; without the reset the second would also count the first
        // one's alert.
        test::AlertResponder::shared().reset();
        if (c.installed)
            installRecordingMailProgram(c.exitCode);
        else
            removeMailProgram();
        click(QStringLiteral("Rivers"));
        platform::MenuItem* mail = shareItem(QStringLiteral("mailDocumentAsPDF:"), 2);
        ASSERT_TRUE(mail && mail->isEnabled());
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        mail->trigger();
        settle();
        EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Error")});
        // The same project stays open for both cases, so an entry left by the first would show up
        // in the second as well.
        EXPECT_TRUE(project::recentSharesOf(controller->sharingInfo()).isEmpty());
    }
}

TEST_F(OutputCommandsJourneyTest, StatisticsThatCannotBeMailedGoToTheClipboard)
{
    // With no mail program the mailing has to fail, which is what sends the text to the clipboard.
    removeMailProgram();
    platform::MenuItem* statistics = shareItem(QStringLiteral("mailProjectStatistics:"), 1);
    ASSERT_TRUE(statistics && statistics->isEnabled());
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    statistics->trigger();
    settle();
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Project Statistsics")});
    // Two idea spaces come from SetUp; the third is the one a new project starts with.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Idea spaces: 3")))
        << QApplication::clipboard()->text().toStdString();
}

} // namespace tavlo::journeys
