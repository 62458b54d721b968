#include "inspector/collections/FigureListPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureListPopoverController::makeColorsPage(QWidget* parent)
{
    return new QWidget(parent);
}

void FigureListPopoverController::setupColorControls() {}

void FigureListPopoverController::refreshColorControls() {}

bool FigureListPopoverController::validateColorMenuItem(platform::MenuItem*, bool* handled)
{
    *handled = false;
    return false;
}

} // namespace inspector
