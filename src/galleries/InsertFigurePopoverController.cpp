#include "galleries/InsertFigurePopoverController.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectController.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectToolbarImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace galleries {

namespace {

constexpr int kActionRole = Qt::UserRole;

// The rows of the list: what the canvas answers today. A row with a page
// title opens that page; the others act at once.
struct Row {
    const char* title;
    const char* image;
    const char* action;
    const char* creation;
    const char* pageTitle;
};

const Row kRows[] = {
    {"Text", "ToolbarToolsTextTemplate", "insertText", "createTextFigure:", nullptr},
    {"List", "ToolbarListTemplate", "insertList", "createList:", "Lists"},
    {"Mind Map", "ToolbarMindMapTemplate", "insertMindMap", "createMindmap:", "Mind Maps"},
    {"Table", "ToolbarTableTemplate", "insertTable", "createTable:", "Tables"},
    {"Index Card", "ToolbarIndexCardTemplate", "insertIndexCard", "createIndexCard:", "Index Cards"},
    {"Album", "ToolbarAlbumTemplate", "insertAlbum", "createAlbum:", "Albums"},
    {"Pinboard", "ToolbarPinboardTemplate", "insertPinboard", "createPinboard:", "Pinboards"},
    {"Stack", "ToolbarStackTemplate", "insertStack", "createStack:", "Stacks"},
    {"Kanban Board", "ToolbarKanbanTemplate", "insertKanban", "createKanban:", "Kanban Boards"},
    {"Tabloid Composition", "ToolbarTabloidTemplate", "insertTabloid", "createTabloid:", "Tabloid Compositions"},
    {"Matrix Composition", "ToolbarMatrixTemplate", "insertMatrix", "createMatrix:", "Matrix Compositions"},
    {"Web View", "ToolbarInsertTemplate", "insertWebView", "insertWebView:", nullptr},
    {"Google Doc", "ToolbarInsertTemplate", "insertGoogleDoc", "insertGoogleDocs:", nullptr},
    {"Table of Contents as List", "ToolbarListTemplate", "insertTableOfContentsList", "createTableOfContentsList:",
     nullptr},
    {"Table of Contents as Mind Map", "ToolbarMindMapTemplate", "insertTableOfContentsMindMap",
     "createTableOfContentsMindMap:", nullptr},
};

const Row* rowForAction(const QString& action)
{
    for (const Row& row : kRows)
        if (action == QLatin1String(row.action))
            return &row;
    return nullptr;
}

QListWidgetItem* newListItem(const QString& title, const QIcon& image, const QString& action)
{
    auto* item = new QListWidgetItem(image, title);
    item->setData(kActionRole, action);
    return item;
}

} // namespace

InsertFigurePopoverController::InsertFigurePopoverController(QObject* parent)
    : InsertFigurePopoverControllerBase(parent)
{
}

InsertFigurePopoverController::~InsertFigurePopoverController()
{
    if (m_popover)
        m_popover->setDelegate(nullptr);
}

project::ProjectController* InsertFigurePopoverController::projectController() const
{
    return m_projectController;
}

void InsertFigurePopoverController::showPopoverWithProjectControllerPopoverRelativeToToolbarItemOptionalAction(
    project::ProjectController* controller, controls::Popover* popover, platform::ToolbarItem* toolbarItem,
    const QString& specificAction)
{
    if (!controller || !popover)
        return;
    // The command that opened it closes it again.
    if (popover->isShown()) {
        popover->close();
        return;
    }
    m_projectController = controller;
    m_popover = popover;
    popover->setDelegate(this);
    m_specificAction = specificAction;
    popover->setContentView(view());
    showRelativeToToolbarItem(toolbarItem);
}

void InsertFigurePopoverController::showRelativeToToolbarItem(platform::ToolbarItem* toolbarItem)
{
    project::ProjectToolbar::showPopoverAtItem(m_popover, m_projectController->toolbar(), toolbarItem,
                                               m_projectController->window());
}

