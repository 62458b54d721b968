#pragma once

#include "tavlocore/styles/TXTextStyle.h"
#include "tavlocore/text/TXAttributedString.h"

#include <memory>
#include <optional>

namespace controls {
class HVTextView;
} // namespace controls

namespace platform {
class UndoManager;
} // namespace platform

namespace tavlocore {
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// The text a style command changes while a figure is edited. The editor
// shows font sizes times `scale`, so the figure's defaults and the styles'
// attributes are scaled the same way before they meet its text.
struct TextStyleEdit {
    controls::HVTextView* editor = nullptr;
    double scale = 1.0;
    tavlocore::TXTextAttributes figureDefaults;
    // Where a change of the edited text is registered, so that Edit › Undo
    // takes it back as a named step; none leaves it to the editor alone.
    platform::UndoManager* undo = nullptr;

    tavlocore::TXTextAttributes scaled(const tavlocore::TXTextAttributes& attributes) const;
    tavlocore::TXOptionalTextAttributes scaled(const tavlocore::TXOptionalTextAttributes& attributes) const;
    // Puts the changed text of the paragraphs in `touched` into the editor,
    // the selection kept, undoable through `undo`.
    void replaceParagraphs(const tavlocore::TXAttributedString& changed, tavlocore::TXTextRange touched) const;
    // The typing attributes; an empty paragraph also takes their paragraph
    // attributes, as what is typed there will.
    void setTypingAttributes(const tavlocore::TXTextAttributes& attributes) const;
};

// The figure's default text attributes (none for a figure without them).
tavlocore::TXTextAttributes figureDefaultTextAttributes(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
// The edit under way on the canvas; none when no figure is edited in a text view.
std::optional<TextStyleEdit> textStyleEditOfView(const IdeaSpaceView& view);
// The same for a given editor of a figure (the canvas's editor takes its scale).
TextStyleEdit textStyleEditOfEditor(const IdeaSpaceView& view, controls::HVTextView* editor,
                                    const std::shared_ptr<tavlocore::TXBaseFigure>& figure);

// The smallest range covering both; an empty `range` takes `other` as it is.
tavlocore::TXTextRange unionOfRanges(tavlocore::TXTextRange range, tavlocore::TXTextRange other);

} // namespace canvas
