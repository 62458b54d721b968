#pragma once

namespace inspector {

// Registers the modules of figures shown in live viewers by name.
void registerViewerInspectorClasses();

} // namespace inspector
