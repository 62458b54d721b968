#pragma once

#include "inspector/ProjectSettingsSection.h"

namespace inspector {

// The project's calendar and reminder synchronisation settings.
class ProjectCalendarSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectCalendarSettings(ProjectPopoverController& popover);
    ~ProjectCalendarSettings() override;

protected:
    QWidget* loadView() override;
};

} // namespace inspector
