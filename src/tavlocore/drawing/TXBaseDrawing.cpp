#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/TXModelContext.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXLineFigure.h"

#include "platform/Log.h"
#include "platform/PrintInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

inline constexpr double kMaximumDrawingSide = 1.0e6;

} // namespace

std::shared_ptr<TXBaseDrawing> TXBaseDrawing::create()
{
    auto drawing = std::shared_ptr<TXBaseDrawing>(new TXBaseDrawing());
    drawing->m_scribble = TXBaseScribble::create();
    drawing->m_scribble->setDrawing(drawing);
    drawing->m_grid = std::make_unique<TXGridConstrainer>(drawing);
    return drawing;
}

std::shared_ptr<TXBaseDrawing> TXBaseDrawing::createWithDefaultLayer()
{
    auto drawing = create();
    drawing->addLayer(TXBaseLayer::defaultLayer());
    return drawing;
}

TXBaseDrawing::TXBaseDrawing()
    : m_notificationCenter(std::make_unique<platform::NotificationCenter>())
{
}

TXBaseDrawing::~TXBaseDrawing() = default;

platform::UndoManager* TXBaseDrawing::undoManager() const
{
    if (m_undoManager)
        return m_undoManager;
    auto owner = context();
    return owner ? owner->undoManager() : nullptr;
}

bool TXBaseDrawing::isReadOnly() const
{
    auto owner = context();
    return owner && owner->isReadOnly();
}

void TXBaseDrawing::registerUndo(std::function<void()> undo)
{
    if (platform::UndoManager* manager = undoManager())
        manager->registerUndoWithTarget(nullptr, std::move(undo));
}

void TXBaseDrawing::didChange(bool figuresUnchanged)
{
    // --- search stamp ---
    noteSearchableChange();
    // --- end of search stamp ---
    if (auto owner = context())
        owner->modelDidChange(m_assetUUID);
    if (m_notificationCenter->hasObservers(kTXDrawingChanged)) {
        if (figuresUnchanged)
            m_notificationCenter->postNotificationName(kTXDrawingChanged, this,
                                                       {{kTXDrawingChangedFiguresUnchangedKey, true}});
        else
            m_notificationCenter->postNotificationName(kTXDrawingChanged, this);
    }
}

void TXBaseDrawing::figureListsDidChange()
{
    // --- search stamp ---
    noteSearchableChange();
    // --- end of search stamp ---
    if (auto owner = context())
        owner->modelDidChange(m_assetUUID);
    if (m_notificationCenter->hasObservers(kTXDrawingChanged))
        m_notificationCenter->postNotificationName(kTXDrawingChanged, this, {{kTXDrawingChangedFigureListsKey, true}});
}

void TXBaseDrawing::figureDidChange(const TXBaseFigure& figure)
{
    // --- search stamp ---
    noteSearchableChange();
    // --- end of search stamp ---
    if (auto owner = context())
        owner->modelDidChange(m_assetUUID);
    if (m_notificationCenter->hasObservers(kTXDrawingChanged)) {
        m_notificationCenter->postNotificationName(kTXDrawingChanged, this,
                                                   {{kTXDrawingChangedFigureUUIDKey, figure.uuid()}});
    }
}

// Size, restrictions

void TXBaseDrawing::setSize(const QSizeF& size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    const QSizeF bounded(qBound(1.0, size.width(), kMaximumDrawingSide), qBound(1.0, size.height(), kMaximumDrawingSide));
    if (bounded == m_size || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, old = m_size]() {
            if (auto drawing = weak.lock())
                drawing->setSize(old);
        });
    }
    m_size = bounded;
    didChange(true);
}

void TXBaseDrawing::setRestrictions(quint32 restrictions)
{
    restrictions &= kTXLayerRestrictionMask;
    if (restrictions == m_restrictions || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, old = m_restrictions]() {
            if (auto drawing = weak.lock())
                drawing->setRestrictions(old);
        });
    }
    m_restrictions = restrictions;
    didChange();
}

// Layers

TXLayerList TXBaseDrawing::layersFrontToBack() const
{
    return TXLayerList(m_layers.rbegin(), m_layers.rend());
}

std::shared_ptr<TXBaseLayer> TXBaseDrawing::topLayer() const
{
    return m_layers.empty() ? nullptr : m_layers.back();
}

QString TXBaseDrawing::nameForLayer(const std::shared_ptr<TXBaseLayer>& layer) const
{
    return layer ? layer->name() : QString();
}

