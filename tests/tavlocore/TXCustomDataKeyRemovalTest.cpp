// Deleting custom data keys takes their values off every figure of the
// project, also in idea spaces that are not in memory, as one undo step.
#include "TXProjectTestSupport.h"

#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXCustomDataKeyRemoval.h"

using namespace tavlocore;
using namespace projecttest;

namespace {

// A saved project whose "Ideas" stays loaded, with two idea spaces that are
// not in memory: "Budget" holds values of both keys, "Plain" none.
struct KeyedProject {
    // Builds everything in memory, saves it, then reloads, so the tests start from what was read
    // back from disk.
    explicit KeyedProject(const QString& name)
        : saved(name)
    {
        TXProject& project = *saved.project;
        TXCustomDataKey price = TXCustomDataKey::customDataKey();
        price.setName(QStringLiteral("Price"));
        // The UUID comes from the key that the manager returns, and later lookups go by that one.
        priceUUID = project.customDataKeyManager()->addCustomDataKey(price).uuid();
        TXCustomDataKey owner = TXCustomDataKey::customDataKey();
        owner.setName(QStringLiteral("Owner"));
        ownerUUID = project.customDataKeyManager()->addCustomDataKey(owner).uuid();
        saved.shape->setValueForCustomDataKeyUUID(5.0, priceUUID);
        shapeUUID = saved.shape->uuid();

        auto budget = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Budget"),
                                                                                         nullptr, -1);
        budgetUUID = budget->assetUUID();
        auto inner = TXBaseShape::create();
        inner->setValueForCustomDataKeyUUID(12.5, priceUUID);
        inner->setValueForCustomDataKeyUUID(QStringLiteral("Ann"), ownerUUID);
        innerUUID = inner->uuid();
        budget->topLayer()->addFigure(inner);
        auto plain = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Plain"),
                                                                                        nullptr, -1);
        plainUUID = plain->assetUUID();
        plain->topLayer()->addFigure(TXBaseShape::create());
        EXPECT_TRUE(project.saveOnSuccessClearEdits(true));
        // Lets go of this constructor's own references before the reload; a drawing still held
        // here would outlive it, while the tests need Budget and Plain out of memory.
        budget.reset();
        plain.reset();
        saved.reload();
    }

    // Goes through saved.project on each call, so after saved.reload() it gives the project that
    // saved holds then. A reference taken earlier may not survive a reload.
    TXProject& project() const { return *saved.project; }

    // Walks the drawings already loaded instead of looking the asset up, so asking does not itself
    // bring an idea space into memory.
    bool isLoaded(const QString& assetUUID) const
    {
        for (const auto& drawing : project().organizerItemManager()->loadedDrawings())
            if (drawing->assetUUID() == assetUUID)
                return true;
        return false;
    }

    // Gives null when there is no such drawing. The lookup can read an idea space into memory, as
    // the save test relies on when it finds a figure in Budget right after a reload. Check
    // isLoaded() before calling this, or the check proves nothing.
    std::shared_ptr<TXBaseFigure> figure(const QString& drawingUUID, const QString& figureUUID) const
    {
        const auto drawing = project().organizerItemManager()->weakDrawingWithAsset(
            project().assetLibrary()->assetWithUUID(drawingUUID));
        return drawing ? drawing->findFigureWithUUID(figureUUID) : nullptr;
    }

    SavedProject saved;
    // Plain strings, so they still identify keys, idea spaces and figures after a reload has
    // replaced the objects.
    QString priceUUID;
    QString ownerUUID;
    QString budgetUUID;
    QString plainUUID;
    QString innerUUID;
    QString shapeUUID;
};

} // namespace

