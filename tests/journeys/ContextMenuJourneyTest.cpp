// The user right-clicks a shape in a project window, copies it from the
// menu that opens, right-clicks the empty canvas and pastes the copy there,
// then selects everything from the same menu.
#include "CanvasJourneyFixture.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <QApplication>
#include <QMenu>

namespace tavlo::journeys {
namespace {

// Opens context menus by right-clicking at canvas points and chooses their items, checking
// selection, figures and undo name after each. The steps build on one another: the copy fills the
// clipboard for the paste, and the paste gives Select All its second figure. An action observer
// notes which actions found a receiver.
class ContextMenuJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // The observer holds a reference to the test's local list, which is gone by now, so it is
        // removed before the base class's TearDown() can send further actions.
        platform::setActionObserver(nullptr);
        CanvasJourney::TearDown();
    }
};

TEST_F(ContextMenuJourneyTest, CopyAndPasteFromTheContextMenuThenSelectAll)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shape = drawShape(view, QRectF(120, 100, 100, 60));
    ASSERT_TRUE(shape);
    QStringList sent;
    // An action sent without a receiver is left out, so "copy:" in the list means that something
    // took it.
    platform::setActionObserver([&](const QString& action, QObject*, QObject* receiver) {
        if (receiver)
            sent << action;
    });

    // The centre of the shape, which covers 120 to 220 by 100 to 160.
    QMenu* onShape = rightClick(view, QPointF(170, 130));
    ASSERT_TRUE(onShape) << "a right click on a shape opens a menu";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{shape});
    ASSERT_TRUE(chooseInMenu(onShape, "Copy"));
    EXPECT_TRUE(sent.contains(QStringLiteral("copy:")));

    QMenu* onCanvas = rightClick(view, QPointF(500, 400));
    ASSERT_TRUE(onCanvas) << "a right click on the empty canvas opens a menu";
    EXPECT_TRUE(view->selectedFigures().empty());
    ASSERT_TRUE(chooseInMenu(onCanvas, "Paste"));
    ASSERT_EQ(figures(view).size(), 2u) << "the copy is pasted";
    EXPECT_NE(figures(view).back()->uuid(), shape->uuid());
    EXPECT_EQ(undoName(view), platform::localizedString("Paste"));

    QMenu* again = rightClick(view, QPointF(500, 400));
    ASSERT_TRUE(again);
    ASSERT_TRUE(chooseInMenu(again, "Select All"));
    EXPECT_EQ(view->selectedFigures().size(), 2u);
}

} // namespace
} // namespace tavlo::journeys
