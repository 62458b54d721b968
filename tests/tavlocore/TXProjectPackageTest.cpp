/*
 * Carries figures, assets and organizer items from one project into another through
 * TXProjectPackage and checks what arrives. SourceProject and TargetProject are projects built on
 * the shared SavedProject fixture; packageFor packs the source's figures, turns them into bytes
 * and reads those bytes for a target, so a test starts with a package bound to its target.
 * Importing enters what the figures refer to, while putting the figures into a layer is left to
 * the caller. The package's maps lead from a source UUID to the UUID of its copy, and tests find
 * copies through them. TargetMeta takes comparable snapshots for the undo and failure tests.
 */
#include "TXProjectTestSupport.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/UndoManager.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Looks through the flattened list, so the caller need not know where in the list the figure sits.
// Returns null when no figure has the UUID; the test that follows the links asserts on the results
// before using them.
std::shared_ptr<TXBaseFigure> figureIn(const TXFigureList& figures, const QString& uuid)
{
    for (const auto& figure : flattenFigures(figures)) {
        if (figure->uuid() == uuid)
            return figure;
    }
    return nullptr;
}

// A source project whose idea space holds two shapes joined by a line, a
// label stuck to the first, a text carrying a keyword and a tag of a project
// set that jumps to the first shape, and an image showing a file.
struct SourceProject : projecttest::SavedProject {
    // Works on the project, drawing, shape and text that SavedProject provides and adds the
    // remaining content. Tests that build a source per case pass a name of their own for each.
    explicit SourceProject(const QString& name = QStringLiteral("Source"))
        : projecttest::SavedProject(name)
    {
        const auto library = project->assetLibrary();
        const auto layer = drawing->topLayer();
        second = TXBaseShape::create();
        second->setBounds(QRectF(300, 200, 80, 40));
        line = TXLineFigure::create();
        label = TXTextFigure::create();
        label->setBounds(QRectF(10, 70, 60, 20));
        image = TXImageFigure::create();
        image->setBounds(QRectF(400, 10, 50, 50));
        // The four new figures join the layer before the line and the label are linked, so a link
        // is made between figures that are already placed.
        layer->addFigures({second, line, label, image});
        // The two ends snap to different shapes: point 0 to the first, the last endpoint to the
        // second. A copy that swapped or merged the ends would therefore show up when the ends are
        // compared one by one.
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, shape);
        line->setSnapInfoAtPointIndexToCenterOfFigure(line->lastEndpointIndex(), second);
        label->stickToFigureAtRelativePosition(shape, QPointF(0.5, 1.0));

        // The text gets two kinds of tag on purpose. The keyword lives in the asset library, while
        // "Done" belongs to a tag set that is added to the project, so an import has to deal with
        // both places.
        keyword = library->addTagWithName(QStringLiteral("Urgent"));
        auto status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        done = TXAssetTag::assetTagWithNameImage(QStringLiteral("Done"));
        status->addTag(done);
        project->addProjectTagSet(status);
        text->setTagUUIDs({keyword->uuid(), done->uuid()});
        // The action stores only the UUID of a jump, and the project resolves that UUID to a
        // target naming the figure. A copy thus needs two things remapped: the jump the action
        // names and the figure the jump names.
        const QString jump = project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*shape));
        text->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(jump));

        const QString file = QDir::temp().filePath(QStringLiteral("Picture.png"));
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // A constructor cannot use the ASSERT macros, because they return from the enclosing
        // function. Failures here are recorded with EXPECT and construction carries on.
        EXPECT_TRUE(picture.save(file));
        // The file is taken over with the copy operation, which is why the temporary picture can
        // be removed a few lines later while the image figure keeps its asset.
        asset = library->addAssetFromPathFileTransferOperation(file, kTXFileTransferOperationCopy);
        EXPECT_TRUE(asset);
        image->setAssetUUID(asset->uuid());
        QFile::remove(file);
        tavlocore::TXError error;
        // The source is saved once it is complete. Tests may change it afterwards without saving
        // again, since packing figures picks up the project as it stands in memory.
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    }

    // Six figures, and the shapes that the line, the label and the text's jump point to are among
    // them, so each of these links has both ends inside the package. The size of figureUUIDMap and
    // the figure limit in the damaged data test depend on this number.
    TXFigureList copiedFigures() const { return {shape, text, second, line, label, image}; }

    std::shared_ptr<TXBaseShape> second;
    std::shared_ptr<TXLineFigure> line;
    std::shared_ptr<TXTextFigure> label;
    std::shared_ptr<TXImageFigure> image;
    std::shared_ptr<TXAssetTag> keyword;
    std::shared_ptr<TXAssetTag> done;
    TXAssetPointer asset;
};

struct TargetProject : projecttest::SavedProject {
    explicit TargetProject(const QString& name = QStringLiteral("Target"))
        : projecttest::SavedProject(name)
    {
    }
};

// The package of the source's figures, read for the target.
std::shared_ptr<TXProjectPackage> packageFor(const SourceProject& source, const std::shared_ptr<TXProject>& target)
{
    // Going through archive() makes the figures come from bytes instead of being shared with the
    // source. The source is packed at the moment of the call, so anything a test wants in the
    // package has to be set up before it.
    const auto packed = TXProjectPackage::packageForProjectContainingFigures(source.project, source.copiedFigures());
    TXError error;
    auto package = TXProjectPackage::packageForProjectFromData(target, packed->archive(), &error);
    // This function returns a value, so ASSERT cannot be used here either. On failure the error
    // text is recorded and null is returned, and the caller decides whether to stop.
    EXPECT_TRUE(package) << projecttest::text(error);
    return package;
}

} // namespace

