#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/package/TXPackageCrypto.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace tavlocore {

// One stored file: where its bytes lie and how to know they are whole.
struct TXPackageEntry {
    QString path;       // physical name, relative to the package: "<logical>.<generation>"
    qint64 generation = 0;
    qint64 size = 0;    // bytes on disk (ciphertext when encrypted)
    QString checksum;   // BLAKE2b-256 of those bytes, lower-case hex
};

struct TXPackageEncryption {
    packagecrypto::KeyDerivation derivation;
    QByteArray verifier;
};

// The table of contents "Manifest.plist". Renaming a new one over the old one
// is what commits a save.
struct TXPackageManifest {
    int formatVersion = 0;
    int lastEditedMajorVersion = 0;
    qint64 generation = 0;
    bool externalLibrary = false;
    std::optional<TXPackageEncryption> encryption;
    QMap<QString, TXPackageEntry> files;
    QByteArray mac; // keyed hash of canonicalBytes(); encrypted packages only

    // Entries refused while reading (bad name, path leaving the package, bad
    // values), by the name they were stored under; the rest stays usable.
    // Their records are written back unchanged, so that a save neither
    // forgets them nor lets the sweep take bytes a repair could still use.
    QHash<QString, TXError> refused;
    QVariantMap refusedRecords;
};

// Reads a manifest; `packageName` names the package in error messages. The
// answer's generation is at least that of every entry, so a later commit
// can never pick a physical name that is already in use.
std::optional<TXPackageManifest> parseManifest(const QByteArray& data, const QString& packageName, TXError* error);

// Upper bound on the size of a manifest file that is read at all.
inline constexpr qint64 kTXPackageMaximumManifestBytes = 64 * 1024 * 1024;

QByteArray serializeManifest(const TXPackageManifest& manifest);

// Bytes covered by the manifest MAC: every field but the MAC, in a fixed order
// with length-prefixed names (see docs/FORMAT.md).
QByteArray canonicalManifestBytes(const TXPackageManifest& manifest);

} // namespace tavlocore
