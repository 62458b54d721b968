// A user gives a figure its meta data from Format › Meta, then works its
// flags: Option-clicks step the rating, a plain click opens the rating
// menu, the task checkbox ticks on the press; undo takes each step back.
#include "CanvasJourneyFixture.h"

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigureFlags.h"

#include "project/ProjectController.h"
#include "project/StatusBarController.h"

#include "controls/HVTooltip.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>

namespace tavlo::journeys {
namespace {

class FlagJourneyTest : public CanvasJourney {
protected:
    // The main-menu item with the action and tag, validated as an opening menu does.
    platform::MenuItem* metaItem(const QString& action, int tag) const
    {
        // Several items share an action and differ by tag, which carries the value to set, such as
        // 4 for a rating or 50 for a percentage. Both must match to find the right one.
        return menuItemWhere(
            [&](const platform::MenuItem& item) { return item.action() == action && item.tag() == tag; });
    }

    // Triggers the item as a user's choice would. A missing item records a failure and returns
    // false; a disabled one just returns false, so callers wrap the call in ASSERT_TRUE.
    bool chooseMeta(const QString& action, int tag)
    {
        platform::MenuItem* item = metaItem(action, tag);
        EXPECT_TRUE(item) << action.toStdString() << " " << tag;
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }

    // Works out the flags anew on each call, so ask after the meta data is set. The point is in
    // canvas coordinates, which at() turns into view coordinates. A missing flag records a failure
    // and gives (0, 0), and the test goes on from there.
    static QPointF flagCentre(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const QString& flagUUID)
    {
        for (const auto& flag : tavlocore::TXFigureFlags::flagsForFigure(figure))
            if (flag->flagUUID() == flagUUID)
                return flag->bounds().center();
        ADD_FAILURE() << "no flag " << flagUUID.toStdString();
        return {};
    }

    void clickWith(canvas::IdeaSpaceView* view, const QPointF& point, Qt::KeyboardModifiers modifiers)
    {
        QTest::mouseClick(view, Qt::LeftButton, modifiers, at(view, point));
        settle();
    }

    // The shortcut goes to the project window, not the canvas, so it takes the same path as a
    // user's Ctrl+Z.
    void undoOnce()
    {
        QTest::keyClick(frontController()->window(), Qt::Key_Z, Qt::ControlModifier);
        settle();
    }
};

TEST_F(FlagJourneyTest, MetaFromTheMenuShowsAsFlagsThatClicksStepAndMenusSet)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // The shape covers x 100 to 220 and y 120 to 180. Clicks at (160, 150) hit its middle, and
    // clicks at (600, 500) land on empty canvas and clear the selection.
    const auto figure = drawShape(view, QRectF(100, 120, 120, 60));
    ASSERT_TRUE(figure);

    // Nothing selected: the meta items are off.
    click(view, QPointF(600, 500));
    ASSERT_TRUE(view->isNothingSelected());
    EXPECT_FALSE(metaItem(QStringLiteral("takeFigureRatingFrom:"), 4)->isEnabled());

    click(view, QPointF(160, 150));
    ASSERT_EQ(view->selectedFigures(), tavlocore::TXFigureList{figure});
    ASSERT_TRUE(chooseMeta(QStringLiteral("takeFigureRatingFrom:"), 4));
    EXPECT_EQ(figure->rating(), 4);
    // The item is looked up again because its tick is set when the menu is validated, which has to
    // happen after the rating changed.
    EXPECT_EQ(metaItem(QStringLiteral("takeFigureRatingFrom:"), 4)->state(), platform::ControlStateValueOn);
    ASSERT_TRUE(chooseMeta(QStringLiteral("takeFigurePercentCompleteFrom:"), 50));
    EXPECT_TRUE(figure->isCheckmarkVisible());
    EXPECT_EQ(figure->percentComplete(), 50);
    // The choice both showed the checkmark and set 50. One undo must take back both and leave the
    // earlier rating of 4 alone.
    undoOnce();
    EXPECT_FALSE(figure->isCheckmarkVisible()) << "the percent was one step";
    EXPECT_EQ(figure->rating(), 4);
    // Sets the percentage again, because the checkbox flag clicked further down is there only
    // while the figure has one.
    ASSERT_TRUE(chooseMeta(QStringLiteral("takeFigurePercentCompleteFrom:"), 50));

    // The flags are drawn above the figure.
    const QPointF star = flagCentre(figure, tavlocore::kTXFlagUUIDStar);
    const QImage picture = view->grab().toImage();
    // The point 30 above the star's centre serves as background; a star that was not drawn would
    // give both points the same colour.
    EXPECT_NE(picture.pixelColor(at(view, star)), picture.pixelColor(at(view, star + QPointF(0, -30))))
        << "the star flag shows";

    // Option-clicks step the rating round; the selection stays as it was.
    clickWith(view, star, Qt::AltModifier);
    EXPECT_EQ(figure->rating(), 5);
    clickWith(view, star, Qt::AltModifier);
    // After 5 the rating wraps to 1, not to none, so two clicks take 4 to 5 to 1. The undo below
    // then goes back to 5, which shows that each click is a step of its own.
    EXPECT_EQ(figure->rating(), 1);
    undoOnce();
    EXPECT_EQ(figure->rating(), 5);

