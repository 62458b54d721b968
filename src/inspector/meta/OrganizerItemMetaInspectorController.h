#pragma once

#include "inspector/InspectorModuleController.h"
#include "tavlocore/library/TXAsset.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

class OrganizerItemMetaPopoverController;

// The bar's Meta module for idea spaces, organizer documents and folders:
// one button for the popover that edits the tags and the label of the items
// selected in the organizer, whatever the bar inspects.
class OrganizerItemMetaInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    OrganizerItemMetaInspectorController();

    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override { return true; }
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showMetaPopover(QObject* sender);

    QPushButton* metaButton() const { return m_metaButton; }
    // The inspected items (the filtered objects), in the organizer's order.
    tavlocore::TXAssetList filteredAssets() const;
    OrganizerItemMetaPopoverController* metaPopoverController() const;
    OrganizerItemMetaPopoverController* metaShelfPopoverController() const;
    OrganizerItemMetaPopoverController* detachedMetaPopoverController();

    // Whether the item is left out: the section holding the master idea
    // spaces or stencils, and everything of the personal templates and
    // stencils projects.
    static bool isExcludedFromInspection(const tavlocore::TXAsset& asset, const QString& projectLocation);

protected:
    QWidget* loadView() override;

private:
    // The bar popover's (when made), the detached panel's and the shelf's;
    // the last two are made now when missing.
    QList<InspectorPopoverController*> forwardedPopoverControllers();

    QPointer<QPushButton> m_metaButton;
};

} // namespace inspector
