/*
 * Finds out which collections of one kind a selection concerns and presents them through a button,
 * popovers and a shelf view. On refresh the selection is split into collections and selected
 * items, both are stored as shared lists, and only then are the popovers refreshed, which can
 * fetch the lists through the free functions near the end. One base class does this for every
 * kind: the controller, variable and view names are derived from kindName, and the subclasses
 * defined here merely pass in their kind.
 */
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorPopoverController.h"

#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <algorithm>

namespace inspector {

namespace {

using tavlocore::TXCollectionFigure;

// Returns the figure itself or null, so a caller can test the kind and keep the pointer in one
// step. A null figure is allowed, which lets callers pass a container that may not exist.
std::shared_ptr<TXCollectionFigure> asCollectionOfKind(const std::shared_ptr<TXCollectionFigure>& figure,
                                                       FigureCollectionInspectorController::Kind kind)
{
    if (!figure || !figure->isCollection())
        return nullptr;
    using Kind = FigureCollectionInspectorController::Kind;
    // There is no default case, so a compiler can warn when a new kind is not handled here.
    switch (kind) {
    case Kind::Stack:
        return figure->isStackCollection() ? figure : nullptr;
    case Kind::Kanban:
        return figure->isKanbanCollection() ? figure : nullptr;
    case Kind::Matrix:
        return figure->isMatrixCollection() ? figure : nullptr;
    case Kind::Mindmap:
        return figure->isMindmapCollection() ? figure : nullptr;
    case Kind::List:
        return figure->isListCollection() ? figure : nullptr;
    case Kind::Table:
        return figure->isTableCollection() ? figure : nullptr;
    case Kind::IndexCard:
        return figure->isIndexCardCollection() ? figure : nullptr;
    case Kind::Album:
        return figure->isAlbumCollection() ? figure : nullptr;
    case Kind::Pinboard:
        return figure->isPinboardCollection() ? figure : nullptr;
    // The kind named Composition here is the one that figures, and the title shown to the user,
    // call tabloid.
    case Kind::Composition:
        return figure->isTabloidCollection() ? figure : nullptr;
    }
    return nullptr;
}

// The selection with the members of groups, depth first. A collection stays
// whole: its items count only when they are selected themselves, or a
// collection selected beside a loose figure would pass for a selected item.
tavlocore::TXFigureList flattenedSelection(const QVariantList& selectedObjects)
{
    tavlocore::TXFigureList result;
    const tavlocore::TXFigureList selected = figurepopover::figuresOf(selectedObjects);
    // Used as a stack from its back end, hence filled in reverse so that figures come out in
    // selection order. For a selected group G of a and b, followed by c, the result is G, a, b, c.
    std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> pending(selected.rbegin(), selected.rend());
    while (!pending.empty()) {
        auto figure = std::move(pending.back());
        pending.pop_back();
        if (!figure)
            continue;
        result.push_back(figure);
        if (figure->isCollection())
            continue;
        // Nested groups need no recursion: their members go on the same stack and are handled
        // before the figures that follow the group.
        const tavlocore::TXFigureList children = figure->childFigures();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return result;
}

// False for null as well, so a figure without a parent or grandparent needs no check of its own.
bool isKanban(const std::shared_ptr<TXCollectionFigure>& figure)
{
    return asCollectionOfKind(figure, FigureCollectionInspectorController::Kind::Kanban) != nullptr;
}

// Compares pointers, so it is the same figure that is kept out, not an equal one. Two selected
// items of one stack therefore yield that stack once, at the place where it was first met.
void addOnce(CollectionFigureList& collections, const std::shared_ptr<TXCollectionFigure>& collection)
{
    if (std::find(collections.begin(), collections.end(), collection) == collections.end())
        collections.push_back(collection);
}

} // namespace

// One selected item inside a matching collection is enough, whatever else is selected. Collections
// alone must account for the whole selection: two stacks out of two objects qualify, one stack
// beside a loose figure (1 against 2) does not.
bool FigureCollectionInspectorController::Selection::isDisplayable() const
{
    return !collections.empty() && (!items.empty() || int(collections.size()) == selectedCount);
}

// Tries three cases in order for each figure: it is a collection of the kind, it lies directly in
// one, or, for kanban only, it lies one level deeper. A figure that fits none is left out of both
// lists but still counts in selectedCount, which is what isDisplayable compares against.
FigureCollectionInspectorController::Selection
FigureCollectionInspectorController::selectionOfKind(Kind kind, const QVariantList& selectedObjects)
{
    Selection selection;
    // Counted before groups are opened: a group holding a single stack counts as 1 and so matches
    // its one collection.
    selection.selectedCount = int(selectedObjects.size());
    for (const auto& figure : flattenedSelection(selectedObjects)) {
        if (!figure)
            continue;
        const auto self = std::dynamic_pointer_cast<TXCollectionFigure>(figure);
        const auto parent = figure->containingCollection();
        const auto grandparent = parent ? parent->containingCollection() : nullptr;
        if (const auto collection = asCollectionOfKind(self, kind)) {
            // A board's columns are stacks, and a board inside a board is its column's business.
            if ((kind == Kind::Stack || kind == Kind::Kanban) && isKanban(parent))
                continue;
            selection.collections.push_back(collection);
            continue;
        }
        if (const auto container = asCollectionOfKind(parent, kind)) {
            // For the stack kind this passes over a card in a board's column: its parent is a
            // stack, but the board is what the user is working with. For the kanban kind the
            // figure is a column, and it is passed over when its board lies directly in another
            // board.
            if ((kind == Kind::Stack || kind == Kind::Kanban) && isKanban(grandparent))
                continue;
            selection.items.push_back(figure);
            addOnce(selection.collections, container);
            continue;
        }
        // A card's parent is the column, so the board is found one level further up. Two cards
        // from different columns of one board give two items and one collection.
        if (kind == Kind::Kanban && isKanban(grandparent)) {
            selection.items.push_back(figure);
            addOnce(selection.collections, grandparent);
        }
    }
    return selection;
}

// Both lists start out empty rather than null, so they can be read before the first refresh.
FigureCollectionInspectorController::FigureCollectionInspectorController(Kind kind, const QString& className)
    : InspectorModuleController(className)
    , m_kind(kind)
    , m_filteredCollections(std::make_shared<const CollectionFigureList>())
    , m_filteredCollectionItems(std::make_shared<const tavlocore::TXFigureList>())
{
}

// These strings are more than labels: the variable, controller and object names are built from
// them, so changing one changes what is looked up. They must stay unlocalized.
QString FigureCollectionInspectorController::kindName() const
{
    switch (m_kind) {
    case Kind::Stack:
        return QStringLiteral("stack");
    case Kind::Kanban:
        return QStringLiteral("kanban");
    case Kind::Matrix:
        return QStringLiteral("matrix");
    case Kind::Mindmap:
        return QStringLiteral("mindmap");
    case Kind::List:
        return QStringLiteral("list");
    case Kind::Table:
        return QStringLiteral("table");
    case Kind::IndexCard:
        return QStringLiteral("indexCard");
    case Kind::Album:
        return QStringLiteral("album");
    case Kind::Pinboard:
        return QStringLiteral("pinboard");
    case Kind::Composition:
        return QStringLiteral("composition");
    }
    return {};
}

// For display only; the lookups go by kindName, so a translation cannot disturb them.
QString FigureCollectionInspectorController::title() const
{
    switch (m_kind) {
    case Kind::Stack:
        return platform::localizedString("Stack");
    case Kind::Kanban:
        return platform::localizedString("Kanban");
    case Kind::Matrix:
        return platform::localizedString("Matrix");
    case Kind::Mindmap:
        return platform::localizedString("Mind Map");
    case Kind::List:
        return platform::localizedString("List");
    case Kind::Table:
        return platform::localizedString("Table");
    case Kind::IndexCard:
        return platform::localizedString("Index Card");
    case Kind::Album:
        return platform::localizedString("Album");
    case Kind::Pinboard:
        return platform::localizedString("Pinboard");
    case Kind::Composition:
        return platform::localizedString("Tabloid");
    }
    return {};
}

QString FigureCollectionInspectorController::popoverControllerName() const
{
    QString kind = kindName();
    // Only the first letter is raised, so "indexCard" gives "FigureIndexCardPopoverController".
    // Indexing needs a name that is not empty, which each case in kindName provides.
    kind[0] = kind[0].toUpper();
    return QStringLiteral("Figure%1PopoverController").arg(kind);
}

QWidget* FigureCollectionInspectorController::loadView()
{
    auto* view = new QWidget;
    QString kind = kindName();
    kind[0] = kind[0].toUpper();
    view->setObjectName(QStringLiteral("Figure%1Inspector").arg(kind));
    // A title 50 pixels wide gives a button of 74; one of 30 would give 54 and is raised to 60.
    const int width = qMax(60, view->fontMetrics().horizontalAdvance(title()) + 24);
    m_button = new QPushButton(title(), view);
    m_button->setObjectName(kindName() + QStringLiteral("Button"));
    m_button->setGeometry(0, 2, width, 22);
    m_button->setFocusPolicy(Qt::TabFocus);
    connect(m_button, &QPushButton::clicked, this, [this] { showPopover(m_button); });
    // Has to run before the resize below, which measures all the children, including those added
    // here.
    addOwnControls(view, width);
    // QRect::right() is the last column inside the rectangle, one less than the width when it
    // starts at 0: a lone button of 74 ends at 73.
    view->resize(view->childrenRect().right() + 1, 27);
    return view;
}

InspectorPopoverController* FigureCollectionInspectorController::popoverController() const
{
    return popoverControllerForVariable(kindName() + QStringLiteral("PopoverController"));
}

// Shares its controller name with the popover of the button but is kept under a variable of its
// own, such as "albumShelfPopoverController" beside "albumPopoverController".
InspectorPopoverController* FigureCollectionInspectorController::shelfPopoverController() const
{
    return popoverControllerForVariable(kindName() + QStringLiteral("ShelfPopoverController"));
}

InspectorPopoverController* FigureCollectionInspectorController::detachedPopoverController()
{
    return detachedControllerForControllerName(popoverControllerName());
}

QWidget* FigureCollectionInspectorController::shelfView()
{
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        popoverControllerName(), kindName() + QStringLiteral("ShelfPopoverController"),
        kindName() + QStringLiteral("ShelfView"));
}

// Works from the current selection instead of the stored lists, so the answer does not depend on a
// refresh having run. Without an inspector controller the selection counts as empty, which is not
// displayable.
bool FigureCollectionInspectorController::shouldDisplayInShelfForCurrentSelection() const
{
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    return selectionOfKind(m_kind, selected).isDisplayable();
}

// Leaves out the controllers that are null, so projectOpening and projectClosing can call each
// entry unchecked.
QList<InspectorPopoverController*> FigureCollectionInspectorController::forwardedPopoverControllers()
{
    QList<InspectorPopoverController*> controllers;
    if (InspectorPopoverController* bar = popoverController())
        controllers << bar;
    if (InspectorPopoverController* detached = detachedPopoverController())
        controllers << detached;
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            popoverControllerName(), kindName() + QStringLiteral("ShelfPopoverController")))
        controllers << shelf;
    return controllers;
}

