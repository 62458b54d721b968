/*
 * Puts three plus buttons around one node of a mind map and turns a click into a new sibling or
 * child there. A refresh finds the map and an anchor node from the figure it is given, works out a
 * side for each button from the map's arrangement and moves the buttons. Mouse updates then shift
 * the target to the node under the pointer, and whatever needs a node asks for the effective
 * target, which falls back to the anchor. A click selects that target first and then calls the
 * canvas view's create method. Map, anchor and target are shared state that refresh fills and
 * deactivation clears, so the list of buttons is empty before the first refresh.
 */
#include "inspector/helpers/FigureMindmapHelperModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "inspector/helpers/FigureStackHelperModuleController.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QPushButton>

namespace inspector {

using project::FigureHelperModuleController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;

namespace {

constexpr double kSymbolPoints = 10.0;
// The front-most figure at the point, items of collections included.
constexpr quint32 kFindOptions = tavlocore::kTXFindFigureExactShape | tavlocore::kTXFindFigureInsideCollections;

} // namespace

project::FigureHelperModuleClass FigureMindmapHelperModuleController::moduleClass()
{
    project::FigureHelperModuleClass moduleClass;
    moduleClass.className = QStringLiteral("FigureMindmapHelperModuleController");
    moduleClass.identifier = QStringLiteral("MindMap");
    moduleClass.title = platform::localizedString("Mind Map");
    moduleClass.priority = 100;
    // Every call makes a new controller, whose constructor builds this description again for its
    // base, so the lambda captures nothing.
    moduleClass.controller = [] { return new FigureMindmapHelperModuleController; };
    return moduleClass;
}

// The base is constructed before the members, so defaultsKeyForSetting already runs on a base that
// has its module class.
FigureMindmapHelperModuleController::FigureMindmapHelperModuleController()
    : FigureHelperModuleController(moduleClass())
    , m_showRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Show Radius")))
    , m_hideRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Hide Radius")))
{
}

FigureMindmapHelperModuleController::~FigureMindmapHelperModuleController()
{
    // The buttons live as long as the module, on whatever canvas shows them.
    delete m_previousSiblingButton.data();
    // A QPointer turns null when its button has been destroyed elsewhere, and stays null if
    // loadView never ran, so the delete then does nothing.
    delete m_nextSiblingButton.data();
    delete m_childButton.data();
}

QPushButton* FigureMindmapHelperModuleController::helperButtonWithToolTip(const QString& toolTip)
{
    return makeFigureHelperButton(QStringLiteral("plus"), QStringLiteral("NSAddTemplate"), kSymbolPoints, toolTip,
                                  true);
}

void FigureMindmapHelperModuleController::loadView()
{
    FigureHelperModuleController::loadView();
    m_previousSiblingButton = helperButtonWithToolTip(platform::localizedString("Add previous sibling"));
    m_previousSiblingButton->setObjectName(QStringLiteral("figureHelperMindmapPreviousSiblingButton"));
    // The lambda drops the checked flag that clicked carries, as the slot takes a QObject pointer.
    // With this as context, the connection ends with the controller even if the button outlives
    // it.
    connect(m_previousSiblingButton, &QPushButton::clicked, this, [this] { addPreviousSibling(); });
    m_nextSiblingButton = helperButtonWithToolTip(platform::localizedString("Add next sibling"));
    m_nextSiblingButton->setObjectName(QStringLiteral("figureHelperMindmapNextSiblingButton"));
    connect(m_nextSiblingButton, &QPushButton::clicked, this, [this] { addNextSibling(); });
    m_childButton = helperButtonWithToolTip(platform::localizedString("Add child"));
    m_childButton->setObjectName(QStringLiteral("figureHelperMindmapChildButton"));
    connect(m_childButton, &QPushButton::clicked, this, [this] { addChild(); });
}

std::shared_ptr<TXCollectionFigure> FigureMindmapHelperModuleController::mindmapCollectionForFigure(
    const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure)
        return nullptr;
    // The figure itself is tried before its container, so a map nested in another map counts as a
    // map of its own here, not as a node of the outer one.
    if (auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure);
        collection && collection->isMindmapCollection())
        return collection;
    // Looks one level up only: a figure inside a plain group that is itself a node of a map gives
    // null.
    if (auto container = figure->containingCollection(); container && container->isMindmapCollection())
        return container;
    return nullptr;
}

