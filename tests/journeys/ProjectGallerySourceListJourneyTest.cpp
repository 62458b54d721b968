// The project gallery's source list as a user works it. Open mode: a
// category added from the list's menu, a project dropped onto it (and
// tagged), renamed in place, removed with Delete, and the Recently Opened
// row counting an opened project. Create mode: a personal template folder
// added from the menu, renamed, given a dropped template, and deleted to
// the trash.
#include "JourneyFixture.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableCellView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "galleries/projectgallery/ProjectGallerySourceNode.h"
#include "platform/ExtendedAttributes.h"
#include "platform/MenuItem.h"
#include "support/EventLoopWait.h"
#include "support/UserAttributes.h"
#include "platform/MenuValidation.h"
#include "platform/Trash.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QContextMenuEvent>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryController;
using galleries::ProjectGallerySourceNode;

using tavlo::test::folderKeepsUserAttributes;

class ProjectGallerySourceListJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        plan = folder.filePath(QStringLiteral("Plan.tavlo"));
        ASSERT_TRUE(makeProjectPackage(plan));
    }

    void TearDown() override
    {
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (gallery->window() && gallery->window()->isVisible())
                gallery->closeWindow();
        JourneyFixture::TearDown();
    }

    // The open-mode gallery after File › Open from Project Gallery…, or the
    // create-mode one after File › New from Project Gallery….
    ProjectGalleryController* openGallery(bool creating = false)
    {
        const QString action = creating ? QStringLiteral("newDocumentFromGallery:")
                                        : QStringLiteral("openDocumentFromGallery:");
        EXPECT_TRUE(choose(action)) << action.toStdString() << " is disabled";
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (gallery->projectGalleryIsCreatingProjects() == creating && gallery->window()
                && gallery->window()->isVisible())
                return gallery;
        return nullptr;
    }

    // The alert answered with its first button after the name is typed into its field.
    static void queueNameAnswer(const QString& name)
    {
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                        [name](QWidget* accessory) {
                                                            auto* field = accessory->findChild<QLineEdit*>();
                                                            if (!field)
                                                                field = qobject_cast<QLineEdit*>(accessory);
                                                            ASSERT_TRUE(field);
                                                            QTest::keyClicks(field, name);
                                                        });
    }

    // Edits the row's title in place: the field typed over and Return pressed.
    void renameRow(ProjectGalleryController* gallery, const QString& key, const QString& name)
    {
        selectRow(gallery, rowOf(gallery, key));
        sourceList(gallery)->editColumnRowWithEventSelect(0, rowOf(gallery, key), nullptr, true);
        controls::HVTableCellView* cell = cellOf(gallery, key);
        ASSERT_TRUE(cell);
        QLineEdit* field = cell->textField();
        ASSERT_TRUE(field->hasFocus() || QApplication::focusWidget() == field);
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    // Delete pressed in the list.
    void pressDelete(ProjectGalleryController* gallery)
    {
        sourceList(gallery)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(sourceList(gallery), Qt::Key_Delete);
        settle();
    }

    // Until the list's copies and counts are in.
    void waitForSourceList(ProjectGalleryController* gallery)
    {
        test::runEventLoopUntil([&] {
            settle();
            return gallery->sourceListTransfersInFlight() == 0 && gallery->counterCountsInFlight() == 0;
        });
        settle();
    }

    static controls::HVOutlineView* sourceList(ProjectGalleryController* gallery)
    {
        return gallery->projectGalleryGroupOutlineView();
    }

    static int rowOf(ProjectGalleryController* gallery, const QString& key)
    {
        return sourceList(gallery)->rowForItem(
            gallery->outlineViewItemForPersistentObject(sourceList(gallery), key));
    }

    static controls::HVTableCellView* cellOf(ProjectGalleryController* gallery, const QString& key)
    {
        const int row = rowOf(gallery, key);
        return row < 0 ? nullptr
                       : qobject_cast<controls::HVTableCellView*>(
                             sourceList(gallery)->viewAtColumnRowMakeIfNecessary(0, row, true));
    }

    // What the row's counter shows; empty while it is hidden.
    static QString counterOf(ProjectGalleryController* gallery, const QString& key)
    {
        controls::HVTableCellView* cell = cellOf(gallery, key);
        QLineEdit* counter = cell ? cell->counterTextField() : nullptr;
        return counter && !counter->isHidden() ? counter->text() : QString();
    }

    // A right-click on the row as the window system delivers it; the menu that opens.
    QMenu* rightClickRow(ProjectGalleryController* gallery, int row)
    {
        QWidget* viewport = sourceList(gallery)->viewport();
        const QPoint point = sourceList(gallery)->rectOfRow(row).center();
        QTest::mousePress(viewport, Qt::RightButton, {}, point);
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
            QApplication::sendEvent(viewport, &request);
        }
        QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
        settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Chooses the menu's item so titled, as a click on it does: only when enabled.
    bool chooseInMenu(QMenu* menu, const QString& title)
    {
        platform::MenuItem* found = nullptr;
        for (QAction* entry : menu ? menu->actions() : QList<QAction*>())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->title() == title)
                found = item;
        EXPECT_TRUE(found) << "no menu item " << title.toStdString();
        if (!found)
            return false;
        platform::updateMenuItem(found);
        const bool enabled = found->isEnabled();
        menu->hide();
        if (enabled)
            found->trigger();
        settle();
        return enabled;
    }

    // The package dropped from the file manager onto the row; whether it was taken.
    bool dropOnRow(ProjectGalleryController* gallery, const QString& path, int row)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        controls::HVOutlineView* outline = sourceList(gallery);
        const QPoint point = outline->rectOfRow(row).center();
        QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
        const controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(drop);
        const Qt::DropAction hovered = outline->draggingUpdated(info);
        EXPECT_EQ(hovered, Qt::CopyAction);
        const bool taken = hovered != Qt::IgnoreAction && outline->performDragOperation(info);
        settle();
        return taken;
    }

    void selectRow(ProjectGalleryController* gallery, int row)
    {
        QWidget* viewport = sourceList(gallery)->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, sourceList(gallery)->rectOfRow(row).center());
        settle();
    }

    QTemporaryDir folder;
    QString plan;
};

