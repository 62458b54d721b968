// Figures tied to a leader move with it when the user drags it, on lined
// paper that snaps what is dragged; one undo puts everything back. The
// Arrange menu and its keys group, lock and restack what the user clicked.
#include "CanvasJourneyFixture.h"

#include "controls/BezelController.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QUuid>

#include <cmath>

namespace tavlo::journeys {
namespace {

// The tests pair each gesture with what it leaves in the model: bounds, stacking order,
// restriction bits, ties between figures and the undo name. A selection is started with a click on
// empty canvas followed by one on a figure, and Shift clicks extend it. Shortcuts and context menu
// items then act on that selection, so its order and the pause to settle after each gesture
// matter. Figures are compared by pointer, which means an undo has to bring back the same objects.
class ArrangementJourneyTest : public CanvasJourney {
protected:
    void clickFigure(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                     Qt::KeyboardModifiers modifiers = {})
    {
        // The centre is read at the moment of the click, so the helper still hits a figure that
        // has been moved since it was drawn.
        QTest::mouseClick(view, Qt::LeftButton, modifiers, at(view, figure->realizedBounds().center()));
        settle();
    }

    // A click on the empty canvas first, so that the click on the figure
    // selects it rather than opening it for typing.
    void selectOnly(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        // The point has to stay clear of the figures. In the tests that call this helper, the
        // shapes reach no further than 380 across and 340 down.
        click(view, QPointF(700, 500));
        clickFigure(view, figure);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(frontController()->window(), key, modifiers);
        settle();
    }

    // The submenu of the open menu with that title.
    static QMenu* submenuOf(QMenu* menu, const char* title)
    {
        for (QAction* action : menu->actions()) {
            // Action texts may carry a mnemonic mark, so "&Arrange" is compared as "Arrange".
            // Entries without a submenu are passed over, and null means that no such submenu is
            // offered, which the read-only test relies on.
            if (action->menu() && QString(action->text()).remove(QLatin1Char('&')) == platform::localizedString(title))
                return action->menu();
        }
        return nullptr;
    }

    // The item of the menu with that action, validated as its menu opens.
    static platform::MenuItem* itemOf(QMenu* menu, const char* action)
    {
        for (QAction* entry : menu->actions()) {
            // Entries that are not platform menu items, such as plain separators, give null here
            // and are skipped. Submenus are not searched, so the caller passes the menu that holds
            // the item directly.
            auto* item = qobject_cast<platform::MenuItem*>(entry);
            if (item && item->action() == QLatin1String(action)) {
                // Callers read isEnabled() on the returned item, so its state is brought up to
                // date first.
                platform::updateMenuItem(item);
                return item;
            }
        }
        return nullptr;
    }

    static quint32 ownBits(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        // Leaving inherited restrictions out lets the tests compare against the exact bits set on
        // the figure itself.
        return figure->restrictionsIncludeInherited(false);
    }
};

TEST_F(ArrangementJourneyTest, ADraggedLeaderTakesItsFollowerAndBundleAlongOnLinedPaper)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto leader = drawShape(view, QRectF(100, 100, 120, 60));
    const auto follower = drawShape(view, QRectF(300, 100, 80, 40));
    const auto bundled = drawShape(view, QRectF(100, 300, 80, 40));
    const auto loose = drawShape(view, QRectF(400, 300, 80, 40));
    ASSERT_TRUE(leader && follower && bundled && loose);

    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = view->drawing();
    // The ties are one of each kind: the follower names its leader, the bundled figure shares a
    // bundle id with the leader, and the loose one has neither and serves as the control.
    follower->setLeadingFigureUUID(leader->uuid());
    const QString bundle = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    leader->setFigureBundleUUID(bundle);
    bundled->setFigureBundleUUID(bundle);
    // Lined paper: lines across every 24 points, and y snaps to them.
    tavlocore::TXGridConstrainer* grid = drawing->gridConstrainer();
    // A major size of 96 in 4 steps gives a minor size of 24, which the checks below read back
    // from the grid.
    grid->setMajorSize(96);
    grid->setMinorStepsPerMajor(4);
    grid->setHorizontalDrawn(true);
    grid->setVerticalDrawn(false);
    // The drawn and snap flags name opposite axes: horizontal lines go with vertical snapping,
    // since a line across the paper fixes a y position.
    grid->setVerticalSnapEnabled(true);
    grid->setHorizontalSnapEnabled(false);
    settle();

