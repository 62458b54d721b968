// A user joins two figures with a line from the Insert menu, makes a free
// line with nothing selected, shapes a line from its context menu, undoes,
// and copies a figure as a TIFF picture.
#include "CanvasJourneyFixture.h"

#include "tavlocore/figures/TXLineFigure.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLineF>
#include <QMenu>
#include <QtMath>

namespace tavlo::journeys {
namespace {

// Draws lines between figures and on the empty canvas by way of the main menu and context menus,
// and checks their points, style, selection and undo. Each test launches, opens a new project and
// sets the selection by clicking, because the selection decides what the Insert commands make and
// whether Copy As is enabled. newestLine() then finds the result as the last figure of the view.
class ConnectingLinesJourneyTest : public CanvasJourney {
protected:
    void clickOn(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                 Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view, Qt::LeftButton, modifiers, at(view, figure->bounds().center()));
        settle();
    }

    // Relies on new figures being added at the end of the list. Null when the canvas is empty or
    // the last figure is not a line, so callers assert the result.
    static std::shared_ptr<tavlocore::TXLineFigure> newestLine(const canvas::IdeaSpaceView* view)
    {
        const TXFigureList all = figures(view);
        return all.empty() ? nullptr : std::dynamic_pointer_cast<tavlocore::TXLineFigure>(all.back());
    }
};

TEST_F(ConnectingLinesJourneyTest, InsertLineJoinsTheTwoClickedFiguresAndUndoTakesItAway)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // The shapes lie well apart, with centres at (180, 150) and (500, 370), so each click hits
    // exactly one of them.
    const auto from = drawShape(view, QRectF(100, 100, 160, 100));
    const auto to = drawShape(view, QRectF(420, 320, 160, 100));
    ASSERT_TRUE(from && to);

    clickOn(view, from);
    // Shift adds to the selection. The order of the clicks matters: the line starts at the figure
    // selected first and ends at the second.
    clickOn(view, to, Qt::ShiftModifier);
    ASSERT_EQ(view->selectedFigures(), (TXFigureList{from, to}));
    ASSERT_TRUE(choose(QStringLiteral("createLine:")));

    const auto line = newestLine(view);
    ASSERT_TRUE(line);
    EXPECT_EQ(figures(view).size(), 3u);
    EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, from->uuid());
    // The end is asked for by lastEndpointIndex() and not as 1, so the check does not depend on
    // the number of points.
    EXPECT_EQ(line->snapInfoAtPointIndex(line->lastEndpointIndex()).figureUUID, to->uuid());
    // The ends sit at the centres, (180, 150) and (500, 370), not at the edges of the shapes.
    EXPECT_EQ(line->rotatedPointAtIndex(0), from->bounds().center());
    EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), to->bounds().center());
    EXPECT_EQ(line->lineType(), tavlocore::kTXLineTypeCurved);
    EXPECT_DOUBLE_EQ(line->penWidth(), 1.0);
    EXPECT_TRUE(line->headDecoration().isEmpty() && line->tailDecoration().isEmpty()) << "a plain line";
    // The new line replaces the two figures as the selection.
    EXPECT_EQ(view->selectedFigures(), TXFigureList{line});
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Line"));

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view), (TXFigureList{from, to}));
}

TEST_F(ConnectingLinesJourneyTest, WithNothingSelectedABidirectionalLineComesOutInView)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // A click on the bare canvas clears the selection, so there is no figure to join.
    click(view, QPointF(300, 300));
    ASSERT_TRUE(view->isNothingSelected());
    ASSERT_TRUE(choose(QStringLiteral("createBidirectionalLine:")));

    const auto line = newestLine(view);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->hasSnapInfoForAnyPoint());
    // The second point lies 100 to the right with a y smaller by 100, whatever the place chosen
    // for the line.
    EXPECT_EQ(line->rotatedPointAtIndex(1) - line->rotatedPointAtIndex(0), QPointF(100, -100));
    EXPECT_TRUE(view->visibleRect().contains(line->bounds()));
    EXPECT_EQ(line->lineType(), tavlocore::kTXLineTypeStraight);
    EXPECT_EQ(line->headDecoration(), QStringLiteral("TXWingedLineDecoration"));
    EXPECT_EQ(line->tailDecoration(), QStringLiteral("TXWingedLineDecoration"));
    EXPECT_TRUE(line->isHeadDecorationFilled() && line->isTailDecorationFilled());
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Line"));

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(figures(view).empty());
}

