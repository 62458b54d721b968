/*
 * Checks how the manager loads, shares, saves and releases drawings, with the storage's read and
 * write counters showing when bytes really move. Each test builds its own project holding one
 * saved idea space, loads a drawing from it or tries to, and then looks at use counts, edit flags
 * or storage. A load is balanced by a close, but unsaved edits keep a drawing alive past its last
 * close until a save clears them.
 */
#include "LibraryTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::Project;

namespace {

// Starts a test with one idea space that is already saved and free of edits, so a later load has
// stored data to read.
struct Drawings : Project {
    Drawings()
    {
        const auto created = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Space"), nullptr, -1);
        item = library->assetWithUUID(created->assetUUID());
        EXPECT_TRUE(manager->saveDrawingOnSuccessClearEdits(created, true));
        // Counting starts after the setup, so a test can expect an exact number of reads, such as
        // 1 for two loads of the same item.
        storage->reads = 0;
    }

    static std::shared_ptr<TXBaseLayer> layerOf(const std::shared_ptr<TXBaseDrawing>& drawing)
    {
        return drawing->topLayer();
    }

    TXAssetPointer item;
};

} // namespace

TEST(TXOrganizerItemManagerDrawingTest, LoadSaveCloseAreCountedAndShareOneDrawing)
{
    Drawings d;
    auto first = d.manager->loadDrawingWithAsset(d.item);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->assetUUID(), d.item->uuid());
    auto second = d.manager->loadDrawingWithAsset(d.item);
    EXPECT_EQ(first, second);
    EXPECT_EQ(d.storage->reads, 1);
    EXPECT_EQ(d.manager->useCountOfDrawingWithAsset(d.item), 2);
    EXPECT_EQ(d.manager->weakDrawingWithAsset(d.item), first) << "a weak read finds the loaded drawing";
    EXPECT_EQ(d.manager->useCountOfDrawingWithAsset(d.item), 2);

    d.manager->closeDrawing(first);
    d.manager->closeDrawing(second);
    // A third close for two loads: the count stays at 0 instead of going to -1.
    d.manager->closeDrawing(second);
    EXPECT_EQ(d.manager->useCountOfDrawingWithAsset(d.item), 0) << "extra closes do no harm";
    // Both local pointers own the same object, so both must be reset before expiry can show that
    // the manager holds no reference of its own.
    std::weak_ptr<TXBaseDrawing> released = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(released.expired()) << "the manager lets go after the last close";
}

TEST(TXOrganizerItemManagerDrawingTest, EditedDrawingsSurviveTheirCloseUntilSaved)
{
    Drawings d;
    std::weak_ptr<TXBaseDrawing> weak;
    {
        const auto drawing = d.manager->loadDrawingWithAsset(d.item);
        d.layerOf(drawing)->addFigure(TXTextFigure::create());
        EXPECT_TRUE(d.manager->isDrawingEdited(drawing));
        d.manager->closeDrawing(drawing);
        weak = drawing;
    }
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(d.manager->hasEditedDrawings());
    const int writes = d.storage->writes;
    EXPECT_TRUE(d.manager->saveEditedDrawings());
    EXPECT_EQ(d.storage->writes, writes + 1);
    EXPECT_FALSE(d.manager->hasEditedDrawings());
    // Saving clears the last reason to hold the closed drawing, so the manager drops it here
    // without another close.
    EXPECT_TRUE(weak.expired());

    const auto reloaded = d.manager->loadDrawingWithAsset(d.item);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->numberOfFigures(), 1) << "the saved figure comes back";
}

TEST(TXOrganizerItemManagerDrawingTest, EditsOfARemovedIdeaSpaceWaitForItsReturn)
{
    Drawings d;
    const auto drawing = d.manager->loadDrawingWithAsset(d.item);
    d.layerOf(drawing)->addFigure(TXTextFigure::create());
    d.manager->closeDrawing(drawing);
    d.step([&] { d.library->removeAsset(d.item); });
    // Edits to an asset outside the library are not reported, and the save below succeeds with
    // nothing written.
    EXPECT_FALSE(d.manager->hasEditedDrawings());
    const int writes = d.storage->writes;
    EXPECT_TRUE(d.manager->saveEditedDrawings());
    EXPECT_EQ(d.storage->writes, writes);

    d.context->undo.undo();
    EXPECT_TRUE(d.manager->hasEditedDrawings());
    // The local pointer would keep the object alive anyway; the point is that the manager still
    // hands out this same instance after the undo.
    EXPECT_EQ(d.manager->weakDrawingWithAsset(d.item), drawing) << "the edits are still there";
}

