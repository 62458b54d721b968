/*
 * Opens, closes and refreshes the two small popovers for a figure's tags and dates, whose
 * controllers come from the host and may be missing. Each show method closes both popovers first,
 * and both ways of closing end in closeMiniPopoversAfterDelay(). The file also decides which
 * figure stays in view and validates the two menu items.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/MiniPopoverControllers.h"

#include "controls/Popover.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"

namespace canvas {

namespace {

const QString kCloseMiniPopoverSelector = QStringLiteral("closeMiniPopover");

bool isPopoverShown(const controls::Popover* popover)
{
    return popover && popover->isShown();
}

} // namespace

FigureMiniMetaTagsViewControllerBase* IdeaSpaceView::figureMiniMetaTagsViewController() const
{
    return m_host ? m_host->figureMiniMetaTagsViewController() : nullptr;
}

FigureMiniMetaDatesViewControllerBase* IdeaSpaceView::figureMiniMetaDatesViewController() const
{
    return m_host ? m_host->figureMiniMetaDatesViewController() : nullptr;
}

void IdeaSpaceView::showFigureMiniMetaPopover(QObject*)
{
    closeMiniPopovers();
    if (auto* controller = figureMiniMetaTagsViewController())
        controller->showTagsForView(this);
}

void IdeaSpaceView::showFigureMiniMetaDatesPopover(QObject*)
{
    closeMiniPopovers();
    if (auto* controller = figureMiniMetaDatesViewController())
        controller->showDatesForView(this);
}

bool IdeaSpaceView::closeMiniPopovers()
{
    // A negative delay means at once. A delay of 0 would still go through the run loop.
    return closeMiniPopoversAfterDelay(-1);
}

bool IdeaSpaceView::closeMiniPopoversAfterDelay(double delay)
{
    const auto* tags = figureMiniMetaTagsViewController();
    const auto* dates = figureMiniMetaDatesViewController();
    bool wasShown = false;
    for (controls::Popover* popover : {tags ? tags->popover() : nullptr, dates ? dates->popover() : nullptr}) {
        if (!isPopoverShown(popover))
            continue;
        // The result tells whether a popover was showing at the time of the call, even if its
        // closing is only scheduled.
        wasShown = true;
        if (delay < 0) {
            popover->close();
            continue;
        }
        // The popover may be gone with its window by then.
        QPointer<controls::Popover> later(popover);
        platform::RunLoop::main().performAfterDelay(this, kCloseMiniPopoverSelector, delay, [later]() {
            if (later)
                later->close();
        });
    }
    return wasShown;
}

bool IdeaSpaceView::refreshMiniPopovers()
{
    if (isNothingSelected())
        return closeMiniPopovers();
    const auto* tags = figureMiniMetaTagsViewController();
    const auto* dates = figureMiniMetaDatesViewController();
    // Both states are read before anything is shown again, because each show method begins by
    // closing both popovers and would spoil a later test.
    const bool tagsShown = tags && isPopoverShown(tags->popover());
    const bool datesShown = dates && isPopoverShown(dates->popover());
    if (tagsShown)
        showFigureMiniMetaPopover(nullptr);
    if (datesShown)
        showFigureMiniMetaDatesPopover(nullptr);
    return tagsShown || datesShown;
}

void IdeaSpaceView::stopViewingSelectedFigure()
{
    const tavlocore::TXFigureList unlocked = selectedUnlockedFigures();
    // Only a single unlocked figure is passed on; none or several give null.
    stopViewingFigure(unlocked.size() == 1 ? unlocked.front() : nullptr);
}

std::optional<bool> IdeaSpaceView::validateMiniPopoverMenuItem(platform::MenuItem* item) const
{
    const QString action = item->action();
    if (action == QLatin1String("showFigureMiniMetaPopover"))
        return figureMiniMetaTagsViewController() && !isNothingSelected();
    if (action == QLatin1String("showFigureMiniMetaDatesPopover"))
        return figureMiniMetaDatesViewController() && !isNothingSelected();
    // No answer, rather than false, for an action that is not one of the two.
    return std::nullopt;
}

} // namespace canvas
