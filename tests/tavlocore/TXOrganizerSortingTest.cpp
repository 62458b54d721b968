/*
 * Checks how organizer children, sections and journal entries are reordered, and that a refused
 * sort leaves no trace. Tests build a SortingProject, whose constructor opens a project, fills one
 * section and clears the undo history, then sort through the organizer manager and read titles or
 * assets back. Sort methods are passed as plain numbers: 0 and 5 go by title, 6 and 7 by added
 * date, 1 by file modification and 4 by creation, newest first. The journal tests also touch the
 * user defaults, which the whole process shares, so they remove the keys they use.
 */
#include "TXProjectTestSupport.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace tavlocore;

namespace {

// A project whose section holds "b 1", "B 2", "a" and a folder "C" with
// distinct added dates (oldest first: C, a, b 1, B 2).
struct SortingProject {
    SortingProject()
    {
        TXError error;
        project = TXProject::projectAtPathWithPassword(packagetest::packagePath(QStringLiteral("Sorting")), {}, &error);
        EXPECT_TRUE(project);
        manager = project->organizerItemManager();
        library = project->assetLibrary();
        section = manager->defaultParentAsset();
        folder = manager->createFolderWithTitleParentAtIndex(QStringLiteral("C"), section, -1);
        a = space(QStringLiteral("a"));
        b1 = space(QStringLiteral("b 1"));
        b2 = space(QStringLiteral("B 2"));
        // Days are handed out in list order: C gets 1 January, a the 2nd, b 1 the 3rd and B 2 the
        // 4th. The fixed UTC start keeps them a day apart whatever the machine's clock or time
        // zone.
        const QDateTime start(QDate(2020, 1, 1), QTime(12, 0), QTimeZone::utc());
        int day = 0;
        for (const TXAssetPointer& asset : {folder, a, b1, b2})
            asset->setAddedDate(start.addDays(day++));
        // Listed in another order than the dates.
        manager->insertChildOrganizerAssetOfParentAssetAtIndex(b1, section, 0);
        // The section now starts as b 1, B 2, C, a. That matches none of the orders expected in
        // the method test, so a sort that did nothing would fail there.
        manager->insertChildOrganizerAssetOfParentAssetAtIndex(b2, section, 1);
        // Building the project may leave undo steps. Without this, canUndo() could be true before
        // a test has sorted anything.
        project->undoManager()->removeAllActions();
    }

    // The manager hands back a drawing, but dates and sorting work on assets, so the asset is
    // looked up by the drawing's UUID.
    TXAssetPointer space(const QString& title)
    {
        const auto drawing = manager->createDrawingWithTitleParentAtIndex(title, section, -1);
        return drawing ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    }

    QStringList order(const TXAssetPointer& parent) const
    {
        QStringList titles;
        for (const TXAssetPointer& child : manager->organizerAssetsUnderParentAsset(parent))
            titles.append(child->title());
        return titles;
    }

