/*
 * Exercises the asset library through a Project fixture: adding and removing assets, links between
 * parents and file children, embedding files, and bulk changes. Edits that are to be undone run
 * inside step(), after which one undo() takes them back and redo() repeats them. An embedded file
 * passes through stages: adding copies it to a staged path, pendingFiles() lists it for the save,
 * and pendingFilesCommitted() ends the staging. Several tests check the state between those
 * stages, so the order of their calls matters. NotificationLog records what the library posts to
 * the context's notification center.
 */
#include "LibraryTestSupport.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::NotificationLog;
using librarytest::Project;

namespace {

// Opening with WriteOnly truncates, so a second call with the same name replaces the contents at
// the same path; the transfer test uses this to change a source after adding it. The file closes
// when the function returns, so its bytes are written out before a caller uses the path.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/sources");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// only with contents that are not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An idea space showing two file assets, one of them also shown elsewhere.
struct SharedFiles : Project {
    SharedFiles()
    {
        first = library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerIdeaSpace, QStringLiteral("First"));
        second = library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerIdeaSpace, QStringLiteral("Second"));
        own = library->addAssetOfTypeWithTitle(kTXAssetTypeFigureImage, QStringLiteral("Own"));
        shared = library->addAssetOfTypeWithTitle(kTXAssetTypeFigureImage, QStringLiteral("Shared"));
        kept = library->addAssetOfTypeWithTitle(kTXAssetTypeFigureMovie, QStringLiteral("Kept"));
        // Own and Kept have First as their only parent, while Shared also hangs under Second.
        // Removing First therefore orphans two of the three files.
        library->setFileChildrenOfAsset(first->uuid(), {own->uuid(), shared->uuid(), kept->uuid()});
        library->setFileChildrenOfAsset(second->uuid(), {shared->uuid()});
        // Clears the undo actions of the setup, so that an undo in a test takes back the test's
        // own step and not part of this fixture.
        context->undo.removeAllActions();
    }

    TXAssetPointer first, second, own, shared, kept;
};

} // namespace

TEST(TXAssetLibraryTest, AddAndRemoveUndoAndRedo)
{
    Project project;
    NotificationLog log(project.context->center, {kTXAssetLibraryAddedAsset, kTXAssetLibraryRemovedAsset});
    // Declared outside the step so that the test keeps the asset alive while it is out of the
    // library, and can compare the same object after the redo.
    TXAssetPointer asset;
    project.step([&] { asset = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerDocument, QStringLiteral("Doc")); });
    ASSERT_TRUE(asset);
    EXPECT_EQ(project.library->assetWithUUID(asset->uuid()), asset);
    EXPECT_EQ(asset->library(), project.library);

    project.context->undo.undo();
    // Undoing the add clears both directions: the library no longer finds the UUID, and the asset
    // no longer points to a library.
    EXPECT_FALSE(project.library->assetWithUUID(asset->uuid()));
    EXPECT_FALSE(asset->library());
    project.context->undo.redo();
    // Compares pointers: redo puts the same object back, not a new asset with an equal UUID, so
    // references held elsewhere stay valid.
    EXPECT_EQ(project.library->assetWithUUID(asset->uuid()), asset);

    // One entry each for the add, the undo and the redo. An undone add is announced as a removal,
    // so observers need no special handling for undo.
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].name, kTXAssetLibraryAddedAsset);
    EXPECT_EQ(log.entries[1].name, kTXAssetLibraryRemovedAsset);
    EXPECT_EQ(log.entries[2].name, kTXAssetLibraryAddedAsset);
    for (const auto& entry : log.entries)
        EXPECT_EQ(entry.object, asset.get());
}

TEST(TXAssetLibraryTest, RemovalUndoRestoresLinksAndOrder)
{
    SharedFiles project;
    // Taken before the removal, because undo has to put Shared back at its old place in the
    // library's list and not at the end.
    const QStringList orderBefore = project.titles(project.library->assets());
    project.step([&] { project.library->removeAsset(project.shared); });
    // Removing an asset also removes its UUID from the child list of every parent, here First and
    // Second; no dangling link stays behind.
    EXPECT_EQ(project.library->childUUIDs(project.first->uuid(), TXAssetLinkKind::File),
              (QStringList{project.own->uuid(), project.kept->uuid()}));
    EXPECT_TRUE(project.library->childUUIDs(project.second->uuid(), TXAssetLinkKind::File).isEmpty());

    project.context->undo.undo();
    // Shared returns between Own and Kept, so undo restores the position within the parent's list
    // as well as the link.
    EXPECT_EQ(project.library->childUUIDs(project.first->uuid(), TXAssetLinkKind::File),
              (QStringList{project.own->uuid(), project.shared->uuid(), project.kept->uuid()}));
    EXPECT_EQ(project.shared->parentUUIDs(), (QStringList{project.first->uuid(), project.second->uuid()}));
    EXPECT_EQ(project.titles(project.library->assets()), orderBefore);
    project.context->undo.redo();
    EXPECT_FALSE(project.library->assetWithUUID(project.shared->uuid()));
}

