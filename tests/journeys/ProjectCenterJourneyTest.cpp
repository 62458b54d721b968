// The Project Center as one user story: File › Open from Project Gallery…,
// a "Work" category added through its alert, two packages dropped onto it
// (and tagged), both opened from the grid at once, a quit and a relaunch
// that keep the category and what it holds, and File › New from Project
// Gallery… making a project from a personal template.
#include "JourneyFixture.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "platform/Alert.h"
#include "platform/ExtendedAttributes.h"
#include "project/ProjectDocumentServices.h"
#include "support/EventLoopWait.h"
#include "support/UserAttributes.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryController;

// One title serves the typed alert answer, the lookups before and after the relaunch, and the
// cleanup in TearDown, so they cannot drift apart.
const QString kWork = QStringLiteral("Work");

// Drives the gallery through menu actions, mouse clicks and drops. The ProjectCenter is shared by
// the whole process, so what the test puts into it has to be taken out again in TearDown.
class ProjectCenterJourney : public JourneyFixture {
protected:
    // The base comes first because defaults() belongs to it. The preference is off before the test
    // launches, since the test counts open projects and an untitled one would spoil the count of
    // two.
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown has to
        // cope with a session that was not started.
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // Runs after a failed assertion too, so each part checks that there is something to undo. The
    // base goes last, because the steps before it still use the session and its documents.
    void TearDown() override
    {
        // Controllers can outlive their closed windows, so those whose window is missing or hidden
        // are passed over.
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (gallery->window() && gallery->window()->isVisible())
                gallery->closeWindow();
        if (session) {
            // Windows left open would come back with a later test's launch.
            for (project::ProjectDocument* document : projects())
                if (project::ProjectController* controller = document->projectController())
                    controller->close();
            // Lets the closings finish before the registry is emptied, so that late events of a
            // closing project do not mix with the removals.
            settle();
            // The registry and Open Recent outlive the session in this process.
            ProjectCenter& center = ProjectCenter::sharedProjectCenter();
            // The lookup gives null when the test failed before Work was added or after it was
            // lost.
            if (const ProjectCenterCategoryPtr work = center.categoryForTitle(kWork))
                center.removeCategory(work);
            if (const auto recent = center.mostRecentCategory())
                for (const auto& project : recent->projects())
                    center.removeProjectFromCategory(project, recent);
            // Everything still tracked goes, not just the two packages of this test, so the next
            // test starts with no tracked projects.
            for (const galleries::ProjectCenterProjectPtr& project : center.trackedProjects())
                center.removeProject(project);
            documents().clearRecentDocuments(nullptr);
        }
        // The template lies outside the temporary folder and is not deleted with it. The check for
        // an empty path matters: a QDir made from an empty path stands for the working directory,
        // which would then be removed recursively.
        if (!madeTemplate.isEmpty())
            QDir(madeTemplate).removeRecursively();
        JourneyFixture::TearDown();
    }

    // The gallery in that mode after its File menu item, its window active.
    ProjectGalleryController* openGallery(bool creating)
    {
        // The two modes differ in the action sent. The controller is then found by mode as well as
        // by visibility, because controllers of both modes can exist at once. Gives null when none
        // matches.
        const QString action =
            creating ? QStringLiteral("newDocumentFromGallery:") : QStringLiteral("openDocumentFromGallery:");
        EXPECT_TRUE(choose(action)) << action.toStdString() << " is disabled";
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (gallery->projectGalleryIsCreatingProjects() == creating && gallery->window()
                && gallery->window()->isVisible()) {
                activate(gallery->window());
                // The condition settles before it reads the count, so loads started by pending
                // events are counted before the grid is taken as ready.
                test::runEventLoopUntil([&] {
                    settle();
                    return gallery->pictureLoadsInFlight() == 0;
                });
                return gallery;
            }
        return nullptr;
    }

    // The key is a category's uuid. It is first turned into the outline's own item, as rows are
    // found by item; a negative result means the key has no row.
    static int rowOf(ProjectGalleryController* gallery, const QString& key)
    {
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        return outline->rowForItem(gallery->outlineViewItemForPersistentObject(outline, key));
    }

