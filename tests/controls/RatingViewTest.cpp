/*
 * Checks how a rating view turns clicks, drags and setter calls into a whole number of stars, and
 * how it draws them. The fixture gives the view its size hint and a recorder for the action, which
 * is expected on mouse up but not from setIntValue or during a drag. Clamping happens in
 * setIntValue against the maximum of that moment, so the order of setter calls matters in several
 * tests. Two helpers read the drawn stars back from the pixels of a rendered image.
 */
#include "controls/HVRatingView.h"

#include "ActionRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

using controls::HVRatingView;
using tavlo::test::ActionRecorder;

namespace {

class RatingViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setTarget(&recorder);
        view.setAction(QStringLiteral("takeAction:"));
        view.resize(view.sizeHint());
    }

    HVRatingView view;
    ActionRecorder recorder;
};

TEST_F(RatingViewTest, StartsAtZeroOfFiveWithTwelvePointStars)
{
    EXPECT_EQ(view.intValue(), 0);
    EXPECT_EQ(view.maximumValue(), 5);
    EXPECT_EQ(view.starImageSize(), QSizeF(12, 12));
    EXPECT_FALSE(view.starImage().isNull());
    EXPECT_FALSE(view.starDotImage().isNull());
}

TEST_F(RatingViewTest, SetIntValueClampsWithoutSendingTheAction)
{
    const struct {
        qint32 given, stored;
    } cases[] = {{-3, 0}, {9, 5}, {3, 3}, {0, 0}, {5, 5}};
    for (const auto& c : cases) {
        view.setIntValue(c.given);
        EXPECT_EQ(view.intValue(), c.stored) << c.given;
    }
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(RatingViewTest, ClicksCountWholeStarWidthsFromAThirdOfTheFirst)
{
    // With stars 12 wide the first counts from x 4 and the next ones from 16, 28, 40 and 52. So
    // 39.9 still gives 3, and 100 is held at the maximum of 5.
    const struct {
        qreal x;
        qint32 rating;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {15.9, 1}, {16, 2}, {39.9, 3}, {40, 4}, {52, 5}, {100, 5}};
    for (const auto& c : cases) {
        view.startTrackingAt(QPointF(c.x, 5));
        EXPECT_EQ(view.intValue(), c.rating) << c.x;
    }
}

TEST_F(RatingViewTest, ADragFollowsTheMouseAndSendsTheActionOnMouseUp)
{
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view.intValue(), 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 5), view.mapToGlobal(QPointF(30, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.intValue(), 3);
    // The press and the move have already changed the value, yet no action goes out until the
    // release.
    EXPECT_EQ(recorder.count, 0);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(18, 5));
    EXPECT_EQ(view.intValue(), 2);
    EXPECT_EQ(recorder.count, 1);
}

TEST_F(RatingViewTest, PlainSettersNeitherClampNorRedraw)
{
    view.setIntValue(4);
    // Lowering the maximum leaves the stored 4 alone; the same 4 passed to setIntValue again below
    // is cut to 2.
    view.setMaximumValue(2);
    EXPECT_EQ(view.intValue(), 4);
    view.setValue(-1);
    EXPECT_EQ(view.value(), -1);
    view.setIntValue(4);
    EXPECT_EQ(view.intValue(), 2);
}

// Whether the star drawn at that index is filled: its centre is opaque.
bool starIsFilled(const QImage& image, int index)
{
    // A star is 12 wide with a gap of 2, so its middle lies 6 into a slot of 14: index 2 is
    // sampled at x 34.
    const int x = index * 14 + 6;
    const int y = image.height() - 6;
    return QColor(image.pixel(x, y)).lightness() < 150;
}

int starsDrawn(const QImage& image)
{
    int count = 0;
    // A slot counts if the whole star fits. In 80 pixels the fifth ends at 68 and a sixth would
    // end at 82, so five is the most this can return.
    for (int index = 0; index * 14 + 12 <= image.width(); ++index) {
        bool any = false;
        for (int x = index * 14; x < index * 14 + 12; ++x)
            for (int y = 0; y < image.height(); ++y)
                any = any || QColor(image.pixel(x, y)).lightness() < 200;
        count += any ? 1 : 0;
    }
    return count;
}

TEST_F(RatingViewTest, DrawsFilledStarsThenHollowOnesTwoPointsApart)
{
    const struct {
        qint32 value, maximum;
        int filled, drawn;
    } cases[] = {{0, 5, 0, 5}, {5, 5, 5, 5}, {2, 5, 2, 5}, {4, 2, 2, 2}};
    for (const auto& c : cases) {
        // The maximum goes back to 5 before the value is set, or the clamp would use the last
        // case's maximum. Lowering it afterwards lets the value 4 exceed a maximum of 2.
        view.setMaximumValue(5);
        view.setIntValue(c.value);
        view.setMaximumValue(c.maximum);
        QImage image(QSize(80, 12), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view.resize(80, 12);
        // Leaving out the window background flag keeps the white ground that the lightness limits
        // rely on.
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int filled = 0;
        for (int i = 0; i < c.drawn; ++i)
            filled += starIsFilled(image, i) ? 1 : 0;
        EXPECT_EQ(filled, c.filled) << c.value << "/" << c.maximum;
        EXPECT_EQ(starsDrawn(image), c.drawn) << c.value << "/" << c.maximum;
        for (int i = 0; i < c.filled; ++i)
            EXPECT_TRUE(starIsFilled(image, i)) << i;
    }
}

} // namespace
