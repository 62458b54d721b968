#pragma once

#include "controls/lists/TableRowView.h"

#include <QColor>

class QPalette;
class QWidget;

namespace controls {

// The row view of the shelves' outlines: a group row is opaque in the window
// background colour with a grid line along its bottom, and every row draws
// its separator as a grid line. Other rows keep the standard background and
// selection.
class HVTableRowView : public TableRowView {
    Q_OBJECT
public:
    explicit HVTableRowView(QObject* parent = nullptr);

    void drawBackgroundInRect(QPainter* painter, const QRectF& dirtyRect) override;
    void drawSeparatorInRect(QPainter* painter, const QRectF& rect) override;
    double firstBaselineOffsetFromTop() const { return 0; }

    // The style's grid line colour for a widget.
    static QColor gridColor(const QWidget* widget);
};

} // namespace controls
