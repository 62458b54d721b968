#pragma once

#include "controls/Popover.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/HVTableViewProtocols.h"
#include "inspector/DetachedPopoverControllerCacheDelegate.h"
#include "project/EmbeddedGalleryController.h"
#include "project/InsertFigurePopoverControllerBase.h"
#include "project/SelectorItem.h"
#include "project/ProjectWindowResignObserver.h"

#include <QLabel>
#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

namespace inspector {
class MediaController;
}

namespace galleries {

inline const QString kInsertFigurePopoverControllerClassName = QStringLiteral("InsertFigurePopoverController");

// The Insert popover of a project window, and the panel torn off it: a list
// of everything that can be put on the canvas (the selector), and in its
// place a page for what a row drills down to, under a bar with close, Back,
// repository, help, a title and Insert. A row that acts sends its command to
// the window's canvas. The panel serves the window that became main last
// and stays open across insertions. Main thread only.
class InsertFigurePopoverController : public project::InsertFigurePopoverControllerBase,
                                      public project::EmbeddedGalleryControllerDelegate,
                                      public controls::PopoverDelegate,
                                      public controls::HVTableDataSource,
                                      public controls::HVTableViewDelegate,
                                      public inspector::DetachedPopoverControllerCacheDelegate {
    Q_OBJECT
public:
    explicit InsertFigurePopoverController(QObject* parent = nullptr);
    ~InsertFigurePopoverController() override;

    // The panel's name for an action: the class name, or it, "-" and the action.
    static QString panelNameForAction(const QString& action);
    // The actions a stored panel name may carry.
    static bool isPanelAction(const QString& action);
    static QString helpAnchorForAction(const QString& action);

    void showPopoverWithProjectControllerPopoverRelativeToToolbarItemOptionalAction(
        project::ProjectController* controller, controls::Popover* popover, platform::ToolbarItem* toolbarItem,
        const QString& specificAction) override;

    // --- host of the pages ---
    // The window's controller; in the panel, that of the window main last.
    project::ProjectController* projectController() const override;
    // Closes the popover; the panel stays.
    void closeWindow() override;
    QAbstractButton* chooseButton() const override;
    QAbstractButton* repositoryButton() const override;
    controls::Popover* popover() const override { return m_popover; }

    // --- state ---
    QString specificAction() const { return m_specificAction; }
    project::EmbeddedGalleryController* insertItemController() const { return m_insertItemController; }
    const QList<project::SelectorItem>& selectorItems() const { return m_selectorItems; }
    QString currentHelpAnchor() const { return m_currentHelpAnchor; }
    bool didShowSelector() const { return m_didShowSelector; }
    QRect selectorFrame() const { return m_selectorFrame; }
    QString title() const;
    bool isShowingSelector() const;
    bool isDetachedPopover() const;
    controls::HVTableView* selectorTableView() const { return m_selectorTableView; }
    QWidget* topBarView() const { return m_topBarView; }
    inspector::MediaController* mediaController() const;

    // --- steps ---
    void viewWillAppear();
    void handleActionClickedOnIconShowInstantly(const QString& action, bool clickedOnIcon, bool showInstantly);
    void switchToSelector();
    void switchToGalleryInstantly(bool instantly);
    void fillSelectorItems();
    void layoutTopBarButtons();
    void setTitle(const QString& title);
    void willClose();
    void startObservingProjectWindow();
    void stopObservingProjectWindow();
    void projectWindowDidResignMain();

    // --- buttons ---
    Q_INVOKABLE void insert(QObject* sender);
    Q_INVOKABLE void toggleRepository(QObject* sender);
    Q_INVOKABLE void back(QObject* sender);
    Q_INVOKABLE void close(QObject* sender);
    Q_INVOKABLE void showGalleryHelp(QObject* sender);

    // --- popover ---
    void popoverWillShow(controls::Popover& popover) override;
    void popoverWillClose(controls::Popover& popover) override;
    // Tears the popover off: the panel of its name, at the popover's frame.
    inspector::DetachedPopoverWindow* detachableWindowForPopover(controls::Popover* popover);

    // --- panel ---
    QObject* asQObject() override { return this; }
    QWidget* view() override;
    void setupWithExtra(const QString& extra) override;
    void setupWindow(inspector::DetachedPopoverWindow* panel) override;
    void refresh() override;
    QString detachedWindowTitle() const override;
    void windowWillClose() override { willClose(); }

    // --- selector ---
    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewRowViewForRow() const override { return true; }
    controls::TableRowView* tableViewRowViewForRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewTypeSelectStringForTableColumnRow() const override { return true; }
    QString tableViewTypeSelectStringForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                                       int row) override;
    bool respondsToTableViewHandledKeyDown() const override { return true; }
    bool tableViewHandledKeyDown(controls::TableView* tableView, QKeyEvent* event) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Performs the selected row; the release point in window coordinates when a
    // mouse-up chose it.
    void chooseSelectedRow(std::optional<QPoint> mouseUpInWindow);
    void showAtToolbarItemOrPointer(platform::ToolbarItem* toolbarItem);
    void replaceCurrentViewWith(QWidget* view);
    void setWindowFrameWidth(QWidget* window, QRect frame, int width);
    void dropPage();
    void sendCreation(const char* command);
    QWidget* viewWindow() const;
    void tearOff(const QPoint& globalOffset);
    QWidget* makeView();

    QPointer<project::ProjectController> m_projectController;
    QPointer<controls::Popover> m_popover;
    QString m_specificAction;
    QPointer<project::EmbeddedGalleryController> m_insertItemController;
    QList<project::SelectorItem> m_selectorItems;
    QString m_currentHelpAnchor;
    QRect m_selectorFrame;
    bool m_didShowSelector = false;
    project::ProjectWindowResignObserver m_projectWindowObserver;

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_placeholderView;
    QPointer<QWidget> m_currentView;
    QPointer<QVBoxLayout> m_contentLayout;
    QPointer<QWidget> m_topBarView;
    // The width the shown page asked for.
    int m_pageWidth = 0;
    QPointer<QLabel> m_titleField;
    QPointer<QToolButton> m_helpButton;
    QPointer<QPushButton> m_backButton;
    QPointer<QToolButton> m_closeButton;
    QPointer<QPushButton> m_insertButton;
    QPointer<QToolButton> m_repositoryButton;
    QPointer<controls::HVTableView> m_selectorTableView;
    // The table's rows, where a click's release lands.
    QPointer<QWidget> m_selectorRows;

    // A press on the bar's background, until it moves far enough to tear off.
    std::optional<QPoint> m_tearOffStart;
    // A click's row, chosen when the button comes up.
    bool m_awaitingMouseUp = false;
};

// Registers the controller as the class of its torn-off panels.
void registerInsertFigurePopoverControllerClass();

} // namespace galleries
