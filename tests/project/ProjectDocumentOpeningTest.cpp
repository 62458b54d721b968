/*
 * Opens project packages prepared in many states and checks the outcome: success or error code,
 * alerts shown, read-only flag, lockfile on disk and backup. A table drives most of it: prepare()
 * builds the package for a situation, the scripted answers are queued in AlertResponder, the open
 * runs, and the recorded alerts are compared with the script. Further tests cover the Open
 * command, an upgrade whose archive fails, a read on a worker thread and the migration of brief
 * documents. The alert responder, the atomic-write hook, the upgrade archiver and the log sink are
 * shared by the whole process, so answers and hooks must be set before the open and cleared
 * afterwards.
 */
#include "project/ProjectDocument.h"

#include "canvas/brief/Brief.h"
#include "controls/text/rtf/RtfReader.h"
#include "platform/AtomicFile.h"
#include "platform/DocumentControllerBase.h"
#include "platform/FileSystem.h"
#include "platform/LegacyArchive.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "project/BriefDocumentMigration.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectLockfile.h"
#include "support/AlertResponder.h"
#include "support/FolderFixture.h"
#include "support/ProgramHome.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QThreadPool>
#include <QtConcurrent>

#include <sys/stat.h>
#include <unistd.h>

using platform::Error;
using project::ProjectDocument;
using tavlo::test::AlertResponder;

namespace {

// Plays the application's part in one object: the document controller and the project services. It
// answers no to both repository questions and finds no template, so only the two repository
// folders given to the constructor can set one package apart from another by its location.
class OpeningServices : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
public:
    OpeningServices(const QString& bundled, const QString& personal) : repositories(bundled, personal) {}
    bool isRepositoryDocument(const platform::Document*) const override { return false; }
    bool closingRepositories() const override { return false; }
    std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString&) const override
    {
        return nullptr;
    }
    tavlocore::TXRepositoryManager& repositoryManager() const override { return repositories; }
    void projectWillOpenAtURL(const QUrl& url) override { willOpen.append(url); }
    // The type name is ignored, since the one test that goes through the controller registers the
    // project type alone.
    platform::Document* makeDocumentInstanceOfType(const QString&) override { return new ProjectDocument; }

    // Mutable because repositoryManager() is const and yet hands out a non-const reference.
    mutable tavlocore::TXRepositoryManager repositories;
    QList<QUrl> willOpen;
};

// Each value is a state that prepare() can put on disk. Plain has no branch there: it falls
// through all of them and gets the untouched package.
enum class Situation {
    Plain,
    Locked,
    Bundled,
    Personal,
    Older,
    PersonalOlder,
    Newer,
    Unreadable,
    Lockfile,
    // Our own lockfile, of a run that ended without closing (a crash) and of
    // a run that still goes on.
    CrashedRunsLockfile,
    RunningRunsLockfile,
    Password,
    // Damaged packages.
    ManifestMissing,
    ManifestGarbage,
    ManifestMissingBesideLockfile,
    LibraryMissing,
    // Another opener makes its lockfile after the check and before ours.
    RaceLost,
    RaceLostAfterTakingOver,
};

// A scripted answer: the alert expected and the button pressed.
struct Answer {
    // Compared with the alert's messageText, so it has to be the exact title.
    const char* alert;
    int button;
    // Null means that only a button is pressed; otherwise this text is put into the line edit that
    // the alert carries.
    const char* password = nullptr;
};

// The table rows fill this struct by position, so a field moved or inserted in the middle shifts
// the values of all rows. A new field belongs at the end with a default, as errorSays has, so that
// rows may leave it out.
struct Case {
    const char* name;
    Situation situation;
    // In the order in which the alerts are expected, since the queue is filled in this order. An
    // empty list states that the open asks nothing.
    QList<Answer> answers;
    bool opens;
    // Rows that end in a cancel expect 3072; damaged packages expect one of the package error
    // codes.
    int errorCode; // 0: none
    // Checked only when the open succeeds; failing rows carry false as a filler.
    bool readOnly;
    // Foreign: the lockfile found at the start; Racer: the one made by the
    // opener that won the race.
    enum Lockfile { NoLockfile, Foreign, Racer, Ours } lockfileAfter;
    // Independent of the result: "library missing" fails and still leaves a backup, while
    // "lockfile read only" opens and leaves none.
    bool backupMade;
    // What the error says is wrong, besides naming the package.
    const char* errorSays = nullptr;
};

// GoogleTest finds this function by argument lookup, so it must stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

