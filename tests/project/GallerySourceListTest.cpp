// The gallery page's source list: its tree, rows, collections, menu and the
// search over the grid's items.
#include "GallerySourceListTestSupport.h"

#include "controls/lists/HVTableCellView.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "project/GalleryDataItem.h"

#include <QLineEdit>
#include <QMenu>

using gallery_test::AlertResponder;
using gallery_test::GallerySourceListFixture;

namespace {

// Calls the gallery page the way its outline view, menus and dialogs do, and checks the resulting
// tree, rows and library contents. Tests mostly fill the libraries first, then open the page and
// address rows by string keys such as "[Personal] <templates> {untagged}". A dialog's answer has
// to be queued with AlertResponder before the call that opens it, and the recorded alerts are read
// afterwards. A tag added straight to a library once the page is open needs reloadSourceList
// before its row can be used.
class GallerySourceList : public GallerySourceListFixture {
protected:
    // Asks for the menu by row number, as a click would. No menu and a menu without items both
    // come back as an empty list.
    QStringList menuTitles(const QString& key)
    {
        controls::HVOutlineView* outline = page->galleryGroupOutlineView();
        const int row = rowOf(key);
        EXPECT_GE(row, 0) << key.toStdString();
        QMenu* menu = page->outlineViewContextMenuForClickedRow(outline, row);
        QStringList titles;
        if (menu)
            for (QAction* action : menu->actions())
                titles.append(action->text());
        return titles;
    }

    // Answers the "Add Tag" dialog with the name typed into its field.
    static void queueTagName(const QString& name)
    {
        // The name is captured by value because the lambda runs later, when the alert is presented
        // and this function has already returned.
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                  [name](QWidget* accessory) {
                                                      auto* field = qobject_cast<QLineEdit*>(accessory);
                                                      // Inside the lambda a failed assertion returns from
                                                      // the lambda only; it keeps the null field from
                                                      // being used.
                                                      ASSERT_TRUE(field);
                                                      field->setText(name);
                                                  });
    }

    // Reads the items left after the search, in the page's order, unlike galleryAllDataItems,
    // which the search test uses for the full set.
    QStringList shownTitles() const
    {
        QStringList titles;
        for (const auto& item : page->galleryDataItems())
            titles.append(item->title);
        return titles;
    }
};

} // namespace

TEST_F(GallerySourceList, TreeListsTheMastersThenEachRepositoryWithItsGroups)
{
    const auto tag = bakingTag();
    ASSERT_TRUE(tag);
    openPage();
    // Fatal, since the loop below reads through the tree's root.
    ASSERT_TRUE(page->galleryGroupTree());
    QStringList repositories;
    for (const auto& child : page->galleryGroupTree()->children)
        repositories.append(child->key());
    EXPECT_EQ(repositories, (QStringList{"Masters", "Bundled", "Personal"}));
    // The same three repositories in the same order, but the libraries answer with their paths
    // while the masters, having none here, answer with their title.
    EXPECT_EQ(page->repositoriesForSourceList(),
              (QStringList{QStringLiteral("Masters"), bundledPath(), personalPath()}));
    EXPECT_EQ(childKeys(QStringLiteral("Personal")),
              (QStringList{"[Personal] <styles>", "[Personal] <templates>"}));
    // Collections only where the library has one: "Untagged" first.
    EXPECT_TRUE(childKeys(QStringLiteral("[Personal] <templates>")).isEmpty());
    // The bundled library has the "Baking" collection, so its group gets two children, where the
    // personal group, with no collection yet, gets none.
    EXPECT_EQ(childKeys(QStringLiteral("[Bundled] <templates>")),
              (QStringList{"[Bundled] <templates> {untagged}", collectionKey(QStringLiteral("Bundled"), tag)}));
    EXPECT_EQ(node(QStringLiteral("[Bundled] <templates>"))->title, QStringLiteral("Templates"));
    EXPECT_EQ(node(QStringLiteral("[Bundled] <templates> {untagged}"))->title, QStringLiteral("Untagged"));
    EXPECT_EQ(node(QStringLiteral("[Bundled] <styles>"))->title, QStringLiteral("Styles"));
    // The node holds the very tag object of the library, not just its name or identifier.
    EXPECT_EQ(node(collectionKey(QStringLiteral("Bundled"), tag))->tag, tag);

    // Each node's repository: a path, or the masters title.
    struct RepositoryCase {
        const char* key;
        QString repository;
    };
    // One row for each depth: a repository, a group under the masters, a collection-level node and
    // a styles group. The lower ones have to answer with the repository they sit under.
    for (const RepositoryCase& row : {RepositoryCase{"Masters", QStringLiteral("Masters")},
                                      RepositoryCase{"[Masters] <templates>", QStringLiteral("Masters")},
                                      RepositoryCase{"[Bundled] <templates> {untagged}", bundledPath()},
                                      RepositoryCase{"[Personal] <styles>", personalPath()}}) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(page->repositoryForNode(node(QString::fromLatin1(row.key))), row.repository);
    }
    // The root lies above the repositories, so it belongs to none of them and gets an empty
    // string, as do null and the node below that was never put in a tree.
    EXPECT_TRUE(page->repositoryForNode(page->galleryGroupTree()).isEmpty());
    EXPECT_TRUE(page->repositoryForNode(nullptr).isEmpty());
    project::GallerySourceNode stray;
    EXPECT_TRUE(page->repositoryForNode(&stray).isEmpty());
}

