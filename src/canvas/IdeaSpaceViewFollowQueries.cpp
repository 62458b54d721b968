/*
 * Answers from the current selection whether its figures can follow, stop following, be bundled or
 * be unbundled, without changing anything. canFollow() and canFollowExistingLeadingFigure() both
 * rest on leaderToFollow(), which names the leader to use.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/SelectionBundle.h"

namespace canvas {

using namespace tavlocore;

std::shared_ptr<TXBaseFigure> IdeaSpaceView::leaderToFollow(bool* joinsExistingLeader) const
{
    if (joinsExistingLeader)
        *joinsExistingLeader = false;
    const TXFigureList selection = selectedFigures();
    std::shared_ptr<TXBaseFigure> leader;
    bool someoneCanFollow = false;
    for (const auto& figure : selection) {
        // If A follows L and B is free to follow, the result is L and joinsExistingLeader becomes
        // true. If A follows L and C follows M, the leaders clash and the result is null.
        if (const auto own = figure->leadingFigure()) {
            if (leader && leader != own)
                return nullptr;
            leader = own;
        } else if (figure->canBeFollowingFigure()) {
            someoneCanFollow = true;
        }
    }
    if (leader) {
        // Each selected figure either has this leader already or can't follow, so there is nobody
        // to add.
        if (!someoneCanFollow)
            return nullptr;
        if (joinsExistingLeader)
            *joinsExistingLeader = true;
        return leader;
    }
    // With no leader yet, the first selected figure must take the part, so the order of the
    // selection matters.
    if (selection.size() < 2 || !selection.front()->canBeLeadingFigure())
        return nullptr;
    for (auto figure = selection.begin() + 1; figure != selection.end(); ++figure) {
        if ((*figure)->canBeFollowingFigure())
            return selection.front();
    }
    return nullptr;
}

bool IdeaSpaceView::canFollowExistingLeadingFigure(bool* followsExistingLeader) const
{
    return leaderToFollow(followsExistingLeader) != nullptr;
}

bool IdeaSpaceView::canFollow() const
{
    return canFollowExistingLeadingFigure(nullptr);
}

bool IdeaSpaceView::canUnfollow() const
{
    for (const auto& figure : selectedFigures()) {
        if (figure->isFollowingFigure())
            return true;
    }
    return false;
}

bool IdeaSpaceView::canBundle() const
{
    const SelectionBundle bundle = bundleOfFigures(selectedFigures(), true);
    return !bundle.mixed && bundle.count >= 2;
}

bool IdeaSpaceView::canUnbundle() const
{
    for (const auto& figure : selectedFigures()) {
        if (figure->isInFigureBundle())
            return true;
    }
    return false;
}

} // namespace canvas
