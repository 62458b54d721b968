/*
 * Checks how the document controller prepares the open projects for quitting: it waits for preview
 * updates, saves what was edited, records the open projects and publishes their PDF mirrors. The
 * test documents have switches that imitate a running preview or a failing save, and the shared
 * call log shows which calls reached them and in what order. An empty platform::Error converts to
 * false and means success, so EXPECT_FALSE on a result expects the preparation to succeed.
 */
#include "DocumentControllerFixture.h"

#include "platform/Bookmark.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QRegularExpression>

using tavlo::test::callLog;
using tavlo::test::DocumentControllerTestBase;
using tavlo::test::TestProjectDocument;

namespace {

class QuitPreparationTest : public DocumentControllerTestBase {
protected:
    // Runs the asynchronous preparation to its end.
    platform::Error prepare()
    {
        std::optional<platform::Error> result;
        int calls = 0;
        controller->prepareForQuitWithCompletionHandler([&](const platform::Error& error) {
            result = error;
            ++calls;
        });
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return result.has_value(); }, 30.0));
        // Gives a second call of the handler the chance to happen, which the count below would
        // then show.
        drain();
        EXPECT_EQ(calls, 1);
        // After a timeout this is an empty error, which reads as success, but the expectation on
        // the run loop has already failed the test.
        return result.value_or(platform::Error());
    }

    // Opens a project and marks it as edited, which is what makes the preparation save it.
    TestProjectDocument* modified(const char* name)
    {
        TestProjectDocument* document = makeAndOpen(QString::fromLatin1(name), true);
        document->project()->setEdited(true);
        return document;
    }

    // The prefix is anchored to the start of the entry, so "save" finds "save Edited" but not
    // "prepareForProjectSave Edited".
    QStringList logged(const QString& prefix) const { return callLog().filter(QRegularExpression("^" + prefix)); }

    // Resolves the stored bookmarks to paths and keeps their order, which the tests compare with
    // the order of opening.
    QStringList recorded() const
    {
        QStringList paths;
        for (const QVariant& bookmark :
             platform::UserDefaults::standardUserDefaults().arrayForKey(QStringLiteral("LastOpenedProjects")))
            paths << platform::resolveBookmarkData(bookmark.toByteArray());
        return paths;
    }
};

TEST_F(QuitPreparationTest, WithoutProjectsItSavesAndClosesTheRepositoriesAndSucceeds)
{
    loadRepositories();
    // Makes sure that there is something to close, since the empty list expected afterwards would
    // prove nothing otherwise.
    ASSERT_EQ(repositoryDocuments().size(), 6);
    EXPECT_FALSE(prepare());
    EXPECT_TRUE(repositoryDocuments().isEmpty());
    EXPECT_TRUE(controller->documents().isEmpty());
}

TEST_F(QuitPreparationTest, SavesModifiedTitledProjectsAndRecordsTheOpenOnes)
{
    TestProjectDocument* edited = modified("Edited.tavlo");
    TestProjectDocument* clean = makeAndOpen(QStringLiteral("Clean.tavlo"), true);
    controller->newDocumentWithBlankIdeaSpace(nullptr);
    // This project is edited but has no title yet. It is missing from the save log below, where
    // only the titled one appears, while the record holds three entries.
    controller->nonRepositoryDocuments().last()->project()->setEdited(true);

    EXPECT_FALSE(prepare());
    EXPECT_EQ(logged("save"), QStringList{"save Edited"});
    EXPECT_FALSE(edited->isDocumentEdited());
    EXPECT_FALSE(edited->project()->isEdited());
    // Every titled window stored its state before the saves.
    EXPECT_EQ(logged("prepareForProjectSave").mid(0, 2),
              (QStringList{"prepareForProjectSave Edited", "prepareForProjectSave Clean"}));
    EXPECT_TRUE(edited->isPreparingToQuit());
    EXPECT_TRUE(clean->previewUpdateCancellationRequested());
    EXPECT_EQ(recorded().mid(0, 2), (QStringList{edited->currentFilePath(), clean->currentFilePath()}));
    EXPECT_EQ(recorded().size(), 3);
}

