// The project's PDF mirror as a user meets it: File › "Update PDF Mirror"
// while the project keeps one, the progress window with its Cancel button,
// and the automatic mirror when the window closes.
#include "JourneyFixture.h"
#include "OutputJourneySupport.h"

#include "controls/ProgressWindow.h"
#include "platform/Log.h"
#include "platform/Menus.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tavlo::journeys {
namespace {

// A file that cannot be opened gives the same empty array as an empty one, so tests assert that
// the old mirror is not empty before comparing with it.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The progress window that shows while the mirror is written, if any.
controls::ProgressWindow* progressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<controls::ProgressWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Each test builds a package with one public and one restricted idea space and reads the outcome
// from two places: the mirror file on disk and the log lines caught during the run.
class PDFMirrorJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Preferences and the log sink are set before open() launches the application, so they
        // already hold when the project opens.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setBoolForKey(true, QStringLiteral("Preview Generator Log"));
        // The sink captures this fixture and must not outlive it; TearDown replaces it with an
        // empty one first.
        platform::setLogSink([this](const QString& line) { log.append(line); });
        mirrorFolder = folder.filePath(QStringLiteral("Mirrors"));
        ASSERT_TRUE(QDir().mkpath(mirrorFolder));
    }

    void TearDown() override
    {
        platform::setLogSink({});
        defaults().removeObjectForKey(QStringLiteral("Preview Generator Log"));
        JourneyFixture::TearDown();
    }

    void open(bool automatic)
    {
        // The package's name carries through to the results: the mirror is expected as Atlas.pdf
        // and the log lines name the project "Atlas".
        const QString location = folder.filePath(QStringLiteral("Atlas.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
            addIdeaSpaceWithText(project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
            addIdeaSpaceWithText(project, QStringLiteral("Secret"), QStringLiteral("Every secret text"));
            // The restriction is the only difference in treatment between the two idea spaces, so
            // the secret text in a mirror shows whether restrictions were obeyed.
            for (const auto& asset : project.assetLibrary()->assets())
                if (asset->title() == QLatin1String("Secret"))
                    asset->setRestriction(tavlocore::kTXRestrictionNoExport);
            project.setPublishPDFEnabled(true);
            project.setPublishPDFAutomatic(automatic);
            project.setPublishPDFLocationURL(QUrl::fromLocalFile(mirrorFolder));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    QString mirror() const { return QDir(mirrorFolder).filePath(QStringLiteral("Atlas.pdf")); }

    // The File menu's item titles around the Share item.
    QStringList fileMenuTitlesAfterShare() const
    {
        QMenu* file = session->mainMenu().submenuOfItemWithTag(app::kMainMenuFileTag);
        // The list holds the one title right after Share, or nothing when Share is missing or
        // last; with Share at index 7 of 9 items it reads index 8.
        const int share = platform::indexOfItemWithTag(file, app::kMainMenuShareTag);
        QStringList titles;
        if (share >= 0 && share + 1 < file->actions().size())
            titles.append(file->actions().at(share + 1)->text());
        return titles;
    }

    // The log is not cleared between runs, so the result covers the whole test: one finished run
    // followed by a cancelled one still gives a single "Finished" line.
    QStringList logged(const QString& start) const
    {
        QStringList lines;
        for (const QString& line : log)
            if (line.startsWith(start))
                lines.append(line);
        return lines;
    }

    QTemporaryDir folder;
    QString mirrorFolder;
    QStringList log;
    // Not owned; set by open() and used by the tests from then on.
    project::ProjectController* controller = nullptr;
};

} // namespace

TEST_F(PDFMirrorJourneyTest, UpdatePDFMirrorWritesThePublicIdeaSpaces)
{
    open(false);
    EXPECT_EQ(fileMenuTitlesAfterShare(), QStringList{QStringLiteral("Update PDF Mirror")});
    platform::MenuItem* update = menuItem(QStringLiteral("publishPDF:"));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->tag(), 147);
    EXPECT_TRUE(update->shortcut().isEmpty());
    // With the automatic mirror off nothing may have been written yet, so the file found after the
    // command comes from the command.
    ASSERT_FALSE(QFileInfo::exists(mirror()));

    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    ASSERT_TRUE(QFileInfo::exists(mirror())) << "the mirror is there when the command returns";
    const QString text = textOfPDF(mirror());
    EXPECT_TRUE(text.contains(QStringLiteral("Every road text"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Every secret text"))) << "a restricted idea space is not published";
    EXPECT_EQ(logged(QStringLiteral("Finished")),
              QStringList{QStringLiteral("Finished PDF Mirror publishing for project \"Atlas\"")});
    EXPECT_FALSE(progressWindow()) << "the progress window went with the run";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    activate(controller->window());

    // While previews are made the command waits its turn.
    controller->projectDocument()->setPreviewUpdateInProgress(true);
    EXPECT_FALSE(menuItem(QStringLiteral("publishPDF:"))->isEnabled());
    // Called directly because the disabled menu item is only the first barrier; this reaches the
    // check inside the command, which logs why it stops.
    controller->publishPDF(nullptr);
    EXPECT_EQ(logged(QStringLiteral("Aborting")),
              QStringList{QStringLiteral("Aborting PDF publishing because preview generation is already in progress")});
    // The flag is cleared again so that the menu checks below depend on the mirror setting alone.
    controller->projectDocument()->setPreviewUpdateInProgress(false);

    // Switching the mirror off takes the item away; undo brings it back.
    controller->project()->setPublishPDFEnabled(false);
    settle();
    // value(0) is an empty string when nothing follows Share, so the check holds whether another
    // item moved up or the menu ends there.
    EXPECT_TRUE(fileMenuTitlesAfterShare().value(0) != QLatin1String("Update PDF Mirror"));
    EXPECT_FALSE(menuItem(QStringLiteral("publishPDF:")));
    controller->project()->undoManager()->undo();
    settle();
    EXPECT_EQ(fileMenuTitlesAfterShare(), QStringList{QStringLiteral("Update PDF Mirror")});
}

TEST_F(PDFMirrorJourneyTest, CancelInTheProgressWindowKeepsTheOldMirror)
{
    open(false);
    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    // Back in the project window, as a click on it brings it.
    activate(controller->window());
    const QByteArray old = bytesOf(mirror());
    ASSERT_FALSE(old.isEmpty());
    // The next mirror would differ: the restricted idea space joins it.
    controller->project()->setPublishPDFObeyRestrictions(false);

    // The user presses Cancel as soon as the window shows.
    bool pressed = false;
    // The timer is armed before the command because choose() returns only after the run; it fires
    // when the run first lets events through. If no progress window is visible then, pressed stays
    // false and the test fails below.
    QTimer::singleShot(0, [&pressed] {
        if (controls::ProgressWindow* window = progressWindow()) {
            QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
            pressed = true;
        }
    });
    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    EXPECT_TRUE(pressed);
    // A completed run would have added the secret idea space, so identical bytes show that the
    // cancelled run replaced nothing.
    EXPECT_EQ(bytesOf(mirror()), old);
    EXPECT_EQ(logged(QStringLiteral("Aborting")),
              QStringList{QStringLiteral("Aborting PDF publishing because the user cancelled")});
    EXPECT_EQ(logged(QStringLiteral("Finished")).size(), 1) << "only the first run finished";
    activate(controller->window());
    EXPECT_TRUE(menuItem(QStringLiteral("publishPDF:"))->isEnabled()) << "the next run may start";
}

TEST_F(PDFMirrorJourneyTest, AWindowClosedDuringPublishingWaitsForTheRun)
{
    open(false);
    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    // Back in the project window, as a click on it brings it.
    activate(controller->window());
    const QByteArray old = bytesOf(mirror());
    controller->project()->setPublishPDFObeyRestrictions(false);
    // The closed window may be deleted, which turns this pointer null; the last check accepts
    // either that or a window that is merely hidden.
    QPointer<QWidget> window = controller->window();
    // The user closes the window while the progress window shows.
    QTimer::singleShot(0, [this] { controller->close(); });
    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    // Closing the window stops the run with the same logged reason as quitting the application.
    EXPECT_EQ(logged(QStringLiteral("Aborting")),
              QStringList{QStringLiteral("Aborting PDF publishing because application quit was requested")});
    EXPECT_EQ(bytesOf(mirror()), old) << "the stopped run kept the old mirror";
    // The close was asked for in the middle of the run, so pending events are handled before the
    // project list is expected to be empty.
    settle();
    EXPECT_TRUE(projects().isEmpty()) << "the close asked for meanwhile happens once the run has ended";
    EXPECT_TRUE(!window || !window->isVisible());
}

TEST_F(PDFMirrorJourneyTest, ClosingTheWindowPublishesAnAutomaticMirror)
{
    open(true);
    ASSERT_FALSE(QFileInfo::exists(mirror()));
    // The command is never chosen in this test, so the close alone must account for the mirror,
    // the "Starting" line and the single "Finished" line.
    controller->close();
    settle();
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(mirror()));
    EXPECT_TRUE(textOfPDF(mirror()).contains(QStringLiteral("Every road text")));
    EXPECT_EQ(logged(QStringLiteral("Starting")),
              QStringList{QStringLiteral("Starting automatic PDF Mirror publishing for project \"Atlas\"")});
    EXPECT_EQ(logged(QStringLiteral("Finished")).size(), 1);
    EXPECT_FALSE(menuItem(QStringLiteral("publishPDF:"))) << "the item went with the project";
}

} // namespace tavlo::journeys
