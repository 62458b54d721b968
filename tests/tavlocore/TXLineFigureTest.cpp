/*
 * Checks lines as lists of points: editing and scaling the points, attaching the ends to other
 * figures, measuring positions along the line and choosing decorations for its ends. The
 * attachment test runs its changes as steps of a DrawingFixture, so undo can be tested with them,
 * while the others use a line on its own or TXLineDecoration's lookups. Expected coordinates are
 * exact and follow from the small figures set up in each test.
 */
#include "FigureTestContext.h"

#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

TEST(TXLineFigure, PointEditing)
{
    auto line = TXLineFigure::create();
    line->setBoundsWithStartPointOppositePoint(QPointF(0, 0), QPointF(100, 0));
    EXPECT_EQ(line->numberOfPoints(), 2);
    line->insertMidpointAtRotatedPoint(QPointF());
    EXPECT_EQ(line->rotatedPointAtIndex(1), QPointF(50, 0)) << "the zero point asks for the middle";
    // The new point goes between the neighbors it lies nearest to: (80, 3) falls between (50, 0)
    // and (100, 0) and so becomes index 2.
    line->insertMidpointAtRotatedPoint(QPointF(80, 3));
    EXPECT_EQ(line->points(), (QVector<QPointF>{QPointF(0, 0), QPointF(50, 0), QPointF(80, 3), QPointF(100, 0)}));
    // (79, 4) is about 1.4 away from (80, 3) and so within 3, while (60, 40) is near no point and
    // gives kNotFound.
    EXPECT_EQ(line->indexOfPointNearRotatedPointWithinDistance(QPointF(79, 4), 3), 2);
    EXPECT_EQ(line->indexOfPointNearRotatedPointWithinDistance(QPointF(60, 40), 3), TXLineFigure::kNotFound);
    line->removeMidpointAtIndex(0);
    line->removeMidpointAtIndex(3);
    EXPECT_EQ(line->numberOfPoints(), 4) << "end points are not midpoints";
    line->removeMidpointAtIndex(1);
    // Removing (50, 0) left three points. The appended point becomes the new end at index 3 and
    // turns the old end (100, 0) into a midpoint, which is why removeAllMidpoints takes it away
    // next.
    line->appendEndPointAtRotatedPoint(QPointF(100, 50));
    EXPECT_EQ(line->lastEndpointIndex(), 3);
    line->removeAllMidpoints();
    EXPECT_EQ(line->points(), (QVector<QPointF>{QPointF(0, 0), QPointF(100, 50)}));
    EXPECT_EQ(line->bounds(), QRectF(0, 0, 100, 50));
    line->setPoints({QPointF(1, 1)});
    EXPECT_EQ(line->numberOfPoints(), 2) << "a line keeps two points";
    // An index past the end gives the zero point and does not fail.
    EXPECT_EQ(line->rotatedPointAtIndex(7), QPointF());
}

TEST(TXLineFigure, ResizingMapsThePoints)
{
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(0, 0), QPointF(10, 20), QPointF(20, 10)});
    // The points span a box of 20 by 20 at the origin. The new box is 40 by 40 at (100, 100), so
    // each coordinate is doubled and moved by 100: (10, 20) becomes (120, 140).
    line->setBounds(QRectF(100, 100, 40, 40));
    EXPECT_EQ(line->points(), (QVector<QPointF>{QPointF(100, 100), QPointF(120, 140), QPointF(140, 120)}));
    line->moveByDeltaXDeltaY(-100, 0);
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(0, 100));
    line->setRotationAngleInDegrees(45);
    EXPECT_EQ(line->rotationAngleInDegrees(), 0.0) << "lines do not rotate";
}

