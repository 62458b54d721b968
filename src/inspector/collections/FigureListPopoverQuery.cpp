#include "inspector/collections/FigureListPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureListPopoverController::makeQueryPage(QWidget* parent)
{
    return new QWidget(parent);
}

void FigureListPopoverController::setupQueryControls() {}

void FigureListPopoverController::refreshSortingControls() {}

} // namespace inspector
