#include "shelves/search/SearchShelfController.h"

namespace shelves {

void SearchShelfController::copyResultsAsCSV(QObject*) {}

void SearchShelfController::exportResultsAsCSV(QObject*) {}

void SearchShelfController::exportResultingReferencesAsCSV(QObject*) {}

} // namespace shelves
