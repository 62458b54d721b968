/*
 * Places an add button and a collapse button next to the stack that the active figure is or sits
 * in, and carries out their clicks. One lookup, stackCollectionForFigure, decides whether the
 * module applies, which buttons are listed, where they go and whether a click acts, so these steps
 * agree about the stack. loadView makes the buttons; a refresh moves them and updates the collapse
 * button's symbol and text. A click asks for the active view and figure afresh instead of
 * remembering those of the last refresh.
 */
#include "inspector/helpers/FigureStackHelperModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"

#include <QPushButton>

#include <cmath>

namespace inspector {

using project::FigureHelperModuleController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;

namespace {

// The point sizes also set the button sizes: makeFigureHelperButton adds 8 for a full-size button,
// so the add button is 22 on a side and the collapse button 20.
constexpr double kAddSymbolPoints = 14.0;
constexpr double kCollapseSymbolPoints = 12.0;
constexpr double kCollapseBelowOffset = 32.0;
constexpr double kFallbackCollapseSide = 12.0;

// Whole points: the origin as the framework rounds it, the size up.
QRectF integralRect(const QRectF& rect)
{
    return QRectF(hvcore::integralPoint(rect.topLeft()), QSizeF(std::ceil(rect.width()), std::ceil(rect.height())));
}

// The symbol shows what a click will do, not the present state: a collapsed stack gets the expand
// symbol.
QString collapseSymbolName(bool collapsed)
{
    return collapsed ? QStringLiteral("rectangle.expand.vertical") : QStringLiteral("rectangle.compress.vertical");
}

} // namespace

// The button comes back without a parent, so the caller has to delete it. It has no text, which is
// why the tool tip doubles as its accessible name.
QPushButton* makeFigureHelperButton(const QString& symbolName, const QString& fallbackName, double pointSize,
                                    const QString& toolTip, bool mini)
{
    auto* button = new QPushButton;
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    setFigureHelperButtonSymbol(button, symbolName, fallbackName, pointSize);
    const int padding = mini ? 6 : 8;
    const int side = int(pointSize) + padding;
    button->setIconSize(QSize(int(pointSize), int(pointSize)));
    button->resize(side, side);
    // A refresh reads the button's size back through helperViewFrame, so the frame is set here
    // besides the widget's own size.
    FigureHelperModuleController::setHelperViewFrame(button, QRectF(0, 0, side, side));
    return button;
}

void setFigureHelperButtonSymbol(QPushButton* button, const QString& symbolName, const QString& fallbackName,
                                 double pointSize)
{
    if (!button)
        return;
    // The last symbol's name is kept as a property on the button, so a refresh can call this
    // freely without building the same icon again. The fallback name and point size are not
    // compared: a change in those alone leaves the icon as it is.
    const QString shown = button->property("figureHelperSymbol").toString();
    if (shown == symbolName)
        return;
    button->setIcon(FigureHelperModuleController::helperSymbolImageNamed(symbolName, fallbackName, pointSize));
    button->setProperty("figureHelperSymbol", symbolName);
}

project::FigureHelperModuleClass FigureStackHelperModuleController::moduleClass()
{
    project::FigureHelperModuleClass moduleClass;
    moduleClass.className = QStringLiteral("FigureStackHelperModuleController");
    moduleClass.identifier = QStringLiteral("Stack");
    moduleClass.title = platform::localizedString("Stack");
    moduleClass.priority = 100;
    moduleClass.isSupplementalModule = true;
    // The factory is stored here, not run, so the constructor can pass moduleClass() to its base
    // without creating further controllers.
    moduleClass.controller = [] { return new FigureStackHelperModuleController; };
    return moduleClass;
}

FigureStackHelperModuleController::FigureStackHelperModuleController()
    : FigureHelperModuleController(moduleClass())
    , m_addShowRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Add Show Radius")))
    , m_addHideRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Add Hide Radius")))
    , m_collapseShowRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Collapse Show Radius")))
    , m_collapseHideRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Collapse Hide Radius")))
    , m_showRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Show Radius")))
    , m_hideRadiusKey(defaultsKeyForSetting(QStringLiteral("Hover Hide Radius")))
{
}

FigureStackHelperModuleController::~FigureStackHelperModuleController()
{
    // The buttons live as long as the module, on whatever canvas shows them.
    delete m_addButton.data();
    // QPointer turns null when its widget is destroyed elsewhere, so nothing is deleted twice, and
    // deleting null does nothing if the view was never loaded.
    delete m_collapseButton.data();
}

void FigureStackHelperModuleController::loadView()
{
    FigureHelperModuleController::loadView();
    m_addButton = makeFigureHelperButton(QStringLiteral("plus"), QStringLiteral("NSAddTemplate"), kAddSymbolPoints,
                                         platform::localizedString("Add item to stack"), false);
    m_addButton->setObjectName(QStringLiteral("figureHelperStackAddButton"));
    connect(m_addButton, &QPushButton::clicked, this, [this] { addItem(m_addButton); });
    m_collapseButton = makeFigureHelperButton(collapseSymbolName(false), QString(), kCollapseSymbolPoints,
                                              platform::localizedString("Collapse stack"), false);
    m_collapseButton->setObjectName(QStringLiteral("figureHelperStackCollapseButton"));
    connect(m_collapseButton, &QPushButton::clicked, this, [this] { toggleCollapsed(m_collapseButton); });
}

std::shared_ptr<TXCollectionFigure> FigureStackHelperModuleController::stackCollectionForFigure(
    const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure)
        return nullptr;
    // The figure is tested before its container, so a stack inside another stack stands for
    // itself. A collection of another kind falls through, and one lying in a stack gives that
    // stack.
    if (auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure); collection && collection->isStackCollection())
        return collection;
    if (auto container = figure->containingCollection(); container && container->isStackCollection())
        return container;
    return nullptr;
}

