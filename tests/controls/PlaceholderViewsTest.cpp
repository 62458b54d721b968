/*
 * Checks three drawn views mostly by rendering them into images and reading single pixels, with
 * positions worked out from the view sizes. Where a redraw itself matters, an event filter counts
 * paint events, and pending events are processed before and after the change so that just its
 * paint is counted. The overlay tests share a parent window with a button beneath, to see both the
 * dimming and the clicks that pass through.
 */
#include "controls/BrowserMiniBarView.h"
#include "controls/IdeaSpaceOverlayView.h"
#include "controls/SubContentPlaceholderView.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using controls::BrowserMiniBarView;
using controls::IdeaSpaceOverlayView;
using controls::SubContentPlaceholderView;

namespace {

QImage solidImage(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The image starts transparent and the window background is left out by passing just DrawChildren.
// What the view does not paint keeps alpha 0, which the overlay test depends on.
QImage render(QWidget& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// True when a pixel in row y is darker than lightness 200 of 255. QColor built from a pixel value
// ignores alpha, so an unpainted transparent pixel would count as black; use it on views that fill
// their background.
bool rowHasInk(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)).lightness() < 200)
            return true;
    return false;
}

TEST(PlaceholderViewTest, CentresTheImageAtAThirdOfTheHeightWithTheMessageBelow)
{
    SubContentPlaceholderView view;
    view.resize(300, 300);
    view.setDisplayImage(solidImage(QSize(40, 20), Qt::blue));
    view.setDisplayMessage(QStringLiteral("No figures"));
    // The image's centre lies at a third of the height: 300 / 3 = 100, less half of 20, gives top
    // 90. Across, (300 - 40) / 2 = 130.
    EXPECT_EQ(view.imageRect(view.size()), QRectF(130, 90, 40, 20));
    const QRectF message = view.messageRect(view.size());
    // The message starts where the image ends, 90 + 20 = 110.
    EXPECT_DOUBLE_EQ(message.top(), 110.0);
    EXPECT_NEAR(message.center().x(), 150.0, 0.01);

    const QImage image = render(view);
    EXPECT_EQ(image.pixel(150, 100), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(5, 5), QColor::fromRgbF(0.97, 0.97, 0.97).rgb());
    bool ink = false;
    // The blue image is itself dark enough to count as ink, so the search starts below its last
    // row, 109.
    for (int y = 111; y < message.bottom(); ++y)
        ink = ink || rowHasInk(image, y);
    EXPECT_TRUE(ink);
}

TEST(PlaceholderViewTest, AnEmptyMessageDrawsOnlyTheImageAndNoImageStartsTheMessageAtAThird)
{
    SubContentPlaceholderView view;
    view.resize(300, 300);
    view.setDisplayImage(solidImage(QSize(40, 20), Qt::blue));
    // A null text and one of nothing but white space both count as no message: the rectangle is
    // null and no row below the image has ink.
    for (const QString& message : {QString(), QStringLiteral("  \n ")}) {
        view.setDisplayMessage(message);
        EXPECT_TRUE(view.messageRect(view.size()).isNull());
        const QImage image = render(view);
        for (int y = 111; y < 160; ++y)
            EXPECT_FALSE(rowHasInk(image, y)) << y;
    }
    view.setDisplayImage(QImage());
    view.setDisplayMessage(QStringLiteral("Empty"));
    // With no image to stand under, the message begins at the third itself, 300 / 3 = 100.
    EXPECT_DOUBLE_EQ(view.messageRect(view.size()).top(), 100.0);
}

TEST(PlaceholderViewTest, SettingTheSameMessageStillRedraws)
{
    SubContentPlaceholderView view;
    view.resize(100, 100);
    view.show();
    QApplication::processEvents();
    view.setDisplayMessage(QStringLiteral("Same"));
    // Lets the paints for showing and for the first message happen before the counter is
    // installed; otherwise they would be counted too.
    QApplication::processEvents();

    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            // False lets the event go on to the view, so counting does not stop the painting.
            return false;
        }
    } counter(&paints);
    view.installEventFilter(&counter);
    view.setDisplayMessage(QStringLiteral("Same"));
    QApplication::processEvents();
    EXPECT_EQ(paints, 1);
}

// A parent window with a button under where the overlay lies.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = std::make_unique<QWidget>();
        parent->setGeometry(50, 50, 300, 200);
        button = new QPushButton(QStringLiteral("Beneath"), parent.get());
        button->setGeometry(10, 10, 200, 150);
        parent->show();
        QApplication::processEvents();
        // In the overlay's own coordinates: x from 40 to 100, y from 40 to 80. The pixel positions
        // in the tests are chosen from these edges.
        mask.addRect(QRectF(40, 40, 60, 40));
    }

    std::unique_ptr<QWidget> parent;
    QPushButton* button = nullptr;
    QPainterPath mask;
};