    const auto frames = [&] {
        // The order is leader, follower, bundled, loose, and the indexes into the saved list
        // depend on it.
        return QList<QRectF>{leader->bounds(), follower->bounds(), bundled->bounds(), loose->bounds()};
    };
    const QList<QRectF> before = frames();

    // The user drags the leader by its middle.
    drag(view, QPointF(160, 130), QPointF(197, 171));
    // The pointer travelled 37 across and 41 down. The 37 must come through unchanged, while 41 is
    // no multiple of 24 and has to end as whole steps, such as 24 or 48.
    const QPointF moved = leader->bounds().topLeft() - before[0].topLeft();
    EXPECT_DOUBLE_EQ(moved.x(), 37) << "across, nothing snaps";
    // Without this check a figure that never moved down would pass the next one, as the remainder
    // of 0 is 0 too.
    EXPECT_NE(moved.y(), 0);
    EXPECT_DOUBLE_EQ(std::fmod(moved.y(), grid->minorSize()), 0) << "down, the drag moves from line to line";
    // The tied figures take the leader's snapped offset as it is, so the distances between them
    // stay the same.
    EXPECT_EQ(follower->bounds(), before[1].translated(moved)) << "the follower came along";
    EXPECT_EQ(bundled->bounds(), before[2].translated(moved)) << "the bundle came along";
    EXPECT_EQ(loose->bounds(), before[3]) << "a figure not tied stays";

    // One undo takes the whole move back.
    QTest::keyClick(frontController()->window(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(frames(), before);

    // A bundle switched off stays behind; the follower still follows.
    drawing->disabledBundleUUIDs().insert(bundle);
    // The undo has put the leader back, so the same starting point hits its middle again and the
    // saved frames still serve as the baseline. This drag is purely sideways.
    drag(view, QPointF(160, 130), QPointF(200, 130));
    const QPointF second = leader->bounds().topLeft() - before[0].topLeft();
    EXPECT_DOUBLE_EQ(second.x(), 40);
    EXPECT_EQ(follower->bounds(), before[1].translated(second));
    // The figure still carries the bundle id; the drawing's set of disabled bundles alone keeps it
    // in place.
    EXPECT_EQ(bundled->bounds(), before[2]);

    // The lines are drawn across the canvas, none down it.
    const QImage shot = view->grab().toImage();
    // The second minor line lies at y 48 and the blank row at 60, halfway to the next one. The
    // column at x 620 is clear of the figures, whose right edges were drawn no further than 480.
    const int lineRow = at(view, QPointF(0, 2 * grid->minorSize())).y();
    const int betweenRow = at(view, QPointF(0, 2.5 * grid->minorSize())).y();
    const int column = at(view, QPointF(620, 0)).x();
    // Reading a pixel outside the image gives no usable colour, so the test stops here if the
    // window is too small.
    ASSERT_TRUE(shot.rect().contains(column, lineRow));
    // The paper colour is sampled between two lines instead of being fixed, so the check does not
    // depend on a theme.
    const QColor paper = shot.pixelColor(column, betweenRow);
    bool lineSeen = false;
    // One row on either side is included, because mapping to whole pixels can put the line next to
    // the computed row.
    for (int row = lineRow - 1; row <= lineRow + 1; ++row)
        lineSeen = lineSeen || shot.pixelColor(column, row) != paper;
    EXPECT_TRUE(lineSeen) << "a line across at every minor step";
}

TEST_F(ArrangementJourneyTest, TheArrangeKeysGroupLockAndRestackWhatTheUserClicked)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto back = drawShape(view, QRectF(100, 100, 120, 60));
    const auto front = drawShape(view, QRectF(300, 100, 80, 40));
    ASSERT_TRUE(back && front);
    // The layer lists its figures from back to front, so the first drawn comes first and a figure
    // brought forward moves towards the end.
    const auto layer = view->activeLayer();

    selectOnly(view, back);
    clickFigure(view, front, Qt::ShiftModifier);
    ASSERT_EQ(view->selectedFigures(), (TXFigureList{back, front}));
    key(Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(layer->figures().size(), 1u);
    // The figures() list holds base figures, so the cast both proves that a group was made and
    // gives access to its members.
    const auto group = std::dynamic_pointer_cast<tavlocore::TXGroupFigure>(layer->figures().front());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->members(), (TXFigureList{back, front}));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{group});
    EXPECT_EQ(undoName(view), platform::localizedString("Group"));

