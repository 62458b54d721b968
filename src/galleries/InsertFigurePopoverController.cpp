/*
 * Runs one content area that holds a placeholder, the selector list or the view of a gallery page,
 * with replaceCurrentViewWith doing the swaps. Showing the popover stores the project controller
 * and the action first; popoverWillShow then leads to viewWillAppear, which opens the action's
 * page or the selector. An action either sends a command to the canvas or installs a page, and
 * switchToGalleryInstantly fits the window to that page. Back returns to the selector, and
 * willClose puts the placeholder back and drops the page, so the next showing starts afresh. The
 * same class serves torn-off panels, where m_popover is null and the project controller comes from
 * the panel cache.
 */
#include "galleries/InsertFigurePopoverController.h"

#include "controls/lists/HVTableView.h"
#include "galleries/InsertFigureActions.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorController.h"
#include "inspector/MediaController.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "project/EmbeddedGalleryControllerClasses.h"
#include "project/GalleryController.h"
#include "project/ProjectController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace galleries {

namespace {

// Turns a name from the action table into the typed class a gallery is set up with. A null name
// gives an empty class, as for a row that disallows nothing. Names other than "TXTextFigure" are
// typed as TXCollectionFigure but keep their own name, so a figure outside that family needs a
// branch here.
project::GalleryFigureClass figureClassNamed(const char* name)
{
    if (!name)
        return {};
    if (QLatin1String(name) == QLatin1String("TXTextFigure"))
        return project::GalleryFigureClass::of<tavlocore::TXTextFigure>(QString::fromLatin1(name));
    return project::GalleryFigureClass::of<tavlocore::TXCollectionFigure>(QString::fromLatin1(name));
}

} // namespace

InsertFigurePopoverController::InsertFigurePopoverController(QObject* parent)
    : InsertFigurePopoverControllerBase(parent)
{
    setObjectName(kInsertFigurePopoverControllerClassName);
}

