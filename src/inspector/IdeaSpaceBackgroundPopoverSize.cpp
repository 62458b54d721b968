#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* IdeaSpaceBackgroundPopoverController::makeSizePage()
{
    return new QWidget;
}

QWidget* IdeaSpaceBackgroundPopoverController::makeTransitionPage()
{
    return new QWidget;
}

void IdeaSpaceBackgroundPopoverController::setupSizePage()
{
}

void IdeaSpaceBackgroundPopoverController::refreshTransition()
{
}

void IdeaSpaceBackgroundPopoverController::setSizeInPoints(const QSizeF&)
{
}

void IdeaSpaceBackgroundPopoverController::updateDimensionUI()
{
}

void IdeaSpaceBackgroundPopoverController::takeDimensionsUnitsFrom(QObject*)
{
}

void IdeaSpaceBackgroundPopoverController::refreshSizeFromIdeaSpace(const std::shared_ptr<tavlocore::TXBaseDrawing>&)
{
}

void IdeaSpaceBackgroundPopoverController::hideDimensionWarnings()
{
}

} // namespace inspector
