#pragma once

#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "tavlocore/TXError.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QHash>
#include <QString>

#include <functional>

class QMimeData;

namespace canvas {

class PasteDestination;

// What one paste did.
struct FigureArchivePasteResult {
    // The pasted top-level figures, as added to the layer.
    tavlocore::TXFigureList figures;
    // Source figure UUID to pasted figure UUID, every figure at every depth.
    QHash<QString, QString> figureUUIDMap;
    // The distinct assets the pasted figures show, and how many of them the
    // destination holds after the paste (reused or copied in).
    int assetCount = 0;
    int importedAssetCount = 0;
};

// Pastes the figure archive of a request's pasteboard into a destination:
// onto its active layer, placed from the request, the selection, the last
// click and the visible area; or into a collection: a drop's, at its node and
// index, else the selection's, after its last selected item. Assets the figures show are reused
// when the project holds them and otherwise copied in from the archive.
// Everything is decoded, checked and built first; only then does the paste
// change the drawing and library, as one undo step. A paste that fails
// changes nothing and leaves no undo step.
class FigureArchivePaste {
public:
    explicit FigureArchivePaste(PasteDestination& destination, FigureArchiveLimits limits = {});

    // True when an archive was found and pasted. False without an error
    // when the pasteboard holds no archive; false with an error when the
    // archive is damaged or cannot be pasted here.
    bool pasteFigureArchiveWithRequest(const TXPasteRequest& request, tavlocore::TXError* error = nullptr);
    bool pasteFigureArchiveFromPasteboard(const QMimeData* pasteboard, tavlocore::TXError* error = nullptr);
    bool pasteFigureArchiveFromPasteboardToLocation(const QMimeData* pasteboard, const QPointF& location,
                                                    tavlocore::TXError* error = nullptr);
    bool pasteFigureArchiveFromPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
        const QMimeData* pasteboard, const QPointF& location,
        const std::shared_ptr<tavlocore::TXCollectionFigure>& dropCollection,
        const std::shared_ptr<tavlocore::TXCollectionNode>& dropNode, quint64 dropIndex, quint64 dropHint,
        tavlocore::TXError* error = nullptr);

    const FigureArchivePasteResult& result() const { return m_result; }

    // Points where a paste can fail; the hook answers true to make it fail
    // there (for tests of the all-or-nothing rule).
    enum class Stage { FigurePrepared, AssetPrepared, AssetAdded };
    void setFailureHook(std::function<bool(Stage stage, int index)> hook) { m_failureHook = std::move(hook); }

private:
    struct Plan;

    bool prepare(const TXPasteRequest& request, Plan& plan, tavlocore::TXError* error);
    void makeInstancesOfCopiedFigures(const QMimeData& pasteboard, Plan& plan);
    void chooseSelectedCollection(Plan& plan);
    void place(const TXPasteRequest& request, Plan& plan);
    bool apply(Plan& plan, tavlocore::TXError* error);
    bool failsAt(Stage stage, int index) const { return m_failureHook && m_failureHook(stage, index); }

    PasteDestination& m_destination;
    FigureArchiveLimits m_limits;
    FigureArchivePasteResult m_result;
    std::function<bool(Stage, int)> m_failureHook;
};

} // namespace canvas
