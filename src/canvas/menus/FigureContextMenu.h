#pragma once

#include "canvas/menus/ContextMenu.h"

#include <QUrl>

namespace canvas {

// One pass over the selection with the figures inside it: the asset figure
// the asset sections speak of and what the visited asset figures show.
struct FigureMenuAssetPass {
    // The first figure, when every figure visited is an asset figure.
    std::shared_ptr<tavlocore::TXAssetFigure> assetFigure;
    bool anyTextDisplay = false;
    bool hasAttachments = false;
    bool previewCandidate = false;
    bool anyPreview = false;
    bool captionMissing = false;

    static FigureMenuAssetPass take(const tavlocore::TXFigureList& selection);
};

// The sections that show an asset's file, link and display options; a
// separator may be due after them.
int insertAssetSection(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot,
                       const FigureMenuAssetPass& pass);

// The untranslated title of the item that opens a link of the lower-cased scheme.
const char* linkTitleForScheme(const QString& scheme);

// Submenus of the figure menu, filled from the top.
void fillFileSubmenu(QMenu* menu, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot,
                     const tavlocore::TXAssetFigure& figure);
void fillTextOptionsSubmenu(QMenu* menu, const tavlocore::TXAssetFigure& figure,
                            const tavlocore::TXCollectionFigure* collectionContext);
// `syncFile` of a figure that `fileBacked` or not, synced in `direction`.
void fillSyncFileSubmenu(QMenu* menu, IdeaSpaceView& view, const QUrl& syncFile, bool fileBacked, int direction);
void fillMetaSubmenu(QMenu* menu, IdeaSpaceView& view, const tavlocore::TXAssetFigure& figure);
void fillArrangeSubmenu(QMenu* menu);
void fillAlignSubmenu(QMenu* menu);
void fillDistributeSubmenu(QMenu* menu);
void fillCopyAsSubmenu(QMenu* menu);

} // namespace canvas
