/*
 * Lists the document templates of one repository in a table and inserts the selected one into the
 * active canvas. setupUI builds the widgets through view, fills the pop-up and calls
 * takeRepositoryFrom, which stores the choice, replaces the path list and reloads the table. The
 * table reads that list back through the data source methods, so the list must change before a
 * reload, and a row number is an index into it. Closing the page drops the list, and the next
 * setupUI or choice in the pop-up makes a new one.
 */
#include "galleries/InstantDocumentController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/InstantDocumentTemplates.h"
#include "controls/ImageView.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableColumn.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "tavlocore/render/TXFileIcons.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace galleries {

namespace {

constexpr int kRowHeight = 24;
// In device-independent pixels; the image itself is requested at this side times the screen's
// pixel ratio.
constexpr int kIconSide = 16;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Builds a cell with an empty icon and name. tableViewViewForTableColumnRow fills both in,
// reaching them through the cell's imageView and textField.
controls::HVTableCellView* makeMainCell()
{
    auto* cell = new controls::HVTableCellView;
    cell->setIdentifier(InstantDocumentController::kMainCellIdentifier);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(6);
    auto* icon = new controls::ImageView(cell);
    icon->setObjectName(QStringLiteral("iconImageView"));
    // Mouse events pass through the icon, and likewise through the name below, to what lies
    // beneath, so a click on either is not swallowed by it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setFixedSize(kIconSide, kIconSide);
    layout->addWidget(icon);
    auto* name = new QLineEdit(cell);
    name->setObjectName(QStringLiteral("nameTextField"));
    name->setFrame(false);
    name->setReadOnly(true);
    // Keeps the keyboard focus out of the line edit, which would otherwise take the arrow keys
    // from the table.
    name->setFocusPolicy(Qt::NoFocus);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row's selection shows through.
    name->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    layout->addWidget(name, 1);
    cell->setImageView(icon);
    cell->setTextField(name);
    return cell;
}

} // namespace

InstantDocumentController::InstantDocumentController(project::EmbeddedGalleryControllerDelegate* delegate,
                                                     QObject* parent)
    : EmbeddedGalleryController(delegate, parent)
{
}

// The table goes while this object is whole: it asks it for its rows.
InstantDocumentController::~InstantDocumentController()
{
    if (m_instantDocumentTableView) {
        m_instantDocumentTableView->setDelegate(nullptr);
        m_instantDocumentTableView->setDataSource(nullptr);
    }
    // The table is a child of this view and goes with it. The pointer is null when the view was
    // never built or was already destroyed with its parent widget, and then the delete does
    // nothing.
    delete m_view;
}

// Builds the page on the first call and returns the same widget afterwards. Should the widget have
// been destroyed from outside, the guarded pointer is null again and the page is built anew.
QWidget* InstantDocumentController::view()
{
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("InstantDocumentController"));
    m_view->setMinimumSize(300, 280);
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* label = new QLabel(platform::localizedString("Repository:"), m_view);
    top->addWidget(label);
    m_repositoriesPopUp = new QComboBox(m_view);
    m_repositoriesPopUp->setObjectName(QStringLiteral("repositoriesPopUp"));
    label->setBuddy(m_repositoriesPopUp);
    top->addWidget(m_repositoriesPopUp, 1);
    layout->addLayout(top);
    // Only the user's choice lists again; filling the pop-up in code does not.
    connect(m_repositoriesPopUp, &QComboBox::activated, this, [this] { takeRepositoryFrom(m_repositoriesPopUp); });

    m_instantDocumentTableView = new controls::HVTableView(m_view);
    m_instantDocumentTableView->setObjectName(QStringLiteral("instantDocumentTableView"));
    m_instantDocumentTableView->setHeaderHidden(true);
    // Several rows may be selected, but choose acts on exactly one, and the button is enabled in
    // just that case.
    m_instantDocumentTableView->setAllowsMultipleSelection(true);
    m_instantDocumentTableView->setRowHeight(kRowHeight);
    m_instantDocumentTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new controls::TableColumn(kMainCellIdentifier);
    column->setEditable(false);
    column->setWidth(260);
    m_instantDocumentTableView->addTableColumn(column);
    m_instantDocumentTableView->registerViewFactoryForIdentifier([] { return makeMainCell(); }, kMainCellIdentifier);
    m_instantDocumentTableView->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    m_instantDocumentTableView->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
    m_instantDocumentTableView->setTarget(this);
    // A double-click reaches choose without passing the button, so choose tests the selection
    // itself.
    m_instantDocumentTableView->setDoubleAction(QStringLiteral("choose:"));
    layout->addWidget(m_instantDocumentTableView, 1);
    return m_view;
}

