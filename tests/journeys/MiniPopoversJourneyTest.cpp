// A user gives a figure a due date with its key, opens the mini dates
// popover from the figure's context menu, ticks the done date there, and
// closes it with Escape; the dates flag and the meta key open the popovers
// again, and a click on the empty canvas closes them.
#include "CanvasJourneyFixture.h"

#include "app/Application.h"

#include "project/FigureMiniMetaDatesViewController.h"
#include "project/FigureMiniMetaTagsViewController.h"
#include "project/ProjectController.h"

#include "controls/HVDatePicker.h"
#include "controls/Popover.h"
#include "controls/text/HVTokenField.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "tavlocore/render/TXFigureFlags.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>

namespace tavlo::journeys {
namespace {

class MiniPopoversJourneyTest : public CanvasJourney {
protected:
    // The menu a right click at the canvas point opens.
    QMenu* rightClick(canvas::IdeaSpaceView* view, const QPointF& point)
    {
        QTest::mouseClick(view, Qt::RightButton, {}, at(view, point));
        settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // The item of the open menu or of one of its submenus with that title.
    static platform::MenuItem* itemTitled(QMenu* menu, const char* title)
    {
        QList<QMenu*> menus{menu};
        menus += menu->findChildren<QMenu*>();
        for (QMenu* each : menus)
            for (QAction* action : each->actions())
                if (auto* item = qobject_cast<platform::MenuItem*>(action);
                    item && item->title() == platform::localizedString(title))
                    return item;
        return nullptr;
    }

    // A key pressed in the window as the application object sees it first:
    // every canvas hears of it, whichever widget has the focus.
    static void pressInApplication(QWidget* window, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        app::Application::postEventNotifications(window->windowHandle(), &press);
        QTest::keyClick(window->windowHandle(), key);
    }

    static QPointF flagCentre(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const QString& flagUUID)
    {
        for (const auto& flag : tavlocore::TXFigureFlags::flagsForFigure(figure))
            if (flag->flagUUID() == flagUUID)
                return flag->bounds().center();
        ADD_FAILURE() << "no flag " << flagUUID.toStdString();
        return {};
    }
};

TEST_F(MiniPopoversJourneyTest, TheDatesPopoverOpensFromTheContextMenuEditsAndClosesWithEscape)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const auto figure = drawShape(view, QRectF(120, 100, 120, 60));
    ASSERT_TRUE(figure);
    auto* dates = controller->figureMiniMetaDatesViewController();
    auto* tags = controller->figureMiniMetaTagsViewController();
    ASSERT_TRUE(dates && tags);

    // Shift with the dates key gives the selected figure a due date.
    view->addFigureAsOnlySelection(figure);
    QTest::keyClick(view, 'D', Qt::ShiftModifier);
    settle();
    ASSERT_TRUE(figure->useDueDate());

    QMenu* menu = rightClick(view, QPointF(180, 130));
    ASSERT_TRUE(menu);
    platform::MenuItem* show = itemTitled(menu, "Show Dates Popover");
    ASSERT_TRUE(show);
    platform::updateMenuItem(show);
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    menu->close();
    settle();
    ASSERT_TRUE(dates->popover()->isShown());
    EXPECT_TRUE(dates->useDueDateButton()->isChecked());
    EXPECT_FALSE(dates->useDoneDateButton()->isChecked());

    // A tick in the popover is one named step of the canvas.
    QTest::mouseClick(dates->useDoneDateButton(), Qt::LeftButton, {},
                      QPoint(8, dates->useDoneDateButton()->height() / 2));
    settle();
    EXPECT_TRUE(figure->useDoneDate());
    EXPECT_EQ(undoName(view), platform::localizedString("Set Use Done Date"));
    EXPECT_TRUE(dates->doneDatePicker()->isEnabled());

    // Escape, wherever the application sees it, closes the popover on the next turn.
    pressInApplication(controller->window(), Qt::Key_Escape);
    EXPECT_TRUE(dates->popover()->isShown());
    settle();
    EXPECT_FALSE(dates->popover()->isShown());

    // The dates flag opens it again over its figure.
    click(view, flagCentre(figure, tavlocore::kTXFlagUUIDDates));
    EXPECT_TRUE(dates->popover()->isShown());
    EXPECT_EQ(view->selectedFigures(), tavlocore::TXFigureList{figure});

    // The meta key shows the other one in its place.
    pressKey(view, defaults().stringForKey(tavlocore::kTXPreferencesShortcutMiniPopoverMeta));
    EXPECT_TRUE(tags->popover()->isShown());
    EXPECT_FALSE(dates->popover()->isShown());

    // A click on the empty canvas closes it.
    click(view, QPointF(600, 450));
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_FALSE(tags->popover()->isShown());
}

TEST_F(MiniPopoversJourneyTest, TheMetaPopoverSetsTagsOfTheSelectedFigureAsOneStep)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    // A file pasted from another program: a figure with an asset to tag.
    const auto figure = pasteFile(view, QStringLiteral("Errands.txt"), "milk, bread");
    ASSERT_TRUE(figure && figure->asset());
    auto* tags = controller->figureMiniMetaTagsViewController();

    view->addFigureAsOnlySelection(figure);
    pressKey(view, defaults().stringForKey(tavlocore::kTXPreferencesShortcutMiniPopoverMeta));
    ASSERT_TRUE(tags->popover()->isShown());
    EXPECT_TRUE(tags->tagsCommonTokenField()->objectValue().isEmpty());

    QTest::keyClicks(tags->tagsCommonTokenField(), QStringLiteral("Errand"));
    QTest::keyClick(tags->tagsCommonTokenField(), Qt::Key_Return);
    settle();
    ASSERT_EQ(figure->tagUUIDs().size(), 1);
    EXPECT_EQ(figure->asset()->tagUUIDs().size(), 1);
    const QVariantList chips = tags->tagsCommonTokenField()->objectValue();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(tags->tagsCommonTokenField()->displayStringForObject(chips.front()), QStringLiteral("Errand"));

    // The tag leaves again when its name is taken out.
    QTest::keyClick(tags->tagsCommonTokenField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(tags->tagsCommonTokenField(), Qt::Key_Backspace);
    QTest::keyClick(tags->tagsCommonTokenField(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(figure->tagUUIDs().isEmpty());
    EXPECT_TRUE(figure->asset()->tagUUIDs().isEmpty());
    view->undoManager()->undo();
    settle();
    EXPECT_EQ(figure->tagUUIDs().size(), 1) << "the removal was one step";
}

} // namespace
} // namespace tavlo::journeys
