/*
 * Shows a 1000 by 800 drawing of a test project in a scrolled canvas view and connects the copy
 * and paste commands to a pasteboard the fixture owns. The constructor sizes the drawing and
 * clears the undo stack before the view gets it, and creates the commands last, on that view.
 * Tests then add figures to the space, select them through the view and run the commands. The
 * helpers are const because they change the objects the fixture points to, not the fixture's own
 * members.
 */
#pragma once

#include "TransferTestSupport.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "platform/Pasteboard.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "support/AlertResponder.h"

#include <memory>

namespace transfertest {

// A real canvas of a project's idea space, shown in a scroll view, with
// its transfer commands on a private general pasteboard.
struct CanvasFixture {
    explicit CanvasFixture(const QString& name = QStringLiteral("Canvas"))
        : space(name)
    {
        space.quietly([&] { space.drawing->setSize(QSizeF(1000, 800)); });
        // Cleared after the sizing, so a test that counts undo steps starts from an empty stack.
        space.undo()->removeAllActions();
        shown.view->setDrawing(space.drawing);
        commands = std::make_unique<canvas::CanvasTransferCommands>(shown.view);
        // Passed as a pointer; the fixture keeps ownership.
        commands->setGeneralPasteboard(&pasteboard);
        // The jitter of the last-resort spot is zero unless a test says otherwise.
        commands->placement().setJitterSource([] { return 50; });
    }

    canvas::IdeaSpaceView* view() const { return shown.view; }
    canvas::FigurePlacement& placement() const { return commands->placement(); }
    QRectF visible() const { return commands->placement().visibleRect(); }

    std::shared_ptr<tavlocore::TXBaseShape> addShape(const QRectF& bounds) const
    {
        auto shape = tavlocore::TXBaseShape::create();
        shape->setBounds(bounds);
        return space.add(shape);
    }

    std::shared_ptr<tavlocore::TXTextFigure> addText(const QString& text, const QRectF& bounds) const
    {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setActiveText(tavlocore::TXAttributedString(text));
        figure->setBounds(bounds);
        return space.add(figure);
    }

    // An asset figure of the file, 40 points square at (x, 10).
    std::shared_ptr<tavlocore::TXAssetFigure> addFileFigure(const QString& path, double x)
    {
        // The file becomes an asset of the project first, because the figure refers to it by UUID
        // alone.
        auto figure = tavlocore::TXAssetFigure::create();
        const tavlocore::TXAssetPointer asset = space.addFileAsset(path);
        space.quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(x, 10, 40, 40));
        });
        return space.add(figure);
    }

    // In no drawing, with its corner at the origin; the returned pointer is its sole owner.
    static std::shared_ptr<tavlocore::TXBaseShape> looseShape(const QSizeF& size)
    {
        auto shape = tavlocore::TXBaseShape::create();
        shape->setBounds(QRectF(QPointF(), size));
        return shape;
    }

    void select(const tavlocore::TXFigureList& figures) const { shown.view->addFiguresAsOnlySelection(figures); }

    ProjectSpace space;
    ScrolledView<canvas::IdeaSpaceView> shown;
    platform::PrivatePasteboard pasteboard;
    // Declared last and so destroyed first, while the view and the pasteboard it was given still
    // exist.
    std::unique_ptr<canvas::CanvasTransferCommands> commands;
};

inline tavlo::test::AlertResponder& alerts()
{
    return tavlo::test::AlertResponder::shared();
}

} // namespace transfertest
