#include "controls/HVToolbarItem.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <memory>

using controls::HVToolbarItem;

namespace {

// Answers the item's action; validates it when asked to.
class Receiver : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void bringToFront(QObject*) {}
    Q_INVOKABLE bool validateToolbarItem(platform::ToolbarItem*)
    {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

class PlainReceiver : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void bringToFront(QObject*) {}
};

TEST(ToolbarItemTest, TheReceiverDecidesWhetherTheControlIsEnabled)
{
    Receiver receiver;
    QPushButton button;
    HVToolbarItem item(QStringLiteral("front"));
    item.setView(&button);
    item.setAction(QStringLiteral("bringToFront:"));
    item.setTarget(&receiver);

    receiver.answer = false;
    EXPECT_FALSE(item.validate());
    EXPECT_FALSE(button.isEnabled());
    receiver.answer = true;
    EXPECT_TRUE(item.validate());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(receiver.asked, 2);
}

TEST(ToolbarItemTest, AReceiverWithoutAValidatorEnablesTheControl)
{
    PlainReceiver receiver;
    QPushButton button;
    button.setEnabled(false);
    HVToolbarItem item(QStringLiteral("front"));
    item.setView(&button);
    item.setAction(QStringLiteral("bringToFront:"));
    item.setTarget(&receiver);
    EXPECT_TRUE(item.validate());
    EXPECT_TRUE(button.isEnabled());
}

// Without a receiver, or without a control as its view, the item is
// validated the standard way: a missing handler disables the item.
TEST(ToolbarItemTest, WithoutAReceiverOrAControlTheStandardWayDecides)
{
    Receiver receiver;
    QLabel label;
    QPushButton button;
    const struct {
        const char* name;
        QWidget* view;
        QObject* target;
        bool enabled;
    } cases[] = {
        {"control without receiver", &button, nullptr, false},
        {"label with receiver", &label, &receiver, true},
    };
    for (const auto& c : cases) {
        HVToolbarItem item(QStringLiteral("front"));
        item.setView(c.view);
        item.setAction(QStringLiteral("bringToFront:"));
        item.setTarget(c.target);
        receiver.asked = 0;
        EXPECT_EQ(item.validate(), c.enabled) << c.name;
        EXPECT_EQ(item.isEnabled(), c.enabled) << c.name;
        // The label is left alone.
        EXPECT_TRUE(label.isEnabled()) << c.name;
    }
}

} // namespace

#include "ToolbarItemTest.moc"
