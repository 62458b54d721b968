// The commands of the project gallery's grid menu as a user works them: a
// project filed in a category and taken out again, shown in the file
// manager, its category tags displayed, and the delete keys that ask before
// a project goes to the Trash; in create mode a personal template mailed to
// a friend and to the maker, then deleted; and categories made from the
// file tags of projects in the home folder.
#include "JourneyFixture.h"

#include "canvas/transfer/SelectionStencilExport.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "hvcore/MailMessage.h"
#include "platform/ExtendedAttributes.h"
#include "platform/FileViewer.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/SoundPlayer.h"
#include "support/UserAttributes.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDeadlineTimer>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryController;

using tavlo::test::folderKeepsUserAttributes;

// The home trash of the test's own data folder.
QString trashedPath(const QString& name)
{
    // Follows the freedesktop trash layout, where trashed files lie in Trash/files under the data
    // folder. "Plan.tavlo" gives a path ending in /Trash/files/Plan.tavlo, so the checks expect
    // the package to keep its name there.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/")
           + name;
}

// Replaces the file manager, the mail program and the sound player with recorders, so the tests
// can check what was asked of each without starting any of them.
class ProjectGalleryOperationsJourney : public JourneyFixture {
protected:
    // A fatal failure in here skips the test body, yet TearDown still runs and resets the
    // handlers, whether or not they were set.
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        plan = folder.filePath(QStringLiteral("Plan.tavlo"));
        ASSERT_TRUE(makeProjectPackage(plan));
        // These handlers are set for the process and capture this fixture, so TearDown has to
        // reset them before the fixture is destroyed.
        platform::setFileViewerHandler([this](const QString& path) { shownInFileManager << path; });
        // Returning true reports a successful start, so the sending code carries on as if a mail
        // program had opened. The arguments alone are kept.
        hvcore::HVMailMessage::setLauncher([this](const QString&, const QStringList& arguments) {
            mails << arguments;
            return true;
        });
        platform::SoundPlayer::setHandler([this](const platform::SoundRequest& request) { sounds << request.name; });
    }

    // Galleries close first, then the registry and the recent entries are cleared while the
    // session exists, then the base ends the session.
    void TearDown() override
    {
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (gallery->window() && gallery->window()->isVisible())
                gallery->closeWindow();
        // The registry lives for the process: later tests start without these projects.
        if (session) {
            ProjectCenter& center = ProjectCenter::sharedProjectCenter();
            for (const galleries::ProjectCenterProjectPtr& project : center.trackedProjects())
                center.removeProject(project);
            documents().clearRecentDocuments(nullptr);
        }
        JourneyFixture::TearDown();
        // Reset after the base teardown, so anything that the closing session still sets off
        // reaches the recorders and not the real desktop.
        platform::setFileViewerHandler({});
        hvcore::HVMailMessage::setLauncher({});
        platform::SoundPlayer::setHandler({});
    }

    // The gallery in that mode after its File menu item.
    ProjectGalleryController* openGallery(bool creating)
    {
        // A disabled item is reported as a failure but the search still runs; null means that no
        // visible gallery has the wanted mode.
        const QString action =
            creating ? QStringLiteral("newDocumentFromGallery:") : QStringLiteral("openDocumentFromGallery:");
        EXPECT_TRUE(choose(action)) << action.toStdString() << " is disabled";
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (gallery->projectGalleryIsCreatingProjects() == creating && gallery->window()
                && gallery->window()->isVisible()) {
                activate(gallery->window());
                return gallery;
            }
        return nullptr;
    }

    // A click on the source list's row of that key.
    void selectGroup(ProjectGalleryController* gallery, const QString& key)
    {
        // The key is a category's uuid, either one of the fixed ones in galleries or that of a
        // category made by the test. The outline finds rows by item, so the key is turned into its
        // item first.
        controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
        const int row = outline->rowForItem(gallery->outlineViewItemForPersistentObject(outline, key));
        ASSERT_GE(row, 0) << "no row for " << key.toStdString();
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(row).center());
        settle();
    }

    // Lays the grid out before reading the frame, since the items may have changed since the last
    // layout. The index has to name a shown item.
    static QPoint centreOfItem(ProjectGalleryController* gallery, int index)
    {
        controls::HVCollectionView* grid = gallery->projectGalleryCollectionView();
        grid->tile();
        return grid->frameForItemAtIndexPath({0, index}).center();
    }

    // A right-click on the grid's item as the window system delivers it; the menu that opens.
    QMenu* rightClickItem(ProjectGalleryController* gallery, int index)
    {
        controls::HVCollectionView* grid = gallery->projectGalleryCollectionView();
        const QPoint point = centreOfItem(gallery, index);
        // The press and release come from QTest, but the context menu request has to be sent by
        // hand between them: a press sent to a widget by QTest does not bring one along.
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, point);
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, grid->viewport()->mapToGlobal(point));
        QApplication::sendEvent(grid->viewport(), &request);
        QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, point);
        settle();
        // Gives null when no popup opened or when the popup is not a menu, which the tests assert
        // against.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static platform::MenuItem* itemTitled(QMenu* menu, const QString& title)
    {
        // A null menu counts as an empty one, so the result is null and not a crash. Entries that
        // are not platform menu items are passed over.
        for (QAction* entry : menu ? menu->actions() : QList<QAction*>())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->title() == title)
                return item;
        return nullptr;
    }

    // Chooses the menu's item so titled, as a click on it does: only when enabled.
    bool chooseInMenu(QMenu* menu, const QString& title)
    {
        platform::MenuItem* found = itemTitled(menu, title);
        EXPECT_TRUE(found) << "no menu item " << title.toStdString();
        if (!found)
            return false;
        // Validates the item now, so the state read on the next line fits the current selection.
        platform::updateMenuItem(found);
        // Remembered before the action runs, because triggering may change the state, and the
        // return value has to tell whether the item was chosen.
        const bool enabled = found->isEnabled();
        // Closed before the trigger, so the action and any alert it raises do not run beneath an
        // open popup.
        menu->hide();
        if (enabled)
            found->trigger();
        settle();
        return enabled;
    }

    // The shown item of the package; -1 for none.
    static int indexOfItem(ProjectGalleryController* gallery, const QString& path)
    {
        // Compares whole URLs, so the path has to be written just as the gallery holds it. Titles
        // are not used here.
        const auto& items = gallery->projectGalleryDataItems();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->fileURL == QUrl::fromLocalFile(path))
                return i;
        return -1;
    }

    // A click on the grid's item, then a key pressed there.
    void pressKeyOnItem(ProjectGalleryController* gallery, int index, Qt::Key key)
    {
        controls::HVCollectionView* grid = gallery->projectGalleryCollectionView();
        // The plain click makes this item the selection that the key then acts on. The key goes to
        // the grid itself and not to its viewport.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOfItem(gallery, index));
        settle();
        QTest::keyClick(grid, key);
        settle();
    }

    QTemporaryDir folder;
    // The package made in SetUp, which most tests here file, open or trash.
    QString plan;
    // The paths the file manager was asked to show, in order.
    QStringList shownInFileManager;
    // One argument list for each mail, in the order sent.
    QList<QStringList> mails;
    // The names of the sounds asked for, in order; a drop without a sound adds nothing.
    QStringList sounds;
};

