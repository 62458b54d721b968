/*
 * Keeps the project's custom data keys as one ordered list, edits it, and moves it between the
 * project's data file, key files and other projects. Edits and imports build a changed copy of the
 * list and hand it to setCustomDataKeys, the one place that checks for permission, registers undo
 * and reports the change. Adding, updating and importing first go through mergeKeys, which matches
 * keys by UUID. Loading fills the list directly through decodeContents. The order of the list is
 * the order in which keys are listed and searched.
 */
#include "tavlocore/meta/TXCustomDataKeyManager.h"

#include "tavlocore/meta/TXManagerCodec.h"
#include "tavlocore/meta/TXMetaNames.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"
#include "platform/PropertyList.h"

#include <QCborArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavlocore {

using namespace managercodec;

namespace {

const char* const kKeyKeys = "keys";
const char* const kKeyName = "name";
const char* const kKeyPrefix = "prefix";
const char* const kKeySuffix = "suffix";
const char* const kKeyNumberStyle = "numberStyle";
const char* const kKeyGrouping = "groupingSeparator";
const char* const kKeyDecimals = "decimals";
const QChar kMetaSymbol = QLatin1Char('#');

// The key file: a dictionary naming its format, with the keys' property
// lists.
const QString kFileFormatKey = QStringLiteral("Format");
const QString kFileFormatName = QStringLiteral("com.quenfar.tavlo.custom-data-keys");
const QString kFileVersionKey = QStringLiteral("Version");
const QString kFileKeysKey = QStringLiteral("Keys");

TXError importError(const QString& description)
{
    return TXError::make(kTXProjectErrorDomain, kTXProjectErrorDamaged, description);
}

// Callers may pass null when they do not want the reason.
void setError(TXError* error, const TXError& value)
{
    if (error)
        *error = value;
}

} // namespace

std::shared_ptr<TXCustomDataKeyManager> TXCustomDataKeyManager::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXCustomDataKeyManager>(std::move(project));
}

int TXCustomDataKeyManager::indexOfUUID(const QString& uuid) const
{
    // The namespace must be spelled out, because this method's own name hides the helper.
    return managercodec::indexOfUUID(m_keys, &TXCustomDataKey::m_uuid, uuid);
}

// The order is that of the list itself; it is alphabetical only after sortCustomDataKeysByName.
QStringList TXCustomDataKeyManager::sortedCustomDataKeyUUIDs() const
{
    QStringList uuids;
    for (const TXCustomDataKey& key : m_keys)
        uuids.append(key.m_uuid);
    return uuids;
}

std::optional<TXCustomDataKey> TXCustomDataKeyManager::customDataKeyWithUUID(const QString& uuid) const
{
    const int index = indexOfUUID(uuid);
    if (index < 0)
        return std::nullopt;
    // The caller gets a copy; changes to it count only once they are passed to
    // updateCustomDataKey.
    return m_keys.at(index);
}

std::optional<TXCustomDataKey> TXCustomDataKeyManager::customDataKeyWithNameIgnoreSpaces(const QString& name,
                                                                                        bool ignoreSpaces) const
{
    // Both sides are reduced in the same way before comparing. A wanted name that is empty ends
    // the search, so it cannot match keys without a name. If several keys match, the first in the
    // list wins.
    const QString wanted = ignoreSpaces ? metanames::comparableName(name) : name.toCaseFolded();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const TXCustomDataKey& key : m_keys) {
        const QString candidate = ignoreSpaces ? metanames::comparableName(key.m_name) : key.m_name.toCaseFolded();
        if (candidate == wanted)
            return key;
    }
    return std::nullopt;
}

void TXCustomDataKeyManager::setCustomDataKeys(const QList<TXCustomDataKey>& keys)
{
    // An equal list leaves no undo step and no change report. The comparison covers unknown
    // entries too, so a key that differs only in those counts as changed.
    if (keys == m_keys || !canChange())
        return;
    // The old list is captured before it is replaced below. Undoing runs through this same method,
    // so it registers its own reverse step and reports the change as well.
    registerUndo<TXCustomDataKeyManager>(
        [old = m_keys](TXCustomDataKeyManager& manager) { manager.setCustomDataKeys(old); });
    m_keys = keys;
    contentsDidChange();
}

