// Sorting the children of an outline node, and the Journal's order of years
// and months.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace tavlocore {

namespace {

// Items without a file of their own were created when they were added.
QDateTime createdDate(const TXAsset& asset)
{
    // Some file systems do not record a birth time, in which case the date the item was added
    // stands in for it.
    if (asset.hasFile()) {
        const QDateTime birth = QFileInfo(asset.fileURL()).birthTime();
        if (birth.isValid())
            return birth.toUTC();
    }
    return asset.addedDate();
}

QDateTime modifiedDate(const TXAsset& asset)
{
    const QDateTime date = asset.fileLastModifiedDate();
    return date.isValid() ? date : asset.lastModifiedDate();
}

// A "less than" for the method; none for an unknown one.
std::optional<std::function<bool(const TXAssetPointer&, const TXAssetPointer&)>> comparatorForMethod(quint32 method)
{
    using Less = std::function<bool(const TXAssetPointer&, const TXAssetPointer&)>;
    auto byDate = [](QDateTime (*date)(const TXAsset&), bool newFirst) -> Less {
        // Newest first swaps the operands instead of negating the result. Two equal dates then
        // give false both ways, as std::stable_sort requires, and such items keep their present
        // order.
        return [date, newFirst](const TXAssetPointer& a, const TXAssetPointer& b) {
            return newFirst ? date(*b) < date(*a) : date(*a) < date(*b);
        };
    };
    auto byTitle = [](bool descending) -> Less {
        // The returned function owns the collator, because it is used long after this lambda has
        // returned; copies of the function share it. Numeric mode compares runs of digits as
        // numbers, so "Note 2" comes before "Note 10".
        auto collator = std::make_shared<QCollator>();
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        collator->setNumericMode(true);
        return [collator, descending](const TXAssetPointer& a, const TXAssetPointer& b) {
            const int order = collator->compare(a->title(), b->title());
            return descending ? order > 0 : order < 0;
        };
    };
    auto added = [](const TXAsset& asset) { return asset.addedDate(); };
    // The numbers follow no even or odd pattern. Ascending orders are 0 (title), 1 (modified), 3
    // (created) and 6 (added); their descending partners are 5, 2, 4 and 7.
    switch (method) {
    case 0:
        return byTitle(false);
    case 5:
        return byTitle(true);
    case 1:
        return byDate(modifiedDate, false);
    case 2:
        return byDate(modifiedDate, true);
    case 3:
        return byDate(createdDate, false);
    case 4:
        return byDate(createdDate, true);
    case 6:
        return byDate(added, false);
    case 7:
        return byDate(added, true);
    default:
        return std::nullopt;
    }
}

int journalNumber(const TXAssetPointer& folder, const QString& subType)
{
    // The local calendar decides: a folder added on 31 December at 23:30 UTC belongs to January
    // for a user one hour ahead. An invalid date gives year and month 0, which sorts first when
    // ascending.
    const QDate date = folder->addedDate().isValid() ? folder->addedDate().toLocalTime().date() : QDate();
    return subType == kTXAssetSubTypeOrganizerJournalYear ? date.year() : date.month();
}

} // namespace

bool TXOrganizerItemManager::sortChildrenOfParentAssetUsingMethod(const TXAssetPointer& parent, quint32 method)
{
    const auto less = comparatorForMethod(method);
    // The parent must be the very object its UUID leads to here; a different object with the same
    // UUID is turned away before any child moves.
    if (!canChange() || !less || !parent || asset(parent->uuid()) != parent)
        return false;
    TXAssetList children = organizerAssetsUnderParentAsset(parent);
    std::stable_sort(children.begin(), children.end(), *less);
    // Each child moves to its place; the ones before it are in place already.
    for (int index = 0; index < children.size(); ++index)
        insertChildOrganizerAssetOfParentAssetAtIndex(children.at(index), parent, index);
    return true;
}

