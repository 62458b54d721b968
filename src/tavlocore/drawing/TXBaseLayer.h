#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;
class TXCollectionFigure;
class TXGroupFigure;

// One layer of a drawing: its top-level figures in stacking order, back
// (index 0) to front. Hidden layers are neither drawn nor selectable.
class TXBaseLayer : public std::enable_shared_from_this<TXBaseLayer> {
public:
    static std::shared_ptr<TXBaseLayer> defaultLayer();
    static QString uniqueLayerIdentifier();
    static std::shared_ptr<TXBaseLayer> layerWithIdentifierName(const QString& identifier, const QString& name);

    QString identifier() const { return m_identifier; }
    // Empty for an unnamed layer.
    QString name() const { return m_name; }
    void setName(const QString& name);
    bool isHidden() const { return m_hidden; }
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);
    // 1 no print, 2 no export, 4 no present, 8 locked; the drawing's add on.
    quint32 restrictionsIncludeInherited(bool includeInherited) const;
    bool isRestrictionEnabledIncludeInherited(quint32 mask, bool includeInherited) const
    {
        return (restrictionsIncludeInherited(includeInherited) & mask) != 0;
    }
    void setRestrictions(quint32 restrictions);
    void setRestriction(quint32 bits) { setRestrictions(m_restrictions | bits); }
    void clearRestriction(quint32 bits) { setRestrictions(m_restrictions & ~bits); }
    std::shared_ptr<TXBaseDrawing> drawing() const { return m_drawing.lock(); }

    const TXFigureList& figures() const { return m_figures; }
    int indexOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    void addFigure(const std::shared_ptr<TXBaseFigure>& figure);
    void addFigures(const TXFigureList& figures);
    // The same for a reader's layer, in no drawing yet, and its figures, in
    // no place yet: each is taken as it is, without the checks and copies
    // of a user's insertion (a load brings 100,000 of them).
    void addFiguresForReading(TXFigureList&& figures);
    // A figure already in another layer or container is taken from there first.
    void insertFigureAtIndex(const std::shared_ptr<TXBaseFigure>& figure, int index);
    void removeFigure(const std::shared_ptr<TXBaseFigure>& figure);
    // Those of the figures that lie directly in the layer leave it in one
    // pass (deleting many must not be quadratic); one undo step puts them
    // back where they stood.
    void removeFigures(const TXFigureList& figures);

    // Stacking order. "As group" keeps the figures together in their order;
    // otherwise each moves on its own.
    void bringFiguresToFrontAsGroup(const TXFigureList& figures, bool asGroup);
    void sendFiguresToBackAsGroup(const TXFigureList& figures, bool asGroup);
    void bringFiguresForwardAsGroup(const TXFigureList& figures, bool asGroup);
    void sendFiguresBackwardAsGroup(const TXFigureList& figures, bool asGroup);
    // How many steps the figures can still move (0 = none); as a group
    // that is the figures in front of (behind) the frontmost (backmost) one.
    int canBringFiguresToFrontAsGroup(const TXFigureList& figures, bool asGroup) const;
    int canSendFiguresToBackAsGroup(const TXFigureList& figures, bool asGroup) const;
    int canBringFiguresForwardAsGroup(const TXFigureList& figures, bool asGroup) const;
    int canSendFiguresBackwardAsGroup(const TXFigureList& figures, bool asGroup) const;

    // Puts the layer's figures among `figures` into a new group where the
    // frontmost of them stood; answers the group (null with fewer than two).
    std::shared_ptr<TXGroupFigure> groupExistingFigures(const TXFigureList& figures);
    // Puts the members back where the group stood; answers them.
    TXFigureList ungroup(const std::shared_ptr<TXGroupFigure>& group);
    // Takes the collection off the layer and puts its items, and its title
    // when that holds text, where it stood, each where it was drawn and in
    // outline order; answers them (none when the collection is not here).
    TXFigureList replaceContainerWithItsFigures(const std::shared_ptr<TXCollectionFigure>& collection);

    const TXCodecExtras& codecExtras() const { return m_codecExtras; }
    void setCodecExtras(const TXCodecExtras& extras) { m_codecExtras = extras; }

    // Called by the drawing as the layer enters or leaves it.
    void attachToDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    void detachFromDrawing();

private:
    TXBaseLayer(const QString& identifier, const QString& name);
    platform::UndoManager* undoManager() const;
    bool canChange() const;
    void registerUndo(std::function<void()> undo);
    void didChange(bool layersChanged);
    // Puts figures removed together back at their indexes (ascending).
    using IndexedFigures = std::vector<std::pair<int, std::shared_ptr<TXBaseFigure>>>;
    void insertFiguresAtIndexes(const IndexedFigures& figures);
    // Replaces the stacking order with a permutation of the same figures.
    void setFigureOrder(const TXFigureList& order);
    std::vector<int> selectedIndexes(const TXFigureList& figures) const;

    QString m_identifier;
    QString m_name;
    bool m_hidden = false;
    quint32 m_restrictions = 0;
    TXFigureList m_figures;
    std::weak_ptr<TXBaseDrawing> m_drawing;
    TXCodecExtras m_codecExtras;
};

} // namespace tavlocore

// Menu items carry layers as their represented object.
Q_DECLARE_METATYPE(std::shared_ptr<tavlocore::TXBaseLayer>)
