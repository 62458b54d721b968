#pragma once

#include "controls/Popover.h"
#include "project/InsertFigurePopoverControllerBase.h"

#include <QIcon>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>

namespace galleries {

// One row of the insert popover's list.
struct SelectorItem {
    QString title;
    QIcon image;
    QString action;
    // Opens a page instead of acting at once.
    bool drillDown = false;
};

// The insert-figure popover of a project window: a list of what can be put
// on the canvas, and for each collection kind a page that offers it. A row
// that acts sends its command to the window's canvas and closes the
// popover. Main thread only.
class InsertFigurePopoverController : public project::InsertFigurePopoverControllerBase,
                                      public controls::PopoverDelegate {
    Q_OBJECT
public:
    explicit InsertFigurePopoverController(QObject* parent = nullptr);
    ~InsertFigurePopoverController() override;

    void showPopoverWithProjectControllerPopoverRelativeToToolbarItemOptionalAction(
        project::ProjectController* controller, controls::Popover* popover, platform::ToolbarItem* toolbarItem,
        const QString& specificAction) override;

    project::ProjectController* projectController() const;
    controls::Popover* popover() const { return m_popover; }
    // The action being served, or empty while the list shows.
    QString specificAction() const { return m_specificAction; }
    // The popover's content, made on first use.
    QWidget* view();
    QString title() const;
    bool isShowingSelector() const;
    const QList<SelectorItem>& selectorItems() const { return m_selectorItems; }
    // The page's offers; empty while the list shows.
    QListWidget* pageList() const { return m_pageList; }

    // A row's action: a creation is sent to the window's canvas and the
    // popover closes; a collection kind opens its page.
    void handleAction(const QString& action);
    void switchToSelector();
    // Closes the popover.
    void closeWindow();

    // The page's Insert button: the collection of the page's kind.
    Q_INVOKABLE void insert(QObject* sender);
    // Back to the list, from a page the list opened.
    Q_INVOKABLE void back(QObject* sender);

    void popoverWillShow(controls::Popover& popover) override;
    void popoverWillClose(controls::Popover& popover) override;

private:
    void fillSelectorItems();
    void switchToPageForAction(const QString& action);
    void chooseSelectorItem(QListWidgetItem* row);
    // Sends the creation command to the window's canvas; nothing without one.
    void sendCreation(const QString& command);
    void showRelativeToToolbarItem(platform::ToolbarItem* toolbarItem);

    QPointer<project::ProjectController> m_projectController;
    QPointer<controls::Popover> m_popover;
    QString m_specificAction;
    bool m_didShowSelector = false;
    QList<SelectorItem> m_selectorItems;

    // The popover owns the view once it shows it.
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_titleField;
    QPointer<QPushButton> m_backButton;
    QPointer<QPushButton> m_insertButton;
    QPointer<QStackedWidget> m_pages;
    QPointer<QListWidget> m_selectorList;
    QPointer<QListWidget> m_pageList;
};

} // namespace galleries
