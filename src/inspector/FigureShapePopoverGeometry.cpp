#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include <QWidget>

namespace inspector {

QWidget* FigureShapePopoverController::makeGeometryTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("geometryTab"));
    return tab;
}

void FigureShapePopoverController::setupGeometryTab()
{
}

void FigureShapePopoverController::refreshGeometry()
{
}

void FigureShapePopoverController::controlTextDidChange(QObject*)
{
}

void FigureShapePopoverController::takeXFrom(QObject*)
{
}

void FigureShapePopoverController::takeYFrom(QObject*)
{
}

void FigureShapePopoverController::takeWidthFrom(QObject*)
{
}

void FigureShapePopoverController::takeHeightFrom(QObject*)
{
}

void FigureShapePopoverController::takeSizeConstraintEnabledFrom(QObject*)
{
}

void FigureShapePopoverController::naturalSize(QObject*)
{
}

void FigureShapePopoverController::takeRotationAngleFrom(QObject*)
{
}

void FigureShapePopoverController::zeroRotationAngle(QObject*)
{
}

void FigureShapePopoverController::takeAutoLayoutMaskFrom(QObject*)
{
}

void FigureShapePopoverController::resetAutoLayoutMask(QObject*)
{
}

void FigureShapePopoverController::takeBackFrontFrom(QObject*)
{
}

void FigureShapePopoverController::goBack(QObject*)
{
}

void FigureShapePopoverController::goFront(QObject*)
{
}

void FigureShapePopoverController::flipHorizontally(QObject*)
{
}

void FigureShapePopoverController::flipVertically(QObject*)
{
}

void FigureShapePopoverController::autospaceBelow(QObject*)
{
}

void FigureShapePopoverController::alignLeftEdges(QObject*)
{
}

void FigureShapePopoverController::alignVerticalCenters(QObject*)
{
}

void FigureShapePopoverController::alignRightEdges(QObject*)
{
}

void FigureShapePopoverController::alignTopEdges(QObject*)
{
}

void FigureShapePopoverController::alignHorizontalCenters(QObject*)
{
}

void FigureShapePopoverController::alignBottomEdges(QObject*)
{
}

void FigureShapePopoverController::distributeHorizontally(QObject*)
{
}

void FigureShapePopoverController::distributeVertically(QObject*)
{
}

} // namespace inspector
