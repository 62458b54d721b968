// The Organizer and Go menus' item commands as a user works them: renaming
// with F2, a label, a pin, sorting, going to an item by its number, and a
// read-only project that offers only what changes nothing.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "support/AlertResponder.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/Alert.h"
#include "platform/UndoManager.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Each test builds its own project in a temporary folder, opens it in a window, and then drives
// the commands through the menus while checking the project's assets.
class OrganizerCommandsJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Set before launch(), so the program starts with the preference for opening an untitled
        // project off and the tests work on the project they open themselves.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // Ideas, Cherries, Apples, Bananas, in this order, in the project's section.
    void openFruitProject()
    {
        // The package is written before the program starts. Only three drawings are created here;
        // "Ideas" is already in the new project. With a null parent and index -1 each drawing goes
        // to the end, which gives the order Ideas, Cherries, Apples, Bananas.
        const QString location = folder.filePath(QStringLiteral("Fruit.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Cherries", "Apples", "Bananas"})
                organizer->closeDrawing(
                    organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    // Dereferences the controller, so this and the helpers built on it may be called only after
    // openFruitProject() has succeeded.
    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }

    // Reads the order from the project's item manager and not from the outline's rows, so it shows
    // whether a command changed the project itself.
    QStringList itemOrder() const
    {
        QStringList titles;
        tavlocore::TXOrganizerItemManager* manager = controller->project()->organizerItemManager();
        for (const tavlocore::TXAssetPointer& asset : manager->organizerAssetsUnderParentAsset(organizer().currentSectionAsset()))
            titles.append(asset->title());
        return titles;
    }

    // Goes from asset to tree node to row. A null asset, an asset without a node and a node
    // without a row all end as -1 and fail the one check. The outline gets the focus as well as
    // the selection, so the commands chosen next start from the organizer.
    void select(const tavlocore::TXAssetPointer& asset)
    {
        organizer::HVTreeNode* node = asset ? organizer().organizerNodeForAsset(asset) : nullptr;
        const int row = node ? items()->rowForItem(node) : -1;
        ASSERT_GE(row, 0);
        items()->setFocus();
        items()->selectRowIndexesByExtendingSelection({row}, false);
        advance(0.5);
    }

    // Items of one submenu can share an action and differ only in their tag:
    // "setOrganizerItemColorLabel:" with tag 2 is label 2, with tag 0 label 0. The action alone
    // would not tell them apart.
    platform::MenuItem* taggedItem(const char* action, int tag) const
    {
        return menuItemWhere([&](const platform::MenuItem& item) {
            return item.action() == QLatin1String(action) && item.tag() == tag;
        });
    }

    // The label is kept as an index in an attribute of the asset. An asset without the attribute
    // reads as 0, the same as one given label 0.
    static quint64 labelOf(const tavlocore::TXAssetPointer& asset)
    {
        return asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0);
    }

    tavlocore::TXAssetPointer shown() const { return controller->contentController()->primarySubContentAsset(); }

    QTemporaryDir folder;
    // Null until openFruitProject() has opened the window; the fixture does not delete it.
    project::ProjectController* controller = nullptr;
};

