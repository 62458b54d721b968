#pragma once

#include <QString>
#include <QUrl>

namespace tavlocore {
class TXAsset;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// A link or file of the figure: the program's own links are followed in the
// program, everything else goes by the window's rules for outside links.
// True when it was followed or opened.
bool openURLOfFigure(IdeaSpaceView& view, const QUrl& url);

// With "Open In Obsidian" on, the link that opens a Markdown file of a
// notes vault in the vault's application; empty otherwise.
QUrl notesVaultLinkForPath(const QString& path);

// The URL of the asset opened where it suits: a note in the note app, a
// vault's Markdown file in the vault's application, a calendar file's event
// and a contact card's person in their programs, else the URL itself. True
// when something opened it.
bool openAssetURL(IdeaSpaceView& view, const QUrl& url, const tavlocore::TXAsset& asset);

} // namespace canvas