InsertFigurePopoverController::~InsertFigurePopoverController()
{
    // The observer's callback captures this, and the popover and the table hold it as delegate, so
    // these ties are cut before anything is deleted.
    stopObservingProjectWindow();
    if (m_popover)
        m_popover->setDelegate(nullptr);
    if (m_selectorTableView) {
        m_selectorTableView->setDelegate(nullptr);
        m_selectorTableView->setDataSource(nullptr);
    }
    if (m_insertItemController) {
        // The page's view, while it fills the content area; asking the page
        // for it could make a new one.
        if (m_currentView && m_currentView != m_placeholderView && m_currentView != m_selectorTableView)
            delete m_currentView.data();
        delete m_insertItemController.data();
    }
    // In the popover's window the popover owns the view; in a panel, the panel.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

QString InsertFigurePopoverController::panelNameForAction(const QString& action)
{
    if (action.isEmpty())
        return kInsertFigurePopoverControllerClassName;
    return QStringLiteral("%1-%2").arg(kInsertFigurePopoverControllerClassName, action);
}

bool InsertFigurePopoverController::isPanelAction(const QString& action)
{
    // The empty action stands for the selector's own panel. Registration uses this test to decide
    // which panel names it accepts.
    return action.isEmpty() || insertActionNamed(action) != nullptr;
}

QString InsertFigurePopoverController::helpAnchorForAction(const QString& action)
{
    return insertHelpAnchorForAction(action);
}

// Showing

void InsertFigurePopoverController::showPopoverWithProjectControllerPopoverRelativeToToolbarItemOptionalAction(
    project::ProjectController* controller, controls::Popover* popover, platform::ToolbarItem* toolbarItem,
    const QString& specificAction)
{
    if (!controller || !popover)
        return;
    inspector::DetachedPopoverControllerCache& cache =
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    const QString name = panelNameForAction(specificAction);
    // The name includes the action, so a visible panel holding one page is raised for that page
    // but does not stop the popover from opening on another action or on the selector.
    if (cache.isDetachedWindowForControllerNameVisible(name)) {
        if (QWidget* panel = cache.detachedWindowForControllerName(name)) {
            panel->raise();
            panel->activateWindow();
        }
        return;
    }
    // The command that opened it closes it again.
    if (popover->isShown()) {
        popover->close();
        return;
    }
    m_projectController = controller;
    m_popover = popover;
    // The delegate, the controller and the action have to be in place before the popover is shown:
    // popoverWillShow runs viewWillAppear, which reads them to choose between a page and the
    // selector.
    popover->setDelegate(this);
    // Typing goes to the selector at once; a click outside closes it.
    popover->setActivatesOnShow(true);
    popover->setBehavior(controls::Popover::Behavior::Transient);
    popover->setContentView(view());
    m_specificAction = specificAction;
    startObservingProjectWindow();
    // Above the torn-off panels, which stay on top themselves.
    popover->window()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    showAtToolbarItemOrPointer(toolbarItem);
    // The popover may be closed or destroyed by the time showing returns, and m_popover is then
    // null, so it is tested again before its window is touched.
    if (!m_popover || !m_popover->isShown())
        return;
    // Showing fits the window to its content's hint; opened straight on a
    // page it takes the page's width and the selector's height instead, as
    // when the page is reached from the selector.
    if (m_insertItemController && !m_didShowSelector) {
        QWidget* window = m_popover->window();
        QRect frame = window->geometry();
        const int topBar = m_topBarView ? m_topBarView->height() : 0;
        const int selectorHeight = m_selectorTableView ? m_selectorTableView->minimumHeight() : 0;
        // The height only grows. With a bar of 30, a selector minimum of 400 and a frame 350 high,
        // the result is 430; a frame already 500 high stays at 500.
        frame.setHeight(std::max(frame.height(), topBar + selectorHeight));
        setWindowFrameWidth(window, frame, std::max(m_pageWidth, frame.width()));
    }
    m_popover->window()->raise();
}

// Needs m_popover and m_projectController set, as the showing method does just before; the
// controller is used without a check.
void InsertFigurePopoverController::showAtToolbarItemOrPointer(platform::ToolbarItem* toolbarItem)
{
    // Below the item, or at the pointer when "Popover At ToolbarItem" is off.
    project::ProjectToolbar::showPopoverAtItem(m_popover, m_projectController->toolbar(), toolbarItem,
                                               m_projectController->window());
}

void InsertFigurePopoverController::popoverWillShow(controls::Popover&)
{
    viewWillAppear();
}

void InsertFigurePopoverController::popoverWillClose(controls::Popover&)
{
    // Watching ends before the page is torn down, so the project window losing main status no
    // longer calls back into a popover that is closing.
    stopObservingProjectWindow();
    willClose();
}

// Coming up

void InsertFigurePopoverController::viewWillAppear()
{
    // Called first because the steps below use the view's widgets without checking for null.
    view();
    layoutTopBarButtons();
    if (project::ProjectController* controller = projectController())
        platform::sendAction(QStringLiteral("activateSelectionTool:"), controller, nullptr);
    // Reset on each appearance. It stays false when a page is opened directly, which hides Back
    // and leaves the selector's frame unrecorded; switchToSelector sets it.
    m_didShowSelector = false;
    if (!m_specificAction.isEmpty())
        handleActionClickedOnIconShowInstantly(m_specificAction, false, true);
    else
        switchToSelector();
}

project::ProjectController* InsertFigurePopoverController::projectController() const
{
    // A panel has no controller of its own, and a popover's pointer becomes null once its project
    // controller is destroyed; both cases fall through to the cache.
    if (m_projectController)
        return m_projectController;
    return inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().projectController();
}

inspector::MediaController* InsertFigurePopoverController::mediaController() const
{
    project::ProjectController* controller = projectController();
    // The window's bar is the inspector layer's whenever the application installed it.
    auto* inspector = controller ? qobject_cast<inspector::InspectorController*>(controller->inspectorController())
                                 : nullptr;
    return inspector ? inspector->mediaController() : nullptr;
}

// QWidget::window() returns the widget itself when nothing hosts it, so a result equal to m_view
// means there is no real window. Callers make that comparison before they move, title or close
// anything.
QWidget* InsertFigurePopoverController::viewWindow() const
{
    return m_view ? m_view->window() : nullptr;
}

bool InsertFigurePopoverController::isDetachedPopover() const
{
    return !m_popover && m_view && m_view->window() != m_view.data();
}

QString InsertFigurePopoverController::title() const
{
    return m_titleField ? m_titleField->text() : QString();
}

void InsertFigurePopoverController::setTitle(const QString& title)
{
    view();
    m_titleField->setText(title);
    if (QWidget* window = viewWindow(); window && window != m_view)
        window->setWindowTitle(title);
}

bool InsertFigurePopoverController::isShowingSelector() const
{
    return m_selectorTableView && m_currentView == m_selectorTableView;
}

// The content area

void InsertFigurePopoverController::replaceCurrentViewWith(QWidget* replacement)
{
    QWidget* current = m_currentView;
    // A null or already shown replacement changes nothing, so callers may ask twice for the same
    // view.
    if (!replacement || replacement == current)
        return;
    if (current) {
        replacement->setGeometry(current->geometry());
        // replaceWidget hands back the layout item of the old widget, which the caller owns; only
        // that item is deleted here, not the widget.
        delete m_contentLayout->replaceWidget(current, replacement);
        current->hide();
        // Pages go with the page; the placeholder and the selector stay ours.
        if (current != m_placeholderView && current != m_selectorTableView)
            current->setParent(nullptr);
    } else {
        m_contentLayout->addWidget(replacement, 1);
    }
    replacement->show();
    m_currentView = replacement;
}

void InsertFigurePopoverController::dropPage()
{
    // Callers first swap the page's view out of the content area; a view that is still current is
    // not hidden or detached here, though it is still deleted later.
    if (!m_insertItemController)
        return;
    // Guarded pointers are kept because willClose runs the page's own code, which might delete the
    // page or its view.
    const QPointer<project::EmbeddedGalleryController> page = m_insertItemController;
    // Cleared before the page is told to close, so a nested call to dropPage returns at once and
    // the buttons no longer reach the page.
    m_insertItemController = nullptr;
    const QPointer<QWidget> pageView = page->view();
    page->willClose();
    if (pageView && pageView != m_currentView) {
        pageView->hide();
        pageView->setParent(nullptr);
    }
    // Later: the page may be closing from inside its own event handling.
    if (pageView)
        pageView->deleteLater();
    if (page)
        page->deleteLater();
}

void InsertFigurePopoverController::switchToSelector()
{
    view();
    m_didShowSelector = true;
    QWidget* window = viewWindow();
    if (m_insertItemController) {
        // The selector takes the page's place before dropPage runs, so the page's view is out of
        // the layout when it is scheduled for deletion. Only the width is restored from the stored
        // frame; position and height stay as they are now.
        replaceCurrentViewWith(m_selectorTableView);
        // Back gives the selector the width it had.
        if (window && window != m_view && !m_selectorFrame.isEmpty()) {
            QRect frame = window->geometry();
            frame.setWidth(m_selectorFrame.width());
            window->setGeometry(frame);
            window->update();
        }
        dropPage();
    } else if (m_currentView == m_placeholderView) {
        replaceCurrentViewWith(m_selectorTableView);
    }
    m_currentView = m_selectorTableView;
    setTitle(platform::localizedString("Insert"));
    m_backButton->hide();
    m_insertButton->hide();
    m_repositoryButton->hide();
    m_currentHelpAnchor = helpAnchorForAction(QString());
    layoutTopBarButtons();
    fillSelectorItems();
    m_selectorTableView->scrollRowToVisible(0);
    // Focus is set from the run loop, after the current event and the showing have finished. The
    // table may be gone by then, hence the guarded copy.
    platform::RunLoop::main().performAfterDelay(this, QStringLiteral("makeFirstResponder:"), 0.0,
                                                [table = m_selectorTableView] {
                                                    if (table)
                                                        table->setFocus(Qt::OtherFocusReason);
                                                });
    m_backButton->setChecked(true);
}

// Sets the width and shifts the window left if it would run off the right edge. On a screen
// visible from 0 to 1280, a frame at x 1000 widened to 500 overflows by 220 and moves to x 780.
// Without a known screen the position is kept.
void InsertFigurePopoverController::setWindowFrameWidth(QWidget* window, QRect frame, int width)
{
    const QScreen* screen = window->screen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    frame.setWidth(width);
    // Never past the right edge of the screen's visible area.
    const int overflow = (frame.x() + width) - (visible.x() + visible.width());
    if (!visible.isEmpty() && overflow > 0)
        frame.moveLeft(frame.x() - overflow);
    window->setGeometry(frame);
    window->update();
}

// The flag has no effect here: the switch is immediate for either value.
void InsertFigurePopoverController::switchToGalleryInstantly(bool)
{
    view();
    project::EmbeddedGalleryController* page = m_insertItemController;
    if (!page)
        return;
    // Leaves no row selected, so the list is clear when Back returns to it.
    m_selectorTableView->deselectAll(nullptr);
    QWidget* window = viewWindow();
    const bool inWindow = window && window != m_view;
    // Recorded before the page's width is applied, because switchToSelector takes its width from
    // here. The empty rectangle used without a window makes it leave the width alone.
    if (m_didShowSelector)
        m_selectorFrame = inWindow ? window->geometry() : QRect();
    QWidget* pageView = page->view();
    // The page builds its interface before it is measured, so the width below reflects the
    // finished content. The larger of current width and minimum hint wins: 300 and 420 give 420.
    page->setupUI();
    // Taken before the views are swapped, so position and height come from the frame as it was,
    // whatever the layout does with the new view.
    QRect frame = inWindow ? window->geometry() : QRect();
    const int width = pageView ? std::max(pageView->width(), pageView->minimumSizeHint().width()) : 0;
    if (pageView)
        replaceCurrentViewWith(pageView);
    // Kept for the showing method, which applies it again after the popover has fitted itself to
    // its content.
    m_pageWidth = width;
    // A panel opened straight on a page is left out and keeps the frame it was given, such as that
    // of the popover it was torn from.
    if (inWindow && (m_popover || m_didShowSelector))
        setWindowFrameWidth(window, frame, width);
    page->willShow();
    m_backButton->setHidden(!m_didShowSelector);
    m_insertButton->show();
    layoutTopBarButtons();
}

// Actions

void InsertFigurePopoverController::handleActionClickedOnIconShowInstantly(const QString& action, bool clickedOnIcon,
                                                                          bool showInstantly)
{
    // Stored even when only a command follows; panelNameForAction later builds the torn-off
    // panel's name from it.
    m_specificAction = action;
    m_currentHelpAnchor = helpAnchorForAction(action);
    const InsertAction* row = insertActionNamed(action);
    if (!row)
        return;
    // A row with both a command and a page sends the command for a click on its icon and opens the
    // page otherwise. A row with a command alone sends it either way.
    const bool create = row->creation && (clickedOnIcon || !row->opensPage());
    if (create) {
        sendCreation(row->creation);
        // The file and web commands leave the closing to the row choice.
        if (QLatin1String(row->creation).startsWith(QLatin1String("create")))
            closeWindow();
        return;
    }
    project::EmbeddedGalleryController* page = nullptr;
    if (row->galleryFigureClass) {
        auto* gallery = project::GalleryController::embeddedGalleryControllerWithDelegate(this, this);
        // Stays empty when the row names no layout kind or no sample exists for it; the gallery is
        // then set up without a particular layout class.
        project::GalleryLayoutClass layout;
        if (row->galleryLayout)
            if (const auto sample = tavlocore::TXCollectionLayout::layoutForKind(*row->galleryLayout))
                layout = project::GalleryController::galleryLayoutClassOfLayout(*sample);
        gallery->setupForFiguresOfClassLayoutClassDisallowedFigureClass(
            figureClassNamed(row->galleryFigureClass), layout, figureClassNamed(row->galleryDisallowedFigureClass));
        page = gallery;
    } else if (row->pageClass) {
        // A page nobody registered offers nothing.
        page = project::embeddedGalleryControllerWithClassName(QString::fromLatin1(row->pageClass), this, this);
    }
    if (!page)
        return;
    if (m_insertItemController) {
        // Entering another page drops the one shown; the view keeps its place.
        const QPointer<project::EmbeddedGalleryController> previous = m_insertItemController;
        // The new page is installed before the old one closes, so a call back during closing finds
        // the new page. The old view is still the current one here; deleteLater keeps it alive
        // until switchToGalleryInstantly has swapped it out.
        m_insertItemController = page;
        const QPointer<QWidget> previousView = previous->view();
        previous->willClose();
        if (previousView)
            previousView->deleteLater();
        previous->deleteLater();
    }
    m_insertItemController = page;
    setTitle(platform::localizedString(row->pageTitle));
    switchToGalleryInstantly(showInstantly);
}

void InsertFigurePopoverController::sendCreation(const char* command)
{
    // Without a project controller or an active canvas the command is dropped silently.
    project::ProjectController* controller = projectController();
    QWidget* canvas = controller ? controller->activeIdeaSpaceView() : nullptr;
    if (canvas)
        platform::sendAction(QString::fromLatin1(command), canvas, nullptr);
}

// Buttons

void InsertFigurePopoverController::insert(QObject* sender)
{
    if (m_insertItemController)
        m_insertItemController->choose(sender);
}

void InsertFigurePopoverController::toggleRepository(QObject* sender)
{
    if (m_insertItemController)
        m_insertItemController->toggleRepository(sender);
}

void InsertFigurePopoverController::back(QObject*)
{
    // The page is asked first, since it may have a level of its own to step back from; true means
    // it dealt with the click and stays shown.
    if (m_insertItemController && m_insertItemController->handledBackButton())
        return;
    switchToSelector();
}

void InsertFigurePopoverController::close(QObject*)
{
    if (QWidget* window = viewWindow(); window && window != m_view)
        window->close();
    // Closing the window may already have run willClose. A second run does no harm: the
    // placeholder is in place and dropPage finds no page.
    willClose();
}

void InsertFigurePopoverController::showGalleryHelp(QObject*)
{
    QString address = tavlocore::TXGlobals::docsURL().toString();
    if (!m_currentHelpAnchor.isEmpty()) {
        // Exactly one slash joins the two parts: an address ending in "docs" or "docs/" gives
        // "docs/figures/#inserting-figures" either way. The anchor is joined as text before
        // parsing, so its "#" starts the URL's fragment.
        if (!address.endsWith(QLatin1Char('/')))
            address += QLatin1Char('/');
        address += m_currentHelpAnchor;
    }
    const QUrl url(address);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

QAbstractButton* InsertFigurePopoverController::chooseButton() const
{
    return m_insertButton.data();
}

QAbstractButton* InsertFigurePopoverController::repositoryButton() const
{
    return m_repositoryButton.data();
}

void InsertFigurePopoverController::closeWindow()
{
    if (m_popover && m_popover->isShown())
        m_popover->close();
}

void InsertFigurePopoverController::willClose()
{
    // After this the action is lost, which is why tearOff looks up its panel before it closes the
    // popover.
    m_specificAction.clear();
    m_currentHelpAnchor.clear();
    // The placeholder goes in before the page is dropped, so the content area does not keep a view
    // that is about to be deleted.
    if (m_currentView && m_currentView != m_placeholderView)
        replaceCurrentViewWith(m_placeholderView);
    dropPage();
}

void InsertFigurePopoverController::refresh()
{
    if (m_insertItemController)
        m_insertItemController->refresh();
}

// Watching the project window

void InsertFigurePopoverController::startObservingProjectWindow()
{
    // The callback captures this, so watching must stop before the controller goes; the destructor
    // and popoverWillClose both see to it.
    m_projectWindowObserver.startObserving(m_projectController ? m_projectController->window() : nullptr, m_popover,
                                           [this] { projectWindowDidResignMain(); });
}

void InsertFigurePopoverController::stopObservingProjectWindow()
{
    m_projectWindowObserver.stopObserving();
}

void InsertFigurePopoverController::projectWindowDidResignMain()
{
    // Closes the popover when another window becomes main; in a panel closeWindow finds no popover
    // and does nothing.
    closeWindow();
}

} // namespace galleries