TEST(TXOrganizerItemManagerDrawingTest, SavingTouchesAnEditedAssetAndLinksTheFilesItShows)
{
    Drawings d;
    const auto image = d.library->addAssetOfTypeWithTitle(kTXAssetTypeFigureImage, QStringLiteral("Image"));
    const auto drawing = d.manager->loadDrawingWithAsset(d.item);
    auto figure = TXAssetFigure::create();
    figure->setAssetUUID(image->uuid());
    d.layerOf(drawing)->addFigure(figure);
    const QDateTime before = d.item->lastModifiedDate();
    ASSERT_TRUE(d.manager->saveDrawingOnSuccessClearEdits(drawing, false));
    EXPECT_GE(d.item->lastModifiedDate(), before);
    // Saving makes the idea space a parent of the image its figure shows; the next save, without
    // the figure, takes that link away.
    EXPECT_EQ(image->parentUUIDs(), QStringList{d.item->uuid()});
    EXPECT_TRUE(d.manager->isDrawingEdited(drawing)) << "edits stay unless cleared";

    d.layerOf(drawing)->removeFigure(figure);
    ASSERT_TRUE(d.manager->saveDrawingOnSuccessClearEdits(drawing, true));
    EXPECT_TRUE(image->parentUUIDs().isEmpty());
    EXPECT_FALSE(d.manager->isDrawingEdited(drawing));
}

TEST(TXOrganizerItemManagerDrawingTest, ANewIdeaSpaceHasItsDefaultLayerFromTheStart)
{
    Drawings d;
    const auto created = d.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Fresh"), nullptr, -1);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->layers().size(), 1u);
    EXPECT_FALSE(created->topLayer()->isHidden());

    // An idea space with nothing stored yet opens with one too.
    d.storage->stored.remove(d.item->uuid());
    const auto unstored = d.manager->loadDrawingWithAsset(d.item);
    ASSERT_TRUE(unstored);
    // The read is tried and counted even though the stored entry is gone, and finding nothing
    // gives a default layer, not a failed load.
    EXPECT_EQ(d.storage->reads, 1);
    EXPECT_EQ(unstored->layers().size(), 1u);
}

TEST(TXOrganizerItemManagerDrawingTest, WhatCannotLoad)
{
    Drawings d;
    const auto folder = d.manager->createFolderWithTitleParentAtIndex(QStringLiteral("F"), nullptr, -1);
    EXPECT_FALSE(d.manager->loadDrawingWithAsset(folder)) << "not an idea space";
    EXPECT_FALSE(d.manager->loadDrawingWithAsset(nullptr));
    EXPECT_FALSE(d.manager->loadDrawingWithAsset(TXAsset::create(kTXAssetTypeOrganizerIdeaSpace)))
        << "not in the library";

    d.storage->stored.insert(d.item->uuid(), QByteArray("not a drawing"));
    EXPECT_FALSE(d.manager->loadDrawingWithAsset(d.item));
    // No load above succeeded, so no drawing is in memory for the weak lookup to return.
    d.storage->failReads = true;
    EXPECT_FALSE(d.manager->weakDrawingWithAsset(d.item));
}

TEST(TXOrganizerItemManagerDrawingTest, AliasesLoadTheirTarget)
{
    Drawings d;
    const auto alias = d.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerAlias, QStringLiteral("Alias"));
    alias->setAliasTargetAssetUUID(d.item->uuid());
    const auto drawing = d.manager->loadDrawingWithAsset(alias);
    ASSERT_TRUE(drawing);
    // The drawing carries the target's UUID, not that of the alias it was loaded through.
    EXPECT_EQ(drawing->assetUUID(), d.item->uuid());
    d.manager->closeDrawing(drawing);
}

TEST(TXOrganizerItemManagerDrawingTest, ReadOnlyProjectsDoNotWrite)
{
    Drawings d;
    const auto drawing = d.manager->loadDrawingWithAsset(d.item);
    // Set after the load, since the fixture has to create and save before the project stops
    // accepting writes.
    d.context->readOnly = true;
    const int writes = d.storage->writes;
    TXError error;
    EXPECT_FALSE(d.manager->saveDrawingOnSuccessClearEdits(drawing, true, &error));
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(d.storage->writes, writes);
    EXPECT_FALSE(d.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("New"), nullptr, -1));
}