bool FigureStackHelperModuleController::isStackCollectionCollapsed(const std::shared_ptr<TXCollectionFigure>& stack)
{
    if (!stack)
        return false;
    // The collapsed state is that of the root figure within the stack; a stack without a root
    // counts as open.
    const auto root = stack->rootFigure();
    return root && stack->isFigureCollapsed(root);
}

bool FigureStackHelperModuleController::doesStackSupportAddItem(const std::shared_ptr<TXCollectionFigure>& stack)
{
    if (!stack)
        return false;
    const auto board = stack->containingCollection();
    // Past the null test, only a stack directly on a kanban board can be refused. If the board's
    // layout is missing or is no TXKanbanLayout, there is nothing to ask and adding is allowed.
    if (!board || !board->isKanbanCollection())
        return true;
    const auto* kanban = dynamic_cast<const tavlocore::TXKanbanLayout*>(board->layout());
    return kanban ? kanban->doesStackSupportAddFigure(stack) : true;
}

bool FigureStackHelperModuleController::canHandleFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure,
                                                                       canvas::IdeaSpaceView*)
{
    return stackCollectionForFigure(figure) != nullptr;
}

QList<QWidget*> FigureStackHelperModuleController::helperViewsForFigureInIdeaSpaceView(
    const std::shared_ptr<TXBaseFigure>& figure, canvas::IdeaSpaceView*)
{
    // The result is ignored; the call is there to have the view loaded, since loadView creates the
    // buttons listed below.
    view();
    const auto stack = stackCollectionForFigure(figure);
    if (!stack)
        return {};
    // Adding is left out for synced copies, for stacks their board refuses and for collapsed ones.
    // The collapse button is listed for every stack, since a collapsed one must be able to open
    // again.
    if (!stack->isSyncedCopyDynamicCollection() && doesStackSupportAddItem(stack) && !isStackCollectionCollapsed(stack))
        return {m_addButton, m_collapseButton};
    return {m_collapseButton};
}

