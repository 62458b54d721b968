// The layers popover on a real project window: the rows and their buttons,
// choosing layers for figures with Ctrl, renaming, inserting, deleting and
// dragging rows, each change one named undo step, and the layer notices
// coming to one reload per turn.
#include "journeys/CanvasJourneyFixture.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "hvcore/TextHelpers.h"
#include "inspector/InspectorController.h"
#include "inspector/LayersCellView.h"
#include "inspector/LayersController.h"
#include "inspector/LayersDetailsPopoverController.h"
#include "inspector/LayersRowView.h"
#include "platform/MenuValidation.h"
#include "platform/Pasteboard.h"
#include "project/ContentController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QApplication>
#include <QDropEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

using inspector::LayersCellView;
using inspector::LayersDetailsPopoverController;
using tavlocore::TXBaseLayer;
using LayerPointer = std::shared_ptr<TXBaseLayer>;

// Each test starts in a new project with one layer, "Ink", and an empty undo stack. Tables and
// model are compared front to back, so "Ink" is row 0 and layers added with addLayerAtBack follow
// it in the order they were added.
class LayersPopoverTest : public CanvasJourney {
protected:
    // The window must exist before the view can be fetched. A fatal failure here makes GoogleTest
    // skip the test body, so the tests use the view without checking it again.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        view->activeLayer()->setName(QStringLiteral("Ink"));
        // Emptied after the renaming, so that an undo in a test can't reach back into the setup
        // and take the name "Ink" away.
        view->undoManager()->removeAllActions();
    }

    // Null when the window's inspector or its layers part isn't of the expected class. open()
    // checks for that; the tests call through the result directly, but only after open() has
    // succeeded.
    inspector::LayersController* module() const
    {
        auto* bar = qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
        return bar ? qobject_cast<inspector::LayersController*>(bar->layersController()) : nullptr;
    }

    // Layers behind the shown one, as a file brings them: no undo.
    LayerPointer addLayerAtBack(const QString& name)
    {
        const auto layer = TXBaseLayer::layerWithIdentifierName(QString(), name);
        // Tests count undo steps and check names after undoing, so an insertion registered here
        // would shift their counts. The disabling and enabling calls have to stay paired, or the
        // steps under test would go unrecorded too.
        view->undoManager()->disableUndoRegistration();
        // Index 0 is the back of the drawing, while the table has the front in row 0. Adding
        // "Sketch" and then "Grid" therefore gives the rows Ink, Sketch, Grid.
        view->drawing()->insertLayerAtIndex(layer, 0);
        view->undoManager()->enableUndoRegistration();
        return layer;
    }

    // The bar's layers button opens the popover, refreshed for the canvas.
    LayersDetailsPopoverController* open()
    {
        settle();
        frontController()->inspectorController()->forceFullRefreshNow();
        settle();
        inspector::LayersController* layers = module();
        if (!layers || !layers->layersButton())
            return nullptr;
        // A popover that is already up is refreshed and returned without another click on the
        // button. This lets a test call open() again after it has moved to another idea space.
        if (LayersDetailsPopoverController* shown = layers->layersDetailsPopoverController();
            shown && shown->popover() && shown->popover()->isShown()) {
            shown->refresh();
            return shown;
        }
        QTest::mouseClick(layers->layersButton(), Qt::LeftButton, {}, layers->layersButton()->rect().center());
        settle();
        LayersDetailsPopoverController* popover = layers->layersDetailsPopoverController();
        // A popover that was created but isn't on screen counts as a failure. One ASSERT_TRUE on
        // the result thus covers a missing module, a missing button and a popover that did not
        // open.
        return popover && popover->popover() && popover->popover()->isShown() ? popover : nullptr;
    }

    // Reads the text fields of the cells, so it gives what the user sees. This can differ from
    // modelNames(): a layer without a name is shown as "Unknown" while its own name stays empty.
    QStringList shownNames(LayersDetailsPopoverController* popover) const
    {
        QStringList names;
        for (int row = 0; row < popover->layersTableView()->numberOfRows(); ++row)
            names << popover->cellAtRow(row)->textField()->text();
        return names;
    }

    // Reads the layers themselves, in the same front to back order as the rows, so that the two
    // lists can be compared directly.
    QStringList modelNames() const
    {
        QStringList names;
        for (const auto& layer : view->drawing()->layersFrontToBack())
            names << layer->name();
        return names;
    }

    // The click goes to the viewport, since that is the widget in a Qt scroll area that receives
    // the mouse, and rectOfRow is used in its coordinates. The modifiers carry Ctrl for choosing
    // several layers.
    void clickRow(LayersDetailsPopoverController* popover, int row, Qt::KeyboardModifiers modifiers = {})
    {
        controls::HVTableView* table = popover->layersTableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, table->rectOfRow(row).center());
        settle();
    }

    // A real double click starts with an ordinary click, so that one is sent first and has its
    // usual effect of making the row's layer active. The point may lie below the rows, which is
    // why this takes a point and not a row.
    void doubleClickAt(LayersDetailsPopoverController* popover, const QPoint& point)
    {
        QWidget* viewport = popover->layersTableView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
        settle();
    }

    void clickButton(QToolButton* button, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(button, Qt::LeftButton, modifiers, button->rect().center());
        settle();
    }

    // A drop as Qt's drop event brings it, from the table or elsewhere.
    bool drop(LayersDetailsPopoverController* popover, QMimeData* data, int row, controls::TableViewDropOperation on,
              QObject* source)
    {
        // The table must have at least one row. The row number may equal the number of rows,
        // meaning below the last one; no row has a rectangle there, so the last row's is moved
        // down 20 pixels.
        controls::HVTableView* table = popover->layersTableView();
        const QRect target = row < table->numberOfRows() ? table->rectOfRow(row)
                                                         : table->rectOfRow(table->numberOfRows() - 1).translated(0, 20);
        // The operation is never passed to the table, which has to work it out from the point. The
        // middle of a row means onto it; a point just inside the upper edge means above it. Row 2
        // with Above aims 4 pixels right and 1 pixel down from that row's corner, at its border
        // with row 1.
        const QPoint point = on == controls::TableViewDropOperation::On ? target.center()
                             : row < table->numberOfRows()             ? target.topLeft() + QPoint(4, 1)
                                                                       : target.topLeft() + QPoint(4, 2);
        // The event only borrows the data, so the caller keeps ownership and must hold it until
        // drop() returns.
        QDropEvent event(QPointF(point), Qt::MoveAction, data, Qt::LeftButton, {});
        controls::DraggingInfo info = controls::DraggingInfo::fromDropEvent(event);
        // No drag is running in the test, so Qt has no source to report and it is set by hand. The
        // table itself stands for a drag of its own rows, null for one from elsewhere.
        info.draggingSource = source;
        const bool taken = table->performDragOperation(info);
        settle();
        return taken;
    }

    // The caller owns the returned data. The JSON is stored as given, so malformed rows can be
    // offered as well as good ones.
    static QMimeData* rowItem(const QByteArray& json)
    {
        auto* item = new QMimeData;
        item->setData(inspector::kLayersTableInfoType, json);
        return item;
    }

    // The helpers work on this view. A test that goes on with another idea space has to point it
    // there first, or layers would be added to the drawing it left.
    canvas::IdeaSpaceView* view = nullptr;
};

