// What a save writes: only what changed, every figure kind and meta field
// back whole after reopening, asset files moved into the package, removed
// assets kept for undo until close, and the summaries for outside readers.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/meta/TXBaseAction.h"

#include <QFileInfo>
#include <QImage>

using namespace tavlocore;
using namespace projecttest;

namespace {

// A fixed instant in UTC, down to the millisecond, so that no test here depends on the clock or
// the time zone of the machine. The meta fields add whole days to it, which keeps the time of day
// the same in each date.
const QDateTime kWhen = QDateTime(QDate(2031, 12, 24), QTime(18, 30, 15, 250), Qt::UTC);

// One row of the table of figure kinds. The figures are built by calling make inside the test
// body, so listing the rows creates none, and each run of a row gets new figures that share
// nothing with another row's.
struct KindCase {
    const char* name;
    std::function<TXFigureList()> make;
};

// GoogleTest finds this by the type of its argument when it prints a parameter. Without it a
// failing row would be shown as the raw bytes of the struct.
void PrintTo(const KindCase& row, std::ostream* os)
{
    *os << row.name;
}

// Gives a figure a value in each meta field used here, so that one row of the table covers them
// together. A new meta field needs a line here too, or the round trip below will not notice its
// loss.
void everyMetaField(TXBaseFigure& f)
{
    // Elsewhere a figure's tags are compared as a set, so their order carries no meaning. The byte
    // comparison holds only if the encoding writes them in an order that is the same before and
    // after the reopening.
    f.setTagUUIDs({QStringLiteral("B"), QStringLiteral("A")});
    f.setUseStartDate(true);
    f.setStartDate(kWhen);
    f.setStartDateTechnique(2);
    f.setUseDueDate(true);
    // The three dates differ on purpose: start on 24 December, due on the 27th and done on the
    // 28th. Two fields swapped on reading would therefore change the bytes.
    f.setDueDate(kWhen.addDays(3));
    f.setUseDoneDate(true);
    f.setDoneDate(kWhen.addDays(4));
    f.setTaskDuration(12);
    f.setTaskDurationUnits(kTXDurationUnitMonth);
    f.setPriority(5);
    f.setRating(1);
    f.setPercentComplete(99);
    f.setCheckmarkVisible(true);
    f.setCheckedValue(1);
    f.associateWithResourceUUIDWithInfo(QStringLiteral("R1"), TXResourceInstance::resourceInstanceWithPercentComplete(40));
    // Custom values are of more than one type: a string under K1 here and a negative double under
    // K2 on the next line. Both types must survive, not just the text form of the value.
    f.setValueForCustomDataKeyUUID(QStringLiteral("text"), QStringLiteral("K1"));
    f.setValueForCustomDataKeyUUID(-0.1, QStringLiteral("K2"));
    f.addReference(TXReference{QStringLiteral("T1"), QStringLiteral("J1")});
    f.setFigureAction(TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("https://example.org/")),
                                                          QStringLiteral("Example")));
    f.setJumpUUID(QStringLiteral("ANCHOR"));
}

