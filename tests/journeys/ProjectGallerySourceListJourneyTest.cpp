// The project gallery's source list as a user works it in open mode: a
// category added from the list's menu, a project dropped onto it (and
// tagged), renamed in place, removed with Delete, and the Recently Opened
// row counting an opened project.
#include "JourneyFixture.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableCellView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "galleries/projectgallery/ProjectGallerySourceNode.h"
#include "platform/ExtendedAttributes.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QContextMenuEvent>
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

// Whether files in the folder keep user attributes, which tags live in.
bool folderKeepsUserAttributes(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/attribute probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
    const bool kept = platform::setExtendedAttribute(probe, QStringLiteral("probe"), "1", nullptr, &status);
    QFile::remove(probe);
    return kept;
}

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

    // The open-mode gallery after File › Open from Project Gallery….
    ProjectGalleryController* openGallery()
    {
        EXPECT_TRUE(choose(QStringLiteral("openDocumentFromGallery:"))) << "Open from Project Gallery… is disabled";
        for (ProjectGalleryController* gallery : ProjectGalleryController::existingControllers())
            if (!gallery->projectGalleryIsCreatingProjects() && gallery->window() && gallery->window()->isVisible())
                return gallery;
        return nullptr;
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
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        auto* field = accessory->findChild<QLineEdit*>();
                                                        if (!field)
                                                            field = qobject_cast<QLineEdit*>(accessory);
                                                        ASSERT_TRUE(field);
                                                        QTest::keyClicks(field, QStringLiteral("Work"));
                                                    });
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
    selectRow(gallery, rowOf(gallery, work->uuid()));
    controls::HVOutlineView* outline = sourceList(gallery);
    outline->editColumnRowWithEventSelect(0, rowOf(gallery, work->uuid()), nullptr, true);
    QLineEdit* field = cellOf(gallery, work->uuid())->textField();
    ASSERT_TRUE(field->hasFocus() || QApplication::focusWidget() == field);
    QTest::keyClicks(field, QStringLiteral("Clients"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(work->title(), QStringLiteral("Clients"));
    if (tagsKept) {
        const QStringList tags = platform::fileTagNames(plan);
        EXPECT_TRUE(tags.contains(QStringLiteral("Tavlo Clients")));
        EXPECT_FALSE(tags.contains(QStringLiteral("Tavlo Work")));
    }

    // Delete on the selected row asks, since it holds a project; the project stays tracked.
    selectRow(gallery, rowOf(gallery, work->uuid()));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    outline->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(outline, Qt::Key_Delete);
    settle();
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

} // namespace
} // namespace tavlo::journeys
