// The Add toolbar item's popover: its rows in each mode of the window, and
// choosing them with the keys.
#include "project/AddOrganizerItemPopoverController.h"

#include "ProjectWindowTestSupport.h"
#include "../support/AlertResponder.h"
#include "controls/Popover.h"
#include "organizer/OrganizerController.h"
#include "platform/ActionDispatch.h"
#include "project/GalleryController.h"
#include "project/GallerySourceNode.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using tavlo::test::AlertResponder;
using window_test::ProjectWindowFixture;
using window_test::RecordingController;

namespace {

// Each test gets one open document and its window, and reaches the popover through the window's
// controller, so the helpers work only after SetUp. The base fixture's `documents` takes the
// template libraries and repositories that the rows and the gallery draw on.
class AddOrganizerItemPopover : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // The responder is shared by the whole test program. Resetting it here and in TearDown
        // keeps alerts of one test out of the next, which may check that there were none.
        AlertResponder::shared().reset();
        document = openDocument();
        controller = openWindow(document);
        QWidget* window = controller->window();
        // The popover closes when another window becomes active, so this window is made the active
        // one and the pending events are run before a test opens it.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, possibly with the popover still showing, so it is
        // closed here. The pointer is tested because a test may end before there is a popover.
        if (controls::Popover* popover = controller->addOrganizerItemPopover())
            popover->close();
        // The libraries are taken out of `documents` before their projects close, so that it never
        // points at the library of a closed project.
        documents.personalTemplates = nullptr;
        documents.bundledTemplates = nullptr;
        for (const auto& project : templateProjects)
            project->close();
        AlertResponder::shared().reset();
    }

    project::AddOrganizerItemPopoverController& popover() { return *controller->addOrganizerItemPopoverController(); }
    bool isShown() { return controller->addOrganizerItemPopover()->isShown(); }
    organizer::OrganizerController& organizer() { return *controller->organizer(); }
    tavlocore::TXOrganizerItemManager& manager() { return *document->organizerItemManager(); }

    // Opens the popover, closing it first when it shows.
    void open()
    {
        // showAddOrganizerItemPopover toggles. The first call closes a showing popover and the
        // second opens it again, which is how a test gets rows that match the present mode,
        // defaults and masters.
        if (isShown())
            controller->showAddOrganizerItemPopover();
        controller->showAddOrganizerItemPopover();
        QApplication::processEvents();
    }

    QStringList titles()
    {
        // The titles keep the order of selectorItems(). selectRow uses a position in this list as
        // a row of the table, so the two must stay in step.
        QStringList titles;
        for (const project::SelectorItem& item : popover().selectorItems())
            titles << item.title;
        return titles;
    }

    void addMaster(const QString& title)
    {
        // Only the asset in the masters section is wanted. The drawing that comes back from
        // creating it is closed at once, so it does not stay in use.
        auto drawing = manager().createDrawingWithTitleParentAtIndex(title, manager().masterIdeaspacesRootAsset(), -1);
        manager().closeDrawing(drawing);
    }

    // A template project of idea spaces, those named in `journal` carrying
    // the library's "Journal" collection tag (none: the library has no such tag).
    std::shared_ptr<tavlocore::TXAssetLibrary> templates(const QString& name, const QStringList& titles,
                                                          const QStringList& journal)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(path(name), QString(), &error);
        // ASSERT needs a function returning void, so the failure is recorded with EXPECT and the
        // function returns by hand before the project is used.
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        if (!project)
            return nullptr;
        // The caller gets only the library. Keeping the project here holds it alive for the rest
        // of the test and lets TearDown close it.
        templateProjects.push_back(project);
        auto library = project->assetLibrary();
        auto tag = journal.isEmpty() ? nullptr
                                     : library->addTagWithNameWithCustomKeyValue(
                                           QStringLiteral("Journal"), tavlocore::kTXAssetTagCollectionKey, true);
        for (const QString& title : titles) {
            auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
            // The tag goes on the library's asset, found through the drawing's UUID, and not on
            // the drawing. With an empty `journal` the tag is null and nothing is associated.
            if (tag && journal.contains(title))
                library->associateAssetWithTag(library->assetWithUUID(drawing->assetUUID()), tag);
            project->organizerItemManager()->closeDrawing(drawing);
        }
        return library;
    }

    // The repositories in this test's folder, the built-in one's idea-space
    // templates open as a document, as the application opens them.
    void openBundledTemplates(const QStringList& titles)
    {
        // The repositories are replaced first because the location below is asked of them; in the
        // other order it would lie outside the test's folder.
        documents.repositories = tavlocore::TXRepositoryManager(path(QStringLiteral("Bundled")),
                                                                path(QStringLiteral("Personal")));
        const QString location =
            documents.repositories.ideaSpaceTemplatesPathForRepository(documents.repositories.bundledPath());
        // Only the parent folder is made here. The last part of the path is left to the project
        // that is opened there next.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(location).absolutePath()));
        {
            // The templates are written through a project of their own, then saved and closed
            // before the same location is opened as a document. Without the save the document
            // would not find the new idea spaces.
            tavlocore::TXError error;
            auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
            ASSERT_TRUE(project) << error.localizedDescription.toStdString();
            for (const QString& title : titles)
                project->organizerItemManager()->closeDrawing(
                    project->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1));
            ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
            project->close();
        }
        // This local hides the fixture's `document`, which stays the document under test. The new
        // one only supplies templates to the gallery.
        auto* document = new project::ProjectDocument;
        platform::Error error;
        ASSERT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                          &error))
            << error.localizedDescription.toStdString();
        documents.addDocument(document);
    }

    // The built-in repository's templates group, chosen in the page's source list.
    static void showBundledTemplates(project::GalleryController* page, const tavlocore::TXRepositoryManager& repositories)
    {
        const QString key =
            QStringLiteral("[%1] <templates>").arg(repositories.titleForRepository(repositories.bundledPath()));
        project::GallerySourceNode* node = page->outlineViewItemForPersistentObject(key);
        ASSERT_TRUE(node) << "no group " << key.toStdString();
        page->selectSourceNode(node);
        QApplication::processEvents();
        // The selection is read back after the events have run, so a group that did not take it is
        // reported here and not as a puzzling difference in the grid's titles.
        ASSERT_EQ(page->selectedKeyInSourceList(), key);
    }

    static QStringList shownTitles(const project::GalleryController* page)
    {
        QStringList shown;
        for (const auto& item : page->galleryDataItems())
            shown << item->title;
        return shown;
    }

    // The row with the title selected as the arrows select it.
    void selectRow(const QString& title)
    {
        // indexOf compares exactly, takes the first of equal titles and gives -1 for a missing
        // one. The ASSERT stops there, since setting row -1 would select nothing and the next key
        // would seem to be ignored.
        const int row = titles().indexOf(title);
        ASSERT_GE(row, 0) << title.toStdString();
        popover().selectorTableView()->setCurrentRow(row);
    }

    // Organizer items of every kind, in any section.
    int itemCount()
    {
        int count = 0;
        // Counting the library's assets, and not the outline's rows, finds an item wherever it was
        // added. The total includes masters and whatever the document began with, so the tests
        // compare only a count before with a count after.
        for (const auto& asset : document->assetLibrary()->assets())
            count += asset->isTypeOfOrganizerContentItem() ? 1 : 0;
        return count;
    }

    project::ProjectDocument* document = nullptr;
    RecordingController* controller = nullptr;
    std::vector<std::shared_ptr<tavlocore::TXProject>> templateProjects;
};

} // namespace

