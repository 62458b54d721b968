/*
 * Shows and edits the kanban layouts of the selected boards: visibility flags, grouping, sorting,
 * palette, query and column styles. refresh() gathers each value over the boards, refills both
 * pop-ups and then selects the matching entries; the take actions read a control and write to each
 * board with a kanban layout. Pop-up entries carry their meaning as item data, so code goes by
 * that data and not by position. Most column style actions work through firstLayout() on the
 * selected items, while resetting all styles covers every board. Changes are made first and the
 * undo action is named afterwards.
 */
#include "inspector/collections/FigureKanbanPopoverController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <optional>

namespace inspector {

namespace {

using figurepopover::makeCheckbox;

using tavlocore::TXCollectionFigure;
using tavlocore::TXKanbanLayout;

// The tag becomes the entry's item data and is what a layout gets as its grouping; the title is
// localised when the pop-up is filled.
struct PopUpEntry {
    int tag;
    const char* title;
};

// Tag 0 stands for a separator.
const PopUpEntry kFixedGroupingEntries[] = {
    {tavlocore::kTXKanbanGroupingPriority, "Priority"},
    {tavlocore::kTXKanbanGroupingRating, "Rating"},
    {0, nullptr},
    {tavlocore::kTXKanbanGroupingActionDate, "Action Date"},
    {tavlocore::kTXKanbanGroupingStartDate, "Start Date"},
    {tavlocore::kTXKanbanGroupingDueDate, "Due Date"},
    {tavlocore::kTXKanbanGroupingDoneDate, "Done Date"},
    {tavlocore::kTXKanbanGroupingAddedDate, "Added Date"},
    {tavlocore::kTXKanbanGroupingModifiedDate, "Modified Date"},
};

struct SortingPair {
    int code;
    const char* ascending;
    const char* descending;
};

// Code 0 stands for a separator; n + 100 sorts the same key descending.
const SortingPair kSortingPairs[] = {
    {1, "By Title (A→Z)", "By Title (Z→A)"},
    {0, nullptr, nullptr},
    {6, "By Action Date (old→new)", "By Action Date (new→old)"},
    {5, "By Start Date (old→new)", "By Start Date (new→old)"},
    {4, "By Due Date (old→new)", "By Due Date (new→old)"},
    {0, nullptr, nullptr},
    {7, "By Progress (0→100)", "By Progress (100→0)"},
    {9, "By Rating (0→5)", "By Rating (5→0)"},
    {8, "By Priority (0→5)", "By Priority (5→0)"},
};

// Shown while no selected board has a kanban layout; refresh() does not write it to a board.
constexpr int kDefaultGrouping = tavlocore::kTXKanbanGroupingPriority;
// By Due Date (old→new) in the table above.
constexpr int kDefaultSorting = 4;

// Null for a null board or one with another kind of layout. The loops over the boards skip such a
// board and go on with the next.
TXKanbanLayout* kanbanLayoutOf(const std::shared_ptr<TXCollectionFigure>& board)
{
    return board ? dynamic_cast<TXKanbanLayout*>(board->layout()) : nullptr;
}

// A gap anywhere between board and project gives null; the grouping pop-up then lists only the
// fixed entries, and choosing a tag set leaves that board as it is.
std::shared_ptr<tavlocore::TXProject> projectOf(const std::shared_ptr<TXCollectionFigure>& board)
{
    const auto drawing = board ? board->drawing() : nullptr;
    return drawing ? drawing->project() : nullptr;
}

// One value over the boards: the first board's, mixed once a later one
// differs.
template <class T>
struct Gathered {
    // Stays at the first value after mixed is set, so check mixed before using it: false, true,
    // false ends as value false with mixed true.
    T value{};
    // Tells a gathered value from the initial one; without a take(), value is merely false, 0 or
    // an empty optional.
    bool seen = false;
    bool mixed = false;
    void take(const T& next)
    {
        if (!seen) {
            value = next;
            seen = true;
        } else if (!mixed && !(next == value)) {
            mixed = true;
        }
    }
};

// Empty only when the layout stores no valid colour. A stored clear colour is still returned here,
// and it is hasPalette() that counts it as no palette.
std::optional<QColor> paletteOf(const TXKanbanLayout& layout)
{
    const QColor color = layout.paletteColor();
    if (!color.isValid())
        return std::nullopt;
    return color;
}

bool hasPalette(const TXKanbanLayout& layout)
{
    const std::optional<QColor> color = paletteOf(layout);
    return color && !hvcore::isClearColor(*color);
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const char* title, const char* toolTip)
{
    auto* button = new QPushButton(platform::localizedString(title), parent);
    button->setObjectName(QLatin1String(objectName));
    // Keeps Return from pressing one of these buttons when the view sits in a dialog.
    button->setAutoDefault(false);
    button->setToolTip(platform::localizedString(toolTip));
    return button;
}

} // namespace

FigureKanbanPopoverController::FigureKanbanPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureKanbanPopoverController"))
{
}

FigureKanbanPopoverController::~FigureKanbanPopoverController() = default;

QWidget* FigureKanbanPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureKanbanPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto* flags = new QHBoxLayout;
    flags->setSpacing(12);
    m_titleVisibilityCheckbox = makeCheckbox(view, "titleVisibilityCheckbox", "Show Title");
    figurepopover::connectAction(m_titleVisibilityCheckbox, this, "takeTitleVisibilityFrom:");
    m_countsVisibilityCheckbox = makeCheckbox(view, "countsVisibilityCheckbox", "Show Counts");
    figurepopover::connectAction(m_countsVisibilityCheckbox, this, "takeCountsVisibilityFrom:");
    flags->addWidget(m_titleVisibilityCheckbox);
    flags->addWidget(m_countsVisibilityCheckbox);
    flags->addStretch(1);
    layout->addLayout(flags);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(8);
    // Left without entries here, because they depend on the project of the board shown; refresh()
    // fills them in.
    m_groupingPopUp = new QComboBox(view);
    m_groupingPopUp->setObjectName(QStringLiteral("groupingPopUp"));
    figurepopover::connectAction(m_groupingPopUp, this, "takeGroupingFrom:");
    rows->addWidget(figurepopover::makeRowLabel(view, "Columns by:"), 0, 0);
    rows->addWidget(m_groupingPopUp, 0, 1, 1, 2);

