// A user opens the idea-space gallery from the Add popover, picks a group,
// sorts by date, hides the source list with the repository button and
// finds the gallery as it was left when it is opened again.
#include "GalleryJourneyFixture.h"

#include "controls/Popover.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ProjectToolbar.h"
#include "support/KeptDefaults.h"

#include <QAbstractButton>
#include <QListWidget>

namespace tavlo::journeys {
namespace {

QStringList gallerySettingKeys()
{
    return {QStringLiteral("Idea Space Gallery Selected Group"), QStringLiteral("Idea Space Gallery Zoom"),
            QStringLiteral("Idea Space Repository Hidden"), QStringLiteral("Gallery Idea Space Templates Sort By"),
            project::GalleryController::expandedItemsDefaultsKey(QStringLiteral("Gallery"))};
}

class GalleryPageJourneyTest : public GalleryJourney {
protected:
    void SetUp() override
    {
        GalleryJourney::SetUp();
        for (const QString& key : gallerySettingKeys())
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }


    static project::GallerySourceNode* personalTemplatesNode(project::GalleryController* page)
    {
        return nodeWhere(page, repositories().personalPath(), [](const project::GallerySourceNode& node) {
            return node.key().contains(QStringLiteral("<templates>")) && !node.key().contains(QLatin1Char('{'));
        });
    }

    test::KeptDefaults kept{gallerySettingKeys()};
};

TEST_F(GalleryPageJourneyTest, TheGalleryOpensAsItWasLeft)
{
    ASSERT_TRUE(makeProjectPackage(personalTemplatesPath(), [](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        for (const char* title : {"Agenda", "Zettel"}) {
            auto drawing = organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
            organizer->closeDrawing(drawing);
        }
    }));
    launch();
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    controller->window()->resize(1400, 900);
    settle();

    project::GalleryController* page = openGallery(controller);
    ASSERT_TRUE(page);
    // The whole page: source list beside the search field and the grid; no hint for idea spaces.
    ASSERT_TRUE(page->galleryView() && page->galleryView()->isVisible());
    EXPECT_TRUE(page->galleryGroupOutlineView()->isVisible());
    EXPECT_TRUE(page->gallerySearchField()->isVisible());
    EXPECT_TRUE(page->galleryCollectionView()->isVisible());
    EXPECT_GT(page->galleryCollectionView()->height(), 0);
    EXPECT_FALSE(page->galleryHintBar()->isVisible());
    EXPECT_FALSE(page->galleryCollectionView()->geometry().intersects(page->galleryFilterBar()->geometry()));

    project::GallerySourceNode* templates = personalTemplatesNode(page);
    ASSERT_TRUE(templates);
    const QString templatesKey = templates->key();
    clickRow(page, templates);
    ASSERT_EQ(page->selectedKeyInSourceList(), templatesKey);
    ASSERT_GE(shownTitles(page).size(), 2);

    // Sorting by date from an item's menu is kept for idea spaces.
    QMenu* menu = rightClickAt(page->galleryCollectionView()->viewport(), centreOfItem(page, 0));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(chooseInMenuTitled(menu, QStringLiteral("Sort by Date Added")));
    EXPECT_EQ(1, page->sortMethod());

    // The repository button hides the source list.
    project::AddOrganizerItemPopoverController* popover = controller->addOrganizerItemPopoverController();
    QAbstractButton* repository = popover->repositoryButton();
    ASSERT_TRUE(repository && repository->isVisible());
    EXPECT_TRUE(repository->isChecked());
    QTest::mouseClick(repository, Qt::LeftButton);
    settle();
    EXPECT_FALSE(page->galleryGroupOutlineView()->isVisible());
    EXPECT_FALSE(repository->isChecked());

    // Closed and opened again: the same group, the source list still hidden, the same order.
    controller->addOrganizerItemPopover()->close();
    settle();
    page = openGallery(controller);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectedKeyInSourceList(), templatesKey);
    EXPECT_FALSE(page->galleryGroupOutlineView()->isVisible());
    EXPECT_FALSE(popover->repositoryButton()->isChecked());
    EXPECT_EQ(1, page->sortMethod());

    QTest::mouseClick(popover->repositoryButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(page->galleryGroupOutlineView()->isVisible());
    EXPECT_GE(page->galleryGroupOutlineView()->width(), 20) << "shown at a width to use";
    controller->addOrganizerItemPopover()->close();
    settle();
}

} // namespace
} // namespace tavlo::journeys