// What a button does depends on the alert. For the upgrade question first upgrades, second cancels
// and third only views. For an open project first cancels, second opens read-only and third takes
// over. For the password first submits and second cancels, but for a wrong password first cancels
// and second asks again.
constexpr int kFirst = platform::AlertFirstButtonReturn;
constexpr int kSecond = platform::AlertSecondButtonReturn;
constexpr int kThird = platform::AlertThirdButtonReturn;

class OpeningFixture : public tavlo::test::FolderFixture {
protected:
    // The folder fixture is a base class and so is complete before the members; that is why path()
    // can already be used to build services.
    OpeningFixture() : services(path(QStringLiteral("Bundled")), path(QStringLiteral("Personal")))
    {
        // The responder outlives a test, so answers or alerts left by an earlier one would be
        // counted here.
        AlertResponder::shared().reset();
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        // Set here so that the backup column of the table depends on the situation and not on
        // settings left by another test.
        defaults.setBoolForKey(true, QStringLiteral("Backup Projects Enabled"));
        defaults.setBoolForKey(true, QStringLiteral("Backup Projects Any Folder"));
        // Backups go into the fixture's own folder, which is where backupExists() looks.
        tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(path(QStringLiteral("Backups"))));
        QDir().mkpath(path(QStringLiteral("Backups")));
    }
    ~OpeningFixture() override
    {
        // The hook goes first, so that no write made during the teardown runs into the lambda of a
        // finished test.
        platform::setAtomicWriteBeforeRenameHook({});
        // The base class is torn down after this body, so background backups have to be done with
        // the folder by now.
        ProjectDocument::waitForBackups();
        AlertResponder::shared().reset();
    }

    // A saved package with lockfiles turned on; `password` protects it.
    QString makePackage(const QString& location, const QString& password = QString())
    {
        // The Bundled and Personal folders do not exist until a package is made in them.
        QDir().mkpath(QFileInfo(location).absolutePath());
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, password, &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        // Must come before the save to be part of the package. Bundled and Personal packages get
        // it too, so their NoLockfile rows show that the location decides there and not this
        // setting.
        project->setUseLockfile(1);
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        // The document under test has to load the package from disk, with no other project object
        // still holding it.
        project->close();
        return location;
    }

    // Edits the manifest behind the project's back, so the package must be closed. The version is
    // a QVariant so that a text can be stored as well: "not a number" makes the Unreadable
    // situation.
    static void setFormatVersion(const QString& package, const QVariant& version)
    {
        const QString manifest = package + QLatin1Char('/') + tavlocore::kTXPackageManifestFileName;
        // The whole map is read and written back, so the other entries stay as the save left them.
        QVariantMap values = platform::readPropertyListFile(manifest).toMap();
        values.insert(QStringLiteral("FormatVersion"), version);
        ASSERT_TRUE(platform::writePropertyListFile(manifest, values));
    }

    static QString lockfilePath(const QString& package)
    {
        return project::ProjectLockfile::lockfilePathForProjectAtURL(QUrl::fromLocalFile(package));
    }

    // The machine "elsewhere" is the mark by which the table test later tells this record from the
    // racer's, since both name the same user.
    static void writeForeignLockfile(const QString& package)
    {
        const QVariantMap record{{QStringLiteral("user"), QStringLiteral("someone")},
                                 {QStringLiteral("machine"), QStringLiteral("elsewhere")},
                                 {QStringLiteral("date"), QStringLiteral("yesterday")}};
        ASSERT_TRUE(platform::writePropertyListFile(lockfilePath(package), record));
    }

    // Starts from the record this run would write itself, so it counts as the current user's, and
    // then replaces the process. The process decides the outcome: with an ended one the lockfile
    // is taken over without a question, with a running one the user is asked.
    static void writeOwnLockfileOfProcess(const QString& package, qint64 process)
    {
        QVariantMap record = project::ProjectLockfile::currentLockfileContents();
        record.insert(QStringLiteral("process"), QString::number(process));
        record.insert(QStringLiteral("date"), QStringLiteral("before the crash"));
        ASSERT_TRUE(platform::writePropertyListFile(lockfilePath(package), record));
    }

    // The other opener's lockfile appears while ours is being made, once.
    static void loseTheLockfileRace(const QString& package)
    {
        const QString lockfile = lockfilePath(package);
        // Shared and on the heap because the hook outlives this function and may be copied, while
        // all copies have to agree that the race has been run.
        auto raced = std::make_shared<bool>(false);
        platform::setAtomicWriteBeforeRenameHook([lockfile, raced](const QString& temporary) {
            // Other atomic writes during the open, and the second try at the lockfile after the
            // user takes over, must pass untouched. The temporary file is recognised by the
            // lockfile's name inside its own; returning true lets the write go on.
            if (*raced || !QFileInfo(temporary).fileName().contains(QFileInfo(lockfile).fileName()))
                return true;
            *raced = true;
            // A plain QFile puts the rival record directly at the final path, just before our
            // temporary file would be moved there, and does not come back through the hook.
            QFile out(lockfile);
            // The hook reports success only if the rival record was really written: write() gives
            // -1 on failure, which is not above 0.
            return out.open(QIODevice::WriteOnly)
                   && out.write(platform::dataFromPropertyList(QVariantMap{
                          {QStringLiteral("user"), QStringLiteral("someone")},
                          {QStringLiteral("machine"), QStringLiteral("racing")},
                          {QStringLiteral("date"), QStringLiteral("just now")}}))
                          > 0;
        });
    }

    static QString manifestPath(const QString& package)
    {
        return package + QLatin1Char('/') + tavlocore::kTXPackageManifestFileName;
    }

    // Builds the package for a situation and returns its path. The switch handles those that need
    // another folder, a password or an asset; the rest share one plain package that is altered
    // after it is closed. All are named Plan, because backupExists() and the check of the error
    // text look for that name.
    QString prepare(Situation situation)
    {
        switch (situation) {
        case Situation::Bundled:
            return makePackage(path(QStringLiteral("Bundled/Plan.tavlo")));
        case Situation::Personal:
            return makePackage(path(QStringLiteral("Personal/Plan.tavlo")));
        case Situation::PersonalOlder: {
            const QString package = makePackage(path(QStringLiteral("Personal/Plan.tavlo")));
            // Five above version 80 is still an older format to the opening: the Older rows are
            // asked to upgrade, while the same number in the Personal folder is upgraded without a
            // question.
            setFormatVersion(package, qint64(tavlocore::kTXProjectFormatVersion80 + 5));
            return package;
        }
        case Situation::Password:
            return makePackage(path(QStringLiteral("Plan.tavlo")), QStringLiteral("secret"));
        // Built by hand because the asset has to be added between creating the project and saving
        // it. The note is copied into the package, so the library holds something that can go
        // missing.
        case Situation::LibraryMissing: {
            const QString package = path(QStringLiteral("Plan.tavlo"));
            const QString note = path(QStringLiteral("Files/note.txt"));
            write(note, "a note");
            tavlocore::TXError error;
            auto project = tavlocore::TXProject::projectAtPathWithPassword(package, QString(), &error);
            EXPECT_TRUE(project) << error.localizedDescription.toStdString();
            EXPECT_TRUE(project->assetLibrary()->addAssetFromPathFileTransferOperation(
                note, tavlocore::kTXFileTransferOperationCopy));
            EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
            project->close();
            // Only after the close, so that the project itself neither uses nor rewrites the
            // folder that is taken away.
            EXPECT_TRUE(QDir(package + QStringLiteral("/Library")).removeRecursively());
            return package;
        }
        default:
            break;
        }
        const QString package = makePackage(path(QStringLiteral("Plan.tavlo")));
        if (situation == Situation::Locked) {
            // Written before the folder loses its write permission, since no file can be created
            // in it afterwards.
            writeForeignLockfile(package);
            ::chmod(QFile::encodeName(package).constData(), 0555);
        } else if (situation == Situation::Older) {
            setFormatVersion(package, qint64(tavlocore::kTXProjectFormatVersion80 + 5));
        } else if (situation == Situation::Newer) {
            setFormatVersion(package, qint64(tavlocore::kTXProjectFormatVersionCurrent + 1));
        } else if (situation == Situation::Unreadable) {
            setFormatVersion(package, QStringLiteral("not a number"));
        } else if (situation == Situation::Lockfile) {
            writeForeignLockfile(package);
        } else if (situation == Situation::CrashedRunsLockfile) {
            // The process is known to have ended, which is what a crash leaves behind: our record
            // with nobody behind it.
            writeOwnLockfileOfProcess(package, tavlo::test::endedProcessIdentifier());
        } else if (situation == Situation::RunningRunsLockfile) {
            // The parent process is running for sure and is not this one, so the record looks like
            // another live run of the same user.
            writeOwnLockfileOfProcess(package, qint64(::getppid()));
        } else if (situation == Situation::ManifestMissing) {
            QFile::remove(manifestPath(package));
        } else if (situation == Situation::ManifestGarbage) {
            write(manifestPath(package), "\x89 this is no table of contents");
        } else if (situation == Situation::ManifestMissingBesideLockfile) {
            QFile::remove(manifestPath(package));
            writeForeignLockfile(package);
        } else if (situation == Situation::RaceLost) {
            // The hook is installed last, so the writes of makePackage() cannot use up the single
            // race.
            loseTheLockfileRace(package);
        } else if (situation == Situation::RaceLostAfterTakingOver) {
            // Comes before the hook for the same reason: this lockfile is the one shown first, and
            // the racer's must appear only when ours is made.
            writeForeignLockfile(package);
            loseTheLockfileRace(package);
        }
        return package;
    }

    // Accepts a zipped backup as well as a plain copy of the package.
    bool backupExists() const
    {
        return QFileInfo::exists(path(QStringLiteral("Backups/Plan.tavlo.zip")))
               || QFileInfo::exists(path(QStringLiteral("Backups/Plan.tavlo")));
    }

    OpeningServices services;
};

