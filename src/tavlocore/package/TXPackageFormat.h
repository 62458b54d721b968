#pragma once

#include <QString>

namespace tavlocore {

// Package format versions only ever grow; a reader refuses to write a
// package whose version is above its own. 100 is the first version of the
// manifest store, with the whole file table in Manifest.plist; 101 splits the
// table into pages. A 100 package is read as it stands and written paged by
// its next save, so it needs no upgrade; an application that knows only 100
// refuses a paged package instead of sweeping the files its manifest no
// longer lists. Versions 1–99 name the forerunner formats the upgrade dialog
// still distinguishes: below 80 only upgrading is offered, from 80 on the
// package may also be viewed read-only in its own format.
inline constexpr int kTXProjectFormatVersionCurrent = 101;
inline constexpr int kTXProjectFormatVersionSingleManifest = 100;
inline constexpr int kTXProjectFormatVersion80 = 80;

// Answers of TXPackageStore::willRequireUpgrading.
inline constexpr int kTXPackageUpgradeNone = 0;
inline constexpr int kTXPackageUpgradeNeeded = 1;
inline constexpr int kTXPackageUpgradeNeedsNewerApplication = 2;
inline constexpr int kTXPackageUpgradeUnreadable = -1;

// Answers of TXPackageStore::assetLibraryState.
inline constexpr int kTXAssetLibraryStateInternal = 0;
inline constexpr int kTXAssetLibraryStateExternal = 1;
inline constexpr int kTXAssetLibraryStateMissing = -1;

inline const QString kTXProjectFileExtension = QStringLiteral("tavlo");
inline const QString kTXAssetLibraryFolderExtension = QStringLiteral("tavloLibrary");
inline const QString kTXAssetFileExtension = QStringLiteral("tavloAsset");

inline const QString kTXPackageManifestFileName = QStringLiteral("Manifest.plist");
// The pages of the file table lie in this folder; no stored file may.
inline const QString kTXPackageManifestPagesFolderName = QStringLiteral("Manifest");
inline const QString kTXPackageLibraryFolderName = QStringLiteral("Library");
inline const QString kTXPackageQuickLookThumbnailName = QStringLiteral("QuickLook/Thumbnail.png");
inline const QString kTXPackageProjectProxyName = QStringLiteral("Project Proxy.plist");
// Settings read before the project loads (backups); a plain file outside
// the manifest, written on its own.
inline const QString kTXPackageProjectPreferencesName = QStringLiteral("Project Preferences.plist");

// Codes of errors in kTXPackageErrorDomain.
enum TXPackageErrorCode : int {
    kTXPackageErrorManifestMissing = 1,
    kTXPackageErrorManifestDamaged = 2,
    kTXPackageErrorFileMissing = 3,
    kTXPackageErrorFileDamaged = 4,
    kTXPackageErrorUnsafePath = 5,
    kTXPackageErrorPasswordRequired = 6,
    kTXPackageErrorWrongPassword = 7,
    kTXPackageErrorTampered = 8,
    kTXPackageErrorFormatTooNew = 9,
    kTXPackageErrorWriteFailed = 10,
    kTXPackageErrorReadOnly = 11,
    kTXPackageErrorNoSuchFile = 12,
    kTXPackageErrorInvalidName = 13,
    kTXPackageErrorAlreadyExists = 14,
    kTXPackageErrorArchiveFailed = 15,
    kTXPackageErrorReadFailed = 16,
    kTXPackageErrorUnsupportedEncryption = 17,
    kTXPackageErrorLibraryMissing = 18,
    kTXPackageErrorPackageMissing = 19,
    kTXPackageErrorChangedElsewhere = 20,
    kTXPackageErrorManifestUnreadable = 21,
};

} // namespace tavlocore