// Reopens the page with different options and compares which repositories and which personal
// groups appear.
TEST_F(GallerySourceList, OptionsShapeTheTree)
{
    struct OptionCase {
        bool ideaSpaces;
        qint32 content;
        qint32 completion;
        QStringList repositories;
        QStringList personalGroups;
        // Null where the case has no templates group, because there is then no node whose title
        // could be read.
        const char* groupTitle;
    };
    const QList<OptionCase> cases = {
        {true, 1, 2, {"Masters", "Bundled", "Personal"}, {"[Personal] <styles>"}, nullptr},
        {false, 2, 3, {"Masters", "Bundled", "Personal"}, {"[Personal] <templates>"}, "Stencils"},
        // Creating a project: no masters.
        {true, 3, 7, {"Bundled", "Personal"}, {"[Personal] <styles>", "[Personal] <templates>"}, "Templates"},
    };
    for (const OptionCase& row : cases) {
        // Packs two options into one number for the failure message: content 1 with completion 2
        // gives 12, and content 3 with completion 7 gives 37.
        SCOPED_TRACE(row.content * 10 + row.completion);
        // Each case opens the page anew, so the tree has to be fetched again below rather than
        // kept from the previous round.
        openPage(row.ideaSpaces, row.content, row.completion);
        QStringList repositories;
        for (const auto& child : page->galleryGroupTree()->children)
            repositories.append(child->key());
        EXPECT_EQ(repositories, row.repositories);
        EXPECT_EQ(childKeys(QStringLiteral("Personal")), row.personalGroups);
        if (row.groupTitle)
            EXPECT_EQ(node(QStringLiteral("[Personal] <templates>"))->title, QString::fromLatin1(row.groupTitle));
    }
}

