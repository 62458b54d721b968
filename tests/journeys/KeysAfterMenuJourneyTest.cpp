// The keyboard after a menu: Escape out of a main menu, or a click beside
// it, gives the keys back to the canvas; a tool key shows its tool in the
// toolbar; arrow presses in a row are one Move; Zoom to Fit then Actual Size
// goes back to the place shown before.
#include "CanvasJourneyFixture.h"

#include "canvas/ToolActivation.h"
#include "controls/HVZoomScrollView.h"
#include "controls/SegmentedControl.h"
#include "platform/Responder.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

namespace tavlo::journeys {
namespace {

using canvas::ToolActivation;

class KeysAfterMenuJourneyTest : public CanvasJourney {
protected:
    // The Edit menu of the window's menu bar, opened by a click on its title.
    QMenu* openEditMenu(QWidget* window)
    {
        auto* main = qobject_cast<QMainWindow*>(window);
        QMenuBar* bar = main ? main->menuBar() : nullptr;
        if (!bar)
            return nullptr;
        for (QAction* action : bar->actions()) {
            if (action->menu() && action->text().remove(QLatin1Char('&')) == QStringLiteral("Edit")) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
                settle();
                return qobject_cast<QMenu*>(QApplication::activePopupWidget());
            }
        }
        return nullptr;
    }

    static platform::MenuItem* undoItem(const QMenu* edit)
    {
        for (QAction* action : edit->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->action() == "undo:")
                return item;
        return nullptr;
    }

    void pressArrow(QWidget* view, Qt::Key key)
    {
        QTest::keyClick(view, key);
        settle();
    }
};

TEST_F(KeysAfterMenuJourneyTest, EscapeOrAClickBesideTheEditMenuGivesTheKeysBackToTheCanvas)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    QWidget* window = view->window();

    const struct {
        const char* closing;
        std::function<void(QMenu*)> close;
    } cases[] = {
        {"Escape", [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }},
        {"a click beside it", [](QMenu* menu) { QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-20, -20)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closing);
        ASSERT_TRUE(drawShape(view, QRectF(100 + 40 * figures(view).size(), 100, 120, 60)));
        const std::size_t drawn = figures(view).size();
        ASSERT_EQ(QApplication::focusWidget(), view);

        QMenu* edit = openEditMenu(window);
        ASSERT_TRUE(edit) << "the Edit menu did not open";
        c.close(edit);
        settle();
        ASSERT_FALSE(QApplication::activePopupWidget()) << "the menu stayed open";
        EXPECT_EQ(QApplication::focusWidget(), view);
        EXPECT_EQ(platform::firstResponder(), view);

        // The menu validates for the canvas again, and its key works.
        edit = openEditMenu(window);
        ASSERT_TRUE(edit);
        platform::MenuItem* undo = undoItem(edit);
        ASSERT_TRUE(undo);
        EXPECT_TRUE(undo->isEnabled()) << undo->title().toStdString();
        QTest::keyClick(edit, Qt::Key_Escape);
        settle();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        settle();
        EXPECT_EQ(figures(view).size(), drawn - 1) << "Ctrl+Z undid nothing";
        // The figure comes back for the next round.
        ASSERT_TRUE(choose(QStringLiteral("redo:")));
        view->setFocus(Qt::OtherFocusReason);
    }
}

