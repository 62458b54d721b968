/*
 * Turns the contents of a project package into CBOR bytes and back, and refuses malformed or
 * oversized input with a localized error. The encoder builds a plain map in encodeContentsMap, and
 * encodeContents adds the header and the CBOR signature tag. Decoding goes the other way:
 * decodeContents checks size, nesting and header, then decodeContentsMap checks the lists entry by
 * entry and decodes the figures last. Assets must be read before items, because an item may refer
 * only to an asset already seen. Drawings in items and the package's own figures draw on one
 * shared figure budget. A decode returns complete contents or nothing.
 */
#include "tavlocore/package/TXProjectPackage.h"

#include "tavlocore/TXCborNesting.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/library/TXLibraryCodec.h"

#include "platform/Localization.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QSet>
#include <QUuid>

namespace tavlocore {

namespace {

// The reader compares a package's readerVersion with its own kFormatVersion and needs the
// package's version only to be an integer. With the value 1 here, a package of version 3 and
// readerVersion 1 is still read, while one with readerVersion 2 is refused as newer. Raise
// kMinimumReaderVersion only for a change that existing readers would misread.
constexpr int kFormatVersion = 1;
constexpr int kMinimumReaderVersion = 1;
// package map > list > entry > jump target: anything deeper is not ours.
constexpr int kMaximumEnvelopeNesting = 4;

const QString kFormatName = QStringLiteral("com.quenfar.tavlo.project-package");
// Encoder and decoder share these keys. Renaming one of an optional list or field raises no error
// on packages already written: the old key is ignored, the new one reads as absent, and the data
// is silently dropped.
const QString kKeyFormat = QStringLiteral("format");
const QString kKeyVersion = QStringLiteral("version");
const QString kKeyReaderVersion = QStringLiteral("readerVersion");
const QString kKeyProject = QStringLiteral("project");
const QString kKeyLocation = QStringLiteral("location");
const QString kKeyMaster = QStringLiteral("master");
const QString kKeyFigures = QStringLiteral("figures");
const QString kKeyAssets = QStringLiteral("assets");
const QString kKeyRecord = QStringLiteral("record");
const QString kKeyFile = QStringLiteral("file");
const QString kKeyItems = QStringLiteral("items");
const QString kKeyAsset = QStringLiteral("asset");
const QString kKeyParent = QStringLiteral("parent");
const QString kKeySection = QStringLiteral("section");
const QString kKeyDrawing = QStringLiteral("drawing");
const QString kKeyJumps = QStringLiteral("jumps");
const QString kKeyUUID = QStringLiteral("uuid");
const QString kKeyTarget = QStringLiteral("target");
const QString kKeyTags = QStringLiteral("tags");
const QString kKeyName = QStringLiteral("name");
const QString kKeySet = QStringLiteral("set");
const QString kKeySetName = QStringLiteral("setName");
const QString kKeyMeta = QStringLiteral("meta");
const QString kKeyKind = QStringLiteral("kind");
const QString kKeyFields = QStringLiteral("fields");
const QString kKeyGroup = QStringLiteral("group");

// Callers may pass a null error when they need only the result. The whole error object is
// replaced, so details such as underlyingDescription must be set after this call.
void fail(TXError* error, int code, const char* english)
{
    if (error)
        *error = TXError::make(kTXProjectPackageErrorDomain, code, platform::localizedString(english));
}

// Used for wrong types, missing required values, duplicates and broken references, and also for
// strings over their length limit. Exceeded counts and byte sizes go to failTooLarge instead.
void failDamaged(TXError* error)
{
    fail(error, kTXProjectPackageErrorDamaged, "The copied items are damaged and cannot be used.");
}

void failTooLarge(TXError* error)
{
    fail(error, kTXProjectPackageErrorTooLarge, "The copied items are too large to be used.");
}

// QUuid::fromString gives the null UUID for text it cannot parse, so the test refuses such text
// and the all-zero UUID alike.
bool isUUID(const QString& text)
{
    return !QUuid::fromString(text).isNull();
}

// Absent is fine; present must be a string within the bound.
bool readString(const QCborMap& map, const QString& key, qsizetype maximumLength, QString* out)
{
    // An absent key leaves *out untouched, so callers pass in an empty string. A CBOR null is not
    // undefined and therefore fails the string test. The length is counted in UTF-16 units, and a
    // string of exactly maximumLength passes.
    const QCborValue value = map.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isString() || value.toString().size() > maximumLength)
        return false;
    *out = value.toString();
    return true;
}

// Present or absent, a UUID field holds a UUID.
bool readUUID(const QCborMap& map, const QString& key, QString* out)
{
    // 64 leaves ample room, as UUID text in braces has 38 characters.
    if (!readString(map, key, 64, out))
        return false;
    // An empty string passes as if the field were absent. Callers that require a UUID test isEmpty
    // themselves, as the items, jumps, tags and meta loops do.
    return out->isEmpty() || isUUID(*out);
}

// The drawing codec writes whole drawings, so the figures are put on the top layer of a scratch
// drawing, in their given order. Copies go in, because adding the originals would tie them to the
// scratch layer. The result is stored as one byte string, which the envelope does not look into.
QByteArray encodeFigures(const TXFigureList& figures)
{
    auto scratch = TXBaseDrawing::createWithDefaultLayer();
    const auto layer = scratch->topLayer();
    for (const auto& figure : figures)
        layer->addFigure(figure->copy());
    return TXDrawingCodec::encodeDrawing(*scratch);
}

// A drawing through the drawing codec's own bounded reader, counted against
// the figures left to read.
std::shared_ptr<TXBaseDrawing> decodeDrawing(const QByteArray& data, int* figuresLeft, TXError* error)
{
    TXError inner;
    auto drawing = TXDrawingCodec::decodeDrawing(data, &inner);
    if (!drawing) {
        failDamaged(error);
        // Set after failDamaged, which overwrites the error and would wipe the description.
        if (error)
            error->underlyingDescription = inner.localizedDescription;
        return nullptr;
    }
    *figuresLeft -= drawing->numberOfFigures();
    // The budget runs across calls. With a limit of 100, item drawings of 60 and 30 figures leave
    // 10; a package drawing of 10 then passes with 0 left, while one of 11 gives -1 and is
    // refused.
    if (*figuresLeft < 0) {
        failTooLarge(error);
        return nullptr;
    }
    return drawing;
}

// A missing list counts as empty, while a value of another type clears *ok. Since *ok is never set
// back to true, a caller can read several lists in a row and test the flag once. The returned
// pointer is the storage passed in.
const QCborArray* listOrNone(const QCborMap& map, const QString& key, QCborArray* storage, bool* ok)
{
    const QCborValue value = map.value(key);
    if (value.isUndefined()) {
        *storage = {};
        return storage;
    }
    if (!value.isArray()) {
        *ok = false;
        return storage;
    }
    *storage = value.toArray();
    return storage;
}

} // namespace

