// The organizer's links as a user meets them in the window: a rename that
// links in other idea spaces follow, Go › Organizer Items, and the sections
// in the toolbar's Organizer menu.
#include "JourneyFixture.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/MenuUpdate.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Builds a project whose Notes text links to Plan, then checks three ways of reaching organizer
// items: renaming in the outline, the Go submenu and the toolbar menu. openLinkedProject runs
// first in each test; it sets controller and also keeps the figure's UUID and the link, which
// notesText and the expected strings need later. Popups are recorded in openedMenus so that
// closeMenus can hide them, either in the middle of a test or from TearDown. Menu entries are
// matched to assets through the UUID they carry, not through their titles.
class OrganizerLinksJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // Runs after a failed assertion too, so a menu left open by a test that stopped early is
    // hidden before the base fixture takes the application down.
    void TearDown() override
    {
        closeMenus();
        JourneyFixture::TearDown();
    }

    // "Ideas", "Plan" and "Notes", whose text links to Plan twice: once
    // showing its title, once with a text of its own. A second section and
    // the Journal beside the default one.
    void openLinkedProject()
    {
        const QString location = folder.filePath(QStringLiteral("Linked.tavlo"));
        // Captures this because the figure's UUID and the link are known only while the package is
        // being built, and the tests need both after it has been reopened.
        ASSERT_TRUE(makeProjectPackage(location, [this](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            const auto plan = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Plan"), nullptr, -1);
            const auto notes = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Notes"), nullptr, -1);
            // The link is made from Plan's asset UUID, not its title, so Plan has to exist first
            // and the address stays the same when the title changes.
            const QString link = tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(plan->assetUUID())
                                     .encodedAsRelativeHyperlinkURL()
                                     .toString();
            auto figure = tavlocore::TXTextFigure::create();
            figure->setBounds(QRectF(20, 20, 300, 40));
            // arg() replaces both %1 markers with the same link, giving two links to one target.
            // Only the first has link text equal to Plan's title.
            figure->setActiveText(
                tavlocore::TXAttributedString(QStringLiteral("[Plan](%1) and [see the plan](%1)").arg(link)));
            notes->topLayer()->addFigure(figure);
            figureUUID = figure->uuid();
            linkText = link;
            // Both drawings stay open until the figure has been added to the top layer of Notes.
            organizer->closeDrawing(plan);
            organizer->closeDrawing(notes);
            organizer->createSectionWithTitleParentAtIndex(QStringLiteral("Reading"), nullptr, -1);
            organizer->createJournalAsset();
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }
    tavlocore::TXAssetPointer shown() const { return controller->contentController()->primarySubContentAsset(); }

    // Returns the first idea space with this title, or null. Sections and the Journal are not
    // looked up this way; the tests get those from the item manager.
    tavlocore::TXAssetPointer itemTitled(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
                return asset;
        return nullptr;
    }

    void click(const tavlocore::TXAssetPointer& asset)
    {
        organizer::HVTreeNode* node = organizer().organizerNodeForAsset(asset);
        const int row = node ? items()->rowForItem(node) : -1;
        // A missing node and a node without a row both end up as -1 and stop here, before a
        // rectangle is asked for.
        ASSERT_GE(row, 0) << asset->title().toStdString() << " is not listed";
        QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, items()->rectOfRow(row).center());
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    // The text of the linking figure, as the idea space holds it now.
    QString notesText() const
    {
        // Looked up afresh on each call, so the result reflects edits made since the last one. It
        // depends on Notes keeping its title. If the asset, drawing or figure is missing the
        // result is an empty string, which fails the comparison in the test instead of crashing.
        const auto notes = itemTitled(QStringLiteral("Notes"));
        const auto drawing = notes ? controller->project()->organizerItemManager()->weakDrawingWithAsset(notes) : nullptr;
        const auto figure = drawing ? drawing->findFigureWithUUID(figureUUID) : nullptr;
        return figure ? figure->activeText().string() : QString();
    }

    // Go › Organizer Items, opened as a user opens it: the Go menu, then
    // the submenu. Null when the entry is missing or disabled.
    QMenu* openOrganizerItemsMenu()
    {
        platform::MenuItem* entry =
            menuItemWhere([](const platform::MenuItem& item) { return item.title() == QStringLiteral("Organizer Items"); });
        // EXPECT followed by an explicit return, because GoogleTest's ASSERT macros can be used
        // only in functions that return void.
        EXPECT_TRUE(entry && entry->submenu()) << "no Go › Organizer Items";
        if (!entry || !entry->submenu())
            return nullptr;
        QMenu* go = platform::supermenu(entry->submenu());
        EXPECT_TRUE(go);
        if (!go)
            return nullptr;
        go->popup(QPoint(0, 0));
        settle();
        // Recorded as soon as the Go menu is up, so that it is still closed if one of the later
        // checks returns null.
        openedMenus = {go};
        // Read after the Go menu has popped up and settled, since the submenu's state is expected
        // to be up to date only once its parent is shown.
        EXPECT_TRUE(entry->isEnabled()) << "the project's items fill the submenu";
        if (!entry->isEnabled())
            return nullptr;
        entry->submenu()->popup(QPoint(10, 10));
        settle();
        // Put in front of the Go menu, so closeMenus hides the submenu before the menu it hangs
        // from.
        openedMenus.prepend(entry->submenu());
        return entry->submenu();
    }

    void closeMenus()
    {
        // exchange empties the member before anything is hidden, so a second call, such as the one
        // in TearDown after a test has closed its own menus, finds an empty list and hides
        // nothing.
        for (QMenu* menu : std::exchange(openedMenus, {}))
            menu->hide();
        settle();
    }

    // Compares the UUID in the represented object, so the lookup does not depend on how a title is
    // shown. Separators and plain actions fail the cast and are passed over; null means the asset
    // has no entry.
    static platform::MenuItem* entryFor(const QMenu* menu, const tavlocore::TXAssetPointer& asset)
    {
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (item && item->representedObject().toString() == asset->uuid())
                return item;
        }
        return nullptr;
    }

    QTemporaryDir folder;
    project::ProjectController* controller = nullptr;
    QString figureUUID;
    QString linkText;
    QList<QMenu*> openedMenus;
};

TEST_F(OrganizerLinksJourneyTest, ARenameInTheWindowReachesLinksInOtherIdeaSpaces)
{
    openLinkedProject();
    const auto plan = itemTitled(QStringLiteral("Plan"));
    ASSERT_TRUE(plan);
    // Fixes the starting text, so the comparison after the rename shows a real change and not a
    // figure that could not be found.
    ASSERT_EQ(notesText(), QStringLiteral("[Plan](%1) and [see the plan](%1)").arg(linkText));

    click(plan);
    ASSERT_EQ(organizer().currentlySelectedOrganizerAsset(), plan);
    platform::MenuItem* rename = menuItem(QStringLiteral("renameSelectedOrganizerItem:"));
    ASSERT_TRUE(rename && rename->isEnabled());
    rename->trigger();
    settle();
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "no title field has the focus";
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Project Plan"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();

    EXPECT_EQ(plan->title(), QStringLiteral("Project Plan"));
    // Only the link text that repeated the old title follows the rename. "see the plan" stays as
    // written, and linkText is unchanged in both places because it is built from the UUID.
    EXPECT_EQ(notesText(), QStringLiteral("[Project Plan](%1) and [see the plan](%1)").arg(linkText));
}

TEST_F(OrganizerLinksJourneyTest, GoOrganizerItemsPicksAnItem)
{
    openLinkedProject();
    const auto ideas = itemTitled(QStringLiteral("Ideas"));
    const auto notes = itemTitled(QStringLiteral("Notes"));
    ASSERT_TRUE(ideas && notes);
    // Ideas is shown first so that the later switch to Notes can be told apart from an item that
    // was already open.
    click(ideas);
    ASSERT_EQ(shown(), ideas);

    QMenu* menu = openOrganizerItemsMenu();
    ASSERT_TRUE(menu);
    platform::MenuItem* shownEntry = entryFor(menu, ideas);
    ASSERT_TRUE(shownEntry) << "the shown item is listed";
    EXPECT_EQ(shownEntry->state(), platform::ControlStateValueOn);
    platform::MenuItem* pick = entryFor(menu, notes);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->title(), QStringLiteral("Notes"));
    ASSERT_TRUE(pick->isEnabled());
    // Triggered while the menus are still up, then the menus are closed by hand, because trigger()
    // runs the action without dismissing a popup.
    pick->trigger();
    closeMenus();
    advance(0.5);

    EXPECT_EQ(organizer().currentlySelectedOrganizerAsset(), notes);
    EXPECT_EQ(shown(), notes);
}

