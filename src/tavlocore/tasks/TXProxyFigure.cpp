/*
 * Turns a figure into a property list that other projects can read without opening its drawing,
 * and turns such a list back into a proxy object. The writer leaves out most values that equal
 * their default, and the reader puts those defaults back, so the two have to agree on keys, value
 * types and defaults. The reader trusts no entry: it checks types, bounds numbers and cuts long
 * texts, and refuses an entry only when the figure's or the drawing's UUID is unusable. The proxy
 * can then build a link to its figure.
 */
#include "tavlocore/tasks/TXProxyFigure.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/project/TXProjectFiles.h"

#include <QUuid>

#include <algorithm>

namespace tavlocore {

using namespace projectfiles;

namespace {

// Text read from another project's summary is cut to this length.
constexpr qsizetype kMaximumTextLength = 4096;
constexpr qsizetype kMaximumListLength = 1000;

// Gives one spelling, upper case without braces, so that UUIDs can be compared as strings. Text
// that does not parse and the null UUID both give nullopt.
std::optional<QString> canonicalUUID(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(value.toString());
    if (uuid.isNull())
        return std::nullopt;
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString().left(kMaximumTextLength) : QString();
}

QDateTime dateOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().toUTC() : QDateTime();
}

// Only a LongLong is accepted, which is why the writer casts its numbers to qint64; an int variant
// would give the fallback. A number out of range is moved to the nearest bound instead: a rating
// of -3 becomes 0.
qint64 integerOf(const QVariant& value, qint64 minimum, qint64 maximum, qint64 fallback)
{
    return value.typeId() == QMetaType::LongLong ? qBound(minimum, value.toLongLong(), maximum) : fallback;
}

QStringList textsOf(const QVariant& value)
{
    QStringList texts;
    if (value.typeId() != QMetaType::QVariantList)
        return texts;
    for (const QVariant& item : value.toList()) {
        // The limit counts the texts kept; items that are not strings are skipped and do not
        // count.
        if (texts.size() == kMaximumListLength)
            break;
        if (item.typeId() == QMetaType::QString)
            texts.append(item.toString().left(kMaximumTextLength));
    }
    return texts;
}

QVariantList variantList(const QStringList& list)
{
    QVariantList variants;
    for (const QString& item : list)
        variants.append(item);
    return variants;
}

} // namespace

// From the figure's own data: the load's facts, gathered before the drawing
// is in its project, must answer as a later look does.
bool TXProxyFigure::isInterestingFigure(const TXBaseFigure& figure)
{
    return figure.useStartDate() || figure.useDueDate() || !figure.tagUUIDs().isEmpty() || figure.isCheckmarkVisible();
}

QVariantMap TXProxyFigure::propertyListForFigureInIdeaSpace(const TXBaseFigure& figure, const QString& ideaSpaceUUID,
                                                            const TXProject& project)
{
    // Its own and its asset's, as everywhere a figure's tags are read.
    const QSet<QString> tagUUIDs = TXAssetFigure::figureTagUUIDsOfInLibrary(figure, project.assetLibrary().get());
    // Readers of the summary have none of this project's tag sets.
    QStringList tagNames = project.tagNamesForUUIDsPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
        QStringList(tagUUIDs.begin(), tagUUIDs.end()), true, false, false, false);
    // The names come from a QSet, whose order is not fixed, so sorting keeps the summary the same
    // from one writing to the next. The UUIDs below are sorted separately, so a name and a UUID at
    // the same index need not belong together.
    tagNames.sort(Qt::CaseInsensitive);
    QVariantMap entry{{kProxyFigureUUID, figure.uuid()},
                      {kProxyAssetUUID, ideaSpaceUUID},
                      {kProxyTagNames, variantList(tagNames)}};
    // The value is worked out even when the condition is false, so an argument has to be valid in
    // both cases; the section's title below tests for null for this reason.
    const auto insertIf = [&](bool condition, const QString& key, const QVariant& value) {
        if (condition)
            entry.insert(key, value);
    };
    // Only the first line becomes the title: "Buy milk" followed by a line "and eggs" gives "Buy
    // milk".
    if (figure.canBearText())
        entry.insert(kProxyTitle, figure.activeText().string().section(QLatin1Char('\n'), 0, 0));
    // A date counts only when the figure uses it. Otherwise it stays invalid here, and the key is
    // left out below.
    const QDateTime start = figure.useStartDate() ? figure.startDate() : QDateTime();
    const QDateTime due = figure.useDueDate() ? figure.dueDate() : QDateTime();
    const QDateTime done = figure.useDoneDate() ? figure.doneDate() : QDateTime();
    insertIf(start.isValid(), kProxyStartDate, start.toUTC());
    insertIf(due.isValid(), kProxyDueDate, due.toUTC());
    insertIf(done.isValid(), kProxyDoneDate, done.toUTC());
    // From here on a missing key means zero, false or, for the duration's unit, days. Changing a
    // default here needs the same change in proxyFigureWithPropertyList.
    insertIf(figure.percentComplete() != 0, kProxyPercentComplete, qint64(figure.percentComplete()));
    insertIf(figure.rating() != 0, kProxyRating, qint64(figure.rating()));
    insertIf(figure.priority() != 0, kProxyPriority, qint64(figure.priority()));
    insertIf(figure.isCheckmarkVisible(), kProxyCheckmarkVisible, true);
    insertIf(figure.checkedValue() != 0, kProxyCheckedValue, qint64(figure.checkedValue()));
    insertIf(figure.taskDuration() != 0, kProxyDuration, qint64(figure.taskDuration()));
    insertIf(figure.taskDurationUnits() != kTXDurationUnitDay, kProxyDurationUnits, qint64(figure.taskDurationUnits()));
    QStringList tags(tagUUIDs.cbegin(), tagUUIDs.cend());
    tags.sort();
    insertIf(!tags.isEmpty(), kProxyTagUUIDs, variantList(tags));
    if (const TXResourceManager* resources = project.resourceManager()) {
        const QStringList names = resources->resourceNamesForUUIDsPrefixedWithMetaSymbolSpacesRemovedLowercased(
            figure.resourceUUIDs(), false, false, false);
        insertIf(!names.isEmpty(), kProxyResourceNames, variantList(names));
    }
    if (const auto library = project.assetLibrary()) {
        // The names are written out because a reader in another project cannot look them up by
        // UUID. An idea space the library does not know leaves out both its name and its
        // section's.
        if (const TXAssetPointer ideaSpace = library->assetWithUUID(ideaSpaceUUID)) {
            entry.insert(kProxyIdeaSpaceName, ideaSpace->title());
            const TXAssetPointer section = project.organizerItemManager()->sectionContainingOrganizerAsset(ideaSpace);
            insertIf(section != nullptr, kProxySectionName, section ? section->title() : QString());
        }
        if (figure.kind() == TXFigureKind::Asset || figure.kind() == TXFigureKind::Text
            || figure.kind() == TXFigureKind::Image) {
            // The cast is unchecked and relies on figures of these three kinds being TXAssetFigure
            // objects. A kind added to the test has to keep to that.
            const QString assetUUID = static_cast<const TXAssetFigure&>(figure).assetUUID();
            if (const TXAssetPointer asset = library->assetWithUUID(assetUUID)) {
                // The UUID and type are written together, and only for an asset the library has,
                // so a reader never gets the UUID of an asset that could not be found.
                entry.insert(kProxyFigureAssetUUID, assetUUID);
                entry.insert(kProxyFigureAssetType, asset->type());
            }
        }
    }
    return entry;
}

