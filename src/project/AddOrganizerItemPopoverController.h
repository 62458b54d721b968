#pragma once

#include "controls/Popover.h"
#include "project/EmbeddedGalleryController.h"
#include "project/GalleryController.h"
#include "project/SelectorItem.h"
#include "project/ProjectWindowResignObserver.h"

#include <QList>
#include <QListWidget>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWindow;

namespace platform {
class ToolbarItem;
}

namespace project {

class ProjectController;

// The popover of the toolbar's Add item: a list of what can be added to
// the organizer (or, with the masters panel showing, to the masters), and
// the idea-space gallery as a page in the list's place. Rows act on a
// click or on Return, Enter or Right Arrow; the arrows only move. Main
// thread only.
class AddOrganizerItemPopoverController : public QObject,
                                          public controls::PopoverDelegate,
                                          public EmbeddedGalleryControllerDelegate {
    Q_OBJECT
public:
    enum class Mode { Ordinary, Journal, Masters };

    explicit AddOrganizerItemPopoverController(QObject* parent = nullptr);
    ~AddOrganizerItemPopoverController() override;

    // Closes the popover when it is shown; otherwise shows it below the
    // toolbar item (none, or "Popover At ToolbarItem" off: at the pointer).
    void showPopoverWithProjectControllerPopoverRelativeToToolbarItem(ProjectController* controller,
                                                                     controls::Popover* popover,
                                                                     platform::ToolbarItem* toolbarItem);

    // The host of the gallery page.
    ProjectController* projectController() const override;
    void closeWindow() override;
    QAbstractButton* chooseButton() const override;
    QAbstractButton* repositoryButton() const override;
    controls::Popover* popover() const override { return m_popover; }

    // Read from the window each time.
    Mode mode() const;
    QString titleForMode() const;
    QString title() const;
    // The popover's content, made on first use.
    QWidget* view();
    QListWidget* selectorTableView() const { return m_selectorTableView; }
    const QList<SelectorItem>& selectorItems() const { return m_selectorItems; }
    GalleryController* insertItemController() const { return m_insertItemController; }
    bool isShowingGallery() const;

    void fillSelectorItems();
    // Return, Enter and Right Arrow choose the selected row.
    bool tableViewHandledKeyDown(const QKeyEvent& event);
    // The selected row acts (a drill-down row opens its page), the popover
    // closing after anything else; nothing without a selected row.
    void tableViewSelectionDidChange();
    void performSelectorItem(const SelectorItem& item);

    void switchToGallery();
    void switchToSelector();
    Q_INVOKABLE void insert(QObject* sender);
    Q_INVOKABLE void toggleRepository(QObject* sender);
    Q_INVOKABLE void back(QObject* sender);

    void popoverWillShow(controls::Popover& popover) override;
    void popoverWillClose(controls::Popover& popover) override;

    void startObservingProjectWindow();
    void stopObservingProjectWindow();
    void projectWindowDidResignMain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRelativeToToolbarItem(platform::ToolbarItem* toolbarItem);
    // Moves and resizes the shown popover to its content, kept on screen.
    void refitPopover();
    // The room the gallery page is given, kept inside the window's screen.
    QSize gallerySize() const;
    void fitListHeight();
    void hideButtons();
    void reloadList();

    QPointer<ProjectController> m_projectController;
    QPointer<controls::Popover> m_popover;
    QPointer<GalleryController> m_insertItemController;
    QList<SelectorItem> m_selectorItems;
    ProjectWindowResignObserver m_projectWindowObserver;
    QRect m_selectorFrame;

    // The popover owns the view once it shows it.
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_titleField;
    QPointer<QPushButton> m_backButton;
    QPointer<QPushButton> m_insertButton;
    QPointer<QToolButton> m_repositoryButton;
    QPointer<QVBoxLayout> m_placeholderLayout;
    QPointer<QListWidget> m_selectorTableView;
};

} // namespace project
