#pragma once

#include "platform/ThumbnailGenerator.h"

#include <memory>

namespace tavlocore {

// The thumbnail generator that reads pictures with the program's own
// readers (TXImageFiles). Installs it as platform::ThumbnailGenerator's
// shared one unless one is installed already (a test's stand-in), and
// answers the installed one.
std::shared_ptr<platform::ThumbnailGenerator> installThumbnailGenerator();

} // namespace tavlocore
