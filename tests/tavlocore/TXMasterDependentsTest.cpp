// Masters across a project: dependents reached whether loaded or not, the
// masters' own file, section defaults and synced instances.
#include "TXProjectTestSupport.h"

#include "tavlocore/organizer/TXOrganizerMasterData.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

using namespace tavlocore;
using namespace projecttest;

const QString kMastersFile = QStringLiteral("Masters.cbor");

// A saved project with a master idea space holding one shape, and two idea
// spaces that follow it; nothing loaded after it was reopened.
struct MasterProject {
    // Builds the project, saves it and opens it again, so that tests start from what the package
    // holds. The members keep UUIDs instead of figures or drawings, since those would belong to
    // the project object from before the reload.
    explicit MasterProject(const QString& name)
        : saved(name)
    {
        TXOrganizerItemManager& organizer = *saved.project->organizerItemManager();
        auto master = organizer.createDrawingWithTitleParentAtIndex(QStringLiteral("Master"),
                                                                    organizer.masterIdeaspacesRootAsset(), -1);
        masterUUID = master->assetUUID();
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(0, 0, 50, 50));
        master->topLayer()->addFigure(shape);
        masterShapeUUID = shape->uuid();
        // The master holds its shape by now, so each dependent can take an instance of it. That
        // instance names the shape in masterFigureUUID(), which is how instancePenWidth() finds it
        // again.
        for (const QString& title : {QStringLiteral("Monday"), QStringLiteral("Tuesday")}) {
            auto dependent = organizer.createDrawingWithTitleParentAtIndex(title, nullptr, -1);
            dependent->changeToMasterFromCurrentMaster(*master, nullptr);
            dependents.append(dependent->assetUUID());
        }
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        reload();
    }

    // Objects taken from the project before this call must be fetched again by UUID. The drawing
    // held by the SavedProject is dropped as well, so that it keeps no idea space in memory for
    // the tests that ask what is loaded.
    void reload()
    {
        saved.reload();
        saved.drawing.reset();
    }

    TXOrganizerItemManager& organizer() const { return *saved.project->organizerItemManager(); }
    TXAssetPointer asset(const QString& uuid) const { return saved.project->assetLibrary()->assetWithUUID(uuid); }
    bool isLoaded(const QString& uuid) const
    {
        for (const auto& drawing : organizer().loadedDrawings()) {
            if (drawing->assetUUID() == uuid)
                return true;
        }
        return false;
    }
    // The pen width of the first instance in a dependent, read from the package.
    double instancePenWidth(const QString& dependent) const
    {
        // The drawing is loaded for the reading and closed again afterwards. The result stays -1
        // when no figure follows the master's shape, a value no test expects, so a missing
        // instance shows up as a failure. With several such figures the last one counts.
        auto drawing = organizer().loadDrawingWithAsset(asset(dependent));
        double width = -1;
        for (const auto& figure : drawing->figures()) {
            if (figure->masterFigureUUID() == masterShapeUUID)
                width = figure->penWidth();
        }
        organizer().closeDrawing(drawing);
        return width;
    }
    // Changes the master as the canvas does: edit, save, close.
    void editMaster(const std::function<void(TXBaseDrawing&)>& edit)
    {
        // Dependents are brought in line by a separate call, updateAllDependentsOfMaster(), which
        // the tests make after this one. The drawing is closed as soon as the edit is saved, so
        // the callback must not hold on to it.
        auto master = organizer().loadDrawingWithAsset(asset(masterUUID));
        edit(*master);
        organizer().saveDrawingOnSuccessClearEdits(master, true);
        organizer().closeDrawing(master);
    }

    SavedProject saved;
    QString masterUUID;
    QString masterShapeUUID;
    QStringList dependents;
};

