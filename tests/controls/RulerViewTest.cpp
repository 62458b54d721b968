/*
 * Checks rulers both alone and as part of a zoom scroll view. The first tests build a ruler
 * without a scroll view and cover units, remembered line locations and the choice of theme. The
 * others show a real window and follow the rulers through layout, hiding, resizing, scrolling,
 * magnification and painting. State set on a ruler has to outlast hiding, while geometry has to
 * follow the viewport. Changes that need layout or painting are followed by settle() before
 * results are read, and pixel tests add the ruler's origin offset to a location to find its
 * column.
 */
#include "controls/ClipView.h"
#include "controls/HVRulerView.h"
#include "controls/HVZoomScrollView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QVBoxLayout>

#include <memory>

using controls::HVRulerView;
using controls::HVZoomScrollView;
using controls::RulerAppearance;

namespace {

// A window whose only content is a zoom scroll view over a 1000 × 800 document.
class RulerViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Without margins or a frame the scroll view fills the window, so the geometry checks need
        // no allowance for either.
        layout->setContentsMargins(0, 0, 0, 0);
        scrollView = new HVZoomScrollView;
        scrollView->setFrameShape(QFrame::NoFrame);
        layout->addWidget(scrollView);
        document = new QWidget;
        scrollView->setDocumentView(document, QSizeF(1000, 800));
        window->setGeometry(100, 100, 400, 300);
        window->show();
        // Puts the pointer outside the window, which starts at (100, 100).
        QCursor::setPos(0, 0);
        settle();
    }

    void showRulers()
    {
        scrollView->setHasHorizontalRuler(true);
        scrollView->setHasVerticalRuler(true);
        scrollView->setRulersVisible(true);
        settle();
    }

    static void settle()
    {
        // Handling one event can post others, such as a repaint after a layout, so several passes
        // are made. The number is fixed and waits for no condition.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // Makes image pixels match widget coordinates on any screen. At a device pixel ratio of 2 a
    // ruler of 400 by 16 is grabbed as 800 by 32 and scaled back; the default fast scaling picks
    // pixels and doesn't blend them, so exact colour checks still work.
    static QImage picture(QWidget* widget)
    {
        QImage image = widget->grab().toImage();
        image.setDevicePixelRatio(1.0);
        return image.scaled(widget->size());
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window through its layout, so the fixture must not delete it.
    HVZoomScrollView* scrollView = nullptr;
    QWidget* document = nullptr;
};

TEST(RulerUnits, KnownNamesAndEverythingElseIsPoints)
{
    struct Case {
        const char* name;
        const char* unit;
        double points;
    };
    // Names are matched with their case, so "inches" falls back to points just as an unknown name
    // does. A point is 1/72 inch, which makes a centimetre 72 / 2.54, about 28.35 points.
    for (const Case& c : {Case{"Points", "Points", 1.0}, Case{"Inches", "Inches", 72.0},
                          Case{"Centimeters", "Centimeters", 72.0 / 2.54}, Case{"Picas", "Picas", 12.0},
                          Case{"", "Points", 1.0}, Case{"Furlongs", "Points", 1.0}, Case{"inches", "Points", 1.0}}) {
        SCOPED_TRACE(c.name);
        HVRulerView ruler(nullptr, HVRulerView::Orientation::Horizontal);
        ruler.setMeasurementUnits(QString::fromLatin1(c.name));
        EXPECT_EQ(ruler.measurementUnits(), QString::fromLatin1(c.unit));
        EXPECT_DOUBLE_EQ(ruler.unit().pointsPerUnit, c.points);
    }
}

TEST(RulerLines, MovesRememberAndForgetWithinOnePoint)
{
    using Locations = std::set<double>;
    HVRulerView ruler(nullptr, HVRulerView::Orientation::Horizontal);
    struct Step {
        double from;
        double to;
        Locations after;
    };
    // As the start of a move this value means that a line is added, as the end that one is
    // removed, and as both that nothing changes.
    const double none = HVRulerView::kNoRulerlineLocation;
    // The steps share one ruler, so their order matters. A move first drops the lines near its
    // start: 120.6 catches 120, and later 200 catches both 200 and 200.5. Adding doesn't merge, so
    // 200.5 may sit beside 200.
    for (const Step& step : {Step{none, 120, {120}}, Step{120.6, 200, {200}}, Step{200, none, {}},
                             Step{none, 200, {200}}, Step{none, 200.5, {200, 200.5}}, Step{none, 201.5, {200, 200.5, 201.5}},
                             // 201.5 lies 1.5 away, so it stays.
                             Step{200, none, {201.5}}, Step{none, none, {201.5}}}) {
        SCOPED_TRACE(testing::Message() << step.from << " -> " << step.to);
        ruler.moveRulerlineFromLocationToLocation(step.from, step.to);
        EXPECT_EQ(ruler.rulerlineLocations(), step.after);
    }
}

TEST(RulerTheme, LuminanceChoosesTheAppearanceAndNoneUnthemes)
{
    struct Case {
        QColor colour;
        std::optional<RulerAppearance> appearance;
    };
    // Blue and green have the same HSL lightness, so these two cases fail if the weighted
    // luminance is replaced by that. The CMYK case needs a conversion to RGB first, and the
    // invalid colour yields no appearance at all.
    for (const Case& c : {Case{QColor::fromRgbF(0.2f, 0.2f, 0.2f), RulerAppearance::Dark},
                          Case{QColor::fromRgbF(0.9f, 0.9f, 0.9f), RulerAppearance::Light},
                          // Pure blue is dark by weight, pure green light.
                          Case{QColor(0, 0, 255), RulerAppearance::Dark}, Case{QColor(0, 255, 0), RulerAppearance::Light},
                          Case{QColor::fromCmykF(0, 0, 0, 0.9f), RulerAppearance::Dark}, Case{QColor(), std::nullopt}}) {
        SCOPED_TRACE(c.colour.name().toStdString());
        EXPECT_EQ(HVRulerView::rulerAppearanceForFillColor(c.colour), c.appearance);
    }

    HVRulerView ruler(nullptr, HVRulerView::Orientation::Vertical);
    ruler.refreshThemeAppearanceWithFillColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    EXPECT_TRUE(ruler.isThemed());
    EXPECT_EQ(ruler.appearance(), RulerAppearance::Dark);
    // An empty optional takes the theme off again and brings back the inherited appearance.
    ruler.refreshThemeAppearanceWithFillColor(std::nullopt);
    EXPECT_FALSE(ruler.isThemed());
    EXPECT_EQ(ruler.appearance(), RulerAppearance::Inherited);
}

TEST_F(RulerViewTest, RulersTakeTheMarginsAndAreKeptWhileAway)
{
    EXPECT_EQ(scrollView->horizontalRulerView(), nullptr) << "no ruler before one is wanted";
    // Taken before any ruler exists, to measure the shift now and to prove later that hiding gives
    // back the whole area.
    const QRect fullArea = scrollView->viewport()->geometry();
    showRulers();
    HVRulerView* horizontal = scrollView->horizontalRulerView();
    HVRulerView* vertical = scrollView->verticalRulerView();
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_EQ(horizontal->requiredThickness(), 16);
    EXPECT_EQ(scrollView->contentInsets(), QMargins(16, 16, 0, 0));
    // QRect::right() is the last column inside, so the ruler's width below adds 1: an area 384
    // wide from x 16 has right() 399 and needs a ruler 400 wide.
    const QRect area = scrollView->viewport()->geometry();
    EXPECT_EQ(area.topLeft(), fullArea.topLeft() + QPoint(16, 16));
    // The horizontal ruler covers the corner; the vertical one starts below it.
    EXPECT_EQ(horizontal->geometry(), QRect(0, 0, area.right() + 1, 16));
    // The horizontal ruler begins 16 pixels left of the content because it covers the corner, so
    // its location 0 is painted at its pixel 16.
    EXPECT_EQ(horizontal->originOffset(), 16);
    EXPECT_EQ(vertical->geometry(), QRect(0, 16, 16, area.height()));
    EXPECT_TRUE(horizontal->isVisible() && vertical->isVisible());
    // Nothing lies over a themed ruler: a click there reaches it.
    horizontal->refreshThemeAppearanceWithFillColor(QColor(Qt::darkGray));
    EXPECT_EQ(scrollView->childAt(40, 8), horizontal);
    EXPECT_EQ(scrollView->childAt(8, 40), vertical);

    // The unit and the line are set before hiding, so that finding them afterwards shows that the
    // ruler was kept and not built anew.
    horizontal->setMeasurementUnits(QStringLiteral("Inches"));
    horizontal->moveRulerlineFromLocationToLocation(HVRulerView::kNoRulerlineLocation, 50);
    scrollView->setRulersVisible(false);
    settle();
    EXPECT_EQ(scrollView->contentInsets(), QMargins());
    EXPECT_EQ(scrollView->viewport()->geometry(), fullArea);
    EXPECT_FALSE(horizontal->isVisible() || vertical->isVisible());

    scrollView->setRulersVisible(true);
    settle();
    EXPECT_EQ(scrollView->horizontalRulerView(), horizontal);
    EXPECT_EQ(horizontal->measurementUnits(), QStringLiteral("Inches"));
    EXPECT_EQ(horizontal->rulerlineLocations(), std::set<double>{50});

    // A scroll view with only one ruler gives only that margin.
    scrollView->setHasVerticalRuler(false);
    // Checked without settle(), so the insets have to change within the setter call.
    EXPECT_EQ(scrollView->contentInsets(), QMargins(0, 16, 0, 0));
    EXPECT_FALSE(vertical->isVisible());
}

TEST_F(RulerViewTest, RulersFollowTheVisibleAreaWhenTheWindowResizes)
{
    showRulers();
    // The expected geometry is worked out from the new viewport, so it holds whether or not scroll
    // bars take up space.
    window->resize(600, 450);
    settle();
    const QRect area = scrollView->viewport()->geometry();
    EXPECT_EQ(scrollView->horizontalRulerView()->geometry(), QRect(0, 0, area.right() + 1, 16));
    EXPECT_EQ(scrollView->verticalRulerView()->geometry(), QRect(0, area.top(), 16, area.height()));
}

TEST_F(RulerViewTest, LocationsAreVisiblePixelsOfTheScrolledMagnifiedDocument)
{
    showRulers();
    scrollView->setMagnificationCenteredAtPoint(2.0, QPointF(0, 0));
    // The origin is in document coordinates and is set after the magnification, so that it is the
    // one in force when locations are read.
    scrollView->contentView()->setBoundsOrigin(QPointF(100, 50));
    settle();
    HVRulerView* horizontal = scrollView->horizontalRulerView();
    HVRulerView* vertical = scrollView->verticalRulerView();
    // Location is (coordinate - origin) * magnification: (150 - 100) * 2 = 100 across and (150 -
    // 50) * 2 = 200 down. The next checks run the same sum backwards.
    EXPECT_DOUBLE_EQ(horizontal->locationForDocumentCoordinate(150), 100.0);
    EXPECT_DOUBLE_EQ(vertical->locationForDocumentCoordinate(150), 200.0);
    EXPECT_DOUBLE_EQ(horizontal->documentCoordinateForLocation(100), 150.0);
    EXPECT_DOUBLE_EQ(vertical->documentCoordinateForLocation(200), 150.0);
    // A point of the document widget itself lands on its own coordinate.
    EXPECT_DOUBLE_EQ(horizontal->documentCoordinateForWidgetPoint(document, QPointF(2 * 300, 2 * 120)), 300.0);
    // The document widget is magnified too, so its point (600, 240) halves to (300, 120). The
    // scroll origin plays no part, as the point is already relative to the document.
    EXPECT_DOUBLE_EQ(vertical->documentCoordinateForWidgetPoint(document, QPointF(2 * 300, 2 * 120)), 120.0);
}

TEST_F(RulerViewTest, ThemedRulerPaintsItsColourTicksAndLines)
{
    showRulers();
    HVRulerView* horizontal = scrollView->horizontalRulerView();
    // 0.2 is exactly 51 of 255, so the colour passes through an 8-bit image unchanged and can be
    // compared for equality.
    const QColor fill = QColor::fromRgbF(0.2f, 0.2f, 0.2f).toRgb();
    horizontal->refreshThemeAppearanceWithFillColor(fill);
    horizontal->setMeasurementUnits(QStringLiteral("Inches"));
    // The fraction shows that the line is painted in the pixel column it falls in, 250.
    horizontal->moveRulerlineFromLocationToLocation(HVRulerView::kNoRulerlineLocation, 250.4);
    settle();
    const QImage image = picture(horizontal);
    const int offset = horizontal->originOffset();
    // The corner and the gaps between marks show the theme.
    EXPECT_EQ(image.pixelColor(2, 2), fill);
    EXPECT_EQ(image.pixelColor(offset + 30, 2), fill);
    // An inch mark runs the rule's full height, a half-inch mark half of it.
    auto inkAt = [&](int x, int y) { return image.pixelColor(x, y).lightness() > 150; };
    // At magnification 1 an inch is 72 pixels. Testing near both edges tells a full mark from a
    // half one, which has ink at row 14 but none at row 3.
    EXPECT_TRUE(inkAt(offset + 72, 14) && inkAt(offset + 72, 2));
    EXPECT_TRUE(inkAt(offset + 36, 14));
    EXPECT_FALSE(inkAt(offset + 36, 3));
    // The ruler line, white on the dark theme, from the markers' edge to the content.
    for (int y : {0, 7, 14})
        EXPECT_EQ(image.pixelColor(offset + 250, y), QColor(Qt::white)) << y;
    // The separator along the content edge differs from the fill.
    EXPECT_NE(image.pixelColor(offset + 30, 15), fill);

    horizontal->moveRulerlineFromLocationToLocation(250.4, HVRulerView::kNoRulerlineLocation);
    settle();
    // Location 250 is about 3.47 inches, where no mark reaches row 2, so the bare fill must show
    // again.
    EXPECT_EQ(picture(horizontal).pixelColor(offset + 250, 2), fill) << "the line is gone";
}

TEST_F(RulerViewTest, MarksCountTheDocumentInTheChosenUnit)
{
    showRulers();
    HVRulerView* horizontal = scrollView->horizontalRulerView();
    horizontal->refreshThemeAppearanceWithFillColor(QColor(Qt::white));
    const int offset = horizontal->originOffset();
    // Looks for dark ink near both edges, which suits the white theme set above. A shorter mark
    // fails at row 1. The picture is taken anew at every call, so it shows the unit and
    // magnification of the current case.
    auto fullMarkAt = [&](int x) {
        const QImage image = picture(horizontal);
        return image.pixelColor(x, 1).lightness() < 128 && image.pixelColor(x, 14).lightness() < 128;
    };
    // The distance is that of the first labelled mark after zero. A centimetre takes 28.35 pixels,
    // too few, so two are used and the mark at 56.69 falls in column 56. At magnification 0.5 an
    // inch shrinks to 36 pixels, so labels come every two inches, at 72.
    struct Case {
        const char* unit;
        double magnification;
        int labelledPixels;
    };
    // Labelled marks step up until they are 40 pixels apart.
    for (const Case& c : {Case{"Points", 1.0, 50}, Case{"Inches", 1.0, 72}, Case{"Centimeters", 1.0, 56},
                          Case{"Picas", 1.0, 60}, Case{"Points", 2.0, 100}, Case{"Inches", 0.5, 72}}) {
        SCOPED_TRACE(testing::Message() << c.unit << " at " << c.magnification);
        horizontal->setMeasurementUnits(QString::fromLatin1(c.unit));
        scrollView->setMagnificationCenteredAtPoint(c.magnification, QPointF(0, 0));
        scrollView->contentView()->setBoundsOrigin(QPointF(0, 0));
        settle();
        EXPECT_TRUE(fullMarkAt(offset + c.labelledPixels));
        // Halfway to the label a mark may exist but must not run the full height, which catches
        // labels placed twice as densely.
        EXPECT_FALSE(fullMarkAt(offset + c.labelledPixels / 2));
    }
}

} // namespace
