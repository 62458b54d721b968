// A shape drawn in a project window goes to another layer from Arrange, the
// window following it, and comes back with one undo; the View menu scrolls
// the canvas to its ends.
#include "CanvasJourneyFixture.h"

#include "app/MainMenu.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/Localization.h"
#include "platform/MenuValidation.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

class LayersJourneyTest : public CanvasJourney {
protected:
    // Draws with the figure tool and goes back to the select tool, so that the caller's next click
    // selects instead of drawing. Answers null unless the drag added exactly one figure.
    std::shared_ptr<tavlocore::TXBaseFigure> drawShape(canvas::IdeaSpaceView* view, const QRectF& frame)
    {
        pressKey(view, QStringLiteral("f"));
        const std::size_t before = figures(view).size();
        drag(view, frame.topLeft(), frame.bottomRight());
        pressKey(view, QStringLiteral("v"));
        return figures(view).size() == before + 1 ? figures(view).back() : nullptr;
    }

    // Opens Arrange as a user does and answers the item of the submenu with
    // that title that carries the layer, validated.
    platform::MenuItem* arrangeLayerItem(const char* submenuTitle, const std::shared_ptr<tavlocore::TXBaseLayer>& layer)
    {
        QMenu* arrange = session->mainMenu().submenuOfItemWithTag(app::kMainMenuArrangeTag);
        if (!arrange)
            return nullptr;
        // Sends the signal Qt sends just before a menu shows, without popping it up. Whatever
        // fills or updates the menu at that moment has then run before its actions are read.
        emit arrange->aboutToShow();
        for (QAction* entry : arrange->actions()) {
            // Mnemonic marks are dropped before comparing, so "S&witch to Layer" matches "Switch
            // to Layer". Entries without a submenu are passed over.
            if (entry->text().remove(QLatin1Char('&')) != platform::localizedString(submenuTitle) || !entry->menu())
                continue;
            for (QAction* layerEntry : entry->menu()->actions()) {
                auto* item = qobject_cast<platform::MenuItem*>(layerEntry);
                // Matches the layer object the item carries, not its title, so layers of the same
                // name can't be confused. An item carrying something else yields a null pointer
                // here.
                if (item && item->representedObject().value<std::shared_ptr<tavlocore::TXBaseLayer>>() == layer) {
                    // Brings enabled state and check mark up to date. They hold for this moment
                    // only, so the test fetches the item again after a change.
                    platform::updateMenuItem(item);
                    return item;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(LayersJourneyTest, ASelectedShapeMovesToAnotherLayerAndBackWithOneUndo)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shown = view->activeLayer();
    ASSERT_TRUE(shown);
    const auto below = tavlocore::TXBaseLayer::layerWithIdentifierName(QString(), QStringLiteral("Notes"));
    // No command adds a layer yet; the drawing gets one below the shown
    // one, as a file would bring it.
    view->undoManager()->disableUndoRegistration();
    // With registration off, the insertion leaves no undo step, so the single undo below has only
    // the user's own steps to take back.
    view->drawing()->insertLayerAtIndex(below, 0);
    view->undoManager()->enableUndoRegistration();
    const auto shape = drawShape(view, QRectF(120, 100, 100, 60));
    ASSERT_TRUE(shape);
    const QString uuid = shape->uuid();
    view->setFocus(Qt::OtherFocusReason);
    // The centre of the shape just drawn: 120 + 100 / 2 and 100 + 60 / 2.
    click(view, QPointF(170, 130));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{shape});

    platform::MenuItem* onto = arrangeLayerItem("Move Selected Figures and Switch", shown);
    ASSERT_TRUE(onto);
    EXPECT_FALSE(onto->isEnabled()) << "the figures are on that layer already";
    platform::MenuItem* item = arrangeLayerItem("Move Selected Figures and Switch", below);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    settle();

    EXPECT_EQ(shape->layer(), below);
    EXPECT_EQ(shape->uuid(), uuid);
    EXPECT_EQ(view->activeLayer(), below);
    EXPECT_EQ(undoName(view), platform::localizedString("Move To Layer"));
    platform::MenuItem* switchBack = arrangeLayerItem("Switch to Layer", shown);
    ASSERT_TRUE(switchBack);
    // The window followed the shape to the other layer, so the entry of the first layer carries no
    // check mark.
    EXPECT_EQ(switchBack->state(), platform::ControlStateValueOff);

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(shape->layer(), shown);
    EXPECT_EQ(view->drawing()->findFigureWithUUID(uuid), shape);

    // Looked up anew, since the earlier state was worked out before the undo.
    ASSERT_TRUE(switchBack = arrangeLayerItem("Switch to Layer", shown));
    ASSERT_TRUE(switchBack->isEnabled());
    switchBack->trigger();
    settle();
    EXPECT_EQ(view->activeLayer(), shown);
    EXPECT_EQ(view->mouseDownPointInView(), canvas::kHugePoint);
}

TEST_F(LayersJourneyTest, TheViewMenuScrollsTheCanvasToItsEnds)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QSizeF document = view->enclosingScrollView()->documentFrameSize();
    ASSERT_TRUE(choose(QStringLiteral("scrollToEndOfDocument:")));
    // A tolerance of one unit allows for the scroll position being rounded; the return to the
    // start below has to be exact.
    EXPECT_NEAR(view->visibleRect().bottom(), document.height(), 1.0);
    // For the two page commands only that they can be chosen is checked, not how far they scroll.
    ASSERT_TRUE(choose(QStringLiteral("scrollPageUp:")));
    ASSERT_TRUE(choose(QStringLiteral("scrollToBeginningOfDocument:")));
    EXPECT_EQ(view->visibleRect().topLeft(), QPointF(0, 0));
    ASSERT_TRUE(choose(QStringLiteral("scrollPageDown:")));
}

} // namespace
} // namespace tavlo::journeys
