/*
 * Checks how a toolbar item ties a control to a target object, and how the segmented control
 * selects. The item gets its enabled state from the target and copies it to its view; in the other
 * direction, work on the control reaches the target with the control as sender. Receiver keeps the
 * senders and counts the questions for the tests to compare. The segmented tests press the real
 * child buttons through clickSegment(), which needs a control that is already shown.
 */
#include "controls/HVToolbarItem.h"
#include "controls/SegmentedControl.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>

#include <memory>

using controls::HVToolbarItem;
using controls::SegmentedControl;

namespace {

// A click lands on the segment's own button, as the pointer's would.
void clickSegment(SegmentedControl& control, int segment)
{
    // childAt() skips hidden children, so the control must be shown first. A failed ASSERT_TRUE
    // leaves only this helper, and the calling test goes on.
    QWidget* button = control.childAt(control.rectForSegment(segment).center());
    ASSERT_TRUE(button) << "no button at segment " << segment;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Answers the item's action; validates it when asked to.
class Receiver : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the method be called by name through the meta-object; the tests name it as
    // "bringToFront:".
    Q_INVOKABLE void bringToFront(QObject* sender) { senders.append(sender); }
    Q_INVOKABLE bool validateToolbarItem(platform::ToolbarItem*)
    {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
    QList<QObject*> senders;
};

// Takes the same action but has no validateToolbarItem(), so there is nobody to ask.
class PlainReceiver : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void bringToFront(QObject*) {}
};

TEST(ToolbarItemTest, TheReceiverDecidesWhetherTheControlIsEnabled)
{
    Receiver receiver;
    auto* button = new QPushButton;
    HVToolbarItem item(QStringLiteral("front"));
    item.setView(button);
    item.setAction(QStringLiteral("bringToFront:"));
    item.setTarget(&receiver);

    // The button starts enabled, so refusing first shows that it is switched off, and the second
    // call shows that this is reversible. Each validate() asks once, which makes two.
    receiver.answer = false;
    EXPECT_FALSE(item.validate());
    EXPECT_FALSE(button->isEnabled());
    receiver.answer = true;
    EXPECT_TRUE(item.validate());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(receiver.asked, 2);
}

TEST(ToolbarItemTest, AReceiverWithoutAValidatorEnablesTheControl)
{
    PlainReceiver receiver;
    auto* button = new QPushButton;
    HVToolbarItem item(QStringLiteral("front"));
    item.setView(button);
    // Switched off beforehand so that validate() has something to change.
    item.setEnabled(false);
    item.setAction(QStringLiteral("bringToFront:"));
    item.setTarget(&receiver);
    EXPECT_TRUE(item.validate());
    EXPECT_TRUE(button->isEnabled());
}

// Without a receiver the item is validated the standard way: a missing
// handler disables it, and with it its control, which can then not be used
// to send an action nobody takes.
TEST(ToolbarItemTest, WithoutAReceiverOrAControlTheStandardWayDecides)
{
    Receiver receiver;
    const struct {
        const char* name;
        bool control;
        QObject* target;
        bool enabled;
    } cases[] = {
        {"control without receiver", true, nullptr, false},
        {"label with receiver", false, &receiver, true},
    };
    for (const auto& c : cases) {
        HVToolbarItem item(QStringLiteral("front"));
        // The cast gives both branches the type QWidget*, as a QPushButton* and a QLabel* do not
        // convert to each other.
        QWidget* view = c.control ? static_cast<QWidget*>(new QPushButton) : new QLabel;
        item.setView(view);
        item.setAction(QStringLiteral("bringToFront:"));
        item.setTarget(c.target);
        receiver.asked = 0;
        EXPECT_EQ(item.validate(), c.enabled) << c.name;
        EXPECT_EQ(item.isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(view->isEnabled(), c.enabled) << c.name;
    }
}

// Each kind of control sends the item's action, with itself as sender, when
// the user works it; a value set in code sends nothing for a segmented
// control or a pop-up.
TEST(ToolbarItemTest, ControlsSendTheItemsActionFromThemselves)
{
    Receiver receiver;
    QToolBar toolbar;
    auto* button = new QPushButton(QStringLiteral("Front"));
    auto* popUp = new QComboBox;
    popUp->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    auto* slider = new QSlider(Qt::Horizontal);
    auto* segments = new SegmentedControl;
    segments->setSegmentCount(3);
    // Declared after the toolbar, so the items are destroyed first; toolbar.clear() at the end
    // takes them out while they still exist.
    std::vector<std::unique_ptr<HVToolbarItem>> items;
    for (QWidget* view : {static_cast<QWidget*>(button), static_cast<QWidget*>(popUp), static_cast<QWidget*>(slider),
                          static_cast<QWidget*>(segments)}) {
        auto item = std::make_unique<HVToolbarItem>(QStringLiteral("item"));
        item->setView(view);
        item->setAction(QStringLiteral("bringToFront:"));
        item->setTarget(&receiver);
        toolbar.addAction(item.get());
        items.push_back(std::move(item));
    }
    toolbar.show();
    segments->setSelectedSegment(1);
    popUp->setCurrentIndex(1);
    EXPECT_TRUE(receiver.senders.isEmpty());

    QTest::mouseClick(button, Qt::LeftButton);
    // Emitting the signal stands for a choice by the user without opening the list; Qt sends
    // activated() for user choices, not for setCurrentIndex().
    popUp->activated(0);
    // A slider does report a value set in code. 40 differs from the initial 0, without which no
    // change would be signalled.
    slider->setValue(40);
    clickSegment(*segments, 2);
    ASSERT_EQ(receiver.senders.size(), 4);
    EXPECT_EQ(receiver.senders.at(0), button);
    EXPECT_EQ(receiver.senders.at(1), popUp);
    EXPECT_EQ(receiver.senders.at(2), slider);
    EXPECT_EQ(receiver.senders.at(3), segments);
    EXPECT_EQ(segments->selectedSegment(), 2);
    toolbar.clear();
}

TEST(SegmentedControlTest, ClicksSelectByTheTrackingMode)
{
    // clicks holds segment numbers in order. selectedDuringLastAction is what selectedSegment()
    // says inside the last activated() signal, and selectedAfter has one flag per segment for the
    // state once the clicks are done.
    struct Case {
        const char* name;
        SegmentedControl::TrackingMode mode;
        std::vector<int> clicks;
        int selectedDuringLastAction;
        std::vector<bool> selectedAfter;
    };
    // With select any, a click toggles: 0 on, 2 on, 0 off leaves only 2. With momentary, the
    // segment counts as selected while its action is sent, but nothing stays selected.
    const Case cases[] = {
        {"select one", SegmentedControl::TrackingMode::SelectOne, {0, 2}, 2, {false, false, true}},
        {"select one, same segment again", SegmentedControl::TrackingMode::SelectOne, {1, 1}, 1, {false, true, false}},
        {"select any", SegmentedControl::TrackingMode::SelectAny, {0, 2, 0}, 2, {false, false, true}},
        {"momentary", SegmentedControl::TrackingMode::Momentary, {2, 1}, 1, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentedControl control;
        control.setTrackingMode(c.mode);
        control.setSegmentCount(3);
        control.show();
        // Neither a segment number nor the -1 for no selection, so a signal that never came would
        // show.
        int selectedDuringAction = -2;
        QObject::connect(&control, &SegmentedControl::activated, [&] { selectedDuringAction = control.selectedSegment(); });
        for (int segment : c.clicks)
            clickSegment(control, segment);
        EXPECT_EQ(selectedDuringAction, c.selectedDuringLastAction);
        for (int segment = 0; segment < 3; ++segment)
            EXPECT_EQ(control.isSelectedForSegment(segment), c.selectedAfter.at(segment)) << segment;
    }
}

TEST(SegmentedControlTest, SegmentsKeepTheirMenusImagesAndSelectionInCode)
{
    SegmentedControl control;
    control.setSegmentCount(4);
    // The QPointer turns null when the menu is deleted. No event loop runs before the check below,
    // so the control has to delete the menu at once and not by a deferred delete.
    QPointer<QMenu> menu = new QMenu;
    menu->addAction(QStringLiteral("Cloud"));
    control.setMenuForSegment(menu, 3);
    control.setShowsMenuIndicatorForSegment(true, 3);
    control.setToolTipForSegment(QStringLiteral("Figure"), 3);
    EXPECT_EQ(control.menuForSegment(3), menu);
    EXPECT_TRUE(control.showsMenuIndicatorForSegment(3));
    EXPECT_FALSE(control.showsMenuIndicatorForSegment(0));
    EXPECT_EQ(control.toolTipForSegment(3), QStringLiteral("Figure"));

    control.setSelectedForSegment(true, 1);
    control.setSelectedForSegment(true, 3);
    EXPECT_EQ(control.selectedSegment(), 3) << "one selected segment at most";
    EXPECT_FALSE(control.isSelectedForSegment(1));
    control.setSelectedSegment(-1);
    EXPECT_EQ(control.selectedSegment(), -1);

    control.setEnabledForSegment(false, 2);
    EXPECT_FALSE(control.isEnabledForSegment(2));
    EXPECT_TRUE(control.isEnabledForSegment(1));

    control.setMenuForSegment(nullptr, 3);
    EXPECT_TRUE(menu.isNull()) << "the control owned the menu it let go";
    // Only segments 0 and 1 remain; asking for the menu of 3 then answers null.
    control.setSegmentCount(2);
    EXPECT_EQ(control.segmentCount(), 2);
    EXPECT_EQ(control.menuForSegment(3), nullptr);
}

} // namespace

#include "ToolbarItemTest.moc"
