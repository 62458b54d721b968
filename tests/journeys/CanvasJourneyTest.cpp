// Working on a canvas as a user does: tools by their keys, drawing, editing,
// moving, selecting, the clipboard, deleting, undo, saving and reopening.
#include "CanvasJourneyFixture.h"

#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXShapeShifter.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVTextView.h"
#include "organizer/OrganizerController.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace tavlo::journeys {
namespace {

using CanvasJourneyTest = CanvasJourney;

// One project goes through its whole life here, and each step starts from what the previous one
// left: the shape's position, the selection, the undo stack and the clipboard. Changing a
// coordinate or dropping a step therefore shifts the numbers further down. ASSERT guards what
// later lines dereference or index, while EXPECT lets the journey go on.
TEST_F(CanvasJourneyTest, DrawEditMoveCopyDeleteUndoSaveAndReopen)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view) << "a new project shows its idea space";
    project::ProjectController* controller = frontController();
    EXPECT_TRUE(std::dynamic_pointer_cast<canvas::SelectTool>(view->activeTool())) << "the select tool is active";

    // The figure tool's key, then a drag on the canvas draws the shape.
    pressKey(view, QStringLiteral("f"));
    const auto creation = std::dynamic_pointer_cast<canvas::CreationTool>(view->activeTool());
    ASSERT_TRUE(creation);
    EXPECT_FALSE(controller->isSelectionToolActivated());
    drag(view, QPointF(100, 100), QPointF(260, 180));
    ASSERT_EQ(figures(view).size(), 1u) << "the drag drew one figure";
    const auto shape = std::dynamic_pointer_cast<tavlocore::TXBaseShape>(figures(view).front());
    ASSERT_TRUE(shape);
    // SetUp removes the stored Shapes default, so the tool is expected to draw with the first
    // built-in shape.
    EXPECT_EQ(shape->shapeShifterName(), tavlocore::TXShapeShifter::builtInShapeNames().first());
    // The drag from (100, 100) to (260, 180) gives a width of 160 and a height of 80. Mouse
    // positions are rounded to whole widget pixels, so the bounds are compared as a rounded
    // rectangle.
    EXPECT_EQ(shape->bounds().toRect(), QRect(100, 100, 160, 80));
    EXPECT_EQ(undoName(view), QStringLiteral("Create"));

    // Back to the select tool; a double-click edits the text, Escape ends it.
    pressKey(view, QStringLiteral("v"));
    ASSERT_TRUE(controller->isSelectionToolActivated());
    // (180, 140) is the centre of the shape drawn above.
    doubleClick(view, QPointF(180, 140));
    ASSERT_TRUE(view->isFigureEditing()) << "the double-click opened the editor";
    // QTest delivers keys straight to the widget it is given, focused or not, so typing below
    // would succeed even if the editor had not taken the focus. This check covers what the typing
    // cannot show.
    ASSERT_TRUE(view->figureEditor()->hasFocus());
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Plan"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(view->isFigureEditing()) << "Escape ended the edit";
    EXPECT_EQ(shape->activeText().string(), QStringLiteral("Plan"));
    EXPECT_EQ(undoName(view), QStringLiteral("Typing"));

    // A drag moves it.
    drag(view, QPointF(180, 140), QPointF(230, 200));
    // The drag covers (230 - 180, 200 - 140) = (50, 60), which takes the top left corner from
    // (100, 100) to (150, 160). The shape now spans 150 to 310 across and 160 to 240 down.
    EXPECT_EQ(shape->bounds().topLeft().toPoint(), QPoint(150, 160));

    // A click on empty canvas selects nothing; a rubber band selects it.
    click(view, QPointF(600, 500));
    EXPECT_TRUE(view->isNothingSelected());
    // The band has to start on empty canvas, or the drag would take hold of the shape instead.
    // (120, 130) lies above and to the left of it, and the band to (420, 300) encloses it
    // completely.
    drag(view, QPointF(120, 130), QPointF(420, 300));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{shape});

    // Copy puts pictures on the clipboard for other applications; pasting
    // twice cascades the copies.
    QTest::keyClick(controller->window(), Qt::Key_C, Qt::ControlModifier);
    settle();
    // The clipboard owns this object, and the pointer is good only until the clipboard's content
    // changes, so the formats are read before anything else happens.
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(clipboard);
    EXPECT_TRUE(clipboard->formats().contains(QStringLiteral("image/png")));
    EXPECT_TRUE(clipboard->formats().contains(QStringLiteral("application/pdf")));
    const QImage picture = QImage::fromData(clipboard->data(QStringLiteral("image/png")), "PNG");
    // The shape is 160 wide; a lower bound leaves room for a margin or a higher resolution in the
    // picture.
    EXPECT_GE(picture.width(), 160);
    EXPECT_TRUE(clipboard->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
    QTest::keyClick(controller->window(), Qt::Key_V, Qt::ControlModifier);
    settle();
    QTest::keyClick(controller->window(), Qt::Key_V, Qt::ControlModifier);
    settle();
    ASSERT_EQ(figures(view).size(), 3u);
    // Holds the three figures by shared pointer, so the deleted one can still be compared after it
    // has left the canvas. The indexes rely on the list's order: 0 is the original, 1 the first
    // paste, 2 the second.
    const TXFigureList all = figures(view);
    EXPECT_EQ(all[1]->activeText().string(), QStringLiteral("Plan"));
    EXPECT_NE(all[1]->bounds().topLeft(), all[0]->bounds().topLeft()) << "a paste does not cover its original";
    EXPECT_NE(all[2]->bounds().topLeft(), all[1]->bounds().topLeft()) << "a second paste does not cover the first";
    // With just the last paste selected, the Delete below removes one figure and leaves the other
    // two.
    EXPECT_EQ(view->selectedFigures(), TXFigureList{all[2]});

    // Edit › Delete takes the selection away as one step.
    ASSERT_TRUE(choose(QStringLiteral("delete:")));
    EXPECT_EQ(looks(figures(view)), looks({all[0], all[1]}));
    EXPECT_EQ(undoName(view), QStringLiteral("Delete"));
    EXPECT_FALSE(menuItem(QStringLiteral("delete:"))->isEnabled()) << "nothing left to delete";

    // Undo brings it back, Redo takes it away again and then has nothing left.
    EXPECT_FALSE(menuItem(QStringLiteral("redo:"))->isEnabled()) << "nothing undone yet";
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view).size(), 3u);
    // This compares the figure objects themselves, so undo has to bring back the same figure,
    // selected again, and not a lookalike.
    EXPECT_EQ(view->selectedFigures(), TXFigureList{all[2]});
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(figures(view).size(), 2u);
    EXPECT_FALSE(menuItem(QStringLiteral("redo:"))->isEnabled()) << "nothing left to redo";
    // A snapshot by value of the two remaining figures: uuid, bounds and text. Reopening the
    // project creates new figure objects, so pointers could not be compared across it.
    const QList<FigureLook> kept = looks(figures(view));

    // Save names the new project; it closes and opens again as it was.
    const QString location = folder.filePath(QStringLiteral("Canvas.tavlo"));
    // The answer is queued before Ctrl+S, because the project has no file yet and saving it asks
    // for a path.
    test::AlertResponder::shared().queueChosenPath(location);
    QTest::keyClick(controller->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    ASSERT_EQ(projects().size(), 1);
    EXPECT_EQ(projects().first()->currentFilePath(), location);
    QTest::keyClick(controller->window(), Qt::Key_W, Qt::ControlModifier);
    settle();
    // With no project left open, the opening below has to read the file and cannot just bring an
    // existing window to the front. The controller and view from before the close are not used
    // again after this point.
    ASSERT_TRUE(projects().isEmpty());

    // The handler checks only the error, which converts to true on failure. That a project really
    // opened is established by the count after settle.
    documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
        QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
            EXPECT_FALSE(error) << error.localizedDescription.toStdString();
        });
    settle();
    ASSERT_EQ(projects().size(), 1);
    project::ProjectController* reopened = frontController();
    ASSERT_TRUE(reopened);
    activate(reopened->window());
    auto* shown = qobject_cast<canvas::IdeaSpaceView*>(reopened->activeIdeaSpaceView());
    ASSERT_TRUE(shown);
    EXPECT_EQ(looks(figures(shown)), kept);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

