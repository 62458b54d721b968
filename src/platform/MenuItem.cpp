#include "platform/MenuItem.h"

#include "platform/ActionDispatch.h"
#include "platform/KeyEquivalent.h"
#include "platform/MenuTracker.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace platform {

namespace {

QIcon mixedStateMark()
{
    // Drawn once per text colour: a menu of tags marks hundreds of items.
    // Never freed, as a pixmap may not outlive the application.
    static auto* drawnIn = new QColor;
    static auto* mark = new QIcon;
    const QColor color = QApplication::palette().color(QPalette::WindowText);
    if (!mark->isNull() && color == *drawnIn)
        return *mark;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 8), QPointF(12, 8));
    painter.end();
    *drawnIn = color;
    *mark = QIcon(pixmap);
    return *mark;
}

} // namespace

MenuItem::MenuItem(QObject* parent)
    : QAction(parent)
{
    MenuTracker::ensureInstalled();
    MenuTracker::registerItem(this);
    connect(this, &QAction::triggered, this, &MenuItem::sendOwnAction);
}

MenuItem::MenuItem(const QString& title, const QString& action, const QString& keyEquivalent, QObject* parent)
    : MenuItem(parent)
{
    setTitle(title);
    m_action = action;
    setKeyEquivalent(keyEquivalent);
}

MenuItem::~MenuItem()
{
    MenuTracker::unregisterItem(this);
}

MenuItem* MenuItem::separatorItem(QObject* parent)
{
    auto* item = new MenuItem(parent);
    item->setSeparator(true);
    return item;
}

void MenuItem::sendOwnAction()
{
    // QAction flips its check mark on a click; the state only changes
    // through setState.
    showStateMark();
    if (!m_action.isEmpty())
        sendAction(m_action, m_target, this);
}

void MenuItem::setState(int state)
{
    m_state = state > 0 ? ControlStateValueOn : (state < 0 ? ControlStateValueMixed : ControlStateValueOff);
    showStateMark();
}

void MenuItem::showStateMark()
{
    // Only an item that is on is checkable, so styles draw no empty box for
    // items that are off.
    const bool on = m_state == ControlStateValueOn;
    setCheckable(on);
    setChecked(on);
    const bool mixed = m_state == ControlStateValueMixed;
    if (mixed && !m_showsMixedMark) {
        m_iconBeforeMixed = icon();
        setIcon(mixedStateMark());
    } else if (!mixed && m_showsMixedMark) {
        setIcon(m_iconBeforeMixed);
        m_iconBeforeMixed = QIcon();
    }
    m_showsMixedMark = mixed;
}

void MenuItem::setKeyEquivalent(const QString& key)
{
    m_keyEquivalent = key;
    updateShortcut();
}

void MenuItem::setKeyEquivalentModifierMask(Qt::KeyboardModifiers mask)
{
    m_modifierMask = mask;
    updateShortcut();
}

QString MenuItem::title() const
{
    return text().replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void MenuItem::setTitle(const QString& title)
{
    setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

bool MenuItem::isKeyEquivalentOnlyInOpenMenu() const
{
    return m_keyEquivalent.size() == 1 && m_keyEquivalent.at(0).isDigit()
        && !m_modifierMask.testFlag(Qt::ControlModifier);
}

void MenuItem::setSecondKeyEquivalent(const QString& key, Qt::KeyboardModifiers mask)
{
    m_secondKeySequence = keySequenceForKeyEquivalent(key, mask);
    updateShortcut();
}

void MenuItem::updateShortcut()
{
    const QKeySequence primary = keySequenceForKeyEquivalent(m_keyEquivalent, m_modifierMask);
    if (primary.isEmpty() || m_secondKeySequence.isEmpty())
        setShortcut(primary);
    else
        setShortcuts({primary, m_secondKeySequence});
    // Qt matches a widget shortcut only in a focused widget, which a menu
    // never is: the menu tracker answers the key while the menu is open.
    setShortcutContext(isKeyEquivalentOnlyInOpenMenu() ? Qt::WidgetShortcut : Qt::WindowShortcut);
}

void MenuItem::setAlternate(bool alternate)
{
    m_alternate = alternate;
}

void MenuItem::setOptionOnly(bool optionOnly)
{
    m_optionOnly = optionOnly;
}

void MenuItem::setHidden(bool hidden)
{
    m_hidden = hidden;
    updateVisibility();
}

void MenuItem::setHiddenByOptionKey(bool hidden)
{
    m_hiddenByOptionKey = hidden;
    updateVisibility();
}

void MenuItem::updateVisibility()
{
    setVisible(!m_hidden && !m_hiddenByOptionKey);
}

QMenu* MenuItem::submenu() const
{
    return menu<QMenu*>();
}

void MenuItem::setSubmenu(QMenu* submenu)
{
    setMenu(submenu);
}

} // namespace platform
