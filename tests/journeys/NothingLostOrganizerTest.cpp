// Nothing the organizer holds is lost: a move the model refuses leaves no
// step behind that would take rows out of the outline, a file dragged out of
// a canvas does not come back in as a document, and a file deleted from the
// project takes its figures out of every idea space, opened or not, with an
// undo that brings them all back.
#include "NothingLostFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/FileDragOut.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVOutlineView.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "platform/UndoManager.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDropEvent>
#include <QFile>
#include <QMap>
#include <QTest>

#include <memory>

namespace tavlo::journeys {
namespace {

using tavlocore::TXAssetPointer;

constexpr Qt::KeyboardModifiers kDragOut = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
// In drawing coordinates the figure covers 60 to 124 both ways, so its centre, where the tests
// click, is (92, 92) and its lower right corner (124, 124).
const QRectF kFileFigureBounds(60, 60, 64, 64);

controls::HVOutlineView* itemsOf(project::ProjectController* window)
{
    return window->organizer()->organizerOutlineView();
}

// Gives a point in the outline's viewport for clicks and drops. An asset that is not listed fails
// the test here and gives the point (0, 0), so the caller goes on without touching a null node.
QPoint centerOfRow(project::ProjectController* window, const TXAssetPointer& asset)
{
    organizer::HVTreeNode* node = window->organizer()->organizerNodeForAsset(asset);
    EXPECT_TRUE(node) << asset->title().toStdString() << " is not listed";
    return node ? itemsOf(window)->rectOfRow(itemsOf(window)->rowForItem(node)).center() : QPoint();
}

canvas::IdeaSpaceView* canvasOf(project::ProjectController* window)
{
    return qobject_cast<canvas::IdeaSpaceView*>(window->activeIdeaSpaceView());
}

QPoint at(canvas::IdeaSpaceView* view, const QPointF& point)
{
    return view->convertPointToWidget(point).toPoint();
}

TXAssetPointer assetTitled(tavlocore::TXProject& project, const QString& title)
{
    // The type check keeps out library assets that are not organizer items, such as a file with
    // the same title. With equal titles the first in the library's order wins, so the journeys
    // give each item a title of its own.
    for (const TXAssetPointer& asset : project.assetLibrary()->assets())
        if (asset->isTypeOfOrganizerItem() && asset->title() == title)
            return asset;
    return nullptr;
}

// A file figure showing the asset, added to the idea space's drawing.
void addFileFigure(tavlocore::TXOrganizerItemManager& organizer, const TXAssetPointer& ideaSpace,
                   const QString& assetUUID)
{
    // Loading opens the drawing, and closeDrawing() at the end matches it. The figure goes into
    // the first layer, so the drawing must have at least one; if it does not load, the ASSERT
    // leaves before anything is added.
    const auto drawing = organizer.loadDrawingWithAsset(ideaSpace);
    ASSERT_TRUE(drawing);
    auto figure = tavlocore::TXAssetFigure::create();
    figure->setBounds(kFileFigureBounds);
    figure->setAssetUUID(assetUUID);
    drawing->layers().front()->addFigure(figure);
    organizer.closeDrawing(drawing);
}

// The package on disk as another program reads it: for each idea space
// (by title) the assets its figures show, and the assets shown that the
// library no longer has.
struct ShownOnDisk {
    QMap<QString, QStringList> shownBy;
    QStringList missing;

