#pragma once

#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <QString>

#include <memory>

namespace tavlo::journeys {

// A window command as its menu item carries it: validated along the
// responder chain from the focus when the menu opens, so its title and
// enabled state are what the user would see. Until the main menu carries
// every window command, journeys reach those commands this way.
inline std::unique_ptr<platform::MenuItem> windowCommand(const QString& action)
{
    auto item = std::make_unique<platform::MenuItem>(action, action, QString());
    platform::updateMenuItem(item.get());
    return item;
}

} // namespace tavlo::journeys
