#pragma once

#include "controls/HVScrollView.h"

#include <QPointer>
#include <QWidget>

class QMenu;

namespace project {

class StatusBarController;

// Holds every module's host view; its context menu switches the modules.
class StatusBarModulesContainerView : public QWidget {
    Q_OBJECT
public:
    explicit StatusBarModulesContainerView(QWidget* parent = nullptr);

    StatusBarController* statusBarController() const { return m_statusBarController; }
    void setStatusBarController(StatusBarController* controller) { m_statusBarController = controller; }

    // The bar's module menu, new for the caller to own; none without one.
    QMenu* menuForEvent() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<StatusBarController> m_statusBarController;
};

// One module's view, scrolling sideways when the module is wider than its
// slot: a vertical wheel scrolls it horizontally, and no scroller shows.
class StatusBarModuleHostScrollView : public controls::HVScrollView {
    Q_OBJECT
public:
    static constexpr int kLineScroll = 8;
    static constexpr int kPageScroll = 40;

    explicit StatusBarModuleHostScrollView(QWidget* parent = nullptr);

    StatusBarController* statusBarController() const { return m_statusBarController; }
    void setStatusBarController(StatusBarController* controller) { m_statusBarController = controller; }

    QMenu* menuForEvent() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<StatusBarController> m_statusBarController;
};

} // namespace project