class ProjectDocumentOpeningTest : public OpeningFixture, public testing::WithParamInterface<Case> {};

TEST_P(ProjectDocumentOpeningTest, SituationsAndAnswersGiveTheStatedResults)
{
    const Case& test = GetParam();
    const QString package = prepare(test.situation);
    // All answers are queued ahead, because the alerts come up inside the open call and leave no
    // chance to react in between.
    for (const Answer& answer : test.answers) {
        if (!answer.password) {
            AlertResponder::shared().queueAlertAnswer(answer.button);
            continue;
        }
        const QString password = QString::fromLatin1(answer.password);
        // The password is captured by value, as the handler runs during the open, when this loop's
        // variable is gone.
        AlertResponder::shared().queueAlertAnswer(answer.button, std::nullopt, [password](QWidget* accessory) {
            if (auto* field = qobject_cast<QLineEdit*>(accessory))
                field->setText(password);
        });
    }

    auto* document = new ProjectDocument;
    Error error;
    const bool opened =
        document->initWithContentsOfURLOfType(QUrl::fromLocalFile(package), project::kProjectDocumentType, &error);
    // Backups are made in the background, so without the wait backupExists() could look too early.
    // The permissions are restored only after it, and they have to be, because files in a folder
    // of mode 0555 cannot be deleted.
    ProjectDocument::waitForBackups();
    ::chmod(QFile::encodeName(package).constData(), 0755);

    EXPECT_EQ(opened, test.opens);
    EXPECT_EQ(error.code, test.errorCode);
    // The message must name the package as well as the damage, so that it can be understood when
    // shown on its own.
    if (test.errorSays) {
        EXPECT_TRUE(error.localizedDescription.contains(QStringLiteral("Plan"))) << error.localizedDescription.toStdString();
        EXPECT_TRUE(error.localizedDescription.contains(QString::fromUtf8(test.errorSays)))
            << error.localizedDescription.toStdString();
    }
    // Comparing whole lists catches a missing alert, an extra one and a wrong order alike.
    QStringList asked;
    for (const auto& alert : AlertResponder::shared().alerts())
        asked << alert.request.messageText;
    QStringList expected;
    for (const Answer& answer : test.answers)
        expected << QString::fromUtf8(answer.alert);
    EXPECT_EQ(asked, expected);
    if (opened) {
        ASSERT_TRUE(document->project());
        EXPECT_EQ(document->isReadOnly(), test.readOnly);
    } else {
        EXPECT_FALSE(document->project());
    }
    // Read while the document is still open, because the table states the lockfile as the opening
    // leaves it, not as closing does.
    const auto lockfile =
        project::ProjectLockfile::lockfileParametersForProjectAtURL(QUrl::fromLocalFile(package));
    switch (test.lockfileAfter) {
    case Case::NoLockfile:
        EXPECT_FALSE(lockfile);
        break;
    case Case::Foreign:
    case Case::Racer:
        ASSERT_TRUE(lockfile);
        EXPECT_EQ(lockfile->value(QStringLiteral("user")).toString(), QStringLiteral("someone"));
        // Only the machine tells the two records apart: "racing" is the winner of the race,
        // "elsewhere" the lockfile found at the start.
        EXPECT_EQ(lockfile->value(QStringLiteral("machine")).toString(),
                  test.lockfileAfter == Case::Racer ? QStringLiteral("racing") : QStringLiteral("elsewhere"));
        break;
    case Case::Ours:
        ASSERT_TRUE(lockfile);
        // This asks for the user and not for the process. So "own lockfile of a running run" lands
        // here too, although it opens read-only: the other run's record is still in place.
        EXPECT_TRUE(project::ProjectLockfile::isLockfileOfCurrentUser(*lockfile));
        break;
    }
    EXPECT_EQ(backupExists(), test.backupMade);
    // A failed open has no project to close, but the document is deleted in both cases.
    if (opened)
        document->closeDocument();
    delete document;
}

