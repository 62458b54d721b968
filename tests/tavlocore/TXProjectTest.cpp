// The project's life: folders and names, creating and opening, its state,
// attributes and settings, undo, jumps, and the inert state after close.
#include "TXProjectTestSupport.h"

#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/search/TXContentIndex.h"

#include "hvcore/Folders.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Runs work() and returns how many notifications of this name the centre delivered meanwhile.
// Posts made before or after the call don't count, so the caller has to bring about the change
// inside work.
int countPosts(platform::NotificationCenter& centre, const QString& name, const std::function<void()>& work)
{
    int posts = 0;
    // Only the address of this local matters: it is the key under which the observer is added and
    // then removed.
    int observer = 0;
    centre.addObserver(&observer, name, nullptr, [&](const platform::Notification&) { ++posts; });
    work();
    // The callback holds a reference to posts, so it has to be gone before this function returns.
    centre.removeObserver(&observer);
    return posts;
}

} // namespace

TEST(TXProjectFolders, ProjectsFolderFollowsTheUserDefault)
{
    // Checked before the test sets anything, since the default only shows while no folder has been
    // chosen.
    EXPECT_EQ(TXProject::projectsFolder(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Tavlo"));
    const QString chosen = packagetest::projectsFolder();
    TXProject::setProjectsURL(QUrl::fromLocalFile(chosen));
    EXPECT_EQ(TXProject::projectsFolder(), chosen);
    EXPECT_EQ(TXProject::projectsURL(), QUrl::fromLocalFile(chosen));
    // Set to none: empty, not the default.
    TXProject::setProjectsURL(QUrl());
    EXPECT_TRUE(TXProject::projectsFolder().isEmpty());
    EXPECT_TRUE(TXProject::projectsURL().isEmpty());
}

TEST(TXProjectFolders, BackupsFolderIsNoneUntilSet)
{
    EXPECT_TRUE(TXProject::projectBackupsURL().isEmpty());
    const QUrl url = QUrl::fromLocalFile(packagetest::projectsFolder() + QStringLiteral("/Backups"));
    TXProject::setProjectBackupsURL(url);
    EXPECT_EQ(TXProject::projectBackupsURL(), url);
    // An empty URL brings back the same state as never having set one. The projects folder differs
    // here: there, empty does not bring back its default.
    TXProject::setProjectBackupsURL(QUrl());
    EXPECT_TRUE(TXProject::projectBackupsURL().isEmpty());
}

TEST(TXProjectFolders, UntitledNamesAreFreshAndRecognised)
{
    const QString folder = TXProject::untitledProjectsFolder();
    EXPECT_EQ(folder, hvcore::applicationSupportFolder() + QStringLiteral("/Untitled Projects"));
    const QString first = TXProject::fileNameForUntitledProject();
    const QString second = TXProject::fileNameForUntitledProject();
    // No file is created between the two calls, so the names must differ by themselves and not
    // because the first is already taken on disk.
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).path(), folder);
    EXPECT_EQ(QFileInfo(first).suffix(), QStringLiteral("tavlo"));
    EXPECT_TRUE(TXProject::isValidUntitledFileName(first));
    // The path is judged after its dots are resolved: folder/../Untitled Projects/X.tavlo is
    // folder/X.tavlo, directly inside the folder. Sub/X.tavlo below stays one level too deep and
    // is refused, so a plain prefix comparison would not do.
    EXPECT_TRUE(TXProject::isValidUntitledFileName(folder + QStringLiteral("/../Untitled Projects/X.tavlo")));
    EXPECT_FALSE(TXProject::isValidUntitledFileName(packagetest::packagePath()));
    EXPECT_FALSE(TXProject::isValidUntitledFileName(folder + QStringLiteral("/Sub/X.tavlo")));
    EXPECT_FALSE(TXProject::isValidUntitledFileName(QString()));

    // Its parent may not exist yet: creating makes it.
    auto project = TXProject::projectAtPathWithPassword(first, {});
    ASSERT_TRUE(project);
    // Nothing marked the project as untitled; being created at a path in the untitled folder is
    // enough. The project at packagePath() in the next test answers false.
    EXPECT_TRUE(project->isUntitled());
    EXPECT_EQ(TXProject::projectFileExtension(), QStringLiteral("tavlo"));
    // The library folder sits beside the package, and its name keeps the extension: B.tavlo plus
    // Library gives B.tavloLibrary.
    EXPECT_EQ(TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(QStringLiteral("/a/B.tavlo")),
              QStringLiteral("/a/B.tavloLibrary"));
}

