// The project's outline as pop-up menus: flat or nested by size, the
// active item's path marked, the sections without the Journal.
#include "OrganizerTestSupport.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QMenu>
#include <QTemporaryDir>

#include <functional>

using namespace organizertest;

namespace {

// A flat menu shows depth with an em space in front of the title, so an expected title one level
// down is this prefix plus the asset's own title.
const QString kIndent = QStringLiteral("\u2003");

// The menu may hold only platform::MenuItem actions, as the cast's result is used directly.
// Submenus are not entered.
QStringList titlesOf(const QMenu* menu)
{
    QStringList titles;
    for (QAction* action : menu->actions())
        titles.append(qobject_cast<platform::MenuItem*>(action)->title());
    return titles;
}

// Looks at one menu level and compares the whole title, indentation included; callers walk down
// submenu by submenu. A null result means no match, which is why the tests assert it before use.
platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->title() == title)
            return item;
    }
    return nullptr;
}

class OrganizerNavigatorMenusTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        // A stored value would move the count at which menus switch to submenus. With the key
        // removed the built-in limit applies, which the 30 and 31 node checks depend on.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            QStringLiteral("Navigator Use Submenus At Count"));
    }
};

TEST_F(OrganizerNavigatorMenusTest, ThirtyNodesStayFlatAndThirtyOneNest)
{
    // The Notes section holds six nodes; 24 more make 30.
    for (int index = 0; index < 24; ++index)
        fixture.addIdeaSpace(QStringLiteral("More %1").arg(index + 1), fixture.notes);
    open();

    QMenu flat;
    // The section passed in is the root and gets no entry itself, so 30 nodes give 30 actions.
    // With no level argument the size of the tree decides between flat and nested.
    controller->fillOrganizerNavigatorMenu(&flat, fixture.notes, nullptr, QString());
    ASSERT_EQ(flat.actions().size(), 30);
    EXPECT_EQ(titlesOf(&flat).mid(0, 4), (QStringList{QStringLiteral("Projects"), kIndent + QStringLiteral("Apple Orchard"),
                                                      kIndent + QStringLiteral("Beta"), QStringLiteral("Apple Pie")}));
    for (QAction* action : flat.actions())
        EXPECT_FALSE(qobject_cast<platform::MenuItem*>(action)->hasSubmenu());
    auto* first = qobject_cast<platform::MenuItem*>(flat.actions().first());
    EXPECT_EQ(first->representedObject().toString(), fixture.folder->uuid());
    EXPECT_EQ(first->action(), QStringLiteral("takeSelectedOrganizerAssetUUIDFrom:"));
    EXPECT_EQ(first->target(), controller.get());
    EXPECT_DOUBLE_EQ(flat.font().pointSizeF(), 10.0);

    // This is the 31st node, one past the limit. It is added after open() with no reload call, so
    // the next fill has to count the tree as it is now.
    fixture.addIdeaSpace(QStringLiteral("More 25"), fixture.notes);
    QMenu nested;
    controller->fillOrganizerNavigatorMenu(&nested, fixture.notes, nullptr, QString());
    EXPECT_EQ(nested.actions().size(), 29) << "the folder's two items moved into its submenu";
    platform::MenuItem* projects = itemTitled(&nested, QStringLiteral("Projects"));
    ASSERT_TRUE(projects && projects->submenu());
    // Inside a submenu the nesting itself shows the depth, so these titles have no em space,
    // unlike the same two in the flat menu.
    EXPECT_EQ(titlesOf(projects->submenu()), (QStringList{QStringLiteral("Apple Orchard"), QStringLiteral("Beta")}));

    // An explicit level is taken as it is, also for a small tree.
    QMenu forced;
    controller->fillOrganizerNavigatorMenu(&forced, fixture.folder, nullptr, QString(), -1);
    EXPECT_EQ(titlesOf(&forced), (QStringList{QStringLiteral("Apple Orchard"), QStringLiteral("Beta")}));
}

