#pragma once

class QMimeData;
class QUrl;

namespace canvas {

class IdeaSpaceView;

enum class VideoLinkPaste {
    // No video link, the user chose the link itself, or no player could be made.
    NotEmbedded,
    Embedded,
    // The user cancelled the whole paste.
    Cancelled,
};

// A YouTube or Vimeo link on the pasteboard becomes an embedded player when
// the user says so, or said so for good ("Auto Embed YouTube Movie", "Auto
// Embed Vimeo Movie": -1 ask, 1 embed, 0 the link).
VideoLinkPaste pasteVideoLinkFromPasteboard(IdeaSpaceView& view, const QMimeData& pasteboard);
// The same question and player for a link the caller has (a dropped one).
VideoLinkPaste insertVideoLinkWithURL(IdeaSpaceView& view, const QUrl& url);

} // namespace canvas