const char* const kUpgrade = "Tavlo Project Upgrade Required";
const char* const kUpgraded = "Project Successfully Upgraded!";
const char* const kLoadError = "Project Load Error";
const char* const kAlreadyOpen = "Project Already Open";
const char* const kPassword = "Project Password";
const char* const kIncorrect = "Incorrect Password";

// An example, "race lost after taking over, read only": the foreign lockfile is shown and the
// third button takes over; while ours is written the racer's appears, so the same alert comes
// again; the second button then opens read-only. The result is two answers, no error, read-only
// true and the Racer's lockfile. Its backup is expected, as in all rows that got as far as making
// a lockfile of their own.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectDocumentOpeningTest,
    testing::Values(
        Case{"plain", Situation::Plain, {}, true, 0, false, Case::Ours, true},
        Case{"locked", Situation::Locked, {}, true, 0, true, Case::Foreign, true},
        Case{"bundled", Situation::Bundled, {}, true, 0, true, Case::NoLockfile, false},
        Case{"personal", Situation::Personal, {}, true, 0, false, Case::NoLockfile, false},
        Case{"upgrade", Situation::Older, {{kUpgrade, kFirst}, {kUpgraded, kFirst}}, true, 0, false, Case::Ours, false},
        Case{"upgrade cancelled", Situation::Older, {{kUpgrade, kSecond}}, false, 3072, false, Case::NoLockfile, false},
        Case{"view only", Situation::Older, {{kUpgrade, kThird}}, true, 0, true, Case::NoLockfile, false},
        Case{"personal upgrade", Situation::PersonalOlder, {}, true, 0, false, Case::NoLockfile, false},
        // Told in its own alert, so the error is a cancel nobody shows again.
        Case{"newer", Situation::Newer, {{kLoadError, kFirst}}, false, 3072, false, Case::NoLockfile, false},
        // A damaged package is reported once, by whoever asked for the open:
        // no question and no alert of the opening's own.
        Case{"unreadable", Situation::Unreadable, {}, false, tavlocore::kTXPackageErrorManifestDamaged, false,
             Case::NoLockfile, false, "no version information"},
        Case{"manifest missing", Situation::ManifestMissing, {}, false, tavlocore::kTXPackageErrorManifestMissing, false,
             Case::NoLockfile, false, "Manifest.plist"},
        Case{"manifest garbage", Situation::ManifestGarbage, {}, false, tavlocore::kTXPackageErrorManifestDamaged, false,
             Case::NoLockfile, false, "damaged"},
        Case{"damaged beside a lockfile", Situation::ManifestMissingBesideLockfile, {}, false,
             tavlocore::kTXPackageErrorManifestMissing, false, Case::Foreign, false, "Manifest.plist"},
        Case{"library missing", Situation::LibraryMissing, {}, false, tavlocore::kTXPackageErrorLibraryMissing, false,
             Case::NoLockfile, true, "asset library folder"},
        Case{"lockfile cancelled", Situation::Lockfile, {{kAlreadyOpen, kFirst}}, false, 3072, false, Case::Foreign,
             false},
        Case{"lockfile read only", Situation::Lockfile, {{kAlreadyOpen, kSecond}}, true, 0, true, Case::Foreign, false},
        Case{"lockfile taken over", Situation::Lockfile, {{kAlreadyOpen, kThird}}, true, 0, false, Case::Ours, true},
        Case{"own lockfile of a crashed run", Situation::CrashedRunsLockfile, {}, true, 0, false, Case::Ours, true},
        Case{"own lockfile of a running run", Situation::RunningRunsLockfile, {{kAlreadyOpen, kSecond}}, true, 0, true,
             Case::Ours, false},
        // The opener that loses the exclusive create is asked as well.
        Case{"race lost, cancelled", Situation::RaceLost, {{kAlreadyOpen, kFirst}}, false, 3072, false, Case::Racer,
             true},
        Case{"race lost, read only", Situation::RaceLost, {{kAlreadyOpen, kSecond}}, true, 0, true, Case::Racer, true},
        Case{"race lost, taken over", Situation::RaceLost, {{kAlreadyOpen, kThird}}, true, 0, false, Case::Ours, true},
        // Full access over the lockfile shown is not full access over the winner's.
        Case{"race lost after taking over, read only", Situation::RaceLostAfterTakingOver,
             {{kAlreadyOpen, kThird}, {kAlreadyOpen, kSecond}}, true, 0, true, Case::Racer, true},
        Case{"race lost after taking over, taken over", Situation::RaceLostAfterTakingOver,
             {{kAlreadyOpen, kThird}, {kAlreadyOpen, kThird}}, true, 0, false, Case::Ours, true},
        Case{"password", Situation::Password, {{kPassword, kFirst, "secret"}}, true, 0, false, Case::Ours, true},
        Case{"password cancelled", Situation::Password, {{kPassword, kSecond, ""}}, false, 3072, false, Case::NoLockfile,
             false},
        Case{"wrong password, then cancel", Situation::Password, {{kPassword, kFirst, "wrong"}, {kIncorrect, kFirst}},
             false, 3072, false, Case::NoLockfile, false},
        Case{"wrong password, then right", Situation::Password,
             {{kPassword, kFirst, "wrong"}, {kIncorrect, kSecond}, {kPassword, kFirst, "secret"}}, true, 0, false,
             Case::Ours, true}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest allows only letters, digits and underscores in these names and wants them
        // unique. A run of other characters becomes one underscore, so "race lost, read only"
        // gives race_lost_read_only, and two rows must differ in more than punctuation.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

using DamagedPackageOpenTest = OpeningFixture;

// The Open command as the user gives it: a damaged package gives one alert,
// and that alert names the package and says what is wrong with it.
TEST_F(DamagedPackageOpenTest, TheOpenCommandShowsOneAlertThatSaysWhatIsWrong)
{
    // These go through the controller and its file dialog instead of calling the document
    // directly, so an alert shown by both the opening and the command would be noticed here.
    const struct {
        Situation situation;
        const char* says;
    } cases[] = {
        {Situation::ManifestMissing, "Manifest.plist"},
        {Situation::ManifestGarbage, "damaged"},
        {Situation::LibraryMissing, "asset library folder"},
    };
    // The controller has to know the type and its file extension before it can make a document for
    // the chosen path.
    services.setDocumentTypes({project::kProjectDocumentType}, {tavlocore::TXProject::projectFileExtension()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Each round counts its own alerts, so those of the round before must be gone.
        AlertResponder::shared().reset();
        // All rounds use the same path; without this, prepare() would meet the damaged package of
        // the previous round instead of making a new one.
        QDir(path(QStringLiteral("Plan.tavlo"))).removeRecursively();
        const QString package = prepare(c.situation);
        // Answers the file dialog; the next line answers the single alert that is allowed.
        AlertResponder::shared().queueChosenPath(package);
        AlertResponder::shared().queueAlertAnswer(kFirst);

        services.openDocument(nullptr);

        // A document that failed to open must not stay in the controller's list.
        EXPECT_TRUE(services.documents().isEmpty());
        // Fatal, because first() below needs an alert to exist.
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        const platform::AlertRequest& alert = AlertResponder::shared().alerts().first().request;
        // Title and text are joined, as it does not matter which of them carries the name or the
        // reason.
        const QString text = alert.messageText + QLatin1Char(' ') + alert.informativeText;
        EXPECT_TRUE(text.contains(QStringLiteral("Plan"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        // A damaged package must not be taken for an old one and offered an upgrade.
        EXPECT_FALSE(text.contains(QStringLiteral("upgrade"))) << text.toStdString();
    }
    AlertResponder::shared().reset();
}

using ProjectDocumentUpgradeArchive = tavlo::test::FolderFixture;

TEST_F(ProjectDocumentUpgradeArchive, AFailedArchiveStopsTheUpgradeAndLeavesThePackageAlone)
{
    AlertResponder::shared().reset();
    const QString package = path(QStringLiteral("Old.tavlo"));
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(package, QString(), &error);
        ASSERT_TRUE(project && project->saveOnSuccessClearEdits(true, &error));
        project->close();
    }
    const QString manifest = package + QLatin1Char('/') + tavlocore::kTXPackageManifestFileName;
    QVariantMap values = platform::readPropertyListFile(manifest).toMap();
    // Marks the package as version 80, old enough for the opening to ask for an upgrade.
    values.insert(QStringLiteral("FormatVersion"), qint64(tavlocore::kTXProjectFormatVersion80));
    ASSERT_TRUE(platform::writePropertyListFile(manifest, values));
    // Replaces the step that archives the old package with one that always fails, so the upgrade
    // is agreed to and then has to stop before it changes anything.
    ProjectDocument::setUpgradeArchiver([](const QString&, QString*, QString* failure) {
        *failure = QStringLiteral("the disk is full");
        return false;
    });
    AlertResponder::shared().queueAlertAnswer(kFirst); // upgrade
    AlertResponder::shared().queueAlertAnswer(kFirst); // the failure
    ProjectDocument document;
    Error error;
    EXPECT_FALSE(document.initWithContentsOfURLOfType(QUrl::fromLocalFile(package), project::kProjectDocumentType,
                                                      &error));
    // Fatal, since at(1) below reads the second alert: the first is the question, the second tells
    // of the failure.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 2);
    EXPECT_EQ(AlertResponder::shared().alerts().at(1).request.messageText, QStringLiteral("Project Load Error"));
    EXPECT_TRUE(AlertResponder::shared().alerts().at(1).request.informativeText.contains(QStringLiteral("not upgraded")));
    // Read from disk again: the version is still 80, so the manifest was not rewritten before the
    // archive was known to exist.
    EXPECT_EQ(platform::readPropertyListFile(manifest).toMap().value(QStringLiteral("FormatVersion")).toLongLong(),
              tavlocore::kTXProjectFormatVersion80);
    EXPECT_FALSE(document.project());
    // The archiver is static and would otherwise fail the upgrades of later tests too.
    ProjectDocument::setUpgradeArchiver({});
    AlertResponder::shared().reset();
}

using ProjectDocumentConcurrentReading = tavlo::test::FolderFixture;

TEST_F(ProjectDocumentConcurrentReading, PromptsOfAReadOnAWorkerAreAnsweredOnTheMainThread)
{
    AlertResponder::shared().reset();
    const QString package = path(QStringLiteral("Shared.tavlo"));
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(package, QStringLiteral("pw"), &error);
        ASSERT_TRUE(project && project->saveOnSuccessClearEdits(true, &error));
        project->close();
    }
    // The package has a password, which forces the read to ask something while it runs on the
    // worker.
    AlertResponder::shared().queueAlertAnswer(kFirst, std::nullopt, [](QWidget* accessory) {
        if (auto* field = qobject_cast<QLineEdit*>(accessory))
            field->setText(QStringLiteral("pw"));
    });
    // Has to be set before the document is asked whether it can read concurrently.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Supports Concurrent Project Loading"));
    ProjectDocument document;
    ASSERT_TRUE(document.canConcurrentlyReadDocumentsOfType(project::kProjectDocumentType));
    QThread* reader = nullptr;
    // The lambda works on the locals by reference. reader is written on the worker and looked at
    // only after the future has finished, so the two threads do not touch it at once.
    QFuture<bool> read = QtConcurrent::run([&] {
        reader = QThread::currentThread();
        Error error;
        return document.readFromURLOfType(QUrl::fromLocalFile(package), project::kProjectDocumentType, &error);
    });
    // The main thread keeps its run loop turning because the worker's password prompt is answered
    // there. Waiting for the result directly would leave each thread waiting for the other; after
    // 30 seconds the test gives up.
    platform::RunLoop::main().runUntil([&] { return read.isFinished(); }, 30.0);
    ASSERT_TRUE(read.isFinished());
    EXPECT_TRUE(read.result());
    // Shows that the read really ran on another thread, without which the rest would prove
    // nothing.
    EXPECT_NE(reader, QThread::currentThread());
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    // A QObject belongs at first to the thread that creates it, so the undo manager's thread tells
    // whether the project was handed over after the read.
    ASSERT_TRUE(document.project());
    // The project now belongs to the main thread.
    EXPECT_EQ(document.project()->undoManager()->thread(), QThread::currentThread());
    document.closeDocument();
    AlertResponder::shared().reset();
}

// --- Brief documents of older packages ---
class ProjectDocumentBriefUpgrade : public OpeningFixture {
protected:
    // A brief document "Dossier" in the package with one answered question,
    // sealed with the password, and a template "Form" beside it.
    static void addBriefs(const QString& package, const QString& password)
    {
        // The package must already exist on disk, since both briefs are saved into it. The project
        // itself is not told about them; the migration has to find the files.
        const auto brief = canvas::Brief::briefWithTitle(QStringLiteral("Dossier"));
        auto category = std::make_shared<canvas::BriefCategory>();
        category->setTitle(QStringLiteral("Client"));
        auto question = std::make_shared<canvas::BriefQuestion>();
        question->setTitle(QStringLiteral("Name"));
        brief->addCategory(category);
        brief->addQuestionToCategory(question, category);
        // Answers are keyed by the question's identifier and not by its title, so the question has
        // to be made first.
        brief->setAnswers(
            platform::dataFromLegacyStringDictionary({{question->identifier(), {QStringLiteral("Ada"), false}}}));
        brief->setLocation(package);
        ASSERT_TRUE(brief->saveWithPassword(password));
        // Saved as a template, it becomes Form.cbt next to Dossier.cbd, and the migration must
        // leave it alone.
        const auto kept = canvas::Brief::briefWithTitle(QStringLiteral("Form"));
        kept->setLocation(package);
        ASSERT_TRUE(kept->saveAsTemplate());
    }

    // The first organizer item's text, when it is the brief's document.
    static QString embeddedText(tavlocore::TXProject& project)
    {
        // Returns a marker text instead of failing the test, so that callers can also expect that
        // there is no document.
        const auto first = project.organizerItemManager()->firstOrganizerAsset();
        if (!first || !first->isTypeOfOrganizerDocument() || first->fileName() != QStringLiteral("Dossier.rtf"))
            return QStringLiteral("<no document>");
        QFile file(first->absoluteFilePathToAssetFile());
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<unreadable>");
        return controls::RtfReader::read(file.readAll()).document.text.string();
    }
};

// The upgrade on opening: the brief's questions and answers become the
// first organizer document; the brief's package goes, a template stays.
TEST_F(ProjectDocumentBriefUpgrade, TheBriefBecomesTheFirstOrganizerDocumentAndIsDeleted)
{
    // A package in the Personal folder is upgraded without a question, so no answers need to be
    // queued.
    const QString package = prepare(Situation::PersonalOlder);
    addBriefs(package, QString());

    auto* document = new ProjectDocument;
    Error error;
    ASSERT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(package), project::kProjectDocumentType,
                                                      &error))
        << error.localizedDescription.toStdString();
    ProjectDocument::waitForBackups();

    // The category title stands on its own line, followed by the question and its answer on one
    // line and then an empty line: "Client", "Name Ada", "".
    EXPECT_EQ(embeddedText(*document->project()), QStringLiteral("Client\nName Ada\n\n"));
    EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("/Dossier.cbd")));
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("/Form.cbt")));
    document->closeDocument();
    delete document;

    // Without a brief the next upgrade adds nothing.
    setFormatVersion(package, qint64(tavlocore::kTXProjectFormatVersion80 + 5));
    // With the version set back, this open runs the upgrade a second time on a package whose brief
    // is already gone.
    document = new ProjectDocument;
    ASSERT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(package), project::kProjectDocumentType,
                                                      &error));
    ProjectDocument::waitForBackups();
    const auto items = document->project()->organizerItemManager();
    EXPECT_EQ(embeddedText(*document->project()), QStringLiteral("Client\nName Ada\n\n"));
    // Counted by file name, because looking at the first item alone would miss a second copy
    // further down.
    int documents = 0;
    for (const auto& item : items->organizerAssetsUnderParentAsset(items->defaultParentAsset()))
        documents += item->fileName() == QStringLiteral("Dossier.rtf") ? 1 : 0;
    EXPECT_EQ(documents, 1);
    document->closeDocument();
    delete document;
}