void FigureCollectionInspectorController::projectOpening()
{
    for (InspectorPopoverController* controller : forwardedPopoverControllers())
        controller->projectOpening();
}

void FigureCollectionInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : forwardedPopoverControllers())
        controller->projectClosing();
}

void FigureCollectionInspectorController::refresh()
{
    view();
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    Selection selection = selectionOfKind(m_kind, selected);
    // Has to be asked before the lists are moved out of the selection below; afterwards their
    // contents can no longer be relied on.
    const bool displayable = selection.isDisplayable();
    QVariantList kept;
    // A QVariant is read back by the exact type it was given, so each collection is stored as a
    // pointer to the base figure.
    for (const auto& collection : selection.collections)
        kept.append(QVariant::fromValue(std::static_pointer_cast<tavlocore::TXBaseFigure>(collection)));
    setFilteredObjects(kept);
    // Each refresh makes new list objects instead of changing the old ones. Whoever still holds an
    // old list keeps it unchanged, and can tell from the pointer that a refresh has taken place.
    m_filteredCollections = std::make_shared<const CollectionFigureList>(std::move(selection.collections));
    m_filteredCollectionItems = std::make_shared<const tavlocore::TXFigureList>(std::move(selection.items));
    view()->setHidden(!displayable);
    refreshOwnControls();
    // The popovers come after the lists are stored, or they would show the previous selection.
    refreshPopoverWithControllerNamePopoverController(popoverControllerName(), popoverController());
    refreshInspectorShelfWithPopoverController(shelfPopoverController());
}

