// The first save after a big idea space was opened is like any later save:
// it writes the head and the chunk of what changed, and what it wrote reads
// back as the drawing was.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/organizer/TXDrawingLoadFacts.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>

using namespace tavlocore;
using namespace projecttest;

namespace {

void fillBoard(TXBaseDrawing& drawing)
{
    TXFigureList figures;
    std::shared_ptr<TXBaseFigure> previous;
    for (int index = 0; index < 1500; ++index) {
        auto text = TXTextFigure::create();
        // Set UUIDs keep the figures' identities the same from run to run.
        setFixedUUID(*text, QStringLiteral("text %1").arg(index));
        // Fifty texts to a row and thirty rows. Index 57 falls in column 7 of row 1, at (840, 60).
        // The division by 50 has to stay an integer one, or the rows would slope.
        text->setBounds(QRectF((index % 50) * 120.0, (index / 50) * 60.0, 100, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(index)));
        // The first text has nothing before it, so 1500 texts come with 1499 lines.
        if (previous) {
            auto line = TXLineFigure::create();
            setFixedUUID(*line, QStringLiteral("line %1").arg(index));
            // Each line joins the centres of two neighbours in the sequence, such as (50, 20) and
            // (170, 20) for the first pair. At the end of a row it runs back to the start of the
            // next.
            line->setPoints({previous->bounds().center(), text->bounds().center()});
            figures.push_back(line);
        }
        figures.push_back(text);
        previous = text;
    }
    drawing.topLayer()->addFigures(figures);
}

void fillMindMap(TXBaseDrawing& drawing)
{
    auto map = TXCollectionFigure::create(QStringLiteral("Centre"), TXMindmapLayout::collectionLayout());
    drawing.topLayer()->addFigure(map);
    map->beginStructureChanges();
    std::vector<std::shared_ptr<TXBaseFigure>> tops;
    for (int index = 0; index < 1500; ++index) {
        auto item = TXTextFigure::create();
        setFixedUUID(*item, QStringLiteral("item %1").arg(index));
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
        // Ten top items, and the other 1490 dealt out among them in turn, which gives each top
        // item 149 children.
        if (index < 10) {
            map->addChildFigure(item, nullptr);
            tops.push_back(item);
        } else {
            map->addChildFigure(item, tops[size_t(index) % tops.size()]);
        }
    }
    map->endStructureChanges();
}

// A text figure of the board, an item of the map.
std::shared_ptr<TXTextFigure> figureToEdit(const TXBaseDrawing& drawing)
{
    // The first figure tells which fill made the drawing: the mind map is a single collection,
    // while the board starts with a text.
    if (drawing.figures().front()->kind() == TXFigureKind::Collection) {
        const TXFigureList items =
            std::static_pointer_cast<TXCollectionFigure>(drawing.figures().front())->allNonRootFigures();
        // Takes an item from the middle of the map. The cast gives null if it is not a text, which
        // the caller checks.
        return std::dynamic_pointer_cast<TXTextFigure>(items[items.size() / 2]);
    }
    // Index 1000 is even, so on the board this is text 500 and not one of the lines.
    return std::dynamic_pointer_cast<TXTextFigure>(drawing.figures()[1000]);
}

// Runs for a flat board and for one large collection, because in the second case the changed
// figure lies inside another figure and not directly on the layer.
TEST(ScaleTwoTest, TheFirstSaveAfterAnOpenWritesOnlyTheChunkOfTheChangedFigure)
{
    const struct {
        const char* name;
        std::function<void(TXBaseDrawing&)> fill;
    } rows[] = {{"board", fillBoard}, {"mind map", fillMindMap}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = packagetest::packagePath(QStringLiteral("First save %1").arg(QString::fromLatin1(row.name)));
        QString uuid;
        {
            // This block ends with the first project closed and its drawing released, so the
            // project opened below has to load the drawing from disk.
            TXError error;
            auto project = TXProject::projectAtPathWithPassword(path, {}, &error);
            ASSERT_TRUE(project) << text(error);
            auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Big"),
                                                                                               nullptr, -1);
            uuid = drawing->assetUUID();
            row.fill(*drawing);
            ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
            drawing.reset();
            project->close();
        }
        auto project = reopen(path);
        ASSERT_TRUE(project);
        auto drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
        ASSERT_TRUE(drawing);
        const QString chunks = projectfiles::drawingChunksFolder(uuid);
        // Taken after the load and before the edit, so the files that differ later were changed by
        // the edit and its save, not by opening the project.
        const auto before = snapshot(path);
        int storedChunks = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            storedChunks += it.key().startsWith(chunks) ? 1 : 0;
        // With a single stored chunk, writing just one would prove nothing. The drawing must be
        // spread over several for the count below to mean something.
        ASSERT_GT(storedChunks, 5);

        const auto edited = figureToEdit(*drawing);
        ASSERT_TRUE(edited);
        edited->setActiveText(TXAttributedString(QStringLiteral("Changed after the open")));
        // Encoded after the edit and before the save; the drawing read back at the end has to
        // match it byte for byte.
        const QByteArray expected = TXDrawingCodec::encodeDrawing(*drawing);
        TXError error;
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
        QStringList chunkFiles;
        // Files outside the chunk folder may change as well, and only those inside it are counted.
        for (const QString& file : changedFiles(before, snapshot(path))) {
            if (file.startsWith(chunks))
                chunkFiles.append(file);
        }
        // Exactly one: none would mean the edit was not written, and more would mean unchanged
        // figures were written again. The names are printed on failure.
        EXPECT_EQ(chunkFiles.size(), 1) << chunkFiles.join(u',').toStdString();

        drawing.reset();
        project->close();
        project = reopen(path);
        ASSERT_TRUE(project);
        drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
        ASSERT_TRUE(drawing);
        // The package must open without reported problems too, as the drawing alone could read
        // back correctly while something around it does not.
        EXPECT_TRUE(project->openingProblems().isEmpty());
        EXPECT_EQ(TXDrawingCodec::encodeDrawing(*drawing), expected);
        drawing.reset();
        project->close();
        QDir(path).removeRecursively();
    }
}

