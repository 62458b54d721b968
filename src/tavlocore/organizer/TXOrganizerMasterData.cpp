/*
 * Holds three tables, for the masters and principal figures each drawing depends on, the last
 * broadcast of a master and the default of a section, and turns them into CBOR and back. The
 * setters compare first and go through didChange only when a table really differs, which marks the
 * data dirty and tells the change handler. Decoding replaces everything without calling that
 * handler, and a refused file leaves the tables empty. The complete flag is separate from the
 * dirty one: a full replacement of the dependencies or a successful decode sets it, and a refusal
 * clears it.
 */
#include "tavlocore/organizer/TXOrganizerMasterData.h"

#include "tavlocore/package/TXPackageFormat.h"

#include "platform/Localization.h"

#include <QCborArray>
#include <QCborValue>

#include <algorithm>

namespace tavlocore {

namespace {

// Written into each file and compared on reading, so changing this text makes existing files
// unreadable.
const QString kFormat = QStringLiteral("com.quenfar.tavlo.masters");
const QString kKeyFormat = QStringLiteral("format");
const QString kKeyVersion = QStringLiteral("version");
const QString kKeyReaderVersion = QStringLiteral("readerVersion");
const QString kKeyDependents = QStringLiteral("dependents");
const QString kKeyBroadcasts = QStringLiteral("broadcasts");
const QString kKeySectionDefaults = QStringLiteral("sectionDefaults");
// The standard CBOR tag that marks data as CBOR without altering the value inside.
constexpr quint64 kSelfDescribeTag = 55799;

// A key newly written by encodeDataFile belongs here too, or decoding would also keep its old
// value among the unknown ones.
bool isKnownKey(const QString& key)
{
    return key == kKeyFormat || key == kKeyVersion || key == kKeyReaderVersion || key == kKeyDependents
        || key == kKeyBroadcasts || key == kKeySectionDefaults;
}

// QSet has no fixed order; sorting lets equal sets give equal output.
QCborArray sortedArray(const QSet<QString>& values)
{
    QStringList sorted = values.values();
    sorted.sort();
    QCborArray array;
    for (const QString& value : sorted)
        array.append(value);
    return array;
}

template <typename Value>
QStringList sortedKeys(const QHash<QString, Value>& hash)
{
    QStringList keys = hash.keys();
    keys.sort();
    return keys;
}

// Strings only; anything else in the array is left out.
QSet<QString> stringSet(const QCborValue& value)
{
    QSet<QString> strings;
    for (const QCborValue& item : value.toArray()) {
        if (item.isString() && !item.toString().isEmpty())
            strings.insert(item.toString());
    }
    return strings;
}

TXError damaged(const QString& reason)
{
    return TXError::make(kTXPackageErrorDomain, kTXPackageErrorFileDamaged,
                         platform::localizedString("The masters of the project could not be read: %1").arg(reason));
}

} // namespace

// The flag is set before the handler runs, so a handler that looks at it already finds the data
// dirty.
void TXOrganizerMasterData::didChange()
{
    m_dirty = true;
    if (m_changeHandler)
        m_changeHandler();
}

// Leaves the dirty and complete flags alone and calls no handler; the caller has to settle those.
void TXOrganizerMasterData::clear()
{
    m_dependencies.clear();
    m_broadcasts.clear();
    m_sectionDefaults.clear();
    m_unknown = QCborMap();
}

// The table counts as complete even when nothing differs, so a full pass that confirms the present
// content sets the flag without making the data dirty.
void TXOrganizerMasterData::replaceDependencies(const QHash<QString, TXDrawingDependencies>& dependencies)
{
    m_complete = true;
    if (dependencies == m_dependencies)
        return;
    m_dependencies = dependencies;
    didChange();
}

// Empty dependencies remove the drawing's entry, so a drawing that depends on nothing is simply
// absent. Clearing an absent drawing is no change and reaches no handler.
void TXOrganizerMasterData::setDependenciesOfDrawing(const QString& assetUUID,
                                                      const TXDrawingDependencies& dependencies)
{
    if (assetUUID.isEmpty())
        return;
    const auto found = m_dependencies.constFind(assetUUID);
    if (dependencies.isEmpty()) {
        if (found == m_dependencies.cend())
            return;
        m_dependencies.remove(assetUUID);
    } else {
        if (found != m_dependencies.cend() && *found == dependencies)
            return;
        m_dependencies.insert(assetUUID, dependencies);
    }
    didChange();
}

// The table is keyed by drawing, so this looks through all of it; the result is sorted because the
// hash order is not fixed.
QStringList TXOrganizerMasterData::drawingsDependingOnMaster(const QString& masterAssetUUID) const
{
    QStringList drawings;
    for (auto it = m_dependencies.cbegin(); it != m_dependencies.cend(); ++it) {
        if (it->masterAssetUUIDs.contains(masterAssetUUID))
            drawings.append(it.key());
    }
    drawings.sort();
    return drawings;
}

QStringList TXOrganizerMasterData::drawingsWithInstancesOfPrincipal(const QString& figureUUID) const
{
    QStringList drawings;
    for (auto it = m_dependencies.cbegin(); it != m_dependencies.cend(); ++it) {
        if (it->principalFigureUUIDs.contains(figureUUID))
            drawings.append(it.key());
    }
    drawings.sort();
    return drawings;
}

bool TXOrganizerMasterData::isPrincipalOfSomeInstance(const QString& figureUUID) const
{
    return std::any_of(m_dependencies.cbegin(), m_dependencies.cend(), [&](const TXDrawingDependencies& entry) {
        return entry.principalFigureUUIDs.contains(figureUUID);
    });
}

// A master with no recorded broadcast gives an invalid date.
QDateTime TXOrganizerMasterData::lastBroadcastOfMaster(const QString& masterAssetUUID) const
{
    return m_broadcasts.value(masterAssetUUID);
}

void TXOrganizerMasterData::setLastBroadcastOfMaster(const QString& masterAssetUUID, const QDateTime& date)
{
    // QDateTime compares moments, not zones: 12:00 at UTC+2 equals a stored 10:00 UTC and changes
    // nothing.
    if (masterAssetUUID.isEmpty() || !date.isValid() || m_broadcasts.value(masterAssetUUID) == date)
        return;
    m_broadcasts.insert(masterAssetUUID, date.toUTC());
    didChange();
}

std::optional<TXSectionDefault> TXOrganizerMasterData::sectionDefault(const QString& sectionUUID) const
{
    const auto found = m_sectionDefaults.constFind(sectionUUID);
    if (found == m_sectionDefaults.cend())
        return std::nullopt;
    return *found;
}

// A value with an empty uuid removes the section's default; removing one that is not there is no
// change.
void TXOrganizerMasterData::setSectionDefault(const QString& sectionUUID, const TXSectionDefault& value)
{
    if (sectionUUID.isEmpty())
        return;
    if (value.uuid.isEmpty()) {
        if (m_sectionDefaults.remove(sectionUUID) == 0)
            return;
    } else {
        // For a missing section value() returns a default-built object, so contains() confirms
        // that the equal value is really stored.
        if (m_sectionDefaults.value(sectionUUID) == value && m_sectionDefaults.contains(sectionUUID))
            return;
        m_sectionDefaults.insert(sectionUUID, value);
    }
    didChange();
}

// Does not touch the dirty flag; resetting it after a save is up to the caller.
QByteArray TXOrganizerMasterData::encodeDataFile() const
{
    QCborMap dependents;
    for (const QString& uuid : sortedKeys(m_dependencies)) {
        const TXDrawingDependencies& entry = m_dependencies.value(uuid);
        // The order matters, as decodeDataFile reads masters from position 0 and principal figures
        // from position 1.
        dependents.insert(uuid, QCborArray{sortedArray(entry.masterAssetUUIDs), sortedArray(entry.principalFigureUUIDs)});
    }
    QCborMap broadcasts;
    for (const QString& uuid : sortedKeys(m_broadcasts))
        broadcasts.insert(uuid, m_broadcasts.value(uuid).toMSecsSinceEpoch());
    QCborMap defaults;
    for (const QString& uuid : sortedKeys(m_sectionDefaults)) {
        const TXSectionDefault& value = m_sectionDefaults.value(uuid);
        defaults.insert(uuid, QCborArray{value.uuid, value.isTemplate});
    }
    // Starting from the unknown keys carries them through a load and save; the known keys are put
    // in afterwards.
    QCborMap top = m_unknown;
    top.insert(kKeyFormat, kFormat);
    top.insert(kKeyVersion, kFormatVersion);
    top.insert(kKeyReaderVersion, kMinimumReaderVersion);
    top.insert(kKeyDependents, dependents);
    top.insert(kKeyBroadcasts, broadcasts);
    top.insert(kKeySectionDefaults, defaults);
    return QCborValue(QCborTag(kSelfDescribeTag), top).toCbor();
}

// Old content is dropped before the data is looked at, so a failed read does not bring it back.
// Problems with the file as a whole refuse it, while a malformed single entry is skipped and the
// rest is kept.
bool TXOrganizerMasterData::decodeDataFile(const QByteArray& data, TXError* error)
{
    clear();
    m_dirty = false;
    const auto refuse = [&](const QString& reason) {
        clear();
        // What the drawings depend on is found again from them.
        m_complete = false;
        if (error)
            *error = damaged(reason);
        return false;
    };
    // Checked before parsing, so an oversized file costs no parsing work.
    if (data.size() > kMaximumFileSize)
        return refuse(platform::localizedString("the file is too large."));
    QCborParserError parseError;
    QCborValue value = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError)
        return refuse(parseError.errorString());
    // The tag is optional: data without it is read the same way.
    if (value.isTag() && value.tag() == QCborTag(kSelfDescribeTag))
        value = value.taggedValue();
    if (!value.isMap())
        return refuse(platform::localizedString("it is not a dictionary."));
    const QCborMap top = value.toMap();
    if (top.value(kKeyFormat).toString() != kFormat)
        return refuse(platform::localizedString("it is of another format."));
    // The reader version decides, not the version: a file with a higher version is still read if
    // its reader version is at most kFormatVersion. A missing reader version counts as 1.
    if (top.value(kKeyReaderVersion).toInteger(1) > kFormatVersion)
        return refuse(platform::localizedString("it was saved by a newer version of Tavlo."));