TEST_F(LayersPopoverTest, RowsShowTheLayersFrontmostFirstWithTheirButtons)
{
    const auto sketch = addLayerAtBack(QStringLiteral("Sketch"));
    // The empty name is deliberate: this is the row expected to read "Unknown".
    const auto grid = addLayerAtBack(QString());
    grid->setHidden(true);
    grid->setRestriction(LayersDetailsPopoverController::kDoesNotPrint);
    // Restrictions are bits of one mask, so this layer is locked and kept from export at once,
    // while printing and presenting stay permitted.
    sketch->setRestriction(LayersDetailsPopoverController::kLocked | LayersDetailsPopoverController::kDoesNotExport);
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    EXPECT_EQ(shownNames(popover), (QStringList{QStringLiteral("Ink"), QStringLiteral("Sketch"), QStringLiteral("Unknown")}));
    EXPECT_EQ(popover->lastActiveDrawing(), view->drawing());
    EXPECT_FALSE(popover->cellAtRow(0)->imageView()->image().isNull()) << "the active layer's mark";
    EXPECT_TRUE(popover->cellAtRow(1)->imageView()->image().isNull());
    EXPECT_TRUE(popover->cellAtRow(1)->inheritedImageView()->isHidden());
    ASSERT_TRUE(popover->layersTableView()->rowViewAtRow(0, true));
    EXPECT_TRUE(qobject_cast<inspector::LayersRowView*>(popover->layersTableView()->rowViewAtRow(0, true)));

    // The button is held as a member function pointer, so that it is looked up on the row's cell
    // when the case runs. "On" stands for the unrestricted state: an unlocked layer has its lock
    // button on, a locked one has it off.
    struct ButtonCase {
        int row;
        QToolButton* (LayersCellView::*button)() const;
        bool on;
        const char* toolTip;
    };
    const std::vector<ButtonCase> cases = {
        {0, &LayersCellView::visibleButton, true, "Layer is visible"},
        {0, &LayersCellView::lockedButton, true, "Layer is unlocked"},
        {0, &LayersCellView::printButton, true, "Layer will print"},
        {1, &LayersCellView::lockedButton, false, "Layer is locked"},
        {1, &LayersCellView::exportButton, false, "Layer will not export"},
        {1, &LayersCellView::presentButton, true, "Layer will present"},
        // A hidden layer shows none of its outputs, whatever it restricts.
        {2, &LayersCellView::visibleButton, false, "Layer is hidden"},
        {2, &LayersCellView::printButton, false, "Layer will not print"},
        {2, &LayersCellView::exportButton, false, "Layer will not export"},
        {2, &LayersCellView::presentButton, false, "Layer will not present"},
    };
    for (const ButtonCase& each : cases) {
        SCOPED_TRACE(each.toolTip);
        QToolButton* button = (popover->cellAtRow(each.row)->*each.button)();
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(each.toolTip));
        EXPECT_EQ(button->property("layerButtonOn").toBool(), each.on);
        // Off is a state of the layer and not a disabled control: the buttons of a locked or
        // hidden layer can still be pressed to change it back.
        EXPECT_TRUE(button->isEnabled());
    }
    // The on state is the off image tinted in the highlight colour.
    const QImage on = popover->visibleImages()[1].pixmap(32, 32).toImage();
    const QImage off = popover->visibleImages()[0].pixmap(32, 32).toImage();
    EXPECT_NE(on, off);
    // Pixel 16, 16 is the middle of the 32 pixel image, so the drawing has to cover that spot for
    // the tint to be found there. rgb() leaves out transparency, which makes this a comparison of
    // colour alone.
    EXPECT_EQ(on.pixelColor(16, 16).rgb(), QApplication::palette().color(QPalette::Highlight).rgb());
    EXPECT_NE(popover->lockedImages()[0].pixmap(32, 32).toImage(), popover->lockedImages()[1].pixmap(32, 32).toImage())
        << "the locked lock, and the open one tinted";
}