// Each row becomes a test of its own, so a kind that fails does not hide the others. To cover a
// new figure kind, add a row here; the test body needs no change as long as the row returns the
// figures for the top layer.
std::vector<KindCase> kindCases()
{
    return {
        {"Shape",
         [] {
             auto shape = TXBaseShape::create();
             shape->setBounds(QRectF(1, 2, 3, 4));
             shape->setShapeShifterName(QStringLiteral("Cloud"));
             shape->setRotationAngleInDegrees(12.5);
             shape->setPenColor(QColor(1, 2, 3, 4));
             shape->setFillStyle(1);
             shape->setShadowed(true);
             shape->setOpacity(0.3);
             shape->setAttributeForKey(QStringLiteral("Vimeo"), QStringLiteral("SpecificDomainHint"));
             return TXFigureList{shape};
         }},
        {"TextWithEveryMetaField",
         [] {
             auto text = TXTextFigure::create();
             text->setBounds(QRectF(10.5, -20.25, 300, 41));
             text->setActiveText(TXAttributedString(QStringLiteral("Héllo wörld ✓")));
             text->setInternalMargin(6);
             everyMetaField(*text);
             return TXFigureList{text};
         }},
        {"ImageAndFile",
         [] {
             auto image = TXImageFigure::create();
             image->setBounds(QRectF(0, 0, 640, 480));
             image->setAssetUUID(QStringLiteral("IMAGE-ASSET"));
             auto file = TXAssetFigure::create();
             file->setBounds(QRectF(5, 5, 64, 64));
             file->setAssetUUID(QStringLiteral("FILE-ASSET"));
             file->setDisplayingAs(kTXDisplayingAsPreview);
             return TXFigureList{image, file};
         }},
        {"LineWithConnections",
         [] {
             // The line refers to the two shapes by UUID and not by pointer, so a, b and the line
             // all go into the returned list; otherwise its connections would name figures the
             // drawing does not hold.
             auto a = TXBaseShape::create();
             a->setBounds(QRectF(0, 0, 10, 10));
             auto b = TXBaseShape::create();
             b->setBounds(QRectF(100, 100, 10, 10));
             auto line = TXLineFigure::create();
             line->setPoints({QPointF(5, 5), QPointF(50, 0.125), QPointF(105, 105)});
             // Points 0 and 2 are tied to a figure, each with a different kind of snap, while
             // point 1 between them is free. That covers a connected end, a connected end with a
             // relative position and a point with no snap at all.
             line->setSnapInfoAtPointIndex(0, TXLineSnapInfo{a->uuid(), kTXLineSnapCenter, 0, QPointF()});
             line->setSnapInfoAtPointIndex(2, TXLineSnapInfo{b->uuid(), kTXLineSnapPosition, 0, QPointF(0.25, 0.75)});
             line->setLineType(kTXLineTypeOrthogonal);
             line->setHeadDecoration(QStringLiteral("TXCrowsFeetCircleLineDecoration"));
             line->setTailDecorationFilled(true);
             return TXFigureList{a, b, line};
         }},
        {"NestedGroups",
         [] {
             // Groups are tested two deep: inner holds a text and a shape, outer holds inner and a
             // line. The list returned names outer alone, so everything else reaches the drawing
             // through its group.
             auto inner = TXGroupFigure::create();
             auto a = TXTextFigure::create();
             a->setBounds(QRectF(0, 0, 10, 10));
             inner->addMember(a);
             inner->addMember(TXBaseShape::create());
             auto outer = TXGroupFigure::create();
             outer->addMember(inner);
             auto c = TXLineFigure::create();
             c->setPoints({QPointF(0, 50), QPointF(40, 60)});
             outer->addMember(c);
             return TXFigureList{outer};
         }},
        {"ListCollection",
         [] {
             auto list = TXListLayout::collectionLayout();
             list->setIndentPerLevel(11);
             auto collection = TXCollectionFigure::create(QString(), list);
             collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Title")));
             auto a = TXTextFigure::create();
             auto a1 = TXTextFigure::create();
             // The figure a is added under no given parent and a1 under a, so a has a child when
             // it is collapsed. The parent has to be in the collection before it can be named as
             // one.
             collection->addChildFigure(a, nullptr);
             collection->addChildFigure(a1, a);
             collection->setFigureCollapsed(a, true);
             return TXFigureList{collection};
         }},
        {"MindmapCollection",
         [] {
             auto mindmap = TXMindmapLayout::collectionLayout();
             mindmap->setArrangementStyle(kTXMindmapArrangementLeft);
             auto collection = TXCollectionFigure::create(QString(), mindmap);
             // A collection as an item of another collection, with a text of its own. The inner
             // one is created without a layout argument, so it also covers the layout a collection
             // starts with.
             auto nested = TXCollectionFigure::create();
             nested->addChildFigure(TXTextFigure::create(), nullptr);
             collection->addChildFigure(nested, nullptr);
             return TXFigureList{collection};
         }},
    };
}

// The fixture holds no state; it exists to hand a KindCase to the test through GetParam().
class TXProjectSaveKinds : public testing::TestWithParam<KindCase> {};

} // namespace

