/*
 * Resolves figures' references to table rows and finds the references that a whole list of figures
 * has in common. Jump and type UUIDs are first looked up through the project and cached, and then
 * targets and types are turned into small numbers packed into one integer key. Comparing figures
 * is thus a comparison of integers, and full targets are compared only while a jump UUID gets its
 * number. The caches are filled on demand and are not emptied here, so one resolver answers from
 * the project as it was at each first lookup.
 */
#include "inspector/meta/ReferenceItem.h"

#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include <algorithm>
#include <vector>

namespace inspector {

using namespace tavlocore;

namespace {

// Targets that compare equal must give the same string, or they would end up under different
// places and get different numbers. The reverse is not needed: targetNumber() still compares the
// targets found under one place. The separator keeps "ab","c" apart from "a","bc".
QString placeOfTarget(const TXBaseJumpTarget& target)
{
    return QStringList{target.projectUUID(), target.projectPath(), target.organizerItemAssetUUID(),
                       target.organizerItemAssetTitle(), target.figureUUID(), target.URL().toString()}
        .join(QChar(0x1f));
}

void sortByTypeNameThenTitle(QList<ReferenceItem>& items)
{
    // Stable, so rows whose names and titles differ at most in case keep the order of the first
    // figure's references.
    std::stable_sort(items.begin(), items.end(), [](const ReferenceItem& left, const ReferenceItem& right) {
        const int names = QString::compare(left.referenceType.name(), right.referenceType.name(), Qt::CaseInsensitive);
        if (names != 0)
            return names < 0;
        return QString::compare(left.title, right.title, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

int indexOfReference(const QList<ReferenceItem>& items, const QString& typeUUID, const TXBaseJumpTarget& target)
{
    for (int index = 0; index < items.size(); ++index)
        if (items.at(index).isSameReference(typeUUID, target))
            return index;
    return -1;
}

const std::optional<TXBaseJumpTarget>& ReferenceResolver::jumpTarget(const QString& jumpUUID)
{
    // A failed lookup is cached as well, as an empty optional. The returned reference points into
    // the hash, so don't hold it across a lookup of another jump UUID, whose insertion may move
    // the entries.
    auto found = m_targets.find(jumpUUID);
    if (found == m_targets.end())
        found = m_targets.insert(jumpUUID, m_project.jumpTargetForJumpUUID(jumpUUID));
    return found.value();
}

const std::optional<TXReferenceType>& ReferenceResolver::referenceType(const QString& typeUUID)
{
    auto found = m_types.find(typeUUID);
    if (found == m_types.end()) {
        const TXReferenceTypeManager* manager = m_project.referenceTypeManager();
        // Without a manager, the type counts as unresolved, and that answer is cached too.
        found = m_types.insert(typeUUID, manager ? manager->referenceTypeWithUUIDIncludeRepositories(typeUUID, true)
                                                 : std::nullopt);
    }
    return found.value();
}

int ReferenceResolver::targetNumber(const QString& jumpUUID)
{
    if (const auto known = m_targetNumbers.constFind(jumpUUID); known != m_targetNumbers.constEnd())
        return known.value();
    int number = -1;
    if (const std::optional<TXBaseJumpTarget>& target = jumpTarget(jumpUUID)) {
        auto& samePlace = m_targetsByPlace[placeOfTarget(*target)];
        // Jump UUIDs with equal targets share a number: if A and B lead to equal targets, A gets 0
        // and B finds that entry and gets 0 too, while the next different target gets 1.
        for (const auto& [seen, seenNumber] : std::as_const(samePlace)) {
            if (seen == *target) {
                number = seenNumber;
                break;
            }
        }
        if (number < 0) {
            number = m_nextTargetNumber++;
            samePlace.append({*target, number});
        }
    }
    // The -1 of an unresolved jump is remembered too.
    m_targetNumbers.insert(jumpUUID, number);
    return number;
}

int ReferenceResolver::typeNumber(const QString& typeUUID)
{
    auto found = m_typeNumbers.constFind(typeUUID);
    // The size is read before the insertion, so types are numbered 0, 1, 2 in the order they are
    // first met.
    if (found == m_typeNumbers.constEnd())
        found = m_typeNumbers.insert(typeUUID, int(m_typeNumbers.size()));
    return found.value();
}

ReferenceResolver::ReferenceKey ReferenceResolver::referenceKey(const TXReference& reference)
{
    const int target = targetNumber(reference.jumpUUID);
    if (target < 0)
        return -1;
    // Type in the high half, target in the low: type 2 and target 5 give 2 * 4294967296 + 5 =
    // 8589934597. Both numbers are non-negative here, so no real key equals -1.
    return (ReferenceKey(typeNumber(reference.referenceTypeUUID)) << 32) | ReferenceKey(target);
}

QList<ReferenceItem> ReferenceResolver::commonReferenceItems(const TXFigureList& figures)
{
    if (figures.empty() || !figures.front())
        return {};
    // The first figure's references, then only those every other one holds;
    // titles are looked up for what is left. A type held by the list is
    // known, so the other figures' types need no lookup.
    QList<ReferenceItem> items;
    QList<ReferenceKey> keys;
    for (const TXReference& reference : figures.front()->references()) {
        const ReferenceKey key = referenceKey(reference);
        const std::optional<TXReferenceType>& type = referenceType(reference.referenceTypeUUID);
        // Dropping negative keys here also means that an unresolved reference on a later figure,
        // whose key is -1, matches nothing in keys.
        if (key < 0 || !type || keys.contains(key))
            continue;
        // keys and items run in parallel: an index must mean the same reference in both.
        keys.append(key);
        items.append(ReferenceItem{reference.referenceTypeUUID, *type, *jumpTarget(reference.jumpUUID), QString()});
    }
    std::vector<char> held;
    for (auto figure = figures.begin() + 1; figure != figures.end() && !items.isEmpty(); ++figure) {
        // Cleared for each figure. A null figure marks nothing, so it empties the result.
        held.assign(size_t(keys.size()), 0);
        if (*figure) {
            for (const TXReference& reference : (*figure)->meta().references) {
                const qsizetype index = keys.indexOf(referenceKey(reference));
                if (index >= 0)
                    held[size_t(index)] = 1;
            }
        }
        // Backwards, so that a removal shifts only entries already checked and held still fits the
        // rest. With held 1, 0, 1, index 1 goes and index 0 is still the right one.
        for (qsizetype index = items.size() - 1; index >= 0; --index) {
            if (!held[size_t(index)]) {
                items.removeAt(index);
                keys.removeAt(index);
            }
        }
    }
    for (ReferenceItem& item : items)
        item.title = m_project.appropriateTitleForJumpTarget(item.jumpTarget);
    // Has to follow the loop above, since the titles are a sort key.
    sortByTypeNameThenTitle(items);
    return items;
}

std::optional<TXReference> ReferenceResolver::referenceOnFigure(const TXBaseFigure& figure, const QString& typeUUID,
                                                                const TXBaseJumpTarget& target)
{
    // An unresolved jump gives an empty optional, which equals no target. The type is compared by
    // UUID alone, so a reference whose type no longer resolves can still be found.
    for (const TXReference& reference : figure.references())
        if (reference.referenceTypeUUID == typeUUID && jumpTarget(reference.jumpUUID) == target)
            return reference;
    return std::nullopt;
}

} // namespace inspector
