// How many figures show a file asset, and what removing the asset from the
// project takes along: the figures in the idea spaces in memory, all of it
// back with its file on undo, also after a save.
#include "TXProjectTestSupport.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include <QImage>

using namespace tavlocore;
using namespace projecttest;

namespace {

// A saved project with a second idea space and a picture file asset.
struct PictureProject : SavedProject {
    PictureProject()
    {
        other = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"), nullptr,
                                                                                    -1);
        otherUUID = other->assetUUID();
        const QString source = packagetest::projectsFolder() + QStringLiteral("/picture.png");
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        image.save(source);
        // The bytes are read back from the written file, so a later comparison is with the encoded
        // PNG itself and not with the image's pixels.
        bytes = packagetest::fileBytes(source);
        picture = project->assetLibrary()->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
        // The identifier is kept as a string of its own, so the asset can still be looked up after
        // the picture handle is reset. It is empty if the import failed, which the tests rule out
        // by asserting the picture first.
        pictureUUID = picture ? picture->uuid() : QString();
    }

    std::shared_ptr<TXAssetFigure> show(const std::shared_ptr<TXBaseDrawing>& in)
    {
        auto figure = TXAssetFigure::create();
        figure->setBounds(QRectF(10, 100, 40, 40));
        in->topLayer()->addFigure(figure);
        figure->setAssetUUID(pictureUUID);
        return figure;
    }

    // Saves, then lets the other idea space go from memory.
    void saveAndForgetOther()
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // with its own checks.
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
        // This handle would keep the drawing in memory, so it has to go before the loaded drawings
        // are counted. After the call, other is null and must not be used.
        other.reset();
        ASSERT_FALSE(project->organizerItemManager()->loadedDrawings().size() > 1);
    }

    std::shared_ptr<TXBaseDrawing> other;
    QString otherUUID;
    TXAssetPointer picture;
    QString pictureUUID;
    QByteArray bytes;
};

} // namespace

TEST(TXAssetFigureUses, UseCountCountsTheFiguresThatShowTheAsset)
{
    struct Case {
        const char* name;
        int here;
        int elsewhere;
        bool elsewhereSavedAndGone;
        int expected;
    };
    // Figures in memory are counted one by one, while a saved idea space that has left memory
    // counts once, however many of its figures show the asset. In the last case 1 figure here and
    // 3 elsewhere therefore give 2, not 4.
    const Case cases[] = {
        {"none", 0, 0, false, 0},
        {"one figure, not saved yet", 1, 0, false, 1},
        {"two figures of one idea space", 2, 0, false, 2},
        {"one here, one in another idea space in memory", 1, 1, false, 2},
        {"one here, another idea space saved and let go", 1, 3, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureProject saved;
        ASSERT_TRUE(saved.picture);
        for (int i = 0; i < c.here; ++i)
            saved.show(saved.drawing);
        for (int i = 0; i < c.elsewhere; ++i)
            saved.show(saved.other);
        // The figures have to be in the other idea space before it is saved and released, since
        // nothing can be added through the handle afterwards.
        if (c.elsewhereSavedAndGone)
            saved.saveAndForgetOther();
        EXPECT_EQ(saved.picture->useCount(), c.expected);
    }
}

TEST(TXAssetFigureUses, RemovalTakesTheFiguresInMemoryAndUndoBringsAllBackWithTheFile)
{
    struct Case {
        const char* name;
        bool savedBeforeRemoval;
    };
    // In the first case the picture has never been saved when it is removed; in the second the
    // package already holds it. Undo has to recover the file from either state.
    const Case cases[] = {{"file only staged", false}, {"file in the package", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureProject saved;
        ASSERT_TRUE(saved.picture);
        // These handles keep the figure objects alive through the removal, so they can be asked
        // afterwards whether they are in a drawing.
        const auto here = saved.show(saved.drawing);
        const auto there = saved.show(saved.other);
        if (c.savedBeforeRemoval) {
            ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        }
        // The removal is a single step, so the one undo below must bring back the asset and the
        // figures of both idea spaces together.
        step(*saved.project, [&] {
            saved.project->assetLibrary()->removeAssetAndOrphanedChildrenOfTypes(saved.picture, {});
        });
        EXPECT_FALSE(saved.project->assetLibrary()->assetWithUUID(saved.pictureUUID));
        EXPECT_FALSE(here->isInDrawing());
        EXPECT_FALSE(there->isInDrawing());
        // A save in between must not lose what undo brings back.
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));

        saved.project->undoManager()->undo();
        ASSERT_TRUE(saved.project->assetLibrary()->assetWithUUID(saved.pictureUUID));
        EXPECT_TRUE(here->isInDrawing());
        EXPECT_TRUE(there->isInDrawing());
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        const QString uuid = saved.pictureUUID;
        // The handles on the old project's objects are dropped before the reload, so what is
        // checked next comes from the package that was just saved.
        saved.picture.reset();
        saved.other.reset();
        saved.reload();
        const auto reopened = saved.project->assetLibrary()->assetWithUUID(uuid);
        ASSERT_TRUE(reopened);
        // Comparing whole files shows that the picture survived removal, save, undo and save byte
        // for byte, and not just its entry in the library.
        EXPECT_EQ(packagetest::fileBytes(reopened->absoluteFilePathToAssetFile()), saved.bytes);
        EXPECT_TRUE(saved.drawing->findFigureWithAssetUUID(uuid));
        EXPECT_TRUE(saved.project->openingProblems().isEmpty());
    }
}
