// Keeping work: autosave in place, saving before a window closes, Save As,
// Revert to Saved, untitled projects, and quitting.
#include "JourneyFixture.h"

#include "platform/ActionDispatch.h"
#include "platform/FileSystem.h"
#include "platform/PanelPresenter.h"
#include "platform/Responder.h"
#include "project/ProjectWindow.h"
#include "support/EventLoopWait.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace tavlo::journeys {
namespace {

// Works on real project packages in a temporary folder and compares what the open document says
// with the number of figures read back from disk. Time is moved on by hand with advance, so a test
// can stop just before or just after an autosave falls due. Answers to alerts and file panels are
// queued before the command that asks for them. Lockfiles beside the packages show whether a
// project counts as open. The tests do not write this delay into the settings, so it has to match
// the one the program uses.
constexpr double kAutosaveDelay = 15.0;

class DocumentJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // No untitled project of the launch's own in the way.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // Nor previews made after opening: a close waits for the idea space
        // being rendered, and these journeys time their closes and saves.
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        // Removed before the base class tears down, so that later tests start with the default
        // again.
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        JourneyFixture::TearDown();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QString makePackage(const QString& name)
    {
        const QString location = path(name);
        // An empty string means that the package could not be made.
        return makeProjectPackage(location) ? location : QString();
    }

    static QString lockfileOf(const QString& location)
    {
        // Takes off just the last extension: Plans.tavlo in a folder gives Plans.tavloLockfile in
        // the same folder, and A.B.tavlo gives A.B.tavloLockfile.
        return QFileInfo(location).absolutePath() + QLatin1Char('/') + QFileInfo(location).completeBaseName()
               + QStringLiteral(".tavloLockfile");
    }

    // Deleted with its contents when the fixture is destroyed, which is after TearDown has run.
    QTemporaryDir folder;
};

TEST_F(DocumentJourneyTest, AnEditReachesTheDiskOnceTheAutosaveDelayHasPassed)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    pasteText(QStringLiteral("first idea"));
    pasteText(QStringLiteral("second idea"));
    EXPECT_EQ(figuresOnDisk(location), 0) << "nothing is written before the delay";

    // Stops at 14 seconds, one short of the delay; the 2 seconds that follow take the clock to 16
    // and past it.
    advance(kAutosaveDelay - 1);
    EXPECT_EQ(figuresOnDisk(location), 0);
    advance(2);
    EXPECT_EQ(figuresOnDisk(location), 2) << "both edits went into one autosave";
    EXPECT_FALSE(projects().first()->hasUnautosavedChanges());
}

TEST_F(DocumentJourneyTest, ClosingTheWindowSavesAndTheEditIsThereWhenReopened)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    pasteText(QStringLiteral("kept"));

    // The clock is not advanced in this test, so the figure found on disk was written by the close
    // and not by an autosave.
    QTest::keyClick(frontController()->window(), Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(location)));
    EXPECT_EQ(figuresOnDisk(location), 1);

    project::ProjectDocument* reopened = openProject(location);
    ASSERT_TRUE(reopened);
    // A lockfile left by the close would make the reopening ask a question or open read-only.
    EXPECT_FALSE(reopened->isReadOnly()) << "no lockfile question for a project this run closed";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(DocumentJourneyTest, AFailedAutosaveIsToldOnceRetriedAndTheCloseWaitsForASave)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    pasteText(QStringLiteral("at risk"));
    // The package goes away under the program (an unplugged disk, a
    // folder moved elsewhere); permissions would not stop a root user.
    const QString aside = path(QStringLiteral("Aside.tavlo"));
    ASSERT_TRUE(QFile::rename(location, aside));

    // Queued before the clock moves, since the alert comes up while it advances.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    advance(kAutosaveDelay + 1);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().first().request.messageText.contains(QStringLiteral("Plans")));
    // A second full delay gives the retry its chance to run and to fail.
    advance(kAutosaveDelay + 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().size(), 1) << "a retry that fails again asks nothing";
    // The edit has to stay marked as unsaved, or nothing would be left to retry once the package
    // is back.
    EXPECT_TRUE(projects().first()->hasUnautosavedChanges());

    // A close that cannot save keeps the window and says why.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_EQ(projects().size(), 1);
    // Looks at the last alert, because the one from the failed autosave is still in the list.
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              QStringLiteral("Could Not Save Project"));
    EXPECT_TRUE(frontController()->window()->isVisible());

    ASSERT_TRUE(QFile::rename(aside, location));
    // With the package back in its place, the next retry writes the edit without any help from the
    // user.
    advance(kAutosaveDelay + 1);
    EXPECT_EQ(figuresOnDisk(location), 1);
    // One alert for the autosave and one for the close; the retry that worked adds none.
    EXPECT_EQ(test::AlertResponder::shared().alerts().size(), 2);
}

