#include "inspector/FrameworkModules.h"

namespace inspector {

void registerJournalEntryInspectorClasses() {}

} // namespace inspector
