// Lockfiles that follow their package and are never taken from another run,
// every way of ending Tavlo ending it, and launch items that name files.
#include "NothingLostFixture.h"

#include "app/LaunchArguments.h"
#include "controls/ProgressWindow.h"
#include "hvcore/Version.h"
#include "platform/FileSystem.h"
#include "platform/PropertyList.h"
#include "project/ProjectLockfile.h"
#include "support/ProgramHome.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <optional>
#include <unistd.h>

namespace tavlo::journeys {
namespace {

using project::ProjectLockfile;

// A lockfile record is a map that holds the process number as text under this key. The helpers
// below write and compare it in that form, so a record with another number here stands for another
// run.
const QString kProcessKey = QStringLiteral("process");

QString lockfileOf(const QString& location)
{
    return ProjectLockfile::lockfilePathForProjectAtURL(QUrl::fromLocalFile(location));
}

std::optional<QVariantMap> lockfileAt(const QString& location)
{
    return ProjectLockfile::lockfileParametersForProjectAtURL(QUrl::fromLocalFile(location));
}

// What a lockfile holds when another run of this user's program on this
// machine wrote it: the process that started the tests is alive throughout.
QVariantMap anotherLiveRunsLockfile()
{
    QVariantMap record = ProjectLockfile::currentLockfileContents();
    // All else stays as this run would write it, so only the process number tells the two runs
    // apart. It has to be a living process: the record of an ended one may be replaced, as the
    // table of holders further down shows.
    record.insert(kProcessKey, QString::number(qint64(::getppid())));
    return record;
}

bool isHeldByProcess(const QString& location, qint64 process)
{
    const std::optional<QVariantMap> record = lockfileAt(location);
    // No record counts as not held: the optional is tested first, and value() is then not reached.
    // Both sides are compared as text, so process 4711 matches only "4711".
    return record && record->value(kProcessKey).toString() == QString::number(process);
}

// Nothing the program's own launch opens gets in the way of the projects
// a test opens; restored when the test ends.
class QuietLaunchDefaults {
public:
    explicit QuietLaunchDefaults(platform::UserDefaults& defaults)
        : m_defaults(defaults)
    {
        m_defaults.setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        m_defaults.setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }
    ~QuietLaunchDefaults()
    {
        m_defaults.removeObjectForKey(tavlocore::kTXPreferencesGeneralOpenUntitled);
        m_defaults.removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
    }

private:
    platform::UserDefaults& m_defaults;
};

// Another run makes its lockfile while this one loads the package: after
// the opening looked for one and before it makes its own.
class LockfileMadeWhileLoading : public QObject {
public:
    LockfileMadeWhileLoading(QString location, QVariantMap record)
        : m_location(std::move(location))
        , m_record(std::move(record))
    {
    }
    // Takes the result of the write. A test must check it after the opening: while it is false, no
    // other run got in between, and the checks that follow would say nothing about one that did.
    bool made = false;

protected:
    // Installed on the application object, the filter sees an event before the widget it is meant
    // for, and takes the Show of a progress window as the sign that loading is under way. The
    // write happens inside that event, so the lockfile is on disk before the opening goes on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A write that succeeds stops further ones, while a failed write leaves made false and is
        // tried again at the next Show. The cast gives null for other kinds of objects, so their
        // events pass by.
        if (!made && event->type() == QEvent::Show && qobject_cast<controls::ProgressWindow*>(watched))
            made = platform::writePropertyListFile(lockfileOf(m_location), m_record);
        return false;
    }

private:
    QString m_location;
    QVariantMap m_record;
};

// The real program, in a home of its own with the agreement answered as
// given and no Welcome project or What's New in the way.
void startProgram(QProcess& process, const test::ProgramHome& home, const QStringList& arguments,
                  bool agreementAccepted = true)
{
    QVariantMap defaults{{"Displayed Welcome Project", 1000},
                         {"Max Major Version", qint64(hvcore::majorVersion())},
                         {"General Open Untitled", false}};
    if (agreementAccepted)
        defaults.insert(QStringLiteral("DisplayedEULA"), app::kAgreementDate);
    ASSERT_TRUE(home.writeDefaults(defaults));
    process.setProcessEnvironment(home.environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TAVLO_PROGRAM_PATH), arguments);
    // The ASSERT macros return only from this helper, not from the test that calls it. After a
    // failed start the caller goes on, and its own wait for the process fails too.
    ASSERT_TRUE(process.waitForStarted(test::kPatientWaitMilliseconds));
}

