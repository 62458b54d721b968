/*
 * Turns a click or a drag into a new text figure, or a press on an existing figure into text
 * editing. Mouse-down picks between an accessory, editing and creation; a drag lets the base class
 * make the figure, and mouse-up finishes it or makes one for a plain click, then opens the editor.
 * Undo registration is paused while a dragged or clicked figure is made, and one step stands for
 * the whole creation. That step has a target of its own, so checkForAutoRemoval can take it back
 * when the figure is left empty. Every pause must be matched by one resume.
 */
#include "canvas/tools/TextTool.h"

#include "canvas/tools/LineLabelStyle.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "controls/text/HVTextView.h"
#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QTransform>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr quint32 kFindInsideCollections = kTXFindFigureExactShape | kTXFindFigureInsideCollections;

// Turns the point back around the centre of the figure's bounds. QTransform applies the last call
// first: move the centre to the origin, rotate, move back. With centre (50, 50) and an angle of
// 90, the point (50, 80) becomes (80, 50).
QPointF unrotatedPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point)
{
    const double angle = figure->rotationAngleInDegrees();
    if (angle == 0)
        return point;
    const QPointF center = hvcore::centerOfRect(figure->bounds());
    QTransform turn;
    turn.translate(center.x(), center.y());
    turn.rotate(-angle);
    turn.translate(-center.x(), -center.y());
    return turn.map(point);
}

// Registration stays off for the scope: the click creation registers one
// step of its own instead of the model's many.
class RegistrationPause {
public:
    explicit RegistrationPause(platform::UndoManager* manager)
        : m_manager(manager)
    {
        if (m_manager)
            m_manager->disableUndoRegistration();
    }
    // Covers the early returns, so registration comes back on however the scope is left.
    ~RegistrationPause() { resume(); }
    void resume()
    {
        if (m_manager)
            m_manager->enableUndoRegistration();
        // Makes a second call do nothing, so an explicit resume followed by the destructor still
        // enables only once.
        m_manager = nullptr;
    }

private:
    platform::UndoManager* m_manager;
};

} // namespace

std::shared_ptr<TextTool> TextTool::creationTool()
{
    auto figure = TXTextFigure::create();
    // Set before the style and bounds, so that preparing the template leaves no undo steps.
    figure->disableUndo(true);
    figure->setupWithDefaultStyle();
    figure->setBounds(figure->constrainBounds(QRectF()));
    return std::make_shared<TextTool>(figure);
}

TextTool::TextTool(const std::shared_ptr<TXBaseFigure>& templateFigure)
    : CreationTool(templateFigure)
{
    setActivationCursor(QCursor(Qt::IBeamCursor));
}

TextTool::~TextTool()
{
    // A tool destroyed in mid-drag would otherwise leave the undo manager switched off.
    resumeRegistration();
}

// May be called at any time: clearing the pointer means one pause is ended once, however many
// paths lead here.
void TextTool::resumeRegistration()
{
    if (m_pausedUndoManager)
        m_pausedUndoManager->enableUndoRegistration();
    m_pausedUndoManager.clear();
}

// Must run with registration on, or the step is dropped. A figure that is not in a drawing gets
// none.
void TextTool::registerCreationUndo(const std::shared_ptr<TXBaseFigure>& figure)
{
    platform::UndoManager* undo = undoManager();
    if (!undo || !figure || !figure->drawing())
        return;
    // A fresh target for each creation lets removeAllActionsWithTarget hit this step alone. As a
    // child of the undo manager it lives until the manager goes, unless checkForAutoRemoval
    // deletes it first.
    auto* target = new QObject(undo);
    m_creationUndoTarget = target;
    // Weak, so the undo step does not keep the figure alive; if it is gone by then, undoing does
    // nothing.
    std::weak_ptr<TXBaseFigure> weak = figure;
    undo->registerUndoWithTarget(target, [weak]() {
        if (auto created = weak.lock())
            TXBaseFigure::removeFromCurrentPlace(created);
    });
}

// Pauses registration just before the base class may create the figure. Once it exists, the pause
// stays on over later drags until finishCreation; the first test keeps those drags from pausing a
// second time.
void TextTool::mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    if (helperTool() || createdFigure() || m_pausedUndoManager) {
        CreationTool::mouseDragEventAtLocalPoint(event, point);
        return;
    }
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->disableUndoRegistration();
    m_pausedUndoManager = undo;
    CreationTool::mouseDragEventAtLocalPoint(event, point);
    // Still within the click tolerance: nothing was made.
    if (!createdFigure())
        resumeRegistration();
}