std::shared_ptr<TXBaseFigure> FigureMindmapHelperModuleController::mindmapNodeFigureForFigureInCollection(
    const std::shared_ptr<TXBaseFigure>& figure, const std::shared_ptr<TXCollectionFigure>& mindmap)
{
    if (!figure || !mindmap)
        return nullptr;
    // The map stands for its root, so selecting the whole map puts the buttons at the root node. A
    // map without a root gives null, which canHandle treats as not handled.
    if (figure == mindmap)
        return mindmap->rootFigure();
    // Being contained is not enough: a figure in the map that has no node in its hierarchy is
    // refused, since sides and siblings are worked out from the node.
    if (figure->containingCollection() == mindmap && mindmap->nodeForFigure(figure.get()))
        return figure;
    return nullptr;
}

// The stored figures are shared pointers and can outlive their place in the map. Checking both
// container and node on each use catches a figure that was removed or moved to another collection
// since it was stored.
bool FigureMindmapHelperModuleController::targetFigureIsValid(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return figure && m_mindmapCollection && figure->containingCollection() == m_mindmapCollection
        && m_mindmapCollection->nodeForFigure(figure.get());
}

std::shared_ptr<TXBaseFigure> FigureMindmapHelperModuleController::effectiveTargetFigure() const
{
    if (targetFigureIsValid(m_targetFigure))
        return m_targetFigure;
    if (targetFigureIsValid(m_anchorFigure))
        return m_anchorFigure;
    return nullptr;
}

bool FigureMindmapHelperModuleController::isRootFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    return m_mindmapCollection && figure && m_mindmapCollection->rootFigure() == figure;
}

bool FigureMindmapHelperModuleController::shouldShowChildButtonForFigure(
    const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure || !m_mindmapCollection)
        return false;
    const tavlocore::TXCollectionNode* node = m_mindmapCollection->nodeForFigure(figure.get());
    if (!node)
        return false;
    // A leaf always gets the button; a node with visible children gets none, and a collapsed one
    // does.
    if (node->children.empty())
        return true;
    return m_mindmapCollection->isFigureCollapsed(figure);
}

void FigureMindmapHelperModuleController::resolveActionSidesForFigure(const std::shared_ptr<TXBaseFigure>& figure,
                                                                      int* previousSide, int* nextSide,
                                                                      int* childSide) const
{
    using namespace tavlocore;
    // On this and the next early return the outputs stay untouched, so callers must fill in
    // defaults before the call.
    if (!figure || !m_mindmapCollection)
        return;
    const auto* layout = dynamic_cast<const TXMindmapLayout*>(m_mindmapCollection->layout());
    const TXCollectionNode* node = m_mindmapCollection->nodeForFigure(figure.get());
    const TXCollectionNode* root = &m_mindmapCollection->figureHierarchy();
    if (!layout || !node)
        return;
    const int style = layout->arrangementStyle();
    const bool firstLevel = node->parent == root;
    const bool isRoot = node == root;
    const bool right = layout->isNodeRightOfRoot(figure);
    const auto write = [](int* side, int value) {
        if (side)
            *side = value;
    };
    // For arrangements where branches can lie on both sides of the root, the child goes outward:
    // right for the root and nodes right of it, left for the others.
    const auto childByPosition = [&] { write(childSide, isRoot || right ? Right : Left); };

    // Siblings that lie in a row get their buttons left and right, those in a column above and
    // below. In a tree, first-level nodes form a row, while a node two levels down has previous at
    // Top, next at Bottom and child at Right.
    const bool sideBySide = style == kTXMindmapArrangementTopDown || style == kTXMindmapArrangementBottomUp
        || ((style == kTXMindmapArrangementOrgChart || style == kTXMindmapArrangementTree) && firstLevel);
    if (sideBySide) {
        write(previousSide, Left);
        write(nextSide, Right);
    } else if (style == kTXMindmapArrangementRadial && firstLevel && !right) {
        // The left half of a radial map runs the other way round.
        write(previousSide, Bottom);
        // Returns before the switch, as all three sides are now set. For example, a first-level
        // node left of the root gets previous at Bottom, next at Top and child at Left.
        write(nextSide, Top);
        childByPosition();
        return;
    } else {
        write(previousSide, Top);
        write(nextSide, Bottom);
    }
    switch (style) {
    case kTXMindmapArrangementRight: write(childSide, Right); break;
    case kTXMindmapArrangementLeft: write(childSide, Left); break;
    case kTXMindmapArrangementTopDown: write(childSide, Top); break;
    case kTXMindmapArrangementBottomUp: write(childSide, Bottom); break;
    case kTXMindmapArrangementOrgChart:
    case kTXMindmapArrangementTree: write(childSide, isRoot ? Bottom : Right); break;
    case kTXMindmapArrangementRightDown: write(childSide, Right); break;
    default: childByPosition(); break;
    }
}

