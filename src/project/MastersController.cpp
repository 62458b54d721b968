// The masters panel: its view, tabs, rows, selection and the project's asset
// notices.
#include "project/MastersController.h"

#include "controls/ImageView.h"
#include "controls/SegmentedControl.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "project/MasterHeaderCell.h"
#include "project/NavigationController.h"
#include "project/ProjectController.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <optional>

namespace project {

using tavlocore::TXAssetList;
using tavlocore::TXAssetPointer;

namespace {

const QString kThemeChangedNotification = QStringLiteral("Theme Changed");
const QString kColumnIdentifier = QStringLiteral("masters");
const QString kItemCellIdentifier = QStringLiteral("ItemCell");
// The selector strings are the keys under which the run loop holds this controller's delayed
// calls. Scheduling and cancelling must use the same string, or a pending call is not found.
const QString kOpenSelector = QStringLiteral("openSelectedMasterAsset");
const QString kReloadSelector = QStringLiteral("reloadResults");
const QString kBadgePath = QStringLiteral(":/project/MasterLinkBadge.svg");
constexpr double kSelectionOpenDelay = 0.25;
constexpr double kReloadDelay = 0.25;
// The preview's height of 44 plus the cell's margins of 4 above and 4 below; change the three
// together.
constexpr int kRowHeight = 52;
const QSize kPreviewSize(64, 44);

// The tab bar reaches past the panel's sides so that its outer segments'
// rounded ends hide under the edges.
class TabStrip : public QWidget {
public:
    // Takes the segments over as its child and fixes its own height to their size hint, so the
    // panel's layout only decides the width.
    TabStrip(controls::SegmentedControl* segments, QWidget* parent) : QWidget(parent), m_segments(segments)
    {
        segments->setParent(this);
        setFixedHeight(segments->sizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // At a width of 200 the segments run from -6 to 206, so 6 pixels on each side fall outside
        // this widget and are clipped.
        if (m_segments)
            m_segments->setGeometry(-6, 0, width() + 12, height());
    }

private:
    QPointer<controls::SegmentedControl> m_segments;
};

// Builds one row's widget. The image and the field are also handed to the cell itself, because
// tableViewViewForTableColumnRow reaches them through imageView() and textField() and knows
// nothing of the layout.
controls::TableCellView* makeItemCell()
{
    auto* cell = new controls::TableCellView;
    cell->setIdentifier(kItemCellIdentifier);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);
    auto* image = new controls::ImageView(cell);
    image->setObjectName(QStringLiteral("previewImageView"));
    image->setFixedSize(kPreviewSize);
    auto* field = new QLineEdit(cell);
    field->setObjectName(QStringLiteral("titleField"));
    field->setFrame(false);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    layout->addWidget(image);
    layout->addWidget(field, 1);
    cell->setImageView(image);
    cell->setTextField(field);
    return cell;
}

} // namespace

MastersController::MastersController(QObject* parent) : QObject(parent) {}

// Everything that could call back goes first: delayed calls, then notification blocks that
// captured this, then the table's two interfaces. Only after that is the view deleted, so the
// table cannot ask a half destroyed controller for rows while it goes down. A view already
// destroyed elsewhere reads as null, and deleting null does nothing.
MastersController::~MastersController()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_observedProject)
        if (platform::NotificationCenter* center = m_observedProject->notificationCenter())
            center->removeObserver(this);
    if (m_mastersTableView) {
        m_mastersTableView->setDelegate(nullptr);
        m_mastersTableView->setDataSource(nullptr);
    }
    delete m_view.data();
}

MastersController* MastersController::defaultViewController(QObject* parent)
{
    return new MastersController(parent);
}