// One window is taken through ordinary, journal and masters mode in turn, and each stage builds on
// the one before: the master added at the start is a row in all three, in the journal only because
// it is tagged on the way.
TEST_F(AddOrganizerItemPopover, RowsFollowTheWindowsMode)
{
    addMaster(QStringLiteral("Weekly"));
    // Ordinary: the current style is offered with nothing selected; no default yet.
    organizer().organizerOutlineView()->deselectAll(nullptr);
    open();
    ASSERT_TRUE(isShown());
    EXPECT_EQ(popover().mode(), project::AddOrganizerItemPopoverController::Mode::Ordinary);
    EXPECT_EQ(popover().title(), QStringLiteral("Add Organizer Item"));
    EXPECT_EQ(titles(), (QStringList{"Idea Space With Current Style", "Idea Space Gallery", "Blank Idea Space",
                                     "Rich Text Document", "Folder", "Weekly"}));
    // The positions are those of the list just compared: 1 is the gallery and 5 the master, the
    // first row after the five fixed ones.
    EXPECT_TRUE(popover().selectorItems().at(1).isDrillDown);
    EXPECT_EQ(popover().selectorItems().at(5).action, QStringLiteral("addIdeaSpaceWithIdeaSpaceTemplateAsset"));
    ASSERT_TRUE(popover().selectorItems().at(5).data);
    EXPECT_EQ(popover().selectorItems().at(5).data->title(), QStringLiteral("Weekly"));

    // A default style of the root heads the list with its own title; a template another.
    struct DefaultCase {
        bool isTemplate;
        const char* title;
    };
    // Both passes set the same UUID and differ only in the template flag. The flag alone changes
    // the row's title, while its action stays the same.
    for (const DefaultCase& row : {DefaultCase{false, "Idea Space With Default Style"},
                                   DefaultCase{true, "Idea Space With Default Template"}}) {
        SCOPED_TRACE(row.title);
        manager().setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(
            QStringLiteral("0F6A1D0C-1111-4222-8333-444455556666"), manager().rootAsset(), row.isTemplate, false);
        open();
        ASSERT_FALSE(titles().isEmpty());
        EXPECT_EQ(titles().first(), QString::fromLatin1(row.title));
        EXPECT_EQ(popover().selectorItems().first().action, QStringLiteral("addIdeaSpaceWithDefaultStyle"));
    }
    manager().setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(QString(), manager().rootAsset(),
                                                                                        false, false);

    // Journal: templates tagged "Journal" of the project's masters, then the
    // personal, then the built-in library, each by title ignoring case; a
    // library without the tag gives none.
    {
        // Weekly is the only master so far, so first() is that one. Without the tag it would be
        // left out of the journal's rows.
        auto master = manager().organizerAssetsUnderParentAsset(manager().masterIdeaspacesRootAsset()).first();
        auto tag = document->assetLibrary()->addTagWithNameWithCustomKeyValue(
            QStringLiteral("Journal"), tavlocore::kTXAssetTagCollectionKey, true);
        document->assetLibrary()->associateAssetWithTag(master, tag);
    }
    documents.personalTemplates = templates(QStringLiteral("Personal.tavlo"),
                                            {"beta", "Untagged", "Alpha", "Beta"}, {"beta", "Alpha", "Beta"});
    documents.bundledTemplates = templates(QStringLiteral("Bundled.tavlo"), {"Diary"}, {});
    // The mode is changed by sending the organizer its action, as a menu would. The ASSERT after
    // it matters because every check below assumes that the journal is active.
    ASSERT_TRUE(platform::sendAction(QStringLiteral("showJournal:"), &organizer(), nullptr));
    ASSERT_TRUE(controller->isJournalActive());
    // The rows can depend on the selection as well as on the mode, so it is cleared again before
    // the popover is opened.
    organizer().organizerOutlineView()->deselectAll(nullptr);
    open();
    EXPECT_EQ(popover().mode(), project::AddOrganizerItemPopoverController::Mode::Journal);
    EXPECT_EQ(popover().title(), QStringLiteral("Add Journal Entry"));
    const QStringList journal = titles();
    // Six rows come from two fixed ones, Weekly from the project and three from the personal
    // library: Alpha, beta and Beta. "Untagged" has no tag, and Diary's library lacks the tag
    // altogether.
    ASSERT_EQ(journal.size(), 6) << journal.join(u'|').toStdString();
    EXPECT_EQ(journal.mid(0, 3), (QStringList{"Journal Entry From Gallery", "Blank Journal Entry", "Weekly"}));
    EXPECT_EQ(journal.at(3), QStringLiteral("Alpha"));
    // beta and Beta are equal when case is ignored, so either may come first. Lowering the joined
    // titles accepts both orders.
    EXPECT_EQ(QStringList(journal.mid(4)).join(u'|').toLower(), QStringLiteral("beta|beta"))
        << "titles differing in capitals sort together";

    // Masters, here over the active journal: the journal keeps the title.
    controller->showMasters(nullptr);
    ASSERT_TRUE(controller->isMastersVisible());
    organizer().organizerOutlineView()->deselectAll(nullptr);
    open();
    EXPECT_EQ(popover().mode(), project::AddOrganizerItemPopoverController::Mode::Masters);
    EXPECT_EQ(popover().title(), QStringLiteral("Add Journal Entry"));
    EXPECT_EQ(titles(), (QStringList{"Blank Idea Space", "Idea Space Gallery", "Weekly"}))
        << "the current style only with a selection";
    // With the journal off and the masters shown once more, only the journal differs from the
    // stage above, so the new title must come from that.
    ASSERT_TRUE(platform::sendAction(QStringLiteral("toggleJournal:"), &organizer(), nullptr));
    ASSERT_FALSE(controller->isJournalActive());
    controller->showMasters(nullptr);
    ASSERT_TRUE(controller->isMastersVisible());
    open();
    EXPECT_EQ(popover().title(), QStringLiteral("Add Master Template"));
}

