#include "inspector/meta/FigureMetaPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureMetaPopoverController::makeActionsPage()
{
    return new QWidget;
}

void FigureMetaPopoverController::refreshActions()
{
}

} // namespace inspector
