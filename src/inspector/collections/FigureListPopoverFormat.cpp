#include "inspector/collections/FigureListPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* FigureListPopoverController::makeFormatPage(QWidget* parent)
{
    return new QWidget(parent);
}

void FigureListPopoverController::setupFormatControls() {}

void FigureListPopoverController::refreshCollection() {}

void FigureListPopoverController::refreshCollectionLevelItems() {}

void FigureListPopoverController::refreshCollectionItems()
{
    refreshSortingControls();
    refreshColorControls();
}

} // namespace inspector