TEST(TXMasterDependents, AMasterReachesDependentsThatAreNotLoaded)
{
    MasterProject p(QStringLiteral("Reaches"));
    ASSERT_FALSE(p.isLoaded(p.dependents[0]));
    ASSERT_FALSE(p.isLoaded(p.dependents[1]));
    EXPECT_FALSE(p.organizer().lastModifiedDateAtLastBroadcastOfMaster(p.asset(p.masterUUID)).isValid());

    p.editMaster([&](TXBaseDrawing& master) { master.findFigureWithUUID(p.masterShapeUUID)->setPenWidth(6); });
    // The edit may have left undo steps. Clearing them means that canUndo() below answers for the
    // broadcast alone.
    p.saved.project->undoManager()->removeAllActions();
    p.organizer().updateAllDependentsOfMaster(p.asset(p.masterUUID));
    EXPECT_FALSE(p.saved.project->undoManager()->canUndo()) << "bringing dependents in line is no undo step";
    EXPECT_FALSE(p.isLoaded(p.dependents[0])) << "what was read for it is let go again";
    const QDateTime broadcast = p.organizer().lastModifiedDateAtLastBroadcastOfMaster(p.asset(p.masterUUID));
    ASSERT_TRUE(broadcast.isValid());
    EXPECT_GE(broadcast, p.asset(p.masterUUID)->lastModifiedDate());

    // Saving and reloading make the widths below come from the package, which shows that changes
    // to dependents already let go from memory were not lost.
    ASSERT_TRUE(p.saved.project->saveOnSuccessClearEdits(true));
    p.reload();
    EXPECT_EQ(p.instancePenWidth(p.dependents[0]), 6);
    EXPECT_EQ(p.instancePenWidth(p.dependents[1]), 6);
    EXPECT_EQ(p.organizer().lastModifiedDateAtLastBroadcastOfMaster(p.asset(p.masterUUID)), broadcast)
        << "the broadcast date is saved";
}

TEST(TXMasterDependents, ALoadedDependentChangesInMemoryAndMastersOfMastersPassChangesOn)
{
    MasterProject p(QStringLiteral("Chains"));
    TXOrganizerItemManager& organizer = p.organizer();
    // A second master that follows the first, and an idea space on it.
    auto master = organizer.loadDrawingWithAsset(p.asset(p.masterUUID));
    auto middle = organizer.createDrawingWithTitleParentAtIndex(QStringLiteral("Middle"),
                                                                organizer.masterIdeaspacesRootAsset(), -1);
    middle->changeToMasterFromCurrentMaster(*master, nullptr);
    auto last = organizer.createDrawingWithTitleParentAtIndex(QStringLiteral("Last"), nullptr, -1);
    // The chain is Master, Middle, Last. Last does not follow Master directly, so a change has to
    // reach it by way of Middle.
    last->changeToMasterFromCurrentMaster(*middle, nullptr);
    const QString lastUUID = last->assetUUID();
    // The new drawings must be in the package before the pointers are dropped, because Last is
    // later found by its UUID alone.
    ASSERT_TRUE(p.saved.project->saveOnSuccessClearEdits(true));
    organizer.closeDrawing(master);
    master.reset();
    middle.reset();
    last.reset();

    // Kept open during the broadcast, so that the update has to change this very object and not
    // just what the package holds.
    auto shown = organizer.loadDrawingWithAsset(p.asset(p.dependents[0]));
    p.editMaster([&](TXBaseDrawing& edited) { edited.setFillColor(QColor(Qt::yellow)); });
    organizer.updateAllDependentsOfMaster(p.asset(p.masterUUID));
    EXPECT_EQ(shown->fillColor(), QColor(Qt::yellow)) << "the loaded dependent changed where it is";
    EXPECT_TRUE(organizer.isDrawingEdited(shown));
    organizer.closeDrawing(shown);
    ASSERT_TRUE(p.saved.project->saveOnSuccessClearEdits(true));
    p.reload();
    auto reread = p.organizer().loadDrawingWithAsset(p.asset(lastUUID));
    EXPECT_EQ(reread->fillColor(), QColor(Qt::yellow)) << "through the master that follows the master";
    p.organizer().closeDrawing(reread);
}

