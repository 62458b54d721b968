/*
 * Draws a grid of colour swatches and turns mouse positions into palette indices, hover marks and
 * a picked colour. The frame, the cell size and the grid determine one another: resetCursorRects()
 * derives the cell size from the frame and rebuilds the hit areas, while sizeToFit() goes the
 * other way and sizes the frame from the cells. The palettes are built only once the picker has a
 * parent, so until then painting stops at the empty well. Mouse moves are reduced to enter and
 * exit steps between areas; a press stores the colour and the release sends the action and then
 * clears it.
 */
#include "controls/colour/HVColorPicker.h"

#include "hvcore/Collections.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/DerivedColors.h"
#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/Menus.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace controls {

namespace {

// Width counts columns and height counts rows. The row count also decides whether there is an
// arrow, since isArrowVisible() asks for more than one row.
constexpr QSize kMatrixColumnsRows(10, 13);
constexpr QSize kStripColumnsRows(65, 1);
constexpr qreal kMatrixMinimumHeight = 65;
constexpr QSizeF kMatrixCellSize(12, 12);

QColor calibratedWhite(double white)
{
    return hvcore::colorWithSRGBRedGreenBlueAlpha(white, white, white, 1.0);
}

// A one-point frame just inside the rectangle.
void frameRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
    // The sides start one point down and are two points shorter, so each corner is painted once,
    // by the top or bottom edge.
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), color);
    painter.fillRect(QRectF(rect.left(), rect.top() + 1, 1, rect.height() - 2), color);
    painter.fillRect(QRectF(rect.right() - 1, rect.top() + 1, 1, rect.height() - 2), color);
}

// A sunken edge: darker above and at the left, lighter below and at the right.
void drawDarkBezel(QPainter& painter, const QRectF& rect)
{
    // The light edges start one point in, so the top-right and bottom-left corners stay in the
    // shadow colour.
    const QColor shadow = calibratedWhite(0.33);
    const QColor light = calibratedWhite(0.67);
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), shadow);
    painter.fillRect(QRectF(rect.left(), rect.top() + 1, 1, rect.height() - 1), shadow);
    painter.fillRect(QRectF(rect.left() + 1, rect.bottom() - 1, rect.width() - 1, 1), light);
    painter.fillRect(QRectF(rect.right() - 1, rect.top() + 1, 1, rect.height() - 2), light);
}

// Areas own their top and left edges only, so neighbours never share a point.
bool areaContainsPoint(const QRectF& area, const QPointF& point)
{
    return point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top() &&
           point.y() < area.bottom();
}

} // namespace

HVColorPicker::HVColorPicker(QWidget* parent)
    : HVColorPicker(QRect(), parent)
{
}

HVColorPicker::HVColorPicker(const QRect& frame, QWidget* parent)
    : Control(parent)
{
    // The frame comes first because initColorPicker() chooses the grid and the cell size from
    // size().
    setGeometry(frame);
    initColorPicker();
}

// The picker is made without a parent or palettes; it belongs to the caller until something adopts
// it. The frame is still zero while the grid is chosen, so setUpForMatrix() leaves the cell size
// alone and sizeToFit() can use it. On a sized picker, resetCursorRects() would replace that cell
// size with one worked out from the frame.
HVColorPicker* HVColorPicker::colorPickerWithMatrix()
{
    auto* picker = new HVColorPicker;
    picker->setColorCellSize(kMatrixCellSize);
    picker->setUpForMatrix();
    picker->sizeToFit();
    return picker;
}

void HVColorPicker::initColorPicker()
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    if (!hvcore::isZeroSize(size())) {
        // The grid must be chosen before the width is reduced below, because isArrowVisible()
        // depends on it. A height of exactly 65 gives the strip.
        if (height() > kMatrixMinimumHeight)
            setUpForMatrix();
        else
            setUpForStrip();
        QSizeF cells(size());
        if (isArrowVisible())
            cells.rwidth() -= kArrowStripWidth;
        m_colorCellSize = preferredCellSizeForControlSize(cells);
        resetCursorRects();
    }
    // A parent given at construction is a move into a view too.
    if (parentWidget())
        readyForDisplay();
}