// Builds a drawing from the row's figures, encodes it, saves, reopens the project and encodes the
// loaded drawing again. Comparing two encodings spares the test a field by field comparison for
// each figure kind.
TEST_P(TXProjectSaveKinds, FiguresComeBackWholeAfterReopening)
{
    SavedProject saved;
    auto drawing = saved.project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Kinds"),
                                                                                             nullptr, -1);
    drawing->setSize(QSizeF(2000, 1500));
    drawing->setFillColor(QColor(10, 20, 30));
    auto layer = drawing->topLayer();
    layer->addFigures(GetParam().make());
    const QString uuid = drawing->assetUUID();
    // Encoded before the save and kept as plain bytes, so the expectation does not depend on any
    // object that the save or the reload might touch.
    const QByteArray expected = TXDrawingCodec::encodeDrawing(*drawing);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // The test gives up its own pointers to the drawing and its layer before the reload. The
    // drawing compared at the end is then one obtained from the reopened project, not the one
    // built above.
    drawing.reset();
    layer.reset();

    saved.reload();
    ASSERT_TRUE(saved.project);
    // Checked before the comparison, so that a part the project could not read is reported as an
    // opening problem rather than as an unexplained difference in bytes.
    EXPECT_TRUE(saved.project->openingProblems().isEmpty());
    auto item = saved.project->assetLibrary()->assetWithUUID(uuid);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), QStringLiteral("Kinds"));
    auto reopened = saved.project->organizerItemManager()->loadDrawingWithAsset(item);
    ASSERT_TRUE(reopened);
    // The encoding is deterministic: equal bytes mean every field came back.
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*reopened), expected);
}

// The row's name becomes the end of the test's name, as in
// Kinds/TXProjectSaveKinds.FiguresComeBackWholeAfterReopening/Shape. GoogleTest wants these names
// unique and made of letters and digits, so no row's name may hold a space or a dash.
INSTANTIATE_TEST_SUITE_P(Kinds, TXProjectSaveKinds, testing::ValuesIn(kindCases()),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Compares the stored files before and after a save in which one shape of one drawing moved. The
// second idea space and the folder are there to give the package other content that must stay as
// it was.
TEST(TXProjectSave, OneFigureEditRewritesOnlyItsIdeaSpace)
{
    SavedProject saved;
    auto* organizer = saved.project->organizerItemManager();
    auto other = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"), nullptr, -1);
    auto layer = other->topLayer();
    auto figure = TXBaseShape::create();
    layer->addFigure(figure);
    organizer->createFolderWithTitleParentAtIndex(QStringLiteral("Folder"), nullptr, -1);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // Taken after a first save, so that the creation of the drawing and the folder does not count
    // as a change.
    const auto before = snapshot(saved.path);

    figure->setBounds(QRectF(40, 40, 20, 20));
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    QStringList changed = changedStoredFiles(before, snapshot(saved.path));
    // A stored file's name ends in the generation of the save that wrote it, which is why the
    // package is opened to ask for the current one. At generation 3, say, the name looked for is
    // the asset's folder followed by Drawing.cbor.3.
    const QString folder = QStringLiteral("Library/%1.tavloAsset/").arg(other->assetUUID());
    EXPECT_TRUE(changed.contains(folder + QStringLiteral("Drawing.cbor.") + QString::number(
                                              TXPackageStore::open(saved.path, {}, true)->generation())))
        << changed.join(QLatin1Char(' ')).toStdString();
    // More than the drawing may be rewritten, as long as it lies in the folder of the edited idea
    // space. A changed name outside it means the save wrote something the edit did not touch.
    for (const QString& name : changed)
        EXPECT_TRUE(name.startsWith(folder)) << name.toStdString();

    // Nothing changed: nothing is written.
    const auto after = snapshot(saved.path);
    // A save with nothing to write still succeeds. The equal snapshots show that it does not even
    // start a new generation of any stored file.
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    EXPECT_EQ(snapshot(saved.path), after);
}

// Saving a drawing by itself hands its content to the project but leaves the package alone. The
// test shows both sides: the project gives the new bounds back on loading, and a close without a
// project save loses them.
TEST(TXProjectSave, DrawingSavedAloneWaitsForTheProjectSave)
{
    SavedProject saved;
    auto* organizer = saved.project->organizerItemManager();
    saved.shape->setBounds(QRectF(5, 5, 5, 5));
    ASSERT_TRUE(organizer->saveDrawingOnSuccessClearEdits(saved.drawing, true));
    organizer->closeDrawing(saved.drawing);
    const QString shapeUUID = saved.shape->uuid();
    // With the drawing closed and the test's pointers gone, the load below has to build the
    // drawing again instead of returning one that is still open.
    saved.drawing.reset();
    saved.shape.reset();
    saved.text.reset();
    // Read again from what waits for the save, not from the package.
    auto drawing = organizer->loadDrawingWithAsset(saved.ideaSpace());
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->findFigureWithUUID(shapeUUID)->bounds(), QRectF(5, 5, 5, 5));
    // The drawing's own save must not clear the project's edited state, since the change is not in
    // the package yet.
    EXPECT_TRUE(saved.project->isEdited());
    drawing.reset();

    // Closed without saving: the package keeps the old drawing.
    saved.project->close();
    {
        auto unsaved = reopen(saved.path);
        ASSERT_TRUE(unsaved);
        auto old = unsaved->organizerItemManager()->loadDrawingWithAsset(unsaved->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID));
        ASSERT_TRUE(old);
        // These are the bounds the package held before the edit to (5, 5, 5, 5), so the waiting
        // drawing was dropped by the close.
        EXPECT_EQ(old->findFigureWithUUID(shapeUUID)->bounds(), QRectF(10, 10, 100, 50));
    }
}