// Builds the panel on the first call and hands out the same widget afterwards. Many methods call
// it just to be sure that the table and the tabs exist before they use them.
QWidget* MastersController::view()
{
    if (m_view)
        return m_view;
    // The member is set before anything else is built because viewDidLoad comes back here through
    // showTab and reloadResults. Those calls must find the view and return it, or the building
    // would start over without end.
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("Masters"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_headerView = new QWidget(m_view);
    m_headerView->setObjectName(QStringLiteral("mastersHeaderView"));
    auto* headerLayout = new QHBoxLayout(m_headerView);
    headerLayout->setContentsMargins(10, 8, 10, 6);
    m_headerTitle = new QLabel(platform::localizedString("Masters"), m_headerView);
    m_headerTitle->setObjectName(QStringLiteral("mastersHeaderTitle"));
    QFont titleFont = m_headerTitle->font();
    titleFont.setBold(true);
    m_headerTitle->setFont(titleFont);
    headerLayout->addWidget(m_headerTitle, 1);
    layout->addWidget(m_headerView);

    m_masterTabSegments = new controls::SegmentedControl;
    m_masterTabSegments->setObjectName(QStringLiteral("masterTabSegments"));
    m_masterTabSegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_masterTabSegments->setSegmentCount(2);
    m_masterTabSegments->setLabelForSegment(platform::localizedString("Idea Spaces"), 0);
    m_masterTabSegments->setLabelForSegment(platform::localizedString("Stencils"), 1);
    m_masterTabSegments->setToolTipForSegment(platform::localizedString("Master Idea Spaces"), 0);
    m_masterTabSegments->setToolTipForSegment(platform::localizedString("Master Stencils"), 1);
    m_masterTabSegments->setSelectedSegment(0);
    connect(m_masterTabSegments, &controls::SegmentedControl::activated, this,
            [this] { takeMastersTabSelectionFrom(m_masterTabSegments); });
    layout->addWidget(new TabStrip(m_masterTabSegments, m_view));

    m_mastersTableView = new controls::HVTableView(m_view);
    m_mastersTableView->setObjectName(QStringLiteral("mastersTableView"));
    m_mastersTableView->setRowHeight(kRowHeight);
    m_mastersTableView->setFrameShape(QFrame::NoFrame);
    auto* column = new controls::TableColumn(kColumnIdentifier);
    column->setTitle(platform::localizedString("Title"));
    column->setWidth(200);
    m_mastersTableView->addTableColumn(column);
    m_mastersTableView->registerViewFactoryForIdentifier([] { return makeItemCell(); }, kItemCellIdentifier);
    layout->addWidget(m_mastersTableView, 1);

    auto* bottom = new QWidget(m_view);
    bottom->setObjectName(QStringLiteral("mastersBottomBar"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(8, 6, 8, 8);
    bottomLayout->addStretch(1);
    m_doneButton = new QPushButton(platform::localizedString("Done"), bottom);
    m_doneButton->setObjectName(QStringLiteral("mastersDoneButton"));
    connect(m_doneButton, &QPushButton::clicked, this, [this] { done(m_doneButton); });
    bottomLayout->addWidget(m_doneButton);
    layout->addWidget(bottom);

    // The panel shows its rows whenever it comes up.
    class ShowWatcher : public QObject {
    public:
        // The watcher is a child of the controller, so its plain pointer to the owner stays valid
        // for as long as the watcher lives.
        explicit ShowWatcher(MastersController* owner) : QObject(owner), m_owner(owner) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                m_owner->viewWillAppear();
            // False lets the Show event go on to the widget; the watcher only listens.
            return false;
        }

    private:
        MastersController* m_owner;
    };
    m_view->installEventFilter(new ShowWatcher(this));

    // Runs last, since it sets up the table and the segments made above.
    viewDidLoad();
    return m_view;
}

// Finishes the panel once its widgets exist. The first themeChanged meets a table that has no data
// source yet, so it fills in no rows; these come from showMasterIdeaSpaces at the end, which
// therefore has to stay after setDataSource and setDelegate.
void MastersController::viewDidLoad()
{
    organizer::watchCurrentEvents();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kThemeChangedNotification, nullptr, [this](const platform::Notification&) { themeChanged(); });
    themeChanged();

    controls::TableColumn* column = m_mastersTableView->tableColumnWithIdentifier(kColumnIdentifier);
    // The cell copies the column's title at this moment, so a later change to the column's title
    // does not reach the header by itself. The table is its parent and destroys it.
    auto* headerCell = new MasterHeaderCell(column ? column->title() : QString(), m_mastersTableView);
    headerCell->installOn(m_mastersTableView->header());

    QFont tabFont = QApplication::font();
    tabFont.setPixelSize(12);
    m_masterTabSegments->setFont(tabFont);

    m_mastersTableView->setAcceptDrops(true);
    // A drag that stays local may move or copy a row, which reordering needs; one that leaves may
    // only copy, so the master stays in its project.
    m_mastersTableView->setDraggingSourceOperationMaskForLocal(Qt::MoveAction | Qt::CopyAction, true);
    m_mastersTableView->setDraggingSourceOperationMaskForLocal(Qt::CopyAction, false);
    m_mastersTableView->setTarget(this);
    m_mastersTableView->setDoubleAction(QStringLiteral("handleDoubleClick:"));
    m_mastersTableView->setAllowsMultipleSelection(true);
    m_mastersTableView->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    m_mastersTableView->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
    // The Edit menu reaches the panel while its list has the focus.
    platform::setNextResponder(m_mastersTableView, this);
    // The chain runs from the list to this controller and on to the panel's view.
    platform::setNextResponder(this, m_view);

    showMasterIdeaSpaces();
}

void MastersController::viewWillAppear()
{
    reloadResults();
}

// Does nothing before the view exists, which loses nothing because viewDidLoad calls it while the
// panel is being built.
void MastersController::themeChanged()
{
    if (!m_view)
        return;
    applyBarTheme(m_view, m_view, QStringLiteral("dark.Organizer"), QStringLiteral("fill.Organizer"));
    if (m_mastersTableView) {
        // A transparent base and a viewport without a fill of its own let the panel's colour show
        // behind the rows.
        QPalette palette = m_mastersTableView->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        m_mastersTableView->setPalette(palette);
        m_mastersTableView->viewport()->setAutoFillBackground(false);
        // Read before reloadData and put back afterwards, so the selection does not depend on what
        // the reload does to it. The reselection is guarded and does not count as a choice by the
        // user.
        const QList<int> selected = m_mastersTableView->selectedRowIndexes();
        m_mastersTableView->reloadData();
        selectRowsIgnoringSelectionChange(selected);
        m_mastersTableView->viewport()->update();
        m_mastersTableView->header()->viewport()->update();
    }
}

// Keeps a shared reference to the project it subscribes to, so that projectClosing can unsubscribe
// from that same project's centre whatever the controller returns by then. It does not drop
// earlier subscriptions, so projectClosing has to come before the next opening.
void MastersController::projectOpening(ProjectController* controller)
{
    m_projectController = controller;
    m_observedProject = controller ? controller->project() : nullptr;
    if (platform::NotificationCenter* center = m_observedProject ? m_observedProject->notificationCenter() : nullptr) {
        center->addObserver(this, tavlocore::kTXAssetLibraryAddedAsset, nullptr,
                            [this](const platform::Notification& n) { assetAdded(n); });
        center->addObserver(this, tavlocore::kTXAssetLibraryRemovedAsset, nullptr,
                            [this](const platform::Notification& n) { assetRemoved(n); });
        center->addObserver(this, tavlocore::kTXAssetModified, nullptr,
                            [this](const platform::Notification& n) { assetModified(n); });
        center->addObserver(this, tavlocore::kTXAssetLibraryRefreshed, nullptr,
                            [this](const platform::Notification& n) { assetLibraryRefreshed(n); });
    }
    // The check matters because reloadResults would build the view. A panel not yet asked for
    // stays unbuilt and reads its rows when view() first makes it.
    if (m_view)
        reloadResults();
}

// Unsubscribing needs m_observedProject, so the reference is released only afterwards. Delayed
// reloads and openings are cancelled too, or they would run after the project is gone. The rows
// are emptied before reloadData because the table asks for their number again.
void MastersController::projectClosing()
{
    if (m_observedProject)
        if (platform::NotificationCenter* center = m_observedProject->notificationCenter())
            center->removeObserver(this);
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    m_observedProject.reset();
    m_projectController = nullptr;
    m_resultingMasterAssets.clear();
    if (m_mastersTableView)
        m_mastersTableView->reloadData();
}

// Goes through the controller and not through m_observedProject. It is null outside an opened
// project, and the two getters below pass that null on, so their callers have to test for it.
std::shared_ptr<tavlocore::TXProject> MastersController::project() const
{
    return m_projectController ? m_projectController->project() : nullptr;
}

tavlocore::TXOrganizerItemManager* MastersController::organizerItemManager() const
{
    const auto current = project();
    return current ? current->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> MastersController::assetLibrary() const
{
    const auto current = project();
    return current ? current->assetLibrary() : nullptr;
}

ContentController* MastersController::contentController() const
{
    return m_projectController ? m_projectController->contentController() : nullptr;
}

platform::Pasteboard& MastersController::generalPasteboard() const
{
    return platform::Pasteboard::generalPasteboard();
}

bool MastersController::isMastersTable(const controls::TableView* tableView) const
{
    // The first test is needed because m_mastersTableView may be null as well, and two nulls would
    // compare equal.
    return tableView && tableView == m_mastersTableView;
}

// Tabs

int MastersController::selectedSegment() const
{
    // A control without a selected segment, reported as a negative number, counts as the first
    // tab.
    return m_masterTabSegments ? std::max(0, m_masterTabSegments->selectedSegment()) : 0;
}

// The root asset whose children are the rows of the current tab; null without a project.
TXAssetPointer MastersController::masterAsset() const
{
    const tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return nullptr;
    return selectedSegment() == 1 ? manager->masterStencilsRootAsset() : manager->masterIdeaspacesRootAsset();
}

bool MastersController::isShowingTemplates() const
{
    return selectedSegment() == 0;
}

// The same choice as masterAsset but for a given tab, so that showTab and reflectTab can compare
// the wanted root with the current one before they move the segment.
TXAssetPointer MastersController::rootOfTab(int segment) const
{
    const tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager)
        return nullptr;
    return segment == 1 ? manager->masterStencilsRootAsset() : manager->masterIdeaspacesRootAsset();
}

// Switches the tab and opens what is selected there, while reflectTab switches without opening.
// Without a project only the segment moves: nothing is read and nothing is opened.
void MastersController::showTab(int segment)
{
    view();
    const TXAssetPointer root = rootOfTab(segment);
    if (!root) {
        m_masterTabSegments->setSelectedSegment(segment);
        return;
    }
    // The tab already shown is left alone, except when no rows have been read yet. The first call
    // from viewDidLoad depends on this: segment 0 is already selected, so the roots are equal, but
    // m_reloadCount is still 0 and the rows get loaded.
    if (root == masterAsset() && m_reloadCount > 0)
        return;
    m_masterTabSegments->setSelectedSegment(segment);
    takeMastersTabSelectionFrom(m_masterTabSegments);
}

// Follows a tab change made elsewhere, so it must not navigate. Without a project it still moves
// the segment and leaves the list empty.
void MastersController::reflectTab(int segment)
{
    view();
    const TXAssetPointer root = rootOfTab(segment);
    if (root && root == masterAsset() && m_reloadCount > 0)
        return;
    m_masterTabSegments->setSelectedSegment(segment);
    // Cleared before the reload because reloadResults carries the selection over by row number;
    // row 2 of the old tab would otherwise come back as row 2 of the new one.
    selectRowsIgnoringSelectionChange({});
    reloadResults();
}

void MastersController::showMasterIdeaSpaces()
{
    showTab(0);
}

void MastersController::showMasterStencils()
{
    showTab(1);
}

// The rows have to be read first, since the opening looks up the selected row in them. With row 2
// selected, a new tab of five masters opens its own row 2, while a tab of two masters has no such
// row and an empty target is sent.
void MastersController::takeMastersTabSelectionFrom(QObject*)
{
    reloadResults();
    openSelectedMasterAsset();
}

// Rows

void MastersController::reloadResults()
{
    view();
    // A delayed reload still waiting is dropped, as this call does its work.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kReloadSelector, {});
    ++m_reloadCount;
    // Taken before the table reloads. The selection is carried over as row numbers, and numbers
    // past the new end are dropped when it is put back.
    const QList<int> selected = m_mastersTableView->selectedRowIndexes();
    const tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const TXAssetPointer root = masterAsset();
    // Without a project or a root the list becomes empty, so the table shows no rows and no stale
    // ones remain.
    m_resultingMasterAssets = manager && root ? manager->organizerAssetsUnderParentAsset(root) : TXAssetList();
    {
        // The former value is kept and put back, not simply set to false, so that a guarded caller
        // stays guarded after this block ends.
        const bool ignoring = m_ignoreSelectionDidChange;
        m_ignoreSelectionDidChange = true;
        m_mastersTableView->reloadData();
        m_ignoreSelectionDidChange = ignoring;
    }
    selectRowsIgnoringSelectionChange(selected);
}

// Each call replaces the one still waiting, so a burst of notices, such as ten assets added in a
// row, leads to one read of the rows after the last of them.
void MastersController::delayedReloadResults()
{
    platform::RunLoop::main().cancelAndPerformSelector(this, kReloadSelector, kReloadDelay,
                                                       [this] { reloadResults(); });
}

// Replaces the selection without opening anything, because tableViewSelectionDidChange returns
// early while the flag is set. Rows that do not exist are left out: with three rows, {1, 5}
// selects only row 1. An empty list clears the selection.
void MastersController::selectRowsIgnoringSelectionChange(const QList<int>& rows)
{
    if (!m_mastersTableView)
        return;
    QList<int> existing;
    for (int row : rows)
        if (row >= 0 && row < m_resultingMasterAssets.size())
            existing.append(row);
    const bool ignoring = m_ignoreSelectionDidChange;
    m_ignoreSelectionDidChange = true;
    m_mastersTableView->selectRowIndexesByExtendingSelection(existing, false);
    m_ignoreSelectionDidChange = ignoring;
}

// Null for a row out of range, which covers the negative row a table reports when nothing is
// selected.
TXAssetPointer MastersController::assetAtRow(int row) const
{
    return row >= 0 && row < m_resultingMasterAssets.size() ? m_resultingMasterAssets.at(row) : nullptr;
}

// Compares the pointers and not the UUIDs, so the caller has to pass the very object that is
// listed. Null and an unlisted asset both give -1, and selectAsset treats them alike.
int MastersController::rowOfAsset(const TXAssetPointer& asset) const
{
    if (!asset)
        return -1;
    for (int row = 0; row < m_resultingMasterAssets.size(); ++row)
        if (m_resultingMasterAssets.at(row) == asset)
            return row;
    return -1;
}

TXAssetPointer MastersController::selectedAsset() const
{
    return m_mastersTableView ? assetAtRow(m_mastersTableView->selectedRow()) : nullptr;
}

// The table's rows are exactly m_resultingMasterAssets, so whoever changes that list has to reload
// the table along with it, or its rows and the assets no longer match.
int MastersController::numberOfRowsInTableView(controls::TableView* tableView)
{
    return isMastersTable(tableView) ? int(m_resultingMasterAssets.size()) : 0;
}

// Finds the master through the UUID stored in the asset's drawing. Null for anything but an idea
// space, for a drawing that follows no master and for a UUID the library does not find.
TXAssetPointer MastersController::masterTemplateOfAsset(const TXAssetPointer& asset)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    if (!asset || !manager || !library || !asset->isTypeOfOrganizerIdeaSpace())
        return nullptr;
    const auto drawing = manager->weakDrawingWithAsset(asset);
    const QString uuid = drawing ? drawing->masterTemplateAssetUUID() : QString();
    return uuid.isEmpty() ? nullptr : library->assetWithUUID(uuid);
}