// Ends a creation for both mouse-up and deactivate. Without a pause, as after
// createConnectedFigure, no creation step is added here.
void TextTool::finishCreation(const TXEvent& event, const QPointF& point)
{
    const auto created = createdFigure();
    if (m_pausedUndoManager && created) {
        // Registration is opened for this one step and shut again, so what the base mouse-up
        // changes adds no steps of its own.
        m_pausedUndoManager->enableUndoRegistration();
        registerCreationUndo(created);
        m_pausedUndoManager->disableUndoRegistration();
    }
    CreationTool::mouseUpEventAtLocalPoint(event, point);
    resumeRegistration();
}

// Without a provider the default state is returned; without a view the provider is called with a
// null drawing and has to cope with that.
TextToolGridState TextTool::gridState() const
{
    if (!m_gridStateProvider)
        return {};
    return m_gridStateProvider(view() ? view()->drawing().get() : nullptr);
}

void TextTool::deactivate()
{
    // A creation cut short by a tool change ends as one closed step.
    if (createdFigure() || helperTool())
        finishCreation(TXEvent(), startPoint());
    // After this checkForAutoRemoval finds nothing to do, so it has to be called before the tool
    // is deactivated if an empty figure is to go.
    m_lastCreatedFigure.reset();
}

std::shared_ptr<TXBaseAccessory> TextTool::appropriateResizeAccessoryForFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    if (!view() || !asset)
        return nullptr;
    if (asset->isFreeFormSizing())
        return CreationTool::appropriateResizeAccessoryForFigure(figure);
    // A figure that is not sized freely is dragged by one side only, chosen by direction: started
    // at x 100 and now at 80, it takes the left handle. Equal positions take the right.
    const int edge =
        creationPoint().x() >= startPoint().x() ? kTXAccessoryLocationRight : kTXAccessoryLocationLeft;
    return view()->findAccessoryAtLocationForFigure(edge, figure);
}

// Removes the last created figure if it holds no text, is outside any collection and does not
// forbid it. A figure that is kept stays remembered, so a later call tests it again.
void TextTool::checkForAutoRemoval()
{
    const auto figure = m_lastCreatedFigure;
    if (!figure || figure->activeText().containsText() || figure->containingCollection() ||
        figure->preventsAutoRemove())
        return;
    platform::UndoManager* undo = undoManager();
    {
        // The removal is not recorded, and the creation step is withdrawn below, so the undo stack
        // shows neither.
        RegistrationPause pause(undo);
        TXBaseFigure::removeFromCurrentPlace(figure);
    }
    if (undo && m_creationUndoTarget) {
        // The actions go before their target is deleted, so the manager is never left with a step
        // for a dead object.
        undo->removeAllActionsWithTarget(m_creationUndoTarget);
        delete m_creationUndoTarget.data();
    }
    m_lastCreatedFigure.reset();
}

void TextTool::mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    // Clears what an earlier gesture may have left behind. Forgetting the undo target does not
    // delete it: its step stays valid in the undo manager.
    setHelperTool(nullptr);
    resumeRegistration();
    m_creationUndoTarget.clear();
    m_isLineLabel = false;
    auto* canvas = view();
    if (!canvas)
        return;
    // Accessories come before figures, so a handle lying over text is dragged rather than the text
    // edited.
    if (auto accessory = canvas->findAccessoryUnderPoint(point)) {
        setHelperTool(accessory);
        accessory->mouseDownEventAtLocalPoint(event, point);
        return;
    }
    canvas->stopEditingFigure();
    const auto figure = canvas->findFigureUnderPointOptions(point, kFindInsideCollections);
    // If editing starts the press is used up. If it is refused, creation goes on, but with a
    // figure under the press no connected figure is made.
    if (figure && canvas->startEditingFigureWithEvent(figure, event))
        return;

    std::shared_ptr<TXBaseFigure> source;
    // A source needs exactly one selected figure; with several selected, Command makes no
    // connection.
    if (canvas->selectedFigures().size() == 1) {
        source = canvas->selectedFigures().front();
    } else if (canvas->isFigureEditing()) {
        source = canvas->figureBeingEdited();
        canvas->stopEditingFigure();
    }

    CreationTool::mouseDownEventAtLocalPoint(event, point);
    const TextToolGridState grid = gridState();
    if (grid.isLinedPaper()) {
        const double margin = std::dynamic_pointer_cast<TXAssetFigure>(templateFigure())
                                  ? std::static_pointer_cast<TXAssetFigure>(templateFigure())->internalMargin()
                                  : 0;
        // Moves the start up and left by the template's inner margin: a press at (100, 100) with a
        // margin of 5 starts at (95, 95).
        setStartPoint(startPoint() - QPointF(margin, margin));
    }
    if (source && event.isCommandKeyDown() && !figure)
        createConnectedFigure(source, event);
}

