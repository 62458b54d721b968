/*
 * Exercises the lockfile beside a project package, which records the user and machine that have
 * the project open. Tests write a lockfile by hand or let the class create it, then check the
 * returned result and the bytes left on disk. Ownership decides the outcome: our own or an
 * unreadable lockfile may be replaced, while another user's or machine's stays unless it is taken
 * over. A hook that runs just before the atomic rename makes races and failed writes repeatable.
 */
#include "project/ProjectLockfile.h"

#include "hvcore/HVSystem.h"
#include "hvcore/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"
#include "support/FolderFixture.h"
#include "support/ProgramHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using project::ProjectLockfile;
using CreateResult = ProjectLockfile::CreateResult;
using TakeOverResult = ProjectLockfile::TakeOverResult;

namespace {

// Builds a lockfile with user, machine and date but no process or boot entry, so it can also stand
// for our own record without run information. The date is free text here.
QByteArray lockfileData(const QString& user, const QString& machine, const QString& date)
{
    return platform::dataFromPropertyList(QVariantMap{{"user", user}, {"machine", machine}, {"date", date}});
}

class ProjectLockfileTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir().mkpath(path("Plan.tavlo")));
    }
    // The hook is set through a free function and not through the fixture, so it would stay in
    // force for later tests. Clearing it here also covers a test that a failed assertion ended
    // early.
    void TearDown() override { platform::setAtomicWriteBeforeRenameHook({}); }

    QUrl package() const { return QUrl::fromLocalFile(path("Plan.tavlo")); }
    // Written out by hand, so the tests do not rely on the path function they are checking.
    QString lockfile() const { return path("Plan.tavloLockfile"); }
    // Hidden and system entries are included so that temporary files with a leading dot, or
    // special files such as pipes, cannot go unnoticed.
    QStringList folderEntries() const
    {
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// The last extension is replaced and earlier dots are kept: x.y.tavlo becomes x.y.tavloLockfile,
// and the dot in folder b.c plays no part. A trailing slash is ignored, and a name without an
// extension simply gains one.
TEST(ProjectLockfilePathTest, NamedAfterThePackageInTheSameFolder)
{
    const struct {
        const char* package;
        const char* lockfile;
    } cases[] = {
        {"/a/My Project.tavlo", "/a/My Project.tavloLockfile"},
        {"/a/My Project.tavlo/", "/a/My Project.tavloLockfile"},
        {"/a/b.c/x.y.tavlo", "/a/b.c/x.y.tavloLockfile"},
        {"/a/NoExtension", "/a/NoExtension.tavloLockfile"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectLockfile::lockfilePathForProjectAtURL(QUrl::fromLocalFile(c.package)), c.lockfile)
            << c.package;
}

TEST_F(ProjectLockfileTest, CreatedLockfileRoundTripsAsOurs)
{
    // No lockfile yet, so there is no record. This also shows that the folder starts out clean.
    EXPECT_FALSE(ProjectLockfile::lockfileParametersForProjectAtURL(package()));
    ASSERT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::Created);

    const QByteArray data = read(lockfile());
    EXPECT_TRUE(data.startsWith("<?xml")) << data.constData();
    const QVariantMap written = platform::propertyListFromData(data).toMap();
    // A QVariantMap keeps its keys sorted, so the expected list has to be in alphabetical order.
    EXPECT_EQ(written.keys(), (QStringList{"boot", "date", "machine", "process", "user"}));
    EXPECT_EQ(written.value("user").toString(), hvcore::HVSystem::userShortName());
    EXPECT_EQ(written.value("machine").toString(), hvcore::HVSystem::computerSharingName());
    EXPECT_TRUE(hvcore::containsText(written.value("date").toString()));

    const auto record = ProjectLockfile::lockfileParametersForProjectAtURL(package());
    ASSERT_TRUE(record);
    // The path is not among the keys stored in the file. It is added when the record is read, so
    // it follows the project if the folder moves.
    EXPECT_EQ(record->value("path").toString(), path("Plan.tavlo"));
    EXPECT_EQ(record->value("user"), written.value("user"));
    EXPECT_TRUE(ProjectLockfile::isLockfileOfCurrentUser(*record));
    // Only the lockfile is left: no temporary file beside it.
    EXPECT_EQ(folderEntries(), (QStringList{"Plan.tavlo", "Plan.tavloLockfile"}));
}

// The function takes only the time, so the locale has to come from the application default, which
// the test sets for each case.
TEST(ProjectLockfileDateTest, MediumDateAndShortTimeOfTheLocale)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(15, 7));
    const struct {
        QLocale locale;
        const char* expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Mar 4, 2026, 3:07 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "4. M\u00e4rz 2026, 15:07"},
    };
    // Only EXPECT is used inside the loop, so a failed case still reaches the line that sets the
    // default locale back to C.
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(ProjectLockfile::lockfileDateString(when), QString::fromUtf8(c.expected)) << c.locale.name().toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(ProjectLockfileTest, OurOwnOlderLockfileIsReplaced)
{
    // The user and machine match ours, and that is enough for replacement. The record has no
    // process entry, so nothing tells whether its run has ended.
    write(lockfile(), lockfileData(hvcore::HVSystem::userShortName(), hvcore::HVSystem::computerSharingName(), "long ago"));
    ASSERT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::Created);
    const auto record = ProjectLockfile::lockfileParametersForProjectAtURL(package());
    ASSERT_TRUE(record);
    // A result of Created alone would not prove a rewrite; the changed date does.
    EXPECT_NE(record->value("date").toString(), "long ago");
}

