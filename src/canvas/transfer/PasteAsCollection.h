#pragma once

#include <memory>

class QMimeData;

namespace tavlocore {
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

enum class PastedOutlineKind {
    List,
    Mindmap,
};

// The pasteboard's text read as an outline into a list or mind map, which
// becomes the only selection, as one "Paste as List" or "Paste as Mind Map"
// step. Null when nothing could be read, and then nothing changed.
std::shared_ptr<tavlocore::TXCollectionFigure> pasteOutlineFromPasteboard(IdeaSpaceView& view,
                                                                          const QMimeData* pasteboard,
                                                                          PastedOutlineKind kind);

} // namespace canvas
