#include "inspector/collections/FigureMindmapPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureMindmapPopoverController::makeColorsPage(QWidget* parent)
{
    return new QWidget(parent);
}

void FigureMindmapPopoverController::setupColorControls() {}

void FigureMindmapPopoverController::refreshColorControls() {}

bool FigureMindmapPopoverController::validateColorMenuItem(platform::MenuItem*, bool* handled)
{
    *handled = false;
    return true;
}

} // namespace inspector
