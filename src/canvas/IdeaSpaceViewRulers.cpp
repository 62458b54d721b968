/*
 * Shows, hides and colours the rulers around the canvas according to a stored preference.
 * toggleRuler writes the preference and updateRulers reads it back to choose between showing and
 * hiding. Showing lays the rulers out at once and again from the run loop, with the content held
 * in place on the first pass. When the view is first shown with rulers off, they are made and
 * themed ahead of time.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "controls/Appearance.h"
#include "controls/HVRulerView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/HVTextView.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QApplication>

namespace canvas {

namespace {

const QString kRulerUnitsKey = QStringLiteral("Ruler Units");
// This name identifies the deferred request, so that a new one replaces the one still waiting.
const QString kFinishDeferredRulerLayoutSelector = QStringLiteral("finishDeferredRulerLayout");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

bool rulersWanted()
{
    return defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesIdeaspaceRulersVisible, false);
}

// The rulers the scroll view has made so far.
std::vector<controls::HVRulerView*> rulersOf(const controls::HVZoomScrollView* scrollView)
{
    std::vector<controls::HVRulerView*> rulers;
    if (!scrollView)
        return rulers;
    // Either pointer can be null, so callers get a list of none, one or two rulers.
    for (controls::HVRulerView* ruler : {scrollView->horizontalRulerView(), scrollView->verticalRulerView()}) {
        if (ruler)
            rulers.push_back(ruler);
    }
    return rulers;
}

} // namespace

void IdeaSpaceView::updateRulers()
{
    if (rulersWanted())
        showRulers();
    else
        hideRulers();
}

void IdeaSpaceView::showRulers()
{
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (!scrollView)
        return;
    // The rulers must be made before the units are set, because rulersOf returns only those that
    // exist.
    scrollView->setHasHorizontalRuler(true);
    scrollView->setHasVerticalRuler(true);
    const QString units = defaults().stringForKeyWithDefault(kRulerUnitsKey, QString());
    for (controls::HVRulerView* ruler : rulersOf(scrollView))
        ruler->setMeasurementUnits(units.isEmpty() ? controls::kRulerUnitPoints : units);
    scrollView->setRulersVisible(true);
    // The text ruler is touched only while a figure is being edited.
    if (controls::HVTextView* editor = figureEditor(); editor && isFigureEditing()) {
        editor->setUsesRuler(true);
        editor->setRulerVisible(true);
        editor->updateRuler();
    }
    finishRulerLayoutAdjustingScroll(true);
    refreshRulerTheme();
    // The theme may have changed how the rulers look, so they are laid out again, this time
    // without scrolling.
    finishRulerLayoutAdjustingScroll(false);
    // Once, after the event that asked, however many asks it made.
    platform::RunLoop::main().cancelAndPerformSelector(this, kFinishDeferredRulerLayoutSelector, 0.0,
                                                       [this] { finishDeferredRulerLayout(); });
}

void IdeaSpaceView::hideRulers()
{
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (!scrollView)
        return;
    if (controls::HVTextView* editor = figureEditor(); editor && isFigureEditing())
        editor->setRulerVisible(false);
    scrollView->setRulersVisible(false);
    scrollView->setHasHorizontalRuler(false);
    scrollView->setHasVerticalRuler(false);
    // Markers are cleared on whatever rulers the scroll view still returns, so none are left over
    // for the next showing.
    for (controls::HVRulerView* ruler : rulersOf(scrollView))
        ruler->setMarkers({});
}

void IdeaSpaceView::refreshRulerTheme()
{
    std::optional<QColor> colour =
        m_host ? m_host->themeColorForElementInherit(QStringLiteral("fill.Content"), true) : std::nullopt;
    // An invalid colour counts as no theme colour, so the fallback below applies to it as well.
    if (colour && !colour->isValid())
        colour.reset();
    // Without a theme a light application gets white rulers; a dark one
    // leaves them to its palette.
    if (!colour && !controls::isDarkPalette(QApplication::palette()))
        colour = QColor(Qt::white);
    for (controls::HVRulerView* ruler : rulersOf(enclosingScrollView()))
        ruler->refreshThemeAppearanceWithFillColor(colour);
}

void IdeaSpaceView::finishRulerLayoutAdjustingScroll(bool adjust)
{
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (!scrollView || !scrollView->rulersVisible())
        return;
    // Read before tiling, which can change the visible rectangle.
    const QPointF origin = visibleRect().topLeft();
    scrollView->tile();
    for (controls::HVRulerView* ruler : rulersOf(scrollView))
        ruler->update();
    // The rulers take room beside the visible area rather than lying over
    // it, so keeping the content in place is keeping the origin.
    if (adjust)
        scrollPointToOrigin(origin);
}

// If the rulers were hidden before this runs, the layout call returns at once and only the theme
// is refreshed.
void IdeaSpaceView::finishDeferredRulerLayout()
{
    refreshRulerTheme();
    finishRulerLayoutAdjustingScroll(false);
}

void IdeaSpaceView::primeAppKitRulersIfNeeded()
{
    controls::HVZoomScrollView* scrollView = enclosingScrollView();
    if (m_didPrimeRulers || !drawing() || !scrollView || !scrollView->isInWindow())
        return;
    // The flag is set only once the view is ready, so an earlier attempt is repeated at a later
    // show. It is set before the next test, so rulers that are already wanted also use up the one
    // attempt.
    m_didPrimeRulers = true;
    if (rulersWanted() || scrollView->rulersVisible())
        return;
    // Made and themed while the scroll view shows no rulers, so the visible
    // area never moves (nor the canvas under the pointer).
    scrollView->setHasHorizontalRuler(true);
    scrollView->setHasVerticalRuler(true);
    refreshRulerTheme();
    // The rulers are taken away again without setRulersVisible having been called.
    scrollView->setHasHorizontalRuler(false);
    scrollView->setHasVerticalRuler(false);
}

void IdeaSpaceView::showEvent(QShowEvent* event)
{
    TXBaseDrawingView::showEvent(event);
    primeAppKitRulersIfNeeded();
}

void IdeaSpaceView::toggleRuler(QObject*)
{
    const controls::HVZoomScrollView* scrollView = enclosingScrollView();
    // The toggle goes by what is on screen and not by the stored value. Without a scroll view
    // nothing is shown, so true is stored.
    const bool shown = scrollView && scrollView->rulersVisible();
    defaults().setBoolForKey(!shown, tavlocore::kTXPreferencesIdeaspaceRulersVisible);
    updateRulers();
}

} // namespace canvas
