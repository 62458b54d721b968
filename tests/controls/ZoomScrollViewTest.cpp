/*
 * Checks which scale a zooming scroll view settles on and which part of the document it then
 * shows. A request is an ordinary factor or a special value for fitting; the view keeps it apart
 * from the scale in use, so a fit can be worked out again when the window or document changes
 * size. The content view expresses the visible part as bounds in document units. The fixture
 * supplies a shown window of 400 x 300, and settle() lets pending layout and scroll bar changes
 * happen before they are measured.
 */
#include "controls/HVClipView.h"
#include "controls/HVZoomScrollView.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

using controls::ClipView;
using controls::HVClipView;
using controls::HVZoomScrollView;

namespace {

// A window whose only content is the scroll view, so resizing the window
// resizes the visible area.
class ZoomScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        scrollView = new HVZoomScrollView;
        // With no margins and no frame the viewport fills the window, 400 x 300 while no scroll
        // bar shows; the expected ratios are built on that.
        scrollView->setFrameShape(QFrame::NoFrame);
        layout->addWidget(scrollView);
        window->setGeometry(100, 100, 400, 300);
        window->show();
        settle();
        // Keep the zoom centred on the visible area unless a test moves it.
        QCursor::setPos(0, 0);
    }

    void showDocument(QSizeF size)
    {
        document = new QWidget;
        scrollView->setDocumentView(document, size);
        settle();
    }

    // Scroll bars come and go on a later turn of the event loop.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    HVZoomScrollView* scrollView = nullptr;
    QWidget* document = nullptr;
};

TEST_F(ZoomScrollViewTest, ZoomToFitTakesTheSmallerRatioAndRefitsAfterResize)
{
    showDocument(QSizeF(800, 900));
    scrollView->zoomToFit();
    settle();
    EXPECT_TRUE(scrollView->isZoomToFit());
    // 400 / 800 = 0.5 and 300 / 900 = 1/3; the smaller one shows the whole document, so neither
    // scroll bar has room to move.
    EXPECT_NEAR(scrollView->scaleFactor(), 1.0 / 3.0, 1e-9);
    EXPECT_EQ(scrollView->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scrollView->horizontalScrollBar()->maximum(), 0);

    window->resize(400, 600);
    settle();
    // Now the width limits: 400 / 800 = 0.5 against 600 / 900 = 0.67. The request is still the 0.0
    // that means fit, not the computed scale.
    EXPECT_NEAR(scrollView->scaleFactor(), 0.5, 1e-9);
    EXPECT_EQ(scrollView->requestedScaleFactor(), 0.0);
}

TEST_F(ZoomScrollViewTest, ZoomToWidthFitsTheWidthAndScrollsVertically)
{
    showDocument(QSizeF(800, 900));
    scrollView->zoomToWidth();
    settle();
    EXPECT_TRUE(scrollView->isZoomToWidth());
    // The vertical scroll bar takes its share of the width.
    const double expected = scrollView->viewport()->width() / 800.0;
    EXPECT_NEAR(scrollView->scaleFactor(), expected, 1e-9);
    EXPECT_GT(scrollView->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scrollView->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ZoomScrollViewTest, AnOrdinaryFactorStaysWhenTheWindowIsResized)
{
    showDocument(QSizeF(800, 900));
    scrollView->setScaleFactor(1.5);
    settle();
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 1.5);
    window->resize(700, 500);
    settle();
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 1.5);
    EXPECT_DOUBLE_EQ(scrollView->requestedScaleFactor(), 1.5);
    EXPECT_FALSE(scrollView->isZoomToFit());
}

TEST_F(ZoomScrollViewTest, DocumentResizeRefitsAFitRequest)
{
    showDocument(QSizeF(800, 900));
    scrollView->zoomToFit();
    settle();
    scrollView->setDocumentFrameSize(QSizeF(1600, 600));
    settle();
    // The width is the tighter side after the change: 400 / 1600 = 0.25 against 300 / 600 = 0.5.
    EXPECT_NEAR(scrollView->scaleFactor(), 0.25, 1e-9);
}

TEST_F(ZoomScrollViewTest, TheSameRequestDoesNothingUnlessForced)
{
    showDocument(QSizeF(800, 900));
    scrollView->setScaleFactor(2.0);
    settle();
    // Another zoom, then the stored request is put back without zooming.
    scrollView->setRequestedScaleFactor(0.5);
    // This equals the stored request, so the call does not zoom and the scale stays at 2.0; the
    // force flag below gets past that comparison.
    scrollView->setScaleFactor(0.5);
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 2.0);
    scrollView->setScaleFactorForce(0.5, true);
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 0.5);
}

