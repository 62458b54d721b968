/*
 * Checks the canvas commands that tie figures to a leader or join them in bundles, and the
 * commands that select along those ties. Every test begins with four free squares a, b, c and d.
 * Ties are arranged with follow and bundle, which change the model inside quietly, while run
 * selects figures and sends a command to the view. The results are then read from the figures, the
 * selection, the undo stack and the alert log. Arranging has to stay off the undo stack, because
 * many checks ask whether a command left a step.
 */
#include "tools/ToolTestSupport.h"

#include "support/AlertResponder.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "tavlocore/figures/TXBaseShape.h"

#include <functional>

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

using Command = void (canvas::IdeaSpaceView::*)(QObject*);

class FollowersAndBundlesTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        // The base goes first because addShape puts its figures into the base's model.
        CanvasToolTest::SetUp();
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
        // The squares are 40 wide and start 60 apart, so they never overlap: a spans 0 to 40, b 60
        // to 100. Expected selections below list the figures in this same order.
        a = addShape(0);
        b = addShape(60);
        c = addShape(120);
        d = addShape(180);
    }

    void TearDown() override
    {
        // An answer still queued means that an alert the test counted on was never shown.
        EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0);
        CanvasToolTest::TearDown();
    }

    std::shared_ptr<TXBaseShape> addShape(double x)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(x, 40, 40, 40));
        return model.add(shape);
    }

    void quietly(const std::function<void()>& change) { model.context->quietly(change); }

    void follow(const std::shared_ptr<TXBaseFigure>& follower, const std::shared_ptr<TXBaseFigure>& leader)
    {
        // The tie is stored on the follower alone, as the UUID of its leader; nothing is set on
        // the leader.
        quietly([&] { follower->setLeadingFigureUUID(leader->uuid()); });
    }

    void bundle(const TXFigureList& figures, const QString& uuid)
    {
        // Figures belong together by carrying the same UUID, so no bundle has to be registered
        // anywhere first. Readable names such as BUNDLE-X serve as UUIDs in these tests.
        quietly([&] {
            for (const auto& figure : figures)
                figure->setFigureBundleUUID(uuid);
        });
    }

    void run(Command command, const TXFigureList& selection)
    {
        // The commands take their figures from the view's selection, so it is replaced before the
        // call. The sender is null, as none of the commands run here depends on a menu item.
        view->addFiguresAsOnlySelection(selection);
        std::invoke(command, view, nullptr);
    }

    // The main menu's item, validated as the menu opens.
    std::unique_ptr<platform::MenuItem> validated(const char* action, bool* enabled)
    {
        // The title given here is only a start: validation rewrites it, and the Follow test
        // compares the result. The enabled flag comes back through the pointer, which must not be
        // null.
        auto item
            = std::make_unique<platform::MenuItem>(QStringLiteral("Follow"), QString::fromLatin1(action), QString());
        *enabled = view->validateMenuItem(item.get());
        return item;
    }

    std::shared_ptr<TXBaseShape> a, b, c, d;
};

TEST_F(FollowersAndBundlesTest, FollowTiesTheSelectionToTheDecidedLeader)
{
    // The ties are made by a function so that they come into being when their row runs, not while
    // the table is being built.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<TXFigureList()> selection;
        bool enabled;
        const char* title;
        // Each figure's leader afterwards (null: none).
        std::function<TXFigureList()> leaders;
    };
    // A selection offers at most one leader to join. In the second row c already follows a, so d
    // joins a as well. In the third c follows a and d follows b, which leaves no single choice:
    // the item is disabled and the ties stay as they were.
    const Case cases[] = {
        {"two free figures: the second follows the first", [] {},
            [&] {
                return TXFigureList{a, b};
            },
            true, "Follow First Selected",
            [&] {
                return TXFigureList{nullptr, a, nullptr, nullptr};
            }},
        {"a follower and a free figure: the free one joins the same leader", [&] { follow(c, a); },
            [&] {
                return TXFigureList{c, d};
            },
            true, "Follow Same Leader",
            [&] {
                return TXFigureList{nullptr, nullptr, a, a};
            }},
        {"followers of two leaders cannot follow",
            [&] {
                follow(c, a);
                follow(d, b);
            },
            [&] {
                return TXFigureList{c, d};
            },
            false, "Follow First Selected",
            [&] {
                return TXFigureList{nullptr, nullptr, a, b};
            }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Rows share the four figures, so ties must not carry over. The first row leaves b
        // following a, while the second expects b to have no leader.
        quietly([&] {
            for (const auto& figure : {a, b, c, d})
                figure->setLeadingFigureUUID(QString());
        });
        // Steps from earlier rows would spoil both the single-step check and the check that the
        // refused row leaves none.
        undo().removeAllActions();
        row.arrange();
        // Validation looks at the selection, so it has to be in place before the menu item is
        // asked about.
        view->addFiguresAsOnlySelection(row.selection());
        bool enabled = false;
        const auto item = validated("follow:", &enabled);
        EXPECT_EQ(enabled, row.enabled);
        EXPECT_EQ(item->title(), platform::localizedString(row.title));
        // Sent even when the item is disabled, so the refused row shows that the command itself
        // holds back and does not count on the menu.
        run(&canvas::IdeaSpaceView::follow, row.selection());
        TXFigureList leaders;
        for (const auto& figure : {a, b, c, d})
            leaders.push_back(figure->leadingFigure());
        EXPECT_EQ(leaders, row.leaders());
        if (row.enabled)
            expectOneUndoStep(platform::localizedString("Follow"));
        else
            EXPECT_FALSE(undo().canUndo()) << "nothing done, no step";
    }
}

