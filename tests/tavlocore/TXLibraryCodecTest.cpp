/*
 * Checks that assets and the outline survive encoding and decoding, and that damaged input is
 * either refused with an error or loaded as far as it can be. Damaged assets are mostly made by
 * taking a good encoding apart, changing one key and encoding it again. Whole libraries follow a
 * fixed order: decodeLibrary fills an empty TXAssetLibrary from records and an outline, a
 * TXOrganizerItemManager is created over that library, and prepareOutline then completes the tree.
 * Both steps are handed the same issue list, so the tests judge their combined reports.
 */
#include "LibraryTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXLibraryCodec.h"
#include "tavlocore/library/TXLibraryCodecKeys.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::Project;

namespace {

// Builds a record with many fields filled at once, nested ones included. The round trip test
// compares the whole record, so a field added to TXAssetRecord needs a value here that differs
// from its default; with the default, a codec that drops the field would still pass.
TXAssetRecord fullRecord()
{
    TXAssetRecord r;
    r.uuid = TXAsset::newUUID();
    r.type = kTXAssetTypeOrganizerIdeaSpace;
    r.subType = kTXAssetSubTypeOrganizerIdeaSpaceJournal;
    r.title = QStringLiteral("Plans – für Ünïcode");
    TXTextAttributes attributes;
    attributes.setFontFamily(QStringLiteral("Serif"));
    attributes.setFontSize(13.5);
    attributes.setBold(true);
    attributes.setItalic(true);
    attributes.setForegroundColor(QColor(10, 20, 30, 40));
    attributes.setLink(QStringLiteral("https://example.org"));
    attributes.setAttachment(TXAsset::newUUID());
    attributes.setUnderline(1);
    attributes.setParagraphOverrideKeys({QStringLiteral("alignment")});
    TXParagraphStyle paragraph;
    paragraph.alignment = kTXTextAlignmentCenter;
    paragraph.headIndent = 12;
    paragraph.listLevel = 2;
    attributes.setParagraphStyle(paragraph);
    // The first run is plain and the second carries the attributes set above, so the codec has to
    // keep the place where the runs meet, 6 characters in, as well as the text itself.
    TXAttributedString note(QStringLiteral("Plain "));
    note.appendAttributedString(TXAttributedString(QStringLiteral("rich"), attributes));
    r.note = note;
    r.tagUUIDs = {TXAsset::newUUID(), TXAsset::newUUID()};
    r.references = {TXReference{QStringLiteral("TYPE"), QStringLiteral("JUMP")}};
    // Both dates carry milliseconds, 123 and 456, so a codec that stored whole seconds would bring
    // back different dates.
    r.addedDate = QDateTime::fromMSecsSinceEpoch(1600000000123, Qt::UTC);
    r.lastModifiedDate = QDateTime::fromMSecsSinceEpoch(1700000000456, Qt::UTC);
    r.attributes.insert(kTXAssetAttributeIdeaspaceImageIndex, QVariant::fromValue<quint64>(4));
    r.attributes.insert(kTXAssetAttributePinned, true);
    r.restrictions = 5;
    r.bookmarkColorIndex = 0;
    r.aliasTargetAssetUUID = TXAsset::newUUID();
    // The bookmark begins with a zero byte, so its length is passed along. Without it QByteArray
    // would read a C string, stop at that first byte and leave the field empty.
    r.file = TXAssetFile{QStringLiteral("scan.pdf"), true, QByteArray("\x00\x01bookmark", 10), QStringLiteral("/home/someone/scan.pdf")};
    r.canBeShared = false;
    r.dontAutoRemoveIfOrphaned = true;
    r.journalCustomTitle = QStringLiteral("Holiday");
    r.url = QStringLiteral("https://example.org/a%20page?q=1");
    r.customIconPNG = QByteArray("\x89PNG\r\n\x1a\n-icon", 13);
    return r;
}

// Unwraps the tag, takes the header map and returns the map stored under "asset", whose keys are
// integers. Qt's conversions do not fail here: data that is untagged or has no such map gives an
// empty map, so callers pass a good encoding.
QCborMap bodyOf(const QByteArray& data)
{
    return QCborValue::fromCbor(data).taggedValue().toMap().value(QLatin1String("asset")).toMap();
}

// Puts a changed body back under the header of the given data, leaving the other header entries as
// they were. The result is wrapped again in tag 55799, the CBOR standard's mark for self-described
// CBOR, so that the body is the one thing that differs from the input.
QByteArray withBody(const QByteArray& data, const QCborMap& body)
{
    QCborMap header = QCborValue::fromCbor(data).taggedValue().toMap();
    header.insert(QLatin1String("asset"), body);
    return QCborValue(QCborTag(55799), header).toCbor();
}

// Like withBody, but changes one header entry and leaves the asset alone. Inserting an existing
// key overwrites its value, so passing "version" replaces the version and does not add a second
// one.
QByteArray withHeader(const QByteArray& data, const QString& key, const QCborValue& value)
{
    QCborMap header = QCborValue::fromCbor(data).taggedValue().toMap();
    header.insert(key, value);
    return QCborValue(QCborTag(55799), header).toCbor();
}

} // namespace

