// A large board seen from far out and close up: the user zooms out with
// the View menu and its keys, pans with the scroll bar, zooms in and edits a
// figure's text; what the window shows is at every step what a paint from
// nothing shows, and the edit is on screen at once.
#include "CanvasJourneyFixture.h"

#include "controls/HVZoomScrollView.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/view/TXTileCache.h"

#include <QScrollBar>

#include <algorithm>
#include <string>

namespace tavlo::journeys {
namespace {

constexpr int kSide = 40;
constexpr double kColumnPitch = 160;
constexpr double kRowPitch = 80;

class LargeBoardZoomJourneyTest : public CanvasJourney {
protected:
    // 1,600 text figures in a grid, each joined to the one before by a line.
    std::vector<std::shared_ptr<tavlocore::TXTextFigure>> fillBoard(canvas::IdeaSpaceView* view)
    {
        std::vector<std::shared_ptr<tavlocore::TXTextFigure>> texts;
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        view->drawing()->setSize(QSizeF(kSide * kColumnPitch, kSide * kRowPitch));
        TXFigureList made;
        for (int index = 0; index < kSide * kSide; ++index) {
            auto text = tavlocore::TXTextFigure::create();
            text->setupWithDefaultStyle();
            text->setBounds(QRectF((index % kSide) * kColumnPitch + 30, (index / kSide) * kRowPitch + 25, 100, 30));
            text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Idea %1").arg(index)));
            if (!texts.empty()) {
                auto line = tavlocore::TXLineFigure::create();
                const QRectF from = texts.back()->bounds();
                line->setPoints({QPointF(from.right(), from.center().y()),
                                 QPointF(text->bounds().left(), text->bounds().center().y())});
                line->setPenWidth(1);
                made.push_back(line);
            }
            made.push_back(text);
            texts.push_back(text);
        }
        view->activeLayer()->addFigures(made);
        undo->enableUndoRegistration();
        settle();
        return texts;
    }

    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(frontController()->window(), key, modifiers);
        settle();
    }

    static QImage screen(canvas::IdeaSpaceView* view)
    {
        return view->enclosingScrollView()->viewport()->grab().toImage();
    }

    // The window as a paint that keeps nothing would show it.
    static QImage freshScreen(canvas::IdeaSpaceView* view)
    {
        view->invalidateDrawingTiles();
        return screen(view);
    }

    // Whether two screens show the same: equal but for the smoothed edge
    // pixels of lines far longer than what is painted, which the painter
    // cuts to the painted area first, so that their edges come out a shade
    // apart from one area to another. Says where they differ otherwise.
    // `rounding` more shades apart are the same too: a board rendered in
    // bands smooths the edges along them a shade or two apart from one
    // rendered in one pass.
    static testing::AssertionResult sameScreens(const QImage& a, const QImage& b, int rounding = 0)
    {
        if (a.size() != b.size())
            return testing::AssertionFailure() << "sizes differ";
        int apart = 0;
        int largest = 0;
        QRect differs;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                if (p == q)
                    continue;
                const int shade = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                            std::abs(qBlue(p) - qBlue(q))});
                if (shade <= rounding)
                    continue;
                largest = std::max(largest, shade);
                ++apart;
                differs |= QRect(x, y, 1, 1);
            }
        }
        if (largest <= 40 && apart * 200 <= a.width() * a.height())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << apart << " pixels up to " << largest << " apart in " << differs.x() << ","
                                           << differs.y() << " " << differs.width() << "x" << differs.height();
    }

    // Lets the frames come that a board rendered over several asks for.
    void settleUntilWhole(canvas::IdeaSpaceView* view)
    {
        for (int frame = 0; frame < 2000 && !view->isRenderingComplete(); ++frame)
            settle();
    }

    // Pixels that are not the board's ground.
    static int markedPixels(const QImage& image, const QColor& ground)
    {
        int marked = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                marked += image.pixelColor(x, y) != ground ? 1 : 0;
        }
        return marked;
    }
};

