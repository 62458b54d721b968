#pragma once

#include "inspector/ProjectSettingsSection.h"

namespace inspector {

// Publishing the project's PDF mirror.
class ProjectPublishPDFSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectPublishPDFSettings(ProjectPopoverController& popover);
    ~ProjectPublishPDFSettings() override;

protected:
    QWidget* loadView() override;
};

} // namespace inspector