void HVColorPicker::setColor(const QColor& color)
{
    m_color = color;
    // Dropping the hover lets the selection ring show at once on the swatch under the pointer. The
    // tracked area is kept, so the hover ring returns only after the pointer has left that area
    // and entered one again.
    m_hoverColorIndex = kNoColorIndex;
    update();
}

void HVColorPicker::setPalettes(const QList<HVColorPickerPalette>& palettes)
{
    m_palettes = palettes;
    update();
}

void HVColorPicker::setActivePaletteIndex(quint64 index)
{
    // The index is not checked here: activePalette() answers null for one past the end. A press on
    // the arrow brings it back into range, as 5 with two palettes becomes (5 + 1) % 2 = 0.
    m_activePaletteIndex = index;
    update();
}

// The pointer leads into m_palettes, so it must not be kept across setPalettes() or
// readyForDisplay().
const HVColorPickerPalette* HVColorPicker::activePalette() const
{
    if (m_activePaletteIndex >= quint64(m_palettes.size()))
        return nullptr;
    return &m_palettes.at(qsizetype(m_activePaletteIndex));
}

void HVColorPicker::setHoverColorIndex(qint64 index)
{
    m_hoverColorIndex = index;
    update();
}

void HVColorPicker::setUpForMatrix()
{
    m_columnsRows = kMatrixColumnsRows;
    // A sized picker's areas follow at once, as a reset of its cursor
    // rectangles would make them.
    if (!hvcore::isZeroSize(size()))
        resetCursorRects();
}

void HVColorPicker::setUpForStrip()
{
    m_columnsRows = kStripColumnsRows;
    // A sized picker's areas follow at once, as a reset of its cursor
    // rectangles would make them.
    if (!hvcore::isZeroSize(size()))
        resetCursorRects();
}

void HVColorPicker::sizeToFit()
{
    QSizeF fitting = preferredControlSizeForCellSize(m_colorCellSize);
    if (isArrowVisible())
        fitting.rwidth() += kArrowStripWidth;
    // The frame is rounded to whole points and the cells are then recomputed from it, so a
    // fractional cell size may change. Matrix cells 12.04 wide ask for 143.4 points, get 143 and
    // end up 12 wide.
    resize(fitting.toSize());
    resetCursorRects();
}

// Expects a size without the arrow strip; callers take that off first. For 10 columns in 133
// points: (133 - 4 - 9) / 10 = 12. A grid not yet chosen is -1 by -1 and gives an invalid size.
QSizeF HVColorPicker::preferredCellSizeForControlSize(const QSizeF& size) const
{
    const qreal columns = m_columnsRows.width();
    const qreal rows = m_columnsRows.height();
    if (columns <= 0 || rows <= 0)
        return {};
    return QSizeF((size.width() - 2 * kBorder - (columns - 1) * kGap) / columns,
                  (size.height() - 2 * kBorder - (rows - 1) * kGap) / rows);
}

// The inverse of preferredCellSizeForControlSize(), again without the arrow strip: 10 columns of
// 12 points need 120 + 9 + 4 = 133.
QSizeF HVColorPicker::preferredControlSizeForCellSize(const QSizeF& size) const
{
    const qreal columns = m_columnsRows.width();
    const qreal rows = m_columnsRows.height();
    return QSizeF(size.width() * columns + (columns - 1) * kGap + 2 * kBorder,
                  size.height() * rows + (rows - 1) * kGap + 2 * kBorder);
}

void HVColorPicker::readyForDisplay()
{
    m_color = QColor();
    m_hoverColorIndex = kNoColorIndex;
    m_palettes.clear();
    // The standard palette is made for the current grid, so the grid has to be chosen before this
    // runs. The order of the two appends fixes the palette indices.
    m_palettes.append(standardColorPickerPalette(m_columnsRows));
    m_palettes.append(legacyColorPickerPalette());
    update();
}

// Flips the bottom-up row into widget coordinates. At a height of 172 with 12-point cells, row 0
// has its top at 172 - 2 - 12 = 158 and row 12 has it at 2.
QRectF HVColorPicker::cellRect(int column, int row) const
{
    const qreal left = kBorder + column * (m_colorCellSize.width() + kGap);
    const qreal bottomUp = kBorder + row * (m_colorCellSize.height() + kGap);
    return QRectF(left, height() - bottomUp - m_colorCellSize.height(), m_colorCellSize.width(),
                  m_colorCellSize.height());
}