std::optional<TXProxyFigure> TXProxyFigure::proxyFigureWithPropertyList(const QVariant& value,
                                                                       const QString& projectPath,
                                                                       const QString& projectUUID)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap entry = value.toMap();
    const std::optional<QString> figure = canonicalUUID(entry.value(kProxyFigureUUID));
    const std::optional<QString> drawing = canonicalUUID(entry.value(kProxyAssetUUID));
    // Both UUIDs are required because linkURL needs them to point at the figure. Any other bad
    // value only falls back to its default.
    if (!figure || !drawing)
        return std::nullopt;
    TXProxyFigure proxy;
    proxy.m_figureUUID = *figure;
    proxy.m_drawingUUID = *drawing;
    // The path and UUID of the project come from the caller, not from the entry, so an entry
    // cannot claim to belong to another project.
    proxy.m_projectPath = projectPath;
    proxy.m_projectUUID = projectUUID;
    proxy.m_title = textOf(entry.value(kProxyTitle));
    proxy.m_startDate = dateOf(entry.value(kProxyStartDate));
    proxy.m_dueDate = dateOf(entry.value(kProxyDueDate));
    proxy.m_doneDate = dateOf(entry.value(kProxyDoneDate));
    proxy.m_percentComplete = int(integerOf(entry.value(kProxyPercentComplete), 0, kTXMaximumPercentComplete, 0));
    proxy.m_rating = int(integerOf(entry.value(kProxyRating), 0, kTXMaximumRating, 0));
    proxy.m_priority = int(integerOf(entry.value(kProxyPriority), 0, kTXMaximumPriority, 0));
    const QVariant checkmark = entry.value(kProxyCheckmarkVisible);
    // Only a real bool counts; a number 1 reads as false.
    proxy.m_checkmarkVisible = checkmark.typeId() == QMetaType::Bool && checkmark.toBool();
    // Negative values are kept here. The bounds make the cast to int exact: 5000000000 is first
    // brought down to 2147483647.
    proxy.m_checkedValue = int(integerOf(entry.value(kProxyCheckedValue), INT32_MIN, INT32_MAX, 0));
    proxy.m_duration = qint32(integerOf(entry.value(kProxyDuration), 0, INT32_MAX, 0));
    proxy.m_durationUnits =
        int(integerOf(entry.value(kProxyDurationUnits), kTXDurationUnitDay, kTXDurationUnitYear, kTXDurationUnitDay));
    // Unlike the UUIDs above, these are kept as written, without being parsed or brought to upper
    // case.
    proxy.m_tagUUIDs = textsOf(entry.value(kProxyTagUUIDs));
    proxy.m_tagNames = textsOf(entry.value(kProxyTagNames));
    proxy.m_resourceNames = textsOf(entry.value(kProxyResourceNames));
    proxy.m_sectionName = textOf(entry.value(kProxySectionName));
    proxy.m_ideaSpaceName = textOf(entry.value(kProxyIdeaSpaceName));
    // The type is read only along with a usable asset UUID, so a proxy without an asset has no
    // type either.
    if (const std::optional<QString> asset = canonicalUUID(entry.value(kProxyFigureAssetUUID))) {
        proxy.m_assetUUID = *asset;
        proxy.m_assetType = textOf(entry.value(kProxyFigureAssetType));
    }
    return proxy;
}

QUrl TXProxyFigure::linkURL() const
{
    TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(m_drawingUUID, m_figureUUID);
    // An empty path or UUID is left off the target, so the link carries only what is known about
    // the project.
    if (!m_projectPath.isEmpty())
        target.setProjectPath(m_projectPath);
    if (!m_projectUUID.isEmpty())
        target.setProjectUUID(m_projectUUID);
    return target.encodedAsHyperlinkURL();
}

} // namespace tavlocore
