// The insert popover's view: the top bar and its layout, the content area
// and the selector table, and the presses that tear the popover off.
#include "galleries/InsertFigurePopoverController.h"

#include "controls/ImageView.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableColumn.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "platform/Localization.h"
#include "project/ProjectToolbarImages.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace galleries {

namespace {

// Must equal the constant of the same name in InsertFigurePopoverSelector.cpp, which gives no cell
// for a column with any other identifier.
const QString kMainCell = QStringLiteral("MainCell");
constexpr int kRowHeight = 30;
constexpr int kTopBarHeight = 32;
constexpr int kSelectorWidth = 280;
// Room for 16 rows without scrolling, 480 in all.
constexpr int kSelectorHeight = 16 * kRowHeight;
// Far enough for a drag, not a shaky click.
constexpr int kTearOffDistance = 12;

// Makes a 24 by 24 button as a child of the bar but gives it no position: makeView sets its y and
// layoutTopBarButtons its x.
QToolButton* barButton(const QString& name, const QIcon& icon, const QString& tip, QWidget* bar)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    return button;
}

// Builds an empty cell; tableViewViewForTableColumnRow fills it for a row. Image, title and arrow
// all let the mouse through, so that presses and releases reach the table's rows, where
// eventFilter waits for the release.
controls::HVTableCellView* makeSelectorCell()
{
    auto* cell = new controls::HVTableCellView;
    cell->setIdentifier(kMainCell);
    auto* row = new QHBoxLayout(cell);
    // The icon 10 points in, 23 wide with its margin: where a click on it lands.
    row->setContentsMargins(12, 0, 6, 0);
    row->setSpacing(8);
    auto* image = new controls::ImageView(cell);
    image->setObjectName(QStringLiteral("RowImage"));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setFixedSize(20, 20);
    row->addWidget(image);
    auto* title = new QLineEdit(cell);
    title->setObjectName(QStringLiteral("RowTitle"));
    title->setFrame(false);
    title->setReadOnly(true);
    title->setFocusPolicy(Qt::NoFocus);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Cells show through their row's background and selection.
    title->setStyleSheet(QStringLiteral("background: transparent;"));
    row->addWidget(title, 1);
    auto* indicator = new QToolButton(cell);
    indicator->setObjectName(QStringLiteral("DrillDown"));
    indicator->setArrowType(Qt::RightArrow);
    indicator->setAutoRaise(true);
    indicator->setFocusPolicy(Qt::NoFocus);
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator->setFixedSize(16, 16);
    row->addWidget(indicator);
    // The row filling code reaches the three parts only through these properties and skips a part
    // that is not set.
    cell->setImageView(image);
    cell->setTextField(title);
    cell->setButton(indicator);
    return cell;
}

} // namespace

// Builds the view on the first call and returns the same one later. m_view is set only once
// makeView has returned, so nothing makeView runs may call view(): it would start a second build.
QWidget* InsertFigurePopoverController::view()
{
    if (!m_view)
        m_view = makeView();
    return m_view;
}

