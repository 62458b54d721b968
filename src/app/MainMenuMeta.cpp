/*
 * Fills the Meta submenu, whose value rows share one action per submenu and differ by their tag,
 * so the tag and not the title carries the value picked. Percent Complete and Resources are
 * refreshed as they open; the other submenus are built once and keep their rows.
 */
#include "app/MainMenuBuilding.h"

#include "canvas/tools/FlagClick.h"

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXBaseFlag.h"

#include "hvcore/TextHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/Menus.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace app::menu {

namespace {

// Items whose titles come from data; they carry their value as the tag and
// no key: the canvas keeps the Alt and Shift digits for priority and rating.
platform::MenuItem* addValueItem(QMenu* menu, const QString& title, const char* action, int value)
{
    platform::MenuItem* item =
        platform::addItemWithTitleActionKeyEquivalent(menu, title, QString::fromLatin1(action), QString());
    item->setTag(value);
    return item;
}

// 0, every multiple of the step below 100, and 100, by the step set now.
void fillPercentCompleteMenu(QMenu* menu)
{
    // The menu already has rows when it is opened again, and without this each opening would add
    // another set.
    menu->clear();
    const int step = canvas::percentCompleteStep();
    // The step must be above zero for the loop to end. A step of 25 gives 0, 25, 50 and 75; the
    // strict bound leaves 100 to the line after the loop, so it appears once whatever the step.
    for (int value = 0; value < 100; value += step)
        addValueItem(menu, platform::localizedString("%1%").arg(value), "takeFigurePercentCompleteFrom:", value);
    addValueItem(menu, platform::localizedString("%1%").arg(100), "takeFigurePercentCompleteFrom:", 100);
}

} // namespace

void buildMetaMenu(QMenu* menu)
{
    // Validation names it Hide Checkmark while the first figure shows one.
    addItem(menu, "Show Checkmark", "toggleCheckmarkVisibility:");
    addItem(menu, "Toggle Checkmark", "toggleCheckmark:");
    addSeparator(menu);

    QMenu* percent = addSubmenu(menu, "Percent Complete");
    // This first fill gives it rows before it is ever opened; the update hook then picks up a
    // changed step.
    fillPercentCompleteMenu(percent);
    platform::setMenuNeedsUpdate(percent, fillPercentCompleteMenu);
    QMenu* steps = addSubmenu(menu, "Percent Complete Steps");
    // All four steps divide 100, so the gaps stay even: 20 gives 0, 20, 40, 60, 80 and 100.
    const struct {
        const char* title;
        int step;
    } stepRows[] = {{"5's", 5}, {"10's", 10}, {"20's", 20}, {"25's", 25}};
    for (const auto& row : stepRows)
        addValueItem(steps, platform::localizedString(row.title), "takePercentCompleteStepsFrom:", row.step);

    QMenu* priority = addSubmenu(menu, "Priority");
    for (int value = 0; value <= 5; ++value) {
        platform::MenuItem* item = addValueItem(priority, tavlocore::TXBaseFigure::priorityStringForPriority(value),
                                                "takeFigurePriorityFrom:", value);
        // A priority without an image keeps its row and shows the title alone.
        const QImage image = tavlocore::TXBaseFlag::imageForPriority(value);
        if (!image.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(image)));
    }

    QMenu* rating = addSubmenu(menu, "Rating");
    for (int value = 0; value <= 5; ++value) {
        const QString title = value == 0 ? platform::localizedString("Unrated")
                                         : hvcore::stringForRatingWithHollowStars(value, false);
        addValueItem(rating, title, "takeFigureRatingFrom:", value);
    }

    QMenu* bookmark = addSubmenu(menu, "Bookmark Colour");
    const QList<QColor> colors = tavlocore::TXPreferences::bookmarkColors();
    // The tag counts from 0 and the title from 1, so the first colour reads "Colour 1" and carries
    // 0.
    for (int index = 0; index < colors.size(); ++index) {
        platform::MenuItem* item = addValueItem(bookmark, platform::localizedString("Colour %1").arg(index + 1),
                                                "takeBookmarkFigureColorIndexFrom:", index);
        item->setIcon(QIcon(QPixmap::fromImage(
            tavlocore::TXBaseFlag::bookmarkFlagImageWithColorIndexOfSize(index, QSizeF(16, 16)))));
    }

    // The front canvas lists its project's resources as the menu opens.
    QMenu* resources = addSubmenu(menu, "Resources");
    // The opening menu travels as the sender, which tells the receiver what to fill. If the send
    // returns false, rows left from an earlier opening are cleared.
    platform::setMenuNeedsUpdate(resources, [](QMenu* shown) {
        if (!platform::sendAction(QStringLiteral("fillResourcesMenu:"), nullptr, shown))
            shown->clear();
    });
    addSeparator(menu);
    addItem(menu, "Clear All Meta", "clearAllMeta:");
}

} // namespace app::menu