TEST_F(QuitPreparationTest, PreviewsThatKeepRunningFailTheQuitAfterFiveWaits)
{
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    TestProjectDocument* busy = modified("Busy.tavlo");
    busy->previewUpdateInProgress = true;
    busy->previewUpdateNeverEnds = true;
    // Opening a project already writes the record, so the failed attempt is judged by whether this
    // value stays the same and not by the record being empty.
    const QVariant recordedAtOpening =
        platform::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("LastOpenedProjects"));

    const platform::Error error = controller->prepareForQuitSynchronously();
    EXPECT_EQ(error.domain, app::kQuitPreparationErrorDomain);
    EXPECT_EQ(error.code, app::kQuitPreparationPreviewsStillRunning);
    EXPECT_EQ(error.localizedDescription,
              QStringLiteral("Tavlo is still finishing preview generation, so the operation was canceled to avoid "
                             "closing a project while that work is active. Please try again."));
    // Attempts one to five each end in a wait and the sixth gives up, which makes five deferrals
    // here and six prepareForQuit entries below.
    EXPECT_EQ(busy->deferrals, 5);
    // The counter is back at zero after the failure, so a later quit has all of its waits again.
    EXPECT_EQ(controller->quitPreparationPreviewDeferralCount(), 0u);
    // Nothing was saved, closed or recorded by this attempt.
    EXPECT_TRUE(logged("save").isEmpty());
    EXPECT_TRUE(busy->isDocumentEdited());
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("LastOpenedProjects")),
              recordedAtOpening);
    // Six attempts, each asking every window to stop its work.
    EXPECT_EQ(logged("prepareForQuit").size(), 6);
    // The clock is a local of this test, so it must not stay installed after the test returns.
    platform::Clock::setCurrent(nullptr);
}

TEST_F(QuitPreparationTest, APreviewUpdateThatEndsLetsThePreparationStartOverAndFinish)
{
    TestProjectDocument* busy = modified("Busy.tavlo");
    busy->previewUpdateInProgress = true;
    std::optional<platform::Error> result;
    controller->prepareForQuitWithCompletionHandler([&](const platform::Error& error) { result = error; });
    // The first attempt runs during this drain, meets the running preview and waits, so there is
    // no result and no save yet.
    drain();
    EXPECT_FALSE(result);
    EXPECT_EQ(controller->quitPreparationPreviewDeferralCount(), 1u);
    EXPECT_TRUE(logged("save").isEmpty());

    // The end of the update is what sets the preparation going again; the test makes no further
    // call to the controller.
    busy->finishPreviewUpdate();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return result.has_value(); }, 30.0));
    EXPECT_FALSE(*result);
    EXPECT_EQ(controller->quitPreparationPreviewDeferralCount(), 0u);
    EXPECT_EQ(logged("save"), QStringList{"save Busy"});
}

TEST_F(QuitPreparationTest, ASecondQuitDuringTheWaitOnlyHurriesTheFirst)
{
    TestProjectDocument* busy = modified("Busy.tavlo");
    busy->previewUpdateInProgress = true;
    QList<platform::Error> results;
    controller->prepareForQuitWithCompletionHandler([&](const platform::Error& error) { results << error; });
    drain();
    const int asked = logged("prepareForQuit").size();
    // Cleared by hand so that the check below can tell a new request by the second quit from the
    // one the first quit left behind.
    busy->setPreviewUpdateCancellationRequested(false);
    controller->prepareForQuitWithCompletionHandler([&](const platform::Error& error) { results << error; });
    EXPECT_TRUE(busy->previewUpdateCancellationRequested());
    EXPECT_EQ(logged("prepareForQuit").size(), asked + 1);
    // The second call asks the window to stop once more but adds no wait of its own, so the count
    // stays at one.
    EXPECT_EQ(busy->deferrals, 1);

    busy->finishPreviewUpdate();
    // Both handlers are called when the single preparation ends, and the log below shows one save
    // for the two requests.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return results.size() == 2; }, 30.0));
    EXPECT_FALSE(results.at(0));
    EXPECT_FALSE(results.at(1));
    EXPECT_EQ(logged("save"), QStringList{"save Busy"});
}

TEST_F(QuitPreparationTest, EveryProjectIsSavedBeforeTheFailuresAreReportedTogether)
{
    TestProjectDocument* first = modified("First.tavlo");
    TestProjectDocument* second = modified("Second.tavlo");
    TestProjectDocument* third = modified("Third.tavlo");
    // The first and the last save fail and the one between succeeds, so a preparation that stopped
    // at the first failure would leave Second unsaved.
    first->saveFailure = platform::Error::make(QStringLiteral("test.save"), 28, QStringLiteral("The disk is full."));
    third->saveFailure = platform::Error::make(QStringLiteral("test.save"), 13, QStringLiteral("Permission denied."));

    const platform::Error error = prepare();
    EXPECT_EQ(logged("save"), (QStringList{"save First", "save Second", "save Third"}));
    EXPECT_FALSE(second->isDocumentEdited());
    EXPECT_TRUE(first->isDocumentEdited());
    // The domain and the code come from the first failure, so the code is 28 and not 13. The
    // description begins with that failure's text and then names both projects that could not be
    // saved.
    EXPECT_EQ(error.domain, QStringLiteral("test.save"));
    EXPECT_EQ(error.code, 28);
    EXPECT_TRUE(error.localizedDescription.startsWith(QStringLiteral("The disk is full.")));
    EXPECT_TRUE(error.localizedDescription.contains(QStringLiteral("“First”, “Third”")))
        << error.localizedDescription.toStdString();
    // No mirrors after a failure, but the open projects are recorded.
    EXPECT_TRUE(logged("publishPDF").isEmpty());
    EXPECT_EQ(recorded().size(), 3);
}

