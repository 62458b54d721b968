#pragma once

#include "inspector/InspectorPopoverController.h"

namespace inspector {

// The project settings popover: settings of the whole open project,
// whatever is selected.
class ProjectPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    ProjectPopoverController();
    ~ProjectPopoverController() override;

protected:
    QWidget* loadView() override;
};

} // namespace inspector
