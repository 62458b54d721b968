/*
 * Carries zoom both ways between the toolbar's pop-up and slider and the content view's zooming
 * scroll view. A user's choice enters through takeZoomFrom, becomes a scale factor and is set on
 * the active pane or on both; a refresh reads the factor back and shows it in the controls with
 * their signals blocked. Fit and Width travel as special factor values that are compared exactly,
 * so they have to be tested before a factor is treated as a percentage. Views without a zooming
 * scroll view count as scale 1.0.
 */
#include "project/ProjectController.h"

#include "controls/BezelController.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/CurrentEvent.h"
#include "platform/Localization.h"
#include "project/ProjectToolbar.h"
#include "project/SubContentController.h"
#include "project/ZoomSteps.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QSignalBlocker>

#include <cmath>

namespace project {

namespace {

// The pop-up's percentages, then a separator, Width and Fit.
constexpr int kZoomPopUpPercentages[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// Tags above 0 are percentages, so the entries that are not percentages need values of 0 or below.
constexpr int kZoomPopUpSeparatorTag = -666;
constexpr int kZoomPopUpWidthTag = -1;
constexpr int kZoomPopUpFitTag = 0;

// Whole numbers nearest, halves away from zero.
long roundedAwayFromZero(double value)
{
    return std::lround(value);
}

// Selects the pop-up's item with that title; a title no item has shows on
// its own, as a pop-up button's title does.
void setPopUpTitle(QComboBox* popUp, const QString& title)
{
    // findText gives -1 for a title not in the list, and index -1 makes the box show its
    // placeholder. "110%" is therefore shown as placeholder text, while "125%" selects its item.
    const int index = popUp->findText(title);
    popUp->setPlaceholderText(index >= 0 ? QString() : title);
    popUp->setCurrentIndex(index);
}

bool isOnlyShiftKeyDown()
{
    return controls::currentEventModifiers() == Qt::ShiftModifier;
}

} // namespace

QWidget* ProjectController::activeContentView() const
{
    SubContentController* pane = m_contentController ? m_contentController->activeSubContentController() : nullptr;
    return pane ? pane->actualContentView() : nullptr;
}

// The nearest enclosing scroll area decides. If it is not a zooming one the result is null, even
// when a zooming one lies further out; the view itself is not considered.
controls::HVZoomScrollView* ProjectController::zoomScrollViewOfView(QWidget* view)
{
    for (QWidget* parent = view ? view->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(parent))
            return qobject_cast<controls::HVZoomScrollView*>(parent);
    return nullptr;
}

void ProjectController::takeZoomScaleFactorForContentView(double factor, QWidget* view)
{
    controls::HVZoomScrollView* scrollView = zoomScrollViewOfView(view);
    if (!scrollView)
        return;
    scrollView->setScaleFactor(factor);
    if (auto* canvas = qobject_cast<tavlocore::TXBaseDrawingView*>(activeIdeaSpaceView()))
        canvas->refreshAccessories();
    validateControls();
}

void ProjectController::takeZoomScaleFactor(double factor)
{
    takeZoomScaleFactorForContentView(factor, activeContentView());
}

// Returns the factor that was requested, so Fit and Width come back as their special values and
// can be recognized by the callers' comparisons.
double ProjectController::currentScaleFactor() const
{
    controls::HVZoomScrollView* scrollView = zoomScrollViewOfView(activeContentView());
    return scrollView ? scrollView->requestedScaleFactor() : 1.0;
}

void ProjectController::zoomToFit(QObject*)
{
    // The factor is set first because the bezel reads it back through currentScaleFactor().
    takeZoomScaleFactor(controls::HVZoomScrollView::zoomToFitScaleFactor());
    showZoomBezel();
}

void ProjectController::zoomToWidth(QObject*)
{
    takeZoomScaleFactor(controls::HVZoomScrollView::zoomToWidthScaleFactor());
    showZoomBezel();
}

void ProjectController::zoomToActualSize(QObject*)
{
    takeZoomScaleFactor(controls::HVZoomScrollView::zoomToActualSizeScaleFactor());
    showZoomBezel();
}

void ProjectController::takeZoomFrom(QObject* sender)
{
    QComboBox* popUp = toolbarZoomPopUp();
    ToolbarZoomSlider* slider = toolbarZoomSlider();
    const bool bothPanes = m_contentController && m_contentController->isSecondaryViewVisible();
    if (popUp && sender == popUp) {
        const double factor = scaleFactorFromZoomPopUp();
        // Both panes follow only when Shift is the sole modifier and the second pane is visible;
        // otherwise the active pane alone is zoomed.
        if (isOnlyShiftKeyDown() && bothPanes)
            takeZoomScaleFactorForBothPanes(factor);
        else
            takeZoomScaleFactor(factor);
        return;
    }
    // Any other sender, null included, changes nothing.
    if (!slider || sender != slider)
        return;
    const Qt::KeyboardModifiers modifiers = controls::currentEventModifiers();
    const bool doubleClick = slider->isHandlingDoubleClick();
    // Shift alone is handled first: both panes take the slider's scale, or actual size on a double
    // click. With one pane showing, Shift falls through to the cases below.
    if (modifiers == Qt::ShiftModifier && bothPanes) {
        takeZoomScaleFactorForBothPanes(doubleClick ? controls::HVZoomScrollView::zoomToActualSizeScaleFactor()
                                                    : scaleFactorFromZoomSlider());
        return;
    }
    // A double click or Option means actual size, whatever the slider's position. Option with
    // Shift reaches both panes if both are visible; Option alone goes through zoomToActualSize,
    // which also shows the bezel.
    if (doubleClick || modifiers.testFlag(Qt::AltModifier)) {
        if (modifiers.testFlag(Qt::ShiftModifier) && bothPanes)
            takeZoomScaleFactorForBothPanes(controls::HVZoomScrollView::zoomToActualSizeScaleFactor());
        else
            zoomToActualSize(sender);
        return;
    }
    takeZoomScaleFactor(scaleFactorFromZoomSlider());
    showZoomBezel();
}

// Names the active pane's zoom in words where it can, else as a rounded percentage: 1.0 reads
// "Actual Size", 1.25 "125%" and 0.333 "33%".
void ProjectController::showZoomBezel()
{
    const double factor = currentScaleFactor();
    QString text;
    if (factor == controls::HVZoomScrollView::zoomToFitScaleFactor())
        text = platform::localizedString("Zoom to Fit");
    else if (factor == controls::HVZoomScrollView::zoomToWidthScaleFactor())
        text = platform::localizedString("Zoom to Width");
    else if (factor == 1.0)
        text = platform::localizedString("Actual Size");
    else
        text = QStringLiteral("%1%").arg(roundedAwayFromZero(factor * 100));
    QWidget* view = activeContentView();
    QWidget* scrollView = zoomScrollViewOfView(view);
    // The scroll view is preferred so that the text is centred on the visible area and not on the
    // whole content. Without any view no bezel appears.
    if (QWidget* over = scrollView ? scrollView : view)
        controls::BezelController::sharedBezelController()->showWithTextCenteredOverView(text, over);
}

void ProjectController::fillZoomPopUp(QComboBox* popUp)
{
    // More than one item means the list is already filled. A single item is the "100%" entry left
    // by refreshToolbarZoomControls for a view that does not zoom, and it is replaced.
    if (!popUp || popUp->count() > 1)
        return;
    popUp->clear();
    for (int percent : kZoomPopUpPercentages)
        popUp->addItem(QStringLiteral("%1%").arg(percent), percent);
    popUp->insertSeparator(popUp->count());
    // The separator was just appended, so it is the last item. The nine percentages take indexes 0
    // to 8, the separator 9, Width 10 and Fit 11.
    popUp->setItemData(popUp->count() - 1, kZoomPopUpSeparatorTag);
    popUp->addItem(platform::localizedString("Width"), kZoomPopUpWidthTag);
    popUp->addItem(platform::localizedString("Fit"), kZoomPopUpFitTag);
}

double ProjectController::scaleFactorFromZoomPopUp() const
{
    QComboBox* popUp = toolbarZoomPopUp();
    // Tag 150 gives 1.5, while 0 and -1 stand for Fit and Width and must be caught before the
    // division. Without a pop-up, 100 gives 1.0.
    const int tag = popUp ? popUp->currentData().toInt() : 100;
    if (tag == kZoomPopUpFitTag)
        return controls::HVZoomScrollView::zoomToFitScaleFactor();
    if (tag == kZoomPopUpWidthTag)
        return controls::HVZoomScrollView::zoomToWidthScaleFactor();
    return tag / 100.0;
}

// Read afresh from the slider's bounds on each call, so conversions in both directions use the
// same range. Without a slider both bounds are 0.
ZoomSliderRange ProjectController::zoomSliderRange() const
{
    ToolbarZoomSlider* slider = toolbarZoomSlider();
    return ZoomSliderRange::withSliderBounds(slider ? slider->minimum() : 0, slider ? slider->maximum() : 0);
}

double ProjectController::scaleFactorFromZoomSlider() const
{
    ToolbarZoomSlider* slider = toolbarZoomSlider();
    return scaleFactorFromSliderPosition(slider ? slider->value() : 0, zoomSliderRange());
}

float ProjectController::zoomSliderValueFromScaleFactor(double factor) const
{
    return sliderPositionFromScaleFactor(factor, zoomSliderRange());
}

void ProjectController::refreshToolbarZoomControls()
{
    const double factor = currentScaleFactor();
    const bool zooms = zoomScrollViewOfView(activeContentView()) != nullptr;
    if (ToolbarZoomSlider* slider = toolbarZoomSlider()) {
        // Signals are blocked so that showing the current zoom does not pass for a change made by
        // the user; the pop-up below is treated the same way.
        const QSignalBlocker quiet(slider);
        // The position is cut to a whole number. For a view that does not zoom the slider rests at
        // half its maximum, such as 50 for a maximum of 100.
        slider->setValue(zooms ? int(zoomSliderValueFromScaleFactor(factor)) : slider->maximum() / 2);
    }
    if (QComboBox* popUp = toolbarZoomPopUp()) {
        const QSignalBlocker quiet(popUp);
        if (zooms) {
            // The list has to be filled before a title is set, or the title would not be found
            // among the items.
            fillZoomPopUp(popUp);
            if (factor == controls::HVZoomScrollView::zoomToWidthScaleFactor())
                setPopUpTitle(popUp, platform::localizedString("Width"));
            else if (factor == controls::HVZoomScrollView::zoomToFitScaleFactor())
                setPopUpTitle(popUp, platform::localizedString("Fit"));
            else
                setPopUpTitle(popUp, QStringLiteral("%1%").arg(int(factor * 100)));
        } else {
            // Reducing the list to one entry also makes fillZoomPopUp rebuild it when a zooming
            // view becomes active again.
            popUp->clear();
            popUp->addItem(QStringLiteral("100%"), 1);
            setPopUpTitle(popUp, QStringLiteral("100%"));
        }
    }
}

} // namespace project
