#pragma once

#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

class FigureShapePopoverController;

// The bar's Figure module: one button for the figure popover, which edits
// the look and place of the selected figures and of all they hold.
class FigureShapeInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigureShapeInspectorController();

    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override { return true; }
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showShapePopover(QObject* sender);
    // The torn-off panel opens on the tab the popover showed.
    void selectSameTabInDetachedWindowAsInPopover(QWidget* panel, controls::Popover* popover) override;

    QPushButton* shapeButton() const { return m_shapeButton; }
    FigureShapePopoverController* shapePopoverController() const;
    FigureShapePopoverController* shapeShelfPopoverController() const;
    FigureShapePopoverController* detachedShapePopoverController();

protected:
    QWidget* loadView() override;

private:
    // The bar popover's, the detached panel's and the shelf's, those that exist.
    QList<InspectorPopoverController*> existingPopoverControllers();

    QPointer<QPushButton> m_shapeButton;
};

} // namespace inspector