void FigureMindmapHelperModuleController::placeButtonNearFigureSideClearance(
    QPushButton* button, const std::shared_ptr<TXBaseFigure>& figure, int side, double clearance) const
{
    // A button is null until loadView has made it or after it was destroyed; there is nothing to
    // place then.
    if (!button)
        return;
    int location = 8;
    QPointF offset;
    switch (side) {
    // The offset pushes the button away from the node, with y growing downwards: a clearance of 6
    // gives (0, -6) for Top and (-6, 0) for Left.
    case Top: location = 1; offset = QPointF(0, -clearance); break;
    case Left: location = 7; offset = QPointF(-clearance, 0); break;
    case Right: location = 3; offset = QPointF(clearance, 0); break;
    case Bottom: location = 5; offset = QPointF(0, clearance); break;
    default: break;
    }
    // Only the position changes; the button's current size is passed through.
    setHelperViewFrame(button, anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
                                   helperViewFrame(button).size(), figure, activeIdeaSpaceView(), location, offset));
}

void FigureMindmapHelperModuleController::refreshForFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure,
                                                                          canvas::IdeaSpaceView* view)
{
    FigureHelperModuleController::refreshForFigureInIdeaSpaceView(figure, view);
    // The order matters: the anchor is looked up in the new map, and the target check below
    // compares against it too.
    m_mindmapCollection = mindmapCollectionForFigure(figure);
    m_anchorFigure = mindmapNodeFigureForFigureInCollection(figure, m_mindmapCollection);
    // A target that is still a node of this map is kept, so a refresh does not pull the buttons
    // away from the node under the pointer. One left from another map, or deleted, gives way to
    // the anchor.
    if (!targetFigureIsValid(m_targetFigure))
        m_targetFigure = m_anchorFigure;
    const auto target = effectiveTargetFigure();
    if (!target)
        return;
    // These sides stand when the layout is not a mind map layout and resolveActionSidesForFigure
    // returns early.
    int previous = Top, next = Bottom, child = Right;
    resolveActionSidesForFigure(target, &previous, &next, &child);
    const double clearance = glowPadding();
    placeButtonNearFigureSideClearance(m_previousSiblingButton, target, previous, clearance);
    placeButtonNearFigureSideClearance(m_nextSiblingButton, target, next, clearance);
    placeButtonNearFigureSideClearance(m_childButton, target, child, clearance);
}

// Lets go of the shared pointers so that an inactive module does not keep the map or its nodes
// alive. The buttons stay for the next activation.
void FigureMindmapHelperModuleController::deactivate()
{
    FigureHelperModuleController::deactivate();
    m_mindmapCollection.reset();
    m_anchorFigure.reset();
    m_targetFigure.reset();
}