    // A click on the source list's row of that key.
    void clickGroup(ProjectGalleryController* gallery, const QString& key)
    {
        const int row = rowOf(gallery, key);
        // A fatal assertion in a helper ends the helper and not the test, so callers check
        // selectedKeyInSourceList() afterwards to learn whether the click took effect.
        ASSERT_GE(row, 0) << "no row for " << key.toStdString();
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(row).center());
        settle();
    }

    // Keeps the order of the data items, so a position in this list is also the item's index in
    // the grid; clickGridItem relies on that.
    static QStringList gridTitles(ProjectGalleryController* gallery)
    {
        QStringList titles;
        for (const galleries::ProjectGalleryDataItemPtr& item : gallery->projectGalleryDataItems())
            titles << item->title;
        return titles;
    }

    void clickGridItem(ProjectGalleryController* gallery, const QString& title,
                       Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // With the titles Budget and Plan in that order, "Plan" gives index 1 and so the index
        // path {0, 1}. A title that is not shown gives -1 and stops here; of two equal titles the
        // first is clicked.
        const int index = int(gridTitles(gallery).indexOf(title));
        ASSERT_GE(index, 0) << "the grid shows no " << title.toStdString();
        controls::HVCollectionView* grid = gallery->projectGalleryCollectionView();
        // Lays the grid out before the frame is read, so the click lands where the item is now.
        grid->tile();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->frameForItemAtIndexPath({0, index}).center());
        settle();
    }

    // The packages dragged from the file manager and let go over the row.
    bool dropOnRow(ProjectGalleryController* gallery, const QStringList& paths, int row)
    {
        // The drop event keeps a pointer to this object, so it has to live until
        // performDragOperation has returned.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        // Copy, move and link are all offered, which leaves the choice to the outline; the check
        // below expects it to pick copy.
        QDropEvent drop(QPointF(outline->rectOfRow(row).center()), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                        &data, Qt::LeftButton, {});
        const controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(drop);
        const Qt::DropAction hovered = outline->draggingUpdated(info);
        EXPECT_EQ(hovered, Qt::CopyAction);
        // Follows a real drag: a row that refuses the hover gets no drop, and the helper returns
        // false without calling performDragOperation.
        const bool taken = hovered != Qt::IgnoreAction && outline->performDragOperation(info);
        settle();
        return taken;
    }

    // Asserts that the button is enabled first, because a click on a disabled button does nothing
    // and the test would fail later with a less useful message.
    static void clickButton(QPushButton* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The paths are cleaned here just as plan and budget are in the test, so they can be compared
    // as plain strings.
    QStringList openLocations() const
    {
        QStringList locations;
        for (project::ProjectDocument* document : projects())
            locations << QDir::cleanPath(document->fileURL().toLocalFile());
        return locations;
    }

    // Holds both packages and is deleted with the fixture, after TearDown has dropped the projects
    // that point into it.
    QTemporaryDir folder;
    // Stays empty until the test reaches the template stage, which is how TearDown knows whether
    // there is one to delete.
    QString madeTemplate;
};

