#include "controls/SpringsStrutsView.h"

#include "ActionRecorder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

using controls::SpringsStrutsView;
using tavlo::test::ActionRecorder;

namespace {

constexpr qint32 kAll = 63;

// An 80 x 80 editor: the inner box is (20, 20, 40, 40), its middle third
// (33, 33, 14, 14).
class SpringsStrutsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(80, 80);
        view.setTarget(&recorder);
        view.setAction(QStringLiteral("takeAction:"));
    }

    SpringsStrutsView view;
    ActionRecorder recorder;
};

TEST_F(SpringsStrutsViewTest, HitTestingFollowsTheBoxAndItsMiddleThird)
{
    const QSizeF size(80, 80);
    EXPECT_EQ(SpringsStrutsView::innerBox(size), QRectF(20, 20, 40, 40));
    const struct {
        QPointF point;
        qint32 element;
    } cases[] = {
        {{10, 40}, controls::SpringsStrutsLeftStrut},
        {{70, 40}, controls::SpringsStrutsRightStrut},
        {{40, 10}, controls::SpringsStrutsTopStrut},
        {{40, 70}, controls::SpringsStrutsBottomStrut},
        {{25, 40}, controls::SpringsStrutsHorizontalSpring},
        {{55, 40}, controls::SpringsStrutsHorizontalSpring},
        {{40, 25}, controls::SpringsStrutsVerticalSpring},
        {{40, 55}, controls::SpringsStrutsVerticalSpring},
        {{40, 40}, 0},   // the middle third
        {{22, 22}, 0},   // a corner of the inner box
        {{5, 5}, 0},     // a corner of the frame
        {{75, 75}, 0},
        {{20, 40}, controls::SpringsStrutsHorizontalSpring}, // the left edge belongs to the box
        {{60, 40}, 0},   // the right edge does not, and is not right of it either
        {{10, 20}, 0},   // level with the box's top edge: not between top and bottom
        {{33, 40}, 0},   // on the middle third's left edge
        {{25, 33}, 0},   // on its top edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpringsStrutsView::elementAtPoint(c.point, size), c.element)
            << c.point.x() << ", " << c.point.y();
}

TEST_F(SpringsStrutsViewTest, AClickFlipsAToggleableBitAndAlwaysSendsTheAction)
{
    view.setToggleableLayoutMask(controls::SpringsStrutsLeftStrut | controls::SpringsStrutsVerticalSpring);
    view.setAutoLayoutMask(64 | controls::SpringsStrutsTopStrut);

    EXPECT_FALSE(view.startTrackingAt(QPointF(10, 40)));
    EXPECT_EQ(view.autoLayoutMask(), 64 | 2 | 1);
    EXPECT_EQ(recorder.count, 1);

    // Not toggleable: unchanged, action still sent.
    view.startTrackingAt(QPointF(40, 10));
    EXPECT_EQ(view.autoLayoutMask(), 64 | 2 | 1);
    EXPECT_EQ(recorder.count, 2);

    // Nothing hit: unchanged, action still sent.
    view.startTrackingAt(QPointF(40, 40));
    EXPECT_EQ(view.autoLayoutMask(), 64 | 2 | 1);
    EXPECT_EQ(recorder.count, 3);

    // Twice restores, and the foreign bit stays.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(40, 25));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(40, 25));
    EXPECT_EQ(view.autoLayoutMask(), 64 | 2 | 1);
    EXPECT_EQ(recorder.count, 5);
    EXPECT_EQ(recorder.lastSender, &view);
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

bool isDarkGreen(const QColor& c)
{
    return c.red() == 0 && c.blue() == 0 && std::abs(c.green() - 128) <= 1;
}

bool isRed(const QColor& c)
{
    return std::abs(c.red() - 230) <= 1 && c.green() == 0 && c.blue() == 0;
}

template <typename Predicate>
bool anyPixel(const QImage& image, const QRect& area, Predicate predicate)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (predicate(pixel(image, x, y)))
                return true;
    return false;
}

TEST_F(SpringsStrutsViewTest, DrawsSetElementsGreenUnsetRedAndFixedOnesDashed)
{
    view.setToggleableLayoutMask(kAll & ~controls::SpringsStrutsBottomStrut);
    view.setAutoLayoutMask(controls::SpringsStrutsLeftStrut | controls::SpringsStrutsHorizontalSpring
                           | controls::SpringsStrutsBottomStrut);
    const QImage image = view.grab().toImage();
    ASSERT_EQ(image.size(), QSize(80, 80));

    EXPECT_TRUE(isDarkGreen(pixel(image, 10, 40)));   // left strut, set
    EXPECT_TRUE(isRed(pixel(image, 70, 40)));         // right strut, unset
    EXPECT_TRUE(isRed(pixel(image, 40, 10)));         // top strut, unset
    EXPECT_TRUE(isDarkGreen(pixel(image, 30, 40)));   // horizontal spring, set
    EXPECT_TRUE(isRed(pixel(image, 40, 28)));         // vertical spring, unset

    // The bottom strut (62 to 76 at x 40) is dashed in the disabled colour.
    const QRgb disabled = view.palette().color(QPalette::Disabled, QPalette::ButtonText).rgb();
    int on = 0;
    int off = 0;
    for (int y = 64; y < 74; ++y) {
        const QColor c = pixel(image, 40, y);
        EXPECT_FALSE(isRed(c) || isDarkGreen(c)) << y;
        (c.rgb() == disabled ? on : off)++;
    }
    EXPECT_GT(on, 3);
    EXPECT_GT(off, 3);

    // A set element ends in arrowheads, an unset one in bars: above the
    // start of the set left strut (at x 3) the cap slants inwards; above the
    // start of the unset right strut (at x 62) it stands straight.
    EXPECT_TRUE(anyPixel(image, QRect(4, 37, 2, 2), isDarkGreen));
    EXPECT_FALSE(anyPixel(image, QRect(1, 37, 2, 2), isDarkGreen));
    EXPECT_TRUE(anyPixel(image, QRect(61, 37, 1, 2), isRed));
    EXPECT_FALSE(anyPixel(image, QRect(63, 37, 2, 2), isRed));
    // The frame and the inner box's edge in light grey.
    EXPECT_EQ(image.pixel(0, 10), QColor(Qt::lightGray).rgb());
    EXPECT_EQ(image.pixel(20, 30), QColor(Qt::lightGray).rgb());
}

} // namespace
