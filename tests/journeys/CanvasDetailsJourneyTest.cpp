// Small things of the canvas a user meets while working: the check box
// flag ticks and the inspector shows it on the press, a sketch keeps the
// idea space's preview waiting until the brush is put down, hovering names
// what a click would do, and a group shows what its members share.
#include "CanvasJourneyFixture.h"

#include "canvas/tools/BrushTool.h"
#include "canvas/tools/SelectToolHover.h"

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigureFlags.h"

#include "project/InspectorRefreshParts.h"
#include "project/ProjectController.h"
#include "project/StatusBarController.h"

#include "hvcore/PathHelpers.h"
#include "platform/MenuItem.h"
#include "support/EventLoopWait.h"

#include <QImage>

namespace tavlo::journeys {
namespace {

// Tests here drive the canvas as a user would, with menu commands, drags, key presses and
// hovering, and then read the outcome from the figures, the inspector, the status bar or the idea
// space's asset. Each test launches the application and makes a new project before it touches the
// canvas. Menu commands that differ only by tag go through chooseMeta, flags are found with
// flagCentre, and hovering is read back through hoverText. Previews are drawn on another thread,
// so their state is polled with settleUntil. The user defaults are the state shared between tests,
// and TearDown takes back the two keys the hover test sets.
class CanvasDetailsJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so a switch or length limit set halfway
        // through the hover test cannot leak into the next one.
        for (const QString& key : {canvas::kFigureTooltipInfoIdentifierKey, canvas::kFigureTooltipURLMaxKey})
            defaults().removeObjectForKey(key);
        CanvasJourney::TearDown();
    }

    // The tag tells apart items that share one action. A missing item records a failure here; a
    // disabled one only returns false, so the caller has to assert the result.
    bool chooseMeta(const QString& action, int tag)
    {
        platform::MenuItem* item = menuItemWhere(
            [&](const platform::MenuItem& candidate) { return candidate.action() == action && candidate.tag() == tag; });
        EXPECT_TRUE(item) << action.toStdString() << " " << tag;
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }

    // The flags are worked out from the figure's present state, so whatever makes the flag appear
    // must be set before the call. A missing flag does not stop the test: it goes on with the
    // point (0, 0), and later failures may just follow from that.
    static QPointF flagCentre(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const QString& flagUUID)
    {
        for (const auto& flag : tavlocore::TXFigureFlags::flagsForFigure(figure))
            if (flag->flagUUID() == flagUUID)
                return flag->bounds().center();
        ADD_FAILURE() << "no flag " << flagUUID.toStdString();
        return {};
    }

    // The view must have a project and a drawing, as neither is checked here.
    static tavlocore::TXAssetPointer ideaSpaceAsset(const canvas::IdeaSpaceView* view)
    {
        return view->project()->assetLibrary()->assetWithUUID(view->drawing()->assetUUID());
    }

    // What the status bar says with the pointer at the point, nothing selected.
    QString hoverText(canvas::IdeaSpaceView* view, const QPointF& point)
    {
        // The click lands on empty canvas to clear the selection, so tests must keep their figures
        // away from (700, 560).
        click(view, QPointF(700, 560));
        // Two moves a step apart make the last one a real change of position, even if the pointer
        // was left at this point by an earlier hover.
        QTest::mouseMove(view, at(view, point + QPointF(1, 1)));
        QTest::mouseMove(view, at(view, point));
        settle();
        return frontController()->statusBarController()->statusMessage();
    }

    // Waits for work the preview worker does on its own thread.
    bool settleUntil(const std::function<bool()>& condition)
    {
        // Each round settles before it looks at the condition, so results the worker has handed to
        // this thread are taken in first.
        return test::runEventLoopUntil([&] {
            settle();
            return condition();
        });
    }
};

