/*
 * Copies figures out of one project, pastes them into another project or another idea space, and
 * compares the copies with their sources. A helper type fills the source with seven top figures,
 * two of which refer to assets and one to another figure, and the fixture builds it anew for each
 * test. The paste tests go from pasteboard to paste and then find the copies through the map from
 * old UUIDs to new ones. Two further tests leave the paste out and send an archive through encode
 * and decode, where identities must stay as they were.
 */
#include "TransferTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QUuid>

using namespace tavlocore;
using namespace transfertest;

namespace {

// One figure of every kind, with styles, meta data, text and two assets.
struct EveryKind {
    explicit EveryKind(const ProjectSpace& space)
    {
        // The files must exist on disk before the assets are made from them, and the assets before
        // the figures that take their UUIDs.
        imagePath = writeImageFile(QStringLiteral("picture.png"), QColor(200, 30, 40));
        notesPath = writeFile(QStringLiteral("notes.txt"), QByteArrayLiteral("plain notes\n"));
        imageAsset = space.addFileAsset(imagePath);
        notesAsset = space.addFileAsset(notesPath);

        shape = TXBaseShape::create();
        shape->setBounds(QRectF(40, 50, 100, 60));
        shape->setShapeShifterName(QStringLiteral("Oval"));
        shape->setPenColor(QColor(10, 20, 30));
        shape->setFillColor(QColor(240, 200, 10));
        shape->setPenWidth(3);
        // Style, tag and custom key are set as bare identifiers, which lets the comparison show
        // that such references arrive unchanged.
        shape->setStyleUUID(QStringLiteral("STYLE-UUID-1"));
        shape->setPriority(3);
        shape->setRating(4);
        shape->addTagUUID(QStringLiteral("TAG-UUID-1"));
        shape->setValueForCustomDataKeyUUID(QStringLiteral("custom value"), QStringLiteral("KEY-UUID-1"));
        shape->setAttributeForKey(QStringLiteral("kept"), QStringLiteral("Attribute"));
        space.add(shape);

        text = TXTextFigure::create();
        text->setBounds(QRectF(200, 60, 120, 30));
        text->setActiveText(TXAttributedString(QStringLiteral("Hello archive")));
        text->setDueDate(QDateTime(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC));
        text->setUseDueDate(true);
        space.add(text);

        image = TXImageFigure::create();
        image->setBounds(QRectF(60, 200, 80, 60));
        image->setAssetUUID(imageAsset->uuid());
        image->setActiveText(TXAttributedString(QStringLiteral("Caption")));
        space.add(image);

        file = TXAssetFigure::create();
        file->setBounds(QRectF(300, 200, 64, 64));
        file->setAssetUUID(notesAsset->uuid());
        space.add(file);

        line = TXLineFigure::create();
        line->setPoints({QPointF(400, 300), QPointF(500, 380)});
        line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
        space.add(line);
        // Ties the line's first point to the shape, so that one copied figure refers to another by
        // UUID. A paste that left this reference alone would tie the new line to the old shape.
        space.quietly([&] { line->setSnapInfoAtPointIndexToCenterOfFigure(0, shape); });

        group = TXGroupFigure::create();
        auto first = TXBaseShape::create();
        first->setBounds(QRectF(500, 60, 30, 30));
        auto second = TXBaseShape::create();
        second->setBounds(QRectF(560, 60, 30, 30));
        group->addMember(first);
        group->addMember(second);
        space.add(group);

        collection = TXCollectionFigure::create();
        collection->setBounds(QRectF(600, 200, 150, 100));
        space.add(collection);
        // Gives the collection two items, so that the comparison of child counts has something to
        // find in it.
        space.quietly([&] {
            for (const QString& title : {QStringLiteral("One"), QStringLiteral("Two")}) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(title));
                collection->addChildFigure(item, nullptr);
            }
        });
        // Starts the tests with an empty undo stack, whatever the steps above put on it.
        space.undo()->removeAllActions();
    }

    // Lists the top figures only. The group's two members and the collection's two items travel
    // inside their parents, which is why the tests expect seven.
    TXFigureList figures() const { return {shape, text, image, file, line, group, collection}; }

    // Kept so that the tests can hold a pasted or archived file against the bytes it was made
    // from.
    QString imagePath;
    QString notesPath;
    TXAssetPointer imageAsset;
    TXAssetPointer notesAsset;
    std::shared_ptr<TXBaseShape> shape;
    std::shared_ptr<TXTextFigure> text;
    std::shared_ptr<TXImageFigure> image;
    std::shared_ptr<TXAssetFigure> file;
    std::shared_ptr<TXLineFigure> line;
    std::shared_ptr<TXGroupFigure> group;
    std::shared_ptr<TXCollectionFigure> collection;
};

