// The Journal: entries filed under year folders and month folders, each
// level in date order. Dates are read in local time, as the user sees them.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/NotificationCenter.h"

#include <QDateTime>
#include <QTimeZone>

namespace tavlocore {

namespace {

// An invalid date gives a null QDate, whose year and month are 0, so it matches no real day.
QDate localDate(const QDateTime& date)
{
    return date.isValid() ? date.toLocalTime().date() : QDate();
}

// The number comes from the folder's added date, not its title: a folder dated 1 March 2024 gives
// 2024 as a year and 3 for any other subtype.
int numberOf(const TXAssetPointer& folder, const QString& subType)
{
    const QDate date = localDate(folder->addedDate());
    return subType == kTXAssetSubTypeOrganizerJournalYear ? date.year() : date.month();
}

} // namespace

TXAssetPointer TXOrganizerItemManager::journalAssetForToday() const
{
    const TXAssetPointer journal = journalAsset();
    if (!journal)
        return nullptr;
    const QDate today = QDate::currentDate();
    for (const TXAssetPointer& item : organizerAssetsUnderParentAssetRecursively(journal, true)) {
        if (item->isTypeOfOrganizerIdeaSpaceJournal() && localDate(item->addedDate()) == today)
            return item;
    }
    return nullptr;
}

// Returns the matching folder under the parent, or creates one there. The result is null when
// creation fails.
TXAssetPointer TXOrganizerItemManager::journalFolder(const TXAssetPointer& parent, const QString& subType, int number,
                                                     const QDate& date)
{
    int index = -1;
    const TXAssetList children = organizerAssetsUnderParentAsset(parent);
    // A new year or month goes where the Journal's order puts it.
    const bool descending = isJournalLevelDescending(subType);
    for (int i = 0; i < children.size(); ++i) {
        const TXAssetPointer& child = children.at(i);
        if (!child->isTypeOfOrganizerFolder() || child->subType() != subType)
            continue;
        const int childNumber = numberOf(child, subType);
        // The year is compared as well, so a month folder dated March 2023 is not reused for March
        // 2024.
        if (childNumber == number && localDate(child->addedDate()).year() == date.year())
            return child;
        // Only the first later sibling sets the index, but the loop runs on because a match may
        // still follow. Adding 2024 to 2025, 2023, 2022 in descending order gives index 1. With no
        // later sibling it stays -1.
        if ((descending ? childNumber < number : childNumber > number) && index < 0)
            index = i;
    }
    TXAssetPointer folder = createFolderWithTitleParentAtIndex(QString::number(number), parent, index);
    if (!folder)
        return nullptr;
    // Subtype and date are what the search above matches on; without them the next call would not
    // find this folder and would create another.
    folder->setSubType(subType);
    // Midnight is taken in the system time zone because numberOf reads local dates. Midnight UTC
    // on 1 January 2024, read five hours west, would count as 2023.
    folder->setAddedDate(QDateTime(date, QTime(0, 0), QTimeZone::systemTimeZone()));
    return folder;
}

// Finds or creates the year folder, then the month folder inside it, and files the entry there by
// date. An entry without a valid date goes under today's year and month.
void TXOrganizerItemManager::updateHierarchyForJournalAsset(const TXAssetPointer& entry)
{
    const TXAssetPointer journal = journalAsset();
    if (!canChange() || !journal || !entry || asset(entry->uuid()) != entry || !entry->isTypeOfOrganizerIdeaSpace()
        || !isAssetInJournal(entry))
        return;
    QDate date = localDate(entry->addedDate());
    if (!date.isValid())
        date = QDate::currentDate();
    const TXAssetPointer year = journalFolder(journal, kTXAssetSubTypeOrganizerJournalYear, date.year(),
                                              QDate(date.year(), 1, 1));
    if (!year)
        return;
    const TXAssetPointer month = journalFolder(year, kTXAssetSubTypeOrganizerJournalMonth, date.month(),
                                               QDate(date.year(), date.month(), 1));
    if (!month)
        return;
    // Entries of the same day keep the order they were filed in.
    int index = -1;
    // The entry itself is not counted, so the position is its place among the other siblings, even
    // if it is already in this month.
    int position = 0;
    for (const TXAssetPointer& sibling : organizerAssetsUnderParentAsset(month)) {
        if (sibling == entry)
            continue;
        // Date and time are compared together and strictly: an entry of 10:00 goes before one of
        // 11:00 and behind one of exactly 10:00.
        if (sibling->addedDate() > entry->addedDate()) {
            index = position;
            break;
        }
        ++position;
    }
    insertChildOrganizerAssetOfParentAssetAtIndex(entry, month, index);
    post(kTXOrganizerItemManagerJournalAssetChanged, journal, nullptr);
}

} // namespace tavlocore