TEST_F(GallerySourceList, OutlineAnswersRowsByKey)
{
    // With one collection in the personal library its templates group has children, which the
    // checks for expandable rows and triangles rely on.
    const auto tag = addCollectionTag(personal, QStringLiteral("Work"));
    openPage();
    controls::HVOutlineView* outline = page->galleryGroupOutlineView();
    project::GallerySourceNode* repository = node(QStringLiteral("Personal"));
    project::GallerySourceNode* group = node(QStringLiteral("[Personal] <templates>"));
    ASSERT_TRUE(repository && group);

    EXPECT_EQ(page->outlineViewNumberOfChildrenOfItem(outline, nullptr), 3);
    // A null parent means the top level. Index 2 is "Personal", after "Masters" at 0 and "Bundled"
    // at 1.
    EXPECT_EQ(page->outlineViewChildOfItem(outline, 2, nullptr), repository);
    EXPECT_EQ(page->outlineViewChildOfItem(outline, 1, repository), group);
    // An index past the end answers null instead of reading beyond the two children.
    EXPECT_EQ(page->outlineViewChildOfItem(outline, 9, repository), nullptr);
    EXPECT_TRUE(page->outlineViewIsItemExpandable(outline, group));
    EXPECT_FALSE(page->outlineViewIsItemExpandable(outline, node(QStringLiteral("[Personal] <styles>"))));

    // Repository rows are group rows one cannot select, without a triangle.
    EXPECT_TRUE(page->outlineViewIsGroupItem(outline, repository));
    EXPECT_FALSE(page->outlineViewIsGroupItem(outline, group));
    EXPECT_FALSE(page->outlineViewShouldSelectItem(outline, repository));
    EXPECT_TRUE(page->outlineViewShouldSelectItem(outline, group));
    EXPECT_FALSE(page->outlineViewShouldShowOutlineCellForItem(outline, repository));
    EXPECT_TRUE(page->outlineViewShouldShowOutlineCellForItem(outline, group));

    // Another outline view gets nothing of this tree.
    controls::HVOutlineView other;
    // The page looks at which view is asking. For a foreign one it falls back to neutral answers:
    // no children, the view's own row height, and even a repository row may be selected, which the
    // page's own outline refuses.
    EXPECT_EQ(page->outlineViewNumberOfChildrenOfItem(&other, nullptr), 0);
    EXPECT_EQ(page->outlineViewChildOfItem(&other, 0, nullptr), nullptr);
    EXPECT_TRUE(page->outlineViewShouldSelectItem(&other, repository));
    EXPECT_EQ(page->outlineViewHeightOfRowByItem(&other, repository), other.rowHeight());

    // Keys make the rows persistent, at any depth.
    const QString key = collectionKey(QStringLiteral("Personal"), tag);
    // Key and node have to convert both ways, so that a row can be found again after a rebuild has
    // replaced its node.
    EXPECT_EQ(page->outlineViewPersistentObjectForItem(outline, node(key)), key);
    EXPECT_EQ(page->outlineViewItemForPersistentObject(key)->tag, tag);
    // A key that matches nothing and an empty key both give null, so whoever restores rows has to
    // expect that.
    EXPECT_EQ(page->outlineViewItemForPersistentObject(QStringLiteral("[Nowhere] <templates>")), nullptr);
    EXPECT_EQ(page->outlineViewItemForPersistentObject(QString()), nullptr);

    // Selecting a group names it; a collection's value is its tag.
    select(key);
    EXPECT_EQ(page->selectedRepositoryInSourceList(), personalPath());
    // The type inside the variant depends on the row: a shared pointer to the tag for a
    // collection, and a plain string with the title for the styles group below.
    EXPECT_EQ(page->selectedValueInSourceList().value<std::shared_ptr<tavlocore::TXAssetTag>>(), tag);
    select(QStringLiteral("[Personal] <styles>"));
    EXPECT_EQ(page->selectedValueInSourceList().toString(), QStringLiteral("Styles"));
}