// The value and the refresh count are read between press and release, which a plain click helper
// would not allow.
TEST_F(CanvasDetailsJourneyTest, TheCheckBoxFlagShowsItsTickInTheInspectorOnThePress)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = drawShape(view, QRectF(100, 120, 120, 60));
    ASSERT_TRUE(figure);
    // The shape spans x 100 to 220 and y 120 to 180, so this click hits its centre and selects it
    // for the menu command.
    click(view, QPointF(160, 150));
    // Tag 50 picks the item that gives the figure its check mark, and with it the flag to press.
    ASSERT_TRUE(chooseMeta(QStringLiteral("takeFigurePercentCompleteFrom:"), 50));
    ASSERT_TRUE(figure->isCheckmarkVisible());
    project::InspectorController* inspector = frontController()->inspectorController();
    ASSERT_TRUE(inspector);

    const QPointF box = flagCentre(figure, tavlocore::kTXFlagUUIDCheckbox);
    // Taken after chooseMeta has settled, so refreshes caused by the menu command are already
    // counted. The test asks for a higher count, not for exactly one refresh.
    const int refreshes = inspector->refreshCount();
    QTest::mousePress(view, Qt::LeftButton, {}, at(view, box));
    // Nothing is let run here: a refresh put off until later would not count.
    EXPECT_EQ(figure->checkedValue(), 1);
    EXPECT_GT(inspector->refreshCount(), refreshes) << "the inspector follows the press, not the release";
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, box));
    settle();
    EXPECT_EQ(figure->checkedValue(), 1) << "the release does not tick again";
}

// Two states are followed: whether the view holds back preview updates, and whether the asset's
// preview file is out of date. A stroke makes the preview out of date, but it stays so until
// another tool is taken.
TEST_F(CanvasDetailsJourneyTest, ASketchKeepsThePreviewWaitingUntilTheBrushIsPutDown)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const tavlocore::TXAssetPointer ideaSpace = ideaSpaceAsset(view);
    ASSERT_TRUE(ideaSpace);

    ASSERT_TRUE(choose(QStringLiteral("activateBrushTool:")));
    ASSERT_TRUE(std::dynamic_pointer_cast<canvas::BrushTool>(view->activeTool()));
    EXPECT_TRUE(view->previewUpdatesPaused());
    drag(view, QPointF(40, 300), QPointF(200, 360));
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating());
    // An explicit request is made while updates are paused; the asset must still be out of date
    // afterwards.
    view->updatePreviewImage();
    settle();
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating()) << "no preview is drawn while sketching";

    pressKey(view, QStringLiteral("v"));
    EXPECT_FALSE(view->previewUpdatesPaused());
    ASSERT_TRUE(settleUntil([&] { return !ideaSpace->doesPreviewImageFileNeedUpdating(); }))
        << "putting the brush down draws the preview";
    const QImage first = ideaSpace->previewImage();
    // A null first image would differ from any real one and make the last comparison pass without
    // proving anything.
    ASSERT_FALSE(first.isNull());

    // Another sketch makes the preview out of date at its first press.
    ASSERT_TRUE(choose(QStringLiteral("activateBrushTool:")));
    // This stroke lies at x 300 to 480, clear of the first at 40 to 200, so it cannot be hidden by
    // it and the two previews must differ.
    drag(view, QPointF(300, 100), QPointF(480, 420));
    EXPECT_TRUE(ideaSpace->doesPreviewImageFileNeedUpdating());
    pressKey(view, QStringLiteral("v"));
    ASSERT_TRUE(settleUntil([&] { return !ideaSpace->doesPreviewImageFileNeedUpdating(); }));
    EXPECT_NE(ideaSpace->previewImage(), first) << "the new stroke shows in the preview";
}

