#pragma once

#include "controls/Popover.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace canvas {
class IdeaSpaceView;
} // namespace canvas

namespace project {

// What the window's two mini popovers share: the popover, shown beside the
// flattened selection of a canvas and closed only when told, and the
// canvas and figures it serves while shown.
class FigureMiniMetaViewController : public QObject, public controls::PopoverDelegate {
    Q_OBJECT
public:
    explicit FigureMiniMetaViewController(QObject* parent = nullptr);
    ~FigureMiniMetaViewController() override;

    controls::Popover* popoverOfController() const { return m_popover.get(); }
    // Null while closed, or once the canvas is gone.
    canvas::IdeaSpaceView* ideaSpaceView() const;
    const tavlocore::TXFigureList& figures() const { return m_figures; }
    // The figures not locked themselves (a lock inherited from a container
    // does not count).
    tavlocore::TXFigureList editableFigures() const;

    // Closes the popover (its own close button, or a key in it).
    Q_INVOKABLE void closePopover(QObject* sender);

    void popoverWillShow(controls::Popover& popover) override;
    void popoverWillClose(controls::Popover& popover) override;

protected:
    // Nothing while the view has nothing selected; else takes its flattened
    // selection, refreshes the controls and shows the popover beside the
    // figures: to the right of an item of a collection (at most 100 points
    // of its width), else below them.
    void showForView(canvas::IdeaSpaceView* view);
    virtual void refreshControls() = 0;
    // Drops the canvas and figures; the popover is closing.
    virtual void cleanup();
    void setContentView(QWidget* view);

private:
    std::unique_ptr<controls::Popover> m_popover;
    QPointer<canvas::IdeaSpaceView> m_ideaSpaceView;
    tavlocore::TXFigureList m_figures;
};

} // namespace project