TEST(TXMasterDependents, CompatibleMastersLeaveOutTheDrawingAndLoops)
{
    MasterProject p(QStringLiteral("Compatible"));
    TXOrganizerItemManager& organizer = p.organizer();
    auto first = organizer.loadDrawingWithAsset(p.asset(p.masterUUID));
    auto second = organizer.createDrawingWithTitleParentAtIndex(QStringLiteral("Second"),
                                                                organizer.masterIdeaspacesRootAsset(), -1);
    second->changeToMasterFromCurrentMaster(*first, nullptr);
    const auto titles = [&](const std::shared_ptr<TXBaseDrawing>& drawing) {
        QStringList names;
        for (const auto& asset : organizer.compatibleMasterTemplatesForDrawing(drawing))
            names.append(asset->title());
        return names;
    };
    EXPECT_EQ(titles(first), QStringList()) << "the second master follows the first";
    EXPECT_EQ(titles(second), QStringList{QStringLiteral("Master")});
    // No master follows this plain idea space, so no choice could close a loop and both are
    // offered. Second, by contrast, is offered only Master, which it already follows, since its
    // own entry is left out.
    auto plain = organizer.loadDrawingWithAsset(p.asset(p.dependents[0]));
    EXPECT_EQ(titles(plain), (QStringList{QStringLiteral("Master"), QStringLiteral("Second")}));
    organizer.closeDrawing(plain);
    organizer.closeDrawing(first);
}

TEST(TXMasterDependents, ADamagedMastersFileIsListedAndTheDependentsAreFoundAgain)
{
    MasterProject p(QStringLiteral("Damaged"));
    const QString path = p.saved.path;
    // The project is closed before the test's own store opens the same package for writing. The
    // block then ends the store and the transaction before the project is opened again.
    p.saved.project->close();
    {
        auto store = TXPackageStore::open(path, {}, false);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->hasFile(kMastersFile));
        TXPackageTransaction transaction(*store);
        // Written through a transaction, the file is replaced as a regular package change, so it
        // is the reader of the masters' file that meets the unusable content. The length counts
        // four escaped bytes and eight plain characters.
        ASSERT_TRUE(transaction.writeFile(kMastersFile, QByteArray("\xd9\xd9\xf7\xbf garbage", 12)));
        ASSERT_TRUE(transaction.commit());
    }
    p.saved.project = reopen(path);
    ASSERT_TRUE(p.saved.project);
    ASSERT_EQ(p.saved.project->openingProblems().size(), 1);
    EXPECT_TRUE(p.saved.project->openingProblems().first().localizedDescription.contains(QStringLiteral("masters")));
    EXPECT_TRUE(p.asset(p.dependents[0])) << "the rest of the project opens";

    // The masters' file could not be read, yet the width of 8 has to arrive in Tuesday, so the
    // project must find out in another way who follows this master.
    p.editMaster([&](TXBaseDrawing& master) { master.findFigureWithUUID(p.masterShapeUUID)->setPenWidth(8); });
    p.organizer().updateAllDependentsOfMaster(p.asset(p.masterUUID));
    ASSERT_TRUE(p.saved.project->saveOnSuccessClearEdits(true));
    p.reload();
    EXPECT_TRUE(p.saved.project->openingProblems().isEmpty()) << "the next save wrote the file again";
    EXPECT_EQ(p.instancePenWidth(p.dependents[1]), 8);
}