bool FigureMindmapHelperModuleController::canHandleFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure,
                                                                         canvas::IdeaSpaceView*)
{
    // Works from the arguments alone and leaves the stored state as it is, so it can be asked
    // about a figure before any refresh.
    const auto map = mindmapCollectionForFigure(figure);
    return map && mindmapNodeFigureForFigureInCollection(figure, map);
}

QList<QWidget*> FigureMindmapHelperModuleController::helperViewsForFigureInIdeaSpaceView(
    const std::shared_ptr<TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    // The result is not used; the buttons listed below are made in loadView and would be null
    // without it.
    view();
    const auto target = effectiveTargetFigure();
    if (!target || !m_mindmapCollection)
        return {};
    QList<QWidget*> views;
    // The root has no siblings. A leaf root thus gives one button, an expanded root none, another
    // leaf three and another expanded node two.
    if (!isRootFigure(target))
        views << m_previousSiblingButton << m_nextSiblingButton;
    if (shouldShowChildButtonForFigure(target))
        views << m_childButton;
    return views;
}

double FigureMindmapHelperModuleController::hoverShowRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget*, const std::shared_ptr<TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    // With the defaults of 14 to show and 26 to hide, a pointer 20 away does not bring up hidden
    // buttons but keeps shown ones, which stops flicker at the edge.
    return finiteSettingForKeyWithDefault(m_showRadiusKey, kShowRadius);
}

double FigureMindmapHelperModuleController::hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget*, const std::shared_ptr<TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    return finiteSettingForKeyWithDefault(m_hideRadiusKey, kHideRadius);
}

void FigureMindmapHelperModuleController::updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(
    const QPointF& windowPoint, bool inside, canvas::IdeaSpaceView* view)
{
    // Moves over another canvas view, or before a refresh has found a map and an anchor, must not
    // change the target.
    if (!view || view != activeIdeaSpaceView() || !m_mindmapCollection || !m_anchorFigure)
        return;
    if (!inside) {
        m_targetFigure = m_anchorFigure;
        return;
    }
    const auto under = view->findFigureUnderPointOptions(view->convertPointFromWindow(windowPoint), kFindOptions);
    // The map itself would resolve to its root, so without this return the buttons would jump to
    // the root whenever the pointer crossed the gap between two nodes.
    if (!under || under == m_mindmapCollection)
        return;
    // Empty canvas or another collection's figure: the buttons stay at the last node.
    if (auto node = mindmapNodeFigureForFigureInCollection(under, m_mindmapCollection))
        m_targetFigure = std::move(node);
}

bool FigureMindmapHelperModuleController::selectEffectiveTargetFigure()
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    const auto target = effectiveTargetFigure();
    if (!view || !target)
        return false;
    view->addFigureAsOnlySelection(target);
    // Reads the selection back instead of relying on the call: a locked node is missing from the
    // unlocked figures, so the result is false and nothing gets created, though the selection has
    // changed.
    const tavlocore::TXFigureList selected = view->selectedUnlockedFigures();
    return selected.size() == 1 && selected.front() == target;
}

void FigureMindmapHelperModuleController::addPreviousSibling(QObject*)
{
    // The view may go with the selection's refresh; keep it for the call.
    QPointer<canvas::IdeaSpaceView> view = activeIdeaSpaceView();
    // The create call is given no node, so the selection made just before is what tells the view
    // where to add. The view is tested second because selecting may have destroyed it.
    if (selectEffectiveTargetFigure() && view)
        view->createPreviousTextFigure(nullptr);
}

void FigureMindmapHelperModuleController::addNextSibling(QObject*)
{
    QPointer<canvas::IdeaSpaceView> view = activeIdeaSpaceView();
    if (selectEffectiveTargetFigure() && view)
        view->createNextTextFigure(nullptr);
}

void FigureMindmapHelperModuleController::addChild(QObject*)
{
    QPointer<canvas::IdeaSpaceView> view = activeIdeaSpaceView();
    if (selectEffectiveTargetFigure() && view)
        view->createChildTextFigure(nullptr);
}

} // namespace inspector
