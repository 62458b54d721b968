// Smart filters: the three lists, the table with its counts, deleting and
// the sheet that saves or edits a filter.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"
#include "organizer/OrganizerLabels.h"

#include "controls/ImageView.h"
#include "controls/lists/TableCellView.h"
#include "controls/text/HVTextField.h"
#include "controls/text/TextObjects.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUuid>

#include <cmath>

namespace organizer {

namespace {

// The cell is registered and requested under this one identifier, and the count field is found
// again by its object name.
const QString kItemCell = QStringLiteral("ItemCell");
const QString kCountField = QStringLiteral("SmartFilterCount");
const QString kItemsTextElement = QStringLiteral("text.Organizer.Items");
constexpr int kRefreshDelayMilliseconds = 1000;

// The cell of a smart filter row: symbol, title, count.
controls::TableCellView* makeSmartFilterCell()
{
    // smartFilterRowView fills the cell later. Both text fields let mouse events through, so a
    // click reaches the table beneath and can select or double-click the row.
    auto* cell = new controls::TableCellView;
    cell->setIdentifier(kItemCell);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(4);
    auto* image = new controls::ImageView(cell);
    image->setFixedSize(16, 16);
    cell->setImageView(image);
    auto* title = new controls::HVTextField(cell);
    title->setReadOnly(true);
    title->setFrame(false);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    cell->setTextField(title);
    auto* count = new QLineEdit(cell);
    count->setObjectName(kCountField);
    count->setReadOnly(true);
    count->setFrame(false);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setFixedWidth(48);
    count->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(image);
    // The title takes the spare width; the symbol stays at 16 and the count at 48.
    layout->addWidget(title, 1);
    layout->addWidget(count);
    return cell;
}

// A pin or a gear, drawn in the text colour unless tinted.
QImage smartFilterSymbol(bool pin, int side, const std::optional<QColor>& tint)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The bitmap is sized in device pixels but painted in logical units: side 16 at ratio 2 gives
    // 32 by 32 pixels, while the drawing below still works from 0 to 16.
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = tint.value_or(QApplication::palette().color(QPalette::Text));
    const qreal s = side;
    // All measures are fractions of the side. At 16 the pin's needle runs from 8.8 to 15.2 down
    // the middle, and its head is a circle of radius 4.16 around height 5.12.
    if (pin) {
        painter.setPen(QPen(color, s / 10.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.5, s * 0.55), QPointF(s * 0.5, s * 0.95));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(s * 0.5, s * 0.32), s * 0.26, s * 0.26);
    } else {
        QPainterPath gear;
        const QPointF centre(s / 2, s / 2);
        const int teeth = 8;
        // Sixteen points, 22.5 degrees apart, alternate between an outer and an inner radius. At
        // side 16 these are 7.36 and 5.44, which gives eight pointed teeth.
        for (int i = 0; i < teeth * 2; ++i) {
            const qreal angle = M_PI * i / teeth;
            const qreal radius = (i % 2 == 0) ? s * 0.46 : s * 0.34;
            const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
            if (i == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(centre, s * 0.14, s * 0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(gear.subtracted(hole));
    }
    return image;
}

QString newSmartFilterUUID()
{
    // The result is 36 characters, upper case and without braces. An empty uuid marks a filter
    // that was never saved, so editSmartFilter calls this just before storing a new one.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Compares the pointers, not the uuids, so an edited copy of a built-in filter is a different
// record from its source. A null filter is in no list.
bool containsRecord(const tavlocore::TXSmartFilterList& list, const tavlocore::TXSmartFilterPointer& filter)
{
    return filter && list.contains(filter);
}

} // namespace

// The table, the search field and the two buttons must exist before this runs; the help button may
// be missing.
void OrganizerController::setUpSmartFilterControls()
{
    m_smartFilterRefreshTimer = new QTimer(this);
    m_smartFilterRefreshTimer->setObjectName(QStringLiteral("SmartFilterRefreshTimer"));
    // Single shot, so a burst of changes ends in one refresh: requests at 0, 0.6 and 1.1 seconds
    // lead to one run at 2.1.
    m_smartFilterRefreshTimer->setSingleShot(true);
    m_smartFilterRefreshTimer->setInterval(kRefreshDelayMilliseconds);
    connect(m_smartFilterRefreshTimer, &QTimer::timeout, this, [this] { refreshSmartFilterQueries(); });

    m_smartFiltersTableView->registerViewFactoryForIdentifier([] { return makeSmartFilterCell(); }, kItemCell);
    m_smartFiltersTableView->setDoubleAction(QStringLiteral("smartFilterHandleDoubleClick:"));
    m_smartFiltersTableView->setTarget(this);
    m_smartFiltersTableView->setRowHeight(22);

    m_typingMenuButton->setObjectName(QStringLiteral("TypingMenuButton"));
    m_saveSearchButton->setObjectName(QStringLiteral("SaveSearchButton"));
    connect(m_typingMenuButton, &QToolButton::clicked, this, [this] { showTypingPopupMenu(m_typingMenuButton); });
    connect(m_saveSearchButton, &QToolButton::clicked, this, [this] { saveSmartFilter(m_saveSearchButton); });
    if (m_filterHelpButton) {
        m_filterHelpButton->setObjectName(QStringLiteral("FilterHelpButton"));
        connect(m_filterHelpButton, &QToolButton::clicked, this, [this] { help(m_filterHelpButton); });
    }
    // Only what the user types; the text a chosen filter puts there keeps the row.
    connect(m_searchTextField, &QLineEdit::textEdited, this, [this] { deselectSmartFiltersWhileTyping(); });

    platform::NotificationCenter::defaultCenter().addObserver(
        this, tavlocore::kTXAssetTagSetManagerModified, nullptr,
        [this](const platform::Notification&) { invalidateTypingMenu(); });
}

// Typed text no longer belongs to the chosen filter, so its row is deselected. The flag makes
// smartFiltersSelectionDidChange ignore the change.
void OrganizerController::deselectSmartFiltersWhileTyping()
{
    if (m_smartFiltersTableView && m_smartFiltersTableView->selectedRow() >= 0) {
        const QScopedValueRollback<bool> opening(m_openingSmartFilter, true);
        m_smartFiltersTableView->deselectAll(nullptr);
    }
}

// Sources

QString OrganizerController::personalSmartFiltersPath()
{
    const QString folder = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    // An empty folder gives an empty path instead of a file name relative to the working
    // directory.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(tavlocore::kTXSmartFiltersFileName);
}

QString OrganizerController::bundledSmartFiltersPath()
{
    const QString folder = tavlocore::TXRepositoryManager::repositoryManager().bundledPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(tavlocore::kTXSmartFiltersFileName);
}

// Looks the record itself up in the three source lists, since the combined list the table shows
// does not keep where a filter came from. Null or unlisted filters have no source.
std::optional<OrganizerController::SmartFilterSource> OrganizerController::sourceOfSmartFilter(
    const tavlocore::TXSmartFilterPointer& filter) const
{
    if (containsRecord(m_personalSmartFilters, filter))
        return SmartFilterSource::Personal;
    if (containsRecord(m_projectSmartFilters, filter))
        return SmartFilterSource::Project;
    if (containsRecord(m_bundledSmartFilters, filter))
        return SmartFilterSource::Bundled;
    return std::nullopt;
}

bool OrganizerController::isPinnedSmartFilter(const tavlocore::TXSmartFilterPointer& filter)
{
    return filter && filter->uuid == kPinnedSmartFilterUUID;
}

tavlocore::TXSmartFilterPointer OrganizerController::smartFilterAtRow(int row) const
{
    // The combined list may not be set yet, and a table without a selection reports -1; both give
    // null, which callers take as no filter.
    if (!m_smartFilters || row < 0 || row >= m_smartFilters->size())
        return nullptr;
    return m_smartFilters->at(row);
}

tavlocore::TXSmartFilterPointer OrganizerController::selectedSmartFilter() const
{
    return m_smartFiltersTableView ? smartFilterAtRow(m_smartFiltersTableView->selectedRow()) : nullptr;
}

// Rebuilds the three source lists from the files and the project, then the combined list and the
// table. Changes in memory that were not saved are lost.
void OrganizerController::loadSmartFilters()
{
    m_smartFilters = tavlocore::TXSmartFilterList();
    // Cleared first, so the list stays empty when the setting turns the bundled filters off.
    m_bundledSmartFilters.clear();
    if (defaults().boolForKeyWithDefault(QStringLiteral("Organizer Include Bundled Smart Filters"), true))
        m_bundledSmartFilters = tavlocore::smartfilters::readFile(bundledSmartFiltersPath(), false).filters;
    // A damaged personal file goes aside, so that the next save does not
    // replace what it held.
    m_personalSmartFilters = tavlocore::smartfilters::readFile(personalSmartFiltersPath(), true).filters;
    m_projectSmartFilters.clear();
    if (const auto current = project()) {
        if (const auto part = tavlocore::TXProjectSmartFilters::ofProject(*current))
            m_projectSmartFilters = part->filters();
    }
    // Counts and scope items belong to the old lists and project. They go before the reload,
    // because drawing the rows asks for counts and would find the stale ones.
    m_queryForSmartFilterUUID.clear();
    m_smartFilterScopeItems.clear();
    // Kept across refreshes (an entry checks its item's text), not across projects.
    m_smartFilterTexts.reset();
    recombineSmartFilters();
    m_smartFiltersTableView->reloadData();
}

// Needed after any change to a source list, as rows index the combined list. It does not reload
// the table; callers do that next.
void OrganizerController::recombineSmartFilters()
{
    // Without the intermix setting this order stands: project, personal, bundled. With it, titles
    // from the three sources are sorted together.
    tavlocore::TXSmartFilterList combined = m_projectSmartFilters + m_personalSmartFilters + m_bundledSmartFilters;
    if (defaults().boolForKeyWithDefault(QStringLiteral("Organizer Intermix Smart Filters"), false))
        tavlocore::smartfilters::sortByTitle(combined);
    for (qsizetype index = 0; index < combined.size(); ++index) {
        // Runs after the sort, so the pinned filter leads either way: A, B, pin becomes pin, A, B.
        // If an edited copy shares the pinned uuid, just the first match moves up.
        if (isPinnedSmartFilter(combined.at(index))) {
            combined.move(index, 0);
            break;
        }
    }
    m_smartFilters = combined;
}

void OrganizerController::savePersonalSmartFilters()
{
    // Sorts the source list itself, not the combined one, so row numbers stay as they were until
    // recombineSmartFilters.
    tavlocore::smartfilters::sortByTitle(m_personalSmartFilters);
    QString error;
    // A failed write is logged and nothing is rolled back: the change stays in memory and the next
    // successful save includes it.
    if (!tavlocore::smartfilters::writeFile(personalSmartFiltersPath(), m_personalSmartFilters, &error))
        platform::logLine(QStringLiteral("Smart Filters"), QStringLiteral("Cannot write the personal filters: %1").arg(error));
}

void OrganizerController::saveProjectSmartFilters()
{
    tavlocore::smartfilters::sortByTitle(m_projectSmartFilters);
    const auto current = project();
    // Without a project, or without its filter part, the list is sorted but stored nowhere.
    if (const auto part = current ? tavlocore::TXProjectSmartFilters::ofProject(*current) : nullptr)
        part->setFilters(m_projectSmartFilters);
}

// Counts

QString OrganizerController::smartFilterCountKey(const tavlocore::TXSmartFilterPointer& filter) const
{
    // An edited copy of a built-in filter keeps its uuid, so the source is
    // part of the key.
    const std::optional<SmartFilterSource> source = sourceOfSmartFilter(filter);
    // A null filter has no source, so the first test also guards the access to its uuid. An empty
    // key tells smartFilterCountQuery not to cache.
    if (!source || filter->uuid.isEmpty())
        return QString();
    return QString::number(int(*source)) + QLatin1Char('/') + filter->uuid;
}

// Null without a project. The selected item is passed in, so the caller can use the same one for
// its cache key.
std::shared_ptr<tavlocore::TXQuery> OrganizerController::makeFilterQuery(
    quint64 scope, const tavlocore::TXAssetPointer& selectedItem) const
{
    const auto current = project();
    if (!current)
        return nullptr;
    const std::shared_ptr<tavlocore::TXQuery> query = tavlocore::TXQuery::queryProject(current);
    query->setDefaultScope(quint32(scope));
    query->setCurrentOrganizerAsset(selectedItem);
    query->setCurrentSectionAsset(currentlySelectedSectionAsset());
    // Lets the query match labels by their text, not just by index.
    query->setLabelLookup([](int index) { return organizerLabelTextForIndex(index); });
    return query;
}

// Returns the query with its matching items, from the cache when possible. A miss parses the
// filter, gathers the scope's items or reuses them, filters them and stores the result under the
// filter's key.
OrganizerController::ActiveQuery OrganizerController::smartFilterCountQuery(
    const tavlocore::TXSmartFilterPointer& filter)
{
    if (!filter)
        return {};
    const QString key = smartFilterCountKey(filter);
    if (!key.isEmpty()) {
        // Entries are not checked for age; they last until refreshSmartFilterQueries or
        // loadSmartFilters clears them, or an edit removes them.
        const auto cached = m_queryForSmartFilterUUID.constFind(key);
        if (cached != m_queryForSmartFilterUUID.constEnd())
            return *cached;
    }
    quint64 scope = defaults().unsignedForKeyWithDefault(QStringLiteral("Filter Scope"), 1);
    // The pinned filter can use scope 0 whatever the user's Filter Scope is, if its own setting is
    // on.
    if (isPinnedSmartFilter(filter)
        && defaults().boolForKeyWithDefault(QStringLiteral("Smart Filter Pinned Scope Project"), false))
        scope = 0;
    const tavlocore::TXAssetPointer selectedItem = currentlySelectedOrganizerAsset();
    ActiveQuery count{makeFilterQuery(scope, selectedItem), {}};
    // Without a project nothing is cached, so a later call tries again instead of finding an empty
    // count.
    if (!count.query)
        return count;
    // What findOrganizerAssetsWithQuery does, with the items of a scope
    // gathered once for all filters: most share one.
    tavlocore::TXError failure;
    if (!m_smartFilterTexts)
        m_smartFilterTexts = std::make_shared<tavlocore::TXQueryTextCache>();
    // One text cache serves all the filters, so text prepared for one item can be used again by
    // the next filter. It has to be attached before the query runs.
    count.query->setTextCache(m_smartFilterTexts);
    if (count.query->setQueryStringError(filter->query, &failure)) {
        // The key is built after parsing, as the effective scope is asked of the query and not
        // taken from the setting. Scope 1 with section S and item T gives "1/S/T"; a missing asset
        // leaves its part empty, as in "1//".
        const QString scopeKey = QString::number(int(count.query->effectiveScope())) + QLatin1Char('/')
            + (m_currentSectionAsset ? m_currentSectionAsset->uuid() : QString()) + QLatin1Char('/')
            + (selectedItem ? selectedItem->uuid() : QString());
        auto inScope = m_smartFilterScopeItems.constFind(scopeKey);
        if (inScope == m_smartFilterScopeItems.constEnd())
            inScope = m_smartFilterScopeItems.insert(scopeKey, count.query->organizerAssetsInScope());
        // A failure while filtering may leave part of a result, so the items are dropped and the
        // count becomes 0.
        count.resultingItems = count.query->filterOrganizerAssetsError(*inScope, &failure);
        if (failure)
            count.resultingItems.clear();
    }
    // A query the engine refuses counts nothing, and is not asked again.
    if (!key.isEmpty())
        m_queryForSmartFilterUUID.insert(key, count);
    return count;
}

std::shared_ptr<tavlocore::TXQuery> OrganizerController::queryForSmartFilter(
    const tavlocore::TXSmartFilterPointer& filter)
{
    return smartFilterCountQuery(filter).query;
}

int OrganizerController::smartFilterCountAtRow(int row)
{
    // A row without a filter yields an empty result, hence 0.
    return int(smartFilterCountQuery(smartFilterAtRow(row)).resultingItems.size());
}

// Recounts after the project's content changed. It clears the counts and scope items, redraws the
// rows, then selects the same row again and repeats its search so the results match.
void OrganizerController::refreshSmartFilterQueries()
{
    // A direct call makes a waiting timed refresh needless.
    m_smartFilterRefreshTimer->stop();
    const int row = m_smartFiltersTableView->selectedRow();
    m_queryForSmartFilterUUID.clear();
    m_smartFilterScopeItems.clear();
    {
        // Reloading and reselecting both can report a selection change. The flag holds those back,
        // so the filter is opened once, below, and not several times.
        const QScopedValueRollback<bool> opening(m_openingSmartFilter, true);
        m_smartFiltersTableView->reloadData();
        if (row >= 0 && smartFilterAtRow(row))
            m_smartFiltersTableView->selectRowIndexesByExtendingSelection({row}, false);
    }
    if (row >= 0 && smartFilterAtRow(row)) {
        m_smartFiltersTableView->scrollRowToVisible(row);
        openSelectedSmartFilter();
    }
}

void OrganizerController::requestSmartFilterRefresh()
{
    // Without a project window there is nothing to count, and the timer does not exist before
    // setUpSmartFilterControls.
    if (!m_projectController || !m_smartFilterRefreshTimer)
        return;
    // Each request replaces the pending one.
    m_smartFilterRefreshTimer->start();
}

// The table

int OrganizerController::numberOfSmartFilterRowsInTableView(controls::TableView* tableView) const
{
    // The controller may serve other tables as well; for those, and before the lists are loaded,
    // there are no rows.
    return tableView == m_smartFiltersTableView && m_smartFilters ? int(m_smartFilters->size()) : 0;
}

QWidget* OrganizerController::smartFilterRowView(controls::TableView* tableView, int row)
{
    const tavlocore::TXSmartFilterPointer filter = smartFilterAtRow(row);
    if (tableView != m_smartFiltersTableView || !filter)
        return nullptr;
    // The table may hand back a used cell, so the title, count, symbol and properties must be set
    // again for the new row.
    auto* cell = qobject_cast<controls::TableCellView*>(tableView->makeViewWithIdentifier(kItemCell));
    if (!cell)
        cell = makeSmartFilterCell();
    QLineEdit* title = cell->textField();
    auto* count = cell->findChild<QLineEdit*>(kCountField);
    applyTextColor(title, kItemsTextElement);
    applyTextColor(count, kItemsTextElement, true);
    title->setFont(m_smartFiltersFont);
    title->setText(filter->title);
    // setText leaves the cursor at the end, which would scroll a long title out of view at its
    // start.
    title->setCursorPosition(0);
    if (count)
        count->setText(QString::number(smartFilterCountAtRow(row)));
    if (controls::ImageView* image = cell->imageView()) {
        const bool pinned = isPinnedSmartFilter(filter);
        // Blue marks personal filters and orange project filters. Bundled and pinned ones stay
        // untinted and take the text colour, as do all when the setting is off.
        std::optional<QColor> tint;
        const std::optional<SmartFilterSource> source = sourceOfSmartFilter(filter);
        if (!pinned && source && *source != SmartFilterSource::Bundled
            && defaults().boolForKeyWithDefault(QStringLiteral("Smart Filter Tint Icons"), true))
            tint = *source == SmartFilterSource::Personal ? QColor(0x0a, 0x84, 0xff) : QColor(0xff, 0x9f, 0x0a);
        image->setImage(smartFilterSymbol(pinned, image->height(), tint));
        image->setProperty("smartFilterSymbol", pinned ? QStringLiteral("pin") : QStringLiteral("gearshape"));
        // An invalid QVariant removes the dynamic property, so a reused cell does not keep the
        // tint of its former row.
        image->setProperty("smartFilterTint", tint ? QVariant(*tint) : QVariant());
    }
    return cell;
}

// Ignores changes made by the controller's own code, which sets the flag and opens the filter
// itself where needed.
void OrganizerController::smartFiltersSelectionDidChange(controls::TableView* tableView)
{
    if (tableView == m_smartFiltersTableView && !m_openingSmartFilter)
        openSelectedSmartFilter();
}

void OrganizerController::openSelectedSmartFilter()
{
    const tavlocore::TXSmartFilterPointer filter = selectedSmartFilter();
    if (!filter || !m_searchTextField)
        return;
    {
        // Keeps the field from announcing the new text, so the search runs once, through the
        // direct call below.
        const QSignalBlocker blocker(m_searchTextField);
        m_searchTextField->setText(filter->query);
    }
    performSearchNow();
}

void OrganizerController::selectAndOpenSmartFilter(const tavlocore::TXSmartFilterPointer& filter)
{
    // Found by record, not by title or uuid, so call recombineSmartFilters first; a record missing
    // from the combined list is ignored.
    const int row = m_smartFilters ? int(m_smartFilters->indexOf(filter)) : -1;
    if (row < 0)
        return;
    {
        const QScopedValueRollback<bool> opening(m_openingSmartFilter, true);
        // With the flag set, the selection does not open the filter by itself. The call at the end
        // does, even if the row was already selected and no change is reported.
        m_smartFiltersTableView->selectRowIndexesByExtendingSelection({row}, false);
    }
    m_smartFiltersTableView->scrollRowToVisible(row);
    openSelectedSmartFilter();
}

// Deleting

bool OrganizerController::confirmSmartFilterDeletion(const tavlocore::TXSmartFilterPointer& filter,
                                                     SmartFilterSource source)
{
    const QString message = source == SmartFilterSource::Personal
        ? platform::localizedString("Are you sure you wish to delete the selected global Smart Filter '%1'? It will "
                                    "no longer be available in this project or any other projects.")
        : platform::localizedString("Are you sure you wish to delete the selected project Smart Filter '%1'?");
    // Cancel is the first button and Delete the second, which is why the result below is compared
    // with the first button. Escape cancels, and deleting takes Ctrl+D or a click.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Smart Filter"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(), message.arg(filter->title));
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_D));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    return alert.runModal() != platform::AlertFirstButtonReturn;
}

// Decides and asks, but changes nothing; removeSmartFilterRows does the work after a true answer.
// Several rows at once are refused.
bool OrganizerController::smartFiltersShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (tableView != m_smartFiltersTableView || rows.size() != 1)
        return false;
    const tavlocore::TXSmartFilterPointer filter = smartFilterAtRow(rows.first());
    const std::optional<SmartFilterSource> source = sourceOfSmartFilter(filter);
    if (!source)
        return false;
    if (*source == SmartFilterSource::Bundled) {
        hvcore::HVRunInformationalAlert(platform::localizedString("Delete Bundled Smart Filter"),
                                        platform::localizedString("You cannot delete a bundled Smart Filter."));
        return false;
    }
    // Tested before the question, so the user is not asked to confirm something that cannot be
    // stored.
    if (*source == SmartFilterSource::Project && isProjectReadOnly())
        return false;
    return confirmSmartFilterDeletion(filter, *source);
}

