#include "platform/MenuValidation.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MethodLookup.h"

#include <QMenu>
#include <QPointer>

namespace platform {

bool updateMenuItem(MenuItem* item)
{
    if (!item || item->isSeparator())
        return item && item->isEnabled();
    if (item->action().isEmpty()) {
        item->setEnabled(item->hasSubmenu());
        return item->isEnabled();
    }
    QObject* handler = targetForAction(item->action(), item->target(), item);
    if (!handler) {
        item->setEnabled(false);
        return false;
    }
    const QMetaMethod validator = findSingleArgumentMethod(handler->metaObject(), QByteArrayLiteral("validateMenuItem"),
                                                           QMetaType::fromType<MenuItem*>());
    if (!validator.isValid() || validator.returnMetaType() != QMetaType::fromType<bool>()) {
        item->setEnabled(true);
        return true;
    }
    QPointer<MenuItem> guard(item);
    bool enabled = false;
    validator.invoke(handler, Qt::DirectConnection, Q_RETURN_ARG(bool, enabled), Q_ARG(platform::MenuItem*, item));
    if (!guard)
        return false;
    item->setEnabled(enabled);
    return enabled;
}

void updateMenu(QMenu* menu)
{
    if (!menu)
        return;
    QList<QPointer<MenuItem>> items;
    for (QAction* action : menu->actions()) {
        if (auto* item = qobject_cast<MenuItem*>(action))
            items.append(item);
    }
    for (const QPointer<MenuItem>& item : std::as_const(items)) {
        if (item)
            updateMenuItem(item);
    }
}

} // namespace platform
