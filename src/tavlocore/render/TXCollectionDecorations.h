#pragma once

class QPainter;

namespace tavlocore {

class TXCollectionFigure;

// What a collection's layout draws besides its figures: under the items,
// table lines and row colours, tabloid row styling, index card rules,
// mind-map boundaries; over
// them, list bullets, numbers and check boxes and kanban card counts.
void drawCollectionBackground(QPainter& painter, const TXCollectionFigure& collection);
void drawCollectionForeground(QPainter& painter, const TXCollectionFigure& collection);

} // namespace tavlocore