TEST_F(DocumentJourneyTest, SaveAsFromTheMenuWritesTheCopyAndTheWindowFollowsIt)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    project::ProjectDocument* document = openProject(location);
    ASSERT_TRUE(document);
    pasteText(QStringLiteral("in the copy"));
    const QString copy = path(QStringLiteral("Copy.tavlo"));
    // Stands for the user's choice in the save panel, so it has to be queued before the command
    // opens it.
    test::AlertResponder::shared().queueChosenPath(copy);

    ASSERT_TRUE(choose(QStringLiteral("saveDocumentAs:")));
    EXPECT_EQ(document->fileURL().toLocalFile(), copy);
    EXPECT_EQ(figuresOnDisk(copy), 1);
    // The edit had not been autosaved when the copy was made, so it goes into the copy and leaves
    // the original at 0.
    EXPECT_EQ(figuresOnDisk(location), 0) << "the original keeps what it had";
    EXPECT_TRUE(frontController()->window()->windowTitle().startsWith(QStringLiteral("Copy")));
}

TEST_F(DocumentJourneyTest, SavingAnUntitledProjectAsNamedLeavesNoUntitledCopyBehind)
{
    // Overrides the value from SetUp and has to come before launch, as it decides whether the
    // program starts with an untitled project.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralOpenUntitled);
    launch();
    ASSERT_EQ(projects().size(), 1);
    project::ProjectDocument* document = projects().first();
    // Read now, because the document's path changes with the save.
    const QString untitled = document->currentFilePath();
    pasteText(QStringLiteral("worth a name"));
    const QString named = path(QStringLiteral("Named.tavlo"));
    test::AlertResponder::shared().queueChosenPath(named);

    QTest::keyClick(frontController()->window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_FALSE(document->isUntitled());
    EXPECT_EQ(document->currentFilePath(), named);
    EXPECT_EQ(figuresOnDisk(named), 1);
    EXPECT_FALSE(QFileInfo::exists(untitled)) << "the untitled package went to the Trash";
}

TEST_F(DocumentJourneyTest, RevertToSavedDropsTheUnsavedEditAfterAsking)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    pasteText(QStringLiteral("saved"));
    // Lets the first text reach the disk, so there is a saved state to go back to.
    advance(kAutosaveDelay + 1);
    EXPECT_FALSE(menuItem(QStringLiteral("revertDocumentToSaved:"))->isEnabled()) << "nothing to revert";
    pasteText(QStringLiteral("dropped"));

    // Cancel first: nothing happens.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("revertDocumentToSaved:")));
    // Cancel must leave the edit unsaved and in place, or the second attempt would have nothing to
    // revert.
    EXPECT_TRUE(projects().first()->hasUnautosavedChanges());

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("revertDocumentToSaved:")));
    ASSERT_EQ(projects().size(), 1);
    // Fetched again after the revert and not taken from an earlier pointer; the test does not
    // count on the same document object staying alive.
    project::ProjectDocument* reverted = projects().first();
    EXPECT_FALSE(reverted->hasUnautosavedChanges());
    EXPECT_FALSE(reverted->isReadOnly());
    ASSERT_TRUE(reverted->projectController());
    EXPECT_TRUE(reverted->projectController()->window()->isVisible());
    EXPECT_EQ(figuresOnDisk(location), 1);
    // Waits out one more delay, so an autosave still pending from before the revert would show up
    // as a second figure.
    advance(kAutosaveDelay + 1);
    EXPECT_EQ(figuresOnDisk(location), 1) << "the dropped edit never comes back";
}

TEST_F(DocumentJourneyTest, AnEmptyUntitledProjectGoesWhenClosedAndOneWithWorkStaysReachable)
{
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralOpenUntitled);
    launch();
    ASSERT_EQ(projects().size(), 1);
    // Noted before the close, as the document is gone afterwards.
    const QString empty = projects().first()->currentFilePath();
    // The untitled project already has a package on disk, so its absence later shows a removal.
    ASSERT_TRUE(QFileInfo(empty).isDir());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(empty)) << "an untitled project nobody touched is not kept";

    documents().newDocumentWithBlankIdeaSpace(nullptr);
    settle();
    ASSERT_EQ(projects().size(), 1);
    const QString worked = projects().first()->currentFilePath();
    // Pasting and menu commands go to the front window, so the new project's window is brought
    // there first.
    activate(frontController()->window());
    pasteText(QStringLiteral("untitled work"));
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_EQ(figuresOnDisk(worked), 1);
    // The recent projects file is written on its own queue.
    bool listed = false;
    // A limit in real time and not on the advanced clock, because the file is written in the
    // background.
    QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
    while (!listed && !deadline.hasExpired()) {
        // Each pass lets queued work run before looking again; the loop ends as soon as the
        // project is listed.
        settle();
        listed = documents().safeRecentDocumentURLs().contains(QUrl::fromLocalFile(worked));
    }
    EXPECT_TRUE(listed) << "Open Recent offers the closed untitled project";
}