// The figures the save's passes care about: of interest to the project's
// summary, tagged with global tags, showing pictures; on a board and in a map.
struct SummaryScene {
    // Holds only strings, no figures or projects, so it stays usable after the project is closed
    // and serves for copies of the package, where the UUIDs are the same.
    QString path;
    // Stays empty when the project could not be created, which is how the tests notice that the
    // scene is missing.
    QString ideaSpace;
    QString porch, hall, picture, otherPicture;
    // Figure UUIDs by role.
    QHash<QString, QString> figures;
};

// The manager is shared by the whole process, so what one test puts in is seen by the next unless
// it is taken out again.
TXAssetTagSetManager& globalSets()
{
    return TXAssetTagSetManager::sharedTagSetManager();
}

// The global set the scene's tags come from goes with the test.
struct GlobalArea {
    // Adds the set at the end, behind the sets already there, so their positions do not shift.
    GlobalArea()
    {
        set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Area"));
        set->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Porch")));
        set->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Hall")));
        globalSets().insertTagSetAtIndex(set, int(globalSets().allTagSets().size()));
        globalSets().save();
    }
    // Runs as well when a failed assertion leaves the test early, so the set does not stay behind
    // in the shared manager.
    ~GlobalArea()
    {
        globalSets().deleteTagSet(set);
        globalSets().save();
    }
    TXAssetTagSetPointer set;
};

