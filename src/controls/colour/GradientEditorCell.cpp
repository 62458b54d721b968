/*
 * Draws a gradient as a bar with one knob per stop and turns mouse work on the knobs into edits of
 * m_gradient. A drag runs through startTrackingAt(), continueTracking() and stopTracking(); it
 * moves a stop, or deletes it when let go outside the bar. A double click adds a stop or picks one
 * and opens the shared colour panel, whose colours return through changeKnobColor(). Two indices
 * into the stops, the dragged and the edited knob, are shared by drawing and editing, with -1 for
 * none. Edits that reorder, insert or remove stops must remap both before storing the list.
 */
#include "controls/colour/GradientEditorCell.h"

#include "controls/Control.h"
#include "controls/colour/ColorPanel.h"
#include "hvcore/Cursors.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <numeric>

namespace controls {

namespace {

QColor outlineColor()
{
    return QColor::fromRgbF(0, 0, 0, 0.56f);
}

QColor calibratedWhite(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white), 1.0f);
}

// The colour mixed toward black by `level`.
QColor shadowWithLevel(const QColor& color, double level)
{
    const QColor rgb = color.toRgb();
    // With level 0.25 a component of 0.8 becomes 0.6; alpha is kept.
    const auto darken = [level](float component) { return float(component * (1.0 - level)); };
    return QColor::fromRgbF(darken(rgb.redF()), darken(rgb.greenF()), darken(rgb.blueF()), rgb.alphaF());
}

// Stops tagged with the index they had before an edit, so the dragged and
// edited knobs can follow their stops into the new order.
struct TaggedStop {
    QGradientStop stop;
    int formerIndex;
};

// Brings stop colours of other models, such as HSL, to RGB; the list is taken by value, so the
// caller's stays as it was.
QGradientStops inRgb(QGradientStops stops)
{
    for (auto& stop : stops)
        stop.second = stop.second.toRgb();
    return stops;
}

} // namespace

GradientEditorCell::GradientEditorCell(QObject* parent)
    : QObject(parent)
    , m_gradient(defaultGradient())
{
}

GradientEditorCell::~GradientEditorCell()
{
    // A cell destroyed in the middle of a drag must not leave its cursor on the stack.
    cancelTracking();
    // The observer added in showColorPanelWithColor() captures this cell and must not outlive it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QGradientStops GradientEditorCell::defaultGradient()
{
    return {{0.2, calibratedWhite(2.0 / 3.0)}, {0.8, calibratedWhite(0.5)}};
}

// Mixes linearly in RGB, alpha included, between the two stops around the location. Before the
// first stop or past the last it answers that stop's colour, and for an empty gradient the invalid
// colour. The stops must be in ascending order. In the default gradient, location 0.5 gives t =
// (0.5 - 0.2) / 0.6 = 0.5, a grey halfway between 2/3 and 1/2, about 0.583.
QColor GradientEditorCell::interpolatedColorAtLocation(const QGradientStops& gradient, double location)
{
    if (gradient.isEmpty())
        return {};
    if (location <= gradient.first().first)
        return gradient.first().second;
    if (location >= gradient.last().first)
        return gradient.last().second;
    for (qsizetype i = 1; i < gradient.size(); ++i) {
        const auto& [right, rightColor] = gradient[i];
        // Passes over stops left of the location, so the first one that stays is the right
        // neighbour and i - 1 the left one.
        if (location > right)
            continue;
        const auto& [left, leftColor] = gradient[i - 1];
        const double span = right - left;
        // The test on the span avoids a division by zero between stops that share a location.
        const double t = span > 0 ? (location - left) / span : 1.0;
        const QColor a = leftColor.toRgb();
        const QColor b = rightColor.toRgb();
        const auto mix = [t](float from, float to) { return float(from + (to - from) * t); };
        return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                                mix(a.alphaF(), b.alphaF()));
    }
    return gradient.last().second;
}

// Stores the stops as given, without sorting them, and sends no action. The knob indices are not
// adjusted here: the edits below remap them beforehand, and dropIndicesOutOfRange() catches those
// left over from a longer list.
void GradientEditorCell::setGradient(const QGradientStops& gradient)
{
    m_gradient = gradient;
    updateControlView();
}

void GradientEditorCell::updateControlView() const
{
    if (m_controlView)
        m_controlView->update();
}