TEST_F(ZoomScrollViewTest, MagnificationIsClampedToItsLimits)
{
    showDocument(QSizeF(800, 900));
    scrollView->setScaleFactor(20.0);
    // The limits start at 0.1 and 8.0, so 20.0 and 0.01 land on the nearest limit. After the lower
    // limit is moved to 0.05, that value is taken as it is.
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 8.0);
    scrollView->setScaleFactor(0.01);
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 0.1);
    scrollView->setMinMagnification(0.05);
    scrollView->setScaleFactor(0.05);
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 0.05);
}

TEST_F(ZoomScrollViewTest, TheDocumentViewIsLaidOutMagnified)
{
    showDocument(QSizeF(800, 900));
    scrollView->setScaleFactor(0.5);
    settle();
    EXPECT_EQ(document->size(), QSize(400, 450));
}

// A plain TEST, because the fixture would put the view in a window. Both the scale and the stored
// request keep their initial 1.0, so nothing is saved up for later.
TEST(ZoomScrollViewWindowTest, RequestsOutsideAWindowAreDropped)
{
    HVZoomScrollView scrollView;
    scrollView.setDocumentView(new QWidget, QSizeF(800, 900));
    EXPECT_FALSE(scrollView.isInWindow());
    scrollView.setScaleFactor(2.0);
    scrollView.zoomToFit();
    EXPECT_DOUBLE_EQ(scrollView.scaleFactor(), 1.0);
    EXPECT_DOUBLE_EQ(scrollView.requestedScaleFactor(), 1.0);
}

TEST_F(ZoomScrollViewTest, RequestsForATextViewAreDropped)
{
    scrollView->setDocumentView(new QTextEdit, QSizeF(800, 900));
    scrollView->setScaleFactor(2.0);
    EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 1.0);
    EXPECT_DOUBLE_EQ(scrollView->requestedScaleFactor(), 1.0);
}

TEST_F(ZoomScrollViewTest, SentinelsAreRecognisedOnlyExactly)
{
    showDocument(QSizeF(800, 900));
    const struct {
        double factor;
        bool fit, width, actual;
    } cases[] = {
        {0.0, true, false, false},   {0.001, false, true, false}, {1.0, false, false, true},
        {0.0011, false, false, false}, {1.0001, false, false, false},
    };
    for (const auto& c : cases) {
        // Setting only the request does not zoom, so the special values can be tried on their own.
        // The last two cases lie close to one and must still count as ordinary factors.
        scrollView->setRequestedScaleFactor(c.factor);
        EXPECT_EQ(scrollView->isZoomToFit(), c.fit) << c.factor;
        EXPECT_EQ(scrollView->isZoomToWidth(), c.width) << c.factor;
        EXPECT_EQ(scrollView->isActualSize(), c.actual) << c.factor;
    }
}

// The zoom keeps one document point where it is on screen: the one under
// the cursor when "Zoom At Cursor" is on (the default) and the cursor is over
// the visible document, else the middle of the visible area.
TEST_F(ZoomScrollViewTest, ZoomKeepsTheCursorPointOrTheMiddleInPlace)
{
    // At both scales the document is larger than the view in each direction, so the bounds can
    // move to hold the point.
    showDocument(QSizeF(1000, 1000));
    ClipView* clip = scrollView->contentView();
    const QPointF middle(std::floor(clip->width() / 2.0), std::floor(clip->height() / 2.0));
    const QPointF underCursor(100, 100);
    const struct {
        const char* name;
        bool cursorOverView;
        QVariant zoomAtCursor;
        QPointF fixedPoint;
    } cases[] = {
        {"cursor over the view, key absent", true, QVariant(), underCursor},
        {"cursor over the view, key YES", true, true, underCursor},
        {"cursor elsewhere", false, QVariant(), middle},
        {"key NO", true, false, middle},
    };
    for (const auto& c : cases) {
        platform::UserDefaults::standardUserDefaults().setObjectForKey(c.zoomAtCursor, QStringLiteral("Zoom At Cursor"));
        // Each case starts at scale 1 and origin 0, where view and document coordinates agree.
        // After doubling, the point under the cursor stays at 100 only if the origin moves to 50:
        // (100 - 50) * 2 = 100.
        scrollView->setScaleFactor(1.0);
        clip->setBoundsOrigin(QPointF(0, 0));
        QCursor::setPos(c.cursorOverView ? clip->mapToGlobal(underCursor.toPoint()) : QPoint(0, 0));
        scrollView->setScaleFactor(2.0);
        EXPECT_EQ(clip->convertPointFromDocument(c.fixedPoint), c.fixedPoint) << c.name;
        EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), 2.0) << c.name;
    }
}

