/*
 * Checks what a copy puts on the pasteboard and which figures and assets enter the archive, from a
 * project with one plain shape and one image backed by a file. Some tests read the pasteboard
 * types directly, others look at the archive before it is encoded. The rest paste into a second
 * project, to see that aliases and organizer items stay out and that a scribble arrives with its
 * rect. A test destination stands between paste and project and records the scribble, the
 * selection and the warnings about missed assets.
 */
#include "TransferTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include "platform/PropertyList.h"

using namespace tavlocore;
using namespace transfertest;

namespace {

// The image refers to the file asset by UUID and the shape has no asset, which gives the tests one
// figure of each sort.
struct FigureArchiveWriterTest : ::testing::Test {
    FigureArchiveWriterTest()
    {
        shape = space.add(TXBaseShape::create());
        shape->setBounds(QRectF(10, 10, 30, 30));
        image = space.add(TXImageFigure::create());
        image->setBounds(QRectF(60, 10, 30, 30));
        asset = space.addFileAsset(writeImageFile(QStringLiteral("w.png"), Qt::green));
        image->setAssetUUID(asset->uuid());
    }

    // Collection, plain text and scribble stay unset; a test that needs them fills them in on the
    // returned value.
    canvas::FigureArchiveSource sourceOf(const TXFigureList& figures) const
    {
        canvas::FigureArchiveSource source;
        source.figures = figures;
        source.project = space.project;
        return source;
    }

    ProjectSpace space{QStringLiteral("Writer")};
    std::shared_ptr<TXBaseShape> shape;
    std::shared_ptr<TXImageFigure> image;
    TXAssetPointer asset;
};

} // namespace

// A single copied figure can also be pasted as a link or as an asset, so its jump target, the
// target's title and the asset UUID go beside the archive. No collection was given, so that type
// is missing.
TEST_F(FigureArchiveWriterTest, OneFigureCarriesItsJumpTargetAndAssetUUID)
{
    QMimeData pasteboard;
    ASSERT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(pasteboard, sourceOf({image})));
    EXPECT_TRUE(canvas::pasteboardHasType(pasteboard, canvas::kFigureArchivePasteboardType));
    EXPECT_EQ(canvas::pasteboardStringForType(pasteboard, canvas::kProjectPathPasteboardType),
              space.project->location());
    EXPECT_EQ(canvas::pasteboardStringForType(pasteboard, canvas::kAssetUUIDPasteboardType), asset->uuid());
    const QVariant plist = platform::propertyListFromData(
        canvas::pasteboardDataForType(pasteboard, kTXBaseJumpTargetPasteboardType));
    // Rebuilt from the property list, which shows that the stored form can be read back and still
    // names the image.
    const auto target = TXBaseJumpTarget::jumpTargetWithPropertyList(plist);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->figureUUID(), image->uuid());
    EXPECT_EQ(canvas::pasteboardStringForType(pasteboard, kTXBaseJumpTargetTitlePasteboardType),
              target->titleForHyperlink());
    EXPECT_FALSE(canvas::pasteboardHasType(pasteboard, canvas::kCollectionUUIDPasteboardType));
}

// With two figures there is no single one to link to, so the image's asset UUID is left out as
// well. A shape on its own still gets a jump target, but has no asset to name.
TEST_F(FigureArchiveWriterTest, TwoFiguresOrAPlainShapeCarryNoSingleFigureTypes)
{
    QMimeData two;
    ASSERT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(two, sourceOf({shape, image})));
    EXPECT_FALSE(canvas::pasteboardHasType(two, kTXBaseJumpTargetPasteboardType));
    EXPECT_FALSE(canvas::pasteboardHasType(two, kTXBaseJumpTargetTitlePasteboardType));
    EXPECT_FALSE(canvas::pasteboardHasType(two, canvas::kAssetUUIDPasteboardType));

    QMimeData plain;
    ASSERT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(plain, sourceOf({shape})));
    EXPECT_TRUE(canvas::pasteboardHasType(plain, kTXBaseJumpTargetPasteboardType));
    EXPECT_FALSE(canvas::pasteboardHasType(plain, canvas::kAssetUUIDPasteboardType));
}