TEST(TXProjectCreate, NewProjectIsACompletePackage)
{
    const QString path = packagetest::packagePath();
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(path, {}, &error);
    ASSERT_TRUE(project) << text(error);
    // Creating fills the package with its first contents, but none of that may count as an edit
    // or, further down, leave an undo step.
    EXPECT_FALSE(project->isEdited());
    EXPECT_FALSE(project->isReadOnly());
    EXPECT_FALSE(project->isUntitled());
    EXPECT_FALSE(project->isPasswordProtected());
    EXPECT_EQ(project->location(), path);
    EXPECT_EQ(project->locationURL(), QUrl::fromLocalFile(path));
    EXPECT_EQ(project->name(), QStringLiteral("Sample"));
    // Parsing and printing again checks the form in one go. A malformed string parses to the null
    // UUID and prints as zeros, and lower-case letters come back in upper case, so either one
    // breaks the equality.
    EXPECT_EQ(QUuid::fromString(project->uuid()).toString(QUuid::WithoutBraces).toUpper(), project->uuid());
    ASSERT_TRUE(project->organizerItemManager()->defaultParentAsset());
    EXPECT_TRUE(project->openingProblems().isEmpty());
    EXPECT_FALSE(project->undoManager()->canUndo());
    EXPECT_TRUE(project->undoManager()->groupsByEvent());

    // Both values are read before close(), because a closed project no longer hands out its asset
    // library.
    const QString uuid = project->uuid();
    const int assets = project->assetLibrary()->count();
    project->close();
    EXPECT_EQ(TXProject::projectWillRequireUpgradingAtPathWithPasswordFormatVersionLastEditedMajorVersion(
                  path, {}, nullptr, nullptr),
              0);
    // State 0 is the library inside the package. LibraryMovesBesideThePackageAndBack sees 1 while
    // it lies outside.
    EXPECT_EQ(TXProject::projectAssetLibraryStateForProjectAtPath(path), 0);
    EXPECT_FALSE(TXProject::projectRequiresPasswordAtPath(path));
    auto again = reopen(path);
    // reopen() already reports a failure with its error text, but as an EXPECT, so the test would
    // run on. This ASSERT stops it before the null pointer is used.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->uuid(), uuid);
    EXPECT_EQ(again->assetLibrary()->count(), assets);
    EXPECT_FALSE(again->isEdited());
    EXPECT_TRUE(again->openingProblems().isEmpty());
}

// Calls the creating function on a path that already holds a package, and expects the stored
// project back.
TEST(TXProjectCreate, AnExistingPackageIsOpenedNotReplaced)
{
    SavedProject saved;
    const QString uuid = saved.project->uuid();
    saved.project->close();
    auto second = TXProject::projectAtPathWithPassword(saved.path, {});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->uuid(), uuid);
    // The idea space was made by the first project, so finding it shows that the contents were
    // read and not only the UUID carried over.
    EXPECT_TRUE(second->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID));
}

TEST(TXProjectCreate, RefusesAPlaceThatHoldsSomethingElse)
{
    // A folder with a package's name but no manifest, holding one unrelated file.
    const QString path = packagetest::packagePath(QStringLiteral("Busy"));
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(packagetest::writeBytes(path + QStringLiteral("/other.txt"), "x"));
    TXError error;
    EXPECT_FALSE(TXProject::projectAtPathWithPassword(path, {}, &error));
    EXPECT_TRUE(error.isError());
    EXPECT_FALSE(error.localizedDescription.isEmpty());
    // The refusal must also leave the place as it was: the foreign file is still there.
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/other.txt")));
}

