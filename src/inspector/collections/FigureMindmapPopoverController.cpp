/*
 * Builds the mind map popover with its Layout, Styles, Sorting and Colors pages and keeps its
 * controls in step with the selection. loadView makes the query block, the pages and the segments,
 * then fills the pop-ups. A refresh first gathers values from the selected collections and then
 * from the selected items, showing a value only where all of them agree. The item refresh ends
 * with the Colors page, whose code shares this class. Methods that touch controls first make sure
 * that the view exists.
 */
#include "inspector/collections/FigureMindmapPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/CollectionSortingPopUps.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"

#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWidget>

namespace inspector {

namespace {

// The pages in order; the segments carry the same labels.
const char* const kMainTabLabels[] = {"Layout", "Styles", "Sorting", "Colors"};

// Null when the collection has no layout or one of another kind, so callers test the result before
// reading from it.
tavlocore::TXMindmapLayout* mindmapLayoutOf(const tavlocore::TXCollectionFigure& collection)
{
    return dynamic_cast<tavlocore::TXMindmapLayout*>(collection.layout());
}

// A value of the selection: the first one seen, mixed once another differs.
template <class Value>
struct Gathered {
    std::optional<Value> value;
    bool mixed = false;

    // Once mixed, the state stays mixed. Taking 100, 100 and 200 keeps 100 as the value and sets
    // mixed, so shown(-1) gives -1; without the 200 it gives 100.
    void take(const Value& seen)
    {
        if (!value)
            value = seen;
        else if (!mixed && *value != seen)
            mixed = true;
    }
    // An empty selection and a mixed one give the same fallback. Where the difference matters, as
    // for enabling the line pop-ups, read mixed itself.
    Value shown(const Value& whenMixedOrNone) const { return value && !mixed ? *value : whenMixedOrNone; }
};

} // namespace

FigureMindmapPopoverController::FigureMindmapPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureMindmapPopoverController"))
{
}

FigureMindmapPopoverController::~FigureMindmapPopoverController()
{
    // The query block watches the field, and the view's watchers ask this
    // controller: both go while it is still whole.
    delete m_queryBlock;
    // Tested first because view() would otherwise build the whole view just to delete it.
    if (isViewLoaded())
        delete view();
}

QWidget* FigureMindmapPopoverController::loadView()
{
    const figurepopover::PagedView paged = figurepopover::makePagedView(QStringLiteral("FigureMindmapPopover"), this);
    QWidget* view = paged.view;
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    // Both refreshes use the block without a null test, so it has to be made together with the
    // view.
    m_queryBlock = new CollectionQueryBlock(CollectionQueryBlock::Member::Mindmap, this);
    m_queryBlock->createControls(view);

    m_mainTabView->addTab(makeLayoutPage(m_mainTabView), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makeStylesPage(m_mainTabView), platform::localizedString(kMainTabLabels[1]));
    m_mainTabView->addTab(makeSortingPage(m_mainTabView), platform::localizedString(kMainTabLabels[2]));
    m_mainTabView->addTab(makeColorsPage(m_mainTabView), platform::localizedString(kMainTabLabels[3]));

    m_mainTabLabels.clear();
    for (const char* label : kMainTabLabels)
        m_mainTabLabels << platform::localizedString(label);
    m_mainTabSegments->setSegmentCount(int(m_mainTabLabels.size()));
    for (int segment = 0; segment < m_mainTabLabels.size(); ++segment)
        m_mainTabSegments->setLabelForSegment(m_mainTabLabels.at(segment), segment);

    // The colours first, then the pop-ups of this side.
    setupColorControls();
    // Fills the pop-ups that the pages have just created, so it cannot run before the tabs are
    // added.
    setupLayoutControls();
    // m_mainTabView is already set, so this does not call view() again in the middle of loading.
    selectMainTabSegment(0);
    // Pages polished when first shown may ask for a little more room.
    if (QLayout* layout = view->layout())
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    return view;
}

// Stores a tag as the data of each entry. refreshCollection later looks up entries by that tag, so
// the tags must equal the values that the layout reports, while titles and order are free to
// change.
void FigureMindmapPopoverController::setupLayoutControls()
{
    struct Entry {
        const char* title;
        int tag;
    };
    static const Entry kArrangements[] = {
        {"Radial Map", tavlocore::kTXMindmapArrangementRadial},
        {"Right Map", tavlocore::kTXMindmapArrangementRight},
        {"Left Map", tavlocore::kTXMindmapArrangementLeft},
        {"Top-Down Map", tavlocore::kTXMindmapArrangementTopDown},
        {"Bottom-Up Map", tavlocore::kTXMindmapArrangementBottomUp},
        {"Right-Down Map", tavlocore::kTXMindmapArrangementRightDown},
        {"Org Chart", tavlocore::kTXMindmapArrangementOrgChart},
        {"Tree", tavlocore::kTXMindmapArrangementTree},
    };
    static const Entry kThicknesses[] = {{"Thin", 100}, {"Medium", 200}, {"Thick", 300}};
    static const Entry kLineStyles[] = {{"Straight", 0}, {"Curved", 1}, {"Elbow", 2}, {"Rounded Elbow", 3}};

    const auto fill = [](QComboBox* popUp, const auto& entries) {
        // Filling a combo box changes its current index, which would otherwise signal like a
        // choice made by the user.
        const QSignalBlocker quiet(popUp);
        popUp->clear();
        for (const Entry& entry : entries)
            popUp->addItem(platform::localizedString(entry.title), entry.tag);
    };
    fill(m_arrangementStylePopUp, kArrangements);
    fill(m_lineStylePopUp, kLineStyles);
    fill(m_lineThicknessPopUp, kThicknesses);
    fillPrimarySortingPopUp(m_sortPrimaryPopUp);
    // Comes after the primary pop-up, which it is given and which must already have its entries.
    fillSecondarySortingPopUp(m_sortSecondaryPopUp, m_sortPrimaryPopUp);
}

void FigureMindmapPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(sender))
        selectMainTabSegment(segments->selectedSegment());
}