TEST_F(ConnectingLinesJourneyTest, TheLinesContextMenuAddsAndRemovesMidpointsAndBendsTheLine)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createLine:")));
    const auto line = newestLine(view);
    ASSERT_TRUE(line);
    // For a straight line of two points the centre of the bounds lies on the line: from (0, 100)
    // to (100, 0) it is (50, 50). The right click therefore hits the line and not the canvas.
    const QPointF middle = line->bounds().center();

    QMenu* onLine = rightClick(view, middle);
    ASSERT_TRUE(onLine);
    ASSERT_TRUE(chooseInMenu(onLine, "Insert Midpoint"));
    ASSERT_EQ(line->numberOfPoints(), 3);
    // Compared by distance: anything under 2 units from the clicked point counts as the same
    // place.
    EXPECT_LT(QLineF(line->rotatedPointAtIndex(1), middle).length(), 2.0) << "where the click was";

    // With three points the ends are 0 and 2, so index 1 is the new midpoint. It is read anew
    // before each click instead of using `middle`, which is only near it.
    onLine = rightClick(view, line->rotatedPointAtIndex(1));
    ASSERT_TRUE(onLine);
    ASSERT_TRUE(chooseInMenu(onLine, "Curved Line"));
    EXPECT_EQ(line->lineType(), tavlocore::kTXLineTypeCurved);

    onLine = rightClick(view, line->rotatedPointAtIndex(1));
    ASSERT_TRUE(onLine);
    ASSERT_TRUE(chooseInMenu(onLine, "Remove Midpoint"));
    EXPECT_EQ(line->numberOfPoints(), 2);
    // Undoes the removal alone: the count goes from 2 back to 3. Had the steps been joined, the
    // inserted midpoint would go too and leave 2.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(line->numberOfPoints(), 3) << "each change is a step of its own";
}

TEST_F(ConnectingLinesJourneyTest, CopyAsTIFFPutsATIFFPictureOfTheSelectionOnTheClipboard)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shape = drawShape(view, QRectF(100, 100, 160, 100));
    ASSERT_TRUE(shape);
    // The point lies outside the shape, which covers 100 to 260 by 100 to 200, so the click leaves
    // nothing selected.
    click(view, QPointF(600, 500));
    ASSERT_TRUE(view->isNothingSelected());
    EXPECT_FALSE(menuItem(QStringLiteral("copyAsTIFF:"))->isEnabled()) << "nothing to copy";
    clickOn(view, shape);
    ASSERT_TRUE(choose(QStringLiteral("copyAsTIFF:")));

    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(clipboard);
    // The list must match exactly, so no other picture format or text may go along.
    EXPECT_EQ(clipboard->formats(), QStringList{QStringLiteral("image/tiff")});
    QByteArray bytes = clipboard->data(QStringLiteral("image/tiff"));
    // The buffer reads from `bytes` without owning it, so `bytes` has to outlive both buffer and
    // reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Reading needs Qt's TIFF image plugin; without it the picture is null and errorString() says
    // why.
    QImageReader reader(&buffer, "tiff");
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    const QRectF painted = shape->drawingBounds();
    // One pixel for each unit of the drawing bounds, with fractions rounded up so that no edge is
    // cut: 161.5 would give 162.
    EXPECT_EQ(picture.size(), QSize(qCeil(painted.width()), qCeil(painted.height())));
}

} // namespace
} // namespace tavlo::journeys