    m_sortingPopUp = new QComboBox(view);
    m_sortingPopUp->setObjectName(QStringLiteral("sortingPopUp"));
    figurepopover::connectAction(m_sortingPopUp, this, "takeSortingFrom:");
    rows->addWidget(figurepopover::makeRowLabel(view, "Sort Cards:"), 1, 0);
    rows->addWidget(m_sortingPopUp, 1, 1, 1, 2);

    m_paletteColorWell =
        figurepopover::makeColorWell(view, "paletteColorWell", "The colour the columns are coloured from");
    // takePaletteColorFrom() takes the clear colour as a request to remove the palette.
    m_paletteColorWell->setAllowClearColor(true);
    figurepopover::connectAction(m_paletteColorWell, this, "takePaletteColorFrom:");
    m_spreadColorsCheckbox = makeCheckbox(view, "spreadColorsCheckbox", "Spread Colors");
    figurepopover::connectAction(m_spreadColorsCheckbox, this, "takeSpreadColorsFrom:");
    rows->addWidget(figurepopover::makeRowLabel(view, "Colors:"), 2, 0);
    rows->addWidget(m_spreadColorsCheckbox, 2, 1);
    rows->addWidget(m_paletteColorWell, 2, 2, Qt::AlignLeft);

    m_queryBlock = new CollectionQueryBlock(CollectionQueryBlock::Member::Kanban, this);
    // Has to come before the accessors below, which hand the block's field and buttons to the row.
    m_queryBlock->createControls(view);
    auto* query = new QHBoxLayout;
    query->setSpacing(4);
    query->addWidget(m_queryBlock->queryField(), 1);
    query->addWidget(m_queryBlock->queryRefreshButton());
    query->addWidget(m_queryBlock->typingMenuButton());
    rows->addWidget(figurepopover::makeRowLabel(view, "Query:"), 3, 0);
    rows->addLayout(query, 3, 1, 1, 2);
    rows->setColumnStretch(2, 1);
    layout->addLayout(rows);