TEST(TXProjectOpen, MissingOrUnreadablePackagesFail)
{
    struct Row {
        const char* name;
        // A function and not a finished path, so that each bad package is put on disk only when
        // its own row runs.
        std::function<QString()> make;
    };
    // Four ways to fail: nothing at the path, no path at all, a package folder whose manifest
    // can't be parsed, and a file where a folder is expected. Each must give an error with both a
    // domain and a message.
    const Row rows[] = {
        {"Missing", [] { return packagetest::packagePath(QStringLiteral("Nowhere")); }},
        {"EmptyPath", [] { return QString(); }},
        {"GarbageManifest",
         [] {
             const QString path = packagetest::packagePath(QStringLiteral("Garbage"));
             QDir().mkpath(path);
             packagetest::writeBytes(packagetest::manifestPath(path), "not a property list");
             return path;
         }},
        {"PlainFile",
         [] {
             const QString path = packagetest::packagePath(QStringLiteral("File"));
             packagetest::writeBytes(path, "just a file");
             return path;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new error for each row, so that one left by an earlier row can't satisfy the checks of
        // a later one.
        TXError error;
        // Calls the project directly instead of through reopen(), which would record a test
        // failure when no project comes back.
        EXPECT_FALSE(TXProject::projectAtPathWithPasswordReadOnly(row.make(), {}, false, &error));
        EXPECT_TRUE(error.isError());
        EXPECT_FALSE(error.domain.isEmpty());
        EXPECT_FALSE(error.localizedDescription.isEmpty());
    }
}

TEST(TXProjectOpen, ReadOnlyProjectRefusesChangesAndSaves)
{
    SavedProject saved;
    saved.project->close();
    // Taken after the close, because session attributes can reach the package without a save, and
    // such writes must not look like changes made by the read-only project.
    const auto before = snapshot(saved.path);
    auto project = reopen(saved.path, {}, true);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->isReadOnly());
    // The setter reports nothing; that the change was refused shows only in the value being absent
    // afterwards.
    project->setAttributeForKey(QStringLiteral("x"), QStringLiteral("Key"));
    EXPECT_FALSE(project->attributeForKey(QStringLiteral("Key")).isValid());
    EXPECT_FALSE(project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder, QStringLiteral("F")));
    // Asking for a jump's UUID registers an unknown target, which is a change, so a read-only
    // project answers with an empty string.
    EXPECT_TRUE(project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigureUUID(QStringLiteral("F"))).isEmpty());
    // A read-only package cannot be made writable in place.
    project->setReadOnly(false);
    EXPECT_TRUE(project->isReadOnly());
    TXError error;
    EXPECT_FALSE(project->saveOnSuccessClearEdits(true, &error));
    EXPECT_EQ(error.code, kTXProjectErrorReadOnly);
    project->close();
    // The comparison covers opening, the refused changes, the failed save and the close. None of
    // them may add, remove or alter a file.
    EXPECT_EQ(snapshot(saved.path), before);
}

TEST(TXProjectState, EditedStateChangesPostOnce)
{
    SavedProject saved;
    // This reference is good only until saved.reload(), which closes the project and puts another
    // object in its place.
    TXProject& project = *saved.project;
    ASSERT_FALSE(project.isEdited());
    // Both changes are edits, but only the first moves the state from clean to edited, so two
    // setBounds calls give one post.
    const int posts = countPosts(*project.notificationCenter(), kTXProjectEditedStateChanged, [&] {
        saved.shape->setBounds(QRectF(0, 0, 5, 5));
        saved.shape->setBounds(QRectF(0, 0, 6, 6));
    });
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(project.isEdited());
    // The ASSERT returns from the lambda only, not from the test: after a failed save the count
    // below is still compared.
    const int savePosts = countPosts(*project.notificationCenter(), kTXProjectEditedStateChanged,
                                     [&] { ASSERT_TRUE(project.saveOnSuccessClearEdits(true)); });
    EXPECT_EQ(savePosts, 1);
    EXPECT_FALSE(project.isEdited());
    // Saving without clearing keeps the mark.
    project.setAttributeForKey(1, QStringLiteral("A"));
    ASSERT_TRUE(project.saveOnSuccessClearEdits(false));
    EXPECT_TRUE(project.isEdited());
    // The project is already edited here, so setting the mark again changes nothing and must not
    // post.
    EXPECT_EQ(countPosts(*project.notificationCenter(), kTXProjectEditedStateChanged, [&] { project.setEdited(true); }),
              0);
}

TEST(TXProjectState, SaveIsAnnouncedBeforeAndAfter)
{
    SavedProject saved;
    QStringList order;
    int observer = 0;
    auto* centre = saved.project->notificationCenter();
    for (const QString& name : {kTXProjectWillSave, kTXProjectDidSave})
        centre->addObserver(&observer, name, saved.project.get(),
                            [&](const platform::Notification& n) { order.append(n.name); });
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // order is declared after saved and so is destroyed before it. Without this call, a post made
    // while the project is torn down could reach a list that no longer exists.
    centre->removeObserver(&observer);
    EXPECT_EQ(order, (QStringList{kTXProjectWillSave, kTXProjectDidSave}));
}

