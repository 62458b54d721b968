#pragma once

#include <QString>

#include <optional>

namespace tavlocore::packagenames {

// A logical name is a relative path of one or more components separated by
// "/": no empty, "." or ".." component, no component that starts with "."
// (the store keeps its temporary files under such names), no backslash and no
// control character, and not inside the folder of the manifest's pages. The
// last component leaves room for the generation suffix within the file
// system's 255-byte limit.
bool isValidLogicalName(const QString& name);

// The folder of the file table's pages is the store's own.
bool isInManifestPagesFolder(const QString& name);

// A plain file is stored under its own name, so it must not look like a
// generation file or the manifest.
bool isValidPlainName(const QString& name);

// "Library/…" names live in the external library folder when the package
// says its library is external.
bool isLibraryName(const QString& logicalName);

// Where a physical name lies: inside the external library folder (relative
// to it) or inside the package.
struct Location {
    bool inLibrary = false;
    QString relative;
};
Location locate(const QString& physical, bool externalLibrary);

// Physical name of a logical file written by commit `generation`:
// "<logical>.<generation>". The suffix is digits only, so the mapping is
// one-to-one and never meets a plain name.
QString physicalName(const QString& logicalName, qint64 generation);

// The generation encoded in `physical` when it is `logical` plus a suffix.
std::optional<qint64> generationOfPhysicalName(const QString& logicalName, const QString& physical);

// Whether a bare file name ends in ".<digits>" (a generation file).
bool isGenerationFileName(const QString& fileName);

// Temporary names the store writes next to their final place.
QString temporaryName(const QString& relativePath);
bool isTemporaryFileName(const QString& fileName);

// "Dir/Name.tavlo" → "Dir/Name.tavloLibrary".
QString externalLibraryPathForPackage(const QString& packagePath);

// The package's display name ("Name" of "Dir/Name.tavlo").
QString packageDisplayName(const QString& packagePath);

} // namespace tavlocore::packagenames
