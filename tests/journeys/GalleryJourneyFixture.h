/*
 * Turns a node, a row or a title into a point on the real widgets and sends Qt mouse events there,
 * so that tests pass through the same event handling as a user. A test first writes its personal
 * templates or styles, then launches, gets the page from openGallery and hands it to the other
 * helpers. Source-list steps go from node to row to click, grid steps from title to index to
 * point. The personal repository on disk is shared state, emptied before and after a test.
 */
#pragma once

// The template and style gallery page driven as a user works it: rows of
// its source list, cells of its grid, their menus; personal templates and
// styles made in this process's own home, and cleared again.
#include "CanvasJourneyFixture.h"

#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/GalleryController.h"
#include "project/GallerySourceNode.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>

#include <functional>

namespace tavlo::journeys {

// Lookups report a miss as null, -1 or false and let the test run on, so the caller has to assert
// on the result before using it.
class GalleryJourney : public CanvasJourney {
protected:
    // An override has to call this before it makes any templates or styles, as the clearing would
    // delete them.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        test::AlertResponder::shared().install();
        clearPersonalRepository();
    }

    void TearDown() override
    {
        CanvasJourney::TearDown();
        clearPersonalRepository();
    }

    static tavlocore::TXRepositoryManager& repositories() { return tavlocore::TXRepositoryManager::repositoryManager(); }

    static QString personalTemplatesPath()
    {
        return repositories().ideaSpaceTemplatesPathForRepository(repositories().personalPath());
    }

    // The personal templates and styles live in this process's own home;
    // no other test finds this one's.
    static void clearPersonalRepository()
    {
        // A folder that doesn't exist counts as removed, so a first run needs no special case.
        // Everything below the two folders is deleted, which is right only while the personal path
        // lies in the test's own home.
        QDir(repositories().personalPath() + QStringLiteral("/Styles")).removeRecursively();
        QDir(personalTemplatesPath()).removeRecursively();
    }

