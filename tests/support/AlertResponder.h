#pragma once

#include "platform/PanelPresenter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace tavlo::test {

// Answers alerts and file panels in tests from queued answers and records
// what was asked. Installed for every test process. An alert or panel with
// no queued answer, or an answer the real one could not give, fails the
// current test; the alert then answers its last button and the panel
// Cancel, so no test waits on a dialog. A first button that is disabled
// when the answer comes (after the accessory input) cannot be answered.
// Sheets get their answer at the next turn of the event loop, as real ones
// do, or at finishSheets().
class AlertResponder : public platform::PanelPresenter {
public:
    static AlertResponder& shared();
    // Makes this the presenter of alerts and panels.
    void install();

    // Runs with the alert's or panel's accessory view before it answers,
    // as the user would fill it in.
    using AccessoryInput = std::function<void(QWidget* accessory)>;

    // The suppression check box keeps its state unless one is given.
    void queueAlertAnswer(int code, std::optional<bool> suppressionButtonState = std::nullopt,
                          AccessoryInput input = {});
    void queueChosenPath(const QString& path, AccessoryInput input = {});
    void queueChosenPaths(const QStringList& paths, AccessoryInput input = {});
    void queuePanelCancel(AccessoryInput input = {});
    // The print panel: the input gets the printer as the user sets it up
    // (such as printing to a file) and the first option tab; OK prints.
    using PrintPanelInput = std::function<void(QPrinter* printer, QWidget* firstOptionTab)>;
    void queuePrintPanelAnswer(bool print, PrintPanelInput input = {});

    struct AskedAlert {
        platform::AlertRequest request;
        QWidget* sheetWindow = nullptr;
        bool sheet = false;
        // Modal sessions open while it was asked.
        int modalDepth = 0;
    };
    struct AskedPanel {
        platform::PanelRequest request;
        QWidget* sheetWindow = nullptr;
        bool sheet = false;
        int modalDepth = 0;
    };
    // The requests' accessory views are only valid while their owners live.
    const QList<AskedAlert>& alerts() const { return m_alerts; }
    const QList<AskedPanel>& panels() const { return m_panels; }
    const QList<platform::PrintPanelRequest>& printPanels() const { return m_printPanels; }
    qsizetype pendingAlertAnswers() const { return m_alertAnswers.size(); }
    qsizetype pendingPanelAnswers() const { return m_panelAnswers.size(); }

    void finishSheets();
    // Forgets queued answers, records and undelivered sheets.
    void reset();
    // For walks that only look whether something was asked: an alert or
    // panel with no queued answer is then recorded and cancelled without
    // failing the test. Reset turns this off.
    void setCancelsUnqueued(bool cancels) { m_cancelsUnqueued = cancels; }

    platform::AlertAnswer presentAlert(const platform::AlertRequest& request) override;
    void presentAlertSheet(const platform::AlertRequest& request, QWidget* window,
                           std::function<void(const platform::AlertAnswer&)> completion) override;
    platform::PanelAnswer presentOpenPanel(const platform::PanelRequest& request) override;
    platform::PanelAnswer presentSavePanel(const platform::PanelRequest& request) override;
    void presentPanelSheet(const platform::PanelRequest& request, QWidget* window,
                           std::function<void(const platform::PanelAnswer&)> completion) override;
    int presentPrintPanel(const platform::PrintPanelRequest& request) override;

private:
    struct AlertReply {
        int code;
        std::optional<bool> suppressionButtonState;
        AccessoryInput input;
    };
    struct PanelReply {
        bool cancel;
        QStringList paths;
        AccessoryInput input;
    };
    struct PrintPanelReply {
        bool print;
        PrintPanelInput input;
    };
    struct PendingSheet {
        std::function<void()> deliver;
        bool delivered = false;
    };

    platform::AlertAnswer answerAlert(const platform::AlertRequest& request);
    platform::PanelAnswer answerPanel(const platform::PanelRequest& request);
    void deliverLater(std::function<void()> deliver);

    QList<AlertReply> m_alertAnswers;
    QList<PanelReply> m_panelAnswers;
    QList<AskedAlert> m_alerts;
    QList<AskedPanel> m_panels;
    QList<PrintPanelReply> m_printPanelAnswers;
    QList<platform::PrintPanelRequest> m_printPanels;
    QList<std::shared_ptr<PendingSheet>> m_sheets;
    bool m_cancelsUnqueued = false;
};

} // namespace tavlo::test