// Creates the widgets, connects them and stores them in the members the other methods use. The
// selector table starts hidden and outside the content layout, where a placeholder holds its
// space.
QWidget* InsertFigurePopoverController::makeView()
{
    // Which event chose a row: the arrows never do.
    organizer::watchCurrentEvents();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("InsertFigurePopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Buttons are placed by layoutTopBarButtons, the title and Insert on resize.
    auto* bar = new QWidget(view);
    bar->setObjectName(QStringLiteral("TopBar"));
    bar->setFixedHeight(kTopBarHeight);
    // Sends the bar's resizes and mouse events to eventFilter, which lays out the title and Insert
    // and starts a tear-off.
    bar->installEventFilter(this);
    m_topBarView = bar;
    const QStyle* style = QApplication::style();
    m_closeButton = barButton(QStringLiteral("Close"),
                              QIcon::fromTheme(QStringLiteral("window-close"),
                                               style->standardIcon(QStyle::SP_TitleBarCloseButton)),
                              platform::localizedString("Close"), bar);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { close(m_closeButton); });
    m_backButton = new QPushButton(platform::localizedString("Back"), bar);
    m_backButton->setObjectName(QStringLiteral("Back"));
    m_backButton->setCheckable(true);
    // The width is fixed from the localized label, so a longer translation gets a wider button and
    // layoutTopBarButtons moves the next ones along.
    m_backButton->setFixedSize(m_backButton->sizeHint().width(), 24);
    connect(m_backButton, &QPushButton::clicked, this, [this] { back(m_backButton); });
    m_repositoryButton = barButton(QStringLiteral("Repository"),
                                   QIcon::fromTheme(QStringLiteral("view-sidetree"),
                                                    project::toolbarImageNamed(QStringLiteral("sidebar.leading"))),
                                   platform::localizedString("Repositories"), bar);
    m_repositoryButton->setCheckable(true);
    connect(m_repositoryButton, &QToolButton::clicked, this, [this] { toggleRepository(m_repositoryButton); });
    m_helpButton = barButton(QStringLiteral("Help"),
                             QIcon::fromTheme(QStringLiteral("help-contents"),
                                              style->standardIcon(QStyle::SP_TitleBarContextHelpButton)),
                             platform::localizedString("Help"), bar);
    m_helpButton->setAccessibleDescription(platform::localizedString("Help"));
    connect(m_helpButton, &QToolButton::clicked, this, [this] { showGalleryHelp(m_helpButton); });
    m_titleField = new QLabel(bar);
    m_titleField->setObjectName(QStringLiteral("Title"));
    m_titleField->setAlignment(Qt::AlignCenter);
    m_titleField->setForegroundRole(QPalette::WindowText);
    // Lets a press on the title reach the bar, so the popover can be dragged off by its title as
    // well.
    m_titleField->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_insertButton = new QPushButton(platform::localizedString("Insert"), bar);
    m_insertButton->setObjectName(QStringLiteral("Insert"));
    m_insertButton->setDefault(true);
    connect(m_insertButton, &QPushButton::clicked, this, [this] { insert(m_insertButton); });
    // Only y is settled here: a 24 high button in the 32 high bar sits at 4. layoutTopBarButtons
    // later changes x and keeps this y.
    for (QWidget* button : std::initializer_list<QWidget*>{m_closeButton, m_backButton, m_repositoryButton,
                                                           m_helpButton})
        button->move(button->x(), (kTopBarHeight - button->height()) / 2);
    layout->addWidget(bar);

    m_contentLayout = new QVBoxLayout;
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_contentLayout, 1);
    m_placeholderView = new QWidget(view);
    m_placeholderView->setObjectName(QStringLiteral("Placeholder"));
    // Gives the content area the selector's size while no other view fills it.
    m_placeholderView->setMinimumSize(kSelectorWidth, kSelectorHeight);
    m_contentLayout->addWidget(m_placeholderView, 1);
    m_currentView = m_placeholderView;

    auto* table = new controls::HVTableView(view);
    table->setObjectName(QStringLiteral("Selector"));
    table->setHeaderHidden(true);
    table->setFrameShape(QFrame::NoFrame);
    table->setAllowsMultipleSelection(false);
    table->setRowHeight(kRowHeight);
    // The column is exactly kSelectorWidth wide and the table at least that plus the vertical
    // scroll bar, so there is nothing to scroll sideways.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column keeps its width beside the scroll bar.
    table->setMinimumSize(kSelectorWidth + style->pixelMetric(QStyle::PM_ScrollBarExtent) + 2, kSelectorHeight);
    auto* column = new controls::TableColumn(kMainCell);
    column->setWidth(kSelectorWidth);
    table->addTableColumn(column);
    table->registerViewFactoryForIdentifier([]() -> QWidget* { return makeSelectorCell(); }, kMainCell);
    // The viewport, not the table, receives the mouse events over the rows, so the filter goes
    // there.
    m_selectorRows = table->viewport();
    m_selectorRows->installEventFilter(this);
    table->hide();
    // Stored before the data source and delegate are set, because their methods compare the table
    // with this member and would report no rows if the table asked at once.
    m_selectorTableView = table;
    table->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    table->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));

    // Escape closes the popover, wherever the focus is in it.
    auto* escape = new QAction(view);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, [this] { closeWindow(); });
    view->addAction(escape);

    // Hidden explicitly, since layoutTopBarButtons skips buttons by isHidden(). Help is not in
    // this group: its state follows m_currentHelpAnchor on each layout.
    m_backButton->hide();
    m_insertButton->hide();
    m_repositoryButton->hide();
    m_closeButton->hide();
    return view;
}

