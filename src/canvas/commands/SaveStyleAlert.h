#pragma once

#include "platform/Alert.h"

#include <QString>

namespace canvas {

class SaveStyleAccessory;

// The alert that names a style or stencil and chooses where it goes:
// "Save" (Return) and "Cancel" (Escape), a help button that the application
// delegate answers, the accessory (which the alert takes) below the texts.
// Save starts enabled only with a proposed name.
platform::Alert saveStyleAlert(const QString& message, const QString& informativeText, const QString& helpAnchor,
                               SaveStyleAccessory* accessory);

} // namespace canvas
