#pragma once

// The Insert popover as a user reaches it: from the toolbar's Insert item,
// then a click on one row of its selector. `settle` is the fixture's.
#include "controls/Popover.h"
#include "controls/lists/HVTableView.h"
#include "galleries/InsertFigurePopoverController.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectController.h"
#include "project/ProjectToolbar.h"
#include "project/SelectorItem.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

namespace tavlo::journeys {

// The window's Insert popover controller, or null before one is made.
inline galleries::InsertFigurePopoverController* insertPopoverControllerOf(project::ProjectController* controller)
{
    return qobject_cast<galleries::InsertFigurePopoverController*>(controller->insertFigurePopoverController());
}

inline bool insertPopoverShown(project::ProjectController* controller)
{
    controls::Popover* popover = controller->insertFigurePopover();
    return popover && popover->isShown();
}

// The toolbar's Insert item, put on the toolbar first when the default set leaves it out.
inline QWidget* insertToolbarButton(project::ProjectController* controller, const std::function<void()>& settle)
{
    const QString identifier = project::kToolbarInsertItem;
    if (!controller->toolbarItemWithIdentifier(identifier))
        controller->toolbar()->insertItemWithItemIdentifierAtIndex(identifier, 1);
    settle();
    controller->validateControlsNow();
    platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(identifier);
    return item ? controller->toolbar()->widgetForAction(item) : nullptr;
}

// A click on the toolbar's Insert item. The popover it shows, or null when
// none shows.
inline galleries::InsertFigurePopoverController* openInsertPopover(project::ProjectController* controller,
                                                                   const std::function<void()>& settle)
{
    QWidget* button = insertToolbarButton(controller, settle);
    EXPECT_TRUE(button) << "the toolbar has an Insert item";
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    return insertPopoverShown(controller) ? insertPopoverControllerOf(controller) : nullptr;
}

// A click on the selector's row of the first item that matches, scrolled
// into sight first. False when the selector has no such row.
inline bool clickSelectorRowWhere(galleries::InsertFigurePopoverController* popover,
                                  const std::function<bool(const project::SelectorItem&)>& matches,
                                  const std::function<void()>& settle)
{
    controls::HVTableView* selector = popover->selectorTableView();
    if (!selector)
        return false;
    const QList<project::SelectorItem>& items = popover->selectorItems();
    int row = -1;
    for (int each = 0; each < items.size() && row < 0; ++each)
        if (matches(items.at(each)))
            row = each;
    if (row < 0)
        return false;
    selector->scrollRowToVisible(row);
    settle();
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, selector->rectOfRow(row).center());
    settle();
    return true;
}

inline bool clickSelectorRowForAction(galleries::InsertFigurePopoverController* popover, const QString& action,
                                      const std::function<void()>& settle)
{
    return clickSelectorRowWhere(
        popover, [&](const project::SelectorItem& item) { return item.action == action; }, settle);
}

inline bool clickSelectorRowTitled(galleries::InsertFigurePopoverController* popover, const QString& title,
                                   const std::function<void()>& settle)
{
    return clickSelectorRowWhere(
        popover, [&](const project::SelectorItem& item) { return item.title == title; }, settle);
}

} // namespace tavlo::journeys