// May run again on a page already built: the pop-up is emptied and refilled, and the remembered
// repository is looked up afresh.
void InstantDocumentController::setupUI()
{
    // Called for its effect: the pop-up used below does not exist before it.
    view();
    if (QAbstractButton* button = embeddedGalleryDelegate()->chooseButton())
        button->setEnabled(false);
    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    const QStringList paths = repositories.allRepositoryPathsIncludingExternal(true);
    // Silences the pop-up while its entries and index change; the listing is started once, by the
    // direct call at the end.
    const QSignalBlocker quiet(m_repositoriesPopUp);
    m_repositoriesPopUp->clear();
    for (const QString& path : paths)
        m_repositoriesPopUp->addItem(repositories.titleForRepository(path), path);
    // A stored path that is no repository any more (or never was) shows the
    // built-in one.
    QString remembered = defaults().stringForKey(kLastInstantDocumentRepositoryKey);
    if (!hvcore::containsText(remembered) || !paths.contains(remembered))
        remembered = repositories.bundledPath();
    // The path is looked up in the item data, not the title, so repositories with equal titles
    // stay distinct.
    const int index = m_repositoriesPopUp->findData(remembered);
    // With two paths and the second one remembered, index is 1. If even the built-in path is not
    // listed, index is -1 and the first entry is taken; with no entries at all, the pop-up stays
    // at -1.
    m_repositoriesPopUp->setCurrentIndex(index >= 0 ? index : (paths.isEmpty() ? -1 : 0));
    // This also stores the repository just selected, so a fallback replaces the outdated path in
    // the defaults.
    takeRepositoryFrom(m_repositoriesPopUp);
}

void InstantDocumentController::willShow()
{
    if (!m_instantDocumentTableView)
        return;
    m_instantDocumentTableView->reloadData();
    // The arrows move through the templates.
    m_instantDocumentTableView->setFocus(Qt::OtherFocusReason);
}

void InstantDocumentController::willClose()
{
    // The list goes first: the row count is then 0, and the reload empties the table.
    m_instantDocumentFilePaths.reset();
    if (m_instantDocumentTableView)
        m_instantDocumentTableView->reloadData();
}

// Ignores its argument and reads the pop-up, so the direct call from setupUI and the user's choice
// do the same work.
void InstantDocumentController::takeRepositoryFrom(QObject*)
{
    const QString repository = m_repositoriesPopUp ? m_repositoriesPopUp->currentData().toString() : QString();
    // Without a current entry the path is empty; the stored choice is then left alone and the
    // table gets an empty list.
    if (!repository.isEmpty())
        defaults().setObjectForKey(repository, kLastInstantDocumentRepositoryKey);
    m_instantDocumentFilePaths =
        repository.isEmpty() ? QStringList()
                             : canvas::instantDocumentTemplatesInFolder(hvcore::stringByAppendingPathComponent(
                                   repository, canvas::IdeaSpaceView::kInstantDocumentTemplatesFolderName));
    if (m_instantDocumentTableView)
        m_instantDocumentTableView->reloadData();
    // The selection went with the old rows.
    if (QAbstractButton* button = embeddedGalleryDelegate()->chooseButton())
        button->setEnabled(false);
}

// Closes the window in every case. With no row, several rows or no canvas to take the document,
// nothing is inserted.
void InstantDocumentController::choose(QObject*)
{
    const QList<int> rows = m_instantDocumentTableView ? m_instantDocumentTableView->selectedRowIndexes() : QList<int>();
    if (rows.size() == 1 && m_instantDocumentFilePaths && rows.front() >= 0
        && rows.front() < m_instantDocumentFilePaths->size()) {
        // A copy, so the path outlives the list should that be dropped during the insertion.
        const QString path = m_instantDocumentFilePaths->at(rows.front());
        project::ProjectController* controller = embeddedGalleryDelegate()->projectController();
        // The cast gives null for a missing view as well as for a view of another kind, so one
        // test covers both.
        if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller ? controller->activeIdeaSpaceView() : nullptr))
            canvas->insertInstantDocumentAtPath(path);
    }
    embeddedGalleryDelegate()->closeWindow();
}

int InstantDocumentController::numberOfRowsInTableView(controls::TableView* tableView)
{
    if (tableView != m_instantDocumentTableView || !m_instantDocumentFilePaths)
        return 0;
    return int(m_instantDocumentFilePaths->size());
}

QWidget* InstantDocumentController::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                   controls::TableColumn* column, int row)
{
    // A null cell answers another table, another column, or a row that the current list does not
    // have.
    if (tableView != m_instantDocumentTableView || !column || column->identifier() != kMainCellIdentifier
        || !m_instantDocumentFilePaths || row < 0 || row >= m_instantDocumentFilePaths->size())
        return nullptr;
    auto* cell = qobject_cast<controls::TableCellView*>(tableView->makeViewWithIdentifier(kMainCellIdentifier));
    if (!cell)
        return nullptr;
    const QString path = m_instantDocumentFilePaths->at(row);
    if (QLineEdit* name = cell->textField())
        name->setText(hvcore::fileNameOnly(path));
    if (controls::ImageView* icon = cell->imageView()) {
        // Drawn scaled into the view, so sharp on dense screens too.
        const int side = int(kIconSide * tableView->devicePixelRatioF() + 0.5);
        // The side is rounded to the nearest whole pixel: a ratio of 1.5 gives 24, and 1.1 gives
        // 18 from 17.6.
        icon->setImage(tavlocore::TXFileIcons::shared().iconForFileName(QFileInfo(path).fileName(), side));
    }
    // The file's name with its extension but without its folder.
    cell->setToolTip(QFileInfo(path).fileName());
    return cell;
}

void InstantDocumentController::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (tableView != m_instantDocumentTableView)
        return;
    if (QAbstractButton* button = embeddedGalleryDelegate()->chooseButton())
        button->setEnabled(m_instantDocumentTableView->numberOfSelectedRows() == 1);
}

} // namespace galleries