    key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(layer->figures(), (TXFigureList{back, front}));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{back, front}));
    EXPECT_EQ(undoName(view), platform::localizedString("Ungroup"));
    key(Qt::Key_Z, Qt::ControlModifier);
    // This compares pointers: the undo has to restore the very group made above, not an equal
    // copy.
    EXPECT_EQ(layer->figures(), TXFigureList{group}) << "undoing the ungroup brings the group back";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{group});
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(layer->figures(), (TXFigureList{back, front})) << "and undoing the group, the two figures";

    // A locked figure stays put when dragged; Lock is checked for it.
    selectOnly(view, back);
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(ownBits(back), quint32(tavlocore::kTXRestrictionLocked));
    EXPECT_EQ(undoName(view), platform::localizedString("Lock"));
    EXPECT_EQ(menuItem(QStringLiteral("lock:"))->state(), platform::ControlStateValueOn);
    // The frame is saved before the drag, which would shift an unlocked figure by 40 both ways.
    const QRectF frame = back->bounds();
    drag(view, frame.center(), frame.center() + QPointF(40, 40));
    EXPECT_EQ(back->bounds(), frame);
    // A drag that starts on a locked figure may have changed the selection, so it is set afresh
    // before Unlock is tried.
    selectOnly(view, back);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{back}) << "a locked figure can still be selected";
    key(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ownBits(back), 0u);
    EXPECT_EQ(undoName(view), platform::localizedString("Unlock"));

    // The two partial locks go together; the full lock replaces both.
    ASSERT_TRUE(choose(QStringLiteral("lockPosition:")));
    ASSERT_TRUE(choose(QStringLiteral("lockEditing:")));
    // Both bits must be present at once, so choosing the second partial lock adds to the first and
    // does not replace it.
    EXPECT_EQ(ownBits(back), quint32(tavlocore::kTXRestrictionEditingLocked | tavlocore::kTXRestrictionPositionLocked));
    EXPECT_EQ(menuItem(QStringLiteral("lockEditing:"))->state(), platform::ControlStateValueOn);
    key(Qt::Key_L, Qt::ControlModifier);
    // An exact comparison, not a mask test, shows that nothing beyond the full lock's own value is
    // left.
    EXPECT_EQ(ownBits(back), quint32(tavlocore::kTXRestrictionLocked));
    key(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ownBits(back), 0u);

    // The back figure steps forward, then Shift sends it all the way back.
    selectOnly(view, back);
    key(Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(layer->figures(), (TXFigureList{front, back}));
    EXPECT_EQ(undoName(view), platform::localizedString("Bring Forward"));
    key(Qt::Key_BracketLeft, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(layer->figures(), (TXFigureList{back, front}));
    EXPECT_EQ(undoName(view), platform::localizedString("Send to Back"));
    // The figure is at index 0 again after Send to Back, so there is no place further back to
    // offer.
    EXPECT_FALSE(menuItem(QStringLiteral("sendBackward:"))->isEnabled()) << "nothing lies behind it";

    // The context menu's Arrange part does the same.
    ASSERT_FALSE(view->isFigureEditing());
    QMenu* menu = rightClick(view, back->realizedBounds().center());
    ASSERT_TRUE(menu);
    QMenu* arrange = submenuOf(menu, "Arrange");
    ASSERT_TRUE(arrange);
    platform::MenuItem* toFront = itemOf(arrange, "bringToFront:");
    ASSERT_TRUE(toFront && toFront->isEnabled());
    // Triggering the action directly does not dismiss an open popup, so the menu is closed by hand
    // afterwards.
    toFront->trigger();
    menu->close();
    settle();
    EXPECT_EQ(layer->figures(), (TXFigureList{front, back}));
    EXPECT_EQ(undoName(view), platform::localizedString("Bring to Front"));
}

TEST_F(ArrangementJourneyTest, FollowAndBundleFromTheMenusThenTheLeaderTakesThemAlong)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto leader = drawShape(view, QRectF(100, 100, 120, 60));
    const auto first = drawShape(view, QRectF(300, 100, 80, 40));
    const auto second = drawShape(view, QRectF(100, 300, 80, 40));
    ASSERT_TRUE(leader && first && second);

    // The click order decides the roles: the figure selected first becomes the leader of the one
    // added with Shift.
    selectOnly(view, leader);
    clickFigure(view, first, Qt::ShiftModifier);
    EXPECT_EQ(menuItem(QStringLiteral("follow:"))->title(), platform::localizedString("Follow First Selected"));
    ASSERT_TRUE(choose(QStringLiteral("follow:")));
    EXPECT_EQ(first->leadingFigure(), leader);
    EXPECT_EQ(undoName(view), platform::localizedString("Follow"));

    selectOnly(view, first);
    clickFigure(view, second, Qt::ShiftModifier);
    // One of the two selected figures already has a leader, so the same command changes its title
    // and ties the second figure to that leader, not to the figure clicked first.
    EXPECT_EQ(menuItem(QStringLiteral("follow:"))->title(), platform::localizedString("Follow Same Leader"));
    ASSERT_TRUE(choose(QStringLiteral("follow:")));
    EXPECT_EQ(second->leadingFigure(), leader);

    // The context menu bundles the two followers.
    QMenu* menu = rightClick(view, second->realizedBounds().center());
    ASSERT_TRUE(menu);
    QMenu* bundleMenu = submenuOf(menu, "Bundle");
    ASSERT_TRUE(bundleMenu);
    platform::MenuItem* bundle = itemOf(bundleMenu, "bundle:");
    ASSERT_TRUE(bundle && bundle->isEnabled());
    bundle->trigger();
    menu->close();
    settle();
    // Being in a bundle is checked before the ids are compared, as two figures without a bundle
    // could also have equal ids.
    EXPECT_TRUE(first->isInFigureBundle());
    EXPECT_EQ(first->figureBundleUUID(), second->figureBundleUUID());
    EXPECT_EQ(undoName(view), platform::localizedString("Bundle"));

    selectOnly(view, leader);
    ASSERT_TRUE(choose(QStringLiteral("selectFollowers:")));
    // The command replaces the selection: the leader it started from is no longer part of it.
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{first, second}));

    const QRectF before = first->bounds();
    // This follower is also bundled with the other one, yet it must move just once: its left edge
    // goes from 300 to 330, not further.
    drag(view, leader->bounds().center(), leader->bounds().center() + QPointF(30, 0));
    EXPECT_EQ(first->bounds(), before.translated(30, 0)) << "a follower moves with its leader";
}

