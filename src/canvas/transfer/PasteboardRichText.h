#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <optional>

class QMimeData;

namespace canvas {

// The pasteboard's rich text (RTFD first, then RTF), when some reads as
// rich text; attachments are dropped, the pasted text keeps no files.
std::optional<tavlocore::TXAttributedString> richTextOfPasteboard(const QMimeData& pasteboard);

} // namespace canvas
