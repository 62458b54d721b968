#include "canvas/IdeaSpaceView.h"

namespace canvas {

// Synced copies are not pasted yet, so there is nothing to offer.
void IdeaSpaceView::addSyncedPasteItemsToMenuFromPasteboard(QMenu*, const QMimeData*) {}

} // namespace canvas