QImage MastersController::rowImageForAssetOfSize(const TXAssetPointer& asset, const QSize& size)
{
    const auto current = project();
    if (!asset || !current || size.isEmpty())
        return {};
    const QImage preview = current->previewForOrganizerAssetOfSize(asset, size);
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    // A stored UUID is enough for the badge; unlike masterTemplateOfAsset, this does not look the
    // master up in the library.
    const auto drawing = manager && asset->isTypeOfOrganizerIdeaSpace() ? manager->weakDrawingWithAsset(asset) : nullptr;
    if (!drawing || drawing->masterTemplateAssetUUID().isEmpty())
        return preview;
    // A fresh image of exactly the asked size, so the badge's corner is the row image's corner
    // whatever size the preview has. The preview is stretched to fill it, and a missing preview
    // leaves the badge on a clear ground.
    QImage badged(size, QImage::Format_ARGB32_Premultiplied);
    badged.fill(Qt::transparent);
    QPainter painter(&badged);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    if (!preview.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), preview);
    QSvgRenderer badge(kBadgePath);
    if (badge.isValid()) {
        // The badge is a fifth of the image's height and keeps its own proportions. For 64 by 44
        // it is 8.8 high, and a square badge then sits at 55.2, 35.2 in the lower right corner.
        // Without a natural height it is taken as square, which avoids a division by zero.
        const double height = size.height() / 5.0;
        const QSizeF natural = badge.defaultSize();
        const double width = natural.height() > 0 ? height * natural.width() / natural.height() : height;
        badge.render(&painter, QRectF(size.width() - width, size.height() - height, width, height));
    }
    // Ends the painting before the image is returned, since a QImage should not be handed on while
    // a painter is still active on it.
    painter.end();
    return badged;
}

