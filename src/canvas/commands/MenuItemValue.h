#pragma once

#include "platform/MenuItem.h"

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

} // namespace canvas
