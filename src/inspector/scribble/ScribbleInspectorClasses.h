#pragma once

namespace inspector {

// Registers the Scribble module and its popover controller by name.
void registerScribbleInspectorClasses();

} // namespace inspector
