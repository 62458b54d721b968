// A figure's tags are its own together with its asset's: every reader sees
// the union, and one write sets both as a single undo step.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXKanbanTagGrouping.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/query/TXFigureSearchRecord.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace tavlocore;
using namespace projecttest;

namespace {

// An asset gives its tags as a list and a figure as a set. Turning the list into a set leaves
// order and repeats out of a comparison.
QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

// A saved project whose idea space shows a picture file asset, with a
// keyword and a set in which only one tag can be set.
struct TaggedFigureProject : SavedProject {
    TaggedFigureProject()
    {
        const QString source = packagetest::projectsFolder() + QStringLiteral("/picture.png");
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        image.save(source);
        // May come back null. The line that sets the asset's UUID allows for that, and the tests
        // that use the picture assert it first.
        picture = project->assetLibrary()->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
        figure = TXAssetFigure::create();
        figure->setBounds(QRectF(10, 100, 40, 40));
        drawing->topLayer()->addFigure(figure);
        figure->setAssetUUID(picture ? picture->uuid() : QString());
        urgent = project->assetLibrary()->addTagWithName(QStringLiteral("Urgent"));
        status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        status->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Open")));
        status->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Done")));
        // The rule that the tests on replacing a tag rest on: Open and Done exclude each other,
        // while the keyword Urgent stands outside this set.
        status->setOnlyOneTagCanBeSet(true);
        project->addProjectTagSet(status);
        project->saveProjectTagSets();
        // Fetched from the set by name after it was saved, so the tests work with the tags the set
        // itself holds.
        open = status->tagWithName(QStringLiteral("Open"));
        done = status->tagWithName(QStringLiteral("Done"));
        // Lets events that the set-up has queued be handled before a test begins.
        QCoreApplication::processEvents();
    }

    // Replaces the asset's tags through the library and leaves the figure's own untouched; an
    // empty list clears them. Each call is one undo step.
    void tagAssetOnly(const QStringList& uuids)
    {
        step(*project, [&] { project->assetLibrary()->setAssetWithTagUUIDs(picture, setOf(uuids)); });
    }

    TXAssetPointer picture;
    std::shared_ptr<TXAssetFigure> figure;
    TXAssetTagPointer urgent, open, done;
    TXAssetTagSetPointer status;
};

// Clears the package folder on both sides of a test, so that nothing from an earlier run is picked
// up. The project is a local of the test body and therefore already destroyed when TearDown runs.
class TXAssetFigureTags : public testing::Test {
protected:
    void SetUp() override { QDir(packagetest::packagePath()).removeRecursively(); }
    void TearDown() override { QDir(packagetest::packagePath()).removeRecursively(); }
};

} // namespace

TEST_F(TXAssetFigureTags, TheFigureHoldsItsOwnAndItsAssetsTags)
{
    TaggedFigureProject tagged;
    ASSERT_TRUE(tagged.picture);
    ASSERT_EQ(tagged.figure->asset(), tagged.picture);
    const QString own = tagged.urgent->uuid();
    const QString held = tagged.open->uuid();
    // The figure gets one tag and the asset a different one, so a reader that sees only one side
    // comes up short.
    step(*tagged.project, [&] { tagged.figure->setTagUUIDs({own}); });
    tagged.tagAssetOnly({held});
    // The parentheses round the set are needed: without them the macro would take the comma inside
    // the braces as one between its arguments.
    EXPECT_EQ(tagged.figure->figureTagUUIDs(), (QSet<QString>{own, held}));
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOf(*tagged.figure), (QSet<QString>{own, held}));
    // A figure that shows no asset has its own only.
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOf(*tagged.shape), QSet<QString>());
    step(*tagged.project, [&] { tagged.shape->setTagUUIDs({own}); });
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOf(*tagged.shape), QSet<QString>{own});
}

