/*
 * Runs the canvas view's Open With, sync file and tags commands on figures whose assets come from
 * files written for the test. A test selects figures first, then fills a menu and triggers an
 * item, or hands the view an item built by hand, since the commands work on the current selection.
 * Items are found by the object they represent: an application's identifier or a tag's UUID.
 * Results are read from the marker file of a launched test application, from recorded alerts, or
 * from the assets' tags and the undo manager. The undo checks count on the set-up leaving no undo
 * steps behind.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include "support/DesktopApplications.h"

#include <gtest/gtest.h>

#include <QMenu>

using namespace tavlocore;
using platform::MenuItem;

namespace {

// Looks at one level only and returns the first match, or null; submenus are left to the caller.
// Plain actions that are not MenuItems are passed over by the cast.
MenuItem* itemWithRepresentedObject(const QMenu& menu, const QVariant& object)
{
    for (QAction* action : menu.actions()) {
        auto* item = qobject_cast<MenuItem*>(action);
        if (item && item->representedObject() == object)
            return item;
    }
    return nullptr;
}

class OpenWithAndTagCommandsTest : public ::testing::Test {
protected:
    // A figure of the file's asset, not yet on the canvas.
    std::shared_ptr<TXAssetFigure> looseFileFigure(const QString& path, const QStringList& tags = {})
    {
        // The tags go on the asset and the figure refers to it by UUID alone, so figure and asset
        // can be checked apart.
        const TXAssetPointer asset = fixture.space.addFileAsset(path);
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            asset->setTagUUIDs(tags);
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(10, 10, 50, 50));
        });
        return figure;
    }

    std::shared_ptr<TXAssetFigure> fileFigure(const QString& path, const QStringList& tags = {})
    {
        return fixture.space.add(looseFileFigure(path, tags));
    }

    // Reads the asset's tags; the figure's own tagUUIDs() is a separate list that the tests check
    // beside it.
    static QStringList tagsOf(const std::shared_ptr<TXAssetFigure>& figure) { return figure->asset()->tagUUIDs(); }

    transfertest::CanvasFixture fixture;
};

TEST_F(OpenWithAndTagCommandsTest, OpenWithListsTheDesktopsApplicationsForTheFilesAndLaunchesTheChosenOne)
{
    // The test application leaves the URLs it was launched with in its marker file, one per line,
    // which is how the launch is observed.
    const auto viewer = tavlo::test::installDesktopApplication(QStringLiteral("tavlo-test-viewer.desktop"),
                                                               QStringLiteral("Picture Viewer"), {QStringLiteral("image/png")});
    const QString picture = transfertest::writeImageFile(QStringLiteral("shown.png"), Qt::blue);
    const auto figure = fileFigure(picture);
    // The plain shape has no file. It must neither hinder the command nor add a line to the marker
    // file.
    fixture.select({figure, fixture.addShape(QRectF(100, 100, 20, 20))});

    QMenu menu;
    fixture.view()->fillOpenWithMenu(&menu);
    MenuItem* item = itemWithRepresentedObject(menu, viewer.identifier);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), QStringLiteral("Picture Viewer"));
    EXPECT_EQ(item->action(), QStringLiteral("openWith:"));
    EXPECT_EQ(item->target(), fixture.view());
    EXPECT_FALSE(item->icon().isNull()) << "the desktop entry's icon";

    // Goes through the item's own action and target, so the wiring checked above is exercised as
    // well.
    item->trigger();
    // The application runs as a process of its own, so the lines have to be waited for.
    EXPECT_EQ(tavlo::test::waitForFileLines(viewer.markerPath), QStringList{figure->asset()->fileURL()})
        << "the project's copy of " << picture.toStdString();
}

// The command opens what the flattened selection holds, groups opened.
TEST_F(OpenWithAndTagCommandsTest, OpenWithOpensTheFilesOfFiguresInsideSelectedGroups)
{
    const auto viewer = tavlo::test::installDesktopApplication(QStringLiteral("tavlo-test-viewer.desktop"),
                                                               QStringLiteral("Picture Viewer"), {QStringLiteral("image/png")});
    const QString first = transfertest::writeImageFile(QStringLiteral("first.png"), Qt::red);
    const QString second = transfertest::writeImageFile(QStringLiteral("second.png"), Qt::green);
    // Stays off the canvas because it joins the group instead; only the group is added.
    const auto inner = looseFileFigure(first);
    const auto loose = fileFigure(second);
    auto group = TXGroupFigure::create();
    group->addMember(inner);
    // A member without a file, so the command has to pick out the file figures within the group.
    group->addMember(transfertest::CanvasFixture::looseShape(QSizeF(10, 10)));
    fixture.space.add(group);
    fixture.select({group, loose});

    MenuItem item(QStringLiteral("Picture Viewer"), QStringLiteral("openWith:"), QString());
    // The identifier is all openWith needs from its sender to know which application to launch, so
    // this test fills no menu.
    item.setRepresentedObject(viewer.identifier);
    fixture.view()->openWith(&item);
    // The order matters: the group was selected first, so its member's file comes before the loose
    // one.
    EXPECT_EQ(tavlo::test::waitForFileLines(viewer.markerPath),
              (QStringList{inner->asset()->fileURL(), loose->asset()->fileURL()}));
}

TEST_F(OpenWithAndTagCommandsTest, AFailedLaunchIsToldInAnAlert)
{
    fixture.select({fileFigure(transfertest::writeImageFile(QStringLiteral("shown.png"), Qt::blue))});
    MenuItem item(QStringLiteral("Gone"), QStringLiteral("openWith:"), QString());
    item.setRepresentedObject(QStringLiteral("tavlo-test-uninstalled.desktop"));
    // The answer must be queued before the command runs, since the alert is put up during the
    // call.
    transfertest::alerts().queueAlertAnswer(1000);
    fixture.view()->openWith(&item);
    // Fatal, because the lines below take the front of the list.
    ASSERT_EQ(transfertest::alerts().alerts().size(), 1);
    EXPECT_EQ(transfertest::alerts().alerts().front().request.messageText, QStringLiteral("Open With Error"));
    EXPECT_TRUE(transfertest::alerts().alerts().front().request.informativeText.contains(
        QLatin1String("tavlo-test-uninstalled.desktop")));
}

TEST_F(OpenWithAndTagCommandsTest, WithoutASyncFileTheSyncFileMenuSaysNoneDisabled)
{
    // Both rounds must end in the same single disabled item: an empty selection and a file figure
    // that has no sync file.
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "a file figure without a sync file" : "nothing selected");
        fixture.select(selected ? TXFigureList{fileFigure(transfertest::writeImageFile(QStringLiteral("a.png"), Qt::red))}
                                : TXFigureList{});
        QMenu menu;
        fixture.view()->fillOpenWithSyncFileMenu(&menu);
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("<None>"));
        EXPECT_FALSE(menu.actions().front()->isEnabled());
    }
}

// Adds to the project a tag set "Status" with the tags "Open" and "Done", which the tags menu then
// offers.
class ToggleTagTest : public OpenWithAndTagCommandsTest {
protected:
    void SetUp() override
    {
        status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        open = TXAssetTag::assetTagWithNameImage(QStringLiteral("Open"));
        done = TXAssetTag::assetTagWithNameImage(QStringLiteral("Done"));
        status->addTag(open);
        status->addTag(done);
        fixture.space.quietly([&] { fixture.space.project->addProjectTagSet(status); });
    }

    // Chooses the item of the tags menu that represents the object.
    void choose(const QVariant& object)
    {
        // The menu is filled anew for each choice, so it reflects the selection and tags of that
        // moment. It must live until the trigger, as the item found belongs to it or to one of its
        // submenus.
        QMenu menu;
        fixture.view()->fillTagsMenuUpdateCheckmarksIncludePopoverTip(&menu, true, false);
        MenuItem* item = nullptr;
        for (QAction* action : menu.actions()) {
            auto* candidate = qobject_cast<MenuItem*>(action);
            if (!candidate)
                continue;
            // A match at the top level wins. A submenu is searched only while nothing has been
            // found, so an earlier match is not lost to a null result.
            if (candidate->representedObject() == object)
                item = candidate;
            else if (candidate->submenu() && !item)
                item = itemWithRepresentedObject(*candidate->submenu(), object);
        }
        // Ends only this helper when it fails; the calling test goes on to its own checks.
        ASSERT_TRUE(item);
        item->trigger();
    }

    TXAssetTagSetPointer status;
    TXAssetTagPointer open;
    TXAssetTagPointer done;
};

TEST_F(ToggleTagTest, ATagJoinsTheSelectionUnlessOneFigureHoldsItThenLeavesThemAllAsOneStep)
{
    // Only the first figure starts with Done. Choosing Open, which neither holds, adds it to both;
    // choosing Done, which one holds, removes it and leaves both with Open alone.
    const auto first = fileFigure(transfertest::writeFile(QStringLiteral("a.txt"), "a"), {done->uuid()});
    const auto second = fileFigure(transfertest::writeFile(QStringLiteral("b.txt"), "b"));
    fixture.select({first, second});
    platform::UndoManager* undo = fixture.space.undo();

    choose(open->uuid());
    // The new tag goes to the end, after those already there.
    EXPECT_EQ(tagsOf(first), (QStringList{done->uuid(), open->uuid()}));
    EXPECT_EQ(tagsOf(second), QStringList{open->uuid()});
    EXPECT_TRUE(second->tagUUIDs().contains(open->uuid())) << "the tag flag shows the figure's own tags";
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Set Tags"));

    choose(done->uuid());
    EXPECT_EQ(tagsOf(first), QStringList{open->uuid()}) << "held by one of them: it leaves";
    EXPECT_EQ(tagsOf(second), QStringList{open->uuid()});
    EXPECT_FALSE(first->tagUUIDs().contains(done->uuid()));

    // Each choice is one step: the first undo brings Done back to the first figure, the second
    // takes Open from both.
    undo->undo();
    EXPECT_EQ(tagsOf(first), (QStringList{done->uuid(), open->uuid()}));
    undo->undo();
    EXPECT_EQ(tagsOf(first), QStringList{done->uuid()});
    EXPECT_TRUE(tagsOf(second).isEmpty()) << "both figures in one step";
    EXPECT_TRUE(second->tagUUIDs().isEmpty());
}

TEST_F(ToggleTagTest, ATagSetItemOrAnUnknownTagChangesNothing)
{
    const auto figure = fileFigure(transfertest::writeFile(QStringLiteral("a.txt"), "a"), {done->uuid()});
    fixture.select({figure});
    platform::UndoManager* undo = fixture.space.undo();

    {
        QMenu menu;
        fixture.view()->fillTagsMenuUpdateCheckmarksIncludePopoverTip(&menu, true, false);
        MenuItem* setItem = nullptr;
        for (QAction* action : menu.actions())
            if (auto* item = qobject_cast<MenuItem*>(action); item && item->title() == QLatin1String("Status"))
                setItem = item;
        ASSERT_TRUE(setItem);
        // The set's item carries the same action as a tag's item, so triggering it does reach
        // toggleTagFrom, which has to ignore it.
        ASSERT_EQ(setItem->action(), QStringLiteral("toggleTagFrom:"));
        setItem->trigger();
    }
    MenuItem stranger(QStringLiteral("Stranger"), QStringLiteral("toggleTagFrom:"), QString());
    stranger.setRepresentedObject(QStringLiteral("NO-SUCH-TAG"));
    fixture.view()->toggleTagFrom(&stranger);
    // A null sender must be accepted too and change nothing.
    fixture.view()->toggleTagFrom(nullptr);

    EXPECT_EQ(tagsOf(figure), QStringList{done->uuid()});
    // Not even an empty undo step may be left by the three ignored calls.
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(ToggleTagTest, LockedFiguresKeepTheirTags)
{
    const auto locked = fileFigure(transfertest::writeFile(QStringLiteral("a.txt"), "a"));
    const auto free = fileFigure(transfertest::writeFile(QStringLiteral("b.txt"), "b"));
    fixture.space.quietly([&] { locked->setRestrictions(0x08); });
    fixture.select({locked, free});

    // A mixed selection is not refused as a whole: the locked figure is passed over and the free
    // one still gets the tag.
    choose(open->uuid());
    EXPECT_TRUE(tagsOf(locked).isEmpty());
    EXPECT_EQ(tagsOf(free), QStringList{open->uuid()});
}

} // namespace
