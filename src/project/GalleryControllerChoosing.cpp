#include "project/GalleryController.h"

namespace project {

void GalleryController::choose(QObject*) {}
bool GalleryController::handledBackButton()
{
    return false;
}
void GalleryController::toggleRepository(QObject*) {}
void GalleryController::drillDown(QObject*) {}

} // namespace project
