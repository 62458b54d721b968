/*
 * Turns asset records and the organizer outline into CBOR files and back, and rebuilds a whole
 * library from them. A file is a header map with a format name, two version numbers and one body,
 * written by encodeFile and checked by decodeFile before the body is looked at. An asset's body
 * maps integer keys to fields; optional fields at their default are left out, and unknown keys
 * travel through codecExtras. The outline lists the children of a parent by kind. decodeLibrary
 * loads the records first and links them afterwards, reporting what it has to skip instead of
 * giving up.
 */
#include "tavlocore/library/TXLibraryCodec.h"
#include "tavlocore/TXCborValues.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXLibraryCodecKeys.h"
#include "tavlocore/library/TXNoteCodec.h"

#include "platform/Localization.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QUuid>

namespace tavlocore {

using namespace librarycodec;

namespace {

TXError codecError(int code, const QString& description)
{
    return TXError::make(kTXPackageErrorDomain, code, description);
}

TXError damagedRecord()
{
    return codecError(kTXLibraryCodecErrorDamaged, platform::localizedString("An asset record is damaged."));
}

TXError damagedOutline()
{
    return codecError(kTXLibraryCodecErrorDamaged, platform::localizedString("The organizer outline is damaged."));
}

// The error pointer is optional: a caller that passes null learns of a failure from the return
// value alone.
void setError(TXError* error, const TXError& value)
{
    if (error)
        *error = value;
}

// Wraps a body in the header that decodeFile checks. The reader version is the lowest format
// version a reader must know, so it needs raising only when older readers could no longer read the
// file correctly.
QByteArray encodeFile(const char* format, const char* bodyKey, const QCborValue& body)
{
    QCborMap header;
    header.insert(QLatin1String(kHeaderFormat), QLatin1String(format));
    header.insert(QLatin1String(kHeaderVersion), TXLibraryCodec::kFormatVersion);
    header.insert(QLatin1String(kHeaderReaderVersion), TXLibraryCodec::kMinimumReaderVersion);
    header.insert(QLatin1String(bodyKey), body);
    return QCborValue(QCborTag(kSelfDescribeTag), header).toCbor();
}

// The body of a file of the given format, after checking the header.
std::optional<QCborValue> decodeFile(const QByteArray& data, qsizetype maximumSize, const char* format,
                                     const char* bodyKey, const TXError& damaged, TXError* error)
{
    // Tested before parsing, so that an oversized file costs no parsing time or memory.
    if (data.size() > maximumSize) {
        setError(error, damaged);
        return std::nullopt;
    }
    QCborParserError parseError;
    QCborValue top = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError) {
        setError(error, damaged);
        return std::nullopt;
    }
    // The tag is optional on reading: a header map without it is accepted too.
    if (top.isTag() && top.tag() == QCborTag(kSelfDescribeTag))
        top = top.taggedValue();
    const QCborMap header = top.toMap();
    if (!top.isMap() || header.value(QLatin1String(kHeaderFormat)).toString() != QLatin1String(format)) {
        setError(error, codecError(kTXLibraryCodecErrorWrongFormat,
                                   platform::localizedString("The file is not part of a Tavlo library.")));
        return std::nullopt;
    }
    const QCborValue version = header.value(QLatin1String(kHeaderVersion));
    const QCborValue readerVersion = header.value(QLatin1String(kHeaderReaderVersion));
    // A missing key yields an undefined value, which is no integer, so a header without versions
    // counts as damaged, not as old.
    if (!version.isInteger() || !readerVersion.isInteger() || version.toInteger() < 1 || readerVersion.toInteger() < 1) {
        setError(error, damaged);
        return std::nullopt;
    }
    // Only the reader version decides. With a kFormatVersion of 2, a file of version 5 and reader
    // version 2 is read, while one with reader version 3 is refused as newer.
    if (readerVersion.toInteger() > TXLibraryCodec::kFormatVersion) {
        setError(error, codecError(kTXLibraryCodecErrorNewerVersion,
                                   platform::localizedString("The library was saved by a newer version of Tavlo.")));
        return std::nullopt;
    }
    // A missing body comes back as an undefined value, not as nullopt; the callers refuse it with
    // their isMap() and isArray() tests.
    return header.value(QLatin1String(bodyKey));
}

// Brings a UUID into one spelling, upper case without braces, because UUIDs are compared as text,
// for example as keys of m_assets. The null UUID is refused like text that is no UUID.
std::optional<QString> readUUID(const QCborValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(value.toString());
    if (uuid.isNull())
        return std::nullopt;
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QDateTime> readDate(const QCborValue& value)
{
    if (!value.isInteger())
        return std::nullopt;
    // Stored as milliseconds since 1970 in UTC, so a date set in another time zone comes back as
    // the same instant, but in UTC.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(value.toInteger(), Qt::UTC);
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

QCborValue encodeDate(const QDateTime& date)
{
    return date.isValid() ? QCborValue(date.toMSecsSinceEpoch()) : QCborValue();
}

// Fills one known field; false when its value has the wrong form.
bool readField(TXAssetRecord& record, int key, const QCborValue& value)
{
    // These helpers test the type first because QCborValue would otherwise hand out a default,
    // such as an empty string, and damage would pass unnoticed.
    const auto text = [&](QString& field) {
        if (!value.isString())
            return false;
        field = value.toString();
        return true;
    };
    const auto flag = [&](bool& field) {
        if (!value.isBool())
            return false;
        field = value.toBool();
        return true;
    };
    const auto date = [&](QDateTime& field) {
        const auto read = readDate(value);
        if (read)
            field = *read;
        return read.has_value();
    };
    switch (key) {
    case asset::kUUID:
        if (const auto uuid = readUUID(value)) {
            record.uuid = *uuid;
            return true;
        }
        return false;
    case asset::kType:
        return text(record.type);
    case asset::kSubType:
        return text(record.subType);
    case asset::kTitle:
        return text(record.title);
    case asset::kNote:
        if (const auto note = notecodec::decodeAttributedString(value)) {
            record.note = *note;
            return true;
        }
        return false;
    case asset::kTagUUIDs:
        if (const auto list = readCborStringArray(value)) {
            record.tagUUIDs = *list;
            return true;
        }
        return false;
    case asset::kReferences:
        if (!value.isArray())
            return false;
        for (const QCborValue& item : value.toArray()) {
            const QCborArray pair = item.toArray();
            if (!item.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
                return false;
            record.references.append(TXReference{pair.at(0).toString(), pair.at(1).toString()});
        }
        return true;
    case asset::kAddedDate:
        return date(record.addedDate);
    case asset::kLastModifiedDate:
        return date(record.lastModifiedDate);
    case asset::kAttributes: {
        if (!value.isMap())
            return false;
        const QCborMap map = value.toMap();
        // CBOR keeps booleans apart from integers, so true comes back as bool and 1 as quint64.
        // encodeAsset writes exactly these two types; an attribute stored here as another type
        // would be dropped at the next saving.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            const QCborValue attribute = it.value();
            if (!it.key().isString())
                return false;
            if (attribute.isBool())
                record.attributes.insert(it.key().toString(), attribute.toBool());
            else if (attribute.isInteger() && attribute.toInteger() >= 0)
                record.attributes.insert(it.key().toString(), QVariant::fromValue<quint64>(quint64(attribute.toInteger())));
            else
                return false;
        }
        return true;
    }
    case asset::kRestrictions:
        // The range is tested in 64 bits before narrowing: 4294967296 would otherwise wrap to 0.
        if (!value.isInteger() || value.toInteger() < 0 || value.toInteger() > qint64(UINT32_MAX))
            return false;
        record.restrictions = quint32(value.toInteger());
        return true;
    case asset::kBookmarkColorIndex:
        // Negative values are refused because encodeAsset expresses -1 by leaving the key out.
        if (!value.isInteger() || value.toInteger() < 0 || value.toInteger() > INT32_MAX)
            return false;
        record.bookmarkColorIndex = int(value.toInteger());
        return true;
    case asset::kAliasTargetAssetUUID:
        if (const auto uuid = readUUID(value)) {
            record.aliasTargetAssetUUID = *uuid;
            return true;
        }
        return false;
    case asset::kFileName:
        return text(record.file.fileName);
    case asset::kFileIsAlias:
        return flag(record.file.isAlias);
    case asset::kAliasBookmark:
        if (!value.isByteArray())
            return false;
        record.file.aliasBookmark = value.toByteArray();
        return true;
    case asset::kAliasLastKnownPath:
        return text(record.file.aliasLastKnownPath);
    case asset::kCanBeShared:
        return flag(record.canBeShared);
    case asset::kDontAutoRemoveIfOrphaned:
        return flag(record.dontAutoRemoveIfOrphaned);
    case asset::kJournalCustomTitle:
        return text(record.journalCustomTitle);
    case asset::kURL:
        return text(record.url);
    case asset::kOCRText:
        return text(record.ocrText);
    case asset::kCustomIcon:
        if (!value.isByteArray())
            return false;
        record.customIconPNG = value.toByteArray();
        return true;
    default:
        return false;
    }
}

// Decides between readField and codecExtras. Every number from kUUID to kOCRText counts as known,
// so each one in use needs a case in readField, or its record is refused as damaged. A field
// outside that range has to be named here, as kCustomIcon is; otherwise it lands among the extras
// and its member stays at the default.
bool isKnownField(qint64 key)
{
    return (key >= asset::kUUID && key <= asset::kOCRText) || key == asset::kCustomIcon;
}

// Whether the outline may hold `child` under `parent` by this kind of link.
bool canLink(const TXAsset& parent, const TXAsset& child, TXAssetLinkKind kind)
{
    // Sections go below the root or another section, items below a section or an item that is not
    // an alias, and files below an item. An alias as parent can therefore hold no items, and the
    // root holds nothing but sections.
    switch (kind) {
    case TXAssetLinkKind::Section:
        return (parent.isOrganizerRoot() || parent.isTypeOfOrganizerSection()) && child.isTypeOfOrganizerSection();
    case TXAssetLinkKind::Item:
        return (parent.isTypeOfOrganizerSection()
                || (parent.isTypeOfOrganizerContentItem() && !parent.isTypeOfOrganizerAlias()))
            && child.isTypeOfOrganizerContentItem();
    case TXAssetLinkKind::File:
        return parent.isTypeOfOrganizerContentItem() && !child.isTypeOfOrganizerItem();
    }
    return false;
}

} // namespace

QByteArray TXLibraryCodec::encodeAsset(const TXAssetRecord& record)
{
    QCborMap body;
    // Empty texts are left out; decoding then finds no key and leaves the member at its empty
    // default.
    const auto text = [&](int key, const QString& value) {
        if (!value.isEmpty())
            body.insert(key, value);
    };
    // These two go in without a test, since decodeAsset refuses a record that lacks either.
    body.insert(asset::kUUID, record.uuid);
    body.insert(asset::kType, record.type);
    text(asset::kSubType, record.subType);
    text(asset::kTitle, record.title);
    if (!record.note.isEmpty())
        body.insert(asset::kNote, notecodec::encodeAttributedString(record.note));
    if (!record.tagUUIDs.isEmpty())
        body.insert(asset::kTagUUIDs, cborStringArray(record.tagUUIDs));
    if (!record.references.isEmpty()) {
        QCborArray references;
        for (const TXReference& reference : record.references)
            references.append(QCborArray{reference.referenceTypeUUID, reference.jumpUUID});
        body.insert(asset::kReferences, references);
    }
    if (record.addedDate.isValid())
        body.insert(asset::kAddedDate, encodeDate(record.addedDate));
    if (record.lastModifiedDate.isValid())
        body.insert(asset::kLastModifiedDate, encodeDate(record.lastModifiedDate));
    if (!record.attributes.isEmpty()) {
        QCborMap attributes;
        // Qt's CBOR integers are signed, so a larger quint64 is cut to INT64_MAX:
        // 18446744073709551615 is stored as 9223372036854775807. A plain cast would give -1, which
        // readField refuses. Values of other types are skipped.
        for (auto it = record.attributes.cbegin(); it != record.attributes.cend(); ++it) {
            if (it.value().typeId() == QMetaType::Bool)
                attributes.insert(it.key(), it.value().toBool());
            else if (it.value().typeId() == QMetaType::ULongLong)
                attributes.insert(it.key(), qint64(qMin<quint64>(it.value().toULongLong(), quint64(INT64_MAX))));
        }
        body.insert(asset::kAttributes, attributes);
    }
    if (record.restrictions != 0)
        body.insert(asset::kRestrictions, qint64(record.restrictions));
    if (record.bookmarkColorIndex >= 0)
        body.insert(asset::kBookmarkColorIndex, record.bookmarkColorIndex);
    text(asset::kAliasTargetAssetUUID, record.aliasTargetAssetUUID);
    text(asset::kFileName, record.file.fileName);
    if (record.file.isAlias)
        body.insert(asset::kFileIsAlias, true);
    if (!record.file.aliasBookmark.isEmpty())
        body.insert(asset::kAliasBookmark, record.file.aliasBookmark);
    text(asset::kAliasLastKnownPath, record.file.aliasLastKnownPath);
    // Flags are written only when they differ from the default in TXAssetRecord, which is true for
    // this one. Changing such a default would change the meaning of stored records that lack the
    // key.
    if (!record.canBeShared)
        body.insert(asset::kCanBeShared, false);
    if (record.dontAutoRemoveIfOrphaned)
        body.insert(asset::kDontAutoRemoveIfOrphaned, true);
    text(asset::kJournalCustomTitle, record.journalCustomTitle);
    text(asset::kURL, record.url);
    text(asset::kOCRText, record.ocrText);
    if (!record.customIconPNG.isEmpty())
        body.insert(asset::kCustomIcon, record.customIconPNG);

    // Extras go in last and never replace a key already in the body, so the fields known here win.
    // If codecExtras does not parse as a map, toMap() gives an empty one and nothing is added.
    if (!record.codecExtras.isEmpty()) {
        const QCborMap extras = QCborValue::fromCbor(record.codecExtras).toMap();
        for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
            if (!body.contains(it.key()))
                body.insert(it.key(), it.value());
        }
    }
    return encodeFile(kAssetFormatName, kHeaderAsset, body);
}

// One wrong field refuses the record as a whole; a partly read one would lose the rest at the next
// saving.
std::optional<TXAssetRecord> TXLibraryCodec::decodeAsset(const QByteArray& data, TXError* error)
{
    const auto body = decodeFile(data, kMaximumRecordSize, kAssetFormatName, kHeaderAsset, damagedRecord(), error);
    if (!body)
        return std::nullopt;
    if (!body->isMap()) {
        setError(error, damagedRecord());
        return std::nullopt;
    }
    TXAssetRecord record;
    QCborMap extras;
    const QCborMap map = body->toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QCborValue key = it.key();
        // Text keys and integers outside the known range are set aside with their values
        // unchecked, so that encodeAsset can write them back.
        if (!key.isInteger() || !isKnownField(key.toInteger())) {
            extras.insert(key, it.value());
            continue;
        }
        // The cast to int has to follow isKnownField; before it, a very large key could be cut
        // down to a known one.
        if (!readField(record, int(key.toInteger()), it.value())) {
            setError(error, damagedRecord());
            return std::nullopt;
        }
    }
    // Catches an empty type text as well as a missing key.
    if (record.uuid.isEmpty() || record.type.isEmpty()) {
        setError(error, damagedRecord());
        return std::nullopt;
    }
    if (!extras.isEmpty())
        record.codecExtras = extras.toCborValue().toCbor();
    return record;
}