// The copy has to find out that there is nothing to write before it clears the pasteboard, or the
// user's earlier contents would be lost.
TEST_F(FigureArchiveWriterTest, NothingToCopyLeavesThePasteboardAlone)
{
    QMimeData pasteboard;
    pasteboard.setText(QStringLiteral("earlier"));
    EXPECT_FALSE(canvas::FigureArchiveWriter::copyToPasteboard(pasteboard, sourceOf({})));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("earlier"));
    EXPECT_FALSE(canvas::pasteboardHasType(pasteboard, canvas::kFigureArchivePasteboardType));
}

TEST_F(FigureArchiveWriterTest, ACopyReplacesEarlierContentsAndAddsTextAndCollection)
{
    QMimeData pasteboard;
    // Stands for an earlier cut. If the marker outlived the copy, the new contents would still be
    // marked as cut.
    canvas::addPasteboardMarker(pasteboard, canvas::kQuenfarPasteboardCutIndicator);
    EXPECT_TRUE(canvas::pasteboardHasType(pasteboard, canvas::kQuenfarPasteboardCutIndicator));
    auto collection = space.add(TXCollectionFigure::create());
    canvas::FigureArchiveSource source = sourceOf({shape});
    source.collection = collection;
    source.plainText = QStringLiteral("the shape");
    ASSERT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(pasteboard, source));
    EXPECT_FALSE(canvas::pasteboardHasType(pasteboard, canvas::kQuenfarPasteboardCutIndicator));
    EXPECT_EQ(canvas::pasteboardStringForType(pasteboard, canvas::kCollectionUUIDPasteboardType), collection->uuid());
    EXPECT_EQ(pasteboard.text(), QStringLiteral("the shape"));
}

// The member already travels inside its group and the group is listed twice, so three entries come
// down to one figure. Otherwise a paste would create the member or the group more than once.
TEST_F(FigureArchiveWriterTest, AFigureInsideAListedContainerTravelsOnce)
{
    auto group = TXGroupFigure::create();
    auto member = TXBaseShape::create();
    member->setBounds(QRectF(200, 200, 10, 10));
    group->addMember(member);
    space.add(group);
    const auto archive = canvas::FigureArchiveWriter::archiveForSource(sourceOf({member, group, group}));
    ASSERT_EQ(archive.figures.size(), 1u);
    EXPECT_EQ(archive.figures.front(), group);
}

// Three figures name two assets: the image and the second figure share the file asset, and the
// third names the idea space. The shared asset is stored once and the idea space is left out, so
// one asset remains.
TEST_F(FigureArchiveWriterTest, OnlyFileAssetsTravelAndEachOnce)
{
    auto second = space.add(TXImageFigure::create());
    second->setAssetUUID(asset->uuid());
    auto item = space.add(TXAssetFigure::create());
    item->setAssetUUID(space.drawing->assetUUID()); // the idea space itself, an organizer item
    const auto archive = canvas::FigureArchiveWriter::archiveForSource(sourceOf({image, second, item}));
    ASSERT_EQ(archive.assets.size(), 1u);
    EXPECT_EQ(archive.assets.front().record.uuid, asset->uuid());
}

// The figure is pasted but its asset is not, and the destination hears of it through one warning.
// The paste still counts as a success.
TEST_F(FigureArchiveWriterTest, AnAliasIsNotMadeFromClipboardData)
{
    const QString outside = writeFile(QStringLiteral("outside.txt"), "outside");
    TXAssetPointer alias;
    space.quietly([&] { alias = space.library()->addAssetFromPathFileTransferOperation(outside, 1); });
    // Stops the test if the library made a copy of the file, since the checks below would then
    // prove nothing about aliases.
    ASSERT_TRUE(alias && alias->isFileAnAlias());
    auto figure = space.add(TXAssetFigure::create());
    figure->setBounds(QRectF(100, 100, 40, 40));
    figure->setAssetUUID(alias->uuid());
    auto pasteboard = copyOf(space, {figure});

    ProjectSpace other(QStringLiteral("Other"));
    TestDestination destination(other);
    const QStringList before = other.assetUUIDs();
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(other.drawing->figures().size(), 1u);
    EXPECT_EQ(other.assetUUIDs(), before);
    EXPECT_EQ(destination.missedAssetWarnings, 1);
}

