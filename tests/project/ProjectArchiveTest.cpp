/*
 * Runs project archiving from start to finish on real packages in a temporary folder and checks
 * what is delivered, what is cleaned up and what the open project keeps. Each run goes through the
 * archive helper, which starts it, waits in the event loop for its finished signal and returns a
 * copy of the results. The tests then open the delivered package read-only and compare it with the
 * still open document. Alerts go through a shared responder, which the fixture clears before and
 * after each test.
 */
#include "project/ProjectArchive.h"

#include "controls/ProgressController.h"
#include "platform/DocumentControllerBase.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryFolder.h"
#include "platform/ZipArchive.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "support/FolderFixture.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/search/TXContentIndex.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>


using project::ProjectArchive;
using project::ProjectArchiveOptions;
using project::ProjectArchiveTarget;
using project::ProjectDocument;

namespace {

// The smallest set of services that lets a ProjectDocument be opened here: no document counts as a
// repository, no templates are found, and widget refreshes do nothing.
class ArchiveServices : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
public:
    bool isRepositoryDocument(const platform::Document*) const override { return false; }
    bool closingRepositories() const override { return false; }
    std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString&) const override
    {
        return nullptr;
    }
    tavlocore::TXRepositoryManager& repositoryManager() const override { return repositories; }
    void refreshWidgetDataForProjectAtPath(const QString&) override {}

    // The accessor above is const but returns a non-const reference, so this member has to be
    // mutable.
    mutable tavlocore::TXRepositoryManager repositories{QString(), QString()};
};

// What a run reported, copied out of the signal. The defaults describe a run that has not
// finished, so a wait that times out leaves finished and delivered false.
struct Outcome {
    bool finished = false;
    bool delivered = false;
    QString destination;
    quint64 stepsCompleted = 0;
    bool progressShown = false;
};

class ProjectArchiveTest : public tavlo::test::FolderFixture {
protected:
    ProjectArchiveTest() { tavlo::test::AlertResponder::shared().reset(); }
    ~ProjectArchiveTest() override { tavlo::test::AlertResponder::shared().reset(); }

