#pragma once

#include <QPalette>

namespace controls {

// Whether the palette draws light on dark.
inline bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace controls