TEST_F(FollowersAndBundlesTest, UnfollowUntiesOnlyTheSelectedFigures)
{
    follow(b, a);
    follow(c, a);
    // Here a leads but follows nobody, so unfollowing it must not reach b and c.
    run(&canvas::IdeaSpaceView::unfollow, {a});
    EXPECT_EQ(b->leadingFigure(), a) << "a leader's followers keep following it";
    EXPECT_EQ(c->leadingFigure(), a);
    // Emptied so that the single-step check below counts only the unfollow of b.
    undo().removeAllActions();

    run(&canvas::IdeaSpaceView::unfollow, {b});
    EXPECT_FALSE(b->isFollowingFigure());
    EXPECT_EQ(c->leadingFigure(), a);
    expectOneUndoStep(platform::localizedString("Unfollow"));
    undo().undo();
    EXPECT_EQ(b->leadingFigure(), a);
}

TEST_F(FollowersAndBundlesTest, SelectingGoesAlongTheTies)
{
    follow(b, a);
    follow(c, a);
    struct Case {
        const char* name;
        Command command;
        std::function<TXFigureList()> selection;
        std::function<TXFigureList()> selected;
    };
    // With b and c following a, selecting b leads to a and from there to all of a's followers,
    // hence b and c. Selecting a gives the same pair, since a is itself the leader. In the first
    // row d has no tie and adds nothing to the result.
    const Case cases[] = {
        {"the leader of a follower", &canvas::IdeaSpaceView::selectLeader,
            [&] {
                return TXFigureList{d, b};
            },
            [&] { return TXFigureList{a}; }},
        {"no tie at all clears the selection", &canvas::IdeaSpaceView::selectLeader, [&] { return TXFigureList{d}; },
            [] { return TXFigureList{}; }},
        {"a follower's fellow followers, itself included", &canvas::IdeaSpaceView::selectFollowers,
            [&] { return TXFigureList{b}; },
            [&] {
                return TXFigureList{b, c};
            }},
        {"a leader's followers without the leader", &canvas::IdeaSpaceView::selectFollowers,
            [&] { return TXFigureList{a}; },
            [&] {
                return TXFigureList{b, c};
            }},
        {"the leader and its followers", &canvas::IdeaSpaceView::selectLeaderAndFollowers,
            [&] { return TXFigureList{c}; },
            [&] {
                return TXFigureList{a, b, c};
            }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        run(row.command, row.selection());
        EXPECT_EQ(view->selectedFigures(), row.selected());
    }
    // Asked once after the loop, so a step left by any of the rows would show.
    EXPECT_FALSE(undo().canUndo()) << "selecting changes nothing to undo";
}

TEST_F(FollowersAndBundlesTest, BundleJoinsTheOneExistingBundleAndRefusesAMix)
{
    // Only c is in a bundle. The selection therefore holds one distinct bundle, and the free a and
    // b join it instead of all three getting a new one.
    bundle({c}, QStringLiteral("BUNDLE-X"));
    run(&canvas::IdeaSpaceView::bundle, {a, b, c});
    for (const auto& figure : {a, b, c})
        EXPECT_EQ(figure->figureBundleUUID(), QStringLiteral("BUNDLE-X"));
    expectOneUndoStep(platform::localizedString("Bundle"));

    // By now a, b and c share BUNDLE-X, so d needs a fifth, equally free square as its partner.
    run(&canvas::IdeaSpaceView::bundle, {d, addShape(240)});
    const QString fresh = d->figureBundleUUID();
    EXPECT_FALSE(fresh.isEmpty()) << "free figures get a new bundle";
    EXPECT_NE(fresh, QStringLiteral("BUNDLE-X"));

    undo().removeAllActions();
    // The answer must be waiting before the command runs, because the alert is answered during the
    // call.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    run(&canvas::IdeaSpaceView::bundle, {a, d});
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& alert = AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(alert.messageText, platform::localizedString("Mix of Figure Bundles"));
    EXPECT_EQ(alert.informativeText,
        platform::localizedString("The selected figures are in a mix of existing figure bundles "
                                  "so cannot be bundled together."));
    // A refused mix leaves both sides as they were: a keeps the old bundle and d the new one.
    EXPECT_EQ(a->figureBundleUUID(), QStringLiteral("BUNDLE-X"));
    EXPECT_EQ(d->figureBundleUUID(), fresh);
    EXPECT_FALSE(undo().canUndo());

    run(&canvas::IdeaSpaceView::bundle, {b});
    EXPECT_FALSE(undo().canUndo()) << "one figure makes no bundle, and says nothing";
}

TEST_F(FollowersAndBundlesTest, UnbundleIsUndoneByName)
{
    bundle({a, b}, QStringLiteral("BUNDLE-X"));
    // c is in no bundle and is simply passed over. b stays in BUNDLE-X even though it is now the
    // only figure there.
    run(&canvas::IdeaSpaceView::unbundle, {a, c});
    EXPECT_FALSE(a->isInFigureBundle());
    EXPECT_TRUE(b->isInFigureBundle()) << "only selected figures leave";
    EXPECT_EQ(undo().undoActionName(), platform::localizedString("Unbundle"));
    undo().undo();
    EXPECT_EQ(a->figureBundleUUID(), QStringLiteral("BUNDLE-X"));
}

TEST_F(FollowersAndBundlesTest, SelectAndDisableWorkOnTheSelectionsBundle)
{
    bundle({a, b, c}, QStringLiteral("BUNDLE-X"));
    // b brings in its whole bundle, while d, which has none, drops out of the selection.
    run(&canvas::IdeaSpaceView::selectFiguresInBundle, {b, d});
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{a, b, c}));

    // One member is enough to name the bundle. The drawing keeps the disabled UUIDs, so the state
    // belongs to the bundle and not to the selected figure.
    run(&canvas::IdeaSpaceView::toggleDisableFigureBundleForSelectedFigures, {a});
    EXPECT_TRUE(model.drawing->disabledBundleUUIDs().contains(QStringLiteral("BUNDLE-X")));
    run(&canvas::IdeaSpaceView::toggleDisableFigureBundleForSelectedFigures, {a});
    EXPECT_FALSE(model.drawing->disabledBundleUUIDs().contains(QStringLiteral("BUNDLE-X"))) << "twice restores it";

    run(&canvas::IdeaSpaceView::selectFiguresInBundle, {d});
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{d})) << "no bundle, nothing happens";

    bundle({d}, QStringLiteral("BUNDLE-Y"));
    for (const Command command : {&canvas::IdeaSpaceView::selectFiguresInBundle,
             &canvas::IdeaSpaceView::toggleDisableFigureBundleForSelectedFigures}) {
        // Clears the alert of the pass before; otherwise the second command would find two alerts
        // where one is expected.
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        run(command, {a, d});
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        EXPECT_EQ(AlertResponder::shared().alerts().front().request.informativeText,
            platform::localizedString("The selected figures are in a mix of existing figure bundles."));
        EXPECT_EQ(view->selectedFigures(), (TXFigureList{a, d}));
        EXPECT_TRUE(model.drawing->disabledBundleUUIDs().isEmpty());
    }
}