// The header is added here and not in encodeContentsMap, so the bare map can also be placed inside
// another structure. decodeContents insists on the signature tag and on all three header keys.
QByteArray TXProjectPackage::encodeContents(const TXProjectPackageContents& contents)
{
    QCborMap map = encodeContentsMap(contents);
    map.insert(kKeyFormat, kFormatName);
    map.insert(kKeyVersion, kFormatVersion);
    map.insert(kKeyReaderVersion, kMinimumReaderVersion);
    return QCborValue(QCborKnownTags::Signature, map).toCbor();
}

// Empty optional parts are left out and read back as empty. Figures are written even when there
// are none, because the decoder refuses a map without them.
QCborMap TXProjectPackage::encodeContentsMap(const TXProjectPackageContents& contents)
{
    QCborMap map;
    if (!contents.originatingProjectUUID.isEmpty())
        map.insert(kKeyProject, contents.originatingProjectUUID);
    if (!contents.originatingProjectLocation.isEmpty())
        map.insert(kKeyLocation, contents.originatingProjectLocation);
    if (!contents.originatingMasterAssetUUID.isEmpty())
        map.insert(kKeyMaster, contents.originatingMasterAssetUUID);
    map.insert(kKeyFigures, encodeFigures(contents.figures));
    QCborArray assets;
    for (const TXProjectPackageAsset& asset : contents.assets) {
        QCborMap entry;
        entry.insert(kKeyRecord, TXLibraryCodec::encodeAsset(asset.record));
        // Tests whether bytes are present, not whether there are some: a file of zero length is
        // written as an empty byte string and stays distinct from an asset without a file.
        if (asset.fileData)
            entry.insert(kKeyFile, *asset.fileData);
        assets.append(entry);
    }
    map.insert(kKeyAssets, assets);
    if (!contents.items.empty()) {
        QCborArray items;
        for (const TXProjectPackageItem& item : contents.items) {
            QCborMap entry;
            entry.insert(kKeyAsset, item.assetUUID);
            if (!item.parentUUID.isEmpty())
                entry.insert(kKeyParent, item.parentUUID);
            // Written only when true; the decoder takes a missing key as false.
            if (item.isSection)
                entry.insert(kKeySection, true);
            if (item.drawingData)
                entry.insert(kKeyDrawing, *item.drawingData);
            items.append(entry);
        }
        map.insert(kKeyItems, items);
    }
    if (!contents.jumpTargets.isEmpty()) {
        QCborArray jumps;
        for (auto it = contents.jumpTargets.cbegin(); it != contents.jumpTargets.cend(); ++it) {
            QCborMap entry;
            entry.insert(kKeyUUID, it.key());
            // The target map sits at the deepest level that kMaximumEnvelopeNesting allows, so a
            // property list with maps or lists inside it would make the package unreadable.
            entry.insert(kKeyTarget, QCborMap::fromVariantMap(it.value().propertyList()));
            jumps.append(entry);
        }
        map.insert(kKeyJumps, jumps);
    }
    if (!contents.tags.empty()) {
        QCborArray tags;
        for (const TXProjectPackageTag& tag : contents.tags) {
            QCborMap entry;
            entry.insert(kKeyUUID, tag.uuid);
            entry.insert(kKeyName, tag.name);
            // Keyword or not is never stored as such. The decoder takes a tag without a set UUID
            // as a keyword, so writing the set keys for a keyword would change what it is.
            if (!tag.isKeyword) {
                entry.insert(kKeySet, tag.tagSetUUID);
                entry.insert(kKeySetName, tag.tagSetName);
            }
            tags.append(entry);
        }
        map.insert(kKeyTags, tags);
    }
    if (!contents.meta.empty()) {
        QCborArray meta;
        for (const TXProjectPackageMeta& entry : contents.meta) {
            QCborMap packed{{kKeyKind, entry.kind},
                            {kKeyUUID, entry.uuid},
                            {kKeyName, entry.name},
                            {kKeyFields, QCborMap::fromVariantMap(entry.fields)}};
            if (!entry.group.isEmpty())
                packed.insert(kKeyGroup, entry.group);
            meta.append(packed);
        }
        map.insert(kKeyMeta, meta);
    }
    return map;
}