    // The assets the idea space's figures show, for messages.
    std::string by(const char* title) const
    {
        // The UUIDs are joined by spaces in the order of the figures, so two figures of one file
        // give its UUID twice. A title without an entry gives the same empty text as an idea space
        // without file figures.
        return shownBy.value(QString::fromLatin1(title)).join(QLatin1Char(' ')).toStdString();
    }
};

ShownOnDisk shownOnDisk(const QString& location)
{
    ShownOnDisk shown;
    tavlocore::TXError error;
    // A second project object reads the package from its path, apart from the one the window
    // holds, so only what was saved counts. It is opened read-only, as the window still has the
    // package open.
    auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(location, QString(), true, &error);
    EXPECT_TRUE(project) << error.localizedDescription.toStdString();
    if (!project)
        return shown;
    tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
    const auto library = project->assetLibrary();
    for (const TXAssetPointer& ideaSpace : library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace)) {
        auto drawing = organizer->loadDrawingWithAsset(ideaSpace);
        if (!drawing)
            continue;
        QStringList& uuids = shown.shownBy[ideaSpace->title()];
        for (const auto& figure : tavlocore::flattenFigures(drawing->figures())) {
            const auto* file = dynamic_cast<const tavlocore::TXAssetFigure*>(figure.get());
            if (!file || file->assetUUID().isEmpty())
                continue;
            uuids.append(file->assetUUID());
            // The UUID is looked up in the library of the same package, so a figure that stayed
            // behind when its file was deleted turns up here.
            if (!library->assetWithUUID(file->assetUUID()))
                shown.missing.append(ideaSpace->title() + QLatin1Char('/') + file->assetUUID());
        }
        organizer->closeDrawing(drawing);
    }
    project->close();
    return shown;
}

// "Ideas" and "Elsewhere" in a package at the location, each with a figure
// of the file "Budget.txt" of the folder.
QString makeBudgetProject(const QString& location, const QString& file)
{
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Budget: 1200\n");
    out.close();
    EXPECT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        const TXAssetPointer budget = project.assetLibrary()->addAssetFromPathFileTransferOperation(
            file, tavlocore::kTXFileTransferOperationCopy);
        ASSERT_TRUE(budget);
        // Creating a drawing hands it over open; closing it at once lets addFileFigure() load it
        // by its asset like any other. "Ideas" is not made here and has to come with
        // makeProjectPackage().
        organizer->closeDrawing(
            organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Elsewhere"), nullptr, -1));
        // Both figures take the UUID of the same asset, so deleting one file from the project
        // concerns two drawings, of which the journeys show just one on the canvas.
        addFileFigure(*organizer, assetTitled(project, QStringLiteral("Ideas")), budget->uuid());
        addFileFigure(*organizer, assetTitled(project, QStringLiteral("Elsewhere")), budget->uuid());
    }));
    return location;
}

// The window's canvas, showing "Ideas", with its file figure selected by a
// click; null when it is not so.
canvas::IdeaSpaceView* selectFileFigure(project::ProjectController* window, const std::function<void()>& settle)
{
    // Null stands for any missing step: no window, no canvas, no drawing, or a click that did not
    // leave exactly one figure selected. The tests therefore check the view and need not check the
    // window before.
    canvas::IdeaSpaceView* view = window ? canvasOf(window) : nullptr;
    if (!view || !view->drawing())
        return nullptr;
    EXPECT_EQ(view->drawing()->assetUUID(), assetTitled(*window->project(), QStringLiteral("Ideas"))->uuid());
    view->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(view, Qt::LeftButton, {}, at(view, kFileFigureBounds.center()));
    settle();
    return view->selectedFigures().size() == 1 ? view : nullptr;
}

// Delete with Alt held, answered "Delete From Project".
void deleteFromProject(canvas::IdeaSpaceView* view, const std::function<void()>& settle)
{
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(view, Qt::Key_Delete, Qt::AltModifier);
    settle();
    ASSERT_FALSE(test::AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              QStringLiteral("Are you sure you want to delete the selected assets?"));
}

// Qt's offscreen platform delivers no drag events for a drag that starts in
// the outline, so the selected rows reach it as Qt's drop would deliver
// them, with the outline as their source. Whether the drop was taken.
bool dropSelectedRowsOnRow(project::ProjectController* window, const TXAssetPointer& target,
                           const std::function<void()>& settle)
{
    controls::HVOutlineView* outline = itemsOf(window);
    // The drop event keeps a plain pointer to the data, so this owner has to live until the drop
    // has been performed. Null means the selected rows offer nothing to drag, and counts as not
    // taken.
    const std::unique_ptr<QMimeData> data(outline->mimeDataForDraggedRows(outline->selectedRowIndexes()));
    if (!data)
        return false;
    QDropEvent drop(QPointF(centerOfRow(window, target)), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                    data.get(), Qt::LeftButton, {});
    controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(drop);
    // The event was built by hand and carries no source. With the outline set here, the drop is
    // one of its own rows and not something from outside.
    info.draggingSource = outline;
    // Follows the order of a real drag: the outline is asked first, and the drop is performed only
    // if it offered an action. The result false can thus mean a refusal while hovering or one
    // during the drop itself.
    const bool taken = outline->draggingUpdated(info) != Qt::IgnoreAction && outline->performDragOperation(info);
    settle();
    return taken;
}

// The user defaults and the drag copy these journeys touch, as they were.
class TouchedStateReset {
public:
    TouchedStateReset() { reset(); }
    ~TouchedStateReset() { reset(); }

private:
    // Run at both ends: first to clear what an earlier test left, then to remove the drag copy and
    // the delete setting again. Create the object before launch(), so the program starts without
    // an untitled project.
    static void reset()
    {
        canvas::removeFileDragOutCopy();
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            tavlocore::kTXPreferencesIdeaspaceDeleteLastInstanceAction);
        platform::UserDefaults::standardUserDefaults().setBoolForKey(false,
                                                                     tavlocore::kTXPreferencesGeneralOpenUntitled);
    }
};

} // namespace

