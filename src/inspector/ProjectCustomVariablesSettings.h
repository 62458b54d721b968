#pragma once

#include "inspector/ProjectSettingsSection.h"

namespace inspector {

// The custom variables of the project and of every project.
class ProjectCustomVariablesSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectCustomVariablesSettings(ProjectPopoverController& popover);
    ~ProjectCustomVariablesSettings() override;

protected:
    QWidget* loadView() override;
};

} // namespace inspector
