#include "inspector/ProjectPopoverController.h"

namespace inspector {

ProjectPopoverController::ProjectPopoverController()
    : InspectorPopoverController(QStringLiteral("ProjectPopoverController"))
{
}

ProjectPopoverController::~ProjectPopoverController() = default;

QWidget* ProjectPopoverController::loadView()
{
    return new QWidget;
}

} // namespace inspector