TEST_F(DocumentJourneyTest, QuitClosesEveryProjectAndTheNextLaunchReopensThemWithoutAQuestion)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    pasteText(QStringLiteral("before quitting"));
    documents().newDocumentWithBlankIdeaSpace(nullptr);
    settle();
    // The new untitled project has to be in front, or the text would be pasted into Plans.
    activate(frontController()->window());
    pasteText(QStringLiteral("untitled before quitting"));
    // Taken before the quit, to find the package afterwards and to recognise it in the next
    // launch.
    const QString untitled = frontController()->projectDocument()->currentFilePath();
    // Shows that the lockfile was there, so the check after the quit means that the quit removed
    // it.
    ASSERT_TRUE(QFileInfo::exists(lockfileOf(location)));

    ASSERT_TRUE(choose(QStringLiteral("applicationQuit:")));
    settle();
    EXPECT_TRUE(delegate().hasTerminated());
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(location)));
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(untitled)));
    EXPECT_EQ(figuresOnDisk(location), 1);
    EXPECT_EQ(figuresOnDisk(untitled), 1);

    // The first program has to be gone entirely before a second one starts in the same process.
    session.reset();
    drain();
    launch();
    QStringList reopened;
    for (project::ProjectDocument* document : projects())
        reopened << document->currentFilePath();
    // Compares the order as well: the projects come back in the order in which they were opened.
    EXPECT_EQ(reopened, (QStringList{location, untitled}));
    // Covers the quit and the second launch alike.
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "no lockfile question after a clean quit";
}

// File › Save, Save a Copy…, Duplicate, Rename… and Move To… as a user
// chooses them; read-only projects offer none of the writing ones.
TEST_F(DocumentJourneyTest, TheFileCommandsWriteMoveAndCopyTheProject)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    project::ProjectDocument* document = openProject(location);
    ASSERT_TRUE(document);
    // Tells the kinds of copy apart: Save a Copy leaves the open project's identity alone, while a
    // duplicate gets a new one.
    const QString uuid = document->project()->uuid();

    pasteText(QStringLiteral("saved now"));
    // The clock stands still here, so the figure on disk comes from the shortcut and not from an
    // autosave.
    QTest::keyClick(frontController()->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(figuresOnDisk(location), 1) << "Ctrl+S saves at once";

    const QString copy = path(QStringLiteral("Copy of Plans.tavlo"));
    test::AlertResponder::shared().queueChosenPath(copy);
    ASSERT_TRUE(choose(QStringLiteral("saveDocumentTo:")));
    EXPECT_EQ(figuresOnDisk(copy), 1);
    EXPECT_EQ(document->fileURL().toLocalFile(), location) << "a copy leaves the window on the original";
    EXPECT_EQ(document->project()->uuid(), uuid);

    ASSERT_TRUE(choose(QStringLiteral("duplicateDocument:")));
    ASSERT_EQ(projects().size(), 2);
    // The duplicate opens as a second project and stands last in the list.
    project::ProjectDocument* duplicate = projects().last();
    EXPECT_TRUE(duplicate->isUntitled());
    EXPECT_EQ(duplicate->displayName(), QStringLiteral("Plans copy"));
    EXPECT_NE(duplicate->project()->uuid(), uuid);
    EXPECT_EQ(figuresOnDisk(duplicate->currentFilePath()), 1);
    // Gone again before the next commands, which are about the original.
    duplicate->projectController()->closeWithoutSaving();
    settle();

    // The duplicate's window had come to the front, and menu commands act on the front one.
    activate(document->projectController()->window());
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        // If the accessory is not a line edit, the name
                                                        // stays as it was and the path check below fails.
                                                        if (auto* field = qobject_cast<QLineEdit*>(accessory))
                                                            field->setText(QStringLiteral("Renamed"));
                                                    });
    ASSERT_TRUE(choose(QStringLiteral("renameDocument:")));
    // The user types the name without an extension, and the package keeps its own.
    const QString renamed = path(QStringLiteral("Renamed.tavlo"));
    EXPECT_EQ(document->fileURL().toLocalFile(), renamed);
    EXPECT_FALSE(QFileInfo::exists(location));
    EXPECT_TRUE(QFileInfo::exists(lockfileOf(renamed)));
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(location))) << "the lockfile follows the package";
    EXPECT_TRUE(frontController()->window()->windowTitle().startsWith(QStringLiteral("Renamed")));

    const QString elsewhere = path(QStringLiteral("Elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The panel chooses a folder here, not a file name; the project moves into it under its
    // present name.
    test::AlertResponder::shared().queueChosenPath(elsewhere);
    ASSERT_TRUE(choose(QStringLiteral("moveDocument:")));
    EXPECT_EQ(document->fileURL().toLocalFile(), elsewhere + QStringLiteral("/Renamed.tavlo"));
    EXPECT_EQ(figuresOnDisk(elsewhere + QStringLiteral("/Renamed.tavlo")), 1);

    // Moving onto an existing project is refused, and nothing moves.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Renamed.tavlo"))));
    // An empty name gives the temporary folder itself, where the line above has just put a folder
    // called Renamed.tavlo in the way.
    test::AlertResponder::shared().queueChosenPath(path(QString()));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("moveDocument:")));
    // A refused move leaves the document pointing at the package in Elsewhere.
    EXPECT_EQ(document->fileURL().toLocalFile(), elsewhere + QStringLiteral("/Renamed.tavlo"));
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              QStringLiteral("Cannot Move Project"));
}