TEST_F(TXAssetFigureTags, AWriteSetsBothAsOneUndoStep)
{
    TaggedFigureProject tagged;
    ASSERT_TRUE(tagged.picture);
    const QString urgent = tagged.urgent->uuid();
    const QString open = tagged.open->uuid();
    const QString done = tagged.done->uuid();
    step(*tagged.project, [&] { tagged.figure->setTagUUIDs({urgent}); });
    tagged.tagAssetOnly({done, open});
    // Kept as a list, so that the check after undo covers the order of the asset's tags too.
    const QStringList assetOrder = tagged.picture->tagUUIDs();

    // Replaces the whole union on both sides: the figure goes from Urgent to Done, the asset from
    // Done and Open to Done alone. The empty UUID is dropped and must not turn up as a tag.
    step(*tagged.project, [&] { tagged.figure->setFigureTagUUIDs({done, QString()}); });
    EXPECT_EQ(tagged.figure->tagUUIDs(), QSet<QString>{done});
    EXPECT_EQ(setOf(tagged.picture->tagUUIDs()), QSet<QString>{done});

    platform::UndoManager& undo = *tagged.project->undoManager();
    undo.undo();
    EXPECT_EQ(tagged.figure->tagUUIDs(), QSet<QString>{urgent});
    EXPECT_EQ(tagged.picture->tagUUIDs(), assetOrder);
    undo.redo();
    EXPECT_EQ(tagged.figure->figureTagUUIDs(), QSet<QString>{done});
    EXPECT_EQ(setOf(tagged.picture->tagUUIDs()), QSet<QString>{done});
    // And the asset's tags step back before the asset's own write.
    undo.undo();
    // The first undo takes back the redone write, this one the earlier tagging of the asset. The
    // figure's Urgent came from the step before those and stays.
    undo.undo();
    EXPECT_TRUE(tagged.picture->tagUUIDs().isEmpty());
    EXPECT_EQ(tagged.figure->tagUUIDs(), QSet<QString>{urgent});
}

TEST_F(TXAssetFigureTags, ATagHeldOnlyByTheAssetIsDrawnFoundAndGrouped)
{
    TaggedFigureProject tagged;
    ASSERT_TRUE(tagged.picture);
    tagged.tagAssetOnly({tagged.urgent->uuid()});
    // Makes sure that whatever is drawn or found below can only come from the asset.
    ASSERT_TRUE(tagged.figure->tagUUIDs().isEmpty());

    bool drawn = false;
    // A flag is recognised by its data, which for a tag is the tag's UUID.
    for (const auto& flag : TXFigureFlags::flagsForFigure(tagged.figure))
        drawn = drawn || flag->data().toString() == tagged.urgent->uuid();
    EXPECT_TRUE(drawn);

    const TXFigureSearchRecord record =
        TXFigureSearchRecord::recordOfFigure(*tagged.figure, tagged.ideaSpaceUUID, *tagged.project);
    EXPECT_EQ(record.tagUUIDs, QStringList{tagged.urgent->uuid()});
    auto query = TXQuery::queryProject(tagged.project);
    // Keeps the outcome from depending on the content index.
    query->setUsesContentIndex(false);
    ASSERT_TRUE(query->findFiguresWithQuery(QStringLiteral("#Urgent")));
    bool found = false;
    for (const auto& row : query->resultingFigureRows())
        found = found || row.figureUUID == tagged.figure->uuid();
    EXPECT_TRUE(found);

    // The board files the card under the asset's tag and moves both.
    tagged.tagAssetOnly({tagged.open->uuid()});
    EXPECT_EQ(kanbanKeyForCardInTagSet(*tagged.project, tagged.status->uuid(), *tagged.figure), tagged.open->uuid());
    step(*tagged.project, [&] {
        EXPECT_TRUE(applyKanbanKeyInTagSet(*tagged.project, tagged.status->uuid(), tagged.done->uuid(), *tagged.figure));
    });
    // The figure had no tag of its own before. The move writes Done to it as well as to the asset,
    // where it takes the place of Open.
    EXPECT_EQ(tagged.figure->tagUUIDs(), QSet<QString>{tagged.done->uuid()});
    EXPECT_EQ(tagged.picture->tagUUIDs(), QStringList{tagged.done->uuid()});
}