QWidget* MastersController::tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn*,
                                                           int row)
{
    if (!isMastersTable(tableView))
        return nullptr;
    auto* cell = qobject_cast<controls::TableCellView*>(tableView->makeViewWithIdentifier(kItemCellIdentifier));
    const TXAssetPointer asset = assetAtRow(row);
    // A row without an asset gets the cell as it is, and a failed cast gives null.
    if (!cell || !asset)
        return cell;
    if (controls::ImageView* image = cell->imageView()) {
        const QSize size = image->size().isEmpty() ? kPreviewSize : image->size();
        image->setImage(rowImageForAssetOfSize(asset, size));
    }
    if (QLineEdit* field = cell->textField()) {
        field->setText(asset->title());
        const auto current = project();
        // Set again on every pass because the same cell may be handed out for another row or after
        // the project's state has changed. Without a project no title can be edited.
        field->setReadOnly(!current || current->isReadOnly());
        // The property marks a field that is already connected. A second connection on a reused
        // cell would run takeTitleFrom twice for one edit.
        if (!field->property("mastersTitleAction").toBool()) {
            field->setProperty("mastersTitleAction", true);
            // Looks at the read-only state when the edit ends and not when the connection is made,
            // as it may differ by then. The signal can also come when the field just loses the
            // focus.
            connect(field, &QLineEdit::editingFinished, this, [this, field] {
                if (!field->isReadOnly())
                    takeTitleFrom(field);
            });
        }
    }
    return cell;
}