// The same package goes through the whole menu, and the alerts add up over the test: none after
// the reveal, one after the tag list, two after the first Delete.
TEST_F(ProjectGalleryOperationsJourney, AProjectIsFiledRevealedAndTrashedFromTheGridMenu)
{
    launch();
    // The registry loads a moment after launching.
    advance(5);
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    const ProjectCenterCategoryPtr garden = center.addCategoryWithTitle(QStringLiteral("Garden"));
    const ProjectCenterCategoryPtr office = center.addCategoryWithTitle(QStringLiteral("Office"));
    ASSERT_TRUE(garden && office);
    ASSERT_TRUE(center.addProjectWithURLToCategory(QUrl::fromLocalFile(plan), garden));
    // Asked once, and it decides all the tag checks below: on a file system without user
    // attributes the menu still has to work, with no tags written.
    const bool tagsKept = folderKeepsUserAttributes(folder.path());

    ProjectGalleryController* gallery = openGallery(false);
    ASSERT_TRUE(gallery);
    // All Projects is used so that filing in Office or taking out again does not remove the item
    // from the grid; the index found next stays good until the package is trashed.
    selectGroup(gallery, galleries::kAllProjectsCategoryUUID);
    const int index = indexOfItem(gallery, plan);
    ASSERT_GE(index, 0) << "the project is not shown";

    // The categories show which hold the selection; choosing one files it there.
    QMenu* menu = rightClickItem(gallery, index);
    ASSERT_TRUE(menu) << "the grid shows no menu";
    ASSERT_TRUE(itemTitled(menu, QStringLiteral("Garden")));
    ASSERT_TRUE(itemTitled(menu, QStringLiteral("Office")));
    // The project was put in Garden and not in Office, so the first is ticked and the second is
    // not.
    EXPECT_EQ(itemTitled(menu, QStringLiteral("Garden"))->state(), platform::ControlStateValueOn);
    EXPECT_EQ(itemTitled(menu, QStringLiteral("Office"))->state(), platform::ControlStateValueOff);
    ASSERT_TRUE(chooseInMenu(menu, QStringLiteral("Office")));
    ASSERT_EQ(office->projects().size(), 1);
    EXPECT_EQ(office->projects().first()->projectURL(), QUrl::fromLocalFile(plan));
    if (tagsKept)
        EXPECT_TRUE(platform::fileTagNames(plan).contains(QStringLiteral("Tavlo Office")));

    // Chosen again while it holds the project, it lets it go.
    menu = rightClickItem(gallery, index);
    ASSERT_TRUE(menu);
    EXPECT_EQ(itemTitled(menu, QStringLiteral("Office"))->state(), platform::ControlStateValueOn);
    ASSERT_TRUE(chooseInMenu(menu, QStringLiteral("Office")));
    EXPECT_TRUE(office->projects().isEmpty());
    // Taking the project out of one category must leave the others alone.
    EXPECT_EQ(garden->projects().size(), 1);
    if (tagsKept)
        EXPECT_FALSE(platform::fileTagNames(plan).contains(QStringLiteral("Tavlo Office")));

    // The file manager is asked to show the package.
    menu = rightClickItem(gallery, index);
    ASSERT_TRUE(chooseInMenu(menu, platform::localizedString("Reveal in File Manager")));
    // Compares the whole list, so a second request or another path would fail as well.
    EXPECT_EQ(shownInFileManager, QStringList{plan});
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "the reveal told of a missing file";

    // Its category tags are listed; OK leaves them.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // The answer was queued beforehand, because choosing the item raises the alert at once.
    menu = rightClickItem(gallery, index);
    ASSERT_TRUE(chooseInMenu(menu, platform::localizedString("Display Category File Tags...")));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    // Copied, because later alerts add to the list it comes from.
    const platform::AlertRequest shown = test::AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(shown.messageText, platform::localizedString("Category File Tags"));
    // The text ends in the tag names: "Tavlo Garden" where tags are kept, since Office has just
    // been left, and "(none)" where they cannot be stored.
    EXPECT_TRUE(shown.informativeText.endsWith(tagsKept ? QStringLiteral("Tavlo Garden")
                                                        : platform::localizedString("(none)")))
        << shown.informativeText.toStdString();
    if (tagsKept)
        EXPECT_TRUE(platform::fileTagNames(plan).contains(QStringLiteral("Tavlo Garden")));

    // Delete asks first; Cancel keeps everything.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // The queued answer is the first button, which is Cancel in this alert, as the check on
    // buttons[0] confirms.
    pressKeyOnItem(gallery, index, Qt::Key_Delete);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 2) << "Delete did not ask";
    const platform::AlertRequest asked = test::AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(asked.messageText, platform::localizedString("Remove a Project from Project Gallery"));
    ASSERT_EQ(asked.buttons.size(), 3);
    EXPECT_EQ(asked.buttons[0].title, platform::localizedString("Cancel"));
    // The wording follows the selected group: with All Projects shown, removal means all
    // categories, while a single category is named in the button.
    EXPECT_EQ(asked.buttons[1].title, platform::localizedString("Remove From All Categories"));
    EXPECT_TRUE(QFileInfo::exists(plan));
    ASSERT_EQ(garden->projects().size(), 1);
    EXPECT_TRUE(center.allProjectsCategory()->containsProject(garden->projects().first()));

    // Delete to Trash: the package goes to the Trash and the project leaves the gallery.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    // The third answer is the one that trashes; the queue was filled just before, as the key
    // raises the alert.
    pressKeyOnItem(gallery, index, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(plan));
    // A project package is a folder, so the check is for a directory and not merely for an entry.
    EXPECT_TRUE(QFileInfo(trashedPath(QStringLiteral("Plan.tavlo"))).isDir());
    EXPECT_TRUE(garden->projects().isEmpty());
    for (const galleries::ProjectCenterProjectPtr& project : center.allProjectsCategory()->projects())
        EXPECT_NE(project->projectURL(), QUrl::fromLocalFile(plan));
    // The registry has been checked; this also proves that the grid dropped the item.
    EXPECT_LT(indexOfItem(gallery, plan), 0);
}

