#include "inspector/collections/FigureKanbanPopoverController.h"

#include <QWidget>

namespace inspector {

FigureKanbanPopoverController::FigureKanbanPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureKanbanPopoverController"))
{
}

FigureKanbanPopoverController::~FigureKanbanPopoverController() = default;

QWidget* FigureKanbanPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureKanbanPopover"));
    m_queryBlock = new CollectionQueryBlock(CollectionQueryBlock::Member::Kanban, this);
    m_queryBlock->createControls(view);
    return view;
}

void FigureKanbanPopoverController::refresh()
{
    view();
    m_queryBlock->refresh();
}

} // namespace inspector
