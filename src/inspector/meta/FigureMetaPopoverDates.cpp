#include "inspector/meta/FigureMetaPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureMetaPopoverController::makeDatesPage()
{
    return new QWidget;
}

void FigureMetaPopoverController::refreshDates()
{
}

std::optional<bool> FigureMetaPopoverController::validateDatesMenuItem(platform::MenuItem*)
{
    return std::nullopt;
}

} // namespace inspector
