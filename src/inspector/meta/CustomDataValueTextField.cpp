#include "inspector/meta/CustomDataValueTextField.h"

#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>

namespace inspector {

// The table ends editing on Tab from its own filter on the field; this one
// is installed again at each focus, so it comes first.
class CustomDataValueTextField::TabKeys : public QObject {
public:
    explicit TabKeys(CustomDataValueTextField* field)
        : QObject(field)
        , m_field(field)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        if (!m_field->textViewDoCommandBySelector(m_field, controls::HVTextField::commandForKeyEvent(key)))
            return false;
        key->accept();
        return true;
    }

private:
    CustomDataValueTextField* m_field;
};

CustomDataValueTextField::CustomDataValueTextField(QWidget* parent)
    : controls::HVTextField(parent)
{
    m_tabKeys = new TabKeys(this);
}

void CustomDataValueTextField::focusInEvent(QFocusEvent* event)
{
    // A menu or another window taking the keys for a while is no new edit.
    if (!m_editing && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        m_editing = true;
        if (m_editingDelegate)
            m_editingDelegate->willBeginEditing(this);
    }
    if (m_tabKeys)
        installEventFilter(m_tabKeys);
    controls::HVTextField::focusInEvent(event);
}

void CustomDataValueTextField::focusOutEvent(QFocusEvent* event)
{
    controls::HVTextField::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        m_editing = false;
}

void CustomDataValueTextField::hideEvent(QHideEvent* event)
{
    // A hidden cell goes back to the table for another row.
    m_editing = false;
    controls::HVTextField::hideEvent(event);
}

} // namespace inspector
