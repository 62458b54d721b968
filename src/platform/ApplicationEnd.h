#pragma once

#include <functional>

namespace platform {

// Work that must run while the application can still turn its event loop:
// after the last window has gone, before the application object ends.
void addApplicationWindDown(std::function<void()> windDown);
// Runs each once, in the order added; the program's end calls it.
void windDownApplication();

} // namespace platform
