#include "inspector/ProjectReferenceTypesSettings.h"

namespace inspector {

ProjectReferenceTypesSettings::ProjectReferenceTypesSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

ProjectReferenceTypesSettings::~ProjectReferenceTypesSettings() = default;

QWidget* ProjectReferenceTypesSettings::loadView()
{
    return new QWidget;
}

} // namespace inspector