// Geometry

QRectF GradientEditorCell::bounds() const
{
    return m_controlView ? QRectF(m_controlView->rect()) : QRectF();
}

QRectF GradientEditorCell::gradientBounds() const
{
    const QRectF all = bounds();
    return QRectF(all.x() + kBarInset, all.y(), all.width() - 2 * kBarInset, all.height());
}

// Location 0 lies kBarInset from the left edge and location 1 the same distance from the right
// edge, at half the view's height.
QPointF GradientEditorCell::viewPointFromGradientLocation(double location) const
{
    return QPointF(location * gradientBounds().width() + kBarInset, bounds().height() / 2.0);
}

// The inverse of viewPointFromGradientLocation() along x. The result is not limited: a point left
// of the bar gives a negative location, so callers clamp it. A bar of zero width gives 0.
double GradientEditorCell::gradientLocationFromViewPoint(const QPointF& point) const
{
    const double width = gradientBounds().width();
    return width != 0 ? (point.x() - kBarInset) / width : 0.0;
}

// Compares squared distances, which spares the square root. Where knobs overlap the highest index
// wins, matching the ascending order in which the plain knobs are painted. Answers -1 when nothing
// is hit.
int GradientEditorCell::knobIndexAtPoint(const QPointF& point) const
{
    int hit = -1;
    for (int i = 0; i < int(m_gradient.size()); ++i) {
        const QPointF offset = point - viewPointFromGradientLocation(m_gradient[i].first);
        if (QPointF::dotProduct(offset, offset) <= kHitDistanceSquared)
            hit = i;
    }
    return hit;
}

// setGradient() may have stored a shorter list since the indices were set, so this has to run
// before they are used as subscripts.
void GradientEditorCell::dropIndicesOutOfRange()
{
    const int count = int(m_gradient.size());
    if (m_editingKnobAtIndex >= count)
        m_editingKnobAtIndex = -1;
    if (m_draggingKnobAtIndex >= count)
        m_draggingKnobAtIndex = -1;
}

// Drawing

void GradientEditorCell::drawWithFrame(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Half a pixel in, so the one-pixel outline lies inside the bounds.
    const QRectF bar = gradientBounds().adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath barPath;
    barPath.addRoundedRect(bar, kBarCornerRadius, kBarCornerRadius);
    QLinearGradient fill(bar.topLeft(), bar.topRight());
    // QGradient wants ascending positions within 0..1, which is why setLocationForKnobAtIndex()
    // clamps and sorts.
    fill.setStops(m_gradient);
    painter->fillPath(barPath, fill);
    painter->strokePath(barPath, QPen(outlineColor(), 1));

    for (int i = 0; i < int(m_gradient.size()); ++i) {
        // The edited and the dragged knob are left for last so that they lie on top of their
        // neighbours, the dragged one uppermost.
        if (i == m_draggingKnobAtIndex || i == m_editingKnobAtIndex)
            continue;
        drawKnobForColorAtPoint(painter, m_gradient[i].second, viewPointFromGradientLocation(m_gradient[i].first),
                                false, false);
    }
    dropIndicesOutOfRange();
    if (m_editingKnobAtIndex >= 0) {
        const auto& stop = m_gradient[m_editingKnobAtIndex];
        // A knob that is both edited and dragged is drawn once here with both looks; the block
        // below leaves it out.
        drawKnobForColorAtPoint(painter, stop.second, viewPointFromGradientLocation(stop.first),
                                m_editingKnobAtIndex == m_draggingKnobAtIndex, true);
    }
    if (m_draggingKnobAtIndex >= 0 && m_draggingKnobAtIndex != m_editingKnobAtIndex) {
        const auto& stop = m_gradient[m_draggingKnobAtIndex];
        drawKnobForColorAtPoint(painter, stop.second, viewPointFromGradientLocation(stop.first), true, false);
    }
    painter->restore();
}