// Tool switching is checked from a table first; the text tool and the selecting click then run on
// the same, still empty canvas.
TEST_F(CanvasJourneyTest, TheToolKeysChangeTheToolAndAClickSelects)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    struct Case {
        const char* key;
        bool selectTool;
        std::function<bool(const tavlocore::TXBaseTool*)> isTool;
    };
    // The table starts with a key other than "v" because a new project already has the select
    // tool, so "v" would pass without doing anything. It comes after both other tools, to show the
    // way back from each.
    const Case cases[] = {
        {"t", false, [](const tavlocore::TXBaseTool* tool) { return dynamic_cast<const canvas::TextTool*>(tool); }},
        {"v", true, [](const tavlocore::TXBaseTool* tool) { return dynamic_cast<const canvas::SelectTool*>(tool); }},
        {"f", false,
         [](const tavlocore::TXBaseTool* tool) {
             // A text tool that is also a creation tool would satisfy the first cast alone, so the
             // second one makes sure "f" gives the plain figure tool. A null tool fails the casts
             // and thus the check, without a crash.
             return dynamic_cast<const canvas::CreationTool*>(tool) && !dynamic_cast<const canvas::TextTool*>(tool);
         }},
        {"v", true, [](const tavlocore::TXBaseTool* tool) { return dynamic_cast<const canvas::SelectTool*>(tool); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        pressKey(view, QString::fromLatin1(c.key));
        EXPECT_TRUE(c.isTool(view->activeTool().get()));
        EXPECT_EQ(controller->isSelectionToolActivated(), c.selectTool);
    }

    // The text tool makes a text figure where it clicks; the select tool's
    // click selects it.
    pressKey(view, QStringLiteral("t"));
    click(view, QPointF(300, 200));
    ASSERT_EQ(figures(view).size(), 1u);
    ASSERT_TRUE(view->isFigureEditing());
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Note"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(controller->isSelectionToolActivated()) << "Escape returns to the select tool";
    const auto note = figures(view).front();
    // The selection is cleared first, so that the selection found afterwards can come only from
    // the click on the note.
    click(view, QPointF(600, 500));
    EXPECT_TRUE(view->isNothingSelected());
    click(view, note->bounds().center());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{note});

    // Escape with the select tool clears the selection.
    QTest::keyClick(view, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(view->isNothingSelected());
}

// The loop only asks for validation and activates nothing, so the select tool of the new project
// is still active when the project becomes read-only. The "f" key must then leave it in place.
TEST_F(CanvasJourneyTest, EveryToolIsEnabledOnAWritableCanvasAndAReadOnlyProjectKeepsTheSelectTool)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    for (const char* action : {"activateSelectionTool:", "activateTextTool:", "activateLineTool:",
                               "activateFigureTool:", "activateBrushTool:", "activateEraserTool:",
                               "activateBrushToolEx:"})
        EXPECT_TRUE(controller->validateToolAction(QString::fromLatin1(action))) << action;

    controller->project()->setReadOnly(true);
    pressKey(view, QStringLiteral("f"));
    EXPECT_TRUE(std::dynamic_pointer_cast<canvas::SelectTool>(view->activeTool()));
    EXPECT_FALSE(controller->validateToolAction(QStringLiteral("activateFigureTool:")));
}