QRectF HVColorPicker::rectForColorIndex(qint64 index) const
{
    const int columns = m_columnsRows.width();
    const int rows = m_columnsRows.height();
    if (index < 0 || columns <= 0 || index >= qint64(columns) * rows)
        return {};
    // Palette rows count from the top and cell rows from the bottom. In the matrix, index 25 is
    // column 5 of the third palette row, which is cell row 12 - 2 = 10.
    return cellRect(int(index % columns), rows - 1 - int(index / columns));
}

void HVColorPicker::resetCursorRects()
{
    QSizeF cells(size());
    if (isArrowVisible())
        cells.rwidth() -= kArrowStripWidth;
    m_colorCellSize = preferredCellSizeForControlSize(cells);

    // Cleared first, so that a grid without an arrow leaves a null area, which painting and hit
    // testing check for.
    m_nextArrowTrackingArea = QRectF();
    if (isArrowVisible()) {
        const QRectF strip(width() - kArrowStripWidth, 0, kArrowStripWidth, height());
        m_nextArrowTrackingArea =
            hvcore::verticallyCenterRectInRect(QRectF(strip.left(), 0, kArrowSide, kArrowSide), strip);
    }
    m_clickAreas.clear();
    for (int row = 0; row < m_columnsRows.height(); ++row) {
        for (int column = 0; column < m_columnsRows.width(); ++column)
            m_clickAreas.append(cellRect(column, row));
    }
    // The old area numbers no longer hold, so the next mouse move counts as a fresh entry.
    m_trackingAreaUnderMouse = kNoColorIndex;
}

qint64 HVColorPicker::indexOfColorWithMouseEvent(const QSinglePointEvent* event) const
{
    return event ? indexOfColorAtPoint(event->position()) : kNoColorIndex;
}

// Works by arithmetic rather than by the click areas, so a gap counts with the swatch to its left
// or below it, and the arrow answers over the full height of its strip. In the 143 by 172 matrix,
// point (20, 20) gives y = 152, column trunc(18 / 13) = 1 and row trunc(150 / 13) = 11, hence
// index (12 - 11) * 10 + 1 = 11.
qint64 HVColorPicker::indexOfColorAtPoint(const QPointF& point) const
{
    const qreal x = point.x();
    const qreal y = height() - point.y();
    if (isArrowVisible() && x > width() - kArrowStripWidth)
        return kArrowIndex;
    // Truncation goes towards zero, so the left border yields column 0 rather than -1 and belongs
    // to the edge swatch; the bottom border does the same for row 0.
    const qreal column = std::trunc((x - kBorder) / (m_colorCellSize.width() + kGap));
    const qreal row = std::trunc((y - kBorder) / (m_colorCellSize.height() + kGap));
    const int columns = m_columnsRows.width();
    const int rows = m_columnsRows.height();
    // Past the last column or above the top row lies no swatch: reading those
    // as indices would wrap into the next row or below zero (the arrow's -2).
    if (column <= -1 || row <= -1 || column >= columns || row >= rows)
        return kNoColorIndex;
    const qint64 index = qint64(rows - 1 - qint64(row)) * columns + qint64(column);
    const HVColorPickerPalette* palette = activePalette();
    if (!palette || index >= palette->colors.size())
        return kNoColorIndex;
    return index;
}

HVColorPickerMenuItem* HVColorPicker::enclosingMenuItem() const
{
    // Climbs to the widget that is a direct child of a menu, so a picker nested in an item's
    // default widget is found too. The search ends at the first menu, whether or not an item
    // matches.
    for (QWidget* view = const_cast<HVColorPicker*>(this); view; view = view->parentWidget()) {
        auto* menu = qobject_cast<QMenu*>(view->parentWidget());
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<HVColorPickerMenuItem*>(action);
            if (item && item->defaultWidget() == view)
                return item;
        }
        return nullptr;
    }
    return nullptr;
}

