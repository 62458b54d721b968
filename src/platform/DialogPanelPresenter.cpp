/*
 * Shows alerts, file panels and the print dialog, either blocking in a nested event loop until
 * there is an answer or as sheets that return at once and answer through a completion. The two
 * templates accept any dialog built from a request and a parent that offers releaseAccessory() and
 * answer(). A blocking dialog also closes when ModalSessions emits abandonRequested, and then
 * counts as dismissed.
 */
#include "platform/DialogPanelPresenter.h"

#include "platform/AlertDialog.h"
#include "platform/ModalSessions.h"
#include "platform/PackageFileDialog.h"

#include <QApplication>
#include <QPointer>
#include <QPrintDialog>

namespace platform {

namespace {

// On the heap: the parent window may close, and take the dialog with it,
// while the dialog runs.
template<typename Dialog, typename Request, typename Answer>
Answer runDialog(const Request& request, const Answer& dismissed)
{
    QPointer<Dialog> dialog = new Dialog(request, QApplication::activeWindow());
    bool abandoned = false;
    // The lambda writes to a local of this call. The dialog is the connection's context and is
    // gone on every path out, so the signal cannot reach the local afterwards.
    QObject::connect(&ModalSessions::shared(), &ModalSessions::abandonRequested, dialog, [&abandoned, dialog] {
        abandoned = true;
        static_cast<QDialog*>(dialog.data())->done(QDialog::Rejected);
    });
    dialog->exec();
    // Null when the parent was destroyed during exec() and deleted the dialog; no answer can be
    // read then.
    if (!dialog)
        return dismissed;
    if (abandoned) {
        dialog->releaseAccessory();
        delete dialog.data();
        return dismissed;
    }
    dialog->releaseAccessory();
    // Copied out before the dialog is deleted.
    const auto answer = dialog->answer();
    delete dialog.data();
    return answer;
}

template<typename Dialog, typename Request, typename Answer>
void openSheet(const Request& request, QWidget* window, std::function<void(const Answer&)> completion)
{
    auto* dialog = new Dialog(request, window);
    // Without a window there is nothing for the sheet to belong to, so it blocks the whole
    // application.
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, completion] {
        dialog->releaseAccessory();
        const Answer answer = dialog->answer();
        // The dialog is still emitting finished here, so its deletion waits for the event loop.
        // The answer is already a copy, and the completion may open another dialog.
        dialog->deleteLater();
        if (completion)
            completion(answer);
    });
    dialog->open();
}

} // namespace

AlertAnswer DialogPanelPresenter::presentAlert(const AlertRequest& request)
{
    // cancelCode() is asked only when there are buttons. A dismissed alert leaves the suppression
    // state as the request had it.
    const AlertAnswer dismissed{request.buttons.isEmpty() ? AlertFirstButtonReturn : request.cancelCode(),
                                request.suppressionButtonState};
    return runDialog<AlertDialog>(request, dismissed);
}

void DialogPanelPresenter::presentAlertSheet(const AlertRequest& request, QWidget* window,
                                             std::function<void(const AlertAnswer&)> completion)
{
    openSheet<AlertDialog, AlertRequest, AlertAnswer>(request, window, std::move(completion));
}

PanelAnswer DialogPanelPresenter::presentOpenPanel(const PanelRequest& request)
{
    // The request is copied so that the kind can be forced; the sheet variant uses the kind the
    // caller has set.
    PanelRequest open = request;
    open.kind = PanelKind::Open;
    return runDialog<PackageFileDialog>(open, PanelAnswer{});
}

PanelAnswer DialogPanelPresenter::presentSavePanel(const PanelRequest& request)
{
    PanelRequest save = request;
    save.kind = PanelKind::Save;
    return runDialog<PackageFileDialog>(save, PanelAnswer{});
}

void DialogPanelPresenter::presentPanelSheet(const PanelRequest& request, QWidget* window,
                                             std::function<void(const PanelAnswer&)> completion)
{
    openSheet<PackageFileDialog, PanelRequest, PanelAnswer>(request, window, std::move(completion));
}

int DialogPanelPresenter::presentPrintPanel(const PrintPanelRequest& request)
{
    if (!request.printer)
        return ModalResponseCancel;
    QWidget* parent = request.window ? request.window : QApplication::activeWindow();
    QPointer<QPrintDialog> dialog = new QPrintDialog(request.printer, parent);
    // Starts from the dialog's own options, so only the page size flag changes.
    QAbstractPrintDialog::PrintDialogOptions options = dialog->options();
    options.setFlag(QAbstractPrintDialog::PrintShowPageSize, request.showsOrientation);
    dialog->setOptions(options);
    if (!request.optionTabs.isEmpty())
        dialog->setOptionTabs(request.optionTabs);
    bool abandoned = false;
    QObject::connect(&ModalSessions::shared(), &ModalSessions::abandonRequested, dialog, [&abandoned, dialog] {
        abandoned = true;
        dialog->done(QDialog::Rejected);
    });
    const int result = dialog->exec();
    if (!dialog)
        return ModalResponseCancel;
    // The tabs stay the caller's.
    for (QWidget* tab : request.optionTabs)
        if (tab)
            tab->setParent(nullptr);
    // Deleting a widget deletes its children, so the tabs have to be detached before this.
    delete dialog.data();
    // An abandoned dialog counts as cancelled whatever result exec() gave.
    return !abandoned && result == QDialog::Accepted ? ModalResponseOK : ModalResponseCancel;
}

} // namespace platform
