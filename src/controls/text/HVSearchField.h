#pragma once

#include <QLineEdit>

namespace controls {

// A search field that, like HVTextField, leaves a caret at the end of its
// text on entry and when editing ends.
class HVSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit HVSearchField(QWidget* parent = nullptr);
    virtual void textDidEndEditing();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace controls