// Follows one idea space through remove, save, undo, save, remove, save and close. The record of a
// removed asset leaves the package with the save, but its other files stay until the close,
// because an undo could still need them.
TEST(TXProjectSave, RemovedAssetKeepsItsFilesForUndoUntilClose)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const QString folder = QStringLiteral("Library/%1.tavloAsset/").arg(saved.ideaSpaceUUID);
    const QString shapeUUID = saved.shape->uuid();
    // The test holds on to the UUIDs alone, so the idea space that the undo brings back must load
    // its drawing from the files that were kept.
    saved.drawing.reset();
    saved.shape.reset();
    saved.text.reset();
    // The removal runs inside step so that the single undo() further down takes back this change
    // and nothing else.
    step(project, [&] { project.assetLibrary()->removeAsset(saved.ideaSpace() ? saved.ideaSpace() : nullptr); });
    ASSERT_FALSE(saved.ideaSpace());
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    {
        // The store is asked by plain names here, without the generation that the stored files
        // carry. The braces end its life before the project undoes the removal and saves again.
        auto store = TXPackageStore::open(saved.path, {}, true);
        EXPECT_FALSE(store->hasFile(folder + QStringLiteral("Asset.cbor")));
        EXPECT_TRUE(store->hasFile(folder + QStringLiteral("Drawing.cbor")));
    }
    // Undo after the save brings the idea space back with its drawing.
    project.undoManager()->undo();
    ASSERT_TRUE(saved.ideaSpace());
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    auto drawing = project.organizerItemManager()->loadDrawingWithAsset(saved.ideaSpace());
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(drawing->findFigureWithUUID(shapeUUID));
    drawing.reset();

    // Removed again and saved: the close takes its files.
    step(project, [&] { project.assetLibrary()->removeAsset(saved.ideaSpace()); });
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    project.close();
    auto store = TXPackageStore::open(saved.path, {}, true);
    // No file at all is left under the asset's folder, the drawing included, although the save
    // before the close had kept it.
    EXPECT_TRUE(store->fileNames(folder).isEmpty());
    auto again = reopen(saved.path);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID));
    EXPECT_TRUE(again->openingProblems().isEmpty());
}