TEST(TXProjectState, UndoAndRedoMarkEdited)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    // step() first lets the event group left by building the project close, then opens a group of
    // its own. The undo below therefore takes back this one change of bounds and not the adding of
    // the shape as well.
    step(project, [&] { saved.shape->setBounds(QRectF(1, 1, 2, 2)); });
    // Saving clears the edited mark but must keep the undo stack, as the undo below relies on it.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    ASSERT_FALSE(project.isEdited());

    project.undoManager()->undo();
    EXPECT_EQ(saved.shape->bounds(), QRectF(10, 10, 100, 50));
    // The project was clean just before, so the mark comes from the undo itself: memory no longer
    // matches what was saved.
    EXPECT_TRUE(project.isEdited());
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    // A save lies between the undo and this redo, so saving must not drop the redo stack either.
    project.undoManager()->redo();
    EXPECT_EQ(saved.shape->bounds(), QRectF(1, 1, 2, 2));
    EXPECT_TRUE(project.isEdited());
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));

    saved.reload();
    ASSERT_TRUE(saved.drawing);
    // reload() lets go of saved.shape, so the figure is taken from the loaded drawing. The shape
    // was added before the text and is the front one.
    EXPECT_EQ(saved.drawing->findFigureWithUUID(saved.drawing->figures().front()->uuid())->bounds(), QRectF(1, 1, 2, 2));
}

TEST(TXProjectState, IdentityAndLocation)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const QString uuid = project.uuid();
    project.resetUUID();
    EXPECT_NE(project.uuid(), uuid);
    EXPECT_TRUE(project.isEdited());
    // An empty UUID is never taken over as it is: the project must still have one afterwards. The
    // test leaves open whether that is the current one or a new one, and reads it again below.
    project.setUUID(QString());
    EXPECT_FALSE(project.uuid().isEmpty());
    const QString renewed = project.uuid();
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.reload();
    EXPECT_EQ(saved.project->uuid(), renewed);
}

TEST(TXProjectAttributes, SessionAndProjectAttributesPersist)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    // A map holding a list checks that nested values survive the property list and not just plain
    // ones.
    const QVariantMap layout{{QStringLiteral("Split"), 0.25}, {QStringLiteral("Panes"), QVariantList{1, 2}}};
    project.setSessionAttributeForKey(layout, QStringLiteral("Normal Window Layout"));
    project.setSessionAttributeForKey(true, QStringLiteral("Toolbar Visible"));
    project.setSessionAttributeForKey(true, QStringLiteral("Gone"));
    // An invalid QVariant removes the key. After the reload, Gone must be absent and not stored as
    // an empty value.
    project.setSessionAttributeForKey(QVariant(), QStringLiteral("Gone"));
    project.setAttributeForKey(QStringLiteral("{{1, 2}, {3, 4}}"), QStringLiteral("Margins"));
    project.setBoolAttributeForKey(true, QStringLiteral("UseSmallestMargins"));
    // The length is passed because the first byte is zero: without it, the array would end there
    // and be empty.
    project.setAttributeForKey(QByteArray("\x00\x01", 2), QStringLiteral("PrintInfo"));
    // A value no property list holds is refused.
    project.setAttributeForKey(QVariant::fromValue(QRectF(1, 2, 3, 4)), QStringLiteral("Rect"));
    EXPECT_FALSE(project.attributeForKey(QStringLiteral("Rect")).isValid());
    EXPECT_EQ(project.sessionAttributeForKeyWithDefault(QStringLiteral("Missing"), 7), QVariant(7));
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));

    saved.reload();
    // A new reference is needed, as project refers to the object that reload() closed and
    // replaced.
    TXProject& again = *saved.project;
    EXPECT_EQ(again.sessionAttributeForKey(QStringLiteral("Normal Window Layout")).toMap().value(QStringLiteral("Split")),
              QVariant(0.25));
    EXPECT_EQ(again.sessionAttributeForKey(QStringLiteral("Normal Window Layout")).toMap().value(QStringLiteral("Panes")).toList().size(), 2);
    EXPECT_TRUE(again.sessionAttributeForKey(QStringLiteral("Toolbar Visible")).toBool());
    EXPECT_FALSE(again.sessionAttributeForKey(QStringLiteral("Gone")).isValid());
    EXPECT_EQ(again.attributeForKey(QStringLiteral("Margins")).toString(), QStringLiteral("{{1, 2}, {3, 4}}"));
    EXPECT_TRUE(again.boolAttributeForKeyWithDefault(QStringLiteral("UseSmallestMargins"), false));
    // A missing key gives back the default it was asked with, here true. The line above asks with
    // false, so its true can only come from the stored value.
    EXPECT_TRUE(again.boolAttributeForKeyWithDefault(QStringLiteral("Missing"), true));
    EXPECT_EQ(again.attributeForKey(QStringLiteral("PrintInfo")).toByteArray(), QByteArray("\x00\x01", 2));
    // Removing a key that is already on disk must reach the disk too, which the second save and
    // reload check.
    again.setAttributeForKey(QVariant(), QStringLiteral("Margins"));
    ASSERT_TRUE(again.saveOnSuccessClearEdits(true));
    saved.reload();
    EXPECT_FALSE(saved.project->attributeForKey(QStringLiteral("Margins")).isValid());
}