// The checks go from cheap to costly: byte count, nesting of the raw bytes, parse, header,
// contents. Nesting is tested before the parse because QCborValue::fromCbor builds the whole tree
// in memory.
std::optional<TXProjectPackageContents> TXProjectPackage::decodeContents(const QByteArray& data, TXError* error,
                                                                         const TXProjectPackageLimits& limits)
{
    if (error)
        *error = {};
    if (data.size() > limits.maximumArchiveSize) {
        failTooLarge(error);
        return std::nullopt;
    }
    if (data.isEmpty() || !cborNestingWithin(data, kMaximumEnvelopeNesting)) {
        failDamaged(error);
        return std::nullopt;
    }
    QCborParserError parseError;
    const QCborValue root = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError || !root.isTag() || root.tag() != QCborKnownTags::Signature
        || !root.taggedValue().isMap()) {
        failDamaged(error);
        return std::nullopt;
    }
    const QCborMap map = root.taggedValue().toMap();
    const QCborValue version = map.value(kKeyVersion);
    const QCborValue readerVersion = map.value(kKeyReaderVersion);
    // A missing key gives an undefined value, which fails these tests too, so all three header
    // fields are required.
    if (map.value(kKeyFormat) != QCborValue(kFormatName) || !version.isInteger() || !readerVersion.isInteger()) {
        failDamaged(error);
        return std::nullopt;
    }
    if (readerVersion.toInteger() > kFormatVersion) {
        fail(error, kTXProjectPackageErrorNewerVersion,
             "The copied items come from a newer version of Tavlo and cannot be used.");
        return std::nullopt;
    }
    return decodeContentsMap(map, error, limits);
}

