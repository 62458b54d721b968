#include "inspector/meta/FigureMetaPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureMetaPopoverController::makeCustomDataPage()
{
    return new QWidget;
}

void FigureMetaPopoverController::refreshCustomData()
{
}

std::optional<bool> FigureMetaPopoverController::validateCustomDataMenuItem(platform::MenuItem*)
{
    return std::nullopt;
}

} // namespace inspector