TEST_F(GallerySourceList, CollectionRowsShowTheirTagsNameEditableOnlyWhereCollectionsAreKept)
{
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    const auto baking = bakingTag();
    openPage();
    controls::HVOutlineView* outline = page->galleryGroupOutlineView();
    struct RowCase {
        QString key;
        const char* text;
        bool editable;
    };
    // Covers one row of each kind. Only the collection in the personal library may be edited; the
    // bundled one and the fixed rows show their text read-only.
    for (const RowCase& row : {RowCase{collectionKey(QStringLiteral("Personal"), work), "Work", true},
                               RowCase{collectionKey(QStringLiteral("Bundled"), baking), "Baking", false},
                               RowCase{QStringLiteral("[Personal] <templates>"), "Templates", false},
                               RowCase{QStringLiteral("[Bundled] <templates> {untagged}"), "Untagged", false}}) {
        SCOPED_TRACE(row.key.toStdString());
        // The cell is requested from the page directly, with no column, so it never becomes part
        // of the outline.
        auto* cell = qobject_cast<controls::HVTableCellView*>(
            page->outlineViewViewForTableColumnItem(outline, nullptr, node(row.key)));
        ASSERT_TRUE(cell && cell->textField() && cell->counterTextField());
        EXPECT_EQ(cell->textField()->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(cell->textField()->isReadOnly(), !row.editable);
        // Nothing else takes over a cell obtained this way, so the test deletes it.
        delete cell;
    }
    auto* header = qobject_cast<controls::TableCellView*>(
        page->outlineViewViewForTableColumnItem(outline, nullptr, node(QStringLiteral("Personal"))));
    ASSERT_TRUE(header && header->textField());
    // Repository rows get a different cell from the one used for groups and collections,
    // recognised here by its identifier.
    EXPECT_EQ(header->identifier(), QStringLiteral("HeaderCell"));
    EXPECT_EQ(header->textField()->text(), QStringLiteral("Personal"));
    delete header;
}

// Follows one personal library through adding, a refused duplicate, a cancelled dialog and
// removal, checking the templates group's children after each step. The steps build on one
// another: the tag added first is the duplicate later and the one removed at the end.
TEST_F(GallerySourceList, UntaggedComesWithTheFirstCollectionAndGoesWithTheLast)
{
    const auto first = addTemplate(personal, QStringLiteral("Plan"));
    openPage();
    const QString group = QStringLiteral("[Personal] <templates>");
    select(group);
    EXPECT_TRUE(childKeys(group).isEmpty());

    // The blanks around the name are deliberate: the tag has to be stored as "Work", which the
    // lookup after the dialog checks.
    queueTagName(QStringLiteral("  Work "));
    page->addCollection(nullptr);
    // Fatal, because the next line reads the first recorded alert.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    // A copy, so the checks do not depend on the responder's record, which is reset further down.
    const platform::AlertRequest asked = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Add Tag"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Please enter a name for the new tag."));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Add", "Cancel"}));
    EXPECT_FALSE(asked.firstButtonEnabled) << "an empty name cannot be confirmed";

    const auto work = libraryOf(personal).findTagWithName(QStringLiteral("Work"));
    ASSERT_TRUE(work);
    // The new tag must also carry the collection attribute, set to true, not just the right name.
    EXPECT_EQ(work->attributeForKey(tavlocore::kTXAssetTagCollectionKey), QVariant(true));
    // A single new collection adds two children, because "Untagged" appears together with it and
    // stands first.
    EXPECT_EQ(childKeys(group),
              (QStringList{"[Personal] <templates> {untagged}", collectionKey(QStringLiteral("Personal"), work)}));
    EXPECT_EQ(page->selectedKeyInSourceList(), group) << "the same group stays selected";

    // A name the library has already: an error, nothing added.
    AlertResponder::shared().reset();
    // Two answers are queued, in the order they are used: the first confirms the name, the second
    // closes the error that follows.
    queueTagName(QStringLiteral("Work"));
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    page->addCollection(nullptr);
    // The name dialog and then the error: the duplicate is noticed only after the name has been
    // confirmed.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 2);
    EXPECT_EQ(AlertResponder::shared().alerts().at(1).request.messageText, QStringLiteral("Add Tag Error"));
    EXPECT_EQ(AlertResponder::shared().alerts().at(1).request.informativeText, QStringLiteral("That tag already exists."));
    EXPECT_EQ(AlertResponder::shared().alerts().at(1).request.buttonTitles(), QStringList{"Cancel"});
    // Still "Untagged" and "Work", so the refused name added no row.
    EXPECT_EQ(childKeys(group).size(), 2);

    // Cancel changes nothing.
    AlertResponder::shared().reset();
    // Here the second button is "Cancel", since this dialog lists "Add" first.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    page->addCollection(nullptr);
    EXPECT_EQ(childKeys(group).size(), 2);

    // Removing the last collection takes "Untagged" away; the templates stay.
    libraryOf(personal).associateAssetWithTag(first, work);
    // Counted before the removal, to show that removing a tag deletes none of the assets that
    // carry it.
    const int assets = libraryOf(personal).count();
    // removeCollection gets no row or tag, so what it removes is decided by the selection made
    // here.
    select(collectionKey(QStringLiteral("Personal"), work));
    AlertResponder::shared().reset();
    // In the removal dialog "Cancel" comes first, so the second button is the one that removes.
    // This is the reverse of the add dialog.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    page->removeCollection(nullptr);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("Remove Tag"));
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText,
              QStringLiteral("Are you sure you wish to remove this collection tag?"));
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.buttonTitles(), (QStringList{"Cancel", "Remove"}));
    EXPECT_FALSE(libraryOf(personal).findTagWithUUID(work->uuid()));
    // With "Work" gone no collection is left, so both children disappear at once.
    EXPECT_TRUE(childKeys(group).isEmpty());
    EXPECT_EQ(libraryOf(personal).count(), assets);
    EXPECT_TRUE(libraryOf(personal).assetWithUUID(first->uuid()));
}

