/*
 * Runs a canvas inside a shown scroll view and checks when its rulers appear, what they display
 * and what they leave untouched. Tests attach the drawing through the fixture, change a stored
 * setting or the host, prompt the canvas to update, and then read the result from the scroll view
 * and its rulers. A manual clock is current during each test, so deferred work can be stepped by
 * hand. User defaults and the application palette are shared state that reaches beyond a single
 * canvas, so the order of storing, updating and restoring matters.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/HVRulerView.h"
#include "controls/text/HVTextView.h"
#include "platform/Clock.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace tavlocore;
using canvas::IdeaSpaceView;
using controls::HVRulerView;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A canvas in a shown window, its drawing set after a test has scrolled if it wants to.
class IdeaSpaceViewRulersTest : public ::testing::Test {
protected:
    // The members, view included, are already built when this runs. No drawing is attached here,
    // because some tests need the canvas without one or store a setting before it arrives.
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        fixture.drawing->setSize(QSizeF(1000, 800));
        shown.view->setHost(&host);
        view = shown.view;
        scrollView = shown.scrollView;
    }
    void TearDown() override
    {
        // Detach the drawing while the clock is still current, so anything the view does on losing
        // it can still use that clock.
        view->setDrawing(nullptr);
        platform::Clock::setCurrent(nullptr);
    }

    void showDrawing()
    {
        view->setDrawing(fixture.drawing);
        shown.settle();
    }

    void setRulersWanted(bool wanted)
    {
        // Store first, update second: the update takes the wanted state from the defaults, so the
        // other order would apply the previous value.
        defaults().setBoolForKey(wanted, kTXPreferencesIdeaspaceRulersVisible);
        view->updateRulers();
        shown.settle();
    }

    // Horizontal first, then vertical. Either pointer can be null while the scroll view has no
    // such ruler, which is why the units test asserts before using them.
    std::vector<HVRulerView*> rulers() const
    {
        return {scrollView->horizontalRulerView(), scrollView->verticalRulerView()};
    }

    // Validation answers in two ways: the return value says whether the command is enabled, while
    // title and state are written into the item. The item starts as "Show Ruler", so only "Hide
    // Ruler" proves that the title was rewritten. Pass null for a result that isn't needed.
    QString validatedTitle(int* state = nullptr, bool* enabled = nullptr)
    {
        platform::MenuItem item(QStringLiteral("Show Ruler"), QStringLiteral("toggleRuler:"), QString());
        const bool answer = view->validateMenuItem(&item);
        if (state)
            *state = item.state();
        if (enabled)
            *enabled = answer;
        return item.title();
    }

    // Declaration order matters. Members are destroyed in reverse, so the window and its view go
    // first, while the host and clock they were given by address, and the drawing fixture, still
    // exist.
    platform::ManualClock clock;
    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown;
    IdeaSpaceView* view = nullptr;
    controls::HVZoomScrollView* scrollView = nullptr;
};

TEST_F(IdeaSpaceViewRulersTest, UnitsComeFromTheDefaultWithPointsForAnyOtherValue)
{
    showDrawing();
    struct Case {
        std::optional<QString> stored;
        QString unit;
    };
    // One set of rulers goes through all cases. "Cubits" is no known unit and must give "Points",
    // not stay at the "Centimeters" of the case before it.
    for (const Case& c : {Case{std::nullopt, QStringLiteral("Points")}, Case{QString(), QStringLiteral("Points")},
                          Case{QStringLiteral("Centimeters"), QStringLiteral("Centimeters")},
                          Case{QStringLiteral("Cubits"), QStringLiteral("Points")}}) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("(none)")).toStdString());
        if (c.stored)
            defaults().setObjectForKey(*c.stored, QStringLiteral("Ruler Units"));
        else
            defaults().removeObjectForKey(QStringLiteral("Ruler Units"));
        // From the second round on the rulers are already wanted and shown, so this also checks
        // that a repeated update reads the unit again.
        setRulersWanted(true);
        for (HVRulerView* ruler : rulers()) {
            ASSERT_NE(ruler, nullptr);
            EXPECT_EQ(ruler->measurementUnits(), c.unit);
        }
    }
}

TEST_F(IdeaSpaceViewRulersTest, ShowingKeepsTheVisibleOriginAndHidingDropsMarginsAndMarkers)
{
    showDrawing();
    // Scroll away from the corner first; at the origin a jump caused by the rulers could go
    // unnoticed.
    view->scrollPointToOrigin(QPointF(300, 200));
    shown.settle();
    setRulersWanted(true);
    EXPECT_TRUE(scrollView->rulersVisible());
    // The margins are left 16 and top 16, the strips taken by the vertical and the horizontal
    // ruler. The visible origin must still be (300, 200), not shifted by 16 either way.
    EXPECT_EQ(scrollView->contentInsets(), QMargins(16, 16, 0, 0));
    EXPECT_EQ(view->visibleRect().topLeft(), QPointF(300, 200));

    // Plant a marker by hand, since no text is being edited here and the list could otherwise be
    // empty before hiding.
    scrollView->horizontalRulerView()->setMarkers({{controls::RulerMarker::Kind::TabStop, 40.0}});
    setRulersWanted(false);
    EXPECT_FALSE(scrollView->rulersVisible());
    EXPECT_FALSE(scrollView->hasHorizontalRuler() || scrollView->hasVerticalRuler());
    EXPECT_EQ(scrollView->contentInsets(), QMargins());
    // Hiding clears the scroll view's ruler flags but keeps the ruler view, so it can still be
    // asked for its markers.
    EXPECT_TRUE(scrollView->horizontalRulerView()->markers().empty());
    EXPECT_EQ(view->visibleRect().topLeft(), QPointF(300, 200));
}

TEST_F(IdeaSpaceViewRulersTest, PrimingMakesTheRulersOnceWithoutAVisibleChange)
{
    // Scroll before the drawing is set, because priming happens as it is set and must not move
    // this position.
    view->scrollPointToOrigin(QPointF(120, 90));
    showDrawing();
    EXPECT_TRUE(view->didPrimeAppKitRulers());
    ASSERT_NE(scrollView->horizontalRulerView(), nullptr) << "the ruler views exist";
    EXPECT_FALSE(scrollView->rulersVisible());
    EXPECT_EQ(scrollView->contentInsets(), QMargins());
    EXPECT_EQ(view->visibleRect().topLeft(), QPointF(120, 90));
    // Tests for the absence of a value, so even a stored false would fail.
    EXPECT_FALSE(defaults().objectForKey(kTXPreferencesIdeaspaceRulersVisible).isValid())
        << "the user's preference is left alone";

    // Once per canvas: a later drawing is not primed again.
    HVRulerView* primed = scrollView->horizontalRulerView();
    // Take the drawing away and set it again. The same pointer afterwards shows that the ruler
    // view was kept, not rebuilt.
    view->setDrawing(nullptr);
    showDrawing();
    EXPECT_EQ(scrollView->horizontalRulerView(), primed);
}

TEST_F(IdeaSpaceViewRulersTest, ACanvasWithRulersWantedShowsThemWhenItsDrawingIsSet)
{
    // Nothing calls updateRulers in this test, so setting the drawing has to read the preference
    // by itself, in addition to priming.
    defaults().setBoolForKey(true, kTXPreferencesIdeaspaceRulersVisible);
    showDrawing();
    EXPECT_TRUE(view->didPrimeAppKitRulers());
    EXPECT_TRUE(scrollView->rulersVisible());
    EXPECT_EQ(scrollView->contentInsets(), QMargins(16, 16, 0, 0));
}

TEST_F(IdeaSpaceViewRulersTest, ToggleFollowsWhatTheScrollViewShows)
{
    showDrawing();
    int state = -2;
    EXPECT_EQ(validatedTitle(&state), QStringLiteral("Show Ruler"));
    EXPECT_EQ(state, platform::ControlStateValueOff);

    // Visibility and stored setting are both checked without settling the window, so the toggle
    // must change them before it returns.
    view->toggleRuler(nullptr);
    EXPECT_TRUE(scrollView->rulersVisible());
    EXPECT_TRUE(defaults().boolForKey(kTXPreferencesIdeaspaceRulersVisible));
    EXPECT_EQ(validatedTitle(&state), QStringLiteral("Hide Ruler"));
    EXPECT_EQ(state, platform::ControlStateValueOn);

    view->toggleRuler(nullptr);
    EXPECT_FALSE(scrollView->rulersVisible());
    EXPECT_FALSE(defaults().boolForKey(kTXPreferencesIdeaspaceRulersVisible));

    // Shown while the setting says hidden: one use hides them and stores hidden.
    scrollView->setHasHorizontalRuler(true);
    // Here the scroll view shows rulers while the stored value is false. A toggle that flipped the
    // setting would store true and leave them shown; one that follows the scroll view hides them
    // and stores false.
    scrollView->setRulersVisible(true);
    view->toggleRuler(nullptr);
    EXPECT_FALSE(scrollView->rulersVisible());
    EXPECT_FALSE(defaults().boolForKey(kTXPreferencesIdeaspaceRulersVisible));
}

TEST_F(IdeaSpaceViewRulersTest, ToggleIsOfferedInReadOnlyProjectsButNotOnAHiddenLayerOrWithoutDrawing)
{
    bool enabled = false;
    validatedTitle(nullptr, &enabled);
    EXPECT_FALSE(enabled) << "no drawing";

    showDrawing();
    host.readOnly = true;
    validatedTitle(nullptr, &enabled);
    EXPECT_TRUE(enabled) << "read-only";

    // The host stays read-only from the step above, where the command was enabled, so the hidden
    // layer alone accounts for the change to disabled.
    fixture.context->quietly([&] { view->activeLayer()->setHidden(true); });
    validatedTitle(nullptr, &enabled);
    EXPECT_FALSE(enabled) << "hidden layer";
}

TEST_F(IdeaSpaceViewRulersTest, ThemeColourOrWhiteInALightApplicationOrNone)
{
    showDrawing();
    setRulersWanted(true);
    // The palette belongs to the whole application, so keep it to put back after the loop.
    const QPalette original = QApplication::palette();
    struct Case {
        std::optional<QColor> theme;
        bool darkApplication;
        std::optional<QColor> fill;
        controls::RulerAppearance appearance;
    };
    const QColor dark = QColor::fromRgbF(0.2f, 0.2f, 0.2f).toRgb();
    const QColor light = QColor::fromRgbF(0.9f, 0.9f, 0.9f).toRgb();
    // A theme colour wins over the application: the dark one gives dark rulers in a light
    // application, the light one gives light rulers in a dark application. Without a theme colour,
    // a light application gets white, and a dark one gets no fill and an inherited appearance.
    for (const Case& c : {Case{dark, false, dark, controls::RulerAppearance::Dark},
                          Case{light, true, light, controls::RulerAppearance::Light},
                          Case{std::nullopt, false, QColor(Qt::white), controls::RulerAppearance::Light},
                          Case{std::nullopt, true, std::nullopt, controls::RulerAppearance::Inherited}}) {
        SCOPED_TRACE(testing::Message() << c.theme.has_value() << c.darkApplication);
        QPalette palette = original;
        // The window colour is what makes the application count as dark or light here: 40 per
        // channel against 236.
        palette.setColor(QPalette::Window, c.darkApplication ? QColor(40, 40, 40) : QColor(236, 236, 236));
        QApplication::setPalette(palette);
        host.themeColour = c.theme;
        // A theme change re-themes the rulers.
        view->themeChanged();
        for (HVRulerView* ruler : rulers()) {
            EXPECT_EQ(ruler->themeFillColor(), c.fill);
            EXPECT_EQ(ruler->appearance(), c.appearance);
        }
    }
    QApplication::setPalette(original);
}

TEST_F(IdeaSpaceViewRulersTest, ManyUpdatesInOneEventLeaveOneDeferredLayout)
{
    showDrawing();
    defaults().setBoolForKey(true, kTXPreferencesIdeaspaceRulersVisible);
    for (int update = 0; update < 3; ++update)
        view->updateRulers();
    // Count after the loop, so lookups made directly by the three calls are left out and only the
    // deferred pass is measured. A pass queued by each call would give before + 3.
    const int before = host.inheritedThemeLookups;
    clock.advance(100);
    EXPECT_EQ(host.inheritedThemeLookups, before + 1) << "one deferred pass re-themes once";
    // Advance well past the first pass to show that nothing further is queued and the pass doesn't
    // schedule itself again.
    clock.advance(1000);
    EXPECT_EQ(host.inheritedThemeLookups, before + 1);
}

TEST_F(IdeaSpaceViewRulersTest, TheEditedTextShowsItsParagraphOnTheHorizontalRuler)
{
    auto text = TXTextFigure::create();
    fixture.context->quietly([&] {
        text->setBounds(QRectF(60, 40, 200, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("Indented")));
    });
    fixture.add(text);
    showDrawing();
    ASSERT_TRUE(view->startEditingFigureWithEvent(text, TXEvent()));
    shown.settle();
    // The rulers are turned on while the edit is already running, so the update has to connect the
    // open editor to them.
    setRulersWanted(true);
    controls::HVTextView* editor = view->figureEditor();
    EXPECT_TRUE(editor->usesRuler());
    EXPECT_TRUE(editor->isRulerVisible());
    const std::vector<controls::RulerMarker> markers = scrollView->horizontalRulerView()->markers();
    // The checks below go by index, so the order counts: the left indent comes first and the third
    // marker sits at the right edge. Stop here if there are fewer than three.
    ASSERT_GE(markers.size(), 3u);
    EXPECT_EQ(markers[0].kind, controls::RulerMarker::Kind::LeftIndent);
    // Locations are compared with the editor's rectangle, not with the figure's own bounds, and
    // small tolerances allow for rounding.
    EXPECT_NEAR(markers[0].location, view->editorRectForFigure(text).left(), 1.0);
    EXPECT_NEAR(markers[2].location, view->editorRectForFigure(text).right(), 2.0);

    setRulersWanted(false);
    EXPECT_FALSE(editor->isRulerVisible());
    EXPECT_TRUE(scrollView->horizontalRulerView()->markers().empty());

    // Ending the edit takes the paragraph's markers away.
    setRulersWanted(true);
    // The same edit must bring its markers back when the rulers return. This also makes sure that
    // the empty list below results from ending the edit and not from the earlier hiding.
    EXPECT_FALSE(scrollView->horizontalRulerView()->markers().empty());
    view->stopEditingFigure();
    shown.settle();
    EXPECT_TRUE(scrollView->horizontalRulerView()->markers().empty());
}

} // namespace