    auto* styles = new QGridLayout;
    styles->setHorizontalSpacing(6);
    styles->setVerticalSpacing(6);
    m_applyItemStyleToSiblingsButton =
        makeButton(view, "applyItemStyleToSiblingsButton", "Apply Card Style to Column",
                   "Gives the other cards of the column the style of the selected card");
    figurepopover::connectAction(m_applyItemStyleToSiblingsButton, this, "applyItemStyleToSiblings:");
    m_setAsDefaultStackStyleButton = makeButton(view, "setAsDefaultStackStyleButton", "Set as Default Column Style",
                                                "Makes the selected column's style the style of the board's columns");
    figurepopover::connectAction(m_setAsDefaultStackStyleButton, this, "setAsDefaultStackStyle:");
    m_setAsCustomStackStyleButton = makeButton(view, "setAsCustomStackStyleButton", "Keep Column Style",
                                               "The selected columns keep their own styles");
    figurepopover::connectAction(m_setAsCustomStackStyleButton, this, "setAsCustomStackStyle:");
    m_resetCustomStackStylesButton = makeButton(view, "resetCustomStackStylesButton", "Restore Default Style",
                                                "The selected columns take the board's default column style again");
    figurepopover::connectAction(m_resetCustomStackStylesButton, this, "resetCustomStackStyles:");
    m_resetAllCustomStackStylesButton = makeButton(view, "resetAllCustomStackStylesButton", "Restore All",
                                                   "Every column of the board takes the default column style again");
    figurepopover::connectAction(m_resetAllCustomStackStylesButton, this, "resetAllCustomStackStyles:");
    styles->addWidget(m_applyItemStyleToSiblingsButton, 0, 0, 1, 2);
    styles->addWidget(m_setAsDefaultStackStyleButton, 1, 0);
    styles->addWidget(m_setAsCustomStackStyleButton, 1, 1);
    styles->addWidget(m_resetCustomStackStylesButton, 2, 0);
    styles->addWidget(m_resetAllCustomStackStylesButton, 2, 1);
    layout->addLayout(styles);
    layout->addStretch(1);

    // Comes last, since it works on the pop-up and checkboxes created above.
    awakeFromNib();
    return view;
}

void FigureKanbanPopoverController::awakeFromNib()
{
    fillSortingPopUp();
    // The query block set itself up with its controls.
    m_spreadColorsCheckbox->setTristate(false);
    m_countsVisibilityCheckbox->setTristate(false);
}

SharedCollectionFigureList FigureKanbanPopoverController::boards() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        return module->filteredCollections();
    // An empty list and not a null one, so callers can dereference the result without a test.
    // items() keeps the same rule.
    return std::make_shared<const CollectionFigureList>();
}

SharedFigureList FigureKanbanPopoverController::items() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        return module->filteredCollectionItems();
    return std::make_shared<const tavlocore::TXFigureList>();
}

// Looks at the first board only: the result is null if that one has no kanban layout, even when a
// later board has one.
TXKanbanLayout* FigureKanbanPopoverController::firstLayout() const
{
    const SharedCollectionFigureList shown = boards();
    return shown->empty() ? nullptr : kanbanLayoutOf(shown->front());
}

// Columns in the order of the selected items. Being a collection is not enough: the first board's
// layout must also manage the figure as one of its stacks, so without such a layout the result is
// empty.
std::vector<std::shared_ptr<TXCollectionFigure>> FigureKanbanPopoverController::selectedColumns() const
{
    std::vector<std::shared_ptr<TXCollectionFigure>> columns;
    TXKanbanLayout* layout = firstLayout();
    if (!layout)
        return columns;
    for (const auto& item : *items()) {
        auto column = std::dynamic_pointer_cast<TXCollectionFigure>(item);
        if (column && layout->isManagedBoardStack(column))
            columns.push_back(std::move(column));
    }
    return columns;
}