    // A saved package named `name` with one idea space; `adjust` changes the
    // project before that save.
    ProjectDocument* openProject(const QString& name, const std::function<void(tavlocore::TXProject&)>& adjust = {})
    {
        const QString location = path(name);
        {
            // The package is built through the core project class first and closed before the
            // document opens it from disk. The document therefore reads what was saved, not state
            // shared with this object. Failures here use EXPECT because a function that returns a
            // value cannot use ASSERT.
            tavlocore::TXError error;
            auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
            EXPECT_TRUE(project) << error.localizedDescription.toStdString();
            tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
            // Creating a drawing leaves it open, so it is closed at once; the idea space itself
            // stays in the project and is saved below.
            organizer->closeDrawing(
                organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, 0));
            if (adjust)
                adjust(*project);
            EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
            project->close();
        }
        auto* document = new ProjectDocument;
        platform::Error error;
        EXPECT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                          &error));
        services.addDocument(document);
        return document;
    }

    // Turns an asynchronous run into a blocking call. The handler is connected after start has
    // returned, so this relies on finished being emitted later, from the event loop, and not
    // during start.
    static Outcome archive(ProjectDocument* document, const QString& chosen, const ProjectArchiveOptions& options)
    {
        Outcome outcome;
        ProjectArchive* run = ProjectArchive::start(document, chosen, options);
        outcome.progressShown = run->progressController()->isWindowLoaded();
        QObject::connect(run, &ProjectArchive::finished, [&outcome, run](bool delivered, const QString& destination) {
            outcome.finished = true;
            outcome.delivered = delivered;
            outcome.destination = destination;
            // The step count is read while the signal is being delivered, so the returned Outcome
            // does not depend on the run object afterwards.
            outcome.stepsCompleted = run->progressController()->stepsCompleted();
        });
        EXPECT_TRUE(tavlo::test::runEventLoopUntil([&] { return outcome.finished; }));
        return outcome;
    }

    // Lists the archive folders in the common temporary root. Other runs may have folders there
    // too, so tests compare the list before and after a run and do not expect it to be empty.
    static QStringList temporaryArchiveFolders()
    {
        return QDir(platform::TemporaryFolder::root())
            .entryList({QStringLiteral("Tavlo Archive *")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Opens a delivered package read-only, so that looking at it does not change it. The caller
    // closes the project, and has to check for null because a failed open is recorded without
    // stopping the test.
    static std::shared_ptr<tavlocore::TXProject> reopen(const QString& package)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(package, QString(), true, &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        return project;
    }

    // Joins title and explanation of each alert into one string, which lets a test compare both
    // together and print them when a delivery fails unexpectedly.
    static QStringList alertTexts()
    {
        QStringList texts;
        for (const auto& asked : tavlo::test::AlertResponder::shared().alerts())
            texts << asked.request.messageText + QStringLiteral(": ") + asked.request.informativeText;
        return texts;
    }

    ArchiveServices services;
};

// Numbering starts at 2 and takes the first free name. With Plan.tavlo.zip and "Plan 2.tavlo.zip"
// present, the result is "Plan 3.tavlo.zip"; with numbering off, the plain name is kept even if it
// exists.
TEST_F(ProjectArchiveTest, NumberedNamesFollowTheStatedRules)
{
    struct Case {
        const char* what;
        QStringList existing;
        bool zip;
        bool numbered;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing there", {}, true, true, "Plan.tavlo.zip"},
        {"the zip exists", {"Plan.tavlo.zip"}, true, true, "Plan 2.tavlo.zip"},
        {"the numbered one too", {"Plan.tavlo.zip", "Plan 2.tavlo.zip"}, true, true, "Plan 3.tavlo.zip"},
        {"replacing keeps the name", {"Plan.tavlo.zip"}, true, false, "Plan.tavlo.zip"},
        {"a package of the name", {"Plan.tavlo/"}, false, true, "Plan 2.tavlo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so files from one case cannot affect the numbers of
        // the next.
        const QString folder = path(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : c.existing) {
            // A trailing slash in the table marks a name to be created as a folder, since an
            // unzipped package is a folder and must count as taken too.
            if (name.endsWith(QLatin1Char('/')))
                ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + name));
            else
                write(folder + QLatin1Char('/') + name, "old");
        }
        // The chosen path ends in .tavlo even for a zip. The extension is removed to get the base
        // name, and the full ending is put back after any number, giving "Plan 2.tavlo.zip" and
        // not "Plan.tavlo 2.zip".
        const ProjectArchiveTarget target = ProjectArchiveTarget::fromChosenPath(folder + "/Plan.tavlo", c.zip);
        EXPECT_EQ(target.baseName, QStringLiteral("Plan"));
        EXPECT_EQ(target.destinationPath(c.numbered), folder + QLatin1Char('/') + QString::fromLatin1(c.expected));
    }
}

TEST_F(ProjectArchiveTest, ZippedArchivesBesideAnEarlierOneAreNumberedAndUnpackToTheProject)
{
    ProjectDocument* document = openProject(QStringLiteral("Plan.tavlo"));
    const QString out = path(QStringLiteral("Out"));
    ASSERT_TRUE(QDir().mkpath(out));
    write(out + QStringLiteral("/Plan.tavlo.zip"), "an earlier archive");
    const QStringList foldersBefore = temporaryArchiveFolders();
    ProjectArchiveOptions options;
    // Only zip is set. Numbering is not asked for, yet the names below are numbered, so it is on
    // by default.
    options.zip = true;

    // The same document is archived twice. The first run finds the earlier file and takes number
    // 2; its result then makes the second run take number 3.
    for (const char* expected : {"Plan 2.tavlo.zip", "Plan 3.tavlo.zip"}) {
        SCOPED_TRACE(expected);
        const Outcome outcome = archive(document, out + QStringLiteral("/Plan.tavlo"), options);
        EXPECT_TRUE(outcome.progressShown);
        EXPECT_TRUE(outcome.delivered);
        EXPECT_EQ(outcome.destination, out + QLatin1Char('/') + QString::fromLatin1(expected));
        EXPECT_EQ(outcome.stepsCompleted, 5u);
    }
    EXPECT_EQ(read(out + QStringLiteral("/Plan.tavlo.zip")), QByteArray("an earlier archive"));
    EXPECT_EQ(temporaryArchiveFolders(), foldersBefore) << "the temporary folders go";
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty()) << alertTexts().join('\n').toStdString();

    const QString unpacked = path(QStringLiteral("Unpacked"));
    QString problem;
    ASSERT_TRUE(platform::ZipArchive::unzip(out + QStringLiteral("/Plan 2.tavlo.zip"), unpacked, &problem))
        << problem.toStdString();
    // The zip must hold the package folder itself as its one top-level entry, not the loose
    // contents of the package.
    EXPECT_EQ(QDir(unpacked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Plan.tavlo"});
    const auto archived = reopen(unpacked + QStringLiteral("/Plan.tavlo"));
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace).size(), 1);
    EXPECT_NE(archived->uuid(), document->project()->uuid()) << "the archive is a project of its own";
    archived->close();

    // Archiving must not move the open project over to the copy. Its location is unchanged, and
    // loading a drawing shows that its files can still be read there.
    EXPECT_EQ(document->project()->location(), path(QStringLiteral("Plan.tavlo")));
    const auto ideaSpace = document->assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace).value(0);
    EXPECT_TRUE(document->organizerItemManager()->loadDrawingWithAsset(ideaSpace))
        << "the open project still reads its own package";
}