// Compares whole records instead of single fields, once with many fields filled and once with just
// a UUID and a type. The second half catches a decoder that fills absent fields with something
// other than their defaults.
TEST(TXLibraryCodecTest, EveryAssetFieldRoundTrips)
{
    const TXAssetRecord record = fullRecord();
    TXError error;
    const auto decoded = TXLibraryCodec::decodeAsset(TXLibraryCodec::encodeAsset(record), &error);
    ASSERT_TRUE(decoded) << error.localizedDescription.toStdString();
    EXPECT_TRUE(*decoded == record);

    TXAssetRecord minimal;
    minimal.uuid = TXAsset::newUUID();
    minimal.type = kTXAssetTypeFigureImage;
    const auto plain = TXLibraryCodec::decodeAsset(TXLibraryCodec::encodeAsset(minimal));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(*plain == minimal) << "defaults survive, nothing is invented";
}

// An older reader must not lose what a newer writer added. The record has to carry the unknown
// entry through decoding, so that encoding it again writes the entry back.
TEST(TXLibraryCodecTest, FieldsOfNewerVersionsAreKept)
{
    QCborMap body = bodyOf(TXLibraryCodec::encodeAsset(fullRecord()));
    body.insert(99, QStringLiteral("from the future"));
    // Version 7 alone does not stop the reader. The readerVersion is left as encoded, and that is
    // the entry that refuses a record, as the "needs a newer reader" case below shows.
    const auto decoded = TXLibraryCodec::decodeAsset(
        withHeader(withBody(TXLibraryCodec::encodeAsset(fullRecord()), body), QStringLiteral("version"), 7));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(bodyOf(TXLibraryCodec::encodeAsset(*decoded)).value(99).toString(), QLatin1String("from the future"));
}

