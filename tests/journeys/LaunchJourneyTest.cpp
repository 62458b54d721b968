#include "JourneyFixture.h"

namespace tavlo::journeys {
namespace {

using LaunchJourneyTest = JourneyFixture;

TEST_F(LaunchJourneyTest, AFirstLaunchOpensAnUntitledProjectInAWindow)
{
    launch();
    ASSERT_EQ(projects().size(), 1);
    project::ProjectDocument* document = projects().first();
    EXPECT_TRUE(document->isUntitled());
    ASSERT_TRUE(document->projectController());
    EXPECT_TRUE(document->projectController()->window()->isVisible());
}

} // namespace
} // namespace tavlo::journeys
