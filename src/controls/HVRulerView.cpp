/*
 * Draws one ruler of a zoom scroll view and converts between its pixels and document coordinates.
 * Conversion takes two steps: the clip view maps document coordinates to the visible area, then
 * m_originOffset shifts those locations into the widget. The setters store state and schedule a
 * repaint, and paintEvent reads it all back, so nothing is drawn outside a paint. Marks and
 * markers are kept in document coordinates and move with the content, while ruler lines are kept
 * as visible-area pixels and do not.
 */
#include "controls/HVRulerView.h"

#include "controls/Appearance.h"
#include "controls/ClipView.h"
#include "controls/HVZoomScrollView.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace controls {

namespace {

// Labelled marks closer than this would run into each other.
constexpr double kMinLabelSpacing = 40.0;
// Minor marks closer than this read as a grey band.
constexpr double kMinTickSpacing = 5.0;
// The labelled mark and up to three finer levels.
constexpr int kMaxTickLevels = 4;
// Doubles as the distance from the top of the rule down to a horizontal label's baseline.
constexpr double kLabelPixelSize = 9.0;
// Two lines within this distance are the same line.
constexpr double kRulerlineTolerance = 1.0;

const std::vector<RulerUnit>& knownUnits()
{
    // Points must stay first, because rulerUnitNamed falls back to the front entry. Rulers keep
    // pointers into this table, so it must not change once built.
    static const std::vector<RulerUnit> units = {
        {kRulerUnitPoints, 1.0, {5.0, 2.0}, {0.5, 0.2}},
        {QStringLiteral("Inches"), 72.0, {2.0}, {0.5}},
        {QStringLiteral("Centimeters"), 72.0 / 2.54, {2.0}, {0.5, 0.2}},
        {QStringLiteral("Picas"), 12.0, {5.0, 2.0}, {0.5, 0.2}},
    };
    return units;
}

// Whether `value` is a whole multiple of `step`, allowing for the rounding
// that repeated steps gather.
bool isMultipleOf(double value, double step)
{
    // The tolerance is a fraction of a step, not of a unit: 25 against a step of 50 gives 0.5 and
    // fails, while 100 gives 2 and passes.
    const double ratio = value / step;
    return std::abs(ratio - std::round(ratio)) < 1e-6;
}

QString labelForValue(double value)
{
    const double rounded = std::round(value);
    // Near-whole values go through an integer because the 'g' format with six digits would turn
    // 1000000 into 1e+06.
    if (std::abs(value - rounded) < 1e-6)
        return QString::number(static_cast<qint64>(rounded));
    return QString::number(value, 'g', 6);
}

} // namespace

const std::vector<RulerUnit>& rulerUnits()
{
    return knownUnits();
}

const RulerUnit& rulerUnitNamed(const QString& name)
{
    // The match is exact and case-sensitive. The reference points into the static table, so
    // callers may keep its address.
    for (const RulerUnit& unit : knownUnits()) {
        if (unit.name == name)
            return unit;
    }
    return knownUnits().front();
}