// An attached end is recomputed from its figure, and the way it is attached decides the place: the
// center, the closest connection point, a given connection point or a fixed position. Five steps
// are recorded and then undone from the last one backward.
TEST(TXLineFigure, EndsFollowTheirFigures)
{
    DrawingFixture fixture;
    auto a = TXTextFigure::create();
    a->setBounds(QRectF(0, 0, 20, 20));
    auto b = TXTextFigure::create();
    b->setBounds(QRectF(200, 0, 20, 20));
    fixture.add(a);
    fixture.add(b);
    auto line = fixture.add(TXLineFigure::create());
    fixture.context->step([&] {
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, a);
        line->setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(line->lastEndpointIndex(), b);
    });
    EXPECT_TRUE(line->hasSnapInfoForAnyPoint());
    EXPECT_TRUE(line->hasSnapFigureForPointIndex(0));
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(10, 10));
    EXPECT_EQ(line->rotatedPointAtIndex(1), QPointF(200, 10)) << "b's left middle faces a";

    fixture.context->step([&] {
        // Move and update share one step, so a single undo takes back both and the line does not
        // stay behind at the old place.
        b->moveByDeltaXDeltaY(0, 300);
        line->updateSnapPoints();
    });
    // b now lies at (200, 300). From a's center at (10, 10) its top middle is about 352 away and
    // its left middle about 355, so the top wins.
    EXPECT_EQ(line->rotatedPointAtIndex(1), QPointF(210, 300)) << "now b's top middle";

    fixture.context->step([&] { line->setSnapInfoAtPointIndexToSpecificConnectionPointOnFigureAtConnectionPointIndex(0, a, 2); });
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(10, 20));
    fixture.context->step([&] { line->setSnapInfoAtPointIndexToPositionOnFigureWithPoint(0, a, QPointF(5, 15)); });
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(5, 15));

    fixture.context->step([&] { fixture.layer->removeFigure(b); });
    EXPECT_FALSE(line->hasSnapFigureForPointIndex(1));
    EXPECT_TRUE(line->hasSnapInfoForAnyPoint()) << "the attachment stays for an undo";

    // Takes back the removal of b, the fixed position and the given connection point, in that
    // order, which brings back the center attachment of the first step.
    fixture.context->undo.undo();
    fixture.context->undo.undo();
    fixture.context->undo.undo();
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(10, 10));
    EXPECT_EQ(line->snapInfoAtPointIndex(0).mode, kTXLineSnapCenter);
    // The fourth undo takes back the move of b together with the update of the line.
    fixture.context->undo.undo();
    EXPECT_EQ(line->rotatedPointAtIndex(1), QPointF(200, 10));
}

TEST(TXLineFigure, PositionsAlongTheLine)
{
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(0, 0), QPointF(30, 0), QPointF(30, 10)});
    // Positions are shares of the whole length, here 30 + 10 = 40. Half of it is 20, still on the
    // first segment.
    EXPECT_EQ(line->pointAtRelativePosition(QPointF(0.5, 0)), QPointF(20, 0));
    EXPECT_EQ(line->pointAtRelativePosition(QPointF(1, 0)), QPointF(30, 10));
    // The nearest place on the line to (35, 5) is (30, 5), which is 35 along it, and 35 / 40 =
    // 0.875.
    EXPECT_DOUBLE_EQ(line->appropriateRelativePositionOnFigureForNearbyPoint(QPointF(35, 5)).x(), 0.875);
    line->setHeadDecoration(QStringLiteral("TXNoSuchDecoration"));
    EXPECT_TRUE(line->headDecoration().isEmpty());
    line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
    line->setTailDecorationFilled(true);
    // The fill flags change ends along with the names, even where an end has no decoration: the
    // head ends up filled but without a name.
    line->swapHeadTailDecorations();
    EXPECT_EQ(line->tailDecoration(), QStringLiteral("TXArrowLineDecoration"));
    EXPECT_TRUE(line->headDecoration().isEmpty());
    EXPECT_TRUE(line->isHeadDecorationFilled());
    EXPECT_FALSE(line->isTailDecorationFilled());
    EXPECT_GT(line->realizedBounds().width(), line->bounds().width());
}

// Names are matched exactly and without the class prefix and suffix, so a different case or a full
// class name counts as unknown. Unknown and empty names give the winged decoration.
TEST(TXLineFigure, DecorationNamesNameTheirDecorationsAndOthersTheDefault)
{
    const struct {
        const char* name;
        const char* decoration;
    } cases[] = {
        {"Winged", "TXWingedLineDecoration"},
        {"CrowsFeetCircle", "TXCrowsFeetCircleLineDecoration"},
        {"Arrow", "TXArrowLineDecoration"},
        {"arrow", "TXWingedLineDecoration"},
        {"TXArrowLineDecoration", "TXWingedLineDecoration"},
        {"", "TXWingedLineDecoration"},
        {"Bogus", "TXWingedLineDecoration"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TXLineDecoration::decorationForName(QString::fromLatin1(c.name)), QString::fromLatin1(c.decoration))
            << c.name;
}

TEST(TXLineFigure, EveryDecorationHasItsOwnDescriptionAndNoDecorationNone)
{
    // Collects the descriptions already met, so two decorations sharing one are caught along with
    // an empty one.
    QStringList seen;
    for (const QString& name : TXLineDecoration::decorationClassNames()) {
        const QString description = TXLineDecoration::description(name);
        EXPECT_FALSE(description.isEmpty()) << name.toStdString();
        EXPECT_FALSE(seen.contains(description)) << name.toStdString();
        seen << description;
    }
    EXPECT_EQ(TXLineDecoration::description(QStringLiteral("TXArrowLineDecoration")), QStringLiteral("Arrow"));
    EXPECT_TRUE(TXLineDecoration::description(QString()).isEmpty());
    EXPECT_TRUE(TXLineDecoration::description(QStringLiteral("TXBogusLineDecoration")).isEmpty());
}
