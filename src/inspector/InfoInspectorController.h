#pragma once

#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

class InfoPopoverController;

// The bar's Info module: one button that opens the info popover for the
// selected objects that have an asset.
class InfoInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    InfoInspectorController();

    QString title() const override;
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showInfoPopover(QObject* sender);

    QPushButton* infoButton() const { return m_infoButton; }
    InfoPopoverController* infoPopoverController() const;

protected:
    QWidget* loadView() override;

private:
    QPointer<QPushButton> m_infoButton;
};

} // namespace inspector
