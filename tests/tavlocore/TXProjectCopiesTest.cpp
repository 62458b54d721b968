// What a copy of a project that leaves the application needs: its linked
// files taken in, no content index left behind, the items of a selection
// with what lies under them, and the project counted as text.
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/search/TXContentIndex.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Gives each test an empty project in a temporary folder of its own, with helpers to add files and
// idea spaces and to compare results by title.
class TXProjectCopiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes the test framework skip the test body but still run
        // TearDown(), which is why that method checks the project for null.
        ASSERT_TRUE(folder.isValid());
        TXError error;
        project = TXProject::projectAtPathWithPassword(folder.filePath(QStringLiteral("Copy.tavlo")), QString(), &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
    }
    void TearDown() override
    {
        if (project)
            project->close();
    }

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        // The file is closed when this function ends, so callers get a path whose bytes are
        // already written.
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    TXAssetPointer addIdeaSpace(const QString& title, const TXAssetPointer& parent = nullptr)
    {
        TXOrganizerItemManager* organizer = project->organizerItemManager();
        const auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, parent, -1);
        const TXAssetPointer asset = project->assetLibrary()->assetWithUUID(drawing->assetUUID());
        // Closing the drawing leaves the caller with the asset alone, which is what the organizer
        // calls in these tests take.
        organizer->closeDrawing(drawing);
        return asset;
    }

    static QStringList titles(const TXAssetList& assets)
    {
        QStringList names;
        for (const TXAssetPointer& asset : assets)
            names.append(asset->title());
        return names;
    }

    // Declared before the project, so it is destroyed after it: the folder is deleted once the
    // project has been released. The X characters are replaced by a unique suffix.
    QTemporaryDir folder{tavlo::test::TestEnvironment::root() + QStringLiteral("/copies-XXXXXX")};
    std::shared_ptr<TXProject> project;
};

} // namespace

TEST_F(TXProjectCopiesTest, SeveringAliasesTakesInEveryLinkedFileAndSaysWhenOneIsGone)
{
    const QString kept = writeFile(QStringLiteral("kept.txt"), "kept");
    const QString gone = writeFile(QStringLiteral("gone.txt"), "gone");
    const auto library = project->assetLibrary();
    const TXAssetPointer first = library->addAssetFromPathFileTransferOperation(kept, kTXFileTransferOperationAlias);
    const TXAssetPointer second = library->addAssetFromPathFileTransferOperation(gone, kTXFileTransferOperationAlias);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->isFileAnAlias() && second->isFileAnAlias());

    // With one source missing, the call must report failure yet still take in the other file. The
    // missing one stays an alias, so its link is not lost.
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_FALSE(library->severAliases()) << "one file could not be taken in";
    EXPECT_FALSE(first->isFileAnAlias());
    EXPECT_TRUE(second->isFileAnAlias());

    ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
    // Once the original is deleted, the bytes read below can come from nowhere but the project's
    // own copy.
    ASSERT_TRUE(QFile::remove(kept));
    QFile copy(first->fileURL());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "the project holds its own copy";
    EXPECT_EQ(copy.readAll(), QByteArray("kept"));
}

TEST_F(TXProjectCopiesTest, RemovingTheContentIndexDeletesItAndASaveDoesNotBringItBack)
{
    addIdeaSpace(QStringLiteral("Notes"));
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
    // The index has to exist on disk first, or its absence after the removal would prove nothing.
    ASSERT_TRUE(project->contentIndex()->open());
    const QString index = QDir(TXContentIndex::indexFolder()).filePath(project->uuid() + QStringLiteral(".sqlite"));
    ASSERT_TRUE(QFileInfo::exists(index));

    project->assetLibrary()->removeSearchKitIndex();
    EXPECT_FALSE(QFileInfo::exists(index));
    EXPECT_FALSE(project->contentIndex()->open());
    // The new idea space gives the save something to index, so the file's absence is not just due
    // to an unchanged project.
    addIdeaSpace(QStringLiteral("More notes"));
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
    EXPECT_FALSE(QFileInfo::exists(index));
}

TEST_F(TXProjectCopiesTest, SelectedItemsBringWhatLiesUnderThemOnceAndInOrder)
{
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    const TXAssetPointer trip = organizer->createFolderWithTitleParentAtIndex(QStringLiteral("Trip"), nullptr, -1);
    const TXAssetPointer monday = addIdeaSpace(QStringLiteral("Monday"), trip);
    const TXAssetPointer tuesday = addIdeaSpace(QStringLiteral("Tuesday"), trip);
    const TXAssetPointer budget = addIdeaSpace(QStringLiteral("Budget"));
    tuesday->setRestriction(kTXRestrictionNoExport);

    // Trip brings Monday with it, Tuesday is dropped by its restriction, and the separately
    // selected Monday is not repeated. Budget comes first because the selection's order counts,
    // although Trip was created earlier.
    EXPECT_EQ(titles(organizer->publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction(
                  {budget, trip, monday}, kTXRestrictionNoExport)),
              (QStringList{"Budget", "Trip", "Monday"}));
    // A restriction of 0 filters nothing, so Tuesday is back.
    EXPECT_EQ(titles(organizer->publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction({trip}, 0)),
              (QStringList{"Trip", "Monday", "Tuesday"}));
    // The restriction also applies to an item that was selected directly, not just to one reached
    // through its folder.
    EXPECT_TRUE(
        organizer->publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction({tuesday}, kTXRestrictionNoExport)
            .isEmpty());
}

TEST_F(TXProjectCopiesTest, StatisticsCountTheOutlineAndTheFiles)
{
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    const TXAssetPointer trip = organizer->createFolderWithTitleParentAtIndex(QStringLiteral("Trip"), nullptr, -1);
    addIdeaSpace(QStringLiteral("Monday"), trip);
    addIdeaSpace(QStringLiteral("Budget"));
    // One file is copied and one linked, so the embedded and linked counts are each 1. Neither
    // text file counts as a document.
    ASSERT_TRUE(project->assetLibrary()->addAssetFromPathFileTransferOperation(
        writeFile(QStringLiteral("map.txt"), "map"), kTXFileTransferOperationCopy));
    ASSERT_TRUE(project->assetLibrary()->addAssetFromPathFileTransferOperation(
        writeFile(QStringLiteral("plan.txt"), "plan"), kTXFileTransferOperationAlias));

    const QString statistics = project->statistics();
    EXPECT_TRUE(statistics.startsWith(QStringLiteral("Project: Copy\n\n"))) << statistics.toStdString();
    // The line break in each expected text ends the number, so a count of 20 could not pass for 2.
    for (const char* line : {"Folders: 1\n", "Idea spaces: 2\n", "Documents: 0\n", "Embedded files: 1\n",
                             "Linked files: 1\n"})
        EXPECT_TRUE(statistics.contains(QLatin1String(line))) << line << " in\n" << statistics.toStdString();
}
