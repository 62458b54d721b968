// Packages damaged after the fact, one way per row: a damaged package that
// cannot be read fails with an error; every other damage opens, is reported
// in openingProblems(), and costs nothing but the damaged part.
#include "TXProjectTestSupport.h"

#include "tavlocore/figures/TXUnknownFigure.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QImage>

using namespace tavlocore;
using namespace projecttest;

namespace {

// One key serves both the project attributes and the session attributes. They are stored in
// separate files, so a row that damages one must leave the value in the other.
const QString kKeep = QStringLiteral("Keep");

// The pieces of the project a row may damage.
enum Loss : unsigned {
    // Each loss is a bit of its own, so expectIntact() can test one with & without disturbing the
    // others, and a row could combine several with |.
    kNothing = 0,
    kLosesFolder = 1,
    kLosesDrawingA = 2,
    kLosesAttributes = 4,
    kLosesSession = 8,
    kLosesOutline = 16,
    kLosesFile = 32,
};

// Holds only the path, UUIDs and names noted while the project was open. The project object itself
// is gone when makeFixture() returns, so a row works on the package on disk.
struct Fixture {
    QString path;
    QString ideaSpaceA, ideaSpaceB, folder, fileAsset;
    QString fileLogicalName;
    int figuresInA = 0;
    QStringList figureUUIDsInA;

    QString record(const QString& uuid) const { return QStringLiteral("Library/%1.tavloAsset/Asset.cbor").arg(uuid); }
    QString drawing(const QString& uuid) const { return QStringLiteral("Library/%1.tavloAsset/Drawing.cbor").arg(uuid); }

