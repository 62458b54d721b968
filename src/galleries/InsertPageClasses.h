#pragma once

namespace galleries {

// Registers the Insert popover's pages of this layer by class name; the
// application calls it once at launch.
void registerInsertPageClasses();

} // namespace galleries