TEST(TXProjectAttributes, SessionChangeRewritesOnlyTheSessionFile)
{
    SavedProject saved;
    const auto before = snapshot(saved.path);
    saved.project->setSessionAttributeForKey(120, QStringLiteral("Filter Height"));
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // The manifest and its pages are left out, since a save rewrites them anyway. Only names
    // present after the save are compared, so a replaced session file that was deleted does not
    // count as a change.
    QStringList changed = changedStoredFiles(before, snapshot(saved.path));
    // Has to be an ASSERT, because front() below must not be called on an empty list.
    ASSERT_EQ(changed.size(), 1) << changed.join(QLatin1Char(' ')).toStdString();
    // Only the start of the name is fixed; what follows the last dot is not checked.
    EXPECT_TRUE(changed.front().startsWith(QStringLiteral("Session.plist.")));
}

// Session attributes and edits part ways at close: without a save, the window layout is still in
// the package, while the new bounds of the shape are lost.
TEST(TXProjectAttributes, WindowStateIsKeptWhenEditsAreNot)
{
    SavedProject saved;
    saved.project->setSessionAttributeForKey(QStringLiteral("wide"), QStringLiteral("Normal Window Layout"));
    // Setting a session attribute does not make the project edited, unlike setAttributeForKey.
    EXPECT_FALSE(saved.project->isEdited());
    saved.shape->setBounds(QRectF(0, 0, 1, 1));
    // Closed without saving.
    saved.project->close();
    auto again = reopen(saved.path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sessionAttributeForKey(QStringLiteral("Normal Window Layout")).toString(), QStringLiteral("wide"));
    // saved.drawing belongs to the closed project and still has the changed bounds, so the drawing
    // is loaded afresh from the package.
    auto drawing = again->organizerItemManager()->loadDrawingWithAsset(again->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID));
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->figures().front()->bounds(), QRectF(10, 10, 100, 50));
}

TEST(TXProjectSettings, SettingsPersistAndValidate)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    EXPECT_EQ(project.onOpen(), 0);
    EXPECT_TRUE(project.isEmbeddingByDefault());
    EXPECT_FALSE(project.useLockfileResult());
    project.setOnOpen(2);
    project.setOnOpen(9); // out of range: ignored
    project.setHomeAssetUUID(saved.ideaSpaceUUID);
    project.setEmbeddingByDefault(false);
    project.setUseLockfile(1);
    // An empty section UUID stands for all sections. This has to come before the hint for SECTION,
    // because a later call for all sections would override the 50.
    project.setOrganizerPreviewSizeHintForSectionUUID(20, QString());
    project.setOrganizerPreviewSizeHintForSectionUUID(50, QStringLiteral("SECTION"));
    // OTHER has no hint of its own, so it gets the 20 set for all sections.
    EXPECT_EQ(project.organizerPreviewSizeHintForSectionUUID(QStringLiteral("OTHER")), 20);
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.reload();
    TXProject& again = *saved.project;
    EXPECT_EQ(again.onOpen(), 2);
    EXPECT_EQ(again.homeAssetUUID(), saved.ideaSpaceUUID);
    EXPECT_FALSE(again.isEmbeddingByDefault());
    EXPECT_EQ(again.useLockfile(), 1);
    EXPECT_TRUE(again.useLockfileResult());
    EXPECT_EQ(again.organizerPreviewSizeHintForSectionUUID(QStringLiteral("SECTION")), 50);
    again.clearOrganizerPreviewSizeHintForSectionUUID(QStringLiteral("SECTION"));
    // With its own 50 cleared, SECTION falls back to 20, which shows that the hint for all
    // sections was saved beside it.
    EXPECT_EQ(again.organizerPreviewSizeHintForSectionUUID(QStringLiteral("SECTION")), 20);
    // Setting the hint for all sections overrides each section's own.
    again.setOrganizerPreviewSizeHintForSectionUUID(5, QStringLiteral("SECTION"));
    again.setOrganizerPreviewSizeHintForSectionUUID(75, QString());
    // SECTION was given 5 and then all sections 75. If its own hint still counted, this would be
    // 5.
    EXPECT_EQ(again.organizerPreviewSizeHintForSectionUUID(QStringLiteral("SECTION")), 75);
}