    // A plain click opens the rating menu at the flag; choosing sets it.
    click(view, QPointF(600, 500));
    // The figure was deselected just before, so the selection checked below comes from this click
    // on the flag.
    clickWith(view, star, {});
    // The click returns while the menu is still up, so the menu must open without blocking, or the
    // test would hang here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(view->selectedFigures(), tavlocore::TXFigureList{figure});
    // value(3) gives a null action when the menu is too short, and the cast passes the null on to
    // the ASSERT.
    auto* three = qobject_cast<platform::MenuItem*>(menu->actions().value(3));
    ASSERT_TRUE(three);
    three->trigger();
    // Triggering an action from code does not close its menu, so the test closes it.
    menu->close();
    settle();
    EXPECT_EQ(figure->rating(), 3);

    // The task checkbox ticks at once.
    const QPointF box = flagCentre(figure, tavlocore::kTXFlagUUIDCheckbox);
    clickWith(view, box, {});
    EXPECT_EQ(figure->checkedValue(), 1);
    undoOnce();
    EXPECT_EQ(figure->checkedValue(), 0);

    const QString shot = folder.filePath(QStringLiteral("flags.png"));
    EXPECT_TRUE(view->grab().save(shot));
}

TEST_F(FlagJourneyTest, HoveringDescribesTheFigureAtOnceAndItsFlagAfterASecond)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = drawShape(view, QRectF(100, 120, 120, 60));
    ASSERT_TRUE(figure);
    click(view, QPointF(160, 150));
    // The meta items need a selected figure, hence the click before this. The click on empty
    // canvas afterwards leaves the figure unselected for the hovering.
    ASSERT_TRUE(chooseMeta(QStringLiteral("takeFigurePriorityFrom:"), 4));
    ASSERT_TRUE(chooseMeta(QStringLiteral("takeFigureRatingFrom:"), 2));
    click(view, QPointF(600, 500));

    QTest::mouseMove(view, at(view, QPointF(160, 150)));
    settle();
    // The rating of 2 shows as two filled stars out of five. It comes before the priority although
    // it was set after it, so the order is the status bar's own.
    EXPECT_EQ(frontController()->statusBarController()->statusMessage(), QStringLiteral("★★☆☆☆ • High Priority"));
    // Longer than the one-second delay, so a tooltip for the figure would have appeared by now.
    advance(1.5);
    EXPECT_TRUE(controls::HVTooltip::sharedTooltip().string().isEmpty())
        << "with the status bar shown, figures give no tooltip";

    QTest::mouseMove(view, at(view, flagCentre(figure, tavlocore::kTXFlagUUIDPriority)));
    settle();
    // Over a flag the message narrows from the whole figure to that flag, so the stars are gone.
    EXPECT_EQ(frontController()->statusBarController()->statusMessage(), QStringLiteral("High Priority"));
    EXPECT_TRUE(controls::HVTooltip::sharedTooltip().string().isEmpty());
    // The tooltip was still empty right after the move and must be there 1.1 seconds later, which
    // holds the delay between the two checks.
    advance(1.1);
    EXPECT_EQ(controls::HVTooltip::sharedTooltip().string(), QStringLiteral("High Priority"));

    // A press takes the tooltip away.
    QTest::mousePress(view, Qt::LeftButton, {}, at(view, QPointF(600, 500)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, QPointF(600, 500)));
    settle();
    EXPECT_TRUE(controls::HVTooltip::sharedTooltip().string().isEmpty());
}

TEST_F(FlagJourneyTest, TheStatusBarShowsFigureDataAsWrittenNeverAsMarkup)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = drawShape(view, QRectF(100, 120, 120, 60));
    ASSERT_TRUE(figure);
    tavlocore::TXCustomDataKey key = tavlocore::TXCustomDataKey::customDataKey();
    key.setName(QStringLiteral("Code"));
    // The key that the manager returns replaces the local one, so the value below is filed under
    // the id the project knows.
    key = view->project()->customDataKeyManager()->addCustomDataKey(key);
    figure->setValueForCustomDataKeyUUID(QStringLiteral("<b>x</b>"), key.uuid());
    click(view, QPointF(600, 500));

    QTest::mouseMove(view, at(view, QPointF(160, 150)));
    settle();
    // The status bar writes custom data as #, the key's name, = and the value, with the angle
    // brackets left as typed.
    const QString expected = QStringLiteral("#Code=<b>x</b>");
    EXPECT_EQ(frontController()->statusBarController()->statusMessage(), expected);
    auto* label = frontController()->statusBarController()->view()->findChild<QLabel*>(QStringLiteral("StatusText"));
    ASSERT_TRUE(label);
    // QLabel's default format, Qt::AutoText, would take this value for rich text and show a bold
    // x. text() returns the raw string in either case, so the check on the format is what proves
    // the brackets are shown.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), expected);
}

} // namespace
} // namespace tavlo::journeys
