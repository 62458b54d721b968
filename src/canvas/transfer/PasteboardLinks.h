#pragma once

#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QUrl>

#include <optional>

class QMimeData;

namespace canvas {

// The links a pasteboard carries, as the paste and reference commands and
// their menus read them.

// The jump target under kTXBaseJumpTargetPasteboardType, through the
// bounded decoder: none for damaged, oversized or empty data.
std::optional<tavlocore::TXBaseJumpTarget> jumpTargetOnPasteboard(const QMimeData& pasteboard);

// The link the pasteboard carries: each entry of its URL list, else its
// text, read only by the lenient controls::smartURLWithString, so an
// address typed without a scheme counts and anything else does not. A web
// archive file does not count. Empty when there is none.
QUrl linkOnPasteboard(const QMimeData& pasteboard);

} // namespace canvas
