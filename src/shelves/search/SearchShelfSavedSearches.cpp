#include "shelves/search/SearchShelfController.h"

namespace shelves {

void SearchShelfController::loadSavedSearches() {}

void SearchShelfController::refreshButtons() {}

void SearchShelfController::save(QObject*) {}

void SearchShelfController::takeSavedSearchFrom(QObject*) {}

void SearchShelfController::clearSavedSearches(QObject*) {}

void SearchShelfController::invalidateTypingMenu() {}

void SearchShelfController::showTypingPopupMenu(QObject*) {}

void SearchShelfController::takeTypingFrom(QObject*) {}

} // namespace shelves
