#include "app/AppDelegate.h"

#include "app/InsertDateStyles.h"
#include "app/MainMenu.h"
#include "controls/text/TextObjects.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/StringSender.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QWidget>

#include <functional>

namespace app {

namespace {

using namespace tavlocore;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString preferredDateStyle()
{
    return normalizedInsertDateStyle(
        defaults().stringForKeyWithDefault(kTXPreferencesGeneralInsertDateStyle, QStringLiteral("medium")));
}

QString preferredTimeStyle()
{
    return defaults().stringForKeyWithDefault(kTXPreferencesGeneralInsertTimeStyle, QStringLiteral("short"));
}

// The first responder of the key window, which may be another window than the canvas's.
QWidget* keyWindowFirstResponder()
{
    QWidget* window = QApplication::activeWindow();
    return window ? window->focusWidget() : nullptr;
}

// Typed as the user would type it there.
void insertIntoFirstResponder(const QString& text)
{
    if (!text.isEmpty())
        controls::insertTextIntoTextObject(keyWindowFirstResponder(), text);
}

QString styleOfMenuItem(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    return item ? item->representedObject().toString() : QString();
}

QMenu* insertSubmenuWithTag(int tag)
{
    const MainMenu* mainMenu = MainMenu::mainMenu();
    QMenu* insert = mainMenu ? mainMenu->submenuOfItemWithTag(kMainMenuInsertTag) : nullptr;
    platform::MenuItem* item = insert ? platform::itemWithTag(insert, tag) : nullptr;
    return item ? item->submenu() : nullptr;
}

// An item per style titled with the moment in it; the items are kept and
// retitled while their styles stay, so an open submenu keeps its items.
void fillStyleMenu(QMenu* menu, const QStringList& styles, const QString& action, const QString& preferred,
                   const std::function<QString(const QString&)>& title)
{
    if (!menu)
        return;
    QList<platform::MenuItem*> items;
    for (QAction* entry : menu->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(entry))
            items.append(item);
    bool same = items.size() == styles.size();
    for (qsizetype i = 0; same && i < items.size(); ++i)
        same = items.at(i)->representedObject().toString() == styles.at(i) && items.at(i)->action() == action;
    if (!same) {
        menu->clear();
        items.clear();
        for (const QString& style : styles)
            items.append(platform::addItemWithTitleActionTargetRepresentedObject(menu, QString(), action, nullptr,
                                                                                 style));
    }
    for (platform::MenuItem* item : items) {
        const QString style = item->representedObject().toString();
        item->setTitle(title(style));
        item->setState(style == preferred ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    }
}

} // namespace

std::optional<bool> AppDelegate::validateInsertItem(const platform::MenuItem* item) const
{
    static const QStringList actions = {QStringLiteral("insertDateTime:"), QStringLiteral("insertDate:"),
                                        QStringLiteral("insertTime:"), QStringLiteral("insertVariable:"),
                                        QStringLiteral("insertCustomVariable:")};
    if (!item || !actions.contains(item->action()))
        return std::nullopt;
    return controls::isTextObject(keyWindowFirstResponder());
}

void AppDelegate::updateInsertDateTimeMenus()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    fillStyleMenu(insertSubmenuWithTag(kMainMenuInsertDateTag), insertDateStyleChoices(),
                  QStringLiteral("insertDate:"), preferredDateStyle(),
                  [&](const QString& style) { return insertDateText(now, style, locale); });
    fillStyleMenu(insertSubmenuWithTag(kMainMenuInsertTimeTag), insertTimeStyleChoices(),
                  QStringLiteral("insertTime:"), preferredTimeStyle(),
                  [&](const QString& style) { return insertTimeText(now, style, locale); });
}

void AppDelegate::insertDateTime(QObject* sender)
{
    if (const auto* string = qobject_cast<platform::StringSender*>(sender)) {
        insertIntoFirstResponder(string->string());
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    insertIntoFirstResponder(QStringLiteral("%1 %2").arg(insertDateText(now, preferredDateStyle(), locale),
                                                          insertTimeText(now, preferredTimeStyle(), locale)));
}

void AppDelegate::insertDate(QObject* sender)
{
    const QString style = styleOfMenuItem(sender);
    if (style.isEmpty())
        return;
    defaults().setObjectForKey(style, kTXPreferencesGeneralInsertDateStyle);
    insertIntoFirstResponder(insertDateText(QDateTime::currentDateTime(), style, QLocale()));
}

void AppDelegate::insertTime(QObject* sender)
{
    const QString style = styleOfMenuItem(sender);
    if (style.isEmpty())
        return;
    defaults().setObjectForKey(style, kTXPreferencesGeneralInsertTimeStyle);
    insertIntoFirstResponder(insertTimeText(QDateTime::currentDateTime(), style, QLocale()));
}

} // namespace app
