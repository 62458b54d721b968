#include "inspector/LayersDetailsPopoverController.h"

#include "canvas/IdeaSpaceView.h"
#include "inspector/InspectorModuleController.h"
#include "platform/Localization.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace inspector {

namespace {

constexpr int kLayerRole = Qt::UserRole + 1;
constexpr int kActiveRole = Qt::UserRole + 2;

} // namespace

LayersDetailsPopoverController::LayersDetailsPopoverController()
    : InspectorPopoverController(QStringLiteral("LayersDetailsPopoverController"))
{
}

QWidget* LayersDetailsPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("LayersDetailsPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* heading = new QLabel(platform::localizedString("Layers"), view);
    heading->setObjectName(QStringLiteral("layersHeading"));
    layout->addWidget(heading);
    m_layersList = new QListWidget(view);
    m_layersList->setObjectName(QStringLiteral("layersList"));
    m_layersList->setSelectionMode(QAbstractItemView::NoSelection);
    m_layersList->setMinimumWidth(200);
    layout->addWidget(m_layersList);
    connect(m_layersList, &QListWidget::itemClicked, this, &LayersDetailsPopoverController::layerClicked);
    return view;
}

canvas::IdeaSpaceView* LayersDetailsPopoverController::ideaSpaceView() const
{
    for (const QVariant& object : filteredObjects())
        if (object.metaType().flags().testFlag(QMetaType::PointerToQObject))
            if (auto* shown = qobject_cast<canvas::IdeaSpaceView*>(object.value<QObject*>()))
                return shown;
    return nullptr;
}

std::shared_ptr<tavlocore::TXBaseLayer> LayersDetailsPopoverController::layerOfItem(const QListWidgetItem* item)
{
    return item ? item->data(kLayerRole).value<std::shared_ptr<tavlocore::TXBaseLayer>>() : nullptr;
}

bool LayersDetailsPopoverController::isActiveItem(const QListWidgetItem* item)
{
    return item && item->data(kActiveRole).toBool();
}

void LayersDetailsPopoverController::refresh()
{
    view();
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    tavlocore::TXLayerList layers = drawing ? drawing->layers() : tavlocore::TXLayerList();
    std::reverse(layers.begin(), layers.end());
    const auto active = shown ? shown->activeLayer() : nullptr;
    // Rows are reused: a refresh may come from a click on one of them.
    while (m_layersList->count() > static_cast<int>(layers.size()))
        delete m_layersList->takeItem(m_layersList->count() - 1);
    for (std::size_t row = 0; row < layers.size(); ++row) {
        QListWidgetItem* item = m_layersList->item(static_cast<int>(row));
        if (!item)
            item = new QListWidgetItem(m_layersList);
        const auto& layer = layers[row];
        QString name = drawing->nameForLayer(layer);
        if (name.isEmpty())
            name = platform::localizedString("Unknown");
        const bool isActive = layer == active;
        item->setText(name);
        item->setData(kLayerRole, QVariant::fromValue(layer));
        item->setData(kActiveRole, isActive);
        QFont font = m_layersList->font();
        font.setBold(isActive);
        item->setFont(font);
        item->setIcon(isActive ? m_layersList->style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    }
}

void LayersDetailsPopoverController::layerClicked(QListWidgetItem* item)
{
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto layer = layerOfItem(item);
    const auto drawing = shown ? shown->drawing() : nullptr;
    // A row left from an idea space that is no longer shown does nothing.
    if (!layer || !drawing || std::find(drawing->layers().begin(), drawing->layers().end(), layer) == drawing->layers().end())
        return;
    shown->setActiveLayer(layer);
    refresh();
}

} // namespace inspector
