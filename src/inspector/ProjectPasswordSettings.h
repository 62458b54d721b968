#pragma once

#include "inspector/ProjectSettingsSection.h"

namespace inspector {

// The project's password and the change-password sheet.
class ProjectPasswordSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectPasswordSettings(ProjectPopoverController& popover);
    ~ProjectPasswordSettings() override;

protected:
    QWidget* loadView() override;
};

} // namespace inspector