// Follows each link of the copied figures twice: first in memory right after the import, then
// again after the target has been saved and reloaded, which shows that the new UUIDs were written
// out consistently.
TEST(TXProjectPackage, FiguresEnterAnotherProjectWithEveryLinkRemapped)
{
    SourceProject source;
    TargetProject target;
    const auto package = packageFor(source, target.project);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->originatingProjectLocation(), source.project->location());
    TXError error;
    // Import and placement run inside one step, with import first because the figures to place
    // come from the imported package. An ASSERT that fails in the lambda leaves only the lambda,
    // not the test.
    projecttest::step(*target.project, [&] {
        ASSERT_TRUE(package->import(&error)) << projecttest::text(error);
        target.drawing->topLayer()->addFigures(package->figures());
    });

    const auto& map = package->figureUUIDMap();
    // Shape, text, second, line, label and image make six entries. With an entry missing, the
    // lookups below would search for a UUID that no figure has.
    ASSERT_EQ(map.size(), 6);
    const TXFigureList figures = package->figures();
    const auto shape = figureIn(figures, map.value(source.shape->uuid()));
    const auto second = figureIn(figures, map.value(source.second->uuid()));
    const auto line = std::dynamic_pointer_cast<TXLineFigure>(figureIn(figures, map.value(source.line->uuid())));
    const auto label = figureIn(figures, map.value(source.label->uuid()));
    const auto text = figureIn(figures, map.value(source.text->uuid()));
    const auto image = std::dynamic_pointer_cast<TXImageFigure>(figureIn(figures, map.value(source.image->uuid())));
    ASSERT_TRUE(shape && second && line && label && text && image);
    // Keys are UUIDs in the source, values the UUIDs of the copies. None may be equal here,
    // although the target has never held these figures: renewal is the default even when the old
    // UUIDs are free.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        EXPECT_NE(it.key(), it.value()) << "a copy into another project takes new identities";

    // The snap info must name the copies. A UUID left over from the source would match no figure
    // in the target's drawing.
    EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, shape->uuid());
    EXPECT_EQ(line->snapInfoAtPointIndex(line->lastEndpointIndex()).figureUUID, second->uuid());
    EXPECT_EQ(label->figureUUIDOfStuckFigure(), shape->uuid());

    // The jump UUID is resolved by the target project, not the source, so the jump itself must
    // have entered the target along with the figure carrying it.
    const auto jump = target.project->jumpTargetForJumpUUID(text->figureAction()->jumpTargetUUID());
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->figureUUID(), shape->uuid());
    EXPECT_TRUE(jump->isJumpProjectUnspecified()) << "the jump lies in the project it was pasted into";

    // The tags are compared by name, because a tag may be known to the target under another UUID
    // than in the source. Sorting makes the order in which the text lists them irrelevant.
    QStringList tagNames;
    for (const QString& uuid : text->tagUUIDs()) {
        const auto tag = target.project->findTagWithUUID(uuid);
        ASSERT_TRUE(tag) << "every tag of a pasted figure is one the target knows";
        tagNames.append(tag->name());
    }
    tagNames.sort();
    EXPECT_EQ(tagNames, (QStringList{QStringLiteral("Done"), QStringLiteral("Urgent")}));

    const auto copied = target.project->assetLibrary()->assetWithUUID(image->assetUUID());
    ASSERT_TRUE(copied);
    // Equal sizes mean that nothing the package carried was left behind. The next line ties the
    // source's picture to the very asset the copied image shows.
    EXPECT_EQ(package->importedAssets().size(), package->assets().size());
    EXPECT_EQ(package->assetUUIDMap().value(source.asset->uuid()), copied->uuid());
    // Looks on disk before the target is saved, so the file has to be in place as soon as the
    // import is done.
    EXPECT_TRUE(QFile::exists(copied->absoluteFilePathToAssetFile()));

    // Saved and opened again, the links hold.
    ASSERT_TRUE(target.project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    // After the reload the project and drawing are fetched anew from the target. The figure
    // pointers obtained earlier are used from here on only to supply the UUIDs to look for.
    target.reload();
    ASSERT_TRUE(target.drawing);
    const auto reread = std::dynamic_pointer_cast<TXLineFigure>(target.drawing->findFigureWithUUID(line->uuid()));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->snapInfoAtPointIndex(0).figureUUID, shape->uuid());
    const auto rereadText = target.drawing->findFigureWithUUID(text->uuid());
    ASSERT_TRUE(rereadText);
    // The two are "Urgent" and "Done", so both kinds of tag come back from the file.
    EXPECT_EQ(rereadText->tagUUIDs().size(), 2);
    ASSERT_TRUE(rereadText->figureAction());
    EXPECT_EQ(target.project->jumpTargetForJumpUUID(rereadText->figureAction()->jumpTargetUUID())->figureUUID(),
              shape->uuid());
    EXPECT_TRUE(target.project->assetLibrary()->assetWithUUID(image->assetUUID()));
}

// Tags are matched by name. A name the target already has leads to the existing tag, and an
// unknown one is added once, however often the same figures are imported.
TEST(TXProjectPackage, TagsTheTargetKnowsAreReusedAndNewOnesAdded)
{
    SourceProject source;
    TargetProject target;
    // The target gets its own "Urgent" before the import. The copied text must end up with the
    // UUID of this tag and not with that of the source's keyword.
    const auto known = target.project->assetLibrary()->addTagWithName(QStringLiteral("Urgent"));
    const auto package = packageFor(source, target.project);
    ASSERT_TRUE(package->import());
    const auto text = figureIn(package->figures(), package->figureUUIDMap().value(source.text->uuid()));
    EXPECT_TRUE(text->tagUUIDs().contains(known->uuid())) << "a keyword of the same name is the same tag";
    // Counting catches both mistakes: a set that never arrived gives 0 and a duplicated one gives
    // 2. The count is also needed because the checks inside the loop do not run at all when no set
    // has the name.
    int statusSets = 0;
    for (const auto& set : target.project->projectTagSets()) {
        if (set->name() == QStringLiteral("Status")) {
            ++statusSets;
            ASSERT_EQ(set->tags().size(), 1u);
            EXPECT_TRUE(text->tagUUIDs().contains(set->tags().front()->uuid()));
        }
    }
    EXPECT_EQ(statusSets, 1);

    // A second paste finds the tags the first one added.
    const auto again = packageFor(source, target.project);
    // The second package is read from scratch, so it knows nothing of the first import. Equal UUID
    // lists show that both tags were found in the target again and not created a second time.
    ASSERT_TRUE(again->import());
    const auto secondText = figureIn(again->figures(), again->figureUUIDMap().value(source.text->uuid()));
    EXPECT_EQ(secondText->tagUUIDs(), text->tagUUIDs());
}

