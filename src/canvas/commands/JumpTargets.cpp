// Following a jump target from the canvas, and showing one on it once the
// project window has brought its idea space into the pane.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"

#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextView.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

namespace {

const QString kRemoteProjectJumpsOpenNewWindowKey = QStringLiteral("Remote Project Jumps Open New Window");
const QString kSearchHighlightFigureKey = QStringLiteral("Search Highlight Figure");
constexpr double kHighlightDelay = 0.2;

bool userDefault(const QString& key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, fallback);
}

bool isOptionKeyDown()
{
    return controls::currentEventModifiers().testFlag(Qt::AltModifier);
}

// Into the figure's text, where the target names a range of it. PDF pages
// and media times need the canvas's in-place viewer and player, which it
// does not have yet.
void enterFigureAtTarget(IdeaSpaceView& view, const std::shared_ptr<TXBaseFigure>& figure,
                         const TXBaseJumpTarget& target)
{
    const auto* asset = dynamic_cast<const TXAssetFigure*>(figure.get());
    const std::optional<TXTextRange> range = target.range();
    if (!asset || !asset->isDisplayingAsTextFigure() || !range)
        return;
    if (!view.startEditingFigureWithEvent(figure, TXEvent()))
        return;
    if (controls::HVTextView* editor = view.editorForFigure(figure))
        editor->setSelectedRange(*range);
}

} // namespace

void IdeaSpaceView::openJumpTargetFrom(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    if (const auto target = TXBaseJumpTarget::jumpTargetWithPropertyList(item->representedObject()))
        openJumpTarget(*target);
}

void IdeaSpaceView::openJumpTarget(const TXBaseJumpTarget& target)
{
    CanvasHost* window = host();
    if (!window)
        return;
    const bool option = isOptionKeyDown();
    const auto current = project();
    const bool within = current ? target.isJumpWithinProjectIdentifiedBy(current->uuid(), current->location())
                                : target.isJumpProjectUnspecified();
    if (within) {
        // This canvas's pane, or with Option the other one.
        window->gotoJumpTargetInPrimaryView(target, (window->primaryIdeaSpaceView() == this) != option);
        return;
    }
    // Option turns the setting round.
    window->openJumpTargetReplacingThisWindow(target,
                                              userDefault(kRemoteProjectJumpsOpenNewWindowKey, true) == option);
}

bool IdeaSpaceView::gotoJumpTarget(const TXBaseJumpTarget& target)
{
    // An action link acts on the selection; that is the action links' own
    // command, and the link counts as followed.
    if (target.isActionJump())
        return true;
    const auto shown = drawing();
    const auto figure =
        shown && !target.figureUUID().isEmpty() ? shown->findFigureWithUUID(target.figureUUID()) : nullptr;
    if (!figure) {
        const std::optional<QPointF> point = target.point();
        if (!point)
            return false;
        scrollPointToOrigin(*point);
        return true;
    }
    setFocus(Qt::OtherFocusReason);
    if (const auto collection = figure->containingCollection())
        collection->makeSureFigureVisible(figure);
    scrollFigureToCentreUnlessVisible(figure);
    addFigureAsOnlySelection(figure);
    enterFigureAtTarget(*this, figure, target);
    if (userDefault(kSearchHighlightFigureKey, true)) {
        const std::weak_ptr<TXBaseFigure> weak = figure;
        platform::RunLoop::main().performAfterDelay(this, QStringLiteral("highlightFigure:"), kHighlightDelay,
                                                    [this, weak] {
                                                        if (const auto reached = weak.lock())
                                                            highlightFigure(reached);
                                                    });
    }
    return true;
}

} // namespace canvas
