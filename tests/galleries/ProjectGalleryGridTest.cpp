// The project gallery's grid in its window: what each group shows, the
// filter, the Choose button, drops onto the grid, drags out, Quick Look and
// the pictures the cache already holds.
#include "controls/QuickLookPreviewPanelController.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryCache.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "galleries/projectgallery/ProjectGallerySourceNode.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/ThumbnailGenerator.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>

#include <atomic>

namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryCache;
using galleries::ProjectGalleryController;
using galleries::ProjectGalleryDataItemPtr;
using galleries::ProjectGallerySourceNode;
using tavlo::test::AlertResponder;

// Returns false if the file cannot be opened or is written short. An existing file is overwritten,
// and the QFile closes when it goes out of scope.
bool makeFile(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Reports failure instead of asserting, so that the caller's ASSERT_TRUE ends the test itself and
// not just this helper.
bool makePackage(const QString& path)
{
    return QDir().mkpath(path) && makeFile(path + QStringLiteral("/Project.plist"));
}

QString personalRepository()
{
    return tavlocore::TXRepositoryManager::repositoryManager().personalPath();
}

QString personalTemplates()
{
    return personalRepository() + QStringLiteral("/Project Templates");
}

// Builds the source list key of the group that shows all templates of the personal repository. A
// repository titled Mine would give "[Mine] <all>". The text must match the controller's key
// exactly, or select() finds no row.
QString personalAllKey()
{
    tavlocore::TXRepositoryManager& manager = tavlocore::TXRepositoryManager::repositoryManager();
    return QLatin1Char('[') + manager.titleForRepository(manager.personalPath()) + QStringLiteral("] <all>");
}

QStringList titlesOf(const QList<ProjectGalleryDataItemPtr>& items)
{
    QStringList titles;
    for (const auto& item : items)
        titles.append(item->title);
    return titles;
}

// The caller owns the data. dragInfo() is handed a bare pointer to it, so the result must be kept
// in a variable for as long as the drag is used.
std::unique_ptr<QMimeData> fileDrag(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// A null source stands for a drag that does not come from the grid. Passing the grid as source
// makes it the grid's own drag.
controls::DraggingInfo dragInfo(const QMimeData* data, QObject* source = nullptr)
{
    controls::DraggingInfo info;
    info.draggingPasteboard = data;
    info.draggingSource = source;
    info.draggingSourceOperationMask = Qt::CopyAction;
    return info;
}

// Lets picture answers and the source list's workers come back.
void settle(ProjectGalleryController* gallery)
{
    // The wait ends when all four counters are zero at the same time. Each check also turns the
    // platform's main run loop once without waiting, so that work queued there can bring the
    // counters down.
    tavlo::test::runEventLoopUntil([gallery] {
        platform::RunLoop::main().runForSeconds(0.0);
        return gallery->pictureLoadsInFlight() == 0 && gallery->gridTransfersInFlight() == 0
               && gallery->counterCountsInFlight() == 0
               && gallery->sourceListTransfersInFlight() == 0;
    });
    // One more turn of both loops delivers what the last finished work may have posted after the
    // counters reached zero.
    QApplication::processEvents();
    platform::RunLoop::main().runForSeconds(0.0);
}

// Gives each test a Grid Test folder among the personal templates and a temporary folder for other
// files. The tests share the process-wide project center, picture cache and alert responder, so
// whatever they add there has to be taken out again.
class ProjectGalleryGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Drops answers and alerts left by earlier tests before this one queues its own.
        AlertResponder::shared().reset();
        ASSERT_TRUE(folder.isValid());
        // Templates left in such a folder would join the listings and upset the exact lists the
        // tests expect, so the test body does not run if it exists.
        ASSERT_FALSE(QFileInfo::exists(personalTemplates() + QStringLiteral("/Grid Test")));
        // The folder has to be there before a gallery opens, since its path is the key by which
        // the tests select its group.
        ASSERT_TRUE(QDir().mkpath(personalTemplates() + QStringLiteral("/Grid Test/Nested")));
    }

    void TearDown() override
    {
        // Windows close first, while the files and categories they show still exist.
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            gallery->closeWindow();
        QDir(personalTemplates() + QStringLiteral("/Grid Test")).removeRecursively();
        ProjectCenter& center = ProjectCenter::sharedProjectCenter();
        // The records of this test's files go with its folder.
        for (const ProjectCenterCategoryPtr& category : madeCategories) {
            // The projects are taken out before their category, because the category is what leads
            // to them.
            for (const auto& project : category->projects())
                center.removeProject(project);
            center.removeCategory(category);
        }
        AlertResponder::shared().reset();
    }

    // Opens the gallery for creating or for opening projects and waits for its loading to end, so
    // callers can look at the groups and items at once.
    ProjectGalleryController* gallery(bool creating)
    {
        ProjectGalleryController* shown = creating ? ProjectGalleryController::controllerForCreatingProjects(false)
                                                   : ProjectGalleryController::controllerForOpeningProjects(false);
        shown->showWindow();
        settle(shown);
        return shown;
    }

    // Selects the group with this key in the source list. The key is a folder path for templates,
    // a uuid for a category, or the text of personalAllKey(). The result is true only if the
    // controller itself reports the key afterwards, so callers assert on it before they look at
    // the grid.
    static bool select(ProjectGalleryController* gallery, const QString& key)
    {
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        const int row = outline->rowForItem(
            gallery->outlineViewItemForPersistentObject(gallery->projectGalleryGroupOutlineView(), key));
        // An unknown key has no row, and the selection is left as it was.
        if (row < 0)
            return false;
        outline->selectRowIndexesByExtendingSelection({row}, false);
        // A new group may start picture loads and counts, which must end before the grid is
        // examined.
        settle(gallery);
        return gallery->selectedKeyInSourceList() == key;
    }

    // Selects the grid items as a click would, so the buttons follow.
    static void selectItems(ProjectGalleryController* gallery, const controls::IndexPathSet& paths)
    {
        // The selection is set first because the handler called after it reads the buttons' state
        // from the grid. Tests that don't look at buttons set the selection on the grid directly.
        controls::HVCollectionView* grid = gallery->projectGalleryCollectionView();
        grid->setSelectionIndexPaths(paths);
        gallery->collectionViewDidSelectItemsAtIndexPaths(grid, paths);
    }

    // Makes a category and notes it for TearDown, which removes it together with its projects even
    // if the test stops early.
    ProjectCenterCategoryPtr category(const QString& title)
    {
        ProjectCenterCategoryPtr made = ProjectCenter::sharedProjectCenter().addCategoryWithTitle(title);
        madeCategories.append(made);
        return made;
    }

    // This path serves both as a place for templates and as the key that select() takes for the
    // group.
    QString templateFolder() const { return personalTemplates() + QStringLiteral("/Grid Test"); }

    // Lies outside the template folders, so what is made here reaches a gallery only through a
    // drop or a category. It is deleted with the fixture.
    QTemporaryDir folder;
    QList<ProjectCenterCategoryPtr> madeCategories;
};

} // namespace