    // The logical name is resolved through a store opened for this one call, so the answer follows
    // the package as it stands now, after any write() made before.
    QString physical(const QString& logical) const
    {
        return TXPackageStore::open(path, {}, true)->physicalPathOfFile(logical);
    }
    // Cuts the file on disk behind the store's back, unlike write(), so the store's own record of
    // the file no longer fits it. A file of 401 bytes keeps its first 200.
    void truncate(const QString& logical) const
    {
        QFile file(physical(logical));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    void remove(const QString& logical) const { ASSERT_TRUE(QFile::remove(physical(logical))); }
    // The result is dereferenced at once, so the logical name must belong to a file that the store
    // can still read. Rows therefore read first and damage afterwards.
    QByteArray read(const QString& logical) const { return *TXPackageStore::open(path, {}, true)->readFile(logical); }
    // Stored with a valid checksum, so only the readers above the store see it.
    void write(const QString& logical, const QByteArray& bytes) const
    {
        auto store = TXPackageStore::open(path, {}, false);
        ASSERT_TRUE(store);
        // The bytes go through a transaction like those of a real save, so a fault in the content
        // shows up when it is decoded, not when the file is fetched.
        TXPackageTransaction transaction(*store);
        ASSERT_TRUE(transaction.writeFile(logical, bytes));
        ASSERT_TRUE(transaction.commit());
    }
};

Fixture makeFixture()
{
    Fixture fixture;
    SavedProject saved(QStringLiteral("Damage"));
    TXProject& project = *saved.project;
    fixture.path = saved.path;
    fixture.ideaSpaceA = saved.ideaSpaceUUID;
    fixture.figuresInA = saved.drawing->numberOfFigures();
    // The order of the drawing is kept, since expectIntact() looks up the front UUID and the rows
    // that edit figures change the records at positions 0 and 1.
    for (const auto& figure : saved.drawing->figures())
        fixture.figureUUIDsInA.append(figure->uuid());
    // Idea space B is the control. No row touches its drawing, so its single figure must be found
    // again after every kind of damage.
    auto b = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("B"), nullptr, -1);
    b->layers().front()->addFigure(TXBaseShape::create());
    fixture.ideaSpaceB = b->assetUUID();
    fixture.folder = project.organizerItemManager()
                         ->createFolderWithTitleParentAtIndex(QStringLiteral("Folder"), nullptr, -1)
                         ->uuid();
    // The source lies beside the package and is copied in. Removing the embedded file later takes
    // away the package's copy, which is the one that expectIntact() reads through the asset.
    const QString source = packagetest::projectsFolder() + QStringLiteral("/note.txt");
    packagetest::writeBytes(source, "some notes");
    auto file = project.assetLibrary()->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
    fixture.fileAsset = file->uuid();
    fixture.fileLogicalName = file->assetFileLogicalName();
    project.setAttributeForKey(QStringLiteral("yes"), kKeep);
    project.setSessionAttributeForKey(QStringLiteral("yes"), kKeep);
    // Everything has to be on disk before the fixture is returned, because the rows damage stored
    // files and the tests open the package anew.
    EXPECT_TRUE(project.saveOnSuccessClearEdits(true));
    return fixture;
}

// Changes the figure records of the first layer of a stored drawing.
QByteArray editFigures(const QByteArray& data, const std::function<void(QCborArray&)>& edit)
{
    // The document is a tagged value around a map. The tag is taken off here and has to be put
    // back at the end.
    const QCborValue top = QCborValue::fromCbor(data);
    QCborMap header = top.taggedValue().toMap();
    QCborMap drawing = header.value(QStringLiteral("drawing")).toMap();
    QCborArray layers = drawing.value(5).toArray();
    QCborMap layer = layers.at(0).toMap();
    QCborArray figures = layer.value(5).toArray();
    edit(figures);
    // Qt's CBOR containers are values, and toMap() and toArray() return copies. An edit therefore
    // reaches the document only if each level is put back into the one above: figures into layer,
    // layer into layers, layers into drawing, drawing into header. Leaving one out would silently
    // drop the edit.
    layer.insert(5, figures);
    layers[0] = layer;
    drawing.insert(5, layers);
    header.insert(QStringLiteral("drawing"), drawing);
    // 55799 is the tag by which CBOR data describes itself as CBOR. The edited map is wrapped in
    // it again so that the drawing keeps the form in which it was read.
    return QCborValue(QCborTag(55799), header).toCbor();
}

// The name also becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores. The damage runs on a closed package, and losses lists what may be missing
// afterwards.
struct Row {
    const char* name;
    std::function<void(const Fixture&)> damage;
    unsigned losses;
    // Found while opening, before any drawing is read.
    bool reportedAtOpen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it, a failure would print the row as raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

std::vector<Row> rows()
{
    // The rows come in two kinds. truncate() and remove() change files on disk, while write()
    // stores bad content properly, which gets past the store and puts the decoders to the test.
    // Drawing rows say false at the end because a drawing is not read until it is loaded.
    return {
        {"TruncatedAssetRecord", [](const Fixture& f) { f.truncate(f.record(f.folder)); }, kLosesFolder, true},
        {"TruncatedAssetRecordContent",
         [](const Fixture& f) { f.write(f.record(f.folder), f.read(f.record(f.folder)).left(20)); }, kLosesFolder, true},
        {"MissingAssetRecord", [](const Fixture& f) { f.remove(f.record(f.folder)); }, kLosesFolder, true},
        {"TruncatedDrawing", [](const Fixture& f) { f.truncate(f.drawing(f.ideaSpaceA)); }, kLosesDrawingA, false},
        {"TruncatedDrawingContent",
         [](const Fixture& f) { f.write(f.drawing(f.ideaSpaceA), f.read(f.drawing(f.ideaSpaceA)).chopped(7)); },
         kLosesDrawingA, false},
        {"TruncatedOutline", [](const Fixture& f) { f.truncate(QStringLiteral("Outline.cbor")); }, kLosesOutline, true},
        {"TruncatedOutlineContent",
         [](const Fixture& f) {
             f.write(QStringLiteral("Outline.cbor"), f.read(QStringLiteral("Outline.cbor")).left(9));
         },
         kLosesOutline, true},
        {"TruncatedProjectFile", [](const Fixture& f) { f.truncate(QStringLiteral("Project.plist")); },
         kLosesAttributes, true},
        {"ProjectFileNotADictionary",
         [](const Fixture& f) {
             // This is a well-formed property list whose root is a list. Parsing succeeds, so only
             // a check of the root's type can turn it down.
             f.write(QStringLiteral("Project.plist"), platform::dataFromPropertyList(QVariantList{1, 2}));
         },
         kLosesAttributes, true},
        {"TruncatedSessionFile", [](const Fixture& f) { f.truncate(QStringLiteral("Session.plist")); }, kLosesSession,
         true},
        {"MissingEmbeddedFile", [](const Fixture& f) { f.remove(f.fileLogicalName); }, kLosesFile, true},
        {"UnknownFigureKind",
         [](const Fixture& f) {
             f.write(f.drawing(f.ideaSpaceA), editFigures(f.read(f.drawing(f.ideaSpaceA)), [](QCborArray& figures) {
                         QCborArray record = figures.at(0).toArray();
                         // Element 0 of a record is its kind, and 99 is one the reader is expected
                         // not to know. The record itself stays, so the number of figures must not
                         // change and the row loses nothing.
                         record[0] = 99;
                         figures[0] = record;
                     }));
         },
         kNothing, false},
        {"DuplicateFigureUUID",
         [](const Fixture& f) {
             f.write(f.drawing(f.ideaSpaceA), editFigures(f.read(f.drawing(f.ideaSpaceA)), [](QCborArray& figures) {
                         // A record is an array whose element 1 is a map of fields. The value
                         // under key 1 of the first figure is taken here and put over that of the
                         // second, so both claim the same identity.
                         const QCborValue first = figures.at(0).toArray().at(1).toMap().value(1);
                         QCborArray second = figures.at(1).toArray();
                         QCborMap fields = second.at(1).toMap();
                         // Inserting under a key that exists replaces its value, so the second
                         // record does not grow. Both figures must survive, which is why this row
                         // loses nothing either.
                         fields.insert(1, first);
                         second[1] = fields;
                         figures[1] = second;
                     }));
         },
         kNothing, false},
    };
}

// Carries the Row parameter and needs no state. The plain tests below share the name but not this
// class, since the parameterized ones run in a suite called Rows/TXProjectDamage.
class TXProjectDamage : public testing::TestWithParam<Row> {};

// Checks both directions: what the row loses must be gone, and all else must be there. It also
// loads both drawings, which can add to openingProblems(), so callers must look at the problems
// found at opening before they call it.
void expectIntact(TXProject& project, const Fixture& fixture, unsigned losses)
{
    auto* library = project.assetLibrary().get();
    auto* organizer = project.organizerItemManager();
    // Both sides are bool. With losses 4 the right side is false, so the value has to be missing;
    // with losses 0 it has to read "yes".
    EXPECT_EQ(project.attributeForKey(kKeep).toString() == QStringLiteral("yes"), !(losses & kLosesAttributes));
    EXPECT_EQ(project.sessionAttributeForKey(kKeep).toString() == QStringLiteral("yes"), !(losses & kLosesSession));
    EXPECT_EQ(library->assetWithUUID(fixture.folder) != nullptr, !(losses & kLosesFolder));
    auto a = library->assetWithUUID(fixture.ideaSpaceA);
    auto b = library->assetWithUUID(fixture.ideaSpaceB);
    // The asset has a record apart from its drawing, so idea space A must be listed even in the
    // rows that lose its drawing.
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Items that lost their place in the outline are recovered, not lost.
    const auto expectedParent = (losses & kLosesOutline) ? organizer->recoveredAsset() : organizer->defaultParentAsset();
    EXPECT_EQ(organizer->parentOfOrganizerAsset(a), expectedParent);
    EXPECT_EQ(organizer->parentOfOrganizerAsset(b), expectedParent);
    auto drawingA = organizer->loadDrawingWithAsset(a);
    // The cast matters: losses & kLosesDrawingA is 0 or 2, and a bool compared with 2 would be
    // promoted to 1 and never match.
    EXPECT_EQ(drawingA == nullptr, bool(losses & kLosesDrawingA));
    if (drawingA) {
        EXPECT_EQ(drawingA->numberOfFigures(), fixture.figuresInA);
        EXPECT_TRUE(drawingA->findFigureWithUUID(fixture.figureUUIDsInA.front()));
    }
    auto drawingB = organizer->loadDrawingWithAsset(b);
    ASSERT_TRUE(drawingB);
    EXPECT_EQ(drawingB->numberOfFigures(), 1);
    auto file = library->assetWithUUID(fixture.fileAsset);
    // A lost embedded file costs its bytes, not its asset: the asset must be found in every row,
    // and only the content check depends on the row.
    ASSERT_TRUE(file);
    EXPECT_EQ(packagetest::fileBytes(file->absoluteFilePathToAssetFile()) == "some notes", !(losses & kLosesFile));
}

} // namespace

TEST_P(TXProjectDamage, OpensReportsAndKeepsTheRest)
{
    const Row& row = GetParam();
    const Fixture fixture = makeFixture();
    row.damage(fixture);

    TXError error;
    auto project = TXProject::projectAtPathWithPasswordReadOnly(fixture.path, {}, false, &error);
    ASSERT_TRUE(project) << text(error);
    // This must come before expectIntact(), whose loading of drawings would report damage that was
    // not yet known when the project opened.
    EXPECT_EQ(!project->openingProblems().isEmpty(), row.reportedAtOpen);
    expectIntact(*project, fixture, row.losses);
    const QList<TXError> problems = project->openingProblems();
    // By now both drawings have been loaded, so every row must have reported something, those that
    // lose nothing included.
    ASSERT_FALSE(problems.isEmpty());
    for (const TXError& problem : problems) {
        EXPECT_FALSE(problem.domain.isEmpty());
        EXPECT_FALSE(problem.localizedDescription.isEmpty());
    }
    if (QString::fromUtf8(row.name) == QStringLiteral("UnknownFigureKind")) {
        const auto figure = project->organizerItemManager()
                                ->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(fixture.ideaSpaceA))
                                ->figures()
                                .front();
        EXPECT_EQ(figure->kind(), TXFigureKind::Unknown);
    }