// All keys are merged into a copy that is set once, so a whole import is a single undo step. Each
// key is looked up in the copy as it stands by then, so a UUID that comes twice in `keys` meets
// its own first occurrence.
void TXCustomDataKeyManager::mergeKeys(const QList<TXCustomDataKey>& keys)
{
    QList<TXCustomDataKey> updated = m_keys;
    for (TXCustomDataKey key : keys) {
        if (key.m_uuid.isEmpty())
            key.m_uuid = newUUID();
        if (auto replaced = withEntryUpdated(updated, key, &TXCustomDataKey::m_uuid, &TXCustomDataKey::m_unknownEntries))
            updated = *replaced;
        else
            updated.append(key);
    }
    setCustomDataKeys(updated);
}

TXCustomDataKey TXCustomDataKeyManager::addCustomDataKey(const TXCustomDataKey& key)
{
    TXCustomDataKey added = key;
    // The UUID is given here, although mergeKeys would do it too, because it is needed to find the
    // key again afterwards.
    if (added.m_uuid.isEmpty())
        added.m_uuid = newUUID();
    mergeKeys({added});
    // Returns the key as it stands in the list after merging. If the project did not allow the
    // change, the key is returned without being in the list.
    return customDataKeyWithUUID(added.m_uuid).value_or(added);
}

// The result tells whether the key exists, not whether the list changed: an identical key or a
// project that cannot change also gives true.
bool TXCustomDataKeyManager::updateCustomDataKey(const TXCustomDataKey& key)
{
    if (indexOfUUID(key.m_uuid) < 0)
        return false;
    mergeKeys({key});
    return true;
}

void TXCustomDataKeyManager::removeCustomDataKeyWithUUID(const QString& uuid)
{
    if (const auto updated = withoutEntry(m_keys, &TXCustomDataKey::m_uuid, uuid))
        setCustomDataKeys(*updated);
}

void TXCustomDataKeyManager::sortCustomDataKeysByName()
{
    QList<TXCustomDataKey> updated = m_keys;
    // The stable sort keeps keys with equal names in their present order, so sorting again changes
    // nothing and adds no undo step.
    std::stable_sort(updated.begin(), updated.end(), [](const TXCustomDataKey& a, const TXCustomDataKey& b) {
        return metanames::nameLessThan(a.m_name, b.m_name);
    });
    setCustomDataKeys(updated);
}

QStringList TXCustomDataKeyManager::sortCustomDataKeyUUIDs(const QStringList& uuids) const
{
    QStringList sorted;
    // Walking the own list gives its order and drops unknown UUIDs: with keys A, B, C, the request
    // C, X, A returns A, C.
    for (const TXCustomDataKey& key : m_keys) {
        if (uuids.contains(key.m_uuid))
            sorted.append(key.m_uuid);
    }
    return sorted;
}

// `index` counts positions before the move, so only the keys that stay and stand before it are
// counted. Moving A and C of A, B, C, D to index 3 leaves B, D with insertion 1 and gives B, A, C,
// D. Moved keys keep their list order, whatever the order of `uuids`. A negative index means the
// front, one past the end means the end.
void TXCustomDataKeyManager::moveCustomDataKeyUUIDsToIndex(const QStringList& uuids, int index)
{
    QList<TXCustomDataKey> moved;
    QList<TXCustomDataKey> rest;
    int insertion = 0;
    for (int position = 0; position < m_keys.size(); ++position) {
        const TXCustomDataKey& key = m_keys.at(position);
        if (uuids.contains(key.m_uuid)) {
            moved.append(key);
        } else {
            rest.append(key);
            if (position < index)
                ++insertion;
        }
    }
    if (moved.isEmpty())
        return;
    for (int offset = 0; offset < moved.size(); ++offset)
        rest.insert(insertion + offset, moved.at(offset));
    setCustomDataKeys(rest);
}