TEST_F(OverlayTest, DimsOutsideTheMaskAndGlowsAlongItsOutline)
{
    // The rectangle is given in screen coordinates. The parent's mapped origin therefore comes out
    // as (0, 0) in the overlay's geometry.
    IdeaSpaceOverlayView* overlay = IdeaSpaceOverlayView::overlayViewWithParentRectWithMask(
        parent.get(), QRectF(parent->mapToGlobal(QPoint(0, 0)), QSizeF(300, 200)), mask);
    EXPECT_EQ(overlay->parentWidget(), parent.get());
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 300, 200));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->maskPath(), mask);

    const QImage image = render(*overlay);
    // A point well away from the mask is black at about a quarter opacity, 64 of 255. fromRgba is
    // needed to keep the alpha that the plain QColor constructor drops.
    const QColor outside(QColor::fromRgba(image.pixel(250, 180)));
    EXPECT_EQ(outside.red(), 0);
    EXPECT_NEAR(outside.alpha(), 64, 1);
    // The middle of the mask stays fully clear.
    EXPECT_EQ(qAlpha(image.pixel(70, 60)), 0);
    // On the mask's left edge, x = 40: a yellow line, strong in red and green and weak in blue.
    const QColor outline(QColor::fromRgba(image.pixel(40, 60)));
    EXPECT_GT(outline.alpha(), 128);
    EXPECT_GT(outline.red(), 200);
    EXPECT_GT(outline.green(), 200);
    EXPECT_LT(outline.blue(), 60);
    // The glow reaches beyond the stroke.
    EXPECT_GT(qAlpha(image.pixel(34, 60)), qAlpha(image.pixel(250, 180)));
}

TEST_F(OverlayTest, ClicksPassThroughToTheWindowBeneath)
{
    // The returned pointer can be dropped because the overlay is a child of the parent, which
    // deletes it.
    IdeaSpaceOverlayView::overlayViewWithParentRectWithMask(
        parent.get(), QRectF(parent->mapToGlobal(QPoint(0, 0)), QSizeF(300, 200)), mask);
    QSignalSpy clicked(button, &QPushButton::clicked);
    // The click goes to the window rather than to the button, so Qt has to find the widget under
    // (100, 100). That point lies under the overlay and on the button; sending it to the button
    // directly would prove nothing.
    QTest::mouseClick(parent->windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(OverlayTest, WithoutAParentTheOverlayIsAWindowOfItsOwn)
{
    // Without a parent nobody else deletes the overlay, so the test owns it.
    std::unique_ptr<IdeaSpaceOverlayView> overlay(
        IdeaSpaceOverlayView::overlayViewWithParentRectWithMask(nullptr, QRectF(20, 30, 200, 100), mask));
    EXPECT_TRUE(overlay->isWindow());
    EXPECT_EQ(overlay->geometry(), QRect(20, 30, 200, 100));
    // The window flag lets input through to other windows, the attribute to widgets of the same
    // application.
    EXPECT_TRUE(overlay->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    overlay->setMaskLayer(1);
    overlay->setBoxLayer(QStringLiteral("box"));
    EXPECT_EQ(overlay->maskLayer(), QVariant(1));
    EXPECT_EQ(overlay->boxLayer(), QVariant(QStringLiteral("box")));
}

TEST(BrowserMiniBarViewTest, DrawsAGreyGradientInAOnePointFrame)
{
    BrowserMiniBarView bar;
    bar.resize(120, 24);
    const QImage image = render(bar);
    // The middle of each edge in turn. The bar is 120 by 24, so its last column is 119 and its
    // last row 23.
    EXPECT_EQ(image.pixel(0, 12), qRgb(135, 135, 135));
    EXPECT_EQ(image.pixel(119, 12), qRgb(135, 135, 135));
    EXPECT_EQ(image.pixel(60, 0), qRgb(135, 135, 135));
    EXPECT_EQ(image.pixel(60, 23), qRgb(135, 135, 135));
    // Rows 1 and 22 are the first and last inside the frame, so they lie close to the two ends of
    // the gradient.
    const int top = qRed(image.pixel(60, 1));
    const int bottom = qRed(image.pixel(60, 22));
    EXPECT_NEAR(top, 232, 2);
    EXPECT_NEAR(bottom, 210, 2);
}

TEST(BrowserMiniBarViewTest, RedrawsWhenAnyWindowBecomesOrResignsMain)
{
    // Declared outside the block because the bar must be destroyed at the block's end, before the
    // observers are checked.
    int paints = 0;
    {
        BrowserMiniBarView bar;
        bar.resize(50, 10);
        bar.show();
        QApplication::processEvents();
        struct PaintCounter : QObject {
            int* count;
            explicit PaintCounter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter(&paints);
        bar.installEventFilter(&counter);
        // Its address serves as a sender that is not the bar's window, which shows that the bar
        // does not filter by sender.
        int otherWindow = 0;
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("NSWindowDidBecomeMainNotification"), &otherWindow);
        // Qt merges pending updates into one paint. Without processing events between the two
        // notifications, both would be counted as a single redraw.
        QApplication::processEvents();
        EXPECT_EQ(paints, 1);
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("NSWindowDidResignMainNotification"), &otherWindow);
        QApplication::processEvents();
        EXPECT_EQ(paints, 2);
        bar.removeEventFilter(&counter);
    }
    // Gone with the view.
    EXPECT_FALSE(platform::NotificationCenter::defaultCenter().hasObservers(
        QStringLiteral("NSWindowDidBecomeMainNotification")));
}

} // namespace
