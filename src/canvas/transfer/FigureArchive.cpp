#include "canvas/transfer/FigureArchive.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/library/TXLibraryCodec.h"

#include "platform/Localization.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QSet>

#include <cmath>

namespace canvas {

using tavlocore::TXError;

namespace {

const QString kFormatName = QStringLiteral("com.quenfar.tavlo.figure-archive");
const QString kKeyFormat = QStringLiteral("format");
const QString kKeyVersion = QStringLiteral("version");
const QString kKeyReaderVersion = QStringLiteral("readerVersion");
const QString kKeyProject = QStringLiteral("project");
const QString kKeyLocation = QStringLiteral("location");
const QString kKeyFigures = QStringLiteral("figures");
const QString kKeyAssets = QStringLiteral("assets");
const QString kKeyRecord = QStringLiteral("record");
const QString kKeyFile = QStringLiteral("file");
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

// Walks the envelope without building it, so data nested deeper than the
// envelope can be is refused before anything is decoded.
bool envelopeNestingWithin(const QByteArray& data, int maximumDepth)
{
    QCborStreamReader reader(data);
    int depth = 0;
    bool consumed = false;
    while (!consumed || depth > 0) {
        if (reader.lastError() != QCborError::NoError)
            return false;
        if (depth > 0 && !reader.hasNext()) {
            if (!reader.leaveContainer())
                return false;
            if (--depth == 0)
                consumed = true;
            continue;
        }
        switch (reader.type()) {
        case QCborStreamReader::Invalid:
            return false;
        case QCborStreamReader::Array:
        case QCborStreamReader::Map:
            if (++depth > maximumDepth || !reader.enterContainer())
                return false;
            break;
        case QCborStreamReader::Tag:
            if (!reader.next())
                return false;
            break;
        default:
            if (!reader.next())
                return false;
            if (depth == 0)
                consumed = true;
            break;
        }
    }
    return reader.lastError() == QCborError::NoError;
}

bool readString(const QCborMap& map, const QString& key, qsizetype maximumLength, QString* out)
{
    const QCborValue value = map.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isString() || value.toString().size() > maximumLength)
        return false;
    *out = value.toString();
    return true;
}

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

// The figures go through the drawing codec in a scratch drawing of their
// own, so the archive never has a figure encoding of its own.
QByteArray encodeFigures(const tavlocore::TXFigureList& figures)
{
    auto scratch = tavlocore::TXBaseDrawing::createWithDefaultLayer();
    const auto layer = scratch->topLayer();
    for (const auto& figure : figures)
        layer->addFigure(figure->copy());
    return tavlocore::TXDrawingCodec::encodeDrawing(*scratch);
}

std::optional<tavlocore::TXFigureList> decodeFigures(const QByteArray& data, int maximumCount, TXError* error)
{
    TXError inner;
    auto scratch = tavlocore::TXDrawingCodec::decodeDrawing(data, &inner);
    if (!scratch) {
        if (error) {
            failDamaged(error);
            error->underlyingDescription = inner.localizedDescription;
        }
        return std::nullopt;
    }
    if (scratch->numberOfFigures() > maximumCount) {
        fail(error, kFigureArchiveErrorTooLarge, "The clipboard holds too many figures to paste.");
        return std::nullopt;
    }
    // Loose copies, so they can take new UUIDs; taking thousands of figures
    // out of the scratch layer one by one would be quadratic.
    tavlocore::TXFigureList figures;
    const tavlocore::TXFigureList held = scratch->figures();
    figures.reserve(held.size());
    for (const auto& figure : held)
        figures.push_back(figure->copy());
    return figures;
}

} // namespace

const FigureArchiveAsset* FigureArchive::assetWithUUID(const QString& uuid) const
{
    for (const FigureArchiveAsset& asset : assets) {
        if (asset.record.uuid == uuid)
            return &asset;
    }
    return nullptr;
}

