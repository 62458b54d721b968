#pragma once

#include "controls/Control.h"
#include "controls/colour/HVColorPickerPalettes.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QWidgetAction>

class QSinglePointEvent;

namespace controls {

class HVColorPickerMenuItem;

// A grid of colour swatches from one of two palettes, "Standard" (index 0)
// and "Legacy" (index 1), with a small arrow at the right edge that switches
// between them. Two grids exist: the matrix, 10 columns by 13 rows with the
// arrow, and the strip, 65 columns by 1 row without it. Palette index 0 is
// the top-left swatch; indices run left to right, then downwards.
//
// A click picks the swatch's colour into color() and, on mouse-up, sends the
// picker's own action to its target, or, when the picker has no action and
// sits in a menu through an HVColorPickerMenuItem, the item's action to the
// item's target; the picker is the sender either way and the receiver reads
// the colour from its color(). Then the menu closes and color() is cleared.
// An owner may set color() at any time to mark its current colour with the
// selection ring.
//
// The palettes are rebuilt (and color() and the hover cleared) each time the
// picker moves into or out of a parent; the active palette is kept.
//
// Geometry: cells sit in a 2-point border with 1-point gaps; the arrow owns
// the 10 points at the right edge. Rows are counted from the bottom (row 0 is
// the bottom row) as the grid is laid out bottom-up; every rectangle this
// class answers is in the widget's own top-down coordinates.
class HVColorPicker : public Control {
    Q_OBJECT
public:
    static constexpr qreal kBorder = 2;
    static constexpr qreal kGap = 1;
    static constexpr qreal kArrowStripWidth = 10;
    static constexpr qreal kArrowSide = 8;
    static constexpr qint64 kNoColorIndex = -1;
    static constexpr qint64 kArrowIndex = -2;

    // A zero frame: nothing is set up; the maker chooses the cell size and
    // the grid, as colorPickerWithMatrix does.
    explicit HVColorPicker(QWidget* parent = nullptr);
    // A frame taller than 65 points gives the matrix, otherwise the strip;
    // the cells fill the frame.
    explicit HVColorPicker(const QRect& frame, QWidget* parent = nullptr);

    // The matrix with 12 by 12 cells: 143 by 172 points.
    static HVColorPicker* colorPickerWithMatrix();

    // The invalid colour is nil.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    QList<HVColorPickerPalette>& palettes() { return m_palettes; }
    const QList<HVColorPickerPalette>& palettes() const { return m_palettes; }
    void setPalettes(const QList<HVColorPickerPalette>& palettes);
    quint64 activePaletteIndex() const { return m_activePaletteIndex; }
    void setActivePaletteIndex(quint64 index);
    // Null when the palettes have not been built yet.
    const HVColorPickerPalette* activePalette() const;

    // One rectangle per cell, bottom row first, as resetCursorRects made them.
    const QList<QRectF>& clickAreas() const { return m_clickAreas; }
    // The arrow's area, also where it is drawn; null while there is none.
    QRectF nextArrowTrackingArea() const { return m_nextArrowTrackingArea; }

    qint64 hoverColorIndex() const { return m_hoverColorIndex; }
    void setHoverColorIndex(qint64 index);
    // width = columns, height = rows.
    QSize columnsRows() const { return m_columnsRows; }
    void setColumnsRows(const QSize& columnsRows) { m_columnsRows = columnsRows; }
    QSizeF colorCellSize() const { return m_colorCellSize; }
    void setColorCellSize(const QSizeF& size) { m_colorCellSize = size; }

    void setUpForMatrix();
    void setUpForStrip();
    bool isArrowVisible() const { return m_columnsRows.height() > 1; }
    void sizeToFit();
    QSizeF preferredCellSizeForControlSize(const QSizeF& size) const;
    QSizeF preferredControlSizeForCellSize(const QSizeF& size) const;

    // Rebuilds the palettes; clears color() and the hover.
    void readyForDisplay();
    // Recomputes the cell size from the frame and rebuilds the areas.
    void resetCursorRects();

    // A palette index, kNoColorIndex for no swatch, kArrowIndex for the arrow.
    qint64 indexOfColorWithMouseEvent(const QSinglePointEvent* event) const;
    qint64 indexOfColorAtPoint(const QPointF& point) const;
    // The cell showing the palette index, in widget coordinates; null for
    // an index outside the grid.
    QRectF rectForColorIndex(qint64 index) const;

    // The frame it was given or sized to fit, so that a menu keeps it.
    QSize sizeHint() const override;

    // The item that holds the picker in a menu, or null.
    HVColorPickerMenuItem* enclosingMenuItem() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The tracking areas' events: entering one, and leaving it.
    void mouseEntered(const QPointF& point);
    void mouseExited();
    void mouseDown(const QPointF& point);
    void mouseUp(const QPointF& point);

private:
    void initColorPicker();
    // Column 0 at the left, row 0 at the bottom.
    QRectF cellRect(int column, int row) const;
    QString switchPaletteToolTip() const;
    // The tracking area under the point: a cell's number in clickAreas,
    // kArrowIndex for the arrow, kNoColorIndex for none.
    qint64 trackingAreaAtPoint(const QPointF& point) const;

    QColor m_color;
    QList<HVColorPickerPalette> m_palettes;
    quint64 m_activePaletteIndex = 0;
    QList<QRectF> m_clickAreas;
    qint64 m_hoverColorIndex = kNoColorIndex;
    QRectF m_nextArrowTrackingArea;
    QSize m_columnsRows;
    QSizeF m_colorCellSize;
    qint64 m_trackingAreaUnderMouse = kNoColorIndex;
};

// The menu item that shows a picker in a menu. A picker without an action of
// its own sends this item's action to its target when a swatch is released.
// The item owns the picker.
class HVColorPickerMenuItem : public QWidgetAction, public TargetAction {
    Q_OBJECT
public:
    HVColorPickerMenuItem(HVColorPicker* picker, const QString& action, QObject* target, QObject* parent = nullptr);

    HVColorPicker* colorPicker() const { return m_picker; }

private:
    QPointer<HVColorPicker> m_picker;
};

} // namespace controls
