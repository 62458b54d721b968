/*
 * Pins down how the manager builds and changes the outline: a root, its special sections, the
 * user's sections, and the folders and idea spaces within them. Most tests start from a small
 * fixed tree with an empty undo history and compare titles in tree order, some of them again after
 * undo and redo. Tables of moves rebuild the tree for every case, while tables of queries share
 * one. A null parent stands for the default section when items are created, and for the root when
 * sections are moved or listed.
 */
#include "LibraryTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::NotificationLog;
using librarytest::parentIn;
using librarytest::Project;

namespace {

// Default Section: Folder [Inner [Deep]], Space, Divider; Second Section with
// Other and a child section Nested; the Trash with Gone.
struct Outline : Project {
    // Builds the tree drawn above, relying on the order of calls: -1 appends, so siblings end up
    // in the order they are created, and a parent must exist before its children. The members hold
    // the assets themselves, which lets a test name a node without searching for it.
    Outline()
    {
        section = manager->defaultParentAsset();
        // Replaces the title the manager gives it, so expected lists read "Default" and not
        // "Default Section".
        section->setTitle(QStringLiteral("Default"));
        folder = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Folder"), section, -1);
        inner = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Inner"), folder, -1);
        deep = item(manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Deep"), inner, -1));
        space = item(manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Space"), section, -1));
        divider = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Divider"), section, -1);
        divider->setSubType(kTXAssetSubTypeOrganizerFolderDivider);
        second = manager->createSectionWithTitleParentAtIndex(QStringLiteral("Second"), nullptr, 1);
        other = item(manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"), second, -1));
        nested = manager->createSectionWithTitleParentAtIndex(QStringLiteral("Nested"), second, -1);
        gone = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Gone"), manager->trashAsset(), -1);
        // Clears what the setup left behind, so a test can assert that a refused move gave nothing
        // to undo, or that a reported change came from its own step.
        context->undo.removeAllActions();
        context->changes.clear();
    }

    // Creation returns a drawing while the outline works with assets, so the UUID links the two. A
    // null drawing gives a null asset for the caller to check.
    TXAssetPointer item(const std::shared_ptr<TXBaseDrawing>& drawing) const
    {
        return drawing ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    }

    QStringList under(const TXAssetPointer& parent) const { return titles(manager->organizerAssetsUnderParentAsset(parent)); }

    TXAssetPointer section, folder, inner, deep, space, divider, second, other, nested, gone;
};

} // namespace

TEST(TXOrganizerItemManagerTest, NewOutlineHasRootSpecialSectionsAndADefaultSection)
{
    Project project;
    const auto& m = *project.manager;
    ASSERT_TRUE(m.rootAsset());
    EXPECT_TRUE(m.rootAsset()->isOrganizerRoot());
    EXPECT_EQ(m.rootAsset()->uuid(), kTXAssetLibraryRootAssetUUID);
    const std::pair<TXAssetPointer, QString> specials[] = {
        {m.trashAsset(), kTXAssetLibraryTrashAssetUUID},
        {m.archiveAsset(), kTXAssetLibraryArchiveAssetUUID},
        {m.masterIdeaspacesRootAsset(), kTXAssetLibraryMasterIdeaspacesAssetUUID},
        {m.masterStencilsRootAsset(), kTXAssetLibraryMasterStencilsAssetUUID},
    };
    for (const auto& [asset, uuid] : specials) {
        ASSERT_TRUE(asset) << uuid.toStdString();
        EXPECT_EQ(asset->uuid(), uuid);
        EXPECT_TRUE(asset->isTypeOfOrganizerSpecialSection());
        EXPECT_EQ(m.parentOfOrganizerAsset(asset), m.rootAsset());
    }
    EXPECT_FALSE(m.journalAsset()) << "made the first time it is shown";
    EXPECT_FALSE(m.recoveredAsset()) << "made when something is recovered";

    ASSERT_TRUE(m.defaultParentAsset());
    EXPECT_EQ(m.defaultParentAsset()->type(), kTXAssetTypeOrganizerSection);
    EXPECT_EQ(m.defaultParentAsset()->title(), QLatin1String("Default Section"));
    // The root is also the parent of the four special sections, yet the list from a null section
    // names just the default one; the same separation keeps hasMultipleSections false.
    EXPECT_EQ(project.titles(m.sectionAssetsUnderSectionRecursively(nullptr, true)), QStringList{"Default Section"});
    EXPECT_FALSE(m.hasMultipleSections());
    EXPECT_FALSE(m.firstOrganizerAsset());
    EXPECT_FALSE(project.context->undo.canUndo()) << "preparing registers no undo";

    project.manager->prepareOutline();
    // One root, four special sections and one default section make 6.
    EXPECT_EQ(project.library->count(), 6) << "preparing again adds nothing";
}

TEST(TXOrganizerItemManagerTest, JournalIsMadeOnceAndFilesEntriesByYearAndMonth)
{
    Project project;
    auto& m = *project.manager;
    NotificationLog log(project.context->center, {kTXOrganizerItemManagerSectionAssetAdded,
                                                  kTXOrganizerItemManagerJournalAssetChanged});
    const auto journal = m.createJournalAsset();
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->uuid(), kTXAssetLibraryJournalAssetUUID);
    EXPECT_TRUE(m.isJournalAsset(journal));
    EXPECT_EQ(m.createJournalAsset(), journal);
    EXPECT_FALSE(project.context->undo.canUndo()) << "showing the Journal is no edit";
    EXPECT_TRUE(project.titles(m.sectionAssetsUnderSectionRecursively(nullptr, false)).contains("Journal"));
    EXPECT_FALSE(m.hasMultipleSections()) << "special sections are not the user's";

    // Makes an entry directly under the Journal and then files it. The added date must be set
    // before the hierarchy update, since the year and the month the entry lands under come from
    // that date.
    const auto makeEntry = [&](const QDate& date) {
        const auto drawing = m.createDrawingWithTitleParentAtIndex(QString(), journal, -1);
        const auto entry = project.library->assetWithUUID(drawing->assetUUID());
        entry->setAddedDate(QDateTime(date, QTime(0, 0)));
        entry->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
        m.updateHierarchyForJournalAsset(entry);
        return entry;
    };
    const QDate today = QDate::currentDate();
    // The 9th is created before the 2nd, so the order checked under March shows sorting by date;
    // creation order would put the 9th first.
    const auto later = makeEntry(QDate(2021, 3, 9));
    const auto earlier = makeEntry(QDate(2021, 3, 2));
    const auto otherYear = makeEntry(QDate(2019, 12, 31));
    EXPECT_FALSE(m.journalAssetForToday());
    const auto todays = makeEntry(today);

    const TXAssetList years = m.organizerAssetsUnderParentAsset(journal);
    QStringList yearTitles = project.titles(years);
    // Today's entry can add a year whose title depends on the clock, so only the first two titles
    // are compared.
    EXPECT_EQ(yearTitles.mid(0, 2), (QStringList{"2019", "2021"}));
    EXPECT_TRUE(m.isJournalYearAsset(years.first()));
    const auto march = m.parentOfOrganizerAsset(later);
    // The month is titled by its bare number, "3" and not "03", and sits one level below its year.
    EXPECT_EQ(march->title(), QLatin1String("3"));
    EXPECT_FALSE(m.isJournalYearAsset(march));
    EXPECT_EQ(m.parentOfOrganizerAsset(march)->title(), QLatin1String("2021"));
    EXPECT_EQ(m.organizerAssetsUnderParentAsset(march), (TXAssetList{earlier, later}));
    EXPECT_TRUE(m.isAssetInJournal(otherYear));
    EXPECT_EQ(m.journalAssetForToday(), todays);

    // The log opens with the Journal's own arrival as a section. Filing an entry closes it with a
    // change posted on the Journal, not on the entry.
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.front().name, kTXOrganizerItemManagerSectionAssetAdded);
    EXPECT_EQ(log.entries.back().name, kTXOrganizerItemManagerJournalAssetChanged);
    EXPECT_EQ(log.entries.back().object, journal.get());
}

TEST(TXOrganizerItemManagerTest, CreatingAtIndexes)
{
    Outline o;
    EXPECT_EQ(o.under(o.section), (QStringList{"Folder", "Space", "Divider"}));
    // Indexes apply to the list as it stands at that moment. From Folder, Space, Divider, index 0
    // gives First, Folder, Space, Divider; index 2 then puts Middle before Space. Index 99 lies
    // past the end and appends, as -1 does, and the null parent resolves to the default section.
    const auto first = o.manager->createFolderWithTitleParentAtIndex(QStringLiteral("First"), o.section, 0);
    const auto middle = o.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Middle"), o.section, 2);
    const auto last = o.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Last"), o.section, 99);
    const auto byDefault = o.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Default"), nullptr, -1);
    ASSERT_TRUE(first && middle && last && byDefault);
    EXPECT_EQ(o.under(o.section), (QStringList{"First", "Folder", "Middle", "Space", "Divider", "Last", "Default"}));
    EXPECT_EQ(o.titles(o.manager->sectionAssetsUnderSectionRecursively(nullptr, false)),
              (QStringList{"Default", "Second"}));
}

TEST(TXOrganizerItemManagerTest, CreationIsOneUndoStep)
{
    Outline o;
    std::shared_ptr<TXBaseDrawing> drawing;
    o.step([&] { drawing = o.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("New"), o.folder, 0); });
    const auto created = o.item(drawing);
    ASSERT_TRUE(created);
    EXPECT_EQ(o.under(o.folder), (QStringList{"New", "Inner"}));
    o.context->undo.undo();
    EXPECT_EQ(o.under(o.folder), QStringList{"Inner"});
    // Undo has to remove the asset from the library as well as from its parent's list, or an
    // orphan would remain.
    EXPECT_FALSE(o.library->assetWithUUID(created->uuid()));
    o.context->undo.redo();
    EXPECT_EQ(o.under(o.folder), (QStringList{"New", "Inner"}));
}