// Everything a copy must carry over, except identities and assets.
void expectSameFigure(const TXBaseFigure& source, const TXBaseFigure& pasted)
{
    // The helper runs inside loops, so a failure has to name the figure it belongs to.
    SCOPED_TRACE(source.uuid().toStdString());
    EXPECT_EQ(pasted.kind(), source.kind());
    EXPECT_EQ(pasted.bounds(), source.bounds());
    EXPECT_TRUE(pasted.style() == source.style());
    // Unlike the figure's own UUID, the reference to a style is not replaced by the paste.
    EXPECT_EQ(pasted.styleUUID(), source.styleUUID());
    EXPECT_TRUE(pasted.meta() == source.meta());
    EXPECT_EQ(pasted.activeText().string(), source.activeText().string());
    EXPECT_EQ(pasted.attributes(), source.attributes());
    // Compares just the number of children; their contents need calls of their own.
    EXPECT_EQ(pasted.childFigures().size(), source.childFigures().size());
}

struct PasteArchiveRoundTrip : ::testing::Test {
    // Must stay above the next member, whose constructor adds figures and assets to this project.
    // Members are built in the order of their declaration.
    ProjectSpace source{QStringLiteral("Source")};
    EveryKind kinds{source};
};

} // namespace

TEST_F(PasteArchiveRoundTrip, EveryKindArrivesInAnotherProjectWithItsFiles)
{
    ProjectSpace target(QStringLiteral("Target"));
    TestDestination destination(target);
    auto pasteboard = copyOf(source, kinds.figures());

    canvas::FigureArchivePaste paste(destination);
    TXError error;
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get(), &error))
        << error.localizedDescription.toStdString();
    const auto& result = paste.result();
    // Counts top figures, not the members and items inside the group and the collection.
    ASSERT_EQ(result.figures.size(), 7u);
    EXPECT_EQ(target.drawing->figures().size(), 7u);

    // Takes the figures from a flattened list and not from the seven directly. Each needs an entry
    // in the map, or references to it could not be followed to the copy.
    for (const auto& original : flattenFigures(kinds.figures())) {
        ASSERT_TRUE(result.figureUUIDMap.contains(original->uuid()));
        // Looks the copy up in the target drawing, which shows that it really arrived there and
        // not just in the paste's result.
        const auto copy = target.drawing->findFigureWithUUID(result.figureUUIDMap.value(original->uuid()));
        ASSERT_TRUE(copy);
        expectSameFigure(*original, *copy);
    }

    // Files come along as copies in the other project's library.
    EXPECT_EQ(result.assetCount, 2);
    // Equal to the asset count, so nothing was missed and no warning is due.
    EXPECT_EQ(result.importedAssetCount, 2);
    EXPECT_EQ(destination.missedAssetWarnings, 0);
    const auto pastedImage = std::dynamic_pointer_cast<TXImageFigure>(
        target.drawing->findFigureWithUUID(result.figureUUIDMap.value(kinds.image->uuid())));
    ASSERT_TRUE(pastedImage);
    // The pasted image must name an asset of the target's library. Had it kept a UUID that only
    // the source knows, this lookup would find nothing.
    const TXAssetPointer imageCopy = target.library()->assetWithUUID(pastedImage->assetUUID());
    ASSERT_TRUE(imageCopy);
    EXPECT_EQ(imageCopy->type(), kinds.imageAsset->type());
    EXPECT_EQ(imageCopy->title(), kinds.imageAsset->title());
    // Reads the file where the copied asset says it is and compares the contents, since matching
    // titles and types would not prove that the bytes came along.
    EXPECT_EQ(fileBytes(imageCopy->absoluteFilePathToAssetFile()), fileBytes(kinds.imagePath));
    const auto pastedFile = std::dynamic_pointer_cast<TXAssetFigure>(
        target.drawing->findFigureWithUUID(result.figureUUIDMap.value(kinds.file->uuid())));
    const TXAssetPointer notesCopy = target.library()->assetWithUUID(pastedFile->assetUUID());
    ASSERT_TRUE(notesCopy);
    EXPECT_EQ(fileBytes(notesCopy->absoluteFilePathToAssetFile()), QByteArrayLiteral("plain notes\n"));

    // The line still ends on the copy of its shape, not on the original.
    const auto pastedLine = std::dynamic_pointer_cast<TXLineFigure>(
        target.drawing->findFigureWithUUID(result.figureUUIDMap.value(kinds.line->uuid())));
    ASSERT_TRUE(pastedLine);
    // The map gives the new UUID for the old shape, and the line's first point must now hold
    // exactly that one.
    EXPECT_EQ(pastedLine->snapInfoAtPointIndex(0).figureUUID, result.figureUUIDMap.value(kinds.shape->uuid()));

    // The copied files reach the package with the save.
    ASSERT_TRUE(target.project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
    // Asks the asset for its path again, because the file is to be read from wherever the asset
    // has it once the save is done.
    EXPECT_EQ(fileBytes(imageCopy->absoluteFilePathToAssetFile()), fileBytes(kinds.imagePath));
}