    std::shared_ptr<TXProject> project;
    TXOrganizerItemManager* manager = nullptr;
    std::shared_ptr<TXAssetLibrary> library;
    TXAssetPointer section, folder, a, b1, b2;
};

TEST(TXOrganizerSortingTest, EachMethodOrdersTheChildren)
{
    const struct {
        quint32 method;
        QStringList expected;
    } cases[] = {
        // Titles ignore case.
        {0, {"a", "b 1", "B 2", "C"}},
        {5, {"C", "B 2", "b 1", "a"}},
        {6, {"C", "a", "b 1", "B 2"}},
        {7, {"B 2", "b 1", "a", "C"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.method);
        // A fresh project per case keeps one sort's result from being the next sort's starting
        // order.
        SortingProject p;
        EXPECT_TRUE(p.manager->sortChildrenOfParentAssetUsingMethod(p.section, test.method));
        EXPECT_EQ(p.order(p.section), test.expected);
    }
}

TEST(TXOrganizerSortingTest, DatesOfChangeAndCreationSortBothWays)
{
    SortingProject p;
    ASSERT_TRUE(p.manager->sortChildrenOfParentAssetUsingMethod(p.section, 1));
    const TXAssetList oldFirst = p.manager->organizerAssetsUnderParentAsset(p.section);
    // The fixture sets no modification dates, so neighbours are only required not to go backwards;
    // equal dates pass.
    for (qsizetype i = 1; i < oldFirst.size(); ++i)
        EXPECT_LE(oldFirst.at(i - 1)->fileLastModifiedDate(), oldFirst.at(i)->fileLastModifiedDate());
    ASSERT_TRUE(p.manager->sortChildrenOfParentAssetUsingMethod(p.section, 4));
    const TXAssetList newFirst = p.manager->organizerAssetsUnderParentAsset(p.section);
    // Items without files were created when they were added.
    EXPECT_EQ(newFirst.front(), p.b2);
    EXPECT_EQ(newFirst.back(), p.folder);
}

TEST(TXOrganizerSortingTest, UnknownMethodsAndMissingParentsChangeNothing)
{
    SortingProject p;
    const QStringList before = p.order(p.section);
    EXPECT_FALSE(p.manager->sortChildrenOfParentAssetUsingMethod(p.section, 8));
    EXPECT_FALSE(p.manager->sortChildrenOfParentAssetUsingMethod(nullptr, 0));
    EXPECT_EQ(p.order(p.section), before);
    EXPECT_FALSE(p.project->undoManager()->canUndo());
}

TEST(TXOrganizerSortingTest, ASortIsUndoneAsOneStep)
{
    SortingProject p;
    const QStringList before = p.order(p.section);
    platform::UndoManager* undo = p.project->undoManager();
    undo->beginUndoGrouping();
    ASSERT_TRUE(p.manager->sortChildrenOfParentAssetUsingMethod(p.section, 0));
    undo->endUndoGrouping();
    // Without this check the last expectation would also hold if the sort had changed nothing.
    ASSERT_NE(p.order(p.section), before);
    undo->undo();
    EXPECT_EQ(p.order(p.section), before);
}

TEST(TXOrganizerSortingTest, SpecialSectionsKeepTheirPlaces)
{
    SortingProject p;
    // Renaming the default section gives the creation order Zeta, Alpha, Mu, which differs from
    // the title order.
    p.section->setTitle(QStringLiteral("Zeta"));
    p.manager->createSectionWithTitleParentAtIndex(QStringLiteral("Alpha"), nullptr, -1);
    p.manager->createSectionWithTitleParentAtIndex(QStringLiteral("Mu"), nullptr, -1);
    const TXAssetPointer root = p.manager->rootAsset();
    const auto sections = [&] {
        QStringList titles;
        for (const TXAssetPointer& section : p.library->childAssets(root->uuid(), TXAssetLinkKind::Section))
            titles.append(section->isTypeOfOrganizerSpecialSection() ? QStringLiteral("*") : section->title());
        return titles;
    };
    const QStringList before = sections();
    ASSERT_TRUE(p.manager->sortChildSectionsOfParentAssetUsingMethod(root, 0));
    QStringList expected = before;
    QStringList users{"Alpha", "Mu", "Zeta"};
    // Special sections hold their slots while the user's titles fill the others in sorted order.
    // For instance *, Zeta, Alpha, Mu becomes *, Alpha, Mu, Zeta. The list holds one title for
    // each of the three user sections.
    for (QString& slot : expected) {
        if (slot != QLatin1String("*"))
            slot = users.takeFirst();
    }
    EXPECT_EQ(sections(), expected);
}

TEST(TXOrganizerSortingTest, TheJournalListsYearsAndMonthsInTheProjectsOrder)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("Journal Sort Years Descending"));
    defaults.removeObjectForKey(QStringLiteral("Journal Sort Months Descending"));
    SortingProject p;
    const TXAssetPointer journal = p.manager->createJournalAsset();
    const auto entry = [&](const QDate& date) {
        const auto drawing = p.manager->createDrawingWithTitleParentAtIndex(QString(), journal, -1);
        const TXAssetPointer asset = p.library->assetWithUUID(drawing->assetUUID());
        // The added date must be set before the hierarchy update, which files the entry under its
        // year and month.
        asset->setAddedDate(QDateTime(date, QTime(9, 0)));
        asset->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
        p.manager->updateHierarchyForJournalAsset(asset);
        return asset;
    };
    entry(QDate(2020, 3, 1));
    entry(QDate(2021, 1, 5));
    entry(QDate(2021, 6, 5));
    const auto year2021 = [&] {
        for (const TXAssetPointer& year : p.manager->organizerAssetsUnderParentAsset(journal))
            if (year->title() == QLatin1String("2021"))
                return year;
        return TXAssetPointer();
    };
    EXPECT_EQ(p.order(journal), (QStringList{"2020", "2021"}));
    EXPECT_EQ(p.order(year2021()), (QStringList{"1", "6"}));

    p.project->setOrganizerJournalJournalSortYearsDescending(true);
    p.manager->reSortJournal();
    EXPECT_EQ(p.order(journal), (QStringList{"2021", "2020"}));
    EXPECT_EQ(p.order(year2021()), (QStringList{"1", "6"})) << "months keep their own order";

    p.project->setOrganizerJournalJournalSortMonthsDescending(true);
    p.manager->reSortJournal();
    EXPECT_EQ(p.order(year2021()), (QStringList{"6", "1"}));

    // New years and months go where the order puts them.
    entry(QDate(2022, 2, 1));
    // Neither new entry is followed by reSortJournal(): 2022 must land before 2021, and month 3
    // between 6 and 1, as the entries are filed.
    entry(QDate(2021, 3, 1));
    EXPECT_EQ(p.order(journal), (QStringList{"2022", "2021", "2020"}));
    EXPECT_EQ(p.order(year2021()), (QStringList{"6", "3", "1"}));
}

TEST(TXOrganizerSortingTest, TheJournalOrderFallsBackToTheUsersDefaults)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    SortingProject p;
    // The default is set after the project was opened, so the getter has to consult it when
    // called. The project's own false must then win over this true.
    defaults.setBoolForKey(true, QStringLiteral("Journal Sort Years Descending"));
    EXPECT_TRUE(p.project->organizerJournalJournalSortYearsDescending());
    p.project->setOrganizerJournalJournalSortYearsDescending(false);
    EXPECT_FALSE(p.project->organizerJournalJournalSortYearsDescending()) << "the project's own choice wins";
    defaults.removeObjectForKey(QStringLiteral("Journal Sort Years Descending"));
}

} // namespace
