// Keeps the Journal free of year and month folders that no entry needs.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"

namespace tavlocore {

namespace {

bool isJournalFolder(const TXAssetPointer& asset, const QString& subType)
{
    return asset->isTypeOfOrganizerFolder() && asset->subType() == subType;
}

} // namespace

// Works from the bottom up, months before their year, so a year emptied here goes in the same
// pass. Returns how many folders were removed and posts one change for all of them.
int TXOrganizerItemManager::tidyJournalSection()
{
    const TXAssetPointer journal = journalAsset();
    if (!canChange() || !journal)
        return 0;
    int removed = 0;
    for (const TXAssetPointer& year : organizerAssetsUnderParentAsset(journal)) {
        if (!isJournalFolder(year, kTXAssetSubTypeOrganizerJournalYear))
            continue;
        for (const TXAssetPointer& month : organizerAssetsUnderParentAsset(year)) {
            // A folder counts only if it was empty and its removal succeeded.
            if (isJournalFolder(month, kTXAssetSubTypeOrganizerJournalMonth)
                && organizerAssetsUnderParentAsset(month).isEmpty() && removeChildOrganizerAssetFromParentAsset(month, year))
                ++removed;
        }
        // The children are read again after the months are gone; anything left, of whatever type,
        // keeps the year.
        if (organizerAssetsUnderParentAsset(year).isEmpty() && removeChildOrganizerAssetFromParentAsset(year, journal))
            ++removed;
    }
    if (removed > 0)
        post(kTXOrganizerItemManagerJournalAssetChanged, journal, nullptr);
    return removed;
}

} // namespace tavlocore
