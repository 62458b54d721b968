#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace project {

// One row of the gallery's source list: a repository, one of its groups or
// a collection. `keys` name it for the saved selection; the first is its key.
struct GallerySourceNode {
    QStringList keys;
    QString title;
    GallerySourceNode* parent = nullptr;
    std::vector<std::unique_ptr<GallerySourceNode>> children;
    // --- source list node ---
    // --- end of source list node ---
};

} // namespace project
