/*
 * Tests which toolbar items the canvas enables for the current selection, and what validation
 * writes back into a toggle item. The tests put figures on the shared model, select them through
 * the view and pass items made from bare action strings to validateToolbarItem. The answer depends
 * on the view's selection at that moment, so a check has to come after the selection it is about.
 * Validation also changes toggles: checked state and tooltip are read from the item afterwards,
 * which is why those tests keep one item across several selections.
 */
#include "tools/ToolTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/ToolbarItem.h"

#include <QToolButton>

using namespace tavlocore;

namespace {

class ToolbarValidationTest : public CanvasToolTest {
protected:
    std::shared_ptr<TXBaseShape> addShape(double x)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(x, 40, 40, 40));
        return model.add(shape);
    }

    // A toolbar item as the window makes it; the toggles show a button.
    std::unique_ptr<platform::ToolbarItem> toolbarItem(const char* action, bool withButton = false)
    {
        auto item = std::make_unique<platform::ToolbarItem>(QString::fromLatin1(action));
        item->setAction(QString::fromLatin1(action));
        if (withButton)
            item->setDefaultWidget(new QToolButton);
        return item;
    }

    // The temporary item lives until the call returns, so the raw pointer holds. Whatever
    // validation writes to the item is lost with it; a test that reads the check or the tooltip
    // must keep its own item from toolbarItem.
    bool validates(const char* action)
    {
        return view->validateToolbarItem(toolbarItem(action).get());
    }

    // Reads the button and not the item's own check. An item made without withButton gives a null
    // cast and counts as off.
    static bool isOn(const platform::ToolbarItem& item)
    {
        const auto* button = qobject_cast<const QToolButton*>(item.defaultWidget());
        return button && button->isChecked();
    }
};

} // namespace

TEST_F(ToolbarValidationTest, ArrangementItemsAnswerBySelection)
{
    // The order of adding is the stacking order, first at the back. The group is added last and so
    // lies on top: "front" is only in front of back and middle and can itself still move forward.
    const auto back = addShape(0);
    const auto middle = addShape(60);
    const auto front = addShape(120);
    const auto locked = addShape(180);
    model.context->quietly([&] { locked->setRestriction(kTXRestrictionPositionLocked); });
    auto group = TXGroupFigure::create();
    model.context->quietly([&] { group->addMember(TXBaseShape::create()); });
    model.add(group);
    struct Case {
        const char* name;
        TXFigureList selection;
        // sendBackward, bringForward, sendToBack, bringToFront, lock, unlock, group, ungroup
        const char* enabled;
    };
    // Two figures can go both ways although the back one alone cannot go back, so one figure with
    // room is enough. Grouping needs more than one figure. A position-locked figure can still be
    // reordered, and has lock and unlock on together.
    const Case cases[] = {
        {"nothing", {}, "--------"},
        {"the back figure", {back}, "-+-++---"},
        {"the middle figure", {middle}, "+++++---"},
        {"two figures", {back, front}, "+++++-+-"},
        {"a position-locked figure", {locked}, "++++++--"},
        {"a group", {group}, "+-+-+--+"},
    };
    const char* actions[] = {"sendBackward:", "bringForward:", "sendToBack:", "bringToFront:",
                             "lock:",         "unlock:",       "group:",      "ungroup:"};
    for (const Case& c : cases) {
        view->addFiguresAsOnlySelection(c.selection);
        // The position in the enabled string is the index into actions, so a new action needs a
        // new sign in each row, a new entry in actions and a higher limit here.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(validates(actions[i]), c.enabled[i] == '+') << c.name << ": " << actions[i];
    }
    EXPECT_TRUE(validates("zoomIn:")) << "the canvas has no say over other items";
}

TEST_F(ToolbarValidationTest, TheFollowToggleTellsWhatItWouldDoAndShowsWhetherAllLeadOrFollow)
{
    const auto leader = addShape(0);
    const auto follower = addShape(60);
    const auto free = addShape(120);
    const auto alsoFree = addShape(180);
    // The relation is set on the follower alone; the leader counts as leading because another
    // figure names its UUID.
    model.context->quietly([&] { follower->setLeadingFigureUUID(leader->uuid()); });
    auto toggle = toolbarItem("toggleFollow:", true);
    // A known text to start from, so that an untouched tooltip can be told from one that
    // validation has set.
    toggle->setToolTip(QStringLiteral("earlier"));

    view->clearSelection();
    EXPECT_FALSE(view->validateToolbarItem(toggle.get()));
    EXPECT_FALSE(isOn(*toggle));
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("earlier")) << "nothing to say: the tooltip stays";

    view->addFiguresAsOnlySelection({free, alsoFree});
    EXPECT_TRUE(view->validateToolbarItem(toggle.get()));
    EXPECT_FALSE(isOn(*toggle)) << "neither leads nor follows yet";
    EXPECT_EQ(toggle->toolTip(), platform::localizedString("Figures should follow the movements of the first "
                                                           "selected figure"));

    view->addFiguresAsOnlySelection({leader, follower});
    EXPECT_TRUE(view->validateToolbarItem(toggle.get()));
    EXPECT_TRUE(isOn(*toggle));
    EXPECT_EQ(toggle->toolTip(), platform::localizedString("Selected figures should no longer follow a leading figure"));

    // The check and the tooltip follow different rules: the check needs all selected figures to
    // lead or follow, while one follower is enough for the tooltip to offer stopping. So the
    // toggle is off here and still offers to stop.
    view->addFiguresAsOnlySelection({follower, free});
    EXPECT_TRUE(view->validateToolbarItem(toggle.get()));
    EXPECT_FALSE(isOn(*toggle)) << "the free figure neither leads nor follows";
    EXPECT_EQ(toggle->toolTip(), platform::localizedString("Selected figures should no longer follow a leading figure"))
        << "stopping to follow is told over joining the same leader";

    struct Single {
        const char* action;
        bool enabled;
    };
    // The selection is still the follower and the free figure, so both single actions have
    // something to do.
    for (const Single& single : {Single{"follow:", true}, Single{"unfollow:", true}})
        EXPECT_EQ(validates(single.action), single.enabled) << single.action;
    // A free figure on its own has no first selected figure to follow and no leader to leave, so
    // both are off.
    view->addFigureAsOnlySelection(free);
    EXPECT_FALSE(validates("follow:"));
    EXPECT_FALSE(validates("unfollow:"));
}

