/*
 * Supplies the fallback answers for the optional questions a text view puts to its delegate.
 * Boolean questions answer false, so the view goes on with its own handling, while questions that
 * pass in a menu or a range hand it back unchanged. A subclass has to override both an operation
 * and its respondsTo… partner for the checked calls to reach it.
 */
#include "controls/text/HVTextViewDelegate.h"

namespace controls {

// The defaults are never asked for (respondsTo… answers false); they answer
// what an absent delegate would mean.

bool HVTextViewDelegate::textViewHandleKeyDown(HVTextView*, QKeyEvent*)
{
    return false;
}

bool HVTextViewDelegate::textViewDoCommandBySelector(HVTextView*, const QByteArray&)
{
    return false;
}

QMenu* HVTextViewDelegate::textViewMenuForEventAtIndex(HVTextView*, QMenu* menu, const QContextMenuEvent*, int)
{
    // Handing back the same menu matters: contextMenuEvent() deletes any other menu it receives.
    return menu;
}

bool HVTextViewDelegate::textViewDoubleClickedOnCellInRectAtIndex(HVTextView*, const QString&, const QRectF&, int)
{
    return false;
}

bool HVTextViewDelegate::textViewHandleToggleRuler(HVTextView*, QObject*)
{
    return false;
}

bool HVTextViewDelegate::canUseMarkdownInTextView(HVTextView*)
{
    return false;
}

void HVTextViewDelegate::enteringMarkedTextInRange(tavlocore::TXTextRange)
{
}

void HVTextViewDelegate::textViewChangedFontInRangeFontSizeScale(HVTextView*, tavlocore::TXTextRange, double)
{
}

QVariantList HVTextViewDelegate::textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(HVTextView*,
                                                                                               tavlocore::TXTextRange,
                                                                                               int*)
{
    return {};
}

void HVTextViewDelegate::textViewInsertCompletionItemForPartialWordRange(HVTextView*, const QVariant&,
                                                                         tavlocore::TXTextRange)
{
}

QString HVTextViewDelegate::textViewStringForCompletionItem(HVTextView*, const QVariant& item)
{
    // complete() calls this without asking respondsTo… first, so this default does run when it
    // measures the items; items that convert to a string need no override.
    return item.toString();
}

QImage HVTextViewDelegate::textViewImageForCompletionItem(HVTextView*, const QVariant&)
{
    return {};
}

tavlocore::TXTextRange HVTextViewDelegate::textViewRangeForUserCompletion(HVTextView*, tavlocore::TXTextRange range)
{
    return range;
}

} // namespace controls