    // A save keeps the repairs and loses nothing more.
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
    project->close();
    auto again = reopen(fixture.path);
    ASSERT_TRUE(again);
    // The same losses are expected after the round trip. After a damaged outline, for instance,
    // the items must still lie under the recovered asset.
    expectIntact(*again, fixture, row.losses);
}

INSTANTIATE_TEST_SUITE_P(Rows, TXProjectDamage, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(TXProjectDamage, UnreadablePackagesFailWithAnError)
{
    // No losses are listed here, since these packages must not open at all.
    struct Failing {
        const char* name;
        std::function<void(const Fixture&)> damage;
    };
    const Failing failing[] = {
        {"TruncatedManifest",
         [](const Fixture& f) {
             QFile file(packagetest::manifestPath(f.path));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.resize(file.size() / 3));
         }},
        {"MissingManifest", [](const Fixture& f) { ASSERT_TRUE(QFile::remove(packagetest::manifestPath(f.path))); }},
        {"NewerFormat",
         [](const Fixture& f) {
             QVariantMap manifest = packagetest::readManifest(f.path);
             // Only the version is replaced. The rest of the manifest stays as it was, so the
             // refusal has to come from the version number.
             manifest.insert(QStringLiteral("FormatVersion"), 1000);
             packagetest::writeManifest(f.path, manifest);
         }},
    };
    for (const Failing& row : failing) {
        SCOPED_TRACE(row.name);
        const Fixture fixture = makeFixture();
        row.damage(fixture);
        TXError error;
        EXPECT_FALSE(TXProject::projectAtPathWithPasswordReadOnly(fixture.path, {}, false, &error));
        EXPECT_TRUE(error.isError());
        EXPECT_FALSE(error.domain.isEmpty());
        EXPECT_FALSE(error.localizedDescription.isEmpty());
        // makeFixture() uses the same project name for each row, so the package is removed before
        // the next one is built.
        QDir(fixture.path).removeRecursively();
    }
}

