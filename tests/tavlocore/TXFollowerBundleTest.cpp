/*
 * Checks the ties between figures: a follower tied to a leader by its UUID, and figures that share
 * a bundle UUID. TiedFigures builds one drawing whose figures start 100 apart on the x axis, so a
 * test can tell from positions alone who moved and how far. The tests read the ties from both
 * sides, move figures inside undo steps and batches, and send the drawing through the codec. A
 * figure reached by several routes has to move one time, and a tie has to survive undo, saving and
 * copying.
 */
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavlocore;

namespace {

std::shared_ptr<TXBaseShape> shapeAt(double x, double y)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(x, y, 20, 10));
    return shape;
}

// Shared pointers compare by address, so this asks for that very object, not for a figure with the
// same UUID.
bool holds(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& figure)
{
    return std::find(figures.begin(), figures.end(), figure) != figures.end();
}

// A leader with a follower, a bundle of two, and a figure tied to nothing.
struct TiedFigures {
    TiedFigures()
    {
        leader = fixture.add(shapeAt(0, 0));
        follower = fixture.add(shapeAt(100, 0));
        bundled = fixture.add(shapeAt(200, 0));
        otherBundled = fixture.add(shapeAt(300, 0));
        loose = fixture.add(shapeAt(400, 0));
        // The figures are in the drawing before they are tied, and the ties are set quietly so
        // that the steps the tests make later are what undo takes back.
        fixture.context->quietly([&] {
            follower->setLeadingFigureUUID(leader->uuid());
            bundled->setFigureBundleUUID(QStringLiteral("BUNDLE"));
            otherBundled->setFigureBundleUUID(QStringLiteral("BUNDLE"));
        });
    }

    DrawingFixture fixture;
    std::shared_ptr<TXBaseShape> leader, follower, bundled, otherBundled, loose;
};

TEST(TXFigureFollowing, TiesAreAnsweredFromBothSides)
{
    TiedFigures tied;
    EXPECT_EQ(tied.follower->leadingFigure(), tied.leader);
    EXPECT_TRUE(tied.follower->isFollowingFigure());
    EXPECT_TRUE(tied.leader->isLeadingFigure());
    EXPECT_FALSE(tied.leader->isFollowingFigure());
    EXPECT_EQ(tied.leader->followingFigures(), (TXFigureList{tied.follower}));
    EXPECT_TRUE(tied.bundled->isInFigureBundle());
    // A figure is left out of its own bundle's answer, so a bundle of two gives one partner.
    EXPECT_EQ(tied.bundled->figuresInSameBundle(), (TXFigureList{tied.otherBundled}));
    EXPECT_TRUE(tied.loose->canBeLeadingFigure());
    EXPECT_TRUE(tied.loose->canBeInFigureBundle());

    tied.leader->setLeadingFigureUUID(tied.leader->uuid());
    EXPECT_FALSE(tied.leader->isFollowingFigure()) << "no figure follows itself";

    auto member = shapeAt(0, 0);
    auto group = TXGroupFigure::create();
    group->addMember(member);
    tied.fixture.add(group);
    EXPECT_FALSE(member->canBeFollowingFigure()) << "ties are for figures directly in a layer";
    EXPECT_FALSE(member->canBeInFigureBundle());
}

struct MoveCase {
    const char* name;
    bool leaderMoves;   // else a bundle member moves
    bool bundleDisabled;
    bool followerInBundle;
};

const MoveCase kMoveCases[] = {
    {"a moved leader takes its follower", true, false, false},
    {"a moved bundle member takes the bundle", false, false, false},
    {"a disabled bundle stays", false, true, false},
    {"the follower's bundle comes along with it", true, false, true},
    {"a disabled bundle of a follower stays", true, true, true},
};

class TiedMove : public testing::TestWithParam<MoveCase> {};

TEST_P(TiedMove, MovesWhatIsTiedOnce)
{
    const MoveCase& c = GetParam();
    TiedFigures tied;
    auto& context = *tied.fixture.context;
    if (c.followerInBundle)
        context.quietly([&] { tied.follower->setFigureBundleUUID(QStringLiteral("BUNDLE")); });
    if (c.bundleDisabled)
        tied.fixture.drawing->disabledBundleUUIDs().insert(QStringLiteral("BUNDLE"));
    const auto moved = c.leaderMoves ? tied.leader : tied.bundled;
    context.step([&] { moved->moveByDeltaXDeltaY(5, 7); });

    // Whether the bundle should go along. With the leader moving and the follower in an enabled
    // bundle this is true && (false || true), so both bundled figures shift; with the bundle
    // disabled it is false, though the follower still goes with its leader.
    const bool bundleMoves = !c.bundleDisabled && (!c.leaderMoves || c.followerInBundle);
    // Takes away the starting x, so an untouched figure gives (0, 0) and one moved once gives (5,
    // 7); a figure carried twice would show (10, 14).
    const auto offset = [](const std::shared_ptr<TXBaseShape>& figure, double x) {
        return figure->bounds().topLeft() - QPointF(x, 0);
    };
    EXPECT_EQ(offset(moved, c.leaderMoves ? 0 : 200), QPointF(5, 7)) << c.name;
    EXPECT_EQ(offset(tied.follower, 100), c.leaderMoves ? QPointF(5, 7) : QPointF()) << c.name;
    EXPECT_EQ(offset(tied.otherBundled, 300), bundleMoves ? QPointF(5, 7) : QPointF()) << c.name;
    if (c.leaderMoves)
        EXPECT_EQ(offset(tied.bundled, 200), bundleMoves ? QPointF(5, 7) : QPointF()) << c.name;
    EXPECT_EQ(offset(tied.loose, 400), QPointF()) << c.name;

    context.undo.undo();
    for (const auto& [figure, x] : {std::pair{tied.leader, 0.0}, {tied.follower, 100.0}, {tied.bundled, 200.0},
                                    {tied.otherBundled, 300.0}})
        EXPECT_EQ(offset(figure, x), QPointF()) << c.name << ": one undo step puts everything back";
}

