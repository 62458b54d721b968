// Organizer rows carried with the mouse and the clipboard: a new folder, two
// idea spaces dragged into it, copied into a second project window and taken
// back there with Edit › Undo, dragged onto a canvas as links, and the folder
// moved to the Archive from its context menu.
#include "CanvasJourneyFixture.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace tavlo::journeys {
namespace {

using tavlocore::TXAssetPointer;

class OrganizerTransferJourney : public CanvasJourney {
protected:
    // "Paris" and "Rome" below the project's first idea space.
    QString makeTravelProject()
    {
        const QString location = folder.filePath(QStringLiteral("Travel.tavlo"));
        EXPECT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Paris", "Rome"})
                organizer->closeDrawing(
                    organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
        }));
        return location;
    }

    static organizer::OrganizerController& organizerOf(project::ProjectController* window)
    {
        return *window->organizer();
    }

    static controls::HVOutlineView* itemsOf(project::ProjectController* window)
    {
        return organizerOf(window).organizerOutlineView();
    }

    static QList<TXAssetPointer> organizerItemsTitled(project::ProjectController* window, const QString& title)
    {
        QList<TXAssetPointer> found;
        for (const TXAssetPointer& asset : window->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerItem() && asset->title() == title
                && window->project()->organizerItemManager()->parentOfOrganizerAsset(asset))
                found.append(asset);
        return found;
    }

    static TXAssetPointer itemTitled(project::ProjectController* window, const QString& title)
    {
        const QList<TXAssetPointer> found = organizerItemsTitled(window, title);
        return found.size() == 1 ? found.first() : nullptr;
    }

    static int rowOf(project::ProjectController* window, const TXAssetPointer& asset)
    {
        organizer::HVTreeNode* node = asset ? organizerOf(window).organizerNodeForAsset(asset) : nullptr;
        return node ? itemsOf(window)->rowForItem(node) : -1;
    }

    static QPoint centerOfRow(project::ProjectController* window, const TXAssetPointer& asset)
    {
        return itemsOf(window)->rectOfRow(rowOf(window, asset)).center();
    }

    // A click on the row, with the keys held; past the double-click
    // interval, when a click on the shown item opens.
    void clickRow(project::ProjectController* window, const TXAssetPointer& asset, Qt::KeyboardModifiers keys = {})
    {
        ASSERT_GE(rowOf(window, asset), 0) << asset->title().toStdString() << " is not listed";
        QTest::mouseClick(itemsOf(window)->viewport(), Qt::LeftButton, keys, centerOfRow(window, asset));
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    // The row pressed and pulled past the drag distance towards the other
    // row, as a hand starts the drag. Offscreen the drag ends as soon as it
    // starts, so the pointer goes no further: a move with the button still
    // held would then select rows.
    void startDraggingRowTowards(project::ProjectController* window, const TXAssetPointer& from,
                                 const TXAssetPointer& to)
    {
        QWidget* viewport = itemsOf(window)->viewport();
        const QPoint start = centerOfRow(window, from);
        const int direction = centerOfRow(window, to).y() < start.y() ? -1 : 1;
        const QPoint pulled = start + QPoint(0, direction * (QApplication::startDragDistance() + 2));
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        // The first move arms the drag, the second starts it.
        for (int step = 0; step < 2; ++step) {
            QMouseEvent move(QEvent::MouseMove, pulled, viewport->mapToGlobal(pulled), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pulled);
        settle();
    }

    // Qt's offscreen platform ends a drag as soon as it starts and delivers
    // no drag events, so the drop reaches the outline as Qt's drop event
    // would deliver it, with the outline as the drag's source, as Qt reports
    // it during a drag that started there. Answers the hovered operation, and
    // whether the drop was taken.
    std::pair<Qt::DropAction, bool> dropSelectedRowsOnRow(project::ProjectController* window,
                                                          const TXAssetPointer& target)
    {
        controls::HVOutlineView* outline = itemsOf(window);
        const std::unique_ptr<QMimeData> data(outline->mimeDataForDraggedRows(outline->selectedRowIndexes()));
        if (!data)
            return {Qt::IgnoreAction, false};
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDropEvent drop(QPointF(centerOfRow(window, target)), actions, data.get(), Qt::LeftButton, {});
        controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(drop);
        info.draggingSource = outline;
        const Qt::DropAction hovered = outline->draggingUpdated(info);
        const bool taken = hovered != Qt::IgnoreAction && outline->performDragOperation(info);
        settle();
        return {hovered, taken};
    }

    // The rows dragged from the outline over the canvas and dropped there,
    // through the canvas's own drag events; whether the canvas took them.
    bool dropRowsOnCanvas(project::ProjectController* window, const QList<TXAssetPointer>& rows,
                          canvas::IdeaSpaceView* view, const QPointF& point)
    {
        QList<int> indexes;
        for (const TXAssetPointer& asset : rows)
            indexes.append(rowOf(window, asset));
        const std::unique_ptr<QMimeData> data(itemsOf(window)->mimeDataForDraggedRows(indexes));
        if (!data)
            return false;
        const QPoint spot = at(view, point);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(spot, actions, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &enter);
        QDragMoveEvent move(spot, actions, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &move);
        EXPECT_EQ(move.dropAction(), Qt::LinkAction) << "rows of the canvas's own project are linked";
        if (!move.isAccepted())
            return false;
        QDropEvent drop(spot, actions, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &drop);
        settle();
        return drop.isAccepted();
    }

    void typeInOutline(project::ProjectController* window, Qt::Key key)
    {
        itemsOf(window)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(itemsOf(window), key, Qt::ControlModifier);
        settle();
    }

    // A right-click as the window system delivers it: the button, then the
    // context menu request; the menu that opens.
    QMenu* rightClickRow(project::ProjectController* window, const TXAssetPointer& asset)
    {
        QWidget* viewport = itemsOf(window)->viewport();
        const QPoint point = itemsOf(window)->rectOfRow(rowOf(window, asset)).center();
        QTest::mousePress(viewport, Qt::RightButton, {}, point);
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
            QApplication::sendEvent(viewport, &request);
        }
        QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
        settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static QStringList titles(const tavlocore::TXAssetList& assets)
    {
        QStringList list;
        for (const TXAssetPointer& asset : assets)
            list.append(asset->title());
        return list;
    }
};

TEST_F(OrganizerTransferJourney, RowsMoveIntoAFolderCopyIntoAnotherProjectAndLinkOnACanvas)
{
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    const QString travel = makeTravelProject();
    const QString atlas = folder.filePath(QStringLiteral("Atlas.tavlo"));
    ASSERT_TRUE(makeProjectPackage(atlas));
    launch();
    project::ProjectController* source = openProjectWindow(travel);
    ASSERT_TRUE(source);
    tavlocore::TXOrganizerItemManager* manager = source->project()->organizerItemManager();
    const TXAssetPointer paris = itemTitled(source, QStringLiteral("Paris"));
    const TXAssetPointer rome = itemTitled(source, QStringLiteral("Rome"));
    ASSERT_TRUE(paris && rome);

    // Organizer › New Folder, and its title typed where the new row waits for it.
    clickRow(source, rome);
    ASSERT_TRUE(choose(QStringLiteral("addFolder:")));
    auto* titleField = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(titleField) << "the new folder's title is not being edited";
    QTest::keyClicks(titleField, QStringLiteral("Trips"));
    QTest::keyClick(titleField, Qt::Key_Return);
    settle();
    const TXAssetPointer trips = itemTitled(source, QStringLiteral("Trips"));
    ASSERT_TRUE(trips && trips->isTypeOfOrganizerFolder());
    EXPECT_EQ(rowOf(source, trips), rowOf(source, rome) + 1) << "the folder comes right after the picked row";
    itemsOf(source)->setFocus();
    settle();

    // Two rows picked with the mouse and dragged onto the folder: they move
    // into it, in their order, as one step.
    clickRow(source, paris);
    clickRow(source, rome, Qt::ControlModifier);
    ASSERT_EQ(organizerOf(source).selectedOrganizerAssets(), (tavlocore::TXAssetList{paris, rome}));
    startDraggingRowTowards(source, rome, trips);
    EXPECT_EQ(organizerOf(source).selectedOrganizerAssets(), (tavlocore::TXAssetList{paris, rome}))
        << "starting the drag keeps the rows picked";
    const auto [hovered, taken] = dropSelectedRowsOnRow(source, trips);
    EXPECT_EQ(hovered, Qt::MoveAction) << "rows dragged within their window move";
    ASSERT_TRUE(taken);
    EXPECT_EQ(titles(manager->organizerAssetsUnderParentAsset(trips)),
              (QStringList{QStringLiteral("Paris"), QStringLiteral("Rome")}));
    EXPECT_EQ(source->project()->undoManager()->undoActionName(), platform::localizedString("Move"));

    // Copied in this window, pasted in the other project's window: copies
    // of their own arrive there.
    itemsOf(source)->expandItem(organizerOf(source).organizerNodeForAsset(trips));
    settle();
    clickRow(source, paris);
    clickRow(source, rome, Qt::ControlModifier);
    ASSERT_EQ(organizerOf(source).selectedOrganizerAssets(), (tavlocore::TXAssetList{paris, rome}));
    typeInOutline(source, Qt::Key_C);

    project::ProjectController* target = openProjectWindow(atlas);
    ASSERT_TRUE(target);
    ASSERT_NE(target, source);
    const TXAssetPointer ideas = itemTitled(target, QStringLiteral("Ideas"));
    ASSERT_TRUE(ideas);
    clickRow(target, ideas);
    const size_t assetsBefore = target->project()->assetLibrary()->assets().size();
    typeInOutline(target, Qt::Key_V);
    const TXAssetPointer parisCopy = itemTitled(target, QStringLiteral("Paris"));
    const TXAssetPointer romeCopy = itemTitled(target, QStringLiteral("Rome"));
    ASSERT_TRUE(parisCopy && romeCopy) << "both rows arrive in the other project";
    EXPECT_NE(parisCopy->uuid(), paris->uuid()) << "a copy, not the item of the other project";
    EXPECT_NE(romeCopy->uuid(), rome->uuid());
    EXPECT_TRUE(parisCopy->isTypeOfOrganizerIdeaSpace());
    EXPECT_GE(rowOf(target, parisCopy), 0) << "the copies are listed";
    EXPECT_EQ(titles(manager->organizerAssetsUnderParentAsset(trips)),
              (QStringList{QStringLiteral("Paris"), QStringLiteral("Rome")}))
        << "the rows stay in their own project";

    // Edit › Undo in the other window takes the paste back.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(organizerItemsTitled(target, QStringLiteral("Paris")).isEmpty());
    EXPECT_TRUE(organizerItemsTitled(target, QStringLiteral("Rome")).isEmpty());
    EXPECT_EQ(rowOf(target, parisCopy), -1);
    EXPECT_LE(target->project()->assetLibrary()->assets().size(), assetsBefore);

    // Back in the first window: the two rows dragged onto a canvas become
    // two idea-space links to them.
    activate(source->window());
    const TXAssetPointer home = itemTitled(source, QStringLiteral("Ideas"));
    ASSERT_TRUE(home);
    clickRow(source, home);
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(source->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(figures(view).empty());
    ASSERT_TRUE(dropRowsOnCanvas(source, {paris, rome}, view, QPointF(120, 90)));
    QStringList linked;
    for (const auto& figure : figures(view)) {
        const auto link = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure);
        ASSERT_TRUE(link && link->asset());
        EXPECT_EQ(link->asset()->type(), tavlocore::kTXAssetTypeFigureIdeaSpaceLink);
        const auto jump = view->project()->jumpTargetForJumpUUID(figure->jumpUUID());
        ASSERT_TRUE(jump);
        linked.append(jump->organizerItemAssetUUID());
    }
    EXPECT_EQ(linked, (QStringList{paris->uuid(), rome->uuid()}));
    EXPECT_EQ(titles(manager->organizerAssetsUnderParentAsset(trips)),
              (QStringList{QStringLiteral("Paris"), QStringLiteral("Rome")}))
        << "linking moves no row";

    // Right-click › Move to Archive... takes the folder and what it holds
    // to the Archive, with no question asked.
    activate(source->window());
    clickRow(source, trips);
    QMenu* menu = rightClickRow(source, trips);
    ASSERT_TRUE(menu) << "no context menu";
    QAction* archive = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == platform::localizedString("Move to Archive..."))
            archive = entry;
    ASSERT_TRUE(archive && archive->isEnabled());
    archive->trigger();
    menu->close();
    settle();
    EXPECT_TRUE(manager->isAssetInArchive(trips));
    EXPECT_TRUE(manager->isAssetInArchive(paris));
    EXPECT_EQ(rowOf(source, trips), -1) << "the folder left the section's list";
}

} // namespace
} // namespace tavlo::journeys
