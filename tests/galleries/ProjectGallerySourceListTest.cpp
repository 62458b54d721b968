/*
 * Exercises the project gallery's source list against real folders, the shared repository manager
 * and the shared project center, first at the level of its nodes and template counting, then
 * through the controller's outline view callbacks. In create mode the rows are repositories and
 * their template folders, keyed by path; in open mode they are project categories, keyed by uuid.
 * A fixture test lays out folders or categories, shows the gallery, acts on a row as a user would,
 * and then checks the disk, the registry, the tree and the alerts. Counting and file transfers
 * finish later than the calls that start them, so settle() has to run before their results are
 * read. Alerts are answered from a queue filled beforehand, and the fixture empties it around each
 * test.
 */
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableCellView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "galleries/projectgallery/ProjectGallerySourceNode.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Trash.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryController;
using galleries::ProjectGallerySourceNode;
using tavlo::test::AlertResponder;

// mkpath also creates the missing parents and succeeds when the folder is already there, so tests
// can name a deep path directly and ask for the same folder twice.
bool makeFolder(const QString& path)
{
    return QDir().mkpath(path);
}

bool makeFile(const QString& path)
{
    QFile file(path);
    // Opening for writing does not create parent folders, so the folder has to exist first.
    // Comparing with 1 checks that the single byte was really written, not only that the open
    // worked.
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// A project package as far as the source list looks at one: a folder with
// the project extension holding a file.
bool makePackage(const QString& path)
{
    return makeFolder(path) && makeFile(path + QStringLiteral("/Project.plist"));
}

// Only builds the path and creates nothing; the folder comes into being when a test makes
// something below it. It lies in the repository manager's personal repository and not in the
// fixture's temporary folder, so what is put here is not removed along with that folder.
QString personalTemplates()
{
    return tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Project Templates");
}

// In create mode this title doubles as the key of the personal group row, which is why tests pass
// it straight to node().
QString personalTitle()
{
    tavlocore::TXRepositoryManager& manager = tavlocore::TXRepositoryManager::repositoryManager();
    return manager.titleForRepository(manager.personalPath());
}

// Key of the row that stands for a whole repository. A title of Mine gives "[Mine] <all>", which
// differs from the group's own key, Mine, and from the folder rows, whose keys are paths.
QString allKey(const QString& title)
{
    return QLatin1Char('[') + title + QStringLiteral("] <all>");
}

// The drag of these files, with the grid's repository word when given.
std::unique_ptr<QMimeData> fileDrag(const QStringList& paths, const QString& sourceRepository = QString())
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    // Tests for null and not for empty: leaving the argument out adds no repository format at all,
    // whereas an empty but non-null string would still add one with no bytes in it.
    if (!sourceRepository.isNull())
        data->setData(QStringLiteral("application/x-") + ProjectGalleryController::kSourceRepositoryPasteboardType,
                      sourceRepository.toUtf8());
    return data;
}

// Offers both copy and move, so the action that comes back is the controller's own choice and not
// forced by the source. The info keeps only the raw pointer, so the caller's mime data must
// outlive it.
controls::DraggingInfo dragInfo(const QMimeData* data)
{
    controls::DraggingInfo info;
    info.draggingPasteboard = data;
    info.draggingSourceOperationMask = Qt::CopyAction | Qt::MoveAction;
    return info;
}

// Lets the source list's workers and their answers run.
void settle(ProjectGalleryController* gallery)
{
    // Each check gives the platform run loop a pass before reading the two counters, because
    // answers delivered through that loop are what bring them down. Waiting on Qt's events alone
    // could leave the counters standing.
    tavlo::test::runEventLoopUntil([gallery] {
        platform::RunLoop::main().runForSeconds(0.0);
        return gallery->counterCountsInFlight() == 0 && gallery->sourceListTransfersInFlight() == 0;
    });
    // Zero in flight does not mean that nothing is queued: the last answers may have posted
    // further work. One more pass of both loops lets it run before the caller looks at rows and
    // counters.
    QApplication::processEvents();
    platform::RunLoop::main().runForSeconds(0.0);
}

// Fixture for the tests that need a controller. Repositories, categories and alert answers live in
// shared objects that outlast a single test, so it resets the alerts on both sides and closes the
// galleries at the end.
class ProjectGallerySourceListTest : public testing::Test {
protected:
    void SetUp() override
    {
        AlertResponder::shared().reset();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to
        // build paths from a temporary folder that could not be created.
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // Goes through the controllers' own list, so it also reaches a gallery that a test
        // obtained without the helper below, and both modes when one test has used both.
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            gallery->closeWindow();
        // Comes after the closing, so that neither an unused answer nor an alert raised while
        // closing is counted in the next test.
        AlertResponder::shared().reset();
    }

