// A user works the template and style gallery through the real window: the
// toolbar's Add › Idea Space Gallery, a personal collection, a search and a
// double-click that adds an idea space; the grid's Copy to Masters and the
// source list's Add Tag; then the inspector bar's Style popover, where a
// click tries a style and a double-click takes another and closes.
#include "GalleryJourneyFixture.h"

#include "controls/Popover.h"
#include "inspector/InspectorController.h"
#include "inspector/StyleInspectorController.h"
#include "inspector/StylePopoverController.h"
#include "organizer/OrganizerController.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

const QString kCollection = QStringLiteral("Work");

// Adding and copying are checked in the project's own library through the two readers below, not
// in what the gallery shows.
class GalleryJourneyTest : public GalleryJourney {
protected:
    // Personal templates, the first two in the collection.
    static bool makePersonalTemplates()
    {
        return makeProjectPackage(personalTemplatesPath(), [](tavlocore::TXProject& project) {
            auto library = project.assetLibrary();
            auto tag = library->addTagWithNameWithCustomKeyValue(kCollection, tavlocore::kTXAssetTagCollectionKey, true);
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            // Weekly Review is made before Meeting Notes, the reverse of title order, so the
            // sorted grid expected later can't come from the order of making.
            for (const char* title : {"Weekly Review", "Meeting Notes", "Zettel"}) {
                auto drawing = organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
                // Zettel stays outside, so a grid of two titles proves that the collection filters
                // the three templates.
                if (QLatin1String(title) != QLatin1String("Zettel"))
                    library->associateAssetWithTag(library->assetWithUUID(drawing->assetUUID()), tag);
                organizer->closeDrawing(drawing);
            }
        });
    }



    static int countOfIdeaSpaces(project::ProjectController* controller)
    {
        int count = 0;
        // The whole library is counted, whatever else it holds, so the number is of use as a
        // difference before and after a step.
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            count += asset->type() == tavlocore::kTXAssetTypeOrganizerIdeaSpace ? 1 : 0;
        return count;
    }

    static QStringList masterTitles(project::ProjectController* controller)
    {
        tavlocore::TXOrganizerItemManager* manager = controller->project()->organizerItemManager();
        QStringList titles;
        // The titles keep the order under the masters' root, so a comparison also shows where a
        // copy was placed.
        for (const auto& asset : manager->organizerAssetsUnderParentAsset(manager->masterIdeaspacesRootAsset()))
            titles << asset->title();
        return titles;
    }
};

