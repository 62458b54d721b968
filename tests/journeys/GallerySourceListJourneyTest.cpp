// A user keeps personal collections from the gallery's source list in the
// Add popover: picks groups, reads their counters, searches, puts an
// untagged template into a collection, renames the collection and deletes
// it with the Delete key.
#include "GalleryJourneyFixture.h"

#include "controls/Popover.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableCellView.h"
#include "platform/Pasteboard.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>

namespace tavlo::journeys {
namespace {

const QString kCollection = QStringLiteral("Work");

// Drives one personal repository through the whole life of a collection, with the static helpers
// finding its rows in the source list. Rows are first found by title and after that by key,
// because the test renames the collection halfway.
class GallerySourceListJourneyTest : public GalleryJourney {
protected:
    // Personal templates: two in the collection, "Zettel" and the package's
    // "Ideas" in none.
    static bool makePersonalTemplates()
    {
        // The callback fills the package with three templates beside its own "Ideas". That gives
        // the counts used below: 4 templates in all, 2 in the collection and 2 untagged.
        return makeProjectPackage(personalTemplatesPath(), [](tavlocore::TXProject& project) {
            auto library = project.assetLibrary();
            // The tag has to exist before the loop, which ties drawings to it as they are created.
            auto tag = library->addTagWithNameWithCustomKeyValue(kCollection, tavlocore::kTXAssetTagCollectionKey, true);
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Weekly Review", "Meeting Notes", "Zettel"}) {
                auto drawing = organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
                // "Zettel" is skipped so that "Untagged" holds a template that can later be
                // dragged into the collection.
                if (QLatin1String(title) != QLatin1String("Zettel"))
                    library->associateAssetWithTag(library->assetWithUUID(drawing->assetUUID()), tag);
                organizer->closeDrawing(drawing);
            }
        });
    }


    static project::GallerySourceNode* personalNode(project::GalleryController* page, const QString& title)
    {
        // The title alone is not enough: the key test keeps the match among the template rows of
        // the personal repository. The title is captured by value, so the predicate holds its own
        // copy.
        return nodeWhere(page, repositories().personalPath(), [title](const project::GallerySourceNode& node) {
            return node.key().contains(QStringLiteral("<templates>")) && node.title == title;
        });
    }

