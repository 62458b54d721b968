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
constexpr qsizetype kVerifierBytes = 32;
constexpr qsizetype kMacBytes = 32;

std::optional<qint64> integerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    case QMetaType::ULongLong:
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

std::optional<int> smallInteger(const QVariant& value, qint64 minimum)
{
    const std::optional<qint64> number = integerValue(value);
    if (!number || *number < minimum || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

bool isChecksumText(const QString& text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

bool looksLikeEscape(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) || name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// One entry of "Files"; answers the refusal when it cannot be used.
std::optional<TXError> readEntry(const QString& logical, const QVariant& value, TXPackageEntry* entry)
{
    if (!packagenames::isValidLogicalName(logical)) {
        return looksLikeEscape(logical) ? packageError(kTXPackageErrorUnsafePath, logical)
                                        : packageError(kTXPackageErrorInvalidName, logical);
    }
    const TXError damaged = packageError(kTXPackageErrorFileDamaged, logical,
                                         platform::localizedString("its entry in the table of contents is damaged"));
    if (value.typeId() != QMetaType::QVariantMap)
        return damaged;
    const QVariantMap record = value.toMap();
    const QVariant path = record.value(kKeyPath);
    if (path.typeId() != QMetaType::QString)
        return damaged;
    entry->path = path.toString();
    const std::optional<qint64> generation = packagenames::generationOfPhysicalName(logical, entry->path);
    if (!generation)
        return packageError(kTXPackageErrorUnsafePath, entry->path);
    entry->generation = *generation;
    const std::optional<qint64> size = integerValue(record.value(kKeySize));
    const QVariant sum = record.value(kKeyChecksum);
    if (!size || *size < 0 || sum.typeId() != QMetaType::QString || !isChecksumText(sum.toString()))
        return damaged;
    entry->size = *size;
    entry->checksum = sum.toString();
    return std::nullopt;
}

std::optional<TXPackageEncryption> readEncryption(const QVariant& value, const QString& packageName, TXError* error)
{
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
    if (!packagecrypto::isSupported(encryption.derivation)) {
        setError(error, packageError(kTXPackageErrorUnsupportedEncryption, packageName));
        return std::nullopt;
    }
    return encryption;
}

QByteArray lengthPrefixed(const QByteArray& text)
{
    return QByteArray::number(text.size()) + ':' + text;
}

} // namespace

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

    const std::optional<qint64> generation = integerValue(map.value(kKeyGeneration));
    if (!generation || *generation < 0)
        return damaged(platform::localizedString("no generation"));
    manifest.generation = *generation;
    const QVariant external = map.value(kKeyExternalLibrary, false);
    if (external.typeId() != QMetaType::Bool)
        return damaged(platform::localizedString("bad library setting"));
    manifest.externalLibrary = external.toBool();

    if (map.contains(kKeyEncryption)) {
        manifest.encryption = readEncryption(map.value(kKeyEncryption), packageName, error);
        if (!manifest.encryption)
            return std::nullopt;
        const QVariant mac = map.value(kKeyMac);
        if (mac.typeId() != QMetaType::QByteArray || mac.toByteArray().size() != kMacBytes)
            return damaged(platform::localizedString("no authentication code"));
        manifest.mac = mac.toByteArray();
    }

    const QVariant files = map.value(kKeyFiles);
    if (files.typeId() != QMetaType::QVariantMap)
        return damaged(platform::localizedString("no file list"));
    const QVariantMap fileMap = files.toMap();
    for (auto it = fileMap.cbegin(); it != fileMap.cend(); ++it) {
        TXPackageEntry entry;
        if (const std::optional<TXError> refusal = readEntry(it.key(), it.value(), &entry)) {
            manifest.refused.insert(it.key(), *refusal);
            manifest.refusedRecords.insert(it.key(), it.value());
            continue;
        }
        manifest.generation = std::max(manifest.generation, entry.generation);
        manifest.files.insert(it.key(), entry);
    }
    return manifest;
}

QByteArray serializeManifest(const TXPackageManifest& manifest)
{
    QVariantMap files = manifest.refusedRecords;
    for (auto it = manifest.files.cbegin(); it != manifest.files.cend(); ++it) {
        files.insert(it.key(), QVariantMap{
                                   {kKeyPath, it->path},
                                   {kKeySize, it->size},
                                   {kKeyChecksum, it->checksum},
                               });
    }
    QVariantMap map{
        {kKeyFormat, kFormatIdentifier},
        {kKeyFormatVersion, qint64(manifest.formatVersion)},
        {kKeyLastEdited, qint64(manifest.lastEditedMajorVersion)},
        {kKeyGeneration, manifest.generation},
        {kKeyExternalLibrary, manifest.externalLibrary},
        {kKeyFiles, files},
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
        map.insert(kKeyMac, manifest.mac);
    }
    return platform::dataFromPropertyList(map, platform::PropertyListFormat::XML);
}

QByteArray canonicalManifestBytes(const TXPackageManifest& manifest)
{
    QByteArray out = "TavloManifest 1\n";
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
    // Sorted by UTF-8 bytes, so that any reader can rebuild the same text.
    std::vector<std::pair<QByteArray, const TXPackageEntry*>> entries;
    entries.reserve(static_cast<size_t>(manifest.files.size()));
    for (auto it = manifest.files.cbegin(); it != manifest.files.cend(); ++it)
        entries.emplace_back(it.key().toUtf8(), &it.value());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : entries) {
        out += "File " + lengthPrefixed(name) + ' ' + lengthPrefixed(entry->path.toUtf8()) + ' '
            + QByteArray::number(entry->size) + ' ' + entry->checksum.toLatin1() + '\n';
    }
    return out;
}

} // namespace tavlocore