// Resources, data keys and reference types are each kept by a manager of their own, and a figure
// names them by UUID. The test checks both halves: the thing is in the target's manager, and the
// copied figure names it by the UUID it has there.
TEST(TXProjectPackage, ResourcesDataKeysAndReferenceTypesEnterTheTargetsManagers)
{
    SourceProject source;
    TargetProject target;
    const TXResource alice = source.project->resourceManager()->addResource(
        TXResource::resourceWithNameEmailImage(QStringLiteral("Alice"), QStringLiteral("alice@example.org"), QImage()));
    TXCustomDataKey cost = TXCustomDataKey::customDataKey();
    cost.setName(QStringLiteral("Cost"));
    // The key returned by the manager replaces the local one, and its UUID is the one the text's
    // value is filed under.
    cost = source.project->customDataKeyManager()->addCustomDataKey(cost);
    const TXReferenceType cites = source.project->referenceTypeManager()->addReferenceType(
        TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Cites"), QColor(Qt::red)));
    // The reference leads to the second shape, whereas the text's action leads to the first. With
    // different targets, mixing up the two jumps cannot go unnoticed.
    const QString jump = source.project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*source.second));
    source.text->associateWithResourceUUIDWithInfo(alice.uuid(), TXResourceInstance());
    source.text->setValueForCustomDataKeyUUID(QStringLiteral("12"), cost.uuid());
    source.text->addReference(TXReference{cites.uuid(), jump});
    // Differs from the source's resource in the case of its name and has no e-mail address. The
    // import is still expected to take "Alice" and "alice" for the same resource, so the match
    // ignores case and rests on the name.
    const TXResource known = target.project->resourceManager()->addResource(
        TXResource::resourceWithNameEmailImage(QStringLiteral("alice"), QString(), QImage()));

    const auto package = packageFor(source, target.project);
    ASSERT_TRUE(package->import());
    const auto text = figureIn(package->figures(), package->figureUUIDMap().value(source.text->uuid()));
    EXPECT_EQ(text->resourceUUIDs(), QStringList{known.uuid()}) << "a resource of the same name is the same one";
    // The key's UUID is read from the copied text and then looked up in the target. The test
    // thereby leaves open whether the key kept its UUID, but insists that figure and manager
    // agree.
    ASSERT_EQ(text->customDataKeyUUIDs().size(), 1);
    const auto key = target.project->customDataKeyManager()->customDataKeyWithUUID(text->customDataKeyUUIDs().front());
    ASSERT_TRUE(key) << "the data key entered the target";
    EXPECT_EQ(key->name(), QStringLiteral("Cost"));
    EXPECT_EQ(text->valueAsStringForCustomDataKeyUUID(key->uuid()), QStringLiteral("12"));
    ASSERT_EQ(text->references().size(), 1);
    // A reference has two UUIDs to remap, its type and its jump. Each is resolved through the
    // target, and the jump must end at the copy of the second shape.
    const TXReference reference = text->references().front();
    const auto type = target.project->referenceTypeManager()->referenceTypeWithUUIDIncludeRepositories(
        reference.referenceTypeUUID, false);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->name(), QStringLiteral("Cites"));
    const auto referred = target.project->jumpTargetForJumpUUID(reference.jumpUUID);
    ASSERT_TRUE(referred);
    EXPECT_EQ(referred->figureUUID(), package->figureUUIDMap().value(source.second->uuid()));
}

// Runs the import once into a target without the style and once into a target that has a style of
// the same name in different case. In the second case the target's own definition wins and the
// figure is pointed to it.
TEST(TXProjectPackage, MasterStylesEnterTheTargetOrAreFoundByName)
{
    struct Case {
        const char* name;
        bool targetHasStyleOfTheName;
    };
    for (const Case c : {Case{"new", false}, Case{"same name", true}}) {
        SourceProject source(QStringLiteral("Styled %1").arg(QLatin1String(c.name)));
        TargetProject target(QStringLiteral("Styled target %1").arg(QLatin1String(c.name)));
        // The pen widths tell the two styles apart. In the case "new" the target ends up with
        // "Bold Blue" and width 3; in "same name" it keeps "bold blue" with width 5 and the shape
        // names that style's UUID.
        const TXStylePackage bold{QStringLiteral("1F0E4B2A-9C3D-4E5F-8A7B-6C5D4E3F2A1B"), QStringLiteral("Bold Blue"),
                                  kTXStyleGroupFigure, QVariantMap{{QStringLiteral("penWidth"), 3}}};
        ASSERT_TRUE(source.project->masterStyles()->setPackage(bold));
        source.shape->setStyleUUID(bold.uuid);
        const TXStylePackage known{QStringLiteral("2A1B3C4D-5E6F-4A7B-8C9D-0E1F2A3B4C5D"), QStringLiteral("bold blue"),
                                   kTXStyleGroupFigure, QVariantMap{{QStringLiteral("penWidth"), 5}}};
        if (c.targetHasStyleOfTheName)
            ASSERT_TRUE(target.project->masterStyles()->setPackage(known));

        const auto package = packageFor(source, target.project);
        ASSERT_TRUE(package->import()) << c.name;
        const auto shape = figureIn(package->figures(), package->figureUUIDMap().value(source.shape->uuid()));
        const QString expected = c.targetHasStyleOfTheName ? known.uuid : bold.uuid;
        EXPECT_EQ(shape->styleUUID(), expected) << c.name;
        const auto style = target.project->masterStyles()->packageWithUUIDInGroup(expected, kTXStyleGroupFigure);
        ASSERT_TRUE(style) << c.name;
        EXPECT_EQ(style->style, c.targetHasStyleOfTheName ? known.style : bold.style) << c.name;
        // One style in either case. Two in the case "same name" would mean that the source's style
        // had entered next to the one it matched.
        EXPECT_EQ(target.project->masterStyles()->packagesInGroup(kTXStyleGroupFigure).size(), 1u) << c.name;
    }
}

