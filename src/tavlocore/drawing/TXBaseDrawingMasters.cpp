// Idea spaces that follow a master idea space, and figures that are
// instances of master figures.
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/drawing/TXSyncDigest.h"

#include "platform/UndoManager.h"

#include <QUuid>

namespace tavlocore {

namespace {

// Figures inside an instance keep one UUID across updates: derived from the
// instance and the master figure they copy.
QString derivedUUID(const QString& instanceUUID, const QString& masterUUID)
{
    // A version 5 UUID is a hash of its name, so the same pair gives the same UUID on each update,
    // while two instances of one master figure get different UUIDs for their inner figures.
    return QUuid::createUuidV5(QUuid(), instanceUUID + QLatin1Char('/') + masterUUID)
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

} // namespace

// Shared by the string settings, which pass the member to change. The undo step calls this method
// again with the old value, so undoing registers the redo. It holds the drawing weakly, and a step
// that outlives the drawing does nothing.
void TXBaseDrawing::setStringRegisteringUndo(QString TXBaseDrawing::*field, const QString& value)
{
    if (this->*field == value || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, field, old = this->*field]() {
            if (auto drawing = weak.lock())
                drawing->setStringRegisteringUndo(field, old);
        });
    }
    this->*field = value;
    didChange();
}

void TXBaseDrawing::setMasterTemplateAssetUUID(const QString& uuid)
{
    // A drawing cannot follow itself: its own asset UUID is stored as an empty string, which
    // stands for having no master.
    setStringRegisteringUndo(&TXBaseDrawing::m_masterTemplateAssetUUID, uuid == m_assetUUID ? QString() : uuid);
}

void TXBaseDrawing::setTemplateAssetUUID(const QString& uuid)
{
    setStringRegisteringUndo(&TXBaseDrawing::m_templateAssetUUID, uuid);
}

void TXBaseDrawing::setOverrideMasterSize(bool width, bool height)
{
    // Both flags change in one undo step, so undo cannot restore one side without the other.
    if ((width == m_overrideMasterWidth && height == m_overrideMasterHeight) || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, oldWidth = m_overrideMasterWidth, oldHeight = m_overrideMasterHeight]() {
            if (auto drawing = weak.lock())
                drawing->setOverrideMasterSize(oldWidth, oldHeight);
        });
    }
    m_overrideMasterWidth = width;
    m_overrideMasterHeight = height;
    didChange();
}