TEST_F(ProjectGalleryGridTest, CreateModeListsTheFolderOrAllAndFilters)
{
    // The packages are made before the gallery opens, so its first listing already finds them.
    for (const char* name : {"Beta.tavlo", "alpha.tavlo", "Blank.tavlo", "Nested/Éclair.tavlo"})
        ASSERT_TRUE(makePackage(templateFolder() + QLatin1Char('/') + QString::fromUtf8(name)));
    ProjectGalleryController* shown = gallery(true);

    ASSERT_TRUE(select(shown, templateFolder()));
    // The nested Éclair is missing, since a folder's group lists its direct templates and does not
    // look deeper.
    EXPECT_EQ(titlesOf(shown->projectGalleryDataItems()), (QStringList{"Blank", "alpha", "Beta"}));
    ASSERT_TRUE(select(shown, personalAllKey()));
    const QStringList all = titlesOf(shown->projectGalleryDataItems());
    // Checked with contains because the personal repository may hold templates besides the ones
    // made here.
    EXPECT_TRUE(all.contains(QStringLiteral("Éclair"))) << all.join(", ").toStdString();
    EXPECT_EQ(all.first(), QStringLiteral("Blank"));

    // The outer spaces are trimmed, and the remaining e matches Éclair without its accent and
    // Beta, but nothing in alpha.
    shown->filterField()->setText(QStringLiteral("  e "));
    shown->applyFilterToGalleryDataItems();
    const QStringList filtered = titlesOf(shown->projectGalleryDataItems());
    EXPECT_TRUE(filtered.contains(QStringLiteral("Éclair")));
    EXPECT_TRUE(filtered.contains(QStringLiteral("Beta")));
    EXPECT_FALSE(filtered.contains(QStringLiteral("alpha")));
    // The grid must count the filtered items. A number left from before the filter would make it
    // ask for items that are no longer there.
    EXPECT_EQ(shown->projectGalleryCollectionView()->numberOfItemsInSection(0), filtered.size());
    // The filter hides; it does not rebuild.
    EXPECT_EQ(titlesOf(shown->projectGalleryAllDataItems()), all);
}

