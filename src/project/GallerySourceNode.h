#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// --- source list node includes ---
namespace tavlocore {
class TXAssetTag;
}
// --- end of source list node includes ---

namespace project {

// One row of the gallery's source list: a repository, one of its groups or
// a collection. `keys` name it for the saved selection; the first is its key.
struct GallerySourceNode {
    QStringList keys;
    QString title;
    GallerySourceNode* parent = nullptr;
    std::vector<std::unique_ptr<GallerySourceNode>> children;
    // --- source list node ---
    // A collection row's tag (its title then follows the tag's name); null
    // for every other row.
    std::shared_ptr<tavlocore::TXAssetTag> tag;

    QString key() const { return keys.value(0); }
    // Repository rows are the children of the root.
    bool isRepository() const { return parent && !parent->parent; }
    GallerySourceNode* addChild(const QString& key, const QString& title,
                                std::shared_ptr<tavlocore::TXAssetTag> childTag = nullptr)
    {
        auto child = std::make_unique<GallerySourceNode>();
        child->keys = QStringList{key};
        child->title = title;
        child->parent = this;
        child->tag = std::move(childTag);
        children.push_back(std::move(child));
        return children.back().get();
    }
    // Every node below this one, each before its children.
    std::vector<GallerySourceNode*> allChildrenRecursively() const
    {
        std::vector<GallerySourceNode*> nodes;
        for (const auto& child : children) {
            nodes.push_back(child.get());
            const std::vector<GallerySourceNode*> below = child->allChildrenRecursively();
            nodes.insert(nodes.end(), below.begin(), below.end());
        }
        return nodes;
    }
    // --- end of source list node ---
};

} // namespace project