// A filter is applied between reading the package and importing it. It must have two effects: the
// copied text loses the tag, and the tag is not added to the target.
TEST(TXProjectPackage, FiltersDropTags)
{
    struct Case {
        const char* name;
        std::function<void(TXProjectPackage&, const SourceProject&)> filter;
        QStringList expectedNames;
    };
    // The filter names the keyword by its UUID in the source, since nothing has been remapped
    // before the import. Dropping "Urgent" leaves the text with "Done"; dropping all tags leaves
    // it with none.
    const std::vector<Case> cases = {
        {"all tags", [](TXProjectPackage& package, const SourceProject&) { package.filterToExcludeAllTags(); }, {}},
        {"one tag",
         [](TXProjectPackage& package, const SourceProject& source) {
             package.filterToExcludeTags({source.keyword->uuid()});
         },
         {QStringLiteral("Done")}},
    };
    for (const Case& c : cases) {
        SourceProject source(QStringLiteral("Source %1").arg(QLatin1String(c.name)));
        TargetProject target(QStringLiteral("Target %1").arg(QLatin1String(c.name)));
        const auto package = packageFor(source, target.project);
        c.filter(*package, source);
        ASSERT_TRUE(package->import()) << c.name;
        const auto text = figureIn(package->figures(), package->figureUUIDMap().value(source.text->uuid()));
        QStringList names;
        for (const QString& uuid : text->tagUUIDs())
            names.append(target.project->findTagWithUUID(uuid)->name());
        EXPECT_EQ(names, c.expectedNames) << c.name;
        // Neither case expects "Urgent", so both sides are false in each. Written as a comparison,
        // the check would also fit a case that keeps the keyword.
        EXPECT_EQ(bool(target.project->assetLibrary()->findTagWithName(QStringLiteral("Urgent"))),
                  c.expectedNames.contains(QStringLiteral("Urgent")))
            << c.name << ": a dropped tag does not enter the target";
    }
}

// Keeping UUIDs is a wish that is granted only where the destination does not use them yet. Only
// prepareImport runs, as that is enough to fill the figure map.
TEST(TXProjectPackage, KeepingUUIDsKeepsOnlyFreeOnes)
{
    SourceProject source;
    TargetProject target;
    struct Case {
        const char* name;
        std::shared_ptr<TXProject> into;
        bool keep;
        bool expectSame;
    };
    // The first two cases share a target, and neither places figures in it, so the UUIDs are still
    // free when the second one asks to keep them. The third reads the package into the source
    // itself, where all six are taken, and gets new ones despite asking.
    const std::vector<Case> cases = {
        {"renewed by default", target.project, false, false},
        {"kept while free", target.project, true, true},
        {"renewed where taken", source.project, true, false},
    };
    for (const Case& c : cases) {
        const auto package = packageFor(source, c.into);
        package->setKeepUUIDsAsIs(c.keep);
        ASSERT_TRUE(package->prepareImport()) << c.name;
        const auto& map = package->figureUUIDMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            EXPECT_EQ(it.key() == it.value(), c.expectSame) << c.name;
    }
}

// The asset is added by the import and the figures by the caller, yet a single undo must remove
// both and a single redo must bring both back.
TEST(TXProjectPackage, AnImportIsOneUndoStep)
{
    SourceProject source;
    TargetProject target;
    const auto library = target.project->assetLibrary();
    const int before = library->count();
    const auto package = packageFor(source, target.project);
    projecttest::step(*target.project, [&] {
        ASSERT_TRUE(package->import());
        target.drawing->topLayer()->addFigures(package->figures());
    });
    // The one new library entry is the picture shown by the image figure; figures copied this way
    // add no organizer item.
    EXPECT_EQ(library->count(), before + 1);
    // Counted after the placement, so it includes the copies. Undo has to bring it down by the
    // size of the figure map, which is 6 here.
    const int figures = target.drawing->numberOfFigures();
    target.project->undoManager()->undo();
    EXPECT_EQ(library->count(), before);
    EXPECT_EQ(target.drawing->numberOfFigures(), figures - int(package->figureUUIDMap().size()));
    target.project->undoManager()->redo();
    EXPECT_EQ(library->count(), before + 1);
    EXPECT_EQ(target.drawing->numberOfFigures(), figures);
}

namespace {

// What an import may add to a project besides assets and figures, as names
// and UUIDs, so that two moments compare.
struct TargetMeta {
    // Each entry joins a name and a UUID. Something removed and created again under the same name
    // but with a new UUID therefore counts as a change.
    QStringList keywords;
    QStringList tagSets;
    QStringList resources;
    QStringList dataKeys;
    QStringList referenceTypes;
    QStringList styles;
    // Compares the lists one after another, and the order within a list matters. An undo that
    // restored the same entries in a different order would not compare equal.
    bool operator==(const TargetMeta&) const = default;

