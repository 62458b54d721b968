#pragma once

#include "galleries/projectcenter/ProjectCenterProject.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>

namespace galleries {

// One item of the project gallery's grid: a template in create mode, a
// tracked project in open mode.
struct ProjectGalleryDataItem {
    // The template's path, or the project's uuid.
    QString uuid;
    QString title;
    QString subtitle;
    QImage image;
    QUrl fileURL;
    ProjectCenterProjectPtr project;
};

using ProjectGalleryDataItemPtr = std::shared_ptr<ProjectGalleryDataItem>;

} // namespace galleries
