// Questions about the outline: what lies under what, and where an item is.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"

#include <QSet>

#include <functional>

namespace tavlocore {

namespace {

// Depth first, parents before their children, children of `kind` only.
TXAssetList descendants(const TXAssetLibrary& library, const TXAssetList& start, TXAssetLinkKind kind,
                        bool recursive)
{
    // Without recursion the starting assets are the whole answer; nothing below them is looked up.
    if (!recursive)
        return start;
    TXAssetList result;
    // The stack is filled in reverse so that the first asset is taken first. With A and B at the
    // start and A1 and A2 under A, it holds B, A; taking A puts A2 and A1 on top, and the result
    // is A, A1, A2, B.
    std::vector<TXAssetPointer> pending(start.crbegin(), start.crend());
    // A bound on the walk, in case links ever formed a loop.
    while (!pending.empty() && result.size() <= library.count()) {
        // In a loop the walk stops when the result holds one entry more than the library's count,
        // repeats included.
        const TXAssetPointer asset = pending.back();
        pending.pop_back();
        result.append(asset);
        const TXAssetList children = library.childAssets(asset->uuid(), kind);
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            pending.push_back(*it);
    }
    return result;
}

} // namespace

// Follows item links only, so sections under the parent are neither listed nor entered. No parent
// gives an empty list, not the top level.
TXAssetList TXOrganizerItemManager::organizerAssetsUnderParentAssetRecursively(const TXAssetPointer& parent,
                                                                               bool recursive) const
{
    if (!parent)
        return {};
    return descendants(*m_library, m_library->childAssets(parent->uuid(), TXAssetLinkKind::Item),
                       TXAssetLinkKind::Item, recursive);
}

// No section means the top level: the root's sections without the four hidden ones. Journal and
// Recovered are not hidden, so callers that do not want them must skip them.
TXAssetList TXOrganizerItemManager::sectionAssetsUnderSectionRecursively(const TXAssetPointer& section,
                                                                         bool recursive) const
{
    TXAssetList start;
    if (section) {
        start = m_library->childAssets(section->uuid(), TXAssetLinkKind::Section);
    } else {
        // Hides these sections only from the top level. Passing one of them as `section` still
        // lists what lies under it.
        static const QStringList hidden = {kTXAssetLibraryArchiveAssetUUID, kTXAssetLibraryTrashAssetUUID,
                                           kTXAssetLibraryMasterIdeaspacesAssetUUID,
                                           kTXAssetLibraryMasterStencilsAssetUUID};
        for (const TXAssetPointer& child : m_library->childAssets(kTXAssetLibraryRootAssetUUID, TXAssetLinkKind::Section)) {
            if (!hidden.contains(child->uuid()))
                start.append(child);
        }
    }
    return descendants(*m_library, start, TXAssetLinkKind::Section, recursive);
}

TXAssetPointer TXOrganizerItemManager::parentOfOrganizerAsset(const TXAssetPointer& item) const
{
    return item ? asset(m_library->organizerParentUUID(item->uuid())) : nullptr;
}

// The comparison is exact, including case, and the first match in outline order wins. The item
// itself is skipped, so its own title does not count as taken.
TXAssetPointer TXOrganizerItemManager::siblingOfOrganizerAssetWithTitle(const TXAssetPointer& item,
                                                                        const QString& title) const
{
    const TXAssetPointer parent = parentOfOrganizerAsset(item);
    if (!parent || title.isEmpty())
        return nullptr;
    for (const TXAssetPointer& sibling : organizerAssetsUnderParentAsset(parent)) {
        if (sibling != item && sibling->title() == title)
            return sibling;
    }
    return nullptr;
}

// Begins at the parent, so a section is not its own container, and nested sections give the
// innermost one.
TXAssetPointer TXOrganizerItemManager::sectionContainingOrganizerAsset(const TXAssetPointer& item) const
{
    TXAssetPointer current = parentOfOrganizerAsset(item);
    // A way up with more steps than the library has assets must be going in a circle; the count
    // ends it.
    for (int steps = 0; current && steps <= m_library->count(); ++steps) {
        if (current->isTypeOfOrganizerSection())
            return current;
        current = parentOfOrganizerAsset(current);
    }
    return nullptr;
}

// Gives the nearest folder within the item's own section: for an idea space in folder F of section
// S that is F, and for one directly in S there is none.
TXAssetPointer TXOrganizerItemManager::folderContainingOrganizerAsset(const TXAssetPointer& item) const
{
    TXAssetPointer current = parentOfOrganizerAsset(item);
    for (int steps = 0; current && steps <= m_library->count(); ++steps) {
        if (current->isTypeOfOrganizerFolder())
            return current;
        // Stops at the section, so a folder is never looked for beyond it.
        if (current->isTypeOfOrganizerSection() || current->isOrganizerRoot())
            return nullptr;
        current = parentOfOrganizerAsset(current);
    }
    return nullptr;
}

// Climbs by parent UUIDs and begins above the item, so nothing is its own descendant. The tests
// built on it are therefore false for the special section itself: the Trash section is not in the
// trash.
bool TXOrganizerItemManager::isDescendantOfAsset(const TXAssetPointer& item, const QString& ancestorUUID) const
{
    if (!item)
        return false;
    QString parent = m_library->organizerParentUUID(item->uuid());
    for (int steps = 0; !parent.isEmpty() && steps <= m_library->count(); ++steps) {
        if (parent == ancestorUUID)
            return true;
        parent = m_library->organizerParentUUID(parent);
    }
    return false;
}

bool TXOrganizerItemManager::isAssetInTrash(const TXAssetPointer& item) const
{
    return isDescendantOfAsset(item, kTXAssetLibraryTrashAssetUUID);
}

bool TXOrganizerItemManager::isAssetInArchive(const TXAssetPointer& item) const
{
    return isDescendantOfAsset(item, kTXAssetLibraryArchiveAssetUUID);
}

bool TXOrganizerItemManager::isAssetInRecovered(const TXAssetPointer& item) const
{
    return isDescendantOfAsset(item, kTXAssetLibraryRecoveredAssetUUID);
}

bool TXOrganizerItemManager::isAssetInJournal(const TXAssetPointer& item) const
{
    return isDescendantOfAsset(item, kTXAssetLibraryJournalAssetUUID);
}

// Tests for the Journal section itself, while isAssetInJournal tests for what lies below it.
bool TXOrganizerItemManager::isJournalAsset(const TXAssetPointer& item) const
{
    return item && item->uuid() == kTXAssetLibraryJournalAssetUUID;
}

// The subtype alone is not enough: a year folder that was moved out of the Journal no longer
// counts as one.
bool TXOrganizerItemManager::isJournalYearAsset(const TXAssetPointer& item) const
{
    return item && item->isTypeOfOrganizerFolder() && item->subType() == kTXAssetSubTypeOrganizerJournalYear
        && isAssetInJournal(item);
}

// True for whatever lies below the section, folders included. A caller that needs an idea space
// checks the type as well.
bool TXOrganizerItemManager::isMasterIdeaspace(const TXAssetPointer& item) const
{
    return isDescendantOfAsset(item, kTXAssetLibraryMasterIdeaspacesAssetUUID);
}

bool TXOrganizerItemManager::isMasterStencil(const TXAssetPointer& item) const
{
    return isDescendantOfAsset(item, kTXAssetLibraryMasterStencilsAssetUUID);
}

// Without a parent, the items of all sections outside the four hidden ones are gathered, nested
// sections included. With a parent, only item links are followed, so its subsections add nothing.
// The sections themselves are never in the result.
TXAssetList TXOrganizerItemManager::publicOrganizerAssetsUnderParentAssetWithoutRestriction(const TXAssetPointer& parent,
                                                                                           quint32 restriction) const
{
    TXAssetList items;
    if (parent) {
        items = organizerAssetsUnderParentAssetRecursively(parent, true);
    } else {
        for (const TXAssetPointer& section : sectionAssetsUnderSectionRecursively(nullptr, true))
            items.append(organizerAssetsUnderParentAssetRecursively(section, true));
    }
    // Zero means no restriction is asked about. Otherwise an item is dropped when the restriction
    // is enabled on it or inherited.
    if (restriction == 0)
        return items;
    TXAssetList result;
    for (const TXAssetPointer& item : items) {
        if (!item->isRestrictionEnabledIncludeInherited(restriction, true))
            result.append(item);
    }
    return result;
}

TXAssetList TXOrganizerItemManager::publicDrawingAssetsUnderParentAssetWithoutRestriction(const TXAssetPointer& parent,
                                                                                         quint32 restriction) const
{
    TXAssetList result;
    for (const TXAssetPointer& item : publicOrganizerAssetsUnderParentAssetWithoutRestriction(parent, restriction)) {
        if (item->isTypeOfOrganizerIdeaSpace())
            result.append(item);
    }
    return result;
}

namespace {

// The selected items that qualify and those under them that qualify, each
// once, in order; `under` gives what lies under an item.
TXAssetList qualifyingAssetsFromSelection(const TXAssetList& assets, quint32 restriction,
                                          const std::function<bool(const TXAsset&)>& qualifies,
                                          const std::function<TXAssetList(const TXAssetPointer&)>& under)
{
    TXAssetList result;
    QSet<QString> seen;
    const auto take = [&](const TXAssetPointer& asset) {
        // Only items that are taken are marked as seen. If folder F and idea space D inside it are
        // both selected and both qualify, D is taken with F and skipped when its own turn comes.
        if (asset && qualifies(*asset) && !seen.contains(asset->uuid())
            && (restriction == 0 || !asset->isRestrictionEnabledIncludeInherited(restriction, true))) {
            seen.insert(asset->uuid());
            result.append(asset);
        }
    };
    for (const TXAssetPointer& asset : assets) {
        // A null item must not reach `under`: the functions passed here take null to mean the
        // whole visible outline and would add all of it.
        if (!asset)
            continue;
        take(asset);
        for (const TXAssetPointer& inner : under(asset))
            take(inner);
    }
    return result;
}

} // namespace

// A selected folder or section is not itself in the result but stands for the idea spaces under
// it.
TXAssetList TXOrganizerItemManager::publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(
    const TXAssetList& assets, quint32 restriction) const
{
    return qualifyingAssetsFromSelection(
        assets, restriction, [](const TXAsset& asset) { return asset.isTypeOfOrganizerIdeaSpace(); },
        [&](const TXAssetPointer& asset) { return publicDrawingAssetsUnderParentAssetWithoutRestriction(asset, restriction); });
}

// A selected section is left out while its items are taken; unlike the drawings' version, folders
// are kept too.
TXAssetList TXOrganizerItemManager::publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction(
    const TXAssetList& assets, quint32 restriction) const
{
    return qualifyingAssetsFromSelection(
        assets, restriction,
        [](const TXAsset& asset) { return asset.isTypeOfOrganizerItem() && !asset.isTypeOfOrganizerSection(); },
        [&](const TXAssetPointer& asset) {
            return publicOrganizerAssetsUnderParentAssetWithoutRestriction(asset, restriction);
        });
}

} // namespace tavlocore
