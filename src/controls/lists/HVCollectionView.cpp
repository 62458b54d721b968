/*
 * Adds click recognizers, delegate hooks for keys and menus, and zooming to a grid, leaving the
 * rest to CollectionView. Left presses and releases go to both recognizers, whose shared click
 * delegate decides whether they may act and keeps the Control-click press until the menu opens.
 * Slider, pinch and modified wheel all end in setZoomFactor, which resizes the items, reloads and
 * brings the slider back in step. m_updatingSlider marks slider changes made here, so they do not
 * return as new zoom requests.
 */
#include "controls/lists/HVCollectionView.h"

#include "controls/lists/ClickGestureRecognizer.h"
#include "controls/lists/HVCollectionViewClickDelegate.h"
#include "controls/lists/HVCollectionViewProtocols.h"
#include "hvcore/Geometry.h"

#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

constexpr double kSliderUnitsPerFactor = 100.0;
constexpr double kWheelZoomStep = 0.01;

// On macOS Qt reports Command as ControlModifier and Option as AltModifier; both must be held.
bool isCommandOptionKeyDown(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier);
}

} // namespace

HVCollectionView::HVCollectionView(QWidget* parent)
    : CollectionView(parent)
{
    installClickGestureRecognizers();
}

HVCollectionView::~HVCollectionView()
{
    // The click delegate is a member and dies before the base class is torn down, so a recognizer
    // that lives longer must not keep pointing at it.
    if (m_doubleClickRecognizer)
        m_doubleClickRecognizer->setDelegate(nullptr);
    if (m_controlClickRecognizer)
        m_controlClickRecognizer->setDelegate(nullptr);
}

HVCollectionViewDelegate* HVCollectionView::conformingDelegate() const
{
    return dynamic_cast<HVCollectionViewDelegate*>(delegate());
}

// Clicks

void HVCollectionView::installClickGestureRecognizers()
{
    // A second call changes nothing, so the click delegate the recognizers point at is never
    // replaced.
    if (m_doubleClickRecognizer)
        return;
    m_clickDelegate = std::make_unique<HVCollectionViewClickDelegate>();
    m_doubleClickRecognizer =
        new ClickGestureRecognizer(this, [this](ClickGestureRecognizer* recognizer) { handleDoubleClick(recognizer); });
    m_doubleClickRecognizer->setNumberOfClicksRequired(2);
    m_doubleClickRecognizer->setDelaysPrimaryMouseButtonEvents(false);
    m_doubleClickRecognizer->setDelegate(m_clickDelegate.get());
    m_controlClickRecognizer = new ClickGestureRecognizer(
        this, [this](ClickGestureRecognizer* recognizer) { handleControlClick(recognizer); });
    m_controlClickRecognizer->setNumberOfClicksRequired(1);
    m_controlClickRecognizer->setDelaysPrimaryMouseButtonEvents(true);
    m_controlClickRecognizer->setDelegate(m_clickDelegate.get());
}

void HVCollectionView::handleDoubleClick(ClickGestureRecognizer* recognizer)
{
    if (recognizer->state() != ClickGestureRecognizer::State::Ended)
        return;
    if (CollectionViewDelegate* viewDelegate = delegate(); viewDelegate && viewDelegate->respondsToCollectionViewDidDoubleClick())
        viewDelegate->collectionViewDidDoubleClick(this);
}

void HVCollectionView::handleControlClick(ClickGestureRecognizer* recognizer)
{
    if (recognizer->state() != ClickGestureRecognizer::State::Ended)
        return;
    // Taking the stored press empties it, so one Control-click opens at most one menu. The menu
    // appears where the button went down, even if the pointer moved before the release.
    const std::unique_ptr<QMouseEvent> event = m_clickDelegate->takeControlClickEvent();
    if (!event)
        return;
    if (QMenu* shown = menuForEvent(*event))
        popUpContextMenu(shown, event->globalPosition().toPoint());
}

void HVCollectionView::mousePressEvent(QMouseEvent* event)
{
    // Ignored when nothing is hit, so the press can travel on to the parent and leaves the
    // selection alone.
    if (!hitTest(event->position().toPoint())) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Both recognizers hear the press, but only the Control-click one can keep it from the
        // base class; an ordinary click still selects there while the double click is being
        // counted.
        const bool taken = m_controlClickRecognizer->mouseDown(*event, 1);
        m_doubleClickRecognizer->mouseDown(*event, 1);
        if (taken) {
            event->accept();
            return;
        }
    }
    CollectionView::mousePressEvent(event);
}

void HVCollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!hitTest(event->position().toPoint())) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Qt sends this event in place of the second press. The Control-click recognizer is still
        // told 1, so a quick second Control-click counts as a click of its own, while the other
        // gets the 2 it waits for.
        const bool taken = m_controlClickRecognizer->mouseDown(*event, 1);
        m_doubleClickRecognizer->mouseDown(*event, 2);
        if (taken) {
            event->accept();
            return;
        }
    }
    CollectionView::mouseDoubleClickEvent(event);
}

void HVCollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // There is no hit test on release: a recognizer that saw the press must also see its end,
        // wherever the pointer is by then.
        const bool taken = m_controlClickRecognizer->mouseUp(*event);
        m_doubleClickRecognizer->mouseUp(*event);
        if (taken) {
            event->accept();
            return;
        }
    }
    CollectionView::mouseReleaseEvent(event);
}

QWidget* HVCollectionView::hitTest(const QPoint& point)
{
    // Looking up the item may lead back into this method; the flag sends such an inner call
    // straight to the base class instead of looking up again without end.
    if (!m_withinHitTest && isInPopoverWindow() && !allowsMultipleSelection()) {
        m_withinHitTest = true;
        const auto path = indexPathForItemAtPoint(point);
        m_withinHitTest = false;
        if (!path)
            return nullptr;
    }
    return CollectionView::hitTest(point);
}

// Keys and menus

void HVCollectionView::keyDown(QKeyEvent* event)
{
    if (HVCollectionViewDelegate* hv = conformingDelegate();
        hv && hv->respondsToCollectionViewHandledKeyDown() && hv->collectionViewHandledKeyDown(this, event)) {
        event->accept();
        return;
    }
    CollectionView::keyDown(event);
}

QMenu* HVCollectionView::menuForEvent(const QMouseEvent& event)
{
    HVCollectionViewDelegate* hv = conformingDelegate();
    if (hv && hv->respondsToCollectionViewMenuForEvent())
        return hv->collectionViewMenuForEvent(this, event);
    const auto path = indexPathForItemAtPoint(event.position().toPoint());
    // An item that is already selected keeps the whole selection, so the menu can act on all of
    // it. Otherwise, with items 1 and 2 selected, a click on 5 gives 1, 2 and 5 in a
    // multiple-selection grid and just 5 in a single-selection one.
    if (path && selectionIndexPaths().count(*path) == 0) {
        IndexPathSet selection = allowsMultipleSelection() ? selectionIndexPaths() : IndexPathSet{};
        selection.insert(*path);
        setSelectionIndexPaths(selection);
        // Sent without asking: delegates of this view answer it.
        if (CollectionViewDelegate* viewDelegate = delegate())
            viewDelegate->collectionViewDidSelectItemsAtIndexPaths(this, selectionIndexPaths());
    }
    // Reached with or without an item under the pointer, and after any selection change, so the
    // delegate can build its menu from the current selection.
    if (hv && hv->respondsToCollectionViewCustomMenuForEvent())
        return hv->collectionViewCustomMenuForEvent(this, event);
    return CollectionView::menuForEvent(event);
}

// Zoom

void HVCollectionView::setZoomSlider(QSlider* slider)
{
    // The former slider, if there was one, stops driving the zoom; passing null leaves the view
    // without a slider.
    disconnect(m_sliderConnection);
    m_zoomSlider = slider;
    if (!slider)
        return;
    m_sliderConnection = connect(slider, &QSlider::valueChanged, this, [this, slider] {
        if (!m_updatingSlider)
            takeZoomFrom(slider);
    });
    m_updatingSlider = true;
    // The getters may take an unset bound from the new slider, so it is stored before they run. A
    // slider of 0 to 99 offers no usable bounds and becomes 50 to 200, from the defaults 0.5 and
    // 2.0. Changing the range can also move the value, hence the flag.
    slider->setMinimum(int(std::lround(minZoomFactor() * kSliderUnitsPerFactor)));
    slider->setMaximum(int(std::lround(maxZoomFactor() * kSliderUnitsPerFactor)));
    m_updatingSlider = false;
}

void HVCollectionView::takeZoomFrom(QObject* sender)
{
    // A slider value of 150 gives the factor 1.5; senders that are no slider are ignored.
    if (auto* slider = qobject_cast<QAbstractSlider*>(sender))
        setZoomFactor(slider->value() / kSliderUnitsPerFactor);
}

double HVCollectionView::zoomFactor()
{
    if (m_zoomFactor == 0)
        m_zoomFactor = 1.0;
    return m_zoomFactor;
}

void HVCollectionView::setZoomFactor(double factor)
{
    m_zoomFactor = factor;
    // Setting a factor also switches on the pinch and the wheel, which do nothing until zooming is
    // supported.
    m_supportsZooming = true;
    // Scaled from the default size rather than the current one, so repeated zooming does not
    // compound.
    collectionViewLayout()->setItemSize(hvcore::scaleSize(m_defaultItemSize, factor));
    // Copied before the reload and put back after it, so zooming keeps the selection whatever the
    // reload does to it.
    const IndexPathSet selection = selectionIndexPaths();
    reloadData();
    setSelectionIndexPaths(selection);
    showFactorOnSlider();
}