// Every key goes through the same three steps on a freshly opened popover: pressed with no row
// selected, then after moving with the arrows, then on a chosen row.
TEST_F(AddOrganizerItemPopover, ReturnEnterAndRightArrowChooseTheSelectedRow)
{
    struct KeyCase {
        Qt::Key key;
        const char* name;
    };
    // Qt reports the main Return key and the keypad's Enter as different keys, so each needs its
    // own case.
    for (const KeyCase& key : {KeyCase{Qt::Key_Return, "Return"}, KeyCase{Qt::Key_Enter, "Enter"},
                               KeyCase{Qt::Key_Right, "Right Arrow"}}) {
        SCOPED_TRACE(key.name);
        open();
        QListWidget* list = popover().selectorTableView();
        const int before = itemCount();

        // Nothing selected: the key does nothing.
        QTest::keyClick(list, key.key);
        EXPECT_TRUE(isShown());
        EXPECT_EQ(itemCount(), before);

        // The arrows move without adding.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_TRUE(isShown());
        EXPECT_EQ(itemCount(), before);

        // Choosing the row by title overrides wherever the arrows stopped, so the key acts on a
        // known row.
        selectRow(QStringLiteral("Blank Idea Space"));
        QTest::keyClick(list, key.key);
        QApplication::processEvents();
        EXPECT_FALSE(isShown()) << "the popover closes once it has added";
        ASSERT_EQ(itemCount(), before + 1);
        // The organizer selects what it has just added, which lets the test identify the new item
        // without knowing its UUID.
        const auto selected = organizer().selectedOrganizerAssets();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_TRUE(selected.first()->isTypeOfOrganizerIdeaSpace());
    }

    // A folder and a rich text document go through the organizer's own adding.
    struct RowCase {
        const char* title;
        const char* type;
    };
    // The type is enough to show that something new was added: before Folder the selection is an
    // idea space, and before Rich Text Document it is the folder, so a selection left over from
    // the previous step would fail.
    for (const RowCase& row : {RowCase{"Folder", "OrganizerFolder"}, RowCase{"Rich Text Document", "OrganizerDocument"}}) {
        SCOPED_TRACE(row.title);
        open();
        selectRow(QString::fromLatin1(row.title));
        QTest::keyClick(popover().selectorTableView(), Qt::Key_Return);
        QApplication::processEvents();
        const auto selected = organizer().selectedOrganizerAssets();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->type(), QString::fromLatin1(row.type));
    }
    // The responder was reset in SetUp, so this covers all the additions above: none of them
    // raised an alert.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(AddOrganizerItemPopover, TheGalleryOpensInPlaceAndClosingReturnsToTheList)
{
    openBundledTemplates({"Zettel", "agenda"});
    open();
    // Measured while the list shows, as the reference for two later checks: that the gallery makes
    // the popover larger, and that going back restores exactly this size.
    const QSize listSize = controller->addOrganizerItemPopover()->window()->size();
    selectRow(QStringLiteral("Idea Space Gallery"));
    QTest::keyClick(popover().selectorTableView(), Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_TRUE(isShown()) << "a drill-down row keeps the popover open";
    ASSERT_TRUE(popover().isShowingGallery());
    EXPECT_EQ(popover().title(), QStringLiteral("Idea Space Gallery"));
    project::GalleryController* page = popover().insertItemController();
    ASSERT_TRUE(page);
    // The whole page, for idea spaces, with the options a new page has.
    EXPECT_TRUE(page->showingIdeaSpaces());
    EXPECT_EQ(page->contentOptions(), project::GalleryContentStyles | project::GalleryContentTemplatesOrStencils);
    EXPECT_EQ(page->onCompletionOptions(), project::GalleryCompletionInsert | project::GalleryCompletionApplyStyle);
    ASSERT_TRUE(page->view());
    EXPECT_TRUE(page->view()->isVisible());
    // The page sits inside the popover's own view. A page opened in a separate window would be
    // visible too, but would fail here.
    EXPECT_TRUE(popover().view()->isAncestorOf(page->view()));
    // Room for the source list beside the grid: the popover grows.
    const QSize gallerySize = controller->addOrganizerItemPopover()->window()->size();
    EXPECT_GT(gallerySize.width(), listSize.width());
    EXPECT_GT(gallerySize.height(), listSize.height());
    // The popover could grow without the page gaining anything, so the page's own size has a lower
    // bound as well.
    EXPECT_GE(page->view()->width(), 320);
    EXPECT_GE(page->view()->height(), 240);
    EXPECT_TRUE(popover().chooseButton()->isVisible());
    EXPECT_TRUE(popover().repositoryButton()->isVisible());
    // Widget 0 of the gallery's splitter is the source list. isHidden() tells whether the widget
    // itself was hidden, whatever the state of its parents, which is just what the repository
    // button changes.
    EXPECT_TRUE((page->galleryView() && !page->galleryView()->widget(0)->isHidden()));
    showBundledTemplates(page, documents.repositories);
    // The titles were added the other way round. Sorting by character code would keep Zettel
    // first, as Z is 90 and a is 97, so this order shows that case is ignored.
    EXPECT_EQ(shownTitles(page), (QStringList{"agenda", "Zettel"}));

    // The repository button hides and shows the source list.
    popover().repositoryButton()->click();
    EXPECT_FALSE((page->galleryView() && !page->galleryView()->widget(0)->isHidden()));
    popover().repositoryButton()->click();
    EXPECT_TRUE((page->galleryView() && !page->galleryView()->widget(0)->isHidden()));

    // Back to the list, then into the gallery again and closing there.
    popover().back(nullptr);
    EXPECT_FALSE(popover().isShowingGallery());
    EXPECT_EQ(popover().title(), QStringLiteral("Add Organizer Item"));
    EXPECT_FALSE(popover().chooseButton()->isVisible());
    EXPECT_EQ(controller->addOrganizerItemPopover()->window()->size(), listSize) << "the list's own size again";
    popover().switchToGallery();
    ASSERT_TRUE(popover().isShowingGallery());
    controller->showAddOrganizerItemPopover();
    EXPECT_FALSE(isShown()) << "the toolbar item toggles";
    QApplication::processEvents();
    // The popover is already closed, so open() toggles only once. The gallery was showing when it
    // closed, yet the new opening begins with the list and has no page.
    open();
    EXPECT_FALSE(popover().isShowingGallery());
    EXPECT_FALSE(popover().insertItemController());
    EXPECT_FALSE(popover().chooseButton()->isVisible());
    EXPECT_FALSE(popover().repositoryButton()->isVisible());

    // The page's Add makes an idea space from the chosen template.
    popover().switchToGallery();
    // The page is fetched anew because closing the popover dropped the earlier one; the old
    // pointer must not be used any more.
    page = popover().insertItemController();
    ASSERT_TRUE(page);
    showBundledTemplates(page, documents.repositories);
    ASSERT_EQ(shownTitles(page), (QStringList{"agenda", "Zettel"}));
    // Index 1 is Zettel in the order checked above. value() gives a null pointer when the grid is
    // too short, where indexing would read past the end.
    page->selectGalleryItemWithUUID(page->galleryDataItems().value(1) ? page->galleryDataItems().value(1)->uuid : QString());
    const int before = itemCount();
    popover().chooseButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(isShown());
    ASSERT_EQ(itemCount(), before + 1);
    // The added idea space carries its template's title and is selected, so this tells Zettel from
    // agenda.
    EXPECT_EQ(organizer().selectedOrganizerAssets().first()->title(), QStringLiteral("Zettel"));
}

TEST_F(AddOrganizerItemPopover, LongListsKeepTheirScrollersAndTheHeightFollowsTheRows)
{
    open();
    // Taken with no masters in the document, so the list has only its fixed rows and the later
    // height can be compared with it.
    const int shortHeight = popover().selectorTableView()->height();
    for (int i = 0; i < 8; ++i)
        addMaster(QStringLiteral("Master %1").arg(i));
    open();
    // Eight masters and the five fixed rows of ordinary mode make 13. The bound of 11 still holds
    // if a row that depends on the selection is not offered.
    ASSERT_GE(popover().selectorItems().size(), 11);
    EXPECT_EQ(popover().selectorTableView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_GT(popover().selectorTableView()->height(), shortHeight);
    // Together with the check above this gives both limits: the list grows with its rows, but not
    // beyond 600.
    EXPECT_LE(popover().selectorTableView()->height(), 600);
}

TEST_F(AddOrganizerItemPopover, AnAlertKeepsThePopoverOpenAnotherWindowClosesIt)
{
    open();
    ASSERT_TRUE(isShown());
    // An alert a page runs comes up as a modal dialog over the window.
    {
        // The alert has the popover's window as its parent, unlike the unrelated window at the end
        // of the test. It is shown with show(), since exec() would block until the dialog is
        // answered.
        QDialog alert(controller->window());
        alert.setModal(true);
        alert.show();
        alert.activateWindow();
        QApplication::setActiveWindow(&alert);
        // A change of active window reaches the popover through events, so they are run before
        // each look at isShown(); otherwise the check could pass merely because nothing had
        // arrived yet.
        QApplication::processEvents();
        EXPECT_TRUE(isShown()) << "the popover waits for the alert";
        alert.reject();
        QApplication::processEvents();
    }
    EXPECT_TRUE(isShown());
    // So does a context menu opened in the popover.
    {
        QMenu menu(popover().view());
        menu.addAction(QStringLiteral("Copy to Masters"));
        // popup() returns at once, while exec() would wait for a choice and the test could not
        // look at the popover under the open menu.
        menu.popup(popover().view()->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        EXPECT_TRUE(isShown()) << "the popover stays under its menu";
        menu.close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(isShown());

    // The user turns to another window.
    QWidget other;
    other.resize(200, 120);
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_FALSE(isShown());
}

TEST_F(AddOrganizerItemPopover, TheJournalsGalleryRowOpensTheSamePage)
{
    // The template carries no "Journal" tag and still appears in the gallery below, so the tag
    // limits the journal's list of rows but not this page.
    openBundledTemplates({"Diary"});
    ASSERT_TRUE(platform::sendAction(QStringLiteral("showJournal:"), &organizer(), nullptr));
    ASSERT_TRUE(controller->isJournalActive());
    open();
    ASSERT_EQ(popover().mode(), project::AddOrganizerItemPopoverController::Mode::Journal);
    selectRow(QStringLiteral("Journal Entry From Gallery"));
    // Return opens the drill-down row here, where the ordinary gallery test uses Right Arrow, so
    // both keys are covered.
    QTest::keyClick(popover().selectorTableView(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(isShown());
    ASSERT_TRUE(popover().isShowingGallery());
    project::GalleryController* page = popover().insertItemController();
    ASSERT_TRUE(page && page->view());
    EXPECT_TRUE(page->showingIdeaSpaces());
    EXPECT_TRUE(page->view()->isVisible());
    showBundledTemplates(page, documents.repositories);
    EXPECT_EQ(shownTitles(page), QStringList{"Diary"});
    popover().back(nullptr);
    EXPECT_FALSE(popover().isShowingGallery());
    // Going back restores the title of the mode the popover was opened in, not the ordinary one.
    EXPECT_EQ(popover().title(), QStringLiteral("Add Journal Entry"));
}
