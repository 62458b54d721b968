// Labelling and tagging an organizer item from its context menu: a
// right-click on the row, a swatch picked with the mouse, a tag toggled,
// and the row showing the tag.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/menus/PaletteMenu.h"
#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerController.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Watches a menu command from two sides: the action observer notes what the menu items send, and
// the assets and the organizer's row show what came of it.
class OrganizerContextMenuJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // Notes the action and the tag of each MenuItem that sends one, so label 2 is recorded as
        // "setOrganizerItemColorLabel: 2". Actions from other senders are ignored. The observer
        // captures this fixture and writes to its list, so it must be removed before the fixture
        // goes.
        platform::setActionObserver([this](const QString& action, QObject* sender, QObject*) {
            if (auto* item = qobject_cast<platform::MenuItem*>(sender))
                sent.append(QStringLiteral("%1 %2").arg(action).arg(item->tag()));
        });
    }

    // The observer is cleared first, so that no action sent during the base teardown is recorded.
    void TearDown() override
    {
        platform::setActionObserver(nullptr);
        JourneyFixture::TearDown();
    }

    void openFruitProject()
    {
        const QString location = folder.filePath(QStringLiteral("Fruit.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Apples", "Bananas"})
                organizer->closeDrawing(
                    organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }

    // Gives -1 for a null asset, for one without a node in the tree and for a node without a row.
    // The row is asked for anew at each use instead of being remembered.
    int rowOf(const tavlocore::TXAssetPointer& asset) const
    {
        organizer::HVTreeNode* node = asset ? organizer().organizerNodeForAsset(asset) : nullptr;
        return node ? items()->rowForItem(node) : -1;
    }

    // A right-click as the window system delivers it: the button, then the
    // context menu request.
    QMenu* rightClick(const QPoint& point)
    {
        // The shared helper is a free function, so it gets the fixture's settle() as a callable to
        // run pending events with.
        return rightClickInOutline(*items(), point, [this] { settle(); });
    }

    QTemporaryDir folder;
    project::ProjectController* controller = nullptr;
    QStringList sent;
};

TEST_F(OrganizerContextMenuJourneyTest, LabelAndTagARowFromItsContextMenu)
{
    openFruitProject();
    const tavlocore::TXAssetPointer bananas = ideaSpaceTitled(*controller, QStringLiteral("Bananas"));
    ASSERT_TRUE(bananas);
    // Created directly in the library before any menu is opened, so the tag is there to be listed
    // when the Tags menu is looked through.
    tavlocore::TXAssetTagPointer ripe = controller->project()->assetLibrary()->addTagWithName(QStringLiteral("Ripe"));
    ASSERT_TRUE(ripe);
    ripe->setEmoji(QStringLiteral("●"));
    settle();

    // The right-click selects the row and opens its menu.
    const int row = rowOf(bananas);
    ASSERT_GE(row, 0);
    // The point is in the outline's own coordinates and serves for both right-clicks; labelling in
    // between does not move the row.
    const QPoint point = items()->rectOfRow(row).center();
    QMenu* menu = rightClick(point);
    ASSERT_TRUE(menu) << "no context menu came up";
    EXPECT_EQ(organizer().selectedOrganizerAssets(), tavlocore::TXAssetList{bananas});

    // The swatches stand in the menu; hovering one names it in "Tags".
    controls::PaletteAction* palette = nullptr;
    platform::MenuItem* tags = nullptr;
    // Both entries have to be found before the mouse moves: hovering over a swatch replaces the
    // title "Tags", and a search by that title would then fail.
    for (QAction* action : menu->actions()) {
        if (auto* swatches = qobject_cast<controls::PaletteAction*>(action))
            palette = swatches;
        else if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->title() == "Tags")
            tags = item;
    }
    ASSERT_TRUE(palette && tags);
    auto* swatchRow = menu->findChild<controls::ColorSwatchRow*>();
    ASSERT_TRUE(swatchRow && swatchRow->isVisible());
    QTest::mouseMove(swatchRow, swatchRow->swatchRect(2).center());
    // The swatch index leads to the name: swatch 2 shows the palette's title 2 in the Tags entry.
    EXPECT_EQ(tags->title(), palette->titleAt(2));
    // Pressed on the swatch itself, so the palette's own mouse handling has to turn the position
    // into label 2 and close the menu.
    QTest::mouseClick(swatchRow, Qt::LeftButton, {}, swatchRow->swatchRect(2).center());
    settle();
    EXPECT_FALSE(QApplication::activePopupWidget()) << "choosing a swatch ends the menu";
    EXPECT_TRUE(sent.contains(QStringLiteral("setOrganizerItemColorLabel: 2")));

    // Tags › Keywords › Ripe.
    menu = rightClick(point);
    ASSERT_TRUE(menu);
    // Two levels are searched: the entries of the Tags menu that have a submenu are the tag sets,
    // and "Ripe" is an entry inside one of them. Entries without a submenu cannot hold it.
    QMenu* tagsMenu = organizer().tagsMenu();
    ASSERT_TRUE(tagsMenu);
    platform::MenuItem* ripeItem = nullptr;
    for (QAction* set : tagsMenu->actions()) {
        if (!set->menu())
            continue;
        for (QAction* action : set->menu()->actions())
            if (action->text() == QStringLiteral("Ripe"))
                ripeItem = qobject_cast<platform::MenuItem*>(action);
    }
    ASSERT_TRUE(ripeItem);
    ripeItem->trigger();
    // trigger() runs the command without a click in the popup, so the menu does not close by
    // itself as it did for the swatch.
    menu->close();
    settle();
    // The link between item and tag is by UUID, so this does not depend on the tag's name or
    // emoji.
    EXPECT_TRUE(bananas->isAssociatedWithTagUUID(ripe->uuid()));

    // The row's flags show the tag; its button offers the tag's set.
    auto* flags =
        qobject_cast<organizer::OrganizerTableCellView*>(items()->viewAtColumnRowMakeIfNecessary(1, rowOf(bananas), true));
    ASSERT_TRUE(flags);
    QToolButton* shown = nullptr;
    // Buttons are numbered from 1 up to and including kButtonCount. The one wanted is recognised
    // by its tooltip, the tag's meta string. isHidden() asks whether the button itself was hidden,
    // whatever the visibility of the widgets around it.
    for (int number = 1; number <= organizer::OrganizerTableCellView::kButtonCount; ++number) {
        QToolButton* button = flags->button(number);
        if (button && !button->isHidden() && button->toolTip() == ripe->metaString())
            shown = button;
    }
    ASSERT_TRUE(shown) << "the row shows no button for the tag";
    QTest::mouseClick(shown, Qt::LeftButton);
    settle();
    // The button opens a menu of its own, separate from the row's context menu, and it must list
    // the same tag.
    QMenu* setMenu = organizer().rowFlagsMenu();
    ASSERT_TRUE(setMenu && setMenu->isVisible());
    bool listed = false;
    for (QAction* action : setMenu->actions())
        listed = listed || action->text() == QStringLiteral("Ripe");
    EXPECT_TRUE(listed);
    setMenu->close();
    settle();
}

} // namespace
} // namespace tavlo::journeys
