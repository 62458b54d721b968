/*
 * Answers whether the outline shows no section besides the default one, which must have no
 * subsections either. Journal and Recovered do not count; sectionAssetsUnderSectionRecursively
 * already leaves out the archive, trash and master sections.
 */
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"

namespace tavlocore {

bool TXOrganizerItemManager::isOnlyDefaultSection() const
{
    const TXAssetPointer defaultSection = defaultParentAsset();
    if (!defaultSection)
        return false;
    for (const TXAssetPointer& section : sectionAssetsUnderSectionRecursively(nullptr, false)) {
        if (section == defaultSection)
            continue;
        if (isJournalAsset(section) || section->uuid() == kTXAssetLibraryRecoveredAssetUUID)
            continue;
        return false;
    }
    return sectionAssetsUnderSectionRecursively(defaultSection, false).isEmpty();
}

} // namespace tavlocore