TEST_F(DocumentJourneyTest, ACopyThatCannotBeWrittenIsToldOnce)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    // A name longer than any file system takes: the copy cannot be made,
    // whoever runs the test.
    test::AlertResponder::shared().queueChosenPath(path(QString(300, u'x') + QStringLiteral(".tavlo")));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("saveDocumentTo:")));
    settle();
    // One failed copy raises exactly one alert, even after the extra settle.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("File Error"));
    // No answer is left over, so the alert really used the one queued for it.
    EXPECT_EQ(test::AlertResponder::shared().pendingAlertAnswers(), 0);
}

TEST_F(DocumentJourneyTest, AReadOnlyProjectOffersNoCommandThatWrites)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    // Takes away the right to write but keeps reading and entering the package, so it can still be
    // opened. This has to happen before the opening, where the document finds out that it is
    // read-only.
    ASSERT_TRUE(QFile::setPermissions(location, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    project::ProjectDocument* document = openProject(location);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->isReadOnly());
    // Covers duplicating and saving elsewhere too, not just the commands that would change this
    // package.
    for (const char* action : {"saveDocument:", "saveDocumentAs:", "saveDocumentTo:", "duplicateDocument:",
                               "renameDocument:", "moveDocument:", "revertDocumentToSaved:"})
        EXPECT_FALSE(menuItem(QString::fromLatin1(action))->isEnabled()) << action;
    // Closing writes nothing here, so it stays available.
    EXPECT_TRUE(menuItem(QStringLiteral("performClose:"))->isEnabled());
    // Gives the right to write back, so the temporary folder can be deleted with what is in it.
    ASSERT_TRUE(QFile::setPermissions(location, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// Logging out: the session ends once the request returns, so the quit has
// saved and closed everything by then.
TEST_F(DocumentJourneyTest, ALogoutSavesEverythingBeforeItReturns)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    pasteText(QStringLiteral("before logging out"));
    // No settle follows this call on purpose: the checks below have to hold at the moment it
    // returns.
    delegate().handleQuitAppleEventWithReasonFinishingBeforeReturning(QStringLiteral("logo"));
    EXPECT_TRUE(delegate().hasTerminated());
    EXPECT_EQ(figuresOnDisk(location), 1);
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(location)));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "a logout asks nothing";
}

// A quit from outside (a signal, a later launch) while an alert waits: the
// alert gives its cancel answer and the quit saves what the user did.
TEST_F(DocumentJourneyTest, AQuitWhileAnAlertIsUpSavesTheEditsAndEnds)
{
    launch();
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(openProject(location));
    // Leaves an unsaved edit, without which Revert to Saved would be disabled and no alert would
    // come up.
    pasteText(QStringLiteral("not saved yet"));

    // The real alert, in its own modal loop.
    platform::PanelPresenter::setCurrent(nullptr);
    bool alertWasUp = false;
    // Has to be set up before the command is triggered, as the trigger does not return while the
    // alert is up. The timer then fires inside the alert's own event loop.
    QTimer::singleShot(50, [&] {
        // Recorded and checked later, so the test cannot pass by quitting when no alert was
        // showing.
        alertWasUp = QApplication::activeModalWidget() != nullptr;
        delegate().handleQuitAppleEventWithReason(QStringLiteral("quia"));
    });
    menuItem(QStringLiteral("revertDocumentToSaved:"))->trigger();
    // Puts the responder back as soon as the alert has gone, so that later questions get queued
    // answers again.
    test::AlertResponder::shared().install();
    settle();
    EXPECT_TRUE(alertWasUp);
    EXPECT_TRUE(delegate().hasTerminated());
    // The cancel answer kept the edit from being reverted, and the quit then saved it.
    EXPECT_EQ(figuresOnDisk(location), 1);
}

} // namespace
} // namespace tavlo::journeys
