// A link from another program reaches a project the user moved since it was
// last open: the project opens from its new place, showing the figure.
#include "CanvasJourneyFixture.h"

#include "project/ContentController.h"
#include "project/ProjectController.h"
#include "project/SubContentController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QDir>

namespace tavlo::journeys {
namespace {

// Builds a package with one drawing and one text figure, opens and closes it once, renames it on
// disk, then hands the running application a hyperlink that still carries the old path. Since
// nothing lies at that path any more, the link has to be resolved by the project's UUID, and the
// drawing and figure by theirs. An unrelated new project stays in front meanwhile, so the window
// that the link opens can be told apart from it.
class ProjectLinkJourney : public CanvasJourney {};

TEST_F(ProjectLinkJourney, ALinkFromAnotherLaunchOpensAMovedProjectAtItsFigure)
{
    const QString atlas = folder.filePath(QStringLiteral("Atlas.tavlo"));
    // Filled by reference inside the lambda, because the link and the checks at the end need the
    // same identifiers after the package is written.
    QString projectUUID;
    QString drawingUUID;
    QString figureUUID;
    ASSERT_TRUE(makeProjectPackage(atlas, [&](tavlocore::TXProject& project) {
        auto drawing = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Coast"),
                                                                                          nullptr, -1);
        auto figure = tavlocore::TXTextFigure::create();
        figure->setupWithDefaultStyle();
        figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Lighthouse")));
        figure->setBounds(QRectF(650, 560, 120, 30));
        drawing->topLayer()->addFigure(figure);
        project.organizerItemManager()->saveDrawingOnSuccessClearEdits(drawing, true);
        project.organizerItemManager()->closeDrawing(drawing);
        projectUUID = project.uuid();
        drawingUUID = drawing->assetUUID();
        figureUUID = figure->uuid();
    }));
    launch();
    // Opened once, the project is on the map; then the user renames it.
    ASSERT_TRUE(openProjectWindow(atlas));
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());
    const QString moved = folder.filePath(QStringLiteral("Atlas (2026).tavlo"));
    // Without a successful rename the old path would still work and the test would prove nothing.
    ASSERT_TRUE(QDir().rename(atlas, moved));

    canvas::IdeaSpaceView* home = newProject();
    ASSERT_TRUE(home);
    project::ProjectController* homeWindow = frontController();

    // Built from the old path on purpose; the factory takes no project UUID, so that is set
    // separately.
    auto target = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        QUrl::fromLocalFile(atlas), drawingUUID, figureUUID);
    target.setProjectUUID(projectUUID);
    // As a second launch hands it over.
    delegate().applicationOpenURLs({target.encodedAsHyperlinkURL()});
    settle();
    advance(1.0);

    project::ProjectController* window = frontController();
    ASSERT_TRUE(window && window != homeWindow) << "the moved project opened in a window of its own";
    EXPECT_EQ(QDir::cleanPath(window->project()->location()), QDir::cleanPath(moved));
    EXPECT_EQ(window->contentController()->primarySubContentAsset()->uuid(), drawingUUID);
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(
        window->contentController()->primarySubContentController()->actualContentView());
    ASSERT_TRUE(view);
    // Fatal, because front() on an empty selection is undefined.
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    EXPECT_EQ(view->selectedFigures().front()->uuid(), figureUUID);
    EXPECT_TRUE(view->visibleRect().contains(view->selectedFigures().front()->realizedBounds()))
        << "scrolled to the figure";
    // The project has to be found without asking the user anything.
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    EXPECT_TRUE(test::AlertResponder::shared().panels().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
