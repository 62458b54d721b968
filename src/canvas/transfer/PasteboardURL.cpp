#include "canvas/transfer/PasteboardURL.h"

#include "controls/text/SmartURL.h"

namespace canvas {

// The organizer reads the pasteboard's links the same way, from controls.
QUrl extractURLCheckWebArchiveCheckString(const QMimeData& pasteboard, bool checkWebArchive, bool checkString)
{
    return controls::extractURLCheckWebArchiveCheckString(pasteboard, checkWebArchive, checkString);
}

} // namespace canvas