double HVCollectionView::minZoomFactor()
{
    // The bound is fixed on first use: a slider minimum of 25 gives 0.25, and a slider set later
    // no longer changes it.
    if (m_minZoomFactor == 0 && m_zoomSlider && m_zoomSlider->minimum() > 0)
        m_minZoomFactor = m_zoomSlider->minimum() / kSliderUnitsPerFactor;
    if (m_minZoomFactor == 0)
        m_minZoomFactor = 0.5;
    return m_minZoomFactor;
}

void HVCollectionView::setMinZoomFactor(double factor)
{
    m_minZoomFactor = factor;
    if (m_zoomSlider) {
        m_updatingSlider = true;
        m_zoomSlider->setMinimum(int(std::lround(factor * kSliderUnitsPerFactor)));
        m_updatingSlider = false;
    }
}

double HVCollectionView::maxZoomFactor()
{
    // A slider maximum counts only above factor 1.0: 300 gives 3.0, while 99 is passed over for
    // the default of 2.0.
    if (m_maxZoomFactor == 0 && m_zoomSlider && m_zoomSlider->maximum() / kSliderUnitsPerFactor > 1.0)
        m_maxZoomFactor = m_zoomSlider->maximum() / kSliderUnitsPerFactor;
    if (m_maxZoomFactor == 0)
        m_maxZoomFactor = 2.0;
    return m_maxZoomFactor;
}

void HVCollectionView::setMaxZoomFactor(double factor)
{
    m_maxZoomFactor = factor;
    if (m_zoomSlider) {
        m_updatingSlider = true;
        m_zoomSlider->setMaximum(int(std::lround(factor * kSliderUnitsPerFactor)));
        m_updatingSlider = false;
    }
}

void HVCollectionView::showFactorOnSlider()
{
    if (!m_zoomSlider)
        return;
    m_updatingSlider = true;
    // The slider may show less than the view holds: 0.754 becomes 75. Without the flag, that
    // change would come back and set the factor to 0.75.
    m_zoomSlider->setValue(int(std::lround(float(zoomFactor()) * kSliderUnitsPerFactor)));
    m_updatingSlider = false;
}

void HVCollectionView::magnifyWithEvent(const QNativeGestureEvent& event)
{
    if (!m_supportsZooming)
        return;
    const double magnification = event.value();
    const double factor = zoomFactor();
    if (magnification > 0) {
        if (factor < 1.0)
            setZoomFactor(std::min(factor + magnification, maxZoomFactor()));
    } else if (magnification < 0) {
        // The gesture value is a step added to the factor: 0.55 with -0.1 would be 0.45, and stops
        // at a minimum of 0.5.
        setZoomFactor(std::max(factor + magnification, minZoomFactor()));
    }
    showFactorOnSlider();
}

void HVCollectionView::scrollWheel(QWheelEvent* event)
{
    if (!m_supportsZooming || !isCommandOptionKeyDown(event->modifiers())) {
        // Named with its class on purpose: a plain wheelEvent call would come straight back here.
        CollectionView::wheelEvent(event);
        return;
    }
    event->accept();
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    // Some systems turn a wheel with Option held into a horizontal one.
    const int vertical = delta.y() != 0 ? delta.y() : delta.x();
    // Only the direction counts, not the distance, so one event moves the factor by 0.01 before
    // the bounds apply. With inverted scrolling the sign is read the other way round.
    const bool zoomOut = event->inverted() ? vertical >= 0 : vertical < 0;
    const double factor = zoomFactor();
    if (zoomOut) {
        const double smaller = factor - kWheelZoomStep;
        setZoomFactor(smaller > minZoomFactor() ? smaller : minZoomFactor());
    } else {
        const double larger = factor + kWheelZoomStep;
        setZoomFactor(larger > maxZoomFactor() ? maxZoomFactor() : larger);
    }
}

void HVCollectionView::wheelEvent(QWheelEvent* event)
{
    scrollWheel(event);
}

bool HVCollectionView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Accepted, or it travels on to the parent and zooms twice.
            gesture->accept();
            magnifyWithEvent(*gesture);
            return true;
        }
    }
    return CollectionView::event(event);
}

bool HVCollectionView::viewportEvent(QEvent* event)
{
    // Gestures that reach the viewport are passed to the view's own handler, so a pinch over the
    // items zooms too.
    if (event->type() == QEvent::NativeGesture)
        return HVCollectionView::event(event);
    return CollectionView::viewportEvent(event);
}

} // namespace controls