TEST_F(ArrangementJourneyTest, SiblingsMoveByKeyAndLayersStepWithTheirName)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto list = addList(view, {"One", "Two", "Three"});
    // Passing null as the parent asks for the top-level items. The list is copied here and keeps
    // the original order while the items are moved about.
    const TXFigureList items = list->childrenOfFigure(nullptr);
    clickFigure(view, items[2]);
    clickFigure(view, items[2]);
    // After the two clicks the selection has to be the item itself, since the move keys below are
    // meant for a single sibling.
    ASSERT_EQ(view->selectedFigures(), TXFigureList{items[2]});
    key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(list->childrenOfFigure(nullptr), (TXFigureList{items[0], items[2], items[1]}));
    // The Meta variant goes to the view instead of the window and has to make the same one-place
    // move: One, Three, Two becomes Three, One, Two.
    QTest::keyClick(view, Qt::Key_Up, Qt::MetaModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(list->childrenOfFigure(nullptr), (TXFigureList{items[2], items[0], items[1]}));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list->childrenOfFigure(nullptr), (TXFigureList{items[0], items[2], items[1]})) << "one undo, one move";

    const auto drawing = view->drawing();
    const auto base = view->activeLayer();
    auto upper = tavlocore::TXBaseLayer::layerWithIdentifierName(QString(), QStringLiteral("Notes"));
    // The new layer goes above the existing one, so a step down must end on base and a step up on
    // the new layer.
    drawing->addLayer(upper);
    click(view, QPointF(700, 500));
    ASSERT_TRUE(view->isNothingSelected());
    QTest::keyClick(view, Qt::Key_BracketLeft, Qt::AltModifier);
    settle();
    EXPECT_EQ(view->activeLayer(), base);
    QTest::keyClick(view, Qt::Key_BracketRight, Qt::AltModifier);
    settle();
    EXPECT_EQ(view->activeLayer(), upper);
    const QLabel* bezel = controls::BezelController::sharedBezelController()->textField();
    ASSERT_TRUE(bezel);
    // The placeholder takes the layer's name, so the English text reads "Notes Layer Active".
    EXPECT_EQ(bezel->text(), platform::localizedFormat("%@ Layer Active", {QStringLiteral("Notes")}));
    QTest::keyClick(view, Qt::Key_BracketRight, Qt::AltModifier);
    settle();
    EXPECT_EQ(view->activeLayer(), upper) << "the top layer stays active";
}

