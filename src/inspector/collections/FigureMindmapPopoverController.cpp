#include "inspector/collections/FigureMindmapPopoverController.h"

#include "platform/MenuItem.h"

#include <QWidget>

namespace inspector {

FigureMindmapPopoverController::FigureMindmapPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureMindmapPopoverController"))
{
}

FigureMindmapPopoverController::~FigureMindmapPopoverController() = default;

QWidget* FigureMindmapPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureMindmapPopover"));
    m_queryBlock = new CollectionQueryBlock(CollectionQueryBlock::Member::Mindmap, this);
    m_queryBlock->createControls(view);
    makeColorsPage(view);
    setupColorControls();
    return view;
}

void FigureMindmapPopoverController::refresh()
{
    // Also before it was shown: a detached copy refreshes on its own.
    view();
    refreshCollection();
    refreshCollectionItems();
}

void FigureMindmapPopoverController::refreshCollection()
{
    m_queryBlock->refresh();
}

void FigureMindmapPopoverController::refreshCollectionItems()
{
    refreshColorControls();
}

bool FigureMindmapPopoverController::validateMenuItem(platform::MenuItem* item)
{
    bool handled = false;
    const bool enabled = validateColorMenuItem(item, &handled);
    return handled ? enabled : InspectorPopoverController::validateMenuItem(item);
}

} // namespace inspector