HVRulerView::HVRulerView(HVZoomScrollView* scrollView, Orientation orientation)
    : QWidget(scrollView)
    , m_scrollView(scrollView)
    , m_orientation(orientation)
    , m_unit(&rulerUnitNamed(kRulerUnitPoints))
{
    // Tells Qt not to clear the background first, so paintEvent has to fill the whole dirty
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HVRulerView::setMeasurementUnits(const QString& name)
{
    const RulerUnit* unit = &rulerUnitNamed(name);
    // Comparing addresses is enough, since both pointers lead into the same table. An unknown name
    // on a ruler already in points therefore causes no repaint.
    if (unit == m_unit)
        return;
    m_unit = unit;
    update();
}

void HVRulerView::setRuleThickness(double thickness)
{
    m_ruleThickness = thickness;
    // The thickness feeds sizeHint through requiredThickness, so the layout has to ask again.
    updateGeometry();
    update();
}

void HVRulerView::setReservedThicknessForMarkers(double thickness)
{
    m_reservedThicknessForMarkers = thickness;
    updateGeometry();
    update();
}

int HVRulerView::requiredThickness() const
{
    // A zero or negative thickness falls back to the default. Rounding up comes after the sum: a
    // rule of 16.5 with 2.25 reserved gives 18.75, hence 19 pixels.
    const double rule = m_ruleThickness > 0 ? m_ruleThickness : kDefaultRuleThickness;
    return static_cast<int>(std::ceil(rule + baselineLocation()));
}

void HVRulerView::setOriginOffset(int offset)
{
    if (offset == m_originOffset)
        return;
    m_originOffset = offset;
    update();
}

void HVRulerView::setMarkers(const std::vector<RulerMarker>& markers)
{
    if (markers == m_markers)
        return;
    m_markers = markers;
    update();
}

double HVRulerView::locationForDocumentCoordinate(double coordinate) const
{
    const ClipView* clip = m_scrollView ? m_scrollView->contentView() : nullptr;
    if (!clip)
        return coordinate;
    // The same number goes in as x and y, so one call serves both orientations. This relies on the
    // conversion treating the axes independently.
    const QPointF point = clip->convertPointFromDocument(QPointF(coordinate, coordinate));
    return isHorizontal() ? point.x() : point.y();
}

double HVRulerView::documentCoordinateForLocation(double location) const
{
    const ClipView* clip = m_scrollView ? m_scrollView->contentView() : nullptr;
    if (!clip)
        return location;
    const QPointF point = clip->convertPointToDocument(QPointF(location, location));
    return isHorizontal() ? point.x() : point.y();
}

double HVRulerView::documentCoordinateForWidgetPoint(const QWidget* widget, const QPointF& point) const
{
    const QWidget* visibleArea = m_scrollView ? m_scrollView->viewport() : nullptr;
    if (!widget || !visibleArea)
        return isHorizontal() ? point.x() : point.y();
    // Going through global coordinates means the two widgets need not be parent and child. The
    // result is relative to the viewport, so m_originOffset plays no part.
    const QPointF inVisibleArea = visibleArea->mapFromGlobal(widget->mapToGlobal(point));
    return documentCoordinateForLocation(isHorizontal() ? inVisibleArea.x() : inVisibleArea.y());
}

void HVRulerView::moveRulerlineFromLocationToLocation(double from, double to)
{
    // Erasing comes before inserting, otherwise a move of a pixel or less would remove the new
    // line too. With `from` at 10, lines at 9 and 10.5 go and one at 11.5 stays.
    if (from != kNoRulerlineLocation) {
        for (auto it = m_rulerlineLocations.begin(); it != m_rulerlineLocations.end();) {
            if (std::abs(*it - from) <= kRulerlineTolerance)
                it = m_rulerlineLocations.erase(it);
            else
                ++it;
        }
    }
    if (to != kNoRulerlineLocation)
        m_rulerlineLocations.insert(to);
    update();
}

std::optional<RulerAppearance> HVRulerView::rulerAppearanceForFillColor(const QColor& colour)
{
    if (!colour.isValid())
        return std::nullopt;
    const QColor rgb = colour.toRgb();
    // Weighted by how bright each primary looks: pure green gives 0.587 and counts as light, pure
    // red 0.299 and counts as dark. Exactly 0.5 is light.
    const double luminance = 0.299 * rgb.redF() + 0.587 * rgb.greenF() + 0.114 * rgb.blueF();
    return luminance < 0.5 ? RulerAppearance::Dark : RulerAppearance::Light;
}

void HVRulerView::refreshThemeAppearanceWithFillColor(const std::optional<QColor>& colour)
{
    // Colour and appearance change together: a themed ruler is Light or Dark, an unthemed one
    // Inherited.
    if (colour && colour->isValid()) {
        m_themeFillColor = colour->toRgb();
        m_appearance = rulerAppearanceForFillColor(*m_themeFillColor).value_or(RulerAppearance::Inherited);
    } else {
        m_themeFillColor.reset();
        m_appearance = RulerAppearance::Inherited;
    }
    update();
}

QSize HVRulerView::sizeHint() const
{
    const int across = requiredThickness();
    return isHorizontal() ? QSize(100, across) : QSize(across, 100);
}

bool HVRulerView::isDarkNow() const
{
    switch (m_appearance) {
    case RulerAppearance::Dark:
        return true;
    case RulerAppearance::Light:
        return false;
    case RulerAppearance::Inherited:
        break;
    }
    // Asked afresh on each call, so an unthemed ruler follows a palette change without any stored
    // state.
    return isDarkPalette(palette());
}

void HVRulerView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool dark = isDarkNow();
    const QColor background = m_themeFillColor ? *m_themeFillColor : palette().color(QPalette::Window);
    painter.fillRect(event->rect(), background);

    const QColor ink = m_themeFillColor ? (dark ? QColor::fromRgbF(0.85f, 0.85f, 0.85f) : QColor::fromRgbF(0.3f, 0.3f, 0.3f))
                                        : palette().color(QPalette::WindowText);
    // The clip must end before the separator and ruler lines are drawn, as those also cross the
    // corner. Clamping to 0 avoids a negative extent when the offset exceeds the widget.
    painter.save();
    // The corner over the other ruler shows no marks.
    if (isHorizontal())
        painter.setClipRect(QRect(m_originOffset, 0, std::max(width() - m_originOffset, 0), height()));
    else
        painter.setClipRect(QRect(0, m_originOffset, width(), std::max(height() - m_originOffset, 0)));
    drawHashMarksAndLabels(painter, event->rect(), ink);
    drawMarkers(painter, ink);
    painter.restore();

    // The edge toward the content.
    const QColor separator = dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 26);
    if (isHorizontal())
        painter.fillRect(QRect(0, height() - 1, width(), 1), separator);
    else
        painter.fillRect(QRect(width() - 1, 0, 1, height()), separator);

    drawRulerlines(painter, m_themeFillColor ? (dark ? QColor(Qt::white) : QColor(Qt::black))
                                             : palette().color(QPalette::Text));
}

