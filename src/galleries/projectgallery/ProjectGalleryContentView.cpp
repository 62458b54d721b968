#include "galleries/projectgallery/ProjectGalleryContentView.h"

namespace galleries {

ProjectGalleryContentView::ProjectGalleryContentView(QWidget* parent)
    : QWidget(parent)
{
}

ProjectGalleryContentView::~ProjectGalleryContentView() = default;

} // namespace galleries
