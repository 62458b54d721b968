/*
 * Builds the stack popover's controls once and fills them from the selected stacks at each
 * refresh. The stacks and selected items come from the owning collection module, and a value on
 * which the stacks differ is reduced to an unchecked, empty or cleared one before it is shown.
 * Control changes travel the other way, as actions named by text and sent to this object. The
 * controls have to exist before a refresh touches them, and within a refresh the enabled states
 * are settled before the new values are shown.
 */
#include "inspector/collections/FigureStackPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/CollectionSortingPopUps.h"

#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXStackLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace inspector {

namespace {

using figurepopover::makePopUp;
using figurepopover::makeCheckbox;

// The stack layout keeps gaps up to this.
constexpr int kMaximumGap = 1000;

} // namespace

FigureStackPopoverController::FigureStackPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureStackPopoverController"))
{
}

FigureStackPopoverController::~FigureStackPopoverController() = default;

// Every control that refresh() uses has to be made here, because refresh() goes through the stored
// pointers without testing them for null.
QWidget* FigureStackPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureStackPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    m_titleVisibilityCheckbox = makeCheckbox(view, "titleVisibilityCheckbox", "Show Title");
    // The action is plain text, so the compiler cannot tie it to the invokable method of the same
    // name; rename both together.
    figurepopover::connectAction(m_titleVisibilityCheckbox, this, "takeTitleVisibilityFrom:");
    m_autoSizeCheckbox = makeCheckbox(view, "autoSizeCheckbox", "Auto Size");
    figurepopover::connectAction(m_autoSizeCheckbox, this, "takeAutoSizeFrom:");
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_titleVisibilityCheckbox);
    flags->addWidget(m_autoSizeCheckbox);
    flags->addStretch(1);
    layout->addLayout(flags);

    auto* gapRow = new QHBoxLayout;
    gapRow->setSpacing(4);
    gapRow->addWidget(figurepopover::makeRowLabel(view, "Vertical Gap:"));
    m_verticalGapField = figurepopover::makeNumberField(view, "verticalGapField", 0, 0.0, double(kMaximumGap));
    // Room for five digits plus 16 pixels of margin. With digits 7 pixels wide that is 35 + 16 =
    // 51, one digit more than the largest gap, 1000, needs.
    m_verticalGapField->setFixedWidth(m_verticalGapField->fontMetrics().horizontalAdvance(QStringLiteral("00000"))
                                      + 16);
    figurepopover::connectAction(m_verticalGapField, this, "takeVerticalGapFrom:");
    gapRow->addWidget(m_verticalGapField);
    auto* stepper = new figurepopover::ButtonOnlyStepper(view, "verticalGapStepper");
    stepper->setRange(1, kMaximumGap);
    stepper->setSingleStep(1);
    m_verticalGapStepper = stepper;
    figurepopover::connectAction(m_verticalGapStepper, this, "takeVerticalGapFrom:");
    gapRow->addWidget(m_verticalGapStepper);
    gapRow->addStretch(1);
    layout->addLayout(gapRow);

    m_stackPrimarySortingPopUp = makePopUp(view, "stackPrimarySortingPopUp");
    fillPrimarySortingPopUp(m_stackPrimarySortingPopUp);
    m_stackSecondarySortingPopUp = makePopUp(view, "stackSecondarySortingPopUp");
    fillSecondarySortingPopUp(m_stackSecondarySortingPopUp, m_stackPrimarySortingPopUp);
    // Connected after both pop-ups are filled, so that adding their items cannot run the action.
    // The two share one action because the techniques they show form one list.
    figurepopover::connectAction(m_stackPrimarySortingPopUp, this, "takeStackSortingFrom:");
    figurepopover::connectAction(m_stackSecondarySortingPopUp, this, "takeStackSortingFrom:");
    layout->addWidget(m_stackPrimarySortingPopUp);
    layout->addWidget(m_stackSecondarySortingPopUp);

    m_styleCopyToAllButton = new QPushButton(platform::localizedString("Copy Style to All"), view);
    m_styleCopyToAllButton->setObjectName(QStringLiteral("styleCopyToAllButton"));
    figurepopover::connectAction(m_styleCopyToAllButton, this, "copyFigureStyleToAll:");
    layout->addWidget(m_styleCopyToAllButton, 0, Qt::AlignLeft);

    m_queryBlock = new CollectionQueryBlock(CollectionQueryBlock::Member::Stack, this);
    // The block has to create its controls before they are fetched for the row below. There the
    // query field takes the spare width and the two buttons keep their own.
    m_queryBlock->createControls(view);
    auto* queryRow = new QHBoxLayout;
    queryRow->setSpacing(4);
    queryRow->addWidget(m_queryBlock->queryField(), 1);
    queryRow->addWidget(m_queryBlock->queryRefreshButton());
    queryRow->addWidget(m_queryBlock->typingMenuButton());
    layout->addLayout(queryRow);
    // The trailing stretch takes up extra height, so the rows stay together at the top.
    layout->addStretch(1);
    return view;
}

