#pragma once

// What an import made in the target besides its assets: tags, tag sets,
// resources, data keys, reference types, master styles and jumps. An undone
// (or failed) import takes them back, a redo puts them back as they were.
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXReferenceType.h"
#include "tavlocore/meta/TXResource.h"
#include "tavlocore/styles/TXStylePackage.h"

#include <QList>
#include <QMap>

#include <memory>
#include <utility>
#include <vector>

namespace platform {
class UndoManager;
}

namespace tavlocore {

class TXAssetTag;
class TXAssetTagSet;
class TXProject;

struct TXProjectPackageAdditions {
    // New keywords of the project.
    QList<std::shared_ptr<TXAssetTag>> keywords;
    // New tags of project tag sets that were there before.
    std::vector<std::pair<std::shared_ptr<TXAssetTagSet>, std::shared_ptr<TXAssetTag>>> setTags;
    // New project tag sets, with their tags.
    QList<std::shared_ptr<TXAssetTagSet>> tagSets;
    QList<TXResource> resources;
    QList<TXCustomDataKey> customDataKeys;
    QList<TXReferenceType> referenceTypes;
    std::vector<TXStylePackage> styles;
    // Jump UUID → target, for the jumps the import registered.
    QMap<QString, TXBaseJumpTarget> jumps;

    bool isEmpty() const;
    // Both run without registering undo of their own.
    void takeBackFromProject(TXProject& project) const;
    void putBackIntoProject(TXProject& project) const;
};

// Registers with the undo manager a step that takes the additions back (then
// puts them back at the redo, and so on).
void registerUndoTakingBackAdditions(platform::UndoManager& undo, const std::weak_ptr<TXProject>& project,
                                     std::shared_ptr<const TXProjectPackageAdditions> additions);

} // namespace tavlocore
