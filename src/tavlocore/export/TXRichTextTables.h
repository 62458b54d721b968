#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QList>

namespace tavlocore {

class TXBaseDrawing;
class TXTextExportInfo;

// A table in rich text: from `start`, `length` characters of rows, each row
// ended by a line end and its cells parted by tabs.
struct TXTextTableRange {
    int start = 0;
    int length = 0;
    bool operator==(const TXTextTableRange&) const = default;
};

// The figures' text as the drawing makes it, but with every table or matrix
// among them as rows of its cells, each one noted in `tables` (when given),
// so that rich text formats can keep it a table. Appends to `buffer`.
void richTextKeepingTablesForFiguresIntoBuffer(const TXBaseDrawing& drawing, const TXTextExportInfo& info,
                                               const TXFigureList& figures, TXAttributedString& buffer,
                                               QList<TXTextTableRange>* tables);

} // namespace tavlocore