TEST(TXProjectJumps, JumpTableRegistersOnceAndPersists)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const TXBaseJumpTarget toFigure =
        TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(saved.ideaSpaceUUID, saved.text->uuid());
    const TXBaseJumpTarget toItem = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(saved.ideaSpaceUUID);
    // The lookup also registers: a target not yet in the table gets a new UUID, and asking again
    // for an equal target returns the same one.
    const QString first = project.jumpUUIDForJumpTarget(toFigure);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(project.jumpUUIDForJumpTarget(toFigure), first);
    const QString second = project.jumpUUIDForJumpTarget(toItem);
    EXPECT_NE(second, first);
    EXPECT_FALSE(project.jumpTargetForJumpUUID(QStringLiteral("UNKNOWN")));
    // The title follows what the target points at: the words of a text figure, the title of an
    // idea space, or the project's name when the target is empty.
    EXPECT_EQ(project.appropriateTitleForJumpTarget(toFigure), QStringLiteral("Hello"));
    EXPECT_EQ(project.appropriateTitleForJumpTarget(toItem), QStringLiteral("Ideas"));
    EXPECT_EQ(project.appropriateTitleForJumpTarget(TXBaseJumpTarget()), QStringLiteral("Sample"));
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));

    saved.reload();
    const auto target = saved.project->jumpTargetForJumpUUID(first);
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, toFigure);
    // Asking with the same target after the reload gives the old UUID, so the table was read back
    // and not built anew. Stored links by UUID depend on that.
    EXPECT_EQ(saved.project->jumpUUIDForJumpTarget(toItem), second);
}

TEST(TXProjectJumps, FindsFiguresInDrawingsNotLoaded)
{
    SavedProject saved;
    const QString uuid = saved.text->uuid();
    saved.project->close();
    auto project = reopen(saved.path);
    ASSERT_TRUE(project);
    // The test has loaded no drawing since reopening, so the figure can only be found by going to
    // the stored idea spaces.
    const auto figure = project->findFigureWithUUID(uuid);
    ASSERT_TRUE(figure);
    ASSERT_TRUE(figure->drawing());
    // The figure comes with its drawing, and that drawing leads back to the idea space holding it.
    EXPECT_EQ(figure->drawing()->assetUUID(), saved.ideaSpaceUUID);
    EXPECT_FALSE(project->findFigureWithUUID(QStringLiteral("NO-SUCH-FIGURE")));
}

TEST(TXProjectClose, ClosedProjectIsInert)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    // Leaves an unsaved edit, so that the false from isEdited() after the close means that closing
    // drops the mark.
    project.setAttributeForKey(1, QStringLiteral("A"));
    project.close();
    // Closing again is allowed and must change nothing.
    project.close();
    EXPECT_TRUE(project.isClosed());
    EXPECT_TRUE(project.isReadOnly());
    EXPECT_FALSE(project.isEdited());
    // The library and the organizer are gone after the close, so callers have to check these
    // pointers for null.
    EXPECT_FALSE(project.assetLibrary());
    EXPECT_FALSE(project.organizerItemManager());
    EXPECT_FALSE(project.attributeForKey(QStringLiteral("A")).isValid());
    EXPECT_FALSE(project.findFigureWithUUID(saved.text->uuid()));
    TXError error;
    EXPECT_FALSE(project.saveOnSuccessClearEdits(true, &error));
    // A closed project is read-only as well, but a save must report that it is closed, which is
    // the real reason.
    EXPECT_EQ(error.code, kTXProjectErrorClosed);
    EXPECT_FALSE(project.readDrawingData(saved.ideaSpaceUUID, &error));
    // Figures still held by callers change without reaching the project.
    saved.shape->setBounds(QRectF(0, 0, 1, 1));
    // saved.shape outlives the close because the test still owns it. Changing it must not mark the
    // closed project as edited.
    EXPECT_FALSE(project.isEdited());
}