TEST(TXOrganizerItemManagerTest, MovesUndoAndRedo)
{
    // A move and the view that shows it. The view runs before the move, after it, after undo and
    // after redo, so it must change nothing itself.
    struct Case {
        const char* name;
        std::function<bool(Outline&)> move;
        std::function<QStringList(Outline&)> observe;
        QStringList after;
    };
    // Where two parents are involved, their lists are joined: after Space goes into Folder, the
    // section gives Folder, Divider and the folder gives Space, Inner. A section moved under the
    // Archive drops out of the user's sections, and one taken out of the outline takes its child
    // sections with it.
    const Case cases[] = {
        {"down within a parent", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.folder, o.section, -1); },
         [](Outline& o) { return o.under(o.section); }, {"Space", "Divider", "Folder"}},
        {"up within a parent", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.divider, o.section, 0); },
         [](Outline& o) { return o.under(o.section); }, {"Divider", "Folder", "Space"}},
        {"into a folder", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.space, o.folder, 0); },
         [](Outline& o) { return o.under(o.section) + o.under(o.folder); }, {"Folder", "Divider", "Space", "Inner"}},
        {"to the trash", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.folder, o.manager->trashAsset(), -1); },
         [](Outline& o) { return o.under(o.section) + o.under(o.manager->trashAsset()); }, {"Space", "Divider", "Gone", "Folder"}},
        {"out of the outline", [](Outline& o) { return o.manager->removeChildOrganizerAssetFromParentAsset(o.space, o.section); },
         [](Outline& o) { return o.under(o.section); }, {"Folder", "Divider"}},
        {"a section into another", [](Outline& o) { return o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.second, o.section, -1); },
         [](Outline& o) { return o.titles(o.manager->sectionAssetsUnderSectionRecursively(o.section, false)); },
         {"Second"}},
        {"a section to the archive", [](Outline& o) { return o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.nested, o.manager->archiveAsset(), -1); },
         [](Outline& o) { return o.titles(o.manager->sectionAssetsUnderSectionRecursively(nullptr, true)); }, {"Default", "Second"}},
        {"a section out", [](Outline& o) { return o.manager->removeChildSectionAssetFromParentAsset(o.second, nullptr); },
         [](Outline& o) { return o.titles(o.manager->sectionAssetsUnderSectionRecursively(nullptr, true)); }, {"Default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outline o;
        const QStringList before = c.observe(o);
        bool moved = false;
        o.step([&] { moved = c.move(o); });
        ASSERT_TRUE(moved);
        EXPECT_EQ(c.observe(o), c.after);
        EXPECT_TRUE(o.context->changes.contains(QString())) << "the project hears of outline changes";
        o.context->undo.undo();
        EXPECT_EQ(c.observe(o), before);
        o.context->undo.redo();
        EXPECT_EQ(c.observe(o), c.after);
    }
}