    // The gallery of the mode, shown.
    ProjectGalleryController* gallery(bool creating)
    {
        ProjectGalleryController* shown = creating ? ProjectGalleryController::controllerForCreatingProjects(false)
                                                   : ProjectGalleryController::controllerForOpeningProjects(false);
        shown->showWindow();
        // Returns only once the counting workers are done, so callers can read counters at once.
        // Folders and categories that a test expects to see listed are created before this call.
        settle(shown);
        return shown;
    }

    // Finds the row's node by its persistent key, and gives null when no such row exists; the
    // deletion tests depend on that. Look a node up again after a change instead of keeping the
    // pointer, since a reload may replace the tree.
    static ProjectGallerySourceNode* node(ProjectGalleryController* gallery, const QString& key)
    {
        return static_cast<ProjectGallerySourceNode*>(
            gallery->outlineViewItemForPersistentObject(gallery->projectGalleryGroupOutlineView(), key));
    }

    static QStringList keysUnder(const ProjectGallerySourceNode* parent)
    {
        QStringList keys;
        // The parent is tested before its child count, so a null parent yields an empty list. Only
        // direct children are listed, in tree order.
        for (int index = 0; parent && index < parent->numberOfChildren(); ++index)
            keys << parent->childAtIndex(index)->key();
        return keys;
    }

    static bool select(ProjectGalleryController* gallery, const QString& key)
    {
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        const int row = outline->rowForItem(node(gallery, key));
        if (row < 0)
            return false;
        // False replaces the current selection, leaving just this row. The result is then read
        // back from the controller, so a row that refuses selection makes this return false even
        // though the row exists.
        outline->selectRowIndexesByExtendingSelection({row}, false);
        return gallery->selectedKeyInSourceList() == key;
    }

    // The row's title field, as it is shown.
    static QLineEdit* titleField(ProjectGalleryController* gallery, const QString& key)
    {
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        const int row = outline->rowForItem(node(gallery, key));
        // The last argument has the cell built if the outline has not yet done so, which lets a
        // test inspect a row that was never painted. A cell of another class gives null.
        auto* cell = qobject_cast<controls::TableCellView*>(outline->viewAtColumnRowMakeIfNecessary(0, row, true));
        return cell ? cell->textField() : nullptr;
    }

    // Types a new title into the row's field and ends the editing as Return does.
    static void rename(ProjectGalleryController* gallery, const QString& key, const QString& text)
    {
        // The ASSERT checks leave only this helper, not the calling test. A missing or read-only
        // field is still recorded as a failure, but the caller continues with its own checks.
        QLineEdit* field = titleField(gallery, key);
        ASSERT_TRUE(field);
        ASSERT_FALSE(field->isReadOnly());
        field->setText(text);
        // setText does not emit this signal, so it is sent by hand to start the rename. The field
        // is not used afterwards, because handling the signal may rebuild the row.
        emit field->editingFinished();
        settle(gallery);
    }

    // Holds whatever must lie outside the personal repository, such as drag sources and external
    // repositories. It is deleted with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST(ProjectGallerySourceNodeTest, GroupsAreTheRootsChildrenAndTheWalkIsDepthFirst)
{
    ProjectGallerySourceNode root;
    EXPECT_FALSE(root.hasData());
    ProjectGallerySourceNode* first = root.addChild(QStringLiteral("a"), QStringLiteral("A"));
    ProjectGallerySourceNode* inner = first->addChild(QStringLiteral("a1"), QStringLiteral("A1"));
    // A null category pointer still selects the category overload, so this node has no title
    // string. It counts as a group all the same: that depends on being a direct child of the root,
    // not on what the node carries.
    ProjectGallerySourceNode* second = root.addChild(QStringLiteral("b"), ProjectCenterCategoryPtr());
    EXPECT_TRUE(first->isGroup());
    EXPECT_TRUE(second->isGroup());
    EXPECT_FALSE(inner->isGroup());
    EXPECT_FALSE(root.isGroup());
    EXPECT_EQ(inner->parent(), first);
    EXPECT_EQ(inner->stringValue(), QStringLiteral("A1"));
    EXPECT_FALSE(second->hasStringValue());
    // The root has two children, so 0 and 1 are the valid indexes. One past the end and a negative
    // index both answer null.
    EXPECT_EQ(root.childAtIndex(2), nullptr);
    EXPECT_EQ(root.childAtIndex(-1), nullptr);
    const std::vector<ProjectGallerySourceNode*> all = root.allChildrenRecursively();
    // The root leaves itself out, and a parent comes before its children: a, then a1 beneath it,
    // then b. A breadth-first walk would give a, b, a1.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1], inner);
    EXPECT_EQ(all[2], second);
}

TEST(ProjectGallerySourceListCountTest, CountsPackagesAtAnyDepthButNotInsidePackagesOrHidden)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(makePackage(root + QStringLiteral("/One.tavlo")));
    // Inside a package: not looked at.
    ASSERT_TRUE(makePackage(root + QStringLiteral("/One.tavlo/Inner.tavlo")));
    ASSERT_TRUE(makePackage(root + QStringLiteral("/Sub/Two.tavlo")));
    ASSERT_TRUE(makePackage(root + QStringLiteral("/Sub/Deeper/Three.tavlo")));
    // The extension as written only.
    ASSERT_TRUE(makePackage(root + QStringLiteral("/Sub/Upper.TAVLO")));
    ASSERT_TRUE(makePackage(root + QStringLiteral("/.Hidden.tavlo")));
    ASSERT_TRUE(makePackage(root + QStringLiteral("/.hiddenfolder/Four.tavlo")));
    ASSERT_TRUE(makeFile(root + QStringLiteral("/notes.txt")));
    // A link is not followed, so the folder is not counted twice.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Sub"), root + QStringLiteral("/Linked")));
    // One, Two and Three make 3. Inner sits in a package, Upper differs in letter case, and Hidden
    // and Four are behind dot names. Following Linked would find Two and Three again and give 5.
    EXPECT_EQ(ProjectGalleryController::countTemplatesInFolder(root), 3);
    EXPECT_EQ(ProjectGalleryController::countTemplatesInFolder(root + QStringLiteral("/Sub")), 2);
    // A folder that is not there, and a null path below, count as zero instead of failing, so a
    // caller needs no check of its own first.
    EXPECT_EQ(ProjectGalleryController::countTemplatesInFolder(root + QStringLiteral("/missing")), 0);
    EXPECT_EQ(ProjectGalleryController::countTemplatesInFolder(QString()), 0);
}

