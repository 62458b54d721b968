#include "controls/HVToolbarItem.h"

#include "controls/Control.h"
#include "platform/ActionDispatch.h"
#include "platform/MethodLookup.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace controls {

HVToolbarItem::HVToolbarItem(const QString& itemIdentifier, QObject* parent)
    : platform::ToolbarItem(itemIdentifier, parent)
{
}

bool HVToolbarItem::isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSlider*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const Control*>(widget);
}

bool HVToolbarItem::validate()
{
    QWidget* control = m_view;
    if (!isControl(control))
        return platform::ToolbarItem::validate();
    QObject* receiver = action().isEmpty() ? nullptr : platform::targetForAction(action(), target(), this);
    if (!receiver)
        return platform::ToolbarItem::validate();

    const QMetaMethod validator = platform::findSingleArgumentMethod(
        receiver->metaObject(), QByteArrayLiteral("validateToolbarItem"), QMetaType::fromType<platform::ToolbarItem*>());
    // A receiver without a validator takes the action whenever it comes.
    bool enabled = true;
    if (validator.isValid() && validator.returnMetaType() == QMetaType::fromType<bool>()) {
        QPointer<HVToolbarItem> guard(this);
        enabled = false;
        validator.invoke(receiver, Qt::DirectConnection, Q_RETURN_ARG(bool, enabled),
                         Q_ARG(platform::ToolbarItem*, this));
        if (!guard)
            return false;
    }
    if (control)
        control->setEnabled(enabled);
    return enabled;
}

} // namespace controls
