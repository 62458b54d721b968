#include "inspector/collections/FigureMatrixPopoverController.h"

#include <QWidget>

namespace inspector {

FigureMatrixPopoverController::FigureMatrixPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureMatrixPopoverController"))
{
}

FigureMatrixPopoverController::~FigureMatrixPopoverController() = default;

QWidget* FigureMatrixPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureMatrixPopover"));
    return view;
}

void FigureMatrixPopoverController::refresh()
{
    view();
}

} // namespace inspector
