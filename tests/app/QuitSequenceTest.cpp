/*
 * Drives the app delegate's quit sequence against fake documents, so no real project is saved and
 * no process ends. A quit test starts a quit, then calls finishPreparation to hand the delegate
 * the result of the preparation, and then reads the outcome. Alert answers have to be queued
 * before that call, because the question comes up while the result is handled. Outcomes are read
 * from four records: the calls made on the documents, the senders given to terminate, the alerts
 * and the log lines.
 */
#include "FakeDocuments.h"

#include "app/AppDelegate.h"
#include "app/DocumentController.h"
#include "hvcore/HVSettings.h"
#include "hvcore/Version.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Terminates on paper: the test says whether termination goes through.
class QuitDelegate : public app::AppDelegate {
public:
    bool terminate(QObject* sender) override
    {
        // Recorded before the answer is given, so a refused termination is counted too. A list
        // rather than a flag lets a test see whose quit arrived and that it arrived once.
        terminateSenders << sender;
        return terminates;
    }
    QList<QObject*> terminateSenders;
    // False plays a termination that was called off late, after which the delegate has to undo the
    // preparation.
    bool terminates = true;
};

// An error from a domain other than kQuitPreparationErrorDomain. The delegate treats it as a
// project that could not be saved and offers to go on regardless.
platform::Error saveFailure()
{
    return platform::Error::make(QStringLiteral("com.quenfar.tavlocore.project"), 4, QStringLiteral("The disk is full."));
}

// Code 1 in the quit preparation domain refuses the quit outright. Code 2 of the same domain, used
// further down, is handled like a failed save, so both domain and code matter.
platform::Error previewsStillRunning()
{
    return platform::Error::make(app::kQuitPreparationErrorDomain, 1, QStringLiteral("Please try again."));
}

class QuitSequenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The responder is shared by the whole process: alerts and queued answers left by an
        // earlier test would otherwise be counted here.
        tavlo::test::AlertResponder::shared().reset();
        platform::setLogSink([this](const QString& line) { logLines << line; });
    }
    // The sink captures this fixture, so it has to go before the fixture is destroyed; a later log
    // line would write into a dead list.
    void TearDown() override { platform::setLogSink({}); }

    tavlo::test::AlertResponder& alerts() { return tavlo::test::AlertResponder::shared(); }

    // Declared before the delegate, so the fake documents exist before it is built and outlive it.
    tavlo::test::FakeDocuments documents;
    QuitDelegate delegate;
    QStringList logLines;
};

// The first preparation is still pending when the second quit comes, so the second turns into a
// cancellation request instead of a second prepareForQuit. One finish then settles everything:
// terminate gets the first sender alone and no completion is left waiting.
TEST_F(QuitSequenceTest, ASecondQuitWhilePreparingOnlyAsksToCancelPreviews)
{
    QObject first;
    QObject second;
    delegate.applicationQuit(&first);
    delegate.applicationQuit(&second);
    EXPECT_TRUE(delegate.quitOperationInProgress());
    EXPECT_EQ(documents.calls, (QStringList{"prepareForQuit", "requestCancellationForQuit"}));

    documents.finishPreparation();
    EXPECT_EQ(delegate.terminateSenders, QList<QObject*>{&first});
    EXPECT_TRUE(documents.pendingCompletions.empty());
}

