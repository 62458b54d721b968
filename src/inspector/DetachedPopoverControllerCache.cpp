/*
 * Keeps torn-off popover panels alive by controller name, and saves and restores the visible ones
 * through the user defaults. A full name such as "Foo-bar" is the key of both maps, while only the
 * part before the hyphen picks the factory. Asking for a window makes its controller first, wraps
 * the controller's view in a panel and records both. Both maps hold guarded pointers, so an object
 * destroyed elsewhere reads as absent and is made again on the next request. Storing writes one
 * entry for each visible panel plus a list of names, and restoring walks that list through the
 * same window lookup.
 */
#include "inspector/DetachedPopoverControllerCache.h"

#include "inspector/InspectorModuleClasses.h"
#include "inspector/InspectorPopoverController.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace inspector {

namespace {

// What one class name maps to. The factory is never empty here, since registration refuses that;
// the validator may be, and then any extra word is taken.
struct RegisteredClass {
    DetachedPopoverControllerFactory factory;
    DetachedPopoverExtraValidator acceptsExtra;
};

std::map<QString, RegisteredClass>& registeredClasses()
{
    // Built on the first call, so a registration that runs during static initialisation finds the
    // map ready.
    static std::map<QString, RegisteredClass> classes;
    return classes;
}

std::pair<QString, QString> classAndExtraOfName(const QString& controllerName)
{
    // Only the first hyphen splits: "Foo-a-b" gives "Foo" and "a-b". A name without one gives an
    // empty extra word.
    const qsizetype hyphen = controllerName.indexOf(QLatin1Char('-'));
    if (hyphen < 0)
        return {controllerName, QString()};
    return {controllerName.left(hyphen), controllerName.mid(hyphen + 1)};
}

QString frameString(const QRect& frame)
{
    // For example, a frame at 100, 80 of 260 by 340 becomes "{{100, 80}, {260, 340}}".
    // frameFromString must go on reading whatever this writes.
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

std::optional<QRect> frameFromString(const QString& text)
{
    // The origin may be negative, as on a screen left of the primary one, but the size may not.
    // Six digits at most keep each number well inside an int, so the toInt() calls below cannot
    // overflow.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\{\{\s*(-?\d{1,6})\s*,\s*(-?\d{1,6})\s*\}\s*,\s*\{\s*(\d{1,6})\s*,\s*(\d{1,6})\s*\}\}$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

// A stored origin off every screen comes back on the primary one.
QPoint originOnSomeScreen(const QPoint& origin, const QSize& size)
{
    const QRect frame(origin, size);
    // Any overlap with a screen's available area is enough to keep the origin, so a panel left
    // partly off the edge stays there.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame))
            return origin;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return origin;
    const QRect available = primary->availableGeometry();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With an available area from 0 to 1919 and a panel 300 wide, a stored x of 5000
    // becomes 1619; a panel wider than the screen starts at its left edge.
    return QPoint(std::clamp(origin.x(), available.left(), std::max(available.left(), available.right() - size.width())),
                  std::clamp(origin.y(), available.top(), std::max(available.top(), available.bottom() - size.height())));
}

} // namespace

void registerDetachedPopoverControllerClass(const QString& className, DetachedPopoverControllerFactory factory,
                                            DetachedPopoverExtraValidator acceptsExtra)
{
    // An empty name or empty factory is dropped silently, so makeDetachedPopoverController can
    // call what it finds without a check. An empty validator is allowed.
    if (className.isEmpty() || !factory)
        return;
    registeredClasses()[className] = RegisteredClass{std::move(factory), std::move(acceptsExtra)};
}

void unregisterDetachedPopoverControllerClass(const QString& className)
{
    registeredClasses().erase(className);
}

bool isDetachedPopoverControllerClassRegistered(const QString& className)
{
    return registeredClasses().count(className) > 0;
}

// Each call runs the factory afresh and stores nothing; the cache is what keeps one controller per
// name.
DetachedPopoverControllerCacheDelegate* makeDetachedPopoverController(const QString& className)
{
    const auto found = registeredClasses().find(className);
    return found == registeredClasses().end() ? nullptr : found->second.factory();
}

bool detachedPopoverControllerClassAcceptsExtra(const QString& className, const QString& extra)
{
    const auto found = registeredClasses().find(className);
    // An unregistered class answers false, the same as a refused word. A caller that must tell the
    // two apart asks isDetachedPopoverControllerClassRegistered first, as
    // restoreAllDetachedPopovers does.
    if (found == registeredClasses().end())
        return false;
    return !found->second.acceptsExtra || found->second.acceptsExtra(extra);
}

DetachedPopoverWindow::DetachedPopoverWindow(const QString& identifier)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_identifier(identifier)
{
    setObjectName(identifier);
    // Closing must hide the panel and not destroy it: the cache hands the same panel out again for
    // the same name.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void DetachedPopoverWindow::mousePressEvent(QMouseEvent* event)
{
    // Moved by its background.
    m_dragging = event->button() == Qt::LeftButton;
    // pos() and move() both speak of the frame's corner, so the offset holds for the whole drag. A
    // press at 510, 320 on a panel at 500, 300 stores 10, 20; the pointer at 530, 330 then puts
    // the panel at 520, 310.
    m_dragOffset = event->globalPosition().toPoint() - pos();
    QWidget::mousePressEvent(event);
}

void DetachedPopoverWindow::mouseMoveEvent(QMouseEvent* event)
{
    // The test of the held button is what ends a drag, since m_dragging stays set after the
    // release.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void DetachedPopoverWindow::closeEvent(QCloseEvent* event)
{
    m_dragging = false;
    // The window controller is the one detachedWindowForControllerName set, kept as a QObject, so
    // a dynamic_cast crosses over to the delegate. It hears of the closing before the base class
    // handles the event, while the panel is not yet hidden.
    if (auto* controller = dynamic_cast<DetachedPopoverControllerCacheDelegate*>(platform::windowController(this)))
        controller->windowWillClose();
    QWidget::closeEvent(event);
}

void DetachedPopoverWindow::changeEvent(QEvent* event)
{
    // The new palette goes to the background child, not to this window, so the update does not
    // bring this handler back in a loop. An event that arrives before the background is set
    // changes nothing.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().updateDetachedWindowBackgroundColor(this);
    QWidget::changeEvent(event);
}

DetachedPopoverControllerCache::DetachedPopoverControllerCache() = default;

DetachedPopoverControllerCache::~DetachedPopoverControllerCache()
{
    removeAllDetachedPopovers();
}

DetachedPopoverControllerCache& DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache()
{
    // Left allocated for the life of the process, so its destructor does not delete widgets after
    // QApplication is gone.
    static DetachedPopoverControllerCache* cache = new DetachedPopoverControllerCache;
    return *cache;
}

project::ProjectController* DetachedPopoverControllerCache::projectController() const
{
    // Held by a QPointer, so this turns null when the project controller is destroyed, and callers
    // must check.
    return m_projectController;
}

void DetachedPopoverControllerCache::setProjectController(project::ProjectController* controller)
{
    m_projectController = controller;
}

DetachedPopoverControllerCacheDelegate* DetachedPopoverControllerCache::detachedControllerForControllerName(
    const QString& controllerName)
{
    // An entry whose object has died falls through and is overwritten below.
    if (const auto found = m_controllersForName.find(controllerName); found != m_controllersForName.end())
        if (DetachedPopoverControllerCacheDelegate* live = found->second.live())
            return live;
    const auto [className, extra] = classAndExtraOfName(controllerName);
    // Classes registered here win over an inspector popover class of the same name.
    DetachedPopoverControllerCacheDelegate* controller = makeDetachedPopoverController(className);
    if (!controller)
        controller = makeInspectorPopoverController(className);
    if (!controller)
        return nullptr;
    // Recorded before setupWithExtra, so a lookup of the same name during the setup finds this
    // controller and does not make a second one. A name that yields no controller leaves no entry.
    m_controllersForName[controllerName] = Controller{controller->asQObject(), controller};
    controller->setupWithExtra(extra);
    return controller;
}

DetachedPopoverWindow* DetachedPopoverControllerCache::detachedWindowForControllerName(const QString& controllerName)
{
    if (const auto found = m_windowsForName.find(controllerName); found != m_windowsForName.end() && found->second)
        return found->second;
    DetachedPopoverControllerCacheDelegate* controller = detachedControllerForControllerName(controllerName);
    if (!controller)
        return nullptr;
    auto* panel = new DetachedPopoverWindow(controllerName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* background = new QWidget(panel);
    background->setObjectName(QStringLiteral("DetachedPopoverBackground"));
    background->setAutoFillBackground(true);
    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* content = controller->view();
    // The layout makes the content a child of the background, so it is deleted together with the
    // panel.
    backgroundLayout->addWidget(content);
    // A hidden widget takes no room in a layout, so the content is shown before adjustSize
    // measures the panel.
    content->show();
    layout->addWidget(background);
    panel->setBackgroundView(background);
    panel->adjustSize();
    // The panel's responder: Undo and Redo there, and its closing.
    platform::setWindowController(panel, controller->asQObject());
    const QString title = controller->detachedWindowTitle();
    if (!title.isEmpty())
        panel->setWindowTitle(title);
    // Runs after the title is set, so a controller may still change it. The panel enters the map
    // only afterwards, so setupWindow must use the pointer it is given and not ask the cache for
    // this name.
    controller->setupWindow(panel);
    m_windowsForName[controllerName] = panel;
    updateDetachedWindowBackgroundColor(panel);
    return panel;
}

bool DetachedPopoverControllerCache::isDetachedWindowForControllerNameVisible(const QString& controllerName) const
{
    // Looks only at panels already made, so asking never creates one.
    const auto found = m_windowsForName.find(controllerName);
    return found != m_windowsForName.end() && found->second && found->second->isVisible();
}

void DetachedPopoverControllerCache::updateDetachedWindowBackgroundColor(QWidget* panel)
{
    auto* detached = qobject_cast<DetachedPopoverWindow*>(panel);
    if (!detached || !detached->backgroundView())
        return;
    // The newer light and dark fills are settings; the classic look draws none.
    QWidget* background = detached->backgroundView();
    // The background fills itself, so this palette is what shows behind the content. It is set
    // explicitly, which is why changeEvent applies it again when the look changes.
    background->setPalette(QApplication::palette(background));
}

void DetachedPopoverControllerCache::refreshAllDetachedPopovers()
{
    refreshAllDetachedPopoversNow();
}

void DetachedPopoverControllerCache::refreshAllDetachedPopoversNow()
{
    // Goes over controllers, not panels, so those whose panel is closed or was never made are
    // refreshed too.
    for (auto& [name, controller] : m_controllersForName)
        if (DetachedPopoverControllerCacheDelegate* live = controller.live())
            live->refresh();
}

void DetachedPopoverControllerCache::storeAllDetachedPopovers()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    QStringList names;
    for (auto& [name, panel] : m_windowsForName) {
        // The value is title, backtick, frame, as in "Line`{{100, 80}, {260, 340}}", stored under
        // the controller name itself. Title and frame go in with a single arg call, so a "%2"
        // inside a title is not taken for a place marker.
        if (panel && panel->isVisible()) {
            // The frame, title bar included: move() places the frame, so
            // the panel comes back where it was, not lower by its title bar.
            defaults.setObjectForKey(
                QStringLiteral("%1`%2").arg(panel->windowTitle(), frameString(panel->frameGeometry())), name);
            names << name;
        } else {
            // A panel closed since the last store loses its entry, and its name stays off the
            // list, so it does not come back.
            defaults.removeObjectForKey(name);
        }
    }
    if (names.isEmpty())
        defaults.removeObjectForKey(kDetachedPopoversDefaultsKey);
    else
        defaults.setObjectForKey(names, kDetachedPopoversDefaultsKey);
}

void DetachedPopoverControllerCache::restoreAllDetachedPopovers()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    for (const QString& name : defaults.stringArrayForKey(kDetachedPopoversDefaultsKey)) {
        // A stale name (a class no longer here) makes nothing; nor does an
        // extra word its class does not take.
        const auto [className, extra] = classAndExtraOfName(name);
        // A class not registered here is let through, because it may be an inspector popover's;
        // the window lookup decides.
        if (isDetachedPopoverControllerClassRegistered(className)
            && !detachedPopoverControllerClassAcceptsExtra(className, extra))
            continue;
        DetachedPopoverWindow* panel = detachedWindowForControllerName(name);
        // A panel already on screen keeps its place and title.
        if (!panel || panel->isVisible())
            continue;
        // A missing entry splits into one part and is skipped by the count below. The panel has
        // been made by then and simply stays hidden.
        const QStringList parts = defaults.stringForKey(name).split(QLatin1Char('`'));
        if (parts.size() != 2)
            continue;
        const std::optional<QRect> frame = frameFromString(parts.at(1));
        if (!frame)
            continue;
        panel->setWindowTitle(parts.at(0));
        // Only the stored origin is used; the panel keeps the size its content gave it.
        panel->move(originOnSomeScreen(frame->topLeft(), panel->frameGeometry().size()));
        panel->show();
        panel->raise();
    }
}

void DetachedPopoverControllerCache::removeAllDetachedPopovers()
{
    // Panels go first, while the controllers they refer to still exist.
    for (auto& [name, panel] : m_windowsForName)
        delete panel.data();
    // The guarded pointer is null if the controller went with its panel, and deleting null does
    // nothing.
    for (auto& [name, controller] : m_controllersForName)
        delete controller.object.data();
    m_windowsForName.clear();
    m_controllersForName.clear();
}

} // namespace inspector
