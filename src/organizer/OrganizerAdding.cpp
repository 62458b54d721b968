// New idea spaces of the organizer for the callers that make one in passing
// (the canvas's links): where it goes, and what the list does around it.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

namespace organizer {

namespace {

const QString kAppendNewIdeaSpaceAsLastChildKey = QStringLiteral("Append New Idea Space As Last Child");

struct InsertionPoint {
    tavlocore::TXAssetPointer parent;
    int index = 0;
};

} // namespace

std::shared_ptr<tavlocore::TXBaseDrawing> OrganizerController::addIdeaSpaceAndSelect(bool select)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!m_projectController || !manager || m_projectController->isReadOnly())
        return nullptr;

    // The Journal takes new idea spaces at its end; elsewhere they go under
    // an expanded row, after a collapsed one, or at the top of the list.
    InsertionPoint place;
    if (isJournalActive()) {
        place = {m_currentSectionAsset, -1};
    } else {
        const int row = m_organizerOutlineView->selectedRow();
        HVTreeNode* node = row >= 0 ? selectedOrganizerNode() : nullptr;
        if (!node)
            place = {assetForNode(rootOrganizer()), 0};
        else if (m_organizerOutlineView->isItemExpanded(node))
            place = {assetForNode(node), 0};
        else if (HVTreeNode* parent = node->parent())
            place = {assetForNode(parent), parent->indexOfChild(node) + 1};
        if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kAppendNewIdeaSpaceAsLastChildKey,
                                                                                 false))
            place.index = -1;
    }

    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    performIgnoringNotifications([&] {
        drawing = manager->createDrawingWithTitleParentAtIndex(platform::localizedString("Untitled"), place.parent,
                                                              place.index);
    });
    if (!drawing) {
        hvcore::HVRunWarningAlert(platform::localizedString("Organizer Error"),
                                  platform::localizedString(
                                      "Unable to create a new idea space, perhaps the project is read only?"));
        return nullptr;
    }
    m_organizerIgnoresSelects = true;
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
    if (select) {
        m_organizerOutlineView->setFocus(Qt::OtherFocusReason);
        selectOrganizerAssetWithUUID(drawing->assetUUID());
        openSelectedOrganizerAssetInPrimaryView();
    }
    m_organizerIgnoresSelects = false;
    return drawing;
}

std::shared_ptr<tavlocore::TXBaseDrawing> OrganizerController::addIdeaSpaceWithCurrentStyleAndSelect(bool select)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!m_projectController || !manager)
        return nullptr;
    // The idea space of the active pane, else the selected item's.
    tavlocore::TXAssetPointer model = m_projectController->primarySubContentIsActive()
                                          ? m_projectController->primaryAsset()
                                          : m_projectController->secondaryAsset();
    if (!model)
        model = currentlySelectedOrganizerAsset();
    const auto modelDrawing = model ? manager->weakDrawingWithAsset(model) : nullptr;
    if (!modelDrawing)
        return addIdeaSpaceAndSelect(select);
    const QVariantMap style = modelDrawing->currentStyle();
    const auto drawing = addIdeaSpaceAndSelect(select);
    if (drawing)
        drawing->setAttributesWithStyle(style);
    return drawing;
}

} // namespace organizer
