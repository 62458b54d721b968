/*
 * Turns a set of copied figures into tagged CBOR and back. The figures, assets, links, tags and
 * meta are written and read by TXProjectPackage, and this code adds the format name, the versions
 * and an optional scribble image to the same map. Decoding works from cheap checks to costly ones:
 * size, nesting, syntax, format, version, scribble and last the package contents. A failure
 * returns no archive and fills the error if the caller passed one.
 */
#include "canvas/transfer/FigureArchive.h"

#include "tavlocore/TXCborNesting.h"

#include "platform/Localization.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <cmath>

namespace canvas {

using tavlocore::TXError;

namespace {

const QString kFormatName = QStringLiteral("com.quenfar.tavlo.figure-archive");
// These keys share one map with the package's own keys, so a new name must not match one of those.
// Renaming one would make existing archives unreadable.
const QString kKeyFormat = QStringLiteral("format");
const QString kKeyVersion = QStringLiteral("version");
const QString kKeyReaderVersion = QStringLiteral("readerVersion");
const QString kKeyScribble = QStringLiteral("scribble");
const QString kKeyScribbleRect = QStringLiteral("scribbleRect");

void fail(TXError* error, int code, const char* english)
{
    if (error)
        *error = TXError::make(kFigureArchiveErrorDomain, code, platform::localizedString(english));
}

void failDamaged(TXError* error)
{
    fail(error, kFigureArchiveErrorDamaged, "The figures on the clipboard are damaged and cannot be pasted.");
}

// Accepts exactly four finite numbers, integers or doubles, in the order x, y, width, height. The
// target is written only after all four have passed, so a failure leaves it unchanged.
bool readRect(const QCborValue& value, QRectF* rect)
{
    if (!value.isArray() || value.toArray().size() != 4)
        return false;
    double parts[4];
    for (int i = 0; i < 4; ++i) {
        const QCborValue part = value.toArray().at(i);
        if (!part.isInteger() && !part.isDouble())
            return false;
        parts[i] = part.toDouble();
        if (!std::isfinite(parts[i]))
            return false;
    }
    *rect = QRectF(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

} // namespace

// The scribble image limit has no place in the package limits, so decode checks that one itself.
tavlocore::TXProjectPackageLimits FigureArchiveCodec::packageLimits(const FigureArchiveLimits& limits)
{
    tavlocore::TXProjectPackageLimits package;
    package.maximumArchiveSize = limits.maximumArchiveSize;
    package.maximumFigureCount = limits.maximumFigureCount;
    package.maximumAssetCount = limits.maximumAssetCount;
    package.maximumAssetFileSize = limits.maximumAssetFileSize;
    package.maximumTotalFileSize = limits.maximumTotalFileSize;
    package.maximumStringLength = limits.maximumStringLength;
    return package;
}

// Searches in order and returns the first match, or null. The pointer leads into the assets list
// and is good only until that list changes.
const FigureArchiveAsset* FigureArchive::assetWithUUID(const QString& uuid) const
{
    for (const FigureArchiveAsset& asset : assets) {
        if (asset.record.uuid == uuid)
            return &asset;
    }
    return nullptr;
}

// Counterpart of takePackageContents: a field added to one must be added to the other, or it is
// lost between copy and paste. The scribble is not part of the package and is left to the codec.
tavlocore::TXProjectPackageContents FigureArchive::packageContents() const
{
    tavlocore::TXProjectPackageContents contents;
    contents.originatingProjectUUID = sourceProjectUUID;
    contents.originatingProjectLocation = sourceProjectLocation;
    contents.originatingMasterAssetUUID = originatingMasterAssetUUID;
    contents.figures = figures;
    contents.assets = assets;
    contents.jumpTargets = jumpTargets;
    contents.tags = tags;
    contents.meta = meta;
    return contents;
}

// Takes its argument by value so that the lists can be moved out of it. The scribble members are
// not touched, which decode relies on, as it fills them first.
void FigureArchive::takePackageContents(tavlocore::TXProjectPackageContents contents)
{
    sourceProjectUUID = contents.originatingProjectUUID;
    sourceProjectLocation = contents.originatingProjectLocation;
    originatingMasterAssetUUID = contents.originatingMasterAssetUUID;
    figures = std::move(contents.figures);
    assets = std::move(contents.assets);
    jumpTargets = std::move(contents.jumpTargets);
    tags = std::move(contents.tags);
    meta = std::move(contents.meta);
}

QByteArray FigureArchiveCodec::encode(const FigureArchive& archive)
{
    QCborMap map = tavlocore::TXProjectPackage::encodeContentsMap(archive.packageContents());
    // Inserted after the package has filled the map, so these values replace any entry with the
    // same key.
    map.insert(kKeyFormat, kFormatName);
    map.insert(kKeyVersion, kFormatVersion);
    map.insert(kKeyReaderVersion, kMinimumReaderVersion);
    // The image and its rectangle are written together or not at all, and decode refuses an image
    // without a valid rectangle.
    if (!archive.scribbleImagePNG.isEmpty()) {
        map.insert(kKeyScribble, archive.scribbleImagePNG);
        const QRectF& r = archive.scribbleRect;
        map.insert(kKeyScribbleRect, QCborArray{r.x(), r.y(), r.width(), r.height()});
    }
    // This tag marks the bytes as CBOR and does not change the content. Decode requires it, so
    // both sides must keep it.
    return QCborValue(QCborKnownTags::Signature, map).toCbor();
}

std::optional<FigureArchive> FigureArchiveCodec::decode(const QByteArray& data, TXError* error,
                                                         const FigureArchiveLimits& limits)
{
    if (data.size() > limits.maximumArchiveSize) {
        fail(error, kFigureArchiveErrorTooLarge, "The figures on the clipboard are too large to paste.");
        return std::nullopt;
    }
    // The nesting is measured on the raw bytes, before the parser builds any values from them.
    if (data.isEmpty() || !tavlocore::cborNestingWithin(data, kMaximumEnvelopeNesting)) {
        failDamaged(error);
        return std::nullopt;
    }
    QCborParserError parseError;
    const QCborValue root = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError) {
        failDamaged(error);
        return std::nullopt;
    }
    // From here on the data is well-formed CBOR, so a mismatch is reported as something other than
    // figures, not as damage.
    if (!root.isTag() || root.tag() != QCborKnownTags::Signature || !root.taggedValue().isMap()) {
        fail(error, kFigureArchiveErrorNotAnArchive, "The clipboard does not hold figures that can be pasted.");
        return std::nullopt;
    }
    const QCborMap map = root.taggedValue().toMap();
    const QCborValue version = map.value(kKeyVersion);
    const QCborValue readerVersion = map.value(kKeyReaderVersion);
    if (map.value(kKeyFormat) != QCborValue(kFormatName) || !version.isInteger() || !readerVersion.isInteger()) {
        fail(error, kFigureArchiveErrorNotAnArchive, "The clipboard does not hold figures that can be pasted.");
        return std::nullopt;
    }
    // The reader version decides, not the version: an archive from a newer format is still read as
    // long as its reader version is no higher than kFormatVersion. The version itself only has to
    // be an integer.
    if (readerVersion.toInteger() > kFormatVersion) {
        fail(error, kFigureArchiveErrorNewerVersion,
             "The figures on the clipboard were copied by a newer version of Tavlo and cannot be pasted.");
        return std::nullopt;
    }

    FigureArchive archive;
    const QCborValue scribble = map.value(kKeyScribble);
    // A missing scribble is normal and leaves the archive's image empty. Once the key is there, a
    // wrong type or a bad or missing rectangle fails the whole archive.
    if (!scribble.isUndefined()) {
        if (!scribble.isByteArray() || !readRect(map.value(kKeyScribbleRect), &archive.scribbleRect)) {
            failDamaged(error);
            return std::nullopt;
        }
        if (scribble.toByteArray().size() > limits.maximumScribbleImageSize) {
            fail(error, kFigureArchiveErrorTooLarge, "The figures on the clipboard are too large to paste.");
            return std::nullopt;
        }
        archive.scribbleImagePNG = scribble.toByteArray();
    }

    // The figures, assets and links through the package's reader, which
    // checks every bound before it builds the costly part.
    TXError inner;
    auto contents = tavlocore::TXProjectPackage::decodeContentsMap(map, &inner, packageLimits(limits));
    if (!contents) {
        // Only the size error keeps its own meaning; the package's other errors become "damaged".
        // The inner description is passed on below, so the precise cause is not lost behind the
        // general message.
        if (inner.code == tavlocore::kTXProjectPackageErrorTooLarge)
            fail(error, kFigureArchiveErrorTooLarge, "The figures on the clipboard are too large to paste.");
        else
            failDamaged(error);
        if (error)
            error->underlyingDescription = inner.underlyingDescription.isEmpty() ? inner.localizedDescription
                                                                                 : inner.underlyingDescription;
        return std::nullopt;
    }
    // Done last, so an archive is returned only when both the scribble and the package contents
    // have been accepted.
    archive.takePackageContents(std::move(*contents));
    return archive;
}

} // namespace canvas
