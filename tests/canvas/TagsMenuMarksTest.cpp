/*
 * Checks which marks the Tags menu shows for the figures selected on the canvas. The set-up puts
 * two tag sets into the project, places figures that carry tags themselves or through their file,
 * and fills the menu without marks. openedStates then validates the menus as if they were opened
 * and returns each title with its state, where 1 is on, 0 is off and -1 is mixed. The tests change
 * the selection, the tags or the menu's contents and compare these lines.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

using namespace tavlocore;
using platform::MenuItem;

namespace {

class TagsMenuMarksTest : public testing::Test {
protected:
    void SetUp() override
    {
        status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        open = TXAssetTag::assetTagWithNameImage(QStringLiteral("Open"));
        done = TXAssetTag::assetTagWithNameImage(QStringLiteral("Done"));
        status->addTag(open);
        status->addTag(done);
        other = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Other"));
        later = TXAssetTag::assetTagWithNameImage(QStringLiteral("Later"));
        other->addTag(later);
        // The sets have to be in the project before the menu is filled at the end of the set-up,
        // as openedStates looks for their entries there.
        fixture.space.quietly([&] {
            fixture.space.project->addProjectTagSet(status);
            fixture.space.project->addProjectTagSet(other);
        });
        // This figure has Done itself and Open through its file, while the second has just Open
        // through its file. Selected together they give Open 1 and Done -1. The two members of the
        // group repeat the pattern, so the group must give the same marks.
        first = fileFigure(QStringLiteral("a.txt"), {done->uuid()}, {open->uuid()});
        second = fileFigure(QStringLiteral("b.txt"), {}, {open->uuid()});
        inGroup = fileFigure(QStringLiteral("c.txt"), {done->uuid()}, {open->uuid()});
        alsoInGroup = fileFigure(QStringLiteral("d.txt"), {}, {open->uuid()});
        group = TXGroupFigure::create();
        fixture.space.quietly([&] {
            group->addMember(inGroup);
            group->addMember(alsoInGroup);
        });
        fixture.space.add(first);
        fixture.space.add(second);
        fixture.space.add(group);
        fixture.space.undo()->removeAllActions();

        // Format › Tags of a menu bar, filled without marks as the window fills it.
        formatItem.setSubmenu(&format);
        bar.addAction(&formatItem);
        tagsItem = new MenuItem(QStringLiteral("Tags"), QString(), QString(), &format);
        tagsItem->setSubmenu(new QMenu(&format));
        format.addAction(tagsItem);
        fixture.view()->fillTagsMenuUpdateCheckmarks(tagsItem->submenu(), false);
    }

    // A file figure, not yet placed, with tags of its own and its asset's.
    std::shared_ptr<TXAssetFigure> fileFigure(const QString& name, const QSet<QString>& own,
                                              const QStringList& assets)
    {
        const TXAssetPointer asset = fixture.space.addFileAsset(transfertest::writeFile(name, "text"));
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            asset->setTagUUIDs(assets);
            figure->setAssetUUID(asset->uuid());
            figure->setTagUUIDs(own);
            figure->setBounds(QRectF(200, 200, 50, 50));
        });
        return figure;
    }

    // The project's sets as they show when opened one after another: each
    // menu validated as a whole, as it is about to show.
    QStringList openedStates() const
    {
        QStringList states;
        QMenu* tags = tagsItem->submenu();
        // Validates the Tags menu before any state is read, because the marks are worked out at
        // that moment and not when the menu is filled.
        platform::updateMenu(tags);
        for (QAction* action : tags->actions()) {
            auto* set = qobject_cast<MenuItem*>(action);
            // Passes over separators, plain commands and submenus that are not one of the two
            // sets, so other entries in the menu do not upset the expected lines.
            if (!set || !set->submenu() || (set->title() != status->name() && set->title() != other->name()))
                continue;
            states << set->title() + QLatin1Char(' ') + QString::number(set->state());
            // The tags of a set get their marks when its own submenu is validated, which follows
            // its parent just as it does when a user opens one after the other.
            platform::updateMenu(set->submenu());
            for (QAction* inner : set->submenu()->actions())
                if (auto* tag = qobject_cast<MenuItem*>(inner))
                    states << QStringLiteral("  ") + tag->title() + QLatin1Char(' ') + QString::number(tag->state());
        }
        return states;
    }

    transfertest::CanvasFixture fixture;
    TXAssetTagSetPointer status;
    TXAssetTagSetPointer other;
    TXAssetTagPointer open;
    TXAssetTagPointer done;
    TXAssetTagPointer later;
    std::shared_ptr<TXAssetFigure> first;
    std::shared_ptr<TXAssetFigure> second;
    std::shared_ptr<TXAssetFigure> inGroup;
    std::shared_ptr<TXAssetFigure> alsoInGroup;
    std::shared_ptr<TXGroupFigure> group;
    QMenuBar bar;
    QMenu format;
    MenuItem formatItem;
    MenuItem* tagsItem = nullptr;
};

TEST_F(TagsMenuMarksTest, MenusValidatedAsAWholeMarkEveryTagOfTheSelectionFiguresAndFiles)
{
    // A set shows -1 as soon as one of its tags is on or mixed. The case with one figure has Open
    // and Done both at 1, and Status is still -1.
    const auto both = QStringList{"Status -1", "  Open 1", "  Done -1", "Other 0", "  Later 0"};
    const struct {
        const char* name;
        TXFigureList selection;
        QStringList states;
    } cases[] = {
        {"nothing", {}, {"Status 0", "  Open 0", "  Done 0", "Other 0", "  Later 0"}},
        {"one figure, its own tag and its file's", {first}, {"Status -1", "  Open 1", "  Done 1", "Other 0", "  Later 0"}},
        {"two figures", {first, second}, both},
        {"a group, opened", {group}, both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before selected; the case called "nothing" relies on this alone.
        fixture.view()->clearSelection();
        if (!c.selection.empty())
            fixture.view()->addFiguresAsOnlySelection(c.selection);
        EXPECT_EQ(openedStates(), c.states);
    }
}

TEST_F(TagsMenuMarksTest, TheNextOpeningSeesTagsChangedSinceTheLast)
{
    fixture.view()->addFiguresAsOnlySelection({first, second});
    EXPECT_EQ(openedStates(), (QStringList{"Status -1", "  Open 1", "  Done -1", "Other 0", "  Later 0"}));

    // The selection stays as it was and just the tags change. Done is now on both figures and goes
    // from -1 to 1, while Later is on one of the two and shows -1. Marks kept from the first
    // opening would fail here.
    second->setFigureTagUUIDs({open->uuid(), done->uuid(), later->uuid()});
    EXPECT_EQ(openedStates(), (QStringList{"Status -1", "  Open 1", "  Done 1", "Other -1", "  Later -1"}));

    fixture.view()->addFiguresAsOnlySelection({second});
    EXPECT_EQ(openedStates(), (QStringList{"Status -1", "  Open 1", "  Done 1", "Other -1", "  Later 1"}));
}

TEST_F(TagsMenuMarksTest, ARefilledTagsMenuKeepsOnlyTheSubmenusOfItsSets)
{
    QMenu* tags = tagsItem->submenu();
    const auto submenus = [tags] {
        // Objects given up with deleteLater stay children until their deletion event is handled.
        // No event loop runs here, so those events are sent by hand before the count is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return tags->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size();
    };
    const qsizetype sets = submenus();
    // The two project sets alone need two submenus; with fewer, the comparison below would say
    // little.
    ASSERT_GE(sets, 2);
    // Refills without marks, with them and without again, as a submenu left behind by either way
    // would raise the count.
    for (const bool marks : {false, true, false}) {
        fixture.view()->fillTagsMenuUpdateCheckmarks(tags, marks);
        EXPECT_EQ(submenus(), sets) << "the former sets' submenus went with their items";
    }
}

} // namespace
