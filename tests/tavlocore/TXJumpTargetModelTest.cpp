/*
 * Turns jump targets to a project, an item and a figure into hyperlinks and back, and checks that
 * the UUIDs and the project's location come through; a figure in no drawing is checked without a
 * link.
 */
#include "TXProjectTestSupport.h"

#include "tavlocore/links/TXBaseJumpTarget.h"

#include <gtest/gtest.h>

using tavlocore::TXBaseJumpTarget;

namespace {

// If decoding fails, the expectation reports the link and the caller gets an empty target, so the
// test goes on without reading an empty optional.
TXBaseJumpTarget throughLink(const TXBaseJumpTarget& target)
{
    const auto decoded = TXBaseJumpTarget::jumpTargetFromHyperlink(target.encodedAsHyperlinkURL());
    EXPECT_TRUE(decoded.has_value()) << target.encodedAsHyperlinkURL().toString().toStdString();
    return decoded.value_or(TXBaseJumpTarget());
}

} // namespace

TEST(TXJumpTargetModel, ProjectItemAndFigureTargetsSurviveTheirLinks)
{
    projecttest::SavedProject saved;
    ASSERT_TRUE(saved.project);

    const TXBaseJumpTarget project = throughLink(TXBaseJumpTarget::jumpTargetWithProject(*saved.project));
    EXPECT_EQ(project.projectUUID(), saved.project->uuid());
    EXPECT_EQ(project.projectURL(), saved.project->locationURL());

    const TXBaseJumpTarget item = throughLink(TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*saved.ideaSpace()));
    EXPECT_EQ(item.organizerItemAssetUUID(), saved.ideaSpaceUUID);
    // An item target names no figure, which sets it apart from the figure target below, where both
    // UUIDs are filled.
    EXPECT_TRUE(item.figureUUID().isEmpty());

    const TXBaseJumpTarget figure = throughLink(TXBaseJumpTarget::jumpTargetWithFigure(*saved.shape));
    EXPECT_EQ(figure.organizerItemAssetUUID(), saved.ideaSpaceUUID);
    EXPECT_EQ(figure.figureUUID(), saved.shape->uuid());
}

TEST(TXJumpTargetModel, FigureOutsideAnIdeaSpaceKeepsItsUUID)
{
    const auto loose = tavlocore::TXBaseShape::create();
    const TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithFigure(*loose);
    EXPECT_EQ(target.figureUUID(), loose->uuid());
    EXPECT_TRUE(target.organizerItemAssetUUID().isEmpty());
}
