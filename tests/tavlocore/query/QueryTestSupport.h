/*
 * Opens a project in a package and fills it with a small organizer tree on which queries can be
 * run. The tree covers sections, folders, documents, an alias, a journal entry and a trashed item,
 * all with chosen titles, tags or dates. QueryProject::query() then makes queries whose clock, tag
 * names, labels and milestones are fixed here too, so that results do not depend on the day a test
 * runs. Dates are given in kZone, the zone of that clock.
 */
#pragma once

#include "../PackageTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"

#include <QHash>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace querytest {

using namespace tavlocore;

// Noon of 21 December 2026 in a zone one hour east of UTC, so that local
// days differ from UTC days.
inline const QTimeZone kZone(3600);
inline QDateTime local(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), kZone);
}
// Its initializer reads kZone through local(), so kZone has to stay defined above it.
inline const QDateTime kNow = local(2026, 12, 21, 12, 0);

// Journal entries can have an empty title and carry a custom one instead, as the fixture's entry
// does; the custom title wins where there is one. The order of the assets is kept, so results can
// be compared with a plain list.
inline QStringList titles(const TXAssetList& assets)
{
    QStringList result;
    for (const TXAssetPointer& asset : assets)
        result.append(asset->journalCustomTitle().isEmpty() ? asset->title() : asset->journalCustomTitle());
    return result;
}

// Work: Apple Pie Recipes, Projects [Roadmap 2027, Report], Regex .* [a \ x
// Home: Garden Plan, Crème Brûlée, Apple Alias → Apple Pie Recipes
//   Kitchen (a section in Home): Oven Manual
// Journal: 2026 / 12 / an entry titled "Morning Apple Thoughts"
// Trash: Old Apple Idea
struct QueryProject {
    QueryProject()
    {
        TXError error;
        project = TXProject::projectAtPathWithPassword(packagetest::packagePath(QStringLiteral("Query")), {}, &error);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function in a way that
        // a constructor does not allow. After the early return the manager and all asset pointers
        // stay null, so a test should check project first.
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        if (!project)
            return;
        manager = project->organizerItemManager();
        library = project->assetLibrary();

        work = manager->createSectionWithTitleParentAtIndex(QStringLiteral("Work"), nullptr, -1);
        applePie = space(QStringLiteral("Apple Pie Recipes"), work, local(2026, 12, 20, 10));
        applePie->setNote(TXAttributedString(QStringLiteral("Grandma's CAFÉ favourite")));
        applePie->associateWithTagUUID(QStringLiteral("TAG-URGENT"));
        projects = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Projects"), work, -1);
        // Creating a folder takes no date, so it is set by hand; space() and document() do the
        // same for their items.
        projects->setAddedDate(local(2026, 12, 1));
        roadmap = space(QStringLiteral("Roadmap 2027"), projects, local(2026, 12, 21, 8));
        roadmap->associateWithTagUUID(QStringLiteral("TAG-WORK"));
        roadmap->associateWithTagUUID(QStringLiteral("TAG-ACTIVE"));
        report = document(QStringLiteral("Report"), projects, QStringLiteral("report.PDF"), local(2026, 12, 14, 9));
        // The backslash is doubled for C++ and single in the title. Read as a regular expression
        // the title would be invalid, because its bracket is never closed, so it can match only as
        // plain text.
        regex = space(QStringLiteral("Regex .* [a \\ x"), work, local(2026, 11, 10));

        home = manager->createSectionWithTitleParentAtIndex(QStringLiteral("Home"), nullptr, -1);
        garden = space(QStringLiteral("Garden Plan"), home, local(2026, 12, 18));
        garden->setBoolAttributeForKey(true, kTXAssetAttributePinned);
        // Index 2 is the one that the label lookup in query() names Very Important.
        garden->setUnsignedAttributeForKey(2, kTXAssetAttributeIdeaspaceImageIndex);
        creme = space(QStringLiteral("Crème Brûlée"), home, local(2026, 12, 21, 11));
        // This UUID is missing from the tag lookup in query(), so the item has a tag but no name
        // for it.
        creme->associateWithTagUUID(QStringLiteral("TAG-UNKNOWN"));
        alias = library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerAlias, QStringLiteral("Apple Alias"));
        // The alias refers to its target by UUID and has a title of its own, so Apple Pie Recipes
        // has to exist before this point.
        alias->setAliasTargetAssetUUID(applePie->uuid());
        alias->setAddedDate(local(2026, 12, 16));
        // Adding an asset to the library gives it no place in the tree; this call puts it under
        // Home.
        manager->insertChildOrganizerAssetOfParentAssetAtIndex(alias, home, -1);
        kitchen = manager->createSectionWithTitleParentAtIndex(QStringLiteral("Kitchen"), home, -1);
        oven = document(QStringLiteral("Oven Manual"), kitchen, QStringLiteral("oven.txt"), local(2025, 6, 1));