    // Reads the project through its public managers and keeps only strings, so a snapshot stays as
    // it was while the project goes on changing.
    static TargetMeta of(TXProject& project)
    {
        TargetMeta meta;
        for (const auto& tag : project.assetLibrary()->tags())
            meta.keywords.append(tag->name() + QLatin1Char(' ') + tag->uuid());
        for (const auto& set : project.projectTagSets()) {
            // A set becomes one entry of its name, a colon and its tags joined by commas, such as
            // "Status:Done" followed by the tag's UUID. A tag added to an existing set thus
            // changes the snapshot as well.
            QStringList tags;
            for (const auto& tag : set->tags())
                tags.append(tag->name() + QLatin1Char(' ') + tag->uuid());
            meta.tagSets.append(set->name() + QLatin1Char(':') + tags.join(QLatin1Char(',')));
        }
        for (const TXResource& resource : project.resourceManager()->resources())
            meta.resources.append(resource.name() + QLatin1Char(' ') + resource.uuid());
        for (const TXCustomDataKey& key : project.customDataKeyManager()->customDataKeys())
            meta.dataKeys.append(key.name() + QLatin1Char(' ') + key.uuid());
        for (const TXReferenceType& type : project.referenceTypeManager()->referenceTypesWithScopeOnlyVisible(0, false))
            meta.referenceTypes.append(type.name() + QLatin1Char(' ') + type.uuid());
        // Only the figure group is read, which is the group giveSourceMeta puts its style in. A
        // style imported into another group would not show in the snapshot.
        for (const TXStylePackage& style : project.masterStyles()->packagesInGroup(kTXStyleGroupFigure))
            meta.styles.append(style.name + QLatin1Char(' ') + style.uuid);
        return meta;
    }
};

// The source's copied figures also name a resource, a data key, a
// reference type and a master style the target does not have.
void giveSourceMeta(SourceProject& source)
{
    // Has to run before the package is made, because the package takes the figures as they are at
    // that time. The text is given the resource, the data value and the reference; the shape is
    // given the style.
    const TXResource alice = source.project->resourceManager()->addResource(
        TXResource::resourceWithNameEmailImage(QStringLiteral("Alice"), QStringLiteral("alice@example.org"), QImage()));
    TXCustomDataKey cost = TXCustomDataKey::customDataKey();
    cost.setName(QStringLiteral("Cost"));
    cost = source.project->customDataKeyManager()->addCustomDataKey(cost);
    const TXReferenceType cites = source.project->referenceTypeManager()->addReferenceType(
        TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Cites"), QColor(Qt::red)));
    // The text now depends on two jumps: its action leads to the first shape and this reference to
    // the second. The undo test keeps track of both.
    const QString jump = source.project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*source.second));
    source.text->associateWithResourceUUIDWithInfo(alice.uuid(), TXResourceInstance());
    source.text->setValueForCustomDataKeyUUID(QStringLiteral("12"), cost.uuid());
    source.text->addReference(TXReference{cites.uuid(), jump});
    const TXStylePackage bold{QStringLiteral("1F0E4B2A-9C3D-4E5F-8A7B-6C5D4E3F2A1B"), QStringLiteral("Bold Blue"),
                              kTXStyleGroupFigure, QVariantMap{{QStringLiteral("penWidth"), 3}}};
    EXPECT_TRUE(source.project->masterStyles()->setPackage(bold));
    source.shape->setStyleUUID(bold.uuid);
}

} // namespace

// The figures are not placed in a drawing here, so what undo and redo act on is the import's own
// work alone. The cycle runs undo, redo and undo again, since a redo must leave something that can
// be undone.
TEST(TXProjectPackage, UndoingAnImportTakesBackItsTagsMetaAndJumps)
{
    struct Case {
        const char* name;
        bool callerGroups;
    };
    for (const Case c : {Case{"grouped by the caller", true}, Case{"ungrouped", false}}) {
        SCOPED_TRACE(c.name);
        SourceProject source(QStringLiteral("Meta source %1").arg(QLatin1String(c.name)));
        giveSourceMeta(source);
        TargetProject target(QStringLiteral("Meta target %1").arg(QLatin1String(c.name)));
        platform::UndoManager* undo = target.project->undoManager();
        // Starts with an empty undo stack. Only then does canUndo returning false after one undo
        // prove that the import was a single step.
        undo->removeAllActions();
        const TargetMeta before = TargetMeta::of(*target.project);
        const auto package = packageFor(source, target.project);
        const auto import = [&] { ASSERT_TRUE(package->import()); };
        if (c.callerGroups) {
            projecttest::step(*target.project, import);
        } else {
            // With grouping by event switched off, no group is opened on the import's behalf, so
            // the single step has to come from the import itself. The setting is restored before
            // anything is undone.
            undo->setGroupsByEvent(false);
            import();
            undo->setGroupsByEvent(true);
        }
        const TargetMeta after = TargetMeta::of(*target.project);
        // The snapshots as a whole would already differ if only one list had changed. The separate
        // checks below make sure that each kind of thing really entered, or the later comparison
        // with the first snapshot would prove little for it.
        ASSERT_NE(after, before);
        EXPECT_NE(after.keywords, before.keywords);
        EXPECT_NE(after.tagSets, before.tagSets);
        EXPECT_NE(after.resources, before.resources);
        EXPECT_NE(after.dataKeys, before.dataKeys);
        EXPECT_NE(after.referenceTypes, before.referenceTypes);
        EXPECT_NE(after.styles, before.styles);
        const auto text = figureIn(package->figures(), package->figureUUIDMap().value(source.text->uuid()));
        ASSERT_TRUE(text && text->figureAction());
        // The jump UUIDs are copied out before the undo so they can be looked up afterwards. Jumps
        // are not part of TargetMeta and need these checks of their own.
        const QString actionJump = text->figureAction()->jumpTargetUUID();
        const QString referenceJump = text->references().front().jumpUUID;
        ASSERT_TRUE(target.project->jumpTargetForJumpUUID(actionJump));
        ASSERT_TRUE(target.project->jumpTargetForJumpUUID(referenceJump));

        ASSERT_TRUE(undo->canUndo());
        undo->undo();
        EXPECT_FALSE(undo->canUndo()) << "the import was one step";
        EXPECT_EQ(TargetMeta::of(*target.project), before) << "nothing the import added stays";
        EXPECT_FALSE(target.project->jumpTargetForJumpUUID(actionJump));
        EXPECT_FALSE(target.project->jumpTargetForJumpUUID(referenceJump));

        undo->redo();
        // Since the entries contain UUIDs, equality means the redo restores the very same things.
        // The copied figures name them by UUID and would otherwise point to nothing.
        EXPECT_EQ(TargetMeta::of(*target.project), after) << "the redo brings back the same things";
        EXPECT_EQ(target.project->jumpTargetForJumpUUID(actionJump)->figureUUID(),
                  package->figureUUIDMap().value(source.shape->uuid()));
        EXPECT_TRUE(target.project->jumpTargetForJumpUUID(referenceJump));
        undo->undo();
        EXPECT_EQ(TargetMeta::of(*target.project), before) << "and a second undo takes them again";
    }
}

