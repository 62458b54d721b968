#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/library/TXAssetRecord.h"
#include "tavlocore/library/TXLibraryIssue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavlocore {

class TXAsset;
class TXAssetLibrary;

// Error codes of the library codec, in kTXPackageErrorDomain.
enum TXLibraryCodecError : int {
    kTXLibraryCodecErrorDamaged = 1,
    kTXLibraryCodecErrorWrongFormat = 2,
    kTXLibraryCodecErrorNewerVersion = 3,
};

// One parent's children in the outline file.
struct TXLibraryOutlineEntry {
    QString parentUUID;
    QStringList sections;
    QStringList items;
    QStringList files;

    bool operator==(const TXLibraryOutlineEntry&) const = default;
};

// The library as files: one small CBOR record per asset (the project keeps
// it as "Library/<UUID>.tavloAsset/Asset.cbor" and rewrites only the assets
// that changed) and one outline file with every parent's ordered children.
// Both are versioned: a file that needs a newer reader is refused, fields a
// newer writer added are kept. Decoding never trusts the bytes: a damaged,
// truncated or hostile file gives an error, never a crash.
//
// Record: tag 55799, {"format": "com.quenfar.tavlo.asset", "version",
// "readerVersion", "asset": {field number: value}} with the fields of
// TXLibraryCodecKeys.h. Outline: the same header with format
// "com.quenfar.tavlo.outline" and "outline": [[parent, [sections], [items],
// [files]], …].
class TXLibraryCodec {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kMinimumReaderVersion = 1;
    static constexpr qsizetype kMaximumRecordSize = 64 * 1024 * 1024;
    static constexpr qsizetype kMaximumOutlineSize = 256 * 1024 * 1024;

    static QByteArray encodeAsset(const TXAssetRecord& record);
    static std::optional<TXAssetRecord> decodeAsset(const QByteArray& data, TXError* error = nullptr);

    // In the order the parents entered the library.
    static QByteArray encodeOutline(const TXAssetLibrary& library);
    static std::optional<std::vector<TXLibraryOutlineEntry>> decodeOutline(const QByteArray& data,
                                                                           TXError* error = nullptr);

    // A record as the project found it: the UUID of the folder it lies in.
    struct StoredRecord {
        QString storageName;
        QByteArray data;
    };
    // Fills an empty library without undo or change reports. Unreadable
    // records are left out, a UUID claimed twice is renewed for the later
    // record, and outline entries that name missing assets or cannot stand
    // are dropped; each is reported. Run the organizer item manager's
    // prepareOutline afterwards to place what lost its parent. False only
    // for a library that is not empty.
    static bool decodeLibrary(TXAssetLibrary& library, const QList<StoredRecord>& records, const QByteArray& outline,
                              std::vector<TXLibraryIssue>* issues = nullptr);
};

} // namespace tavlocore