TEST_F(ProjectGallerySourceListJourney, ACategoryIsAddedFilledRenamedAndRemovedInTheList)
{
    launch();
    // The registry loads a moment after launching.
    advance(5);
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    ProjectGalleryController* gallery = openGallery();
    ASSERT_TRUE(gallery);
    activate(gallery->window());

    // Add Category... from the list's own menu, the name typed into its alert.
    QMenu* menu = rightClickRow(gallery, rowOf(gallery, galleries::kMostRecentCategoryUUID));
    ASSERT_TRUE(menu) << "the source list shows no menu";
    queueNameAnswer(QStringLiteral("Work"));
    ASSERT_TRUE(chooseInMenu(menu, platform::localizedString("Add Category...")));
    const ProjectCenterCategoryPtr work = center.categoryForTitle(QStringLiteral("Work"));
    ASSERT_TRUE(work) << "no category was added";
    ASSERT_GE(rowOf(gallery, work->uuid()), 0) << "the new category has no row";
    EXPECT_TRUE(counterOf(gallery, work->uuid()).isEmpty());

    // A package from the file manager dropped onto it joins it, tagged.
    ASSERT_TRUE(dropOnRow(gallery, plan, rowOf(gallery, work->uuid())));
    ASSERT_EQ(work->projects().size(), 1);
    EXPECT_EQ(work->projects().first()->projectURL(), QUrl::fromLocalFile(plan));
    EXPECT_EQ(counterOf(gallery, work->uuid()), QStringLiteral("1"));
    EXPECT_EQ(counterOf(gallery, galleries::kAllProjectsCategoryUUID), QStringLiteral("1"));
    const bool tagsKept = folderKeepsUserAttributes(folder.path());
    if (tagsKept)
        EXPECT_TRUE(platform::fileTagNames(plan).contains(QStringLiteral("Tavlo Work")));

    // Renamed in place: the row's field edited and Return pressed.
    renameRow(gallery, work->uuid(), QStringLiteral("Clients"));
    EXPECT_EQ(work->title(), QStringLiteral("Clients"));
    if (tagsKept) {
        const QStringList tags = platform::fileTagNames(plan);
        EXPECT_TRUE(tags.contains(QStringLiteral("Tavlo Clients")));
        EXPECT_FALSE(tags.contains(QStringLiteral("Tavlo Work")));
    }

    // Delete on the selected row asks, since it holds a project; the project stays tracked.
    selectRow(gallery, rowOf(gallery, work->uuid()));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    pressDelete(gallery);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 2);
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              platform::localizedString("Remove Project Category"));
    EXPECT_FALSE(center.categories().contains(work));
    EXPECT_LT(rowOf(gallery, work->uuid()), 0);
    EXPECT_EQ(counterOf(gallery, galleries::kAllProjectsCategoryUUID), QStringLiteral("1"));

    // Opening the project makes it a recent one, which the list counts when shown again.
    gallery->closeWindow();
    ASSERT_TRUE(openProject(plan));
    gallery = openGallery();
    ASSERT_TRUE(gallery);
    EXPECT_EQ(counterOf(gallery, galleries::kMostRecentCategoryUUID), QStringLiteral("1"));
}