// User and machine must both match for a lockfile to be ours, and each case breaks one of them. An
// empty user name counts as somebody else, not as unowned.
TEST_F(ProjectLockfileTest, LockfileOfAnotherUserOrMachineIsHonouredAndKept)
{
    const QString me = hvcore::HVSystem::userShortName();
    const QString here = hvcore::HVSystem::computerSharingName();
    const struct {
        const char* name;
        QString user;
        QString machine;
    } cases[] = {
        {"other user", me + "-other", here},
        {"other machine", me, here + "-other"},
        {"empty user", "", here},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray foreign = lockfileData(c.user, c.machine, "Jan 2, 2026, 9:41 AM");
        write(lockfile(), foreign);

        const auto record = ProjectLockfile::lockfileParametersForProjectAtURL(package());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->value("user").toString(), c.user);
        EXPECT_EQ(record->value("machine").toString(), c.machine);
        EXPECT_FALSE(ProjectLockfile::isLockfileOfCurrentUser(*record));

        // Creating does not wait or overwrite; it reports the holder.
        EXPECT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::HeldByOther);
        // Removal returns true although the file stays. True therefore does not mean that the
        // lockfile is gone, which is why the bytes are compared next.
        EXPECT_TRUE(ProjectLockfile::removeLockfileForProjectAtURL(package()));
        EXPECT_EQ(read(lockfile()), foreign);
    }
}

