/*
 * Builds the two widgets that carry status-bar modules: a plain container and a frameless scroll
 * view for a single module. Both answer a context-menu event in the same way, asking the linked
 * status-bar controller for its menu and popping it up at the event's position. The scroll view
 * also installs its own scroll bars, which put the line and page steps back when Qt changes them.
 */
#include "project/StatusBarViews.h"

#include "controls/text/HVHiddenScroller.h"
#include "project/StatusBarController.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace project {

namespace {

// The scroll area sets its page step to the visible width whenever its
// contents change; the bar's hosts keep their own steps.
class FixedStepHiddenScroller : public controls::HVHiddenScroller {
public:
    using HVHiddenScroller::HVHiddenScroller;

protected:
    void sliderChange(SliderChange change) override
    {
        if (change == SliderStepsChange) {
            // The setters re-enter this method with the same change, so the steps are compared
            // first. If Qt sets a page step of 300, it goes back to 40 and the nested call finds
            // nothing left to do.
            if (singleStep() != StatusBarModuleHostScrollView::kLineScroll)
                setSingleStep(StatusBarModuleHostScrollView::kLineScroll);
            if (pageStep() != StatusBarModuleHostScrollView::kPageScroll)
                setPageStep(StatusBarModuleHostScrollView::kPageScroll);
        }
        HVHiddenScroller::sliderChange(change);
    }
};

void popUpMenu(QMenu* menu, QContextMenuEvent* event)
{
    if (!menu) {
        // An ignored event passes on to the parent widget, which can then offer its own menu.
        event->ignore();
        return;
    }
    // popup() returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace

StatusBarModulesContainerView::StatusBarModulesContainerView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBarModules"));
}

QMenu* StatusBarModulesContainerView::menuForEvent() const
{
    return m_statusBarController ? m_statusBarController->statusBarModulesMenu() : nullptr;
}

void StatusBarModulesContainerView::contextMenuEvent(QContextMenuEvent* event)
{
    popUpMenu(menuForEvent(), event);
}

StatusBarModuleHostScrollView::StatusBarModuleHostScrollView(QWidget* parent)
    : HVScrollView(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBar(new FixedStepHiddenScroller(Qt::Horizontal));
    setVerticalScrollBar(new FixedStepHiddenScroller(Qt::Vertical));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QScrollBar* scroller : {horizontalScrollBar(), verticalScrollBar()}) {
        // Done after the bars are replaced, because the replacements start with Qt's default
        // steps.
        scroller->setSingleStep(kLineScroll);
        scroller->setPageStep(kPageScroll);
    }
    // Qt's scroll areas have no rubber-band overscroll to switch off.
    setIgnoreVerticalScrolling(true);
    setMapOldSchoolVerticalToHorizontalScrolling(true);
}

QMenu* StatusBarModuleHostScrollView::menuForEvent() const
{
    return m_statusBarController ? m_statusBarController->statusBarModulesMenu() : nullptr;
}

void StatusBarModuleHostScrollView::contextMenuEvent(QContextMenuEvent* event)
{
    popUpMenu(menuForEvent(), event);
}

} // namespace project