// The chain is Projects, Inner, Deep, Deepest: the item and the three folders above it must be
// marked, while a neighbour off the chain stays plain.
TEST_F(OrganizerNavigatorMenusTest, ThePathToTheActiveItemIsMarkedThreeLevelsDeep)
{
    const TXAssetPointer inner = fixture.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Inner"),
                                                                                   fixture.folder, -1);
    const TXAssetPointer deep =
        fixture.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Deep"), inner, -1);
    const TXAssetPointer deepest = fixture.addIdeaSpace(QStringLiteral("Deepest"), deep);
    open();
    // Set on the host directly, without telling the controller, so the fill must ask the host for
    // the active item.
    host.primary = deepest;

    QMenu menu;
    // The tree has only nine nodes, the usual six and the three added here, and would come out
    // flat. Passing -1 asks for submenus whatever the size.
    controller->fillOrganizerNavigatorMenu(&menu, fixture.notes, nullptr, QString(), -1);
    platform::MenuItem* projects = itemTitled(&menu, QStringLiteral("Projects"));
    ASSERT_TRUE(projects && projects->submenu());
    platform::MenuItem* innerItem = itemTitled(projects->submenu(), QStringLiteral("Inner"));
    ASSERT_TRUE(innerItem && innerItem->submenu());
    platform::MenuItem* deepItem = itemTitled(innerItem->submenu(), QStringLiteral("Deep"));
    ASSERT_TRUE(deepItem && deepItem->submenu());
    platform::MenuItem* deepestItem = itemTitled(deepItem->submenu(), QStringLiteral("Deepest"));
    ASSERT_TRUE(deepestItem);
    for (platform::MenuItem* marked : {deepestItem, deepItem, innerItem, projects}) {
        SCOPED_TRACE(marked->title().toStdString());
        EXPECT_EQ(marked->state(), platform::ControlStateValueOn);
        EXPECT_TRUE(marked->font().bold());
    }
    // Beta lies in the marked folder Projects but not on the path, so a marked parent must not
    // pass its mark down.
    platform::MenuItem* beta = itemTitled(projects->submenu(), QStringLiteral("Beta"));
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->state(), platform::ControlStateValueOff);
    EXPECT_FALSE(beta->font().bold());
}

