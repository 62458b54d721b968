#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace canvas {

// Typing "[[" opens the jump panel through the editor's completion (off
// unless set).
inline const QString kWikilinkAutocompleteShowJumpKey = QStringLiteral("Wikilink Autocomplete Show Jump");
// The form of a new link in Markdown text: 0 Markdown link, 1 wikilink, 2
// rich-text link; any other value reads as 0.
inline const QString kMarkdownJumpPreferLinkTypeKey = QStringLiteral("Markdown Jump Prefer Link Type");

enum class JumpLinkKind { None, MarkdownLink, Wikilink, RichTextLink, TypedBrackets };

// What the caret of an edited text stands in: a Markdown link from its "["
// to its ")", a wikilink (with the URL its wikilink attribute carries, or
// its title when that reads as a URL), a rich-text link's run, or just after
// two typed "[[" (with the "]]" that closes them right after the caret).
// No range and no kind when it is in none of them.
struct JumpLinkAtCaret {
    std::optional<tavlocore::TXTextRange> range;
    JumpLinkKind kind = JumpLinkKind::None;
    // Empty when the link carries no URL.
    QString url;
};
JumpLinkAtCaret jumpLinkAtCaret(const tavlocore::TXAttributedString& text, int caret);

// The URL a link's text names: as smart pasting reads text, or a link of
// the program's own scheme, which needs no host. Empty for anything else.
QUrl jumpLinkURLWithString(const QString& text);

} // namespace canvas