TEST_F(LayersPopoverTest, TheInfoFieldCountsTheLayersFiguresAreSelectedAcross)
{
    const auto sketch = addLayerAtBack(QStringLiteral("Sketch"));
    const auto grid = addLayerAtBack(QStringLiteral("Grid"));
    // A set holding just the active layer counts as no selection across layers, so the field gives
    // its hint in the placeholder colour and not a count of 1.
    view->setSelectableLayers(tavlocore::TXLayerSet{view->activeLayer()});
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(popover->infoField()->text(), QStringLiteral("Ctrl-click layers to select figures across multiple layers."));
    EXPECT_EQ(popover->infoField()->palette().color(QPalette::WindowText), palette.color(QPalette::PlaceholderText));
    EXPECT_EQ(popover->layersTableView()->selectedRows(), QList<int>{0});

    view->setSelectableLayers(tavlocore::TXLayerSet{view->activeLayer(), sketch, grid});
    popover->refresh();
    EXPECT_EQ(popover->infoField()->text(), QStringLiteral("Selecting figures across 3 layers."));
    EXPECT_EQ(popover->infoField()->palette().color(QPalette::WindowText), palette.color(QPalette::Highlight));
    EXPECT_EQ(popover->layersTableView()->selectedRows(), (QList<int>{0, 1, 2}));
    // A selected row is washed grey, not in the selection colour.
    controls::TableRowView* row = popover->layersTableView()->rowViewAtRow(0, true);
    // The row paints into a small white image instead of the window, so any wash it lays down
    // shows as a change from white.
    QImage canvas(40, 10, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read and before the image it
        // paints on can go away.
        QPainter painter(&canvas);
        row->drawBackgroundInRect(&painter, QRectF(canvas.rect()));
    }
    // The two checks leave the exact shade open: it may be anything that is neither untouched
    // white nor the highlight colour.
    EXPECT_NE(canvas.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_NE(canvas.pixelColor(5, 5).rgb(), palette.color(QPalette::Highlight).rgb());
}

TEST_F(LayersPopoverTest, ClicksChooseTheActiveLayerAndCtrlClicksTheLayersAcross)
{
    const auto ink = view->activeLayer();
    const auto sketch = addLayerAtBack(QStringLiteral("Sketch"));
    const auto grid = addLayerAtBack(QStringLiteral("Grid"));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    using Set = tavlocore::TXLayerSet;
    // The case without a set before stands for a view where no layers were chosen explicitly; Ctrl
    // then starts from the active layer alone. Active and selectable are separate: in the first
    // case "Grid" becomes active while the set remains just "Ink", so row 0 stays selected and not
    // the clicked row 2.
    struct ClickCase {
        const char* what;
        std::optional<Set> selectableBefore;
        LayerPointer activeBefore;
        int row;
        Qt::KeyboardModifiers modifiers;
        LayerPointer activeAfter;
        Set effectiveAfter;
    };
    const std::vector<ClickCase> cases = {
        {"a click makes the layer active", Set{ink}, ink, 2, {}, grid, Set{ink}},
        {"Ctrl adds a layer to the active one", std::nullopt, ink, 1, Qt::ControlModifier, ink, Set{ink, sketch}},
        {"Ctrl adds a third", Set{ink, sketch}, ink, 2, Qt::ControlModifier, ink, Set{ink, sketch, grid}},
        {"Ctrl takes a selectable layer away", Set{ink, sketch}, ink, 1, Qt::ControlModifier, ink, Set{ink}},
        {"Ctrl on the only one changes nothing", Set{ink}, ink, 0, Qt::ControlModifier, ink, Set{ink}},
        {"Ctrl on the active layer hands over to another", Set{ink, sketch}, ink, 0, Qt::ControlModifier, sketch,
         Set{ink, sketch}},
    };
    for (const ClickCase& each : cases) {
        SCOPED_TRACE(each.what);
        // Both halves of the state are set anew for each case, so no case depends on what the
        // click before it left behind. The refresh brings the table in line before it is clicked.
        view->setSelectableLayers(each.selectableBefore);
        view->setActiveLayer(each.activeBefore);
        popover->refresh();
        clickRow(popover, each.row, each.modifiers);
        EXPECT_EQ(view->activeLayer(), each.activeAfter);
        EXPECT_EQ(view->effectiveSelectableLayers(), each.effectiveAfter);
        QList<int> rows;
        // The expected rows come from the expected set, by walking the three layers front to back.
        // For the last case, Ink and Sketch, this gives rows 0 and 1, although Sketch is now the
        // active one.
        for (int row = 0; row < 3; ++row)
            if (each.effectiveAfter.count(view->drawing()->layersFrontToBack()[std::size_t(row)]))
                rows << row;
        EXPECT_EQ(popover->layersTableView()->selectedRows(), rows) << "the table shows the model";
    }
    // This rests on the last case of the table, which leaves "Sketch" active and two layers
    // selectable. A case added after it would change the expected text.
    EXPECT_EQ(module()->layersButton()->toolTip(), QStringLiteral("Sketch (selecting across 2 layers)"))
        << "the bar follows";
}

TEST_F(LayersPopoverTest, DoubleClicksRenameARowAndInsertBelowTheRows)
{
    addLayerAtBack(QStringLiteral("Sketch"));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    controls::HVTableView* table = popover->layersTableView();
    doubleClickAt(popover, table->rectOfRow(1).center());
    QLineEdit* field = popover->cellAtRow(1)->textField();
    // Fatal on failure, because the keys that follow would otherwise be typed into a field that
    // isn't being edited.
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), QStringLiteral("Sketch"));
    // The whole old name is selected, so typing replaces it. Without that selection the two names
    // would run together.
    QTest::keyClicks(field, QStringLiteral("Notes"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(modelNames(), (QStringList{QStringLiteral("Ink"), QStringLiteral("Notes")}));
    EXPECT_EQ(undoName(view), QStringLiteral("Rename Layer"));

    // A blank name changes nothing.
    doubleClickAt(popover, table->rectOfRow(1).center());
    // Fetched again, because the renaming reloads the rows and the cell found before need not be
    // the one now shown.
    field = popover->cellAtRow(1)->textField();
    QTest::keyClicks(field, QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(modelNames(), (QStringList{QStringLiteral("Ink"), QStringLiteral("Notes")}));
    // A single undo brings "Sketch" back, which also shows that the blank name left no step of its
    // own on the stack.
    view->undoManager()->undo();
    settle();
    EXPECT_EQ(shownNames(popover), (QStringList{QStringLiteral("Ink"), QStringLiteral("Sketch")}));

    // Below the rows: a new layer under the active one.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Three row heights below the middle of row 1 is where row 4 would be, well under the two rows
    // there are. The answer has to be queued beforehand, since the question comes up while the
    // double click is still being handled. With two layers present, the offered name is "Layer 3".
    doubleClickAt(popover, table->rectOfRow(1).center() + QPoint(0, 3 * table->rowHeight()));
    EXPECT_EQ(modelNames(), (QStringList{QStringLiteral("Ink"), QStringLiteral("Sketch"), QStringLiteral("Layer 3")}))
        << "under the layer the double click made active";
}

TEST_F(LayersPopoverTest, InsertingOffersTheNextNumberAndTheNewLayerBecomesActive)
{
    addLayerAtBack(QStringLiteral("A"));
    addLayerAtBack(QStringLiteral("B"));
    addLayerAtBack(QStringLiteral("C"));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    QString offered;
    // The function gets the alert's name field while the question is open. It notes the suggested
    // name and then empties the field, so the test covers both the suggestion and what happens
    // when no name is given.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [&](QWidget* accessory) {
                                                        auto* field = qobject_cast<QLineEdit*>(accessory);
                                                        // A failure here leaves only this function and not
                                                        // the test; the name noted then stays empty and the
                                                        // check on it below fails as well.
                                                        ASSERT_TRUE(field);
                                                        offered = field->text();
                                                        field->clear();
                                                    });
    clickButton(popover->insertAboveButton());
    // Four layers exist, Ink, A, B and C, so the next number is 5. As the field was emptied before
    // confirming, the same name on the new layer shows that an empty field falls back to the
    // suggestion.
    EXPECT_EQ(offered, QStringLiteral("Layer 5"));
    const auto& asked = test::AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Insert Layer"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Please enter an optional name for the new layer."));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Insert"), QStringLiteral("Cancel")}));
    EXPECT_EQ(modelNames().first(), QStringLiteral("Layer 5")) << "above the active, frontmost layer";
    EXPECT_EQ(view->activeLayer()->name(), QStringLiteral("Layer 5"));
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Layer"));
    EXPECT_EQ(shownNames(popover).first(), QStringLiteral("Layer 5"));

    // The spaces around the name are there to be trimmed: the layer is expected to be called
    // "Notes".
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        qobject_cast<QLineEdit*>(accessory)->setText(QStringLiteral(" Notes "));
                                                    });
    clickButton(popover->insertBelowButton());
    // "Layer 5" became active when it was inserted, so below means directly under it and above
    // "Ink".
    EXPECT_EQ(modelNames().mid(0, 2), (QStringList{QStringLiteral("Layer 5"), QStringLiteral("Notes")}));

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    clickButton(popover->insertBelowButton());
    // Four layers to begin with and two inserted make six; the third request was cancelled.
    EXPECT_EQ(view->drawing()->layers().size(), 6u) << "a cancelled insert adds nothing";
    // Two undos match the two insertions. If the cancelled one had registered a step, "Layer 5"
    // would still be there afterwards.
    view->undoManager()->undo();
    view->undoManager()->undo();
    settle();
    EXPECT_EQ(modelNames(), (QStringList{QStringLiteral("Ink"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(LayersPopoverTest, DeletingAsksFirstAndWarnsInAMaster)
{
    // An ampersand marks a shortcut letter in Qt's menus and labels, and "%@" is a placeholder in
    // some format strings. Both have to reach the question unchanged.
    const auto sketch = addLayerAtBack(QStringLiteral("Sk&tch %@"));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    view->setActiveLayer(sketch);
    popover->refresh();
    // The button order is the reverse of inserting: here the first button is Cancel and the second
    // one deletes.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    clickButton(popover->deleteButton());
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest asked = test::AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(asked.style, platform::AlertStyle::Critical);
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Layer"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Are you sure you wish to delete the layer \"Sk&tch %@\"?"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Cancel"), hvcore::warningEmoji() + QStringLiteral(" Delete")}));
    EXPECT_EQ(view->drawing()->layers().size(), 2u) << "Cancel keeps the layer";

    // The row's own item deletes its layer.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // The caller owns the menu and deletes it once the item has been chosen. Row 1 is the layer
    // with the odd name, and the answer queued above confirms its deletion.
    QMenu* menu = popover->tableViewContextMenuForClickedRow(popover->layersTableView(), 1);
    ASSERT_TRUE(menu);
    platform::MenuItem* item = titled(menu, QStringLiteral("Delete"));
    ASSERT_TRUE(chooseItem(item));
    delete menu;
    EXPECT_EQ(modelNames(), QStringList{QStringLiteral("Ink")});
    EXPECT_EQ(view->activeLayer(), view->drawing()->topLayer());
    EXPECT_EQ(undoName(view), QStringLiteral("Delete Layer"));
    EXPECT_FALSE(popover->deleteButton()->isEnabled()) << "the last layer stays";
    // Undoing returns the layer to its old place behind "Ink" as well as its name, and the rows
    // follow once the turn has ended.
    view->undoManager()->undo();
    settle();
    EXPECT_EQ(shownNames(popover), (QStringList{QStringLiteral("Ink"), QStringLiteral("Sk&tch %@")}));

    // A master idea space's layer goes from every idea space made from it.
    tavlocore::TXOrganizerItemManager* organizer = frontController()->project()->organizerItemManager();
    const auto master = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Letter"),
                                                                        organizer->masterIdeaspacesRootAsset(), -1);
    ASSERT_TRUE(master);
    ASSERT_TRUE(frontController()->gotoJumpTarget(
        tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(master->assetUUID())));
    // The fixture's view is moved to the master's, so that addLayerAtBack and open act on the
    // master and not on the first idea space.
    view = qobject_cast<canvas::IdeaSpaceView*>(frontController()->activeIdeaSpaceView());
    ASSERT_TRUE(view && view->drawing() == master);
    // The delete button is off for a drawing with a single layer, so a second one is needed before
    // the question can be asked.
    addLayerAtBack(QStringLiteral("Letterhead"));
    popover = open();
    ASSERT_TRUE(popover);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    clickButton(popover->deleteButton());
    // The name in the question is "Unknown" because the active layer is the master's own one, not
    // "Letterhead", and it has no name.
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.informativeText,
              QStringLiteral("Are you sure you wish to delete the layer \"Unknown\"? THIS LAYER WILL BE REMOVED FROM ALL "
                             "IDEA SPACES THAT INHERIT THIS TEMPLATE!"));
}

TEST_F(LayersPopoverTest, ALayerOfTheMasterKeepsItsNameAndItsDeleteButtonOff)
{
    tavlocore::TXOrganizerItemManager* organizer = frontController()->project()->organizerItemManager();
    const auto master = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Letter"),
                                                                        organizer->masterIdeaspacesRootAsset(), -1);
    ASSERT_TRUE(master);
    // Sharing the identifier of the master's layer is what ties the two together; the name plays
    // no part and is deliberately given here as "Head".
    const auto inherited = TXBaseLayer::layerWithIdentifierName(master->topLayer()->identifier(), QStringLiteral("Head"));
    view->undoManager()->disableUndoRegistration();
    view->drawing()->insertLayerAtIndex(inherited, 0);
    // The drawing needs both the matching layer and the link to the master. The top layer has the
    // same link but no counterpart in the master, and so is not counted as inherited.
    view->drawing()->setMasterTemplateAssetUUID(master->assetUUID());
    view->undoManager()->enableUndoRegistration();
    ASSERT_TRUE(view->drawing()->layerWithIdentifier(master->topLayer()->identifier()));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    // Turns an index counted from the back into a row counted from the front. With two layers and
    // the inherited one at index 0, that is 2 - 1 - 0 = row 1.
    const int row = int(view->drawing()->layersFrontToBack().size()) - 1 - view->drawing()->indexOfLayer(inherited);
    ASSERT_TRUE(popover->itemForLayer(inherited));
    EXPECT_TRUE(popover->itemForLayer(inherited)->isInheritedFromMasterTemplate());
    EXPECT_FALSE(popover->itemForLayer(view->drawing()->topLayer())->isInheritedFromMasterTemplate());
    EXPECT_TRUE(popover->cellAtRow(row)->textField()->isReadOnly());
    EXPECT_FALSE(popover->cellAtRow(row)->inheritedImageView()->isHidden());
    // The button goes by the active layer, still the drawing's own "Ink". It goes off once the
    // inherited layer is made active below.
    EXPECT_TRUE(popover->deleteButton()->isEnabled());
    view->setActiveLayer(inherited);
    popover->refresh();
    EXPECT_FALSE(popover->deleteButton()->isEnabled());
    // Its row still toggles and offers its "Delete".
    clickButton(popover->cellAtRow(row)->lockedButton());
    EXPECT_TRUE(inherited->isRestrictionEnabledIncludeInherited(LayersDetailsPopoverController::kLocked, false));
    QMenu* menu = popover->tableViewContextMenuForClickedRow(popover->layersTableView(), row);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(titled(menu, QStringLiteral("Delete"))->isEnabled());
    delete menu;
}

TEST_F(LayersPopoverTest, RowButtonsToggleEachOneNamedStep)
{
    const auto sketch = addLayerAtBack(QStringLiteral("Sketch"));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    struct ToggleCase {
        QToolButton* (LayersCellView::*button)() const;
        std::function<bool()> state;
        const char* setName;
        const char* clearName;
    };
    // Builds a function that reads one restriction bit later on. The bit is copied, since the
    // parameter is gone when the outer function returns; the layer may be held by reference
    // because it lives as long as the test.
    const auto restricted = [&](quint32 bit) {
        return [&, bit] { return sketch->isRestrictionEnabledIncludeInherited(bit, false); };
    };
    const std::vector<ToggleCase> cases = {
        {&LayersCellView::visibleButton, [&] { return sketch->hidden(); }, "Hide Layer", "Show Layer"},
        {&LayersCellView::lockedButton, restricted(LayersDetailsPopoverController::kLocked), "Lock Layer",
         "Unlock Layer"},
        {&LayersCellView::printButton, restricted(LayersDetailsPopoverController::kDoesNotPrint),
         "Restrict Layer Printing", "Permit Layer Printing"},
        {&LayersCellView::exportButton, restricted(LayersDetailsPopoverController::kDoesNotExport),
         "Restrict Layer Exporting", "Permit Layer Exporting"},
        {&LayersCellView::presentButton, restricted(LayersDetailsPopoverController::kDoesNotPresent),
         "Restrict Layer Presenting", "Permit Layer Presenting"},
    };
    for (const ToggleCase& each : cases) {
        SCOPED_TRACE(each.setName);
        // The cell is looked up again for each press, as the rows are reloaded after a change and
        // an earlier button may no longer be the one shown.
        clickButton((popover->cellAtRow(1)->*each.button)());
        EXPECT_TRUE(each.state());
        EXPECT_EQ(undoName(view), QString::fromUtf8(each.setName));
        EXPECT_FALSE((popover->cellAtRow(1)->*each.button)()->property("layerButtonOn").toBool())
            << "the row shows it after the notice";
        clickButton((popover->cellAtRow(1)->*each.button)());
        EXPECT_FALSE(each.state());
        EXPECT_EQ(undoName(view), QString::fromUtf8(each.clearName));
        // The two clicks made two steps. The first undo takes back the clearing, so the state is
        // set again; the second takes back the setting. This also leaves the layer as the next
        // case expects it.
        view->undoManager()->undo();
        EXPECT_TRUE(each.state()) << "undo takes the last step back";
        view->undoManager()->undo();
        EXPECT_FALSE(each.state());
    }
}

TEST_F(LayersPopoverTest, AltClickOnAnEyeShowsTheLayerAloneAndAgainShowsAll)
{
    const auto sketch = addLayerAtBack(QStringLiteral("Sketch"));
    const auto grid = addLayerAtBack(QStringLiteral("Grid"));
    grid->setHidden(true);
    const auto ink = view->activeLayer();
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    // Row 1 is "Sketch". It was visible already and stays so, "Ink" is hidden, and "Grid" simply
    // remains hidden.
    clickButton(popover->cellAtRow(1)->visibleButton(), Qt::AltModifier);
    EXPECT_FALSE(sketch->hidden());
    EXPECT_TRUE(ink->hidden());
    EXPECT_TRUE(grid->hidden());
    EXPECT_EQ(undoName(view), QStringLiteral("Toggle Layers Visibility"));
    // With the layer already alone, the same click shows all layers. It doesn't restore the
    // earlier state: "Grid", hidden before the first click, is visible now.
    clickButton(popover->cellAtRow(1)->visibleButton(), Qt::AltModifier);
    EXPECT_FALSE(sketch->hidden());
    EXPECT_FALSE(ink->hidden());
    EXPECT_FALSE(grid->hidden());
    // Each click changed several layers but counts as one step, so two undos lead back to the
    // start, with "Grid" hidden and "Ink" visible.
    view->undoManager()->undo();
    view->undoManager()->undo();
    EXPECT_TRUE(grid->hidden()) << "one step each";
    EXPECT_FALSE(ink->hidden());
}

TEST_F(LayersPopoverTest, RowsDropBetweenRowsOfThisTableOnly)
{
    addLayerAtBack(QStringLiteral("Sketch"));
    addLayerAtBack(QStringLiteral("Grid"));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    controls::HVTableView* table = popover->layersTableView();
    const QStringList start{QStringLiteral("Ink"), QStringLiteral("Sketch"), QStringLiteral("Grid")};

    // What the table writes for a dragged row.
    std::unique_ptr<QMimeData> written(table->mimeDataForDraggedRows({0}));
    ASSERT_TRUE(written);
    const QList<const QMimeData*> items = platform::DraggedItemsMimeData::itemsOf(written.get());
    ASSERT_EQ(items.size(), 1);
    // A dragged row carries nothing but its number in the table, so the receiving side has to
    // check that number and where the drag came from.
    EXPECT_EQ(QJsonDocument::fromJson(items.first()->data(inspector::kLayersTableInfoType)).object(),
              (QJsonObject{{QStringLiteral("row"), 0}}));

    struct RefusedCase {
        const char* what;
        QByteArray json;
        int row;
        controls::TableViewDropOperation operation;
        bool fromTable;
    };
    // With three rows, valid numbers are 0 to 2, so 3 is the first one past the end. The bad
    // payloads are dropped at places where a good row could go. Read as 0, the half row would move
    // "Ink" between the other two, which the check of the names would catch.
    const std::vector<RefusedCase> refused = {
        {"onto a row", R"({"row":0})", 2, controls::TableViewDropOperation::On, true},
        {"from elsewhere", R"({"row":0})", 3, controls::TableViewDropOperation::Above, false},
        {"a row past the rows", R"({"row":3})", 1, controls::TableViewDropOperation::Above, true},
        {"a negative row", R"({"row":-1})", 1, controls::TableViewDropOperation::Above, true},
        {"half a row", R"({"row":0.5})", 2, controls::TableViewDropOperation::Above, true},
        {"a row as text", R"({"row":"0"})", 2, controls::TableViewDropOperation::Above, true},
        {"no object", R"([0])", 2, controls::TableViewDropOperation::Above, true},
    };
    for (const RefusedCase& each : refused) {
        SCOPED_TRACE(each.what);
        const std::unique_ptr<QMimeData> data(rowItem(each.json));
        // Refusal has two parts: the table reports that it took nothing, and the order of the
        // layers stays as it was.
        EXPECT_FALSE(drop(popover, data.get(), each.row, each.operation, each.fromTable ? table : nullptr));
        EXPECT_EQ(modelNames(), start);
    }

    // The frontmost row below the last goes to the back.
    std::unique_ptr<QMimeData> dragged(table->mimeDataForDraggedRows({0}));
    // The target row counts the rows as they stand before the move. Dropping row 0 above row 3
    // takes "Ink" out from under that count, so it ends up in row 2, the last of three.
    EXPECT_TRUE(drop(popover, dragged.get(), 3, controls::TableViewDropOperation::Above, table));
    EXPECT_EQ(modelNames(), (QStringList{QStringLiteral("Sketch"), QStringLiteral("Grid"), QStringLiteral("Ink")}));
    EXPECT_EQ(shownNames(popover), modelNames());
    EXPECT_EQ(undoName(view), QStringLiteral("Move Layer"));
    // And the last above the first.
    dragged.reset(table->mimeDataForDraggedRows({2}));
    EXPECT_TRUE(drop(popover, dragged.get(), 0, controls::TableViewDropOperation::Above, table));
    EXPECT_EQ(modelNames(), start);
    // Each drop is a step of its own: the first undo returns to the order after the first drop,
    // the second to the order at the start.
    view->undoManager()->undo();
    EXPECT_EQ(modelNames(), (QStringList{QStringLiteral("Sketch"), QStringLiteral("Grid"), QStringLiteral("Ink")}));
    view->undoManager()->undo();
    EXPECT_EQ(modelNames(), start) << "the layer goes back where it stood";
}

TEST_F(LayersPopoverTest, LayerNoticesOfOneTurnComeToOneReload)
{
    addLayerAtBack(QStringLiteral("Sketch"));
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    // The checks compare against this count and not a fixed number, since opening the popover may
    // already have caused reloads.
    const int before = popover->reloadCount();
    for (int notice = 0; notice < 1000; ++notice)
        view->drawing()->layersChanged();
    // A change to a layer's name is mixed in with the notices of the drawing, and both kinds have
    // to end up in the same reload.
    view->drawing()->topLayer()->setName(QStringLiteral("Changed"));
    EXPECT_EQ(popover->reloadCount(), before) << "nothing until the turn ends";
    settle();
    EXPECT_EQ(popover->reloadCount(), before + 1);
    EXPECT_EQ(shownNames(popover).first(), QStringLiteral("Changed"));

    // Another idea space moves the observation along.
    const auto old = view->drawing();
    tavlocore::TXOrganizerItemManager* organizer = frontController()->project()->organizerItemManager();
    const auto other = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"),
                                                                       organizer->masterIdeaspacesRootAsset(), -1);
    ASSERT_TRUE(frontController()->gotoJumpTarget(
        tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(other->assetUUID())));
    settle();
    // The fixture's view still belongs to the idea space just left, so the one now shown is
    // fetched separately.
    auto* shown = qobject_cast<canvas::IdeaSpaceView*>(frontController()->activeIdeaSpaceView());
    ASSERT_TRUE(shown && shown->drawing());
    // Without a really different drawing the check further down would prove nothing, as the notice
    // would then come from the one being observed.
    ASSERT_NE(shown->drawing(), old);
    module()->refresh();
    popover->refresh();
    EXPECT_EQ(popover->lastActiveDrawing(), shown->drawing());
    // Counted after the explicit refreshes, so that only a reload caused by the old drawing's
    // notice could raise it.
    const int moved = popover->reloadCount();
    old->layersChanged();
    settle();
    EXPECT_EQ(popover->reloadCount(), moved) << "the old drawing is no longer heard";

    // No idea space: no rows, no drawing observed.
    frontController()->contentController()->gotoJumpTargetInPrimaryView(std::nullopt, true);
    settle();
    module()->refresh();
    popover->refresh();
    EXPECT_EQ(popover->layersTableView()->numberOfRows(), 0);
    EXPECT_FALSE(popover->lastActiveDrawing());
}

