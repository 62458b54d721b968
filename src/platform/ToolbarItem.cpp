/*
 * Resolves where a toolbar item's action goes, sends it there and keeps the item's enabled state
 * in step with whoever would handle it. Triggering, receiver() and validate() all begin the search
 * at chainStart(), so an item is enabled by the same lookup that later delivers its action.
 * validateVisibleItems() runs that check over a whole toolbar.
 */
#include "platform/ToolbarItem.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/MethodLookup.h"
#include "platform/Responder.h"

#include <QList>
#include <QWidget>

namespace platform {

ToolbarItem::ToolbarItem(const QString& itemIdentifier, QObject* parent)
    : QWidgetAction(parent)
    , m_itemIdentifier(itemIdentifier)
{
    connect(this, &QAction::triggered, this, [this] {
        if (!m_action.isEmpty())
            sendActionFrom(this);
    });
}

ToolbarItem::~ToolbarItem() = default;

void ToolbarItem::setMenuFormRepresentation(MenuItem* item)
{
    // Setting the same item again must stop here: `old` would otherwise delete the very object
    // just stored.
    if (item == m_menuForm.get())
        return;
    // The unique_ptr becomes the sole owner; a QObject parent would delete the item a second time.
    if (item)
        item->setParent(nullptr);
    // Kept until the function returns, because insertAction below needs the old form still in its
    // widgets to find the place.
    const std::unique_ptr<MenuItem> old = std::move(m_menuForm);
    m_menuForm.reset(item);
    // Where the old form shows, the new one takes its place.
    if (old && item)
        for (QObject* object : old->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(object))
                widget->insertAction(old.get(), item);
}

QObject* ToolbarItem::chainStart() const
{
    // The first associated widget decides the window. Its focusWidget() is remembered per window,
    // so this works while another window is active.
    for (QObject* object : associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            QWidget* window = widget->window();
            return window->focusWidget() ? window->focusWidget() : window;
        }
    }
    return firstResponder();
}

QObject* ToolbarItem::receiver() const
{
    return m_action.isEmpty() ? nullptr : targetForActionFromResponder(m_action, m_target, chainStart());
}

bool ToolbarItem::sendActionFrom(QObject* sender)
{
    return !m_action.isEmpty() && sendActionFromResponder(m_action, m_target, sender, chainStart());
}

bool ToolbarItem::validate()
{
    if (m_action.isEmpty())
        return isEnabled();
    QObject* handler = receiver();
    if (!handler) {
        setEnabled(false);
        return false;
    }
    const QMetaMethod validator = findSingleArgumentMethod(handler->metaObject(), QByteArrayLiteral("validateToolbarItem"),
                                                           QMetaType::fromType<ToolbarItem*>());
    bool enabled = true;
    if (validator.isValid() && validator.returnMetaType() == QMetaType::fromType<bool>()) {
        // The validator is foreign code and may delete this item; the guard prevents touching
        // members afterwards.
        QPointer<ToolbarItem> guard(this);
        // Stays false if the call fails. A handler without a bool validator keeps the true set
        // above.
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
    // Validation can run code that deletes actions, so the list is gathered first; a deleted one
    // reads as null and both casts skip it.
    QList<QPointer<QAction>> items;
    for (QAction* action : toolbar->actions()) {
        if (action->isVisible() && (qobject_cast<ToolbarItem*>(action) || qobject_cast<MenuItem*>(action)))
            items.append(action);
    }
    for (const QPointer<QAction>& action : std::as_const(items)) {
        if (auto* item = qobject_cast<ToolbarItem*>(action.data()))
            item->validate();
        else if (auto* menuItem = qobject_cast<MenuItem*>(action.data()))
            updateMenuItem(menuItem);
    }
}

} // namespace platform
