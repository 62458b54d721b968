// Tearing the insert popover off into a panel of its own, and the panel's
// controller as the detached-panel cache makes it.
#include "galleries/InsertFigurePopoverController.h"

#include "inspector/DetachedPopoverControllerCache.h"
#include "platform/Localization.h"

#include <QLabel>

namespace galleries {

inspector::DetachedPopoverWindow* InsertFigurePopoverController::detachableWindowForPopover(controls::Popover* shown)
{
    if (!shown || shown != m_popover)
        return nullptr;
    inspector::DetachedPopoverControllerCache& cache =
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    const QString name = panelNameForAction(m_specificAction);
    auto* controller = dynamic_cast<InsertFigurePopoverController*>(cache.detachedControllerForControllerName(name));
    if (!controller)
        return nullptr;
    controller->m_specificAction = m_specificAction;
    inspector::DetachedPopoverWindow* panel = cache.detachedWindowForControllerName(name);
    if (!panel)
        return nullptr;
    if (QWidget* window = shown->window())
        panel->setGeometry(window->geometry());
    return panel;
}

void InsertFigurePopoverController::tearOff(const QPoint& offset)
{
    controls::Popover* shown = m_popover;
    QWidget* window = shown ? shown->window() : nullptr;
    const QPoint origin = window ? window->pos() + offset : QPoint();
    inspector::DetachedPopoverWindow* panel = detachableWindowForPopover(shown);
    // The platform shows the panel in the popover's place and closes the popover.
    shown->close();
    if (!panel)
        return;
    panel->move(origin);
    panel->show();
    panel->raise();
    panel->activateWindow();
}

void InsertFigurePopoverController::setupWithExtra(const QString& extra)
{
    m_specificAction = extra;
}

void InsertFigurePopoverController::setupWindow(inspector::DetachedPopoverWindow* panel)
{
    if (!panel)
        return;
    // The bar's own close button stands in for the title bar's.
    panel->setWindowFlag(Qt::FramelessWindowHint, true);
    panel->installEventFilter(this);
    layoutTopBarButtons();
}

QString InsertFigurePopoverController::detachedWindowTitle() const
{
    return platform::localizedString("Insert");
}

void registerInsertFigurePopoverControllerClass()
{
    inspector::registerDetachedPopoverControllerClass(
        kInsertFigurePopoverControllerClassName, [] { return new InsertFigurePopoverController; },
        [](const QString& extra) { return InsertFigurePopoverController::isPanelAction(extra); });
}

} // namespace galleries