TEST_F(ProjectGalleryGridTest, ChooseNeedsOneTemplateOrAtLeastOneProject)
{
    for (const char* name : {"One.tavlo", "Two.tavlo"})
        ASSERT_TRUE(makePackage(templateFolder() + QLatin1Char('/') + QString::fromUtf8(name)));
    ProjectGalleryController* creating = gallery(true);
    ASSERT_TRUE(select(creating, templateFolder()));
    // Runs the selection handler with nothing selected, so the button is judged for an empty
    // selection and not left from its first state.
    selectItems(creating, {});
    EXPECT_FALSE(creating->chooseButton()->isEnabled());
    selectItems(creating, {{0, 0}});
    EXPECT_TRUE(creating->chooseButton()->isEnabled());
    // Only one can be chosen here, however many are selected.
    creating->projectGalleryCollectionView()->setSelectionIndexPaths({{0, 0}, {0, 1}});
    // The selection was set without telling the controller, so the button's state has to be worked
    // out again before it is checked.
    creating->refreshButtons();
    EXPECT_FALSE(creating->chooseButton()->isEnabled());
    creating->closeWindow();

    const ProjectCenterCategoryPtr work = category(QStringLiteral("Grid Choose"));
    // The projects stay in the temporary folder. The category records where they are.
    for (const char* name : {"A.tavlo", "B.tavlo"}) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(makePackage(path));
        ProjectCenter::sharedProjectCenter().addProjectWithURLToCategory(QUrl::fromLocalFile(path), work);
    }
    ProjectGalleryController* opening = gallery(false);
    // Categories are selected by uuid, where template groups go by path.
    ASSERT_TRUE(select(opening, work->uuid()));
    ASSERT_EQ(opening->projectGalleryDataItems().size(), 2);
    selectItems(opening, {});
    EXPECT_FALSE(opening->chooseButton()->isEnabled());
    // Two selected projects may be opened together, while the same selection disabled the button
    // for templates.
    selectItems(opening, {{0, 0}, {0, 1}});
    EXPECT_TRUE(opening->chooseButton()->isEnabled());
}