// Abandoned means that the record is ours and its run can be shown to have ended. Where the record
// leaves that in doubt, it does not count as abandoned.
TEST(ProjectLockfileAbandonTest, OnlyOurOwnLockfileOfARunThatEndedIsAbandoned)
{
    const QVariantMap ours = ProjectLockfile::currentLockfileContents();
    ASSERT_FALSE(ours.value("process").toString().isEmpty());
    // Copies our record and applies the changes. A valid value replaces the entry and an invalid
    // QVariant removes it, which is how the case without a process is made.
    const auto with = [&ours](std::initializer_list<std::pair<const char*, QVariant>> changes) {
        QVariantMap record = ours;
        for (const auto& [key, value] : changes) {
            if (value.isValid())
                record.insert(QString::fromLatin1(key), value);
            else
                record.remove(QString::fromLatin1(key));
        }
        return record;
    };
    // A number that belonged to a process which has already ended.
    const QString ended = QString::number(tavlo::test::endedProcessIdentifier());
    // The parent process serves as a run that is still alive but is not this one. With boot set to
    // "0000" the same live number counts as abandoned, since it was recorded under another boot.
    // The number "twelve" cannot be checked and so counts as not abandoned. An ended process does
    // not help when the user or machine differs.
    const struct {
        const char* name;
        QVariantMap record;
        bool abandoned;
    } cases[] = {
        {"this run", ours, false},
        {"a run that ended", with({{"process", ended}}), true},
        {"a run that still runs", with({{"process", QString::number(qint64(::getppid()))}}), false},
        {"a run before the last restart", with({{"process", QString::number(qint64(::getppid()))}, {"boot", "0000"}}),
         true},
        {"an older version's, without a process", with({{"process", QVariant()}, {"boot", QVariant()}}), false},
        {"a damaged process number", with({{"process", "twelve"}}), false},
        {"another user's", with({{"process", ended}, {"user", ours.value("user").toString() + "-other"}}), false},
        {"another machine's", with({{"process", ended}, {"machine", ours.value("machine").toString() + "-other"}}),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectLockfile::isAbandonedLockfileOfCurrentUser(c.record), c.abandoned) << c.name;
}

TEST_F(ProjectLockfileTest, RemovalTakesOnlyOurOwnLockfile)
{
    // Having nothing to remove is a success, so closing a project needs no check for the lockfile
    // first.
    EXPECT_TRUE(ProjectLockfile::removeLockfileForProjectAtURL(package()));

    ASSERT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::Created);
    EXPECT_TRUE(ProjectLockfile::removeLockfileForProjectAtURL(package()));
    EXPECT_FALSE(QFileInfo::exists(lockfile()));

    // Someone took the project over while it was open here.
    const QByteArray theirs = lockfileData("someone-else", "their-machine", "today");
    write(lockfile(), theirs);
    // The result is left unchecked, because what matters is that the other user's bytes are still
    // there.
    ProjectLockfile::removeLockfileForProjectAtURL(package());
    EXPECT_EQ(read(lockfile()), theirs);
}

TEST_F(ProjectLockfileTest, TakeOverRemovesTheLockfileThatWasShown)
{
    write(lockfile(), lockfileData("someone-else", "their-machine", "today"));
    const auto record = ProjectLockfile::lockfileParametersForProjectAtURL(package());
    ASSERT_TRUE(record);

    // The record passed in is the one that was read before. It states which lockfile the caller
    // agreed to remove.
    EXPECT_EQ(ProjectLockfile::takeOverLockfileForProjectAtURL(package(), *record), TakeOverResult::TakenOver);
    EXPECT_FALSE(QFileInfo::exists(lockfile()));
    // The file is already gone, and that counts as taken over too: nobody holds the project any
    // more.
    EXPECT_EQ(ProjectLockfile::takeOverLockfileForProjectAtURL(package(), *record), TakeOverResult::TakenOver);

    // Taking over only clears the way. Our own lockfile needs this separate call, which can still
    // lose to another opener.
    ASSERT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::Created);
    const auto ours = ProjectLockfile::lockfileParametersForProjectAtURL(package());
    ASSERT_TRUE(ours);
    EXPECT_TRUE(ProjectLockfile::isLockfileOfCurrentUser(*ours));
}

// Between reading the record and taking over, another user may have replaced the lockfile. The
// record passed in no longer matches the file, so consent given for "first" must not remove the
// lockfile of "second".
TEST_F(ProjectLockfileTest, TakeOverKeepsALockfileThatChangedHands)
{
    write(lockfile(), lockfileData("first", "machine-a", "today"));
    const auto record = ProjectLockfile::lockfileParametersForProjectAtURL(package());
    ASSERT_TRUE(record);

    const QByteArray newer = lockfileData("second", "machine-b", "today");
    write(lockfile(), newer);
    EXPECT_EQ(ProjectLockfile::takeOverLockfileForProjectAtURL(package(), *record), TakeOverResult::ChangedHands);
    EXPECT_EQ(read(lockfile()), newer);
}