bool TXCustomDataKeyManager::importFromURL(const QUrl& url, TXError* error)
{
    const QString path = url.toLocalFile();
    const TXError unreadable =
        importError(platform::localizedString("“%1” is not a file of custom data keys.").arg(QFileInfo(path).fileName()));
    QFile file(path);
    // The size is checked before reading so that a huge file is not loaded; the read below has its
    // own bound in case the file grows in between.
    if (!url.isLocalFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaximumKeyFileSize) {
        setError(error, unreadable);
        return false;
    }
    // Data that is not a dictionary becomes an empty map here and then fails the format check
    // below.
    const QVariantMap plist = platform::propertyListFromData(file.read(kMaximumKeyFileSize + 1)).toMap();
    const QVariant keys = plist.value(kFileKeysKey);
    if (plist.value(kFileFormatKey).toString() != kFileFormatName || keys.typeId() != QMetaType::QVariantList
        || keys.toList().size() > kMaximumKeys) {
        setError(error, unreadable);
        return false;
    }
    QList<TXCustomDataKey> read;
    for (const QVariant& entry : keys.toList()) {
        // A key that does not read is left out; the others still come in.
        if (const std::optional<TXCustomDataKey> key = TXCustomDataKey::customDataKeyWithPropertyListRepresentation(entry))
            read.append(*key);
    }
    // Asked explicitly because setCustomDataKeys gives up silently, and the import would then
    // report success.
    if (!canChange()) {
        setError(error, TXError::make(kTXProjectErrorDomain, kTXProjectErrorReadOnly,
                                      platform::localizedString("The project is read-only.")));
        return false;
    }
    // Known UUIDs are updated and new ones appended. A file in which no single key reads still
    // succeeds and leaves the list as it was.
    mergeKeys(read);
    return true;
}

bool TXCustomDataKeyManager::importFromProjectAtURL(const QUrl& url, TXError* error)
{
    const QString path = url.toLocalFile();
    TXError storeError;
    std::unique_ptr<TXPackageStore> store =
        url.isLocalFile() ? TXPackageStore::open(path, QString(), true, &storeError) : nullptr;
    if (!store) {
        // A URL that is not local never reaches the store and leaves no error of its own, so the
        // general text stands in.
        setError(error, storeError.isError() ? storeError
                                             : importError(platform::localizedString("The project cannot be read.")));
        return false;
    }
    // A temporary manager without a project serves as the decoder, so the other project's keys
    // pass the same checks as our own when loading.
    TXCustomDataKeyManager other{std::weak_ptr<TXProject>()};
    // A project without this data file simply has no keys to offer; that is not an error.
    if (store->hasFile(other.dataFileName())) {
        const std::optional<QByteArray> bytes = store->readFile(other.dataFileName(), &storeError);
        if (!bytes) {
            setError(error, storeError);
            return false;
        }
        if (!other.decodeDataFile(*bytes, error))
            return false;
    }
    if (!canChange()) {
        setError(error, TXError::make(kTXProjectErrorDomain, kTXProjectErrorReadOnly,
                                      platform::localizedString("The project is read-only.")));
        return false;
    }
    mergeKeys(other.m_keys);
    return true;
}

bool TXCustomDataKeyManager::exportToURL(const QUrl& url, TXError* error) const
{
    QVariantList keys;
    for (const TXCustomDataKey& key : m_keys)
        keys.append(key.propertyListRepresentation());
    const QVariantMap plist{{kFileFormatKey, kFileFormatName}, {kFileVersionKey, qint64(1)}, {kFileKeysKey, keys}};
    QString writeError;
    if (!url.isLocalFile() || !platform::writePropertyListFile(url.toLocalFile(), plist, &writeError)) {
        setError(error, TXError::make(kTXProjectErrorDomain, kTXProjectErrorCannotCreate,
                                      platform::localizedString("The custom data keys cannot be written: %1")
                                          .arg(writeError)));
        return false;
    }
    return true;
}