TEST_F(ProjectGalleryGridTest, DroppedTemplatesAreCopiedOnceWithoutFollowingLinks)
{
    // The package holds a link to a file outside it, which shows whether the copy keeps links or
    // follows them. The notes file is there to be refused.
    const QString source = folder.filePath(QStringLiteral("Dropped.tavlo"));
    ASSERT_TRUE(makePackage(source));
    const QString outside = folder.filePath(QStringLiteral("Outside.txt"));
    ASSERT_TRUE(makeFile(outside, "outside"));
    ASSERT_TRUE(QFile::link(outside, source + QStringLiteral("/Link.txt")));
    const QString notes = folder.filePath(QStringLiteral("Notes.txt"));
    ASSERT_TRUE(makeFile(notes));

    ProjectGalleryController* shown = gallery(true);
    ASSERT_TRUE(select(shown, templateFolder()));
    controls::HVCollectionView* grid = shown->projectGalleryCollectionView();
    // Validation gets pointers to both values and may change them. The drop is then accepted with
    // whatever they hold, as in a real drag.
    controls::IndexPath path;
    controls::CollectionViewDropOperation operation = controls::CollectionViewDropOperation::On;

    // A drag without any project is refused.
    const auto onlyNotes = fileDrag({notes});
    EXPECT_EQ(shown->collectionViewValidateDropProposedIndexPathDropOperation(grid, dragInfo(onlyNotes.get()), &path,
                                                                             &operation),
              Qt::IgnoreAction);
    // One project among the files is enough to accept the drag. The others are left out when it is
    // dropped.
    const auto mixed = fileDrag({notes, source});
    EXPECT_EQ(shown->collectionViewValidateDropProposedIndexPathDropOperation(grid, dragInfo(mixed.get()), &path,
                                                                             &operation),
              Qt::CopyAction);
    // The grid's own drags are no drops onto it.
    EXPECT_EQ(shown->collectionViewValidateDropProposedIndexPathDropOperation(grid, dragInfo(mixed.get(), grid),
                                                                             &path, &operation),
              Qt::IgnoreAction);

    ASSERT_TRUE(shown->collectionViewAcceptDropIndexPathDropOperation(grid, dragInfo(mixed.get()), path, operation));
    // The copy counts as a grid transfer in flight, so the files and the list are checked after it
    // has ended.
    settle(shown);
    const QString copied = templateFolder() + QStringLiteral("/Dropped.tavlo");
    // The link arrives as a link. A copy that followed it would leave a plain file holding the
    // text "outside".
    EXPECT_TRUE(QFileInfo(copied + QStringLiteral("/Link.txt")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(templateFolder() + QStringLiteral("/Notes.txt")));
    // The new template appears without the group being selected again.
    EXPECT_TRUE(titlesOf(shown->projectGalleryAllDataItems()).contains(QStringLiteral("Dropped")));

    // A second drop finds the package there: refused, reported, left alone.
    ASSERT_TRUE(makeFile(copied + QStringLiteral("/Kept.txt")));
    // The answer is queued before the drop, so that it is ready when the alert asks for it.
    AlertResponder::shared().queueAlertAnswer(1000);
    const qsizetype alertsBefore = AlertResponder::shared().alerts().size();
    // The drop itself still counts as accepted, and the failed copy is reported by the alert
    // instead.
    EXPECT_TRUE(shown->collectionViewAcceptDropIndexPathDropOperation(grid, dragInfo(mixed.get()), path, operation));
    settle(shown);
    // Exactly one new alert, and the test must stop without one because last() needs a list that
    // is not empty.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), alertsBefore + 1);
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.messageText,
              platform::localizedString("Error Copying Project"));
    // Kept.txt was added to the copy and is not in the dropped package. It would be gone if the
    // second drop had replaced the first copy.
    EXPECT_TRUE(QFileInfo::exists(copied + QStringLiteral("/Kept.txt")));
}

TEST_F(ProjectGalleryGridTest, DropsInOpenModeFileProjectsInListedCategoriesOnly)
{
    const ProjectCenterCategoryPtr work = category(QStringLiteral("Grid Drops"));
    // The upper-case extension shows that drops accept it, although listing a template folder does
    // not.
    const QString project = folder.filePath(QStringLiteral("Client.TAVLO"));
    ASSERT_TRUE(makePackage(project));
    const QString notes = folder.filePath(QStringLiteral("Notes.txt"));
    ASSERT_TRUE(makeFile(notes));
    ProjectGalleryController* shown = gallery(false);
    controls::HVCollectionView* grid = shown->projectGalleryCollectionView();
    controls::IndexPath path;
    controls::CollectionViewDropOperation operation = controls::CollectionViewDropOperation::On;
    const auto drag = fileDrag({notes, project});

    // The category of all projects takes no drops, neither when the drag is validated nor when it
    // is dropped without asking first.
    ASSERT_TRUE(select(shown, ProjectCenter::sharedProjectCenter().allProjectsCategory()->uuid()));
    EXPECT_EQ(shown->collectionViewValidateDropProposedIndexPathDropOperation(grid, dragInfo(drag.get()), &path,
                                                                             &operation),
              Qt::IgnoreAction);
    EXPECT_FALSE(shown->collectionViewAcceptDropIndexPathDropOperation(grid, dragInfo(drag.get()), path, operation));

    // The same drag is accepted once a category of its own is selected, so the refusal came from
    // the group and not from the files.
    ASSERT_TRUE(select(shown, work->uuid()));
    EXPECT_EQ(shown->collectionViewValidateDropProposedIndexPathDropOperation(grid, dragInfo(drag.get()), &path,
                                                                             &operation),
              Qt::CopyAction);
    ASSERT_TRUE(shown->collectionViewAcceptDropIndexPathDropOperation(grid, dragInfo(drag.get()), path, operation));
    settle(shown);
    // The notes file in the same drag was left out.
    ASSERT_EQ(work->projects().size(), 1);
    // The record points to the dropped package where it lies. Unlike templates, projects are filed
    // without being copied.
    EXPECT_EQ(work->projects().first()->projectURL(), QUrl::fromLocalFile(project));
    EXPECT_EQ(titlesOf(shown->projectGalleryDataItems()), QStringList{"Client"});

    // Already a member: nothing changes, but the drop still counts.
    EXPECT_TRUE(shown->collectionViewAcceptDropIndexPathDropOperation(grid, dragInfo(drag.get()), path, operation));
    // The record is not doubled by a second drop of the same file.
    EXPECT_EQ(work->projects().size(), 1);
}

