#pragma once

#include <Qt>

class QMimeData;

namespace canvas {

class IdeaSpaceView;

// Shared by the canvas's drag hover and its drop.

// Meta turns round which asset figures take a dropped file in place of theirs.
bool dragInvertsPlaceholderRule(Qt::KeyboardModifiers modifiers);

struct IdeaSpaceViewDragSupport {
    // Whether dropped files are copied (else linked) before Alt turns it
    // round: the project's choice, or for the local files library its own.
    static bool embedsDraggedFiles(const IdeaSpaceView& view, const QMimeData& data);
    // Redraws the glow of the figure a drop would swap, or the collection's guide.
    static void redrawDropFeedback(IdeaSpaceView& view);
    // Redraws it, and forgets the swap figure and the drop collection.
    static void clearDropFeedback(IdeaSpaceView& view);
};

} // namespace canvas