TEST(TXProjectPassword, ProtectedProjectRoundTrip)
{
    // Has to come before SavedProject creates its package, as the limits apply to new packages.
    testhooks::setKeyDerivationLimitsForNewPackages(1, 8192);
    {
        SavedProject saved(QStringLiteral("Secret"), QStringLiteral("open sesame"));
        // On failure the SavedProject constructor returns early and leaves project null, so this
        // stops the test before it is used.
        ASSERT_TRUE(saved.project);
        EXPECT_TRUE(saved.project->isPasswordProtected());
        // The word hidden is the marker that the end of this block looks for in the bytes of every
        // file in the package.
        saved.project->setAttributeForKey(QStringLiteral("hidden"), QStringLiteral("Note"));
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        // Kept now, since reload() drops saved.shape.
        const QString shapeUUID = saved.shape->uuid();
        saved.project->close();

        EXPECT_TRUE(TXProject::projectRequiresPasswordAtPath(saved.path));
        EXPECT_FALSE(TXProject::canProjectBeOpenedAtPathWithPassword(saved.path, QStringLiteral("wrong")));
        EXPECT_TRUE(TXProject::canProjectBeOpenedAtPathWithPassword(saved.path, QStringLiteral("open sesame")));
        // A missing password must fail just as a wrong one does, each with a message that can be
        // shown.
        for (const QString& wrong : {QString(), QStringLiteral("wrong")}) {
            TXError error;
            EXPECT_FALSE(TXProject::projectAtPathWithPasswordReadOnly(saved.path, wrong, false, &error));
            EXPECT_TRUE(error.isError());
            EXPECT_FALSE(error.localizedDescription.isEmpty());
        }
        saved.reload(QStringLiteral("open sesame"));
        ASSERT_TRUE(saved.project);
        EXPECT_TRUE(saved.project->isPasswordProtected());
        EXPECT_EQ(saved.project->attributeForKey(QStringLiteral("Note")).toString(), QStringLiteral("hidden"));
        ASSERT_TRUE(saved.drawing);
        EXPECT_TRUE(saved.drawing->findFigureWithUUID(shapeUUID));
        // No summary in the clear: no thumbnail, a proxy without figures.
        EXPECT_FALSE(QFileInfo::exists(saved.path + QStringLiteral("/QuickLook/Thumbnail.png")));
        // The proxy is parsed straight from its bytes with no password, so whatever it lists can
        // be read by anyone who has the package.
        const QVariantMap proxy = platform::propertyListFromData(
                                      packagetest::fileBytes(saved.path + QStringLiteral("/Project Proxy.plist")))
                                      .toMap();
        // Checked on its own because value() on a missing key would also give an empty list, and
        // the next line would then pass without the entry.
        EXPECT_TRUE(proxy.contains(QStringLiteral("Interesting Figures")));
        EXPECT_TRUE(proxy.value(QStringLiteral("Interesting Figures")).toList().isEmpty());
        // No stored file shows its text.
        for (const QString& name : packagetest::filesUnder(saved.path))
            EXPECT_FALSE(packagetest::fileBytes(saved.path + QLatin1Char('/') + name).contains("hidden")) << name.toStdString();
    }
    // The block above has ended, so its project is gone before the limits change again.
    testhooks::setKeyDerivationLimitsForNewPackages(0, 0);
}

TEST(TXProjectExternalLibrary, LibraryMovesBesideThePackageAndBack)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    EXPECT_FALSE(project.useExternalAssetLibraryFolder());
    ASSERT_TRUE(project.setUseExternalAssetLibraryFolder(true));
    EXPECT_TRUE(project.useExternalAssetLibraryFolder());
    EXPECT_TRUE(QFileInfo(project.pathForExternalAssetLibraryFolder()).isDir());
    // Asked of the package on disk with no save in between, so the switch itself must already have
    // recorded the new state.
    EXPECT_EQ(TXProject::projectAssetLibraryStateForProjectAtPath(saved.path), 1);
    // Gives the save a changed idea space to write while the library lies outside, so that the
    // reload has to read it from there.
    saved.shape->setBounds(QRectF(3, 3, 3, 3));
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.drawing);
    EXPECT_EQ(saved.drawing->figures().front()->bounds(), QRectF(3, 3, 3, 3));
    // Goes through saved.project, because the project reference above ended with the reload.
    ASSERT_TRUE(saved.project->setUseExternalAssetLibraryFolder(false));
    EXPECT_EQ(TXProject::projectAssetLibraryStateForProjectAtPath(saved.path), 0);
}

TEST(TXProjectLocation, SaveAsWritesTheCopyAndSaveToReturns)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const QString original = saved.path;
    const QString copy = packagetest::packagePath(QStringLiteral("Copy"));
    const QString uuid = project.uuid();

    // Save To: edit, write to a new place, come back still edited.
    saved.shape->setBounds(QRectF(7, 7, 7, 7));
    // Only moves where the next save writes; the copy itself is made by that save.
    project.setLocation(copy);
    // Gives the copy an identity of its own. Without this, both packages would have the same
    // project UUID.
    project.resetUUID();
    // Passing false keeps the edited mark, as the original on disk still lacks the change. With
    // true, the project would look clean once it is back at its own place.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(false));
    // The old UUID is put back before the original is saved again, or that save would give the
    // original the identity of the copy.
    project.setUUID(uuid);
    project.setLocation(original);
    EXPECT_TRUE(project.isEdited());
    // The original gets the same change with its next save.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    // A second save with nothing left to write must succeed too.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.project->close();

    for (const QString& path : {original, copy}) {
        SCOPED_TRACE(path.toStdString());
        auto reopened = reopen(path);
        ASSERT_TRUE(reopened);
        auto item = reopened->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID);
        auto drawing = reopened->organizerItemManager()->loadDrawingWithAsset(item);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->figures().front()->bounds(), QRectF(7, 7, 7, 7));
        // One check for both packages: the original must have the old UUID and the copy must not,
        // so each side is true for one and false for the other.
        EXPECT_EQ(reopened->uuid() == uuid, path == original);
        EXPECT_TRUE(reopened->openingProblems().isEmpty());
    }
}

