// Followers of a leading figure and figure bundles: tying, untying, and
// selecting along the ties.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/SelectionBundle.h"
#include "canvas/tools/GestureUndoGroup.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include <QUuid>

#include <algorithm>
#include <functional>

namespace canvas {

using namespace tavlocore;

namespace {

// One named step that redraws the selection when it is done and when it is
// undone.
void changeTies(IdeaSpaceView& view, const char* actionName, const std::function<void()>& change)
{
    // The undoable refresh is registered before the change. Undo runs a step's entries in reverse
    // order, so this refresh comes last, when the old ties are back. The plain refresh after the
    // change does the same for the forward direction.
    GestureUndoGroup step;
    step.begin(view.undoManager());
    view.undoableRefreshSelection();
    change();
    view.refreshSelection();
    step.end(platform::localizedString(actionName));
}

// Each selected figure's lead: itself when others follow it, else its leader.
TXFigureList leadsOfSelection(const IdeaSpaceView& view)
{
    TXFigureList leads;
    for (const auto& figure : view.selectedFigures()) {
        // A figure that neither leads nor follows has no lead and adds nothing. Each lead is
        // listed once, in the order met: two selected followers of the same leader give one entry.
        auto lead = figure->isLeadingFigure() ? figure : figure->leadingFigure();
        if (lead && std::find(leads.begin(), leads.end(), lead) == leads.end())
            leads.push_back(lead);
    }
    return leads;
}

void selectFollowersOfLeads(IdeaSpaceView& view, bool withLeads)
{
    TXFigureList chosen;
    // Keeps each figure once, in order of arrival. For a leader A with followers B and C the
    // result is A, B, C with leads, and B, C without.
    const auto add = [&chosen](const std::shared_ptr<TXBaseFigure>& figure) {
        if (std::find(chosen.begin(), chosen.end(), figure) == chosen.end())
            chosen.push_back(figure);
    };
    for (const auto& lead : leadsOfSelection(view)) {
        if (withLeads)
            add(lead);
        for (const auto& follower : lead->followingFigures())
            add(follower);
    }
    view.addFiguresAsOnlySelection(chosen);
}

// The one bundle of the selection; a mix is told to the user and answers none.
QString bundleOfSelectionTellingMix(const IdeaSpaceView& view, const char* mixMessage)
{
    // An empty answer means either a mix or no bundle at all. Only the mix shows an alert; callers
    // simply stop in both cases.
    const SelectionBundle bundle = bundleOfFigures(view.selectedFigures(), false);
    if (bundle.mixed) {
        hvcore::HVRunWarningAlert(
            platform::localizedString("Mix of Figure Bundles"), platform::localizedString(mixMessage));
        return QString();
    }
    return bundle.uuid;
}

} // namespace

void IdeaSpaceView::toggleFollow(QObject* sender)
{
    const TXFigureList selection = selectedFigures();
    // One free figure is enough to choose following. Leader A, its follower B and a free C lead to
    // follow(), A and B alone to unfollow(). An empty selection has no free figure and goes to
    // unfollow(), which returns at once.
    const bool someoneFree = std::any_of(selection.begin(), selection.end(),
        [](const auto& figure) { return !figure->isLeadingFigure() && !figure->isFollowingFigure(); });
    if (someoneFree)
        follow(sender);
    else
        unfollow(sender);
}

void IdeaSpaceView::follow(QObject*)
{
    if (isReadOnly())
        return;
    const auto leader = leaderToFollow(nullptr);
    if (!leader)
        return;
    changeTies(*this, "Follow", [&] {
        // Figures that follow another leader change over to this one.
        for (const auto& figure : selectedFigures()) {
            // The leader is usually part of the selection itself and must be skipped, or it would
            // be set to follow itself.
            if (figure != leader && figure->canBeFollowingFigure())
                figure->setLeadingFigureUUID(leader->uuid());
        }
    });
}

void IdeaSpaceView::unfollow(QObject*)
{
    if (isReadOnly() || isNothingSelected())
        return;
    changeTies(*this, "Unfollow", [&] {
        // The tie is stored in the follower, so this clears only what the selected figures follow.
        // Followers of a selected leader stay tied to it unless they are selected too.
        for (const auto& figure : selectedFigures())
            figure->setLeadingFigureUUID(QString());
    });
}

void IdeaSpaceView::selectLeader(QObject*)
{
    const TXFigureList leads = leadsOfSelection(*this);
    // With several leads only the first met is selected; with none the selection is cleared.
    if (leads.empty())
        clearSelection();
    else
        addFigureAsOnlySelection(leads.front());
}

void IdeaSpaceView::selectFollowers(QObject*)
{
    selectFollowersOfLeads(*this, false);
}

void IdeaSpaceView::selectLeaderAndFollowers(QObject*)
{
    selectFollowersOfLeads(*this, true);
}

void IdeaSpaceView::toggleBundle(QObject* sender)
{
    const TXFigureList selection = selectedFigures();
    // Same rule as toggleFollow: a single figure outside a bundle makes the command bundle, and
    // only a fully bundled selection is taken apart.
    const bool someoneFree = std::any_of(
        selection.begin(), selection.end(), [](const auto& figure) { return !figure->isInFigureBundle(); });
    if (someoneFree)
        bundle(sender);
    else
        unbundle(sender);
}

void IdeaSpaceView::bundle(QObject*)
{
    if (isReadOnly())
        return;
    const SelectionBundle found = bundleOfFigures(selectedFigures(), true);
    if (found.mixed) {
        hvcore::HVRunWarningAlert(platform::localizedString("Mix of Figure Bundles"),
            platform::localizedString("The selected figures are in a mix of existing figure bundles so "
                                      "cannot be bundled together."));
        return;
    }
    // A bundle needs at least two figures, so a smaller count ends here without a message or an
    // undo step.
    if (found.count < 2)
        return;
    // A bundle already present in the selection is extended rather than replaced: with B in a
    // bundle and C free, C takes B's UUID, and members of that bundle that are not selected stay
    // with them. Only when there is none is a new UUID made, in upper case and without braces.
    const QString uuid
        = found.uuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() : found.uuid;
    changeTies(*this, "Bundle", [&] {
        for (const auto& figure : selectedFigures()) {
            if (figure->canBeInFigureBundle())
                figure->setFigureBundleUUID(uuid);
        }
    });
}

void IdeaSpaceView::unbundle(QObject*)
{
    if (isReadOnly() || isNothingSelected())
        return;
    changeTies(*this, "Unbundle", [&] {
        for (const auto& figure : selectedFigures()) {
            // Only the selected figures leave; other members keep the bundle's UUID.
            if (figure->isInFigureBundle())
                figure->setFigureBundleUUID(QString());
        }
    });
}

void IdeaSpaceView::selectFiguresInBundle(QObject*)
{
    const QString uuid
        = bundleOfSelectionTellingMix(*this, "The selected figures are in a mix of existing figure bundles.");
    const auto layer = activeLayer();
    if (uuid.isEmpty() || !layer)
        return;
    TXFigureList members;
    // Searches the active layer only, so members of the bundle on other layers are not selected.
    for (const auto& figure : layer->figures()) {
        if (figure->figureBundleUUID() == uuid)
            members.push_back(figure);
    }
    addFiguresAsOnlySelection(members);
}

void IdeaSpaceView::toggleDisableFigureBundleForSelectedFigures(QObject*)
{
    const auto shown = drawing();
    if (isReadOnly() || !shown)
        return;
    const QString uuid
        = bundleOfSelectionTellingMix(*this, "The selected figures are in a mix of existing figure bundles.");
    if (uuid.isEmpty())
        return;
    // Taken by reference, so the change below acts on the drawing's own set. A copy here would
    // lose the toggle.
    QSet<QString>& disabled = shown->disabledBundleUUIDs();
    if (disabled.contains(uuid))
        disabled.remove(uuid);
    else
        disabled.insert(uuid);
}

} // namespace canvas