bool TXOrganizerItemManager::sortChildSectionsOfParentAssetUsingMethod(const TXAssetPointer& parent, quint32 method)
{
    const auto less = comparatorForMethod(method);
    if (!canChange() || !less || !parent || asset(parent->uuid()) != parent)
        return false;
    TXAssetList order = m_library->childAssets(parent->uuid(), TXAssetLinkKind::Section);
    TXAssetList sortable;
    for (const TXAssetPointer& section : std::as_const(order)) {
        if (!section->isTypeOfOrganizerSpecialSection())
            sortable.append(section);
    }
    std::stable_sort(sortable.begin(), sortable.end(), *less);
    // The sorted sections are dealt out to the ordinary slots in turn. With the order b, X, a,
    // where X is special, the sortable ones become a, b and the result is a, X, b. Both loops use
    // the same test, so next cannot run past the end of sortable.
    qsizetype next = 0;
    for (TXAssetPointer& slot : order) {
        if (!slot->isTypeOfOrganizerSpecialSection())
            slot = sortable.at(next++);
    }
    // The special sections stay in their slots, so they are stepped past
    // like the others, never to another parent.
    for (int index = 0; index < order.size(); ++index) {
        if (order.at(index)->isTypeOfOrganizerSpecialSection())
            move(order.at(index), TXAssetLinkKind::Section, parent, index);
        else
            insertChildSectionAssetOfParentAssetAtIndex(order.at(index), parent, index);
    }
    return true;
}

bool TXOrganizerItemManager::isJournalLevelDescending(const QString& subType) const
{
    const std::shared_ptr<TXProject> project = m_library->project();
    // Without a project there is no setting to ask, and both levels sort ascending.
    if (!project)
        return false;
    return subType == kTXAssetSubTypeOrganizerJournalYear ? project->organizerJournalJournalSortYearsDescending()
                                                          : project->organizerJournalJournalSortMonthsDescending();
}

void TXOrganizerItemManager::reSortJournal()
{
    const TXAssetPointer journal = journalAsset();
    if (!canChange() || !journal)
        return;
    // Sorts one level of the Journal below the given parent and returns its folders in their new
    // order, so that the caller can go on to the level below.
    auto sortLevel = [this](const TXAssetPointer& parent, const QString& subType) {
        TXAssetList children = organizerAssetsUnderParentAsset(parent);
        const bool descending = isJournalLevelDescending(subType);
        // Only the level's folders move, among the places they hold.
        TXAssetList folders;
        for (const TXAssetPointer& child : std::as_const(children)) {
            // Other children, such as entries lying directly under the parent, are left out of the
            // sort and keep their positions. The loop that refills the slots must use this same
            // condition.
            if (child->isTypeOfOrganizerFolder() && child->subType() == subType)
                folders.append(child);
        }
        std::stable_sort(folders.begin(), folders.end(),
                         [&subType, descending](const TXAssetPointer& a, const TXAssetPointer& b) {
                             const int first = journalNumber(a, subType);
                             const int second = journalNumber(b, subType);
                             return descending ? second < first : first < second;
                         });
        qsizetype next = 0;
        for (TXAssetPointer& slot : children) {
            if (slot->isTypeOfOrganizerFolder() && slot->subType() == subType)
                slot = folders.at(next++);
        }
        for (int index = 0; index < children.size(); ++index)
            insertChildOrganizerAssetOfParentAssetAtIndex(children.at(index), parent, index);
        return folders;
    };
    // Months are sorted inside each year folder found, not across years. A month folder directly
    // under the Journal is therefore left where it is.
    for (const TXAssetPointer& year : sortLevel(journal, kTXAssetSubTypeOrganizerJournalYear))
        sortLevel(year, kTXAssetSubTypeOrganizerJournalMonth);
    // Observers hear of the change once, after both levels are in order, and also when no folder
    // had to move.
    post(kTXOrganizerItemManagerJournalAssetChanged, journal, nullptr);
}

} // namespace tavlocore