TEST_F(QuitSequenceTest, SavesTheSettingsOnlyOnTheWayToTermination)
{
    QTemporaryDir folder;
    hvcore::HVSettings& settings = hvcore::HVSettings::shared();
    const QString path = folder.filePath(QStringLiteral("Settings.plist"));
    ASSERT_TRUE(settings.loadWithContentsOfURL(QUrl::fromLocalFile(path)));
    // Setting a value after the load makes the store modified, without which the later checks of
    // isModified would prove nothing.
    settings.setValueForKey(QStringLiteral("x"), QStringLiteral("Key"));

    // The second button is Cancel, so this first quit is refused after the failed save.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    delegate.applicationQuit(nullptr);
    documents.finishPreparation(saveFailure());
    EXPECT_TRUE(settings.isModified()) << "a refused quit leaves the store unsaved";

    // This time the preparation succeeds, no question is asked, and the settings reach the file on
    // the way to termination.
    delegate.applicationQuit(nullptr);
    documents.finishPreparation();
    EXPECT_FALSE(settings.isModified());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(QuitSequenceTest, AnInteractiveSaveFailureAsksAndCancelKeepsTheProjectsWorking)
{
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    delegate.applicationQuit(nullptr);
    documents.finishPreparation(saveFailure());

    ASSERT_EQ(alerts().alerts().size(), 1);
    const platform::AlertRequest& asked = alerts().alerts()[0].request;
    EXPECT_EQ(asked.style, platform::AlertStyle::Critical);
    EXPECT_EQ(asked.messageText, QStringLiteral("Could Not Save Project"));
    // The text is the error's own description, a blank line, and then a fixed warning about lost
    // changes.
    EXPECT_EQ(asked.informativeText,
              QStringLiteral("The disk is full.\n\nIf you quit now your most recent changes to this project may be lost."));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Quit Anyway", "Cancel"}));
    EXPECT_TRUE(delegate.terminateSenders.isEmpty());
    EXPECT_FALSE(delegate.quitOperationInProgress());
    EXPECT_EQ(documents.calls.last(), QStringLiteral("abandonPrepareForQuitAfterError"));
    EXPECT_TRUE(logLines.contains(QStringLiteral("Error preparing to quit: The disk is full.")));
}

TEST_F(QuitSequenceTest, QuitAnywayTerminatesWithoutKeepingARecoveryCopy)
{
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    delegate.applicationQuit(nullptr);
    // The error has no description, so the alert falls back on a general sentence. Taking the
    // section before the first line break leaves out the warning that follows it.
    documents.finishPreparation(platform::Error::make(app::kQuitPreparationErrorDomain, 2, QString()));
    EXPECT_EQ(alerts().alerts()[0].request.informativeText.section(u'\n', 0, 0),
              QStringLiteral("A project could not be saved."));
    EXPECT_EQ(delegate.terminateSenders.size(), 1);
    // The user chose to lose the changes, so no recovery copy is made; a quit by the session,
    // tested below, does make one.
    EXPECT_FALSE(documents.calls.contains(QStringLiteral("autosaveUnsavedProjectsForRecovery")));
}

struct ReasonCase {
    const char* reason;
    bool interactive;
};

// Found by the test library through the argument's namespace. Without it a failing case would be
// shown as raw bytes, including a pointer value.
void PrintTo(const ReasonCase& c, std::ostream* out)
{
    *out << '"' << c.reason << '"';
}

class QuitReasonTest : public QuitSequenceTest, public testing::WithParamInterface<ReasonCase> {};

// Both kinds of quit get the same failed save and both terminate. An interactive one asks once and
// makes no recovery copy; with "logo" there are no alerts and autosaveUnsavedProjectsForRecovery
// is called instead. An unknown reason such as "abcd" counts as interactive.
TEST_P(QuitReasonTest, SessionQuitsNeverAskAndKeepUnsavedChangesForRecovery)
{
    const ReasonCase& c = GetParam();
    if (c.interactive)
        alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    delegate.handleQuitAppleEventWithReason(QString::fromLatin1(c.reason));
    documents.finishPreparation(saveFailure());

    EXPECT_EQ(alerts().alerts().size(), c.interactive ? 1 : 0);
    EXPECT_EQ(delegate.terminateSenders.size(), 1);
    EXPECT_EQ(documents.calls.contains(QStringLiteral("autosaveUnsavedProjectsForRecovery")), !c.interactive);
}

INSTANTIATE_TEST_SUITE_P(Reasons, QuitReasonTest,
                         testing::Values(ReasonCase{"logo", false}, ReasonCase{"rlgo", false}, ReasonCase{"shut", false},
                                         ReasonCase{"rest", false}, ReasonCase{"quia", false}, ReasonCase{"", true},
                                         ReasonCase{"abcd", true}),
                         [](const testing::TestParamInfo<ReasonCase>& info) {
                             // The library needs a non-empty name for each case, so the one
                             // without a reason is called none.
                             return *info.param.reason ? std::string(info.param.reason) : std::string("none");
                         });

TEST_F(QuitSequenceTest, PreviewsStillRunningRefuseTheQuitAndTellTheUserOnlyWhenInteractive)
{
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    delegate.applicationQuit(nullptr);
    documents.finishPreparation(previewsStillRunning());
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts()[0].request.messageText, QStringLiteral("Please try again."));
    EXPECT_TRUE(delegate.terminateSenders.isEmpty());

    delegate.handleQuitAppleEventWithReason(QStringLiteral("logo"));
    documents.finishPreparation(previewsStillRunning());
    // Still the one alert from the interactive try: the session's quit was refused as well, but
    // without telling anyone.
    EXPECT_EQ(alerts().alerts().size(), 1);
    EXPECT_TRUE(delegate.terminateSenders.isEmpty());
    EXPECT_FALSE(delegate.quitOperationInProgress());
}