// Each row is refused, and the error code tells why: another format and a readerVersion of 2 have
// codes of their own, while the remaining rows count as damaged. Callers can thus tell a record
// that needs a newer program from one that is broken.
TEST(TXLibraryCodecTest, DamagedRecords)
{
    const QByteArray good = TXLibraryCodec::encodeAsset(fullRecord());
    // Both lambdas start from a new copy of the good body, so one case does not carry its change
    // into the next.
    const auto without = [&](int key) {
        QCborMap body = bodyOf(good);
        body.remove(key);
        return withBody(good, body);
    };
    const auto replaced = [&](int key, const QCborValue& value) {
        QCborMap body = bodyOf(good);
        body.insert(key, value);
        return withBody(good, body);
    };
    using namespace librarycodec;
    struct Case {
        const char* name;
        QByteArray data;
        int code;
    };
    // The note row gives a run of 5 characters to a text of 2. The nested row opens 200000 arrays
    // inside one another, which would exhaust the stack of a reader that recurses without a limit.
    // The huge length row announces far more bytes than follow, so a reader that reserved memory
    // on its word would fail there.
    const Case cases[] = {
        {"empty", QByteArray(), kTXLibraryCodecErrorDamaged},
        {"truncated", good.left(good.size() / 2), kTXLibraryCodecErrorDamaged},
        {"one byte short", good.left(good.size() - 1), kTXLibraryCodecErrorDamaged},
        {"not CBOR", QByteArray("\xff\xff\xff", 3), kTXLibraryCodecErrorDamaged},
        {"nested too deep", QByteArray(200000, '\x81') + QByteArray(1, '\x00'), kTXLibraryCodecErrorDamaged},
        {"a huge length", QByteArray("\x5b\x7f\xff\xff\xff\xff\xff\xff\xff", 9), kTXLibraryCodecErrorDamaged},
        {"another format", withHeader(good, QStringLiteral("format"), QStringLiteral("com.quenfar.tavlo.drawing")),
         kTXLibraryCodecErrorWrongFormat},
        {"needs a newer reader", withHeader(good, QStringLiteral("readerVersion"), 2), kTXLibraryCodecErrorNewerVersion},
        {"no version", withHeader(good, QStringLiteral("version"), QStringLiteral("one")), kTXLibraryCodecErrorDamaged},
        {"no uuid", without(asset::kUUID), kTXLibraryCodecErrorDamaged},
        {"no type", without(asset::kType), kTXLibraryCodecErrorDamaged},
        {"uuid not a uuid", replaced(asset::kUUID, QStringLiteral("../../etc")), kTXLibraryCodecErrorDamaged},
        {"title a number", replaced(asset::kTitle, 12), kTXLibraryCodecErrorDamaged},
        {"note runs past the text", replaced(asset::kNote, QCborArray{QStringLiteral("ab"), QCborArray{QCborArray{5, QCborMap()}}}),
         kTXLibraryCodecErrorDamaged},
        {"negative restriction", replaced(asset::kRestrictions, -1), kTXLibraryCodecErrorDamaged},
        {"attribute of another kind", replaced(asset::kAttributes, QCborMap{{QStringLiteral("Pinned"), QStringLiteral("yes")}}),
         kTXLibraryCodecErrorDamaged},
        {"date as text", replaced(asset::kAddedDate, QStringLiteral("today")), kTXLibraryCodecErrorDamaged},
        {"reference of one part", replaced(asset::kReferences, QCborArray{QCborArray{QStringLiteral("T")}}),
         kTXLibraryCodecErrorDamaged},
        {"bookmark as text", replaced(asset::kAliasBookmark, QStringLiteral("x")), kTXLibraryCodecErrorDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new error for each row, so a decoder that fails without filling it in cannot pass on
        // the code left by the row before.
        TXError error;
        EXPECT_FALSE(TXLibraryCodec::decodeAsset(c.data, &error));
        EXPECT_EQ(error.domain, kTXPackageErrorDomain);
        EXPECT_EQ(error.code, c.code);
        EXPECT_FALSE(error.localizedDescription.isEmpty());
    }
}

// Saves a small library as records and an outline, loads both into a second project and compares
// the two. The records hold the assets themselves, while the links between them travel in the
// outline, so both are needed to get the tree back.
TEST(TXLibraryCodecTest, LibraryRoundTripKeepsAssetsAndOutline)
{
    Project original;
    const auto section = original.manager->defaultParentAsset();
    const auto folder = original.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Folder"), section, -1);
    const auto space = original.library->assetWithUUID(
        original.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Space"), folder, -1)->assetUUID());
    const auto image = original.library->addAssetOfTypeWithTitle(kTXAssetTypeFigureImage, QStringLiteral("Image"));
    // The image hangs on the idea space as a file child, a third kind of link beside sections and
    // items.
    original.library->setFileChildrenOfAsset(space->uuid(), {image->uuid()});
    original.manager->createSectionWithTitleParentAtIndex(QStringLiteral("Second"), nullptr, -1);

    // Each record is paired with the name it is stored under. Here that name is the asset's own
    // UUID; the test of damaged libraries uses one that differs.
    QList<TXLibraryCodec::StoredRecord> records;
    for (const auto& asset : original.library->assets())
        records.append({asset->uuid(), TXLibraryCodec::encodeAsset(asset->record())});
    const QByteArray outline = TXLibraryCodec::encodeOutline(*original.library);

    Project loaded;
    // The project's own library is replaced because decodeLibrary accepts an empty one only, as
    // the last check of this test shows.
    loaded.library = TXAssetLibrary::create(loaded.context);
    std::vector<TXLibraryIssue> issues;
    ASSERT_TRUE(TXLibraryCodec::decodeLibrary(*loaded.library, records, outline, &issues));
    // The manager is created again once the library is filled, as it has to work on the new
    // library and not on the one it was made for.
    loaded.manager = TXOrganizerItemManager::create(loaded.library, loaded.storage);
    loaded.manager->prepareOutline(&issues);
    // An undamaged library must load without a single report, or users would be warned about
    // nothing.
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(loaded.library->count(), original.library->count());
    // Child lists are compared in order, for sections and items apart. File links are not asked
    // for by kind; they are covered by parentUUIDs, which includes the parents of files.
    for (const auto& asset : original.library->assets()) {
        const auto copy = loaded.library->assetWithUUID(asset->uuid());
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->record() == asset->record());
        EXPECT_EQ(copy->parentUUIDs(), asset->parentUUIDs());
        EXPECT_EQ(loaded.library->childUUIDs(asset->uuid(), TXAssetLinkKind::Section),
                  original.library->childUUIDs(asset->uuid(), TXAssetLinkKind::Section));
        EXPECT_EQ(loaded.library->childUUIDs(asset->uuid(), TXAssetLinkKind::Item),
                  original.library->childUUIDs(asset->uuid(), TXAssetLinkKind::Item));
    }
    // Encoding the loaded outline must give the same bytes, so loading and saving without a change
    // leaves the stored outline as it was.
    EXPECT_EQ(TXLibraryCodec::encodeOutline(*loaded.library), outline);
    EXPECT_FALSE(TXLibraryCodec::decodeLibrary(*loaded.library, records, outline)) << "only into an empty library";
}

// One damaged library holds several kinds of damage at once, and loading still succeeds. The test
// first counts the issues by kind, then checks where each surviving asset ended up.
TEST(TXLibraryCodecTest, DamagedLibrariesLoadWhatTheyCan)
{
    // The root's outline names a section; the section names a folder, a
    // missing item and a folder whose record is damaged; the folder has a
    // child idea space.
    const auto make = [](const QString& type, const QString& title, const QString& uuid = {}) {
        // Without a UUID given, the record gets a new one. The root, the damaged folder and the
        // copy pass theirs, because the outline or another record refers to the same UUID.
        TXAssetRecord r;
        r.uuid = uuid.isEmpty() ? TXAsset::newUUID() : uuid;
        r.type = type;
        r.title = title;
        return r;
    };
    const TXAssetRecord root = make(kTXAssetTypeOrganizerRoot, {}, kTXAssetLibraryRootAssetUUID);
    const TXAssetRecord section = make(kTXAssetTypeOrganizerSection, QStringLiteral("Section"));
    const TXAssetRecord folder = make(kTXAssetTypeOrganizerFolder, QStringLiteral("Folder"));
    const TXAssetRecord lost = make(kTXAssetTypeOrganizerFolder, QStringLiteral("Lost"));
    const TXAssetRecord child = make(kTXAssetTypeOrganizerIdeaSpace, QStringLiteral("Child"));
    const TXAssetRecord image = make(kTXAssetTypeFigureImage, QStringLiteral("Image"));
    TXAssetRecord copy = make(kTXAssetTypeOrganizerFolder, QStringLiteral("Copy"), folder.uuid);
    const QString missing = TXAsset::newUUID();
    const QString damagedUUID = TXAsset::newUUID();

    QCborArray entries;
    const auto entry = [&](const QString& parent, const QStringList& sections, const QStringList& items,
                           const QStringList& files) {
        // An outline entry is an array of four: the parent's UUID, then its sections, its items
        // and its files.
        QCborArray e{parent, QCborArray(), QCborArray(), QCborArray()};
        // toArray returns a copy, so appending to it alone would change nothing in the entry; the
        // longer array has to be assigned back to its place.
        for (const QString& s : sections)
            e[1] = e.at(1).toArray() << s;
        for (const QString& s : items)
            e[2] = e.at(2).toArray() << s;
        for (const QString& s : files)
            e[3] = e.at(3).toArray() << s;
        entries.append(e);
    };
    // Five entries with four faults among them: the section lists an unknown UUID, a damaged
    // record and an image as items, an entry has the unknown UUID as its parent, and the idea
    // space claims the section that already belongs to the root.
    entry(root.uuid, {section.uuid}, {}, {});
    entry(section.uuid, {}, {folder.uuid, missing, damagedUUID, image.uuid}, {});
    entry(folder.uuid, {}, {child.uuid}, {image.uuid});
    entry(missing, {}, {lost.uuid}, {});
    entry(child.uuid, {section.uuid}, {}, {});
    QCborMap header;
    header.insert(QLatin1String("format"), QLatin1String(librarycodec::kOutlineFormatName));
    header.insert(QLatin1String("version"), 1);
    header.insert(QLatin1String("readerVersion"), 1);
    header.insert(QLatin1String("outline"), entries);
    const QByteArray outline = QCborValue(QCborTag(55799), header).toCbor();

    // Cut short by 3 bytes, the record cannot be decoded, yet its storage name still tells which
    // asset it was.
    const QByteArray damaged = TXLibraryCodec::encodeAsset(make(kTXAssetTypeOrganizerFolder, QStringLiteral("Damaged"), damagedUUID));
    // The order matters: the folder comes before the copy that shares its UUID, and the first
    // record read is the one that keeps it.
    const QList<TXLibraryCodec::StoredRecord> records = {
        {root.uuid, TXLibraryCodec::encodeAsset(root)},
        {section.uuid, TXLibraryCodec::encodeAsset(section)},
        {folder.uuid, TXLibraryCodec::encodeAsset(folder)},
        {lost.uuid, TXLibraryCodec::encodeAsset(lost)},
        {child.uuid, TXLibraryCodec::encodeAsset(child)},
        {image.uuid, TXLibraryCodec::encodeAsset(image)},
        {damagedUUID, damaged.left(damaged.size() - 3)},
        {QStringLiteral("COPY-FOLDER"), TXLibraryCodec::encodeAsset(copy)},
    };

    librarytest::Project project;
    project.library = TXAssetLibrary::create(project.context);
    std::vector<TXLibraryIssue> issues;
    // Returns true in spite of the damage. What was wrong is found in the issues, not in the
    // result.
    ASSERT_TRUE(TXLibraryCodec::decodeLibrary(*project.library, records, outline, &issues));
    project.manager = TXOrganizerItemManager::create(project.library, project.storage);
    project.manager->prepareOutline(&issues);

    // Counts over the reports of decodeLibrary and prepareOutline together, since both were given
    // the same vector.
    const auto count = [&](TXLibraryIssue::Kind kind) {
        return std::count_if(issues.begin(), issues.end(), [&](const TXLibraryIssue& i) { return i.kind == kind; });
    };
    EXPECT_EQ(count(TXLibraryIssue::kDamagedRecord), 1);
    EXPECT_EQ(count(TXLibraryIssue::kDuplicateUUID), 1);
    // The missing item, the damaged record named in the outline, and the
    // entry whose parent is missing.
    EXPECT_EQ(count(TXLibraryIssue::kMissingAsset), 3);
    // An image among items, a section under an idea space.
    EXPECT_EQ(count(TXLibraryIssue::kInvalidLink), 2);
    // "Lost" (its parent is missing) and the renewed copy.
    EXPECT_EQ(count(TXLibraryIssue::kRecovered), 2);
    for (const TXLibraryIssue& issue : issues)
        EXPECT_FALSE(issue.error.localizedDescription.isEmpty());

    const auto duplicate = std::find_if(issues.begin(), issues.end(),
                                        [](const TXLibraryIssue& i) { return i.kind == TXLibraryIssue::kDuplicateUUID; });
    // The report names the shared UUID, the storage name of the record that lost it and, in
    // otherUUID, the new UUID given to that record, so the asset can be found again.
    EXPECT_EQ(duplicate->assetUUID, folder.uuid);
    EXPECT_EQ(duplicate->storageName, QLatin1String("COPY-FOLDER"));
    const auto renewed = project.library->assetWithUUID(duplicate->otherUUID);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->title(), QLatin1String("Copy"));
    EXPECT_EQ(project.library->assetWithUUID(folder.uuid)->title(), QLatin1String("Folder")) << "the first keeps its UUID";

    const auto& m = *project.manager;
    // The tree under the section is down to what is valid: the folder and its idea space remain,
    // while the missing item, the damaged folder and the image are gone from it. The section stays
    // under the root, as the idea space's claim to it was dropped.
    const auto loadedSection = project.library->assetWithUUID(section.uuid);
    EXPECT_EQ(project.titles(m.organizerAssetsUnderParentAssetRecursively(loadedSection, true)),
              (QStringList{"Folder", "Child"}));
    EXPECT_EQ(m.parentOfOrganizerAsset(loadedSection), m.rootAsset());
    ASSERT_TRUE(m.recoveredAsset());
    EXPECT_EQ(project.titles(m.organizerAssetsUnderParentAsset(m.recoveredAsset())), (QStringList{"Lost", "Copy"}));
    // The image keeps the folder as its one parent. Its file link there is valid, while the
    // section's attempt to list it as an item left no trace.
    EXPECT_EQ(project.library->assetWithUUID(image.uuid)->parentUUIDs(), QStringList{folder.uuid});
    EXPECT_TRUE(m.trashAsset() && m.archiveAsset()) << "missing special sections are made";
}

