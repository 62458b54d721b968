#include "inspector/collections/FigureStackPopoverController.h"

#include <QWidget>

namespace inspector {

FigureStackPopoverController::FigureStackPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureStackPopoverController"))
{
}

FigureStackPopoverController::~FigureStackPopoverController() = default;

QWidget* FigureStackPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureStackPopover"));
    m_queryBlock = new CollectionQueryBlock(CollectionQueryBlock::Member::Stack, this);
    m_queryBlock->createControls(view);
    return view;
}

void FigureStackPopoverController::refresh()
{
    view();
    m_queryBlock->refresh();
}

} // namespace inspector