void GradientEditorCell::drawKnobForColorAtPoint(QPainter* painter, const QColor& color, const QPointF& center,
                                                 bool selected, bool editing) const
{
    QPainterPath inner;
    inner.addEllipse(center, kKnobInnerDiameter / 2, kKnobInnerDiameter / 2);
    QPainterPath ring;
    // The odd-even rule turns the inner circle into a hole, so the shading stays off the centre
    // and a translucent stop colour shows the bar beneath it.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(center, kKnobDiameter / 2, kKnobDiameter / 2);
    ring.addPath(inner);

    QColor from = calibratedWhite(0.95);
    QColor to = calibratedWhite(0.6);
    if (editing) {
        // The edited knob's ring takes the highlight colour of the view's palette, or the
        // application's when there is no view, shaded to a darker tone.
        const QPalette palette = m_controlView ? m_controlView->palette() : QApplication::palette();
        from = palette.color(QPalette::Highlight);
        to = shadowWithLevel(from, 0.25);
    }
    // Angle 270 runs top to bottom in a y-down view; a selected knob (90) is reversed.
    const double top = center.y() - kKnobDiameter / 2;
    const double bottom = center.y() + kKnobDiameter / 2;
    QLinearGradient shading(center.x(), selected ? bottom : top, center.x(), selected ? top : bottom);
    shading.setColorAt(0, from);
    shading.setColorAt(1, to);
    painter->fillPath(ring, shading);
    painter->strokePath(ring, QPen(outlineColor(), 1));
    painter->fillPath(inner, color);
    painter->strokePath(inner, QPen(outlineColor(), 1));
}

// Tracking

bool GradientEditorCell::startTrackingAt(const QPointF& point)
{
    // A press that hits no knob still changes the cursor and answers true. The next
    // continueTracking() then answers false, and the cursor stays until stopTracking() or
    // cancelTracking() takes it off.
    m_draggingKnobAtIndex = knobIndexAtPoint(point);
    // The flag allows one push per drag, so the single restore in cancelTracking() balances it.
    if (!m_pushedCursorDuringDrag) {
        QApplication::setOverrideCursor(Qt::CrossCursor);
        m_pushedCursorDuringDrag = true;
    }
    updateControlView();
    return true;
}

bool GradientEditorCell::continueTracking(const QPointF&, const QPointF& point)
{
    // The gradient may have been replaced by a shorter one since the press.
    if (m_draggingKnobAtIndex >= int(m_gradient.size()))
        m_draggingKnobAtIndex = -1;
    if (m_draggingKnobAtIndex < 0)
        return false;
    // The call may give the stop a new rank and updates m_draggingKnobAtIndex to match, so the
    // next step goes on with the same stop.
    setLocationForKnobAtIndex(gradientLocationFromViewPoint(point), m_draggingKnobAtIndex);
    performAction();
    updateControlView();
    // Just a preview through the cursor: the stop is removed in stopTracking(), and dragging back
    // into the bar before the release keeps it.
    const bool deletes = m_gradient.size() >= kFewestStopsForDeletion && isPointInDeletionZone(point);
    if (m_pushedCursorDuringDrag)
        QApplication::changeOverrideCursor(deletes ? hvcore::disappearingItemCursor() : QCursor(Qt::CrossCursor));
    return true;
}

bool GradientEditorCell::isPointInDeletionZone(const QPointF& point) const
{
    const double height = bounds().height();
    const double barHeight = gradientBounds().height();
    // gradientBounds() is as high as bounds(), so the zone is what lies above or below the view:
    // at a height of 30, y over 30 or under 0.
    return point.y() > (height + barHeight) / 2 || point.y() < (height - barHeight) / 2;
}

void GradientEditorCell::stopTracking(const QPointF&, const QPointF& point, bool)
{
    // A disabled control edits nothing, but its drag still ends so the cursor comes off the stack.
    const bool enabled = !m_controlView || m_controlView->isEnabled();
    if (enabled && m_draggingKnobAtIndex >= 0 && m_draggingKnobAtIndex < int(m_gradient.size())) {
        const double height = bounds().height();
        const double barHeight = gradientBounds().height();
        // y grows downwards, so `top` holds the larger y, the lower edge of the bar, and `bottom`
        // the upper edge.
        const int top = int((height + barHeight) / 2);
        const int bottom = int((height - barHeight) / 2);
        if ((point.y() > top || point.y() < bottom) && m_gradient.size() >= kFewestStopsForDeletion) {
            // Clears m_draggingKnobAtIndex as well, since the removed stop is the dragged one; the
            // action goes out after the list has changed.
            deleteColorAtIndex(m_draggingKnobAtIndex);
            performAction();
        }
        if (m_pushedCursorDuringDrag)
            QApplication::changeOverrideCursor(Qt::CrossCursor);
    }
    cancelTracking();
}