TEST(TXMasterDependents, MastersFileKeepsWhatANewerVersionAdded)
{
    TXOrganizerMasterData data;
    data.setDependenciesOfDrawing(QStringLiteral("D"), TXDrawingDependencies{{QStringLiteral("M")}, {}});
    // The encoded file is a tagged value, so the tag has to be taken off to reach the map, and it
    // is put back before decoding. laterField stands for a field this reader does not know; it has
    // to survive a decode followed by an encode.
    QCborMap top = QCborValue::fromCbor(data.encodeDataFile()).taggedValue().toMap();
    top.insert(QStringLiteral("laterField"), 42);
    TXOrganizerMasterData read;
    TXError error;
    ASSERT_TRUE(read.decodeDataFile(QCborValue(QCborTag(55799), top).toCbor(), &error));
    EXPECT_EQ(read.drawingsDependingOnMaster(QStringLiteral("M")), QStringList{QStringLiteral("D")});
    EXPECT_EQ(QCborValue::fromCbor(read.encodeDataFile()).taggedValue().toMap().value(QStringLiteral("laterField")),
              QCborValue(42));

    // This time readerVersion is 2 and the map goes in without the tag. The same object has just
    // decoded a file successfully, and the refusal still has to show both in the error and in
    // isComplete().
    top.insert(QStringLiteral("readerVersion"), 2);
    EXPECT_FALSE(read.decodeDataFile(QCborValue(top).toCbor(), &error));
    EXPECT_TRUE(error.isError());
    EXPECT_FALSE(read.isComplete());
}

TEST(TXMasterDependents, SectionDefaultsComeFromTheProjectThenTheUser)
{
    MasterProject p(QStringLiteral("Defaults"));
    TXOrganizerItemManager& organizer = p.organizer();
    // Starts as true so that the false checked below must have been written by the call.
    bool isTemplate = true;
    EXPECT_TRUE(organizer.defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(nullptr, &isTemplate).isEmpty());
    EXPECT_FALSE(isTemplate);

    platform::UserDefaults::standardUserDefaults().setObjectForKey(
        QVariantMap{{QStringLiteral("UUID"), QStringLiteral("GLOBAL-STYLE")}, {QStringLiteral("Is Template"), false}},
        kTXOrganizerDefaultIdeaSpaceKey);
    EXPECT_EQ(organizer.defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(organizer.rootAsset(), &isTemplate),
              QStringLiteral("GLOBAL-STYLE"));
    const TXAssetPointer journal = organizer.createJournalAsset();
    EXPECT_FALSE(organizer.hasDefaultIdeaSpaceStyleTemplateUUIDForSectionAsset(journal))
        << "the Journal has a default of its own";

    // The last argument is false here, which keeps the choice in the project; with true, as in the
    // Journal call further down, it goes to the user's defaults as well. Where both exist, the
    // project's value comes before the user's.
    step(*p.saved.project, [&] {
        organizer.setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(
            QStringLiteral("TEMPLATE"), nullptr, true, false);
    });
    EXPECT_EQ(organizer.defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(nullptr, &isTemplate),
              QStringLiteral("TEMPLATE"));
    EXPECT_TRUE(isTemplate);
    EXPECT_TRUE(p.saved.project->isEdited());
    p.saved.project->undoManager()->undo();
    EXPECT_EQ(organizer.defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(nullptr, &isTemplate),
              QStringLiteral("GLOBAL-STYLE"));
    // Undo has uncovered the user's default. Redo brings the project's own back, because that is
    // the value to be found after the save.
    p.saved.project->undoManager()->redo();

    organizer.setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(QStringLiteral("JOURNAL-STYLE"),
                                                                                      journal, false, true);
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults()
                  .dictionaryForKey(kTXOrganizerDefaultJournalEntryKey)
                  .value(QStringLiteral("UUID")),
              QStringLiteral("JOURNAL-STYLE"));
    ASSERT_TRUE(p.saved.project->saveOnSuccessClearEdits(true));
    // With the user's defaults gone before the reload, both styles have to come from the saved
    // project.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kTXOrganizerDefaultIdeaSpaceKey);
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kTXOrganizerDefaultJournalEntryKey);
    p.reload();
    EXPECT_EQ(p.organizer().defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(nullptr, &isTemplate),
              QStringLiteral("TEMPLATE"));
    EXPECT_EQ(p.organizer().defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(
                  p.organizer().journalAsset(), &isTemplate),
              QStringLiteral("JOURNAL-STYLE"));
    EXPECT_FALSE(isTemplate);
}

