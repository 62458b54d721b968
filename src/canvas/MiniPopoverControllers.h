#pragma once

namespace controls {
class Popover;
} // namespace controls

namespace canvas {

class IdeaSpaceView;

// The two mini popovers that float over a canvas's selected figures. They
// belong to the window above the canvas, which hands them out through its
// CanvasHost; the canvas decides when they show and close.

// Tags, checkmark, percent complete, priority and rating.
class FigureMiniMetaTagsViewControllerBase {
public:
    virtual ~FigureMiniMetaTagsViewControllerBase() = default;
    // Shows nothing while the view has nothing selected.
    virtual void showTagsForView(IdeaSpaceView* view) = 0;
    virtual controls::Popover* popover() const = 0;
};

// Start, due and done dates.
class FigureMiniMetaDatesViewControllerBase {
public:
    virtual ~FigureMiniMetaDatesViewControllerBase() = default;
    // Shows nothing while the view has nothing selected.
    virtual void showDatesForView(IdeaSpaceView* view) = 0;
    virtual controls::Popover* popover() const = 0;
};

} // namespace canvas