// Makes the import fail at three successive stages and expects the target to be as before each
// time. The same target serves all rounds, so the counts are taken afresh at the start of each.
TEST(TXProjectPackage, AFailedImportChangesNothing)
{
    SourceProject source;
    TargetProject target;
    for (const auto stage : {TXProjectPackage::Stage::FigurePrepared, TXProjectPackage::Stage::AssetPrepared,
                             TXProjectPackage::Stage::AssetAdded}) {
        const auto library = target.project->assetLibrary();
        const int before = library->count();
        const int tags = int(library->tags().size());
        const auto package = packageFor(source, target.project);
        package->setFailureHook([stage](TXProjectPackage::Stage at, int) { return at == stage; });
        TXError error;
        // The hook returns true at the chosen stage, which makes the import fail there. The caller
        // must get both a false result and a filled error.
        EXPECT_FALSE(package->import(&error));
        EXPECT_TRUE(error);
        EXPECT_EQ(library->count(), before);
        EXPECT_EQ(int(library->tags().size()), tags) << "no tag enters before the import cannot fail";
        // Demands an empty list for AssetAdded, the stage at which an asset had already entered
        // and has to be taken out again. For the other two stages the condition holds whatever the
        // list contains.
        EXPECT_TRUE(package->importedAssets().isEmpty() || stage != TXProjectPackage::Stage::AssetAdded);
    }
}

// Starts from a valid archive, spoils one thing per case and expects the reader to refuse it with
// the matching error code. Damage, a newer version and excessive size are kept apart, because
// callers can tell them apart only by the code.
TEST(TXProjectPackage, DamagedDataIsRefused)
{
    SourceProject source;
    TargetProject target;
    const QByteArray valid =
        TXProjectPackage::packageForProjectContainingFigures(source.project, source.copiedFigures())->archive();
    // The archive is a CBOR map inside a tag. The tag is peeled off to reach the entries, and
    // rewrapped puts the signature tag back, so an altered map fails for its altered entry and not
    // for a missing wrapper.
    const QCborMap envelope = QCborValue::fromCbor(valid).taggedValue().toMap();
    const auto rewrapped = [](QCborMap map) { return QCborValue(QCborKnownTags::Signature, map).toCbor(); };
    struct Case {
        const char* name;
        QByteArray data;
        TXProjectPackageLimits limits;
        int code;
    };
    // The limits are set just low enough for the valid archive to break them: 3 figures against
    // the 6 it holds, and 8 bytes for a file although a PNG's signature alone takes that many. The
    // data is intact in these cases, hence the different code.
    TXProjectPackageLimits fewFigures;
    fewFigures.maximumFigureCount = 3;
    TXProjectPackageLimits smallFiles;
    smallFiles.maximumAssetFileSize = 8;
    TXProjectPackageLimits smallArchive;
    smallArchive.maximumArchiveSize = 100;
    // QCborMap is a value type, so each variant is a copy with one entry replaced and the envelope
    // stays valid for the next.
    QCborMap newer = envelope;
    newer.insert(QStringLiteral("readerVersion"), 99);
    QCborMap badFigures = envelope;
    // The entry still has the right type, a byte string; only its content is wrong. The assets
    // entry below is the opposite case, a string where a list belongs.
    badFigures.insert(QStringLiteral("figures"), QByteArray("not a drawing"));
    QCborMap badAssets = envelope;
    badAssets.insert(QStringLiteral("assets"), QStringLiteral("not a list"));
    QCborMap orphanItem = envelope;
    orphanItem.insert(QStringLiteral("items"), QCborArray{QCborMap{{QStringLiteral("asset"),
                                                                      QStringLiteral("0E4A1B62-5D8C-4F2B-9E61-3A7C8D9E0F12")}}});
    QCborMap badJump = envelope;
    badJump.insert(QStringLiteral("jumps"), QCborArray{QCborMap{{QStringLiteral("uuid"), QStringLiteral("no uuid")}}});
    // Begins with an empty array and wraps it 40 times, which gives 41 arrays inside one another.
    // The reader must turn this down with an error instead of following it to the bottom.
    QCborValue deep = QCborArray{};
    for (int level = 0; level < 40; ++level)
        deep = QCborArray{deep};
    QCborMap nested = envelope;
    nested.insert(QStringLiteral("tags"), deep);
    // The length of 9 is spelled out for the second case because its data contains a zero byte:
    // two bytes and the seven letters of "garbage". Without it the array would end before the
    // zero.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), {}, kTXProjectPackageErrorDamaged},
        {"not CBOR", QByteArray("\xff\x00garbage", 9), {}, kTXProjectPackageErrorDamaged},
        {"truncated", valid.left(valid.size() / 2), {}, kTXProjectPackageErrorDamaged},
        {"another format", rewrapped(QCborMap{{QStringLiteral("format"), QStringLiteral("x")}}), {},
         kTXProjectPackageErrorDamaged},
        {"newer", rewrapped(newer), {}, kTXProjectPackageErrorNewerVersion},
        {"figures damaged", rewrapped(badFigures), {}, kTXProjectPackageErrorDamaged},
        {"assets not a list", rewrapped(badAssets), {}, kTXProjectPackageErrorDamaged},
        {"item that is no asset", rewrapped(orphanItem), {}, kTXProjectPackageErrorDamaged},
        {"jump without UUID", rewrapped(badJump), {}, kTXProjectPackageErrorDamaged},
        {"nested too deep", rewrapped(nested), {}, kTXProjectPackageErrorDamaged},
        {"too many figures", valid, fewFigures, kTXProjectPackageErrorTooLarge},
        {"file too large", valid, smallFiles, kTXProjectPackageErrorTooLarge},
        {"archive too large", valid, smallArchive, kTXProjectPackageErrorTooLarge},
    };
    const int before = target.project->assetLibrary()->count();
    // Clears the edited flag so that the check after the loop means something. Reading a package,
    // even one that is refused, must neither add assets nor mark the project as changed.
    target.project->setEdited(false);
    for (const Case& c : cases) {
        TXError error;
        EXPECT_FALSE(TXProjectPackage::packageForProjectFromData(target.project, c.data, &error, c.limits)) << c.name;
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_FALSE(error.localizedDescription.isEmpty()) << c.name;
    }
    EXPECT_EQ(target.project->assetLibrary()->count(), before);
    EXPECT_FALSE(target.project->isEdited());
}

