/*
 * Passes the delegate's text questions to the shelf controller and returns its answers unchanged,
 * so the decisions about commands and edits are made there.
 */
#include "shelves/search/SearchTextField.h"

#include "shelves/search/SearchShelfController.h"

namespace shelves {

SearchTextField::SearchTextField(QWidget* parent)
    : controls::HVTextField(parent)
{
}

bool SearchTextFieldDelegate::controlTextViewDoCommandBySelector(controls::HVTextField* control, QObject* textView,
                                                                 const QString& selector)
{
    // The shelf pointer is neither checked nor owned here, so it must be set and outlive the
    // delegate.
    return m_shelf->controlTextViewDoCommandBySelector(control, textView, selector);
}

bool SearchTextFieldDelegate::textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* textField,
                                                                                tavlocore::TXTextRange range,
                                                                                const QString& replacementString)
{
    return m_shelf->textFieldShouldChangeTextInRangeReplacementString(textField, range, replacementString);
}

} // namespace shelves
