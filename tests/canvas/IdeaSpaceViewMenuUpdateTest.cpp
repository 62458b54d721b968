/*
 * Checks how a canvas view fills its menus: the tags menu, with its check marks, and the context
 * submenus that fill as they open. Expected menus are written as lists of strings, and a helper
 * flattens the real QMenu into the same form, so one comparison covers order, nesting and check
 * state. The fixture gives the project two tag sets before each test, and figures get their tags
 * through the file assets they show. In the submenu test the view has to be made the menu's
 * delegate before the popup, because the contents are read only after it has opened.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QMenu>

using namespace tavlocore;
using platform::MenuItem;

namespace {

// Each entry of a menu as "title [state]", submenus indented below their item.
QStringList treeOf(const QMenu* menu, const QString& indent = QString())
{
    // The walk is depth first: an item's line comes before the lines of its submenu, so a set and
    // its tags stay together.
    QStringList lines;
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<MenuItem*>(action);
        if (action->isSeparator()) {
            // A separator that carries text is a section header and gets "# "; one without text
            // becomes "---".
            lines << indent + (action->text().isEmpty() ? QStringLiteral("---") : QStringLiteral("# ") + item->title());
            continue;
        }
        // Actions that are not a MenuItem have no state to read and count as off.
        const int state = item ? item->state() : 0;
        lines << indent + (item ? item->title() : action->text())
                + (state > 0 ? QStringLiteral(" [on]") : state < 0 ? QStringLiteral(" [mixed]") : QString());
        if (action->menu())
            lines += treeOf(action->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

// Project with the sets Status (Open, Done) and R&D (Q&A). The ampersands are there on purpose,
// since QMenu treats "&" as a mnemonic marker and a title could lose it on the way.
class IdeaSpaceViewMenuUpdateTest : public testing::Test {
protected:
    void SetUp() override
    {
        status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        open = TXAssetTag::assetTagWithNameImage(QStringLiteral("Open"));
        done = TXAssetTag::assetTagWithNameImage(QStringLiteral("Done"));
        status->addTag(open);
        status->addTag(done);
        research = TXAssetTagSet::assetTagSetWithName(QStringLiteral("R&D"));
        research->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Q&A")));
        fixture.space.quietly([&] {
            fixture.space.project->addProjectTagSet(status);
            fixture.space.project->addProjectTagSet(research);
        });
    }

    // The tags go on the asset, not on the figure. The figure only refers to the asset by UUID, so
    // the menu has to look through that link to find them.
    std::shared_ptr<TXAssetFigure> taggedFigure(const QString& name, const QStringList& tags)
    {
        const TXAssetPointer asset = fixture.space.addFileAsset(transfertest::writeFile(name, "text"));
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            asset->setTagUUIDs(tags);
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(10, 10, 50, 50));
        });
        return fixture.space.add(figure);
    }

    // The project's own sets, as the tags menu lists them.
    QStringList projectPart(const QStringList& tree) const
    {
        // Cuts from the header to the last tag of R&D. With the header at index i and Q&A at i +
        // 5, mid takes 6 lines. If either end is missing the whole tree is returned, so a failing
        // comparison prints everything the menu held.
        const qsizetype from = tree.indexOf(QStringLiteral("# Project Tag Sets"));
        const qsizetype to = tree.indexOf(QStringLiteral("  Q&A"), from);
        return from >= 0 && to > from ? tree.mid(from, to - from + 1) : tree;
    }

    transfertest::CanvasFixture fixture;
    TXAssetTagSetPointer status;
    TXAssetTagSetPointer research;
    TXAssetTagPointer open;
    TXAssetTagPointer done;
};

TEST_F(IdeaSpaceViewMenuUpdateTest, TheTagsMenuChecksWhatEverySelectedFigureHoldsOrSomeDo)
{
    // Open is on both figures and comes out on; Done is on the first alone and comes out mixed.
    // R&D has no tag in use and shows no mark.
    auto first = taggedFigure(QStringLiteral("a.txt"), {open->uuid(), done->uuid()});
    auto second = taggedFigure(QStringLiteral("b.txt"), {open->uuid()});
    fixture.view()->addFiguresAsOnlySelection({first, second});

    QMenu menu;
    fixture.view()->fillTagsMenuUpdateCheckmarksIncludePopoverTip(&menu, true, false);
    EXPECT_EQ(projectPart(treeOf(&menu)), (QStringList{
        QStringLiteral("# Project Tag Sets"),
        QStringLiteral("Status [mixed]"),
        QStringLiteral("  Open [on]"),
        QStringLiteral("  Done [mixed]"),
        QStringLiteral("R&D"),
        QStringLiteral("  Q&A"),
    })) << "one header for both project sets; model titles keep their \"&\"";

    // The same menu is filled a second time, so marks left over from the first call would show up
    // here.
    fixture.view()->fillTagsMenuUpdateCheckmarks(&menu, false);
    const QStringList plain = projectPart(treeOf(&menu));
    EXPECT_FALSE(plain.join(QLatin1Char('\n')).contains(QLatin1Char('['))) << "no check marks asked for";
    EXPECT_NE(treeOf(&menu).last(), QStringLiteral("Show Meta Popover")) << "the main menu's form has no popover item";

}

// The submenus that open through the view's menu update, by the tag of
// the item that holds them.
TEST_F(IdeaSpaceViewMenuUpdateTest, AContextSubmenuIsFilledByTheTagOfItsItemAsItOpens)
{
    // Each row gives the item's tag, the lines its submenu must end with, and whether the item is
    // enabled. The empty tail matches whatever the submenu holds, so that row checks only that the
    // item is disabled. Tag 12 is none of the three menu constants, and its submenu must keep the
    // entry put there beforehand.
    const struct {
        int tag;
        QStringList tail;
        bool itemEnabled;
    } cases[] = {
        {canvas::kMenuTagsItemTag, {QStringLiteral("---"), QStringLiteral("Show Meta Popover")}, true},
        {canvas::kMenuOpenWithItemTag, {}, false},
        {canvas::kMenuOpenWithSyncFileItemTag, {QStringLiteral("<None>")}, true},
        {12, {QStringLiteral("Untouched")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        QMenu context;
        MenuItem* holder = platform::addItemWithTitleTag(&context, QStringLiteral("Holder"), c.tag);
        auto* submenu = new QMenu(&context);
        holder->setSubmenu(submenu);
        if (c.tag == 12)
            platform::addItemWithTitleActionKeyEquivalent(submenu, QStringLiteral("Untouched"), QStringLiteral("x:"), QString());
        fixture.view()->becomeDelegateOfMenu(submenu);

        // The return value is the enabled state, which is compared for the holder before its
        // submenu opens.
        EXPECT_EQ(platform::updateMenuItem(holder), c.itemEnabled);
        submenu->popup(QPoint(0, 0));
        const QStringList tree = treeOf(submenu);
        // Only the end is compared: a tree of 9 lines with a tail of 2 is cut at index 7.
        EXPECT_EQ(tree.mid(tree.size() - c.tail.size()), c.tail);
        if (c.tag == canvas::kMenuTagsItemTag) {
            EXPECT_TRUE(tree.contains(QStringLiteral("R&D")));
            auto* popover = qobject_cast<MenuItem*>(submenu->actions().last());
            // The expected shortcut is read from the user defaults rather than written out, so the
            // check holds for whatever key is stored there.
            EXPECT_EQ(popover->keyEquivalent(), platform::UserDefaults::standardUserDefaults().stringForKey(
                                                    kTXPreferencesShortcutMiniPopoverMeta));
            EXPECT_EQ(popover->keyEquivalentModifierMask(), Qt::NoModifier);
            EXPECT_EQ(popover->target(), fixture.view());
        }
        // With no application to offer, "<None>" is a placeholder that cannot be chosen.
        if (c.tag == canvas::kMenuOpenWithSyncFileItemTag)
            EXPECT_FALSE(submenu->actions().first()->isEnabled());
        // Closes the popup before the context menu, its parent, goes out of scope and deletes it.
        submenu->hide();
    }
}

} // namespace