void HVRulerView::drawHashMarksAndLabels(QPainter& painter, const QRectF& dirty, const QColor& ink) const
{
    const double magnification = m_scrollView ? m_scrollView->magnification() : 1.0;
    const double pixelsPerUnit = m_unit->pointsPerUnit * magnification;
    // Written as a negation so that NaN is rejected along with zero and negative scales, before
    // the scale drives the loops below.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        return;

    // The labelled step grows until labels have room; the finer levels
    // shrink while their marks stay apart.
    double labelled = 1.0;
    // For points at magnification 1, the step grows 1, 5, 10, 50 and stops, as 50 pixels is at
    // least 40. The cap of 64 bounds the loop for tiny scales.
    const std::vector<double>& up = m_unit->stepUpCycle;
    for (size_t step = 0; labelled * pixelsPerUnit < kMinLabelSpacing && step < 64; ++step)
        labelled *= up.empty() ? 10.0 : up[step % up.size()];
    std::vector<double> levels{labelled};
    // Continuing that example, 50 is followed by 25 and 5; the next, 2.5, is under 5 pixels and
    // ends the loop. Inches at 72 pixels reach the level limit instead: 1, 0.5, 0.25, 0.125.
    const std::vector<double>& down = m_unit->stepDownCycle;
    for (size_t step = 0; !down.empty() && levels.size() < kMaxTickLevels; ++step) {
        const double finer = levels.back() * down[step % down.size()];
        if (finer * pixelsPerUnit < kMinTickSpacing)
            break;
        levels.push_back(finer);
    }

    const double finest = levels.back();
    const double across = std::max(m_ruleThickness, 1.0);
    const double from = isHorizontal() ? dirty.left() : dirty.top();
    const double to = isHorizontal() ? dirty.right() + 1 : dirty.bottom() + 1;
    // The dirty rectangle is in widget pixels, so the offset comes off before converting. With
    // levels 50, 25 and 5 and the edge at 100 points, the first index is 20 - 10 - 1 = 9, the mark
    // at 45, so the label at 50 is redrawn.
    const double firstUnit = documentCoordinateForLocation(from - m_originOffset) / m_unit->pointsPerUnit;
    const double lastUnit = documentCoordinateForLocation(to - m_originOffset) / m_unit->pointsPerUnit;
    // Labels reach to the right of (below) their mark, so one more step before.
    const qint64 first = static_cast<qint64>(std::floor(firstUnit / finest)) - static_cast<qint64>(labelled / finest) - 1;
    const qint64 last = static_cast<qint64>(std::ceil(lastUnit / finest));

    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(kLabelPixelSize));
    painter.setFont(font);
    painter.setPen(ink);
    const double inner = isHorizontal() ? height() : width();
    for (qint64 index = first; index <= last; ++index) {
        // Multiplying the index avoids the drift that adding `finest` repeatedly would build up.
        const double value = index * finest;
        int level = 0;
        // Finds the coarsest level the value belongs to: with 50, 25 and 5, 100 is level 0, 75
        // level 1 and 20 level 2. The last level needs no test, since every value is a multiple of
        // it.
        while (level < static_cast<int>(levels.size()) - 1 && !isMultipleOf(value, levels[level]))
            ++level;
        // A 16-pixel rule gives marks of 16, 8, 5.33 and 4 pixels for levels 0 to 3.
        const double length = level == 0 ? across : across / (level + 1.0);
        // Rounded down to a whole pixel so that the one-pixel mark is not smeared over two.
        const double along =
            std::floor(widgetCoordinateForLocation(locationForDocumentCoordinate(value * m_unit->pointsPerUnit)));
        if (isHorizontal())
            painter.fillRect(QRectF(along, inner - length, 1.0, length), ink);
        else
            painter.fillRect(QRectF(inner - length, along, length, 1.0), ink);
        if (level != 0)
            continue;
        const QString label = labelForValue(value);
        const double top = inner - across;
        if (isHorizontal()) {
            painter.drawText(QPointF(along + 3.0, top + kLabelPixelSize), label);
        } else {
            // Along the ruler, the letters' tops toward the content.
            painter.save();
            // The origin moves to the mark before the turn; rotating first would turn the offset
            // as well.
            painter.translate(top + 2.0, along + 3.0);
            painter.rotate(90);
            painter.drawText(QPointF(0, 0), label);
            painter.restore();
        }
    }
}

