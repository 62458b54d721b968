#pragma once

#include <QObject>

class QMenu;

namespace platform {

class MenuItem;

// Watches the application's menus for MenuItem: validates a menu's items
// before it shows, swaps alternate and Option-only items while Option is held
// in an open menu, and validates the items of a key equivalent before the
// shortcut fires. Installed on the application by the first MenuItem.
class MenuTracker : public QObject {
    Q_OBJECT
public:
    static void ensureInstalled();
    static void registerItem(MenuItem* item);
    static void unregisterItem(MenuItem* item);

    // Shows alternates instead of their predecessors, and Option-only items,
    // when the Option key is held; otherwise the opposite.
    static void applyOptionKey(QMenu* menu, bool optionHeld);
    // A closed menu keeps every item in it, so all key equivalents work.
    static void clearOptionKey(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MenuTracker(QObject* parent);
    void hook(QMenu* menu);
};

} // namespace platform