// The clipboard is filled once and pasted three times from the same content. Each copy is compared
// with the one pasted just before it, which relies on the figures being listed in paste order.
TEST_F(CanvasJourneyTest, PastingTheSameTextAgainCascadesTheCopies)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    QGuiApplication::clipboard()->setText(QStringLiteral("again"));
    for (int paste = 0; paste < 3; ++paste)
        ASSERT_TRUE(choose(QStringLiteral("paste:")));
    const TXFigureList pasted = figures(view);
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_NE(pasted[1]->bounds().topLeft(), pasted[0]->bounds().topLeft());
    EXPECT_NE(pasted[2]->bounds().topLeft(), pasted[1]->bounds().topLeft());
}

TEST_F(CanvasJourneyTest, TheWheelScrollsTheCanvasAndTheOrganizer)
{
    const QString location = folder.filePath(QStringLiteral("Large.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
        // Makes the canvas larger than the window can show, so there is something to scroll; the
        // check on the visible height below confirms it.
        drawing->setSize(QSizeF(5000, 5000));
        // Drawings loaded or created while the package is built are closed again here and in the
        // loop below.
        organizer->closeDrawing(drawing);
        // More items than the sidebar shows at once.
        for (int item = 0; item < 80; ++item)
            organizer->closeDrawing(organizer->createDrawingWithTitleParentAtIndex(
                QStringLiteral("Item %1").arg(item), nullptr, -1));
    }));
    launch({QUrl::fromLocalFile(location)});
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    activate(controller->window());
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    ASSERT_LT(view->visibleRect().height(), 5000);

    const auto wheel = [this](QWidget* widget) {
        const QPointF point = QRectF(widget->rect()).center();
        // An angle delta of -120 is one notch of an ordinary wheel turned towards the user, which
        // scrolls down. The pixel delta stays empty, as with a mouse that reports notches only.
        QWheelEvent event(point, widget->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As the window system delivers it: what the widget leaves goes to its parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify is called directly because sendEvent would clear the spontaneous flag that has
        // just been set.
        QApplication::instance()->notify(widget, &event);
        settle();
    };
    const double top = view->visibleRect().top();
    wheel(view);
    EXPECT_GT(view->visibleRect().top(), top) << "the wheel scrolls the canvas down";

    QAbstractScrollArea* outline = controller->organizer()->organizerOutlineView();
    ASSERT_TRUE(outline);
    // Without an overflow the scroll bar could not move, and the last check would fail for a
    // reason unrelated to the wheel.
    ASSERT_GT(outline->verticalScrollBar()->maximum(), 0) << "the items overflow the sidebar";
    const int before = outline->verticalScrollBar()->value();
    // The event goes to whatever widget lies under the middle of the list, as it would with a real
    // pointer, so a row that swallowed the wheel would be noticed. childAt returns null where no
    // child lies, and the viewport then takes the event itself.
    QWidget* row = outline->viewport()->childAt(outline->viewport()->rect().center());
    wheel(row ? row : outline->viewport());
    EXPECT_GT(outline->verticalScrollBar()->value(), before) << "the wheel scrolls the organizer";
}

} // namespace
} // namespace tavlo::journeys
