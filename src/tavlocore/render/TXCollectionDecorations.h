#pragma once

class QPainter;

// --- tabloid popover ---
#include <QColor>
#include <QPen>
#include <QString>
// --- end of tabloid popover ---

namespace tavlocore {

class TXCollectionFigure;

// What a collection's layout draws besides its figures: under the items,
// table lines and row colours, tabloid row styling, index card rules,
// mind-map boundaries; over
// them, list bullets, numbers and check boxes and kanban card counts.
void drawCollectionBackground(QPainter& painter, const TXCollectionFigure& collection);
void drawCollectionForeground(QPainter& painter, const TXCollectionFigure& collection);

// --- tabloid popover ---
// The pen a tabloid's separator pattern ("1,5:2w:36l") draws with: its
// dashes and line width; a length part sets `length`, else it is left as is.
QPen compositionSeparatorPen(const QString& pattern, const QColor& color, double* length);
// --- end of tabloid popover ---

} // namespace tavlocore