canvas::IdeaSpaceView* FigureKanbanPopoverController::activeIdeaSpaceView() const
{
    InspectorModuleController* module = inspectorModuleController();
    return module ? module->activeIdeaSpaceView() : nullptr;
}

// Before the view is loaded there is no query block, and no collection counts as eligible.
bool FigureKanbanPopoverController::isKanbanCollectionQueryEligible(
    const std::shared_ptr<TXCollectionFigure>& collection) const
{
    return m_queryBlock && m_queryBlock->isCollectionQueryEligible(collection);
}

void FigureKanbanPopoverController::fillSortingPopUp()
{
    // Clearing a combo box and adding its first entry both change the current index, which must
    // not pass for a sorting chosen by the user.
    const QSignalBlocker quiet(m_sortingPopUp);
    m_sortingPopUp->clear();
    for (const SortingPair& pair : kSortingPairs) {
        if (pair.code == 0) {
            // A separator takes up an index but has no item data, so positions and codes do not
            // line up.
            m_sortingPopUp->insertSeparator(m_sortingPopUp->count());
            continue;
        }
        m_sortingPopUp->addItem(platform::localizedString(pair.ascending), pair.code);
        // The pair with code 4 yields two entries, 4 for old→new and 104 for new→old.
        m_sortingPopUp->addItem(platform::localizedString(pair.descending), pair.code + 100);
    }
}

// Rebuilds the list from scratch and so loses the current entry; refresh() selects one again
// afterwards.
void FigureKanbanPopoverController::fillGroupingPopUpForProject(const std::shared_ptr<tavlocore::TXProject>& project)
{
    const QSignalBlocker quiet(m_groupingPopUp);
    m_groupingPopUp->clear();
    for (const PopUpEntry& entry : kFixedGroupingEntries) {
        if (entry.tag == 0)
            m_groupingPopUp->insertSeparator(m_groupingPopUp->count());
        else
            m_groupingPopUp->addItem(platform::localizedString(entry.title), entry.tag);
    }
    if (!project)
        return;
    enum Section { None, Project, Extracted, Global };
    // Indexed by Section, like kHeaders below; None only keeps the two in line. A header goes in
    // just before the first set of its section, so a section without sets gets none. Since it is
    // written once, the project has to list its sets section by section: a project set coming
    // after a global one would stand under the global header.
    bool headed[4] = {};
    for (const auto& set : project->allVisibleTagSets()) {
        // Only named sets that allow a single tag are offered; with several tags from one set, a
        // card would have more than one column to go to.
        if (!set || set->isLocalUnnamedTagSet() || set->isGlobalUnnamedTagSet() || !set->onlyOneTagCanBeSet())
            continue;
        // The project test comes first, so it wins for a set that is also extracted; a set that is
        // neither counts as global.
        const Section section = set->isProjectTagSet() ? Project : set->isExtractedTagSet() ? Extracted : Global;
        if (!headed[section]) {
            static const char* const kHeaders[] = {"", "Project Tag Sets", "Extracted Tag Sets", "Global Tag Sets"};
            m_groupingPopUp->insertSeparator(m_groupingPopUp->count());
            addSectionHeader(m_groupingPopUp, platform::localizedString(kHeaders[section]));
            headed[section] = true;
        }
        // All tag sets share this one tag, so the uuid stored in the second role is what tells
        // their entries apart.
        m_groupingPopUp->addItem(set->name(), kTagSetGroupingTag);
        m_groupingPopUp->setItemData(m_groupingPopUp->count() - 1, set->uuid(), kRepresentedObjectRole);
    }
}

