#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QString>

class QObject;

namespace controls {

class HVTextField;

// What an HVTextField asks its owner; both operations are optional.
class HVTextFieldDelegate {
public:
    virtual ~HVTextFieldDelegate() = default;

    // A text command of the field editor ("insertNewline:", "moveUp:",
    // "cancelOperation:" …); true when the delegate performed it.
    virtual bool respondsToControlTextViewDoCommandBySelector() const { return false; }
    virtual bool controlTextViewDoCommandBySelector(HVTextField* control, QObject* textView, const QString& selector);

    // False refuses the edit.
    virtual bool respondsToTextFieldShouldChangeTextInRangeReplacementString() const { return false; }
    virtual bool textFieldShouldChangeTextInRangeReplacementString(HVTextField* textField,
                                                                   tavlocore::TXTextRange range,
                                                                   const QString& replacementString);
};

} // namespace controls
