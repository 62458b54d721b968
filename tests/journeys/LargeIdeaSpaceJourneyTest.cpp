// Opening a large idea space: the window shows that it loads and stays
// usable meanwhile, then shows the board.
#include "JourneyFixture.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "project/ContentController.h"
#include "project/IdeaSpaceContentController.h"
#include "project/ProjectController.h"
#include "support/EventLoopWait.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Sets how long the board takes to load. Both tests need the load still running when click()
// returns, so a much smaller count could let it finish first and fail their indicator checks.
constexpr int kNotes = 20000;

// The fixture writes the project, finds the organizer row of an asset and clicks it. The tests
// then look at the pane that the click brought up.
class LargeIdeaSpaceJourneyTest : public JourneyFixture {
protected:
    // A project whose second idea space holds many notes joined by lines.
    QString makeLargeProject()
    {
        const QString location = folder.filePath(QStringLiteral("Large.tavlo"));
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT can't be used in a function that
        // returns a value. The path is returned even when the package could not be made.
        EXPECT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Board"), nullptr, 1);
            drawing->setSize(QSizeF(20000, 20000));
            std::shared_ptr<tavlocore::TXTextFigure> previous;
            tavlocore::TXFigureList figures;
            for (int index = 0; index < kNotes; ++index) {
                auto note = tavlocore::TXTextFigure::create();
                // 140 notes to a row, 140 apart across and 80 down, so notes of 100 by 40 never
                // overlap. The row needs the integer division: index 141 gives column 1, row 1, at
                // (140, 80). The last, 19999, is in column 119, row 142, at (16660, 11360), inside
                // the drawing's 20000 by 20000.
                note->setBounds(QRectF((index % 140) * 140.0, (index / 140) * 80.0, 100, 40));
                note->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Note %1").arg(index)));
                figures.push_back(note);
            }
            drawing->topLayer()->addFigures(figures);
            organizer->closeDrawing(drawing);
        }));
        return location;
    }

    // Null when the primary content is not an idea space, so test the result before using it.
    static project::IdeaSpaceContentController* pane(project::ProjectController* controller)
    {
        return qobject_cast<project::IdeaSpaceContentController*>(
            controller->contentController()->primarySubContentController());
    }

    // A failed ASSERT leaves only this helper. The test body goes on and meets the failure at its
    // own next check.
    void click(project::ProjectController* controller, const tavlocore::TXAssetPointer& asset)
    {
        organizer::OrganizerController* organizer = controller->organizer();
        organizer::HVTreeNode* node = organizer->organizerNodeForAsset(asset);
        ASSERT_TRUE(node);
        controls::HVOutlineView* items = organizer->organizerOutlineView();
        const int row = items->rowForItem(node);
        ASSERT_GE(row, 0);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->rectOfRow(row).center());
        // Goes past the double-click interval, in seconds, so that the next click in the list is
        // not joined to this one: 400 ms gives 0.5.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    // A member, so the package outlives makeLargeProject() and stays on disk while the test runs.
    QTemporaryDir folder;
};

TEST_F(LargeIdeaSpaceJourneyTest, TheBoardLoadsBehindAnIndicatorWhileTheMenusWork)
{
    const QString location = makeLargeProject();
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    tavlocore::TXAssetPointer board;
    for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
        if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == QStringLiteral("Board"))
            board = asset;
    ASSERT_TRUE(board);

    click(controller, board);
    project::IdeaSpaceContentController* shown = pane(controller);
    ASSERT_TRUE(shown);
    QWidget* indicator = shown->loadingIndicator();
    ASSERT_TRUE(indicator) << "a large idea space shows that it loads";
    EXPECT_TRUE(indicator->isVisible());
    const auto* label = indicator->findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("Loading…"));
    EXPECT_FALSE(shown->canvas()->drawing()) << "nothing half-made is on the canvas";

    // The menus answer while it loads.
    ASSERT_TRUE(choose(QStringLiteral("togglePinSelectedOrganizerItems:")));
    // The default is false, so this passes only if the command stored the attribute on the clicked
    // board.
    EXPECT_TRUE(board->boolAttributeForKeyWithDefault(QStringLiteral("Pinned"), false));
    EXPECT_TRUE(indicator->isVisible()) << "still loading";

    // The loop ends when the indicator hides or the time is up, and the check after it tells
    // which. settle() must run in it, or the finished load could not reach the window.
    QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
    while (indicator->isVisible() && !deadline.hasExpired())
        settle();
    EXPECT_FALSE(indicator->isVisible());
    const auto drawing = shown->canvas()->drawing();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->assetUUID(), board->uuid());
    EXPECT_EQ(drawing->numberOfFigures(), kNotes);
}

TEST_F(LargeIdeaSpaceJourneyTest, LeavingWhileItLoadsShowsTheItemChosenNext)
{
    const QString location = makeLargeProject();
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    tavlocore::TXAssetPointer board;
    tavlocore::TXAssetPointer ideas;
    for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets()) {
        if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == QStringLiteral("Board"))
            board = asset;
        if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == QStringLiteral("Ideas"))
            ideas = asset;
    }
    ASSERT_TRUE(board && ideas);
    click(controller, board);
    project::IdeaSpaceContentController* shown = pane(controller);
    // Short-circuits from left to right, so a missing pane or indicator fails here instead of
    // crashing.
    ASSERT_TRUE(shown && shown->loadingIndicator() && shown->loadingIndicator()->isVisible());

    click(controller, ideas);
    EXPECT_FALSE(shown->loadingIndicator()->isVisible());
    // Pool work finishes first, then settle() delivers what it posted. In the other order a late
    // board could arrive after the checks and go unnoticed.
    QThreadPool::globalInstance()->waitForDone();
    settle();
    const auto drawing = pane(controller)->canvas()->drawing();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->assetUUID(), ideas->uuid()) << "the late board does not replace the item chosen since";

    // Closing the window while the board loads drops it.
    click(controller, board);
    ASSERT_TRUE(pane(controller)->loadingIndicator()->isVisible());
    // QPointer turns null when the widget is destroyed, so the later check asks for deletion, not
    // just a hidden window. Don't use controller after the close.
    QPointer<QWidget> window = controller->window();
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    QThreadPool::globalInstance()->waitForDone();
    settle();
    EXPECT_FALSE(window) << "the window closed while its idea space loaded";
    for (const project::ProjectDocument* open : projects())
        EXPECT_NE(open->currentFilePath(), location) << "the project closed with it";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
