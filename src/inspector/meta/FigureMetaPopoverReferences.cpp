#include "inspector/meta/FigureMetaPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureMetaPopoverController::makeReferencesPage()
{
    return new QWidget;
}

void FigureMetaPopoverController::refreshReferences()
{
}

} // namespace inspector