// Makes a second figure at the press and a line from the source to it, recorded as one named undo
// group. Without an active layer nothing is made.
void TextTool::createConnectedFigure(const std::shared_ptr<TXBaseFigure>& source, const TXEvent& event)
{
    auto* canvas = view();
    const auto layer = canvas->activeLayer();
    if (!layer)
        return;
    GestureUndoGroup group;
    group.begin(undoManager());
    auto line = TXLineFigure::create();
    const QPointF start = startPoint();
    // Only the width comes from the source; the height starts at zero.
    if (!makeNewFigureFromPointToPoint(start, start + QPointF(source->bounds().width(), 0)))
        return;
    const auto created = createdFigure();
    // Keeps checkForAutoRemoval from taking the figure away when it is left empty, which would
    // strip the line of its end.
    created->setPreventAutoRemove(true);
    // A source inside a collection is joined through the collection, and its style is not copied.
    // Only a text figure outside any collection hands on its style.
    std::shared_ptr<TXBaseFigure> anchor = source->containingCollectionRecursively(true);
    if (!anchor) {
        if (std::dynamic_pointer_cast<TXTextFigure>(source)) {
            created->setAttributesWithStyle(source->currentStyle());
            created->setStyleUUID(source->styleUUID());
        }
        anchor = source;
    }
    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(created);
    if (asset && asset->isFreeFormSizing())
        created->setBounds(QRectF(created->bounds().topLeft(), source->bounds().size()));

    layer->addFigure(line);
    // Both ends are attached before updateSnapPoints, so the line is placed once with both figures
    // known.
    line->setSnapInfoAtPointIndexToCenterOfFigure(0, anchor);
    line->setSnapInfoAtPointIndexToCenterOfFigure(line->lastEndpointIndex(), created);
    line->updateSnapPoints();
    const bool option = event.isOptionKeyDown();
    const bool shift = event.isShiftKeyDown();
    // Plain gives an arrow at the head, Shift one at both ends, Option none, and Option with Shift
    // a dashed line without arrows.
    if (!option) {
        line->setHeadDecoration(TXLineDecoration::wingedDecoration());
        line->setHeadDecorationFilled(true);
        if (shift) {
            line->setTailDecoration(TXLineDecoration::wingedDecoration());
            line->setTailDecorationFilled(true);
        }
    } else {
        line->setHeadDecoration(QString());
        line->setTailDecoration(QString());
        if (shift) {
            QString pattern = platform::UserDefaults::standardUserDefaults().stringForKey("Connected Dash Pattern");
            // An unset or blank preference falls back to "2".
            if (pattern.trimmed().isEmpty())
                pattern = QStringLiteral("2");
            line->setDashedPattern(pattern);
        }
    }
    canvas->addFigureAsOnlySelection(created);
    group.end(platform::localizedString("Create Connected Text Figure"));
}

void TextTool::mouseUpEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    auto* canvas = view();
    if (!canvas)
        return;
    // Only for a press that went to an accessory. While a figure is being created the helper may
    // be its resize handle, and then the creation path below must run instead.
    if (!createdFigure() && helperTool()) {
        auto helper = helperTool();
        // Cleared before the call; the local copy keeps the accessory alive until it returns.
        setHelperTool(nullptr);
        helper->mouseUpEventAtLocalPoint(event, point);
        accessoryUndoGroup().end();
        return;
    }
    if (const auto edited = canvas->figureBeingEdited();
        edited && canvas->findFigureUnderPointOptions(point, kFindInsideCollections) == edited)
        return;

    const TextToolGridState grid = gridState();
    QPointF location = point;
    if (grid.isLinedPaper())
        location.ry() -= std::floor(grid.minorSize * 0.5);
    location = canvas->constrainPoint(location);

    if (createdFigure()) {
        canvas->didChangeRect(createdFigure()->drawingBounds());
        // Remembered before finishCreation hands over to the base mouse-up, so editing below does
        // not depend on createdFigure() afterwards.
        m_lastCreatedFigure = std::dynamic_pointer_cast<TXAssetFigure>(createdFigure());
        finishCreation(event, location);
    } else {
        createFigureForClick(event, location);
    }

    if (!m_lastCreatedFigure)
        return;
    if (canvas->startEditingFigureWithEvent(m_lastCreatedFigure, TXEvent()) && m_isLineLabel) {
        // Typing replaces "Label".
        if (auto* editor = canvas->figureEditor())
            editor->selectAll();
    }
}

