#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXTextExportInfo.h"

namespace tavlocore {

void TXBaseDrawing::attributedStringWithExportInfoForSelectedFiguresIntoBuffer(
    const TXTextExportInfo& info, const TXFigureList& figures, TXAttributedString& buffer) const
{
    bool first = buffer.string().isEmpty();
    for (const auto& figure : figures) {
        const auto* collection = dynamic_cast<const TXCollectionFigure*>(figure.get());
        TXAttributedString text = collection ? collection->attributedStringWithExportInfo(info) : figure->activeText();
        if (text.string().trimmed().isEmpty())
            continue;
        if (!first)
            buffer.appendAttributedString(TXAttributedString(QStringLiteral("\n")));
        buffer.appendAttributedString(text);
        first = false;
    }
}

} // namespace tavlocore