// Ends a drag without touching the stops. Both parts test their own state, so calling it twice, or
// with no drag under way, does nothing.
void GradientEditorCell::cancelTracking()
{
    if (m_pushedCursorDuringDrag) {
        QApplication::restoreOverrideCursor();
        m_pushedCursorDuringDrag = false;
    }
    if (m_draggingKnobAtIndex != -1) {
        m_draggingKnobAtIndex = -1;
        updateControlView();
    }
}

// Double click

void GradientEditorCell::editKnobsAtPoint(const QPointF& point)
{
    // The loop does not stop at the first hit: with overlapping knobs the last one ends up edited
    // and its colour in the panel, the same choice knobIndexAtPoint() makes.
    for (int i = 0; i < int(m_gradient.size()); ++i) {
        const QPointF offset = point - viewPointFromGradientLocation(m_gradient[i].first);
        if (QPointF::dotProduct(offset, offset) <= kHitDistanceSquared) {
            m_editingKnobAtIndex = i;
            showColorPanelWithColor(m_gradient[i].second);
        }
    }
}

void GradientEditorCell::addColorStopWithEvent(const QMouseEvent* event)
{
    // A disabled editor changes nothing, a double click included.
    if (m_controlView && !m_controlView->isEnabled())
        return;
    const QPointF point = event->position();
    if (knobIndexAtPoint(point) >= 0) {
        editKnobsAtPoint(point);
    } else {
        // The new stop takes the colour the gradient already has at that place, so the blend stays
        // the same until the knob is recoloured or moved.
        addColorAtLocation(std::clamp(gradientLocationFromViewPoint(point), 0.0, 1.0));
        performAction();
        // Opens the panel for the new knob if the point is within hit distance of it. The knob
        // sits at half height and its location was clamped, so a click well away from that spot
        // adds the stop without editing it.
        editKnobsAtPoint(point);
    }
    updateControlView();
}

// Colour panel

void GradientEditorCell::showColorPanelWithColor(const QColor& color)
{
    ColorPanel* panel = ColorPanel::sharedColorPanel();
    panel->setContinuous(true);
    // Has to come before setColor(), because a panel without alpha makes the colour it is given
    // opaque.
    panel->setShowsAlpha(true);
    panel->setTarget(this);
    panel->setAction(QStringLiteral("changeKnobColor:"));
    panel->setColor(color);
    panel->orderFront();
    panel->activateWindow();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Showing the panel again for another knob would otherwise add a second observer for the same
    // closing.
    center.removeObserver(this, QLatin1String(kColorPanelWillCloseNotification), nullptr);
    center.addObserver(this, QLatin1String(kColorPanelWillCloseNotification), panel,
                       [this](const platform::Notification& notification) {
                           closeColorPanelNotification(notification.objectAs<QObject>());
                       });
}

void GradientEditorCell::changeKnobColor(QObject* sender)
{
    // With no knob being edited, as after the edited stop was deleted, the panel's colours are
    // ignored.
    if (m_editingKnobAtIndex < 0 || !sender)
        return;
    setColorForKnobAtIndex(sender->property("color").value<QColor>(), m_editingKnobAtIndex);
    performAction();
    updateControlView();
}