TEST_F(ProjectGalleryGridTest, DragsCarryTheFileTheGroupAndInCreateModeTheRepository)
{
    ASSERT_TRUE(makePackage(templateFolder() + QStringLiteral("/Dragged.tavlo")));
    ProjectGalleryController* creating = gallery(true);
    ASSERT_TRUE(select(creating, templateFolder()));
    ASSERT_EQ(creating->projectGalleryDataItems().size(), 1);
    controls::HVCollectionView* grid = creating->projectGalleryCollectionView();
    // The caller owns the returned data, so the unique_ptr takes it over.
    std::unique_ptr<QMimeData> data(creating->collectionViewPasteboardWriterForItemAtIndexPath(grid, {0, 0}));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(templateFolder() + QStringLiteral("/Dragged.tavlo"))});
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    // The drag names the group it came from by its source list key, which is the folder's path
    // here and the category's uuid further down.
    EXPECT_EQ(platform::pasteboardStringForType(*data, ProjectGalleryController::kSourceKeyPasteboardType),
              templateFolder());
    // The repository path travels as plain UTF-8 bytes.
    EXPECT_EQ(data->data(QStringLiteral("application/x-com.quenfar.tavlo.SourceRepository")),
              personalRepository().toUtf8());
    // The group has one item, so index 5 is out of range and gives null instead of data.
    EXPECT_FALSE(creating->collectionViewPasteboardWriterForItemAtIndexPath(grid, {0, 5}));
    // A file manager may copy a dragged package, never move it away.
    EXPECT_EQ(grid->draggingSourceOperationMaskForLocal(true) | grid->draggingSourceOperationMaskForLocal(false),
              Qt::DropActions(Qt::CopyAction));
    creating->closeWindow();

    // A record without a location gives nothing to drag.
    const ProjectCenterCategoryPtr work = category(QStringLiteral("Grid Drags"));
    const QString project = folder.filePath(QStringLiteral("Tracked.tavlo"));
    ASSERT_TRUE(makePackage(project));
    ProjectCenter::sharedProjectCenter().addProjectWithURLToCategory(QUrl::fromLocalFile(project), work);
    ProjectGalleryController* opening = gallery(false);
    ASSERT_TRUE(select(opening, work->uuid()));
    ASSERT_EQ(opening->projectGalleryDataItems().size(), 1);
    std::unique_ptr<QMimeData> tracked(
        opening->collectionViewPasteboardWriterForItemAtIndexPath(opening->projectGalleryCollectionView(), {0, 0}));
    ASSERT_TRUE(tracked);
    EXPECT_EQ(platform::pasteboardStringForType(*tracked, ProjectGalleryController::kSourceKeyPasteboardType),
              work->uuid());
    // Tracked projects belong to no template repository, so the format is left out altogether and
    // not set to something empty.
    EXPECT_FALSE(tracked->hasFormat(QStringLiteral("application/x-com.quenfar.tavlo.SourceRepository")));
    // The list holds shared pointers, so clearing the URL here changes the record the controller
    // itself uses.
    opening->projectGalleryDataItems().first()->fileURL = QUrl();
    EXPECT_FALSE(
        opening->collectionViewPasteboardWriterForItemAtIndexPath(opening->projectGalleryCollectionView(), {0, 0}));
}