// Works in two modes. A drawing that follows this master takes its size, background, grid, layers
// and figures, and loses what the master dropped. A drawing that only holds instances of the
// master's figures has just those refreshed. The result tells whether anything here changed.
bool TXBaseDrawing::reapplyChangesFromMaster(const TXBaseDrawing& master)
{
    const QString masterUUID = master.assetUUID();
    // The empty UUID has to be refused: it would equal the empty m_masterTemplateAssetUUID of a
    // drawing without a master, which would then count as following.
    if (masterUUID.isEmpty() || &master == this || masterUUID == m_assetUUID || !canChange())
        return false;
    const bool follows = m_masterTemplateAssetUUID == masterUUID;
    bool changed = false;
    if (follows) {
        // Each side is decided on its own. With only the width overridden, 800 x 600 here and 1000
        // x 700 in the master give 800 x 700.
        const QSizeF size(m_overrideMasterWidth ? m_size.width() : master.size().width(),
                          m_overrideMasterHeight ? m_size.height() : master.size().height());
        if (size != m_size) {
            setSize(size);
            changed = true;
        }
        if (takeBackgroundFrom(master))
            changed = true;
        if (master.gridConstrainer()->settings() != m_grid->settings()) {
            m_grid->setSettings(master.gridConstrainer()->settings());
            changed = true;
        }
        // The master's layers, in its order, each above the one before.
        std::shared_ptr<TXBaseLayer> previous;
        for (const auto& masterLayer : master.layers()) {
            // Layers are matched by identifier, so one renamed in the master keeps its figures
            // here and just takes the new name. Layers that exist here already are not moved.
            auto layer = layerWithIdentifier(masterLayer->identifier());
            if (!layer) {
                layer = TXBaseLayer::layerWithIdentifierName(masterLayer->identifier(), masterLayer->name());
                if (previous)
                    insertLayerAboveLayer(layer, previous);
                else
                    insertLayerAtIndex(layer, 0);
                changed = true;
            } else if (layer->name() != masterLayer->name()) {
                layer->setName(masterLayer->name());
                changed = true;
            }
            previous = layer;
        }
    }

    // The instances there are now, by the master figure they stand for.
    QHash<QString, std::shared_ptr<TXBaseFigure>> instances;
    for (const auto& figure : flattenFigures(figures())) {
        if (figure->masterAssetUUID() == masterUUID && !figure->masterFigureUUID().isEmpty())
            instances.insert(figure->masterFigureUUID(), figure);
    }
    if (!follows && instances.isEmpty())
        return changed;

    // Every master figure's UUID here: its instance's, or a new one for a
    // figure this drawing has no instance of yet.
    QHash<QString, QString> mapping;
    QSet<QString> masterFigures;
    // The mapping is filled for all master figures before the first copy is made, so each copy
    // below is given the same complete map.
    for (const auto& masterFigure : master.figures()) {
        masterFigures.insert(masterFigure->uuid());
        const auto instance = instances.value(masterFigure->uuid());
        const QString instanceUUID = instance ? instance->uuid() : TXBaseFigure::newUUID();
        mapping.insert(masterFigure->uuid(), instanceUUID);
        for (const auto& inner : masterFigure->childrenRecursively(true))
            mapping.insert(inner->uuid(), derivedUUID(instanceUUID, inner->uuid()));
    }

    for (const auto& masterLayer : master.layers()) {
        // New instances go behind the drawing's own figures, in the master's order.
        int placed = 0;
        // placed is the index just past the last instance handled in this layer. With A at 0 and C
        // at 1 here, and B new between them in the master, A sets placed to 1 and B goes in at 1,
        // which moves C to 2.
        for (const auto& masterFigure : masterLayer->figures()) {
            const auto instance = instances.value(masterFigure->uuid());
            // An existing instance is updated in the layer it is in now, even if that is not the
            // master's. Only a new figure is placed by layer identifier, and only in a drawing
            // that follows the master.
            const std::shared_ptr<TXBaseLayer> layer = instance ? instance->layer() : layerWithIdentifier(masterLayer->identifier());
            if (!layer || (!instance && !follows))
                continue;
            // Instances inside other figures are left where they are.
            if (instance && instance->containingFigure())
                continue;
            // The digest stored with an instance is that of the master figure it was last copied
            // from. If it still matches, the master figure has not changed and the instance is
            // left untouched, along with its own edits.
            const QString digest = masterFigureDigest(*masterFigure);
            if (instance && instance->syncDigest() == digest) {
                placed = layer->indexOfFigure(instance) + 1;
                continue;
            }
            auto copy = masterFigure->copyWithUUIDs(mapping);
            copy->setMasterAssetUUIDMasterFigureUUID(masterUUID, masterFigure->uuid());
            copy->setSyncDigest(digest);
            if (instance) {
                if (instance->isOverridingMasterOrigin() || !follows) {
                    // Puts the copy's top left corner where the instance has it: an instance at
                    // (300, 200) and a copy at (100, 50) give a shift of (200, 150). Otherwise the
                    // copy stays at the master's position.
                    const QPointF offset = instance->bounds().topLeft() - copy->bounds().topLeft();
                    copy->shiftWithoutUndo(offset.x(), offset.y());
                }
                if (instance->isOverridingMasterOrigin())
                    copy->setOverrideMasterOrigin();
                // These links belong to the instance and not to the master figure, so they would
                // be lost with the instance if they were not carried over.
                copy->setLeadingFigureUUID(instance->leadingFigureUUID());
                copy->setFigureBundleUUID(instance->figureBundleUUID());
                copy->setPrincipalFigureUUID(instance->principalFigureUUID());
                // Read before the removal, since afterwards the instance has no index. The copy
                // then takes over the same place in the stacking order.
                const int index = layer->indexOfFigure(instance);
                layer->removeFigure(instance);
                layer->insertFigureAtIndex(copy, index);
                placed = index + 1;
            } else {
                layer->insertFigureAtIndex(copy, placed++);
            }
            changed = true;
        }
    }

    if (follows) {
        // What the master no longer has goes here too.
        for (auto it = instances.cbegin(); it != instances.cend(); ++it) {
            const auto& instance = it.value();
            if (masterFigures.contains(it.key()) || instance->containingFigure())
                continue;
            if (const auto layer = instance->layer()) {
                layer->removeFigure(instance);
                changed = true;
            }
        }
    }
    return changed;
}