    static controls::HVTableCellView* cellOf(project::GalleryController* page, project::GallerySourceNode* node)
    {
        // A node without a row, or a cell of another class, gives null, so callers assert the
        // result before they use it.
        const int row = rowOfNode(page, node);
        return row < 0 ? nullptr
                       : qobject_cast<controls::HVTableCellView*>(
                             page->galleryGroupOutlineView()->viewAtColumnRowMakeIfNecessary(0, row, true));
    }
};

TEST_F(GallerySourceListJourneyTest, KeepPersonalCollectionsFromTheSourceList)
{
    ASSERT_TRUE(makePersonalTemplates());
    launch();
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    controller->window()->resize(1400, 900);
    settle();

    project::GalleryController* page = openGallery(controller);
    ASSERT_TRUE(page);
    controls::HVOutlineView* outline = page->galleryGroupOutlineView();
    ASSERT_TRUE(outline && outline->isVisible());

    // The personal templates, "Untagged" and the collection, each counted.
    project::GallerySourceNode* templates = personalNode(page, QStringLiteral("Templates"));
    project::GallerySourceNode* untagged = personalNode(page, QStringLiteral("Untagged"));
    project::GallerySourceNode* work = personalNode(page, kCollection);
    ASSERT_TRUE(templates && untagged && work);
    // The keys carry the rows through the rest of the test. After a change the node is looked up
    // again by key, so no step relies on the source list keeping the same node objects.
    const QString templatesKey = templates->key();
    const QString untaggedKey = untagged->key();
    const QString workKey = work->key();
    controls::HVTableCellView* workCell = cellOf(page, work);
    ASSERT_TRUE(workCell && workCell->counterTextField());
    // "Weekly Review" and "Meeting Notes" were given the tag, hence 2.
    EXPECT_EQ(workCell->counterTextField()->text(), QStringLiteral("2"));
    EXPECT_FALSE(workCell->textField()->isReadOnly()) << "a personal collection's name can be edited";

    clickRow(page, templates);
    EXPECT_EQ(page->selectedKeyInSourceList(), templatesKey);
    EXPECT_EQ(shownTitles(page).size(), 4);
    clickRow(page, page->outlineViewItemForPersistentObject(untaggedKey));
    EXPECT_EQ(page->selectedKeyInSourceList(), untaggedKey);
    // Sorted before comparing, so the check is about which templates are shown and not about the
    // grid's order.
    QStringList loose = shownTitles(page);
    loose.sort();
    EXPECT_EQ(loose, (QStringList{"Ideas", "Zettel"}));

    // A search without capitals narrows the group; clearing it shows all.
    controls::HVSearchField* search = page->gallerySearchField();
    QTest::mouseClick(search, Qt::LeftButton);
    // The search runs inside "Untagged": of "Ideas" and "Zettel" only the second contains "zet"
    // once case is ignored.
    QTest::keyClicks(search, QStringLiteral("zet"));
    settle();
    ASSERT_EQ(shownTitles(page), QStringList{"Zettel"});
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(shownTitles(page).size(), 2);

    // "Zettel" dragged from the grid onto the collection moves it there.
    // The window system's drag session stands outside the program: the
    // outline gets the drop as the grid wrote it.
    const int zettel = indexOfTitle(page, QStringLiteral("Zettel"));
    // The index counts the items now shown in "Untagged". It goes into the index path below, so -1
    // for a missing title must stop the test here.
    ASSERT_GE(zettel, 0);
    std::unique_ptr<QMimeData> dragged(
        page->collectionViewPasteboardWriterForItemAtIndexPath(page->galleryCollectionView(), {0, zettel}));
    ASSERT_TRUE(dragged) << "the grid writes no drag for the item";
    // Ownership of the drag data moves from the pointer to the vector and on to the pasteboard, so
    // "dragged" is null from here on. The dragging info holds only the pasteboard's address, which
    // is why the pasteboard is a local that outlives both drop calls.
    std::vector<std::unique_ptr<QMimeData>> items;
    items.push_back(std::move(dragged));
    platform::DraggedItemsMimeData pasteboard(std::move(items));
    controls::DraggingInfo info;
    info.draggingPasteboard = &pasteboard;
    info.draggingSource = page->galleryCollectionView();
    // The source offers copy and move alike, so the MoveAction expected below is the outline's own
    // choice.
    info.draggingSourceOperationMask = Qt::CopyAction | Qt::MoveAction;
    project::GallerySourceNode* target = page->outlineViewItemForPersistentObject(workKey);
    // Validating and accepting get the same item and the same child index, as in a real drop,
    // where the accepted target is the one just validated.
    EXPECT_EQ(page->outlineViewValidateDropProposedItemProposedChildIndex(outline, info, target, -1), Qt::MoveAction);
    ASSERT_TRUE(page->outlineViewAcceptDropItemChildIndex(outline, info, target, -1));
    settle();
    EXPECT_EQ(page->selectedKeyInSourceList(), untaggedKey) << "the group stays selected";
    // With a tag of its own "Zettel" no longer counts as untagged, which leaves one of the two
    // earlier titles.
    EXPECT_EQ(shownTitles(page), QStringList{"Ideas"});
    clickRow(page, page->outlineViewItemForPersistentObject(workKey));
    QStringList inWork = shownTitles(page);
    inWork.sort();
    EXPECT_EQ(inWork, (QStringList{"Meeting Notes", "Weekly Review", "Zettel"}));

    // Renaming the collection in its row keeps the row and its selection.
    workCell = cellOf(page, page->outlineViewItemForPersistentObject(workKey));
    // The cell is fetched anew after the drop and the change of selection instead of trusting the
    // pointer taken at the start.
    ASSERT_TRUE(workCell && workCell->textField());
    QLineEdit* name = workCell->textField();
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Office"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    // The lookup uses the key from before the rename. It must still find the row, so a
    // collection's key may not depend on its name.
    work = page->outlineViewItemForPersistentObject(workKey);
    ASSERT_TRUE(work && work->tag);
    EXPECT_EQ(work->tag->name(), QStringLiteral("Office"));
    EXPECT_EQ(page->selectedKeyInSourceList(), workKey);

    // The Delete key on it asks, then takes the collection and "Untagged" away.
    test::AlertResponder::shared().queueAlertAnswer(1001);
    // The answer is queued before the key press so that the question finds it waiting. The outline
    // needs the focus first, because the last typing went into the name field.
    outline->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(outline, Qt::Key_Delete);
    settle();
    // The count is asserted before first() is called, which needs a list that is not empty.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1) << "no question before deleting";
    EXPECT_EQ(test::AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("Delete Tag"));
    EXPECT_FALSE(page->outlineViewItemForPersistentObject(workKey));
    // "Work", by now "Office", was the only collection. Without any collection there is nothing to
    // be untagged from, so that row goes too, while the templates row stays.
    EXPECT_FALSE(page->outlineViewItemForPersistentObject(untaggedKey));
    EXPECT_TRUE(page->outlineViewItemForPersistentObject(templatesKey));
    EXPECT_TRUE(controller->addOrganizerItemPopover()->isShown()) << "the alert leaves the popover open";

    // The templates group's menu now offers only a new collection.
    const int row = rowOfNode(page, page->outlineViewItemForPersistentObject(templatesKey));
    // rectOfRow() below needs a real row, so a node that is not in the list ends the test here.
    ASSERT_GE(row, 0);
    QMenu* menu = rightClickAt(outline->viewport(), outline->rectOfRow(row).center());
    ASSERT_TRUE(menu) << "the source list shows no menu";
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << action->text();
    // The whole list is compared, so an extra command fails the test, and so does a separator,
    // which would add an empty title.
    EXPECT_EQ(titles, QStringList{"Add Tag"});
    menu->hide();
    settle();
    controller->addOrganizerItemPopover()->close();
    settle();
}

} // namespace
} // namespace tavlo::journeys