// Writes one array per parent: its UUID, then its lists. A parent P with the single item B gives
// [P, [], [B], []]; the empty lists stay because decodeOutline finds each kind by its position.
QByteArray TXLibraryCodec::encodeOutline(const TXAssetLibrary& library)
{
    QCborArray outline;
    for (const TXAssetPointer& parent : library.assets()) {
        const auto found = library.m_children.constFind(parent->uuid());
        if (found == library.m_children.constEnd())
            continue;
        QCborArray entry{parent->uuid()};
        bool any = false;
        for (const QStringList& list : found->lists) {
            QStringList present;
            for (const QString& child : list) {
                // A child the library does not hold is dropped here; decodeLibrary would report it
                // as a missing asset.
                if (library.m_assets.contains(child))
                    present.append(child);
            }
            any = any || !present.isEmpty();
            entry.append(cborStringArray(present));
        }
        // A parent with nothing but empty lists gets no entry, which reads back as having no
        // children.
        if (any)
            outline.append(entry);
    }
    return encodeFile(kOutlineFormatName, kHeaderOutline, outline);
}

// Checks the form only: whether the UUIDs name assets and the links are allowed is left to
// decodeLibrary. One bad entry refuses the whole outline.
std::optional<std::vector<TXLibraryOutlineEntry>> TXLibraryCodec::decodeOutline(const QByteArray& data, TXError* error)
{
    const auto body =
        decodeFile(data, kMaximumOutlineSize, kOutlineFormatName, kHeaderOutline, damagedOutline(), error);
    if (!body)
        return std::nullopt;
    if (!body->isArray()) {
        setError(error, damagedOutline());
        return std::nullopt;
    }
    std::vector<TXLibraryOutlineEntry> entries;
    for (const QCborValue& item : body->toArray()) {
        const QCborArray array = item.toArray();
        // Newer versions may add lists after the files.
        if (!item.isArray() || array.size() < 4 || !array.at(0).isString()) {
            setError(error, damagedOutline());
            return std::nullopt;
        }
        TXLibraryOutlineEntry entry;
        entry.parentUUID = array.at(0).toString();
        QStringList* lists[] = {&entry.sections, &entry.items, &entry.files};
        for (int kind = 0; kind < 3; ++kind) {
            // Position 0 holds the parent, so the sections, kind 0, are at 1 and the files, kind
            // 2, at 3; hence the minimum of 4 elements.
            const auto list = readCborStringArray(array.at(kind + 1));
            if (!list) {
                setError(error, damagedOutline());
                return std::nullopt;
            }
            *lists[kind] = *list;
        }
        entries.push_back(entry);
    }
    return entries;
}