// Selection and opening

void MastersController::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (!isMastersTable(tableView) || m_ignoreSelectionDidChange)
        return;
    // Arrow keys can run through many rows quickly. Each step replaces the waiting call, so only
    // the master where the selection comes to rest is opened; any other change of the selection
    // opens at once.
    if (organizer::currentApplicationEvent().isArrowKey()) {
        platform::RunLoop::main().cancelAndPerformSelector(this, kOpenSelector, kSelectionOpenDelay,
                                                           [this] { openSelectedMasterAsset(); });
        return;
    }
    openSelectedMasterAssetInPrimaryView(true);
}

// Drops an opening still waiting from the arrow keys, so that the same master is not opened a
// second time shortly afterwards.
void MastersController::openSelectedMasterAsset()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kOpenSelector, {});
    openSelectedMasterAssetInPrimaryView(true);
}

void MastersController::openSelectedMasterAssetInPrimaryView()
{
    openSelectedMasterAssetInPrimaryView(true);
}

void MastersController::openSelectedMasterAssetInSecondaryView()
{
    openSelectedMasterAssetInPrimaryView(false);
}

// The opening variants all end here; true asks for the primary view and false for the secondary
// one. Without a navigation controller nothing happens.
void MastersController::openSelectedMasterAssetInPrimaryView(bool primary)
{
    NavigationController* navigation = m_projectController ? m_projectController->navigationController() : nullptr;
    if (!navigation)
        return;
    const TXAssetPointer asset = selectedAsset();
    // Stays empty when no master is selected, and the navigation is called all the same, so it
    // also learns that the selection was cleared.
    std::optional<tavlocore::TXBaseJumpTarget> target;
    if (asset)
        target = tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(asset->uuid());
    navigation->gotoJumpTargetInPrimaryView(target, primary);
}