void FigureCollectionInspectorController::showPopover(QObject*)
{
    // Stack and kanban check the selection again at the click; the other kinds go straight on to
    // open the popover.
    if ((m_kind == Kind::Stack || m_kind == Kind::Kanban) && !shouldDisplayInShelfForCurrentSelection())
        return;
    showPopoverWithControllerNameForViewForPopoverControllerVariable(
        popoverControllerName(), m_button, kindName() + QStringLiteral("PopoverController"));
}

// Null both without a popover and when its module is of another class, so the two functions below
// treat these cases alike, as an empty list.
FigureCollectionInspectorController* collectionInspectorModuleOf(const InspectorPopoverController* popover)
{
    return popover ? qobject_cast<FigureCollectionInspectorController*>(popover->inspectorModuleController())
                   : nullptr;
}

// Returns a copy, so a caller can go on iterating over it even if an edit leads to a refresh that
// replaces the module's list.
CollectionFigureList collectionsOfPopover(const InspectorPopoverController* popover)
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(popover))
        if (const SharedCollectionFigureList& collections = module->filteredCollections())
            return *collections;
    return {};
}

tavlocore::TXFigureList collectionItemsOfPopover(const InspectorPopoverController* popover)
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(popover))
        if (const SharedFigureList& items = module->filteredCollectionItems())
            return *items;
    return {};
}

