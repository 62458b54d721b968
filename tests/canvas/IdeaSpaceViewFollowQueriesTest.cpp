/*
 * Checks what the canvas answers when asked whether the selection may follow, unfollow, bundle or
 * unbundle. Each test adds plain shapes to the model, gives some of them a leader or a bundle
 * uuid, and then walks a table of selections. A row selects its figures and compares the answers.
 * The rows change nothing but the selection, so one set of shapes serves the whole table.
 */
#include "tools/ToolTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"

using namespace tavlocore;

namespace {

class IdeaSpaceViewFollowQueriesTest : public CanvasToolTest {
protected:
    std::shared_ptr<TXBaseShape> addShape(double x)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(x, 40, 40, 40));
        return model.add(shape);
    }

    void follow(const std::shared_ptr<TXBaseShape>& follower, const std::shared_ptr<TXBaseShape>& leader)
    {
        // The link is the leader's uuid stored on the follower; nothing is written to the leader.
        model.context->quietly([&] { follower->setLeadingFigureUUID(leader->uuid()); });
    }

    // A bundle is a uuid shared by its figures, so a list of one gives a bundle with a single
    // member.
    void bundle(const TXFigureList& figures, const QString& uuid)
    {
        model.context->quietly([&] {
            for (const auto& figure : figures)
                figure->setFigureBundleUUID(uuid);
        });
    }
};

} // namespace

TEST_F(IdeaSpaceViewFollowQueriesTest, FollowingNeedsOneLeaderAndSomeoneToJoin)
{
    const auto leader = addShape(0);
    const auto otherLeader = addShape(60);
    const auto a = addShape(120);
    const auto b = addShape(180);
    const auto free = addShape(240);
    const auto alsoFree = addShape(300);
    follow(a, leader);
    follow(b, otherLeader);
    struct Case {
        const char* name;
        TXFigureList selection;
        bool canFollow;
        // False for {a} too: that figure has a leader, but nobody is left to join it.
        bool existingLeader;
        bool canUnfollow;
    };
    const Case cases[] = {
        {"a follower and a free figure: the free one joins the same leader", {a, free}, true, true, true},
        {"followers of different leaders", {a, b, free}, false, false, true},
        {"followers of one leader with nobody to join", {a}, false, false, true},
        {"no leader yet: the first leads", {free, alsoFree}, true, false, false},
        {"a single free figure", {free}, false, false, false},
        {"nothing selected", {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFiguresAsOnlySelection(c.selection);
        // Starts as the opposite of the expected answer, so a call that leaves the out parameter
        // untouched fails the row.
        bool existing = !c.existingLeader;
        EXPECT_EQ(view->canFollowExistingLeadingFigure(&existing), c.canFollow);
        EXPECT_EQ(existing, c.existingLeader);
        EXPECT_EQ(view->canFollow(), c.canFollow);
        EXPECT_EQ(view->canUnfollow(), c.canUnfollow);
    }
}

TEST_F(IdeaSpaceViewFollowQueriesTest, BundlingNeedsTwoFiguresAndAtMostOneBundle)
{
    const auto a = addShape(0);
    const auto b = addShape(60);
    const auto c = addShape(120);
    const auto d = addShape(180);
    const auto e = addShape(240);
    bundle({a, b}, QStringLiteral("BUNDLE-1"));
    bundle({c}, QStringLiteral("BUNDLE-2"));
    struct Case {
        const char* name;
        TXFigureList selection;
        bool canBundle;
        // One bundled figure is enough, as in {a, d}.
        bool canUnbundle;
    };
    const Case cases[] = {
        {"two free figures", {d, e}, true, false},
        {"one free figure", {d}, false, false},
        {"a bundle and a free figure", {a, d}, true, true},
        {"two bundles", {a, c}, false, true},
        {"the members of one bundle", {a, b}, true, true},
        {"nothing selected", {}, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        view->addFiguresAsOnlySelection(test.selection);
        EXPECT_EQ(view->canBundle(), test.canBundle);
        EXPECT_EQ(view->canUnbundle(), test.canUnbundle);
    }
}