void OrganizerController::removeSmartFilterRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (tableView != m_smartFiltersTableView)
        return;
    // Rows count in the combined list, while removal works on the source lists, so the rows are
    // first turned into records.
    tavlocore::TXSmartFilterList doomed;
    for (int row : rows) {
        if (const tavlocore::TXSmartFilterPointer filter = smartFilterAtRow(row))
            doomed.append(filter);
    }
    for (const tavlocore::TXSmartFilterPointer& filter : doomed) {
        // The source list that held the record is the one saved. A bundled filter matches neither
        // and stays.
        if (m_personalSmartFilters.removeAll(filter) > 0)
            savePersonalSmartFilters();
        else if (m_projectSmartFilters.removeAll(filter) > 0)
            saveProjectSmartFilters();
    }
    recombineSmartFilters();
    m_smartFiltersTableView->reloadData();
    // The search field may still hold the deleted filter's query, so the search is cleared along
    // with it.
    clearFilter();
}

void OrganizerController::deleteSelectedSmartFilter(QObject*)
{
    const QList<int> rows = m_smartFiltersTableView->selectedRows();
    // Repeats the table's own sequence of permission, question and removal for the delete command.
    if (smartFiltersShouldDeleteRows(m_smartFiltersTableView, rows))
        removeSmartFilterRows(m_smartFiltersTableView, rows);
}