// The kind passed here settles all the derived names, while the class name goes on to the base
// module; this holds for the subclasses that follow too.
FigureStackInspectorController::FigureStackInspectorController()
    : FigureCollectionInspectorController(Kind::Stack, QStringLiteral("FigureStackInspectorController"))
{
}

FigureKanbanInspectorController::FigureKanbanInspectorController()
    : FigureCollectionInspectorController(Kind::Kanban, QStringLiteral("FigureKanbanInspectorController"))
{
}

FigureMatrixInspectorController::FigureMatrixInspectorController()
    : FigureCollectionInspectorController(Kind::Matrix, QStringLiteral("FigureMatrixInspectorController"))
{
}

FigureIndexCardInspectorController::FigureIndexCardInspectorController()
    : FigureCollectionInspectorController(Kind::IndexCard, QStringLiteral("FigureIndexCardInspectorController"))
{
}

FigureAlbumInspectorController::FigureAlbumInspectorController()
    : FigureCollectionInspectorController(Kind::Album, QStringLiteral("FigureAlbumInspectorController"))
{
}

FigurePinboardInspectorController::FigurePinboardInspectorController()
    : FigureCollectionInspectorController(Kind::Pinboard, QStringLiteral("FigurePinboardInspectorController"))
{
}

// The lookups for this kind use "composition", as in "FigureCompositionPopoverController", while
// its button reads "Tabloid".
FigureCompositionInspectorController::FigureCompositionInspectorController()
    : FigureCollectionInspectorController(Kind::Composition, QStringLiteral("FigureCompositionInspectorController"))
{
}

} // namespace inspector