TEST_F(TXAssetFigureTags, InAnOnlyOneSetTheNewTagLeavesTheOldOneNowhere)
{
    TaggedFigureProject tagged;
    ASSERT_TRUE(tagged.picture);
    const QString open = tagged.open->uuid();
    const QString done = tagged.done->uuid();
    // In all three cases the union is just Open; only the side that holds it differs, and the
    // result has to be the same.
    const struct {
        const char* name;
        QStringList own, asset;
    } cases[] = {
        {"held by the figure", {open}, {}},
        {"held by the asset", {}, {open}},
        {"held by both", {open}, {open}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are written afresh in each round, which also clears the Done left by the
        // round before.
        step(*tagged.project, [&] { tagged.figure->setTagUUIDs(setOf(c.own)); });
        tagged.tagAssetOnly(c.asset);
        step(*tagged.project, [&] {
            // The filter gets the union and the tag to add: from Open and Done it keeps Done, as
            // the set allows only one. The write then puts that on the figure and the asset, so
            // Open is left on neither.
            tagged.figure->setFigureTagUUIDs(
                tagged.status->filterTagUUIDsAfterAddingTagUUID(tagged.figure->figureTagUUIDs(), done));
        });
        EXPECT_EQ(tagged.figure->tagUUIDs(), QSet<QString>{done});
        EXPECT_EQ(tagged.picture->tagUUIDs(), QStringList{done});
    }
}

TEST_F(TXAssetFigureTags, ATagRewrittenInTheTextOrReadFromItReachesTheAssetToo)
{
    TaggedFigureProject tagged;
    const QString open = tagged.open->uuid();
    const QString done = tagged.done->uuid();
    const auto asset =
        tagged.project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Plan"));
    ASSERT_TRUE(asset);
    step(*tagged.project, [&] {
        tagged.text->setAssetUUID(asset->uuid());
        // The text names the tag by its set and its name. That alone gives the figure no tag of
        // its own: Open is set directly on the asset in the next line.
        tagged.text->setActiveText(TXAttributedString(QStringLiteral("Plan #Status/Open today")));
        tagged.project->assetLibrary()->setAssetWithTagUUIDs(asset, {open});
    });
    ASSERT_EQ(tagged.text->inlineTagUUIDs(), QStringList{open});

    // Changes the text and the tags in one step: Done replaces Open on the asset and is added to
    // the figure.
    step(*tagged.project, [&] { EXPECT_TRUE(tagged.text->replaceInlineTagUUIDWithTagUUID(open, done)); });
    EXPECT_EQ(tagged.text->tagUUIDs(), QSet<QString>{done});
    EXPECT_EQ(asset->tagUUIDs(), QStringList{done});
    tagged.project->undoManager()->undo();
    EXPECT_EQ(asset->tagUUIDs(), QStringList{open});
    // Empty again, because before the step Open was held by the asset and named in the text, but
    // was not among the figure's own tags.
    EXPECT_TRUE(tagged.text->tagUUIDs().isEmpty());

    // Read from the text, the tag joins the figure and its asset alike.
    step(*tagged.project, [&] {
        // After the undo the asset has Open and the figure nothing. Reading Urgent from the new
        // text adds it to the union and writes the result to both, so the figure gains Open as
        // well.
        tagged.text->setActiveText(TXAttributedString(QStringLiteral("Plan #Urgent today")));
        EXPECT_TRUE(tagged.text->addMetaAssociationsViaInlineTokens());
    });
    EXPECT_EQ(tagged.text->tagUUIDs(), (QSet<QString>{open, tagged.urgent->uuid()}));
    EXPECT_EQ(setOf(asset->tagUUIDs()), (QSet<QString>{open, tagged.urgent->uuid()}));
    // Nothing new to read: nothing gained.
    step(*tagged.project, [&] { EXPECT_FALSE(tagged.text->addMetaAssociationsViaInlineTokens()); });
}
