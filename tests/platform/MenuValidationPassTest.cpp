/*
 * Tests values that are kept for the length of one menu validation pass. Reader asks
 * MenuValidationPass::kept for a value while validating an item and counts how often the value has
 * to be made. updateMenu validates all items in one pass and so shares the value, while
 * updateMenuItem makes it anew on each call. The last test opens passes by hand to check owners,
 * types and nesting.
 */
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>

using platform::MenuItem;
using platform::MenuValidationPass;

namespace {

struct Reading {
    int value = 0;
};

// Reads one value for every item it validates, through the pass, and puts
// it in the item's title.
class Reader : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void choose(QObject*) {}
    Q_INVOKABLE bool validateMenuItem(MenuItem* item)
    {
        // The lambda runs only when the pass holds no Reading for this owner yet, so three items
        // in one pass leave reads at 1.
        const auto reading = MenuValidationPass::kept<Reading>(this, [this] {
            ++reads;
            return Reading{source};
        });
        // A weak pointer does not keep the value alive, so expired() can later tell that the pass
        // has let go of it.
        last = reading;
        item->setTitle(QString::number(reading->value));
        return true;
    }

    int source = 1;
    int reads = 0;
    std::weak_ptr<const Reading> last;
};

QStringList titlesOf(const QMenu& menu)
{
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << action->text();
    return titles;
}

class MenuValidationPassTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Several items are needed to tell one read per pass from one read per item.
        for (int i = 0; i < 3; ++i)
            platform::addItemWithTitleActionTarget(&menu, QString(), QStringLiteral("choose:"), &reader);
    }

    QMenu menu;
    Reader reader;
};

TEST_F(MenuValidationPassTest, AMenuValidatedAsAWholeReadsOnceAndKeepsNothingAfterwards)
{
    platform::updateMenu(&menu);
    EXPECT_EQ(reader.reads, 1);
    EXPECT_EQ(titlesOf(menu), (QStringList{"1", "1", "1"}));
    EXPECT_TRUE(reader.last.expired()) << "what was kept goes with the pass";

    // The next validation of the menu reads again and sees the change.
    reader.source = 2;
    platform::updateMenu(&menu);
    EXPECT_EQ(reader.reads, 2);
    EXPECT_EQ(titlesOf(menu), (QStringList{"2", "2", "2"}));
}

TEST_F(MenuValidationPassTest, AnItemValidatedAloneReadsEveryTime)
{
    auto* item = qobject_cast<MenuItem*>(menu.actions().front());
    for (const int source : {3, 4}) {
        reader.source = source;
        platform::updateMenuItem(item);
        EXPECT_EQ(item->title(), QString::number(source));
    }
    // One read for each of the two calls, with nothing carried from the first to the second.
    EXPECT_EQ(reader.reads, 2);
    // Outside a pass the answer belongs to the caller alone.
    EXPECT_EQ(MenuValidationPass::kept<Reading>(&reader, [] { return Reading{5}; })->value, 5);
    EXPECT_EQ(MenuValidationPass::kept<Reading>(&reader, [] { return Reading{6}; })->value, 6);
}

TEST_F(MenuValidationPassTest, OwnersAndKindsKeepApartAndAnInnerPassKeepsItsOwn)
{
    // Same type as the fixture's reader but another owner, so it must get its own 7 and not the
    // kept 1.
    Reader other;
    other.source = 7;
    platform::addItemWithTitleActionTarget(&menu, QString(), QStringLiteral("choose:"), &other);
    platform::updateMenu(&menu);
    EXPECT_EQ(titlesOf(menu), (QStringList{"1", "1", "1", "7"}));
    EXPECT_EQ(reader.reads, 1);
    EXPECT_EQ(other.reads, 1);

    MenuValidationPass outer;
    // Each lambda returns a different number, so the number that comes back tells which call made
    // the value.
    EXPECT_EQ(MenuValidationPass::kept<Reading>(&reader, [] { return Reading{8}; })->value, 8);
    EXPECT_EQ(MenuValidationPass::kept<int>(&reader, [] { return 9; }).operator*(), 9) << "another kind";
    {
        MenuValidationPass inner;
        EXPECT_EQ(MenuValidationPass::kept<Reading>(&reader, [] { return Reading{10}; })->value, 10);
    }
    // The inner pass ended at the brace above with its 10. The outer one still holds 8, so the
    // lambda giving 11 does not run.
    EXPECT_EQ(MenuValidationPass::kept<Reading>(&reader, [] { return Reading{11}; })->value, 8)
        << "the outer pass's own once the inner one is over";
}

} // namespace

#include "MenuValidationPassTest.moc"