TEST_F(ProjectGalleryGridTest, SpaceShowsTheSelectedFilesThatStillExist)
{
    for (const char* name : {"Kept.tavlo", "Gone.tavlo"})
        ASSERT_TRUE(makePackage(templateFolder() + QLatin1Char('/') + QString::fromUtf8(name)));
    ProjectGalleryController* shown = gallery(true);
    ASSERT_TRUE(select(shown, templateFolder()));
    // The order matters below, where index 0 means Gone and index 1 means Kept.
    ASSERT_EQ(titlesOf(shown->projectGalleryDataItems()), (QStringList{"Gone", "Kept"}));
    auto* quickLook = controls::QuickLookPreviewPanelController::sharedPreviewPanelController();
    // The preview controller is shared, so files shown by an earlier test are cleared before the
    // empty list is checked.
    quickLook->setURLs({});
    // The package goes after the gallery has listed it, so the grid still shows an item whose file
    // no longer exists.
    ASSERT_TRUE(QDir(templateFolder() + QStringLiteral("/Gone.tavlo")).removeRecursively());

    controls::HVCollectionView* grid = shown->projectGalleryCollectionView();
    grid->setSelectionIndexPaths({{0, 0}});
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The key counts as handled even though there is nothing to show, so it does not travel on.
    EXPECT_TRUE(shown->collectionViewHandledKeyDown(grid, &space));
    EXPECT_TRUE(quickLook->urls().isEmpty()) << "a deleted file shows nothing";

    grid->setSelectionIndexPaths({{0, 0}, {0, 1}});
    EXPECT_TRUE(shown->collectionViewHandledKeyDown(grid, &space));
    // Of the two selected items the missing one is skipped and the other still shows.
    EXPECT_EQ(quickLook->urls(), QList<QUrl>{QUrl::fromLocalFile(templateFolder() + QStringLiteral("/Kept.tavlo"))});
    // There may be no panel at all. One that was opened is closed so that it does not stay over
    // later tests.
    if (QWidget* panel = quickLook->panel())
        panel->close();

    // Other keys go on to the grid's own handling.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(shown->collectionViewHandledKeyDown(grid, &letter));
}

TEST_F(ProjectGalleryGridTest, CachedPicturesShowAtOnceAndAnUpdateKeepsToItsRecord)
{
    const QString path = templateFolder() + QStringLiteral("/Pictured.tavlo");
    ASSERT_TRUE(makePackage(path));
    QImage cached(32, 32, QImage::Format_ARGB32);
    cached.fill(Qt::red);
    // The picture is stored before the gallery opens, so the first build of the item can already
    // find it.
    ProjectGalleryCache::sharedProjectGalleryCache().setImageForFileURL(cached, QUrl::fromLocalFile(path));
    ProjectGalleryController* shown = gallery(true);
    ASSERT_TRUE(select(shown, templateFolder()));
    ASSERT_EQ(shown->projectGalleryDataItems().size(), 1);
    const ProjectGalleryDataItemPtr item = shown->projectGalleryDataItems().first();
    EXPECT_EQ(item->image, cached);
    EXPECT_EQ(shown->pictureLoadsInFlight(), 0) << "a cached picture asks for nothing";
    // Storing a null image empties the entry, which keeps the red picture out of the rebuild below
    // and out of later tests.
    ProjectGalleryCache::sharedProjectGalleryCache().setImageForFileURL(QImage(), QUrl::fromLocalFile(path));

    // An answer for a record the grid no longer shows changes only that record.
    shown->reloadImageBrowser();
    settle(shown);
    const ProjectGalleryDataItemPtr current = shown->projectGalleryDataItems().first();
    // The rebuild must have made a new record, or the checks below would compare one with itself.
    // Holding the old one in item also keeps its address from being used again.
    ASSERT_NE(current, item);
    const QImage before = current->image;
    QImage late(8, 8, QImage::Format_ARGB32);
    late.fill(Qt::blue);
    // Plays an answer that arrives after the rebuild, for the record that was there before it.
    shown->updateDataItemWithImage(item, late);
    EXPECT_EQ(item->image, late);
    // Both records stand for the same file, so an update that looked up the item by URL would
    // wrongly change this one too.
    EXPECT_EQ(current->image, before);
}

