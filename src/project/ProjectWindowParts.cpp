/*
 * Gives project windows their shared helpers: a calendar sync that only counts requests and leaves
 * real work to overrides, one process-wide services pointer, and the theming of bars. The pointer
 * starts out null, so callers test it before use.
 */
#include "project/ProjectWindowParts.h"

#include "project/ProjectController.h"

#include <QPalette>
#include <QWidget>

namespace project {

CalendarSyncManager::CalendarSyncManager(ProjectController* controller) : QObject(controller), m_controller(controller)
{
}

void CalendarSyncManager::synchronizeWithCalendar()
{
    ++m_synchronizations;
}

// --- calendar sync settings ---
void CalendarSyncManager::resetCalendar()
{
    // Set before the sync starts, so that an override reached through the virtual call below
    // already sees the flag.
    setOnNextSyncPerformReset(true);
    synchronizeWithCalendar();
}

void CalendarSyncManager::removeAllItemsFromCalendarsAssociatedWithProject(
    const std::shared_ptr<tavlocore::TXProject>& project)
{
    if (project)
        ++m_removals;
}
// --- end of calendar sync settings ---

namespace {

ProjectWindowServices*& installedServices()
{
    static ProjectWindowServices* services = nullptr;
    return services;
}

} // namespace

ProjectWindowServices* ProjectWindowServices::shared()
{
    return installedServices();
}

void ProjectWindowServices::setShared(ProjectWindowServices* services)
{
    installedServices() = services;
}

void applyBarTheme(QWidget* view, QWidget* background, const QString& darkElement, const QString& fillElement)
{
    if (!view || !background)
        return;
    const ProjectWindowServices* services = ProjectWindowServices::shared();
    const QString appearance = services ? services->themeAppearanceForElement(darkElement, false) : QString();
    // An invalid QVariant removes the dynamic property, so no earlier appearance lingers.
    view->setProperty("appearance", appearance.isEmpty() ? QVariant() : QVariant(appearance));
    const std::optional<QColor> fill = services ? services->themeColorForElement(fillElement) : std::nullopt;
    QPalette palette = background->palette();
    if (fill)
        palette.setColor(QPalette::Window, *fill);
    background->setPalette(palette);
    // Without a fill the palette keeps its previous colour; switching off the automatic fill is
    // what stops that colour from being painted.
    background->setAutoFillBackground(fill.has_value());
    background->update();
}

} // namespace project
