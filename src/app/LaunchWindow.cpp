/*
 * Builds the home window in its constructor: the main menu, two buttons and the list of recent
 * projects. The buttons send named actions and know nothing of who handles them, while a row of
 * the list opens its project directly through the shared document controller. The list is rebuilt
 * from that controller on its notifications and at each showing, so rows hold no state worth
 * keeping. Closing the window is turned into a request to quit.
 */
#include "app/LaunchWindow.h"

#include "app/DocumentController.h"
#include "app/MainMenu.h"
#include "hvcore/PathHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Responder.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

QPushButton* addActionButton(QBoxLayout* layout, const char* title, const char* action)
{
    // Made without a parent; the button gets one when its row is added to the content's layout.
    auto* button = new QPushButton(platform::localizedString(title));
    const QString actionName = QString::fromLatin1(action);
    // The action goes out without a target and with the button as sender, so the handler is found
    // when the click happens, not when the window is built.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, actionName] { platform::sendAction(actionName, nullptr, button); });
    layout->addWidget(button);
    return button;
}

} // namespace

LaunchWindow::LaunchWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tavlo"));
    buildMainMenu(*menuBar());

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(16);

    auto* title = new QLabel(QStringLiteral("Tavlo"), content);
    QFont titleFont = title->font();
    // Relative to the user's font, so the title grows with it: 10 points give 24.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_newProjectButton = addActionButton(buttons, "New Project", "newDocument:");
    m_openButton = addActionButton(buttons, "Open…", "openDocument:");
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* recentTitle = new QLabel(platform::localizedString("Recent Projects"), content);
    QFont recentFont = recentTitle->font();
    recentFont.setBold(true);
    recentTitle->setFont(recentFont);
    layout->addWidget(recentTitle);

    m_recentProjects = new QTreeWidget(content);
    m_recentProjects->setColumnCount(2);
    m_recentProjects->setHeaderHidden(true);
    m_recentProjects->setRootIsDecorated(false);
    m_recentProjects->setUniformRowHeights(true);
    m_recentProjects->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_recentProjects->header()->setStretchLastSection(true);
    // The platform decides what activates a row: double-click and Return.
    connect(m_recentProjects, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { openRecentProject(item); });
    // The stretch factor gives the list the spare height when the window grows.
    layout->addWidget(m_recentProjects, 1);

    setCentralWidget(content);
    resize(720, 480);

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // One observer for each name, both leading to the same rebuild. They capture this window, so
    // the destructor has to remove them.
    for (const QString& name : {kRecentProjectsReadyNotification, kRecentProjectsDidChangeNotification})
        center.addObserver(this, name, nullptr, [this](const platform::Notification&) { reloadRecentProjects(); });
    // The list may have been ready before the observers were added, and no notification would then
    // come for it.
    reloadRecentProjects();
}

LaunchWindow::~LaunchWindow()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void LaunchWindow::reloadRecentProjects()
{
    // Cleared before the controller is looked up, so without a controller the list is empty and
    // not out of date. Clearing deletes the items, so no pointer to a row may be kept across a
    // reload.
    m_recentProjects->clear();
    DocumentController* documents = DocumentController::sharedDocumentController();
    if (!documents)
        return;
    const QColor folderColor = palette().color(QPalette::PlaceholderText);
    for (const QUrl& url : documents->existingRecentProjectURLs()) {
        const QString path = url.toLocalFile();
        const QString folder = hvcore::friendlyPath(hvcore::stringByDeletingLastPathComponent(path));
        auto* item = new QTreeWidgetItem(m_recentProjects, {hvcore::fileNameOnly(url), folder});
        // openRecentProject() reads the URL back from this column and role; the visible texts are
        // shortened and couldn't be turned back into a path.
        item->setData(0, Qt::UserRole, url);
        item->setToolTip(0, path);
        item->setToolTip(1, path);
        item->setForeground(1, folderColor);
    }
    // A rebuild loses the current row, so the first one is chosen again and the keyboard has a
    // place to start from.
    if (m_recentProjects->topLevelItemCount() > 0)
        m_recentProjects->setCurrentItem(m_recentProjects->topLevelItem(0));
}

void LaunchWindow::openRecentProject(QTreeWidgetItem* item)
{
    DocumentController* documents = DocumentController::sharedDocumentController();
    // toUrl() returns a value of its own, so the open can go on even if it sets off a reload that
    // deletes this row.
    if (item && documents)
        documents->openProjectAtURLReportingFailure(item->data(0, Qt::UserRole).toUrl());
}

void LaunchWindow::showEvent(QShowEvent* event)
{
    // A package may have gone since the list was published.
    reloadRecentProjects();
    QMainWindow::showEvent(event);
}

void LaunchWindow::closeEvent(QCloseEvent* event)
{
    // It shows only while no project window is visible, so closing it would
    // leave the application without any window: closing it quits, through
    // the delegate's quit road, which may still be cancelled. It is asked
    // outside this event, since quitting may run alerts.
    event->ignore();
    // With the window as context, the queued call is dropped if the window is destroyed before it
    // runs.
    QMetaObject::invokeMethod(
        this, [this] { platform::sendAction(QStringLiteral("applicationQuit:"), platform::applicationDelegate(), this); },
        Qt::QueuedConnection);
}

} // namespace app