std::shared_ptr<TXBaseLayer> TXBaseDrawing::layerWithIdentifier(const QString& identifier) const
{
    for (const auto& layer : m_layers) {
        if (layer->identifier() == identifier)
            return layer;
    }
    return nullptr;
}

int TXBaseDrawing::indexOfLayer(const std::shared_ptr<TXBaseLayer>& layer) const
{
    const auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    return it == m_layers.end() ? -1 : int(it - m_layers.begin());
}

void TXBaseDrawing::addLayer(const std::shared_ptr<TXBaseLayer>& layer)
{
    insertLayerAtIndex(layer, int(m_layers.size()));
}

void TXBaseDrawing::insertLayerAtIndex(const std::shared_ptr<TXBaseLayer>& layer, int index)
{
    if (!layer || !canChange())
        return;
    const int existing = indexOfLayer(layer);
    if (existing >= 0) {
        // Already here: a move.
        TXLayerList order = m_layers;
        order.erase(order.begin() + existing);
        index = qBound(0, index > existing ? index - 1 : index, int(order.size()));
        order.insert(order.begin() + index, layer);
        if (order == m_layers)
            return;
        if (undoManager()) {
            std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
            registerUndo([weak, layer, existing]() {
                // An index counts the layer where it stands now: one further
                // out when it goes back towards the front.
                if (auto drawing = weak.lock())
                    drawing->insertLayerAtIndex(layer, existing > drawing->indexOfLayer(layer) ? existing + 1 : existing);
            });
        }
        m_layers = std::move(order);
        didChange();
        layersChanged();
        return;
    }
    if (auto previous = layer->drawing())
        previous->removeLayer(layer);
    insertLayerAtIndexRegisteringUndo(layer, index);
}

void TXBaseDrawing::insertLayerAtIndexRegisteringUndo(const std::shared_ptr<TXBaseLayer>& layer, int index)
{
    index = qBound(0, index, int(m_layers.size()));
    m_layers.insert(m_layers.begin() + index, layer);
    layer->attachToDrawing(shared_from_this());
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        std::weak_ptr<TXBaseLayer> weakLayer = layer;
        registerUndo([weak, weakLayer]() {
            auto drawing = weak.lock();
            auto added = weakLayer.lock();
            if (drawing && added)
                drawing->removeLayer(added);
        });
    }
    didChange();
    layersChanged();
}

void TXBaseDrawing::insertLayerAboveLayer(const std::shared_ptr<TXBaseLayer>& layer,
                                          const std::shared_ptr<TXBaseLayer>& below)
{
    const int index = below ? indexOfLayer(below) : -1;
    insertLayerAtIndex(layer, index < 0 ? 0 : index + 1);
}

void TXBaseDrawing::insertLayerBelowLayer(const std::shared_ptr<TXBaseLayer>& layer,
                                          const std::shared_ptr<TXBaseLayer>& above)
{
    const int index = above ? indexOfLayer(above) : -1;
    insertLayerAtIndex(layer, index < 0 ? 0 : index);
}

void TXBaseDrawing::moveLayerAboveLayer(const std::shared_ptr<TXBaseLayer>& layer,
                                        const std::shared_ptr<TXBaseLayer>& below)
{
    if (indexOfLayer(layer) >= 0 && layer != below)
        insertLayerAboveLayer(layer, below);
}

void TXBaseDrawing::moveLayerBelowLayer(const std::shared_ptr<TXBaseLayer>& layer,
                                        const std::shared_ptr<TXBaseLayer>& above)
{
    if (indexOfLayer(layer) >= 0 && layer != above)
        insertLayerBelowLayer(layer, above);
}

void TXBaseDrawing::removeLayer(const std::shared_ptr<TXBaseLayer>& layer)
{
    const int index = indexOfLayer(layer);
    if (index < 0 || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, layer, index]() {
            if (auto drawing = weak.lock())
                drawing->insertLayerAtIndex(layer, index);
        });
    }
    m_layers.erase(m_layers.begin() + index);
    layer->detachFromDrawing();
    didChange();
    layersChanged();
}

void TXBaseDrawing::layersChanged()
{
    // --- search stamp ---
    noteSearchableChange();
    // --- end of search stamp ---
    m_notificationCenter->postNotificationName(kTXDrawingLayersChanged, this);
}

// Figures

TXFigureList TXBaseDrawing::figures() const
{
    TXFigureList result;
    for (const auto& layer : m_layers)
        result.insert(result.end(), layer->figures().begin(), layer->figures().end());
    return result;
}