// Everything from making the figure to the base mouse-up runs unrecorded; then a single step is
// registered inside the group.
void TextTool::createFigureForClick(const TXEvent& event, const QPointF& location)
{
    auto* canvas = view();
    platform::UndoManager* undo = undoManager();
    GestureUndoGroup group;
    group.begin(undo);
    RegistrationPause pause(undo);

    if (!makeNewFigureFromPointToPoint(location, location)) {
        CreationTool::mouseUpEventAtLocalPoint(event, location);
        return;
    }
    auto created = createdFigure();
    const TextToolGridState grid = gridState();
    if (const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(created)) {
        const double margin = asset->internalMargin();
        if (!grid.verticalSnapEnabled && !grid.horizontalSnapEnabled) {
            // With no snapping, a margin of 5 and a font size of 12 move the figure 10 left and 12
            // up. With vertical snapping alone it moves by the margin; with horizontal snapping it
            // stays put.
            const QPointF shift = hvcore::integralPoint(QPointF(2 * margin, asset->activeTextAttributes().fontSize()));
            created->moveByDeltaXDeltaY(-shift.x(), -shift.y());
        } else if (grid.verticalSnapEnabled && !grid.horizontalSnapEnabled) {
            created->moveByDeltaXDeltaY(-margin, -margin);
        }
    }

    // A collection has first claim, then a line, then lined paper, so a label on lined paper keeps
    // its own line height.
    if (!moveIntoCollectionAtPoint(event, location)) {
        // The new figure lies at this very point and has to be ignored, or the search could find
        // it instead of what is below.
        const auto under = canvas->findFigureUnderPointOptionsIgnoringFigures(location, kTXFindFigureExactShape, {created});
        if (std::dynamic_pointer_cast<TXLineFigure>(under)) {
            makeLineLabel(created, under, location);
        } else if (grid.isLinedPaper()) {
            if (const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(created))
                asset->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(grid.minorSize, grid.minorSize,
                                                                                      -1.0, -1.0);
        }
    }

    m_lastCreatedFigure = std::dynamic_pointer_cast<TXAssetFigure>(created);
    CreationTool::mouseUpEventAtLocalPoint(event, location);
    // Must come before registerCreationUndo, whose step would otherwise be lost as well.
    pause.resume();

    registerCreationUndo(created);
    group.end(platform::localizedString("Create"));
}

// Returns true only if the figure really ended up in the collection; on false the caller goes on
// to try a line or lined paper.
bool TextTool::moveIntoCollectionAtPoint(const TXEvent&, const QPointF& location)
{
    auto* canvas = view();
    auto created = createdFigure();
    const auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(
        canvas->findFigureUnderPointOptionsIgnoringFigures(location, kFindInsideCollections, {created}));
    if (!collection || !collection->layout())
        return false;
    // The layout expects a point in the collection's unrotated frame. Any answer other than 2
    // leaves the figure where it is.
    if (collection->layout()->handleDoubleClickAtUnrotatedPoint(unrotatedPoint(collection, location)) != 2)
        return false;
    // Noted before the insertion, which may take the figure off its layer; it is needed to put a
    // refused figure back.
    const auto layer = created->layer();
    collection->insertFigureUnderFigureAtIndex(created, nullptr, 0);
    if (created->containingFigure() == collection)
        return true;
    // Refused: the figure stays on the canvas rather than being lost.
    if (layer && !created->layer())
        layer->addFigure(created);
    return false;
}

void TextTool::makeLineLabel(const std::shared_ptr<TXBaseFigure>& label, const std::shared_ptr<TXBaseFigure>& line,
                             const QPointF& location)
{
    label->setActiveText(TXAttributedString(platform::localizedString("Label")));
    label->setAttributesWithStyle(lineLabelStyle());
    if (const auto collection = line->containingCollection()) {
        // A line in a collection is reached through the collection's layer, so the label is moved
        // there before it is attached.
        if (const auto layer = collection->layer(); layer && layer != label->layer())
            layer->addFigure(label);
    }
    label->stickToFigureAtRelativePosition(line, line->appropriateRelativePositionOnFigureForNearbyPoint(location));
    // Tells mouse-up to select the placeholder text; the next mouse-down resets it.
    m_isLineLabel = true;
}

} // namespace canvas
