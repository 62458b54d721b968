/*
 * Decides whether a toolbar item is enabled and, for the follow and bundle toggles, also updates
 * its checked state. validateToolbarItem first rules out a missing drawing or a missing or hidden
 * active layer, then compares the item's action name with the known ones and asks the layer, the
 * selection or the view's own can... methods. Calling it can change the item: the toggles set
 * their check, and toggleFollow: sets the tooltip too.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXGroupFigure.h"

#include "platform/Localization.h"
#include "platform/ToolbarItem.h"

#include <QAbstractButton>

#include <algorithm>
#include <functional>

namespace canvas {

using namespace tavlocore;

namespace {

// The toggle items show their state through their control.
void setControlState(platform::ToolbarItem* item, bool on)
{
    // An item without a widget, or with one that is no button, falls through to the item's own
    // check. The button is made checkable first because Qt ignores setChecked on a button that is
    // not.
    if (auto* button = qobject_cast<QAbstractButton*>(item->defaultWidget())) {
        button->setCheckable(true);
        button->setChecked(on);
        return;
    }
    // A plain item's button in the toolbar shows the item's own check.
    item->setCheckable(true);
    item->setChecked(on);
}

// False for an empty list, so actions that rely on it are disabled when nothing is selected.
bool anyFigure(const TXFigureList& figures, const std::function<bool(const TXBaseFigure&)>& test)
{
    return std::any_of(figures.begin(), figures.end(), [&test](const auto& figure) { return test(*figure); });
}

// True for an empty list. The callers combine it with enabled, so a disabled toggle never shows as
// on.
bool everyFigure(const TXFigureList& figures, const std::function<bool(const TXBaseFigure&)>& test)
{
    return std::all_of(figures.begin(), figures.end(), [&test](const auto& figure) { return test(*figure); });
}

} // namespace

// The toolbar orders within the active layer where the menus use the inner
// layer. Every arrangement item changes the project, so none is enabled in
// a read-only project, as in the menus.
bool IdeaSpaceView::validateToolbarItem(platform::ToolbarItem* item)
{
    const auto layer = activeLayer();
    if (!item || !drawing() || !layer || layer->isHidden())
        return false;
    const QString action = item->action();
    const bool writable = !isReadOnly();
    // Locking and unlocking look at the whole selection, since a locked figure must still be
    // reachable for unlocking. Ordering, grouping and ungrouping count only the unlocked figures.
    const TXFigureList selection = selectedFigures();
    const TXFigureList unlocked = selectedUnlockedFigures();
    const bool collectionContext = selectedCollectionFigureViaSelectedItem() != nullptr;

    if (action == QLatin1String("sendBackward:"))
        return writable && layer->canSendFiguresBackwardAsGroup(unlocked, false) > 0;
    if (action == QLatin1String("bringForward:"))
        return writable && layer->canBringFiguresForwardAsGroup(unlocked, false) > 0;
    if (action == QLatin1String("sendToBack:"))
        return writable && layer->canSendFiguresToBackAsGroup(unlocked, false) > 0;
    if (action == QLatin1String("bringToFront:"))
        return writable && layer->canBringFiguresToFrontAsGroup(unlocked, false) > 0;
    // One figure that is not yet locked is enough. With one locked and one unlocked figure
    // selected, both Lock and Unlock are enabled.
    if (action == QLatin1String("lock:"))
        return writable && anyFigure(selection, [](const TXBaseFigure& figure) {
                   return !figure.isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true);
               });
    // Asks about the editing and position locks as well, while Lock above asks only about
    // kTXRestrictionLocked.
    if (action == QLatin1String("unlock:"))
        return writable && anyFigure(selection, [](const TXBaseFigure& figure) {
                   return figure.isRestrictionEnabledIncludeInherited(
                       kTXRestrictionLocked | kTXRestrictionEditingLocked | kTXRestrictionPositionLocked, true);
               });
    // Locked figures do not count: three selected figures of which two are locked leave one, and
    // the item stays disabled. Neither grouping nor ungrouping is offered in a collection context.
    if (action == QLatin1String("group:"))
        return writable && !collectionContext && unlocked.size() >= 2;
    if (action == QLatin1String("ungroup:"))
        return writable && !collectionContext && anyFigure(unlocked, [](const TXBaseFigure& figure) {
                   return dynamic_cast<const TXGroupFigure*>(&figure) != nullptr;
               });
    // Follow is checked before unfollow, so when both are possible the unfollow tooltip replaces
    // the other. When neither is, the tooltip keeps its last text. The item is checked only if it
    // is enabled and every selected figure leads or follows.
    if (action == QLatin1String("toggleFollow:")) {
        bool sameLeader = false;
        const bool follow = canFollowExistingLeadingFigure(&sameLeader);
        if (follow)
            item->setToolTip(platform::localizedString(sameLeader
                                                           ? "Add more followers of an existing leading figures"
                                                           : "Figures should follow the movements of the first "
                                                             "selected figure"));
        const bool unfollow = canUnfollow();
        if (unfollow)
            item->setToolTip(platform::localizedString("Selected figures should no longer follow a leading figure"));
        const bool enabled = writable && (follow || unfollow);
        setControlState(item, enabled && everyFigure(selection, [](const TXBaseFigure& figure) {
                                  return figure.isLeadingFigure() || figure.isFollowingFigure();
                              }));
        return enabled;
    }
    if (action == QLatin1String("follow:"))
        return writable && canFollow();
    if (action == QLatin1String("unfollow:"))
        return writable && canUnfollow();
    // One item stands for both directions, so it is enabled when either bundling or unbundling is
    // possible, and checked when the whole selection is already bundled.
    if (action == QLatin1String("toggleBundle:")) {
        const bool enabled = writable && (canBundle() || canUnbundle());
        setControlState(item, enabled && everyFigure(selection, [](const TXBaseFigure& figure) {
                                  return figure.isInFigureBundle();
                              }));
        return enabled;
    }
    if (action == QLatin1String("bundle:"))
        return writable && canBundle();
    if (action == QLatin1String("unbundle:"))
        return writable && canUnbundle();
    // An action not named above is enabled once the layer test has passed, also in a read-only
    // project.
    return true;
}

} // namespace canvas
