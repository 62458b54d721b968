#pragma once

#include "platform/MenuItem.h"

#include <QMenu>
#include <QStringList>

#include <ostream>

// Menu titles read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace sectiontest {

// Each entry of a menu by its title, "---" for a separator, submenus
// indented below their item.
inline QStringList menuTree(const QMenu* menu, const QString& indent = QString())
{
    QStringList lines;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("---");
            continue;
        }
        auto* item = qobject_cast<platform::MenuItem*>(action);
        lines << indent + (item ? item->title() : action->text());
        if (action->menu())
            lines += menuTree(action->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

inline platform::MenuItem* itemAt(const QMenu* menu, int index)
{
    return qobject_cast<platform::MenuItem*>(menu->actions().value(index));
}

// The first item, at any depth, with that title.
inline platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->title() == title)
            return item;
        if (action->menu())
            if (platform::MenuItem* inner = itemTitled(action->menu(), title))
                return inner;
    }
    return nullptr;
}

// A menu that already holds `count` items, as the context menu has before a section.
inline void fillWithPlaceholders(QMenu* menu, int count)
{
    for (int i = 0; i < count; ++i)
        menu->addAction(new platform::MenuItem(QStringLiteral("Earlier %1").arg(i), QString(), QString(), menu));
}

} // namespace sectiontest