        journal = manager->createJournalAsset();
        entry = space(QString(), journal, local(2026, 12, 19, 7));
        // The order counts: the entry is first made under the journal with its date, then marked
        // as a journal entry, and then sorted into its year and month. Its parents may be read
        // only after that, as before it the parent is still the journal itself.
        entry->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
        entry->setJournalCustomTitle(QStringLiteral("Morning Apple Thoughts"));
        manager->updateHierarchyForJournalAsset(entry);
        journalMonth = manager->parentOfOrganizerAsset(entry);
        journalYear = manager->parentOfOrganizerAsset(journalMonth);
        if (journalMonth && journalYear) {
            // Dated to the first day of the month and of the year, so that date queries find fixed
            // values on these two as well.
            journalMonth->setAddedDate(local(2026, 12, 1));
            journalYear->setAddedDate(local(2026, 1, 1));
        }

        oldIdea = space(QStringLiteral("Old Apple Idea"), manager->trashAsset(), local(2026, 1, 1));

        // The section every new project has; empty here.
        manager->defaultParentAsset()->setTitle(QStringLiteral("Default"));
    }

    // The project is null if it could not be opened. The asset pointers are still alive here,
    // since members are destroyed after this body.
    ~QueryProject()
    {
        if (project)
            project->close();
    }

    // Creates a drawing and returns its library asset, found through the UUID they share, or null
    // if creation failed. A parent of null is not used here; an index of -1 appends.
    TXAssetPointer space(const QString& title, const TXAssetPointer& parent, const QDateTime& added)
    {
        const auto drawing = manager->createDrawingWithTitleParentAtIndex(title, parent, -1);
        EXPECT_TRUE(drawing);
        const TXAssetPointer asset = drawing ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
        if (asset)
            asset->setAddedDate(added);
        return asset;
    }

    TXAssetPointer document(const QString& title, const TXAssetPointer& parent, const QString& fileName,
                            const QDateTime& added)
    {
        // Unlike a drawing, a document is made in the library first and gets its file name and
        // date before it is placed under the parent.
        const TXAssetPointer asset = library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerDocument, title);
        TXAssetFile file;
        file.fileName = fileName;
        asset->setFile(file);
        asset->setAddedDate(added);
        EXPECT_TRUE(manager->insertChildOrganizerAssetOfParentAssetAtIndex(asset, parent, -1));
        return asset;
    }

    // A query with the fixture's clock, tags and labels.
    std::shared_ptr<TXQuery> query(quint32 scope = 0) const
    {
        auto query = TXQuery::queryProject(project);
        query->setDefaultScope(scope);
        // Terms such as added=0d count from this moment, 21 December 2026 in kZone, and not from
        // the machine's clock.
        query->setNowProvider([] { return kNow; });
        // Gives a tag's name and its group. The table is built once and shared by all queries, and
        // a UUID that is not in it yields no name instead of an empty one.
        query->setTagLookup([](const QString& uuid) -> std::optional<TXQueryTagName> {
            static const QHash<QString, TXQueryTagName> tags = {
                {QStringLiteral("TAG-URGENT"), {QStringLiteral("urgent"), QStringLiteral("Status")}},
                {QStringLiteral("TAG-ACTIVE"), {QStringLiteral("active"), QStringLiteral("Status")}},
                {QStringLiteral("TAG-WORK"), {QStringLiteral("work"), QStringLiteral("Life Areas")}},
            };
            const auto it = tags.constFind(uuid);
            return it == tags.cend() ? std::nullopt : std::optional<TXQueryTagName>(it.value());
        });
        query->setLabelLookup([](int index) {
            return index == 2 ? QStringLiteral("Very Important") : QStringLiteral("Other");
        });
        // Knows the single name kickoff, compared with case, and puts it at local midnight of 19
        // December, two days before the day of the clock.
        query->setMilestoneLookup([](const QString& name) -> std::optional<QDateTime> {
            if (name == QLatin1String("kickoff"))
                return local(2026, 12, 19, 0);
            return std::nullopt;
        });
        return query;
    }

    // Declared before the library and the assets, so it is destroyed after them.
    std::shared_ptr<TXProject> project;
    // Not owned here: it comes from the project and is to be used no longer than the project
    // lives.
    TXOrganizerItemManager* manager = nullptr;
    std::shared_ptr<TXAssetLibrary> library;
    TXAssetPointer work, applePie, projects, roadmap, report, regex;
    TXAssetPointer home, garden, creme, alias, kitchen, oven;
    TXAssetPointer journal, entry, journalYear, journalMonth, oldIdea;
};

} // namespace querytest