TEST_F(NothingLostTest, OrganizerMoveRefusedPartWayLeavesNothingToRedo)
{
    const TouchedStateReset reset;
    const QString location = pathOf(QStringLiteral("Orchard.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        const TXAssetPointer folder =
            organizer->createFolderWithTitleParentAtIndex(QStringLiteral("Projects"), nullptr, -1);
        ASSERT_TRUE(folder);
        organizer->closeDrawing(organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Orchard"), folder, -1));
        const auto pie = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Apple Pie"), nullptr, -1);
        organizer->closeDrawing(pie);
        // The alias is made in the library and gets its target first; only the insertion below
        // gives it a place in the outline.
        const TXAssetPointer alias = project.assetLibrary()->addAssetOfTypeWithTitle(
            tavlocore::kTXAssetTypeOrganizerAlias, QStringLiteral("Pie Alias"));
        alias->setAliasTargetAssetUUID(pie->assetUUID());
        ASSERT_TRUE(organizer->insertChildOrganizerAssetOfParentAssetAtIndex(alias, nullptr, -1));
    }));
    launch();
    project::ProjectController* window = openProjectWindow(location);
    ASSERT_TRUE(window);
    tavlocore::TXProject& project = *window->project();
    tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
    const TXAssetPointer folder = assetTitled(project, QStringLiteral("Projects"));
    const TXAssetPointer orchard = assetTitled(project, QStringLiteral("Orchard"));
    const TXAssetPointer alias = assetTitled(project, QStringLiteral("Pie Alias"));
    ASSERT_TRUE(folder && orchard && alias);
    // Gathered before the move, so an item that drops out of the tree is still in the list to be
    // looked for.
    QList<TXAssetPointer> items;
    for (const TXAssetPointer& asset : project.assetLibrary()->assets())
        if (asset->isTypeOfOrganizerContentItem())
            items.append(asset);

    // The folder dragged onto the alias leaves its place, and then the alias
    // cannot hold it: the move is taken back.
    QTest::mouseClick(itemsOf(window)->viewport(), Qt::LeftButton, {}, centerOfRow(window, folder));
    settle();
    EXPECT_FALSE(dropSelectedRowsOnRow(window, alias, [this] { settle(); }));
    // Folder and alias both began at the top level, so equal parents mean that the folder is back
    // there after the move had taken it out.
    EXPECT_EQ(organizer->parentOfOrganizerAsset(folder), organizer->parentOfOrganizerAsset(alias));
    EXPECT_FALSE(project.undoManager()->canRedo()) << "the refused move left a step to redo";

    // Edit › Redo, were it offered, would take the move up again half-way.
    choose(QStringLiteral("redo:"));
    // Whether the redo command ran is left unchecked, since with nothing to redo it need not be
    // available. What counts is the outcome: each item still has a parent and a row.
    for (const TXAssetPointer& item : items) {
        EXPECT_TRUE(organizer->parentOfOrganizerAsset(item)) << item->title().toStdString() << " lost its parent";
        EXPECT_TRUE(window->organizer()->organizerNodeForAsset(item))
            << item->title().toStdString() << " is gone from the organizer";
    }
    EXPECT_EQ(organizer->parentOfOrganizerAsset(orchard), folder);
}