// Where a package comes from has to travel in the archive, as the reading side has no other access
// to the source. The location is filled in by packing, while the originating master is set by the
// caller.
TEST(TXProjectPackage, ProvenanceSurvivesTheArchive)
{
    SourceProject source;
    TargetProject target;
    const auto packed = TXProjectPackage::packageForProjectContainingFigures(source.project, {source.shape});
    // Set before archive() is called, since only what the package holds at that moment gets into
    // the bytes.
    packed->setOriginatingMasterAssetUUID(source.ideaSpaceUUID);
    const auto read = TXProjectPackage::packageForProjectFromData(target.project, packed->archive());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->originatingMasterAssetUUID(), source.ideaSpaceUUID);
    EXPECT_EQ(read->originatingProjectLocation(), source.project->location());
    EXPECT_EQ(read->project(), target.project);
    // The project a package is bound to is not fixed by reading it and can be exchanged
    // afterwards.
    read->setProject(source.project);
    EXPECT_EQ(read->project(), source.project);
}

// Copies a small tree, the idea space with a second drawing below it, and checks that the
// hierarchy, the figures in both drawings and a jump from one item to the other all refer to the
// copies.
TEST(TXProjectPackage, OrganizerItemsEnterAnotherProjectWithTheirDrawings)
{
    SourceProject source;
    TargetProject target;
    auto* organizer = source.project->organizerItemManager();
    const auto second = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Second"), source.ideaSpace(), -1);
    const auto jumper = TXTextFigure::create();
    second->topLayer()->addFigure(jumper);
    // This jump names an organizer item, not a figure, so it has to be remapped through the asset
    // UUIDs. It leads from the child to its parent, which means it crosses from one copied drawing
    // to another.
    const QString jump =
        source.project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*source.ideaSpace()));
    jumper->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(jump));
    TXError error;
    ASSERT_TRUE(source.project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    const auto secondAsset = source.project->assetLibrary()->assetWithUUID(second->assetUUID());

    const QByteArray data =
        TXProjectPackage::packageForProjectContainingAssets(source.project, {source.ideaSpace(), secondAsset})->archive();
    auto* targetOrganizer = target.project->organizerItemManager();
    const auto parent = targetOrganizer->defaultParentAsset();
    const int existing = int(targetOrganizer->organizerAssetsUnderParentAsset(parent).size());
    const auto package = TXProjectPackage::packageForProjectFromData(target.project, data, &error);
    ASSERT_TRUE(package) << projecttest::text(error);
    projecttest::step(*target.project, [&] {
        // With a null parent the items go below the organizer's default parent, and index 0 puts
        // them in front. That is why the copy is expected as the first entry of the list below.
        ASSERT_TRUE(package->importOrganizerItemsUnderParentAssetAtIndex(nullptr, 0, &error))
            << projecttest::text(error);
    });

    const TXAssetList top = targetOrganizer->organizerAssetsUnderParentAsset(parent);
    // Two items are imported but the top level grows by one only, because "Second" must again lie
    // below the copy of its parent.
    ASSERT_EQ(int(top.size()), existing + 1);
    const TXAssetPointer copiedIdeas = top.front();
    EXPECT_EQ(copiedIdeas->title(), QStringLiteral("Ideas"));
    EXPECT_NE(copiedIdeas->uuid(), source.ideaSpaceUUID);
    EXPECT_EQ(package->assetUUIDMap().value(source.ideaSpaceUUID), copiedIdeas->uuid());
    const TXAssetList children = targetOrganizer->organizerAssetsUnderParentAsset(copiedIdeas);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.front()->title(), QStringLiteral("Second"));

    const auto copiedDrawing = targetOrganizer->loadDrawingWithAsset(copiedIdeas);
    ASSERT_TRUE(copiedDrawing);
    // One figure map serves all drawings of the package: it is asked for the shape and line of the
    // idea space here and for the jumper of the second drawing further down.
    const QString copiedShape = package->figureUUIDMap().value(source.shape->uuid());
    ASSERT_TRUE(copiedDrawing->findFigureWithUUID(copiedShape));
    const auto copiedLine =
        std::dynamic_pointer_cast<TXLineFigure>(copiedDrawing->findFigureWithUUID(package->figureUUIDMap().value(source.line->uuid())));
    ASSERT_TRUE(copiedLine);
    EXPECT_EQ(copiedLine->snapInfoAtPointIndex(0).figureUUID, copiedShape);
    const auto copiedSecond = targetOrganizer->loadDrawingWithAsset(children.front());
    ASSERT_TRUE(copiedSecond);
    const auto copiedJumper = copiedSecond->findFigureWithUUID(package->figureUUIDMap().value(jumper->uuid()));
    ASSERT_TRUE(copiedJumper && copiedJumper->figureAction());
    const auto target2 = target.project->jumpTargetForJumpUUID(copiedJumper->figureAction()->jumpTargetUUID());
    ASSERT_TRUE(target2);
    // A jump still naming the original idea space would have a target that does not exist in this
    // project.
    EXPECT_EQ(target2->organizerItemAssetUUID(), copiedIdeas->uuid()) << "a jump between copied items follows them";
    // Both drawings loaded for the checks are closed again before the project is saved and
    // reloaded.
    targetOrganizer->closeDrawing(copiedDrawing);
    targetOrganizer->closeDrawing(copiedSecond);

    ASSERT_TRUE(target.project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    // The UUID is kept as a string, because the asset pointer belongs to the project as it was
    // before the reload. The item and its drawing are then looked up afresh.
    const QString copiedUUID = copiedIdeas->uuid();
    target.reload();
    const auto reopened = target.project->assetLibrary()->assetWithUUID(copiedUUID);
    ASSERT_TRUE(reopened);
    const auto reread = target.project->organizerItemManager()->loadDrawingWithAsset(reopened);
    ASSERT_TRUE(reread);
    EXPECT_TRUE(reread->findFigureWithUUID(copiedShape));
}