TEST(TXMasterDependents, APrincipalsEditsReachItsInstancesInIdeaSpacesNotLoaded)
{
    MasterProject p(QStringLiteral("Principals"));
    TXOrganizerItemManager& organizer = p.organizer();
    auto home = organizer.loadDrawingWithAsset(p.asset(p.saved.ideaSpaceUUID));
    std::shared_ptr<TXBaseFigure> principal;
    for (const auto& figure : home->figures()) {
        if (figure->canBePrincipalFigure())
            principal = figure;
    }
    ASSERT_TRUE(principal);
    const QString principalUUID = principal->uuid();
    // A synced instance elsewhere, and one beside the principal.
    auto away = organizer.loadDrawingWithAsset(p.asset(p.dependents[0]));
    auto instance = TXTextFigure::create();
    instance->setPrincipalFigureUUID(principalUUID);
    away->topLayer()->addFigure(instance);
    const QString instanceUUID = instance->uuid();
    auto neighbour = TXTextFigure::create();
    neighbour->setPrincipalFigureUUID(principalUUID);
    home->topLayer()->addFigure(neighbour);
    // The save has to come before the closing, since afterwards the instance is to be found in the
    // package alone. The local pointers are released too, so that they do not keep Monday in
    // memory.
    ASSERT_TRUE(p.saved.project->saveOnSuccessClearEdits(true));
    organizer.closeDrawing(away);
    away.reset();
    instance.reset();
    ASSERT_FALSE(p.isLoaded(p.dependents[0]));

    // The count covers the open idea space as well as the one that is not loaded: the neighbour
    // here and the instance in Monday.
    EXPECT_EQ(p.saved.project->figureInstancesOfPrincipalFigureUUID(principalUUID).size(), 2u);
    principal->setActiveText(TXAttributedString(QStringLiteral("Changed")));
    principal->setPriority(3);
    // This save carries the principal's text and priority to its instances, so the neighbour is
    // checked only after it, and the one in Monday after the reload.
    ASSERT_TRUE(organizer.saveDrawingOnSuccessClearEdits(home, true));
    EXPECT_EQ(neighbour->activeText().string(), QStringLiteral("Changed"));
    organizer.closeDrawing(home);
    ASSERT_TRUE(p.saved.project->saveOnSuccessClearEdits(true));
    p.reload();

    const auto instances = p.saved.project->figureInstancesOfPrincipalFigureUUID(principalUUID);
    ASSERT_EQ(instances.size(), 2u);
    for (const auto& found : instances) {
        EXPECT_EQ(found->activeText().string(), QStringLiteral("Changed"));
        EXPECT_EQ(found->priority(), 3);
        ASSERT_TRUE(found->drawing()) << "the idea space of an instance is there to be named";
    }

    // An instance edited on its own keeps its text until the principal changes again.
    auto reread = p.organizer().loadDrawingWithAsset(p.asset(p.dependents[0]));
    auto kept = reread->findFigureWithUUID(instanceUUID);
    ASSERT_TRUE(kept);
    kept->setActiveText(TXAttributedString(QStringLiteral("Mine")));
    auto source = p.organizer().loadDrawingWithAsset(p.asset(p.saved.ideaSpaceUUID));
    // The principal is unchanged since it was read, so this save has nothing new to pass on and
    // must leave the instance's own text alone.
    ASSERT_TRUE(p.organizer().saveDrawingOnSuccessClearEdits(source, true));
    EXPECT_EQ(kept->activeText().string(), QStringLiteral("Mine"));
    kept->setPrincipalFigureUUID(QString());
    EXPECT_FALSE(kept->isInstanceOfPrincipalFigure()) << "cut loose";
    p.organizer().closeDrawing(source);
    p.organizer().closeDrawing(reread);
}

} // namespace