TEST_F(GallerySourceList, RemovingACollectionAsksFirstAndIgnoresATagGoneMeanwhile)
{
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    openPage();
    const QString key = collectionKey(QStringLiteral("Personal"), work);
    select(key);
    // The first button is "Cancel" in this dialog, so the tag has to survive.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    page->removeCollection(nullptr);
    EXPECT_TRUE(libraryOf(personal).findTagWithUUID(work->uuid())) << "Cancel keeps it";

    // Gone while the row still shows: nothing to ask.
    libraryOf(personal).removeTagRemoveTagAssociations(work, true);
    AlertResponder::shared().reset();
    // The selected row still refers to the tag, but the library no longer has it. The page has to
    // ask the library before it asks the user, and no answer is queued because no dialog may
    // appear.
    page->removeCollection(nullptr);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

// Deletion through the outline takes the nodes as an argument and has its own dialog, with other
// wording than the menu's "Remove Tag".
TEST_F(GallerySourceList, DeleteKeyRemovesAPersonalCollectionAfterConfirmation)
{
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    const auto baking = bakingTag();
    const auto plan = addTemplate(personal, QStringLiteral("Plan"));
    libraryOf(personal).associateAssetWithTag(plan, work);
    openPage();
    controls::HVOutlineView* outline = page->galleryGroupOutlineView();
    const QString key = collectionKey(QStringLiteral("Personal"), work);

    // Elsewhere the key does nothing.
    for (const QString& other : {collectionKey(QStringLiteral("Bundled"), baking),
                                 QStringLiteral("[Personal] <templates>"),
                                 QStringLiteral("[Personal] <templates> {untagged}")}) {
        SCOPED_TRACE(other.toStdString());
        // The row is both selected and passed as the item, so neither way of naming it leads to a
        // dialog.
        select(other);
        page->outlineViewRemoveItems(outline, {node(other)});
        EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    }

    select(key);
    // First round, answered with "Cancel": the alert has to appear but the tag has to stay.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    page->outlineViewRemoveItems(outline, {node(key)});
    // Exactly one alert in total, which also confirms that the three rows tried above raised none.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest asked = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Tag"));
    EXPECT_EQ(asked.informativeText,
              QStringLiteral("Are you sure you want to delete the 'Work' tag? You cannot undo this operation."));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Cancel", "Delete"}));
    // "Cancel" is the first button, and the request names it as the cancelling answer, so
    // dismissing the dialog does not delete.
    EXPECT_EQ(asked.cancelCode(), platform::AlertFirstButtonReturn);
    EXPECT_TRUE(libraryOf(personal).findTagWithUUID(work->uuid()));

    // Second round on the same row, this time with "Delete".
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    page->outlineViewRemoveItems(outline, {node(key)});
    EXPECT_FALSE(libraryOf(personal).findTagWithUUID(work->uuid()));
    // The association goes along with the tag, while the template itself, checked next, stays in
    // the library.
    EXPECT_FALSE(libraryOf(personal).isAssetAssociatedWithTag(plan, work));
    EXPECT_TRUE(libraryOf(personal).assetWithUUID(plan->uuid()));
    // The tree has been rebuilt by now, so the old key no longer finds a node.
    EXPECT_FALSE(node(key));
}

TEST_F(GallerySourceList, RenamingAPersonalCollectionKeepsItsRow)
{
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    openPage();
    controls::HVOutlineView* outline = page->galleryGroupOutlineView();
    const QString key = collectionKey(QStringLiteral("Personal"), work);
    // The cell is taken from the outline at its real row, not made separately, because
    // takeTagTitleFrom receives only the field and has to work out from it which tag is meant.
    auto* cell = qobject_cast<controls::HVTableCellView*>(outline->viewAtColumnRowMakeIfNecessary(0, rowOf(key), true));
    ASSERT_TRUE(cell && cell->textField());
    QLineEdit* field = cell->textField();

    // The surrounding blanks are cut off before the name is stored.
    field->setText(QStringLiteral("  Office  "));
    page->takeTagTitleFrom(field);
    EXPECT_EQ(work->name(), QStringLiteral("Office"));
    EXPECT_TRUE(node(key)) << "the key holds the identifier, not the name";

    // A blank name puts the current one back.
    field->setText(QStringLiteral("   "));
    page->takeTagTitleFrom(field);
    // Only blanks means an empty name once trimmed; the tag keeps "Office" and the field is set
    // back to it, so row and library agree.
    EXPECT_EQ(work->name(), QStringLiteral("Office"));
    EXPECT_EQ(field->text(), QStringLiteral("Office"));

    // A master collection's row takes typing but keeps its tag's name.
    const auto team = addCollectionTag(window, QStringLiteral("Team"));
    // The tag was added after the page had opened, so its row exists only after this reload. The
    // first cell and field are not used any more from here on.
    page->reloadSourceList();
    const QString masterKey = collectionKey(QStringLiteral("Masters"), team);
    auto* masterCell =
        qobject_cast<controls::HVTableCellView*>(outline->viewAtColumnRowMakeIfNecessary(0, rowOf(masterKey), true));
    ASSERT_TRUE(masterCell && masterCell->textField());
    EXPECT_FALSE(masterCell->textField()->isReadOnly());
    masterCell->textField()->setText(QStringLiteral("Crew"));
    page->takeTagTitleFrom(masterCell->textField());
    // The field accepts typing, so the name is held back only when the edit is taken: "Crew" is
    // dropped and both tag and field read "Team".
    EXPECT_EQ(team->name(), QStringLiteral("Team"));
    EXPECT_EQ(masterCell->textField()->text(), QStringLiteral("Team"));
}

// Compares menu titles row by row. Whether an item is enabled is a separate question, which the
// next test covers.
TEST_F(GallerySourceList, ContextMenuOffersTheCollectionCommandsWhereTheyApply)
{
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    const auto baking = bakingTag();
    const auto weekly = addMaster(QStringLiteral("Weekly"));
    const auto masterTag = addCollectionTag(window, QStringLiteral("Team"));
    // Both the master and the personal collection hold a template, so neither row in the table is
    // an empty collection.
    libraryOf(window).associateAssetWithTag(weekly, masterTag);
    const auto plan = addTemplate(personal, QStringLiteral("Plan"));
    libraryOf(personal).associateAssetWithTag(plan, work);

    openPage();
    const QStringList all{"Add Tag", "Remove Tag", "Send All to Friend", "Send All to Quenfar"};
    struct MenuCase {
        QString key;
        QStringList titles;
    };
    // A templates group that can be changed, or its "Untagged" row, offers only adding. A
    // collection in such a library offers all four commands. Styles, bundled rows and repository
    // headers offer nothing.
    for (const MenuCase& row : {MenuCase{QStringLiteral("[Personal] <templates>"), {"Add Tag"}},
                                MenuCase{QStringLiteral("[Personal] <templates> {untagged}"), {"Add Tag"}},
                                MenuCase{collectionKey(QStringLiteral("Personal"), work), all},
                                MenuCase{collectionKey(QStringLiteral("Masters"), masterTag), all},
                                MenuCase{QStringLiteral("[Personal] <styles>"), {}},
                                MenuCase{QStringLiteral("[Bundled] <templates>"), {}},
                                MenuCase{collectionKey(QStringLiteral("Bundled"), baking), {}},
                                MenuCase{QStringLiteral("Personal"), {}}}) {
        SCOPED_TRACE(row.key.toStdString());
        EXPECT_EQ(menuTitles(row.key), row.titles);
    }

    // Master stencils: no menu at all.
    openPage(false, 3, 3);
    EXPECT_TRUE(menuTitles(QStringLiteral("[Masters] <templates>")).isEmpty());
    // With these options only the masters lose their menu; the personal group of the same page
    // keeps its command.
    EXPECT_EQ(menuTitles(QStringLiteral("[Personal] <templates>")), QStringList{"Add Tag"});
}

TEST_F(GallerySourceList, MenuItemsRunOnlyWhereTheyCan)
{
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    // A collection without templates: the row exists and can be removed, but there is nothing to
    // send.
    const auto empty = addCollectionTag(personal, QStringLiteral("Empty"));
    const auto plan = addTemplate(personal, QStringLiteral("Plan"));
    libraryOf(personal).associateAssetWithTag(plan, work);
    openPage();
    struct ValidationCase {
        QString key;
        const char* action;
        bool enabled;
    };
    const QString workKey = collectionKey(QStringLiteral("Personal"), work);
    const QString emptyKey = collectionKey(QStringLiteral("Personal"), empty);
    // Each command has its own condition: adding needs a library that takes collections, removing
    // needs a collection to be selected, and sending needs a collection that holds at least one
    // template.
    for (const ValidationCase& row :
         {ValidationCase{workKey, "addCollection:", true}, ValidationCase{workKey, "removeCollection:", true},
          ValidationCase{workKey, "sendAllTemplatesToFriend:", true},
          ValidationCase{emptyKey, "sendAllTemplatesToQuenfar:", false},
          ValidationCase{QStringLiteral("[Personal] <templates>"), "removeCollection:", false},
          ValidationCase{QStringLiteral("[Bundled] <templates>"), "addCollection:", false},
          ValidationCase{QStringLiteral("[Masters] <templates>"), "addCollection:", true}}) {
        SCOPED_TRACE(row.key.toStdString() + " " + row.action);
        // Validation reads the current selection, so the row has to be selected before the item is
        // checked.
        select(row.key);
        // The title is arbitrary, since the page is expected to go by the action name.
        platform::MenuItem item(QStringLiteral("x"), QString::fromLatin1(row.action), QString());
        EXPECT_EQ(page->validateSourceListMenuItem(&item), row.enabled);
    }

    // The menu's items keep these rules when the menu validates itself.
    for (const auto& [key, enabled] : {std::pair{workKey, true}, std::pair{emptyKey, false}}) {
        SCOPED_TRACE(key.toStdString());
        controls::HVOutlineView* outline = page->galleryGroupOutlineView();
        select(key);
        QMenu* menu = page->outlineViewContextMenuForClickedRow(outline, rowOf(key));
        ASSERT_TRUE(menu);
        // Makes the menu validate its items itself, instead of calling the page's validation
        // method directly as above.
        platform::updateMenu(menu);
        for (QAction* action : menu->actions()) {
            const auto* item = qobject_cast<platform::MenuItem*>(action);
            ASSERT_TRUE(item);
            // The shared prefix catches both send actions without naming them one by one.
            const bool sends = item->action().startsWith(QLatin1String("sendAll"));
            EXPECT_EQ(item->isEnabled(), sends ? enabled : true) << item->title().toStdString();
        }
    }
}

TEST_F(GallerySourceList, CountersShowHowManyItemsEachGroupHolds)
{
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    // Three templates without a tag; the fourth, added below, is the only one in "Work".
    for (const char* title : {"One", "Two", "Three"})
        addTemplate(personal, QString::fromLatin1(title));
    libraryOf(personal).associateAssetWithTag(addTemplate(personal, QStringLiteral("Four")), work);
    addMaster(QStringLiteral("Weekly"));
    openPage();
    // "First" came with each package.
    struct CountCase {
        QString key;
        quint64 count;
    };
    // The personal group holds "First", "One", "Two", "Three" and "Four", which makes 5; without
    // the tagged "Four", 4 are untagged. In the bundled group 3 in all less 2 untagged leaves one
    // in a collection. A repository row counts 0 even though its groups hold items.
    for (const CountCase& row : {CountCase{QStringLiteral("[Personal] <templates>"), 5},
                                 CountCase{QStringLiteral("[Personal] <templates> {untagged}"), 4},
                                 CountCase{collectionKey(QStringLiteral("Personal"), work), 1},
                                 CountCase{QStringLiteral("[Masters] <templates>"), 1},
                                 CountCase{QStringLiteral("[Bundled] <templates>"), 3},
                                 CountCase{QStringLiteral("[Bundled] <templates> {untagged}"), 2},
                                 CountCase{QStringLiteral("Personal"), 0}}) {
        SCOPED_TRACE(row.key.toStdString());
        EXPECT_EQ(page->counterForItem(node(row.key)), row.count);
    }
    // A missing node counts as empty, so the caller need not check for null first.
    EXPECT_EQ(page->counterForItem(nullptr), 0u);

    // A group without items shows no counter.
    const auto empty = addCollectionTag(personal, QStringLiteral("Empty"));
    // "Empty" was created after the page opened and has no node until the tree is rebuilt.
    page->reloadSourceList();
    controls::HVOutlineView* outline = page->galleryGroupOutlineView();
    for (const CountCase& row : {CountCase{collectionKey(QStringLiteral("Personal"), empty), 0},
                                 CountCase{collectionKey(QStringLiteral("Personal"), work), 1}}) {
        SCOPED_TRACE(row.key.toStdString());
        auto* cell = qobject_cast<controls::HVTableCellView*>(
            page->outlineViewViewForTableColumnItem(outline, nullptr, node(row.key)));
        ASSERT_TRUE(cell && cell->counterTextField());
        // isHidden tells whether the label itself was hidden. The cell is never shown on screen,
        // so isVisible would be false for both rows and could not tell them apart.
        EXPECT_EQ(cell->counterTextField()->isHidden(), row.count == 0);
        // The text matters only where the counter shows; for 0 the hidden state is all that is
        // required.
        if (row.count)
            EXPECT_EQ(cell->counterTextField()->text(), QString::number(row.count));
        delete cell;
    }
}

TEST_F(GallerySourceList, SearchFoldsCaseAndAccentsAndFindsTemplatesByCollection)
{
    const auto baking = addCollectionTag(personal, QStringLiteral("Baking"));
    addTemplate(personal, QStringLiteral("Éclair"));
    libraryOf(personal).associateAssetWithTag(addTemplate(personal, QStringLiteral("Bread")), baking);
    addTemplate(personal, QStringLiteral("Weekly Plan"));
    openPage();
    select(QStringLiteral("[Personal] <templates>"));
    // "First" plus the three added here. On failure the message lists the titles that were found.
    ASSERT_EQ(page->galleryAllDataItems().size(), 4) << shownTitles().join(u'|').toStdString();

    struct SearchCase {
        const char* text;
        QStringList titles;
    };
    // Taken while the search field is still empty, so it holds the unfiltered titles that blank
    // searches have to bring back.
    const QStringList all = shownTitles();
    // "e" finds "Éclair" through its folded accent and leaves out only "First"; "ECL" folds case
    // as well. No title contains "baking", so "Bread" can only be found by its collection. Text
    // made of blanks counts as no search.
    for (const SearchCase& row : {SearchCase{"e", {"Éclair", "Bread", "Weekly Plan"}},
                                  SearchCase{"ECL", {"Éclair"}},
                                  SearchCase{"baking", {"Bread"}},
                                  SearchCase{"  \n ", all},
                                  SearchCase{"", all},
                                  SearchCase{"zzz", {}}}) {
        SCOPED_TRACE(row.text);
        // Setting the text is enough to filter; no return key or separate call is needed before
        // the titles are read.
        page->gallerySearchField()->setText(QString::fromUtf8(row.text));
        QStringList shown = shownTitles();
        QStringList wanted = row.titles;
        // Both lists are sorted because the test is about which titles remain, not about their
        // order.
        shown.sort();
        wanted.sort();
        EXPECT_EQ(shown, wanted);
    }
}

TEST_F(GallerySourceList, AHostsPopoverStaysOpenWhileADialogRunsAndBehavesAsBeforeAfterwards)
{
    controls::Popover popover;
    // Chosen because it differs from the behaviour expected during the dialogs, so both the switch
    // and the return to it can be seen.
    popover.setBehavior(controls::Popover::Behavior::Transient);
    // The page reaches the popover through its host, so this has to be set before a dialog is
    // opened.
    host.hostPopover = &popover;
    const auto work = addCollectionTag(personal, QStringLiteral("Work"));
    openPage();
    controls::HVOutlineView* outline = page->galleryGroupOutlineView();
    const QString key = collectionKey(QStringLiteral("Personal"), work);
    select(key);

    // Each of the three dialogs: the presenter notes the popover's behaviour
    // as the alert shows, then answers as the test queued.
    struct NotingPresenter : platform::PanelPresenter {
        platform::AlertAnswer presentAlert(const platform::AlertRequest& request) override
        {
            // Read before the request is passed on, while the dialog counts as open; by the time
            // the page's call has returned, the old behaviour is back.
            during.append(popover->behavior());
            return AlertResponder::shared().presentAlert(request);
        }
        void presentAlertSheet(const platform::AlertRequest& request, QWidget* window,
                               std::function<void(const platform::AlertAnswer&)> completion) override
        {
            AlertResponder::shared().presentAlertSheet(request, window, std::move(completion));
        }
        platform::PanelAnswer presentOpenPanel(const platform::PanelRequest& request) override
        {
            return AlertResponder::shared().presentOpenPanel(request);
        }
        platform::PanelAnswer presentSavePanel(const platform::PanelRequest& request) override
        {
            return AlertResponder::shared().presentSavePanel(request);
        }
        void presentPanelSheet(const platform::PanelRequest& request, QWidget* window,
                               std::function<void(const platform::PanelAnswer&)> completion) override
        {
            AlertResponder::shared().presentPanelSheet(request, window, std::move(completion));
        }
        int presentPrintPanel(const platform::PrintPanelRequest& request) override
        {
            return AlertResponder::shared().presentPrintPanel(request);
        }
        controls::Popover* popover = nullptr;
        QList<controls::Popover::Behavior> during;
    } presenter;
    // Has to be set before the presenter is installed, since presentAlert reads through this
    // pointer without checking it.
    presenter.popover = &popover;
    platform::PanelPresenter::setCurrent(&presenter);
    // Every dialog is cancelled, but "Cancel" is the second button when adding and the first one
    // when removing or deleting.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    page->addCollection(nullptr);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    page->removeCollection(nullptr);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    page->outlineViewRemoveItems(outline, {node(key)});
    // Hands presenting back to the shared responder while the local presenter still exists, and
    // ahead of the fatal check below, which could leave the test early.
    AlertResponder::shared().install();
    const QList<controls::Popover::Behavior> during = presenter.during;
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 3);
    // One entry for each dialog: adding, removing from the menu, and deleting from the outline all
    // keep the popover open in the same way.
    EXPECT_EQ(during, QList<controls::Popover::Behavior>(3, controls::Popover::Behavior::ApplicationDefined));
    EXPECT_EQ(popover.behavior(), controls::Popover::Behavior::Transient);
    EXPECT_TRUE(libraryOf(personal).findTagWithUUID(work->uuid())) << "cancelled every time";
    // The host belongs to the fixture and outlives this function, whereas the popover is local, so
    // the pointer must not be left behind.
    host.hostPopover = nullptr;
}
