/*
 * Hands the Colors page's building, set-up, refresh and menu validation to the shared section.
 */
#include "inspector/collections/FigureListPopoverController.h"

namespace inspector {

QWidget* FigureListPopoverController::makeColorsPage(QWidget* parent)
{
    return m_colors->makePage(parent);
}

void FigureListPopoverController::setupColorControls()
{
    m_colors->setup();
}

void FigureListPopoverController::refreshColorControls()
{
    m_colors->refresh();
}

bool FigureListPopoverController::validateColorMenuItem(platform::MenuItem* item, bool* handled)
{
    // When `handled` stays false, validateMenuItem ignores this result and asks the base class.
    return m_colors->validateMenuItem(item, handled);
}

} // namespace inspector
