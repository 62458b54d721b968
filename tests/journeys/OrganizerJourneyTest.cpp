// The organizer as a user works it: picking items with the mouse and the
// arrow keys, renaming one, and narrowing the list with the filter.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "platform/ToolbarItem.h"
#include "project/ProjectToolbar.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVSearchField.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Drives one pass through the organizer with synthesized mouse and key events, comparing the
// selected asset with the one the content area shows. openFruitProject writes a package to disk,
// launches, opens it and stores the front controller; the other helpers go through that pointer,
// so it has to run before them. rowOf turns an asset into the row number that click aims at and
// that the filter checks compare with -1. The test is a single chain in which later steps rest on
// earlier ones: the item renamed to Cranberries is the one the query has to find.
class OrganizerJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Set here because launch() comes later, in openFruitProject, so the preference is already
        // in place when the application starts.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // A project of four idea spaces, open in the front window.
    void openFruitProject()
    {
        const QString location = folder.filePath(QStringLiteral("Fruit.tavlo"));
        // Three titles are created here; the fourth idea space, Ideas, is in the project without
        // being made by this loop. The order of the titles matters, since the Down key in the test
        // expects Cherries directly below Bananas.
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Apples", "Bananas", "Cherries"})
                organizer->closeDrawing(
                    organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
        }));
        launch();
        // The handler only reports an error and hands nothing back, so the controller is fetched
        // from the front window after settle() has let the opening finish.
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
            });
        settle();
        controller = frontController();
        ASSERT_TRUE(controller);
        activate(controller->window());
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }

    // Gives -1 both for a null asset and for one without a node in the outline, so a caller can
    // test for "not listed" without checking the asset first.
    int rowOf(const tavlocore::TXAssetPointer& asset) const
    {
        organizer::HVTreeNode* node = asset ? organizer().organizerNodeForAsset(asset) : nullptr;
        return node ? items()->rowForItem(node) : -1;
    }

    tavlocore::TXAssetPointer shown() const { return controller->contentController()->primarySubContentAsset(); }

    void click(const tavlocore::TXAssetPointer& asset)
    {
        const int row = rowOf(asset);
        // Stops before rectOfRow is asked about row -1, where the click would have no row to land
        // on.
        ASSERT_GE(row, 0) << asset->title().toStdString() << " is not listed";
        QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, items()->rectOfRow(row).center());
        // Past the double-click interval, when a click on the shown item opens.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    QTemporaryDir folder;
    project::ProjectController* controller = nullptr;
};

TEST_F(OrganizerJourneyTest, PickRenameAndFilterTheItems)
{
    openFruitProject();
    const auto bananas = ideaSpaceTitled(*controller, QStringLiteral("Bananas"));
    const auto cherries = ideaSpaceTitled(*controller, QStringLiteral("Cherries"));
    ASSERT_TRUE(bananas && cherries);

    click(bananas);
    EXPECT_EQ(organizer().currentlySelectedOrganizerAsset(), bananas);
    EXPECT_EQ(shown(), bananas);

    // The arrow key moves on; the item it rests on opens.
    QTest::keyClick(items(), Qt::Key_Down);
    advance(0.5);
    // Bananas was clicked, so one step down has to land on Cherries, the title created after it.
    EXPECT_EQ(organizer().currentlySelectedOrganizerAsset(), cherries);
    EXPECT_EQ(shown(), cherries);

    // Rename: the title becomes editable in its row.
    platform::MenuItem* rename = menuItem(QStringLiteral("renameSelectedOrganizerItem:"));
    ASSERT_TRUE(rename && rename->isEnabled());
    rename->trigger();
    settle();
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "no title field has the focus";
    EXPECT_EQ(field->text(), QStringLiteral("Cherries"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Cranberries"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(cherries->title(), QStringLiteral("Cranberries"));
    items()->setFocus();
    settle();

    // The add button offers its popover in a writable project.
    platform::ToolbarItem* add = frontController()->toolbarItemWithIdentifier(project::kToolbarAddItem);
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->validate());

    // View › Show Organizer Filter, then a query narrows the list.
    platform::MenuItem* filter = menuItem(QStringLiteral("toggleFilter:"));
    ASSERT_TRUE(filter && filter->isEnabled());
    EXPECT_EQ(filter->title(), QStringLiteral("Show Organizer Filter"));
    filter->trigger();
    settle();
    ASSERT_TRUE(organizer().isFilterVisible());
    EXPECT_EQ(menuItem(QStringLiteral("toggleFilter:"))->title(), QStringLiteral("Hide Organizer Filter"));

    QLineEdit* search = organizer().searchTextField();
    ASSERT_TRUE(search->isVisible());
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("cran"));
    advance(1.0);
    EXPECT_TRUE(organizer().isFilterActive());
    // The pointer taken before the rename still stands for the same item. Its title is now
    // Cranberries, which contains "cran", while Apples, Bananas and Ideas do not.
    EXPECT_GE(rowOf(cherries), 0);
    for (const char* title : {"Apples", "Bananas", "Ideas"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(rowOf(ideaSpaceTitled(*controller, QString::fromLatin1(title))), -1) << "still listed";
    }

    // Clearing the query brings every item back.
    search->clear();
    advance(1.0);
    EXPECT_GE(rowOf(bananas), 0);
}

} // namespace
} // namespace tavlo::journeys
