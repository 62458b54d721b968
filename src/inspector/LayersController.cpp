#include "inspector/FrameworkModules.h"

namespace inspector {

void registerLayersInspectorClasses() {}

} // namespace inspector
