/*
 * Answers which bold, italic and strikethrough traits the current character format has, and
 * whether a trait may be applied.
 */
#include "controls/text/HVTextView.h"

#include <QTextCharFormat>

namespace controls {

namespace {

constexpr int kItalicTrait = 1;
constexpr int kBoldTrait = 2;

} // namespace

bool HVTextView::doesHaveTrait(int trait) const
{
    const QTextCharFormat format = currentCharFormat();
    // Traits are compared whole, so a combined value of 3 matches neither. DemiBold already counts
    // as bold.
    if (trait == kBoldTrait)
        return format.fontWeight() >= QFont::DemiBold;
    if (trait == kItalicTrait)
        return format.fontItalic();
    return false;
}

bool HVTextView::canApplyTrait(int trait) const
{
    return !isReadOnly() && acceptRichText() && (trait == kBoldTrait || trait == kItalicTrait);
}

bool HVTextView::isTextStrikethrough() const
{
    return currentCharFormat().fontStrikeOut();
}

} // namespace controls
