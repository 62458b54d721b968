#include "app/AppDelegate.h"

#include "app/MainMenu.h"
#include "controls/text/TextObjects.h"
#include "galleries/InlineVariableCatalogue.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/StringSender.h"
#include "project/ProjectWindowKeys.h"

#include <QMenu>

namespace app {

// Custom Variable goes right after Insert › Variable.
static_assert(int(kMainMenuInsertVariableTag) == int(project::kMenuCustomVariableAnchorTag));

namespace {

// A string sender's text or a menu item's represented object; empty for others.
QString tokenOfSender(QObject* sender)
{
    if (const auto* string = qobject_cast<platform::StringSender*>(sender))
        return string->string();
    if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->representedObject().toString();
    return {};
}

QMenu* insertVariableMenu()
{
    const MainMenu* mainMenu = MainMenu::mainMenu();
    QMenu* insert = mainMenu ? mainMenu->submenuOfItemWithTag(kMainMenuInsertTag) : nullptr;
    platform::MenuItem* item = insert ? platform::itemWithTag(insert, kMainMenuInsertVariableTag) : nullptr;
    return item ? item->submenu() : nullptr;
}

platform::MenuItem* addVariableItem(QMenu* menu, const char* title, const QString& token)
{
    return platform::addItemWithTitleActionTargetRepresentedObject(menu, platform::localizedString(title),
                                                                   QStringLiteral("insertVariable:"), nullptr, token);
}

} // namespace

void AppDelegate::updateInsertVariable()
{
    QMenu* menu = insertVariableMenu();
    if (!menu)
        return;
    // The format submenus belong to the menu, not to their items.
    QList<QMenu*> formatMenus;
    for (QAction* entry : menu->actions())
        if (QMenu* submenu = entry->menu())
            formatMenus.append(submenu);
    menu->clear();
    qDeleteAll(formatMenus);
    const QList<galleries::InlineVariableGroup>& groups = galleries::inlineVariableCatalogue();
    for (const galleries::InlineVariableGroup& group : groups) {
        if (&group != &groups.first())
            platform::addSeparatorItem(menu);
        for (const galleries::InlineVariable& variable : group.variables) {
            if (variable.kind == galleries::InlineVariableKind::Plain) {
                addVariableItem(menu, variable.menuTitle, variable.token);
                continue;
            }
            platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
                menu, platform::localizedString(variable.menuTitle), QString(), nullptr, QVariant());
            auto* formats = new QMenu(QString(), menu);
            for (const galleries::InlineVariableFormat& format : galleries::inlineVariableFormatsOfKind(variable.kind))
                addVariableItem(formats, format.title, variable.token + format.suffix);
            item->setSubmenu(formats);
        }
    }
}

void AppDelegate::insertVariable(QObject* sender)
{
    const QString token = tokenOfSender(sender);
    if (!token.isEmpty())
        controls::insertTextIntoKeyWindowFirstResponder(galleries::inlineVariableText(token));
}

void AppDelegate::insertCustomVariable(QObject* sender)
{
    const QString name = tokenOfSender(sender);
    if (!name.isEmpty())
        controls::insertTextIntoKeyWindowFirstResponder(galleries::customVariableText(name));
}

} // namespace app