// Chooses the same third button as the test before, but with the project open, where the package
// has to stay on disk.
TEST_F(ProjectGalleryOperationsJourney, AnOpenProjectIsNeverTrashedUnderItsWindow)
{
    launch();
    advance(5);
    // Opened before the gallery, so the project already has its window when deletion is asked for.
    ASSERT_TRUE(openProject(plan));
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    const ProjectCenterCategoryPtr desk = center.addCategoryWithTitle(QStringLiteral("Desk"));
    ASSERT_TRUE(center.addProjectWithURLToCategory(QUrl::fromLocalFile(plan), desk));

    ProjectGalleryController* gallery = openGallery(false);
    ASSERT_TRUE(gallery);
    selectGroup(gallery, desk->uuid());
    // With a single item in the category, index 0 below can be nothing but the plan.
    ASSERT_EQ(gallery->projectGalleryDataItems().size(), 1);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    // Backspace has to raise the same question as Delete, which the other tests press.
    pressKeyOnItem(gallery, 0, Qt::Key_Backspace);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    // With a category selected the second button names it: the placeholder is filled with Desk,
    // giving Remove From "Desk".
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.buttons[1].title,
              platform::localizedFormat("Remove From \"%@\"", {QStringLiteral("Desk")}));
    // The window still has its package; the project left the category all the same.
    EXPECT_TRUE(QFileInfo(plan).isDir());
    EXPECT_TRUE(desk->projects().isEmpty());
}