TEST_F(ProjectGallerySourceListTest, CreateModeListsThePersonalRepositoryWithItsFoldersAndCounts)
{
    ASSERT_TRUE(makeFolder(personalTemplates() + QStringLiteral("/Work")));
    ASSERT_TRUE(makeFolder(personalTemplates() + QStringLiteral("/Home")));
    ASSERT_TRUE(makePackage(personalTemplates() + QStringLiteral("/Work/Plan.tavlo")));
    ASSERT_TRUE(makePackage(personalTemplates() + QStringLiteral("/Work/Nested/Deep.tavlo")));
    // A package directly inside gives no folder row.
    ASSERT_TRUE(makePackage(personalTemplates() + QStringLiteral("/Loose.tavlo")));
    ASSERT_TRUE(makeFolder(personalTemplates() + QStringLiteral("/.git")));

    ProjectGalleryController* shown = gallery(true);
    ProjectGallerySourceNode* root = shown->projectGalleryGroupTree();
    ASSERT_TRUE(root);
    const QString title = personalTitle();
    ASSERT_FALSE(keysUnder(root).isEmpty());
    // Only the first group is checked, which leaves room for further repositories after the
    // personal one.
    EXPECT_EQ(keysUnder(root).first(), title);
    // An exact match: the All row first, then Home before Work although Work was created first.
    // Loose.tavlo and .git give no rows. Any other folder left in the personal templates would
    // make this fail.
    EXPECT_EQ(keysUnder(root->childAtIndex(0)),
              (QStringList{allKey(title), personalTemplates() + QStringLiteral("/Home"),
                           personalTemplates() + QStringLiteral("/Work")}));

    // The All row counts Plan, Deep and Loose, which is 3, while Work counts Plan and the nested
    // Deep, which is 2. The group row reports 0 in spite of its contents, since the total belongs
    // to All.
    EXPECT_EQ(shown->counterForItem(node(shown, allKey(title))), 3);
    EXPECT_EQ(shown->counterForItem(node(shown, personalTemplates() + QStringLiteral("/Work"))), 2);
    EXPECT_EQ(shown->counterForItem(node(shown, personalTemplates() + QStringLiteral("/Home"))), 0);
    EXPECT_EQ(shown->counterForItem(node(shown, title)), 0);

    EXPECT_EQ(shown->repositoryForNode(node(shown, personalTemplates() + QStringLiteral("/Work"))),
              tavlocore::TXRepositoryManager::repositoryManager().personalPath());
    EXPECT_TRUE(shown->repositoryForNode(nullptr).isEmpty());
    // This node was never put into the gallery's tree, so it has no repository above it, and the
    // answer is empty just as it is for null.
    ProjectGallerySourceNode outside(QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_TRUE(shown->repositoryForNode(&outside).isEmpty());

    // Only personal folders are renamed in place; All and the group are not.
    EXPECT_FALSE(titleField(shown, personalTemplates() + QStringLiteral("/Work"))->isReadOnly());
    EXPECT_TRUE(titleField(shown, allKey(title))->isReadOnly());
    controls::HVOutlineView* outline = shown->projectGalleryGroupOutlineView();
    EXPECT_TRUE(shown->outlineViewIsGroupItem(outline, node(shown, title)));
    EXPECT_FALSE(shown->outlineViewShouldSelectItem(outline, node(shown, title)));
    EXPECT_TRUE(shown->outlineViewShouldSelectItem(outline, node(shown, allKey(title))));
}

TEST_F(ProjectGallerySourceListTest, ExternalRepositoriesFollowThePersonalOneOnlyWithTheirBit)
{
    const QString external = folder.path() + QStringLiteral("/Team Repository");
    ASSERT_TRUE(makeFolder(external + QStringLiteral("/Project Templates/Shared")));
    tavlocore::TXRepositoryManager& manager = tavlocore::TXRepositoryManager::repositoryManager();
    ASSERT_TRUE(manager.addExternalRepositoryURL(QUrl::fromLocalFile(external)));
    // Taken directly and not through gallery(), so the search options can be set and the list
    // reloaded before the window is shown.
    ProjectGalleryController* shown = ProjectGalleryController::controllerForCreatingProjects(false);
    const QString externalTitle = manager.titleForRepository(external);

    struct Case {
        quint64 options;
        QStringList groups;
    };
    // Bit 1 lists the personal repository and bit 4 the external ones. 5 is both (1 + 4), and
    // 65535 has both set among its sixteen bits, adding no further group. The personal group comes
    // first whenever both are present.
    const Case cases[] = {
        {1, {personalTitle()}},
        {4, {externalTitle}},
        {5, {personalTitle(), externalTitle}},
        {65535, {personalTitle(), externalTitle}},
    };
    for (const Case& each : cases) {
        shown->setupSearchLocations(each.options);
        shown->reloadSourceList();
        settle(shown);
        EXPECT_EQ(keysUnder(shown->projectGalleryGroupTree()), each.groups) << each.options;
    }
    shown->setupSearchLocations(5);
    shown->showWindow();
    settle(shown);
    EXPECT_EQ(shown->repositoryForNode(node(shown, external + QStringLiteral("/Project Templates/Shared"))), external);
    // Being a template folder is not enough for renaming in place: a folder of an external
    // repository stays read-only.
    EXPECT_TRUE(titleField(shown, external + QStringLiteral("/Project Templates/Shared"))->isReadOnly());
}

TEST_F(ProjectGallerySourceListTest, RenamingAFolderTakesOnePathComponentElseFolderError)
{
    const QString work = personalTemplates() + QStringLiteral("/Work");
    ASSERT_TRUE(makeFolder(work));
    ASSERT_TRUE(makeFolder(personalTemplates() + QStringLiteral("/Taken")));
    ProjectGalleryController* shown = gallery(true);

    struct Case {
        const char* name;
        bool folderError;
    };
    // The blank names are empty once trimmed, a/b has two components, the dot names refer to
    // existing folders, and Taken belongs to a sibling. Each is refused for its own reason but
    // ends in the same alert.
    const Case refused[] = {{"", true}, {"   ", true}, {"a/b", true}, {".", true}, {"..", true}, {"Taken", true}};
    for (const Case& each : refused) {
        // Clearing first makes the count of one below apply to this name alone. The answer has to
        // be queued before the rename, because the alert comes up while the rename is being
        // handled.
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        rename(shown, work, QString::fromUtf8(each.name));
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1) << each.name;
        EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText,
                  platform::localizedString("Folder Error"));
        EXPECT_TRUE(QFileInfo(work).isDir()) << each.name;
        EXPECT_TRUE(node(shown, work)) << each.name;
    }
    EXPECT_TRUE(QFileInfo(personalTemplates() + QStringLiteral("/Taken")).isDir());
    // Refusing a/b must happen before anything touches the disk, so not even its first component
    // may appear as a folder.
    EXPECT_FALSE(QFileInfo::exists(personalTemplates() + QStringLiteral("/a")));

    // The same name again is no rename, and asks nothing.
    AlertResponder::shared().reset();
    rename(shown, work, QStringLiteral("Work"));
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    // Spaces and the newline are trimmed, so the folder becomes Clients. Since a row's key is its
    // path, the row is then found under the new path and no longer under the old one.
    rename(shown, work, QStringLiteral("  Clients \n"));
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_TRUE(QFileInfo(personalTemplates() + QStringLiteral("/Clients")).isDir());
    EXPECT_TRUE(node(shown, personalTemplates() + QStringLiteral("/Clients")));
}

