#include "project/GalleryController.h"

#include "project/GallerySourceNode.h"

namespace project {

GalleryController::GalleryController(EmbeddedGalleryControllerDelegate* delegate, QObject* parent)
    : EmbeddedGalleryController(delegate, parent)
{
}

GalleryController::~GalleryController() = default;

GalleryController* GalleryController::embeddedGalleryControllerWithDelegate(EmbeddedGalleryControllerDelegate* delegate,
                                                                           QObject* parent)
{
    return new GalleryController(delegate, parent);
}

QWidget* GalleryController::view()
{
    return nullptr;
}

void GalleryController::setupUI() {}
void GalleryController::refresh() {}
void GalleryController::willShow() {}
void GalleryController::willClose() {}
void GalleryController::setShowingIdeaSpaces(bool showing)
{
    m_showingIdeaSpaces = showing;
}
void GalleryController::setupForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) {}
void GalleryController::setupForFiguresOfClassLayoutClassDisallowedFigureClass(const GalleryFigureClass&,
                                                                              const GalleryLayoutClass&,
                                                                              const GalleryFigureClass&)
{
}
QString GalleryController::settingsKey() const
{
    return QString();
}
void GalleryController::saveSettings() {}
void GalleryController::restoreSettings() {}
void GalleryController::updateGalleryHintBar() {}
void GalleryController::hideGalleryHint() {}
int GalleryController::sortMethod() const
{
    return 0;
}
void GalleryController::setSortMethod(QObject*) {}
QString GalleryController::mastersTitle()
{
    return QString();
}
tavlocore::TXAssetPointer GalleryController::masterAsset() const
{
    return nullptr;
}
std::shared_ptr<tavlocore::TXProject> GalleryController::ideaSpaceTemplateOrStencilProjectForRepository(const QString&) const
{
    return nullptr;
}
controls::IndexPathSet GalleryController::galleryActionIndexPaths() const
{
    return {};
}
controls::IndexPathSet GalleryController::consumeGalleryActionIndexPaths()
{
    return {};
}

} // namespace project
