/*
 * Fills the submenu for a figure's checkmark, percent complete, dates, priority and rating. Rows
 * are appended from top to bottom and sent to the view, with the value to set carried in the
 * item's tag and the current value marked as on. Digit keys are reused across the groups, so the
 * modifiers keep them apart: none for percent, Alt for priority and Shift for rating. The
 * shortcuts for the checkmark and dates rows are read from the user defaults each time the menu is
 * filled.
 */
#include "canvas/menus/FigureContextMenu.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/MenuBuilding.h"
#include "canvas/tools/FlagClick.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXBaseFlag.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QMenu>
#include <QPixmap>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

constexpr int kPriorityImageSide = 16;

// Hands back the same item, so that it can wrap an append call and the result can still be used.
platform::MenuItem* withKey(platform::MenuItem* item, const QString& key, Qt::KeyboardModifiers modifiers)
{
    item->setKeyEquivalent(key);
    item->setKeyEquivalentModifierMask(modifiers);
    return item;
}

QString shortcutDefault(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().stringForKey(key);
}

void setStateOn(platform::MenuItem* item, bool on)
{
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
}

// The value serves as title, tag and test for the check state. For 25 the title reads "25%", since
// only %1 is replaced and the last percent sign stays. A current value that matches no row, such
// as 33 with steps of 10, leaves every row unchecked.
platform::MenuItem* appendPercentItem(QMenu* menu, IdeaSpaceView& view, int value, const QString& key, int current)
{
    platform::MenuItem* item = appendItem(menu, localizedString("%1%").arg(value),
                                          QStringLiteral("takeFigurePercentCompleteFrom:"), &view, value);
    withKey(item, key, Qt::NoModifier);
    setStateOn(item, value == current);
    return item;
}

} // namespace

void fillMetaSubmenu(QMenu* menu, IdeaSpaceView& view, const TXAssetFigure& figure)
{
    // A figure inside a group shows the checkmark state of the group. Percent, priority and rating
    // further down are still read from the figure itself.
    const auto group = figure.containingGroup();
    const TXBaseFigure& checkmarkFigure = group ? *group : static_cast<const TXBaseFigure&>(figure);
    const bool checkmarkVisible = checkmarkFigure.isCheckmarkVisible();
    withKey(appendItem(menu, localizedString(checkmarkVisible ? "Hide Checkmark" : "Show Checkmark"),
                       QStringLiteral("toggleCheckmarkVisibility:"), &view),
            shortcutDefault(kTXPreferencesShortcutToggleCheckboxVisibility), Qt::NoModifier);
    // Toggling the value is offered only while the checkmark can be seen.
    if (checkmarkVisible)
        withKey(appendItem(menu, localizedString("Toggle Checkmark"), QStringLiteral("toggleCheckmark:"), &view),
                shortcutDefault(kTXPreferencesShortcutToggleCheckboxValue), Qt::NoModifier);
    appendSeparator(menu);

    const int percent = figure.percentComplete();
    const int step = percentCompleteStep();
    appendPercentItem(menu, view, 0, QStringLiteral("0"), percent);
    // The ends 0 and 100 are added outside the loop, so they appear whatever the step is. The step
    // must be positive or the loop would not end.
    for (int value = step; value < 100; value += step) {
        // The key is the tens digit. With a step of 5, 10 gets "1" while 5 and 15 get none, as 15
        // would claim the same "1". With a step of 25, the rows 25, 50 and 75 get "2", "5" and
        // "7", which do not clash.
        const bool keyed = step == 25 || value % 10 == 0;
        appendPercentItem(menu, view, value, keyed ? QString::number(value / 10) : QString(), percent);
    }
    appendPercentItem(menu, view, 100, QStringLiteral("0"), percent);
    QMenu* steps = appendSubmenuItem(menu, localizedString("Percent Complete Steps"));
    const struct {
        const char* title;
        int tag;
    } stepRows[] = {{"5's", 5}, {"10's", 10}, {"20's", 20}, {"25's", 25}};
    // Exactly the row whose tag equals the current step is checked; a step outside these four
    // checks none.
    for (const auto& row : stepRows)
        setStateOn(appendItem(steps, localizedString(row.title), QStringLiteral("takePercentCompleteStepsFrom:"), &view,
                              row.tag),
                   row.tag == step);
    appendSeparator(menu);

    withKey(appendItem(menu, localizedString("Show Dates Popover"), QStringLiteral("showFigureMiniMetaDatesPopover"),
                       &view),
            shortcutDefault(kTXPreferencesShortcutMiniPopoverDates), Qt::NoModifier);
    appendSeparator(menu);

    for (int priority = 0; priority <= 5; ++priority) {
        platform::MenuItem* item = appendItem(menu, TXBaseFigure::priorityStringForPriority(priority),
                                              QStringLiteral("takeFigurePriorityFrom:"), &view, priority);
        const QImage image = TXBaseFlag::imageForPriority(priority);
        // A priority without an image keeps its row and simply has no icon.
        if (!image.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(image.scaled(kPriorityImageSide, kPriorityImageSide,
                                                                Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        withKey(item, QString::number(priority), Qt::AltModifier);
        setStateOn(item, figure.priority() == priority);
    }
    appendSeparator(menu);

    for (int rating = 0; rating <= 5; ++rating) {
        // Zero gets a word of its own in place of a row of stars.
        const QString title =
            rating == 0 ? localizedString("Unrated") : hvcore::stringForRatingWithHollowStars(rating, false);
        platform::MenuItem* item =
            withKey(appendItem(menu, title, QStringLiteral("takeFigureRatingFrom:"), &view, rating),
                    QString::number(rating), Qt::ShiftModifier);
        setStateOn(item, figure.rating() == rating);
    }
}

} // namespace canvas
