#include "project/GalleryController.h"

namespace project {

void GalleryController::copySelectionToMasters(QObject*) {}
void GalleryController::copySelectionToPersonal(QObject*) {}
void GalleryController::deleteSelectedItems(QObject*) {}
void GalleryController::editTemplate(QObject*) {}
void GalleryController::setDefaultIdeaSpace(QObject*) {}
void GalleryController::renameStyle(QObject*) {}

} // namespace project