// The stages build on one another, so a result that a later stage needs is asserted, while the
// others are expected and let the story go on.
TEST_F(ProjectCenterJourney, ACategoryFilledFromTheGalleryOutlivesAQuitAndATemplateMakesANewProject)
{
    const QString plan = QDir::cleanPath(folder.filePath(QStringLiteral("Plan.tavlo")));
    const QString budget = QDir::cleanPath(folder.filePath(QStringLiteral("Budget.tavlo")));
    ASSERT_TRUE(makeProjectPackage(plan));
    ASSERT_TRUE(makeProjectPackage(budget));
    launch();
    advance(2.0); // the Project Center loads after launching
    ASSERT_TRUE(ProjectCenter::sharedProjectCenter().hasLoaded());
    // A leftover category of that title would let the lookup after the alert succeed even if the
    // alert had added nothing.
    ASSERT_FALSE(ProjectCenter::sharedProjectCenter().categoryForTitle(kWork)) << "an earlier test left Work";

    // File › Open from Project Gallery… shows the open-mode gallery.
    ProjectGalleryController* gallery = openGallery(false);
    ASSERT_TRUE(gallery) << "no open-mode gallery came up";
    EXPECT_EQ(gallery->addTagButton()->text(), QStringLiteral("Add Category..."));

    // Add Category..., "Work" typed into its alert.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        // The responder hands over the accessory as a plain
                                                        // widget. If it is no line edit, the assertion
                                                        // leaves this callback alone, and the test stops
                                                        // further down when no category is found.
                                                        auto* field = qobject_cast<QLineEdit*>(accessory);
                                                        ASSERT_TRUE(field);
                                                        QTest::keyClicks(field, kWork);
                                                    });
    // The answer has to be queued before this click, because the click is what raises the alert.
    clickButton(gallery->addTagButton());
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Add Project Category"));
    const ProjectCenterCategoryPtr work = ProjectCenter::sharedProjectCenter().categoryForTitle(kWork);
    ASSERT_TRUE(work) << "no category was added";
    ASSERT_GE(rowOf(gallery, work->uuid()), 0) << "the new category has no row";

    // A package dropped onto the row joins the category, tagged where tags are kept.
    ASSERT_TRUE(dropOnRow(gallery, {plan}, rowOf(gallery, work->uuid())));
    ASSERT_EQ(work->projects().size(), 1);
    EXPECT_EQ(work->projects().first()->projectURL(), QUrl::fromLocalFile(plan));
    // Tags live in extended attributes, which some file systems lack. Where they are kept, the tag
    // is the title after a "Tavlo " prefix, so Work becomes "Tavlo Work".
    if (tavlo::test::folderKeepsUserAttributes(folder.path())) {
        EXPECT_TRUE(platform::fileTagNames(plan).contains(QStringLiteral("Tavlo Work")))
            << platform::fileTagNames(plan).join(QLatin1Char(',')).toStdString();
    }
    // The row is looked up anew, since the first drop may have reloaded the outline.
    ASSERT_TRUE(dropOnRow(gallery, {budget}, rowOf(gallery, work->uuid())));
    ASSERT_EQ(work->projects().size(), 2);

    // Both items chosen in the grid and opened at once: two windows.
    clickGroup(gallery, work->uuid());
    ASSERT_EQ(gallery->selectedKeyInSourceList(), work->uuid());
    const QStringList shown = gridTitles(gallery);
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char(',')).toStdString();
    clickGridItem(gallery, QStringLiteral("Plan"));
    // Control adds Budget to the selection; a plain click would put it in place of Plan.
    clickGridItem(gallery, QStringLiteral("Budget"), Qt::ControlModifier);
    ASSERT_EQ(gallery->projectGalleryCollectionView()->selectionIndexPaths().size(), 2u);
    clickButton(gallery->chooseButton());
    settle();
    EXPECT_FALSE(gallery->window()->isVisible()) << "the gallery stays up after Open";
    const QStringList opened = openLocations();
    EXPECT_TRUE(opened.contains(plan) && opened.contains(budget)) << opened.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(projects().size(), 2);
    for (project::ProjectDocument* document : projects())
        EXPECT_TRUE(document->projectController() && document->projectController()->window()->isVisible());

    // Quit and launch again: the registry read back keeps Work and its projects.
    relaunch();
    advance(2.0);
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    ASSERT_TRUE(center.hasLoaded());
    const ProjectCenterCategoryPtr kept = center.categoryForTitle(kWork);
    ASSERT_TRUE(kept) << "Work was lost with the quit";
    QStringList keptLocations;
    for (const galleries::ProjectCenterProjectPtr& project : kept->projects())
        keptLocations << QDir::cleanPath(project->projectURL().toLocalFile());
    EXPECT_TRUE(keptLocations.contains(plan)) << keptLocations.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(keptLocations.size(), 2);
    gallery = openGallery(false);
    ASSERT_TRUE(gallery);
    clickGroup(gallery, kept->uuid());
    ASSERT_EQ(gallery->selectedKeyInSourceList(), kept->uuid());
    EXPECT_TRUE(gridTitles(gallery).contains(QStringLiteral("Plan")))
        << gridTitles(gallery).join(QLatin1Char(',')).toStdString();
    clickButton(gallery->cancelButton());
    settle();
    EXPECT_FALSE(gallery->window()->isVisible());

    // File › New from Project Gallery… with a personal template, Choose: a new window.
    const QString templates =
        project::ProjectDocumentServices::repositories().personalPath() + QStringLiteral("/Project Templates");
    ASSERT_TRUE(QDir().mkpath(templates));
    // Stored before the package is made, so TearDown removes even a half-written template.
    madeTemplate = templates + QStringLiteral("/Center Journey Template.tavlo");
    ASSERT_TRUE(makeProjectPackage(madeTemplate));
    // The relaunch may have brought windows back, so the new project is judged by the difference
    // from this list and not by a fixed total.
    const QList<project::ProjectDocument*> before = projects();
    gallery = openGallery(true);
    ASSERT_TRUE(gallery) << "no create-mode gallery came up";
    ASSERT_TRUE(gridTitles(gallery).contains(QStringLiteral("Center Journey Template")))
        << gridTitles(gallery).join(QLatin1Char(',')).toStdString();
    clickGridItem(gallery, QStringLiteral("Center Journey Template"));
    clickButton(gallery->chooseButton());
    settle();
    EXPECT_FALSE(gallery->window()->isVisible());
    ASSERT_EQ(projects().size(), before.size() + 1) << "Choose made no project";
    project::ProjectDocument* made = projects().last();
    EXPECT_FALSE(before.contains(made)) << "no new document was made";
    // Also holds for a project not yet saved, whose empty location differs from the template's
    // path.
    EXPECT_NE(QDir::cleanPath(made->fileURL().toLocalFile()), QDir::cleanPath(madeTemplate))
        << "the template itself was opened";
    EXPECT_TRUE(made->projectController() && made->projectController()->window()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(madeTemplate)) << "the template went away";
}

} // namespace
} // namespace tavlo::journeys
