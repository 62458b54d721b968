/*
 * Launches the application through the fixture, once with nothing to open and once with the URL of
 * a project package on disk, and checks that a project document with a visible window results.
 */
#include "JourneyFixture.h"

#include "tavlocore/project/TXProject.h"

#include <QTemporaryDir>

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

TEST_F(LaunchJourneyTest, ALaunchGivenAProjectOpensItInAWindow)
{
    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("Plan.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));

    launch({QUrl::fromLocalFile(location)});

    // The cast gives null both when no document is open for the URL and when it is of another
    // kind, so the ASSERT covers both cases.
    auto* document = qobject_cast<project::ProjectDocument*>(documents().documentForURL(QUrl::fromLocalFile(location)));
    ASSERT_TRUE(document);
    EXPECT_TRUE(projects().contains(document));
    ASSERT_TRUE(document->projectController());
    EXPECT_TRUE(document->projectController()->window()->isVisible());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    // The project closes while its folder is still there.
    session.reset();
}

} // namespace
} // namespace tavlo::journeys
