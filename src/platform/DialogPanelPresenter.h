/*
 * Declares the presenter behind alerts, open and save panels and the print panel: the plain calls
 * return their answer to the caller, while the sheet calls take a window and return nothing, so
 * their answer travels through the completion they are given.
 */
#pragma once

#include "platform/PanelPresenter.h"

namespace platform {

// Shows alerts and panels as Qt dialogs: AlertDialog and PackageFileDialog.
class DialogPanelPresenter : public PanelPresenter {
public:
    AlertAnswer presentAlert(const AlertRequest& request) override;
    void presentAlertSheet(const AlertRequest& request, QWidget* window,
                           std::function<void(const AlertAnswer&)> completion) override;
    PanelAnswer presentOpenPanel(const PanelRequest& request) override;
    PanelAnswer presentSavePanel(const PanelRequest& request) override;
    void presentPanelSheet(const PanelRequest& request, QWidget* window,
                           std::function<void(const PanelAnswer&)> completion) override;
    int presentPrintPanel(const PrintPanelRequest& request) override;
};

} // namespace platform
