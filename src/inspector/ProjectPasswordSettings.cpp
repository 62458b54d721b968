#include "inspector/ProjectPasswordSettings.h"

namespace inspector {

ProjectPasswordSettings::ProjectPasswordSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

ProjectPasswordSettings::~ProjectPasswordSettings() = default;

QWidget* ProjectPasswordSettings::loadView()
{
    return new QWidget;
}

} // namespace inspector
