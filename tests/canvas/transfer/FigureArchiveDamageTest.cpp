/*
 * Damages a valid figure archive in one way per table row and checks that pasting it fails with
 * the expected code and leaves the target project as it was. The fixture copies three figures from
 * a source project to get the valid bytes, and records the target's figures and assets before the
 * paste. Each row turns those bytes into bad ones, or keeps them and tightens a limit. Two
 * separate tests cover the neighbouring outcomes: a valid archive that is pasted, and a pasteboard
 * without an archive, which is not an error.
 */
#include "TransferTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QCborArray>

using namespace tavlocore;
using namespace transfertest;

namespace {

using Damage = std::function<QByteArray(const QByteArray& valid)>;
using Limits = std::function<void(canvas::FigureArchiveLimits&)>;

// One row of the table. The damage function gets the valid bytes and may ignore them; an empty
// limits function means the default limits apply. The name also becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct DamageCase {
    const char* name;
    Damage damage;
    Limits limits;
    int code;
};

// Decodes the envelope, lets the caller change it and encodes it again. The result is well-formed,
// so the changed entry is the one thing left to refuse.
QByteArray withEnvelope(const QByteArray& valid, const std::function<void(QCborMap&)>& change)
{
    QCborMap envelope = envelopeOf(valid);
    change(envelope);
    return archiveWithEnvelope(envelope);
}

// Needs a valid archive with at least one asset, which the fixture's image provides. Qt's CBOR
// containers are values, so the changed map has to be put back into the array and the array back
// into the envelope; otherwise the change would be lost.
QByteArray withFirstAsset(const QByteArray& valid, const std::function<void(QCborMap&)>& change)
{
    return withEnvelope(valid, [&](QCborMap& envelope) {
        QCborArray assets = envelope.value(QStringLiteral("assets")).toArray();
        QCborMap first = assets.at(0).toMap();
        change(first);
        assets[0] = first;
        envelope.insert(QStringLiteral("assets"), assets);
    });
}

// Arrays inside arrays far deeper than any archive, under the envelope.
QByteArray deeplyNested(const QByteArray&)
{
    QByteArray data = QByteArray::fromHex("d9d9f7a1") + QCborValue(QStringLiteral("format")).toCbor();
    // Every byte opens an array of one element, which is the next array. The zero that follows
    // fills the innermost one, so the data is complete and its depth is what the reader has to
    // refuse.
    data += QByteArray(200000, char(0x81));
    data += char(0x00);
    return data;
}

// Groups inside groups beyond what the figure codec accepts.
QByteArray nestedGroups(const QByteArray&)
{
    // Held as the base type because it is first the shape and then each new group. After 80 rounds
    // the shape lies inside 80 groups, and the outermost group is the archive's single figure. The
    // regular encoder writes this, so the refusal has to come from decoding.
    std::shared_ptr<TXBaseFigure> inner = TXBaseShape::create();
    inner->setBounds(QRectF(10, 10, 20, 20));
    for (int depth = 0; depth < 80; ++depth) {
        auto group = TXGroupFigure::create();
        group->addMember(inner);
        inner = group;
    }
    canvas::FigureArchive archive;
    archive.figures = {inner};
    return canvas::FigureArchiveCodec::encode(archive);
}