void FigureKanbanPopoverController::addSectionHeader(QComboBox* popUp, const QString& title)
{
    popUp->addItem(title);
    // Flags and font belong to the items of a standard model. With another model the header stays
    // selectable, but it carries no tag, so takeGroupingFrom() ignores it.
    auto* model = qobject_cast<QStandardItemModel*>(popUp->model());
    if (!model)
        return;
    QStandardItem* header = model->item(popUp->count() - 1);
    header->setFlags(Qt::NoItemFlags);
    QFont font = header->font();
    font.setBold(true);
    header->setFont(font);
}

// Matches tag and object together and returns -1 if no entry has both. With entries for sets A and
// B, asking for B's uuid passes over A although the tag is the same; an invalid object matches
// only an entry that has none.
int FigureKanbanPopoverController::popUpButtonItemWithTagRepresentedObject(const QComboBox* popUp, int tag,
                                                                        const QVariant& object)
{
    if (!popUp)
        return -1;
    for (int index = 0; index < popUp->count(); ++index) {
        const QVariant itemTag = popUp->itemData(index);
        // Separators and headers have no tag. Without the validity test toInt() would make it 0,
        // and a search for tag 0 would find them.
        if (!itemTag.isValid() || itemTag.toInt() != tag)
            continue;
        const QVariant represented = popUp->itemData(index, kRepresentedObjectRole);
        if (object.isValid() ? represented == object : !represented.isValid())
            return index;
    }
    return -1;
}

