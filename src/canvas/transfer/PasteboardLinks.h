#pragma once

#include "tavlocore/links/TXBaseJumpTarget.h"

#include <optional>

class QMimeData;

namespace canvas {

// The links a pasteboard carries, as the paste and reference commands and
// their menus read them.

// The jump target under kTXBaseJumpTargetPasteboardType, through the
// bounded decoder: none for damaged, oversized or empty data.
std::optional<tavlocore::TXBaseJumpTarget> jumpTargetOnPasteboard(const QMimeData& pasteboard);

} // namespace canvas
