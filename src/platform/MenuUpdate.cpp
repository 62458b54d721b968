/*
 * Ties a fill function to a menu through a child object that is found again by its object name, so
 * no separate table of menus is kept. The function runs when the menu emits aboutToShow or when
 * updateMenuContents is called, both through the same holder. supermenu goes from a submenu up to
 * a menu that lists its action.
 */
#include "platform/MenuUpdate.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace platform {

namespace {

const QString kHolderName = QStringLiteral("platform menu update");

// Lives as the menu's child, so the update ends with the menu.
class MenuUpdateHolder : public QObject {
public:
    MenuUpdateHolder(QMenu* menu, std::function<void(QMenu*)> update)
        : QObject(menu)
        , m_update(std::move(update))
    {
        setObjectName(kHolderName);
    }
    void run(QMenu* menu) const
    {
        if (m_update)
            m_update(menu);
    }

private:
    std::function<void(QMenu*)> m_update;
};

MenuUpdateHolder* holderOf(const QMenu* menu)
{
    // By name: the holder has no meta object of its own to cast by.
    return menu ? dynamic_cast<MenuUpdateHolder*>(menu->findChild<QObject*>(kHolderName, Qt::FindDirectChildrenOnly))
                : nullptr;
}

} // namespace

void setMenuNeedsUpdate(QMenu* menu, std::function<void(QMenu*)> update)
{
    if (!menu)
        return;
    // Deleting the old holder also drops its aboutToShow connection, so a second call replaces the
    // update rather than adding one. An empty function still leaves a holder: hasMenuUpdate
    // answers true while run does nothing.
    delete holderOf(menu);
    auto* holder = new MenuUpdateHolder(menu, std::move(update));
    QObject::connect(menu, &QMenu::aboutToShow, holder, [holder, menu] { holder->run(menu); });
}

bool hasMenuUpdate(const QMenu* menu)
{
    return holderOf(menu) != nullptr;
}

void updateMenuContents(QMenu* menu)
{
    if (MenuUpdateHolder* holder = holderOf(menu))
        holder->run(menu);
}

QMenu* supermenu(const QMenu* menu)
{
    if (!menu)
        return nullptr;
    // A submenu is listed in its parent through its menuAction, so the widgets that action was
    // added to include the parent. A menu bar among them fails the cast and is passed over.
    for (QObject* owner : menu->menuAction()->associatedObjects()) {
        if (auto* parent = qobject_cast<QMenu*>(owner); parent && parent != menu)
            return parent;
    }
    return nullptr;
}

} // namespace platform
