/*
 * Keeps menu items validated and in step with the Option (Alt) key through one event filter on the
 * application. Constructing a MenuItem installs the filter if needed; a menu is hooked when its
 * first MenuItem is added, and from then on showing it applies the key state and validates its
 * items. While a menu is open, the filter swaps alternates on Alt, answers digit keys and closes a
 * menu bar's menu on Escape. Before Qt matches a shortcut, it also validates the items that key
 * could trigger.
 */
#include "platform/MenuTracker.h"

#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace platform {

namespace {

constexpr const char* hookedProperty = "_platform_menuTracked";

// Raw pointers, valid because MenuItem registers in its constructor and unregisters in its
// destructor. The set is never freed, so an item destroyed during shutdown can still unregister.
QSet<MenuItem*>& items()
{
    static auto* set = new QSet<MenuItem*>;
    return *set;
}

QList<QPointer<QMenu>>& openMenus()
{
    static auto* menus = new QList<QPointer<QMenu>>;
    return *menus;
}

// Becomes null when the application deletes the tracker, so ensureInstalled can install one for a
// later application.
QPointer<MenuTracker>& installed()
{
    static QPointer<MenuTracker> tracker;
    return tracker;
}

bool optionHeldNow()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool isHooked(const QObject* object)
{
    return object && object->property(hookedProperty).toBool();
}

void menuWillShow(QMenu* menu)
{
    // Removed first, so a menu shown again is listed once.
    openMenus().removeAll(menu);
    openMenus().append(menu);
    MenuTracker::applyOptionKey(menu, optionHeldNow());
    updateMenu(menu);
}

QKeyCombination pressedCombination(const QKeyEvent* event)
{
    // Drops the keypad flag, so a digit from the number pad matches a shortcut written without it.
    const Qt::KeyboardModifiers modifiers = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeyCombination(modifiers, Qt::Key(event->key()));
}

void validateKeyEquivalent(const QKeyEvent* event)
{
    const QKeyCombination pressed = pressedCombination(event);
    QList<QPointer<MenuItem>> matching;
    for (MenuItem* item : std::as_const(items())) {
        if (item->isKeyEquivalentOnlyInOpenMenu())
            continue;
        for (const QKeySequence& shortcut : item->shortcuts()) {
            if (shortcut.count() == 1 && shortcut[0] == pressed) {
                matching.append(item);
                break;
            }
        }
    }
    // A validator may rebuild menus and delete items.
    for (const QPointer<MenuItem>& item : std::as_const(matching)) {
        if (item)
            updateMenuItem(item);
    }
}

// The item of the open menu that answers the key only there, or null.
MenuItem* openMenuItemForKey(const QMenu* menu, const QKeyEvent* event)
{
    const QKeyCombination pressed = pressedCombination(event);
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<MenuItem*>(action);
        if (item && item->isVisible() && item->isKeyEquivalentOnlyInOpenMenu() && item->shortcut().count() == 1
            && item->shortcut()[0] == pressed)
            return item;
    }
    return nullptr;
}

// Chooses the item as a click would: the menus close, then the action goes.
bool chooseItemForKey(QMenu* menu, const QKeyEvent* event)
{
    QPointer<MenuItem> item = openMenuItemForKey(menu, event);
    // Validation may delete the item, hence the second check.
    if (!item || !updateMenuItem(item) || !item)
        return false;
    menu->setActiveAction(item);
    // This Return passes through the event filter too, but cannot be chosen here a second time, as
    // only digit items are looked up.
    QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &choose);
    return true;
}

// A menu that drops down from a menu bar, as opposed to a submenu or a
// context menu.
bool isMenuBarMenu(const QMenu* menu)
{
    const QList<QObject*> holders = menu->menuAction()->associatedObjects();
    return std::any_of(holders.begin(), holders.end(), [](QObject* holder) { return qobject_cast<QMenuBar*>(holder); });
}

// Escape out of a menu bar's menu closes it and nothing more. Qt would
// leave the bar in its keyboard mode, holding the focus, so the keys and
// the validation of the window's own widget stopped until a click.
bool closeMenuBarMenuForEscape(QMenu* menu, const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier || !isMenuBarMenu(menu))
        return false;
    menu->hide();
    return true;
}

} // namespace

MenuTracker::MenuTracker(QObject* parent)
    : QObject(parent)
{
}

void MenuTracker::ensureInstalled()
{
    auto* application = QCoreApplication::instance();
    if (installed() || !application)
        return;
    installed() = new MenuTracker(application);
    application->installEventFilter(installed());
}

void MenuTracker::registerItem(MenuItem* item)
{
    items().insert(item);
}

void MenuTracker::unregisterItem(MenuItem* item)
{
    items().remove(item);
}

// With Close followed by its alternate Close All, holding Option hides Close and shows Close All;
// letting go reverses it. If setHidden has hidden the alternate, Close stays. An action between
// them that is not a MenuItem breaks the pair.
void MenuTracker::applyOptionKey(QMenu* menu, bool optionHeld)
{
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        auto* item = qobject_cast<MenuItem*>(actions.at(i));
        if (!item)
            continue;
        if (item->isAlternate() || item->isOptionOnly()) {
            item->setHiddenByOptionKey(!optionHeld);
            continue;
        }
        auto* next = i + 1 < actions.size() ? qobject_cast<MenuItem*>(actions.at(i + 1)) : nullptr;
        item->setHiddenByOptionKey(optionHeld && next && next->isAlternate() && !next->isHidden());
    }
}

// Once the menu is closed, items hidden only by the Option key count as visible again, since Qt
// does not fire the shortcut of an invisible action.
void MenuTracker::clearOptionKey(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (auto* item = qobject_cast<MenuItem*>(action))
            item->setHiddenByOptionKey(false);
    }
}

// The property keeps later items from connecting the menu twice, and marks the object as a QMenu,
// on which the filter's static casts rely.
void MenuTracker::hook(QMenu* menu)
{
    if (isHooked(menu))
        return;
    menu->setProperty(hookedProperty, true);
    connect(menu, &QMenu::aboutToShow, menu, [menu] { menuWillShow(menu); });
    connect(menu, &QMenu::aboutToHide, menu, [menu] {
        openMenus().removeAll(menu);
        clearOptionKey(menu);
    });
}

bool MenuTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            if (qobject_cast<MenuItem*>(static_cast<QActionEvent*>(event)->action()))
                hook(menu);
        }
        break;
    case QEvent::Show:
        // Items that aboutToShow handlers connected after ours have added.
        if (isHooked(watched))
            updateMenu(static_cast<QMenu*>(watched));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && isHooked(watched) && static_cast<QMenu*>(watched)->isVisible()
            && (chooseItemForKey(static_cast<QMenu*>(watched), key)
                || closeMenuBarMenuForEscape(static_cast<QMenu*>(watched), key)))
            return true;
        if (key->key() != Qt::Key_Alt || openMenus().isEmpty())
            break;
        const bool held = event->type() == QEvent::KeyPress;
        // Drops menus deleted while open; the loop then walks a copy, so the list may change under
        // it.
        openMenus().removeAll(nullptr);
        for (const QPointer<QMenu>& menu : QList<QPointer<QMenu>>(openMenus())) {
            if (menu)
                applyOptionKey(menu, held);
        }
        // Some styles close a menu on Alt; here it only swaps items.
        if (isHooked(watched))
            return true;
        break;
    }
    // Qt sends this before it looks for a shortcut, so the items are up to date when one fires.
    // The event goes on, as nothing is consumed here.
    case QEvent::ShortcutOverride:
        validateKeyEquivalent(static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return false;
}

} // namespace platform