void HVRulerView::drawMarkers(QPainter& painter, const QColor& ink) const
{
    if (m_markers.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    constexpr double size = 4.0;
    const double inner = isHorizontal() ? height() : width();
    for (const RulerMarker& marker : m_markers) {
        const double along = widgetCoordinateForLocation(locationForDocumentCoordinate(marker.location));
        // Indents point at the content; tab stops sit on the rule as squares.
        QPolygonF shape;
        // The first-line indent sits 8 pixels further out, so it stays visible above a left indent
        // at the same location. With `inner` at 20, their tips are at 12 and 20.
        const double tip = marker.kind == RulerMarker::Kind::FirstLineIndent ? inner - size * 2 : inner;
        if (marker.kind == RulerMarker::Kind::TabStop)
            shape << QPointF(along - size / 2, inner - size) << QPointF(along + size / 2, inner - size)
                  << QPointF(along + size / 2, inner) << QPointF(along - size / 2, inner);
        else
            shape << QPointF(along - size, tip - size) << QPointF(along + size, tip - size) << QPointF(along, tip);
        // Shapes are built for the horizontal ruler; swapping x and y makes them point right,
        // toward the content of a vertical one.
        if (!isHorizontal()) {
            QPolygonF turned;
            for (const QPointF& point : shape)
                turned << QPointF(point.y(), point.x());
            shape = turned;
        }
        painter.drawPolygon(shape);
    }
    painter.restore();
}

void HVRulerView::drawRulerlines(QPainter& painter, const QColor& ink) const
{
    // Lines begin below the room reserved for markers and run to the content edge.
    const double start = std::ceil(baselineLocation());
    for (double location : m_rulerlineLocations) {
        const double along = std::floor(widgetCoordinateForLocation(location));
        if (isHorizontal())
            painter.fillRect(QRectF(along, start, 1.0, height() - start), ink);
        else
            painter.fillRect(QRectF(start, along, width() - start, 1.0), ink);
    }
}

} // namespace controls
