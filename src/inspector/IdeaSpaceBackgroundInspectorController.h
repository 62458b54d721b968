#pragma once

#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

class IdeaSpaceBackgroundPopoverController;

// The bar's Idea Space module: one button for the popover that edits the
// background, grid, style, size and transition of the inspected idea spaces.
class IdeaSpaceBackgroundInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    IdeaSpaceBackgroundInspectorController();

    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override { return true; }
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showBackgroundPopover(QObject* sender);
    // The torn-off panel opens on the page the popover showed.
    void selectSameTabInDetachedWindowAsInPopover(QWidget* panel, controls::Popover* popover) override;

    QPushButton* backgroundButton() const { return m_backgroundButton; }
    IdeaSpaceBackgroundPopoverController* backgroundPopoverController() const;
    IdeaSpaceBackgroundPopoverController* backgroundShelfPopoverController() const;
    IdeaSpaceBackgroundPopoverController* detachedBackgroundPopoverController();

protected:
    QWidget* loadView() override;

private:
    // The bar popover's, the detached panel's and the shelf's, those that exist.
    QList<InspectorPopoverController*> existingPopoverControllers();
    // Master stencils and the personal stencils project are not edited here.
    bool isInspectable(const QVariant& object) const;

    QPointer<QPushButton> m_backgroundButton;
};

} // namespace inspector