void GradientEditorCell::closeColorPanelNotification(QObject* panel)
{
    if (qobject_cast<ColorPanel*>(panel) && m_editingKnobAtIndex >= 0) {
        m_editingKnobAtIndex = -1;
        updateControlView();
    }
    // Watching ends with the closing; the next showColorPanelWithColor() registers the cell again.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void GradientEditorCell::performAction()
{
    // A cross-cast from the widget to its TargetAction side; it gives null, and nothing is sent,
    // when there is no view or the view has no such base.
    if (auto* control = dynamic_cast<TargetAction*>(m_controlView.data()))
        control->sendActionFrom(this);
}

// Edits

void GradientEditorCell::addColorAtLocation(double location)
{
    // A stale index would otherwise be counted up below and could end on a real stop.
    dropIndicesOutOfRange();
    const QColor color = interpolatedColorAtLocation(m_gradient, location);
    // The strict comparison places the new stop behind those at the same location. With stops at
    // 0.2 and 0.8, location 0.5 gives j = 1, and an edited index of 1 moves on to 2.
    const auto after = std::find_if(m_gradient.cbegin(), m_gradient.cend(),
                                    [location](const QGradientStop& stop) { return stop.first > location; });
    const int j = int(after - m_gradient.cbegin());
    QGradientStops stops = m_gradient;
    stops.insert(j, {location, color});
    if (m_editingKnobAtIndex >= j)
        ++m_editingKnobAtIndex;
    if (m_draggingKnobAtIndex >= j)
        ++m_draggingKnobAtIndex;
    setGradient(inRgb(stops));
}

// Moves one stop and keeps the list ascending. `passed` counts the stops crossed, positive to the
// right and negative to the left, and index + passed is the new rank. With stops at 0.2, 0.5 and
// 0.8, moving index 0 to 0.6 passes one stop, so its rank is 1 and the order becomes 0.5, 0.6,
// 0.8. An index out of range changes nothing.
void GradientEditorCell::setLocationForKnobAtIndex(double location, int index)
{
    const int count = int(m_gradient.size());
    if (index < 0 || index >= count)
        return;
    dropIndicesOutOfRange();
    const double start = m_gradient[index].first;
    double target = location;
    int passed = 0;
    for (int i = 0; i < count; ++i) {
        if (i == index)
            continue;
        const double other = m_gradient[i].first;
        if (start < other && other <= target)
            ++passed;
        else if (target <= other && other < start)
            --passed;
        // A target that falls exactly on another stop is moved on by kLocationNudge in the
        // direction of the move, so two stops do not share a location there.
        if (other == target)
            target += target > start ? kLocationNudge : -kLocationNudge;
    }

    // The moved stop takes its new rank among the others; the rest keep their order.
    std::vector<TaggedStop> tagged;
    tagged.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        if (i != index)
            tagged.push_back({m_gradient[i], i});
    }
    const int rank = std::clamp(index + passed, 0, count - 1);
    // The limit to 0..1 is applied here, so a drag past either end of the bar leaves the stop at
    // that end.
    tagged.insert(tagged.begin() + rank, {{std::clamp(target, 0.0, 1.0), m_gradient[index].second}, index});
    // A nudge that lands past a stop it did not pass would break the order;
    // sorting keeps the stops ascending and the tags follow them.
    std::stable_sort(tagged.begin(), tagged.end(),
                     [](const TaggedStop& a, const TaggedStop& b) { return a.stop.first < b.stop.first; });

    QGradientStops stops;
    stops.reserve(count);
    int newEditing = -1;
    int newDragging = -1;
    for (int i = 0; i < count; ++i) {
        stops.append(tagged[size_t(i)].stop);
        // Former indices start at 0, so an index of -1 matches no tag and stays -1.
        if (tagged[size_t(i)].formerIndex == m_editingKnobAtIndex)
            newEditing = i;
        if (tagged[size_t(i)].formerIndex == m_draggingKnobAtIndex)
            newDragging = i;
    }
    m_editingKnobAtIndex = newEditing;
    m_draggingKnobAtIndex = newDragging;
    setGradient(inRgb(stops));
}

// An index out of range leaves the colours in place, though the stops are still converted to RGB
// and the view repainted.
void GradientEditorCell::setColorForKnobAtIndex(const QColor& color, int index)
{
    QGradientStops stops = m_gradient;
    if (index >= 0 && index < int(stops.size()))
        stops[index].second = color;
    setGradient(inRgb(stops));
}

void GradientEditorCell::deleteColorAtIndex(int index)
{
    // The count is checked here too, so the lower limit holds for callers that did not test it.
    if (m_gradient.size() < kFewestStopsForDeletion || index < 0 || index >= int(m_gradient.size()))
        return;
    QGradientStops stops = m_gradient;
    stops.removeAt(index);
    // Keeps an index on its stop after the removal: deleting stop 1 turns an edited index of 2
    // into 1, and an index of 1 into -1.
    const auto shift = [index](int& knob) {
        if (knob == index)
            knob = -1;
        else if (knob > index)
            --knob;
    };
    shift(m_editingKnobAtIndex);
    shift(m_draggingKnobAtIndex);
    // Deletion keeps the colours as they were.
    setGradient(stops);
}

} // namespace controls