// The codes tell three kinds of failure apart, besides a newer version. Bytes that can't be read,
// or entries with the wrong contents, are damaged; data without the signature, the format name or
// a usable reader version is not an archive; valid bytes over a limit are too large. The limit
// rows return the bytes unchanged, so the limit alone decides: three figures against a maximum of
// 2, or one asset against 0.
const DamageCase kCases[] = {
    {"Empty", [](const QByteArray&) { return QByteArray(); }, {}, canvas::kFigureArchiveErrorDamaged},
    {"InvalidBytes", [](const QByteArray&) { return QByteArray::fromHex("ffff1c"); }, {},
     canvas::kFigureArchiveErrorDamaged},
    {"PlainText", [](const QByteArray&) { return QByteArrayLiteral("these are not figures"); }, {},
     canvas::kFigureArchiveErrorNotAnArchive},
    {"Truncated", [](const QByteArray& valid) { return valid.left(valid.size() / 2); }, {},
     canvas::kFigureArchiveErrorDamaged},
    {"CutShortByOneByte", [](const QByteArray& valid) { return valid.chopped(1); }, {},
     canvas::kFigureArchiveErrorDamaged},
    {"WrongMagic",
     [](const QByteArray& valid) {
         return withEnvelope(valid, [](QCborMap& e) { e.insert(QStringLiteral("format"), QStringLiteral("other")); });
     },
     {}, canvas::kFigureArchiveErrorNotAnArchive},
    {"NoSignatureTag", [](const QByteArray& valid) { return QCborValue(envelopeOf(valid)).toCbor(); }, {},
     canvas::kFigureArchiveErrorNotAnArchive},
    {"NewerReaderVersion",
     [](const QByteArray& valid) {
         return withEnvelope(valid, [](QCborMap& e) {
             e.insert(QStringLiteral("version"), 5);
             // A reader version of 2 is refused as newer. The next row stores "1" as text instead
             // of a number, and that counts as no archive at all.
             e.insert(QStringLiteral("readerVersion"), 2);
         });
     },
     {}, canvas::kFigureArchiveErrorNewerVersion},
    {"VersionOfTheWrongKind",
     [](const QByteArray& valid) {
         return withEnvelope(valid, [](QCborMap& e) { e.insert(QStringLiteral("readerVersion"), QStringLiteral("1")); });
     },
     {}, canvas::kFigureArchiveErrorNotAnArchive},
    {"TooManyFigures", [](const QByteArray& valid) { return valid; },
     [](canvas::FigureArchiveLimits& l) { l.maximumFigureCount = 2; }, canvas::kFigureArchiveErrorTooLarge},
    {"TooManyAssets", [](const QByteArray& valid) { return valid; },
     [](canvas::FigureArchiveLimits& l) { l.maximumAssetCount = 0; }, canvas::kFigureArchiveErrorTooLarge},
    {"ArchiveOverTheSizeLimit", [](const QByteArray& valid) { return valid; },
     [](canvas::FigureArchiveLimits& l) { l.maximumArchiveSize = 64; }, canvas::kFigureArchiveErrorTooLarge},
    {"AssetFileOverTheCap", [](const QByteArray& valid) { return valid; },
     [](canvas::FigureArchiveLimits& l) { l.maximumAssetFileSize = 16; }, canvas::kFigureArchiveErrorTooLarge},
    {"AssetFilesOverTheTotalCap", [](const QByteArray& valid) { return valid; },
     [](canvas::FigureArchiveLimits& l) { l.maximumTotalFileSize = 16; }, canvas::kFigureArchiveErrorTooLarge},
    {"DeeplyNestedEnvelope", deeplyNested, {}, canvas::kFigureArchiveErrorDamaged},
    {"FiguresNestedTooDeep", nestedGroups, {}, canvas::kFigureArchiveErrorDamaged},
    {"DeeplyNestedFigureData",
     [](const QByteArray& valid) {
         // The nested data goes into the envelope as one byte string, so the envelope itself stays
         // shallow. The depth shows up when the figures are decoded, a later step than in
         // DeeplyNestedEnvelope.
         QByteArray nested = QByteArray::fromHex("d9d9f7") + QByteArray(200000, char(0x81)) + char(0x00);
         return withEnvelope(valid, [&](QCborMap& e) { e.insert(QStringLiteral("figures"), nested); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"FiguresOfTheWrongKind",
     [](const QByteArray& valid) {
         return withEnvelope(valid, [](QCborMap& e) { e.insert(QStringLiteral("figures"), 42); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"FiguresMissing",
     [](const QByteArray& valid) { return withEnvelope(valid, [](QCborMap& e) { e.remove(QStringLiteral("figures")); }); },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"FiguresNotADrawing",
     [](const QByteArray& valid) {
         // The right kind of value with unreadable contents, where the rows above have a number or
         // no entry at all.
         return withEnvelope(valid, [](QCborMap& e) { e.insert(QStringLiteral("figures"), QByteArray("junk")); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"AssetsOfTheWrongKind",
     [](const QByteArray& valid) {
         // An empty map is not taken for an empty list of assets.
         return withEnvelope(valid, [](QCborMap& e) { e.insert(QStringLiteral("assets"), QCborMap()); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"AssetRecordNotAnAsset",
     [](const QByteArray& valid) {
         return withFirstAsset(valid, [](QCborMap& a) { a.insert(QStringLiteral("record"), QByteArray("junk")); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"AssetFileOfTheWrongKind",
     [](const QByteArray& valid) {
         // Text in place of the file's contents makes the whole archive invalid; the path is not
         // followed.
         return withFirstAsset(valid, [](QCborMap& a) { a.insert(QStringLiteral("file"), QStringLiteral("/etc/passwd")); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"SameAssetTwice",
     [](const QByteArray& valid) {
         return withEnvelope(valid, [](QCborMap& e) {
             QCborArray assets = e.value(QStringLiteral("assets")).toArray();
             // The list becomes the same asset twice, with one UUID. The duplicate is refused, not
             // merged.
             assets.append(assets.at(0));
             e.insert(QStringLiteral("assets"), assets);
         });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"ProjectOfTheWrongKind",
     [](const QByteArray& valid) {
         return withEnvelope(valid, [](QCborMap& e) { e.insert(QStringLiteral("project"), QCborArray{1, 2}); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
    {"ScribbleWithoutItsRect",
     [](const QByteArray& valid) {
         // The figures are intact here, yet the incomplete scribble refuses them too: an archive
         // is pasted whole or not at all.
         return withEnvelope(valid, [](QCborMap& e) { e.insert(QStringLiteral("scribble"), QByteArray("png")); });
     },
     {}, canvas::kFigureArchiveErrorDamaged},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out)
{
    *out << damage.name;
}

class FigureArchiveDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    // The counts matter to the table: three figures exceed a maximum of 2 and one file asset
    // exceeds a maximum of 0. The image file is also longer than the 16 bytes allowed by the two
    // file size rows.
    FigureArchiveDamageTest()
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(20, 20, 50, 50));
        auto text = TXTextFigure::create();
        text->setBounds(QRectF(100, 20, 80, 20));
        text->setActiveText(TXAttributedString(QStringLiteral("text")));
        auto image = TXImageFigure::create();
        image->setBounds(QRectF(20, 100, 40, 30));
        image->setAssetUUID(source.addFileAsset(writeImageFile(QStringLiteral("i.png"), Qt::blue))->uuid());
        source.add(shape);
        source.add(text);
        source.add(image);
        valid = canvas::pasteboardDataForType(*copyOf(source, {shape, text, image}),
                                              canvas::kFigureArchivePasteboardType);

        // With a figure already in the target, the test also notices a failed paste that removes
        // something, which an empty drawing could not show.
        auto existing = TXBaseShape::create();
        existing->setBounds(QRectF(300, 300, 10, 10));
        target.add(existing);
        // Taken after the figure is added, so both lists describe the target just before the
        // paste.
        figuresBefore = target.topLevelUUIDs();
        assetsBefore = target.assetUUIDs();
    }

    ProjectSpace source{QStringLiteral("Source")};
    ProjectSpace target{QStringLiteral("Target")};
    QByteArray valid;
    QStringList figuresBefore;
    QStringList assetsBefore;
};

} // namespace

TEST_P(FigureArchiveDamageTest, IsRefusedAndChangesNothing)
{
    const DamageCase& damage = GetParam();
    canvas::FigureArchiveLimits limits;
    // An empty std::function throws when called, so rows without limits skip this.
    if (damage.limits)
        damage.limits(limits);
    TestDestination destination(target);
    auto pasteboard = pasteboardWithArchive(damage.damage(valid));

    canvas::FigureArchivePaste paste(destination, limits);
    TXError error;
    EXPECT_FALSE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get(), &error));
    EXPECT_EQ(error.domain, canvas::kFigureArchiveErrorDomain);
    EXPECT_EQ(error.code, damage.code);
    EXPECT_FALSE(error.localizedDescription.isEmpty());
    EXPECT_EQ(target.topLevelUUIDs(), figuresBefore);
    EXPECT_EQ(target.assetUUIDs(), assetsBefore);
    // Not even a step that was rolled back may remain on the undo stack.
    EXPECT_FALSE(target.undo()->canUndo());
    EXPECT_TRUE(paste.result().figures.empty());
    // The selection is not cleared either, so the refusal has to come before the destination is
    // prepared for new figures.
    EXPECT_EQ(destination.clearedSelections, 0);
    EXPECT_TRUE(destination.selection.empty());

    // The codec says the same on its own.
    EXPECT_FALSE(canvas::FigureArchiveCodec::decode(damage.damage(valid), nullptr, limits));
}

INSTANTIATE_TEST_SUITE_P(FigureArchive, FigureArchiveDamageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Copies one shape and pastes it under the default limits. Without a success like this, a paste
// that refused everything would pass the whole table.
TEST(FigureArchiveDamage, TheUndamagedArchiveOfTheTableIsPasted)
{
    ProjectSpace source(QStringLiteral("Source"));
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(20, 20, 50, 50));
    source.add(shape);
    ProjectSpace target(QStringLiteral("Target"));
    TestDestination destination(target);
    canvas::FigureArchivePaste paste(destination);
    // The temporary pasteboard lives until the end of the full expression, so the raw pointer is
    // valid throughout the paste.
    EXPECT_TRUE(paste.pasteFigureArchiveFromPasteboard(copyOf(source, {shape}).get()));
    EXPECT_EQ(target.drawing->figures().size(), 1u);
}

// The paste returns false here as it does for damage, so a caller has to look at the error to tell
// the two apart. A null pasteboard counts as one without an archive.
TEST(FigureArchiveDamage, NoArchiveOnThePasteboardIsNoErrorAndNoPaste)
{
    ProjectSpace target(QStringLiteral("Target"));
    TestDestination destination(target);
    QMimeData pasteboard;
    pasteboard.setText(QStringLiteral("just text"));
    canvas::FigureArchivePaste paste(destination);
    TXError error;
    EXPECT_FALSE(paste.pasteFigureArchiveFromPasteboard(&pasteboard, &error));
    EXPECT_FALSE(error.isError());
    EXPECT_FALSE(paste.pasteFigureArchiveFromPasteboard(nullptr, &error));
    EXPECT_FALSE(error.isError());
}
