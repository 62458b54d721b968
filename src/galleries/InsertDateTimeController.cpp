/*
 * Offers one moment in eight renderings as a one-column table and sends the picked text to the
 * canvas. setupUI() disables the host's choose button, builds the view and fills
 * m_dateTimeChoices, which the table callbacks then read by row index. A selection change updates
 * the button, and choose() sends the row's text and closes the host. The host is asked for afresh
 * at each step and may be null.
 */
#include "galleries/InsertDateTimeController.h"

#include "galleries/PreferredLanguageDateFormatter.h"

#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "controls/lists/TableView.h"
#include "platform/ActionDispatch.h"
#include "platform/StringSender.h"
#include "project/ProjectController.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>
#include <QVBoxLayout>

namespace galleries {

namespace {

// Column, cell factory and cell share this identifier; the table finds the factory through the
// column's identifier, so the three must agree.
const QString kMainCell = QStringLiteral("MainCell");

// A row's text; clicks go to the table, which selects the row.
controls::TableCellView* makeMainCell()
{
    controls::TableCellView* cell = controls::TableCellView::makeTextCell(kMainCell);
    cell->textField()->setReadOnly(true);
    cell->textField()->setFocusPolicy(Qt::NoFocus);
    return cell;
}

} // namespace

InsertDateTimeController::InsertDateTimeController(project::EmbeddedGalleryControllerDelegate* delegate,
                                                   QObject* parent)
    : EmbeddedGalleryController(delegate, parent)
{
}

InsertDateTimeController::~InsertDateTimeController()
{
    // The host may keep the view a little longer than the page.
    if (controls::TableView* table = m_dateTimeTableView) {
        // The table refers to this object as delegate and data source, so both links are cut
        // before the object goes.
        table->setDelegate(nullptr);
        table->setDataSource(nullptr);
    }
    // A view that was never given a parent has no other owner and is deleted here; one with a
    // parent is left to it. The QPointer reads null if the view has already gone.
    if (m_view && !m_view->parent())
        delete m_view;
}

QStringList InsertDateTimeController::dateTimeChoicesForMoment(const QDateTime& moment)
{
    using Style = PreferredLanguageDateFormatter::Style;
    // The order here is the row order: four dates, two times, then two of both. NoStyle leaves
    // that half out.
    static const std::pair<Style, Style> styles[] = {
        {Style::FullStyle, Style::NoStyle},     {Style::LongStyle, Style::NoStyle},
        {Style::MediumStyle, Style::NoStyle},   {Style::ShortStyle, Style::NoStyle},
        {Style::NoStyle, Style::ShortStyle},    {Style::NoStyle, Style::MediumStyle},
        {Style::FullStyle, Style::ShortStyle},  {Style::FullStyle, Style::MediumStyle},
    };
    // One formatter serves all the rows, so both styles are set on each pass; otherwise a style
    // from the row before would linger.
    const auto formatter = PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
    QStringList choices;
    for (const auto& [date, time] : styles) {
        formatter->setDateStyle(date);
        formatter->setTimeStyle(time);
        choices.append(formatter->stringFromDate(moment));
    }
    return choices;
}

QWidget* InsertDateTimeController::view()
{
    // Later calls return the same widget. If it has been destroyed, the pointer is null and a new
    // one is built over the choices still held.
    if (m_view)
        return m_view;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("InsertDateTimeController"));
    view->setMinimumSize(360, 240);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* table = new controls::TableView(view);
    table->setObjectName(QStringLiteral("dateTimeTableView"));
    table->addTableColumn(new controls::TableColumn(kMainCell));
    table->registerViewFactoryForIdentifier([] { return makeMainCell(); }, kMainCell);
    table->setTarget(this);
    table->setDoubleAction(QStringLiteral("choose:"));
    layout->addWidget(table);
    m_dateTimeTableView = table;
    m_view = view;
    // Comes after m_dateTimeTableView is set, because the callbacks answer only for the table
    // stored there.
    table->setDelegate(this);
    table->setDataSource(this);
    return view;
}

void InsertDateTimeController::setDateTimeChoices(const QStringList& choices)
{
    m_dateTimeChoices = choices;
    // Choices may be set before the view exists; they are kept and the table reads them once
    // built.
    if (m_dateTimeTableView)
        m_dateTimeTableView->reloadData();
}

void InsertDateTimeController::setupUI()
{
    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    // No row is chosen yet, so the button waits for tableViewSelectionDidChange().
    if (QAbstractButton* button = host ? host->chooseButton() : nullptr)
        button->setEnabled(false);
    // Builds the table first so that the reload in setDateTimeChoices() reaches it.
    view();
    // The rows keep the moment the page opened.
    setDateTimeChoices(dateTimeChoicesForMoment(QDateTime::currentDateTime()));
}

void InsertDateTimeController::willShow()
{
    if (m_dateTimeTableView)
        m_dateTimeTableView->reloadData();
}

// Sends nothing unless exactly one row is selected, its index fits the choices and the host's
// project has an active canvas. The host is closed in either case.
void InsertDateTimeController::choose(QObject*)
{
    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    controls::TableView* table = m_dateTimeTableView;
    if (table && table->numberOfSelectedRows() == 1) {
        const int row = table->selectedRow();
        project::ProjectController* projectController = host ? host->projectController() : nullptr;
        QWidget* canvas = projectController ? projectController->activeIdeaSpaceView() : nullptr;
        if (row >= 0 && row < m_dateTimeChoices.size() && canvas) {
            // Typed as it stands: a string is no style to remember.
            platform::StringSender choice(m_dateTimeChoices.at(row));
            // The sender object lives on the stack, so a receiver must take the string during the
            // call and not keep the pointer.
            platform::sendAction(QStringLiteral("insertDateTime:"), canvas, &choice);
        }
    }
    if (host)
        host->closeWindow();
}

int InsertDateTimeController::numberOfRowsInTableView(controls::TableView* tableView)
{
    return tableView == m_dateTimeTableView ? int(m_dateTimeChoices.size()) : 0;
}

QWidget* InsertDateTimeController::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                  controls::TableColumn* column, int row)
{
    if (tableView != m_dateTimeTableView || !column || column->identifier() != kMainCell || row < 0
        || row >= m_dateTimeChoices.size())
        return nullptr;
    auto* cell = qobject_cast<controls::TableCellView*>(tableView->makeViewWithIdentifier(column->identifier()));
    if (cell && cell->textField()) {
        cell->textField()->setText(m_dateTimeChoices.at(row));
        // Setting the text leaves the cursor at its end, which could scroll a long date out of
        // view; moving it to 0 shows the beginning.
        cell->textField()->setCursorPosition(0);
    }
    return cell;
}

void InsertDateTimeController::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (tableView != m_dateTimeTableView)
        return;
    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    // The same condition that choose() tests, so clearing the selection disables the button again.
    if (QAbstractButton* button = host ? host->chooseButton() : nullptr)
        button->setEnabled(tableView->numberOfSelectedRows() == 1);
}

} // namespace galleries