void FigureMindmapPopoverController::selectMainTabSegment(int segment)
{
    // Also while the view is being made.
    if (!m_mainTabView)
        view();
    figurepopover::selectPageOfSegment(m_mainTabSegments, m_mainTabView, m_mainTabLabels, segment);
}

// Empty as long as the view is not loaded; asking does not load it.
QString FigureMindmapPopoverController::selectedTabLabel() const
{
    return m_mainTabView ? m_mainTabView->tabText(m_mainTabView->currentIndex()) : QString();
}

QTabWidget* FigureMindmapPopoverController::mainTabView() const
{
    return m_mainTabView;
}

// The order matters: refreshCollectionItems decides whether sorting is possible from the state and
// text of the query field, which refreshCollection updates first.
void FigureMindmapPopoverController::refresh()
{
    // Also before it was shown: a detached copy refreshes on its own.
    view();
    refreshCollection();
    refreshCollectionItems();
}

void FigureMindmapPopoverController::refreshCollection()
{
    if (!m_mainTabView)
        view();
    const CollectionFigureList collections = currentCollections();
    const bool allowed = m_queryBlock->queriesAllowed();
    m_queryBlock->checkTypingMenu();

    Gathered<QString> query;
    Gathered<int> arrangement;
    Gathered<int> lineStyle;
    Gathered<int> lineThickness;
    for (const auto& collection : collections) {
        if (!collection)
            continue;
        query.take(m_queryBlock->queryStringOfCollection(collection));
        // A collection with another layout still counts for the query but adds no line or
        // arrangement values.
        if (const tavlocore::TXMindmapLayout* layout = mindmapLayoutOf(*collection)) {
            arrangement.take(layout->arrangementStyle());
            lineStyle.take(layout->lineStyle());
            lineThickness.take(layout->lineThickness());
        }
        // Nothing further can change once all four are mixed, so the remaining collections need
        // not be read.
        if (query.mixed && arrangement.mixed && lineStyle.mixed && lineThickness.mixed)
            break;
    }

    m_queryBlock->refreshEnabledState(allowed);
    m_queryBlock->showQuery(query.shown(QString()));

    const bool any = !collections.empty();
    // The arrangement can be chosen for a mixed selection too, while the line pop-ups need one
    // common value. Two maps with thickness 100 and 300 leave the thickness pop-up blank and
    // disabled.
    m_arrangementStylePopUp->setEnabled(any);
    m_lineStylePopUp->setEnabled(any && !lineStyle.mixed);
    m_lineThicknessPopUp->setEnabled(any && !lineThickness.mixed);
    const auto show = [any](QComboBox* popUp, const Gathered<int>& gathered) {
        const QSignalBlocker quiet(popUp);
        // -1 stands for no common value and is also the index with which a QComboBox shows no
        // entry. A layout value of -1 would therefore appear blank as well.
        const int tag = any ? gathered.shown(-1) : -1;
        if (tag == -1)
            popUp->setCurrentIndex(-1);
        else
            selectItemWithTagInPopUp(popUp, tag);
    };
    show(m_arrangementStylePopUp, arrangement);
    show(m_lineStylePopUp, lineStyle);
    show(m_lineThicknessPopUp, lineThickness);
}