// Covers a figure in memory and one that has to be read first, then takes the whole removal back
// and repeats it.
TEST(TXCustomDataKeyRemoval, ValuesLeaveEveryIdeaSpaceAndComeBackWithUndo)
{
    KeyedProject keyed(QStringLiteral("Undone"));
    TXProject& project = keyed.project();
    ASSERT_TRUE(keyed.saved.drawing);
    ASSERT_FALSE(keyed.isLoaded(keyed.budgetUUID));
    const auto shape = keyed.saved.drawing->findFigureWithUUID(keyed.shapeUUID);
    ASSERT_TRUE(shape);
    // Establishes that the value survived the save and reload; otherwise its absence after the
    // removal would mean nothing.
    ASSERT_EQ(shape->valueForCustomDataKeyUUID(keyed.priceUUID), QVariant(5.0));

    QCoreApplication::processEvents();
    ASSERT_TRUE(removeCustomDataKeysWithUUIDsFromProject(project, {keyed.priceUUID}));
    EXPECT_FALSE(project.customDataKeyManager()->customDataKeyWithUUID(keyed.priceUUID));
    EXPECT_TRUE(project.customDataKeyManager()->customDataKeyWithUUID(keyed.ownerUUID)) << "the other key stays";
    // A missing value is an invalid QVariant, which isValid() tells apart from a stored 0 or an
    // empty text.
    EXPECT_FALSE(shape->valueForCustomDataKeyUUID(keyed.priceUUID).isValid()) << "in memory";
    // Both isLoaded() checks stand before the first call of figure(), which could load Budget by
    // itself.
    EXPECT_TRUE(keyed.isLoaded(keyed.budgetUUID)) << "read for the change, kept until saved";
    EXPECT_FALSE(keyed.isLoaded(keyed.plainUUID)) << "an idea space without the key is not read";
    const auto inner = keyed.figure(keyed.budgetUUID, keyed.innerUUID);
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->valueForCustomDataKeyUUID(keyed.priceUUID).isValid()) << "not in memory before";
    // The same figure held both keys, so this shows that the removal picks out single values and
    // does not clear the figure's custom data.
    EXPECT_EQ(inner->valueForCustomDataKeyUUID(keyed.ownerUUID), QVariant(QStringLiteral("Ann")));

    ASSERT_TRUE(project.undoManager()->canUndo());
    EXPECT_TRUE(project.undoManager()->undoActionName().isEmpty()) << "the step is not named here";
    // A single undo has to bring back three things: the key itself, the 5.0 on the loaded shape
    // and the 12.5 in Budget, which was not in memory when the removal began.
    project.undoManager()->undo();
    EXPECT_TRUE(project.customDataKeyManager()->customDataKeyWithUUID(keyed.priceUUID)) << "one step: key and values";
    EXPECT_EQ(shape->valueForCustomDataKeyUUID(keyed.priceUUID), QVariant(5.0));
    EXPECT_EQ(keyed.figure(keyed.budgetUUID, keyed.innerUUID)->valueForCustomDataKeyUUID(keyed.priceUUID),
              QVariant(12.5));
    project.undoManager()->redo();
    EXPECT_FALSE(keyed.figure(keyed.budgetUUID, keyed.innerUUID)->valueForCustomDataKeyUUID(keyed.priceUUID).isValid());
}

// Removes both keys, so a figure must end with no custom data keys at all, and checks this after a
// reload, when the figures come from the saved package.
TEST(TXCustomDataKeyRemoval, TheSaveWritesTheIdeaSpacesItRead)
{
    KeyedProject keyed(QStringLiteral("Saved"));
    ASSERT_TRUE(removeCustomDataKeysWithUUIDsFromProject(keyed.project(), {keyed.priceUUID, keyed.ownerUUID}));
    TXError error;
    ASSERT_TRUE(keyed.project().saveOnSuccessClearEdits(true, &error)) << text(error);
    keyed.saved.reload();
    EXPECT_TRUE(keyed.project().customDataKeyManager()->sortedCustomDataKeyUUIDs().isEmpty());
    // Found again by UUID, since figures from before the reload belong to the earlier project
    // object.
    const auto inner = keyed.figure(keyed.budgetUUID, keyed.innerUUID);
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->customDataKeyUUIDs().isEmpty());
    const auto shape = keyed.saved.drawing->findFigureWithUUID(keyed.shapeUUID);
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->customDataKeyUUIDs().isEmpty());
}

// The removal returns false when it does nothing: for an empty list, for a list holding just a
// null UUID, and for a valid key while the project is read-only.
TEST(TXCustomDataKeyRemoval, NothingChangesWithoutKeysOrInAReadOnlyProject)
{
    KeyedProject keyed(QStringLiteral("Unchanged"));
    EXPECT_FALSE(removeCustomDataKeysWithUUIDsFromProject(keyed.project(), {}));
    EXPECT_FALSE(removeCustomDataKeysWithUUIDsFromProject(keyed.project(), {QString()}));
    keyed.project().setReadOnly(true);
    EXPECT_FALSE(removeCustomDataKeysWithUUIDsFromProject(keyed.project(), {keyed.priceUUID}));
    // Writing is allowed again before the checks, which then show that the refused call left the
    // key and the 5.0 in place.
    keyed.project().setReadOnly(false);
    EXPECT_TRUE(keyed.project().customDataKeyManager()->customDataKeyWithUUID(keyed.priceUUID));
    // Holds because nothing in this test has called figure(); the shape below is reached through
    // saved.drawing, which does not touch Budget.
    EXPECT_FALSE(keyed.isLoaded(keyed.budgetUUID)) << "nothing read";
    EXPECT_EQ(keyed.saved.drawing->findFigureWithUUID(keyed.shapeUUID)->valueForCustomDataKeyUUID(keyed.priceUUID),
              QVariant(5.0));
}
