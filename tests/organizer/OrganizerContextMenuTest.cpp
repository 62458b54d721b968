// The context menus of both outlines: which entries a situation offers, in
// order, and that entries nothing answers yet stay disabled.
#include "OrganizerTestSupport.h"

#include "controls/menus/PaletteMenu.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace organizertest;

namespace {

// "-" for a separator, "[labels]" for the palette, else the title.
QStringList menuTitles(const QMenu* menu)
{
    QStringList titles;
    // A null menu gives an empty list, so a situation that wrongly yields no menu fails on the
    // comparison of titles, with no null pointer followed.
    if (!menu)
        return titles;
    for (QAction* action : menu->actions()) {
        // The separator test comes first, so a separator is written as "-" whatever text it holds.
        // The palette is tested before MenuItem for the same reason: its own marker wins over any
        // title.
        if (action->isSeparator())
            titles.append(QStringLiteral("-"));
        else if (qobject_cast<controls::PaletteAction*>(action))
            titles.append(QStringLiteral("[labels]"));
        else if (auto* item = qobject_cast<platform::MenuItem*>(action))
            titles.append(item->title());
        else
            titles.append(action->text());
    }
    return titles;
}

// Returns the first entry with exactly this title, or null when there is none. Separators and
// plain actions fail the cast and are passed over. The menu itself must not be null, so callers
// check it, or a list of titles taken from it, beforehand.
platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->title() == title)
            return item;
    }
    return nullptr;
}

// The entries that close the menu of a single idea space in a writable project, up to "Print...".
// The read-only case does not use this list: it drops the first five entries, which deal with
// styles, templates and stencils, and spells out the rest.
const QStringList kIdeaSpaceTail{QStringLiteral("Apply Style..."), QStringLiteral("Save as Style..."),
                                 QStringLiteral("Save as Template..."), QStringLiteral("Convert to Master Template"),
                                 QStringLiteral("Save Contents as Figure Stencil..."), QStringLiteral("-"),
                                 QStringLiteral("Duplicate"), QStringLiteral("Copy As"), QStringLiteral("Export As"),
                                 QStringLiteral("Mail As"), QStringLiteral("Print...")};

// Starts each test with the notes section selected, and asks the controller for its menus
// directly, without a mouse click. Tests change the selection or the host's read-only flag and
// then ask for the menu again.
class OrganizerContextMenuTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        // A fatal failure in SetUp keeps the test body from running, so no menu is compared
        // against a section other than notes.
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }

    // Row -1 stands for no clicked row, so the menu has to follow from what is selected. A test
    // must therefore set its selection before calling this.
    QMenu* itemsMenu() { return controller->outlineViewContextMenuForClickedRow(items(), -1); }
    QMenu* sectionsMenu() { return controller->outlineViewContextMenuForClickedRow(sections(), -1); }

    // Creates the alias in the library, points it at the target by UUID and only then inserts it
    // under notes. The turn() before the return lets callers select the new row straight away. The
    // insertion uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    TXAssetPointer addAliasOf(const TXAssetPointer& target)
    {
        const TXAssetPointer alias =
            fixture.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerAlias, QStringLiteral("Link"));
        alias->setAliasTargetAssetUUID(target->uuid());
        EXPECT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(alias, fixture.notes, -1));
        turn();
        return alias;
    }

    // The document starts with neither a link nor a file. The test gives it one or the other
    // afterwards, and that choice decides which entries its menu shows.
    TXAssetPointer addDocument(const QString& title)
    {
        const TXAssetPointer document =
            fixture.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerDocument, title);
        EXPECT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(document, fixture.notes, -1));
        turn();
        return document;
    }
};