TEST_F(QuitSequenceTest, ACancelledTerminationStartsAFreshPreparationNextTime)
{
    delegate.terminates = false;
    delegate.applicationQuit(nullptr);
    documents.finishPreparation();
    EXPECT_FALSE(delegate.quitOperationInProgress());
    EXPECT_EQ(documents.calls.last(), QStringLiteral("cancelPrepareForQuit"));

    delegate.applicationQuit(nullptr);
    // A count of 2 shows that the called-off quit left nothing in progress; otherwise the second
    // quit would only have asked for a cancellation.
    EXPECT_EQ(documents.calls.count(QStringLiteral("prepareForQuit")), 2);
}

TEST_F(QuitSequenceTest, RelaunchFailureOffersToInstallAnyway)
{
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    EXPECT_TRUE(delegate.shouldContinueUpdateAfterPreparationError(saveFailure()));
    const platform::AlertRequest& asked = alerts().alerts()[0].request;
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Install Update Anyway", "Keep Tavlo Open"}));
    EXPECT_TRUE(asked.informativeText.endsWith(
        QStringLiteral("If Tavlo relaunches now your most recent changes to this project may be lost.")));

    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // The first button, which meant going on a moment ago, changes nothing here: running previews
    // cannot be overridden for a relaunch either.
    EXPECT_FALSE(delegate.shouldContinueUpdateAfterPreparationError(previewsStillRunning()));
    EXPECT_TRUE(logLines.contains(QStringLiteral("Error preparing to relaunch: Please try again.")));
}

TEST_F(QuitSequenceTest, RecordsTheHighestMajorVersionAtTermination)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Pairs of stored and expected value while the running major version is 34; -1 stands for no
    // stored value. 33 is raised to 34, 35 stays because it is higher, and a missing value becomes
    // 34.
    const std::pair<qint64, qint64> cases[] = {{33, 34}, {35, 35}, {-1, 34}};
    hvcore::setApplicationVersionForTesting(QStringLiteral("34.0.1"), QStringLiteral("1"));
    for (const auto& [stored, expected] : cases) {
        if (stored < 0)
            defaults.removeObjectForKey(QStringLiteral("Max Major Version"));
        else
            defaults.setIntegerForKey(stored, QStringLiteral("Max Major Version"));
        EXPECT_EQ(delegate.applicationShouldTerminate(), app::TerminateReply::TerminateNow);
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("Max Major Version")), expected) << stored;
    }
    hvcore::setApplicationVersionForTesting(QString(), QString());
}

} // namespace