// Saving and editing

void OrganizerController::saveSmartFilter(QObject*)
{
    if (!project() || !m_searchTextField)
        return;
    const QString text = m_searchTextField->text().trimmed();
    if (text.isEmpty())
        return;
    // The record has neither uuid nor title. The empty uuid makes editSmartFilter treat it as new,
    // and it joins a list only once the user saves.
    auto filter = std::make_shared<tavlocore::TXSmartFilter>();
    filter->query = text;
    editSmartFilter(filter);
}

void OrganizerController::smartFilterHandleDoubleClick(QObject*)
{
    if (const tavlocore::TXSmartFilterPointer filter = selectedSmartFilter())
        editSmartFilter(filter);
}

// Serves both new and stored filters, told apart by the uuid. After Save it settles which record
// to write, moves it to the chosen list, stores the lists affected, then rebuilds the table and
// opens the filter. Cancelling leaves the lists alone.
void OrganizerController::editSmartFilter(const tavlocore::TXSmartFilterPointer& filter)
{
    if (!filter || !project())
        return;
    platform::Alert alert;
    alert.setMessageText(platform::localizedString(filter->uuid.isEmpty() ? "Save Smart Filter" : "Edit Smart Filter"));
    alert.setInformativeText(platform::localizedString(
        "Organizer Smart Filters can be used to track idea spaces and other Organizer items based on dynamic queries."));
    const int save = alert.addButtonWithTitle(platform::localizedString("Save"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(save, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("SmartFilterSheet"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    // Builds one labelled row and forwards typing in it as a text change notification that carries
    // the field. The starting text is set before the connection exists, so it sends none.
    auto addField = [&](int row, const char* label, const QString& name, const QString& text) {
        auto* caption = new QLabel(platform::localizedString(label), box);
        caption->setFixedSize(50, 24);
        auto* field = new QLineEdit(text, box);
        field->setObjectName(name);
        field->setFixedSize(400, 24);
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            controlTextDidChange(platform::Notification{QString::fromLatin1(controls::kControlTextDidChangeNotification),
                                                        static_cast<QObject*>(field), {}});
        });
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        return field;
    };
    // A new filter has no title yet, so its query is offered as one.
    QLineEdit* title = addField(0, "Title:", QStringLiteral("Required"),
                                filter->title.isEmpty() ? filter->query : filter->title);
    QLineEdit* query = addField(1, "Query:", QStringLiteral("QueryRequired"), filter->query);
    // One parent makes the two one radio group.
    auto* everywhere = new QRadioButton(platform::localizedString("For use in this project and other projects"), box);
    everywhere->setObjectName(QStringLiteral("PersonalSmartFilterChoice"));
    auto* here = new QRadioButton(platform::localizedString("For use only in this project"), box);
    here->setObjectName(QStringLiteral("ProjectSmartFilterChoice"));
    grid->addWidget(everywhere, 2, 0, 1, 2);
    grid->addWidget(here, 3, 0, 1, 2);
    (containsRecord(m_personalSmartFilters, filter) ? everywhere : here)->setChecked(true);
    // A read-only project cannot keep a filter of its own.
    if (isProjectReadOnly()) {
        // Overrides the choice just made, even for a filter that lives in the project, and leaves
        // the personal list as the sole target.
        everywhere->setChecked(true);
        here->setEnabled(false);
    }
    QWidget::setTabOrder(title, query);
    alert.setAccessoryView(box);
    // No notification has been sent yet, so the starting state of Save is set by hand: both fields
    // need text.
    alert.setFirstButtonEnabled(hvcore::containsText(title->text()) && hvcore::containsText(query->text()));
    title->setFocus();
    if (alert.runModal() != save)
        return;

    const QString titleText = title->text();
    const QString queryText = query->text();
    const bool toPersonal = everywhere->isChecked();
    tavlocore::TXSmartFilterPointer record = filter;
    // A stored filter skips the title search below, so renaming it to a title already in use does
    // not ask.
    bool existing = !record->uuid.isEmpty();
    if (!existing) {
        tavlocore::TXSmartFilterPointer found;
        // Project filters are searched before personal ones and the first match wins. Bundled
        // titles are not compared, so a new filter may share a name with one.
        for (const tavlocore::TXSmartFilterList* list : {&m_projectSmartFilters, &m_personalSmartFilters}) {
            for (const tavlocore::TXSmartFilterPointer& candidate : *list) {
                // Case does not count: "Today" finds "today".
                if (!found && QString::compare(candidate->title, titleText, Qt::CaseInsensitive) == 0)
                    found = candidate;
            }
        }
        if (found) {
            const int answer = hvcore::HVRunWarningAlert(
                platform::localizedString("Replace Existing Filter"),
                platform::localizedString("Replace the existing smart filter with the name \"%1\"?").arg(titleText),
                platform::localizedString("Replace"), platform::localizedString("Cancel"));
            if (answer != platform::AlertFirstButtonReturn)
                return;
            // The found record is overwritten in place of the new one and keeps its uuid. The
            // record made for the dialog is dropped.
            record = found;
            existing = true;
        } else {
            record->uuid = newSmartFilterUUID();
        }
    }
    // A built-in record stays as shipped; its edit is a copy with its uuid.
    if (containsRecord(m_bundledSmartFilters, record))
        record = std::make_shared<tavlocore::TXSmartFilter>(*record);
    // Stored records are shared with the combined list, so the edit shows there at once. Nothing
    // above this point has touched one, which is why every cancel can simply return.
    record->query = queryText;
    record->title = titleText;
    bool fromPersonal = false;
    bool fromProject = false;
    if (existing) {
        // Taken out of both lists before being added to one, so that saving without moving does
        // not list it twice. A copy of a built-in filter is in neither, and both flags stay false.
        fromPersonal = m_personalSmartFilters.removeAll(record) > 0;
        fromProject = m_projectSmartFilters.removeAll(record) > 0;
    }
    // The target list is always saved, the other one just when it lost the record. Moving a
    // personal filter to the project thus writes both: the personal file without it and the
    // project with it.
    if (toPersonal) {
        m_personalSmartFilters.append(record);
        savePersonalSmartFilters();
        if (fromProject)
            saveProjectSmartFilters();
    } else {
        m_projectSmartFilters.append(record);
        if (fromPersonal)
            savePersonalSmartFilters();
        saveProjectSmartFilters();
    }
    recombineSmartFilters();
    // The key holds the source, and the filter may have moved, so its count is removed under all
    // three. Other filters keep theirs. A new uuid has no entry yet.
    if (existing) {
        for (SmartFilterSource source : {SmartFilterSource::Bundled, SmartFilterSource::Personal, SmartFilterSource::Project})
            m_queryForSmartFilterUUID.remove(QString::number(int(source)) + QLatin1Char('/') + record->uuid);
    }
    m_smartFiltersTableView->reloadData();
    if (!existing)
        revealSmartFiltersIfHidden();
    // Comes after the reload, since the row is looked up in the rebuilt list. Opening puts the
    // saved query in the search field and runs it.
    selectAndOpenSmartFilter(record);
}

} // namespace organizer
