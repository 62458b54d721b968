#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include <QWidget>

namespace inspector {

QWidget* FigureShapePopoverController::makeShapeTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("shapeTab"));
    return tab;
}

void FigureShapePopoverController::setupShapeTab()
{
}

void FigureShapePopoverController::refreshShape()
{
}

void FigureShapePopoverController::takePenColorFrom(QObject*)
{
}

void FigureShapePopoverController::takePenWidthFrom(QObject*)
{
}

void FigureShapePopoverController::takePenDashesFrom(QObject*)
{
}

void FigureShapePopoverController::takeShapeFrom(QObject*)
{
}

void FigureShapePopoverController::takeCornerRadiusFrom(QObject*)
{
}

void FigureShapePopoverController::takeMarginFrom(QObject*)
{
}

void FigureShapePopoverController::takeSmartFillColorFrom(QObject*)
{
}

void FigureShapePopoverController::takeSmartTextColorFrom(QObject*)
{
}

void FigureShapePopoverController::takeFillStyleFrom(QObject*)
{
}

void FigureShapePopoverController::takeFillColorFrom(QObject*)
{
}

void FigureShapePopoverController::takeFillGradientFrom(QObject*)
{
}

void FigureShapePopoverController::takeFillGradientAngleFrom(QObject*)
{
}

void FigureShapePopoverController::takeFillRadialRelativeCenterPointFrom(QObject*)
{
}

} // namespace inspector
