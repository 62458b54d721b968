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

// The first URL with a scheme among the pasteboard's URLs, else its text
// when that is a single http or https address; empty when there is none.
QUrl urlOnPasteboard(const QMimeData& pasteboard);

} // namespace canvas
