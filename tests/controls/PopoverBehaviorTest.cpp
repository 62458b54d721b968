// How a popover closes: only when told, or also on a click outside it.
#include "controls/Popover.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class PopoverBehavior : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        anchor = new QPushButton(QStringLiteral("Open"), &window);
        anchor->setGeometry(10, 10, 80, 30);
        elsewhere = new QPushButton(QStringLiteral("Elsewhere"), &window);
        elsewhere->setGeometry(200, 200, 80, 30);
        window.show();
        popover.setContentView(new QLabel(QStringLiteral("Content")));
    }
    void show() { popover.showRelativeToRectOfViewPreferredEdge(QRectF(anchor->rect()), anchor, Qt::BottomEdge); }

    QWidget window;
    QPushButton* anchor = nullptr;
    QPushButton* elsewhere = nullptr;
    controls::Popover popover;
};

TEST_F(PopoverBehavior, ApplicationDefinedByDefaultAndKeptOpenByOutsideClicks)
{
    EXPECT_EQ(controls::Popover::Behavior::ApplicationDefined, popover.behavior());
    EXPECT_EQ(0, int(controls::Popover::Behavior::ApplicationDefined));
    show();
    ASSERT_TRUE(popover.isShown());
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_TRUE(popover.isShown());
}

TEST_F(PopoverBehavior, TransientClosesOnAClickOutsideOnly)
{
    popover.setBehavior(controls::Popover::Behavior::Transient);
    show();
    ASSERT_TRUE(popover.isShown());
    QTest::mouseClick(popover.contentView(), Qt::LeftButton);
    EXPECT_TRUE(popover.isShown()) << "a click inside keeps it";
    // The view it is shown beside toggles it itself.
    QTest::mousePress(anchor, Qt::LeftButton);
    EXPECT_TRUE(popover.isShown());
    QTest::mouseRelease(anchor, Qt::LeftButton);
    // A menu the content opened counts as inside.
    QMenu menu(popover.contentView());
    QTest::mousePress(&menu, Qt::LeftButton);
    EXPECT_TRUE(popover.isShown());
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_FALSE(popover.isShown());
}

TEST_F(PopoverBehavior, SwitchingWhileShownTakesEffectAtOnce)
{
    popover.setBehavior(controls::Popover::Behavior::Transient);
    show();
    // As a page does while its alert runs.
    popover.setBehavior(controls::Popover::Behavior::ApplicationDefined);
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_TRUE(popover.isShown());
    popover.setBehavior(controls::Popover::Behavior::Transient);
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_FALSE(popover.isShown());
    // Closed: clicks are no longer watched, and showing again watches them again.
    show();
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_FALSE(popover.isShown());
}

} // namespace
