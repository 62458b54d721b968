#include "project/GalleryController.h"

namespace project {

void GalleryController::sendAllTemplatesToFriend(QObject*) {}
void GalleryController::sendAllTemplatesToQuenfar(QObject*) {}
void GalleryController::sendTemplateToFriend(QObject*) {}
void GalleryController::sendTemplateToQuenfar(QObject*) {}
void GalleryController::sendStyleToFriend(QObject*) {}
void GalleryController::sendStyleToQuenfar(QObject*) {}
void GalleryController::sendTemplateToFriendVsQuenfarAllVsJustSelected(bool, bool) {}
void GalleryController::sendStyleToFriendVsQuenfar(bool) {}

} // namespace project