TEST_F(ProjectGallerySourceListJourney, APersonalTemplateFolderIsAddedRenamedFilledAndTrashed)
{
    const QString templates =
        tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Project Templates");
    const QString work = templates + QStringLiteral("/Work");
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(makeProjectPackage(work + QStringLiteral("/Weekly.tavlo")));
    launch();
    ProjectGalleryController* gallery = openGallery(true);
    ASSERT_TRUE(gallery);
    activate(gallery->window());
    waitForSourceList(gallery);
    ASSERT_GE(rowOf(gallery, work), 0) << "the personal folder has no row";
    EXPECT_EQ(counterOf(gallery, work), QStringLiteral("1"));

    // Add Personal Template Folder... from the menu of a personal row.
    QMenu* menu = rightClickRow(gallery, rowOf(gallery, work));
    ASSERT_TRUE(menu) << "the personal folder's row shows no menu";
    queueNameAnswer(QStringLiteral("Clients"));
    ASSERT_TRUE(chooseInMenu(menu, platform::localizedString("Add Personal Template Folder...")));
    const QString clients = templates + QStringLiteral("/Clients");
    EXPECT_TRUE(QFileInfo(clients).isDir());
    ASSERT_GE(rowOf(gallery, clients), 0) << "the new folder has no row";

    // Renamed in place; a name with a "/" is refused with Folder Error.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    renameRow(gallery, clients, QStringLiteral("A/B"));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 2);
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              platform::localizedString("Folder Error"));
    EXPECT_TRUE(QFileInfo(clients).isDir());
    renameRow(gallery, clients, QStringLiteral("Archive"));
    const QString archive = templates + QStringLiteral("/Archive");
    EXPECT_FALSE(QFileInfo::exists(clients));
    EXPECT_TRUE(QFileInfo(archive).isDir());
    ASSERT_GE(rowOf(gallery, archive), 0);

    // A project from the file manager dropped onto it is copied in.
    ASSERT_TRUE(dropOnRow(gallery, plan, rowOf(gallery, archive)));
    waitForSourceList(gallery);
    EXPECT_TRUE(QFileInfo(archive + QStringLiteral("/Plan.tavlo")).isDir());
    EXPECT_TRUE(QFileInfo(plan).isDir());
    EXPECT_EQ(counterOf(gallery, archive), QStringLiteral("1"));

    // Delete asks, and the folder goes to the trash.
    selectRow(gallery, rowOf(gallery, archive));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    pressDelete(gallery);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 3);
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              platform::localizedString("Delete Template Folder"));
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_LT(rowOf(gallery, archive), 0);
    bool trashed = false;
    QDirIterator trash(QDir::homePath(), {QStringLiteral("Archive")}, QDir::Dirs | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (trash.hasNext())
        trashed = trashed || platform::isInTrash(trash.next());
    EXPECT_TRUE(trashed);
    EXPECT_GE(rowOf(gallery, work), 0);
}

} // namespace
} // namespace tavlo::journeys