std::string identifierOf(const QString& location)
{
    tavlocore::TXError error;
    auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(location, QString(), true, &error);
    const std::string identifier = project ? project->uuid().toStdString() : std::string();
    if (project)
        project->close();
    return identifier;
}

// Reads the program's output until the file is there or the program ends.
bool waitForFile(QProcess& process, const QString& file, QByteArray& output)
{
    // One deadline covers the whole wait, and each round waits at most 50 ms for output before it
    // looks for the file again. Output is gathered in every round and added to what the caller
    // has, ready for a failure message.
    QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
    while (!QFileInfo::exists(file) && process.state() == QProcess::Running && !deadline.hasExpired()) {
        process.waitForReadyRead(50);
        output += process.readAll();
    }
    return QFileInfo::exists(file);
}

// Whether the program ended by itself, normally and with status 0.
bool endsCleanly(QProcess& process, QByteArray& output)
{
    const bool finished = process.waitForFinished(test::kPatientWaitMilliseconds);
    output += process.readAll();
    // A program that hangs is killed and waited for here, so it does not run on into the next
    // case.
    if (!finished) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // Both parts matter when a test sends a signal: a process that the signal kills outright
    // reports CrashExit, so only one that caught it and left with status 0 passes.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST_F(NothingLostTest, LockfileFollowsSaveAsAndAnotherRunIsAskedAboutTheNewPackage)
{
    const QuietLaunchDefaults quiet(defaults());
    launch();
    const QString original = pathOf(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(makeProjectPackage(original));
    project::ProjectDocument* document = openProject(original);
    ASSERT_TRUE(document);
    ASSERT_TRUE(isHeldByProcess(original, ::getpid()));

    const QString renamed = pathOf(QStringLiteral("Plans 2.tavlo"));
    test::AlertResponder::shared().queueChosenPath(renamed);
    ASSERT_TRUE(choose(QStringLiteral("saveDocumentAs:")));
    ASSERT_EQ(document->fileURL().toLocalFile(), renamed);
    EXPECT_TRUE(isHeldByProcess(renamed, ::getpid())) << "the open project is the new package";
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(original))) << "the old package is nobody's open project";

    // The old package opens as any closed one does: nothing to ask about.
    project::ProjectDocument* old = openProject(original);
    ASSERT_TRUE(old);
    EXPECT_NE(old, document);
    EXPECT_FALSE(old->isReadOnly());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());

    // A second run is asked about the new package, and its question, shown
    // in its picture, ends with it without taking the lockfile.
    test::ProgramHome home;
    ASSERT_TRUE(home.isValid());
    const QString picture = home.filePath(QStringLiteral("first-window.png"));
    QProcess second;
    // The second run is a real process with its own home, and this test's process is the live
    // holder named in the lockfile. Had the second run taken over, the record would name its
    // process and the last check would fail.
    startProgram(second, home, {QStringLiteral("--screenshot"), picture, renamed});
    QByteArray output;
    ASSERT_TRUE(endsCleanly(second, output)) << output.constData();
    EXPECT_TRUE(QFileInfo(picture).size() > 0) << output.constData();
    EXPECT_TRUE(isHeldByProcess(renamed, ::getpid())) << output.constData();
}

TEST_F(NothingLostTest, LockfileIsNotWrittenForASavedCopy)
{
    const QuietLaunchDefaults quiet(defaults());
    launch();
    const QString original = pathOf(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(makeProjectPackage(original));
    project::ProjectDocument* document = openProject(original);
    ASSERT_TRUE(document);

    const QString copy = pathOf(QStringLiteral("Plans copy.tavlo"));
    test::AlertResponder::shared().queueChosenPath(copy);
    ASSERT_TRUE(choose(QStringLiteral("saveDocumentTo:")));
    // A package is a folder, hence isDir(). Without this check a copy that was never written would
    // have no lockfile either, and the next line would pass for the wrong reason.
    ASSERT_TRUE(QFileInfo(copy).isDir()) << "the copy was written";
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(copy)));
    EXPECT_EQ(document->fileURL().toLocalFile(), original);
    EXPECT_TRUE(isHeldByProcess(original, ::getpid()));
}