TEST(TXOrganizerItemManagerTest, RefusedMoves)
{
    struct Case {
        const char* name;
        std::function<bool(Outline&)> move;
    };
    // The refusals cover loops in the tree, a parent of the wrong kind, fixed sections, a parent
    // that does not hold the item, an asset the library does not know, and a project closed to
    // edits. The loop cases reach two levels down, to Deep inside Inner.
    const Case cases[] = {
        {"item into itself", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.folder, o.folder, 0); }},
        {"item into its child", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.folder, o.inner, 0); }},
        {"item into its grandchild", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.folder, o.deep, 0); }},
        {"section into its child", [](Outline& o) { return o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.second, o.nested, 0); }},
        {"item under the root", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.space, o.manager->rootAsset(), 0); }},
        {"section under an item", [](Outline& o) { return o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.nested, o.folder, 0); }},
        {"section as an item", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.nested, o.section, 0); }},
        {"special section moved", [](Outline& o) { return o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.manager->trashAsset(), o.section, 0); }},
        {"the root moved", [](Outline& o) { return o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.manager->rootAsset(), o.section, 0); }},
        {"removed from a wrong parent", [](Outline& o) { return o.manager->removeChildOrganizerAssetFromParentAsset(o.space, o.folder); }},
        {"asset of another library", [](Outline& o) { return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(TXAsset::create(kTXAssetTypeOrganizerFolder), o.section, 0); }},
        {"read-only project", [](Outline& o) {
             // Set within the move, since building the tree needs a project that can still be
             // edited.
             o.context->readOnly = true;
             return o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.space, o.folder, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outline o;
        // Both lists are recursive, so a refused move that had half taken effect, such as a
        // removal without the insertion, would show as a missing title.
        const QStringList sections = o.titles(o.manager->sectionAssetsUnderSectionRecursively(nullptr, true));
        const QStringList items = o.titles(o.manager->organizerAssetsUnderParentAssetRecursively(o.section, true));
        EXPECT_FALSE(c.move(o));
        EXPECT_EQ(o.titles(o.manager->sectionAssetsUnderSectionRecursively(nullptr, true)), sections);
        EXPECT_EQ(o.titles(o.manager->organizerAssetsUnderParentAssetRecursively(o.section, true)), items);
        EXPECT_FALSE(o.context->undo.canUndo());
    }
}