QStringList TXCustomDataKeyManager::customDataKeyNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(
    const QString& substring, bool prefixed, bool spacesRemoved, bool lowercased) const
{
    const TXMetaNameForm form{kMetaSymbol, prefixed, spacesRemoved, lowercased};
    QStringList names;
    for (const TXCustomDataKey& key : m_keys) {
        // Keys with blank names are left out, as there would be nothing to write for them.
        if (!key.m_name.trimmed().isEmpty() && metanames::nameContainsSubstring(key.m_name, substring))
            names.append(metanames::writtenForm(key.m_name, form));
    }
    // Done after the names are written out, since different names can take the same form once
    // spaces and case are dropped, such as “Unit Price” and “unitprice”.
    names.removeDuplicates();
    return names;
}

// Values at their default are left out, and decodeContents puts the same defaults back. A changed
// default would alter the meaning of saved files.
QCborMap TXCustomDataKeyManager::encodeContents() const
{
    return encodeEntries(m_keys, kKeyKeys, [](const TXCustomDataKey& key) {
        QCborMap entry;
        entry.insert(QLatin1String(kKeyUUID), key.m_uuid);
        entry.insert(QLatin1String(kKeyName), key.m_name);
        if (!key.m_prefix.isEmpty())
            entry.insert(QLatin1String(kKeyPrefix), key.m_prefix);
        if (!key.m_suffix.isEmpty())
            entry.insert(QLatin1String(kKeySuffix), key.m_suffix);
        if (key.m_numberStyle != TXCustomDataKey::kNumberStyleText)
            entry.insert(QLatin1String(kKeyNumberStyle), key.m_numberStyle);
        if (key.m_usesGroupingSeparator)
            entry.insert(QLatin1String(kKeyGrouping), true);
        if (key.m_maxNumberOfDecimals != TXCustomDataKey::kFreeNumberOfDecimals)
            entry.insert(QLatin1String(kKeyDecimals), key.m_maxNumberOfDecimals);
        // Entries this code does not know are written back, so saving does not lose them.
        addEntries(entry, key.m_unknownEntries);
        return entry;
    });
}

std::vector<const char*> TXCustomDataKeyManager::contentKeys() const
{
    return {kKeyKeys};
}

bool TXCustomDataKeyManager::decodeContents(const QCborMap& body)
{
    return decodeEntries(
        body, kKeyKeys, kMaximumKeys, &TXCustomDataKey::m_uuid,
        [](const QCborMap& entry, const QString& uuid) -> std::optional<TXCustomDataKey> {
            TXCustomDataKey key;
            key.m_uuid = uuid;
            // An unreadable name or affix becomes empty and the key is kept, whereas the property
            // list reader refuses such a key.
            key.m_name = readText(entry.value(QLatin1String(kKeyName))).value_or(QString());
            key.m_prefix = readText(entry.value(QLatin1String(kKeyPrefix))).value_or(QString());
            key.m_suffix = readText(entry.value(QLatin1String(kKeySuffix))).value_or(QString());
            const QCborValue style = entry.value(QLatin1String(kKeyNumberStyle));
            // Bounded before the cast to int: 4294967297 would wrap to style 1, but becomes 100,
            // which the setter turns into text. -1 ends as text in the same way.
            key.setNumberStyle(style.isInteger() ? int(qBound(qint64(-1), style.toInteger(), qint64(100))) : 0);
            key.m_usesGroupingSeparator = entry.value(QLatin1String(kKeyGrouping)).toBool(false);
            const QCborValue decimals = entry.value(QLatin1String(kKeyDecimals));
            key.setMaxNumberOfDecimals(decimals.isInteger() ? decimals.toInteger()
                                                            : TXCustomDataKey::kFreeNumberOfDecimals);
            // A field that is read above must be named here as well; otherwise it would also be
            // kept as unknown and added again over the current value when saving.
            key.m_unknownEntries = unknownEntries(
                entry, {kKeyUUID, kKeyName, kKeyPrefix, kKeySuffix, kKeyNumberStyle, kKeyGrouping, kKeyDecimals});
            return key;
        },
        m_keys);
}

QString TXCustomDataKeyManager::damagedDescription() const
{
    return platform::localizedString("The custom data keys of the project are damaged and were left out.");
}

} // namespace tavlocore