TEST_F(NothingLostTest, LockfileOnlyThisRunsOwnIsReplacedOrRemoved)
{
    const QString location = pathOf(QStringLiteral("Shared.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    const QUrl package = QUrl::fromLocalFile(location);
    const auto withProcess = [](qint64 process) {
        QVariantMap record = ProjectLockfile::currentLockfileContents();
        record.insert(kProcessKey, QString::number(process));
        return record;
    };
    // Keeps this run's process number and changes only the user, so a matching number alone must
    // not make a lockfile this run's own.
    QVariantMap otherUser = ProjectLockfile::currentLockfileContents();
    otherUser.insert(QStringLiteral("user"), QStringLiteral("someone else"));
    // The flag created says whether createLockfileForProjectAtURL may write over that holder's
    // record. It may for this run and for a run that has ended; a living run and another user keep
    // theirs.
    const struct {
        const char* holder;
        QVariantMap record;
        bool created;
    } cases[] = {
        {"this run", ProjectLockfile::currentLockfileContents(), true},
        {"another live run", anotherLiveRunsLockfile(), false},
        {"a run that has ended", withProcess(test::endedProcessIdentifier()), true},
        {"another user", otherUser, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        ASSERT_TRUE(platform::writePropertyListFile(lockfileOf(location), c.record));
        EXPECT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package) == ProjectLockfile::CreateResult::Created,
                  c.created);
        const std::optional<QVariantMap> afterCreate = lockfileAt(location);
        ASSERT_TRUE(afterCreate);
        // The record on disk is this run's exactly when the creation was allowed. For the other
        // user this is the telling check, as the process number compared next is this run's own in
        // that record.
        EXPECT_EQ(ProjectLockfile::isLockfileOfThisRun(*afterCreate), c.created);
        if (!c.created)
            EXPECT_EQ(afterCreate->value(kProcessKey).toString().toStdString(),
                      c.record.value(kProcessKey).toString().toStdString())
                << "kept as it was";

        // Written afresh, because a successful creation has replaced the record and the removal
        // has to meet the case's own holder.
        ASSERT_TRUE(platform::writePropertyListFile(lockfileOf(location), c.record));
        ProjectLockfile::removeLockfileForProjectAtURL(package);
        // The expectation comes from the record and not from created, as the two differ for a run
        // that has ended: its lockfile may be replaced by a new one, yet a removal leaves it
        // alone.
        EXPECT_EQ(QFileInfo::exists(lockfileOf(location)), !ProjectLockfile::isLockfileOfThisRun(c.record))
            << "only this run's own goes";
    }
    QFile::remove(lockfileOf(location));
}

TEST_F(NothingLostTest, LockfileMadeByAnotherRunWhileOpeningIsAskedAbout)
{
    const QuietLaunchDefaults quiet(defaults());
    launch();
    const QString location = pathOf(QStringLiteral("Shared.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    LockfileMadeWhileLoading otherRun(location, anotherLiveRunsLockfile());
    qApp->installEventFilter(&otherRun);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn); // Read Only
    project::ProjectDocument* document = openProject(location);
    qApp->removeEventFilter(&otherRun);
    ASSERT_TRUE(otherRun.made) << "the opening showed no progress while loading";
    ASSERT_TRUE(document);

    // Exactly one alert: there was no lockfile to ask about before loading, so the question has to
    // come from the attempt to make one afterwards.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Project Already Open"));
    EXPECT_TRUE(document->isReadOnly());
    EXPECT_TRUE(isHeldByProcess(location, ::getppid()));
    QFile::remove(lockfileOf(location));
}

TEST_F(NothingLostTest, LockfileTakenOverByAnotherRunStaysWhenTheWindowCloses)
{
    const QuietLaunchDefaults quiet(defaults());
    launch();
    const QString location = pathOf(QStringLiteral("Shared.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    ASSERT_TRUE(openProject(location));
    ASSERT_TRUE(isHeldByProcess(location, ::getpid()));
    // The other run's user chose Full Access over this run's lockfile.
    ASSERT_TRUE(platform::writePropertyListFile(lockfileOf(location), anotherLiveRunsLockfile()));

    QTest::keyClick(frontController()->window(), Qt::Key_W, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(projects().isEmpty());
    EXPECT_TRUE(isHeldByProcess(location, ::getppid()));
    QFile::remove(lockfileOf(location));
}

// A signal while the program waits for an answer, or while it works, ends
// it through the quit sequence: status 0, and no lockfile of its own left.
TEST_F(NothingLostTest, QuitBySignalEndsTavloAtEveryMomentOfTheRun)
{
    const QString location = pathOf(QStringLiteral("Shared.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    // Each row is a moment at which the signal arrives. At the agreement no project is open yet,
    // so no lockfile is expected; the second row plants another run's, and the third waits for the
    // program's own.
    const struct {
        const char* moment;
        bool agreementAccepted;
        bool heldByAnotherRun;
        int signal;
    } cases[] = {
        {"the agreement", false, false, SIGTERM},
        {"around the lockfile question", true, true, SIGINT},
        {"an open project", true, false, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        // The row before can leave a lockfile behind: the second one keeps the other run's on
        // purpose. Left there, it would end the third row's wait at once, before the program had
        // made its own.
        QFile::remove(lockfileOf(location));
        if (c.heldByAnotherRun)
            ASSERT_TRUE(platform::writePropertyListFile(lockfileOf(location), anotherLiveRunsLockfile()));
        // A new home for each row keeps defaults and the instance file apart, so the file waited
        // for below is made by this very process.
        test::ProgramHome home;
        ASSERT_TRUE(home.isValid());
        QProcess tavlo;
        startProgram(tavlo, home, {location}, c.agreementAccepted);
        QByteArray output;
        // Signals are caught once the program answers later launches; an
        // open project has its lockfile.
        ASSERT_TRUE(waitForFile(tavlo, home.folder("XDG_RUNTIME_DIR") + QStringLiteral("/tavlo/instance"), output))
            << output.constData();
        // Only in this case will the program make a lockfile of its own; in the other rows the
        // wait would run out or find the other run's file.
        if (c.agreementAccepted && !c.heldByAnotherRun)
            ASSERT_TRUE(waitForFile(tavlo, lockfileOf(location), output)) << output.constData();

        ASSERT_EQ(::kill(pid_t(tavlo.processId()), c.signal), 0);
        EXPECT_TRUE(endsCleanly(tavlo, output)) << output.constData();
        if (c.heldByAnotherRun)
            EXPECT_TRUE(isHeldByProcess(location, ::getppid())) << "the other run's lockfile stays";
        else
            EXPECT_FALSE(QFileInfo::exists(lockfileOf(location)));
    }
    QFile::remove(lockfileOf(location));
}

// Headless `make run` takes a picture of the first window and quits: also
// when that window is an alert of the launch, asked before the event loop
// runs.
TEST_F(NothingLostTest, QuitAfterTheScreenshotOfALaunchAlert)
{
    const QString locked = pathOf(QStringLiteral("Locked.tavlo"));
    const QString twin = pathOf(QStringLiteral("Twin.tavlo"));
    ASSERT_TRUE(makeProjectPackage(locked));
    ASSERT_TRUE(makeProjectPackage(twin));
    const QString twinCopy = pathOf(QStringLiteral("Twin copy.tavlo"));
    QString copyError;
    // The copy carries the identifier of its original, which is what raises the question about
    // duplicates and what the comparison at the end relies on.
    ASSERT_TRUE(platform::FileSystem::copyItem(twin, twinCopy, &copyError)) << copyError.toStdString();
    // This test's process is another live run that has it open.
    ASSERT_TRUE(platform::writePropertyListFile(lockfileOf(locked), ProjectLockfile::currentLockfileContents()));

    const struct {
        const char* alert;
        QStringList items;
    } cases[] = {
        {"Project Already Open", {locked}},
        {"Cannot Open Item", {pathOf(QStringLiteral("Missing.tavlo"))}},
        {"Duplicate Project Identifiers", {twin, twinCopy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        test::ProgramHome home;
        ASSERT_TRUE(home.isValid());
        const QString picture = home.filePath(QStringLiteral("first-window.png"));
        QProcess tavlo;
        startProgram(tavlo, home, QStringList{QStringLiteral("--screenshot"), picture} + c.items);
        QByteArray output;
        EXPECT_TRUE(endsCleanly(tavlo, output)) << output.constData();
        EXPECT_TRUE(QFileInfo(picture).size() > 0) << output.constData();
    }
    EXPECT_TRUE(isHeldByProcess(locked, ::getpid())) << "the question was dismissed, not answered";
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(twin)));
    EXPECT_FALSE(QFileInfo::exists(lockfileOf(twinCopy)));
    EXPECT_EQ(identifierOf(twin), identifierOf(twinCopy)) << "a dismissed question resets no identifier";
    QFile::remove(lockfileOf(locked));
}

TEST_F(NothingLostTest, LaunchItemsAreFilesUnlessTheyAreLinksTavloOpens)
{
    // Only this file is made. The items foo:bar and notes/Plan.tavlo name nothing on disk and are
    // still expected as files, so a missing file does not turn an item into a link.
    ASSERT_TRUE(makeProjectPackage(pathOf(QStringLiteral("plan:2025.tavlo"))));
    const QString here = folder.path();
    // The schemes tavlo, http, https and mailto stay links as typed, while "foo" and "plan" before
    // a colon are part of a file name, which is resolved against the folder. A relative file: item
    // is resolved too: file:notes/Plan.tavlo becomes notes/Plan.tavlo inside the test's folder.
    const struct {
        const char* item;
        QUrl url;
    } cases[] = {
        {"plan:2025.tavlo", QUrl::fromLocalFile(pathOf(QStringLiteral("plan:2025.tavlo")))},
        {"foo:bar", QUrl::fromLocalFile(pathOf(QStringLiteral("foo:bar")))},
        {"tavlo://project/x", QUrl(QStringLiteral("tavlo://project/x"))},
        {"https://example.com/a", QUrl(QStringLiteral("https://example.com/a"))},
        {"http://example.com/a", QUrl(QStringLiteral("http://example.com/a"))},
        {"mailto:ann@example.com", QUrl(QStringLiteral("mailto:ann@example.com"))},
        {"file:notes/Plan.tavlo", QUrl::fromLocalFile(pathOf(QStringLiteral("notes/Plan.tavlo")))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::urlForArgument(QString::fromUtf8(c.item), here).toString().toStdString(),
                  c.url.toString().toStdString())
            << c.item;
    EXPECT_FALSE(app::isAbsoluteURLText(QStringLiteral("foo:bar")));
}

TEST_F(NothingLostTest, LaunchItemNamingAFileWithAColonOpensThatFile)
{
    const QuietLaunchDefaults quiet(defaults());
    const QString location = pathOf(QStringLiteral("plan:2025.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    // Queued before launch(), because the alert about the missing item comes up while the launch
    // opens its items.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    launch({app::urlForArgument(QStringLiteral("plan:2025.tavlo"), folder.path()),
            app::urlForArgument(QStringLiteral("foo:bar"), folder.path())});

    ASSERT_EQ(projects().size(), 1);
    EXPECT_EQ(projects().first()->fileURL().toLocalFile(), location);
    // What names no file and no link Tavlo opens is a file that is missing.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& told = test::AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(told.messageText, QStringLiteral("Cannot Open Item"));
    EXPECT_TRUE(told.informativeText.startsWith(QStringLiteral("Tavlo cannot find")));
    EXPECT_TRUE(told.informativeText.contains(QStringLiteral("foo:bar"))) << told.informativeText.toStdString();
}

} // namespace
} // namespace tavlo::journeys