// A project can keep its library in a folder beside the package. The archive has to be a single
// item, so the copy carries the library inside, while the open project keeps its own arrangement.
TEST_F(ProjectArchiveTest, TheExternalLibraryTravelsInsideThePackage)
{
    const QString source = path(QStringLiteral("notes.txt"));
    write(source, "field notes");
    QString assetUUID;
    ProjectDocument* document = openProject(QStringLiteral("Plan.tavlo"), [&](tavlocore::TXProject& project) {
        const auto asset = project.assetLibrary()->addAssetFromPathFileTransferOperation(
            source, tavlocore::kTXFileTransferOperationCopy);
        ASSERT_TRUE(asset);
        assetUUID = asset->uuid();
        // The asset is saved into the project before the library is switched to the external
        // folder, so the switch has a real file to take along.
        ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
        ASSERT_TRUE(project.setUseExternalAssetLibraryFolder(true));
    });
    ASSERT_TRUE(platform::FileSystem::isDirectory(path(QStringLiteral("Plan.tavloLibrary"))));
    const QString out = path(QStringLiteral("Out"));
    ASSERT_TRUE(QDir().mkpath(out));

    const Outcome outcome = archive(document, out + QStringLiteral("/Plan.tavlo"), ProjectArchiveOptions{});
    ASSERT_TRUE(outcome.delivered) << alertTexts().join('\n').toStdString();
    EXPECT_EQ(outcome.destination, out + QStringLiteral("/Plan.tavlo"));
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Plan.tavlo"})
        << "no library folder beside the archive";
    // The folder alone would not prove much, so the asset's bytes are read back through the
    // reopened project further down.
    EXPECT_TRUE(platform::FileSystem::isDirectory(out + QStringLiteral("/Plan.tavlo/Library")));
    const auto archived = reopen(out + QStringLiteral("/Plan.tavlo"));
    ASSERT_TRUE(archived);
    EXPECT_FALSE(archived->useExternalAssetLibraryFolder());
    const auto asset = archived->assetLibrary()->assetWithUUID(assetUUID);
    ASSERT_TRUE(asset);
    EXPECT_EQ(read(asset->absoluteFilePathToAssetFile()), QByteArray("field notes"));
    archived->close();
    EXPECT_TRUE(document->project()->useExternalAssetLibraryFolder()) << "the open project keeps its library outside";
    EXPECT_TRUE(platform::FileSystem::isDirectory(path(QStringLiteral("Plan.tavloLibrary"))));
}

