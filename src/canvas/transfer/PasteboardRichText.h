#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <optional>

class QMimeData;

namespace canvas {

// The pasteboard's rich text (RTFD first, then RTF), when some reads as
// rich text; attachments are dropped, the pasted text keeps no files.
std::optional<tavlocore::TXAttributedString> richTextOfPasteboard(const QMimeData& pasteboard);

// The pasteboard's HTML read as rich text, for what browsers and office
// programs copy; pictures are dropped and nothing the HTML names is loaded.
std::optional<tavlocore::TXAttributedString> htmlTextOfPasteboard(const QMimeData& pasteboard);

} // namespace canvas
