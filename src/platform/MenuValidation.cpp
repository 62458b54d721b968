/*
 * Decides whether menu items are enabled, by asking the object that would handle each item's
 * action. updateMenu opens a pass, then sends the menu's items one by one through updateMenuItem,
 * which finds the handler and lets menuItemValidation call its validator by reflection. Validators
 * and menu updates are outside code that may delete items, so items are held by guarded pointers
 * across those calls.
 */
#include "platform/MenuValidation.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/MethodLookup.h"

#include <QMenu>
#include <QPointer>

namespace platform {

namespace {

MenuValidationPass*& runningPass()
{
    static MenuValidationPass* pass = nullptr;
    return pass;
}

// Separators do not count, so a submenu of separators alone leaves its item disabled.
bool holdsAnyItem(const QMenu* menu)
{
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            return true;
    }
    return false;
}

} // namespace

std::optional<bool> menuItemValidation(QObject* object, MenuItem* item)
{
    if (!object)
        return std::nullopt;
    const QMetaMethod validator = findSingleArgumentMethod(object->metaObject(), QByteArrayLiteral("validateMenuItem"),
                                                           QMetaType::fromType<MenuItem*>());
    // A method of the right name that does not return bool counts as no validator, and the caller
    // then falls back to its default.
    if (!validator.isValid() || validator.returnMetaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    bool enabled = false;
    validator.invoke(object, Qt::DirectConnection, Q_RETURN_ARG(bool, enabled), Q_ARG(platform::MenuItem*, item));
    return enabled;
}

bool updateMenuItem(MenuItem* item)
{
    if (!item || item->isSeparator())
        return item && item->isEnabled();
    if (item->action().isEmpty()) {
        // A submenu filled as it opens is filled now, so that what it will
        // hold decides.
        QPointer<MenuItem> guard(item);
        QPointer<QMenu> submenu = item->submenu();
        // An item with neither action nor submenu passes null here, which does nothing, and ends
        // up disabled below.
        updateMenuContents(submenu);
        if (!guard)
            return false;
        item->setEnabled(submenu && holdsAnyItem(submenu));
        return item->isEnabled();
    }
    QObject* handler = targetForAction(item->action(), item->target(), item);
    if (!handler) {
        item->setEnabled(false);
        return false;
    }
    QPointer<MenuItem> guard(item);
    // A handler without a validator enables the item; one with a validator has the last word.
    const bool enabled = menuItemValidation(handler, item).value_or(true);
    if (!guard)
        return false;
    item->setEnabled(enabled);
    return enabled;
}

MenuValidationPass::MenuValidationPass()
    : m_outer(runningPass())
{
    // Passes nest like a stack: if a validator calls updateMenu on another menu, the inner pass
    // becomes current with an empty store, and its destructor makes the outer one current again.
    // They must therefore end in reverse order, as scoped locals do.
    runningPass() = this;
}

MenuValidationPass::~MenuValidationPass()
{
    runningPass() = m_outer;
}

MenuValidationPass* MenuValidationPass::current()
{
    return runningPass();
}

void updateMenu(QMenu* menu)
{
    if (!menu)
        return;
    MenuValidationPass pass;
    // The items are collected before the first validator runs, so a validator that adds or removes
    // items cannot upset the loop.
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