QByteArray FigureArchiveCodec::encode(const FigureArchive& archive)
{
    QCborMap map;
    map.insert(kKeyFormat, kFormatName);
    map.insert(kKeyVersion, kFormatVersion);
    map.insert(kKeyReaderVersion, kMinimumReaderVersion);
    if (!archive.sourceProjectUUID.isEmpty())
        map.insert(kKeyProject, archive.sourceProjectUUID);
    if (!archive.sourceProjectLocation.isEmpty())
        map.insert(kKeyLocation, archive.sourceProjectLocation);
    map.insert(kKeyFigures, encodeFigures(archive.figures));
    QCborArray assets;
    for (const FigureArchiveAsset& asset : archive.assets) {
        QCborMap entry;
        entry.insert(kKeyRecord, tavlocore::TXLibraryCodec::encodeAsset(asset.record));
        if (asset.fileData)
            entry.insert(kKeyFile, *asset.fileData);
        assets.append(entry);
    }
    map.insert(kKeyAssets, assets);
    if (!archive.scribbleImagePNG.isEmpty()) {
        map.insert(kKeyScribble, archive.scribbleImagePNG);
        const QRectF& r = archive.scribbleRect;
        map.insert(kKeyScribbleRect, QCborArray{r.x(), r.y(), r.width(), r.height()});
    }
    return QCborValue(QCborKnownTags::Signature, map).toCbor();
}

std::optional<FigureArchive> FigureArchiveCodec::decode(const QByteArray& data, TXError* error,
                                                         const FigureArchiveLimits& limits)
{
    if (data.size() > limits.maximumArchiveSize) {
        fail(error, kFigureArchiveErrorTooLarge, "The figures on the clipboard are too large to paste.");
        return std::nullopt;
    }
    if (data.isEmpty() || !envelopeNestingWithin(data, kMaximumEnvelopeNesting)) {
        failDamaged(error);
        return std::nullopt;
    }
    QCborParserError parseError;
    const QCborValue root = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError) {
        failDamaged(error);
        return std::nullopt;
    }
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
    if (readerVersion.toInteger() > kFormatVersion) {
        fail(error, kFigureArchiveErrorNewerVersion,
             "The figures on the clipboard were copied by a newer version of Tavlo and cannot be pasted.");
        return std::nullopt;
    }

    FigureArchive archive;
    if (!readString(map, kKeyProject, limits.maximumStringLength, &archive.sourceProjectUUID)
        || !readString(map, kKeyLocation, limits.maximumStringLength, &archive.sourceProjectLocation)) {
        failDamaged(error);
        return std::nullopt;
    }

    const QCborValue assets = map.value(kKeyAssets);
    if (!assets.isUndefined() && !assets.isArray()) {
        failDamaged(error);
        return std::nullopt;
    }
    if (assets.toArray().size() > limits.maximumAssetCount) {
        fail(error, kFigureArchiveErrorTooLarge, "The clipboard holds too many files to paste.");
        return std::nullopt;
    }
    qsizetype totalFileSize = 0;
    QSet<QString> assetUUIDs;
    for (const QCborValue& entry : assets.toArray()) {
        if (!entry.isMap() || !entry.toMap().value(kKeyRecord).isByteArray()) {
            failDamaged(error);
            return std::nullopt;
        }
        const QCborMap fields = entry.toMap();
        const QCborValue file = fields.value(kKeyFile);
        if (!file.isUndefined() && !file.isByteArray()) {
            failDamaged(error);
            return std::nullopt;
        }
        FigureArchiveAsset asset;
        if (file.isByteArray()) {
            const qsizetype size = file.toByteArray().size();
            totalFileSize += size;
            if (size > limits.maximumAssetFileSize || totalFileSize > limits.maximumTotalFileSize) {
                fail(error, kFigureArchiveErrorTooLarge, "A file on the clipboard is too large to paste.");
                return std::nullopt;
            }
            asset.fileData = file.toByteArray();
        }
        const auto record = tavlocore::TXLibraryCodec::decodeAsset(fields.value(kKeyRecord).toByteArray());
        if (!record || record->uuid.isEmpty() || assetUUIDs.contains(record->uuid)) {
            failDamaged(error);
            return std::nullopt;
        }
        assetUUIDs.insert(record->uuid);
        asset.record = *record;
        archive.assets.push_back(std::move(asset));
    }

    const QCborValue scribble = map.value(kKeyScribble);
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

    // Figures last: they are the costly part, and are built only from an
    // envelope that passed every check above.
    const QCborValue figures = map.value(kKeyFigures);
    if (!figures.isByteArray()) {
        failDamaged(error);
        return std::nullopt;
    }
    auto decoded = decodeFigures(figures.toByteArray(), limits.maximumFigureCount, error);
    if (!decoded)
        return std::nullopt;
    archive.figures = std::move(*decoded);
    return archive;
}

} // namespace canvas
