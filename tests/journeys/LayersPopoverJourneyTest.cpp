// The layers popover in a project window, as a user works with it: opened
// from the bar's layers button, a layer inserted, renamed "Notes", hidden
// and dragged to the back; Edit › Undo takes back each named step.
#include "CanvasJourneyFixture.h"

#include "controls/Popover.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "inspector/InspectorController.h"
#include "inspector/LayersCellView.h"
#include "inspector/LayersController.h"
#include "inspector/LayersDetailsPopoverController.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

class LayersPopoverJourneyTest : public CanvasJourney {
protected:
    inspector::LayersController* layersModule() const
    {
        auto* bar = qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
        return bar ? qobject_cast<inspector::LayersController*>(bar->layersController()) : nullptr;
    }

    QStringList layerNames() const
    {
        QStringList names;
        for (const auto& layer : view->drawing()->layersFrontToBack())
            names << layer->name();
        return names;
    }

    QString editMenuUndoTitle() const { return menuItem(QStringLiteral("undo:"))->title(); }

    void undo(const char* step)
    {
        EXPECT_EQ(editMenuUndoTitle(), platform::localizedFormat("Undo %@", {platform::localizedString(step)}));
        ASSERT_TRUE(chooseItem(menuItem(QStringLiteral("undo:"))));
    }

    void click(QWidget* widget, const QPoint& point)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
        settle();
    }

    // A press on the row and a pull past the drag distance start the drag;
    // Qt's offscreen platform ends it at once and delivers no drag events,
    // so the drop below the rows reaches the table as Qt's drop event
    // would, from the table itself.
    bool dragRowBelowTheLast(controls::HVTableView* table, int row)
    {
        QWidget* viewport = table->viewport();
        const QPoint start = table->rectOfRow(row).center();
        const QPoint pulled = start + QPoint(0, QApplication::startDragDistance() + 2);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        for (int step = 0; step < 2; ++step) {
            QMouseEvent move(QEvent::MouseMove, pulled, viewport->mapToGlobal(pulled), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pulled);
        settle();
        const std::unique_ptr<QMimeData> data(table->mimeDataForDraggedRows({row}));
        if (!data)
            return false;
        const QRect last = table->rectOfRow(table->numberOfRows() - 1);
        QDropEvent drop(QPointF(last.bottomLeft() + QPoint(4, 6)), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(drop);
        info.draggingSource = table;
        const bool taken = table->performDragOperation(info);
        settle();
        return taken;
    }

    canvas::IdeaSpaceView* view = nullptr;
};

TEST_F(LayersPopoverJourneyTest, ALayerIsInsertedRenamedHiddenAndSentToTheBackEachStepUndone)
{
    launch();
    view = newProject();
    ASSERT_TRUE(view);
    view->activeLayer()->setName(QStringLiteral("Ink"));
    view->undoManager()->removeAllActions();
    frontController()->inspectorController()->forceFullRefreshNow();
    settle();

    // The bar's layers button opens the popover.
    inspector::LayersController* module = layersModule();
    ASSERT_TRUE(module && module->layersButton() && module->layersButton()->isVisible());
    click(module->layersButton(), module->layersButton()->rect().center());
    inspector::LayersDetailsPopoverController* popover = module->layersDetailsPopoverController();
    ASSERT_TRUE(popover && popover->popover() && popover->popover()->isShown());
    controls::HVTableView* table = popover->layersTableView();
    ASSERT_EQ(table->numberOfRows(), 1);

    // Insert, taking the offered name.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    click(popover->insertAboveButton(), popover->insertAboveButton()->rect().center());
    ASSERT_EQ(layerNames(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Ink")}));
    ASSERT_EQ(table->numberOfRows(), 2);
    EXPECT_EQ(popover->cellAtRow(0)->textField()->text(), QStringLiteral("Layer 2"));

    // A double click on the row edits its name.
    const QPoint first = table->rectOfRow(0).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, first);
    settle();
    QLineEdit* name = popover->cellAtRow(0)->textField();
    ASSERT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Notes"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(layerNames(), (QStringList{QStringLiteral("Notes"), QStringLiteral("Ink")}));

    // Its eye hides it.
    QToolButton* eye = popover->cellAtRow(0)->visibleButton();
    click(eye, eye->rect().center());
    EXPECT_TRUE(view->drawing()->topLayer()->hidden());
    EXPECT_EQ(popover->cellAtRow(0)->visibleButton()->toolTip(), QStringLiteral("Layer is hidden"));

    // Dragged below the last row, it goes to the back.
    ASSERT_TRUE(dragRowBelowTheLast(table, 0));
    EXPECT_EQ(layerNames(), (QStringList{QStringLiteral("Ink"), QStringLiteral("Notes")}));
    EXPECT_EQ(popover->cellAtRow(1)->textField()->text(), QStringLiteral("Notes"));

    // Edit › Undo, step by step.
    undo("Move Layer");
    EXPECT_EQ(layerNames(), (QStringList{QStringLiteral("Notes"), QStringLiteral("Ink")}));
    undo("Hide Layer");
    EXPECT_FALSE(view->drawing()->topLayer()->hidden());
    undo("Rename Layer");
    EXPECT_EQ(layerNames(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Ink")}));
    undo("Insert Layer");
    EXPECT_EQ(layerNames(), QStringList{QStringLiteral("Ink")});
    EXPECT_EQ(table->numberOfRows(), 1) << "the popover follows the notices";
}

} // namespace
} // namespace tavlo::journeys