void MastersController::selectAsset(const TXAssetPointer& asset)
{
    view();
    const int row = rowOfAsset(asset);
    if (row >= 0) {
        // This selection is deliberately not guarded: the change it causes reaches
        // tableViewSelectionDidChange, which opens the master. A row already selected causes no
        // change and is not opened again.
        if (!m_mastersTableView->isRowSelected(row)) {
            m_mastersTableView->selectRowIndexesByExtendingSelection({row}, false);
            m_mastersTableView->scrollRowToVisible(row);
        }
    } else {
        {
            // Guarded so that deselectAll does not open anything itself; the single call after
            // this block then sends the empty target, even if nothing was selected before.
            const bool ignoring = m_ignoreSelectionDidChange;
            m_ignoreSelectionDidChange = true;
            m_mastersTableView->deselectAll(nullptr);
            m_ignoreSelectionDidChange = ignoring;
        }
        openSelectedMasterAsset();
    }
    // A hidden list does not take the focus away from where the user is working.
    if (m_mastersTableView->isVisible())
        m_mastersTableView->setFocus(Qt::OtherFocusReason);
}

// Shows the row as selected through the guarded path, so nothing is opened. An asset that is not
// listed leaves the present selection as it was, unlike in selectAsset.
void MastersController::reflectAsset(const TXAssetPointer& asset)
{
    view();
    const int row = rowOfAsset(asset);
    if (row < 0 || m_mastersTableView->isRowSelected(row))
        return;
    selectRowsIgnoringSelectionChange({row});
    m_mastersTableView->scrollRowToVisible(row);
}

