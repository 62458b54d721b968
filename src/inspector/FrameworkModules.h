#pragma once

namespace inspector {

// Each registers its module and popover controller classes by name.
void registerStyleInspectorClasses();
void registerLayersInspectorClasses();
void registerFigureShapeMiniInspectorClasses();
void registerJournalEntryInspectorClasses();
void registerNotesInspectorClasses();
// --- info ---
void registerInfoInspectorClasses();
// --- end of info ---

} // namespace inspector
