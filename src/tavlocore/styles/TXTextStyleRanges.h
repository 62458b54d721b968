#pragma once

#include "tavlocore/styles/TXTextStyle.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tavlocore {

// Paragraph-level overrides: some paragraph attribute of the range differs
// from the baseline of the figure defaults and the paragraph style.
bool rangeHasParagraphOverrides(const TXAttributedString& text, TXTextRange range,
                                const TXTextAttributes& figureDefaults,
                                const TXOptionalTextAttributes& paragraphStyle);
// Text formatted by hand as a whole over its paragraph style (bold over a
// regular style, say): the runs without a character style differ from the
// paragraph baseline in some key, and all of them alike in every key that
// differs. An empty range inside the text looks at the character there.
bool rangeHasUniformCharacterOverrides(const TXAttributedString& text, TXTextRange range,
                                       const TXTextAttributes& figureDefaults,
                                       const TXOptionalTextAttributes& paragraphStyle);

// The styles a text selection uses: the empty string stands for text
// without a style of that kind.
struct TXTextStyleUsage {
    QSet<QString> paragraphStyleUUIDs;
    QSet<QString> characterStyleUUIDs;
    bool paragraphHasOverrides = false;
    bool characterHasOverrides = false;

    // The one UUID used throughout; none when nothing was gathered or two
    // or more are used.
    std::optional<QString> onlyParagraphStyleUUID() const;
    std::optional<QString> onlyCharacterStyleUUID() const;
    // Two or more, for a style menu's mixed marks; else empty.
    QSet<QString> mixedParagraphStyleUUIDs() const;
    QSet<QString> mixedCharacterStyleUUIDs() const;
};

// The project's attributes of a paragraph style; none for an unknown UUID.
using TXParagraphStyleAttributesLookup = std::function<TXOptionalTextAttributes(const QString& uuid)>;

// Adds what a text being edited uses at its selection. At an insertion
// point the typing attributes name the paragraph style, else the paragraph
// holding it (an empty last line: the one before its line feed); the
// character style is that of the character after it (at the end, the last
// one), else the typing attributes'.
void addTextStylesOfSelection(const TXAttributedString& text, TXTextRange selection,
                              const TXTextAttributes& typingAttributes, const TXTextAttributes& figureDefaults,
                              const TXParagraphStyleAttributesLookup& paragraphStyleAttributes,
                              TXTextStyleUsage& usage);
// Adds what a stored text uses, the whole of it; an empty one tells by the
// attributes it would take.
void addTextStylesOfStoredText(const TXAttributedString& text, const TXTextAttributes& activeAttributes,
                               const TXTextAttributes& figureDefaults,
                               const TXParagraphStyleAttributesLookup& paragraphStyleAttributes,
                               TXTextStyleUsage& usage);

} // namespace tavlocore