TEST_F(ToolbarValidationTest, TheBundleToggleIsOnWhenEverySelectedFigureIsInABundle)
{
    const auto a = addShape(0);
    const auto b = addShape(60);
    const auto free = addShape(120);
    model.context->quietly([&] {
        a->setFigureBundleUUID(QStringLiteral("BUNDLE"));
        b->setFigureBundleUUID(QStringLiteral("BUNDLE"));
    });
    auto toggle = toolbarItem("toggleBundle:", true);
    // The window's own bundle item has no control of its own: its button
    // shows the item's check.
    auto plain = toolbarItem("toggleBundle:");
    struct Case {
        const char* name;
        TXFigureList selection;
        bool enabled;
        bool on;
        bool bundle;
        bool unbundle;
    };
    // Being enabled takes one bundled figure, being on takes all of them. The mixed row shows the
    // difference: the toggle can be used but is off. A free figure alone can neither be bundled
    // nor unbundled.
    const Case cases[] = {
        {"nothing", {}, false, false, false, false},
        {"the bundle", {a, b}, true, true, true, true},
        {"a bundled and a free figure", {a, free}, true, false, true, true},
        {"a free figure", {free}, false, false, false, false},
    };
    // Both items are reused for all rows, so validation must also clear the check: the bundle row
    // leaves it on and the mixed row after it expects it off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFiguresAsOnlySelection(c.selection);
        EXPECT_EQ(view->validateToolbarItem(toggle.get()), c.enabled);
        EXPECT_EQ(isOn(*toggle), c.on);
        view->validateToolbarItem(plain.get());
        EXPECT_EQ(plain->isChecked(), c.on);
        EXPECT_EQ(validates("bundle:"), c.bundle);
        EXPECT_EQ(validates("unbundle:"), c.unbundle);
    }
}

// The toolbar would change a read-only project that is never saved, so its
// arrangement items are off there as the menu's are.
TEST_F(ToolbarValidationTest, AReadOnlyProjectOrAHiddenLayerDisablesTheArrangementItems)
{
    // This shape and the last one stay unselected, one behind and one in front of the pair, so
    // that sending backward and bringing to front both have somewhere to go.
    addShape(0);
    const auto leader = addShape(60);
    const auto follower = addShape(120);
    addShape(180);
    model.context->quietly([&] {
        follower->setLeadingFigureUUID(leader->uuid());
        follower->setFigureBundleUUID(QStringLiteral("BUNDLE"));
        leader->setFigureBundleUUID(QStringLiteral("BUNDLE"));
    });
    view->addFiguresAsOnlySelection({leader, follower});
    const char* actions[] = {"sendBackward:", "bringToFront:", "lock:",    "group:",  "toggleFollow:",
                             "unfollow:",     "toggleBundle:", "unbundle:"};
    // First shows that the selection allows every action in the list, so that the refusals below
    // come from the project's state and not from the selection.
    for (const char* action : actions)
        EXPECT_TRUE(validates(action)) << action;

    model.context->readOnly = true;
    for (const char* action : actions)
        EXPECT_FALSE(validates(action)) << action << " in a read-only project";
    // The same kind of pair, a leader with its follower, turns this toggle on in a writable
    // project; here it is to be off as well as disabled.
    auto toggle = toolbarItem("toggleFollow:", true);
    EXPECT_FALSE(view->validateToolbarItem(toggle.get()));
    EXPECT_FALSE(isOn(*toggle));
    EXPECT_TRUE(validates("zoomIn:"));
    platform::MenuItem menuItem(QString(), QStringLiteral("bringToFront:"), QString());
    EXPECT_FALSE(view->validateMenuItem(&menuItem)) << "the menu agrees";
    // Reset before the layer is hidden, so that the next refusals have the hidden layer as their
    // only cause.
    model.context->readOnly = false;

    model.context->quietly([&] { model.layer->setHidden(true); });
    EXPECT_FALSE(validates("bringToFront:"));
    EXPECT_FALSE(validates("zoomIn:")) << "nothing reaches a canvas on a hidden layer";
}