TEST_F(QuitPreparationTest, OneFailedSaveIsReportedUnchanged)
{
    TestProjectDocument* failing = modified("Failing.tavlo");
    modified("Fine.tavlo");
    failing->saveFailure = platform::Error::make(QStringLiteral("test.save"), 5, QStringLiteral("I/O error."));
    const platform::Error error = prepare();
    EXPECT_EQ(error.code, 5);
    // With a single failure the text gets no list of project names added, unlike the case with two
    // failures.
    EXPECT_EQ(error.localizedDescription, QStringLiteral("I/O error."));
    EXPECT_EQ(logged("save").size(), 2);
}

TEST_F(QuitPreparationTest, AModifiedTitledProjectWithoutALocationStopsBeforeAnySave)
{
    modified("Other.tavlo");
    TestProjectDocument* lost = modified("Lost.tavlo");
    lost->setFileURL(QUrl());
    lost->setDisplayName(QStringLiteral("Lost"));
    // The case depends on this: an untitled project is not saved by the preparation, so its lack
    // of a location would not matter.
    ASSERT_FALSE(lost->isUntitled());

    const platform::Error error = prepare();
    EXPECT_EQ(error.domain, app::kQuitPreparationErrorDomain);
    EXPECT_EQ(error.code, app::kQuitPreparationNoFileLocation);
    EXPECT_EQ(error.localizedDescription,
              QStringLiteral("The project “Lost” has no file location and could not be saved."));
    // Other could have been saved, but the locations are checked for all projects before the first
    // save, so one missing location leaves every project unwritten.
    EXPECT_TRUE(logged("save").isEmpty());
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("LastOpenedProjects")).isValid());
}

TEST_F(QuitPreparationTest, MirrorsArePublishedOncePerPreparationAndAgainAfterACancel)
{
    modified("Mirror.tavlo");
    EXPECT_FALSE(prepare());
    EXPECT_TRUE(controller->automaticPDFMirrorsPreparedForQuit());
    // The flag set by the first preparation still stands, so this one publishes nothing and the
    // log keeps its single entry.
    EXPECT_FALSE(prepare());
    EXPECT_EQ(logged("publishPDF"), QStringList{"publishPDF Mirror"});

    // Cancelling clears the flag, so the next preparation publishes again and the log reaches two
    // entries.
    controller->cancelPrepareForQuit();
    EXPECT_FALSE(controller->automaticPDFMirrorsPreparedForQuit());
    EXPECT_FALSE(prepare());
    EXPECT_EQ(logged("publishPDF").size(), 2);
}

TEST_F(QuitPreparationTest, CancellingClearsTheFlagsAndResumesTheWindows)
{
    TestProjectDocument* document = makeAndOpen(QStringLiteral("Work.tavlo"), true);
    controller->requestCancellationForQuit();
    EXPECT_TRUE(document->isPreparingToQuit());
    EXPECT_TRUE(document->previewUpdateCancellationRequested());
    EXPECT_EQ(logged("prepareForQuit"), QStringList{"prepareForQuit Work"});

    // Takes back what the request above did: both flags are cleared and the window is resumed
    // once.
    controller->abandonPrepareForQuitAfterError();
    EXPECT_FALSE(document->isPreparingToQuit());
    EXPECT_FALSE(document->previewUpdateCancellationRequested());
    EXPECT_EQ(logged("resume"), QStringList{"resume Work"});
    EXPECT_EQ(controller->quitPreparationPreviewDeferralCount(), 0u);
}

TEST_F(QuitPreparationTest, WaitingForPreviewsRunsTheBlockOnceAfterTheLastUpdate)
{
    TestProjectDocument* first = makeAndOpen(QStringLiteral("First.tavlo"));
    TestProjectDocument* second = makeAndOpen(QStringLiteral("Second.tavlo"));
    int ran = 0;
    controller->performAfterPreviewUpdatesFinish([&] { ++ran; });
    // With no update running, the block is called before performAfterPreviewUpdatesFinish returns.
    EXPECT_EQ(ran, 1);

    first->previewUpdateInProgress = second->previewUpdateInProgress = true;
    EXPECT_TRUE(controller->hasPreviewUpdateInProgress());
    controller->performAfterPreviewUpdatesFinish([&] { ++ran; });
    first->finishPreviewUpdate();
    // The second document is still updating, so the end of the first update must not release the
    // block.
    EXPECT_EQ(ran, 1);
    second->finishPreviewUpdate();
    // The last update to end runs the waiting block directly, with no turn of the event loop in
    // between, and runs it once.
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(controller->hasPreviewUpdateInProgress());
}

} // namespace
