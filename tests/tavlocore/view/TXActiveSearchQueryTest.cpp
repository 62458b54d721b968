// The project's active search dims, in every view of its drawings, the
// figures the query misses.
#include "tavlocore/PackageTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/view/TXViewRenderer.h"

#include "platform/NotificationCenter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// The squares are 60 wide and run from y 20 to 80, so x 20 and x 120 give two that do not touch,
// with centres at (50, 50) and (150, 50), the pixels sampled below.
std::shared_ptr<TXBaseShape> redSquare(double x)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(x, 20, 60, 60));
    shape->setFillStyle(kTXFillStyleSolid);
    shape->setFillColor(QColor(220, 30, 30));
    return shape;
}

QImage render(const TXViewRenderer& renderer)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    TXViewRenderer::Options options;
    // Grid lines crossing a sampled pixel would upset the colour comparisons.
    options.drawGrid = false;
    renderer.drawDrawing(painter, QRectF(0, 0, 200, 100), options);
    return image;
}

} // namespace

TEST(TXActiveSearchQueryTest, FiguresTheSearchMissesAreDrawnDimmed)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(packagetest::packagePath(QStringLiteral("Dim")), {}, &error);
    ASSERT_TRUE(project) << error.localizedDescription.toStdString();
    auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Board"), nullptr, -1);
    auto found = redSquare(20);
    auto missed = redSquare(120);
    drawing->topLayer()->addFigure(found);
    drawing->topLayer()->addFigure(missed);
    found->setRating(4);

    TXViewRenderer renderer;
    renderer.setDrawing(drawing);
    int changes = 0;
    // The address of the counter is the observer's key, and removeObserver gets the same address
    // at the end.
    project->notificationCenter()->addObserver(&changes, kTXProjectActiveSearchQueryChanged, project.get(),
                                               [&](const platform::Notification&) { ++changes; });
    const QImage before = render(renderer);
    auto query = TXQuery::queryProject(project);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("rating>=4")));
    project->setActiveSearchQuery(query);
    // Setting the query that is already active must not notify again, so the count stays at 1.
    project->setActiveSearchQuery(query);
    EXPECT_EQ(changes, 1);
    const QImage during = render(renderer);
    EXPECT_EQ(during.pixelColor(50, 50), before.pixelColor(50, 50));
    const QColor dimmed = during.pixelColor(150, 50);
    // The fill's green is 30 and the white background's is 255, so a result above 150 needs the
    // fill blended in at less than about 47 percent.
    EXPECT_GT(dimmed.green(), 150) << "a missed figure lets the background through";
    // Red still leads, so the figure is faded and not left out.
    EXPECT_GT(dimmed.red(), dimmed.green());

    project->setActiveSearchQuery(nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(render(renderer).pixelColor(150, 50), before.pixelColor(150, 50));
    // The callback refers to a local variable, so it has to be gone before the test returns.
    project->notificationCenter()->removeObserver(&changes);
    project->close();
}
