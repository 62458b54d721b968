#pragma once

#include <QLineEdit>

namespace controls {

// The token field's editing line: on entry and when editing ends the caret
// goes to the end of the text.
class HVTokenField : public QLineEdit {
    Q_OBJECT
public:
    explicit HVTokenField(QWidget* parent = nullptr);
    virtual void textDidEndEditing();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace controls
