// Readers of a figure's tags outside the canvas take its own together with
// its asset's: the task summary, collection exports and the scripting names.
#include "CollectionParserTestSupport.h"
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Names the project package; the fixture removes the folder of this name, so the project and the
// cleanup must use the same constant.
const QString kName = QStringLiteral("Tag Readers");

// For results without a promised order: comparing as sets ignores it.
QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// An idea space whose picture figure carries one tag of its own and one of
// its asset's.
struct PictureTags : SavedProject {
    // The order matters: the asset has to be in the library before the figure can refer to it, and
    // both tags must exist before their UUIDs are assigned. A failed import leaves the picture
    // null, so each test asserts it before going on.
    PictureTags()
        : SavedProject(kName)
    {
        const QString source = packagetest::projectsFolder() + QStringLiteral("/readers-picture.png");
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::green);
        image.save(source);
        // Imports by copying, so the temporary source can be deleted right after while the library
        // keeps its own file.
        picture = project->assetLibrary()->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
        QFile::remove(source);
        figure = TXAssetFigure::create();
        figure->setBounds(QRectF(10, 100, 40, 40));
        drawing->topLayer()->addFigure(figure);
        figure->setAssetUUID(picture ? picture->uuid() : QString());
        own = project->assetLibrary()->addTagWithName(QStringLiteral("Own"));
        held = project->assetLibrary()->addTagWithName(QStringLiteral("Held"));
        // One tag goes on the figure and the other on the asset, so a reader that looks at one
        // place returns half of both().
        figure->setTagUUIDs({own->uuid()});
        project->assetLibrary()->setAssetWithTagUUIDs(picture, {held->uuid()});
    }

    // Sorted, as the summary is compared as a list and UUIDs do not follow the order of creation.
    QStringList both() const { return sorted({own->uuid(), held->uuid()}); }

    TXAssetPointer picture;
    std::shared_ptr<TXAssetFigure> figure;
    TXAssetTagPointer own, held;
};

// Clears the package before a test too, in case an interrupted run left one behind. TearDown runs
// after the test body, when its local PictureTags is already gone.
class TXFigureTagReaders : public testing::Test {
protected:
    void SetUp() override { QDir(packagetest::packagePath(kName)).removeRecursively(); }
    void TearDown() override { QDir(packagetest::packagePath(kName)).removeRecursively(); }
};

} // namespace

TEST_F(TXFigureTagReaders, TheFigureAndItsAssetAnswerTogetherInOrOutOfItsDrawing)
{
    PictureTags tagged;
    ASSERT_TRUE(tagged.picture);
    const TXAssetLibrary* library = tagged.project->assetLibrary().get();
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOfInLibrary(*tagged.figure, library), setOf(tagged.both()));
    // Inside a drawing the asset is found even with a null library, so the second call must give
    // the same two tags.
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOfInLibrary(*tagged.figure, nullptr), setOf(tagged.both()));

    // Not in a drawing, the figure finds its asset only through the library.
    auto loose = TXAssetFigure::create();
    loose->setAssetUUID(tagged.picture->uuid());
    loose->setTagUUIDs({tagged.own->uuid()});
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOf(*loose), QSet<QString>{tagged.own->uuid()});
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOfInLibrary(*loose, library), setOf(tagged.both()));
    // An unknown asset adds nothing, and the figure's own tag is still returned.
    loose->setAssetUUID(QStringLiteral("NO-SUCH-ASSET"));
    EXPECT_EQ(TXAssetFigure::figureTagUUIDsOfInLibrary(*loose, library), QSet<QString>{tagged.own->uuid()});
}

TEST_F(TXFigureTagReaders, TheTaskSummaryListsTheAssetsTagsToo)
{
    PictureTags tagged;
    ASSERT_TRUE(tagged.picture);
    const QVariantMap entry =
        TXProxyFigure::propertyListForFigureInIdeaSpace(*tagged.figure, tagged.ideaSpaceUUID, *tagged.project);
    QStringList uuids;
    for (const QVariant& uuid : entry.value(projectfiles::kProxyTagUUIDs).toList())
        uuids.append(uuid.toString());
    // The UUID list comes sorted by UUID and the name list below by name. The two orders are
    // independent, so an entry in one does not have to match the entry at the same position in the
    // other.
    EXPECT_EQ(uuids, tagged.both());
    QStringList names;
    for (const QVariant& name : entry.value(projectfiles::kProxyTagNames).toList())
        names.append(name.toString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Held"), QStringLiteral("Own")}));
}

TEST_F(TXFigureTagReaders, AnExportedItemCarriesItsAssetsTags)
{
    PictureTags tagged;
    ASSERT_TRUE(tagged.picture);
    // Supplies tag names from memory. Its lower-case "own" and "held" differ from the library's
    // "Own" and "Held", so the exported names show which source was used.
    MemoryMetaNames names;
    const QString own = names.tagUUIDWithName(QStringLiteral("own"));
    const QString held = names.tagUUIDWithName(QStringLiteral("held"));
    auto collection = TXCollectionFigure::create();
    collection->setBounds(QRectF(200, 100, 200, 200));
    tagged.drawing->topLayer()->addFigure(collection);
    auto item = TXAssetFigure::create();
    item->setBounds(QRectF(0, 0, 40, 40));
    collection->addChildFigure(item, nullptr);
    item->setAssetUUID(tagged.picture->uuid());
    item->setTagUUIDs({own});
    // Replaces the asset's tag from the setup with one that the in-memory names can resolve.
    tagged.project->assetLibrary()->setAssetWithTagUUIDs(tagged.picture, {held});

    const TXExportContext context{tagged.project->assetLibrary(), &names, nullptr};
    const TXOutline outline = outlineForCollectionTree(*collection, nullptr, context);
    // Stops before front() is called on an empty list.
    ASSERT_EQ(outline.items.size(), 1u);
    EXPECT_EQ(outline.items.front().tagNames, (QStringList{QStringLiteral("held"), QStringLiteral("own")}));
}

// Script access returns names instead of UUIDs, in alphabetical order: "Held" comes first although
// "Own" was created before it.
TEST_F(TXFigureTagReaders, ScriptsReadTheAssetsTagNamesToo)
{
    PictureTags tagged;
    ASSERT_TRUE(tagged.picture);
    EXPECT_EQ(tagged.figure->apiTags(), (QStringList{QStringLiteral("Held"), QStringLiteral("Own")}));
}
