#include "canvas/transfer/PasteboardLinks.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include <QMimeData>

namespace canvas {

std::optional<tavlocore::TXBaseJumpTarget> jumpTargetOnPasteboard(const QMimeData& pasteboard)
{
    if (!pasteboardHasType(pasteboard, tavlocore::kTXBaseJumpTargetPasteboardType))
        return std::nullopt;
    return tavlocore::TXBaseJumpTarget::jumpTargetWithPasteboardData(
        pasteboardDataForType(pasteboard, tavlocore::kTXBaseJumpTargetPasteboardType));
}

} // namespace canvas
