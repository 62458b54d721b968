#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QString>

namespace canvas {

// HTML for other applications of figures in scan-line order: a figure's text
// as a paragraph, a collection's items as nested lists, a table's or
// matrix's cells as a table. Figure text is never markup; it is escaped.
QString htmlForFigures(const tavlocore::TXFigureList& figures);

} // namespace canvas
