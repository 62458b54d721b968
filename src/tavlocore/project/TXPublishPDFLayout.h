#pragma once

#include "tavlocore/drawing/TXPDFLinks.h"
#include "tavlocore/library/TXAsset.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace tavlocore {

// What the pages of a published PDF mirror hold, so that links between its
// idea spaces and an outline can be laid over them.
struct TXPublishPDFLayout {
    // The mirror's file.
    QString path;
    // The published organizer items with the folders and sections among
    // them, in outline order.
    TXAssetList assets;
    // The idea spaces among them, each one page.
    TXAssetList ideaspaceAssets;
    // By UUID, for every item that has pages.
    TXPageIndexRanges pageRanges;
    // By idea-space UUID: how much its page is drawn smaller than the idea
    // space, 1 for full size.
    QHash<QString, double> ideaspaceScales;
};

// The mirror's PDF data with what the layout tells added; empty when
// nothing could be added, and the data is published as it is.
using TXPublishPDFEnrichment = std::function<QByteArray(const QByteArray& pdf, const TXPublishPDFLayout& layout)>;

} // namespace tavlocore
