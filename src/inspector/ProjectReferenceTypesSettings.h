#pragma once

#include "inspector/ProjectSettingsSection.h"

namespace inspector {

// The reference types of the project and of every project.
class ProjectReferenceTypesSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectReferenceTypesSettings(ProjectPopoverController& popover);
    ~ProjectReferenceTypesSettings() override;

protected:
    QWidget* loadView() override;
};

} // namespace inspector