QWidget* InsertFigurePopoverController::view()
{
    if (m_view)
        return m_view;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("InsertFigurePopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* topBar = new QHBoxLayout;
    m_backButton = new QPushButton(platform::localizedString("Back"));
    m_backButton->setObjectName(QStringLiteral("Back"));
    connect(m_backButton, &QPushButton::clicked, this, [this] { back(m_backButton); });
    m_titleField = new QLabel;
    m_titleField->setObjectName(QStringLiteral("Title"));
    m_insertButton = new QPushButton(platform::localizedString("Insert"));
    m_insertButton->setObjectName(QStringLiteral("Insert"));
    connect(m_insertButton, &QPushButton::clicked, this, [this] { insert(m_insertButton); });
    topBar->addWidget(m_backButton);
    topBar->addWidget(m_titleField, 1);
    topBar->addWidget(m_insertButton);
    layout->addLayout(topBar);

    m_pages = new QStackedWidget;
    m_selectorList = new QListWidget;
    m_selectorList->setObjectName(QStringLiteral("Selector"));
    m_selectorList->setIconSize(QSize(24, 24));
    // Rows act like buttons: a click chooses, nothing stays selected.
    connect(m_selectorList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* row) { chooseSelectorItem(row); });
    connect(m_selectorList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* row) { chooseSelectorItem(row); });
    m_pageList = new QListWidget;
    m_pageList->setObjectName(QStringLiteral("Page"));
    m_pageList->setIconSize(QSize(32, 32));
    connect(m_pageList, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { insert(m_pageList); });
    m_pages->addWidget(m_selectorList);
    m_pages->addWidget(m_pageList);
    layout->addWidget(m_pages);
    view->setMinimumSize(260, 320);
    m_view = view;
    return view;
}

QString InsertFigurePopoverController::title() const
{
    return m_titleField ? m_titleField->text() : QString();
}

bool InsertFigurePopoverController::isShowingSelector() const
{
    return m_pages && m_pages->currentWidget() == m_selectorList;
}

void InsertFigurePopoverController::popoverWillShow(controls::Popover&)
{
    view();
    if (m_projectController)
        platform::sendAction(QStringLiteral("activateSelectionTool:"), m_projectController, nullptr);
    m_didShowSelector = false;
    if (!m_specificAction.isEmpty())
        handleAction(m_specificAction);
    else
        switchToSelector();
}

void InsertFigurePopoverController::popoverWillClose(controls::Popover&)
{
    m_specificAction.clear();
    if (m_pageList)
        m_pageList->clear();
}

void InsertFigurePopoverController::fillSelectorItems()
{
    m_selectorItems.clear();
    for (const Row& row : kRows)
        m_selectorItems.append({platform::localizedString(row.title),
                                project::toolbarImageNamed(QString::fromLatin1(row.image)),
                                QString::fromLatin1(row.action), row.pageTitle != nullptr});
    m_selectorList->clear();
    for (const SelectorItem& item : std::as_const(m_selectorItems))
        m_selectorList->addItem(newListItem(item.title, item.image, item.action));
}

void InsertFigurePopoverController::switchToSelector()
{
    view();
    m_didShowSelector = true;
    m_specificAction.clear();
    m_pageList->clear();
    fillSelectorItems();
    m_pages->setCurrentWidget(m_selectorList);
    m_titleField->setText(platform::localizedString("Insert"));
    m_backButton->hide();
    m_insertButton->hide();
    m_selectorList->scrollToTop();
}

void InsertFigurePopoverController::chooseSelectorItem(QListWidgetItem* row)
{
    if (!row)
        return;
    m_selectorList->clearSelection();
    const QString action = row->data(kActionRole).toString();
    const Row* chosen = rowForAction(action);
    handleAction(action);
    if (chosen && !chosen->pageTitle)
        closeWindow();
}

void InsertFigurePopoverController::handleAction(const QString& action)
{
    const Row* row = rowForAction(action);
    if (!row)
        return;
    m_specificAction = action;
    if (row->pageTitle) {
        switchToPageForAction(action);
        return;
    }
    sendCreation(QString::fromLatin1(row->creation));
}

void InsertFigurePopoverController::switchToPageForAction(const QString& action)
{
    const Row* row = rowForAction(action);
    view();
    m_pageList->clear();
    // The kind's own look is the one choice until styles are offered here.
    auto* offer = newListItem(platform::localizedString(row->title),
                              project::toolbarImageNamed(QString::fromLatin1(row->image)), action);
    m_pageList->addItem(offer);
    m_pageList->setCurrentItem(offer);
    m_pages->setCurrentWidget(m_pageList);
    m_titleField->setText(platform::localizedString(row->pageTitle));
    // Straight from a toolbar command there is no list to go back to.
    m_backButton->setVisible(m_didShowSelector);
    m_insertButton->show();
}

void InsertFigurePopoverController::insert(QObject*)
{
    const Row* row = rowForAction(m_specificAction);
    if (!row || !row->pageTitle || isShowingSelector())
        return;
    sendCreation(QString::fromLatin1(row->creation));
    closeWindow();
}

void InsertFigurePopoverController::back(QObject*)
{
    if (!isShowingSelector())
        switchToSelector();
}

void InsertFigurePopoverController::sendCreation(const QString& command)
{
    QWidget* canvas = m_projectController ? m_projectController->activeIdeaSpaceView() : nullptr;
    if (canvas)
        platform::sendAction(command, canvas, nullptr);
}

void InsertFigurePopoverController::closeWindow()
{
    if (m_popover && m_popover->isShown())
        m_popover->close();
}

} // namespace galleries
