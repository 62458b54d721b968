#include "inspector/meta/FigureMetaPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureMetaPopoverController::makeResourcesPage()
{
    return new QWidget;
}

void FigureMetaPopoverController::refreshResources()
{
}

} // namespace inspector