TEST_F(OrganizerContextMenuTest, TheItemsMenuFollowsTheSituation)
{
    // The block for creating items, shared by the three writable cases. In the read-only case none
    // of its titles may appear.
    const QStringList newItems{QStringLiteral("New Idea Space From Gallery..."), QStringLiteral("New Blank Idea Space"),
                               QStringLiteral("-"), QStringLiteral("New Folder")};
    // One row of the table. The select closure captures the test by reference and runs inside the
    // loop, not while the table is built, so it acts on the outline as it is at that moment.
    struct Case {
        const char* name;
        bool readOnly;
        std::function<void()> select;
        QStringList expected;
    };
    // Whole lists are compared, so order, repeats and separators all count. The empty-space menu
    // is expected to end in a separator, and two idea spaces give two separators in a row before
    // "Export As". Merging or trimming separators in the controller would fail these rows.
    const std::vector<Case> cases{
        {"empty space", false, [&] { items()->deselectAll(nullptr); },
         newItems + QStringList{QStringLiteral("-"), QStringLiteral("Previews"), QStringLiteral("-")}},
        {"one idea space", false, [&] { selectItem(fixture.pie); },
         QStringList{QStringLiteral("New Idea Space With Current Style")} + newItems
             + QStringList{QStringLiteral("New Folder from Selection"), QStringLiteral("-"),
                           QStringLiteral("Open in Secondary View"), QStringLiteral("Rename..."),
                           QStringLiteral("Move to Archive..."), QStringLiteral("Delete..."), QStringLiteral("-"),
                           QStringLiteral("[labels]"), QStringLiteral("Tags"), QStringLiteral("-"),
                           QStringLiteral("Pin"), QStringLiteral("Previews"), QStringLiteral("Sort Siblings By"),
                           QStringLiteral("-"), QStringLiteral("Add Reference to Copied Item As Type"), QStringLiteral("-"),}
             + kIdeaSpaceTail
             + QStringList{QStringLiteral("-"), QStringLiteral("Spread PDF Across Idea Spaces")}},
        {"one idea space, read-only", true, [&] { selectItem(fixture.pie); },
         QStringList{QStringLiteral("Open in Secondary View"), QStringLiteral("Previews"), QStringLiteral("-"),
                     QStringLiteral("Add Reference to Copied Item As Type"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Duplicate"), QStringLiteral("Copy As"),
                     QStringLiteral("Export As"), QStringLiteral("Mail As"), QStringLiteral("Print...")}},
        {"two idea spaces", false,
         [&] { items()->selectRowIndexesByExtendingSelection({rowOf(fixture.pie), rowOf(fixture.tart)}, false); },
         QStringList{QStringLiteral("New Idea Space With Current Style")} + newItems
             + QStringList{QStringLiteral("New Folder from Selection"), QStringLiteral("-"),
                           QStringLiteral("Move to Archive..."), QStringLiteral("Delete..."), QStringLiteral("-"),
                           QStringLiteral("[labels]"), QStringLiteral("Tags"), QStringLiteral("-"),
                           QStringLiteral("Pin"), QStringLiteral("Previews"), QStringLiteral("Sort Siblings By"),
                           QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Export As"),
                           QStringLiteral("Mail As"), QStringLiteral("Print...")}},
    };
    for (const Case& situation : cases) {
        SCOPED_TRACE(situation.name);
        // Every case sets the flag, so the read-only row does not leak into the one after it. The
        // flag and the selection are both in place before the menu is requested.
        host.readOnly = situation.readOnly;
        situation.select();
        EXPECT_EQ(menuTitles(itemsMenu()), situation.expected);
    }
}

TEST_F(OrganizerContextMenuTest, AnAliasAloneStartsWithJumpToOriginal)
{
    const TXAssetPointer alias = addAliasOf(fixture.pie);
    selectItem(alias);
    QMenu* menu = itemsMenu();
    const QStringList titles = menuTitles(menu);
    // Also covers a null menu, whose title list is empty. The lines below can then follow the menu
    // pointer and take its first action.
    ASSERT_GE(titles.size(), 2);
    // Just the first two entries are compared; what follows them for an alias is left open.
    EXPECT_EQ(titles.mid(0, 2), (QStringList{QStringLiteral("Jump to Original"), QStringLiteral("-")}));
    auto* jump = qobject_cast<platform::MenuItem*>(menu->actions().first());
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->action(), QStringLiteral("openJumpTargetFrom:"));
    EXPECT_EQ(jump->target(), controller.get());
    // Selecting the alias may already have recorded jumps. Clearing the list makes the count of
    // one below belong to the triggered entry alone.
    host.jumps.clear();
    jump->trigger();
    ASSERT_EQ(host.jumps.size(), 1u);
    // The jump has to name the pie, which is the alias's target, and not the alias that was
    // selected.
    EXPECT_EQ(host.jumps.front().itemUUID, fixture.pie->uuid());
}

TEST_F(OrganizerContextMenuTest, TheArchiveOffersDeleteButNoArchivingNorNewItems)
{
    // The pie is moved into the Archive before the Archive is shown, and selected after that,
    // because its row is then found among the Archive's items and no longer under notes.
    ASSERT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(fixture.pie,
                                                                               fixture.manager->archiveAsset(), -1));
    controller->showArchive(nullptr);
    turn();
    ASSERT_TRUE(controller->isArchiveOrChildSelected());
    selectItem(fixture.pie);
    const QStringList titles = menuTitles(itemsMenu());
    EXPECT_TRUE(titles.contains(QStringLiteral("Delete...")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Move to Archive...")));
    EXPECT_FALSE(titles.contains(QStringLiteral("New Blank Idea Space")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Sort Siblings By")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Spread PDF Across Idea Spaces")));
    // With the entries for new items gone, the first thing offered is opening the item. An entry
    // added above it for archived items would fail here.
    EXPECT_EQ(titles.first(), QStringLiteral("Open in Secondary View"));
}