TEST_F(ProjectGalleryGridTest, MenusFollowTheModeAndTheSelection)
{
    // Separators are skipped and the ampersands that mark shortcut letters removed, so "&Sort"
    // compares as "Sort". A null menu gives an empty list.
    const auto titlesOfMenu = [](QMenu* menu) {
        QStringList titles;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (!action->isSeparator())
                titles << action->text().remove(QLatin1Char('&'));
        return titles;
    };
    // The same click is used for all three menus, so their differences come from the mode and the
    // selection.
    const QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                            Qt::NoModifier);

    ASSERT_TRUE(makePackage(templateFolder() + QStringLiteral("/Menu.tavlo")));
    ProjectGalleryController* creating = gallery(true);
    ASSERT_TRUE(select(creating, templateFolder()));
    selectItems(creating, {{0, 0}});
    std::unique_ptr<QMenu> templates(
        creating->collectionViewCustomMenuForEvent(creating->projectGalleryCollectionView(), click));
    // The whole list is compared, so the template menu has these three commands and no sort or
    // subtitle submenu.
    EXPECT_EQ(titlesOfMenu(templates.get()),
              (QStringList{platform::localizedString("Edit Template"), platform::localizedString("Send to Friend"),
                           platform::localizedString("Send to Quenfar")}));
    creating->closeWindow();

    const ProjectCenterCategoryPtr holding = category(QStringLiteral("Grid Menu Holding"));
    const ProjectCenterCategoryPtr other = category(QStringLiteral("Grid Menu Other"));
    const QString path = folder.filePath(QStringLiteral("Filed.tavlo"));
    ASSERT_TRUE(makePackage(path));
    ProjectCenter::sharedProjectCenter().addProjectWithURLToCategory(QUrl::fromLocalFile(path), holding);
    ProjectGalleryController* opening = gallery(false);
    ASSERT_TRUE(select(opening, holding->uuid()));
    ASSERT_EQ(opening->projectGalleryDataItems().size(), 1);
    controls::HVCollectionView* grid = opening->projectGalleryCollectionView();

    // Nothing selected: only the sort and subtitle submenus.
    selectItems(opening, {});
    std::unique_ptr<QMenu> plain(opening->collectionViewCustomMenuForEvent(grid, click));
    const QStringList plainTitles = titlesOfMenu(plain.get());
    EXPECT_TRUE(plainTitles.contains(platform::localizedString("Sort")));
    EXPECT_TRUE(plainTitles.contains(platform::localizedString("Subtitle")));
    // Categories are offered for filing the selected projects, so their names are absent without a
    // selection.
    EXPECT_FALSE(plainTitles.contains(holding->title()));

    selectItems(opening, {{0, 0}});
    std::unique_ptr<QMenu> commands(opening->collectionViewCustomMenuForEvent(grid, click));
    ASSERT_TRUE(commands);
    const QStringList titles = titlesOfMenu(commands.get());
    // Both categories are listed, including the one that already holds the project.
    for (const QString& expected : {holding->title(), other->title(), platform::localizedString("Reveal in File Manager"),
                                    platform::localizedString("Sort"), platform::localizedString("Subtitle")})
        EXPECT_TRUE(titles.contains(expected)) << expected.toStdString() << " in " << titles.join(", ").toStdString();
    // The state of a category's entry tells whether the selected project is in it: on for the
    // holding category and off for the other. Actions that are no platform::MenuItem have no such
    // state and are passed over.
    for (QAction* action : commands->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->title() == holding->title())
            EXPECT_EQ(item->state(), platform::ControlStateValueOn);
        if (item && item->title() == other->title())
            EXPECT_EQ(item->state(), platform::ControlStateValueOff);
    }
}

TEST_F(ProjectGalleryGridTest, DeleteKeysAskBeforeTrashingTemplates)
{
    const QString path = templateFolder() + QStringLiteral("/Doomed.tavlo");
    ASSERT_TRUE(makePackage(path));
    ProjectGalleryController* shown = gallery(true);
    ASSERT_TRUE(select(shown, templateFolder()));
    controls::HVCollectionView* grid = shown->projectGalleryCollectionView();
    grid->setSelectionIndexPaths({{0, 0}});
    // Both keys are tried with the text they would send, the control characters 0x08 and 0x7f.
    for (const auto& [key, text] : {std::pair{Qt::Key_Backspace, QStringLiteral("\b")},
                                    std::pair{Qt::Key_Delete, QString(QChar(0x7f))}}) {
        // Taken anew for each key, so each press has to bring up one alert of its own.
        const qsizetype before = AlertResponder::shared().alerts().size();
        AlertResponder::shared().queueAlertAnswer(1000); // Cancel
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        EXPECT_TRUE(shown->collectionViewHandledKeyDown(grid, &press));
        // Waits for any work the key may have started, so that a template trashed in spite of the
        // answer would be noticed.
        settle(shown);
        EXPECT_EQ(AlertResponder::shared().alerts().size(), before + 1) << key;
        EXPECT_TRUE(QFileInfo::exists(path)) << "Cancel keeps the template";
    }
}