TEST_F(LayersPopoverTest, AReadOnlyProjectShowsTheLayersWithEveryEditingControlOff)
{
    const auto sketch = addLayerAtBack(QStringLiteral("Sketch"));
    frontController()->project()->setReadOnly(true);
    LayersDetailsPopoverController* popover = open();
    ASSERT_TRUE(popover);
    EXPECT_FALSE(popover->insertAboveButton()->isEnabled());
    EXPECT_FALSE(popover->insertBelowButton()->isEnabled());
    EXPECT_FALSE(popover->deleteButton()->isEnabled());
    EXPECT_TRUE(popover->cellAtRow(1)->textField()->isReadOnly());
    EXPECT_FALSE(popover->cellAtRow(1)->visibleButton()->isEnabled());
    // The table returns no data at all, and without data no drag can begin.
    EXPECT_FALSE(popover->layersTableView()->mimeDataForDraggedRows({0})) << "no drag";
    QMenu* menu = popover->tableViewContextMenuForClickedRow(popover->layersTableView(), 1);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(titled(menu, QStringLiteral("Delete"))->isEnabled());
    delete menu;
    // Called directly because a disabled button ignores a mouse click. This shows that the method
    // itself refuses to change a read-only project and doesn't depend on the button being off.
    popover->toggleVisibility(popover->cellAtRow(1)->visibleButton());
    EXPECT_FALSE(sketch->hidden());
    // Looking at another layer is no change to the project.
    clickRow(popover, 1);
    EXPECT_EQ(view->activeLayer(), sketch);
    frontController()->project()->setReadOnly(false);
}

} // namespace
} // namespace tavlo::journeys