// A scribble is enough to copy even with an empty figure list, unlike the empty source above. The
// first paste keeps the rect of the source, as nothing is selected in the target.
TEST_F(FigureArchiveWriterTest, AScribbleSelectionAloneIsCopiedAndPastedWithItsRect)
{
    QImage pixels(8, 6, QImage::Format_ARGB32);
    pixels.fill(QColor(0, 0, 255));
    canvas::FigureArchiveSource source = sourceOf({});
    source.scribbleImage = pixels;
    source.scribbleRect = QRectF(50, 60, 8, 6);
    QMimeData pasteboard;
    ASSERT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(pasteboard, source));

    ProjectSpace other(QStringLiteral("Other"));
    TestDestination destination(other);
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(&pasteboard));
    // The paste succeeds without creating a figure, so an empty figure list in the result does not
    // mean failure.
    EXPECT_TRUE(paste.result().figures.empty());
    EXPECT_EQ(destination.scribbleRect, QRectF(50, 60, 8, 6));
    EXPECT_EQ(destination.scribbleImage.size(), QSize(8, 6));
    EXPECT_EQ(destination.scribbleImage.pixelColor(3, 3), QColor(0, 0, 255));

    // Placed below a selection, the scribble area moves with the figures.
    destination.selection = {other.add(TXBaseShape::create())};
    destination.selection.front()->setBounds(QRectF(100, 100, 10, 10));
    // Without a pen the figure ends exactly at its bounds, so its bottom is 100 + 10 = 110. The
    // scribble takes the figure's left edge, 100, and that bottom as its top, and keeps its size
    // of 8 by 6.
    destination.selection.front()->setPenWidth(0);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(&pasteboard));
    EXPECT_EQ(destination.scribbleRect, QRectF(100, 110, 8, 6));
}

// The archive is built by hand, as the writer leaves organizer items out. The paste has to apply
// the same rule for itself: the figure comes in, the asset does not, and one warning is given.
TEST_F(FigureArchiveWriterTest, AnArchivedOrganizerItemIsNotAddedAsAnAsset)
{
    TXAssetRecord record;
    record.uuid = TXAsset::newUUID();
    record.type = kTXAssetTypeOrganizerIdeaSpace;
    record.title = QStringLiteral("Smuggled");
    auto figure = TXAssetFigure::create();
    figure->setBounds(QRectF(40, 40, 30, 30));
    figure->setAssetUUID(record.uuid);
    canvas::FigureArchive archive;
    archive.figures = {figure};
    archive.assets.push_back(canvas::FigureArchiveAsset{record, std::nullopt});
    auto pasteboard = pasteboardWithArchive(canvas::FigureArchiveCodec::encode(archive));

    ProjectSpace other(QStringLiteral("Other"));
    TestDestination destination(other);
    const QStringList before = other.assetUUIDs();
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(other.assetUUIDs(), before);
    EXPECT_EQ(destination.missedAssetWarnings, 1);

    // A record of a figure asset without a file comes in with its identity.
    record.type = kTXAssetTypeFigureWebURL;
    // The archive holds its own copy of the record, so changing the type above is not enough and
    // the asset list is replaced. Figure and UUID stay the same, which leaves the type as the one
    // difference between the two pastes.
    archive.assets = {canvas::FigureArchiveAsset{record, std::nullopt}};
    auto web = pasteboardWithArchive(canvas::FigureArchiveCodec::encode(archive));
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(web.get()));
    // Found under the archived UUID, so the pasted figure's reference works without being
    // rewritten.
    const TXAssetPointer added = other.library()->assetWithUUID(record.uuid);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->title(), QStringLiteral("Smuggled"));
    // Still the one warning from the first paste; the second adds none.
    EXPECT_EQ(destination.missedAssetWarnings, 1);
}
