// A user works the gallery's grid in the Add popover: reads the personal
// templates in title order, puts one into a collection from its context
// menu while another stays selected, sorts by date added, zooms with the
// menu's slider, and adds an idea space from a template with Return.
#include "GalleryJourneyFixture.h"

#include "controls/Popover.h"
#include "organizer/OrganizerController.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QListWidget>
#include <QSlider>
#include <QTimeZone>
#include <QWidgetAction>

namespace tavlo::journeys {
namespace {

// The same text is the tag's name, the menu entry chosen and the subtitle expected, so the three
// stay in step.
const QString kCollection = QStringLiteral("Plans");

// Titles and added dates give different orders, so one sort can't pass for the other: by title the
// grid reads Agenda, Ideas, Week 2, Week 10, and by newest date Week 10, Week 2, Agenda, Ideas.
class GalleryGridJourneyTest : public GalleryJourney {
protected:
    // "Ideas" (the package's own), "Agenda" in the collection, "Week 2" and
    // "Week 10", added in that order, days apart.
    static bool makePersonalTemplates()
    {
        return makeProjectPackage(personalTemplatesPath(), [](tavlocore::TXProject& project) {
            auto library = project.assetLibrary();
            auto tag = library->addTagWithNameWithCustomKeyValue(kCollection, tavlocore::kTXAssetTagCollectionKey, true);
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Agenda", "Week 2", "Week 10"}) {
                auto drawing = organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
                // Only Agenda starts with the tag, so a subtitle on Week 2 later can only come
                // from the menu command.
                if (QLatin1String(title) == QLatin1String("Agenda"))
                    library->associateAssetWithTag(library->assetWithUUID(drawing->assetUUID()), tag);
                organizer->closeDrawing(drawing);
            }
            // Drawings made in one loop would be added almost at the same moment, so the dates are
            // set by hand. The position in the list is the number of days: Ideas (0) gets 1
            // October, Agenda (1) 2 October and Week 10 (3) 4 October.
            const QDateTime noon(QDate(2026, 10, 1), QTime(12, 0), QTimeZone::utc());
            const QStringList order{"Ideas", "Agenda", "Week 2", "Week 10"};
            for (const auto& asset : library->assets())
                if (asset->isTypeOfOrganizerIdeaSpace() && order.contains(asset->title()))
                    asset->setAddedDate(noon.addDays(order.indexOf(asset->title())));
        });
    }


    // The title is looked up in the grid's present order, so the item is still found after a sort.
    // A missing title records a failure and gives null, which the test's own assertion then stops
    // on.
    QMenu* rightClickItem(project::GalleryController* page, const QString& title)
    {
        const int index = indexOfTitle(page, title);
        EXPECT_GE(index, 0) << title.toStdString();
        return index < 0 ? nullptr : rightClickAt(page->galleryCollectionView()->viewport(), centreOfItem(page, index));
    }

    static QString subtitleOf(project::GalleryController* page, const QString& title)
    {
        const int index = indexOfTitle(page, title);
        const auto* item = index < 0 ? nullptr
                                     : dynamic_cast<const project::GalleryTemplateOrStencilDataItem*>(
                                           page->galleryDataItems()[index].get());
        return item ? item->subtitle : QStringLiteral("<none>");
    }
};

TEST_F(GalleryGridJourneyTest, SortCollectZoomAndAddFromTheGrid)
{
    KeptDefaults kept({QStringLiteral("Gallery Idea Space Templates Sort By")});
    // With the key gone the grid starts in its default order, whatever was stored before.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Gallery Idea Space Templates Sort By"));
    ASSERT_TRUE(makePersonalTemplates());
    launch();
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    controller->window()->resize(1400, 900);
    settle();

    project::GalleryController* page = openGallery(controller);
    ASSERT_TRUE(page);
    // Key and title are both tested, as rows below the group may carry the same marker in their
    // keys.
    project::GallerySourceNode* templates =
        nodeWhere(page, repositories().personalPath(), [](const project::GallerySourceNode& node) {
            return node.key().contains(QStringLiteral("<templates>")) && node.title == QStringLiteral("Templates");
        });
    ASSERT_TRUE(templates);
    clickRow(page, templates);
    EXPECT_EQ(shownTitles(page), (QStringList{"Agenda", "Ideas", "Week 2", "Week 10"})) << "2 comes before 10";

    // Week 10 selected; the Add button follows.
    project::AddOrganizerItemPopoverController* popover = controller->addOrganizerItemPopoverController();
    clickItem(page, indexOfTitle(page, QStringLiteral("Week 10")));
    ASSERT_EQ(page->galleryCollectionView()->selectionIndexPaths().size(), 1u);
    EXPECT_TRUE(popover->chooseButton()->isEnabled());

    // Week 2 right-clicked and put into the collection; Week 10 stays selected.
    QMenu* menu = rightClickItem(page, QStringLiteral("Week 2"));
    ASSERT_TRUE(menu) << "no context menu over the item";
    ASSERT_TRUE(chooseInMenuTitled(menu, kCollection));
    // Week 2 gains the subtitle and Week 10 keeps an empty one, which shows that the command acts
    // on the item under the pointer and not on the selection.
    EXPECT_EQ(subtitleOf(page, QStringLiteral("Week 2")), kCollection);
    EXPECT_EQ(subtitleOf(page, QStringLiteral("Week 10")), QString());
    const controls::IndexPathSet selection = page->galleryCollectionView()->selectionIndexPaths();
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(page->galleryDataItems()[selection.begin()->item]->title, QStringLiteral("Week 10"));

    // Sorted by date added: the newest first.
    menu = rightClickItem(page, QStringLiteral("Agenda"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenuTitled(menu, QStringLiteral("Sort by Date Added")));
    EXPECT_EQ(shownTitles(page), (QStringList{"Week 10", "Week 2", "Agenda", "Ideas"}));

    // The menu's slider zooms the grid, within its bounds.
    menu = rightClickItem(page, QStringLiteral("Agenda"));
    ASSERT_TRUE(menu);
    // The slider is looked for in the menu's last entry. An empty menu asks for index -1, for
    // which value() gives null, so the assertion fails and nothing crashes.
    auto* zoom = qobject_cast<QWidgetAction*>(menu->actions().value(menu->actions().size() - 1));
    ASSERT_TRUE(zoom && zoom->defaultWidget());
    auto* slider = zoom->defaultWidget()->findChild<QSlider*>();
    ASSERT_TRUE(slider);
    slider->setValue(slider->maximum());
    EXPECT_DOUBLE_EQ(page->galleryCollectionView()->zoomFactor(), page->galleryCollectionView()->maxZoomFactor());
    // No entry is chosen here, so the menu is closed by hand; an open popup would stand in the way
    // of the next click on the grid.
    menu->hide();
    settle();

    // Return adds an idea space from the selected template and closes.
    clickItem(page, indexOfTitle(page, QStringLiteral("Agenda")));
    QTest::keyClick(page->galleryCollectionView(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(controller->addOrganizerItemPopover()->isShown());
    const auto chosen = controller->organizer()->selectedOrganizerAssets();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first()->title(), QStringLiteral("Agenda"));
    // 0 comes back when nothing is stored, and the key was removed at the start, so 1 shows that
    // the menu's sort command wrote the setting.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(
                  QStringLiteral("Gallery Idea Space Templates Sort By"), 0),
              1)
        << "the sort is kept";
}

} // namespace
} // namespace tavlo::journeys
