#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/package/TXPackageCrypto.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>

#include <array>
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

// The file table is split into a fixed number of pages by a stable hash of
// the logical name, so that a save rewrites only the pages of the names it
// changes.
inline constexpr int kTXPackageManifestPageCount = 256;

// FNV-1a (32 bits) of the name's UTF-8 bytes, folded to one byte.
int manifestPageOfName(QStringView logicalName);
// "3f": the page's key in the manifest.
QString manifestPageKey(int page);
// "Manifest/3f.plist": the name its physical files are made from.
QString manifestPageName(int page);
// The problem of a page that cannot be used, by its key.
TXError damagedManifestPageError(const QString& pageKey);

// The stored files by logical name, kept per page: copying a table shares
// every page, and a change copies only the page it falls in.
class TXPackageFileTable {
public:
    const TXPackageEntry* find(const QString& logicalName) const;
    bool contains(const QString& logicalName) const { return find(logicalName) != nullptr; }
    void insert(const QString& logicalName, const TXPackageEntry& entry);
    bool remove(const QString& logicalName);
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Names that begin with `prefix`, sorted.
    QStringList names(const QString& prefix = {}) const;
    const QMap<QString, TXPackageEntry>& page(int page) const { return m_pages[size_t(page)]; }

    // Calls visit(name, entry) for every file, page by page.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const QMap<QString, TXPackageEntry>& page : m_pages) {
            for (auto it = page.cbegin(); it != page.cend(); ++it)
                visit(it.key(), it.value());
        }
    }

private:
    std::array<QMap<QString, TXPackageEntry>, kTXPackageManifestPageCount> m_pages;
    qsizetype m_size = 0;
};

// The table of contents "Manifest.plist" with its pages. Renaming a new one
// over the old one is what commits a save.
struct TXPackageManifest {
    int formatVersion = 0;
    int lastEditedMajorVersion = 0;
    qint64 generation = 0;
    bool externalLibrary = false;
    std::optional<TXPackageEncryption> encryption;
    TXPackageFileTable files;
    // The stored file of each page that holds entries, by page number.
    QMap<int, TXPackageEntry> pages;
    QByteArray mac; // keyed hash of canonicalManifestBytes(); encrypted packages only

    // Entries refused while reading (bad name, path leaving the package, bad
    // values), by the name they were stored under; the rest stays usable.
    // Their records are written back unchanged, in the page they were read
    // from, so that a save neither forgets them nor lets the sweep take bytes
    // a repair could still use.
    QHash<QString, TXError> refused;
    QMap<int, QVariantMap> refusedRecords;

    // Pages whose files could not be read, by key: the files they list are
    // lost to this store, and their records stay as they are (in `pages`,
    // or in `refusedPageRecords` when the record itself is unusable).
    QHash<QString, TXError> damagedPages;
    QVariantMap refusedPageRecords;

    // Whether the file table lies in pages rather than in the manifest
    // itself (as version 100 wrote it); every write is paged.
    bool paged = true;
};

// Reads a manifest; `packageName` names the package in error messages. The
// answer's generation is at least that of every entry and page, so a later
// commit can never pick a physical name that is already in use. A paged
// manifest answers its pages' records; readManifestPage() fills in their
// entries.
std::optional<TXPackageManifest> parseManifest(const QByteArray& data, const QString& packageName, TXError* error);

// Adds the entries of page `page` read from `data`; answers false, adding
// nothing, when the data is not a page.
bool parseManifestPage(const QByteArray& data, int page, TXPackageManifest* manifest);

// Upper bound on the size of a manifest file, or of a page, that is read at all.
inline constexpr qint64 kTXPackageMaximumManifestBytes = 64 * 1024 * 1024;

// The manifest itself, always in the paged form.
QByteArray serializeManifest(const TXPackageManifest& manifest);
// Page `page`: its entries and the refused records read from it.
QByteArray serializeManifestPage(const TXPackageManifest& manifest, int page);
// Whether page `page` has anything to hold.
bool manifestPageHoldsEntries(const TXPackageManifest& manifest, int page);

// Bytes covered by the manifest MAC: every field but the MAC, in a fixed order
// with length-prefixed names (see docs/FORMAT.md); the pages are covered by
// their sizes and checksums.
QByteArray canonicalManifestBytes(const TXPackageManifest& manifest);

} // namespace tavlocore
