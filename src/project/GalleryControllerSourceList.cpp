#include "project/GalleryController.h"

#include "project/GallerySourceNode.h"

namespace project {

QStringList GalleryController::repositoriesForSourceList() const
{
    return {};
}
void GalleryController::reloadSourceList() {}
GallerySourceNode* GalleryController::outlineViewItemForPersistentObject(const QString&) const
{
    return nullptr;
}
QString GalleryController::selectedKeyInSourceList() const
{
    return QString();
}
QVariant GalleryController::selectedValueInSourceList() const
{
    return QVariant();
}
void GalleryController::applySearchFilter() {}
void GalleryController::selectSourceNode(GallerySourceNode*) {}
QString GalleryController::selectedRepositoryInSourceList() const
{
    return QString();
}
int GalleryController::outlineViewNumberOfChildrenOfItem(controls::OutlineView*, controls::OutlineItem)
{
    return 0;
}
controls::OutlineItem GalleryController::outlineViewChildOfItem(controls::OutlineView*, int, controls::OutlineItem)
{
    return nullptr;
}
bool GalleryController::outlineViewIsItemExpandable(controls::OutlineView*, controls::OutlineItem)
{
    return false;
}
QWidget* GalleryController::outlineViewViewForTableColumnItem(controls::OutlineView*, controls::TableColumn*,
                                                              controls::OutlineItem)
{
    return nullptr;
}

} // namespace project
