#pragma once

#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

class FigureLinePopoverController;

// The bar's Line module: while lines are selected, one button for the line
// popover, which edits their type, arrowheads, midpoints and labels.
class FigureLineInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigureLineInspectorController();

    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override;
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showLinePopover(QObject* sender);

    QPushButton* lineButton() const { return m_lineButton; }
    FigureLinePopoverController* linePopoverController() const;
    FigureLinePopoverController* lineShelfPopoverController() const;
    FigureLinePopoverController* detachedLinePopoverController();

protected:
    QWidget* loadView() override;

private:
    // The bar popover's, the detached panel's and the shelf's, those that exist.
    QList<InspectorPopoverController*> existingPopoverControllers();

    QPointer<QPushButton> m_lineButton;
};

} // namespace inspector