TEST_F(ProjectGallerySourceListTest, DropValidationFollowsModeTargetAndFiles)
{
    const QString work = personalTemplates() + QStringLiteral("/Work");
    ASSERT_TRUE(makeFolder(work));
    const QString package = folder.path() + QStringLiteral("/Plan.tavlo");
    const QString upper = folder.path() + QStringLiteral("/Loud.TAVLO");
    const QString text = folder.path() + QStringLiteral("/notes.txt");
    ASSERT_TRUE(makePackage(package));
    ASSERT_TRUE(makePackage(upper));
    ASSERT_TRUE(makeFile(text));
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();

    ProjectGalleryController* creating = gallery(true);
    controls::HVOutlineView* createOutline = creating->projectGalleryGroupOutlineView();
    struct CreateCase {
        QString target;
        QStringList files;
        QString sourceRepository;
        int index;
        Qt::DropAction expected;
    };
    // An index of -1 means onto the row itself; 0 means between its children and is refused. A
    // move needs the drag's repository word to equal the personal path, and anything else copies.
    // LOUD-style capitals in the extension pass here, although counting skips them. The All and
    // group rows take nothing.
    const CreateCase createCases[] = {
        {work, {package}, QString(), -1, Qt::CopyAction},
        {work, {upper}, QString(), -1, Qt::CopyAction},
        {work, {package}, personal, -1, Qt::MoveAction},
        {work, {package}, folder.path(), -1, Qt::CopyAction},
        {work, {package}, QString(), 0, Qt::IgnoreAction},
        {work, {text}, QString(), -1, Qt::IgnoreAction},
        {work, {}, QString(), -1, Qt::IgnoreAction},
        {allKey(personalTitle()), {package}, QString(), -1, Qt::IgnoreAction},
        {personalTitle(), {package}, QString(), -1, Qt::IgnoreAction},
    };
    for (const CreateCase& each : createCases) {
        const std::unique_ptr<QMimeData> data = fileDrag(each.files, each.sourceRepository);
        EXPECT_EQ(creating->outlineViewValidateDropProposedItemProposedChildIndex(createOutline, dragInfo(data.get()),
                                                                                  node(creating, each.target),
                                                                                  each.index),
                  each.expected)
            << each.target.toStdString() << " " << each.files.join(',').toStdString();
    }

    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    // Added before the open gallery is shown, so that its row exists when the cases look it up by
    // uuid.
    const ProjectCenterCategoryPtr category = center.addCategoryWithTitle(QStringLiteral("Work"));
    ProjectGalleryController* opening = gallery(false);
    controls::HVOutlineView* openOutline = opening->projectGalleryGroupOutlineView();
    struct OpenCase {
        QString target;
        QStringList files;
        int index;
        Qt::DropAction expected;
    };
    // Open mode only ever answers copy or ignore in these cases. One package among the files is
    // enough, so package plus text is taken while text alone is not. Smart categories and the
    // group row refuse.
    const OpenCase openCases[] = {
        {category->uuid(), {package}, -1, Qt::CopyAction},
        {category->uuid(), {package, text}, -1, Qt::CopyAction},
        {category->uuid(), {text}, -1, Qt::IgnoreAction},
        {category->uuid(), {package}, 1, Qt::IgnoreAction},
        {galleries::kAllProjectsCategoryUUID, {package}, -1, Qt::IgnoreAction},
        {galleries::kMostRecentCategoryUUID, {package}, -1, Qt::IgnoreAction},
        {QStringLiteral("myCategories"), {package}, -1, Qt::IgnoreAction},
    };
    for (const OpenCase& each : openCases) {
        const std::unique_ptr<QMimeData> data = fileDrag(each.files);
        EXPECT_EQ(opening->outlineViewValidateDropProposedItemProposedChildIndex(openOutline, dragInfo(data.get()),
                                                                                 node(opening, each.target),
                                                                                 each.index),
                  each.expected)
            << each.target.toStdString() << " " << each.files.join(',').toStdString();
    }
    // Another outline is never answered.
    controls::HVOutlineView other;
    // Same target, files and index as the first accepted case above, so the foreign outline is the
    // only thing that can cause the refusal.
    const std::unique_ptr<QMimeData> data = fileDrag({package});
    EXPECT_EQ(opening->outlineViewValidateDropProposedItemProposedChildIndex(&other, dragInfo(data.get()),
                                                                             node(opening, category->uuid()), -1),
              Qt::IgnoreAction);
}