// The figures stay on the canvas together, so each gets a place of its own and a hover meets just
// one. The shape, link and story take the top row from x 40, 200 and 380; the pasted files go to y
// 200.
TEST_F(CanvasDetailsJourneyTest, HoveringAFigureNamesWhatAClickOnItWouldDo)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Room for every figure below in the canvas's visible area, the shelf open beside it.
    frontController()->window()->resize(1400, 900);
    settle();
    // The story, placed below, reaches to x = 520, so a narrower view could put hover points out
    // of sight.
    ASSERT_GE(view->visibleRect().width(), 560.0);

    // An identifier, only when asked for.
    const auto shape = drawShape(view, QRectF(40, 40, 100, 60));
    ASSERT_TRUE(shape);
    shape->setIdentifier(QStringLiteral("step-1"));
    EXPECT_EQ(hoverText(view, QPointF(90, 70)), QString());
    defaults().setBoolForKey(true, canvas::kFigureTooltipInfoIdentifierKey);
    EXPECT_EQ(hoverText(view, QPointF(90, 70)), QStringLiteral("Identifier: \"step-1\""));

    // A web link: its address without the scheme, cut at the set length;
    // a long line is cut as every line is.
    const QString path = QStringLiteral("/") + QString(130, QLatin1Char('a'));
    const auto link = view->insertWebViewFigureForURLSizeSpecificDomainHint(
        QUrl(QStringLiteral("https://example.invalid") + path), QSizeF(160, 100), {});
    ASSERT_TRUE(link);
    link->moveToPoint(QPointF(200, 40));
    settle();
    const QPointF onLink = link->bounds().center();
    const QString whole = QStringLiteral("Go to example.invalid") + path;
    // The whole line is 152 characters: "Go to " is 6, the host 15 and the path 131. The first 96
    // are kept, then three dots follow.
    EXPECT_EQ(hoverText(view, onLink), whole.left(96) + QStringLiteral("..."));
    defaults().setIntegerForKey(20, canvas::kFigureTooltipURLMaxKey);
    // The limit counts the address alone, not "Go to ": the host's 15 characters, the slash and
    // four letters make 20.
    EXPECT_EQ(hoverText(view, onLink), QStringLiteral("Go to example.invalid/aaaa..."));
    defaults().setIntegerForKey(-1, canvas::kFigureTooltipURLMaxKey);
    EXPECT_EQ(hoverText(view, onLink), whole.left(96) + QStringLiteral("...")) << "a count below zero counts as unset";

    // A song plays.
    const auto song = pasteFile(view, QStringLiteral("Harbour Song.mp3"), QByteArray("ID3\x03\x00", 5));
    ASSERT_TRUE(song && song->asset());
    // Checked first, so that a file not recognised as music fails here and not as a puzzling hover
    // text.
    ASSERT_EQ(song->asset()->type(), tavlocore::kTXAssetTypeFigureMusic);
    song->moveToPoint(QPointF(40, 200));
    settle();
    EXPECT_EQ(hoverText(view, song->bounds().center()), QStringLiteral("Play %1").arg(song->asset()->title()));

    // A figure synced with a file names the file and the direction.
    const auto synced = pasteFile(view, QStringLiteral("plan.txt"), QByteArray("Plan"));
    ASSERT_TRUE(synced);
    synced->moveToPoint(QPointF(200, 200));
    synced->setSyncFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("plan.txt"))));
    // Direction 2 is the one the hover text calls "import only".
    synced->setSyncFileDirection(2);
    settle();
    EXPECT_EQ(hoverText(view, synced->bounds().center()), QStringLiteral("Sync with \"plan.txt\" (import only)"));

    // A text that lives in a file of its own is edited there.
    auto story = tavlocore::TXTextFigure::create();
    story->setupWithDefaultStyle();
    story->setBounds(QRectF(380, 40, 140, 40));
    story->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Once")));
    view->activeLayer()->addFigure(story);
    // The menu command below works on the selection, so the story must be the only figure in it.
    view->addFigureAsOnlySelection(story);
    const QString storyPath = folder.filePath(QStringLiteral("story.txt"));
    // Queued before the command, which asks for the path while it runs.
    test::AlertResponder::shared().queueChosenPath(storyPath);
    ASSERT_TRUE(choose(QStringLiteral("convertToFileBackedTextFigure:")));
    ASSERT_TRUE(story->isFileBackedTextFigure());
    EXPECT_EQ(hoverText(view, story->bounds().center()),
              QStringLiteral("Edit \"%1\"").arg(hvcore::friendlyPath(storyPath)));

    // A captured page opens its file and says how to reach the page it came from.
    const auto archive = pasteFile(view, QStringLiteral("page.mhtml"),
                                   QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n"
                                              "--b\r\nContent-Type: text/html\r\n\r\n<p>Page</p>\r\n--b--\r\n"));
    ASSERT_TRUE(archive && archive->asset());
    ASSERT_EQ(archive->asset()->type(), tavlocore::kTXAssetTypeFigureWebArchive);
    // The pasted page names no address of its own, so it is given one here for the second line to
    // refer to.
    archive->asset()->setURL(QUrl(QStringLiteral("https://example.invalid/page")));
    archive->moveToPoint(QPointF(360, 200));
    settle();
    // The status bar shows the lines of a tip in one row with bullets between them; splitting
    // there gets them back.
    const QStringList lines = hoverText(view, archive->bounds().center()).split(QStringLiteral(" \u2022 "));
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    // The project's copy of the file, named by its path.
    QString opened;
    // Built with the canvas's own helper because the path's length depends on the temporary
    // folder, and a long line may be shortened.
    canvas::addLineToTipAddition(
        opened, QStringLiteral("Open \"%1\"").arg(hvcore::friendlyPath(archive->asset()->fileURL())));
    EXPECT_EQ(lines[0], opened);
    EXPECT_EQ(lines[1], QStringLiteral("Right-click, Asset > Open Link in Browser to open the original reference URL"));
}