void FigureKanbanPopoverController::refresh()
{
    // Creates the controls and the query block if need be; the lines below use them without a
    // test.
    view();
    const bool queriesAllowed = m_queryBlock->queriesAllowed();
    m_queryBlock->checkTypingMenu();

    const SharedCollectionFigureList shown = boards();
    Gathered<bool> title;
    Gathered<bool> counts;
    Gathered<int> grouping;
    Gathered<std::optional<QString>> tagSet;
    Gathered<int> sorting;
    Gathered<bool> palettePresent;
    Gathered<std::optional<QColor>> palette;
    for (const auto& board : *shown) {
        const TXKanbanLayout* layout = kanbanLayoutOf(board);
        if (!layout)
            continue;
        title.take(layout->isTitleVisible());
        counts.take(layout->isCountsVisible());
        grouping.take(layout->grouping());
        const QString parameter = layout->groupingParameter();
        // The parameter counts only under a tag-set grouping. Two boards grouped by priority thus
        // agree here, even if one of them still has a parameter.
        tagSet.take(layout->grouping() == kTagSetGroupingTag && !parameter.isEmpty() ? std::optional(parameter)
                                                                                    : std::nullopt);
        sorting.take(layout->sorting());
        // Presence and colour are gathered apart, because boards can agree on one and differ in
        // the other. A red and a blue board give presence true and a mixed colour: the spread box
        // is checked and the well shows clear.
        palettePresent.take(hasPalette(*layout));
        palette.take(paletteOf(*layout));
        if (title.mixed && counts.mixed && grouping.mixed && tagSet.mixed && sorting.mixed && palettePresent.mixed &&
            palette.mixed)
            break;
    }
    // Without this the initial 0 would be looked up, and no entry has that tag.
    if (!grouping.seen)
        grouping.value = kDefaultGrouping;
    if (!sorting.seen)
        sorting.value = kDefaultSorting;
    const QString query = m_queryBlock->gatheredQuery();

    // Has to come before the entries are selected further down, as filling clears both pop-ups.
    // The tag sets are those of the first board's project, also when other boards belong to
    // another one.
    fillGroupingPopUpForProject(shown->empty() ? nullptr : projectOf(shown->front()));
    fillSortingPopUp();

    const bool anyBoard = !shown->empty();
    m_titleVisibilityCheckbox->setEnabled(anyBoard);
    m_countsVisibilityCheckbox->setEnabled(anyBoard);
    m_groupingPopUp->setEnabled(anyBoard);
    m_sortingPopUp->setEnabled(anyBoard);
    m_queryBlock->refreshEnabledState(queriesAllowed);
    m_paletteColorWell->setEnabled(anyBoard);
    m_spreadColorsCheckbox->setEnabled(anyBoard);

    int columnCount = 0;
    int cardCount = 0;
    bool anyCustomStyle = false;
    TXKanbanLayout* layout0 = firstLayout();
    if (layout0) {
        // Sorts the selected items into columns, cards and neither. A column is a collection the
        // first layout manages as a stack; a card is another item inside such a column, but not
        // its root. One column selected with two of its cards gives 1 and 2, which enables the
        // default column style button and disables the card style button.
        for (const auto& item : *items()) {
            if (auto column = std::dynamic_pointer_cast<TXCollectionFigure>(item);
                column && layout0->isManagedBoardStack(column)) {
                ++columnCount;
                anyCustomStyle = anyCustomStyle || layout0->hasCustomStackStyleForStack(column);
                continue;
            }
            const auto container = item->containingCollection();
            if (container && layout0->isManagedBoardStack(container) && !container->isRootFigure(item))
                ++cardCount;
        }
    }
    m_applyItemStyleToSiblingsButton->setEnabled(cardCount == 1);
    m_setAsDefaultStackStyleButton->setEnabled(columnCount == 1);
    m_setAsCustomStackStyleButton->setEnabled(columnCount >= 1);
    m_resetCustomStackStylesButton->setEnabled(anyCustomStyle);
    m_resetAllCustomStackStylesButton->setEnabled(layout0 && layout0->hasPerStackStyles());

    // Boards that differ show an unchecked box here and not a partial one, so the next click
    // switches the flag on for all of them. Only the spread box further down is told about a mixed
    // value.
    figurepopover::setCheckState(m_titleVisibilityCheckbox, false, !title.mixed && title.value);
    figurepopover::setCheckState(m_countsVisibilityCheckbox, false, !counts.mixed && counts.value);

    {
        const QSignalBlocker quiet(m_groupingPopUp);
        // Stays -1, which shows no entry, when the boards differ in grouping or in the tag set
        // they group by.
        int index = -1;
        if (!grouping.mixed && !(grouping.value == kTagSetGroupingTag && tagSet.mixed)) {
            // A tag-set grouping without its set matches no set's entry.
            if (grouping.value == kTagSetGroupingTag)
                index = popUpButtonItemWithTagRepresentedObject(
                    m_groupingPopUp, kTagSetGroupingTag, tagSet.value ? QVariant(*tagSet.value) : QVariant());
            else
                index = m_groupingPopUp->findData(grouping.value);
            // A grouping without an entry, such as a tag set not on the list, is shown as the
            // first entry. This changes only the display: signals are blocked and the board keeps
            // its grouping.
            if (index < 0)
                index = 0;
        }
        m_groupingPopUp->setCurrentIndex(index);
    }
    {
        const QSignalBlocker quiet(m_sortingPopUp);
        // Here a value without an entry leaves the pop-up blank, since findData() returns -1 for
        // it.
        m_sortingPopUp->setCurrentIndex(sorting.mixed ? -1 : m_sortingPopUp->findData(sorting.value));
    }

    m_queryBlock->showQuery(query);

    const bool boardsHavePalette = palettePresent.seen && palettePresent.value;
    figurepopover::setCheckState(m_spreadColorsCheckbox, palettePresent.mixed, boardsHavePalette);
    // Narrows the state set above: the well can be used only when all boards have a palette. From
    // this popover, a board's first palette therefore comes from the spread box.
    m_paletteColorWell->setEnabled(anyBoard && boardsHavePalette && !palettePresent.mixed);
    const QColor clear(Qt::transparent);
    QColor wellColor = clear;
    if (!palette.mixed && !palettePresent.mixed && boardsHavePalette)
        wellColor = palette.value.value_or(clear);
    // Lives to the end of the function and so covers the setColor() that follows.
    const QSignalBlocker quietWell(m_paletteColorWell);
    m_paletteColorWell->setColor(wellColor);
}