TXFigureList TXBaseDrawing::figuresInScanlineOrder() const
{
    TXFigureList result = figures();
    std::stable_sort(result.begin(), result.end(), sortFiguresInScanlineOrder);
    return result;
}

bool TXBaseDrawing::isEmpty() const
{
    return std::all_of(m_layers.begin(), m_layers.end(), [](const auto& layer) { return layer->figures().empty(); });
}

std::shared_ptr<TXBaseFigure> TXBaseDrawing::findFigureWithUUID(const QString& uuid) const
{
    TXBaseFigure* figure = m_figuresByUUID.find(uuid);
    return figure ? figure->shared_from_this() : nullptr;
}

std::shared_ptr<TXBaseFigure> TXBaseDrawing::findFigureWithAssetUUID(const QString& assetUUID) const
{
    if (assetUUID.isEmpty())
        return nullptr;
    for (const auto& figure : flattenFigures(figures())) {
        const TXFigureKind kind = figure->kind();
        if ((kind == TXFigureKind::Asset || kind == TXFigureKind::Text || kind == TXFigureKind::Image)
            && static_cast<const TXAssetFigure&>(*figure).assetUUID() == assetUUID)
            return figure;
    }
    return nullptr;
}

QRectF TXBaseDrawing::minimumDrawingBounds() const
{
    QRectF united;
    for (const auto& figure : figures()) {
        const QRectF r = figure->drawingBounds();
        united = united.isNull() ? r : united.united(r);
    }
    return united;
}

TXFigureList TXBaseDrawing::findFiguresWithinRectInLayer(const QRectF& rect,
                                                          const std::shared_ptr<TXBaseLayer>& layer) const
{
    TXFigureList found;
    // The zero rectangle covers nothing.
    if (rect.isNull() || !layer || layer->drawing().get() != this)
        return found;
    const TXFigureList& stacked = layer->figures();
    for (auto figure = stacked.crbegin(); figure != stacked.crend(); ++figure) {
        const QRectF bounds = (*figure)->realizedBounds();
        if (bounds.left() <= rect.right() && bounds.right() >= rect.left() && bounds.top() <= rect.bottom()
            && bounds.bottom() >= rect.top())
            found.push_back(*figure);
    }
    return found;
}

TXLayerList TXBaseDrawing::layersWithFiguresUnderPoint(const QPointF& point) const
{
    TXLayerList found;
    for (const auto& layer : m_layers) {
        const TXFigureList& figures = layer->figures();
        const bool hit = std::any_of(figures.begin(), figures.end(), [&point](const auto& figure) {
            const QRectF bounds = figure->realizedBounds();
            return bounds.left() <= point.x() && point.x() <= bounds.right() && bounds.top() <= point.y()
                   && point.y() <= bounds.bottom();
        });
        if (hit)
            found.push_back(layer);
    }
    return found;
}

void TXBaseDrawing::setScribble(const std::shared_ptr<TXBaseScribble>& scribble)
{
    if (!scribble)
        return;
    if (m_scribble)
        m_scribble->setDrawing(nullptr);
    m_scribble = scribble;
    m_scribble->setDrawing(shared_from_this());
}

void TXBaseDrawing::registerFigure(TXBaseFigure& figure)
{
    // --- search stamp ---
    // A figure may come back with its UUID renewed below.
    noteSearchableChange();
    figure.noteSearchableChange();
    // --- end of search stamp ---
    if (m_figuresByUUID.insert(figure) != &figure) {
        const QString old = figure.uuid();
        figure.setUUID(TXBaseFigure::newUUID());
        platform::logLine(QStringLiteral("Drawing"),
                          QStringLiteral("figure UUID %1 already taken, renewed as %2").arg(old, figure.uuid()));
        m_figuresByUUID.insert(figure);
    }
    if (figure.links().hasTies())
        ++m_tiedFigureCount;
    if (figure.kind() == TXFigureKind::Line)
        m_lineAttachments.add(static_cast<TXLineFigure&>(figure));
}

void TXBaseDrawing::unregisterFigure(const TXBaseFigure& figure)
{
    // --- search stamp ---
    noteSearchableChange();
    // --- end of search stamp ---
    if (figure.kind() == TXFigureKind::Line)
        m_lineAttachments.remove(static_cast<const TXLineFigure&>(figure));
    if (m_figuresByUUID.remove(figure) && figure.links().hasTies())
        --m_tiedFigureCount;
}

} // namespace tavlocore