    for (auto it = top.constBegin(); it != top.constEnd(); ++it) {
        if (it.key().isString() && !isKnownKey(it.key().toString()))
            m_unknown.insert(it.key(), it.value());
    }
    // A missing key or one of another type gives an empty map here, and so an empty table, not a
    // refusal.
    const QCborMap dependents = top.value(kKeyDependents).toMap();
    for (auto it = dependents.constBegin(); it != dependents.constEnd(); ++it) {
        const QCborArray pair = it.value().toArray();
        if (!it.key().isString() || pair.size() != 2)
            continue;
        TXDrawingDependencies entry{stringSet(pair.at(0)), stringSet(pair.at(1))};
        // Keeps the rule of setDependenciesOfDrawing that empty dependencies have no entry.
        if (!entry.isEmpty())
            m_dependencies.insert(it.key().toString(), entry);
    }
    const QCborMap broadcasts = top.value(kKeyBroadcasts).toMap();
    for (auto it = broadcasts.constBegin(); it != broadcasts.constEnd(); ++it) {
        if (!it.key().isString() || !it.value().isInteger())
            continue;
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(it.value().toInteger(), Qt::UTC);
        if (date.isValid())
            m_broadcasts.insert(it.key().toString(), date);
    }
    const QCborMap defaults = top.value(kKeySectionDefaults).toMap();
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
        const QCborArray pair = it.value().toArray();
        // Requires a non-empty uuid, since an empty one means removal in setSectionDefault, and a
        // real boolean beside it.
        if (!it.key().isString() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isBool()
            || pair.at(0).toString().isEmpty())
            continue;
        m_sectionDefaults.insert(it.key().toString(), TXSectionDefault{pair.at(0).toString(), pair.at(1).toBool()});
    }
    m_complete = true;
    return true;
}

} // namespace tavlocore
