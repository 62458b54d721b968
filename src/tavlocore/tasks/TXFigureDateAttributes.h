#pragma once

#include <QDateTime>

namespace tavlocore {

class TXBaseFigure;

// When a figure was added, and whether it shows when it last changed. Both
// live in the figure's attributes, so that they travel with it through
// files and copies; the setters register undo.
namespace TXFigureDateAttributes {

// The date the user gave, else that of the figure's asset being added;
// invalid when neither is known.
QDateTime addedDate(const TXBaseFigure& figure);
void setAddedDate(TXBaseFigure& figure, const QDateTime& date);

bool isLastModifiedDateVisible(const TXBaseFigure& figure);
void setLastModifiedDateVisible(TXBaseFigure& figure, bool visible);

} // namespace TXFigureDateAttributes

} // namespace tavlocore