TEST(TXAssetLibraryTest, RemovingWithOrphanedChildren)
{
    struct Case {
        const char* name;
        QStringList types;
        QStringList remaining;
    };
    // An empty type list means every type. Own goes in both cases, as an image with no other
    // parent, and Shared stays because Second still shows it. Kept is a movie, so the list holding
    // only images leaves it in place even though it is orphaned.
    const Case cases[] = {
        {"every type", {}, {"Second", "Shared"}},
        {"images only", {kTXAssetTypeFigureImage}, {"Second", "Shared", "Kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedFiles project;
        QStringList expected;
        for (const QString& title : c.remaining)
            expected.append(title);
        project.step([&] { project.library->removeAssetAndOrphanedChildrenOfTypes(project.first, c.types); });
        QStringList remaining;
        for (const auto& asset : project.library->assets()) {
            // Leaves out the organizer items other than idea spaces, such as the sections that the
            // Project fixture brings along, so that the expected lists need only name the assets
            // of SharedFiles.
            if (!asset->isTypeOfOrganizerItem() || asset->isTypeOfOrganizerIdeaSpace())
                remaining.append(asset->title());
        }
        // Both lists are sorted because this test is about which assets remain, not their order.
        remaining.sort();
        expected.sort();
        EXPECT_EQ(remaining, expected);
        project.context->undo.undo();
        // A single undo brings back First, its orphaned children and all three links, so the whole
        // removal counts as one step.
        EXPECT_EQ(project.library->childAssets(project.first->uuid(), TXAssetLinkKind::File).size(), 3);
    }
}

TEST(TXAssetLibraryTest, AssetsThatAskToStayAreNotRemovedAsOrphans)
{
    SharedFiles project;
    // The flag protects Own although it loses its only parent. Kept is in the same position
    // without the flag and is removed, which shows that the flag makes the difference.
    project.own->setDontAutoRemoveIfOrphaned(true);
    project.library->removeAssetAndOrphanedChildrenOfTypes(project.first, {});
    EXPECT_TRUE(project.library->assetWithUUID(project.own->uuid()));
    EXPECT_FALSE(project.library->assetWithUUID(project.kept->uuid()));
}

TEST(TXAssetLibraryTest, ChildrenInOrderWithEachAssetOnce)
{
    Project project;
    const auto section = project.manager->defaultParentAsset();
    const auto folder = project.manager->createFolderWithTitleParentAtIndex(QStringLiteral("F"), section, -1);
    const auto inner = project.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Inner"), folder, -1);
    const auto later = project.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Later"), section, -1);
    const auto image = project.library->addAssetOfTypeWithTitle(kTXAssetTypeFigureImage, QStringLiteral("Image"));
    // The same image is placed under Inner and under Later, so a recursive walk reaches it twice.
    project.library->setFileChildrenOfAsset(inner->uuid(), {image->uuid()});
    project.library->setFileChildrenOfAsset(later->uuid(), {image->uuid()});

    EXPECT_EQ(project.titles(project.library->childrenOfAssetRecursively(section, false)),
              (QStringList{"F", "Later"}));
    // The walk goes depth first: F, then its child Inner, then Image, and only then Later. Image
    // is listed where it is first met and not repeated under Later.
    EXPECT_EQ(project.titles(project.library->childrenOfAssetRecursively(section, true)),
              (QStringList{"F", "Inner", "Image", "Later"}));
    // F, Inner and Later are the three; the section that holds them is not counted as a folder.
    EXPECT_EQ(project.library->assetsOfType(kTXAssetTypeOrganizerFolder).size(), 3);
}

TEST(TXAssetLibraryTest, AddingFilesByEachTransferOperation)
{
    struct Case {
        const char* name;
        int operation;
        bool alias;
        bool sourceRemovedAfterSave;
    };
    // An alias refers to the file where it lies, while copy and move both embed it. Move differs
    // from copy only after the save, when the source is deleted.
    const Case cases[] = {
        {"copy", kTXFileTransferOperationCopy, false, false},
        {"alias", kTXFileTransferOperationAlias, true, false},
        {"move", kTXFileTransferOperationMove, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        // The operation number in the name gives each case a source file of its own, so one case
        // cannot disturb the file of another.
        const QString source = writeFile(QStringLiteral("photo-%1.png").arg(c.operation), "image bytes");
        const auto asset = project.library->addAssetFromPathFileTransferOperation(source, c.operation);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->type(), kTXAssetTypeFigureImage);
        EXPECT_EQ(asset->isFileAnAlias(), c.alias);
        EXPECT_EQ(asset->fileName(), QFileInfo(source).fileName());
        EXPECT_TRUE(QFile::exists(source)) << "nothing leaves its place before the save";

        const QList<TXPendingAssetFile> pending = project.library->pendingFiles();
        // An alias has nothing to store: no file is pending and the asset's URL is the source
        // path, so the staging checks below do not apply.
        if (c.alias) {
            EXPECT_TRUE(pending.isEmpty());
            EXPECT_EQ(asset->fileURL(), source);
            continue;
        }
        ASSERT_EQ(pending.size(), 1);
        EXPECT_EQ(pending[0].logicalName, asset->assetFileLogicalName());
        // The logical name is built from the asset's UUID and file name, so files of equal name in
        // different assets do not collide.
        EXPECT_EQ(pending[0].logicalName,
                  QStringLiteral("Library/%1.tavloAsset/Files/%2").arg(asset->uuid(), asset->fileName()));
        EXPECT_EQ(readFile(pending[0].stagedPath), "image bytes");
        // Until the save, the asset's file path leads to the staged copy, so the file can be read
        // before it is stored anywhere.
        EXPECT_EQ(asset->absoluteFilePathToAssetFile(), pending[0].stagedPath);

        // A change of the source after adding does not reach the library.
        writeFile(QFileInfo(source).fileName(), "changed");
        EXPECT_EQ(readFile(pending[0].stagedPath), "image bytes");

        // Set before the commit, because the staged copy is gone afterwards and the asset then
        // finds its file by passing its logical name to this locator.
        project.library->setFileLocator([](const QString& logical) { return QStringLiteral("/stored/") + logical; });
        project.library->pendingFilesCommitted();
        EXPECT_TRUE(project.library->pendingFiles().isEmpty());
        // The local list was taken before the commit, so it still knows the staged path after the
        // library has emptied its own.
        EXPECT_FALSE(QFile::exists(pending[0].stagedPath));
        EXPECT_EQ(QFile::exists(source), !c.sourceRemovedAfterSave);
        EXPECT_EQ(asset->absoluteFilePathToAssetFile(), QStringLiteral("/stored/") + asset->assetFileLogicalName());
    }
}

TEST(TXAssetLibraryTest, RefusedFiles)
{
    Project project;
    const QString source = writeFile(QStringLiteral("note.txt"), "text");
    // The values 0 to 2 used in the loop at the end of this test are the known operations; 3 is
    // the first one outside them.
    EXPECT_FALSE(project.library->addAssetFromPathFileTransferOperation(source, 3)) << "unknown operation";
    EXPECT_FALSE(project.library->addAssetFromPathFileTransferOperation(source + QStringLiteral(".missing"), 0));
    EXPECT_FALSE(project.library->addAssetFromPathFileTransferOperation(QFileInfo(source).absolutePath(), 0))
        << "folders cannot be embedded";
    // Switched on last, because a read-only context refuses every add below and would hide the
    // reasons tested above.
    project.context->readOnly = true;
    for (int operation : {0, 1, 2})
        EXPECT_FALSE(project.library->addAssetFromPathFileTransferOperation(source, operation));
    EXPECT_FALSE(project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder, QStringLiteral("F")));
}

TEST(TXAssetLibraryTest, UndoneAddsCommitNoFile)
{
    Project project;
    const QString source = writeFile(QStringLiteral("moved.png"), "bytes");
    project.step([&] { project.library->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationMove); });
    project.context->undo.undo();
    EXPECT_TRUE(project.library->pendingFiles().isEmpty());
    // The undone add left no pending file, so this commit has no move to finish and must not
    // delete the source.
    project.library->pendingFilesCommitted();
    EXPECT_TRUE(QFile::exists(source)) << "an undone move leaves the source alone";
    project.context->undo.redo();
    // The commit in between must not discard what the undone add staged, or redo would restore an
    // asset without its file.
    EXPECT_EQ(project.library->pendingFiles().size(), 1) << "redo brings the staged copy back";
}

