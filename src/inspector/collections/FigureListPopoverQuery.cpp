/*
 * Builds the query and sorting page of the list popover and carries values both ways between its
 * controls and the selected collections. Query work is handed to a CollectionQueryBlock that is
 * created together with the page, so the forwarding methods do nothing until the page exists.
 * Sorting is kept per parent: the refresh asks each selected item's collection for the settings of
 * the item's parent, and the two sorting actions write to the distinct parents within one undo
 * step. refreshSortingControls reads the query field's text and enabled state, so the query has to
 * be shown first for the sorting controls to match it.
 */
#include "inspector/collections/FigureListPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/CollectionItemParents.h"
#include "inspector/collections/CollectionSortingPopUps.h"

#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace inspector {

namespace {

using figurepopover::makePopUp;

} // namespace

QWidget* FigureListPopoverController::makeQueryPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("listQueryPage"));
    auto* rows = new QGridLayout(page);
    rows->setContentsMargins(4, 8, 4, 4);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(6);
    rows->setColumnStretch(1, 1);
    int row = 0;

    // createControls makes the widgets on the page, so it has to run before the accessors below
    // are used to lay them out.
    m_queryBlock = new CollectionQueryBlock(CollectionQueryBlock::Member::List, this);
    m_queryBlock->createControls(page);
    auto* query = new QHBoxLayout;
    query->setSpacing(4);
    query->addWidget(m_queryBlock->queryField(), 1);
    query->addWidget(m_queryBlock->queryRefreshButton());
    query->addWidget(m_queryBlock->typingMenuButton());
    rows->addWidget(figurepopover::makeRowLabel(page, "Query:"), row, 0);
    // The label call reads row and this call advances it, so both land in the same grid row.
    // Swapping the two would push the label one row down.
    rows->addLayout(query, row++, 1);

    m_sortPrimaryPopUp = makePopUp(page, "sortPrimaryPopUp");
    // Both pop-ups send the same action, because the handler reads the pair together and not the
    // sender.
    figurepopover::connectAction(m_sortPrimaryPopUp, this, "takeSortingFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Sort:"), row, 0);
    rows->addWidget(m_sortPrimaryPopUp, row++, 1, Qt::AlignLeft);

    m_sortSecondaryPopUp = makePopUp(page, "sortSecondaryPopUp");
    figurepopover::connectAction(m_sortSecondaryPopUp, this, "takeSortingFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Then:"), row, 0);
    rows->addWidget(m_sortSecondaryPopUp, row++, 1, Qt::AlignLeft);

    m_sortRecursivelyCheckbox = new QCheckBox(platform::localizedString("Sort Recursively"), page);
    m_sortRecursivelyCheckbox->setObjectName(QStringLiteral("sortRecursivelyCheckbox"));
    m_sortRecursivelyCheckbox->setToolTip(platform::localizedString("The sorting applies to all descendants"));
    figurepopover::connectAction(m_sortRecursivelyCheckbox, this, "takeSortingRecursivelyFrom:");
    rows->addWidget(m_sortRecursivelyCheckbox, row++, 1);

    // After four increments row is 4, an empty row below the checkbox. It takes the spare height
    // and keeps the controls at the top.
    rows->setRowStretch(row, 1);
    return page;
}

void FigureListPopoverController::setupQueryControls()
{
    // Adding items to an empty combo box changes its current index and emits signals. The blockers
    // last until the method returns, so filling the pop-ups can't be taken for a choice of the
    // user.
    const QSignalBlocker quietPrimary(m_sortPrimaryPopUp);
    const QSignalBlocker quietSecondary(m_sortSecondaryPopUp);
    fillPrimarySortingPopUp(m_sortPrimaryPopUp);
    fillSecondarySortingPopUp(m_sortSecondaryPopUp, m_sortPrimaryPopUp);
}

