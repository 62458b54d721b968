// The project gallery's grid as a user works it: File › Open from Project
// Gallery…, two packages dropped from the file manager onto a category's
// grid, a double click and Return that open them, Space that previews one,
// and Escape that closes the gallery.
#include "JourneyFixture.h"

#include "controls/QuickLookPreviewPanelController.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "support/EventLoopWait.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryController;

// Keeps the category and the folder as members so that TearDown can find what the test left in the
// shared registry, even when an assertion ended the test early.
class ProjectGalleryGridJourneyTest : public JourneyFixture {
protected:
    // The galleries close first, then the registry is cleared while the session is still there,
    // and the base ends the session last.
    void TearDown() override
    {
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            gallery->closeWindow();
        // The registry and Open Recent outlive the session in this process:
        // the projects of this test's folder leave both.
        ProjectCenter& center = ProjectCenter::sharedProjectCenter();
        // Null when the test stopped before the category was added.
        if (category)
            center.removeCategory(category);
        // Matches on the path prefix, so a project at folder.path() + "/Plans.tavlo" goes while
        // one kept elsewhere stays. A null entry counts as not belonging to the test.
        const auto ofThisTest = [this](const galleries::ProjectCenterProjectPtr& project) {
            return project && project->projectURL().toLocalFile().startsWith(folder.path());
        };
        if (const auto recent = center.mostRecentCategory())
            for (const auto& project : recent->projects())
                if (ofThisTest(project))
                    center.removeProjectFromCategory(project, recent);
        for (const auto& project : center.trackedProjects())
            if (ofThisTest(project))
                center.removeProject(project);
        // documents() needs a session, which is missing if the test failed before launch().
        if (session)
            documents().clearRecentDocuments(nullptr);
        JourneyFixture::TearDown();
    }

    // File › Open from Project Gallery…, its window shown.
    ProjectGalleryController* openGallery()
    {
        // A disabled menu item and a gallery that did not show both give null, so the caller needs
        // a single check.
        if (!choose(QStringLiteral("openDocumentFromGallery:")))
            return nullptr;
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (!gallery->projectGalleryIsCreatingProjects() && gallery->window() && gallery->window()->isVisible()) {
                waitForGrid(gallery);
                return gallery;
            }
        return nullptr;
    }

    // Returns once no picture is loading. Called after each step that changes what the grid shows,
    // so later clicks meet a grid that has come to rest.
    void waitForGrid(ProjectGalleryController* gallery)
    {
        test::runEventLoopUntil([&] {
            settle();
            return gallery->pictureLoadsInFlight() == 0;
        });
    }

    // A click on the category's row, as the user picks it.
    bool clickCategory(ProjectGalleryController* gallery)
    {
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        const int row = outline->rowForItem(gallery->outlineViewItemForPersistentObject(outline, category->uuid()));
        // A missing row is reported as false and not as a failure, leaving the caller to assert.
        // The final comparison proves that the click really selected the category.
        if (row < 0)
            return false;
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(row).center());
        waitForGrid(gallery);
        return gallery->selectedKeyInSourceList() == category->uuid();
    }

    // The files dragged from the file manager and let go over the grid.
    static bool dropOntoGrid(ProjectGalleryController* gallery, const QStringList& paths)
    {
        // Events go to the viewport, the widget that takes mouse and drop events in a scroll area.
        // sendEvent delivers at once, so isAccepted() can be read right after.
        QWidget* viewport = gallery->projectGalleryCollectionView()->viewport();
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        // Centred, ten pixels above the bottom edge: a viewport of 600 by 400 gives (300, 390).
        const QPointF spot(viewport->width() / 2.0, viewport->height() - 10.0);
        QDragEnterEvent enter(spot.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(spot.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &move);
        // A refused move ends the drag here without a drop event. This is the path expected for
        // the text file alone.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(spot, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &drop);
        return drop.isAccepted();
    }

    // Gives the first item of that title, or -1 when there is none.
    static int indexOfTitle(ProjectGalleryController* gallery, const QString& title)
    {
        const auto& items = gallery->projectGalleryDataItems();
        for (int index = 0; index < items.size(); ++index)
            if (items[index]->title == title)
                return index;
        return -1;
    }

    // The index has to name a shown item; callers get it from indexOfTitle or know that the grid
    // is filled.
    static QPoint centreOfItem(ProjectGalleryController* gallery, int index)
    {
        return gallery->projectGalleryCollectionView()->frameForItemAtIndexPath({0, index}).center();
    }

    static void clickItem(ProjectGalleryController* gallery, int index)
    {
        QWidget* viewport = gallery->projectGalleryCollectionView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOfItem(gallery, index));
    }

    // Cleans both paths, so doubled or trailing slashes do not hide a match.
    bool projectIsOpen(const QString& path) const
    {
        for (project::ProjectDocument* document : projects())
            if (QDir::cleanPath(document->fileURL().toLocalFile()) == QDir::cleanPath(path))
                return true;
        return false;
    }

    QTemporaryDir folder;
    // Set by the test and removed by TearDown.
    ProjectCenterCategoryPtr category;
};