TEST_F(OrganizerNavigatorMenusTest, TheSectionMenuLeavesOutTheJournal)
{
    fixture.manager->createSectionWithTitleParentAtIndex(QStringLiteral("Sub"), fixture.notes, -1);
    open();
    controller->showJournal(nullptr);
    const TXAssetPointer journal = fixture.manager->journalAsset();
    ASSERT_TRUE(journal) << "the test needs a Journal to leave out";

    QMenu menu;
    // The fill takes a bare pointer, so this local keeps the tree alive during the call.
    const auto tree = controller->sectionAssetsAsTreeUnderSection(nullptr);
    ASSERT_TRUE(tree);
    controller->fillSectionHierarchyMenu(&menu, controller.get(), QStringLiteral("takeSelectedSectionAssetUUIDFrom:"),
                                         tree.get(), 0);
    const QStringList titles = titlesOf(&menu);
    EXPECT_FALSE(titles.contains(journal->title()));
    // The subsection must come right after its parent. If both were missing, -1 + 1 = 0 would
    // still differ from -1 and the check would fail.
    EXPECT_EQ(titles.indexOf(QStringLiteral("Notes")) + 1, titles.indexOf(kIndent + QStringLiteral("Sub")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Plans")));

    platform::MenuItem* plans = itemTitled(&menu, QStringLiteral("Plans"));
    ASSERT_TRUE(plans);
    plans->trigger();
    EXPECT_EQ(controller->currentSectionAsset(), fixture.plans);
}

TEST_F(OrganizerNavigatorMenusTest, PickingAnItemSelectsItEvenInsideACollapsedFolder)
{
    const TXAssetPointer inner = fixture.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Inner"),
                                                                                   fixture.folder, -1);
    const TXAssetPointer deepest = fixture.addIdeaSpace(QStringLiteral("Deepest"), inner);
    open();
    controller->selectSectionWithUUID(fixture.notes->uuid());
    turn();

    struct Case {
        const char* name;
        TXAssetPointer asset;
        bool listedBefore;
    };
    const Case cases[] = {
        {"top level", fixture.pie, true},
        {"in a folder", fixture.beta, false},
        {"two folders deep", deepest, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QMenu menu;
        controller->fillOrganizerNavigatorMenu(&menu);
        // A std::function, because the lambda calls itself for submenus. It matches by UUID, as
        // titles may carry indentation, and finds the item in a flat menu as well as in a nested
        // one.
        std::function<platform::MenuItem*(QMenu*)> find = [&](QMenu* in) -> platform::MenuItem* {
            for (QAction* action : in->actions()) {
                auto* candidate = qobject_cast<platform::MenuItem*>(action);
                if (candidate && candidate->representedObject().toString() == test.asset->uuid())
                    return candidate;
                if (candidate && candidate->submenu())
                    if (platform::MenuItem* found = find(candidate->submenu()))
                        return found;
            }
            return nullptr;
        };
        platform::MenuItem* item = find(&menu);
        ASSERT_TRUE(item);
        ASSERT_EQ(rowOf(test.asset) >= 0, test.listedBefore);
        item->trigger();
        turn();
        const QList<organizer::HVTreeNode*> selected = controller->selectedOrganizerNodes();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->asset(), test.asset);
        EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), test.asset);
        EXPECT_GE(items()->rowForItem(selected.first()), 0) << "its folders opened";
        EXPECT_EQ(host.primary, test.asset) << "the pick opens the item";
        // Closes Projects together with the folders inside it, so that the next round starts with
        // hidden items again. The last round must then open both Projects and Inner.
        items()->collapseItemCollapseChildren(controller->organizerNodeForAsset(fixture.folder), true);
    }
}

// Uses a project of its own, because the shared fixture has several sections. A lone default
// section gets no entry and its items stand unindented at the top level; once a second section
// exists, section titles appear and the items move one level in.
TEST(OrganizerNavigatorOnlySection, AProjectWithOnlyItsDefaultSectionListsItsItems)
{
    // Declared first, so it is destroyed last and its directory outlives the use of the project
    // file in it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    tavlocore::TXError error;
    auto project =
        tavlocore::TXProject::projectAtPathWithPassword(folder.filePath(QStringLiteral("Only.tavlo")), QString(), &error);
    ASSERT_TRUE(project);
    tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
    const TXAssetPointer section = manager->defaultParentAsset();
    ASSERT_TRUE(section);
    section->setTitle(QStringLiteral("Everything"));
    manager->createDrawingWithTitleParentAtIndex(QStringLiteral("First"), section, -1);
    manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Second"), section, -1);
    EXPECT_TRUE(manager->isOnlyDefaultSection());

    // The controller is given a plain pointer to the host, so the host is declared first and
    // destroyed after it.
    FakeHost host;
    host.boundProject = project;
    organizer::OrganizerController controller;
    controller.projectOpening(&host);
    QMenu menu;
    controller.fillOrganizerNavigatorMenu(&menu, nullptr, nullptr, QString());
    EXPECT_EQ(titlesOf(&menu), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));

    manager->createSectionWithTitleParentAtIndex(QStringLiteral("Another"), nullptr, -1);
    EXPECT_FALSE(manager->isOnlyDefaultSection());
    controller.fillOrganizerNavigatorMenu(&menu, nullptr, nullptr, QString());
    EXPECT_TRUE(titlesOf(&menu).contains(QStringLiteral("Everything")));
    EXPECT_TRUE(titlesOf(&menu).contains(kIndent + QStringLiteral("First")));
    controller.projectClosing();
    project->close();
}

} // namespace
