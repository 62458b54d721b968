// Tavlo killed with SIGKILL at random moments while a user keeps editing:
// every restart opens the project, asks nothing, and has every edit made
// longer ago than the autosave delay (and the time a save takes).
#include "JourneyFixture.h"
#include "support/ProgramHome.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

namespace {

// Starts a child program again and again on one project package, kills it at a random moment after
// it has opened the project, and reads its progress from standard output. Each start hands back a
// Run record with the figure count found at opening and the time of each reported edit. The test
// turns that record into a lower bound for the count the next start must open with. The settings
// and the package are written in SetUp, before the first start, because the children work in the
// environment and on the path held by the fixture.
constexpr double kAutosaveDelay = 0.3;
// What a save and the pipe may add to the delay on a slow, sanitised build.
constexpr qint64 kSaveAllowanceMilliseconds = 1500;
constexpr int kTotalEdits = 200;

class CrashJourneyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The delay written here is the same constant the test reckons with, so the child and the
        // check agree on it.
        ASSERT_TRUE(home.writeDefaults(QVariantMap{{"DisplayedEULA", "2026-05-19"},
                                                   {"Displayed Welcome Project", 1000},
                                                   {"Max Major Version", qint64(hvcore::majorVersion())},
                                                   {"General Auto Save Delay", kAutosaveDelay},
                                                   {"General Open Untitled", false}}));

        location = home.filePath(QStringLiteral("Projects/Crash Test.tavlo"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(location).absolutePath()));
        ASSERT_TRUE(tavlo::journeys::makeProjectPackage(location));
    }

    struct Run {
        // Stays -1 when no "opened" line arrives, which tells a failed opening from a project that
        // opened with 0 figures.
        int openedWith = -1;
        // When each edit was reported, from the start of the run.
        QList<qint64> editTimes;
        // Taken from the same clock as editTimes, so the two can be subtracted. It stays -1 when
        // the run was not killed on purpose.
        qint64 killedAt = -1;
        QStringList problems;
        bool finished = false;
    };

    // Starts the program and kills it `killAfter` ms after it opened the
    // project, or lets it finish when that is negative.
    Run run(int edits, bool openArgument, qint64 killAfter)
    {
        Run result;
        QProcess child;
        child.setProcessEnvironment(home.environment);
        // Standard error is kept out of the parsed stream; a log line mixed in would end up in
        // problems and fail the run.
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{location, QString::number(edits)};
        if (openArgument)
            arguments << QStringLiteral("--open");
        child.start(QStringLiteral(TAVLO_CRASH_CHILD_PATH), arguments);
        if (!child.waitForStarted(tavlo::test::kPatientWaitMilliseconds)) {
            result.problems << QStringLiteral("did not start");
            return result;
        }
        QElapsedTimer clock;
        clock.start();
        qint64 openedAt = -1;
        QByteArray pending;
        // The 5 ms wait bounds how late a line is stamped and how late the kill comes.
        while (child.state() == QProcess::Running) {
            child.waitForReadyRead(5);
            // A read may end in the middle of a line, so the rest is kept: "edi" and then "t 4"
            // with its newline still make one edit.
            pending += child.readAllStandardOutput();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                if (line.startsWith(QStringLiteral("opened "))) {
                    // Skips the seven characters of "opened ", so "opened 12" gives 12.
                    result.openedWith = line.mid(7).toInt();
                    // From here on the kill can happen; a child that has not opened the project is
                    // ended by the patience limit instead.
                    openedAt = clock.elapsed();
                } else if (line.startsWith(QStringLiteral("edit ")))
                    result.editTimes << clock.elapsed();
                else if (line == QStringLiteral("done"))
                    result.finished = true;
                else
                    result.problems << line;
            }
            if (killAfter >= 0 && openedAt >= 0 && clock.elapsed() - openedAt >= killAfter) {
                // Read before the signal goes out, while edits are stamped when their line is
                // read, after they were made. Both make an edit look younger than it was, so the
                // check can be too lenient but not too strict.
                result.killedAt = clock.elapsed();
                ::kill(pid_t(child.processId()), SIGKILL);
                // The old process must be gone before the next run starts on the same package.
                child.waitForFinished(tavlo::test::kPatientWaitMilliseconds);
                break;
            }
            if (clock.elapsed() > tavlo::test::kPatientWaitMilliseconds) {
                result.problems << QStringLiteral("hung");
                child.kill();
                child.waitForFinished(tavlo::test::kPatientWaitMilliseconds);
                break;
            }
        }
        // A killed child cannot exit normally, so the exit status is checked just for runs left to
        // finish.
        if (killAfter < 0) {
            child.waitForFinished(tavlo::test::kPatientWaitMilliseconds);
            if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
                result.problems << QStringLiteral("exit code %1").arg(child.exitCode());
        }
        return result;
    }

    tavlo::test::ProgramHome home;
    QString location;
};

TEST_F(CrashJourneyTest, KilledAtRandomMomentsItLosesNoEditOlderThanTheAutosaveDelay)
{
    // The seed is printed with any failure, so the same series of kill delays can be drawn again.
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);

    int saved = 0;    // edits that must be on disk
    int made = 0;     // edits the program reported
    int runs = 0;
    while (made < kTotalEdits) {
        const bool first = runs == 0;
        const Run result = run(kTotalEdits - made, first, random.bounded(200, 1600));
        ++runs;
        ASSERT_TRUE(result.problems.isEmpty()) << "run " << runs << ": " << result.problems.join(", ").toStdString();
        ASSERT_GE(result.openedWith, 0) << "run " << runs << " did not open the project";
        // An expectation and not an assertion, so the remaining runs still go on and show whether
        // the loss repeats.
        EXPECT_GE(result.openedWith, saved) << "run " << runs << " lost edits older than the autosave delay";
        // Figures on disk now are the edits the earlier runs kept.
        const int base = result.openedWith;
        int safe = 0;
        for (qint64 at : result.editTimes)
            if (result.killedAt - at > qint64(kAutosaveDelay * 1000) + kSaveAllowanceMilliseconds)
                ++safe;
        saved = base + safe;
        // Counted from what was on disk at opening, not from earlier reports. If 55 edits were
        // reported but the next run opens with 40 and reports 10, made is 50 and the following run
        // is asked for 150.
        made = base + int(result.editTimes.size());
    }
    // No edits and no kill: the child has to open the project and quit by itself with exit code 0.
    const Run last = run(0, false, -1);
    std::printf("%d runs, %d killed; %d edits reported, %d kept by the last run, at least %d had to be\n", runs + 1,
                runs, made, last.openedWith, saved);
    EXPECT_TRUE(last.problems.isEmpty()) << last.problems.join(", ").toStdString();
    EXPECT_GE(last.openedWith, saved);
    EXPECT_GE(runs, 3) << "the program was killed at least twice";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(location).absolutePath() + QStringLiteral("/Crash Test.tavloLockfile")))
        << "the clean quit at the end removes the lockfile";
}

} // namespace