TEST_F(ProjectGallerySourceListTest, DroppedTemplatesAreCopiedOrMovedAndFailuresAreReported)
{
    const QString work = personalTemplates() + QStringLiteral("/Work");
    const QString home = personalTemplates() + QStringLiteral("/Home");
    ASSERT_TRUE(makeFolder(work));
    ASSERT_TRUE(makeFolder(home));
    const QString outside = folder.path() + QStringLiteral("/Plan.tavlo");
    ASSERT_TRUE(makePackage(outside));
    ASSERT_TRUE(makePackage(work + QStringLiteral("/Taken.tavlo")));
    const QString taken = folder.path() + QStringLiteral("/Taken.tavlo");
    ASSERT_TRUE(makePackage(taken));
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    ProjectGalleryController* shown = gallery(true);
    controls::HVOutlineView* outline = shown->projectGalleryGroupOutlineView();

    // From outside, even when the drag claims the personal repository: a copy.
    {
        // Both sources lie in the temporary folder, so the claimed repository does not turn this
        // into a move. Plan is new in Work and gets copied, while Taken collides with the package
        // already there and uses up the one queued answer.
        const std::unique_ptr<QMimeData> data = fileDrag({outside, taken}, personal);
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        // True means the drop was taken, not that each file arrived: Taken fails here, and that is
        // told by the alert. The files are only looked at after settle(), when the transfers have
        // ended.
        EXPECT_TRUE(shown->outlineViewAcceptDropItemChildIndex(outline, dragInfo(data.get()), node(shown, work), -1));
        settle(shown);
    }
    EXPECT_TRUE(QFileInfo(outside).isDir());
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("/Plan.tavlo/Project.plist")).isFile());
    // The existing target is kept, and the failure is told.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText,
              platform::localizedString("Error Copying Project"));
    // The Taken that was there before plus the copied Plan make 2. The refused package adds
    // nothing, and the counter has been refreshed without a reload by the test.
    EXPECT_EQ(shown->counterForItem(node(shown, work)), 2);

    // Within the personal repository: a move; onto its own folder: nothing.
    AlertResponder::shared().reset();
    {
        const std::unique_ptr<QMimeData> data = fileDrag({work + QStringLiteral("/Plan.tavlo")}, personal);
        EXPECT_TRUE(shown->outlineViewAcceptDropItemChildIndex(outline, dragInfo(data.get()), node(shown, home), -1));
        settle(shown);
    }
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/Plan.tavlo")));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/Plan.tavlo/Project.plist")).isFile());
    {
        // Source and target folder are the same here. The drop is still accepted, but the package
        // stays where it is and no collision with itself is reported.
        const std::unique_ptr<QMimeData> data = fileDrag({home + QStringLiteral("/Plan.tavlo")}, personal);
        EXPECT_TRUE(shown->outlineViewAcceptDropItemChildIndex(outline, dragInfo(data.get()), node(shown, home), -1));
        settle(shown);
    }
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/Plan.tavlo/Project.plist")).isFile());
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    // The All row takes nothing.
    const std::unique_ptr<QMimeData> data = fileDrag({outside});
    EXPECT_FALSE(shown->outlineViewAcceptDropItemChildIndex(outline, dragInfo(data.get()),
                                                            node(shown, allKey(personalTitle())), -1));
}

