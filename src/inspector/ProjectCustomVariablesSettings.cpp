#include "inspector/ProjectCustomVariablesSettings.h"

namespace inspector {

ProjectCustomVariablesSettings::ProjectCustomVariablesSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

ProjectCustomVariablesSettings::~ProjectCustomVariablesSettings() = default;

QWidget* ProjectCustomVariablesSettings::loadView()
{
    return new QWidget;
}

} // namespace inspector
