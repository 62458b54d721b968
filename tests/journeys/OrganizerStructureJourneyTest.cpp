// Building the organizer's structure as a user does: a new folder from the
// Organizer menu, Tab to move an item into it, Delete with the question
// answered, and Undo taking each step back.
#include "JourneyFixture.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Runs four structural commands through the real menus and keys, then undoes them one at a time in
// reverse. select gives the outline the keyboard focus that Tab and Delete need, trigger runs a
// menu command by its action name, and topLevelTitles and the manager report the resulting
// structure. Each command starts from the state the one before it left, and the undo checks count
// on exactly four steps: new folder, rename, move, delete. A further undoable command in the chain
// would shift all of them.
class OrganizerStructureJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // Three idea spaces; the last one holds a text figure.
    void openProject()
    {
        const QString location = folder.filePath(QStringLiteral("Structure.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Apples", "Bananas", "Cherries"}) {
                const auto drawing =
                    organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
                // Comparing through QByteArray tests the characters, not the pointers. Cherries
                // alone gets a figure, because the deletion question later in the test is about an
                // idea space with content.
                if (QByteArray(title) == "Cherries")
                    drawing->layersFrontToBack().front()->addFigure(tavlocore::TXTextFigure::create());
                organizer->closeDrawing(drawing);
            }
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }
    tavlocore::TXOrganizerItemManager* manager() const { return controller->project()->organizerItemManager(); }

    // Accepts organizer items of other kinds besides idea spaces, since the test also looks up the
    // new folder by its title.
    tavlocore::TXAssetPointer itemTitled(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerItem() && asset->title() == title)
                return asset;
        return nullptr;
    }

    void select(const tavlocore::TXAssetPointer& asset)
    {
        organizer::HVTreeNode* node = organizer().organizerNodeForAsset(asset);
        const int row = node ? items()->rowForItem(node) : -1;
        ASSERT_GE(row, 0);
        QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, items()->rectOfRow(row).center());
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
        // Key events in the test are sent to the outline, so the focus is put there explicitly
        // after the click.
        items()->setFocus();
        settle();
    }

    // Lists the direct children of the current section in the manager's order, so an item moved
    // into a folder drops out of the list. It reads the model and not the outline's rows.
    QStringList topLevelTitles() const
    {
        QStringList list;
        for (const tavlocore::TXAssetPointer& asset :
             manager()->organizerAssetsUnderParentAsset(organizer().currentSectionAsset()))
            list.append(asset->title());
        return list;
    }

    void trigger(const char* action)
    {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        ASSERT_TRUE(item) << action;
        // A disabled QAction ignores trigger(), so without this check the test would fail later
        // and with a less helpful message.
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
        settle();
    }

    QTemporaryDir folder;
    project::ProjectController* controller = nullptr;
};

TEST_F(OrganizerStructureJourneyTest, NewFolderTabDeleteAndUndo)
{
    openProject();
    const auto apples = itemTitled(QStringLiteral("Apples"));
    const auto bananas = itemTitled(QStringLiteral("Bananas"));
    const auto cherries = itemTitled(QStringLiteral("Cherries"));
    ASSERT_TRUE(apples && bananas && cherries);

    // Organizer › New Folder: after the selected item, its title ready for typing.
    select(apples);
    trigger("addFolder:");
    // The folder lands directly after the selected Apples, which also puts it right above Bananas;
    // the Tab step depends on that position.
    EXPECT_EQ(topLevelTitles(), (QStringList{"Ideas", "Apples", "Untitled", "Bananas", "Cherries"}));
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "the new folder's title is not being edited";
    QTest::keyClicks(field, QStringLiteral("Fruit"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    // Found by the typed title, which shows that the typing replaced "Untitled" and that Return
    // committed it.
    const auto fruit = itemTitled(QStringLiteral("Fruit"));
    ASSERT_TRUE(fruit);

    // Tab puts the item under the row above it.
    select(bananas);
    QTest::keyClick(items(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(manager()->parentOfOrganizerAsset(bananas), fruit);
    // Bananas is gone from the top level because Fruit is now its parent; the other items keep
    // their order.
    EXPECT_EQ(topLevelTitles(), (QStringList{"Ideas", "Apples", "Fruit", "Cherries"}));

    // Delete on an idea space with content asks first; the Trash is chosen.
    select(cherries);
    // Queued before the key press, so the answer is waiting when the question comes up during the
    // deletion.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(items(), Qt::Key_Backspace);
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("Delete Idea Space \"Cherries\"?"));
    EXPECT_TRUE(manager()->isAssetInTrash(cherries));

    // Edit › Undo, from the canvas (the project's one undo list), takes
    // back one command at a time.
    select(apples);
    // Fetched after Apples has been selected, so this is the view of the idea space active now and
    // not of the one just deleted.
    QWidget* canvas = controller->activeIdeaSpaceView();
    ASSERT_TRUE(canvas);
    canvas->setFocus(Qt::OtherFocusReason);
    settle();
    trigger("undo:");
    // The newest command goes first: Cherries leaves the Trash, while Bananas still sits inside
    // Fruit and so is missing from the top level.
    EXPECT_FALSE(manager()->isAssetInTrash(cherries));
    EXPECT_EQ(topLevelTitles(), (QStringList{"Ideas", "Apples", "Fruit", "Cherries"}));
    trigger("undo:");
    // The second step reverses the Tab move, making the section the parent of Bananas again.
    EXPECT_EQ(manager()->parentOfOrganizerAsset(bananas), organizer().currentSectionAsset());
    trigger("undo:");
    // The folder still exists at this point. Naming it was a step apart from creating it, so it
    // takes one more undo to remove it.
    EXPECT_EQ(fruit->title(), QStringLiteral("Untitled")) << "the rename";
    trigger("undo:");
    EXPECT_EQ(topLevelTitles(), (QStringList{"Ideas", "Apples", "Bananas", "Cherries"})) << "the new folder";
}

} // namespace
} // namespace tavlo::journeys