TEST_F(PasteArchiveRoundTrip, AnotherIdeaSpaceOfTheSameProjectReusesTheAssets)
{
    // The second idea space belongs to the source project itself, so the same library serves both
    // drawings.
    const auto [otherDrawing, otherLayer] = source.addIdeaSpace(QStringLiteral("Other"));
    TestDestination destination(source);
    // Points the destination at the other drawing and its layer. Both must be set together, since
    // the figures are added to the layer but looked up in the drawing.
    destination.targetDrawing = otherDrawing;
    destination.targetLayer = otherLayer;
    const QStringList assetsBefore = source.assetUUIDs();
    auto pasteboard = copyOf(source, kinds.figures());

    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(otherDrawing->figures().size(), 7u);
    EXPECT_EQ(source.assetUUIDs(), assetsBefore) << "no asset is copied within its own project";
    // A reused asset counts as imported too: both were found for the copies, though the library
    // did not grow.
    EXPECT_EQ(paste.result().importedAssetCount, 2);
    const auto pastedImage = std::dynamic_pointer_cast<TXImageFigure>(
        otherDrawing->findFigureWithUUID(paste.result().figureUUIDMap.value(kinds.image->uuid())));
    ASSERT_TRUE(pastedImage);
    // Within one project the copy shares the asset of the original, where the paste into another
    // project had to follow a new UUID.
    EXPECT_EQ(pastedImage->assetUUID(), kinds.imageAsset->uuid());
    for (const auto& original : flattenFigures(kinds.figures())) {
        const auto copy = otherDrawing->findFigureWithUUID(paste.result().figureUUIDMap.value(original->uuid()));
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->uuid(), original->uuid()) << "a copy, not the original";
        expectSameFigure(*original, *copy);
    }
}

TEST_F(PasteArchiveRoundTrip, ArchiveReadsBackWhatWasWritten)
{
    canvas::FigureArchiveSource copySource;
    copySource.figures = kinds.figures();
    copySource.project = source.project;
    const canvas::FigureArchive written = canvas::FigureArchiveWriter::archiveForSource(copySource);
    TXError error;
    // Goes to bytes and back with no pasteboard or destination involved, which keeps this check to
    // the archive's own format.
    const auto read = canvas::FigureArchiveCodec::decode(canvas::FigureArchiveCodec::encode(written), &error);
    ASSERT_TRUE(read) << error.localizedDescription.toStdString();
    EXPECT_EQ(read->sourceProjectUUID, source.project->uuid());
    EXPECT_EQ(read->sourceProjectLocation, source.project->location());
    // Must hold before the loop, which walks both lists by the same index.
    ASSERT_EQ(read->figures.size(), written.figures.size());
    for (size_t i = 0; i < read->figures.size(); ++i) {
        EXPECT_EQ(read->figures[i]->uuid(), written.figures[i]->uuid()) << "the archive keeps the identities";
        expectSameFigure(*written.figures[i], *read->figures[i]);
    }
    // Seven figures but two assets, as only the image and the file refer to one. The lines below
    // rely on the image's asset being the first.
    ASSERT_EQ(read->assets.size(), 2u);
    EXPECT_TRUE(read->assets[0].record == kinds.imageAsset->record());
    // The file data may be absent, so it is checked before it is dereferenced.
    ASSERT_TRUE(read->assets[0].fileData);
    EXPECT_EQ(*read->assets[0].fileData, fileBytes(kinds.imagePath));
}

// Figures inserted from a master stencil carry the stencil they came from;
// a plain copy carries none.
TEST_F(PasteArchiveRoundTrip, ArchiveKeepsTheMasterStencilTheFiguresCameFrom)
{
    canvas::FigureArchiveSource copySource;
    copySource.figures = kinds.figures();
    copySource.project = source.project;
    // Made anew for each run, so the value read back can only be the one put in here.
    const QString master = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The second round covers the plain copy: an archive without a stencil must not come back with
    // one.
    for (const QString& expected : {master, QString()}) {
        canvas::FigureArchive written = canvas::FigureArchiveWriter::archiveForSource(copySource);
        // Set on the finished archive, as the source handed to the writer names no stencil in this
        // test.
        written.originatingMasterAssetUUID = expected;
        TXError error;
        const auto read = canvas::FigureArchiveCodec::decode(canvas::FigureArchiveCodec::encode(written), &error);
        ASSERT_TRUE(read) << error.localizedDescription.toStdString();
        EXPECT_EQ(read->originatingMasterAssetUUID, expected);
        // The package contents drawn from the archive must pass the stencil on as well, not just
        // the archive itself.
        EXPECT_EQ(read->packageContents().originatingMasterAssetUUID, expected);
    }
}

TEST_F(PasteArchiveRoundTrip, PastedFiguresAreCopiesNotTheSourceObjects)
{
    ProjectSpace target(QStringLiteral("Target"));
    TestDestination destination(target);
    auto pasteboard = copyOf(source, {kinds.shape});
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    // Changes the pasted shape and then looks at the original. If the two shared an object or its
    // style, the source's pen colour of 10, 20, 30 would change with it.
    target.quietly([&] { paste.result().figures.front()->setPenColor(QColor(1, 2, 3)); });
    EXPECT_EQ(kinds.shape->penColor(), QColor(10, 20, 30));
    // Copying takes nothing away: the source still has its seven top figures.
    EXPECT_EQ(source.drawing->figures().size(), 7u);
}