// The counterpart of the removal that was saved. What decides whether the close deletes files is
// the record in the package, not the state of the library in memory: here the library has no such
// asset, yet the package still lists it.
TEST(TXProjectSave, CloseWithoutSavingKeepsWhatTheSavedRecordsUse)
{
    SavedProject saved;
    saved.drawing.reset();
    step(*saved.project, [&] { saved.project->assetLibrary()->removeAsset(saved.ideaSpace()); });
    // Not saved: the package still holds the record, so nothing is purged.
    saved.project->close();
    auto again = reopen(saved.path);
    ASSERT_TRUE(again);
    auto item = again->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID);
    ASSERT_TRUE(item);
    EXPECT_TRUE(again->organizerItemManager()->loadDrawingWithAsset(item));
}

// A file outside the package is added, and the save must copy it in. The asset's path has to
// follow the file, so the test checks the location as well as the content.
TEST(TXProjectSave, AddedFilesMoveIntoThePackage)
{
    SavedProject saved;
    const QString source = packagetest::projectsFolder() + QStringLiteral("/picture.png");
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(source));
    // Read before the file is handed over, so the comparisons below do not rely on the source
    // still being in place.
    const QByteArray bytes = packagetest::fileBytes(source);
    auto asset = saved.project->assetLibrary()->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // An empty pending list shows that the save took over each waiting file; one left in the list
    // would still depend on its place outside the package.
    EXPECT_TRUE(saved.project->assetLibrary()->pendingFiles().isEmpty());
    const QString located = asset->absoluteFilePathToAssetFile();
    EXPECT_TRUE(located.startsWith(saved.path)) << located.toStdString();
    EXPECT_EQ(packagetest::fileBytes(located), bytes);
    const QString uuid = asset->uuid();
    asset.reset();

    saved.reload();
    auto reopened = saved.project->assetLibrary()->assetWithUUID(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(packagetest::fileBytes(reopened->absoluteFilePathToAssetFile()), bytes);
    EXPECT_TRUE(saved.project->openingProblems().isEmpty());
}

// Checks the files that can be read without knowing the package format: a PNG and a property list,
// found by fixed names directly under the package folder.
TEST(TXProjectSave, SummariesForOutsideReadersArePlainFiles)
{
    SavedProject saved;
    // The due date is what puts the text among the interesting figures. The shape beside it has
    // none set here, so exactly one entry is expected.
    saved.text->setUseDueDate(true);
    saved.text->setDueDate(kWhen);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    const QImage thumbnail(saved.path + QStringLiteral("/QuickLook/Thumbnail.png"));
    ASSERT_FALSE(thumbnail.isNull());
    // The limit of 256 pixels applies to the longer side, so it holds for wide and tall drawings
    // alike.
    EXPECT_LE(std::max(thumbnail.width(), thumbnail.height()), 256);
    // The background of the first idea space.
    EXPECT_EQ(thumbnail.pixelColor(0, 0), QColor(Qt::white));
    const QVariantMap proxy =
        platform::propertyListFromData(packagetest::fileBytes(saved.path + QStringLiteral("/Project Proxy.plist"))).toMap();
    const QVariantList figures = proxy.value(QStringLiteral("Interesting Figures")).toList();
    ASSERT_EQ(figures.size(), 1);
    EXPECT_EQ(figures.front().toMap().value(QStringLiteral("UUID")).toString(), saved.text->uuid());
    // A missing key gives an invalid QVariant, which cannot be converted to a list. The check
    // therefore proves that the entry carries its tag names.
    EXPECT_TRUE(figures.front().toMap().value(QStringLiteral("Tag Names")).canConvert<QVariantList>());

    // A preview of the idea space at a size.
    const QImage preview = saved.project->previewForOrganizerAssetOfSize(saved.ideaSpace(), QSize(48, 48));
    EXPECT_FALSE(preview.isNull());
    EXPECT_LE(preview.width(), 48);
    // The default parent is no idea space and has nothing to draw, so a null image is the expected
    // answer, not an error.
    EXPECT_TRUE(saved.project->previewForOrganizerAssetOfSize(saved.project->organizerItemManager()->defaultParentAsset(),
                                                               QSize(48, 48)).isNull());
}
