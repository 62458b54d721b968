// Throwing an idea space away and getting it back as a user does: Delete,
// View › Show Trash, which then reads Hide Trash, View › Hide Trash, Undo.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Deletes an idea space in a running project window, looks for it in the Trash, and brings it back
// with Undo, checking menu titles, outline rows and the project's own data at each stage.
// openProject builds the package, launches the application and sets the controller; the other
// helpers reach the organizer and the project through that pointer, so it has to run first. Clicks
// and keys go to the outline, while the item manager tells whether the asset is really in the
// trash.
class TrashJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // Two sections, so that the organizer shows them: "Fruit" with three
    // idea spaces that hold a figure each, and "Vegetables".
    void openProject()
    {
        const QString location = folder.filePath(QStringLiteral("Garden.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            // The default section is retitled, not added. It brings an idea space of its own,
            // which is why the test finds "Ideas" ahead of the three made here.
            const tavlocore::TXAssetPointer fruit = organizer->defaultParentAsset();
            fruit->setTitle(QStringLiteral("Fruit"));
            for (const char* title : {"Apples", "Bananas", "Cherries"}) {
                // The index -1 adds at the end, so the loop's order becomes the listed order:
                // Apples, Bananas, Cherries.
                const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), fruit, -1);
                // front() needs at least one layer, so this relies on a new drawing coming with
                // one.
                drawing->layersFrontToBack().front()->addFigure(tavlocore::TXTextFigure::create());
                organizer->closeDrawing(drawing);
            }
            // The null parent makes this a section beside "Fruit" and not inside it. With a single
            // section the test's check that the navigator is visible would lose its ground.
            const tavlocore::TXAssetPointer vegetables =
                organizer->createSectionWithTitleParentAtIndex(QStringLiteral("Vegetables"), nullptr, -1);
            organizer->closeDrawing(
                organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Carrots"), vegetables, -1));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }
    tavlocore::TXOrganizerItemManager* manager() const { return controller->project()->organizerItemManager(); }

    // Both kind and title must match, so an idea space of the same name is passed over. The first
    // match wins, and null means there is none.
    tavlocore::TXAssetPointer sectionTitled(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerSection() && asset->title() == title)
                return asset;
        return nullptr;
    }

    // The titles keep the manager's order, so comparing two such lists checks an idea space's
    // position as well as its presence.
    QStringList titlesUnder(const tavlocore::TXAssetPointer& parent) const
    {
        QStringList list;
        for (const tavlocore::TXAssetPointer& asset : manager()->organizerAssetsUnderParentAsset(parent))
            list.append(asset->title());
        return list;
    }

    void clickRow(const tavlocore::TXAssetPointer& asset)
    {
        // An asset without a node gets row -1, which the assertion below turns into a readable
        // failure before a rectangle is asked for.
        organizer::HVTreeNode* node = organizer().organizerNodeForAsset(asset);
        const int row = node ? items()->rowForItem(node) : -1;
        ASSERT_GE(row, 0) << asset->title().toStdString() << " is not listed";
        QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, items()->rectOfRow(row).center());
        // Moves time past the double click interval, so that a following click is not joined to
        // this one. An interval of 400 ms, for example, gives 0.4 + 0.1 = 0.5 seconds.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
        items()->setFocus();
        settle();
    }

    // A missing item gives an empty title, so the caller's comparison fails instead of a null
    // pointer being followed.
    QString trashItemTitle() const
    {
        platform::MenuItem* item = menuItem(QStringLiteral("toggleTrash:"));
        return item ? item->title() : QString();
    }

    // The same item in the toolbar's Organizer menu, validated as it opens.
    QString toolbarTrashItemTitle() const
    {
        // Searches the menus below the window and stops at the first item with this action. The
        // menu is updated before the title is read, because validation is what sets the title to
        // Show or Hide.
        for (QMenu* menu : controller->window()->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                auto* item = qobject_cast<platform::MenuItem*>(action);
                if (item && item->action() == QLatin1String("toggleTrash:")) {
                    platform::updateMenu(menu);
                    return item->title();
                }
            }
        }
        return QString();
    }

    QTemporaryDir folder;
    // Borrowed from the application and set by openProject; the fixture does not delete it.
    project::ProjectController* controller = nullptr;
};

TEST_F(TrashJourneyTest, ShowTrashReadsHideTrashAndLeadsBackToTheSectionAndItsNavigator)
{
    openProject();
    const tavlocore::TXAssetPointer fruit = sectionTitled(QStringLiteral("Fruit"));
    const tavlocore::TXAssetPointer bananas = ideaSpaceTitled(*controller, QStringLiteral("Bananas"));
    ASSERT_TRUE(fruit && bananas);
    organizer().selectSectionWithUUID(fruit->uuid());
    settle();
    const QStringList before = titlesUnder(fruit);
    ASSERT_EQ(before, (QStringList{"Ideas", "Apples", "Bananas", "Cherries"}));
    ASSERT_TRUE(organizer().sectionsOutlineView()->isVisible()) << "two sections show their navigator";

    // Delete, with the question answered "Delete to Trash".
    clickRow(bananas);
    // The answer has to be queued before the key press, since the question is asked in response to
    // that key. The second button is the one that moves to the trash.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(items(), Qt::Key_Backspace);
    settle();
    ASSERT_TRUE(manager()->isAssetInTrash(bananas));

    // View › Show Trash, which then reads Hide Trash, in the menu and the toolbar.
    EXPECT_EQ(trashItemTitle(), QStringLiteral("Show Trash"));
    ASSERT_TRUE(choose(QStringLiteral("toggleTrash:")));
    EXPECT_TRUE(organizer().isTrashVisible());
    EXPECT_EQ(trashItemTitle(), QStringLiteral("Hide Trash"));
    EXPECT_EQ(toolbarTrashItemTitle(), QStringLiteral("Hide Trash"));
    // A missing row is negative, so zero or more means the outline now lists the deleted idea
    // space.
    EXPECT_GE(items()->rowForItem(organizer().organizerNodeForAsset(bananas)), 0) << "listed in the Trash";

    // View › Hide Trash returns to the section and its navigator.
    ASSERT_TRUE(choose(QStringLiteral("toggleTrash:")));
    EXPECT_FALSE(organizer().isTrashVisible());
    EXPECT_EQ(trashItemTitle(), QStringLiteral("Show Trash"));
    EXPECT_EQ(toolbarTrashItemTitle(), QStringLiteral("Show Trash"));
    // Fruit was selected before the Trash was shown, and hiding it must lead back there, not to
    // some other section.
    EXPECT_EQ(organizer().currentSectionAsset(), fruit);
    EXPECT_TRUE(organizer().sectionsOutlineView()->isVisible());

    // Edit › Undo takes the deleting back: the idea space is at its place again.
    items()->setFocus();
    settle();
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(manager()->isAssetInTrash(bananas));
    // Equality with the earlier list means Bananas is third again, between Apples and Cherries,
    // and not added at the end.
    EXPECT_EQ(titlesUnder(fruit), before);
}

} // namespace
} // namespace tavlo::journeys
