#include "inspector/FrameworkModules.h"

namespace inspector {

void registerStyleInspectorClasses() {}

} // namespace inspector
