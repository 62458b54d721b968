// Showing and hiding the sections and filter panes, and the filter search.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerFilterTable.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"
#include "organizer/OrganizerLabels.h"
#include "organizer/OrganizerSplitView.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableView.h"
#include "controls/text/HVSearchField.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QMenu>
#include <QToolButton>

namespace organizer {

namespace {

// Names the delayed search in the run loop. Scheduling and cancelling must use this same key, or a
// pending search would outlive its cancellation.
const QString kPerformSearchNow = QStringLiteral("performSearchNow");

} // namespace

// Sections pane

bool OrganizerController::isSectionsVisible() const
{
    // An open pane inside a hidden organizer counts as not visible. The host is tested first
    // because it may be null.
    return m_projectController && m_projectController->isOrganizerVisible() && !m_sectionsSplitViewItem->isCollapsed();
}

void OrganizerController::showSections(QObject*)
{
    // The rebuild below restores the settings, which show the pane again.
    if (isSectionsVisible() || m_showingSections)
        return;
    // The flag goes back to its former value on leaving the scope, so a nested call made during
    // the rebuild returns at the test above instead of recursing.
    const QScopedValueRollback<bool> showing(m_showingSections, true);
    if (m_projectController)
        m_projectController->showOrganizer(this);
    // The saved height is applied only when the pane was collapsed; a pane that was already open
    // keeps its present height.
    if (m_sectionsSplitViewItem->isCollapsed()) {
        m_sectionsSplitViewItem->setCollapsed(false);
        restoreSectionsHeight();
    }
    // The flag is raised before the bracket opens and lowered after it closes, so it covers the
    // whole reload. It ends as false whatever it was before.
    m_sectionsIgnoresSelects = true;
    sectionDataSourceWillChange();
    reloadSectionList();
    sectionDataSourceChanged();
    m_sectionsIgnoresSelects = false;
}

void OrganizerController::hideSections(QObject*)
{
    // Visible and collapsed are not opposites: with the organizer hidden the pane can be open yet
    // not visible. It is then still collapsed below, but its height is not saved.
    if (!isSectionsVisible() && m_sectionsSplitViewItem->isCollapsed())
        return;
    if (isSectionsVisible())
        saveSectionsHeight();
    m_sectionsSplitViewItem->setCollapsed(true);
}

void OrganizerController::toggleSections(QObject*)
{
    if (isSectionsVisible())
        hideSections(nullptr);
    else
        showSections(nullptr);
}

// Filter pane

bool OrganizerController::isFilterVisible() const
{
    // Unlike isSectionsVisible this does not ask the host, so it can be true while the organizer
    // itself is hidden.
    return !m_filterSplitViewItem->isCollapsed();
}

void OrganizerController::showFilter(QObject*)
{
    m_autoCloseFilter = false;
    m_filterSplitViewItem->setCollapsed(false);
    const auto current = project();
    // Zero means no height is known: no project, nothing stored, or a value that hideFilter
    // cleared, since an invalid QVariant converts to 0. The user default then decides, and after
    // it the computed fallback.
    int height = current ? current->sessionAttributeForKey(kFilterHeightKey).toInt() : 0;
    if (height == 0) {
        // Room for three table rows with one unit of spacing each, on top of the minimum: a row
        // height of 20 gives (20 + 1) * 3 = 63 plus kFilterMinimumThickness.
        const int fallback = int((m_smartFiltersTableView->rowHeight() + 1.0) * 3.0 + kFilterMinimumThickness);
        height = int(defaults().integerForKeyWithDefault(QStringLiteral("Organizer Filter Height"), fallback));
    }
    const int minimum = m_filterSplitViewItem->minimumThickness();
    if (minimum >= height)
        height = minimum;
    // The position is counted from the top while the height belongs to the pane at the bottom,
    // hence the subtraction: a split view of 600 with a pane of 150 and a divider of 1 puts the
    // divider at 449.
    m_organizerSplitView->setPositionOfDividerAtIndex(
        m_organizerSplitView->height() - height - m_organizerSplitView->dividerThickness(), 1);
    m_searchTextField->setFocus(Qt::OtherFocusReason);
    refreshFilterButtons();
}

void OrganizerController::hideFilter(QObject*)
{
    m_autoCloseFilter = false;
    if (isFilterVisible()) {
        const auto current = project();
        // The height must be read before the pane collapses. One at or below the minimum is stored
        // as an invalid value, so the next showFilter falls back to the default: with a minimum of
        // 80, a height of 80 clears the entry and 81 is kept.
        const int height = m_filterView ? m_filterView->height() : 0;
        if (current)
            current->setSessionAttributeForKey(height > m_filterSplitViewItem->minimumThickness() ? QVariant(height)
                                                                                                   : QVariant(),
                                               kFilterHeightKey);
    }
    // Runs even when the pane was already collapsed, so no query goes on filtering the list while
    // its search field is out of sight.
    clearFilter();
    m_filterSplitViewItem->setCollapsed(true);
    m_organizerOutlineView->setFocus(Qt::OtherFocusReason);
}

void OrganizerController::toggleFilter(QObject*)
{
    if (isFilterVisible())
        hideFilter(nullptr);
    else
        showFilter(nullptr);
}

void OrganizerController::focusOnFilter(QObject*)
{
    // A pane opened by this command is closed by the next call. One opened through showFilter
    // stays open and only receives the focus.
    if (m_autoCloseFilter && isFilterVisible()) {
        hideFilter(nullptr);
        return;
    }
    if (isFilterVisible()) {
        m_searchTextField->setFocus(Qt::OtherFocusReason);
        return;
    }
    showFilter(nullptr);
    // Must follow showFilter, which resets the flag to false.
    m_autoCloseFilter = true;
}

void OrganizerController::saveFilterSettings()
{
    const auto current = project();
    if (!current)
        return;
    current->setSessionAttributeForKey(isFilterVisible(), kFilterVisibleKey);
    // For a hidden pane only the visibility is written, so the height that hideFilter stored on
    // closing survives.
    if (isFilterVisible()) {
        const int height = m_filterView ? m_filterView->height() : 0;
        current->setSessionAttributeForKey(height > m_filterSplitViewItem->minimumThickness() ? QVariant(height)
                                                                                               : QVariant(),
                                           kFilterHeightKey);
    }
}

void OrganizerController::restoreFilterSettings()
{
    const auto current = project();
    if (!current)
        return;
    const QVariant stored = current->sessionAttributeForKey(kFilterVisibleKey);
    // A stored false differs from no stored value: only the latter lets the user default decide.
    const bool visible = stored.isValid()
        ? stored.toBool()
        : defaults().boolForKeyWithDefault(QStringLiteral("Organizer Show Filter"), false);
    if (visible)
        showFilter(nullptr);
    else
        hideFilter(nullptr);
}

void OrganizerController::refreshFilterButtons()
{
    if (m_saveSearchButton)
        m_saveSearchButton->setEnabled(isFilterActive());
    if (m_filterErrorLabel) {
        m_filterErrorLabel->setText(m_filterErrorMessage);
        m_filterErrorLabel->setVisible(!m_filterErrorMessage.isEmpty());
    }
}

// Search

tavlocore::TXAssetList OrganizerController::filterResultingItems() const
{
    return m_query ? m_query->resultingItems : tavlocore::TXAssetList();
}

// The query is dropped and the list reloaded inside the will-change and changed pair. The buttons
// come last because they depend on the query and the message reset here.
void OrganizerController::clearFilter()
{
    organizerDataSourceWillChange();
    m_query.reset();
    m_filterErrorMessage.clear();
    if (m_searchTextField) {
        // Without the blocker, emptying the field would send its change signals as if the user had
        // typed.
        const QSignalBlocker blocker(m_searchTextField);
        m_searchTextField->clear();
    }
    m_smartFiltersTableView->deselectAll(nullptr);
    reloadOrganizerList();
    organizerDataSourceChanged();
    refreshFilterButtons();
}

void OrganizerController::beginSearch(QObject*)
{
    performSearchNow();
}

void OrganizerController::performSearch()
{
    const double timeout = defaults().floatForKeyWithDefault(QStringLiteral("Filter Typing Timeout"), 1.0f);
    if (timeout == 0) {
        performSearchNow();
        return;
    }
    // An emptied field is handled at once, without the delay. The text is not trimmed here, so a
    // field holding only spaces waits for the timeout and is then treated as empty by
    // performSearchNow.
    if (!m_searchTextField->text().isEmpty()) {
        // Each new request replaces the pending one. With a timeout of 1 second, changes at 0, 0.4
        // and 0.8 seconds lead to one search at 1.8.
        platform::RunLoop::main().cancelAndPerformSelector(this, kPerformSearchNow, timeout,
                                                           [this] { performSearchNow(); });
        return;
    }
    performSearchNow();
}

void OrganizerController::performSearchNow()
{
    // A direct call, such as the one from beginSearch, overtakes a waiting search; without this
    // the timer would run the same search again.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kPerformSearchNow,
                                                                                   QVariant());
    const QString text = m_searchTextField->text().trimmed();
    if (text.isEmpty()) {
        // The list is reloaded only if there is a filter or a message to remove.
        if (isFilterActive() || !m_filterErrorMessage.isEmpty())
            clearFilter();
        return;
    }
    m_journalIdeaSpaceDateFormat = defaults().stringForKeyWithDefault(QStringLiteral("Journal Entry Date Format"),
                                                                      QStringLiteral("EEE, MMMM d"));
    // The bracket below lets go of the selection.
    const tavlocore::TXAssetPointer selectedItem = currentlySelectedOrganizerAsset();
    organizerDataSourceWillChange();
    m_query.reset();
    quint64 scope = defaults().unsignedForKeyWithDefault(QStringLiteral("Filter Scope"), 1);
    const int row = m_smartFiltersTableView->selectedRow();
    // A pinned smart filter overrides the scope from the defaults with 0, but only while its own
    // setting is on, which it is not by default.
    if (isPinnedSmartFilter(smartFilterAtRow(row))
        && defaults().boolForKeyWithDefault(QStringLiteral("Smart Filter Pinned Scope Project"), false))
        scope = 0;
    QString error;
    m_query = runFilterQuery(text, scope, selectedItem, &error);
    // A text the query engine refuses changes nothing but the message.
    m_filterErrorMessage = m_query ? QString() : error;
    reloadOrganizerList();
    organizerDataSourceChanged();
    refreshFilterButtons();
}

