#include "canvas/IdeaSpaceView.h"

namespace canvas {

using namespace tavlocore;

bool IdeaSpaceView::canFollowExistingLeadingFigure(bool* followsExistingLeader) const
{
    if (followsExistingLeader)
        *followsExistingLeader = false;
    const TXFigureList selection = selectedFigures();
    std::shared_ptr<TXBaseFigure> leader;
    bool someoneCanFollow = false;
    for (const auto& figure : selection) {
        if (const auto own = figure->leadingFigure()) {
            if (leader && leader != own)
                return false;
            leader = own;
        } else if (figure->canBeFollowingFigure()) {
            someoneCanFollow = true;
        }
    }
    if (leader) {
        if (!someoneCanFollow)
            return false;
        if (followsExistingLeader)
            *followsExistingLeader = true;
        return true;
    }
    if (selection.size() < 2 || !selection.front()->canBeLeadingFigure())
        return false;
    for (auto figure = selection.begin() + 1; figure != selection.end(); ++figure) {
        if ((*figure)->canBeFollowingFigure())
            return true;
    }
    return false;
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
    int candidates = 0;
    QString bundle;
    for (const auto& figure : selectedFigures()) {
        if (!figure->canBeInFigureBundle())
            continue;
        ++candidates;
        const QString own = figure->figureBundleUUID();
        if (own.isEmpty())
            continue;
        if (!bundle.isEmpty() && bundle != own)
            return false;
        bundle = own;
    }
    return candidates >= 2;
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