QString FigureListPopoverController::queryOfCollection(
    const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const
{
    // Before the page is built there is no block to ask, and the result is a null string.
    return m_queryBlock ? m_queryBlock->queryStringOfCollection(collection) : QString();
}

void FigureListPopoverController::showGatheredQuery(const QString& shownQuery)
{
    // view() is called for its side effect: it has to build the query page before the block is
    // used below.
    if (!m_queryBlock)
        view();
    const bool allowed = m_queryBlock->queriesAllowed();
    m_queryBlock->checkTypingMenu();
    m_queryBlock->refreshEnabledState(allowed);
    m_queryBlock->showQuery(shownQuery);
}

void FigureListPopoverController::refreshSortingControls()
{
    if (!m_queryBlock)
        view();
    const tavlocore::TXFigureList items = currentItems();

    project::InfoFieldCombiner<QList<int>> sorting;
    project::InfoFieldCombiner<bool> sortsRecursively;
    for (const auto& item : items) {
        const auto collection = item ? item->containingCollection() : nullptr;
        if (!collection)
            continue;
        // Siblings share a parent, so two selected items of one parent offer the same settings
        // twice and don't make the value mixed.
        const auto parent = collection->parentOfFigure(item);
        sorting.offer(collection->sortingTechniquesForChildrenOfFigure(parent));
        sortsRecursively.offer(collection->sortingRecursivelyForChildrenOfFigure(parent));
    }
    const QList<int> techniques = sorting.shown(QList<int>());

    // A list filled by a query takes its order from the query.
    const controls::HVTextField* queryField = m_queryBlock->queryField();
    // Text in a disabled field doesn't count. Only an enabled field with text in it switches the
    // sorting controls off.
    const bool queryLeavesOrder = !queryField || !queryField->isEnabled() || queryField->text().isEmpty();
    const bool sortable = !items.empty() && queryLeavesOrder;
    m_sortPrimaryPopUp->setEnabled(sortable);
    // value(0, 0) also yields 0 for an empty list, so the second pop-up stays off until a first
    // technique other than 0 is set. With {3} it is on if the list is sortable, with {} or {0} it
    // is off.
    m_sortSecondaryPopUp->setEnabled(sortable && techniques.value(0, 0) != 0);
    m_sortRecursivelyCheckbox->setEnabled(sortable);
    {
        // Showing the stored techniques must not come back as takeSortingFrom, which would write
        // them again as a new undo step.
        const QSignalBlocker quietPrimary(m_sortPrimaryPopUp);
        const QSignalBlocker quietSecondary(m_sortSecondaryPopUp);
        showSortingTechniquesInPopUps(techniques, m_sortPrimaryPopUp, m_sortSecondaryPopUp);
    }
    figurepopover::setCheckState(m_sortRecursivelyCheckbox, false, sortsRecursively.shown(false));
}

void FigureListPopoverController::takeQueryFrom(QObject* sender)
{
    if (m_queryBlock)
        m_queryBlock->takeQueryFrom(sender);
}

void FigureListPopoverController::refreshQuery(QObject* sender)
{
    if (m_queryBlock)
        m_queryBlock->refreshQuery(sender);
}

void FigureListPopoverController::showTypingPopupMenu(QObject* sender)
{
    if (m_queryBlock)
        m_queryBlock->showTypingPopupMenu(sender);
}

void FigureListPopoverController::takeTypingFrom(QObject* sender)
{
    if (m_queryBlock)
        m_queryBlock->takeTypingFrom(sender);
}

void FigureListPopoverController::takeSavedSearchFrom(QObject* sender)
{
    if (m_queryBlock)
        m_queryBlock->takeSavedSearchFrom(sender);
}

void FigureListPopoverController::invalidateTypingMenu()
{
    if (m_queryBlock)
        m_queryBlock->invalidateTypingMenu();
}

void FigureListPopoverController::takeSortingFrom(QObject*)
{
    if (currentCollections().empty())
        return;
    // The two pop-ups form one list of techniques, so a change in either one writes both.
    const QList<int> techniques = sortingTechniquesOfPopUps(m_sortPrimaryPopUp, m_sortSecondaryPopUp);
    const tavlocore::TXFigureList parents = distinctParentsOf(currentItems());
    // Without a parent the name would fall on an unrelated step.
    if (parents.empty())
        return;
    // Locals are destroyed in reverse order, so the batch ends before the undo step does. Declared
    // the other way round, whatever the batch does at its end would fall outside the step.
    const platform::UndoStep step(undoManager(), "Sorting");
    const StructureChangeBatch batch(parents);
    for (const auto& parent : parents)
        if (const auto collection = parent->containingCollection())
            collection->setSortingTechniquesForChildrenOfFigure(techniques, parent);
}

void FigureListPopoverController::takeSortingRecursivelyFrom(QObject* sender)
{
    if (currentCollections().empty())
        return;
    const auto* box = qobject_cast<QCheckBox*>(sender);
    // The sender's state counts if it is a checkbox, otherwise that of the page's own checkbox.
    // With neither there the value is off.
    const bool on = box ? box->isChecked() : (m_sortRecursivelyCheckbox && m_sortRecursivelyCheckbox->isChecked());
    const tavlocore::TXFigureList parents = distinctParentsOf(currentItems());
    if (parents.empty())
        return;
    const platform::UndoStep step(undoManager(), "Sort Recursively");
    const StructureChangeBatch batch(parents);
    for (const auto& parent : parents)
        if (const auto collection = parent->containingCollection())
            collection->setSortingRecursivelyForChildrenOfFigure(on, parent);
}

} // namespace inspector
