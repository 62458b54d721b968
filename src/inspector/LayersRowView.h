#pragma once

#include "controls/lists/TableRowView.h"

namespace inspector {

// A row of the layers popover's table. A selected row (a layer across which
// figures are selected) gets a light grey wash instead of the selection
// colour, so the cells' images and names keep their own colours.
class LayersRowView : public controls::TableRowView {
    Q_OBJECT
public:
    explicit LayersRowView(QObject* parent = nullptr);

    static constexpr double kSelectionAlpha = 0.18;
    // The wash: the palette's secondary text colour at that alpha.
    static QColor selectionColorForPalette(const QPalette& palette);

    void drawBackgroundInRect(QPainter* painter, const QRectF& dirtyRect) override;
};

} // namespace inspector