INSTANTIATE_TEST_SUITE_P(Ties, TiedMove, testing::ValuesIn(kMoveCases));

TEST(TXFigureFollowing, ABatchMovesALeaderAndItsSelectedFollowerOnce)
{
    TiedFigures tied;
    const TXFigureList selection{tied.leader, tied.follower};
    {
        // The batch has to live for the whole loop: the follower is carried by the leader and then
        // has its own turn in the list, and it must still end at 110 rather than 120.
        TXBaseFigure::MoveBatch batch;
        for (const auto& figure : TXBaseFigure::expandWithFollowingOrBundledFigures(selection))
            figure->moveByDeltaXDeltaY(10, 0);
    }
    EXPECT_EQ(tied.leader->bounds().x(), 10);
    EXPECT_EQ(tied.follower->bounds().x(), 110);
    // The batch ended with the block above. The leader goes from 10 back to 0, so the follower is
    // carried by -10, from 110 to 100.
    tied.leader->moveToPoint(QPointF(0, 0));
    EXPECT_EQ(tied.follower->bounds().x(), 100) << "a new batch moves again; moveToPoint carries too";
}

TEST(TXFigureFollowing, ExpandingAddsFollowersAndSwitchedOnBundles)
{
    TiedFigures tied;
    // The selection keeps its order at the front; what the ties add comes behind it.
    const TXFigureList expanded = TXBaseFigure::expandWithFollowingOrBundledFigures({tied.leader, tied.bundled});
    EXPECT_EQ(expanded, (TXFigureList{tied.leader, tied.bundled, tied.follower, tied.otherBundled}));
    tied.fixture.drawing->disabledBundleUUIDs().insert(QStringLiteral("BUNDLE"));
    EXPECT_FALSE(holds(TXBaseFigure::expandWithFollowingOrBundledFigures({tied.bundled}), tied.otherBundled));
}

TEST(TXFigureFollowing, TiesAreUndoneSavedAndFollowCopies)
{
    TiedFigures tied;
    auto& context = *tied.fixture.context;
    context.step([&] {
        tied.loose->setLeadingFigureUUID(tied.leader->uuid());
        tied.loose->setFigureBundleUUID(QStringLiteral("OTHER"));
    });
    context.undo.undo();
    EXPECT_FALSE(tied.loose->isFollowingFigure());
    EXPECT_FALSE(tied.loose->isInFigureBundle());
    EXPECT_EQ(tied.fixture.drawing->numberOfTiedFigures(), 3) << "the follower and the two bundled figures";

    TXError error;
    const auto decoded =
        TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*tied.fixture.drawing), &error);
    ASSERT_TRUE(decoded) << error.localizedDescription.toStdString();
    const auto follower = decoded->findFigureWithUUID(tied.follower->uuid());
    ASSERT_TRUE(follower);
    // Both sides are looked up in the decoded drawing, since its figures are new objects: the
    // saved UUID has to lead to the decoded leader, not to the one in memory.
    EXPECT_EQ(follower->leadingFigure(), decoded->findFigureWithUUID(tied.leader->uuid()));
    EXPECT_EQ(decoded->findFigureWithUUID(tied.bundled->uuid())->figureBundleUUID(), QStringLiteral("BUNDLE"));
    EXPECT_EQ(decoded->numberOfTiedFigures(), 3);

    // A group copied with its members keeps the tie among the copies.
    auto leader = shapeAt(0, 0);
    auto follows = shapeAt(50, 0);
    follows->setLeadingFigureUUID(leader->uuid());
    auto group = TXGroupFigure::create();
    group->addMember(leader);
    group->addMember(follows);
    const auto copy = std::static_pointer_cast<TXGroupFigure>(group->templateCopy());
    // Members stand in the order they were added, so index 0 is the leader's copy and index 1 the
    // follower's.
    EXPECT_EQ(copy->members()[1]->leadingFigureUUID(), copy->members()[0]->uuid());
}

} // namespace