void FigureStackHelperModuleController::refreshForFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure,
                                                                        canvas::IdeaSpaceView* view)
{
    FigureHelperModuleController::refreshForFigureInIdeaSpaceView(figure, view);
    const auto stack = stackCollectionForFigure(figure);
    if (!stack)
        return;
    const double padding = glowPadding();

    const QSizeF addSize = helperViewFrame(m_addButton).size();
    // Anchored to the stack and not to the passed figure, so the button keeps its place whichever
    // item is selected.
    setHelperViewFrame(m_addButton, anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
                                        addSize, stack, view, 5, QPointF(0.0, padding)));

    const bool collapsed = isStackCollectionCollapsed(stack);
    setFigureHelperButtonSymbol(m_collapseButton, collapseSymbolName(collapsed), QString(), kCollapseSymbolPoints);
    m_collapseButton->setToolTip(collapsed ? platform::localizedString("Expand stack")
                                           : platform::localizedString("Collapse stack"));
    m_collapseButton->setAccessibleName(m_collapseButton->toolTip());
    QSizeF size = helperViewFrame(m_collapseButton).size();
    if (size.width() <= 0.0 || size.height() <= 0.0)
        size = QSizeF(kFallbackCollapseSide, kFallbackCollapseSide);

    QRectF frame;
    const auto root = stack->rootFigure();
    const auto* layout = stack->layout();
    // With a visible title the button goes left of the stack, level with the title's middle. For
    // bounds starting at x 100, a padding of 8 and a 20 by 20 button, x is 100 - 20 - 8 = 72; a
    // title at y 50 with height 30 gives y 50 + 15 - 10 = 55.
    if (root && layout && layout->isTitleVisible()) {
        const QRectF bounds = stack->realizedBounds();
        const QRectF title = root->realizedBounds();
        frame = QRectF(bounds.x() - size.width() - padding, title.y() + title.height() / 2 - size.height() / 2,
                       size.width(), size.height());
    } else {
        frame = anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
            size, stack, view, 6, QPointF(-(padding + size.width()), kCollapseBelowOffset));
    }
    setHelperViewFrame(m_collapseButton, integralRect(frame));
}

QString FigureStackHelperModuleController::hoverShowRadiusDefaultsKeyForHelperView(QWidget* helperView) const
{
    // The null test matters because m_addButton is null before loading: without it a null
    // helperView would match and get the add button's key instead of the general one.
    if (helperView && helperView == m_addButton)
        return m_addShowRadiusKey;
    if (helperView && helperView == m_collapseButton)
        return m_collapseShowRadiusKey;
    return m_showRadiusKey;
}

QString FigureStackHelperModuleController::hoverHideRadiusDefaultsKeyForHelperView(QWidget* helperView) const
{
    if (helperView && helperView == m_addButton)
        return m_addHideRadiusKey;
    if (helperView && helperView == m_collapseButton)
        return m_collapseHideRadiusKey;
    return m_hideRadiusKey;
}

double FigureStackHelperModuleController::hoverShowRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget* helperView, const std::shared_ptr<TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    // Any view but the collapse button gets the add button's default, even where the general key
    // is used.
    const double fallback = helperView && helperView == m_collapseButton ? kCollapseShowRadius : kAddShowRadius;
    return finiteSettingForKeyWithDefault(hoverShowRadiusDefaultsKeyForHelperView(helperView), fallback);
}

double FigureStackHelperModuleController::hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget* helperView, const std::shared_ptr<TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    const double fallback = helperView && helperView == m_collapseButton ? kCollapseHideRadius : kAddHideRadius;
    return finiteSettingForKeyWithDefault(hoverHideRadiusDefaultsKeyForHelperView(helperView), fallback);
}

void FigureStackHelperModuleController::addItem(QObject*)
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    const auto figure = activeFigure();
    if (!view || !figure)
        return;
    const auto stack = stackCollectionForFigure(figure);
    // Tested again because this method is public and the stack may have changed since the buttons
    // were listed.
    if (!stack || stack->isSyncedCopyDynamicCollection() || !doesStackSupportAddItem(stack))
        return;
    // With the stack itself active the new item goes to its end; with one of its items active, the
    // view decides where the next figure goes.
    if (figure == stack)
        view->createTextFigureAtEndOfCollection(stack, false);
    else
        view->createNextTextFigure(nullptr);
}

void FigureStackHelperModuleController::toggleCollapsed(QObject*)
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    const auto figure = activeFigure();
    // The stack serves as a guard here and is not passed on; the view finds the collection to
    // toggle by itself.
    if (!view || !figure || !stackCollectionForFigure(figure))
        return;
    view->toggleCollectionCollapse(nullptr);
}

} // namespace inspector