TEST_F(OrganizerLinksJourneyTest, TheToolbarsOrganizerMenuListsTheSectionsWithoutTheJournal)
{
    openLinkedProject();
    tavlocore::TXOrganizerItemManager* manager = controller->project()->organizerItemManager();
    const auto journal = manager->journalAsset();
    // Searches the sections from the root, null being the parent, and yields a null asset when
    // none is called Reading; the assertion below catches that.
    const auto reading = [&] {
        for (const auto& section : manager->sectionAssetsUnderSectionRecursively(nullptr, false))
            if (section->title() == QStringLiteral("Reading"))
                return section;
        return tavlocore::TXAssetPointer();
    }();
    ASSERT_TRUE(journal && reading);

    ASSERT_TRUE(controller->toolbar() && controller->toolbar()->organizerButton());
    QMenu* menu = controller->toolbar()->organizerButton()->menu();
    ASSERT_TRUE(menu);
    menu->popup(QPoint(0, 0));
    settle();
    openedMenus = {menu};
    QStringList after;
    // The menu is one flat list. Entries before the separator titled "Sections" are skipped, and
    // what follows it is collected, so an entry of the same name higher up cannot satisfy the
    // checks.
    bool inSections = false;
    platform::MenuItem* readingEntry = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() && action->text() == QStringLiteral("Sections")) {
            inSections = true;
            continue;
        }
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (!inSections || !item)
            continue;
        // Trimmed so that leading or trailing spaces in an entry's title do not matter to the
        // exact matches in contains().
        after.append(item->title().trimmed());
        if (item->representedObject().toString() == reading->uuid())
            readingEntry = item;
    }
    EXPECT_TRUE(after.contains(manager->defaultParentAsset()->title())) << after.join(u',').toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Reading"))) << after.join(u',').toStdString();
    EXPECT_FALSE(after.contains(journal->title())) << after.join(u',').toStdString();

    ASSERT_TRUE(readingEntry);
    readingEntry->trigger();
    closeMenus();
    // Choosing the entry has to change the organizer's current section, not merely close the menu.
    EXPECT_EQ(organizer().currentSectionAsset(), reading);
}

} // namespace
} // namespace tavlo::journeys