TEST_F(ProjectLockfileTest, OpenerThatCreatesFirstWinsTheRace)
{
    const QByteArray winner = lockfileData("racer", "other-machine", "now");
    const QString target = lockfile();
    // Runs after our data has been prepared and before it is moved into place, so the rival
    // lockfile appears at the latest possible moment. A check made only at the start would miss
    // it. Returning true lets the write go on.
    platform::setAtomicWriteBeforeRenameHook([&](const QString&) {
        QFile out(target);
        if (out.open(QIODevice::WriteOnly))
            out.write(winner);
        return true;
    });
    EXPECT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::HeldByOther);
    // The hook refers to locals of this test, so it is cleared as soon as the call is over.
    platform::setAtomicWriteBeforeRenameHook({});
    EXPECT_EQ(read(lockfile()), winner);
    // The loser also has to clean up: its temporary file must not remain beside the winner's
    // lockfile.
    EXPECT_EQ(folderEntries(), (QStringList{"Plan.tavlo", "Plan.tavloLockfile"}));
}

// A file that yields no usable record names no holder, so it must not lock anyone out. Reading
// gives nothing and creating replaces it.
TEST_F(ProjectLockfileTest, DamagedLockfileCountsAsNoneAndIsReplaced)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"not a property list", [](const QString& p) { write(p, "user=someone"); }},
        {"empty file", [](const QString& p) { write(p, ""); }},
        {"array", [](const QString& p) { write(p, platform::dataFromPropertyList(QVariantList{"a"})); }},
        {"too large",
         [](const QString& p) {
             // A valid property list, refused for its size: the user name alone has 70000
             // characters.
             write(p, platform::dataFromPropertyList(QVariantMap{{"user", QString(70000, QLatin1Char('x'))}}));
         }},
        {"link to an endless file", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }},
        {"pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
    };
    // The link and the pipe would make a plain read run without end or wait for a writer, so these
    // cases also check that reading returns at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends with a lockfile of ours, and neither a link nor a pipe can be made where
        // a file exists. Removing a link takes the link itself and not its target.
        QFile::remove(lockfile());
        // An ASSERT inside one of these lambdas ends just the lambda; the loop goes on with the
        // checks below.
        c.make(lockfile());

        // Read before creating, since the create call replaces the damaged file with a good one.
        EXPECT_FALSE(ProjectLockfile::lockfileParametersForProjectAtURL(package()));
        EXPECT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::Created);
        const auto record = ProjectLockfile::lockfileParametersForProjectAtURL(package());
        ASSERT_TRUE(record);
        EXPECT_TRUE(ProjectLockfile::isLockfileOfCurrentUser(*record));
    }
}

TEST_F(ProjectLockfileTest, FailedWriteLeavesNoLockfile)
{
    // Returning false from the hook makes the write fail just before the rename, when the
    // temporary file is already written.
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    EXPECT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::Failed);
    // Neither a lockfile nor a temporary file may be left, so the package is the sole entry.
    EXPECT_EQ(folderEntries(), QStringList{"Plan.tavlo"});

    // A failed replacement keeps the lockfile that was there.
    platform::setAtomicWriteBeforeRenameHook({});
    const QByteArray old = lockfileData(hvcore::HVSystem::userShortName(), hvcore::HVSystem::computerSharingName(), "old");
    write(lockfile(), old);
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    // The old lockfile is ours and could be replaced, so the result is Failed and not HeldByOther.
    // It must not be deleted ahead of the rename, or a failure here would leave the project
    // without one.
    EXPECT_EQ(ProjectLockfile::createLockfileForProjectAtURL(package()), CreateResult::Failed);
    EXPECT_EQ(read(lockfile()), old);
}

} // namespace