// With embed set, a file that the project merely points to is copied into the archive, and the
// link in the open project remains a link.
TEST_F(ProjectArchiveTest, EmbeddingTakesTheAliasedFilesIntoTheArchiveOnly)
{
    const QString source = path(QStringLiteral("photo.txt"));
    write(source, "pixels");
    QString assetUUID;
    ProjectDocument* document = openProject(QStringLiteral("Plan.tavlo"), [&](tavlocore::TXProject& project) {
        const auto asset = project.assetLibrary()->addAssetFromPathFileTransferOperation(
            source, tavlocore::kTXFileTransferOperationAlias);
        ASSERT_TRUE(asset);
        assetUUID = asset->uuid();
    });
    const QString out = path(QStringLiteral("Out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ProjectArchiveOptions options;
    options.embed = true;

    const Outcome outcome = archive(document, out + QStringLiteral("/Plan.tavlo"), options);
    ASSERT_TRUE(outcome.delivered) << alertTexts().join('\n').toStdString();
    EXPECT_TRUE(document->assetLibrary()->assetWithUUID(assetUUID)->isFileAnAlias()) << "the open project keeps it";

    const auto archived = reopen(out + QStringLiteral("/Plan.tavlo"));
    ASSERT_TRUE(archived);
    const auto asset = archived->assetLibrary()->assetWithUUID(assetUUID);
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->isFileAnAlias());
    // The original is deleted before the read, so the bytes can come from nowhere but the archive.
    QFile::remove(source);
    EXPECT_EQ(read(asset->absoluteFilePathToAssetFile()), QByteArray("pixels")) << "the archive stands alone";
    // Index files are named after the project's UUID in a folder outside the package. The archive
    // has a UUID of its own, so an index made while preparing it would remain there as a separate
    // file.
    EXPECT_FALSE(QFileInfo::exists(
        QDir(tavlocore::TXContentIndex::indexFolder()).filePath(archived->uuid() + QStringLiteral(".sqlite"))))
        << "no search index of the copy is left behind";
    archived->close();
}

// Both failures end in the same alert, and neither may leave a temporary folder or damage what
// already lies at the destination.
TEST_F(ProjectArchiveTest, AFailedDeliveryIsToldAndTheTemporaryFolderStillGoes)
{
    ProjectDocument* document = openProject(QStringLiteral("Plan.tavlo"));
    // A file where the destination's folder should be: nothing can be
    // written below it, whoever runs the test.
    const QString blocker = path(QStringLiteral("Blocker"));
    write(blocker, "a file, not a folder");
    const QStringList foldersBefore = temporaryArchiveFolders();

    struct Case {
        const char* what;
        QString chosen;
        bool zip;
    };
    const Case cases[] = {
        {"a place that cannot be written", blocker + QStringLiteral("/Plan.tavlo"), true},
        {"the open project's own package", path(QStringLiteral("Plan.tavlo")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tavlo::test::AlertResponder::shared().reset();
        tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        ProjectArchiveOptions options;
        options.zip = c.zip;
        const Outcome outcome = archive(document, c.chosen, options);
        EXPECT_FALSE(outcome.delivered);
        // The count is the same five as for a successful run, so a failed copy does not cut the
        // remaining steps short.
        EXPECT_EQ(outcome.stepsCompleted, 5u);
        EXPECT_EQ(alertTexts(), QStringList{"Archive Creation Error: Unable to copy archive to destination."});
        EXPECT_EQ(temporaryArchiveFolders(), foldersBefore);
    }
    EXPECT_EQ(read(blocker), QByteArray("a file, not a folder"));
    const auto untouched = reopen(path(QStringLiteral("Plan.tavlo")));
    ASSERT_TRUE(untouched) << "the open project's package is untouched";
    // An archive gets a UUID of its own, so an equal UUID shows that the copy did not replace this
    // package.
    EXPECT_EQ(untouched->uuid(), document->project()->uuid());
    untouched->close();
}

} // namespace