namespace {

// Stands in for the desktop's thumbnailer: a picture for every file.
class PaintingGenerator : public platform::ThumbnailGenerator {
public:
    // The base class needs a function for making pictures. The one given here returns a null
    // image, as the pictures come from the override below.
    PaintingGenerator()
        : platform::ThumbnailGenerator([](const QByteArray&, const QSize&, qint64) { return QImage(); })
    {
    }
    platform::ThumbnailRepresentation bestRepresentation(const platform::ThumbnailRequest& request) const override
    {
        ++asked;
        QImage image(16, 16, QImage::Format_ARGB32);
        // The colour tells the two packages of the test apart: Saved.tavlo is painted green and
        // Made.tavlo blue.
        image.fill(request.path.contains(QStringLiteral("Saved")) ? Qt::green : Qt::blue);
        return {image, QString()};
    }
    // Mutable because the counting method is const, and atomic because it is called away from the
    // main thread while the test reads the number.
    mutable std::atomic<int> asked{0};
};

} // namespace

TEST_F(ProjectGalleryGridTest, PicturesArriveOffTheMainThreadAndOnlyMadeOnesAreCached)
{
    const QString made = templateFolder() + QStringLiteral("/Made.tavlo");
    const QString saved = templateFolder() + QStringLiteral("/Saved.tavlo");
    ASSERT_TRUE(makePackage(made));
    ASSERT_TRUE(makePackage(saved));
    // This one keeps a picture of its own.
    ASSERT_TRUE(QDir().mkpath(saved + QStringLiteral("/QuickLook")));
    // The content is a single letter and no real picture. That is enough here because the
    // generator paints by path and never opens the file.
    ASSERT_TRUE(makeFile(saved + QStringLiteral("/QuickLook/Thumbnail.png")));
    const auto generator = std::make_shared<PaintingGenerator>();
    // The program's own generator comes back however the test ends.
    const std::shared_ptr<platform::ThumbnailGenerator> before = platform::ThumbnailGenerator::shared();
    // A guard that runs its deleter at the end of the scope, also when an ASSERT leaves the test
    // early. The pointer is never followed. It just has to differ from null, since unique_ptr does
    // not call the deleter for a null pointer.
    const std::unique_ptr<void, std::function<void(void*)>> restore(
        reinterpret_cast<void*>(1), [before](void*) { platform::ThumbnailGenerator::setShared(before); });
    // Set before the gallery opens, so that its first requests already go to this generator.
    platform::ThumbnailGenerator::setShared(generator);

    ProjectGalleryController* shown = gallery(true);
    ProjectGalleryCache& cache = ProjectGalleryCache::sharedProjectGalleryCache();
    ASSERT_TRUE(select(shown, templateFolder()));
    // Fixes index 0 as Made and index 1 as Saved for the checks below.
    ASSERT_EQ(titlesOf(shown->projectGalleryDataItems()), (QStringList{"Made", "Saved"}));
    // Whatever the showing asked for already, a rebuild from nothing asked
    // and nothing cached.
    settle(shown);
    // Reset after everything has settled, since a request still on its way would be counted with
    // the rebuild.
    generator->asked = 0;
    cache.setImageForFileURL(QImage(), QUrl::fromLocalFile(made));
    shown->reloadImageBrowser();
    settle(shown);
    // One request for each package: Made has just lost its cached picture and Saved has none.
    EXPECT_EQ(generator->asked.load(), 2);
    EXPECT_EQ(shown->projectGalleryDataItems()[0]->image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(shown->projectGalleryDataItems()[1]->image.pixelColor(0, 0), QColor(Qt::green));
    // The picture made for a package without one of its own is kept.
    EXPECT_FALSE(cache.imageForFileURL(QUrl::fromLocalFile(made)).isNull());
    EXPECT_TRUE(cache.imageForFileURL(QUrl::fromLocalFile(saved)).isNull()) << "a package's own picture is read anew";

    // A rebuild finds the made picture at once and reads the saved one again.
    shown->reloadImageBrowser();
    settle(shown);
    // The count goes from 2 to 3 because Saved is asked for again while Made comes from the cache.
    EXPECT_EQ(generator->asked.load(), 3);
    EXPECT_EQ(shown->projectGalleryDataItems()[0]->image.pixelColor(0, 0), QColor(Qt::blue));

    // The cache outlives the test, so the entry for its file is emptied.
    cache.setImageForFileURL(QImage(), QUrl::fromLocalFile(made));
}