    // A personal figure style: a plain shape's look with that pen colour.
    static QString addStyle(const QString& name, const QColor& pen)
    {
        // The shape is a mere sample and joins no project. Its style is read after the pen colour
        // is set, so the saved style carries that colour. The text returned is what tests compare
        // with a figure's styleUUID().
        auto sample = tavlocore::TXBaseShape::create();
        sample->setupWithDefaultStyle();
        sample->setPenColor(pen);
        return tavlocore::TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
            tavlocore::kTXStyleGroupFigure, name, sample->currentStyle());
    }

    // The first source-list node of the repository that the test accepts.
    static project::GallerySourceNode* nodeWhere(project::GalleryController* page, const QString& repository,
                                                 const std::function<bool(const project::GallerySourceNode&)>& accepts)
    {
        if (!page || !page->galleryGroupTree())
            return nullptr;
        // The repository is compared too, as others may hold nodes with the same title or marker.
        // The caller doesn't own the node and looks it up again once the tree may have changed.
        for (project::GallerySourceNode* node : page->galleryGroupTree()->allChildrenRecursively())
            if (page->repositoryForNode(node) == repository && accepts(*node))
                return node;
        return nullptr;
    }

    // The personal repository's styles group.
    static project::GallerySourceNode* personalStylesNode(project::GalleryController* page)
    {
        return nodeWhere(page, repositories().personalPath(), [](const project::GallerySourceNode& node) {
            return node.key().contains(QStringLiteral("<styles>"));
        });
    }

    // Its row, the rows above it opened as the user opens them.
    static int rowOfNode(project::GalleryController* page, project::GallerySourceNode* node)
    {
        controls::HVOutlineView* outline = page->galleryGroupOutlineView();
        QList<project::GallerySourceNode*> above;
        // The walk stops below the root, which has no parent. For a collection in a templates
        // group in a repository it gathers the repository, then the group: outermost first, since
        // a row appears only once the rows above it are open.
        for (project::GallerySourceNode* parent = node ? node->parent : nullptr; parent && parent->parent;
             parent = parent->parent)
            above.prepend(parent);
        for (project::GallerySourceNode* parent : above)
            outline->expandItem(parent);
        return node ? outline->rowForItem(node) : -1;
    }

    // The assertion leaves only this method when the row is missing, so a test that depends on the
    // click checks the outcome itself.
    void clickRow(project::GalleryController* page, project::GallerySourceNode* node)
    {
        const int row = rowOfNode(page, node);
        ASSERT_GE(row, 0) << "the source list has no row for the node";
        controls::HVOutlineView* outline = page->galleryGroupOutlineView();
        // Scrolled before rectOfRow() is read, as the click has to land inside the viewport.
        outline->scrollRowToVisible(row);
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(row).center());
        settle();
    }

    // A right-click as the window system delivers it; the menu that opens.
    QMenu* rightClickAt(QWidget* viewport, const QPoint& point)
    {
        QTest::mousePress(viewport, Qt::RightButton, {}, point);
        // A mouse press from QTest brings no context-menu event with it, so one is sent by hand
        // unless the press itself has opened a menu.
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
            QApplication::sendEvent(viewport, &request);
        }
        QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
        settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Chooses the menu's item so titled, as a click on it does: only when enabled.
    bool chooseInMenuTitled(QMenu* menu, const QString& title)
    {
        platform::MenuItem* found = nullptr;
        // Only the menu's own entries are searched, not submenus, and the last of two equal titles
        // wins. A null menu gives an empty list and so fails as a missing item.
        for (QAction* entry : menu ? menu->actions() : QList<QAction*>())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->title() == title)
                found = item;
        EXPECT_TRUE(found) << "no menu item " << title.toStdString();
        if (!found)
            return false;
        // The item is updated before its enabled state is read. The menu is hidden before the
        // command runs, so an alert opened by the command doesn't meet an open popup.
        platform::updateMenuItem(found);
        const bool enabled = found->isEnabled();
        menu->hide();
        if (enabled)
            found->trigger();
        settle();
        return enabled;
    }

    // The toolbar's Add, then the list's row so titled: the gallery page.
    project::GalleryController* openGallery(project::ProjectController* controller,
                                            const QString& row = QStringLiteral("Idea Space Gallery"))
    {
        controller->validateControlsNow();
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarAddItem);
        QWidget* add = item ? controller->toolbar()->widgetForAction(item) : nullptr;
        EXPECT_TRUE(add && add->isVisible() && add->isEnabled()) << "no Add in the toolbar";
        if (!add)
            return nullptr;
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        project::AddOrganizerItemPopoverController* popover = controller->addOrganizerItemPopoverController();
        QListWidget* list = popover->selectorTableView();
        const QList<QListWidgetItem*> rows = list->findItems(row, Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1) << "no row " << row.toStdString();
        // No row and two equal rows both end here, since either way it is unclear which to click.
        if (rows.size() != 1)
            return nullptr;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
        settle();
        EXPECT_TRUE(controller->addOrganizerItemPopover()->isShown()) << "a drill-down row keeps the popover";
        EXPECT_TRUE(popover->isShowingGallery());
        return popover->isShowingGallery() ? popover->insertItemController() : nullptr;
    }

    static QStringList shownTitles(project::GalleryController* page)
    {
        QStringList titles;
        for (const auto& item : page->galleryDataItems())
            titles << item->title;
        return titles;
    }

    static int indexOfTitle(project::GalleryController* page, const QString& title)
    {
        return int(shownTitles(page).indexOf(title));
    }

    static QPoint centreOfItem(project::GalleryController* page, int index)
    {
        controls::HVCollectionView* grid = page->galleryCollectionView();
        // Laid out anew so that the frame fits the present items, for instance after a search or a
        // sort. The index has to be a real one; -1 from a failed lookup isn't caught here.
        grid->tile();
        return grid->frameForItemAtIndexPath({0, index}).center();
    }

    void clickItem(project::GalleryController* page, int index)
    {
        QTest::mouseClick(page->galleryCollectionView()->viewport(), Qt::LeftButton, {}, centreOfItem(page, index));
        settle();
    }

    // A double click as the window system delivers it: a click, then the
    // second press as a double click.
    void doubleClickItem(project::GalleryController* page, int index)
    {
        QWidget* viewport = page->galleryCollectionView()->viewport();
        // Worked out once, so both presses hit the same spot even if the first click changes the
        // grid.
        const QPoint point = centreOfItem(page, index);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
        settle();
    }

    // Tests compare this title before and after an action to see whether an undo step was
    // registered.
    QString editMenuUndoTitle() const { return menuItem(QStringLiteral("undo:"))->title(); }
};

} // namespace tavlo::journeys