TEST(TXOrganizerItemManagerTest, MoveNotificationsCarryTheParent)
{
    Outline o;
    NotificationLog log(o.context->center,
                        {kTXOrganizerItemManagerItemAssetAdded, kTXOrganizerItemManagerItemAssetRemoved,
                         kTXOrganizerItemManagerSectionAssetAdded, kTXOrganizerItemManagerSectionAssetRemoved});
    // A move posts a removal with the old parent and then an addition with the new one, so two
    // moves give the four entries below. The null parent of the second move arrives in the
    // notification as the root asset itself.
    o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.space, o.folder, 0);
    o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.nested, nullptr, -1);
    ASSERT_EQ(log.entries.size(), 4u);
    const std::tuple<QString, const TXAsset*, TXAssetPointer> expected[] = {
        {kTXOrganizerItemManagerItemAssetRemoved, o.space.get(), o.section},
        {kTXOrganizerItemManagerItemAssetAdded, o.space.get(), o.folder},
        {kTXOrganizerItemManagerSectionAssetRemoved, o.nested.get(), o.second},
        {kTXOrganizerItemManagerSectionAssetAdded, o.nested.get(), o.manager->rootAsset()},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.entries[i].name, std::get<0>(expected[i]));
        EXPECT_EQ(log.entries[i].object, std::get<1>(expected[i]));
        EXPECT_EQ(parentIn(log.entries[i].userInfo), std::get<2>(expected[i]));
    }

    log.entries.clear();
    // The move still happens with posting held back: Space is in the section again, which makes
    // the next move a real one.
    o.manager->performIgnoringNotifications([&] { o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.space, o.section, 0); });
    EXPECT_TRUE(log.entries.empty());
    o.manager->insertChildOrganizerAssetOfParentAssetAtIndex(o.space, o.folder, 0);
    EXPECT_EQ(log.entries.size(), 2u) << "posting resumes after the block";
}

