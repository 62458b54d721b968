/*
 * Copies two shapes, a line and a tagged, linked note from one project window into another, and
 * checks that the references among them lead to the copies. The source package is built on disk
 * first, then both projects are opened as documents and driven by key strokes. UUIDs noted while
 * building show that the copies have new identities; the line's ends, the tag and the jump are
 * then followed inside the target project. A single undo has to remove all of it.
 */
#include "CanvasJourneyFixture.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tavlo::journeys {
namespace {

using namespace tavlocore;

class PasteBetweenProjectsJourney : public CanvasJourney {
protected:
    // The project of a package, open in its window with the canvas in focus.
    canvas::IdeaSpaceView* open(const QString& location)
    {
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(QUrl::fromLocalFile(location), true, {});
        settle();
        project::ProjectController* controller = frontController();
        // With two projects open in turn, the front window could still be the source's if the
        // target failed to open. Comparing the path keeps the test from pasting into the wrong
        // project.
        if (!controller || controller->projectDocument()->currentFilePath() != location)
            return nullptr;
        activate(controller->window());
        auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        if (view)
            view->setFocus(Qt::OtherFocusReason);
        settle();
        return view;
    }

    void typeInWindow(canvas::IdeaSpaceView* view, Qt::Key key)
    {
        // The key goes to the window and not to the canvas, so it is handled as a window shortcut
        // would be.
        QTest::keyClick(view->window(), key, Qt::ControlModifier);
        settle();
    }

    // Copies get new UUIDs, so the text is what identifies them. The first match wins, and null
    // means no figure has that text.
    std::shared_ptr<TXBaseFigure> pastedCopyOf(canvas::IdeaSpaceView* view, const QString& text) const
    {
        for (const auto& figure : figures(view)) {
            if (figure->activeText().string() == text)
                return figure;
        }
        return nullptr;
    }
};

TEST_F(PasteBetweenProjectsJourney, FiguresPastedIntoAnotherProjectKeepTheirLineTagAndJump)
{
    // The source: two shapes joined by a line, and a note tagged "Urgent"
    // whose action jumps to the first shape.
    QString sourceShapeUUID;
    // Filled in by the callback below and compared with the pasted figures at the end.
    QString sourceLineUUID;
    const QString source = folder.filePath(QStringLiteral("Source.tavlo"));
    ASSERT_TRUE(makeProjectPackage(source, [&](TXProject& made) {
        TXOrganizerItemManager* organizer = made.organizerItemManager();
        // The drawing is loaded for editing and handed back with closeDrawing() once the figures
        // and their links are in place.
        const auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
        auto start = TXBaseShape::create();
        start->setBounds(QRectF(100, 100, 120, 60));
        auto end = TXBaseShape::create();
        end->setBounds(QRectF(400, 300, 120, 60));
        auto line = TXLineFigure::create();
        auto note = TXTextFigure::create();
        note->setBounds(QRectF(100, 400, 160, 30));
        note->setActiveText(TXAttributedString(QStringLiteral("Note")));
        drawing->topLayer()->addFigures({start, end, line, note});
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, start);
        // Point 0 is the line's start and lastEndpointIndex() its end. Each snap refers to its
        // shape by UUID, which is why a paste has to rewrite it.
        line->setSnapInfoAtPointIndexToCenterOfFigure(line->lastEndpointIndex(), end);
        // The note stores only the tag's UUID; the tag itself, with its name, lives in the
        // project's library and has to travel separately.
        note->addTagUUID(made.assetLibrary()->addTagWithName(QStringLiteral("Urgent"))->uuid());
        // The note reaches the shape in steps: its action holds a jump UUID, the project maps that
        // to a jump target, and the target holds the shape's UUID. The paste has to carry over the
        // whole chain.
        note->setFigureAction(
            TXBaseAction::actionWithJumpTargetUUID(made.jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*start))));
        sourceShapeUUID = start->uuid();
        sourceLineUUID = line->uuid();
        organizer->closeDrawing(drawing);
    }));
    const QString target = folder.filePath(QStringLiteral("Target.tavlo"));
    ASSERT_TRUE(makeProjectPackage(target));
    launch();

    // Select everything in the source's window and copy it.
    canvas::IdeaSpaceView* from = open(source);
    ASSERT_TRUE(from);
    ASSERT_EQ(figures(from).size(), 4u);
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(from->selectedFigures().size(), 4u);
    typeInWindow(from, Qt::Key_C);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData());

    // Paste into the other project's window.
    canvas::IdeaSpaceView* into = open(target);
    ASSERT_TRUE(into);
    // Were both the same view, the figures would be pasted back into the source and the checks on
    // identity would mean nothing.
    ASSERT_NE(into, from);
    ASSERT_TRUE(figures(into).empty());
    typeInWindow(into, Qt::Key_V);
    ASSERT_EQ(figures(into).size(), 4u) << "every copied figure arrived";
    EXPECT_EQ(undoName(into), QStringLiteral("Paste"));

    // The shapes keep their places to each other: the start lies left of the end.
    std::shared_ptr<TXBaseFigure> start;
    std::shared_ptr<TXBaseFigure> end;
    // The shapes carry no text, so their position tells them apart, whatever offset the paste gave
    // both. If the right one comes first it is taken as start, then moved to end when the one
    // further left turns up. With fewer than two shapes, end stays null and the assertion below
    // stops the test.
    for (const auto& figure : figures(into)) {
        if (figure->kind() != TXFigureKind::Shape)
            continue;
        if (!start) {
            start = figure;
        } else if (figure->bounds().x() < start->bounds().x()) {
            end = start;
            start = figure;
        } else {
            end = figure;
        }
    }
    const auto note = pastedCopyOf(into, QStringLiteral("Note"));
    ASSERT_TRUE(start && end && note);
    EXPECT_NE(start->uuid(), sourceShapeUUID) << "copies into another project take new identities";
    std::shared_ptr<TXLineFigure> line;
    for (const auto& figure : figures(into)) {
        if (auto found = std::dynamic_pointer_cast<TXLineFigure>(figure))
            line = found;
    }
    ASSERT_TRUE(line);
    EXPECT_NE(line->uuid(), sourceLineUUID);
    // An end still holding the source's UUID would name a figure that this project does not
    // contain.
    EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, start->uuid()) << "the line starts on the pasted shape";
    EXPECT_EQ(line->snapInfoAtPointIndex(line->lastEndpointIndex()).figureUUID, end->uuid());

    const std::shared_ptr<TXProject> project = into->project();
    ASSERT_TRUE(project);
    ASSERT_EQ(note->tagUUIDs().size(), 1);
    // Taking the first element depends on the assertion above that there is exactly one tag.
    const auto tag = project->findTagWithUUID(*note->tagUUIDs().cbegin());
    ASSERT_TRUE(tag) << "the tag entered the target project";
    EXPECT_EQ(tag->name(), QStringLiteral("Urgent"));
    ASSERT_TRUE(note->figureAction());
    // Looked up in the target project, so a jump UUID merely copied from the source without its
    // registration would come back empty.
    const auto jump = project->jumpTargetForJumpUUID(note->figureAction()->jumpTargetUUID());
    ASSERT_TRUE(jump) << "the jump is registered in the target project";
    EXPECT_EQ(jump->figureUUID(), start->uuid()) << "the jump leads to the pasted shape";
    EXPECT_TRUE(jump->isJumpProjectUnspecified());

    // One undo takes the whole paste away.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(figures(into).empty());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
