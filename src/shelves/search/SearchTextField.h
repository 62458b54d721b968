#pragma once

#include "controls/text/HVTextField.h"
#include "controls/text/HVTextFieldDelegate.h"

namespace shelves {

class SearchShelfController;

// The search shelf's query field. Its edits go to its delegate's
// textFieldShouldChangeTextInRangeReplacementString, as every HVTextField's do.
class SearchTextField : public controls::HVTextField {
    Q_OBJECT
public:
    explicit SearchTextField(QWidget* parent = nullptr);
};

// The field's delegate: the shelf answers its questions.
class SearchTextFieldDelegate : public controls::HVTextFieldDelegate {
public:
    explicit SearchTextFieldDelegate(SearchShelfController* shelf) : m_shelf(shelf) {}

    bool respondsToControlTextViewDoCommandBySelector() const override { return true; }
    bool controlTextViewDoCommandBySelector(controls::HVTextField* control, QObject* textView,
                                            const QString& selector) override;
    bool respondsToTextFieldShouldChangeTextInRangeReplacementString() const override { return true; }
    bool textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* textField,
                                                           tavlocore::TXTextRange range,
                                                           const QString& replacementString) override;

private:
    SearchShelfController* m_shelf;
};

} // namespace shelves