TEST(TXOrganizerItemManagerTest, TreeQueries)
{
    Outline o;
    auto& m = *o.manager;
    // Order is depth first, a parent before its children: Inner and Deep come between Folder and
    // Space.
    EXPECT_EQ(o.titles(m.organizerAssetsUnderParentAssetRecursively(o.section, true)),
              (QStringList{"Folder", "Inner", "Deep", "Space", "Divider"}));
    EXPECT_EQ(o.titles(m.sectionAssetsUnderSectionRecursively(nullptr, true)), (QStringList{"Default", "Second", "Nested"}));
    EXPECT_EQ(o.titles(m.sectionAssetsUnderSectionRecursively(o.second, false)), QStringList{"Nested"});
    // The Trash holds Gone, which is a folder, so the section list is empty.
    EXPECT_EQ(o.titles(m.sectionAssetsUnderSectionRecursively(m.trashAsset(), false)), QStringList());

    EXPECT_EQ(m.parentOfOrganizerAsset(o.deep), o.inner);
    EXPECT_EQ(m.sectionContainingOrganizerAsset(o.deep), o.section);
    // For a section the answer is the one around it, not the section itself.
    EXPECT_EQ(m.sectionContainingOrganizerAsset(o.nested), o.second);
    EXPECT_EQ(m.folderContainingOrganizerAsset(o.deep), o.inner);
    // Space lies directly in the section, so there is no folder to give, and the section is not
    // offered in its place.
    EXPECT_EQ(m.folderContainingOrganizerAsset(o.space), nullptr);
    EXPECT_TRUE(o.inner->hasChildren());
    EXPECT_FALSE(o.deep->hasChildren());

    EXPECT_EQ(m.firstOrganizerAsset(), o.folder);
    // Deep wins over Space although it lies two folders down, because the search follows tree
    // order, not depth.
    EXPECT_EQ(m.firstDrawingAsset(), o.deep);
    EXPECT_TRUE(m.hasMultipleSections());
    EXPECT_TRUE(m.areSectionsEnabled());

    EXPECT_TRUE(m.isAssetInTrash(o.gone));
    EXPECT_FALSE(m.isAssetInTrash(m.trashAsset()));
    EXPECT_FALSE(m.isAssetInTrash(o.space));
    EXPECT_FALSE(m.isAssetInArchive(o.space));
    EXPECT_FALSE(m.isAssetInJournal(o.space));
    EXPECT_FALSE(m.isMaster(o.space));
    const auto stencil = m.createDrawingWithTitleParentAtIndex(QStringLiteral("Stencil"), m.masterStencilsRootAsset(), -1);
    const auto master = m.createDrawingWithTitleParentAtIndex(QStringLiteral("Master"), m.masterIdeaspacesRootAsset(), -1);
    EXPECT_TRUE(m.isMasterStencil(o.item(stencil)));
    EXPECT_FALSE(m.isMasterIdeaspace(o.item(stencil)));
    EXPECT_TRUE(m.isMasterIdeaspace(o.item(master)));
    EXPECT_TRUE(m.isMaster(o.item(master)));
    EXPECT_EQ(o.item(master)->parentUUIDs(), QStringList{kTXAssetLibraryMasterIdeaspacesAssetUUID});
}

