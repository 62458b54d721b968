// A first launch: the Welcome project opens in its window with its figures
// drawn on the canvas.
#include "JourneyFixture.h"

#include "app/LaunchWindow.h"
#include "canvas/IdeaSpaceView.h"
#include "hvcore/Version.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"

#include <QImage>

namespace tavlo::journeys {
namespace {

class WelcomeJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // Never launched before.
        defaults().removeObjectForKey(QStringLiteral("Displayed Welcome Project"));
    }
};

TEST_F(WelcomeJourneyTest, TheFirstLaunchOpensTheWelcomeProjectWithFiguresOnItsCanvas)
{
    launch();

    ASSERT_EQ(projects().size(), 1) << "the Welcome project, and no untitled project beside it";
    project::ProjectDocument* welcome = projects().first();
    EXPECT_EQ(welcome->fileURL().toLocalFile(), delegate().welcomeToTavloUserCopyFileName());
    EXPECT_FALSE(welcome->isReadOnly()) << "the user's own copy";
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("Displayed Welcome Project")),
              10 * qint64(hvcore::majorVersion()));
    project::ProjectController* controller = welcome->projectController();
    ASSERT_TRUE(controller);
    QWidget* window = controller->window();
    activate(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(session->launchWindow()->isVisible());

    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas) << "the window shows an idea space";
    ASSERT_TRUE(canvas->drawing());
    ASSERT_FALSE(canvas->drawing()->figures().empty());

    // The boxes are drawn where they lie: their fill shows inside their
    // edge, beside their centred text, where the window shows the canvas.
    settle();
    const QImage shot = window->grab().toImage();
    const QRegion shown = canvas->visibleRegion().translated(canvas->mapTo(window, QPoint(0, 0)));
    int boxes = 0;
    for (const auto& figure : canvas->drawing()->figures()) {
        const auto* shape = dynamic_cast<const tavlocore::TXBaseShape*>(figure.get());
        if (!shape || figure->fillStyle() == 0 || shape->shapeShifterName() != QLatin1String("RoundedRect"))
            continue;
        const QRectF bounds = figure->bounds();
        const QPoint inside = canvas->mapTo(
            window, canvas->convertPointToWidget(QPointF(bounds.left() + 12, bounds.center().y())).toPoint());
        if (!shown.contains(inside))
            continue;
        ++boxes;
        EXPECT_EQ(shot.pixelColor(inside * shot.devicePixelRatio()), figure->fillColor())
            << figure->activeText().string().toStdString();
    }
    EXPECT_GE(boxes, 1) << "no box in view";

    // The launch's later alerts find a projects folder and ask nothing.
    advance(3);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