// Changes no controller state; the caller stores the result. An empty result means either that no
// query could be made, with the error left untouched, or that the text was refused, with the error
// filled in.
std::optional<OrganizerController::ActiveQuery> OrganizerController::runFilterQuery(
    const QString& text, quint64 scope, const tavlocore::TXAssetPointer& selectedItem, QString* error) const
{
    const std::shared_ptr<tavlocore::TXQuery> query = makeFilterQuery(scope, selectedItem);
    if (!query)
        return std::nullopt;
    tavlocore::TXError failure;
    if (!query->findOrganizerAssetsWithQuery(text, &failure)) {
        // The substitute text keeps the message from being empty, since refreshFilterButtons hides
        // the label for an empty one.
        if (error)
            *error = failure.localizedDescription.isEmpty() ? platform::localizedString("The filter cannot be read.")
                                                            : failure.localizedDescription;
        return std::nullopt;
    }
    return ActiveQuery{query, query->resultingItems()};
}

void OrganizerController::listenForTagNotifications(bool listen)
{
    platform::NotificationCenter* centre = m_boundProject ? m_boundProject->notificationCenter() : nullptr;
    if (!centre)
        return;
    const void* observer = &m_tagSets;
    // Removing first keeps a repeated call with true from registering twice. The block captures
    // this and the centre comes from m_boundProject, so call with false before that project
    // changes or the controller goes away.
    centre->removeObserver(observer, tavlocore::kTXAssetLibraryChangedTags, nullptr);
    if (listen)
        centre->addObserver(observer, tavlocore::kTXAssetLibraryChangedTags, nullptr,
                            [this](const platform::Notification&) { refreshTags(); });
}

void OrganizerController::invalidateTags()
{
    m_tagSets.clear();
    m_typingMenu.reset();
    // The tags menu is built again from the new sets when next shown.
    discardTagsMenu();
}

// Drops the typing menu alone; the tag sets stay, unlike in invalidateTags.
void OrganizerController::invalidateTypingMenu()
{
    m_typingMenu.reset();
}

} // namespace organizer
