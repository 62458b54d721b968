#pragma once

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/parsing/TXOutlineItem.h"

#include <QString>
#include <QtGlobal>

namespace tavlocore {

// The outline formats of `parseCRTabDelimitedHierarchicalTextWithFormat`.
enum TXOutlineTextFormat : int {
    kTXOutlineTextFormatIndented = 0,
    kTXOutlineTextFormatMarkdown = 1,
    kTXOutlineTextFormatTaskPaper = 2,
};

// Check boxes as plain text writes them at the start of an item.
inline const QString kTXUncheckedBoxPrefix = QStringLiteral("\u2610 ");
inline const QString kTXCheckedBoxPrefix = QStringLiteral("\u2611 ");

// Reads an outline: one item per line, depth from the indentation (a tab
// or a deeper run of spaces is one level more). A source with a single
// top-level line has that line as its title. Blank lines are skipped. Fails
// with an error text past the parse limits or when no line holds text.
struct TXOutlineTextReadResult {
    TXOutline outline;
    quint32 prefixStyle = kTXListPrefixMixed;
};
bool readOutlineText(const TXAttributedString& text, int format, quint32 options,
                     TXOutlineTextReadResult& result, QString* error);

// Whether every line that shows anything is a Markdown list item ("- ",
// "* ", "+ ", "1. ", "1) ", at any indentation) and there is one at least.
bool containsMarkdownListOnly(const QString& text);

// A leading check box ("☐ ", "☑ ", "☒ ", "[ ] ", "[x] "): taken off the
// text and recorded on the item.
void takeCheckBoxPrefix(TXOutlineItem& item, bool bracketsToo);

// Gives the items at depth 0 a title when there is exactly one of them.
TXOutline outlineFromTopLevelItems(std::vector<TXOutlineItem> items);

} // namespace tavlocore