TEST_F(NothingLostTest, OrganizerRefusesAFileDraggedOutOfACanvas)
{
    const TouchedStateReset reset;
    const QString location =
        makeBudgetProject(pathOf(QStringLiteral("Budget.tavlo")), pathOf(QStringLiteral("Budget.txt")));
    launch();
    project::ProjectController* window = openProjectWindow(location);
    canvas::IdeaSpaceView* view = selectFileFigure(window, [this] { settle(); });
    ASSERT_TRUE(view);
    const auto library = window->project()->assetLibrary();
    const qsizetype assetsBefore = library->assets().size();

    // Ctrl+Alt+Shift pressed on the canvas drags the figure's file out.
    const QPoint away = at(view, kFileFigureBounds.bottomRight() + QPointF(200, 150));
    // The press lies off the figure, at (324, 274) in the drawing: (124, 124) plus (200, 150). The
    // selection and the three modifiers start the drag, not a figure under the pointer.
    QTest::mousePress(view, Qt::LeftButton, kDragOut, away);
    QTest::mouseRelease(view, Qt::LeftButton, kDragOut, away);
    settle();
    const QString copy = canvas::fileDragOutCopyPath();
    ASSERT_FALSE(copy.isEmpty());
    const std::unique_ptr<QMimeData> dragged = canvas::fileDragOutMimeData(copy);
    ASSERT_FALSE(dragged->urls().isEmpty()) << "the drag offers the file";

    // Held over the organizer's rows and dropped there, it is refused.
    QWidget* rows = itemsOf(window)->viewport();
    const QPoint over = centerOfRow(window, assetTitled(*window->project(), QStringLiteral("Elsewhere")));
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(over, actions, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(rows, &enter);
    QDragMoveEvent move(over, actions, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(rows, &move);
    EXPECT_FALSE(move.isAccepted());
    // Sent although the move was refused, so the handling of the drop itself is put to the test
    // too.
    QDropEvent drop(QPointF(over), actions, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(rows, &drop);
    settle();
    EXPECT_EQ(library->assets().size(), assetsBefore) << "the dropped file was added";
}

TEST_F(NothingLostTest, DeleteFromProjectTakesItsFiguresOutOfIdeaSpacesNotOpen)
{
    const TouchedStateReset reset;
    const QString location =
        makeBudgetProject(pathOf(QStringLiteral("Budget.tavlo")), pathOf(QStringLiteral("Budget.txt")));
    launch();
    project::ProjectController* window = openProjectWindow(location);
    canvas::IdeaSpaceView* view = selectFileFigure(window, [this] { settle(); });
    ASSERT_TRUE(view);
    tavlocore::TXProject& project = *view->project();
    const TXAssetPointer elsewhere = assetTitled(project, QStringLiteral("Elsewhere"));
    // The journey depends on this: were the drawing loaded already, the test would no longer cover
    // an idea space whose figures have to be reached without a canvas.
    for (const auto& drawing : project.organizerItemManager()->loadedDrawings())
        ASSERT_NE(drawing->assetUUID(), elsewhere->uuid()) << "the other idea space is to be one not open";

    deleteFromProject(view, [this] { settle(); });
    EXPECT_TRUE(view->drawing()->figures().empty());
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));

    const ShownOnDisk shown = shownOnDisk(location);
    EXPECT_TRUE(shown.missing.isEmpty()) << "saved figures show a file that is gone: "
                                         << shown.missing.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(shown.by("Elsewhere"), std::string());
    EXPECT_EQ(shown.by("Ideas"), std::string());
}

TEST_F(NothingLostTest, DeleteFromProjectUndoneBringsBackTheFiguresOfIdeaSpacesNotOpen)
{
    const TouchedStateReset reset;
    // Saving between the deletion and the undo writes the deletion to the package, so the undo has
    // to work from that state as well as from an unsaved one. The names keep the two packages and
    // their text files apart in the one folder.
    for (const bool savedBeforeUndo : {false, true}) {
        SCOPED_TRACE(savedBeforeUndo ? "saved before the undo" : "undone before saving");
        const QString name = savedBeforeUndo ? QStringLiteral("Saved") : QStringLiteral("Unsaved");
        const QString location = makeBudgetProject(pathOf(name + QStringLiteral(".tavlo")),
                                                   pathOf(name + QStringLiteral(" Budget.txt")));
        launch();
        project::ProjectController* window = openProjectWindow(location);
        canvas::IdeaSpaceView* view = selectFileFigure(window, [this] { settle(); });
        ASSERT_TRUE(view);
        tavlocore::TXProject& project = *view->project();
        const QString budget =
            std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->drawing()->figures().front())->assetUUID();

        deleteFromProject(view, [this] { settle(); });
        ASSERT_FALSE(project.assetLibrary()->assetWithUUID(budget));
        if (savedBeforeUndo) {
            ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));
        }
        // A single undo has to restore the file and the figures of both idea spaces.
        ASSERT_TRUE(choose(QStringLiteral("undo:")));
        EXPECT_TRUE(project.assetLibrary()->assetWithUUID(budget));
        EXPECT_EQ(view->drawing()->figures().size(), size_t(1));
        const auto elsewhere =
            project.organizerItemManager()->weakDrawingWithAsset(assetTitled(project, QStringLiteral("Elsewhere")));
        ASSERT_TRUE(elsewhere);
        EXPECT_EQ(elsewhere->figures().size(), size_t(1)) << "the other idea space's figure is back";

        ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));
        const ShownOnDisk shown = shownOnDisk(location);
        EXPECT_TRUE(shown.missing.isEmpty()) << shown.missing.join(QLatin1Char(' ')).toStdString();
        // Equal to one UUID means one figure: had the undo and the save left two, the text would
        // hold the UUID twice.
        EXPECT_EQ(shown.by("Ideas"), budget.toStdString());
        EXPECT_EQ(shown.by("Elsewhere"), budget.toStdString()) << "the other idea space's figure was saved";
        // The next case launches afresh.
        session.reset();
        // The alert responder is shared by the whole process and outlives the session, so it is
        // reset as well before the second round queues its answer.
        drain();
        test::AlertResponder::shared().reset();
    }
}

} // namespace tavlo::journeys