void FigureKanbanPopoverController::takeTitleVisibilityFrom(QObject* sender)
{
    const SharedCollectionFigureList shown = boards();
    if (shown->empty())
        return;
    auto* box = qobject_cast<QCheckBox*>(sender);
    // A partial state, or a sender that is no checkbox, counts as not visible.
    const bool visible = box && box->checkState() == Qt::Checked;
    for (const auto& board : *shown) {
        if (TXKanbanLayout* layout = kanbanLayoutOf(board))
            layout->setTitleVisible(visible);
    }
    nameUndoAction("Title Visibilty");
}

void FigureKanbanPopoverController::takeCountsVisibilityFrom(QObject* sender)
{
    const SharedCollectionFigureList shown = boards();
    if (shown->empty())
        return;
    auto* box = qobject_cast<QCheckBox*>(sender);
    const bool visible = box && box->checkState() == Qt::Checked;
    for (const auto& board : *shown) {
        if (TXKanbanLayout* layout = kanbanLayoutOf(board))
            layout->setCountsVisible(visible);
    }
    nameUndoAction("Counts Visibility");
}

void FigureKanbanPopoverController::takeGroupingFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // No entry, a separator and a section header are all turned away here, the last two because
    // they have no tag.
    if (!popUp || popUp->currentIndex() < 0 || !popUp->currentData().isValid())
        return;
    const int tag = popUp->currentData().toInt();
    const QVariant represented = popUp->currentData(kRepresentedObjectRole);
    const SharedCollectionFigureList shown = boards();
    // Held in a lambda so that the same work can run inside the canvas view's selection keeping
    // or, without an active view, on its own.
    const auto regroup = [&] {
        for (const auto& board : *shown) {
            TXKanbanLayout* layout = kanbanLayoutOf(board);
            if (!layout)
                continue;
            if (tag != kTagSetGroupingTag) {
                // A fixed grouping gets an empty parameter, so the uuid of an earlier tag set does
                // not stay behind.
                layout->setGroupingParameter(tag, QString());
                continue;
            }
            if (represented.typeId() != QMetaType::QString)
                continue;
            // Looked up for each board, because the entry comes from the first board's project and
            // this board may belong to another.
            const auto project = projectOf(board);
            // A set this board's project lacks leaves the board alone.
            if (const auto set = project ? project->tagSetWithUUID(represented.toString()) : nullptr)
                layout->setGroupingParameter(kTagSetGroupingTag, set->uuid());
        }
    };
    if (canvas::IdeaSpaceView* canvasView = activeIdeaSpaceView())
        canvasView->preserveSelectionAcrossBlock(regroup);
    else
        regroup();
    nameUndoAction("Kanban Grouping");
}

void FigureKanbanPopoverController::takeSortingFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // Only a chosen entry carries a sorting.
    if (!popUp || popUp->currentIndex() < 0 || !popUp->currentData().isValid())
        return;
    // Goes to the layout as it stands: 104 is not split into key and direction here.
    const int sorting = popUp->currentData().toInt();
    const SharedCollectionFigureList shown = boards();
    const auto resort = [&] {
        for (const auto& board : *shown) {
            if (TXKanbanLayout* layout = kanbanLayoutOf(board))
                layout->setSortingParameter(sorting, QString());
        }
    };
    if (canvas::IdeaSpaceView* canvasView = activeIdeaSpaceView())
        canvasView->preserveSelectionAcrossBlock(resort);
    else
        resort();
    nameUndoAction("Kanban Sorting");
}

void FigureKanbanPopoverController::takePaletteColorFrom(QObject* sender)
{
    auto* well = qobject_cast<controls::HVColorWell*>(sender);
    // Left empty for a missing well, an invalid colour and the clear colour alike, which all mean
    // removing the palette.
    std::optional<QColor> color;
    if (well && well->color().isValid() && !hvcore::isClearColor(well->color()))
        color = well->color();
    bool changed = false;
    for (const auto& board : *boards()) {
        TXKanbanLayout* layout = kanbanLayoutOf(board);
        if (!layout)
            continue;
        const std::optional<QColor> current = paletteOf(*layout);
        // Boards already in the wanted state are skipped. With one red board and one without a
        // palette, choosing red changes only the second, choosing clear only the first, and
        // choosing blue both.
        if (!current && !color)
            continue;
        if (color && current == color)
            continue;
        layout->setPaletteColor(color.value_or(QColor()));
        changed = true;
    }
    // With no board changed, there is no action to name.
    if (changed)
        nameUndoAction("Kanban Stack Color");
}

