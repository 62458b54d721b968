/*
 * Turns the package's table of contents between property-list bytes and a TXPackageManifest, and
 * builds the text its MAC covers. Reading goes in two steps: parseManifest takes the header fields
 * and either the page records or a whole version 100 file list, then parseManifestPage adds the
 * entries of one page at a time. Both routes pass through addEntry, which files an entry as usable
 * or sets it aside with its raw record, so one bad entry does not spoil the rest. Writing merges
 * those raw records back in. manifestPageOfName ties everything together: table lookups, page
 * checks and page contents rely on it giving the same answer for the same name.
 */
#include "tavlocore/package/TXPackageManifest.h"

#include "tavlocore/package/TXPackageErrors.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/package/TXPackageNames.h"

#include "platform/Localization.h"
#include "platform/PropertyList.h"

#include <QVariant>

#include <algorithm>
#include <limits>
#include <vector>

namespace tavlocore {

namespace {

// This identifier and the key names below are stored in packages, so changing a spelling makes
// existing packages unreadable. Presence of "Pages" also decides which of the two forms a manifest
// is read as.
const QString kFormatIdentifier = QStringLiteral("com.quenfar.tavlo.package");
const QString kKeyFormat = QStringLiteral("Format");
const QString kKeyFormatVersion = QStringLiteral("FormatVersion");
const QString kKeyLastEdited = QStringLiteral("LastEditedMajorVersion");
const QString kKeyGeneration = QStringLiteral("Generation");
const QString kKeyExternalLibrary = QStringLiteral("ExternalLibrary");
const QString kKeyEncryption = QStringLiteral("Encryption");
const QString kKeyMethod = QStringLiteral("Method");
const QString kKeySalt = QStringLiteral("Salt");
const QString kKeyOpsLimit = QStringLiteral("OpsLimit");
const QString kKeyMemLimit = QStringLiteral("MemLimit");
const QString kKeyVerifier = QStringLiteral("Verifier");
const QString kKeyMac = QStringLiteral("MAC");
const QString kKeyFiles = QStringLiteral("Files");
const QString kKeyPath = QStringLiteral("Path");
const QString kKeySize = QStringLiteral("Size");
const QString kKeyChecksum = QStringLiteral("Checksum");
const QString kKeyPages = QStringLiteral("Pages");
// Lengths in raw bytes; a verifier or MAC of another length is refused before it is used.
constexpr qsizetype kVerifierBytes = 32;
constexpr qsizetype kMacBytes = 32;
constexpr platform::PropertyListFormat kPageFormat = platform::PropertyListFormat::XML;

// Takes integral variants and nothing else, so a number written as text or as a real is refused
// instead of being converted.
std::optional<qint64> integerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // An unsigned value above the signed maximum would turn negative in the conversion, so it
        // is refused here.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

// An integer from `minimum` up to the largest int; the range is checked before the cast, so
// nothing is cut off.
std::optional<int> smallInteger(const QVariant& value, qint64 minimum)
{
    const std::optional<qint64> number = integerValue(value);
    if (!number || *number < minimum || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

// 64 digits are the 32 bytes of the checksum in hex. Upper-case digits are refused, so a checksum
// has a single spelling and can be compared as text.
bool isChecksumText(const QString& text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

// Chooses between two error codes for a name that is already refused; it does not decide the
// refusal. "a/../b" has a component ".." and counts as an escape, while "a..b" does not.
bool looksLikeEscape(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) || name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// One entry of "Files"; answers the refusal when it cannot be used.
std::optional<TXError> readRecord(const QString& logical, const QVariant& value, TXPackageEntry* entry);

// Checks the name before the record. Page names skip this step and go straight to readRecord,
// because the pages' folder is closed to stored files.
std::optional<TXError> readEntry(const QString& logical, const QVariant& value, TXPackageEntry* entry)
{
    if (!packagenames::isValidLogicalName(logical)) {
        return looksLikeEscape(logical) ? packageError(kTXPackageErrorUnsafePath, logical)
                                        : packageError(kTXPackageErrorInvalidName, logical);
    }
    return readRecord(logical, value, entry);
}

// Path, size and checksum of a file named `logical` (a page's name too).
std::optional<TXError> readRecord(const QString& logical, const QVariant& value, TXPackageEntry* entry)
{
    // An empty answer means success. After a refusal `entry` may be half filled, so callers drop
    // it.
    const TXError damaged = packageError(kTXPackageErrorFileDamaged, logical,
                                         platform::localizedString("its entry in the table of contents is damaged"));
    if (value.typeId() != QMetaType::QVariantMap)
        return damaged;
    const QVariantMap record = value.toMap();
    const QVariant path = record.value(kKeyPath);
    if (path.typeId() != QMetaType::QString)
        return damaged;
    entry->path = path.toString();
    // The generation is taken from the physical name, which must be built from `logical`. A record
    // whose path belongs to some other name is thus refused as unsafe, even if that file exists.
    const std::optional<qint64> generation = packagenames::generationOfPhysicalName(logical, entry->path);
    if (!generation)
        return packageError(kTXPackageErrorUnsafePath, entry->path);
    entry->generation = *generation;
    const std::optional<qint64> size = integerValue(record.value(kKeySize));
    const QVariant sum = record.value(kKeyChecksum);
    // Zero is a valid size, for an empty file.
    if (!size || *size < 0 || sum.typeId() != QMetaType::QString || !isChecksumText(sum.toString()))
        return damaged;
    entry->size = *size;
    entry->checksum = sum.toString();
    return std::nullopt;
}

// Unlike a bad file entry, a bad encryption record refuses the whole manifest: without these
// values no key can be derived.
std::optional<TXPackageEncryption> readEncryption(const QVariant& value, const QString& packageName, TXError* error)
{
    // toMap() gives an empty map for any other type, so the lookups below do no harm before the
    // type is tested in the combined condition.
    const QVariantMap record = value.toMap();
    TXPackageEncryption encryption;
    const std::optional<qint64> ops = integerValue(record.value(kKeyOpsLimit));
    const std::optional<qint64> mem = integerValue(record.value(kKeyMemLimit));
    const QVariant salt = record.value(kKeySalt);
    const QVariant verifier = record.value(kKeyVerifier);
    if (value.typeId() != QMetaType::QVariantMap || record.value(kKeyMethod).toString() != packagecrypto::kEncryptionMethod
        || !ops || !mem || salt.typeId() != QMetaType::QByteArray || verifier.typeId() != QMetaType::QByteArray
        || verifier.toByteArray().size() != kVerifierBytes) {
        setError(error, packageError(kTXPackageErrorUnsupportedEncryption, packageName));
        return std::nullopt;
    }
    encryption.derivation.salt = salt.toByteArray();
    encryption.derivation.opsLimit = *ops;
    encryption.derivation.memLimit = *mem;
    encryption.verifier = verifier.toByteArray();
    // The checks above cover type and verifier length; whether the salt and the two limits can be
    // used is left to isSupported.
    if (!packagecrypto::isSupported(encryption.derivation)) {
        setError(error, packageError(kTXPackageErrorUnsupportedEncryption, packageName));
        return std::nullopt;
    }
    return encryption;
}

// Adds one entry read from page `page` (or from a one-file manifest).
void addEntry(const QString& logical, const QVariant& value, int page, TXPackageManifest* manifest)
{
    // Reads into a local entry first, so the table receives complete entries and a refused one
    // leaves no trace in it.
    TXPackageEntry entry;
    std::optional<TXError> refusal = readEntry(logical, value, &entry);
    // Lookups go by the name's own page; an entry elsewhere would be a
    // second, hidden one.
    if (!refusal && manifestPageOfName(logical) != page)
        refusal = packageError(kTXPackageErrorFileDamaged, logical,
                               platform::localizedString("its entry in the table of contents is damaged"));
    if (refusal) {
        // The error goes under the name for reporting, the raw record under the page it was read
        // from. serializeManifestPage needs the second to write the record back where it was.
        manifest->refused.insert(logical, *refusal);
        manifest->refusedRecords[page].insert(logical, value);
        return;
    }
    // Keeps the manifest's generation at or above that of its accepted entries: with 5 in the
    // manifest and an entry at 9, it becomes 9.
    manifest->generation = std::max(manifest->generation, entry.generation);
    manifest->files.insert(logical, entry);
}

// Parses a page key and insists on its one canonical spelling.
std::optional<int> pageOfKey(const QString& key)
{
    bool ok = false;
    const int page = key.toInt(&ok, 16);
    // toInt also accepts "3F" or "03f" for page 63. Comparing with manifestPageKey refuses these,
    // since two spellings could otherwise claim the same page and one would silently replace the
    // other.
    if (!ok || page < 0 || page >= kTXPackageManifestPageCount || key != manifestPageKey(page))
        return std::nullopt;
    return page;
}

// The generation is not written as a field; readRecord recovers it from the path.
QVariantMap entryRecord(const TXPackageEntry& entry)
{
    return QVariantMap{
        {kKeyPath, entry.path},
        {kKeySize, entry.size},
        {kKeyChecksum, entry.checksum},
    };
}

// Gives "5:a.png" for "a.png". The count is in bytes, and it lets a name hold spaces or line
// breaks without being mistaken for the fields around it in the canonical text.
QByteArray lengthPrefixed(const QByteArray& text)
{
    return QByteArray::number(text.size()) + ':' + text;
}

} // namespace

// Damage to the header fields refuses the manifest; damage to a single page or file record is
// noted in the result and reading goes on. The encryption and MAC are checked for form here, while
// comparing the MAC is up to the caller, as no key is at hand.
std::optional<TXPackageManifest> parseManifest(const QByteArray& data, const QString& packageName, TXError* error)
{
    auto damaged = [&](const QString& reason) {
        setError(error, packageError(kTXPackageErrorManifestDamaged, packageName, reason));
        return std::nullopt;
    };
    QString parseError;
    const QVariant root = platform::propertyListFromData(data, &parseError);
    if (!root.isValid())
        return damaged(parseError.isEmpty() ? platform::localizedString("unreadable property list") : parseError);
    if (root.typeId() != QMetaType::QVariantMap)
        return damaged(platform::localizedString("not a dictionary"));
    const QVariantMap map = root.toMap();
    if (map.value(kKeyFormat).toString() != kFormatIdentifier)
        return damaged(platform::localizedString("not a Tavlo package"));

    TXPackageManifest manifest;
    // The versions are read before anything else so that a package from a newer format can still
    // be reported as such.
    const std::optional<int> formatVersion = smallInteger(map.value(kKeyFormatVersion), 1);
    const std::optional<int> lastEdited = smallInteger(map.value(kKeyLastEdited), 0);
    if (!formatVersion || !lastEdited)
        return damaged(platform::localizedString("no version information"));
    manifest.formatVersion = *formatVersion;
    manifest.lastEditedMajorVersion = *lastEdited;
    // A newer format may lay out the rest differently; its versions are all
    // an older reader can rely on.
    if (manifest.formatVersion > kTXProjectFormatVersionCurrent)
        return manifest;

    // Zero is allowed; pages and entries read later can raise the value but not lower it.
    const std::optional<qint64> generation = integerValue(map.value(kKeyGeneration));
    if (!generation || *generation < 0)
        return damaged(platform::localizedString("no generation"));
    manifest.generation = *generation;
    // A missing setting means an internal library, but one of the wrong type is damage.
    const QVariant external = map.value(kKeyExternalLibrary, false);
    if (external.typeId() != QMetaType::Bool)
        return damaged(platform::localizedString("bad library setting"));
    manifest.externalLibrary = external.toBool();

    if (map.contains(kKeyEncryption)) {
        // readEncryption has already set the error, so the failure is passed on as it is.
        manifest.encryption = readEncryption(map.value(kKeyEncryption), packageName, error);
        if (!manifest.encryption)
            return std::nullopt;
        const QVariant mac = map.value(kKeyMac);
        if (mac.typeId() != QMetaType::QByteArray || mac.toByteArray().size() != kMacBytes)
            return damaged(platform::localizedString("no authentication code"));
        manifest.mac = mac.toByteArray();
    }

    // The form goes by what the manifest holds: version 100 writers knew no
    // pages, and every later writer uses them.
    manifest.paged = map.contains(kKeyPages);
    if (manifest.paged) {
        const QVariant pages = map.value(kKeyPages);
        if (pages.typeId() != QMetaType::QVariantMap)
            return damaged(platform::localizedString("no page list"));
        const QVariantMap pageMap = pages.toMap();
        // A page that cannot be used costs its own files and no more, so the loop carries on after
        // recording it.
        for (auto it = pageMap.cbegin(); it != pageMap.cend(); ++it) {
            const std::optional<int> page = pageOfKey(it.key());
            TXPackageEntry entry;
            // The key is tested first because *page is read by the second condition. readRecord
            // answers an error on failure, so a value here means refusal.
            if (!page || readRecord(manifestPageName(*page), it.value(), &entry)) {
                // Both maps go by the raw key text, since a key that failed to parse has no page
                // number. serializeManifest puts the kept record back under the same key.
                manifest.damagedPages.insert(it.key(), damagedManifestPageError(it.key()));
                manifest.refusedPageRecords.insert(it.key(), it.value());
                continue;
            }
            manifest.generation = std::max(manifest.generation, entry.generation);
            manifest.pages.insert(*page, entry);
        }
        // The file table is still empty at this point; the caller reads each page's file and hands
        // its bytes to parseManifestPage.
        return manifest;
    }

    const QVariant files = map.value(kKeyFiles);
    if (files.typeId() != QMetaType::QVariantMap)
        return damaged(platform::localizedString("no file list"));
    const QVariantMap fileMap = files.toMap();
    // The page is worked out from the name itself, so addEntry's check for a misplaced entry
    // cannot fail here. It still matters, because a refused record is kept by page and goes out
    // with that page when the manifest is next written in the paged form.
    for (auto it = fileMap.cbegin(); it != fileMap.cend(); ++it)
        addEntry(it.key(), it.value(), manifestPageOfName(it.key()), &manifest);
    return manifest;
}

// True means the data had the shape of a page, not that its entries were all good: refused ones
// end up in the manifest's refused maps.
bool parseManifestPage(const QByteArray& data, int page, TXPackageManifest* manifest)
{
    const QVariant root = platform::propertyListFromData(data);
    const QVariant files = root.toMap().value(kKeyFiles);
    // Tested before the first entry is added, so a false answer leaves the manifest unchanged.
    if (root.typeId() != QMetaType::QVariantMap || files.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap fileMap = files.toMap();
    for (auto it = fileMap.cbegin(); it != fileMap.cend(); ++it)
        addEntry(it.key(), it.value(), page, manifest);
    return true;
}

// The result is part of the stored format. If it changed for a name, addEntry would refuse that
// name's entry as lying in the wrong page. Encoding the UTF-8 bytes on the fly spares a temporary
// array for each lookup. The name "a" hashes to 0xe40c292c, and folding e4, 0c, 29 and 2c together
// by XOR gives page 0xed.
int manifestPageOfName(QStringView logicalName)
{
    quint32 hash = 2166136261u;
    const auto add = [&hash](char32_t byte) {
        // XOR comes before the multiplication, as FNV-1a requires; the product wraps at 32 bits,
        // which is well defined for an unsigned type.
        hash ^= quint32(byte);
        hash *= 16777619u;
    };
    for (qsizetype i = 0; i < logicalName.size(); ++i) {
        char32_t code = logicalName.at(i).unicode();
        // A valid pair is joined into one code point and ++i steps over its second half. Hashing
        // the halves apart would give other bytes than the UTF-8 form has.
        if (QChar::isSurrogate(code)) {
            const bool pair = QChar::isHighSurrogate(code) && i + 1 < logicalName.size()
                && logicalName.at(i + 1).isLowSurrogate();
            // A lone surrogate becomes U+FFFD, as in every UTF-8 conversion here.
            code = pair ? QChar::surrogateToUcs4(char16_t(code), logicalName.at(++i).unicode()) : char32_t(0xfffd);
        }
        if (code < 0x80) {
            add(code);
        } else if (code < 0x800) {
            // Two bytes: U+00E9 becomes c3 a9.
            add(0xc0 | (code >> 6));
            add(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            add(0xe0 | (code >> 12));
            add(0x80 | ((code >> 6) & 0x3f));
            add(0x80 | (code & 0x3f));
        } else {
            add(0xf0 | (code >> 18));
            add(0x80 | ((code >> 12) & 0x3f));
            add(0x80 | ((code >> 6) & 0x3f));
            add(0x80 | (code & 0x3f));
        }
    }
    // The multiplication carries only upwards: fold the high bytes in.
    return int((hash ^ (hash >> 8) ^ (hash >> 16) ^ (hash >> 24)) & 0xff);
}

// Two lower-case hex digits with a leading zero: page 10 is "0a". pageOfKey accepts exactly this
// spelling.
QString manifestPageKey(int page)
{
    return QStringLiteral("%1").arg(page, 2, 16, QLatin1Char('0'));
}

// Takes the key as text rather than a number, because the key itself may be what is unusable.
TXError damagedManifestPageError(const QString& pageKey)
{
    return packageError(kTXPackageErrorFileDamaged,
                        kTXPackageManifestPagesFolderName + QLatin1Char('/') + pageKey + QStringLiteral(".plist"),
                        platform::localizedString("a page of the table of contents; the files it lists cannot be read"));
}

QString manifestPageName(int page)
{
    return kTXPackageManifestPagesFolderName + QLatin1Char('/') + manifestPageKey(page) + QStringLiteral(".plist");
}

// The pointer leads into the table, so it must not be kept across an insert or remove. Null means
// the name is not stored.
const TXPackageEntry* TXPackageFileTable::find(const QString& logicalName) const
{
    const QMap<QString, TXPackageEntry>& entries = m_pages[size_t(manifestPageOfName(logicalName))];
    const auto it = entries.constFind(logicalName);
    return it == entries.cend() ? nullptr : &it.value();
}

void TXPackageFileTable::insert(const QString& logicalName, const TXPackageEntry& entry)
{
    QMap<QString, TXPackageEntry>& entries = m_pages[size_t(manifestPageOfName(logicalName))];
    // Inserting may add a name or replace its entry; the difference in size counts one for the
    // first and nothing for the second.
    const qsizetype before = entries.size();
    entries.insert(logicalName, entry);
    m_size += entries.size() - before;
}

bool TXPackageFileTable::remove(const QString& logicalName)
{
    QMap<QString, TXPackageEntry>& entries = m_pages[size_t(manifestPageOfName(logicalName))];
    // Asking first keeps m_size right and leaves a page shared with a copy of the table undetached
    // when there is nothing to remove.
    if (!entries.contains(logicalName))
        return false;
    entries.remove(logicalName);
    --m_size;
    return true;
}

QStringList TXPackageFileTable::names(const QString& prefix) const
{
    QStringList names;
    // The hash scatters names with a common prefix, so every page is searched. Within a page they
    // lie side by side in key order, so the walk starts at the lower bound and ends at the first
    // name that does not match. An empty prefix lists everything.
    for (const QMap<QString, TXPackageEntry>& page : m_pages) {
        for (auto it = page.lowerBound(prefix); it != page.cend() && it.key().startsWith(prefix); ++it)
            names << it.key();
    }
    // Pages follow the hash, not the alphabet, so the joined list needs its own sort.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes the page records as they stand in `pages`, so these must already describe the page files
// that belong to this save.
QByteArray serializeManifest(const TXPackageManifest& manifest)
{
    // Refused records go in first, so a usable record for the same key replaces the refused one.
    QVariantMap pages = manifest.refusedPageRecords;
    for (auto it = manifest.pages.cbegin(); it != manifest.pages.cend(); ++it)
        pages.insert(manifestPageKey(it.key()), entryRecord(it.value()));
    QVariantMap map{
        {kKeyFormat, kFormatIdentifier},
        {kKeyFormatVersion, qint64(manifest.formatVersion)},
        {kKeyLastEdited, qint64(manifest.lastEditedMajorVersion)},
        {kKeyGeneration, manifest.generation},
        {kKeyExternalLibrary, manifest.externalLibrary},
        {kKeyPages, pages},
    };
    if (manifest.encryption) {
        const TXPackageEncryption& encryption = *manifest.encryption;
        map.insert(kKeyEncryption, QVariantMap{
                                       {kKeyMethod, packagecrypto::kEncryptionMethod},
                                       {kKeySalt, encryption.derivation.salt},
                                       {kKeyOpsLimit, encryption.derivation.opsLimit},
                                       {kKeyMemLimit, encryption.derivation.memLimit},
                                       {kKeyVerifier, encryption.verifier},
                                   });
        // The MAC is copied, not computed. It must have been made from the final fields with
        // `paged` set, because a reader finds "Pages" in this output and rebuilds the paged
        // canonical text.
        map.insert(kKeyMac, manifest.mac);
    }
    return platform::dataFromPropertyList(map, platform::PropertyListFormat::XML);
}

// A page with nothing but refused records still counts as filled; dropping it would lose them.
bool manifestPageHoldsEntries(const TXPackageManifest& manifest, int page)
{
    return !manifest.files.page(page).isEmpty() || !manifest.refusedRecords.value(page).isEmpty();
}

QByteArray serializeManifestPage(const TXPackageManifest& manifest, int page)
{
    // As in the manifest, refused records go in first and a usable entry of the same name wins.
    QVariantMap files = manifest.refusedRecords.value(page);
    const QMap<QString, TXPackageEntry>& entries = manifest.files.page(page);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        files.insert(it.key(), entryRecord(it.value()));
    return platform::dataFromPropertyList(QVariantMap{{kKeyFiles, files}}, kPageFormat);
}

// Writer and reader must produce identical bytes, so any change to a label, a separator or the
// order makes the MACs of existing packages fail.
QByteArray canonicalManifestBytes(const TXPackageManifest& manifest)
{
    // The first line differs between the two forms, so the text of one cannot pass for that of the
    // other.
    QByteArray out = manifest.paged ? QByteArray("TavloManifest 2\n") : QByteArray("TavloManifest 1\n");
    out += "FormatVersion " + QByteArray::number(manifest.formatVersion) + '\n';
    out += "LastEditedMajorVersion " + QByteArray::number(manifest.lastEditedMajorVersion) + '\n';
    out += "Generation " + QByteArray::number(manifest.generation) + '\n';
    out += "ExternalLibrary " + QByteArray(manifest.externalLibrary ? "1" : "0") + '\n';
    if (manifest.encryption) {
        const TXPackageEncryption& encryption = *manifest.encryption;
        out += "Encryption " + lengthPrefixed(packagecrypto::kEncryptionMethod.toUtf8()) + ' '
            + encryption.derivation.salt.toHex() + ' ' + QByteArray::number(encryption.derivation.opsLimit) + ' '
            + QByteArray::number(encryption.derivation.memLimit) + ' ' + encryption.verifier.toHex() + '\n';
    }
    if (manifest.paged) {
        // The map walks pages by ascending number, which fixes the order. A line begins like "Page
        // 3f 19:Manifest/3f.plist.7", followed by size and checksum; the checksum ties in the
        // entries inside the page.
        for (auto it = manifest.pages.cbegin(); it != manifest.pages.cend(); ++it) {
            out += "Page " + manifestPageKey(it.key()).toLatin1() + ' ' + lengthPrefixed(it->path.toUtf8()) + ' '
                + QByteArray::number(it->size) + ' ' + it->checksum.toLatin1() + '\n';
        }
        return out;
    }
    // Sorted by UTF-8 bytes, so that any reader can rebuild the same text.
    std::vector<std::pair<QByteArray, const TXPackageEntry*>> entries;
    // The vector points at entries inside the manifest, which stays unchanged until the function
    // returns.
    entries.reserve(static_cast<size_t>(manifest.files.size()));
    manifest.files.forEach([&entries](const QString& name, const TXPackageEntry& entry) {
        entries.emplace_back(name.toUtf8(), &entry);
    });
    // The table's own order will not do: it goes by page, and QString compares UTF-16 units.
    // U+1F600 sorts before U+FF5E there (d83d against ff5e) but after it in UTF-8 (f0 against ef).
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : entries) {
        out += "File " + lengthPrefixed(name) + ' ' + lengthPrefixed(entry->path.toUtf8()) + ' '
            + QByteArray::number(entry->size) + ' ' + entry->checksum.toLatin1() + '\n';
    }
    return out;
}

} // namespace tavlocore
