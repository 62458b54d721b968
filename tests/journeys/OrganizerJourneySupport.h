#pragma once

#include "controls/lists/HVOutlineView.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <functional>

namespace tavlo::journeys {

// A right-click in the outline as the window system delivers it: the
// button, then the context menu request when the press brought none.
// `settle` is the fixture's. The menu that came up, or null.
inline QMenu* rightClickInOutline(controls::HVOutlineView& outline, const QPoint& point,
                                  const std::function<void()>& settle)
{
    QTest::mousePress(outline.viewport(), Qt::RightButton, {}, point);
    if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, outline.viewport()->mapToGlobal(point));
        QApplication::sendEvent(outline.viewport(), &request);
    }
    QTest::mouseRelease(outline.viewport(), Qt::RightButton, {}, point);
    settle();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Right-clicks the item's row and chooses the titled entry of its menu,
// which must be there and enabled.
inline void chooseFromOrganizerContextMenu(organizer::OrganizerController& organizer,
                                           const tavlocore::TXAssetPointer& asset, const QString& title,
                                           const std::function<void()>& settle)
{
    controls::HVOutlineView* items = organizer.organizerOutlineView();
    organizer::HVTreeNode* node = organizer.organizerNodeForAsset(asset);
    ASSERT_TRUE(node);
    QMenu* menu = rightClickInOutline(*items, items->rectOfRow(items->rowForItem(node)).center(), settle);
    ASSERT_TRUE(menu) << "no context menu came up";
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == title)
            entry = action;
    ASSERT_TRUE(entry) << "no entry " << title.toStdString();
    ASSERT_TRUE(entry->isEnabled());
    // As a click on the entry: the menu closes, then the action runs.
    menu->close();
    entry->trigger();
    settle();
}

// The project's idea space of that title; null when there is none.
inline tavlocore::TXAssetPointer ideaSpaceTitled(const project::ProjectController& controller, const QString& title)
{
    for (const tavlocore::TXAssetPointer& asset : controller.project()->assetLibrary()->assets())
        if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
            return asset;
    return nullptr;
}

} // namespace tavlo::journeys