// Uses create mode, where the grid shows templates. Both mails go out before the deletion, as they
// need the package in place.
TEST_F(ProjectGalleryOperationsJourney, APersonalTemplateIsMailedToAFriendAndTheMakerThenDeleted)
{
    launch();
    advance(5);
    const QString templates =
        tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Project Templates");
    // Succeeds also when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(templates));
    const QString mine = templates + QStringLiteral("/Weekly Review.tavlo");
    ASSERT_TRUE(makeProjectPackage(mine));

    ProjectGalleryController* gallery = openGallery(true);
    ASSERT_TRUE(gallery);
    // Found by location and not by title, so a supplied template of the same name could not be
    // mistaken for it.
    const int index = indexOfItem(gallery, mine);
    ASSERT_GE(index, 0) << "the personal template is not shown";

    QMenu* menu = rightClickItem(gallery, index);
    ASSERT_TRUE(menu) << "the grid shows no menu";
    ASSERT_TRUE(itemTitled(menu, platform::localizedString("Edit Template")));
    ASSERT_TRUE(chooseInMenu(menu, platform::localizedString("Send to Friend")));
    // The mail may be made after the command has returned, so the test waits for the recorder to
    // hold one instead of checking at once.
    ASSERT_TRUE(test::runEventLoopUntil([&] { return mails.size() == 1; })) << "no mail was made";
    const QStringList friendMail = mails.last();
    // Each value follows its option in the argument list. If the option is missing, indexOf gives
    // -1 and value(0) reads the first argument, so the comparison fails without going out of
    // range.
    EXPECT_EQ(friendMail.value(friendMail.indexOf(QStringLiteral("--subject")) + 1),
              QStringLiteral("Tavlo project template: Weekly Review"));
    EXPECT_TRUE(friendMail.value(friendMail.indexOf(QStringLiteral("--body")) + 1)
                    .startsWith(QStringLiteral("Here is a Tavlo project template that I wanted to share with you.")));
    const QString attachment = friendMail.value(friendMail.indexOf(QStringLiteral("--attach")) + 1);
    EXPECT_TRUE(attachment.endsWith(QStringLiteral("/Weekly Review.tavlo.zip"))) << attachment.toStdString();
    // The archive has to exist when the mail program is called, as that program reads it by path.
    EXPECT_TRUE(QFileInfo(attachment).isFile());
    // Packed away from the repository: nothing new beside the template.
    EXPECT_EQ(QDir(templates).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Weekly Review.tavlo")});
    // No recipient: the last argument is the attachment.
    EXPECT_EQ(friendMail.last(), attachment);

    menu = rightClickItem(gallery, index);
    ASSERT_TRUE(chooseInMenu(menu, platform::localizedString("Send to Quenfar")));
    // Waits for the second entry, since the friend's mail is still in the list.
    ASSERT_TRUE(test::runEventLoopUntil([&] { return mails.size() == 2; })) << "no mail to the maker was made";
    // Here the recipient comes last, after the attachment, whereas the friend's mail ended with
    // the attachment.
    EXPECT_EQ(mails.last().last(), canvas::makerFeedbackAddress());
    EXPECT_TRUE(mails.last()
                    .value(mails.last().indexOf(QStringLiteral("--body")) + 1)
                    .startsWith(QStringLiteral("Hi Quenfar,")));

    // Delete asks with two buttons; Delete to Trash moves the package there.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // This alert has two buttons, so moving to the Trash is the second answer and not the third as
    // for projects.
    pressKeyOnItem(gallery, index, Qt::Key_Delete);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest asked = test::AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(asked.messageText, platform::localizedString("Delete Project Templates"));
    EXPECT_EQ(asked.buttons.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(mine));
    EXPECT_TRUE(QFileInfo(trashedPath(QStringLiteral("Weekly Review.tavlo"))).isDir());
}

TEST_F(ProjectGalleryOperationsJourney, AProjectDroppedOnTheGridPlaysTheDropSound)
{
    launch();
    advance(5);
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    const ProjectCenterCategoryPtr shelf = center.addCategoryWithTitle(QStringLiteral("Shelf"));
    ASSERT_TRUE(shelf);
    // The second drop needs a package of its own, because plan is already in the category by then.
    const QString notes = folder.filePath(QStringLiteral("Notes.tavlo"));
    ASSERT_TRUE(makeProjectPackage(notes));

    ProjectGalleryController* gallery = openGallery(false);
    ASSERT_TRUE(gallery);
    selectGroup(gallery, shelf->uuid());
    // Calls the grid's drag methods directly and returns whether it took the drop. The mime data
    // is referred to by the event, so it stays alive until the drop is done.
    const auto dropOnGrid = [&](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        controls::HVCollectionView* grid = gallery->projectGalleryCollectionView();
        QDropEvent drop(QPointF(grid->viewport()->rect().center()), Qt::CopyAction | Qt::MoveAction, &data,
                        Qt::LeftButton, {});
        const controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(drop);
        // The operation is carried out only if the hover was not refused, as in a real drag.
        const bool taken = grid->draggingUpdated(info) != Qt::IgnoreAction && grid->performDragOperation(info);
        settle();
        return taken;
    };
    // The setting's default names the desktop theme's "complete".
    ASSERT_TRUE(dropOnGrid(plan));
    EXPECT_EQ(sounds, QStringList{QStringLiteral("complete")});
    EXPECT_EQ(shelf->projects().size(), 1);

    // No name, no sound.
    const KeptDefaults kept({tavlocore::kTXPreferencesGeneralLibraryDropSound});
    defaults().setObjectForKey(QStringLiteral(""), tavlocore::kTXPreferencesGeneralLibraryDropSound);
    ASSERT_TRUE(dropOnGrid(notes));
    // Still one sound after two drops, while the category now holds two projects: the second drop
    // worked but stayed silent.
    EXPECT_EQ(sounds.size(), 1);
    EXPECT_EQ(shelf->projects().size(), 2);
}

TEST_F(ProjectGalleryOperationsJourney, ClearingOpenRecentFromRecentlyOpenedEmptiesTheMenuAndKeepsTheFile)
{
    launch();
    advance(5);
    project::ProjectDocument* opened = openProject(plan);
    ASSERT_TRUE(opened);
    // Closed again so that what remains is the recent entry, with no open window holding the
    // package.
    opened->close();
    settle();
    // Makes sure there is something to clear; otherwise the check for an empty menu at the end
    // would pass for nothing.
    ASSERT_FALSE(openRecentTitles().isEmpty()) << "the project is not in Open Recent";
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();

    ProjectGalleryController* gallery = openGallery(false);
    ASSERT_TRUE(gallery);
    // The group decides what Delete offers: here the second button clears Open Recent instead of
    // removing from a category.
    selectGroup(gallery, galleries::kMostRecentCategoryUUID);
    const int index = indexOfItem(gallery, plan);
    ASSERT_GE(index, 0) << "the opened project is not among the recently opened";
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    pressKeyOnItem(gallery, index, Qt::Key_Delete);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.buttons[1].title,
              platform::localizedString("Clear All Open Recent Entries"));
    // The recents are cleared on a later turn of the run loop, which a busy
    // machine may take a while to reach.
    for (QDeadlineTimer deadline(5000); !openRecentTitles().isEmpty() && !deadline.hasExpired();)
        settle();
    // The loop above ends either when the menu is empty or after five seconds, and this tells the
    // two apart.
    EXPECT_TRUE(openRecentTitles().isEmpty());
    for (const galleries::ProjectCenterProjectPtr& project : center.mostRecentCategory()->projects())
        EXPECT_NE(project->projectURL(), QUrl::fromLocalFile(plan));
    EXPECT_LT(indexOfItem(gallery, plan), 0);
    // Clearing touches the entries and not the package, which has to be on disk still.
    EXPECT_TRUE(QFileInfo(plan).isDir());
}