TEST_F(LargeBoardZoomJourneyTest, ZoomOutPanAndEditAfterZoomingIn)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    frontController()->window()->resize(1200, 800);
    settle();
    const auto texts = fillBoard(view);
    controls::HVZoomScrollView* zoom = view->enclosingScrollView();
    ASSERT_TRUE(zoom);
    const QColor ground = view->drawing()->fillColor();

    // View › Zoom to Fit: the whole board in sight, every figure a mark.
    ASSERT_TRUE(choose(QStringLiteral("zoomToFit:")));
    EXPECT_LT(zoom->magnification(), 0.25);
    const QImage far = screen(view);
    EXPECT_GT(markedPixels(far, ground), 2000) << "the figures show from far out";
    EXPECT_TRUE(sameScreens(far, freshScreen(view)));

    // Its key zooms back in step by step; each step shows what a fresh paint shows.
    typeKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom->magnification(), 1.0);
    typeKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(zoom->magnification(), 1.0);
    EXPECT_TRUE(sameScreens(screen(view), freshScreen(view)));
    typeKey(Qt::Key_9, Qt::ControlModifier);
    EXPECT_LT(zoom->magnification(), 0.25);
    EXPECT_TRUE(sameScreens(screen(view), freshScreen(view)));

    // At 100 % the scroll bar pans; only what comes into sight is rendered.
    typeKey(Qt::Key_0, Qt::ControlModifier);
    screen(view);
    const int rendered = view->drawingTiles().renderCount();
    const QRectF before = view->visibleRect();
    // Three clicks on the scroll bar's arrow.
    for (int click = 0; click < 3; ++click)
        zoom->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    EXPECT_GT(view->visibleRect().top(), before.top()) << "the scroll bar scrolled down";
    const QImage panned = screen(view);
    EXPECT_LE(view->drawingTiles().renderCount() - rendered, 2) << "what came into sight, not all again";
    const QImage pannedFresh = freshScreen(view);
    EXPECT_TRUE(sameScreens(panned, pannedFresh));

    // Zoomed in, a double-click edits a figure's text; Escape ends it and
    // the window shows the new text.
    typeKey(Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_GT(zoom->magnification(), 1.0);
    const auto figure = texts[kSide + 1];
    view->scrollRectToVisible(figure->bounds().adjusted(-40, -40, 40, 40));
    settle();
    const QImage unedited = screen(view);
    doubleClick(view, figure->bounds().center());
    ASSERT_TRUE(view->isFigureEditing());
    QTest::keyClick(view->figureEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Changed WWWW"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("Changed WWWW"));
    view->clearSelection();
    settle();
    const QImage edited = screen(view);
    // The figure's own area shows the new text.
    const QRect shown = view->convertRectToWidget(figure->bounds())
                            .translated(-view->convertRectToWidget(view->visibleRect()).topLeft())
                            .toAlignedRect()
                            .intersected(edited.rect());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(sameScreens(edited.copy(shown), unedited.copy(shown)));
    const QImage fresh = freshScreen(view);
    EXPECT_TRUE(sameScreens(edited, fresh));
}

// A board too large to render in one frame: zooming out to fit and back in
// shows the board at once, a part of it rendered and a stand-in for the
// rest, then frames follow by themselves until the window shows what a
// paint of everything shows; the menus answer in between.
TEST_F(LargeBoardZoomJourneyTest, ZoomToFitOnABoardRenderedOverSeveralFrames)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    frontController()->window()->resize(1200, 800);
    settle();
    // This board counts as large, and each frame renders one band.
    view->setProgressiveRenderingFigureCount(1000);
    view->setFrameRenderBudget(0);
    fillBoard(view);
    settleUntilWhole(view);
    controls::HVZoomScrollView* zoom = view->enclosingScrollView();
    ASSERT_TRUE(zoom);
    const QColor ground = view->drawing()->fillColor();

    ASSERT_TRUE(choose(QStringLiteral("zoomToFit:")));
    EXPECT_LT(zoom->magnification(), 0.25);
    const QImage firstFrame = screen(view);
    EXPECT_FALSE(view->isRenderingComplete()) << "one band a frame";
    EXPECT_GT(markedPixels(firstFrame, ground), 0) << "the stand-in and the first band show";
    settleUntilWhole(view);
    ASSERT_TRUE(view->isRenderingComplete());
    const QImage far = screen(view);
    EXPECT_GT(markedPixels(far, ground), 2000) << "the figures show from far out";
    view->invalidateDrawingTiles();
    view->finishRendering();
    EXPECT_TRUE(sameScreens(far, screen(view), 2));

    // Zoom in and out by keys before the picture is whole: each ends whole.
    typeKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom->magnification(), 1.0);
    typeKey(Qt::Key_9, Qt::ControlModifier);
    EXPECT_LT(zoom->magnification(), 0.25);
    settleUntilWhole(view);
    ASSERT_TRUE(view->isRenderingComplete());
    const QImage again = screen(view);
    view->invalidateDrawingTiles();
    view->finishRendering();
    EXPECT_TRUE(sameScreens(again, screen(view), 2));
}

} // namespace
} // namespace tavlo::journeys