// The two colours used by the scene give picture files with different contents. A second call with
// the same name writes over the earlier file.
QString pictureFile(const QString& name, Qt::GlobalColor colour)
{
    const QString path = packagetest::projectsFolder() + QLatin1Char('/') + name;
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

SummaryScene makeSummaryScene(const GlobalArea& area)
{
    SummaryScene scene;
    scene.path = packagetest::packagePath(QStringLiteral("Summary scene"));
    scene.porch = area.set->tagWithName(QStringLiteral("Porch"))->uuid();
    scene.hall = area.set->tagWithName(QStringLiteral("Hall"))->uuid();
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(scene.path, {}, &error);
    // An ASSERT can only be used in a function that returns void, so the failure is recorded here
    // and the unfinished scene handed back.
    EXPECT_TRUE(project) << text(error);
    if (!project)
        return scene;
    TXAssetLibrary& library = *project->assetLibrary();
    scene.picture = library.addAssetFromPathFileTransferOperation(pictureFile(QStringLiteral("a.png"), Qt::blue),
                                                                  kTXFileTransferOperationCopy)->uuid();
    scene.otherPicture = library.addAssetFromPathFileTransferOperation(pictureFile(QStringLiteral("b.png"), Qt::red),
                                                                       kTXFileTransferOperationCopy)->uuid();
    auto drawing =
        project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Big"), nullptr, -1);
    scene.ideaSpace = drawing->assetUUID();
    fillBoard(*drawing);
    // The cast is unchecked, so the index must be that of a text, which on this board means an
    // even one: 1000 is text 500, 1100 is text 550 and 1200 is text 600.
    const auto textAt = [&](size_t index) { return std::static_pointer_cast<TXTextFigure>(drawing->figures()[index]); };
    const auto due = textAt(1100);
    due->setUseDueDate(true);
    due->setDueDate(QDateTime(QDate(2031, 5, 4), QTime(9, 0), Qt::UTC));
    // The only tagged figure in the scene. The load test counts on exactly one entry for tags.
    due->setTagUUIDs({scene.porch});
    const auto checked = textAt(1200);
    checked->setCheckmarkVisible(true);
    const auto shown = TXAssetFigure::create();
    shown->setBounds(QRectF(0, -100, 40, 40));
    const auto otherShown = TXAssetFigure::create();
    otherShown->setBounds(QRectF(60, -100, 40, 40));
    // Added after the board's figures, so the indexes used with textAt still point at the same
    // texts further down.
    drawing->topLayer()->addFigures({shown, otherShown});
    shown->setAssetUUID(scene.picture);
    otherShown->setAssetUUID(scene.otherPicture);
    auto map = TXCollectionFigure::create(QStringLiteral("Centre"), TXMindmapLayout::collectionLayout());
    drawing->topLayer()->addFigure(map);
    for (int index = 0; index < 20; ++index) {
        auto item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
        map->addChildFigure(item, nullptr);
    }
    // Items 4 and 7 get different roles: the first has a due date and so is of interest, the
    // second stays plain until a test edits it.
    const TXFigureList items = map->allNonRootFigures();
    items[4]->setUseDueDate(true);
    items[4]->setDueDate(QDateTime(QDate(2031, 6, 1), QTime(9, 0), Qt::UTC));
    // Tests look figures up by these role names, because the figures themselves are gone once the
    // project is closed.
    scene.figures = {{QStringLiteral("plain"), textAt(1000)->uuid()},
                     {QStringLiteral("due"), due->uuid()},
                     {QStringLiteral("checked"), checked->uuid()},
                     {QStringLiteral("shown"), shown->uuid()},
                     {QStringLiteral("other shown"), otherShown->uuid()},
                     {QStringLiteral("item"), items[7]->uuid()},
                     {QStringLiteral("due item"), items[4]->uuid()}};
    EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
    drawing.reset();
    project->close();
    return scene;
}

// Meant for a package that no project has open. The target is cleared first, since QFile::copy
// does not overwrite and leftover files would mix with the copied ones.
void copyPackage(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        // What follows the source folder's path is kept, slash included: copying A to B turns
        // A/x/y into B/x/y. The source path must therefore not end in a slash.
        const QString target = to + source.mid(from.size());
        // QFile::copy does not create missing folders, so the target's folder is made first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(source, target)) << source.toStdString();
    }
}

// What the saves' passes write: the project's summary, the links of its
// items to the files they show, the global tags it remembers.
QMap<QString, QByteArray> passResults(const QString& package)
{
    QMap<QString, QByteArray> results;
    TXError error;
    const auto store = TXPackageStore::open(package, {}, true, &error);
    EXPECT_TRUE(store) << text(error);
    if (!store)
        return results;
    // A file that is not there becomes an empty entry and not a missing one. The comparison
    // rejects empty values, so two packages that both lack a file do not pass as equal.
    results.insert(kTXPackageProjectProxyName, store->readPlainFile(kTXPackageProjectProxyName).value_or(QByteArray()));
    for (const QString& name : {projectfiles::kOutlineFile, QStringLiteral("Tag Sets.cbor")})
        results.insert(name, store->readFile(name).value_or(QByteArray()));
    store->close();
    return results;
}