// A small document in a centring clip view sits in the middle; without
// centring it sits at the origin.
TEST_F(ZoomScrollViewTest, ClipViewCentresASmallDocumentOnlyWhenEnabled)
{
    auto* clip = new HVClipView;
    scrollView->setContentView(clip);
    showDocument(QSizeF(100, 50));
    EXPECT_EQ(clip->bounds().topLeft(), QPointF(0, 0));
    EXPECT_EQ(document->pos(), QPoint(0, 0));

    clip->setCenteringEnabled(true);
    clip->viewBoundsChanged({});
    // The origin goes negative to leave space before the document: (400 - 100) / 2 = 150 and (300
    // - 50) / 2 = 125. The document's position is the same distance with the sign turned.
    EXPECT_EQ(clip->bounds().topLeft(), QPointF(-150, -125));
    EXPECT_EQ(document->pos(), QPoint(150, 125));
}

TEST_F(ZoomScrollViewTest, CentringAppliesOnlyInTheDimensionThatFits)
{
    auto* clip = new HVClipView;
    clip->setCenteringEnabled(true);
    scrollView->setContentView(clip);
    showDocument(QSizeF(1000, 51));
    // Wider than the view: scrolls normally there; the height is centred.
    EXPECT_EQ(clip->bounds().left(), 0.0);
    // The odd document height can leave a half to round, and floor() goes down: at a view height
    // of 300, (300 - 51) * -0.5 = -124.5 becomes -125.
    EXPECT_EQ(clip->bounds().top(), std::floor((clip->height() - 51) * -0.5));
    clip->setBoundsOrigin(QPointF(200, 0));
    EXPECT_EQ(clip->bounds().left(), 200.0);
}

TEST_F(ZoomScrollViewTest, ZoomToFitCentresTheDocumentInACentringClipView)
{
    auto* clip = new HVClipView;
    clip->setCenteringEnabled(true);
    scrollView->setContentView(clip);
    showDocument(QSizeF(800, 900));
    scrollView->zoomToFit();
    settle();
    // 800 x 900 at 1/3 is about 267 x 300 in 400 x 300.
    EXPECT_NEAR(document->x(), (400 - 800 / 3.0) / 2, 1.0);
    // The height is the limiting side and fills the view, so no offset is left there.
    EXPECT_EQ(document->y(), 0);
}

TEST_F(ZoomScrollViewTest, ScrollBarsMoveTheBounds)
{
    showDocument(QSizeF(2000, 2000));
    scrollView->setScaleFactor(2.0);
    settle();
    scrollView->horizontalScrollBar()->setValue(600);
    // Scroll bars count scaled pixels and bounds count document units, so 600 at scale 2 is 300,
    // while the document widget moves left by the full 600.
    EXPECT_DOUBLE_EQ(scrollView->contentView()->bounds().left(), 300.0);
    EXPECT_EQ(document->x(), -600);
}

// Going back from a fit to the very factor it replaced must bring back the same visible rectangle;
// the case with a different factor must end up elsewhere.
TEST_F(ZoomScrollViewTest, LeavingAFitForTheFactorItReplacedShowsThePlaceAgain)
{
    const struct {
        const char* request;
        double fit;
        double after;
        bool samePlace;
    } cases[] = {
        {"fit, then the factor before", HVZoomScrollView::zoomToFitScaleFactor(), 1.5, true},
        {"width, then the factor before", HVZoomScrollView::zoomToWidthScaleFactor(), 1.5, true},
        {"fit, then another factor", HVZoomScrollView::zoomToFitScaleFactor(), 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        showDocument(QSizeF(2000, 1500));
        scrollView->setScaleFactor(1.5);
        settle();
        // The right edge at half height is a place that a fresh zoom around the middle would not
        // return to by itself.
        scrollView->horizontalScrollBar()->setValue(scrollView->horizontalScrollBar()->maximum());
        scrollView->verticalScrollBar()->setValue(scrollView->verticalScrollBar()->maximum() / 2);
        settle();
        const QRectF place = scrollView->contentView()->bounds();

        scrollView->setScaleFactor(c.fit);
        settle();
        scrollView->setScaleFactor(c.after);
        settle();
        EXPECT_DOUBLE_EQ(scrollView->scaleFactor(), c.after);
        if (c.samePlace)
            EXPECT_EQ(scrollView->contentView()->bounds(), place);
        else
            EXPECT_NE(scrollView->contentView()->bounds().topLeft(), place.topLeft());
        scrollView->setScaleFactor(1.0);
        settle();
        // The next case shows a document of its own.
        scrollView->setDocumentView(nullptr, QSizeF());
        // The scroll view no longer holds the document at this point, so the test deletes it
        // itself.
        delete document;
    }
}

} // namespace