// A holds B and B holds A, so neither can be reached from the root, and a walk that follows
// children without a check would not end. After loading, both must be found under the recovered
// section.
TEST(TXLibraryCodecTest, LoopsInTheOutlineAreBroken)
{
    Project project;
    project.library = TXAssetLibrary::create(project.context);
    TXAssetRecord a, b;
    a.uuid = TXAsset::newUUID();
    a.type = kTXAssetTypeOrganizerFolder;
    a.title = QStringLiteral("A");
    b.uuid = TXAsset::newUUID();
    b.type = kTXAssetTypeOrganizerFolder;
    b.title = QStringLiteral("B");
    QCborMap header;
    header.insert(QLatin1String("format"), QLatin1String(librarycodec::kOutlineFormatName));
    header.insert(QLatin1String("version"), 1);
    header.insert(QLatin1String("readerVersion"), 1);
    header.insert(QLatin1String("outline"),
                  QCborArray{QCborArray{a.uuid, QCborArray(), QCborArray{b.uuid}, QCborArray()},
                             QCborArray{b.uuid, QCborArray(), QCborArray{a.uuid}, QCborArray()}});
    std::vector<TXLibraryIssue> issues;
    TXLibraryCodec::decodeLibrary(*project.library,
                                  {{a.uuid, TXLibraryCodec::encodeAsset(a)}, {b.uuid, TXLibraryCodec::encodeAsset(b)}},
                                  QCborValue(header).toCbor(), &issues);
    project.manager = TXOrganizerItemManager::create(project.library, project.storage);
    project.manager->prepareOutline(&issues);
    const auto recovered = project.manager->recoveredAsset();
    ASSERT_TRUE(recovered);
    // The listing is recursive, so it accepts B inside A as well as B beside A; what counts is
    // that each appears once.
    EXPECT_EQ(project.titles(project.manager->organizerAssetsUnderParentAssetRecursively(recovered, true)),
              (QStringList{"A", "B"}));
}

