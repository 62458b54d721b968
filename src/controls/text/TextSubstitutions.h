#pragma once

#include <QList>
#include <QString>

class QTextDocument;

namespace hvcore {
class SpellChecker;
}

namespace controls {

// The user's text replacement table: a list of {"replace", "with"} entries.
inline constexpr char kTextReplacementTableDefault[] = "Text Replacement Table";

// The substitutions a text view makes as the user types.
struct TextSubstitutionSwitches {
    bool smartQuotes = false;
    bool smartDashes = false;
    bool textReplacement = false;
    bool linkDetection = false;
    bool spellingCorrection = false;

    bool any() const { return smartQuotes || smartDashes || textReplacement || linkDetection || spellingCorrection; }
    bool operator==(const TextSubstitutionSwitches&) const = default;
};

// The switches as the TavloCore preferences hold them.
TextSubstitutionSwitches textSubstitutionSwitchesFromPreferences();
// Whether the user default is one the switches above are read from.
bool isTextSubstitutionPreferenceKey(const QString& key);

struct TextReplacement {
    QString replace;
    QString with;
    bool operator==(const TextReplacement&) const = default;
};
// What a new user's table holds.
QList<TextReplacement> defaultTextReplacementTable();
// The table of the user default, else the default one. Entries with nothing
// to replace are left out.
QList<TextReplacement> textReplacementTable();
void setTextReplacementTable(const QList<TextReplacement>& table);

// Makes the switched-on substitutions for the character just typed before
// `caret`, as one edit of the document's undo: a straight quote becomes a
// curly one at once; a space, a line end or a punctuation mark finishes the
// word before it, whose "--" becomes an em dash, whose table entry is
// replaced, which becomes a link when it reads as an address, or which is
// corrected by `checker` when misspelt. Text inside a link, a wikilink or
// code (Markdown code or a fixed-pitch font) and a word that is an address
// are left as typed. Answers whether the document changed.
bool substituteAfterTyping(QTextDocument& document, int caret, const TextSubstitutionSwitches& switches,
                           hvcore::SpellChecker* checker);

} // namespace controls