TEST(TXOrganizerItemManagerTest, SiblingWithTitleLiesBesideTheItem)
{
    Outline o;
    auto& m = *o.manager;
    // Gives the section two items called Space, so a search from the first must pass over itself
    // to find the second.
    const TXAssetPointer twin = o.item(m.createDrawingWithTitleParentAtIndex(QStringLiteral("Space"), o.section, -1));
    struct Case {
        const char* name;
        TXAssetPointer item;
        QString title;
        TXAssetPointer sibling;
    };
    // A null sibling means nothing may be found. Nested shares the parent Second with Other but is
    // a section, and Deep lies two folders below the level of Space, so a matching title alone is
    // not enough.
    const Case cases[] = {
        {"a folder beside the idea space", o.space, QStringLiteral("Folder"), o.folder},
        {"the other item of the same title, not the item itself", o.space, QStringLiteral("Space"), twin},
        {"from the deep item its own title names no other", o.deep, QStringLiteral("Deep"), nullptr},
        {"an item further down is not beside it", o.space, QStringLiteral("Deep"), nullptr},
        {"an item of another section", o.space, QStringLiteral("Other"), nullptr},
        {"a section is no item", o.other, QStringLiteral("Nested"), nullptr},
        {"titles match exactly", o.space, QStringLiteral("folder"), nullptr},
        {"an empty title", o.space, QString(), nullptr},
        {"no item", nullptr, QStringLiteral("Folder"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.siblingOfOrganizerAssetWithTitle(c.item, c.title), c.sibling);
    }
}

TEST(TXOrganizerItemManagerTest, PublicDrawingsLeaveOutRestrictedOnes)
{
    Outline o;
    auto& m = *o.manager;
    // The mark goes on the folder, not on the drawing inside it: Deep has no restriction of its
    // own, yet asking without NoExport leaves it out because Inner above it is marked.
    o.inner->setRestriction(kTXRestrictionNoExport);
    o.space->setRestriction(kTXRestrictionNoPresent);
    EXPECT_EQ(o.titles(m.publicDrawingAssetsUnderParentAssetWithoutRestriction(o.section, 0)),
              (QStringList{"Deep", "Space"}));
    EXPECT_EQ(o.titles(m.publicDrawingAssetsUnderParentAssetWithoutRestriction(o.section, kTXRestrictionNoExport)),
              QStringList{"Space"});
    EXPECT_EQ(o.titles(m.publicDrawingAssetsUnderParentAssetWithoutRestriction(o.section, kTXRestrictionNoPresent)),
              QStringList{"Deep"});
    // A restricted folder goes with everything under it, so Inner and Deep are absent while
    // Folder, its unmarked parent, stays.
    EXPECT_EQ(o.titles(m.publicOrganizerAssetsUnderParentAssetWithoutRestriction(o.section, kTXRestrictionNoExport)),
              (QStringList{"Folder", "Space", "Divider"}));
    // The whole project leaves out the Trash and the masters.
    m.createDrawingWithTitleParentAtIndex(QStringLiteral("Master"), m.masterIdeaspacesRootAsset(), -1);
    m.createDrawingWithTitleParentAtIndex(QStringLiteral("Trashed"), m.trashAsset(), -1);
    EXPECT_EQ(o.titles(m.publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0)),
              (QStringList{"Deep", "Space", "Other"}));
}

TEST(TXOrganizerItemManagerTest, SelectedItemsGiveTheirIdeaSpacesOnce)
{
    Outline o;
    auto& m = *o.manager;
    struct Case {
        const char* name;
        TXAssetList selected;
        quint32 restriction;
        QStringList expected;
    };
    // The result follows the order of selection: Space before Deep in the second case, though the
    // tree has Deep first. In the third, Deep is reached through Folder, through Inner and by
    // itself, and still appears once.
    const Case cases[] = {
        {"a folder gives the idea spaces under it", {o.folder}, 0, {"Deep"}},
        {"an idea space and a folder holding one more", {o.space, o.folder}, 0, {"Space", "Deep"}},
        {"an idea space met twice counts once", {o.folder, o.inner, o.deep}, 0, {"Deep"}},
        {"a divider holds none", {o.divider}, 0, {}},
        {"restricted ones are left out", {o.space, o.folder}, kTXRestrictionNoPresent, {"Deep"}},
        {"nothing selected", {}, 0, {}},
    };
    // Set once for the whole table. Cases that pass 0 ignore the mark, so Space still appears in
    // the second; the case that passes NoPresent loses it.
    o.space->setRestriction(kTXRestrictionNoPresent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.titles(m.publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(c.selected, c.restriction)),
                  c.expected);
    }
}

TEST(TXOrganizerItemManagerTest, ItemsWithoutAParentAsksForADefaultSection)
{
    Outline o;
    // Second takes Nested with it, so no user section is left under the root. The sections now in
    // the Trash, and the special sections themselves, do not serve as a default.
    o.step([&] {
        o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.section, o.manager->trashAsset(), -1);
        o.manager->insertChildSectionAssetOfParentAssetAtIndex(o.second, o.manager->trashAsset(), -1);
    });
    EXPECT_FALSE(o.manager->defaultParentAsset());
    // With no default to fall back on, creating with a null parent makes a section as well and
    // puts the folder in it.
    o.step([&] { o.manager->createFolderWithTitleParentAtIndex(QStringLiteral("New"), nullptr, -1); });
    const auto made = o.manager->defaultParentAsset();
    ASSERT_TRUE(made);
    EXPECT_EQ(o.under(made), QStringList{"New"});
    // One undo must take back both the folder and the section made for it; a section left behind
    // would answer as the default.
    o.context->undo.undo();
    EXPECT_FALSE(o.manager->defaultParentAsset()) << "the section is part of the same undo step";
}
