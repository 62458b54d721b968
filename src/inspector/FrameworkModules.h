#pragma once

namespace inspector {

// Each registers its module and popover controller classes by name.
void registerStyleInspectorClasses();
void registerLayersInspectorClasses();
void registerFigureShapeMiniInspectorClasses();
void registerJournalEntryInspectorClasses();
void registerNotesInspectorClasses();
// --- project settings ---
void registerProjectInspectorClasses();
// --- end of project settings ---
// --- figure text ---
void registerFigureTextInspectorClasses();
// --- end of figure text ---
// --- info ---
void registerInfoInspectorClasses();
// --- end of info ---
// --- figure popover ---
void registerFigureShapeInspectorClasses();
// --- end of figure popover ---
// --- line popover ---
void registerFigureLineInspectorClasses();
// --- end of line popover ---
// --- idea space popover ---
void registerIdeaSpaceBackgroundInspectorClasses();
// --- end of idea space popover ---
// --- meta popover ---
void registerFigureMetaInspectorClasses();
// --- end of meta popover ---
// --- organizer item meta ---
void registerOrganizerItemMetaInspectorClasses();
// --- end of organizer item meta ---
// --- collection inspectors ---
void registerCollectionInspectorClasses();
// --- end of collection inspectors ---

} // namespace inspector