TEST_F(CanvasDetailsJourneyTest, ANoteFlagFillsInTheIdeaSpacesVariables)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto file = pasteFile(view, QStringLiteral("plan.txt"), QByteArray("Plan"));
    ASSERT_TRUE(file && file->asset());
    // The spaces in front and the line break at the end are there on purpose: the hover text is
    // expected without them.
    file->asset()->setNote(tavlocore::TXAttributedString(QStringLiteral("  Read before {{IdeaSpaceTitle}}\n")));
    settle();
    const QString title = ideaSpaceAsset(view)->title();
    // With an empty title, a variable filled in could not be told from one merely dropped.
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(hoverText(view, flagCentre(file, tavlocore::kTXFlagUUIDNote)), QStringLiteral("Read before %1").arg(title));
}

TEST_F(CanvasDetailsJourneyTest, AGroupShowsTheRatingAndCheckMarkItsMembersShare)
{
    struct Case {
        const char* what;
        int firstRating, secondRating;
        int firstChecked, secondChecked;
        int groupRating, groupChecked;
    };
    // A shared value passes to the group and differing ones give 0: ratings 3 and 4 make 0, while
    // check marks 1 and 1 still make 1. Each property is judged by itself.
    const Case cases[] = {
        {"both alike", 3, 3, 1, 1, 3, 1},
        {"ratings differ", 3, 4, 1, 1, 0, 1},
        {"one unchecked", 2, 2, 1, 0, 2, 0},
    };
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto first = drawShape(view, QRectF(60, 60, 100, 60));
    const auto second = drawShape(view, QRectF(260, 60, 100, 60));
    ASSERT_TRUE(first && second);
    // The same two shapes serve every case, so each round must end with the group undone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->setRating(c.firstRating);
        second->setRating(c.secondRating);
        first->setCheckedValue(c.firstChecked);
        second->setCheckedValue(c.secondChecked);
        ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
        ASSERT_TRUE(choose(QStringLiteral("group:")));
        const auto group = std::dynamic_pointer_cast<tavlocore::TXGroupFigure>(figures(view).back());
        ASSERT_TRUE(group);
        // The group has to be the latest undo step, or the undo below would take back something
        // else.
        EXPECT_EQ(undoName(view), platform::localizedString("Group"));
        EXPECT_EQ(group->rating(), c.groupRating);
        EXPECT_EQ(group->checkedValue(), c.groupChecked);
        EXPECT_EQ(first->rating(), c.firstRating) << "the members keep their own";
        EXPECT_EQ(second->rating(), c.secondRating);
        ASSERT_TRUE(choose(QStringLiteral("undo:")));
        ASSERT_EQ(figures(view).size(), 2u) << "one undo takes the group away";
    }
}

} // namespace
} // namespace tavlo::journeys
