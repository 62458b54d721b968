#include "inspector/FrameworkModules.h"

namespace inspector {

void registerFigureShapeMiniInspectorClasses() {}

} // namespace inspector
