#include "hvcore/Version.h"
#include "platform/PropertyList.h"
#include "support/EventLoopWait.h"
#include "support/ProgramHome.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Starts the real program in a home of its own and quits it the way a
// second launch does.
class TavloProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The agreement was accepted at an earlier launch.
        // What's New was seen too: its window would wait for the user.
        ASSERT_TRUE(home.writeDefaults(QVariantMap{{"DisplayedEULA", "2026-05-19"},
                                                   {"Max Major Version", qint64(hvcore::majorVersion())}}));
    }

    QString folder(const char* name) const { return home.folder(name); }

    void start(QProcess& process, const QStringList& arguments, const QString& workingFolder = QString())
    {
        process.setProcessEnvironment(home.environment);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(TAVLO_PROGRAM_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted(tavlo::test::kPatientWaitMilliseconds));
    }

    static void makePackage(const QString& location)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(location).absolutePath()));
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
        project->setUseLockfile(1);
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error));
        project->close();
    }

    // Reads the program's output until the file appears or the program ends.
    static bool waitForFile(QProcess& process, const QString& file, QByteArray& output)
    {
        QDeadlineTimer deadline(tavlo::test::kPatientWaitMilliseconds);
        while (!QFileInfo::exists(file) && process.state() == QProcess::Running && !deadline.hasExpired()) {
            process.waitForReadyRead(100);
            output += process.readAll();
        }
        return QFileInfo::exists(file);
    }

    // Asks the running program to quit as a later launch does, and waits for it to end.
    void quit(QProcess& tavlo)
    {
        QProcess quitter;
        start(quitter, {QStringLiteral("--quit")});
        ASSERT_TRUE(quitter.waitForFinished(tavlo::test::kPatientWaitMilliseconds));
        EXPECT_EQ(quitter.exitCode(), 0) << quitter.readAll().constData();
        ASSERT_TRUE(tavlo.waitForFinished(tavlo::test::kPatientWaitMilliseconds)) << "the program did not end";
        EXPECT_EQ(tavlo.exitStatus(), QProcess::NormalExit);
    }

    tavlo::test::ProgramHome home;
};

TEST_F(TavloProgramTest, LaunchesAndQuitsThroughTheQuitSequence)
{
    // A first launch of this major version, whose What's New page is asked
    // of this machine only; the quit ends its window if it comes up.
    ASSERT_TRUE(home.writeDefaults(
        QVariantMap{{"DisplayedEULA", "2026-05-19"}, {"Quenfar Secure Home URL", "https://127.0.0.1:9/"}}));
    QProcess tavlo;
    start(tavlo, {});
    QByteArray output;
    while (!output.contains("[Launch] Finished launching") && tavlo.state() == QProcess::Running
           && tavlo.waitForReadyRead(tavlo::test::kPatientWaitMilliseconds))
        output += tavlo.readAll();
    ASSERT_TRUE(output.contains("[Launch] Finished launching")) << output.constData();

    QProcess quitter;
    start(quitter, {QStringLiteral("--quit")});
    ASSERT_TRUE(quitter.waitForFinished(tavlo::test::kPatientWaitMilliseconds));
    EXPECT_EQ(quitter.exitCode(), 0) << quitter.readAll().constData();

    ASSERT_TRUE(tavlo.waitForFinished(tavlo::test::kPatientWaitMilliseconds));
    output += tavlo.readAll();
    EXPECT_EQ(tavlo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tavlo.exitCode(), 0) << output.constData();

    const QString support = folder("XDG_DATA_HOME") + QStringLiteral("/Tavlo");
    EXPECT_TRUE(QFileInfo(support).isDir());
    const QVariantMap settings = platform::readPropertyListFile(support + QStringLiteral("/Settings.plist")).toMap();
    EXPECT_FALSE(settings.value(QStringLiteral("Installation UUID")).toString().isEmpty());
    EXPECT_TRUE(QFileInfo(support + QStringLiteral("/Untitled Projects")).isDir());
    EXPECT_TRUE(QFileInfo(folder("XDG_CACHE_HOME") + QStringLiteral("/Tavlo/Resources/Info.plist")).isFile());
    const QVariantMap defaults =
        platform::readPropertyListFile(folder("XDG_CONFIG_HOME") + QStringLiteral("/Tavlo/Defaults.plist")).toMap();
    EXPECT_EQ(defaults.value(QStringLiteral("Max Major Version")).toLongLong(), 1) << "the quit went through terminate";
    EXPECT_FALSE(QFileInfo::exists(folder("XDG_RUNTIME_DIR") + QStringLiteral("/tavlo/instance")));
}

