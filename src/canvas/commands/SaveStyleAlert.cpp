/*
 * Forwards to the shared repository alert, so the stencil and style commands get their dialog from
 * one place.
 */
#include "canvas/commands/SaveStyleAlert.h"

#include "canvas/commands/SaveStyleAccessory.h"

namespace canvas {

platform::Alert saveStyleAlert(const QString& message, const QString& informativeText, const QString& helpAnchor,
                               SaveStyleAccessory* accessory)
{
    return controls::saveRepositoryAlert(message, informativeText, helpAnchor, accessory);
}

} // namespace canvas