// Shows what the selected items have in common. Items that are null or in no collection add no
// values, but they do count in the number that enables the buttons.
void FigureMindmapPopoverController::refreshCollectionItems()
{
    if (!m_mainTabView)
        view();
    const tavlocore::TXFigureList items = currentItems();
    const std::size_t count = items.size();

    bool rootSelected = false;
    Gathered<QList<int>> sorting;
    Gathered<bool> sortsRecursively;
    Gathered<bool> drawsBoundary;
    for (const auto& item : items) {
        const auto collection = item ? item->containingCollection() : nullptr;
        if (!collection)
            continue;
        if (collection->isRootFigure(item))
            rootSelected = true;
        // Sorting is kept for the children of a parent, so an item shows the setting of the row it
        // stands in, not that of its own children.
        const auto parent = collection->parentOfFigure(item);
        sorting.take(collection->sortingTechniquesForChildrenOfFigure(parent));
        sortsRecursively.take(collection->sortingRecursivelyForChildrenOfFigure(parent));
        const tavlocore::TXMindmapLayout* layout = mindmapLayoutOf(*collection);
        // An item whose collection has no mind map layout counts as drawing no boundary, and so
        // can make the selection mixed.
        drawsBoundary.take(layout && layout->figureDrawsBoundary(item));
    }
    const QList<int> techniques = sorting.shown(QList<int>());

    // A relationship joins two figures, so any other number disables the button.
    m_addRelationshipButton->setEnabled(count == 2);
    // What works on one item's level and siblings has none for the title.
    const bool oneNonRootItem = count == 1 && !rootSelected;
    m_copyFigureStyleToSiblingsButton->setEnabled(oneNonRootItem);
    m_copyFigureStyleToSiblingsAndCousinsButton->setEnabled(oneNonRootItem);
    m_copyFigureStyleToSiblingsCousinsAndChildrenButton->setEnabled(oneNonRootItem);
    m_setFigureStyleAsLevelDefaultButton->setEnabled(oneNonRootItem);
    m_drawsBoundaryCheckbox->setEnabled(oneNonRootItem);

    // A map filled by a query keeps the query's order.
    const controls::HVTextField* queryField = m_queryBlock->queryField();
    // A query field that is missing, disabled or empty does not decide the order. Only text in an
    // enabled field blocks sorting.
    const bool queryLeavesOrder = !queryField || !queryField->isEnabled() || queryField->text().isEmpty();
    const bool sortable = count >= 1 && queryLeavesOrder;
    m_sortPrimaryPopUp->setEnabled(sortable);
    // The secondary order needs a primary one. An empty list, from no selection or a mixed one,
    // reads as 0 here and disables the pop-up just like a first technique of 0.
    m_sortSecondaryPopUp->setEnabled(sortable && techniques.value(0, 0) != 0);
    m_sortRecursivelyCheckbox->setEnabled(sortable);

    {
        // Showing the techniques must not act as a choice by the user, which would write the
        // sorting back to the map during a refresh.
        const QSignalBlocker quietPrimary(m_sortPrimaryPopUp);
        const QSignalBlocker quietSecondary(m_sortSecondaryPopUp);
        showSortingTechniquesInPopUps(techniques, m_sortPrimaryPopUp, m_sortSecondaryPopUp);
    }
    figurepopover::setCheckState(m_sortRecursivelyCheckbox, false, sortsRecursively.shown(false));
    figurepopover::setCheckState(m_drawsBoundaryCheckbox, false, drawsBoundary.shown(false));

    // The Colors page depends on the same selection and has no refresh of its own from outside
    // this method.
    refreshColorControls();
}

// The color items are asked first, and the base class decides only on those that they leave
// unhandled.
bool FigureMindmapPopoverController::validateMenuItem(platform::MenuItem* item)
{
    bool handled = false;
    const bool enabled = validateColorMenuItem(item, &handled);
    return handled ? enabled : InspectorPopoverController::validateMenuItem(item);
}

} // namespace inspector
