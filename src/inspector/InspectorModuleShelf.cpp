// The inspector shelf's copy of a module's popover: a second controller of
// the popover class whose tabs are stacked below one another.
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/InspectorPopoverController.h"

#include "controls/HVStackingView.h"
#include "controls/HVView.h"

#include <QAbstractButton>
#include <QLayout>
#include <QTabWidget>
#include <QWidget>

#include <cmath>

namespace inspector {

namespace {

constexpr quint32 kShelfGapBeforeSeparator = 8;
constexpr quint32 kShelfGapAfterSeparator = 5;

// The stack is made without a parent, and whoever places it takes it over. The fixed vertical
// policy keeps a surrounding layout from stretching it beyond its size hint.
controls::HVStackingView* makeShelfStack()
{
    auto* stack = new controls::HVStackingView;
    stack->setGapBeforeSeparator(kShelfGapBeforeSeparator);
    stack->setGapAfterSeparator(kShelfGapAfterSeparator);
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return stack;
}

// Finds the tab widget among the direct children only, so tabs nested deeper do not count. It may
// stand alone or beside one other widget, in either order. With no children, with more than two,
// or with no tab widget among them the result is null and the caller stacks the content whole.
QTabWidget* popoverTabView(QWidget* content)
{
    const QList<QWidget*> subviews = content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (subviews.size() == 1)
        return qobject_cast<QTabWidget*>(subviews.first());
    if (subviews.size() == 2) {
        if (auto* first = qobject_cast<QTabWidget*>(subviews.first()))
            return first;
        return qobject_cast<QTabWidget*>(subviews.last());
    }
    return nullptr;
}

} // namespace

// The copy is told apart from the popover's own controller only by its slot name, so `variable`
// must differ from the popover's slot. Otherwise the stacking would take the controls out of the
// popover itself.
InspectorPopoverController* InspectorModuleController::shelfViewControllerWithControllerNameForPopoverControllerVariable(
    const QString& controllerName, const QString& variable)
{
    return popoverControllerWithControllerNameForVariable(controllerName, variable);
}

// Builds the stack once and keeps it under viewVariable; a later call returns the same widget
// while it is alive. Null means that no controller could be had for controllerName.
QWidget* InspectorModuleController::shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
    const QString& controllerName, const QString& variable, const QString& viewVariable)
{
    InspectorPopoverController* copy =
        shelfViewControllerWithControllerNameForPopoverControllerVariable(controllerName, variable);
    if (!copy)
        return nullptr;
    if (const auto found = m_shelfViews.find(viewVariable); found != m_shelfViews.end() && found->second)
        return found->second;
    QWidget* content = copy->view();
    controls::HVStackingView* stack = makeShelfStack();
    if (QTabWidget* tabs = popoverTabView(content)) {
        // Each tab keeps a plain stand-in; its view moves into the stack.
        for (int index = 0; index < tabs->count(); ++index) {
            QWidget* page = tabs->widget(index);
            compressView(page);
            const QString label = tabs->tabText(index);
            auto* standIn = new QWidget;
            standIn->setGeometry(page->geometry());
            tabs->removeTab(index);
            tabs->insertTab(index, standIn, label);
            // removeTab neither deletes the page nor detaches it from the tab widget's inner
            // stack, so the parent is cleared here.
            page->setParent(nullptr);
            page->setSizePolicy(QSizePolicy::Expanding, page->sizePolicy().verticalPolicy());
            stack->stackSubview(page);
        }
    } else {
        const QList<QWidget*> subviews = content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // A lone group box is stacked without its wrapper; anything else goes in as the whole
        // content.
        QWidget* single = subviews.size() == 1 && subviews.first()->inherits("QGroupBox") ? subviews.first() : content;
        compressView(single);
        single->setParent(nullptr);
        stack->stackSubview(single);
    }
    stack->compress();
    m_shelfViews[viewVariable] = stack;
    return stack;
}

void InspectorModuleController::compressView(QWidget* view)
{
    if (!view)
        return;
    auto* disclosing = qobject_cast<controls::HVView*>(view);
    if (disclosing && disclosing->disclosureButton()) {
        QAbstractButton* disclosure = disclosing->disclosureButton();
        disclosure->show();
        // Keeps the help button 8 left of the disclosure button: with disclosure x 200 and help
        // width 20 it moves to x 172.
        if (QAbstractButton* help = disclosing->helpButton())
            help->move(int(disclosure->x() - help->width() - 8.0), help->y());
    }
    // A laid-out view is as tall as its layout asks.
    if (QLayout* layout = view->layout()) {
        const int height = layout->sizeHint().height();
        if (disclosing)
            disclosing->setExpandedHeight(quint32(height));
        view->resize(view->width(), height);
        view->setMinimumHeight(height);
        if (disclosing && disclosing->disclosureButton() && !disclosing->disclosureButton()->isChecked())
            disclosing->setExpanded(false);
        return;
    }
    // Without a layout the height comes from the subviews, with a margin of 6 above and below.
    // Subviews at y 20 (height 30) and y 60 (height 20) unite to y 20, height 60, and adjust to y
    // 14, height 72; moving them up by 14 puts them at 6 and 46. With no subviews the height is
    // 12.
    QRect united;
    for (QWidget* subview : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        united = united.united(subview->geometry());
    united.adjust(0, -6, 0, 6);
    // A second pass is needed because the offset is known only once all subviews are measured.
    for (QWidget* subview : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        subview->move(subview->x(), subview->y() - united.y());
    if (disclosing)
        disclosing->setExpandedHeight(quint32(std::max(0, united.height())));
    view->resize(view->width(), std::max(0, united.height()));
    if (disclosing && disclosing->disclosureButton() && !disclosing->disclosureButton()->isChecked())
        disclosing->setExpanded(false);
}

// Does nothing for a null controller, an unloaded view or a hidden shelf, so a refresh never
// causes the copy's view to be built.
void InspectorModuleController::refreshInspectorShelfWithPopoverController(InspectorPopoverController* controller)
{
    if (controller && controller->isViewLoaded() && m_inspectorController
        && m_inspectorController->isInspectorShelfVisible())
        controller->refresh();
}

} // namespace inspector