TEST_F(OrganizerContextMenuTest, TheTrashAndSpecialSectionsShowNoMenu)
{
    // Moving the pie to the Trash first gives the Trash an item to select. Both outlines must then
    // answer with a null pointer, which is different from a menu without entries.
    ASSERT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(fixture.pie,
                                                                               fixture.manager->trashAsset(), -1));
    controller->showTrash(nullptr);
    turn();
    EXPECT_EQ(sectionsMenu(), nullptr) << "the Trash itself";
    selectItem(fixture.pie);
    EXPECT_EQ(itemsMenu(), nullptr) << "an item in the Trash";
    // The Archive as a section has no menu either, although an item inside it does have one.
    controller->showArchive(nullptr);
    turn();
    EXPECT_EQ(sectionsMenu(), nullptr) << "the Archive";
}

TEST_F(OrganizerContextMenuTest, TheSectionsMenuHasSortingOnlyWhenWritable)
{
    // The eight entries that stay whether or not the host is read-only. Writable adds a separator
    // and "Sort Siblings By", ten in all; read-only must give exactly these eight.
    const QStringList common{QStringLiteral("New Section"),   QStringLiteral("-"),       QStringLiteral("Rename..."),
                             QStringLiteral("Move to Archive..."), QStringLiteral("Delete..."), QStringLiteral("-"),
                             QStringLiteral("[labels]"),      QStringLiteral("Tags")};
    QMenu* menu = sectionsMenu();
    EXPECT_EQ(menuTitles(menu), (common + QStringList{QStringLiteral("-"), QStringLiteral("Sort Siblings By")}));
    // Read after the menu was requested, since building it is what has to leave the sections
    // outline recorded as the one the tags apply to.
    EXPECT_EQ(controller->tagContextOutlineView(), sections());
    platform::MenuItem* sort = itemTitled(menu, QStringLiteral("Sort Siblings By"));
    ASSERT_TRUE(sort && sort->submenu());
    QStringList codes;
    for (QAction* action : sort->submenu()->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        ASSERT_TRUE(item);
        // All the sort entries share one action, so the tag is the only thing checked here that
        // tells the orders apart.
        EXPECT_EQ(item->action(), QStringLiteral("takeSectionSortByFrom:"));
        codes.append(QStringLiteral("%1 %2").arg(item->tag()).arg(item->title()));
    }
    // The tag is a code and not the position in the submenu: "Title (Z→A)" is shown second but
    // carries 5, while 1 belongs to the third entry. Entries can be reordered, but each must keep
    // its number.
    EXPECT_EQ(codes, (QStringList{"0 Title (A→Z)", "5 Title (Z→A)", "1 Date Modified (old→new)",
                                  "2 Date Modified (new→old)", "3 Date Created (old→new)", "4 Date Created (new→old)",
                                  "6 Date Added (old→new)", "7 Date Added (new→old)"}));
    platform::MenuItem* tags = itemTitled(menu, QStringLiteral("Tags"));
    ASSERT_TRUE(tags);
    // The submenu must be the very object the controller returns from tagsMenu(), not another menu
    // with equal entries.
    EXPECT_EQ(tags->submenu(), controller->tagsMenu());
    EXPECT_EQ(controller->paletteHoverTitleMenuItem(), tags);

    host.readOnly = true;
    EXPECT_EQ(menuTitles(sectionsMenu()), common);
}

TEST_F(OrganizerContextMenuTest, DocumentsOfferTheirLinkOrTheirFile)
{
    const TXAssetPointer web = addDocument(QStringLiteral("Site"));
    web->setURL(QUrl(QStringLiteral("https://example.com/")));
    selectItem(web);
    QStringList titles = menuTitles(itemsMenu());
    EXPECT_TRUE(titles.contains(QStringLiteral("Open Link in Browser")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Open File with File Manager")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Reveal in File Manager")));

    // Deletes its folder when it goes out of scope, so it is declared in the test body, where the
    // linked file exists until the last check.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
    // Closing writes the buffered text out before the document is linked to the path.
    file.close();
    const TXAssetPointer linked = addDocument(QStringLiteral("Notes File"));
    ASSERT_TRUE(linked->setFileAliasToURL(path));
    selectItem(linked);
    QMenu* menu = itemsMenu();
    titles = menuTitles(menu);
    const qsizetype open = titles.indexOf(QStringLiteral("Open File with File Manager"));
    // indexOf gives -1 for a missing title. Stopping here keeps that value out of mid(), which
    // would otherwise compare a slice from the wrong place.
    ASSERT_GE(open, 0);
    EXPECT_EQ(titles.mid(open, 8),
              (QStringList{QStringLiteral("Open File with File Manager"), QStringLiteral("Open With"),
                           QStringLiteral("Reveal in File Manager"), QStringLiteral("Reveal in Library"),
                           QStringLiteral("Copy to Desktop"), QStringLiteral("Mail as Attachment..."),
                           QStringLiteral("Embed within Project..."), QStringLiteral("-")}));
    EXPECT_EQ(itemTitled(menu, QStringLiteral("Open With"))->tag(), 444);
}