TEST_F(KeysAfterMenuJourneyTest, AToolKeyShowsItsToolInTheToolbar)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    controls::SegmentedControl* tools = frontController()->toolbarDrawingToolsControl();
    ASSERT_TRUE(tools);
    const struct {
        const char* key;
        int segment;
    } cases[] = {
        {"t", ToolActivation::kTextSegment},
        {"l", ToolActivation::kLineSegment},
        {"f", ToolActivation::kFigureSegment},
        {"v", ToolActivation::kSelectSegment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        pressKey(view, QString::fromLatin1(c.key));
        EXPECT_EQ(frontController()->selectedDrawingToolSegment(), c.segment);
        EXPECT_EQ(tools->selectedSegment(), c.segment);
    }

    // Pressed again, the line key moves to the next kind of line, and the
    // segment shows that kind's picture from its menu.
    pressKey(view, QStringLiteral("l"));
    pressKey(view, QStringLiteral("l"));
    const QMenu* lines = tools->menuForSegment(ToolActivation::kLineSegment);
    ASSERT_TRUE(lines);
    ASSERT_GE(lines->actions().size(), 2);
    EXPECT_EQ(tools->imageForSegment(ToolActivation::kLineSegment).cacheKey(),
              lines->actions().at(1)->icon().cacheKey());
}

TEST_F(KeysAfterMenuJourneyTest, ArrowPressesInARowAreOneMove)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shape = drawShape(view, QRectF(100, 100, 120, 60));
    ASSERT_TRUE(shape);
    click(view, QPointF(160, 130));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{shape});
    const QRectF drawn = shape->bounds();
    platform::UndoManager* undo = view->undoManager();

    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        pressArrow(view, key);
    ASSERT_NE(shape->bounds().topLeft(), drawn.topLeft());
    EXPECT_EQ(undoName(view), QStringLiteral("Move"));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(shape->bounds(), drawn) << "one undo puts the figure back";
    EXPECT_NE(undoName(view), QStringLiteral("Move"));
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    const QRectF moved = shape->bounds();
    EXPECT_NE(moved, drawn);

    // After a pause the next press is a step of its own.
    advance(2);
    pressArrow(view, Qt::Key_Left);
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(shape->bounds(), moved);
    ASSERT_TRUE(undo->canUndo());
    EXPECT_EQ(undoName(view), QStringLiteral("Move"));

    // Any other change between presses ends the burst too.
    pressArrow(view, Qt::Key_Up);
    const QRectF beforeShape = shape->bounds();
    ASSERT_TRUE(drawShape(view, QRectF(400, 300, 80, 40)));
    click(view, QPointF(160, beforeShape.center().y()));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{shape});
    pressArrow(view, Qt::Key_Up);
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(shape->bounds(), beforeShape) << "the press after the other change was undone alone";
}

TEST_F(KeysAfterMenuJourneyTest, ZoomToFitThenActualSizeShowsThePlaceShownBefore)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    controls::HVZoomScrollView* scroll = view->enclosingScrollView();
    ASSERT_TRUE(scroll);
    view->window()->resize(900, 600);
    settle();
    view->scrollRectToVisible(QRectF(1500, 1200, 200, 200));
    settle();
    const QRectF place = view->visibleRect();
    ASSERT_GT(place.left(), 0) << "the canvas did not scroll";
    ASSERT_GT(place.top(), 0);

    ASSERT_TRUE(choose(QStringLiteral("zoomToFit:")));
    ASSERT_LT(scroll->magnification(), 1.0);
    ASSERT_TRUE(choose(QStringLiteral("zoomToActualSize:")));
    EXPECT_DOUBLE_EQ(scroll->magnification(), 1.0);
    EXPECT_EQ(view->visibleRect(), place);
}

} // namespace
} // namespace tavlo::journeys

namespace tavlo::journeys {
namespace {

// Alt is the Option key of the canvas's commands: pressed and let go on its
// own it leaves the keys with the canvas.
TEST_F(KeysAfterMenuJourneyTest, AltPressedAloneLeavesTheKeysWithTheCanvas)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(drawShape(view, QRectF(100, 100, 120, 60)));
    const std::size_t drawn = figures(view).size();
    ASSERT_EQ(QApplication::focusWidget(), view);
    QTest::keyPress(view, Qt::Key_Alt);
    QTest::keyRelease(view, Qt::Key_Alt, Qt::AltModifier);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(figures(view).size(), drawn - 1) << "Ctrl+Z after Alt undid nothing";
}

} // namespace
} // namespace tavlo::journeys