// Answers sealed with the project's password open with it; a project that
// takes no asset logs the brief's file and still loses the brief.
TEST_F(ProjectDocumentBriefUpgrade, SealedAnswersOpenWithTheProjectsPasswordAndAFailedAddIsLogged)
{
    // Each round has a package of its own, so the read-only round does not find the document
    // embedded by the writable one.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        const QString package = path(readOnly ? QStringLiteral("Locked.tavlo") : QStringLiteral("Sealed.tavlo"));
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(package, QStringLiteral("secret"), &error);
        ASSERT_TRUE(project && project->saveOnSuccessClearEdits(true, &error));
        addBriefs(package, QStringLiteral("secret"));
        // Set only after the save, which needs a writable project; from here on adding an asset is
        // refused.
        project->setReadOnly(readOnly);
        QStringList logged;
        // The sink refers to the local list, so it has to be removed before the list goes out of
        // scope at the end of the round.
        platform::setLogSink([&logged](const QString& line) { logged << line; });

        // Calls the migration directly, without a document, because only then can the project be
        // made read-only beforehand.
        project::embedBriefDocumentOfPackage(*project, package, QStringLiteral("secret"));

        platform::setLogSink({});
        // Holds in both rounds: the brief is deleted even if its text could not be added.
        EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("/Dossier.cbd")));
        if (readOnly) {
            EXPECT_EQ(embeddedText(*project), QStringLiteral("<no document>"));
            ASSERT_EQ(logged.size(), 1);
            // Only the beginning and the end are compared, as the folder of the written file in
            // between is not fixed.
            EXPECT_TRUE(logged.first().startsWith(QStringLiteral("Unable to embed migrated dossier rtf (")));
            EXPECT_TRUE(logged.first().endsWith(QStringLiteral("/Dossier.rtf). Is this project read-only?")));
        } else {
            EXPECT_EQ(embeddedText(*project), QStringLiteral("Client\nName Ada\n\n"));
            EXPECT_TRUE(logged.isEmpty());
        }
        project->close();
    }
}
// --- end of brief documents ---

} // namespace
