/*
 * Names the user defaults that switch the figure editor's typing rules; each string is the stored
 * name itself, so changing one loses the choice a user has saved.
 */
#pragma once

#include <QString>

namespace canvas {

// The user defaults of the figure editor's note-taking keys, each on
// unless set otherwise.
inline const QString kReplaceXWithMarkdownUncheckedKey = QStringLiteral("Replace X With Markdown Unchecked");
inline const QString kReplaceBracketsWithMarkdownUncheckedKey = QStringLiteral("Replace Brackets With Markdown Unchecked");
inline const QString kReplaceBracketsWithMarkdownCheckedKey = QStringLiteral("Replace Brackets With Markdown Checked");
inline const QString kWikilinkAutoBracketSelectionKey = QStringLiteral("Wikilink Auto Bracket Selection");
inline const QString kWikilinkAutoBracketKey = QStringLiteral("Wikilink Auto Bracket");
// Matters only while the auto bracket setting is on too, as the popup follows a completed pair.
inline const QString kWikilinkAutoBracketJumpPopupKey = QStringLiteral("Wikilink Auto Bracket Jump Popup");
// Read for Return, the next one for Enter.
inline const QString kWikilinkReturnSkipsPastKey = QStringLiteral("Wikilink Return Skips Past");
inline const QString kWikilinkEnterOpensKey = QStringLiteral("Wikilink Enter Opens");
inline const QString kWikilinkTruncateTitleAtHashKey = QStringLiteral("Wikilink Truncate Title At Hash");

} // namespace canvas