QString HVColorPicker::switchPaletteToolTip() const
{
    if (m_palettes.isEmpty())
        return {};
    // Names the palette a press would switch to, not the active one. The empty check above also
    // keeps the modulo from dividing by zero.
    const auto next = (m_activePaletteIndex + 1) % quint64(m_palettes.size());
    return platform::localizedFormat("Switch to %@ palette", {m_palettes.at(qsizetype(next)).title});
}

// Numbers follow m_clickAreas, bottom row first, and are not palette indices: in the matrix, area
// 0 shows index 120. They serve only to notice a change of area; mouseEntered() works out the
// palette index from the point.
qint64 HVColorPicker::trackingAreaAtPoint(const QPointF& point) const
{
    if (!m_nextArrowTrackingArea.isNull() && areaContainsPoint(m_nextArrowTrackingArea, point))
        return kArrowIndex;
    for (qsizetype area = 0; area < m_clickAreas.size(); ++area) {
        if (areaContainsPoint(m_clickAreas.at(area), point))
            return area;
    }
    return kNoColorIndex;
}

QSize HVColorPicker::sizeHint() const
{
    return size();
}

bool HVColorPicker::event(QEvent* event)
{
    const bool handled = Control::event(event);
    // The palettes are rebuilt on each change of parent and the colour is cleared, so an owner
    // must set its marking colour after placing the picker.
    if (event->type() == QEvent::ParentChange)
        readyForDisplay();
    return handled;
}

void HVColorPicker::resizeEvent(QResizeEvent* event)
{
    Control::resizeEvent(event);
    if (!hvcore::isZeroSize(size()))
        resetCursorRects();
}

void HVColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRectF bounds = rect();
    if (isArrowVisible()) {
        if (!m_nextArrowTrackingArea.isNull()) {
            QStyleOption arrow;
            arrow.initFrom(this);
            arrow.rect = m_nextArrowTrackingArea.toAlignedRect();
            style()->drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, &painter, this);
        }
        // From here on the bounds leave out the arrow strip, so the bezel and the well lie behind
        // the cells alone.
        bounds.setWidth(bounds.width() - kArrowStripWidth);
    }

    painter.save();
    painter.setClipRect(bounds);
    drawDarkBezel(painter, bounds);
    painter.restore();

    // Black at the top to a dark grey at the bottom.
    const QRectF well = bounds.adjusted(1, 1, -1, -1);
    QLinearGradient gradient(well.topLeft(), well.bottomLeft());
    gradient.setColorAt(0.0, QColor::fromRgbF(0, 0, 0));
    gradient.setColorAt(1.0, QColor::fromRgbF(99 / 255.0, 99 / 255.0, 99 / 255.0));
    painter.fillRect(well, gradient);

    const HVColorPickerPalette* palette = activePalette();
    if (!palette)
        return;
    const int columns = m_columnsRows.width();
    const int rows = m_columnsRows.height();
    auto indexOf = [&](int column, int row) { return qint64(rows - 1 - row) * columns + column; };

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF cell = cellRect(column, row);
            const QColor color = hvcore::safeObjectAtIndex(palette->colors, indexOf(column, row));
            // A clear colour is shown as white with a red diagonal. A cell with an invalid colour
            // is left unpainted, and the well's gradient shows through.
            if (hvcore::isClearColor(color)) {
                painter.fillRect(cell, Qt::white);
                painter.setPen(QPen(Qt::red, 1));
                painter.drawLine(cell.bottomLeft(), cell.topRight());
            } else if (color.isValid()) {
                painter.fillRect(cell, color);
            }
        }
    }

    // Rings need a second pass: they reach two points beyond the cell, across the one-point gap
    // and into the neighbours, whose swatches would otherwise paint over them. The selection is
    // matched by colour string, so each cell with the same string is ringed.
    const QString mark = hvcore::stringForColor(m_color);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const qint64 index = indexOf(column, row);
            const QColor color = hvcore::safeObjectAtIndex(palette->colors, index);
            const bool black = hvcore::shouldUseBlackForLabel(color);
            QColor ring;
            // Hover wins over selection and uses full black or white, where the selection uses a
            // softer grey.
            if (index == m_hoverColorIndex)
                ring = calibratedWhite(black ? 0.0 : 1.0);
            else if (!mark.isEmpty() && hvcore::safeObjectAtIndex(palette->colorStrings, index) == mark)
                ring = calibratedWhite(black ? 0.3 : 0.7);
            if (!ring.isValid())
                continue;
            const QRectF cell = cellRect(column, row);
            // Two nested one-point frames make a two-point ring around the swatch without covering
            // it: 16 by 16 outside 14 by 14 for a 12-point cell.
            frameRect(painter, cell.adjusted(-2, -2, 2, 2), ring);
            frameRect(painter, cell.adjusted(-1, -1, 1, 1), ring);
        }
    }
}

