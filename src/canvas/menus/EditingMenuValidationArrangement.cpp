// The family of stacking order, locks, groups, followers and bundles.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/SelectionBundle.h"
#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXLineFigure.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <algorithm>
#include <functional>

namespace canvas::editing {

using namespace tavlocore;

namespace {

// Each mask includes the plain lock's bit, so asking about an editing or position lock also takes
// the plain lock into account.
constexpr quint32 kLockedMask = kTXRestrictionLocked;
constexpr quint32 kLockedOrEditingLockedMask = kTXRestrictionLocked | kTXRestrictionEditingLocked;
constexpr quint32 kLockedOrPositionLockedMask = kTXRestrictionLocked | kTXRestrictionPositionLocked;
constexpr quint32 kAnyLockMask = kTXRestrictionLocked | kTXRestrictionEditingLocked | kTXRestrictionPositionLocked;

// False for an empty list, so commands that rely on it are disabled when nothing is selected. The
// figures are dereferenced unchecked and must not be null.
bool anyFigure(const TXFigureList& figures, const std::function<bool(const TXBaseFigure&)>& test)
{
    return std::any_of(figures.begin(), figures.end(), [&](const auto& figure) { return test(*figure); });
}

// Enabled when some figure lacks the lock; the state aggregates it.
bool validateLockToggle(platform::MenuItem& item, const TXFigureList& selection, quint32 mask, bool includeInherited)
{
    // With two locked figures and one unlocked, the row shows the mixed mark and is enabled. With
    // all of them locked it is checked and disabled, and with no figures it is off and disabled.
    TriStateAggregate aggregate;
    bool someUnlocked = false;
    for (const auto& figure : selection) {
        const bool locked = figure->isRestrictionEnabledIncludeInherited(mask, includeInherited);
        someUnlocked = someUnlocked || !locked;
        // The result of add is not needed to stop early: once the value is mixed an unlocked
        // figure has been seen, so going on changes neither the state nor the answer.
        aggregate.add(locked);
    }
    item.setState(aggregate.lockState());
    return someUnlocked;
}

} // namespace

// Commands that change figures mostly look at the unlocked selection, while the lock, leader and
// bundle queries look at the whole one. Lock and bundle rows also set their check mark, and the
// follow row sets its title.
std::optional<bool> validateArrangementItem(IdeaSpaceView& view, platform::MenuItem& item,
                                            const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    const TXBaseLayer* layer = snapshot.innerLayer.get();
    const TXFigureList& unlocked = snapshot.unlockedSelection;
    const TXFigureList& selection = snapshot.selection;
    // Without an inner layer the four stacking commands are answered with false rather than left
    // open, so no later family is asked about them.
    if (action == QLatin1String("sendBackward:"))
        return layer && layer->canSendFiguresBackwardAsGroup(unlocked, false) > 0;
    if (action == QLatin1String("bringForward:"))
        return layer && layer->canBringFiguresForwardAsGroup(unlocked, false) > 0;
    if (action == QLatin1String("sendToBack:"))
        return layer && layer->canSendFiguresToBackAsGroup(unlocked, false) > 0;
    if (action == QLatin1String("bringToFront:"))
        return layer && layer->canBringFiguresToFrontAsGroup(unlocked, false) > 0;
    // The size test comes first because front() must not be called on an empty list; the cast then
    // turns away a figure that is not a line.
    if (action == QLatin1String("insertMidpoint:"))
        return unlocked.size() == 1 && std::dynamic_pointer_cast<TXLineFigure>(unlocked.front());
    // Connecting lines: the line context menu's commands need the one
    // unlocked line; a relationship needs two nodes of a mind map.
    if (actionIsOneOf(action, {"removeMidpoint:", "removeAllMidpoints:", "setLineType:"}))
        return unlocked.size() == 1 && std::dynamic_pointer_cast<TXLineFigure>(unlocked.front());
    // Counts the whole selection, so locked nodes can be related too.
    if (action == QLatin1String("addRelationship:"))
        return snapshot.collectionContext && snapshot.collectionContext->isMindmapCollection()
            && selection.size() == 2;
    // A lock inherited from a container counts here: a figure inside a locked group reads as
    // locked and does not by itself enable the row.
    if (action == QLatin1String("lock:"))
        return validateLockToggle(item, selection, kLockedMask, true);
    if (action == QLatin1String("lockEditing:"))
        return validateLockToggle(item, selection, kLockedOrEditingLockedMask, true);
    // Only the figure's own position lock counts: one inside a position-locked
    // group can still take its own.
    if (action == QLatin1String("lockPosition:"))
        return validateLockToggle(item, selection, kLockedOrPositionLockedMask, false);
    // One figure with a lock of any of the three kinds, its own or inherited, is enough.
    if (action == QLatin1String("unlock:"))
        return anyFigure(selection, [](const TXBaseFigure& figure) {
            return figure.isRestrictionEnabledIncludeInherited(kAnyLockMask, true);
        });
    // Both grouping commands are refused inside a collection. Grouping needs two unlocked figures,
    // so one unlocked and one locked figure are not enough.
    if (action == QLatin1String("group:"))
        return !snapshot.collectionContext && unlocked.size() >= 2;
    // One unlocked group among other figures is enough.
    if (action == QLatin1String("ungroup:"))
        return !snapshot.collectionContext
            && anyFigure(unlocked, [](const TXBaseFigure& figure) { return dynamic_cast<const TXGroupFigure*>(&figure) != nullptr; });
    if (action == QLatin1String("follow:")) {
        bool sameLeader = false;
        // The call also fills in sameLeader, so it has to run before the title is chosen. The
        // title is set even when the command turns out to be disabled.
        const bool enabled = view.canFollowExistingLeadingFigure(&sameLeader);
        item.setTitle(sameLeader ? platform::localizedString("Follow Same Leader")
                                 : platform::localizedString("Follow First Selected"));
        return enabled;
    }
    if (action == QLatin1String("unfollow:"))
        return view.canUnfollow();
    // The three commands share one test, so selecting followers is also enabled for a figure that
    // only follows.
    if (actionIsOneOf(action, {"selectLeader:", "selectFollowers:", "selectLeaderAndFollowers:"}))
        return anyFigure(selection, [](const TXBaseFigure& figure) {
            return figure.isLeadingFigure() || figure.isFollowingFigure();
        });
    if (action == QLatin1String("bundle:"))
        return view.canBundle();
    if (action == QLatin1String("unbundle:"))
        return view.canUnbundle();
    if (action == QLatin1String("selectFiguresInBundle:"))
        return bundleOfFigures(selection, false).exists();
    if (action == QLatin1String("toggleDisableFigureBundleForSelectedFigures:")) {
        // The bundle is looked up in the whole selection, so a locked figure's bundle can be
        // switched as well.
        const SelectionBundle bundle = bundleOfFigures(selection, false);
        // For a mixed result the check mark is left as it was, since no single bundle could decide
        // it; the enabled answer below is still given.
        if (!bundle.mixed) {
            const auto drawing = view.drawing();
            // Checked means the bundle is switched off: its identifier is in the drawing's list of
            // disabled bundles. Without a drawing the row is unchecked.
            const bool disabled = bundle.exists() && drawing && drawing->disabledBundleUUIDs().contains(bundle.uuid);
            item.setState(disabled ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        }
        return bundle.exists();
    }
    // No command matched, so the dispatcher moves on to the next family.
    return std::nullopt;
}

} // namespace canvas::editing
