#pragma once

#include <QString>
#include <QVariant>

class QMenu;
class QObject;

namespace platform {
class MenuItem;
}

namespace canvas {

// The context menu and its sections are built by inserting at a running
// index; these answer what they inserted so the caller can move on.

// An item titled with the localized `title`, aimed at `target` (the
// responder chain when null), carrying `tag` and `representedObject`.
platform::MenuItem* insertItem(QMenu* menu, int index, const QString& title, const QString& action,
                               QObject* target = nullptr, int tag = 0, const QVariant& representedObject = QVariant());
// An item without action holding a new, untitled submenu, which is answered.
QMenu* insertSubmenuItem(QMenu* menu, int index, const QString& title);
platform::MenuItem* insertSeparator(QMenu* menu, int index);

// The same at the end of a menu (for submenus built from the top).
platform::MenuItem* appendItem(QMenu* menu, const QString& title, const QString& action, QObject* target = nullptr,
                               int tag = 0, const QVariant& representedObject = QVariant());
QMenu* appendSubmenuItem(QMenu* menu, const QString& title);
platform::MenuItem* appendSeparator(QMenu* menu);

} // namespace canvas
