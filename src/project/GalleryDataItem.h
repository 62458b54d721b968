#pragma once

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/styles/TXStylePackage.h"

#include <QImage>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace tavlocore {
class TXBaseFigure;
}

namespace project {

// One cell of the gallery grid. Items are compared by identity: a list
// reloaded meanwhile holds new items.
struct GalleryDataItem {
    virtual ~GalleryDataItem() = default;
    // The asset's or the style's identifier.
    QString uuid;
    QString title;
    QImage image;
};

// A template or stencil idea space.
struct GalleryTemplateOrStencilDataItem : GalleryDataItem {
    tavlocore::TXAssetPointer asset;
    // Its collection tags' names, joined by ", ".
    QString subtitle;
};

struct GalleryStyleDataItem : GalleryDataItem {
    // A preview is being made.
    bool loadingImage = false;
    tavlocore::TXStylePackage stylePackage;
    QVariantMap style;
};

// One figure of the stencil drilled into.
struct GalleryStencilDrillDownFigureDataItem : GalleryDataItem {
    std::shared_ptr<tavlocore::TXBaseFigure> figure;
};

using GalleryDataItemPointer = std::shared_ptr<GalleryDataItem>;
using GalleryDataItemList = QList<GalleryDataItemPointer>;

} // namespace project
