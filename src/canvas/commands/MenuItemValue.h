#pragma once

#include "platform/MenuItem.h"

#include <QAbstractButton>

#include <optional>

namespace canvas {

// The value a menu item carries in its tag; none for another sender or for
// the tag -1, which stands for "no value".
inline std::optional<int> valueOfMenuItemSender(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->tag() == -1)
        return std::nullopt;
    return item->tag();
}

// A menu item or button shows the current value (on, or mixed, counts as
// set), so choosing it flips the value; any other sender switches it on.
inline bool toggledValueFromSender(QObject* sender)
{
    if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->state() == platform::ControlStateValueOff;
    if (const auto* button = qobject_cast<QAbstractButton*>(sender))
        return !button->isChecked();
    return true;
}

} // namespace canvas
