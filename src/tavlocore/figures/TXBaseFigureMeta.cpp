// The meta-data setters of TXBaseFigure.
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/tasks/TXTaskDateDefaults.h"

#include <algorithm>

namespace tavlocore {

// A figure without meta-data of its own reads one shared set of defaults, so a null m_meta means
// that everything is at its default. Do not keep the reference across a change, because the block
// behind it may be created or freed.
const TXFigureMeta& TXBaseFigure::meta() const
{
    static const TXFigureMeta defaults;
    return m_meta ? *m_meta : defaults;
}

// Creates the block on the first write and notes the searchable change on each call. Setters
// follow the write with didChangeMeta, and read through meta() when nothing is to be changed.
TXFigureMeta& TXBaseFigure::mutableMeta()
{
    // --- search stamp ---
    noteSearchableChange();
    // --- end of search stamp ---
    if (!m_meta)
        m_meta = std::make_unique<TXFigureMeta>();
    return *m_meta;
}

void TXBaseFigure::didChangeMeta()
{
    // A block that is back to all defaults is freed, which keeps null as the form for an untouched
    // figure. References from mutableMeta are invalid after this.
    if (m_meta && m_meta->isDefault())
        m_meta.reset();
    didChange();
}

TXAttributedString TXBaseFigure::note() const
{
    // When the figure has a note asset, reading and writing both go to the asset, and the figure's
    // own note is left alone.
    if (const std::shared_ptr<TXAsset> asset = noteAsset())
        return asset->note();
    return m_rare->note;
}

void TXBaseFigure::setNote(const TXAttributedString& note)
{
    if (const std::shared_ptr<TXAsset> asset = noteAsset())
        asset->setNote(note);
    else
        setOwnNote(note);
}

void TXBaseFigure::setOwnNote(const TXAttributedString& note)
{
    // Undo is tied to setOwnNote rather than setNote, so it addresses the figure's own note even
    // if a note asset has appeared since.
    changeSharedValue(m_rare, &TXBaseFigureRareFields::note, note, &TXBaseFigure::setOwnNote);
}

// Replaces all the meta-data as one change with one undo call. The methods that edit a copy, such
// as those for references and custom data, rely on this for their undo and change notice.
void TXBaseFigure::setMeta(const TXFigureMeta& value)
{
    TXFigureMeta normalized = value;
    // Normalizing comes before the comparison, so a value that differs only in form registers no
    // undo and announces no change.
    normalized.normalize();
    if (normalized == meta() || !canChange())
        return;
    // The old value has to be read before mutableMeta overwrites it. The single-field setters
    // below keep the same order: compare, register, write, announce.
    registerUndoCall(&TXBaseFigure::setMeta, meta());
    mutableMeta() = std::move(normalized);
    didChangeMeta();
}

void TXBaseFigure::setTagUUIDs(const QSet<QString>& uuids)
{
    QSet<QString> cleaned = uuids;
    // An empty string is no tag: a set of "" and "a" is stored as just "a", and a set of "" alone
    // clears the tags.
    cleaned.remove(QString());
    if (cleaned == meta().tagUUIDs || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setTagUUIDs, meta().tagUUIDs);
    mutableMeta().tagUUIDs = std::move(cleaned);
    didChangeMeta();
}

void TXBaseFigure::addTagUUID(const QString& uuid)
{
    QSet<QString> tags = meta().tagUUIDs;
    // Adding a tag that is already there leaves the set equal, and setTagUUIDs then returns
    // without an undo step.
    tags.insert(uuid);
    setTagUUIDs(tags);
}

void TXBaseFigure::removeTagUUID(const QString& uuid)
{
    QSet<QString> tags = meta().tagUUIDs;
    tags.remove(uuid);
    setTagUUIDs(tags);
}

void TXBaseFigure::setUseStartDate(bool use)
{
    if (use == meta().useStartDate || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setUseStartDate, meta().useStartDate);
    mutableMeta().useStartDate = use;
    didChangeMeta();
    // The defaults run last and only after a real change, so they see the new flag already stored.
    // They get the whole figure and may adjust more than this flag.
    TXTaskDateDefaults::useStartDateDidChange(*this);
}

void TXBaseFigure::setStartDate(const QDateTime& date)
{
    // The stored date is a normalized one, so the incoming date must be normalized too before the
    // two can be compared.
    const QDateTime normalized = TXFigureMeta::normalizedDate(date);
    if (normalized == meta().startDate || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setStartDate, meta().startDate);
    mutableMeta().startDate = normalized;
    didChangeMeta();
}

void TXBaseFigure::setStartDateTechnique(int technique)
{
    // Clamping first means that an out-of-range request which lands on the present value counts as
    // no change.
    technique = TXFigureMeta::clampedStartDateTechnique(technique);
    if (technique == meta().startDateTechnique || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setStartDateTechnique, meta().startDateTechnique);
    mutableMeta().startDateTechnique = technique;
    didChangeMeta();
}

void TXBaseFigure::setUseDueDate(bool use)
{
    if (use == meta().useDueDate || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setUseDueDate, meta().useDueDate);
    mutableMeta().useDueDate = use;
    didChangeMeta();
    // As with the start date, this runs once the flag is in place, whether it was switched on or
    // off.
    TXTaskDateDefaults::useDueDateDidChange(*this);
}

void TXBaseFigure::setDueDate(const QDateTime& date)
{
    const QDateTime normalized = TXFigureMeta::normalizedDate(date);
    if (normalized == meta().dueDate || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setDueDate, meta().dueDate);
    mutableMeta().dueDate = normalized;
    didChangeMeta();
}

void TXBaseFigure::setDueDateTechnique(int technique)
{
    technique = TXFigureMeta::clampedDueDateTechnique(technique);
    if (technique == meta().dueDateTechnique || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setDueDateTechnique, meta().dueDateTechnique);
    mutableMeta().dueDateTechnique = technique;
    didChangeMeta();
}

void TXBaseFigure::setUseDoneDate(bool use)
{
    if (use == meta().useDoneDate || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setUseDoneDate, meta().useDoneDate);
    mutableMeta().useDoneDate = use;
    didChangeMeta();
    TXTaskDateDefaults::useDoneDateDidChange(*this);
}

void TXBaseFigure::setDoneDate(const QDateTime& date)
{
    const QDateTime normalized = TXFigureMeta::normalizedDate(date);
    if (normalized == meta().doneDate || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setDoneDate, meta().doneDate);
    mutableMeta().doneDate = normalized;
    didChangeMeta();
    // Unlike the start and due dates, a new done date is also reported to the task defaults.
    TXTaskDateDefaults::doneDateDidChange(*this);
}

void TXBaseFigure::setTaskDuration(qint64 duration)
{
    // The parameter is wider than the stored field, so a large number is limited here instead of
    // being cut off by a narrowing conversion.
    const qint32 clamped = TXFigureMeta::clampedDuration(duration);
    if (clamped == meta().taskDuration || !canChange())
        return;
    // The cast gives the undo argument the parameter type of the setter.
    registerUndoCall(&TXBaseFigure::setTaskDuration, qint64(meta().taskDuration));
    mutableMeta().taskDuration = clamped;
    didChangeMeta();
}

void TXBaseFigure::setTaskDurationUnits(int units)
{
    units = TXFigureMeta::clampedDurationUnits(units);
    if (units == meta().taskDurationUnits || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setTaskDurationUnits, meta().taskDurationUnits);
    mutableMeta().taskDurationUnits = units;
    didChangeMeta();
}

void TXBaseFigure::setPriority(int priority)
{
    priority = TXFigureMeta::clampedPriority(priority);
    if (priority == meta().priority || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setPriority, meta().priority);
    mutableMeta().priority = priority;
    didChangeMeta();
}

void TXBaseFigure::setRating(int rating)
{
    rating = TXFigureMeta::clampedRating(rating);
    if (rating == meta().rating || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setRating, meta().rating);
    mutableMeta().rating = rating;
    didChangeMeta();
}

void TXBaseFigure::setPercentComplete(int percent)
{
    // The clamped value goes to the children before the comparison, so they receive it even when
    // this figure already has that percentage.
    percent = TXFigureMeta::clampedPercentComplete(percent);
    // --- adornments ---
    passPercentCompleteToChildren(percent);
    // --- end of adornments ---
    if (percent == meta().percentComplete || !canChange())
        return;
    // From here on the figure itself changes. The follow-up calls come after the write, so both
    // the adornments and the task defaults read the new percentage.
    registerUndoCall(&TXBaseFigure::setPercentComplete, meta().percentComplete);
    mutableMeta().percentComplete = percent;
    didChangeMeta();
    // --- adornments ---
    percentCompleteDidChange();
    // --- end of adornments ---
    TXTaskDateDefaults::completionDidChange(*this);
}

void TXBaseFigure::setCheckmarkVisible(bool visible)
{
    if (visible == meta().checkmarkVisible || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setCheckmarkVisible, meta().checkmarkVisible);
    mutableMeta().checkmarkVisible = visible;
    didChangeMeta();
}

void TXBaseFigure::setCheckedValue(int value)
{
    // The value is compared and stored as given, without the clamping that priority, rating and
    // percentage get.
    if (value == meta().checkedValue || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setCheckedValue, meta().checkedValue);
    mutableMeta().checkedValue = value;
    didChangeMeta();
    // Checking a figure and setting its percentage both report to the same completion handler.
    TXTaskDateDefaults::completionDidChange(*this);
}

std::optional<TXResourceInstance> TXBaseFigure::resourceInstanceForResourceUUID(const QString& uuid) const
{
    const auto it = meta().resources.constFind(uuid);
    // An empty optional tells an unassigned resource apart from one assigned with default
    // information.
    if (it == meta().resources.constEnd())
        return std::nullopt;
    return *it;
}

void TXBaseFigure::associateWithResourceUUIDWithInfo(const QString& uuid, const TXResourceInstance& info)
{
    if (uuid.isEmpty())
        return;
    TXFigureMeta updated = meta();
    // Inserting under a UUID that is already present replaces its information, so this method also
    // serves to update an assignment.
    updated.resources.insert(uuid, info);
    // --- adornments ---
    setMetaTakingResourcesProgress(updated);
    // --- end of adornments ---
}

void TXBaseFigure::disassociateWithResourceUUID(const QString& uuid)
{
    // Returning early for a resource that is not assigned avoids copying the meta-data and running
    // the progress step for nothing.
    if (!meta().resources.contains(uuid))
        return;
    TXFigureMeta updated = meta();
    updated.resources.remove(uuid);
    // --- adornments ---
    setMetaTakingResourcesProgress(updated);
    // --- end of adornments ---
}

void TXBaseFigure::disassociateWithAllResources()
{
    if (meta().resources.isEmpty())
        return;
    TXFigureMeta updated = meta();
    updated.resources.clear();
    // --- adornments ---
    setMetaTakingResourcesProgress(updated);
    // --- end of adornments ---
}

void TXBaseFigure::setResourcesTechnique(int technique)
{
    // Only 0 and 1 are stored: 7 becomes 1 and -3 becomes 0.
    technique = qBound(0, technique, 1);
    if (technique == meta().resourcesTechnique || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setResourcesTechnique, meta().resourcesTechnique);
    mutableMeta().resourcesTechnique = technique;
    didChangeMeta();
}

QString TXBaseFigure::valueAsStringForCustomDataKeyUUID(const QString& uuid) const
{
    const QVariant value = valueForCustomDataKeyUUID(uuid);
    // Fifteen significant digits hide binary rounding noise, so the sum of 0.1 and 0.2 reads "0.3"
    // and not "0.30000000000000004".
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

void TXBaseFigure::setValueForCustomDataKeyUUID(const QVariant& value, const QString& uuid)
{
    if (uuid.isEmpty())
        return;
    const QVariant normalized = TXFigureMeta::normalizedCustomDataValue(value);
    TXFigureMeta updated = meta();
    // A value that normalizes to an invalid QVariant removes the entry, so passing an invalid
    // result is how a key is cleared, and no invalid values are inserted here.
    if (normalized.isValid())
        updated.customData.insert(uuid, normalized);
    else
        updated.customData.remove(uuid);
    setMeta(updated);
}

void TXBaseFigure::addReference(const TXReference& reference)
{
    TXFigureMeta updated = meta();
    updated.references.append(reference);
    setMeta(updated);
}

void TXBaseFigure::removeReference(const TXReference& reference)
{
    TXFigureMeta updated = meta();
    // Only the first equal reference is erased; further equal ones stay in the list.
    const auto it = std::find(updated.references.begin(), updated.references.end(), reference);
    if (it == updated.references.end())
        return;
    updated.references.erase(it);
    setMeta(updated);
}

void TXBaseFigure::removeAllReferences()
{
    if (meta().references.isEmpty())
        return;
    TXFigureMeta updated = meta();
    updated.references.clear();
    setMeta(updated);
}

void TXBaseFigure::setJumpUUID(const QString& uuid)
{
    if (uuid == meta().jumpUUID || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setJumpUUID, meta().jumpUUID);
    mutableMeta().jumpUUID = uuid;
    didChangeMeta();
}

void TXBaseFigure::setFigureAction(const std::optional<TXBaseAction>& action)
{
    // An empty optional stands for no action, so setting, clearing and undoing all pass through
    // this one comparison.
    if (action == meta().action || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setFigureAction, meta().action);
    mutableMeta().action = action;
    didChangeMeta();
}

void TXBaseFigure::setActionsVisible(bool visible)
{
    if (visible == meta().actionsVisible || !canChange())
        return;
    registerUndoCall(&TXBaseFigure::setActionsVisible, meta().actionsVisible);
    mutableMeta().actionsVisible = visible;
    didChangeMeta();
}

} // namespace tavlocore