void FigureKanbanPopoverController::takeSpreadColorsFrom(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    // Partial counts as on here, unlike in the two visibility actions.
    const bool on = box && box->checkState() != Qt::Unchecked;
    const QColor spread = hvcore::colorForString(QLatin1String(kSpreadPaletteColorString));
    bool changed = false;
    for (const auto& board : *boards()) {
        TXKanbanLayout* layout = kanbanLayoutOf(board);
        if (!layout)
            continue;
        // Switching on fills in only boards without a palette; a board that is already red stays
        // red.
        if (on && !hasPalette(*layout)) {
            layout->setPaletteColor(spread);
            changed = true;
        } else if (!on && paletteOf(*layout)) {
            // Reached through paletteOf() and not hasPalette(), so a stored clear colour is
            // removed as well.
            layout->setPaletteColor(QColor());
            changed = true;
        }
    }
    if (changed)
        nameUndoAction("Kanban Spread Colors");
}

void FigureKanbanPopoverController::applyItemStyleToSiblings(QObject*)
{
    TXKanbanLayout* layout0 = firstLayout();
    if (!layout0)
        return;
    // Stops at the first card found. The button is enabled for a single card, but the action
    // itself does not depend on that and takes one card in any case.
    for (const auto& item : *items()) {
        if (std::dynamic_pointer_cast<TXCollectionFigure>(item))
            continue;
        const auto container = item->containingCollection();
        // A column's title is no card: the refresh counts it as none.
        if (container && layout0->isManagedBoardStack(container) && !container->isRootFigure(item)) {
            layout0->applyItemStyleToSiblingsFromFigure(item);
            break;
        }
    }
    nameUndoAction("Apply Item Style to Siblings");
}

void FigureKanbanPopoverController::setAsDefaultStackStyle(QObject*)
{
    TXKanbanLayout* layout0 = firstLayout();
    if (!layout0)
        return;
    // With several columns selected, the first in item order gives its style; with none, the
    // default stays as it is.
    const auto columns = selectedColumns();
    if (!columns.empty())
        layout0->setDefaultStackStyleFromStack(columns.front());
    nameUndoAction("Set Default Stack Style");
}

void FigureKanbanPopoverController::setAsCustomStackStyle(QObject*)
{
    TXKanbanLayout* layout0 = firstLayout();
    if (!layout0)
        return;
    // selectedColumns() returns a vector of its own with owning pointers, so the loop does not
    // depend on the selection while the styles change.
    for (const auto& column : selectedColumns())
        layout0->setCustomStackStyleForStack(column);
    nameUndoAction("Set Custom Stack Style");
}

void FigureKanbanPopoverController::resetCustomStackStyles(QObject*)
{
    TXKanbanLayout* layout0 = firstLayout();
    if (!layout0)
        return;
    // Covers all selected columns of the first board, although the button needs only one of them
    // to have a style of its own.
    for (const auto& column : selectedColumns())
        layout0->clearCustomStackStyleForStack(column);
    nameUndoAction("Restore To Default Stack Style");
}

void FigureKanbanPopoverController::resetAllCustomStackStyles(QObject*)
{
    // Goes over all selected boards, whatever columns are selected, while refresh() takes the
    // button's enabled state from the first board alone.
    for (const auto& board : *boards()) {
        if (TXKanbanLayout* layout = kanbanLayoutOf(board))
            layout->clearPerStackStyles();
    }
    nameUndoAction("Restore All To Default Stack Style");
}

} // namespace inspector
