#pragma once

#include <QUrl>

class QMimeData;

namespace canvas {

// The first link the pasteboard carries as a URL, else with `checkString`
// its text when that is one web address (http or https, one word); empty
// when there is none. Web archives come as files; unless `checkWebArchive`,
// a file URL of one does not count.
QUrl extractURLCheckWebArchiveCheckString(const QMimeData& pasteboard, bool checkWebArchive, bool checkString);

} // namespace canvas