TEST(TXProjectDamage, DuplicateAssetUUIDIsRenewedForTheCopy)
{
    const Fixture fixture = makeFixture();
    // A copy of idea space A's folder under another name, as a hand copy
    // of the package folder would leave it.
    const QString copy = QStringLiteral("0F0F0F0F-0000-4000-8000-000000000001");
    {
        // The block closes the store before the project is opened on the same package.
        auto store = TXPackageStore::open(fixture.path, {}, false);
        TXPackageTransaction transaction(*store);
        // The record is copied byte for byte, so it still names idea space A although its folder
        // bears another UUID. That makes the duplicate.
        transaction.writeFile(fixture.record(copy), *store->readFile(fixture.record(fixture.ideaSpaceA)));
        QByteArray drawing = *store->readFile(fixture.drawing(fixture.ideaSpaceA));
        transaction.writeFile(fixture.drawing(copy), drawing);
        ASSERT_TRUE(transaction.commit());
    }
    auto project = reopen(fixture.path);
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->openingProblems().isEmpty());
    // The original keeps its identity, place and drawing.
    expectIntact(*project, fixture, kNothing);
    QStringList ideaSpaces;
    for (const auto& asset : project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace))
        ideaSpaces.append(asset->uuid());
    // A, B and the copy. Once the two known UUIDs are removed, the one that remains is the UUID
    // given to the copy.
    ASSERT_EQ(ideaSpaces.size(), 3);
    ideaSpaces.removeAll(fixture.ideaSpaceA);
    ideaSpaces.removeAll(fixture.ideaSpaceB);
    const QString renewed = ideaSpaces.front();
    // The copy gets a UUID that is neither that of A nor the name of the folder it was found in.
    EXPECT_NE(renewed, copy);
    auto copyDrawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(renewed));
    ASSERT_TRUE(copyDrawing);
    EXPECT_EQ(copyDrawing->numberOfFigures(), fixture.figuresInA);
    copyDrawing.reset();

    // Saved, the copy lies in its own folder and the package is clean.
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
    project->close();
    auto store = TXPackageStore::open(fixture.path, {}, true);
    EXPECT_TRUE(store->hasFile(fixture.drawing(renewed)));
    EXPECT_TRUE(store->fileNames(QStringLiteral("Library/%1.tavloAsset/").arg(copy)).isEmpty());
    auto again = reopen(fixture.path);
    ASSERT_TRUE(again);
    // An empty list shows that the renewal was written to the package and is not repeated at each
    // opening.
    EXPECT_TRUE(again->openingProblems().isEmpty()) << text(again->openingProblems().value(0));
    expectIntact(*again, fixture, kNothing);
    EXPECT_TRUE(again->organizerItemManager()->loadDrawingWithAsset(again->assetLibrary()->assetWithUUID(renewed)));
}