void TXBaseDrawing::disconnectFromMaster()
{
    if (m_masterTemplateAssetUUID.isEmpty() || !canChange())
        return;
    // Has to run before the master's UUID is cleared below, because the comparison needs it.
    // Instances of figures from other masters keep their link.
    for (const auto& figure : flattenFigures(figures())) {
        if (figure->masterAssetUUID() == m_masterTemplateAssetUUID)
            figure->setMasterAssetUUIDMasterFigureUUID(QString(), QString());
    }
    setOverrideMasterSize(false, false);
    setMasterTemplateAssetUUID(QString());
}

void TXBaseDrawing::changeToMasterFromCurrentMaster(const TXBaseDrawing& master, const TXBaseDrawing* current)
{
    if (master.assetUUID().isEmpty() || master.assetUUID() == m_assetUUID || !canChange())
        return;
    // Without the current master at hand, the stored UUID still tells which instances are its own,
    // but the layer cleanup below is skipped because it needs that master's layers.
    const QString old = current ? current->assetUUID() : m_masterTemplateAssetUUID;
    if (!old.isEmpty() && old != master.assetUUID()) {
        for (const auto& figure : figures()) {
            if (figure->masterAssetUUID() != old)
                continue;
            if (const auto layer = figure->layer())
                layer->removeFigure(figure);
        }
        // Layers only the old master had go when they are left empty.
        if (current) {
            // The loop walks a copy because removeLayer changes m_layers. The size is tested again
            // at each turn, so one layer is left even if all of them qualify.
            for (const auto& layer : TXLayerList(m_layers)) {
                if (m_layers.size() > 1 && layer->figures().empty() && current->layerWithIdentifier(layer->identifier())
                    && !master.layerWithIdentifier(layer->identifier()))
                    removeLayer(layer);
            }
        }
    }
    // Has to come before the update: reapplyChangesFromMaster compares this UUID to decide whether
    // the drawing follows the master, and would otherwise add none of its new figures.
    setMasterTemplateAssetUUID(master.assetUUID());
    reapplyChangesFromMaster(master);
}

void TXBaseDrawing::connectFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(
    const TXFigureList& figures, const QHash<QString, QString>& map, const QString& masterAssetUUID)
{
    if (masterAssetUUID.isEmpty() || masterAssetUUID == m_assetUUID)
        return;
    for (const auto& figure : figures) {
        // The map leads from a figure's UUID here to the UUID of its master figure. A figure
        // missing from it yields an empty string and stays as it is.
        const QString masterFigureUUID = figure ? map.value(figure->uuid()) : QString();
        if (!masterFigureUUID.isEmpty())
            figure->setMasterAssetUUIDMasterFigureUUID(masterAssetUUID, masterFigureUUID);
    }
}

void TXBaseDrawing::convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(
    const QHash<QString, QString>& map, const QString& masterAssetUUID)
{
    connectFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(figures(), map, masterAssetUUID);
}

// Joins the master the drawing follows with the masters of single instances, which can be others.
// Being a set, it names each master once.
QSet<QString> TXBaseDrawing::dependencyMasterAssetUUIDs() const
{
    QSet<QString> masters;
    if (!m_masterTemplateAssetUUID.isEmpty())
        masters.insert(m_masterTemplateAssetUUID);
    for (const auto& figure : flattenFigures(figures())) {
        if (!figure->masterAssetUUID().isEmpty())
            masters.insert(figure->masterAssetUUID());
    }
    return masters;
}

QSet<QString> TXBaseDrawing::principalFigureUUIDsOfInstances() const
{
    QSet<QString> principals;
    for (const auto& figure : flattenFigures(figures())) {
        if (figure->isInstanceOfPrincipalFigure())
            principals.insert(figure->principalFigureUUID());
    }
    return principals;
}

} // namespace tavlocore