TEST_F(ProjectGallerySourceListTest, DeletingATemplateFolderAsksAndMovesItToTheTrash)
{
    const QString work = personalTemplates() + QStringLiteral("/Work");
    ASSERT_TRUE(makePackage(work + QStringLiteral("/Plan.tavlo")));
    ProjectGalleryController* shown = gallery(true);
    controls::HVOutlineView* outline = shown->projectGalleryGroupOutlineView();

    // All is never deleted, and asks nothing.
    ASSERT_TRUE(select(shown, allKey(personalTitle())));
    // The item list is left empty; what gets removed follows from the selected row, which is why
    // each removal is preceded by select().
    shown->outlineViewRemoveItems(outline, {});
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    ASSERT_TRUE(select(shown, work));
    // The first button is the one that keeps the folder. It also answers to Escape, while the
    // second button is marked destructive, so dismissing the alert deletes nothing.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shown->outlineViewRemoveItems(outline, {});
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& asked = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(asked.style, platform::AlertStyle::Critical);
    EXPECT_EQ(asked.messageText, platform::localizedString("Delete Template Folder"));
    ASSERT_EQ(asked.buttons.size(), 2);
    EXPECT_EQ(asked.effectiveKeyEquivalents().first(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(asked.buttons.at(1).destructive);
    EXPECT_TRUE(asked.informativeText.contains(QStringLiteral("'Work'")));
    EXPECT_TRUE(QFileInfo(work).isDir());

    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    ASSERT_TRUE(select(shown, work));
    shown->outlineViewRemoveItems(outline, {});
    settle(shown);
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(node(shown, work));
    bool trashed = false;
    // Where the trash lies differs by platform, so the search covers the whole home folder. Hidden
    // is needed because trash folders usually sit below dot folders, which the iterator would
    // otherwise not enter.
    QDirIterator trash(QDir::homePath(), {QStringLiteral("Work")}, QDir::Dirs | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (trash.hasNext())
        trashed = trashed || platform::isInTrash(trash.next());
    EXPECT_TRUE(trashed);
}

TEST_F(ProjectGallerySourceListTest, OpenModeListsCategoriesWithCountersAndTakesDrops)
{
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    const ProjectCenterCategoryPtr work = center.addCategoryWithTitle(QStringLiteral("Work"));
    const ProjectCenterCategoryPtr home = center.addCategoryWithTitle(QStringLiteral("Home"));
    const QString package = folder.path() + QStringLiteral("/Plan.tavlo");
    ASSERT_TRUE(makePackage(package));
    ProjectGalleryController* shown = gallery(false);
    ProjectGallerySourceNode* root = shown->projectGalleryGroupTree();
    EXPECT_EQ(keysUnder(root), (QStringList{QStringLiteral("myCategories"), QStringLiteral("smartCategories")}));
    // The registry's order, which is by title.
    QStringList listed;
    // Compares with the registry and not with a fixed list, because the project center is shared
    // and may hold categories from elsewhere. The relative order of Home and Work is then checked
    // separately.
    for (const ProjectCenterCategoryPtr& category : center.categories())
        listed << category->uuid();
    const QStringList mine = keysUnder(root->childAtIndex(0));
    EXPECT_EQ(mine, listed);
    EXPECT_LT(mine.indexOf(home->uuid()), mine.indexOf(work->uuid()));
    // Taken before the drop as a baseline, since the shared center may already track projects. The
    // later check is for one more than this, not for an absolute number.
    const qint64 tracked = center.allProjectsCategory()->projects().size();
    EXPECT_EQ(keysUnder(root->childAtIndex(1)),
              (QStringList{galleries::kAllProjectsCategoryUUID, galleries::kMostRecentCategoryUUID}));
    EXPECT_EQ(shown->counterForItem(node(shown, work->uuid())), 0);
    EXPECT_TRUE(shown->repositoryForNode(node(shown, work->uuid())).isEmpty());

    const std::unique_ptr<QMimeData> data = fileDrag({package});
    EXPECT_TRUE(shown->outlineViewAcceptDropItemChildIndex(shown->projectGalleryGroupOutlineView(),
                                                           dragInfo(data.get()), node(shown, work->uuid()), -1));
    settle(shown);
    // The drop adds the project to this category and also has it tracked overall: Work goes from 0
    // to 1, All Projects rises by one, and Home stays at 0.
    ASSERT_EQ(work->projects().size(), 1);
    EXPECT_EQ(work->projects().first()->projectURL(), QUrl::fromLocalFile(package));
    EXPECT_EQ(shown->counterForItem(node(shown, work->uuid())), 1);
    EXPECT_EQ(shown->counterForItem(node(shown, galleries::kAllProjectsCategoryUUID)), tracked + 1);
    EXPECT_EQ(shown->counterForItem(node(shown, home->uuid())), 0);

    // Listed categories are renamed in place; the smart ones are not.
    EXPECT_FALSE(titleField(shown, work->uuid())->isReadOnly());
    EXPECT_TRUE(titleField(shown, galleries::kAllProjectsCategoryUUID)->isReadOnly());
    EXPECT_TRUE(titleField(shown, galleries::kMostRecentCategoryUUID)->isReadOnly());

    // Another outline asks for nothing it gets.
    QStringList logged;
    // The sink holds a reference to the local list, so it has to be taken out again before the
    // test returns.
    platform::setLogSink([&logged](const QString& line) { logged << line; });
    controls::HVOutlineView other;
    EXPECT_EQ(shown->outlineViewNumberOfChildrenOfItem(&other, nullptr), 0);
    EXPECT_EQ(shown->outlineViewChildOfItem(&other, 0, nullptr), nullptr);
    platform::setLogSink({});
    // Two calls were made but one line is expected: asking for the number of children answers 0
    // silently, and only asking for a child is logged.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(QStringLiteral("Invalid outlineView sent to outlineView:child:ofItem:")));
}

TEST_F(ProjectGallerySourceListTest, RenamingACategoryRefusesEmptyAndTakenTitles)
{
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    const ProjectCenterCategoryPtr work = center.addCategoryWithTitle(QStringLiteral("Work"));
    center.addCategoryWithTitle(QStringLiteral("Home"));
    ProjectGalleryController* shown = gallery(false);

    // Blank titles are empty after trimming. home and HOME both collide with the existing Home, so
    // titles are compared without regard to case.
    const char* refused[] = {"", "  ", "home", "HOME"};
    for (const char* title : refused) {
        rename(shown, work->uuid(), QString::fromUtf8(title));
        EXPECT_EQ(work->title(), QStringLiteral("Work")) << title;
        // The field has to go back to the old title too; otherwise the row would show a name that
        // the category does not have.
        EXPECT_EQ(titleField(shown, work->uuid())->text(), QStringLiteral("Work")) << title;
    }
    rename(shown, work->uuid(), QStringLiteral(" Clients "));
    EXPECT_EQ(work->title(), QStringLiteral("Clients"));
    // A change of letter case is still a rename.
    rename(shown, work->uuid(), QStringLiteral("clients"));
    // The comparison that ignores case must leave out the category being renamed, or Clients would
    // block its own change to clients.
    EXPECT_EQ(work->title(), QStringLiteral("clients"));
}

TEST_F(ProjectGallerySourceListTest, RemovingACategoryAsksOnlyWhenItHoldsProjects)
{
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    const ProjectCenterCategoryPtr empty = center.addCategoryWithTitle(QStringLiteral("Empty"));
    const ProjectCenterCategoryPtr work = center.addCategoryWithTitle(QStringLiteral("Work"));
    const QString package = folder.path() + QStringLiteral("/Plan.tavlo");
    ASSERT_TRUE(makePackage(package));
    center.addProjectWithURLToCategory(QUrl::fromLocalFile(package), work);
    ProjectGalleryController* shown = gallery(false);
    controls::HVOutlineView* outline = shown->projectGalleryGroupOutlineView();

    // The smart categories stay.
    ASSERT_TRUE(select(shown, galleries::kAllProjectsCategoryUUID));
    shown->outlineViewRemoveItems(outline, {});
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_TRUE(node(shown, galleries::kAllProjectsCategoryUUID));

    // An empty category goes without a question. The results are read right after the call with no
    // settle(), so both the registry and the tree have to be up to date when it returns.
    ASSERT_TRUE(select(shown, empty->uuid()));
    shown->outlineViewRemoveItems(outline, {});
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_FALSE(center.categories().contains(empty));
    EXPECT_FALSE(node(shown, empty->uuid()));

    ASSERT_TRUE(select(shown, work->uuid()));
    // The first button keeps the category, as with template folders. Work holds one project, which
    // is what brings up the question here.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shown->outlineViewRemoveItems(outline, {});
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText,
              platform::localizedString("Remove Project Category"));
    EXPECT_TRUE(center.categories().contains(work));

    // Read while the category still exists, so the comparison after the removal shows that only
    // the category went and its project did not.
    const qsizetype tracked = center.allProjectsCategory()->projects().size();
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    ASSERT_TRUE(select(shown, work->uuid()));
    shown->outlineViewRemoveItems(outline, {});
    EXPECT_FALSE(center.categories().contains(work));
    EXPECT_FALSE(node(shown, work->uuid()));
    // The projects stay tracked.
    EXPECT_EQ(center.allProjectsCategory()->projects().size(), tracked);
    EXPECT_EQ(center.projectForURL(QUrl::fromLocalFile(package))->projectURL(), QUrl::fromLocalFile(package));
}

TEST_F(ProjectGallerySourceListTest, RowMenusByModeAndRow)
{
    const QString work = personalTemplates() + QStringLiteral("/Work");
    ASSERT_TRUE(makeFolder(work));
    ProjectGalleryController* creating = gallery(true);
    controls::HVOutlineView* outline = creating->projectGalleryGroupOutlineView();
    auto titles = [](QMenu* menu) {
        QStringList shown;
        // Passing a null menu gives an empty list of titles, so a missing menu shows up as a
        // failed comparison and not as a crash.
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            shown << action->text();
        return shown;
    };
    const int groupRow = outline->rowForItem(node(creating, personalTitle()));
    // A group row has no menu at all, which is a null pointer and not an empty menu.
    EXPECT_EQ(creating->outlineViewContextMenuForClickedRow(outline, groupRow), nullptr);
    QMenu* folderMenu = creating->outlineViewContextMenuForClickedRow(outline, outline->rowForItem(node(creating, work)));
    EXPECT_EQ(titles(folderMenu), QStringList{platform::localizedString("Add Personal Template Folder...")});

    ProjectGalleryController* opening = gallery(false);
    controls::HVOutlineView* openOutline = opening->projectGalleryGroupOutlineView();
    const int recentRow = openOutline->rowForItem(node(opening, galleries::kMostRecentCategoryUUID));
    QMenu* categoryMenu = opening->outlineViewContextMenuForClickedRow(openOutline, recentRow);
    // The menu offers adding even though the clicked row is a smart category that cannot be
    // renamed or removed. Expected titles go through the same localization as the menu, so the
    // check does not depend on the language.
    EXPECT_EQ(titles(categoryMenu), (QStringList{platform::localizedString("Add Category..."),
                                                 platform::localizedString("Add Categories Via File Tags...")}));
}

} // namespace