// Each case makes the same edit on two copies of one package. One is saved with the facts from the
// load still in force, the other after they have been given up, and the files the passes write
// must come out the same.
TEST(ScaleTwoTest, TheFirstSaveAfterAnOpenWritesTheSummaryLinksAndTagsAWholeReadingWould)
{
    using Edit = std::function<void(const SummaryScene&, TXBaseDrawing&)>;
    const auto figure = [](const SummaryScene& scene, TXBaseDrawing& drawing, const char* role) {
        return drawing.findFigureWithUUID(scene.figures.value(QString::fromLatin1(role)));
    };
    // The lambda is returned and called later, so it captures the lookup and the role by value.
    // The role is a string literal and outlives it.
    const auto retitle = [figure](const char* role) -> Edit {
        return [figure, role](const SummaryScene& scene, TXBaseDrawing& drawing) {
            std::static_pointer_cast<TXTextFigure>(figure(scene, drawing, role))
                ->setActiveText(TXAttributedString(QStringLiteral("Changed after the open")));
        };
    };
    const struct {
        const char* name;
        Edit edit;
        // Done to the global tags while the project is closed.
        std::function<void(const SummaryScene&)> meanwhile;
    } cases[] = {
        {"a plain figure's text", retitle("plain"), nullptr},
        {"the title of a figure of interest", retitle("due"), nullptr},
        {"an item's text", retitle("item"), nullptr},
        {"the title of an item of interest", retitle("due item"), nullptr},
        {"another global tag for a figure of interest",
         [figure](const SummaryScene& scene, TXBaseDrawing& drawing) {
             // Sets the whole list of tags, so the one the figure already had is named again
             // beside the new one.
             figure(scene, drawing, "due")->setTagUUIDs({scene.porch, scene.hall});
         },
         nullptr},
        {"a global tag for a plain figure",
         [figure](const SummaryScene& scene, TXBaseDrawing& drawing) {
             figure(scene, drawing, "plain")->setTagUUIDs({scene.hall});
         },
         nullptr},
        {"a figure comes into interest",
         [figure](const SummaryScene& scene, TXBaseDrawing& drawing) {
             figure(scene, drawing, "plain")->setCheckmarkVisible(true);
         },
         nullptr},
        {"a figure leaves interest",
         [figure](const SummaryScene& scene, TXBaseDrawing& drawing) {
             figure(scene, drawing, "checked")->setCheckmarkVisible(false);
         },
         nullptr},
        {"an item comes into interest",
         [figure](const SummaryScene& scene, TXBaseDrawing& drawing) {
             figure(scene, drawing, "item")->setCheckmarkVisible(true);
         },
         nullptr},
        {"a picture is no longer shown",
         [figure](const SummaryScene& scene, TXBaseDrawing& drawing) {
             // Pointing this figure at the first picture leaves the second one without a figure
             // that shows it, so its link has to go.
             std::static_pointer_cast<TXAssetFigure>(figure(scene, drawing, "other shown"))->setAssetUUID(scene.picture);
         },
         nullptr},
        {"a global tag renamed while the project was closed", retitle("plain"),
         [](const SummaryScene& scene) {
             // The rename touches no figure in the drawing, and the edit made later is to an
             // untagged one. The remembered tag has to be brought up to date all the same.
             globalSets().tagWithUUID(scene.porch)->setName(QStringLiteral("Veranda"));
             globalSets().save();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the renamed tag of the last case cannot reach another one.
        GlobalArea area;
        const SummaryScene scene = makeSummaryScene(area);
        ASSERT_FALSE(scene.ideaSpace.isEmpty());
        // Most cases pass nullptr here, and an empty std::function tests as false.
        if (c.meanwhile)
            c.meanwhile(scene);
        QMap<QString, QByteArray> results[2];
        // The flag doubles as the index of the results: 0 for the save that uses the load's facts,
        // 1 for the one that reads everything.
        for (const bool whole : {false, true}) {
            // Separate copies, so the save of the first round cannot influence what the second one
            // starts from.
            const QString path = packagetest::packagePath(whole ? QStringLiteral("Whole") : QStringLiteral("Edited"));
            copyPackage(scene.path, path);
            auto project = reopen(path);
            ASSERT_TRUE(project);
            auto* organizer = project->organizerItemManager();
            auto drawing = organizer->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(scene.ideaSpace));
            ASSERT_TRUE(drawing);
            c.edit(scene, *drawing);
            if (whole) {
                // A figure that comes and goes: what changed is no longer
                // known figure by figure, and every pass reads the drawing.
                auto passing = TXBaseShape::create();
                drawing->topLayer()->addFigure(passing);
                drawing->topLayer()->removeFigure(passing);
            }
            // Proves that the two rounds really take different paths. Otherwise equal results
            // would say nothing.
            EXPECT_EQ(organizer->loadFactsOfDrawing(scene.ideaSpace).has_value(), !whole);
            TXError error;
            ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
            EXPECT_FALSE(organizer->loadFactsOfDrawing(scene.ideaSpace)) << "a later save builds on this one";
            drawing.reset();
            project->close();
            // Read once the project is closed, through a package store of its own.
            results[whole] = passResults(path);
            QDir(path).removeRecursively();
        }
        // The whole reading is the reference, so its files decide which names are compared.
        for (auto it = results[1].cbegin(); it != results[1].cend(); ++it) {
            EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
            EXPECT_EQ(results[0].value(it.key()), it.value()) << it.key().toStdString();
        }
        QDir(scene.path).removeRecursively();
    }
}

// The load learns, in its one walk, what the passes of the first save
// would otherwise read the whole drawing for.
TEST(ScaleTwoTest, TheLoadLearnsWhatTheFirstSavesPassesNeed)
{
    // Uses the same scene, but looks at the facts themselves before a save has used them.
    GlobalArea area;
    const SummaryScene scene = makeSummaryScene(area);
    ASSERT_FALSE(scene.ideaSpace.isEmpty());
    auto project = reopen(scene.path);
    ASSERT_TRUE(project);
    auto* organizer = project->organizerItemManager();
    auto drawing = organizer->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(scene.ideaSpace));
    ASSERT_TRUE(drawing);
    const auto load = organizer->loadFactsOfDrawing(scene.ideaSpace);
    ASSERT_TRUE(load);
    // Nothing has been edited since the load, so the list of changed figures starts out empty.
    EXPECT_TRUE(load->changed.empty());
    const auto uuidsOf = [](const std::vector<std::weak_ptr<TXBaseFigure>>& figures) {
        QStringList uuids;
        // A figure that no longer exists gives an empty string instead of being left out, so the
        // comparison fails visibly.
        for (const auto& figure : figures)
            uuids.append(figure.lock() ? figure.lock()->uuid() : QString());
        return uuids;
    };
    const auto role = [&](const char* name) { return scene.figures.value(QString::fromLatin1(name)); };
    // The lists are compared in order: text 550, then text 600, then the item of the map, which
    // was added to the layer after the board.
    EXPECT_EQ(uuidsOf(load->facts->interesting), (QStringList{role("due"), role("checked"), role("due item")}));
    EXPECT_EQ(load->facts->assetUses, (QStringList{scene.picture, scene.otherPicture}));
    // The showers are known by their addresses, so the drawing has to stay loaded while they are
    // compared. The same goes for the keys of the tags below.
    EXPECT_EQ(load->facts->assetShowers,
              (QSet<const void*>{drawing->findFigureWithUUID(role("shown")).get(),
                                 drawing->findFigureWithUUID(role("other shown")).get()}));
    ASSERT_EQ(load->facts->tagsOfFigures.size(), 1);
    EXPECT_EQ(load->facts->tagsOfFigures.value(drawing->findFigureWithUUID(role("due")).get()),
              QSet<QString>{scene.porch});

    const auto edited = drawing->findFigureWithUUID(role("plain"));
    std::static_pointer_cast<TXTextFigure>(edited)->setActiveText(TXAttributedString(QStringLiteral("Changed")));
    // Asked for again after the edit. Changing one figure keeps the facts alive and only adds that
    // figure to the changed ones, which is what lets the first save skip the rest.
    const auto afterEdit = organizer->loadFactsOfDrawing(scene.ideaSpace);
    ASSERT_TRUE(afterEdit);
    EXPECT_EQ(afterEdit->changed, TXFigureList{edited});
    drawing.reset();
    project->close();
    QDir(scene.path).removeRecursively();
}

} // namespace