void HVColorPicker::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const qint64 area = trackingAreaAtPoint(event->position());
    if (area == m_trackingAreaUnderMouse)
        return;
    // The exit comes first, since it clears the hover index that the entry then sets. Moving into
    // a gap or border is an exit alone.
    if (m_trackingAreaUnderMouse != kNoColorIndex)
        mouseExited();
    m_trackingAreaUnderMouse = area;
    if (area != kNoColorIndex)
        mouseEntered(event->position());
}

void HVColorPicker::leaveEvent(QEvent* event)
{
    if (m_trackingAreaUnderMouse != kNoColorIndex) {
        m_trackingAreaUnderMouse = kNoColorIndex;
        mouseExited();
    }
    Control::leaveEvent(event);
}

void HVColorPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Accepting the press keeps it from travelling on to the parent widget.
    event->accept();
    mouseDown(event->position());
}

void HVColorPicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    mouseUp(event->position());
}

void HVColorPicker::mouseEntered(const QPointF& point)
{
    // The arrow gets a tooltip but no hover ring, so it clears any hover index left from a swatch.
    const qint64 index = indexOfColorAtPoint(point);
    if (index == kArrowIndex) {
        m_hoverColorIndex = kNoColorIndex;
        setToolTip(switchPaletteToolTip());
        update();
        return;
    }
    if (index == kNoColorIndex || index == m_hoverColorIndex)
        return;
    m_hoverColorIndex = index;
    if (const HVColorPickerPalette* palette = activePalette())
        setToolTip(hvcore::safeObjectAtIndex(palette->tooltips, index));
    update();
}

void HVColorPicker::mouseExited()
{
    if (m_hoverColorIndex == kNoColorIndex)
        return;
    m_hoverColorIndex = kNoColorIndex;
    update();
}

void HVColorPicker::mouseDown(const QPointF& point)
{
    const qint64 index = indexOfColorAtPoint(point);
    if (index == kArrowIndex) {
        if (m_palettes.isEmpty())
            return;
        m_activePaletteIndex = (m_activePaletteIndex + 1) % quint64(m_palettes.size());
        // The pointer stays in the same area after the switch, so no new entry would refresh the
        // tooltip.
        setToolTip(switchPaletteToolTip());
        update();
        return;
    }
    if (index == kNoColorIndex)
        return;
    if (const HVColorPickerPalette* palette = activePalette())
        setColor(hvcore::safeObjectAtIndex(palette->colors, index));
}

// The point only rules out the arrow; the colour sent is the one color() holds since the press,
// even when the button is released over another swatch.
void HVColorPicker::mouseUp(const QPointF& point)
{
    if (indexOfColorAtPoint(point) == kArrowIndex)
        return;
    // The receiver may delete the picker or its item while handling the action, so both are held
    // by guarded pointers and checked again afterwards. The item is looked up before anything is
    // sent.
    QPointer<HVColorPicker> guard(this);
    QPointer<HVColorPickerMenuItem> item(enclosingMenuItem());
    if (!action().isEmpty())
        sendActionFrom(this);
    else if (item && !item->action().isEmpty())
        item->sendActionFrom(this);
    if (item)
        platform::closeOpenMenus();
    if (!guard)
        return;
    // Cleared last, because the receiver reads color() during the action.
    setColor(QColor());
}

HVColorPickerMenuItem::HVColorPickerMenuItem(HVColorPicker* picker, const QString& action, QObject* target,
                                             QObject* parent)
    : QWidgetAction(parent)
    , m_picker(picker)
{
    setAction(action);
    setTarget(target);
    // QWidgetAction takes ownership of the widget here. The picker's own action is left as it is;
    // while that is empty, mouseUp() falls back to the one set on this item.
    setDefaultWidget(picker);
}

} // namespace controls
