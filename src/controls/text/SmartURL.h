#pragma once

#include <QString>
#include <QUrl>

class QMimeData;

namespace controls {

// A URL when the text reads as one: a single word with a scheme and "//"
// (and a host unless it is a file URL), a mailto address, or a "www." name
// (taken as https). Otherwise an empty URL.
QUrl smartURLWithString(const QString& string);

// The title that accompanies a link on the pasteboard, as browsers put it
// beside the URL; empty when there is none.
QString extractName(const QMimeData* data);

// The first link the pasteboard carries as a URL, else with `checkString`
// its text when that is one web address (http or https, one word); empty
// when there is none. Web archives come as files; unless `checkWebArchive`,
// a file URL of one does not count.
QUrl extractURLCheckWebArchiveCheckString(const QMimeData& pasteboard, bool checkWebArchive, bool checkString);

// The URL as link text and targets spell it: fully percent-encoded.
QString absoluteString(const QUrl& url);

} // namespace controls
