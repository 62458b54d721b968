#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QString>

#include <memory>
#include <vector>

class QObject;

namespace tavlocore {
class TXBaseLayer;
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// Any of the three locks.
inline constexpr quint32 kAnyLockRestrictions = tavlocore::kTXRestrictionLocked
                                                | tavlocore::kTXRestrictionEditingLocked
                                                | tavlocore::kTXRestrictionPositionLocked;

// Undo selects the figures again. Registered before the change, so that it
// runs last on undo, once the figures are back.
void registerSelectionRestore(IdeaSpaceView& view, const tavlocore::TXFigureList& selection);

// Where figures stood on their layers, so that they can be put back when
// the paste that should have taken them in fails.
class FigurePlaces {
public:
    explicit FigurePlaces(const tavlocore::TXFigureList& figures);
    // Each back at its index on its layer (as one more change of the open
    // undo group); answers them.
    tavlocore::TXFigureList putBack() const;

private:
    struct Place {
        std::shared_ptr<tavlocore::TXBaseFigure> figure;
        std::shared_ptr<tavlocore::TXBaseLayer> layer;
        int index = 0;
    };
    std::vector<Place> m_places;
};

// The move of the selected figures into a collection by cut and paste
// through the clipboard, as one undo step named `name` that reselects the
// figures as they were.
class CollectionMove {
public:
    CollectionMove(IdeaSpaceView& view, const char* name);
    ~CollectionMove();
    CollectionMove(const CollectionMove&) = delete;
    CollectionMove& operator=(const CollectionMove&) = delete;

    // False, with nothing changed, when nothing could be cut.
    bool cutSelection();
    // The clipboard into the new collection, which is the selection or holds
    // it. When none of the figures arrived they are put back and the
    // collection goes: false.
    bool pasteInto(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection, QObject* sender);
    // The cut figures where they stood and selected, without the new
    // collection (when there is one).
    void putFiguresBack(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection);

private:
    IdeaSpaceView& m_view;
    const char* m_name;
    bool m_grouping = false;
    std::unique_ptr<FigurePlaces> m_places;
};

} // namespace canvas