// The first half lets the import fail, the second lets it succeed and undoes it. The target must
// be back at the same count and the same snapshot after each.
TEST(TXProjectPackage, OrganizerItemsImportAsOneUndoStepOrNotAtAll)
{
    SourceProject source;
    TargetProject target;
    const QByteArray data = TXProjectPackage::packageForProjectContainingAssets(source.project, {source.ideaSpace()})->archive();
    const auto library = target.project->assetLibrary();
    const int before = library->count();

    const TargetMeta metaBefore = TargetMeta::of(*target.project);
    const auto failing = TXProjectPackage::packageForProjectFromData(target.project, data);
    // Fails once an item has been added, so the import has something to take back and cannot pass
    // by merely refusing at the start.
    failing->setFailureHook([](TXProjectPackage::Stage stage, int) { return stage == TXProjectPackage::Stage::ItemAdded; });
    TXError error;
    EXPECT_FALSE(failing->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1, &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(library->count(), before);
    EXPECT_EQ(TargetMeta::of(*target.project), metaBefore) << "a failed import leaves no tags behind";

    const auto package = TXProjectPackage::packageForProjectFromData(target.project, data);
    projecttest::step(*target.project,
                      [&] { ASSERT_TRUE(package->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1)); });
    EXPECT_EQ(library->count(), before + 2) << "the idea space and the file its image shows";
    const auto parent = target.project->organizerItemManager()->defaultParentAsset();
    // The first imported asset is the idea space itself, and the picture follows it. That makes
    // front() the right one to compare with the last item under the parent.
    EXPECT_EQ(target.project->organizerItemManager()->organizerAssetsUnderParentAsset(parent).back(),
              package->importedAssets().front())
        << "-1 puts the items at the end";
    // Confirms that the successful import did bring in tags; otherwise the comparison after the
    // undo would hold without anything having been undone.
    EXPECT_NE(TargetMeta::of(*target.project), metaBefore);
    target.project->undoManager()->undo();
    EXPECT_EQ(library->count(), before);
    // The package keeps its list of imported assets after the undo. It is used here to ask the
    // library for the UUID, which must no longer be found.
    EXPECT_FALSE(library->assetWithUUID(package->importedAssets().front()->uuid()));
    EXPECT_EQ(TargetMeta::of(*target.project), metaBefore);
}

// The package for the figures is read before the project becomes read-only, the one for the items
// after. Reading is still expected to work then, since the result is used at once; it is the
// import that is refused.
TEST(TXProjectPackage, ReadOnlyProjectsTakeNothing)
{
    SourceProject source;
    TargetProject target;
    const auto package = packageFor(source, target.project);
    const QByteArray items = TXProjectPackage::packageForProjectContainingAssets(source.project, {source.ideaSpace()})->archive();
    target.project->setReadOnly(true);
    TXError error;
    EXPECT_FALSE(package->import(&error));
    EXPECT_EQ(error.code, kTXProjectPackageErrorCannotImport);
    EXPECT_FALSE(TXProjectPackage::packageForProjectFromData(target.project, items)
                     ->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1, &error));
}

// Figures brought in from one of the target's master stencils stand for the
// stencil's figures; a package from anywhere else brings plain figures.
TEST(TXProjectPackage, FiguresOfAMasterStencilOfTheTargetBecomeItsInstances)
{
    // A single project plays both parts here: the badge is packed from it and read back into it,
    // as when a user takes a figure from one of the project's own stencils.
    TargetProject target;
    TXOrganizerItemManager* organizer = target.project->organizerItemManager();
    // Creating the drawing below the root of the master stencils is what makes it a stencil. The
    // idea space used in the second case is in the same project but not below that root.
    const auto stencil = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Badge"),
                                                                         organizer->masterStencilsRootAsset(), -1);
    ASSERT_TRUE(stencil);
    const auto badge = TXBaseShape::create();
    badge->setBounds(QRectF(0, 0, 40, 40));
    stencil->topLayer()->addFigure(badge);
    ASSERT_EQ(target.project->assetLibrary()->project(), target.project) << "the library knows its project";

    struct Case {
        const char* name;
        QString master;
        QString expectedMaster;
        QString expectedMasterFigure;
    };
    // Only the first case gives the copy a master, and its master figure is the original badge. In
    // the second the UUID is known but belongs to no stencil, in the third it is unknown, and in
    // the fourth none is given; all three must still import, as plain figures.
    const std::vector<Case> cases = {
        {"master stencil of the target", stencil->assetUUID(), stencil->assetUUID(), badge->uuid()},
        {"an ordinary idea space", target.ideaSpaceUUID, {}, {}},
        {"unknown to the target", QStringLiteral("00000000-0000-0000-0000-00000000F00D"), {}, {}},
        {"no originating master", {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The same badge is packed for each case, and only the originating master set on the
        // package differs. What the copy ends up with can thus be traced to that UUID alone.
        const auto packed = TXProjectPackage::packageForProjectContainingFigures(target.project, {badge});
        packed->setOriginatingMasterAssetUUID(c.master);
        const auto package = TXProjectPackage::packageForProjectFromData(target.project, packed->archive());
        ASSERT_TRUE(package) << c.name;
        ASSERT_TRUE(package->import()) << c.name;
        ASSERT_EQ(package->figures().size(), 1u) << c.name;
        const auto pasted = package->figures().front();
        // An instance refers to the stencil's figure through its master fields and has an identity
        // of its own, so the UUID is renewed in all cases.
        EXPECT_NE(pasted->uuid(), badge->uuid()) << c.name;
        EXPECT_EQ(pasted->masterAssetUUID(), c.expectedMaster) << c.name;
        EXPECT_EQ(pasted->masterFigureUUID(), c.expectedMasterFigure) << c.name;
    }
    // Checked after all four imports: the link runs from the copy to the badge, and the badge
    // itself must not have been given a master.
    EXPECT_TRUE(badge->masterAssetUUID().isEmpty()) << "the stencil's own figure stays the master";
}