TEST_F(OrganizerCommandsJourneyTest, RenameLabelPinAndSortFromTheOrganizerMenu)
{
    openFruitProject();
    // The asset itself is kept, since after the renaming a lookup by "Apples" would find nothing.
    const auto apples = ideaSpaceTitled(*controller, QStringLiteral("Apples"));
    ASSERT_TRUE(apples);
    select(apples);

    // F2: the title is edited in its row, all of it selected.
    platform::MenuItem* rename = menuItem(QStringLiteral("renameSelectedOrganizerItem:"));
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->shortcut(), QKeySequence(Qt::Key_F2));
    ASSERT_TRUE(choose(QStringLiteral("renameSelectedOrganizerItem:")));
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "no title field has the focus";
    // With the whole title selected, the typed text replaces it; otherwise the result would mix
    // "Apples" with "Apricots".
    EXPECT_EQ(field->selectedText(), QStringLiteral("Apples"));
    QTest::keyClicks(field, QStringLiteral("Apricots"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(apples->title(), QStringLiteral("Apricots"));
    // The title field had the focus during the edit. The label and pin commands below act on the
    // organizer's selection, so the outline takes the focus back.
    items()->setFocus();
    settle();

    // Organizer › Label: the project's label names, the one chosen checked.
    platform::MenuItem* second = taggedItem("setOrganizerItemColorLabel:", 2);
    ASSERT_TRUE(second && second->isEnabled());
    EXPECT_EQ(second->title(), controller->project()->organizerLabelTextForIndex(2));
    EXPECT_EQ(second->state(), platform::ControlStateValueOff);
    second->trigger();
    settle();
    EXPECT_EQ(labelOf(apples), 2u);
    // Labels exclude one another: choosing label 2 checks its item and leaves the one for label 0
    // unchecked.
    EXPECT_EQ(taggedItem("setOrganizerItemColorLabel:", 2)->state(), platform::ControlStateValueOn);
    EXPECT_EQ(taggedItem("setOrganizerItemColorLabel:", 0)->state(), platform::ControlStateValueOff);

    // Pin, and the item reads Unpin afterwards.
    EXPECT_EQ(menuItem(QStringLiteral("togglePinSelectedOrganizerItems:"))->title(), QStringLiteral("Pin"));
    ASSERT_TRUE(choose(QStringLiteral("togglePinSelectedOrganizerItems:")));
    EXPECT_TRUE(apples->boolAttributeForKeyWithDefault(QStringLiteral("Pinned"), false));
    EXPECT_EQ(menuItem(QStringLiteral("togglePinSelectedOrganizerItems:"))->title(), QStringLiteral("Unpin"));
    EXPECT_TRUE(organizer().isFilterVisible()) << "the pinned items' smart filter comes into view";

    // Sort Siblings By › Title A to Z, undone in one step.
    ASSERT_EQ(itemOrder(), (QStringList{"Ideas", "Cherries", "Apricots", "Bananas"}));
    // Tag 0 stands for Title A to Z among the sort items.
    platform::MenuItem* byTitle = taggedItem("takeSortByFrom:", 0);
    ASSERT_TRUE(byTitle && byTitle->isEnabled());
    byTitle->trigger();
    settle();
    // All four siblings are sorted, "Ideas" included, although only one of them is selected.
    EXPECT_EQ(itemOrder(), (QStringList{"Apricots", "Bananas", "Cherries", "Ideas"}));
    // The selection follows the asset and not the row: Apricots moves from third place to first
    // and stays selected.
    EXPECT_EQ(organizer().currentlySelectedOrganizerAsset(), apples);
    // Edit › Undo is the canvas's; the organizer's changes share its undo.
    EXPECT_EQ(controller->project()->undoManager()->undoActionName(), QStringLiteral("Sort"));
    QWidget* canvas = controller->activeIdeaSpaceView();
    ASSERT_TRUE(canvas);
    canvas->setFocus();
    settle();
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // The title is still "Apricots" here, so the single Undo took back the sort and left the
    // earlier renaming alone.
    EXPECT_EQ(itemOrder(), (QStringList{"Ideas", "Cherries", "Apricots", "Bananas"}));
}

TEST_F(OrganizerCommandsJourneyTest, GoToItemNumberAsksForTheNumberAndOpensThatItem)
{
    openFruitProject();
    // Starts on the second item, so that arriving at the third is a real move.
    select(ideaSpaceTitled(*controller, QStringLiteral("Cherries")));
    test::AlertResponder& responder = test::AlertResponder::shared();
    // Queued before the command is chosen, because the alert comes up and is answered while the
    // command runs. The callback fills in the number field before the first button is taken.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        field->setText(QStringLiteral("3"));
    });
    ASSERT_TRUE(choose(QStringLiteral("gotoOrganizerItemAtCountNumber:")));
    ASSERT_FALSE(responder.alerts().isEmpty());
    EXPECT_EQ(responder.alerts().back().request.messageText, QStringLiteral("Go To Organizer Item Number"));
    // The count starts at 1 and includes "Ideas": Ideas 1, Cherries 2, Apples 3. Counting from 0
    // would have led to Bananas.
    EXPECT_EQ(shown(), ideaSpaceTitled(*controller, QStringLiteral("Apples")));

    // Home, with no home item set: the first item.
    ASSERT_TRUE(choose(QStringLiteral("gotoHome:")));
    EXPECT_EQ(shown(), ideaSpaceTitled(*controller, QStringLiteral("Ideas")));
}

// The same items are checked on the same selection before and after the project turns read-only,
// so the difference can come only from that switch.
TEST_F(OrganizerCommandsJourneyTest, AReadOnlyProjectOffersOnlyWhatChangesNothing)
{
    openFruitProject();
    select(ideaSpaceTitled(*controller, QStringLiteral("Apples")));
    const char* changing[] = {"renameSelectedOrganizerItem:", "togglePinSelectedOrganizerItems:"};
    for (const char* action : changing) {
        // Names the action in a failure message; without it, failures from different rounds of the
        // loop would look alike.
        SCOPED_TRACE(action);
        EXPECT_TRUE(menuItem(QString::fromLatin1(action))->isEnabled());
    }
    EXPECT_TRUE(taggedItem("setOrganizerItemColorLabel:", 1)->isEnabled());
    EXPECT_TRUE(taggedItem("takeSortByFrom:", 5)->isEnabled());

    controller->project()->setReadOnly(true);
    for (const char* action : changing) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(menuItem(QString::fromLatin1(action))->isEnabled());
    }
    EXPECT_FALSE(taggedItem("setOrganizerItemColorLabel:", 1)->isEnabled());
    EXPECT_FALSE(taggedItem("takeSortByFrom:", 5)->isEnabled());
    // Going places and showing panes change nothing.
    for (const char* action : {"gotoHome:", "gotoOrganizerItemAtCountNumber:", "toggleTrash:", "toggleFilter:"}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(menuItem(QString::fromLatin1(action))->isEnabled());
    }
    // The title also tells the state: "Show" means that the filter is hidden at this point.
    EXPECT_EQ(menuItem(QStringLiteral("toggleFilter:"))->title(), QStringLiteral("Show Organizer Filter"));
    // Made writable again before the fixture's teardown. The checks above are EXPECTs, so a failed
    // one does not skip this line.
    controller->project()->setReadOnly(false);
}

} // namespace
} // namespace tavlo::journeys
