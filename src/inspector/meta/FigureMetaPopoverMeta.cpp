#include "inspector/meta/FigureMetaPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureMetaPopoverController::makeMetaPage()
{
    return new QWidget;
}

void FigureMetaPopoverController::refreshMeta()
{
}

std::optional<bool> FigureMetaPopoverController::validateMetaMenuItem(platform::MenuItem*)
{
    return std::nullopt;
}

} // namespace inspector