TEST(TXAssetLibraryTest, UnsafeFileNamesAreMadeSafe)
{
    Project project;
    // The name breaks two rules at once: the leading dot is dropped and the tab becomes an
    // underscore, so ".hidden\tname.png" turns into "hidden_name.png".
    const QString source = writeFile(QStringLiteral(".hidden\tname.png"), "bytes");
    const auto asset = project.library->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->fileName(), QLatin1String("hidden_name.png"));
}

TEST(TXAssetLibraryTest, BulkChangesHoldNotificationsUntilTheEnd)
{
    Project project;
    const auto asset = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder, QStringLiteral("A"));
    // The log starts after the first asset is added, so that its own notification is not among
    // those counted.
    NotificationLog log(project.context->center,
                        {kTXAssetLibraryAddedAsset, kTXAssetModified, kTXAssetLibraryRefreshed});
    // Brackets nest like a counter: two begins need two ends, and the first endBulkChanges() must
    // not post anything yet.
    project.library->beginBulkChanges();
    project.library->beginBulkChanges();
    asset->setTitle(QStringLiteral("B"));
    asset->setTitle(QStringLiteral("C"));
    const auto added = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder, QStringLiteral("D"));
    project.library->endBulkChanges();
    EXPECT_TRUE(log.entries.empty()) << "nested brackets end at the outermost";
    project.library->endBulkChanges();

    // The held notifications come out without repeats: the modification of the first asset, then
    // the added one, and a refresh at the very end.
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].name, kTXAssetModified) << "two title changes post once";
    EXPECT_EQ(log.entries[1].name, kTXAssetLibraryAddedAsset);
    EXPECT_EQ(log.entries[1].object, added.get());
    EXPECT_EQ(log.entries[2].name, kTXAssetLibraryRefreshed);
}
