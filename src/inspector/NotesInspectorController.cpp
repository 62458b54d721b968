#include "inspector/FrameworkModules.h"

namespace inspector {

void registerNotesInspectorClasses() {}

} // namespace inspector