// A second root record cannot stay a root: it is recovered as a section,
// which the outline can hold, so the next load finds it in the same place.
TEST(TXLibraryCodecTest, ASecondRootIsRecoveredAsASectionThatStaysPut)
{
    Project original;
    TXAssetRecord stray;
    stray.uuid = TXAsset::newUUID();
    stray.type = kTXAssetTypeOrganizerRoot;
    stray.title = QStringLiteral("Stray");
    // The stray root is put ahead of the library's own records, so being read first does not make
    // it the root.
    QList<TXLibraryCodec::StoredRecord> records{{stray.uuid, TXLibraryCodec::encodeAsset(stray)}};
    for (const auto& asset : original.library->assets())
        records.append({asset->uuid(), TXLibraryCodec::encodeAsset(asset->record())});
    QByteArray outline = TXLibraryCodec::encodeOutline(*original.library);

    // The first pass repairs the library and the second reads what the first one saved. A repair
    // that the outline cannot express would show up in the second pass as a changed outline.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        Project loaded;
        loaded.library = TXAssetLibrary::create(loaded.context);
        std::vector<TXLibraryIssue> issues;
        TXLibraryCodec::decodeLibrary(*loaded.library, records, outline, &issues);
        loaded.manager = TXOrganizerItemManager::create(loaded.library, loaded.storage);
        loaded.manager->prepareOutline(&issues);
        const auto kept = loaded.library->assetWithUUID(stray.uuid);
        ASSERT_TRUE(kept);
        // The type itself has changed from root to section. The record is saved with the new type
        // below, so the second pass meets an ordinary section.
        EXPECT_TRUE(kept->isTypeOfOrganizerSection());
        const QString place = loaded.library->organizerParentUUID(stray.uuid);
        EXPECT_EQ(place, kTXAssetLibraryRecoveredAssetUUID);
        // What the next load reads: the records and the outline as saved.
        records.clear();
        for (const auto& asset : loaded.library->assets())
            records.append({asset->uuid(), TXLibraryCodec::encodeAsset(asset->record())});
        const QByteArray saved = TXLibraryCodec::encodeOutline(*loaded.library);
        // Compared in the second pass only, because the first may change the outline by adding the
        // recovered asset. The comparison has to come before outline is overwritten with the new
        // bytes.
        if (load == 1)
            EXPECT_EQ(saved, outline) << "the outline no longer changes at every load";
        outline = saved;
    }
}