SharedCollectionFigureList FigureStackPopoverController::collections() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        return module->filteredCollections();
    // Without a module the caller still gets a list, an empty one. A null list from the module
    // itself is passed on, which is why refresh() tests for it.
    return std::make_shared<const CollectionFigureList>();
}

SharedFigureList FigureStackPopoverController::items() const
{
    // Here a null list from the module is replaced by an empty one as well, so refresh() can use
    // the result without a test.
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        if (module->filteredCollectionItems())
            return module->filteredCollectionItems();
    return std::make_shared<const tavlocore::TXFigureList>();
}

// Reads the model and changes the controls, never the stacks: it gathers the common values,
// decides what is enabled, then shows the values with the stepper's and sorting pop-ups' signals
// held back.
void FigureStackPopoverController::refresh()
{
    // Called for its effect: the control pointers are null until the view has been built.
    view();
    const SharedCollectionFigureList collectionList = collections();
    // One branch is a temporary, so the whole expression is one too: a copy of the list, or an
    // empty list. Binding it to the const reference keeps it alive until the end of the method.
    const CollectionFigureList& stacks = collectionList ? *collectionList : CollectionFigureList();
    const SharedFigureList itemList = items();

    const bool queriesAllowed = m_queryBlock->queriesAllowed();
    m_queryBlock->checkTypingMenu();

    // Each value from the first stack; one that differs later is mixed.
    bool titleVisible = false;
    bool autoSize = false;
    int gap = -1;
    QString query;
    QList<int> sorting;
    bool titleMixed = false;
    bool autoSizeMixed = false;
    bool gapMixed = false;
    bool queryMixed = false;
    bool sortingMixed = false;
    bool first = true;
    for (const auto& collection : stacks) {
        if (!collection)
            continue;
        // A collection with some other layout still takes part in the comparison, as title hidden,
        // auto size off and gap -1.
        auto* layout = dynamic_cast<const tavlocore::TXStackLayout*>(collection->layout());
        const bool visible = layout && layout->isTitleVisible();
        const bool sized = layout && layout->isAutoSize();
        // Gaps are compared as rounded whole numbers: 7.6 and 8.4 both become 8 and do not count
        // as mixed.
        const int spacing = layout ? int(std::lround(layout->gap())) : -1;
        if (first) {
            titleVisible = visible;
            autoSize = sized;
            gap = spacing;
            query = m_queryBlock->queryStringOfCollection(collection);
            sorting = collection->sortingTechniquesForChildrenOfFigure(nullptr);
            first = false;
            continue;
        }
        if (!titleMixed && visible != titleVisible)
            titleMixed = true;
        if (!autoSizeMixed && sized != autoSize)
            autoSizeMixed = true;
        if (!gapMixed && spacing != gap)
            gapMixed = true;
        // The flag is tested first, so the query is not looked up again once two stacks are known
        // to differ. The sorting below works the same way.
        if (!queryMixed && m_queryBlock->queryStringOfCollection(collection) != query)
            queryMixed = true;
        if (!sortingMixed && collection->sortingTechniquesForChildrenOfFigure(nullptr) != sorting)
            sortingMixed = true;
        if (titleMixed && autoSizeMixed && gapMixed && queryMixed && sortingMixed)
            break;
    }
    if (titleMixed)
        titleVisible = false;
    if (autoSizeMixed)
        autoSize = false;
    // Gaps of 10, 10 and 20 end up as -1, the same value that stands for no stack at all, and the
    // field is then shown empty.
    if (gapMixed)
        gap = -1;
    if (queryMixed)
        query.clear();
    if (sortingMixed)
        sorting.clear();

    const bool someStack = !stacks.empty();
    m_titleVisibilityCheckbox->setEnabled(someStack);
    // Like the title's box: with no stack its action has nothing to change.
    m_autoSizeCheckbox->setEnabled(someStack);

    // Has to come before the sorting rule, which asks whether the query field is enabled.
    m_queryBlock->refreshEnabledState(queriesAllowed);

    // The text the field holds now: the query shown below comes later.
    const controls::HVTextField* queryField = m_queryBlock->queryField();
    // Text in an enabled query field turns sorting off; the same text in a disabled field does not
    // count.
    const bool sortable = someStack && (!queryField || !queryField->isEnabled() || queryField->text().isEmpty());
    m_stackPrimarySortingPopUp->setEnabled(sortable);
    // An empty list, as left by mixed sorting, yields 0 here just like a first technique of 0, and
    // either one disables the secondary pop-up.
    m_stackSecondarySortingPopUp->setEnabled(sortable && sorting.value(0, 0) != 0);

    m_verticalGapField->setEnabled(someStack);
    m_verticalGapStepper->setEnabled(m_verticalGapField->isEnabled());

    m_styleCopyToAllButton->setEnabled(false);
    // Copying needs a single source, so two selected items leave the button off. So does an item
    // outside any collection, or one that is its collection's own root figure.
    if (itemList->size() == 1) {
        const auto& item = itemList->front();
        const auto owner = item ? item->containingCollection() : nullptr;
        m_styleCopyToAllButton->setEnabled(owner && owner->rootFigure() != item);
    }

    // The false is the mixed flag: stacks that disagree show a plain unchecked box, since their
    // value was reset to false above.
    figurepopover::setCheckState(m_titleVisibilityCheckbox, false, titleVisible);
    figurepopover::setCheckState(m_autoSizeCheckbox, false, autoSize);

    {
        // Setting the stepper's value in code must not look like a step made by the user. The
        // braces end the blocking once the gap is shown.
        const QSignalBlocker quiet(m_verticalGapStepper.data());
        if (gap < 0) {
            figurepopover::setFieldNumber(m_verticalGapField, std::nullopt);
            figurepopover::setStepMode(m_verticalGapStepper);
        } else {
            figurepopover::setFieldNumber(m_verticalGapField, double(gap));
            // A spin box clamps a new value to the range in force, so the minimum is set before
            // the value.
            m_verticalGapStepper->setMinimum(1);
            m_verticalGapStepper->setValue(gap);
        }
    }

    m_queryBlock->showQuery(query);

    // Both blockers last to the end of the method and so cover the call that selects the
    // techniques.
    const QSignalBlocker quietPrimary(m_stackPrimarySortingPopUp.data());
    const QSignalBlocker quietSecondary(m_stackSecondarySortingPopUp.data());
    showSortingTechniquesInPopUps(sorting, m_stackPrimarySortingPopUp, m_stackSecondarySortingPopUp);
}

} // namespace inspector
