#pragma once

#include <functional>
#include <memory>

class QMimeData;

namespace tavlocore {
class TXCollectionFigure;
class TXCollectionParser;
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

// A parser of the view's project: its figures' assets go to its library.
std::shared_ptr<tavlocore::TXCollectionParser> collectionParserOfView(const IdeaSpaceView& view);

// `paste` runs as one undo step named `actionName`; the collection it
// answers becomes the only selection. Null, and no step, when it answers none.
std::shared_ptr<tavlocore::TXCollectionFigure> pasteCollectionAsOneStep(
    IdeaSpaceView& view, const char* actionName,
    const std::function<std::shared_ptr<tavlocore::TXCollectionFigure>()>& paste);

} // namespace canvas
