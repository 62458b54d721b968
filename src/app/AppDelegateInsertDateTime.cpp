#include "app/AppDelegate.h"

#include "app/InsertDateStyles.h"
#include "app/MainMenu.h"
#include "controls/text/TextObjects.h"
#include "galleries/PreferredLanguageDateFormatter.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/StringSender.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDateTime>
#include <QMenu>

#include <functional>
#include <optional>

namespace app {

namespace {

using galleries::PreferredLanguageDateFormatter;
using tavlocore::kTXPreferencesGeneralInsertDateStyle;
using tavlocore::kTXPreferencesGeneralInsertTimeStyle;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString rememberedDateStyle()
{
    return insertDateStyleFromStored(
        defaults().stringForKeyWithDefault(kTXPreferencesGeneralInsertDateStyle, kDefaultInsertDateStyle));
}

QString rememberedTimeStyle()
{
    return insertTimeStyleFromStored(
        defaults().stringForKeyWithDefault(kTXPreferencesGeneralInsertTimeStyle, kDefaultInsertTimeStyle));
}

QString dateText(PreferredLanguageDateFormatter& formatter, const QDateTime& moment, const QString& style)
{
    formatter.setDateStyleOrFormat(style);
    return formatter.stringFromDate(moment);
}

QString timeText(PreferredLanguageDateFormatter& formatter, const QDateTime& moment, const QString& style)
{
    formatter.setTimeStyleOrFormat(style);
    return formatter.stringFromDate(moment);
}

platform::MenuItem* insertItemWithTag(int tag)
{
    const MainMenu* mainMenu = MainMenu::mainMenu();
    QMenu* insert = mainMenu ? mainMenu->submenuOfItemWithTag(kMainMenuInsertTag) : nullptr;
    return insert ? platform::itemWithTag(insert, tag) : nullptr;
}

// The ";" key of the remembered style's item.
struct FirstItemKey {
    Qt::KeyboardModifiers modifiers;
    // A Meta key's binding without Meta, which desktops take.
    std::optional<Qt::KeyboardModifiers> withoutSuper;
};

// The remembered style, a separator, then the fixed styles, each titled with
// the moment in it. An item whose style stays is only retitled, so an open
// submenu keeps its items; the others are replaced where they stand.
// Answers the first item's title.
QString fillStyleMenu(QMenu* menu, const QString& remembered, const QStringList& fixed, const QString& action,
                      const FirstItemKey& key, const std::function<QString(const QString&)>& render)
{
    if (!menu)
        return render(remembered);
    QStringList styles = {remembered, QString()};
    styles += fixed;
    QString firstTitle;
    for (qsizetype index = 0; index < styles.size(); ++index) {
        const QString& style = styles.at(index);
        const QList<QAction*> present = menu->actions();
        auto* item = index < present.size() ? qobject_cast<platform::MenuItem*>(present.at(index)) : nullptr;
        const bool keep = item
            && (style.isNull() ? item->isSeparator()
                               : !item->isSeparator() && item->action() == action
                                     && item->representedObject().toString() == style);
        if (!keep) {
            if (index < present.size())
                platform::removeItem(menu, present.at(index));
            if (style.isNull()) {
                item = platform::MenuItem::separatorItem(menu);
            } else {
                item = new platform::MenuItem(QString(), action, QString(), menu);
                item->setRepresentedObject(style);
                if (index == 0) {
                    item->setKeyEquivalentModifierMask(key.modifiers);
                    item->setKeyEquivalent(QStringLiteral(";"));
                    if (key.withoutSuper)
                        item->setSecondKeyEquivalent(QStringLiteral(";"), *key.withoutSuper);
                }
            }
            platform::insertItemAtIndex(menu, item, int(index));
        }
        if (style.isNull())
            continue;
        const QString title = render(style);
        if (item->title() != title)
            item->setTitle(title);
        if (index == 0)
            firstTitle = title;
    }
    while (menu->actions().size() > styles.size())
        platform::removeItem(menu, menu->actions().last());
    return firstTitle;
}

// Typed into the focused text of the key window, as the user would type it.
void typeText(const QString& text)
{
    controls::insertTextIntoKeyWindowFirstResponder(text);
}

} // namespace

void AppDelegate::updateInsertDateTimeMenus()
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto formatter = PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
    platform::MenuItem* dateItem = insertItemWithTag(kMainMenuInsertDateTag);
    platform::MenuItem* timeItem = insertItemWithTag(kMainMenuInsertTimeTag);
    const QString date = fillStyleMenu(
        dateItem ? dateItem->submenu() : nullptr, rememberedDateStyle(), insertDateStyleChoices(),
        QStringLiteral("insertDate:"), {Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        [&](const QString& style) { return dateText(*formatter, now, style); });
    const QString time = fillStyleMenu(
        timeItem ? timeItem->submenu() : nullptr, rememberedTimeStyle(), insertTimeStyleChoices(),
        QStringLiteral("insertTime:"), {Qt::ControlModifier | Qt::MetaModifier, Qt::ControlModifier},
        [&](const QString& style) { return timeText(*formatter, now, style); });
    if (platform::MenuItem* both = insertItemWithTag(kMainMenuInsertDateTimeTag)) {
        const QString title = QStringLiteral("%1 %2").arg(date, time);
        if (both->title() != title)
            both->setTitle(title);
    }
}

void AppDelegate::insertDateTime(QObject* sender)
{
    if (const auto* string = qobject_cast<platform::StringSender*>(sender)) {
        typeText(string->string());
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const auto formatter = PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
    const QString date = dateText(*formatter, now, rememberedDateStyle());
    typeText(QStringLiteral("%1 %2").arg(date, timeText(*formatter, now, rememberedTimeStyle())));
}

void AppDelegate::insertDate(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString style = item ? item->representedObject().toString() : QString();
    if (style.isEmpty())
        return;
    const auto formatter = PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
    typeText(dateText(*formatter, QDateTime::currentDateTime(), style));
    defaults().setObjectForKey(style, kTXPreferencesGeneralInsertDateStyle);
    // Its key now types the new style.
    updateInsertDateTimeMenus();
}

void AppDelegate::insertTime(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString style = item ? item->representedObject().toString() : QString();
    if (style.isEmpty())
        return;
    const auto formatter = PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
    typeText(timeText(*formatter, QDateTime::currentDateTime(), style));
    defaults().setObjectForKey(style, kTXPreferencesGeneralInsertTimeStyle);
    updateInsertDateTimeMenus();
}

} // namespace app