TEST(TXLibraryCodecTest, DamagedOrMissingOutlinesRecoverEveryItem)
{
    // The first outline is empty; the second is a single byte that opens a map of one entry and
    // then ends. Both must be treated alike.
    for (const QByteArray& outline : {QByteArray(), QByteArray("\xa1", 1)}) {
        Project project;
        project.library = TXAssetLibrary::create(project.context);
        TXAssetRecord folder;
        folder.uuid = TXAsset::newUUID();
        folder.type = kTXAssetTypeOrganizerFolder;
        std::vector<TXLibraryIssue> issues;
        TXLibraryCodec::decodeLibrary(*project.library, {{folder.uuid, TXLibraryCodec::encodeAsset(folder)}}, outline,
                                      &issues);
        // Checked before prepareOutline runs, which gets the same vector and may add reports of
        // its own. It also guards the access to issues[0].
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].kind, TXLibraryIssue::kDamagedOutline);
        project.manager = TXOrganizerItemManager::create(project.library, project.storage);
        project.manager->prepareOutline(&issues);
        // No link survives without an outline, so the folder is placed under the recovered asset,
        // and a default parent exists for new items.
        EXPECT_TRUE(project.manager->isAssetInRecovered(project.library->assetWithUUID(folder.uuid)));
        EXPECT_TRUE(project.manager->defaultParentAsset());
    }
}