// The parts depend on one another: the idea space added by the double-click decides what the
// gallery opens on the second time, and becomes the canvas for the style part.
TEST_F(GalleryJourneyTest, AddFromACollectionKeepItThenTryAndTakeStylesInThePopover)
{
    // Templates and styles are made before launch() so that they are on disk when the gallery
    // first lists the repository.
    ASSERT_TRUE(makePersonalTemplates());
    const QString red = addStyle(QStringLiteral("Journey Red"), Qt::red);
    const QString blue = addStyle(QStringLiteral("Journey Blue"), Qt::blue);
    ASSERT_FALSE(red.isEmpty() || blue.isEmpty());
    launch();
    canvas::IdeaSpaceView* first = newProject();
    ASSERT_TRUE(first);
    project::ProjectController* controller = frontController();
    controller->window()->resize(1400, 900);
    settle();
    const QString personal = repositories().personalPath();

    // Add › Idea Space Gallery: the whole page in the popover, room to work.
    project::GalleryController* page = openGallery(controller, QStringLiteral("Idea Space Gallery"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->view() && page->view()->isVisible());
    EXPECT_TRUE(page->showingIdeaSpaces());
    EXPECT_GE(page->galleryCollectionView()->width(), 200);
    EXPECT_GE(page->galleryCollectionView()->height(), 150);

    // The personal collection, then a search within it.
    project::GallerySourceNode* collection =
        nodeWhere(page, personal, [](const project::GallerySourceNode& node) { return node.title == kCollection; });
    ASSERT_TRUE(collection) << "the personal repository lists no collection " << kCollection.toStdString();
    // The key is kept as well as the node, since it can still find the row after the gallery is
    // opened again or its tree rebuilt.
    const QString collectionKey = collection->key();
    clickRow(page, collection);
    EXPECT_EQ(page->selectedKeyInSourceList(), collectionKey);
    EXPECT_EQ(shownTitles(page), (QStringList{"Meeting Notes", "Weekly Review"}));
    controls::HVSearchField* search = page->gallerySearchField();
    ASSERT_TRUE(search && search->isVisible());
    QTest::mouseClick(search, Qt::LeftButton);
    // "week" in small letters finds "Weekly Review" and leaves out "Meeting Notes", so the search
    // has to ignore case.
    QTest::keyClicks(search, QStringLiteral("week"));
    settle();
    ASSERT_EQ(shownTitles(page), QStringList{"Weekly Review"});

    // A double-click adds the idea space, selected, and closes the popover.
    const int ideaSpacesBefore = countOfIdeaSpaces(controller);
    // The search left one item, asserted above, so index 0 is Weekly Review.
    doubleClickItem(page, 0);
    EXPECT_FALSE(controller->addOrganizerItemPopover()->isShown());
    // Exactly one more, although the double-click begins with a single click on the same item.
    EXPECT_EQ(countOfIdeaSpaces(controller), ideaSpacesBefore + 1);
    const tavlocore::TXAssetList selected = controller->organizer()->selectedOrganizerAssets();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->title(), QStringLiteral("Weekly Review"));
    EXPECT_TRUE(selected.first()->isTypeOfOrganizerIdeaSpace());

    // Again: the gallery opens on what the window works on, the new idea
    // space's template; the search is cleared. The user goes back to the
    // collection and right-clicks › Copy to Masters.
    page = openGallery(controller, QStringLiteral("Idea Space Gallery"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->selectedKeyInSourceList().contains(QStringLiteral("<templates>")));
    EXPECT_TRUE(page->gallerySearchField()->text().isEmpty());
    {
        const int weekly = indexOfTitle(page, QStringLiteral("Weekly Review"));
        ASSERT_GE(weekly, 0);
        // The whole set is compared, so a second selected item would fail too.
        EXPECT_EQ(page->galleryCollectionView()->selectionIndexPaths(), controls::IndexPathSet({{0, weekly}}))
            << "the template the idea space came from is chosen";
    }
    clickRow(page, page->outlineViewItemForPersistentObject(collectionKey));
    ASSERT_EQ(page->selectedKeyInSourceList(), collectionKey);
    ASSERT_EQ(shownTitles(page), (QStringList{"Meeting Notes", "Weekly Review"}));
    const QStringList mastersBefore = masterTitles(controller);
    QMenu* menu = rightClickAt(page->galleryCollectionView()->viewport(),
                             centreOfItem(page, indexOfTitle(page, QStringLiteral("Meeting Notes"))));
    ASSERT_TRUE(menu) << "the grid shows no menu";
    ASSERT_TRUE(chooseInMenuTitled(menu, platform::localizedString("Copy to Masters")));
    // The expected list is a copy with one title appended, so the check covers the old masters,
    // their order and the new one's place at the end.
    EXPECT_EQ(masterTitles(controller), QStringList(mastersBefore) << QStringLiteral("Meeting Notes"));
    EXPECT_TRUE(controller->addOrganizerItemPopover()->isShown()) << "copying keeps the gallery";

    // Right-click the collection › Add Tag: a new collection beside it.
    test::AlertResponder::shared().queueAlertAnswer(1000, std::nullopt, [](QWidget* accessory) {
        auto* name = qobject_cast<QLineEdit*>(accessory);
        if (!name && accessory)
            name = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
        ASSERT_TRUE(name) << "the alert asks for no name";
        name->setText(QStringLiteral("Errands"));
    });
    // The row is worked out again from the key, which also opens the rows above it if need be.
    const int collectionRow = rowOfNode(page, page->outlineViewItemForPersistentObject(collectionKey));
    ASSERT_GE(collectionRow, 0);
    menu = rightClickAt(page->galleryGroupOutlineView()->viewport(),
                      page->galleryGroupOutlineView()->rectOfRow(collectionRow).center());
    ASSERT_TRUE(menu) << "the source list shows no menu";
    ASSERT_TRUE(chooseInMenuTitled(menu, platform::localizedString("Add Tag")));
    EXPECT_TRUE(nodeWhere(page, personal, [](const project::GallerySourceNode& node) {
        return node.title == QStringLiteral("Errands");
    })) << "the new collection is listed";
    EXPECT_TRUE(controller->addOrganizerItemPopover()->isShown()) << "the alert leaves the popover open";
    QTest::keyClick(page->galleryCollectionView(), Qt::Key_Escape);
    settle();
    // Escape may or may not have closed the popover. It has to be gone before the style part,
    // where shownPopover() must find the Style popover and no other.
    if (controller->addOrganizerItemPopover()->isShown())
        controller->addOrganizerItemPopover()->close();

    // A figure on the new idea space, then the Style popover.
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    activate(controller->window());
    view->setFocus(Qt::OtherFocusReason);
    const auto shape = drawShape(view, QRectF(120, 120, 140, 70));
    ASSERT_TRUE(shape);
    // The style is meant for the selection, so the new shape has to be the only figure in it.
    view->addFiguresAsOnlySelection({shape});
    settle();
    // Kept as the state that a single undo has to bring back.
    const QString styleBefore = shape->styleUUID();
    const QColor penBefore = shape->penColor();
    auto* styleButton = barControl<QPushButton>("styleButton");
    ASSERT_TRUE(styleButton && styleButton->isEnabled());
    QTest::mouseClick(styleButton, Qt::LeftButton);
    settle();
    controls::Popover* popover = shownPopover();
    ASSERT_TRUE(popover) << "the style popover opened";
    auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    auto* module = qobject_cast<inspector::StyleInspectorController*>(
        bar->moduleControllerWithName(QStringLiteral("StyleInspectorController")));
    ASSERT_TRUE(module && module->stylePopoverController());
    // The Style popover has a GalleryController too, so the fixture's row and item helpers work on
    // it unchanged.
    project::GalleryController* styles = module->stylePopoverController()->galleryController();
    ASSERT_TRUE(styles && styles->view()->isVisible());
    project::GallerySourceNode* personalStyles = personalStylesNode(styles);
    ASSERT_TRUE(personalStyles) << "the personal repository lists no styles";
    clickRow(styles, personalStyles);
    ASSERT_GE(indexOfTitle(styles, QStringLiteral("Journey Red")), 0);
    ASSERT_GE(indexOfTitle(styles, QStringLiteral("Journey Blue")), 0);

    // A click applies the style and leaves the popover open, as one step.
    const QString undoBefore = editMenuUndoTitle();
    clickItem(styles, indexOfTitle(styles, QStringLiteral("Journey Red")));
    EXPECT_EQ(shape->styleUUID(), red);
    EXPECT_EQ(shape->penColor(), QColor(Qt::red));
    EXPECT_TRUE(shownPopover()) << "a click tries the style and stays";
    // A changed title shows that the click registered a step; the old title after one undo shows
    // that it registered no more than one.
    EXPECT_NE(editMenuUndoTitle(), undoBefore);
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(shape->styleUUID(), styleBefore) << "one undo takes the style off";
    EXPECT_EQ(shape->penColor(), penBefore);
    EXPECT_EQ(editMenuUndoTitle(), undoBefore);
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(shape->styleUUID(), red);

    // Return applies the chosen style too, and stays.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    ASSERT_EQ(shape->styleUUID(), styleBefore);
    ASSERT_TRUE(shownPopover());
    QTest::keyClick(styles->galleryCollectionView(), Qt::Key_Return);
    settle();
    EXPECT_EQ(shape->styleUUID(), red);
    EXPECT_TRUE(shownPopover()) << "Return applies the style and stays";

    // A double-click on another applies it and closes the popover.
    ASSERT_TRUE(shownPopover());
    // Blue differs from the red now on the shape, so the checks can't pass on the earlier style.
    doubleClickItem(styles, indexOfTitle(styles, QStringLiteral("Journey Blue")));
    EXPECT_EQ(shape->styleUUID(), blue);
    EXPECT_EQ(shape->penColor(), QColor(Qt::blue));
    EXPECT_FALSE(shownPopover()) << "a double-click closes the popover";
}

} // namespace
} // namespace tavlo::journeys