// The folder is made inside the home folder because that is where the command looks; the fixture's
// own folder lies in the temporary location.
TEST_F(ProjectGalleryOperationsJourney, CategoriesComeFromTheFileTagsOfProjectsInTheHomeFolder)
{
    // The run of X is replaced by random characters, and the folder is deleted when the test
    // returns, on a skip too.
    QTemporaryDir home(QDir::homePath() + QStringLiteral("/Projects XXXXXX"));
    ASSERT_TRUE(home.isValid());
    // Without stored tags there is nothing to find, so the test is skipped and not failed.
    if (!folderKeepsUserAttributes(home.path()))
        GTEST_SKIP() << "the folder keeps no user attributes, so no file tags";
    const QString tagged = home.filePath(QStringLiteral("Errands.tavlo"));
    ASSERT_TRUE(makeProjectPackage(tagged));
    // One tag has the prefix and one has not: "Tavlo Errands" should become the category Errands,
    // and "Urgent" should be left alone.
    ASSERT_TRUE(platform::setFileTagNames(tagged, {QStringLiteral("Urgent"), QStringLiteral("Tavlo Errands")}));
    launch();
    advance(5);
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    // Checked before the command runs, so the category found later must have come from it.
    ASSERT_FALSE(center.categoryForTitle(QStringLiteral("Errands")));

    ProjectGalleryController* gallery = openGallery(false);
    ASSERT_TRUE(gallery);
    controls::HVOutlineView* outline = gallery->projectGalleryGroupOutlineView();
    const int row = outline->rowForItem(
        gallery->outlineViewItemForPersistentObject(outline, galleries::kMostRecentCategoryUUID));
    ASSERT_GE(row, 0);
    const QPoint point = outline->rectOfRow(row).center();
    QTest::mousePress(outline->viewport(), Qt::RightButton, {}, point);
    // Sends the context menu request only if the press has not already opened a menu, so that a
    // second one is not raised over it.
    if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, outline->viewport()->mapToGlobal(point));
        QApplication::sendEvent(outline->viewport(), &request);
    }
    QTest::mouseRelease(outline->viewport(), Qt::RightButton, {}, point);
    settle();
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "the source list shows no menu";
    ASSERT_TRUE(chooseInMenu(menu, platform::localizedString("Add Categories Via File Tags...")));

    // The walk runs off the main thread; its end refreshes the gallery.
    ASSERT_TRUE(test::runEventLoopUntil([&] {
        // Gives the platform's main run loop a turn without waiting, so that work handed back from
        // the other thread can run between checks.
        platform::RunLoop::main().runForSeconds(0.0);
        return bool(center.categoryForTitle(QStringLiteral("Errands")));
    })) << "no category came from the tag";
    const ProjectCenterCategoryPtr errands = center.categoryForTitle(QStringLiteral("Errands"));
    // Exactly one project: the tagged package, filed once.
    ASSERT_EQ(errands->projects().size(), 1);
    EXPECT_EQ(errands->projects().first()->projectURL(), QUrl::fromLocalFile(tagged));
    EXPECT_FALSE(center.categoryForTitle(QStringLiteral("Urgent"))) << "a tag without the prefix made a category";
    ASSERT_TRUE(test::runEventLoopUntil([&] {
        platform::RunLoop::main().runForSeconds(0.0);
        // Waited for apart from the category itself, as the registry can hold it before the
        // outline has been refreshed.
        return outline->rowForItem(gallery->outlineViewItemForPersistentObject(outline, errands->uuid())) >= 0;
    })) << "the source list did not show the new category";
}

} // namespace
} // namespace tavlo::journeys