// Places the visible buttons from the left and gives the title what remains. It has to run again
// after a button is shown or hidden, or after Insert moves, because positions are computed only
// here.
void InsertFigurePopoverController::layoutTopBarButtons()
{
    view();
    // Close shows only when there is no m_popover, Help only when there is an anchor to open.
    m_closeButton->setHidden(m_popover != nullptr);
    m_helpButton->setHidden(m_currentHelpAnchor.isEmpty());
    double x = 5.0;
    for (QWidget* button : std::initializer_list<QWidget*>{m_closeButton, m_backButton, m_repositoryButton,
                                                           m_helpButton}) {
        // isHidden() tells whether the button itself was hidden, so the layout is also right
        // before the window is on screen, when isVisible() would be false for all of them.
        if (button->isHidden())
            continue;
        button->move(int(x), button->y());
        // With Close and Repository showing, Close sits at 5 and Repository at 5 + 24 + 1 = 30,
        // and x ends at 30 + 24 + 4 = 58.
        x += button->width() + (button == m_closeButton ? 1.0 : 4.0);
    }
    // The title centred over the bar, clear of the buttons on either side.
    const int right = m_insertButton->isHidden() ? m_topBarView->width() - 5 : m_insertButton->x() - 4;
    // The wider side is used on both sides, which keeps the title centred. In a 280 wide bar with
    // x at 33 and Insert hidden, the sides are 33 and 5, so the title starts at 33 and is 214
    // wide. The width stops at 0 when the sides meet.
    const int side = std::max(int(x) - 0, m_topBarView->width() - right);
    m_titleField->setGeometry(side, 0, std::max(0, m_topBarView->width() - 2 * side), kTopBarHeight);
}

// Watches the top bar, the selector's rows and the window of a detached popover. It consumes only
// the move that starts a tear-off; the other events go on to their widgets.
bool InsertFigurePopoverController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Lets the frequent events that no branch below uses leave early.
    if (type != QEvent::Resize && type != QEvent::MouseButtonPress && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease && type != QEvent::Show)
        return QObject::eventFilter(watched, event);
    if (watched == m_topBarView) {
        switch (type) {
        case QEvent::Resize:
            // Insert is sized and placed first, because layoutTopBarButtons reads its x to find
            // where the title must end.
            m_insertButton->adjustSize();
            m_insertButton->move(m_topBarView->width() - m_insertButton->width() - 5,
                                 (kTopBarHeight - m_insertButton->height()) / 2);
            layoutTopBarButtons();
            break;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            // Only the popover tears off, by the bar's background.
            if (press->button() == Qt::LeftButton && m_popover && m_popover->isShown())
                m_tearOffStart = press->globalPosition().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Without a recorded start the press was not one that may tear off; without the left
            // button the drag is over.
            if (!m_tearOffStart || !(move->buttons() & Qt::LeftButton))
                break;
            const QPoint offset = move->globalPosition().toPoint() - *m_tearOffStart;
            // The distance is the sum of both axes: a move of 7 by 4 gives 11 and waits, 7 by 5
            // gives 12 and tears off.
            if (offset.manhattanLength() < kTearOffDistance)
                break;
            // Cleared before tearOff, so that moves arriving during or after it cannot start a
            // second one.
            m_tearOffStart.reset();
            tearOff(offset);
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_tearOffStart.reset();
            break;
        default:
            break;
        }
    } else if (watched == m_selectorRows && type == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // m_awaitingMouseUp is set by tableViewSelectionDidChange on the press, so a release with
        // no selection change before it is ignored.
        if (release->button() == Qt::LeftButton && m_awaitingMouseUp) {
            // Mapped now and captured by value, because the event no longer exists when the queued
            // call runs. chooseSelectedRow compares x in the same window coordinates.
            const QPoint inWindow = m_selectorRows->mapTo(m_selectorRows->window(), release->position().toPoint());
            // After the table has seen the release.
            QMetaObject::invokeMethod(
                this, [this, inWindow] { chooseSelectedRow(inWindow); }, Qt::QueuedConnection);
        }
    } else if (type == QEvent::Show && m_view && watched == m_view->window() && isDetachedPopover()) {
        // A detached popover's window being shown runs the same preparation as an appearing
        // popover.
        viewWillAppear();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace galleries
