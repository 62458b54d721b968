// A user inserts a styled list from Insert › Collection Gallery › List…, then
// tears the popover off and inserts twice from the panel, which stays open.
#include "GalleryJourneyFixture.h"
#include "InsertPopoverJourneySupport.h"

#include "controls/lists/HVCollectionView.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "project/GalleryController.h"
#include "project/GalleryDataItem.h"
#include "tavlocore/collections/TXListLayout.h"

#include <QPushButton>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::InsertFigurePopoverController;

// Drives the same gallery page twice over, in the attached popover and in the torn-off panel. The
// helpers take the controller as an argument, so one routine clicks through either of them.
class InsertPopoverJourneyTest : public GalleryJourney {
protected:
    void TearDown() override
    {
        // The cache is shared by the process, so a panel left in it would still be there for the
        // next test. It is emptied before the base class takes down its own state.
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().removeAllDetachedPopovers();
        GalleryJourney::TearDown();
    }

    // A personal list style: the default list's look in that text colour.
    static QString addListStyle(const QString& name, const QColor& colour)
    {
        auto sample = tavlocore::TXCollectionFigure::create();
        // The list layout is set before the default style and the group key are asked for, so both
        // come from a figure that is already a list. The colour goes on last, over the defaults.
        sample->setLayout(tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::List));
        sample->setupWithDefaultStyle();
        sample->setPenColor(colour);
        return tavlocore::TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
            sample->keyForStyleGroup(), name, sample->currentStyle());
    }

    static project::GalleryController* galleryOf(InsertFigurePopoverController* controller)
    {
        // Gives null both for a null controller and when the page shown is not a gallery.
        return controller ? qobject_cast<project::GalleryController*>(controller->insertItemController()) : nullptr;
    }

    // Clicks the first style of the page's grid, then the bar's Insert.
    QString insertFirstStyle(InsertFigurePopoverController* controller)
    {
        // ASSERT_* cannot be used in a function that returns a value, so failures are recorded
        // with EXPECT_* and an empty string is returned. The callers must check for that.
        project::GalleryController* page = galleryOf(controller);
        EXPECT_TRUE(page);
        if (!page)
            return QString();
        // The user's own styles, which the built-in repository does not have.
        if (page->galleryDataItems().isEmpty())
            clickRow(page, personalStylesNode(page));
        // Still empty after the personal styles were picked, so there is nothing to click and
        // first() must not be reached.
        if (page->galleryDataItems().isEmpty())
            return QString();
        controls::HVCollectionView* grid = page->galleryCollectionView();
        // The grid is laid out before the item's frame is read, since the click point is the
        // centre of that frame.
        grid->tile();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->frameForItemAtIndexPath({0, 0}).center());
        settle();
        // The style is noted before Insert is clicked, because the attached popover closes on it.
        const QString uuid = page->galleryDataItems().first()->uuid;
        // The search is limited to this controller's view, so a panel's button is not confused
        // with the popover's.
        auto* insert = controller->view()->findChild<QPushButton*>(QStringLiteral("Insert"));
        EXPECT_TRUE(insert && insert->isVisible());
        if (insert)
            QTest::mouseClick(insert, Qt::LeftButton);
        settle();
        return uuid;
    }

    static std::shared_ptr<tavlocore::TXCollectionFigure> lastList(const canvas::IdeaSpaceView* view)
    {
        // Only the last figure is looked at. The result is null when the canvas is empty, when
        // that figure is no collection, or when its layout is not a list.
        const TXFigureList all = figures(view);
        auto made = all.empty() ? nullptr : std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(all.back());
        return made && dynamic_cast<const tavlocore::TXListLayout*>(made->layout()) ? made : nullptr;
    }
};

TEST_F(InsertPopoverJourneyTest, AStyledListFromTheMenuThenTwoFromTheTornOffPanel)
{
    // The style is stored before launch, so that the gallery has at least one personal list style
    // to offer.
    ASSERT_FALSE(addListStyle(QStringLiteral("Blue List"), QColor(0x00, 0x7A, 0xFF)).isEmpty());
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    controller->window()->setGeometry(QRect(0, 0, 760, 580));
    settle();
    InsertFigurePopoverController* popover = insertPopoverControllerOf(controller);
    ASSERT_TRUE(popover);

    // Insert › Collection Gallery › List…: the lists' styles.
    ASSERT_TRUE(choose(QStringLiteral("insertList:")));
    ASSERT_TRUE(insertPopoverShown(controller));
    EXPECT_EQ(popover->title(), QStringLiteral("Lists"));
    // Later counts are relative to this one. If the canvas starts with 0 figures, the popover's
    // insert makes 1 and the panel's two make 2 and 3.
    const std::size_t before = figures(view).size();
    const QString style = insertFirstStyle(popover);
    ASSERT_FALSE(style.isEmpty()) << "the user's list style";
    ASSERT_EQ(figures(view).size(), before + 1);
    const auto list = lastList(view);
    ASSERT_TRUE(list) << "a list";
    EXPECT_EQ(list->styleUUID(), style) << "in the style clicked";
    EXPECT_FALSE(insertPopoverShown(controller)) << "the popover closes once it has inserted";
    // Ends any edit of the new list, so that the next command starts from the canvas.
    view->stopEditingFigure();

    // Again, and a drag on its bar tears it off.
    ASSERT_TRUE(choose(QStringLiteral("insertList:")));
    ASSERT_TRUE(insertPopoverShown(controller));
    QWidget* bar = popover->topBarView();
    const QPoint grip(bar->width() / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    // The move is built by hand so that it carries the left button as held: a move event has
    // NoButton as its own button and lists the pressed ones separately. The jump of 40 by 30
    // pixels is well past Qt's default drag distance of 10.
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(40, 30)), bar->mapToGlobal(QPointF(grip + QPoint(40, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    settle();
    EXPECT_FALSE(insertPopoverShown(controller));
    auto& cache = inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // The cache finds panels by this name, which ends in the command that opened the page.
    const QString name = QStringLiteral("InsertFigurePopoverController-insertList");
    ASSERT_TRUE(cache.isDetachedWindowForControllerNameVisible(name));
    auto* panel = dynamic_cast<InsertFigurePopoverController*>(cache.detachedControllerForControllerName(name));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), QStringLiteral("Lists"));

    // Two inserts from the panel; it stays open.
    for (int insert = 1; insert <= 2; ++insert) {
        SCOPED_TRACE(insert);
        activate(controller->window());
        ASSERT_FALSE(insertFirstStyle(panel).isEmpty());
        // The popover's insert counts for one and each pass adds one more, so a click that
        // inserted nothing, or twice, fails in its own pass.
        ASSERT_EQ(figures(view).size(), before + 1 + insert);
        EXPECT_TRUE(lastList(view));
        view->stopEditingFigure();
        EXPECT_TRUE(cache.isDetachedWindowForControllerNameVisible(name));
    }
    // Checked once at the end, so it covers the whole journey: no step may have raised an alert.
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
