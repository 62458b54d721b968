#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QObject;

namespace controls {

class HVTextView;

// The questions an HVTextView asks its owner. Every operation is optional:
// the view asks only when the matching respondsTo… answers true.
class HVTextViewDelegate {
public:
    virtual ~HVTextViewDelegate() = default;

    // Asked first on every key press; true when the delegate consumed it.
    virtual bool respondsToTextViewHandleKeyDown() const { return false; }
    virtual bool textViewHandleKeyDown(HVTextView* textView, QKeyEvent* event);

    // Each editing command the key bindings make of a key that neither the
    // delegate's first look nor autocompletion took ("insertNewline",
    // "insertTab", "moveUp", "deleteBackward" …; HVTextViewKeyBindings.h);
    // true when the delegate performed it, false lets the view perform it.
    // The key is the view's currentKeyEvent() meanwhile.
    virtual bool respondsToTextViewDoCommandBySelector() const { return false; }
    virtual bool textViewDoCommandBySelector(HVTextView* textView, const QByteArray& selector);

    // The context menu the view is about to show for a click at the
    // character `index`; the delegate may add to it and answers the menu to
    // show (the same one, or null for none).
    virtual bool respondsToTextViewMenuForEventAtIndex() const { return false; }
    virtual QMenu* textViewMenuForEventAtIndex(HVTextView* textView, QMenu* menu, const QContextMenuEvent* event,
                                               int index);

    // A double click on an attachment: the attachment's name (the asset the
    // text shows), its rectangle in the view's viewport and its character
    // index; true when the delegate took the click, so that the view selects
    // nothing.
    virtual bool respondsToTextViewDoubleClickedOnCellInRectAtIndex() const { return false; }
    virtual bool textViewDoubleClickedOnCellInRectAtIndex(HVTextView* textView, const QString& attachment,
                                                          const QRectF& cellRect, int index);

    // toggleRuler; true when the delegate handled it.
    virtual bool respondsToTextViewHandleToggleRuler() const { return false; }
    virtual bool textViewHandleToggleRuler(HVTextView* textView, QObject* sender);

    // Whether a pasted URL may become Markdown link text.
    virtual bool respondsToCanUseMarkdownInTextView() const { return false; }
    virtual bool canUseMarkdownInTextView(HVTextView* textView);

    // After each change of composed (input method) text, with the range
    // selected inside it.
    virtual bool respondsToEnteringMarkedTextInRange() const { return false; }
    virtual void enteringMarkedTextInRange(tavlocore::TXTextRange selectedRange);

    // For each run whose point size the font panel changed: new size / old size.
    virtual bool respondsToTextViewChangedFontInRangeFontSizeScale() const { return false; }
    virtual void textViewChangedFontInRangeFontSizeScale(HVTextView* textView, tavlocore::TXTextRange range,
                                                          double fontSizeScale);

    // Completion. The items are the delegate's own; the view only shows them.
    // `indexOfSelectedItem` comes in as 0 and goes out as the row to preselect.
    virtual bool respondsToTextViewCompletionItemsForPartialWordRangeIndexOfSelectedItem() const { return false; }
    virtual QVariantList textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(
        HVTextView* textView, tavlocore::TXTextRange partialWordRange, int* indexOfSelectedItem);

    virtual bool respondsToTextViewInsertCompletionItemForPartialWordRange() const { return false; }
    virtual void textViewInsertCompletionItemForPartialWordRange(HVTextView* textView, const QVariant& item,
                                                                 tavlocore::TXTextRange partialWordRange);

    virtual bool respondsToTextViewStringForCompletionItem() const { return false; }
    virtual QString textViewStringForCompletionItem(HVTextView* textView, const QVariant& item);

    virtual bool respondsToTextViewImageForCompletionItem() const { return false; }
    virtual QImage textViewImageForCompletionItem(HVTextView* textView, const QVariant& item);

    virtual bool respondsToTextViewRangeForUserCompletion() const { return false; }
    virtual tavlocore::TXTextRange textViewRangeForUserCompletion(HVTextView* textView,
                                                                  tavlocore::TXTextRange range);
};

} // namespace controls
