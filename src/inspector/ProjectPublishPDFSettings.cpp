#include "inspector/ProjectPublishPDFSettings.h"

namespace inspector {

ProjectPublishPDFSettings::ProjectPublishPDFSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

ProjectPublishPDFSettings::~ProjectPublishPDFSettings() = default;

QWidget* ProjectPublishPDFSettings::loadView()
{
    return new QWidget;
}

} // namespace inspector