TEST_F(OrganizerContextMenuTest, TheJournalOffersDateFormatsAndMarksItsSortOrder)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Stored choices outlive a test run. Removing both keys before the Journal is shown makes the
    // check marks at the end reflect the state with nothing stored: years descending, months
    // ascending.
    defaults.removeObjectForKey(QStringLiteral("Journal Sort Years Descending"));
    defaults.removeObjectForKey(QStringLiteral("Journal Sort Months Descending"));
    controller->showJournal(nullptr);
    turn();
    ASSERT_TRUE(controller->isJournalActive());
    // Nothing is selected, so this is the Journal's menu for empty space, the counterpart of the
    // first case in the table test.
    items()->deselectAll(nullptr);
    QMenu* menu = itemsMenu();
    const QStringList titles = menuTitles(menu);
    EXPECT_TRUE(titles.contains(QStringLiteral("New Blank Journal Entry")));
    EXPECT_FALSE(titles.contains(QStringLiteral("New Folder")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Previews")));
    platform::MenuItem* formats = itemTitled(menu, QStringLiteral("Journal Date Format"));
    ASSERT_TRUE(formats && formats->submenu());
    // Counts the real entries, because the checks in the loop would pass unnoticed for a submenu
    // that is empty or holds nothing but separators.
    int formatItems = 0;
    for (QAction* action : formats->submenu()->actions()) {
        if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->isSeparator()) {
            ++formatItems;
            EXPECT_EQ(item->action(), QStringLiteral("takeJournalDateFormatFrom:"));
            // The entry carries the format itself as its represented object, and that must be one
            // the controller lists. The visible title is not compared.
            EXPECT_TRUE(controller->journalIdeaSpaceDateFormats().contains(item->representedObject().toString()));
        }
    }
    EXPECT_GT(formatItems, 0);
    platform::MenuItem* sort = itemTitled(menu, QStringLiteral("Sort Journal"));
    ASSERT_TRUE(sort && sort->submenu());
    // Collects the marked entries in menu order. Exactly two may be on, one for years and one for
    // months; a further mark or a missing one changes the list.
    QStringList checked;
    for (QAction* action : sort->submenu()->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->state() == platform::ControlStateValueOn)
            checked.append(item->title());
    }
    EXPECT_EQ(checked, (QStringList{QStringLiteral("Years (new→old)"), QStringLiteral("Months (old→new)")}));
}

TEST_F(OrganizerContextMenuTest, EntriesNothingAnswersAreDisabledWhenTheMenuOpens)
{
    selectItem(fixture.pie);
    QMenu* menu = itemsMenu();
    ASSERT_TRUE(menu);
    // popup() returns at once, where exec() would block the test until the menu closed. The events
    // are then processed so that the menu has opened before the enabled states are read.
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
    platform::MenuItem* spread = itemTitled(menu, QStringLiteral("Spread PDF Across Idea Spaces"));
    platform::MenuItem* secondary = itemTitled(menu, QStringLiteral("Open in Secondary View"));
    platform::MenuItem* rename = itemTitled(menu, QStringLiteral("Rename..."));
    ASSERT_TRUE(spread && secondary && rename);
    // The entry is present in the menu but cannot be chosen. This is the difference between being
    // offered and being answered.
    EXPECT_FALSE(spread->isEnabled());
    EXPECT_TRUE(secondary->isEnabled());
    EXPECT_TRUE(rename->isEnabled());
    host.jumps.clear();
    secondary->trigger();
    menu->close();
    ASSERT_EQ(host.jumps.size(), 1u);
    // The secondary view is requested through the same list of jumps as other openings, with
    // primary set to false to tell them apart.
    EXPECT_FALSE(host.jumps.front().primary);
    EXPECT_EQ(host.jumps.front().itemUUID, fixture.pie->uuid());

    // Any other outline answers with its own menu.
    controls::HVOutlineView other;
    QMenu own;
    other.setMenu(&own);
    // Pointer equality: the controller must hand back the outline's own menu and not build one of
    // its own for an outline it does not manage.
    EXPECT_EQ(controller->outlineViewContextMenuForClickedRow(&other, 0), &own);
}

} // namespace
