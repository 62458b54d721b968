/*
 * Checks where a vertical stack puts its views and how sections that collapse inside it move their
 * neighbours. The tests set the gaps, hand over widgets of known size and compare positions worked
 * out from those sizes. SectionTest builds sections around a check box: a click changes the
 * section's height, and the stack turns that into new positions below. The choice can also pass
 * through the shared user defaults, which tests and controls read and write alike.
 */
#include "controls/HVStackingView.h"
#include "controls/HVView.h"
#include "controls/StackSeparator.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>

#include <memory>

using controls::HVStackingView;
using controls::HVView;
using controls::StackSeparator;

namespace {

QWidget* viewOfHeight(int height, int width = 200)
{
    auto* view = new QWidget;
    view->resize(width, height);
    return view;
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The inspector shelf puts a stack in a scroll area that resizes it: the
// stack stays as tall as its views, and a view that widens follows its width.
TEST(StackingViewTest, InAResizingScrollAreaTheStackKeepsItsHeightAndWideningViewsFollowItsWidth)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* stack = new HVStackingView;
    stack->setGapBeforeSeparator(8);
    stack->setGapAfterSeparator(5);
    // The fixed vertical policy keeps the stack at its own 170 although the scroll area is only
    // 100 high; the expanding horizontal one lets it follow the viewport.
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QWidget* widening = viewOfHeight(100, 640);
    widening->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // This view keeps Qt's default Preferred policy, so it stays 640 wide where its Expanding
    // neighbour shrinks to the stack.
    QWidget* fixed = viewOfHeight(50, 640);
    stack->stackSubview(widening);
    stack->stackSubview(fixed);
    stack->compress();
    scroll.setWidget(stack);
    scroll.resize(220, 100);
    scroll.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(stack->height(), 170);
    EXPECT_EQ(stack->width(), scroll.viewport()->width());
    EXPECT_EQ(widening->width(), stack->width());
    EXPECT_EQ(fixed->width(), 640);
}

TEST(StackingViewTest, StacksViewsWithGapsAroundTheSeparator)
{
    HVStackingView stack;
    stack.setGapBeforeSeparator(8);
    stack.setGapAfterSeparator(5);
    QWidget* first = viewOfHeight(100);
    QWidget* second = viewOfHeight(50);
    stack.stackSubview(first);
    stack.stackSubview(second);

    const QList<QWidget*> views = stack.stackedSubviews();
    ASSERT_EQ(views.size(), 3);
    auto* separator = qobject_cast<StackSeparator*>(views.at(1));
    ASSERT_NE(separator, nullptr);
    // The gap after a separator also stands above the first view. From there 5 + 100 + 8 = 113 for
    // the separator, 113 + 2 + 5 = 120 for the second view and 120 + 50 = 170 in all, with no gap
    // at the bottom.
    EXPECT_EQ(first->y(), 5);
    EXPECT_EQ(separator->y(), 113);
    EXPECT_EQ(separator->height(), 2);
    EXPECT_EQ(second->y(), 120);
    EXPECT_EQ(stack.height(), 170);
    // An empty stack takes the first view's width.
    EXPECT_EQ(stack.width(), 200);
    EXPECT_EQ(separator->width(), 200);

    // Re-stacking puts everything back in the same places.
    first->move(0, 40);
    // The second view is now above the first, yet compress() restores the old order: the stacking
    // order counts, not the current positions.
    second->move(0, 0);
    stack.compress();
    EXPECT_EQ(first->y(), 5);
    EXPECT_EQ(separator->y(), 113);
    EXPECT_EQ(second->y(), 120);
    EXPECT_EQ(stack.height(), 170);
}

TEST(StackingViewTest, ColouredSeparatorsAreOnePointHighAndFollowTheWidth)
{
    HVStackingView stack;
    stack.resize(300, 0);
    stack.setGapBeforeSeparator(8);
    stack.setGapAfterSeparator(5);
    stack.setSeparatorColor(Qt::red);
    // A null view adds neither an entry nor a separator, so the first separator is still at index
    // 1 below.
    stack.stackSubview(nullptr);
    stack.stackSubview(viewOfHeight(100, 120));
    QWidget* second = viewOfHeight(50, 120);
    stack.stackSubview(second);

    auto* separator = qobject_cast<StackSeparator*>(stack.stackedSubviews().at(1));
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->height(), 1);
    EXPECT_EQ(separator->borderColor(), QColor(Qt::red));
    // One less than with a plain separator: 5 + 100 + 8 + 1 + 5 = 119.
    EXPECT_EQ(second->y(), 119);
    // Views take the stack's width.
    EXPECT_EQ(second->width(), 300);
    // Qt holds back resize events for a hidden widget, so the stack must be shown before the new
    // width can reach the separator.
    stack.show();
    stack.resize(400, stack.height());
    EXPECT_EQ(separator->width(), 400);
}

