#pragma once

#include "tavlocore/meta/TXReference.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavlocore {

// The file an asset carries: a file of its own inside the asset's folder, or
// an alias to a file outside the package (bookmark data plus the path it had
// when last seen).
struct TXAssetFile {
    QString fileName;
    bool isAlias = false;
    QByteArray aliasBookmark;
    QString aliasLastKnownPath;

    bool isEmpty() const { return fileName.isEmpty() && !isAlias; }
    bool operator==(const TXAssetFile&) const = default;
};

// Everything an asset stores, as one value: what the library codec writes
// and reads, and what an asset hands out for copies.
struct TXAssetRecord {
    QString uuid;
    QString type;
    QString subType;
    QString title;
    TXAttributedString note;
    QStringList tagUUIDs;
    QList<TXReference> references;
    QDateTime addedDate;
    QDateTime lastModifiedDate;
    // Unsigned (quint64) and bool values only.
    QMap<QString, QVariant> attributes;
    quint32 restrictions = 0;
    // -1: not a bookmark.
    int bookmarkColorIndex = -1;
    QString aliasTargetAssetUUID;
    TXAssetFile file;
    bool canBeShared = true;
    bool dontAutoRemoveIfOrphaned = false;
    QString journalCustomTitle;
    // The web address of a link asset, as text.
    QString url;
    // The text recognised in the asset's picture or PDF pages.
    QString ocrText;
    // The user's organizer icon, PNG; empty for none.
    QByteArray customIconPNG;
    // Fields a newer version wrote, kept as an encoded CBOR map so that
    // saving again does not lose them.
    QByteArray codecExtras;

    bool operator==(const TXAssetRecord&) const = default;
};

} // namespace tavlocore