// Asset notices

void MastersController::assetAdded(const platform::Notification& notification)
{
    const auto* added = notification.objectAs<tavlocore::TXAsset>();
    const tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    if (!added || !manager || !library || !added->isTypeOfOrganizerContentItem())
        return;
    // The notice carries a plain pointer, while the manager is asked with a shared one, so the
    // asset is fetched from the library by its UUID.
    const TXAssetPointer asset = library->assetWithUUID(added->uuid());
    // Only a direct child of the current tab's root can be a row. A master added to the other tab
    // is read when that tab is shown.
    if (asset && manager->parentOfOrganizerAsset(asset) == masterAsset())
        delayedReloadResults();
}

// Looks for the asset among the listed rows and does not ask for its parent as assetAdded does.
// The rows hold shared pointers, so a listed asset is still alive and its address cannot belong to
// another one.
void MastersController::assetRemoved(const platform::Notification& notification)
{
    const auto* removed = notification.objectAs<tavlocore::TXAsset>();
    for (const TXAssetPointer& asset : std::as_const(m_resultingMasterAssets))
        if (asset.get() == removed) {
            // One match is enough, and the loop ends here because the delayed reload reads the
            // whole list anyway.
            delayedReloadResults();
            return;
        }
}

// Redraws just the row concerned. The list itself is not read again, so neither its order nor
// m_reloadCount changes, and an asset that is not listed is ignored.
void MastersController::assetModified(const platform::Notification& notification)
{
    const auto* modified = notification.objectAs<tavlocore::TXAsset>();
    for (int row = 0; row < m_resultingMasterAssets.size(); ++row) {
        if (m_resultingMasterAssets.at(row).get() != modified)
            continue;
        // The same care as in reloadResults: the selection is taken before the row is rebuilt,
        // changes during the rebuilding are ignored, and the rows are selected again afterwards,
        // so a renamed master is not opened anew.
        const QList<int> selected = m_mastersTableView->selectedRowIndexes();
        const bool ignoring = m_ignoreSelectionDidChange;
        m_ignoreSelectionDidChange = true;
        m_mastersTableView->reloadDataForRowIndexesColumnIndexes({row}, {0});
        m_ignoreSelectionDidChange = ignoring;
        selectRowsIgnoringSelectionChange(selected);
        return;
    }
}

// Reads the rows at once instead of delayed; reloadResults also cancels a delayed reload that
// earlier notices have left waiting.
void MastersController::assetLibraryRefreshed(const platform::Notification&)
{
    reloadResults();
}

} // namespace project