// A section 100 high whose disclosure button (20 high) sits 4 below its top.
class SectionTest : public ::testing::Test {
protected:
    // The identifier becomes the button's object name, from which the key for the remembered state
    // is formed. The button is set up before the section gets it, and awakeFromNib() comes last.
    // The caller owns the result until a stack takes it.
    HVView* makeSection(const QString& identifier, bool checked = true)
    {
        auto* section = new HVView;
        section->resize(200, 100);
        auto* button = new QCheckBox(section);
        button->setObjectName(identifier);
        button->setGeometry(4, 4, 100, 20);
        button->setChecked(checked);
        auto* body = new QLabel(QStringLiteral("body"), section);
        body->setGeometry(4, 40, 100, 20);
        section->setDisclosureButton(button);
        section->awakeFromNib();
        return section;
    }

    static QLabel* bodyOf(HVView* section) { return section->findChild<QLabel*>(); }
};

TEST_F(SectionTest, CollapsesToTheButtonRowAndExpandsBack)
{
    std::unique_ptr<HVView> section(makeSection(QStringLiteral("_NS:12")));
    EXPECT_EQ(section->expandedHeight(), 100u);
    // The 4 above the button is repeated below it: 4 + 20 + 4 = 28.
    EXPECT_EQ(section->collapsedHeight(), 28u);
    EXPECT_TRUE(section->isExpanded());
    section->setExpanded(false);
    EXPECT_EQ(section->height(), 28);
    EXPECT_FALSE(section->isExpanded());
    // Without "Disclosure Hide Subviews" the body is only clipped.
    EXPECT_FALSE(bodyOf(section.get())->isHidden());
    section->setExpanded(true);
    EXPECT_EQ(section->height(), 100);
}

TEST_F(SectionTest, HideSubviewsHidesOnlyWhatIsBelowTheButton)
{
    defaults().setBoolForKey(true, QStringLiteral("Disclosure Hide Subviews"));
    std::unique_ptr<HVView> section(makeSection(QStringLiteral("_NS:12")));
    auto* level = new QLabel(QStringLiteral("level"), section.get());
    level->move(120, 4);
    section->setExpanded(false);
    // The body starts at 40, below the button's lower edge at 24, while the level label shares the
    // button's top of 4. isHidden() reads a widget's own flag, so the section need not be on
    // screen.
    EXPECT_TRUE(bodyOf(section.get())->isHidden());
    EXPECT_FALSE(level->isHidden());
    EXPECT_FALSE(section->disclosureButton()->isHidden());
    section->setExpanded(true);
    EXPECT_FALSE(bodyOf(section.get())->isHidden());
}

TEST_F(SectionTest, CollapsingInsideAStackMovesTheSectionsBelow)
{
    HVStackingView stack;
    stack.setGapBeforeSeparator(8);
    stack.setGapAfterSeparator(5);
    HVView* top = makeSection(QStringLiteral("_NS:1"));
    HVView* bottom = makeSection(QStringLiteral("_NS:2"));
    stack.stackSubview(top);
    stack.stackSubview(bottom);
    EXPECT_EQ(bottom->y(), 120);

    top->disclosureButton()->click();
    EXPECT_FALSE(top->isExpanded());
    // Collapsing takes 100 - 28 = 72 off the top section, so the lower one moves up to 48 and the
    // stack ends at 148.
    EXPECT_EQ(bottom->y(), 120 - 72);
    EXPECT_EQ(stack.height(), 120 - 72 + 100);
    top->disclosureButton()->click();
    EXPECT_EQ(bottom->y(), 120);
}

TEST_F(SectionTest, TheChoiceIsRememberedUnderTheButtonIdentifier)
{
    const QString key = QStringLiteral("Colour Expanded");
    HVStackingView stack;
    HVView* section = makeSection(QStringLiteral("Colour"));
    stack.stackSubview(section);
    section->disclosureButton()->click();
    EXPECT_EQ(defaults().objectForKey(key), QVariant(false));

    // A new section with that button starts collapsed although its button
    // is on in the layout.
    HVStackingView other;
    HVView* again = makeSection(QStringLiteral("Colour"), true);
    other.stackSubview(again);
    EXPECT_FALSE(again->isExpanded());
    EXPECT_FALSE(again->disclosureButton()->isChecked());
    EXPECT_EQ(other.height(), 28);
}

TEST_F(SectionTest, GeneratedIdentifiersNeverTouchTheDefaults)
{
    for (const QString& identifier : {QStringLiteral("_NS:33"), QString()}) {
        // A stored false would collapse the section if it were read, and the second click would
        // replace it with true if the choice were written. Staying expanded and still finding
        // false rules out both.
        defaults().setBoolForKey(false, identifier + QStringLiteral(" Expanded"));
        HVStackingView stack;
        HVView* section = makeSection(identifier, true);
        stack.stackSubview(section);
        EXPECT_TRUE(section->isExpanded()) << identifier.toStdString();
        section->disclosureButton()->click();
        EXPECT_FALSE(section->isExpanded());
        EXPECT_EQ(defaults().objectForKey(identifier + QStringLiteral(" Expanded")), QVariant(false));
        section->disclosureButton()->click();
        EXPECT_EQ(defaults().objectForKey(identifier + QStringLiteral(" Expanded")), QVariant(false))
            << identifier.toStdString();
    }
}

} // namespace