// A project that uses a lockfile and is opened with full access has it
// beside its package.
TEST_F(TavloProgramTest, OpensTheProjectsOfItsOwnAndOfALaterLaunch)
{
    const QString first = home.filePath(QStringLiteral("Projects/First.tavlo"));
    const QString second = home.filePath(QStringLiteral("Elsewhere/Notes/Second.tavlo"));
    makePackage(first);
    makePackage(second);

    QProcess tavlo;
    start(tavlo, {first});
    QByteArray output;
    ASSERT_TRUE(waitForFile(tavlo, home.filePath(QStringLiteral("Projects/First.tavloLockfile")), output))
        << output.constData();

    // The path means something only in the later launch's working folder.
    QProcess later;
    start(later, {QStringLiteral("Notes/Second.tavlo")}, home.filePath(QStringLiteral("Elsewhere")));
    ASSERT_TRUE(later.waitForFinished(tavlo::test::kPatientWaitMilliseconds));
    EXPECT_EQ(later.exitCode(), 0) << later.readAll().constData();
    EXPECT_TRUE(waitForFile(tavlo, home.filePath(QStringLiteral("Elsewhere/Notes/Second.tavloLockfile")), output))
        << output.constData();

    quit(tavlo);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Projects/First.tavloLockfile"))));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Elsewhere/Notes/Second.tavloLockfile"))));

    // The next launch reopens both without asking: a question would keep
    // the lockfiles from being written.
    QProcess again;
    start(again, {});
    EXPECT_TRUE(waitForFile(again, home.filePath(QStringLiteral("Projects/First.tavloLockfile")), output))
        << output.constData();
    EXPECT_TRUE(waitForFile(again, home.filePath(QStringLiteral("Elsewhere/Notes/Second.tavloLockfile")), output))
        << output.constData();
    quit(again);
}

// A quit from outside while a launch alert waits for an answer ends the
// program instead of leaving it running for ever.
TEST_F(TavloProgramTest, AQuitDuringALaunchAlertEndsTheProgram)
{
    const QString project = home.filePath(QStringLiteral("Projects/Shared.tavlo"));
    makePackage(project);
    const struct {
        const char* name;
        bool agreementAccepted;
    } cases[] = {{"agreement alert", false}, {"lockfile question", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap defaults{{"Displayed Welcome Project", 1000}, {"Max Major Version", qint64(hvcore::majorVersion())}};
        if (c.agreementAccepted)
            defaults.insert(QStringLiteral("DisplayedEULA"), QStringLiteral("2026-05-19"));
        ASSERT_TRUE(home.writeDefaults(defaults));
        // Someone else has the project open.
        ASSERT_TRUE(platform::writePropertyListFile(
            home.filePath(QStringLiteral("Projects/Shared.tavloLockfile")),
            QVariantMap{{"user", "someone else"}, {"machine", "another machine"}, {"date", "yesterday"}}));

        QProcess tavlo;
        start(tavlo, {project});
        QByteArray output;
        // The instance socket is up before the first alert.
        ASSERT_TRUE(waitForFile(tavlo, folder("XDG_RUNTIME_DIR") + QStringLiteral("/tavlo/instance"), output))
            << output.constData();
        QThread::msleep(1500);
        ASSERT_EQ(tavlo.state(), QProcess::Running) << output.constData();
        quit(tavlo);
        EXPECT_EQ(tavlo.exitCode(), 0) << output.constData();
    }
}

TEST_F(TavloProgramTest, QuitWithoutARunningInstanceSaysSo)
{
    QProcess quitter;
    start(quitter, {QStringLiteral("--quit")});
    ASSERT_TRUE(quitter.waitForFinished(tavlo::test::kPatientWaitMilliseconds));
    EXPECT_EQ(quitter.exitCode(), 1);
}

} // namespace
