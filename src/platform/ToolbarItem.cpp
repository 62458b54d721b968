#include "platform/ToolbarItem.h"

#include "platform/ActionDispatch.h"
#include "platform/MethodLookup.h"

#include <QList>
#include <QWidget>

namespace platform {

ToolbarItem::ToolbarItem(const QString& itemIdentifier, QObject* parent)
    : QAction(parent)
    , m_itemIdentifier(itemIdentifier)
{
    connect(this, &QAction::triggered, this, [this] {
        if (!m_action.isEmpty())
            sendAction(m_action, m_target, this);
    });
}

bool ToolbarItem::validate()
{
    if (m_action.isEmpty())
        return isEnabled();
    QObject* handler = targetForAction(m_action, m_target, this);
    if (!handler) {
        setEnabled(false);
        return false;
    }
    const QMetaMethod validator = findSingleArgumentMethod(handler->metaObject(), QByteArrayLiteral("validateToolbarItem"),
                                                           QMetaType::fromType<ToolbarItem*>());
    bool enabled = true;
    if (validator.isValid() && validator.returnMetaType() == QMetaType::fromType<bool>()) {
        QPointer<ToolbarItem> guard(this);
        enabled = false;
        validator.invoke(handler, Qt::DirectConnection, Q_RETURN_ARG(bool, enabled), Q_ARG(platform::ToolbarItem*, this));
        if (!guard)
            return false;
    }
    setEnabled(enabled);
    return enabled;
}

void validateVisibleItems(QWidget* toolbar)
{
    if (!toolbar)
        return;
    QList<QPointer<ToolbarItem>> items;
    for (QAction* action : toolbar->actions()) {
        if (auto* item = qobject_cast<ToolbarItem*>(action); item && item->isVisible())
            items.append(item);
    }
    for (const QPointer<ToolbarItem>& item : std::as_const(items)) {
        if (item)
            item->validate();
    }
}

} // namespace platform
