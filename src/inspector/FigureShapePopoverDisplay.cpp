#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include <QWidget>

namespace inspector {

QWidget* FigureShapePopoverController::makeOptionsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("optionsTab"));
    return tab;
}

QWidget* FigureShapePopoverController::makeExtrasTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("extrasTab"));
    return tab;
}

void FigureShapePopoverController::refreshOptions()
{
}

void FigureShapePopoverController::takeShadowEnabledFrom(QObject*)
{
}

void FigureShapePopoverController::takeUseAsTextShadowFrom(QObject*)
{
}

void FigureShapePopoverController::takeShadowColorFrom(QObject*)
{
}

void FigureShapePopoverController::takeShadowBlurFrom(QObject*)
{
}

void FigureShapePopoverController::takeShadowXOffsetFrom(QObject*)
{
}

void FigureShapePopoverController::takeShadowYOffsetFrom(QObject*)
{
}

void FigureShapePopoverController::takeShadowEffectFrom(QObject*)
{
}

void FigureShapePopoverController::takeShowAsFrom(QObject*)
{
}

void FigureShapePopoverController::takePreviewCaptionEnabledFrom(QObject*)
{
}

void FigureShapePopoverController::takeCaptionWithinShapeBorderEnabledFrom(QObject*)
{
}

void FigureShapePopoverController::takeAutoInflateBoundsEnabledFrom(QObject*)
{
}

void FigureShapePopoverController::takePlaceholderToggleFrom(QObject*)
{
}

void FigureShapePopoverController::takePreviewShapeFrom(QObject*)
{
}

void FigureShapePopoverController::takeIconSizeFrom(QObject*)
{
}

void FigureShapePopoverController::takeOpacityFrom(QObject*)
{
}

} // namespace inspector
