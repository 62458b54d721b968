#pragma once

#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

class ProjectPopoverController;

// The bar's project module: one button for the project settings popover,
// which edits the whole open project whatever is selected.
class ProjectInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    ProjectInspectorController();

    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override { return true; }
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showProjectPopover(QObject* sender);
    // The torn-off panel opens on the tab the popover showed.
    void selectSameTabInDetachedWindowAsInPopover(QWidget* panel, controls::Popover* popover) override;

    QPushButton* projectButton() const { return m_projectButton; }
    ProjectPopoverController* projectPopoverController() const;
    ProjectPopoverController* projectShelfPopoverController() const;

protected:
    QWidget* loadView() override;

private:
    // The bar popover's, the detached panel's and the shelf's, those that exist.
    QList<InspectorPopoverController*> existingPopoverControllers();

    QPointer<QPushButton> m_projectButton;
};

} // namespace inspector
