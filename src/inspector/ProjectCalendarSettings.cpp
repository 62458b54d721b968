#include "inspector/ProjectCalendarSettings.h"

namespace inspector {

ProjectCalendarSettings::ProjectCalendarSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

ProjectCalendarSettings::~ProjectCalendarSettings() = default;

QWidget* ProjectCalendarSettings::loadView()
{
    return new QWidget;
}

} // namespace inspector