TEST_F(ArrangementJourneyTest, AReadOnlyProjectKeepsItsArrangementHoweverAsked)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto back = drawShape(view, QRectF(100, 100, 120, 60));
    const auto front = drawShape(view, QRectF(300, 100, 80, 40));
    ASSERT_TRUE(back && front);
    const auto layer = view->activeLayer();
    selectOnly(view, back);
    clickFigure(view, front, Qt::ShiftModifier);
    const QString lastStep = undoName(view);
    // Read-only is switched on after drawing and selecting, since the figures have to exist before
    // the project refuses changes.
    frontController()->project()->setReadOnly(true);

    for (const Qt::Key pressed : {Qt::Key_G, Qt::Key_L, Qt::Key_BracketRight})
        key(pressed, Qt::ControlModifier);
    // Here choose() has to return false, so the refusal shows in the menu state and not just in an
    // unchanged drawing.
    for (const char* action : {"group:", "lock:", "bringToFront:", "follow:", "bundle:"})
        EXPECT_FALSE(choose(QString::fromLatin1(action))) << action << " is disabled";
    // The context menu offers no arrangement, and its bundle item is off.
    QMenu* menu = rightClick(view, front->realizedBounds().center());
    ASSERT_TRUE(menu);
    // The two parts differ: the Arrange submenu is missing altogether, while Bundle is still
    // listed with its item disabled.
    EXPECT_FALSE(submenuOf(menu, "Arrange"));
    QMenu* bundleMenu = submenuOf(menu, "Bundle");
    ASSERT_TRUE(bundleMenu);
    platform::MenuItem* bundle = itemOf(bundleMenu, "bundle:");
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->isEnabled());
    menu->close();
    settle();
    // Calling the methods directly goes past menu validation, so each of them has to refuse by
    // itself.
    view->sendToBack(nullptr);
    view->lock(nullptr);
    view->bundle(nullptr);

    // These checks cover the keys, the menus and the direct calls together: stacking order, locks,
    // bundle and undo name must be as they were before the switch to read-only.
    EXPECT_EQ(layer->figures(), (TXFigureList{back, front}));
    EXPECT_EQ(ownBits(back), 0u);
    EXPECT_EQ(ownBits(front), 0u);
    EXPECT_FALSE(front->isInFigureBundle());
    EXPECT_EQ(undoName(view), lastStep) << "no step was added";
}

} // namespace
} // namespace tavlo::journeys
