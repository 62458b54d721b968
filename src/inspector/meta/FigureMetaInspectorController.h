#pragma once

#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

namespace tavlocore {
class TXAsset;
}

namespace inspector {

class FigureMetaPopoverController;

// The bar's Meta module: one button for the Meta popover, which edits the
// meta data of the selected figures and of all they hold, lines left out.
class FigureMetaInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigureMetaInspectorController();

    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override { return true; }
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showMetaPopover(QObject* sender);
    // The torn-off panel opens on the page the popover showed.
    void selectSameTabInDetachedWindowAsInPopover(QWidget* panel, controls::Popover* popover) override;

    QPushButton* metaButton() const { return m_metaButton; }
    // The assets of the filtered figures that have one, in their order.
    const std::vector<std::shared_ptr<tavlocore::TXAsset>>& filteredAssets() const { return m_filteredAssets; }
    FigureMetaPopoverController* metaPopoverController() const;
    FigureMetaPopoverController* metaShelfPopoverController() const;
    FigureMetaPopoverController* detachedMetaPopoverController();

protected:
    QWidget* loadView() override;

private:
    // The bar popover's (when made), the detached panel's and the shelf's;
    // the last two are made now when missing.
    QList<InspectorPopoverController*> forwardedPopoverControllers();

    QPointer<QPushButton> m_metaButton;
    std::vector<std::shared_ptr<tavlocore::TXAsset>> m_filteredAssets;
};

} // namespace inspector
