// New idea spaces made for the window's other controllers: where the
// organizer puts them, and what it makes of them in the journal.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"

#include "hvcore/Alerts.h"
#include "hvcore/DateHelpers.h"
#include "platform/Localization.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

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
    const auto library = assetLibrary();
    const bool journal = isJournalActive();
    // In the journal the entry is filed by its day; elsewhere it goes after
    // the selected item, or first under it when it is expanded.
    InsertionPoint place{journal ? m_currentSectionAsset : nullptr, -1};
    if (!journal) {
        const controls::OutlineItem selected = m_organizerOutlineView->itemAtRow(m_organizerOutlineView->selectedRow());
        HVTreeNode* node = nodeForItem(selected);
        HVTreeNode* parent = rootOrganizer();
        place.index = 0;
        if (node && m_organizerOutlineView->isItemExpanded(selected)) {
            parent = node;
        } else if (node && node->parent()) {
            parent = node->parent();
            place.index = parent->indexOfChild(node) + 1;
        }
        place.parent = assetForNode(parent);
        if (defaults().boolForKeyWithDefault(kAppendNewIdeaSpaceAsLastChildKey, false))
            place.index = -1;
    }

    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    if (manager && library && !(m_projectController && m_projectController->isReadOnly())) {
        performIgnoringNotifications([&] {
            drawing = manager->createDrawingWithTitleParentAtIndex(
                journal ? QString() : platform::localizedString("Untitled"), place.parent, place.index);
        });
    }
    const tavlocore::TXAssetPointer item = drawing ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    if (!item) {
        hvcore::HVRunWarningAlert(platform::localizedString("Organizer Error"),
                                  platform::localizedString(
                                      "Unable to create a new idea space, perhaps the project is read only?"));
        return nullptr;
    }
    if (journal) {
        performIgnoringNotifications([&] {
            item->setAddedDate(hvcore::dateWithNoTime(item->addedDate()));
            item->setSubType(tavlocore::kTXAssetSubTypeOrganizerIdeaSpaceJournal);
            item->refreshJournalAssetTitle();
            manager->updateHierarchyForJournalAsset(item);
        });
    }

    const bool ignored = m_organizerIgnoresSelects;
    m_organizerIgnoresSelects = true;
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
    m_organizerIgnoresSelects = ignored;
    if (select && selectOrganizerAssetWithUUID(item->uuid())) {
        m_organizerOutlineView->setFocus(Qt::OtherFocusReason);
        openSelectedOrganizerAssetInPrimaryView();
    }
    return drawing;
}

std::shared_ptr<tavlocore::TXBaseDrawing> OrganizerController::addIdeaSpaceWithCurrentStyleAndSelect(bool select)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    tavlocore::TXAssetPointer model;
    if (m_projectController)
        model = m_projectController->primarySubContentIsActive() ? m_projectController->primaryAsset()
                                                                 : m_projectController->secondaryAsset();
    if (!model || !model->isTypeOfOrganizerIdeaSpace())
        model = currentlySelectedOrganizerAsset();
    const auto modelDrawing = manager && model ? manager->weakDrawingWithAsset(model) : nullptr;
    if (!modelDrawing)
        return addIdeaSpaceAndSelect(select);
    // Idea spaces are not copied from templates here: the new one takes the
    // model's style.
    const QVariantMap style = modelDrawing->currentStyle();
    const auto drawing = addIdeaSpaceAndSelect(select);
    if (drawing)
        drawing->setAttributesWithStyle(style);
    return drawing;
}

} // namespace organizer