TEST_F(FollowersAndBundlesTest, TheTogglesTieWhileSomeoneIsFreeElseUntie)
{
    run(&canvas::IdeaSpaceView::toggleFollow, {a, b});
    EXPECT_EQ(b->leadingFigure(), a);
    // a follows nobody but leads b, and that counts as tied. With no free figure left in the
    // selection, the toggle takes the ties away.
    run(&canvas::IdeaSpaceView::toggleFollow, {a, b});
    EXPECT_FALSE(b->isFollowingFigure()) << "leader and follower: the toggle unties";

    run(&canvas::IdeaSpaceView::toggleBundle, {c, d});
    EXPECT_TRUE(c->isInFigureBundle() && d->isInFigureBundle());
    run(&canvas::IdeaSpaceView::toggleBundle, {c, d});
    EXPECT_FALSE(c->isInFigureBundle() || d->isInFigureBundle());
}

TEST_F(FollowersAndBundlesTest, AReadOnlyProjectKeepsItsTies)
{
    follow(b, a);
    bundle({c, d}, QStringLiteral("BUNDLE-X"));
    // Switched on after the ties are arranged, so there is something for the commands to leave
    // alone.
    model.context->readOnly = true;
    const Command commands[] = {
        &canvas::IdeaSpaceView::toggleFollow,
        &canvas::IdeaSpaceView::follow,
        &canvas::IdeaSpaceView::unfollow,
        &canvas::IdeaSpaceView::toggleBundle,
        &canvas::IdeaSpaceView::bundle,
        &canvas::IdeaSpaceView::unbundle,
        &canvas::IdeaSpaceView::toggleDisableFigureBundleForSelectedFigures,
    };
    // The four figures include a follower, a bundle and free figures, so on a writable project
    // each command would have something to change. The checks run after every command, which lets
    // a failure show up at the first one that gets through.
    for (const Command command : commands) {
        run(command, {a, b, c, d});
        EXPECT_EQ(b->leadingFigure(), a);
        EXPECT_FALSE(a->isFollowingFigure());
        EXPECT_EQ(c->figureBundleUUID(), QStringLiteral("BUNDLE-X"));
        EXPECT_FALSE(a->isInFigureBundle());
        EXPECT_TRUE(model.drawing->disabledBundleUUIDs().isEmpty());
    }
    EXPECT_FALSE(undo().canUndo());
    // The refusal is silent, and no answer is queued for an alert.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

} // namespace
