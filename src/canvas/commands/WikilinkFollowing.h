#pragma once

#include <QRegularExpressionMatch>
#include <QString>
#include <QUrl>

#include <optional>

namespace canvas {

class IdeaSpaceView;

// The wikilink of the text whose brackets hold the location (its first
// character at or before it, its last at or after it): the first such link
// without a shown title, else the first with one. Group 1 is the linked title.
std::optional<QRegularExpressionMatch> wikilinkMatchHoldingLocation(const QString& text, int location);

// The link to the page a wikilink names when its text carries no URL: the
// item of that title beside the canvas's idea space, else the page of that
// title, found or made when it is followed. The title ends before its first
// "#" unless "Wikilink Truncate Title At Hash" is off. Empty for no title.
QUrl wikilinkURLForTitle(const IdeaSpaceView& view, const QString& title);

// Follows a wikilink's URL from the canvas's window: the program's own links
// stay in the program, every other URL meets the window's rules for outside
// links. A link of the program's scheme that names no place opens nothing.
void openWikilinkURL(IdeaSpaceView& view, const QUrl& url);

} // namespace canvas
