#include "app/MainMenuBuilding.h"

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXBaseFlag.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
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

} // namespace

void buildMetaMenu(QMenu* menu)
{
    QMenu* percent = addSubmenu(menu, "Percent Complete");
    for (int value = 0; value <= 100; value += 25)
        addValueItem(percent, platform::localizedString("%1%").arg(value), "takeFigurePercentCompleteFrom:", value);

    QMenu* priority = addSubmenu(menu, "Priority");
    for (int value = 0; value <= 5; ++value) {
        platform::MenuItem* item = addValueItem(priority, tavlocore::TXBaseFigure::priorityStringForPriority(value),
                                                "takeFigurePriorityFrom:", value);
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
    for (int index = 0; index < colors.size(); ++index) {
        platform::MenuItem* item = addValueItem(bookmark, platform::localizedString("Colour %1").arg(index + 1),
                                                "takeBookmarkFigureColorIndexFrom:", index);
        item->setIcon(QIcon(QPixmap::fromImage(
            tavlocore::TXBaseFlag::bookmarkFlagImageWithColorIndexOfSize(index, QSizeF(16, 16)))));
    }
}

} // namespace app::menu
