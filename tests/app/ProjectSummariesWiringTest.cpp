// A project's task summary follows its window: the document's read and the
// window's opening each move the summary's generation, so reads queued
// earlier are dropped, and closing the window leaves the tasks the project
// held then.
#include "DocumentControllerFixture.h"

#include "app/AppProjectWindowServices.h"
#include "galleries/projectcenter/ProjectCenterDataManager.h"
#include "platform/Clock.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QWidget>

namespace tavlo::test {
namespace {

using galleries::ProjectCenterDataManager;

// Installs the application's window services as the shared ones for the length of a test, so that
// opening and closing a project window reaches the shared summary manager.
class ProjectSummariesWiringTest : public DocumentControllerTestBase {
protected:
    ProjectSummariesWiringTest() : m_previous(project::ProjectWindowServices::shared())
    {
        project::ProjectWindowServices::setShared(&m_services);
    }
    ~ProjectSummariesWiringTest() override
    {
        // Members are destroyed only after this body has run, so the shared pointer is moved off
        // m_services while that object still exists.
        project::ProjectWindowServices::setShared(m_previous);
        // The manager is shared by the whole process, so it is reset to keep summaries out of the
        // next test.
        ProjectCenterDataManager::sharedDataManager().reset();
    }

    // A saved project with one task due in three days.
    void makeProjectWithTask(const QString& location, const QString& title)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        // A failed ASSERT returns from this helper only; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(project);
        const auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
            QStringLiteral("Ideas"), nullptr, -1);
        const auto text = tavlocore::TXTextFigure::create();
        text->setActiveText(tavlocore::TXAttributedString(title));
        text->setUseDueDate(true);
        text->setDueDate(QDateTime::currentDateTimeUtc().addDays(3));
        drawing->topLayer()->addFigure(text);
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error));
        project->close();
    }

    app::AppProjectWindowServices m_services;
    project::ProjectWindowServices* m_previous;
};

TEST_F(ProjectSummariesWiringTest, TheWindowKeepsTheSummaryOfItsProject)
{
    const QString location = path(QStringLiteral("Tasks.tavlo"));
    makeProjectWithTask(location, QStringLiteral("Send the plan"));
    auto& manager = ProjectCenterDataManager::sharedDataManager();
    const QUrl url = QUrl::fromLocalFile(location);
    // The checks count from this value, so they do not depend on where the generation starts.
    const quint64 before = manager.projectDataGenerationForProjectURL(url);

    TestProjectDocument* document = open(location, true);
    ASSERT_TRUE(document && document->projectController());
    // The read and the window's opening.
    EXPECT_EQ(manager.projectDataGenerationForProjectURL(url), before + 2);

    document->projectController()->window()->close();
    drain();
    // Closing adds one step to the two from opening. The drain comes first so that work queued by
    // the close has run.
    EXPECT_EQ(manager.projectDataGenerationForProjectURL(url), before + 3);
    const std::optional<tavlocore::TXProxyFigure> due = manager.nextDueProxyFigureForProjectURL(url);
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(due);
    EXPECT_EQ(due->title(), QStringLiteral("Send the plan"));
}

} // namespace
} // namespace tavlo::test