// Returns false only for a library that already holds assets. Damage still gives true and is
// reported through issues, which may be null, so a caller that must know about losses has to pass
// it and look.
bool TXLibraryCodec::decodeLibrary(TXAssetLibrary& library, const QList<StoredRecord>& records,
                                   const QByteArray& outline, std::vector<TXLibraryIssue>* issues)
{
    if (library.count() != 0)
        return false;
    const auto report = [&](TXLibraryIssue::Kind kind, const QString& uuid, const QString& other,
                            const QString& storageName, const TXError& error) {
        if (issues)
            issues->push_back(TXLibraryIssue{kind, uuid, other, storageName, error});
    };

    // All records go in before the outline is used, since linking looks up both ends by UUID.
    for (const StoredRecord& stored : records) {
        TXError error;
        std::optional<TXAssetRecord> record = decodeAsset(stored.data, &error);
        if (!record) {
            report(TXLibraryIssue::kDamagedRecord, stored.storageName, QString(), stored.storageName, error);
            continue;
        }
        // The first record with a UUID keeps it, and the outline's links go to that one. The later
        // one is kept too, but under a new UUID that the outline does not name, so it stays
        // unlinked.
        if (library.m_assets.contains(record->uuid)) {
            const QString renewed = TXAsset::newUUID();
            report(TXLibraryIssue::kDuplicateUUID, record->uuid, renewed, stored.storageName,
                   codecError(kTXLibraryCodecErrorDamaged,
                              platform::localizedString("Two assets claimed the identifier %1; one was given a new one.")
                                  .arg(record->uuid)));
            record->uuid = renewed;
        }
        library.insertAsset(TXAsset::createWithRecord(*record));
    }

    // No records and no outline is simply an empty library. Records without an outline are kept,
    // but unlinked.
    if (outline.isEmpty()) {
        if (!records.isEmpty())
            report(TXLibraryIssue::kDamagedOutline, QString(), QString(), QString(),
                   codecError(kTXLibraryCodecErrorDamaged, platform::localizedString("The organizer outline is missing.")));
        return true;
    }
    TXError error;
    const auto entries = decodeOutline(outline, &error);
    if (!entries) {
        report(TXLibraryIssue::kDamagedOutline, QString(), QString(), QString(), error);
        return true;
    }
    const TXError missing =
        codecError(kTXLibraryCodecErrorDamaged,
                   platform::localizedString("The organizer outline names an asset that does not exist."));
    const TXError invalid =
        codecError(kTXLibraryCodecErrorDamaged, platform::localizedString("The organizer outline holds a wrong link."));
    for (const TXLibraryOutlineEntry& entry : *entries) {
        const TXAssetPointer parent = library.assetWithUUID(entry.parentUUID);
        // The entry is skipped with all its lists and reported once; its children stay in the
        // library without these links.
        if (!parent) {
            report(TXLibraryIssue::kMissingAsset, entry.parentUUID, QString(), QString(), missing);
            continue;
        }
        const QStringList* lists[] = {&entry.sections, &entry.items, &entry.files};
        // The number is cast to TXAssetLinkKind, so the enumerators must keep the order of lists:
        // sections, items, files.
        for (int kind = 0; kind < 3; ++kind) {
            for (const QString& uuid : *lists[kind]) {
                const TXAssetPointer child = library.assetWithUUID(uuid);
                if (!child) {
                    report(TXLibraryIssue::kMissingAsset, uuid, parent->uuid(), QString(), missing);
                    continue;
                }
                // The || keeps link() from being called for a pair whose types canLink rejects; a
                // refusal by link() itself is reported in the same way.
                if (!canLink(*parent, *child, TXAssetLinkKind(kind))
                    || !library.link(parent->uuid(), uuid, TXAssetLinkKind(kind), -1, false))
                    report(TXLibraryIssue::kInvalidLink, uuid, parent->uuid(), QString(), invalid);
            }
        }
    }
    return true;
}

} // namespace tavlocore