TEST(TXProjectLocation, AfterSaveToTheProjectReadsItsOwnPackageWhenTheCopyGoes)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
    auto second = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Later"), nullptr, -1);
    const QString secondUUID = second->assetUUID();
    // Gives the idea space something to find, so that an empty drawing after loading can be told
    // from one that was really read.
    second->topLayer()->addFigure(tavlocore::TXBaseShape::create());
    const QString source = packagetest::projectsFolder() + QStringLiteral("/minutes.txt");
    {
        // The block closes the file through its destructor, so its bytes are on disk before the
        // library copies it.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the minutes");
    }
    const auto file = project.assetLibrary()->addAssetFromPathFileTransferOperation(
        source, tavlocore::kTXFileTransferOperationCopy);
    ASSERT_TRUE(file);
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    // Closing the drawing and dropping the test's own pointer leaves no copy of it here to reuse,
    // so loading it below has to read from a package.
    organizer->closeDrawing(second);
    second.reset();

    const QString original = saved.path;
    const QString copy = packagetest::packagePath(QStringLiteral("Passing Copy"));
    const QString uuid = project.uuid();
    project.setLocation(copy);
    project.resetUUID();
    ASSERT_TRUE(project.saveOnSuccessClearEdits(false));
    project.setUUID(uuid);
    project.setLocation(original);
    // With the copy gone, any path still pointing there fails instead of quietly reading equal
    // data.
    ASSERT_TRUE(QDir(copy).removeRecursively());

    const auto reloaded = organizer->loadDrawingWithAsset(project.assetLibrary()->assetWithUUID(secondUUID));
    ASSERT_TRUE(reloaded) << "the idea space not in memory is read from the original";
    EXPECT_FALSE(reloaded->figures().empty());
    const QString filePath = file->absoluteFilePathToAssetFile();
    // The slash at the end matters: without it, a neighbouring folder whose name merely begins
    // like the original's would pass.
    EXPECT_TRUE(filePath.startsWith(original + QLatin1Char('/'))) << filePath.toStdString();
    QFile stored(filePath);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("the minutes"));
    saved.shape->setBounds(QRectF(5, 5, 5, 5));
    // A save after the return must go to the original alone; the check below makes sure that the
    // copy's folder is not made again.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    EXPECT_FALSE(QFileInfo::exists(copy)) << "nothing is written where the copy was";
    saved.reload();
    ASSERT_TRUE(saved.drawing);
    EXPECT_EQ(saved.drawing->figures().front()->bounds(), QRectF(5, 5, 5, 5));
}

TEST(TXProjectLocation, ACopysSearchIndexGoesFromTheDisk)
{
    SavedProject saved;
    tavlocore::TXContentIndex* index = saved.project->contentIndex();
    ASSERT_TRUE(index->open());
    // Kept now, because indexPath() is empty once the index is removed and the file could no
    // longer be looked for.
    const QString database = index->indexPath();
    ASSERT_FALSE(database.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(database));

    // Called while the index is open. The database file must go from the disk, and the index must
    // forget its path.
    saved.project->assetLibrary()->removeSearchKitIndex();
    EXPECT_FALSE(QFileInfo::exists(database));
    EXPECT_TRUE(index->indexPath().isEmpty());
}

TEST(TXProjectRepositories, FactoryMakesCompleteProjects)
{
    // Comes before the manager is asked for the default projects, so that TXProject is registered
    // with it by then.
    TXProject::registerWithRepositoryManager();
    const QString folder = packagetest::projectsFolder() + QStringLiteral("/Repository");
    QString message;
    ASSERT_TRUE(TXRepositoryManager::repositoryManager().createDefaultProjectsForRepository(folder, &message))
        << message.toStdString();
    for (const QString& name : {kTXRepositoryIdeaSpaceTemplatesProjectName, kTXRepositoryStencilsProjectName}) {
        auto project = reopen(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(project) << name.toStdString();
        // The projects made for a repository meet the same tests as one made directly: a default
        // parent for new items, and nothing to report on opening.
        EXPECT_TRUE(project->organizerItemManager()->defaultParentAsset());
        EXPECT_TRUE(project->openingProblems().isEmpty());
    }
}