TEST_F(ProjectGalleryGridJourneyTest, DropsOpensPreviewsAndClosesFromTheGrid)
{
    ASSERT_TRUE(folder.isValid());
    const QString plans = folder.filePath(QStringLiteral("Plans.tavlo"));
    const QString budget = folder.filePath(QStringLiteral("Budget.tavlo"));
    ASSERT_TRUE(makeProjectPackage(plans));
    ASSERT_TRUE(makeProjectPackage(budget));
    launch();
    advance(2.0); // the Project Center loads after launching

    // Added straight to the registry, since this test is about the grid and not about the alert
    // that makes categories.
    category = ProjectCenter::sharedProjectCenter().addCategoryWithTitle(QStringLiteral("Grid Journey"));
    ASSERT_TRUE(category);
    ProjectGalleryController* gallery = openGallery();
    ASSERT_TRUE(gallery) << "File › Open from Project Gallery… showed no gallery";
    ASSERT_TRUE(clickCategory(gallery));
    // An empty start means that the two items counted later can come from nothing but the drop.
    EXPECT_TRUE(gallery->projectGalleryDataItems().isEmpty());

    // A text file alone is refused; the two packages are filed and shown.
    const QString notes = folder.filePath(QStringLiteral("Notes.txt"));
    {
        // Opening for writing is enough to create the file, and the inner scope closes it before
        // the drag.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(dropOntoGrid(gallery, {notes}));
    // Three files are dropped and two are filed: one unsuitable file does not spoil the drop for
    // the others.
    ASSERT_TRUE(dropOntoGrid(gallery, {plans, notes, budget}));
    waitForGrid(gallery);
    EXPECT_EQ(category->projects().size(), 2);
    ASSERT_EQ(gallery->projectGalleryDataItems().size(), 2);
    EXPECT_GE(indexOfTitle(gallery, QStringLiteral("Plans")), 0);
    EXPECT_GE(indexOfTitle(gallery, QStringLiteral("Budget")), 0);

    // Space previews the selected package; the panel comes up.
    const int plansIndex = indexOfTitle(gallery, QStringLiteral("Plans"));
    clickItem(gallery, plansIndex);
    EXPECT_TRUE(gallery->chooseButton()->isEnabled());
    // Keys are sent to the collection view itself, while mouse events go to its viewport.
    QTest::keyClick(gallery->projectGalleryCollectionView(), Qt::Key_Space);
    settle();
    auto* quickLook = controls::QuickLookPreviewPanelController::sharedPreviewPanelController();
    EXPECT_EQ(quickLook->urls(), QList<QUrl>{QUrl::fromLocalFile(plans)});
    ASSERT_TRUE(quickLook->panel());
    EXPECT_TRUE(quickLook->panel()->isVisible());
    // The panel is shared by the process, so it is closed before the next step needs the gallery's
    // input.
    quickLook->panel()->close();
    settle();

    // A double click opens the project and closes the gallery.
    QWidget* viewport = gallery->projectGalleryCollectionView()->viewport();
    // Read once, so that the click, the double click and the release all hit the same point.
    const QPoint plansCentre = centreOfItem(gallery, plansIndex);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, plansCentre);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, plansCentre);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, plansCentre);
    settle();
    EXPECT_TRUE(projectIsOpen(plans));
    EXPECT_FALSE(gallery->window()->isVisible());

    // Return opens the selected one in a window of its own.
    gallery = openGallery();
    ASSERT_TRUE(gallery);
    // The category is picked again after reopening, and the index looked up again, so nothing
    // depends on what the gallery remembers.
    ASSERT_TRUE(clickCategory(gallery));
    const int budgetIndex = indexOfTitle(gallery, QStringLiteral("Budget"));
    ASSERT_GE(budgetIndex, 0);
    clickItem(gallery, budgetIndex);
    QTest::keyClick(gallery->projectGalleryCollectionView(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(projectIsOpen(budget));
    // Plans is checked again to show that opening Budget did not replace it.
    EXPECT_TRUE(projectIsOpen(plans));
    EXPECT_FALSE(gallery->window()->isVisible());

    // Escape closes the gallery and opens nothing.
    const qsizetype open = projects().size();
    gallery = openGallery();
    ASSERT_TRUE(gallery);
    ASSERT_TRUE(clickCategory(gallery));
    // Something is selected first; with an empty selection Escape could open nothing anyway, and
    // the check would prove little.
    clickItem(gallery, 0);
    QTest::keyClick(gallery->projectGalleryCollectionView(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(gallery->window()->isVisible());
    EXPECT_EQ(projects().size(), open);
}

} // namespace
} // namespace tavlo::journeys
