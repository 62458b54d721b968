/*
 * Holds one popover together with the canvas and the flattened figures it serves. Showing stores
 * both, lets the subclass fill its controls through refreshControls, then places the popover.
 * Closing reaches cleanup through the delegate call, which drops them again. The figures are a
 * snapshot taken at showing, so a later change of the selection is not followed until the popover
 * is shown again.
 */
#include "project/FigureMiniMetaViewController.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/figures/TXBaseShape.h"

#include "platform/Responder.h"

#include <QWidget>

namespace project {

using namespace tavlocore;

namespace {

// The widest part of a collection item the popover stands beside.
constexpr double kCollectionItemAnchorWidth = 100.0;

} // namespace

FigureMiniMetaViewController::FigureMiniMetaViewController(QObject* parent)
    : QObject(parent)
    , m_popover(std::make_unique<controls::Popover>())
{
    m_popover->setDelegate(this);
}

FigureMiniMetaViewController::~FigureMiniMetaViewController()
{
    // The popover member outlives this body, while the overrides of a subclass are already gone;
    // without a delegate its teardown cannot call back into this object.
    m_popover->setDelegate(nullptr);
}

canvas::IdeaSpaceView* FigureMiniMetaViewController::ideaSpaceView() const
{
    return m_ideaSpaceView;
}

TXFigureList FigureMiniMetaViewController::editableFigures() const
{
    TXFigureList editable;
    for (const auto& figure : m_figures) {
        if (!figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, false))
            editable.push_back(figure);
    }
    return editable;
}

void FigureMiniMetaViewController::setContentView(QWidget* view)
{
    m_popover->setContentView(view);
}

void FigureMiniMetaViewController::showForView(canvas::IdeaSpaceView* view)
{
    if (!view || view->isNothingSelected())
        return;
    m_ideaSpaceView = view;
    m_figures = flattenFigures(view->selectedFigures());
    // refreshControls reads the stored canvas and figures, so both must be set before it runs.
    refreshControls();
    // A read-only project is shown, never changed.
    if (QWidget* content = m_popover->contentView())
        content->setEnabled(!view->isReadOnly());

    QRectF anchor = TXBaseShape::realizedBoundsForShapes(m_figures);
    Qt::Edge edge = Qt::BottomEdge;
    if (!m_figures.empty() && m_figures.front()->containingCollection()) {
        // The first figure alone decides the side. An item 240 wide is anchored as if 100 wide,
        // one 60 wide keeps its 60.
        anchor.setWidth(std::min(anchor.width(), kCollectionItemAnchorWidth));
        edge = Qt::RightEdge;
    }
    // Commands typed while the popover is active reach the canvas.
    platform::setNextResponder(m_popover->window(), view);
    m_popover->showRelativeToRectOfViewPreferredEdge(view->convertRectToWidget(anchor), view, edge);
}

void FigureMiniMetaViewController::closePopover(QObject* sender)
{
    m_popover->performClose(sender);
}

void FigureMiniMetaViewController::popoverWillShow(controls::Popover&) {}

void FigureMiniMetaViewController::popoverWillClose(controls::Popover&)
{
    cleanup();
}

void FigureMiniMetaViewController::cleanup()
{
    m_ideaSpaceView = nullptr;
    m_figures.clear();
}

} // namespace project