// Fills a local object and returns it only at the end, so a failure midway hands out nothing
// partial. Total size, nesting and header are tested in decodeContents, not here; a caller passing
// a map directly has to bound its input beforehand. The error is set on failure but not cleared on
// entry.
std::optional<TXProjectPackageContents> TXProjectPackage::decodeContentsMap(const QCborMap& map, TXError* error,
                                                                            const TXProjectPackageLimits& limits)
{
    TXProjectPackageContents contents;
    if (!readUUID(map, kKeyProject, &contents.originatingProjectUUID)
        || !readString(map, kKeyLocation, limits.maximumStringLength, &contents.originatingProjectLocation)
        || !readUUID(map, kKeyMaster, &contents.originatingMasterAssetUUID)) {
        failDamaged(error);
        return std::nullopt;
    }

    bool ok = true;
    QCborArray assets, items, jumps, tags, meta;
    listOrNone(map, kKeyMeta, &meta, &ok);
    listOrNone(map, kKeyAssets, &assets, &ok);
    listOrNone(map, kKeyItems, &items, &ok);
    listOrNone(map, kKeyJumps, &jumps, &ok);
    listOrNone(map, kKeyTags, &tags, &ok);
    if (!ok) {
        failDamaged(error);
        return std::nullopt;
    }
    // Counts are compared before any entry is decoded, so an overlong list costs no decoding work.
    // Meta entries share the tag limit, but are counted separately from the tags.
    if (assets.size() > limits.maximumAssetCount || items.size() > limits.maximumItemCount
        || jumps.size() > limits.maximumJumpTargetCount || tags.size() > limits.maximumTagCount
        || meta.size() > limits.maximumTagCount) {
        failTooLarge(error);
        return std::nullopt;
    }

    // The sum is tested after each file, before its bytes are kept or its record decoded, so
    // reading stops at the first file that goes over.
    qsizetype totalFileSize = 0;
    QSet<QString> assetUUIDs;
    for (const QCborValue& entry : assets) {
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
        TXProjectPackageAsset asset;
        if (file.isByteArray()) {
            const qsizetype size = file.toByteArray().size();
            totalFileSize += size;
            if (size > limits.maximumAssetFileSize || totalFileSize > limits.maximumTotalFileSize) {
                failTooLarge(error);
                return std::nullopt;
            }
            asset.fileData = file.toByteArray();
        }
        const auto record = TXLibraryCodec::decodeAsset(fields.value(kKeyRecord).toByteArray());
        // prepareAssets looks packed assets up by UUID, so two records with the same UUID would
        // leave one of them unreachable.
        if (!record || !isUUID(record->uuid) || assetUUIDs.contains(record->uuid)) {
            failDamaged(error);
            return std::nullopt;
        }
        assetUUIDs.insert(record->uuid);
        asset.record = *record;
        contents.assets.push_back(std::move(asset));
    }

    // Shared by the item drawings below and the package's figures at the end; the limit holds for
    // their sum, not for each drawing.
    int figuresLeft = limits.maximumFigureCount;
    // Holds the items accepted so far. Since a UUID enters only after its entry passed, an item
    // naming itself or a later item as parent is refused. Parent P followed by child C is
    // accepted, C before P is not, and cycles cannot occur.
    QSet<QString> itemUUIDs;
    for (const QCborValue& entry : items) {
        if (!entry.isMap()) {
            failDamaged(error);
            return std::nullopt;
        }
        const QCborMap fields = entry.toMap();
        TXProjectPackageItem item;
        const QCborValue section = fields.value(kKeySection);
        const QCborValue drawing = fields.value(kKeyDrawing);
        // Every item is an asset of the package, listed once, after its parent.
        if (!readUUID(fields, kKeyAsset, &item.assetUUID) || !readUUID(fields, kKeyParent, &item.parentUUID)
            || item.assetUUID.isEmpty() || !assetUUIDs.contains(item.assetUUID) || itemUUIDs.contains(item.assetUUID)
            || (!item.parentUUID.isEmpty() && !itemUUIDs.contains(item.parentUUID))
            || (!section.isUndefined() && !section.isBool()) || (!drawing.isUndefined() && !drawing.isByteArray())) {
            failDamaged(error);
            return std::nullopt;
        }
        item.isSection = section.toBool();
        if (drawing.isByteArray()) {
            // Read once here so a damaged drawing is refused before anything is imported.
            if (!decodeDrawing(drawing.toByteArray(), &figuresLeft, error))
                return std::nullopt;
            item.drawingData = drawing.toByteArray();
        }
        itemUUIDs.insert(item.assetUUID);
        contents.items.push_back(std::move(item));
    }

    for (const QCborValue& entry : jumps) {
        // On an entry that is not a map, toMap gives an empty map. The lookups then find nothing,
        // and the isMap test below refuses the entry.
        const QCborMap fields = entry.toMap();
        QString uuid;
        const auto target = fields.value(kKeyTarget).isMap()
                                ? TXBaseJumpTarget::jumpTargetWithPropertyList(
                                      fields.value(kKeyTarget).toMap().toVariantMap())
                                : std::nullopt;
        if (!entry.isMap() || !readUUID(fields, kKeyUUID, &uuid) || uuid.isEmpty() || !target
            || contents.jumpTargets.contains(uuid)) {
            failDamaged(error);
            return std::nullopt;
        }
        contents.jumpTargets.insert(uuid, *target);
    }

    QSet<QString> tagUUIDs;
    for (const QCborValue& entry : tags) {
        const QCborMap fields = entry.toMap();
        TXProjectPackageTag tag;
        if (!entry.isMap() || !readUUID(fields, kKeyUUID, &tag.uuid) || tag.uuid.isEmpty()
            || !readString(fields, kKeyName, limits.maximumStringLength, &tag.name) || tag.name.trimmed().isEmpty()
            || !readUUID(fields, kKeySet, &tag.tagSetUUID)
            || !readString(fields, kKeySetName, limits.maximumStringLength, &tag.tagSetName)
            || tagUUIDs.contains(tag.uuid)) {
            failDamaged(error);
            return std::nullopt;
        }
        tag.isKeyword = tag.tagSetUUID.isEmpty();
        tagUUIDs.insert(tag.uuid);
        contents.tags.push_back(std::move(tag));
    }

    // UUIDs must be unique across all kinds, not within one kind. The collector keeps to the same
    // rule with its single m_meta set.
    QSet<QString> metaUUIDs;
    for (const QCborValue& entry : meta) {
        const QCborMap fields = entry.toMap();
        TXProjectPackageMeta item;
        const QCborValue kind = fields.value(kKeyKind);
        const QCborValue values = fields.value(kKeyFields);
        if (!entry.isMap() || !kind.isInteger() || kind.toInteger() < 0
            || kind.toInteger() > TXProjectPackageMeta::kMaximumKind || !readUUID(fields, kKeyUUID, &item.uuid)
            || item.uuid.isEmpty() || metaUUIDs.contains(item.uuid)
            || !readString(fields, kKeyName, limits.maximumStringLength, &item.name) || item.name.trimmed().isEmpty()
            || !readString(fields, kKeyGroup, 64, &item.group) || !values.isMap() || values.toMap().size() > 256) {
            failDamaged(error);
            return std::nullopt;
        }
        // Limits fields to string keys and plain values before toVariantMap runs, which would turn
        // other keys into strings and let nested values through.
        for (auto it = values.toMap().cbegin(); it != values.toMap().cend(); ++it) {
            const QCborValue value = it.value();
            if (!it.key().isString() || (!value.isString() && !value.isInteger() && !value.isBool() && !value.isDouble())
                || (value.isString() && value.toString().size() > limits.maximumStringLength)) {
                failDamaged(error);
                return std::nullopt;
            }
        }
        // Narrowing to int loses nothing, as the range 0 to kMaximumKind was tested above.
        item.kind = int(kind.toInteger());
        item.fields = values.toMap().toVariantMap();
        metaUUIDs.insert(item.uuid);
        contents.meta.push_back(std::move(item));
    }

    // Figures last: they are the costly part, and are built only from an
    // envelope that passed every check above.
    const QCborValue figures = map.value(kKeyFigures);
    // Required even for a package without figures, for which encodeFigures writes an empty
    // drawing.
    if (!figures.isByteArray()) {
        failDamaged(error);
        return std::nullopt;
    }
    const auto scratch = decodeDrawing(figures.toByteArray(), &figuresLeft, error);
    if (!scratch)
        return std::nullopt;
    // Loose copies, so they can take new UUIDs.
    const TXFigureList held = scratch->figures();
    contents.figures.reserve(held.size());
    for (const auto& figure : held)
        contents.figures.push_back(figure->copy());
    return contents;
}

} // namespace tavlocore
