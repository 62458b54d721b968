#pragma once

#include "controls/text/HVTextField.h"

#include <QPointer>

namespace inspector {

class CustomDataValueTextField;

// What a value field tells its owner as editing starts.
class CustomDataValueFieldDelegate {
public:
    virtual ~CustomDataValueFieldDelegate() = default;
    // Before the field takes the keys; the owner may put the text to edit in.
    virtual void willBeginEditing(CustomDataValueTextField* field) = 0;
};

// The value cell's field of the custom data table. Tab and Shift-Tab go to
// the field's delegate before the table sees them, so that the owner can
// move on to another row's value.
class CustomDataValueTextField : public controls::HVTextField {
    Q_OBJECT
public:
    explicit CustomDataValueTextField(QWidget* parent = nullptr);

    CustomDataValueFieldDelegate* editingDelegate() const { return m_editingDelegate; }
    void setEditingDelegate(CustomDataValueFieldDelegate* delegate) { m_editingDelegate = delegate; }
    bool isEditing() const { return m_editing; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class TabKeys;

    CustomDataValueFieldDelegate* m_editingDelegate = nullptr;
    QPointer<QObject> m_tabKeys;
    bool m_editing = false;
};

} // namespace inspector
