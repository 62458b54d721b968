/*
 * Keeps scripted replies in three queues, for alerts, file panels and the print panel, and takes
 * one reply from the front for each request it is asked to present. Each request is recorded
 * first, then checked against its reply, and a mismatch is reported as a test failure while a
 * usable answer still goes back. Sheets go through the same answering code as the modal calls;
 * only their completion is put off, through a shared list of pending sheets. Replies must
 * therefore be queued before the code under test asks, in the order it will ask.
 */
#include "support/AlertResponder.h"

#include "platform/Alert.h"
#include "platform/FilePackages.h"
#include "platform/ModalSessions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavlo::test {

using platform::AlertAnswer;
using platform::AlertRequest;
using platform::PanelAnswer;
using platform::PanelRequest;

namespace {

std::string text(const QString& string)
{
    return string.toStdString();
}

std::string describe(const AlertRequest& request)
{
    return "alert \"" + text(request.messageText) + "\" with buttons [" + text(request.buttonTitles().join(", ")) + "]";
}

std::string describe(const PanelRequest& request)
{
    const char* kind = request.kind == platform::PanelKind::Save ? "save panel" : "open panel";
    return std::string(kind) + " \"" + text(request.title) + "\"";
}

} // namespace

AlertResponder& AlertResponder::shared()
{
    // Lives to the end of the process, past every test.
    static auto* responder = new AlertResponder;
    return *responder;
}

void AlertResponder::install()
{
    platform::PanelPresenter::setCurrent(this);
}

void AlertResponder::queueAlertAnswer(int code, std::optional<bool> suppressionButtonState, AccessoryInput input)
{
    m_alertAnswers.append(AlertReply{code, suppressionButtonState, std::move(input)});
}

void AlertResponder::queueChosenPath(const QString& path, AccessoryInput input)
{
    queueChosenPaths(QStringList{path}, std::move(input));
}

void AlertResponder::queueChosenPaths(const QStringList& paths, AccessoryInput input)
{
    // An empty list is accepted here and fails only when a panel takes the reply, where the
    // message can name that panel.
    m_panelAnswers.append(PanelReply{false, paths, std::move(input)});
}

void AlertResponder::queuePanelCancel(AccessoryInput input)
{
    m_panelAnswers.append(PanelReply{true, {}, std::move(input)});
}

void AlertResponder::queuePrintPanelAnswer(bool print, PrintPanelInput input)
{
    m_printPanelAnswers.append(PrintPanelReply{print, std::move(input)});
}

int AlertResponder::presentPrintPanel(const platform::PrintPanelRequest& request)
{
    // Recorded before the queue is looked at, so a print panel nobody answered still shows up in
    // printPanels().
    m_printPanels.append(request);
    if (m_printPanelAnswers.isEmpty()) {
        if (!m_cancelsUnqueued)
            ADD_FAILURE() << "No answer queued for the print panel";
        return platform::ModalResponseCancel;
    }
    const PrintPanelReply reply = m_printPanelAnswers.takeFirst();
    // Runs for a cancelled print as well, so a test can change the printer and then decline.
    if (reply.input)
        reply.input(request.printer, request.optionTabs.isEmpty() ? nullptr : request.optionTabs.first());
    return reply.print ? platform::ModalResponseOK : platform::ModalResponseCancel;
}

void AlertResponder::reset()
{
    m_alertAnswers.clear();
    m_panelAnswers.clear();
    m_printPanelAnswers.clear();
    m_alerts.clear();
    m_panels.clear();
    m_printPanels.clear();
    // The event loop may still hold a queued call with its own pointer to the sheet. Clearing the
    // list alone would not stop that call; the flag makes it return without running a completion
    // from an earlier test.
    for (const auto& sheet : std::as_const(m_sheets))
        sheet->delivered = true;
    m_sheets.clear();
    m_cancelsUnqueued = false;
}

AlertAnswer AlertResponder::answerAlert(const AlertRequest& request)
{
    // An alert that names no buttons counts as having one. With three buttons the valid codes run
    // from AlertFirstButtonReturn to AlertFirstButtonReturn + 2, and the last of them is the
    // fallback.
    const int buttons = int(qMax<qsizetype>(request.buttons.size(), 1));
    const int lastCode = platform::AlertFirstButtonReturn + buttons - 1;
    AlertAnswer answer{lastCode, request.suppressionButtonState};
    if (m_alertAnswers.isEmpty()) {
        if (!m_cancelsUnqueued)
            ADD_FAILURE() << "No answer queued for the " << describe(request);
        return answer;
    }
    // Taken off the queue before it is checked, so a reply that does not fit is used up and cannot
    // slip on to the next alert.
    const AlertReply reply = m_alertAnswers.takeFirst();
    if (reply.code < platform::AlertFirstButtonReturn || reply.code > lastCode)
        ADD_FAILURE() << "Answer " << reply.code << " queued for the " << describe(request);
    else
        answer.code = reply.code;
    if (reply.suppressionButtonState) {
        if (request.showsSuppressionButton)
            answer.suppressionButtonState = *reply.suppressionButtonState;
        else
            ADD_FAILURE() << "Suppression state queued for the " << describe(request) << ", which has no check box";
    }
    // Must come before the first button is checked, since the input may be what enables or
    // disables it.
    if (reply.input) {
        if (request.accessoryView)
            reply.input(request.accessoryView);
        else
            ADD_FAILURE() << "Accessory input queued for the " << describe(request) << ", which has no accessory view";
    }
    // What the user filled in decides whether the first button can be pressed.
    const bool firstEnabled =
        platform::firstButtonEnabledOfAlertHoldingWidget(request.accessoryView).value_or(request.firstButtonEnabled);
    if (answer.code == platform::AlertFirstButtonReturn && !firstEnabled) {
        ADD_FAILURE() << "The first button of the " << describe(request) << " is disabled";
        answer.code = lastCode;
    }
    return answer;
}

PanelAnswer AlertResponder::answerPanel(const PanelRequest& request)
{
    // Each early return below hands this back with nothing but the starting folder filled in,
    // which callers see as a cancelled panel.
    PanelAnswer answer;
    answer.directoryURL = request.directoryURL;
    if (m_panelAnswers.isEmpty()) {
        if (!m_cancelsUnqueued)
            ADD_FAILURE() << "No answer queued for the " << describe(request);
        return answer;
    }
    const PanelReply reply = m_panelAnswers.takeFirst();
    if (reply.input) {
        if (request.accessoryView)
            reply.input(request.accessoryView);
        else
            ADD_FAILURE() << "Accessory input queued for the " << describe(request) << ", which has no accessory view";
    }
    // Checked after the accessory input, so a test can fill in the view and then cancel.
    if (reply.cancel)
        return answer;

    const bool several = reply.paths.size() > 1;
    // One path suits both kinds of panel. Two paths fail for a save panel whatever the request
    // allows, and for an open panel unless it allows multiple selection.
    if (reply.paths.isEmpty() || (several && (request.kind == platform::PanelKind::Save || !request.allowsMultipleSelection))) {
        ADD_FAILURE() << reply.paths.size() << " paths queued for the " << describe(request);
        return answer;
    }
    QList<QUrl> urls;
    // The URLs are gathered apart from the answer, so one refused path drops the whole selection
    // instead of returning part of it.
    for (const QString& path : reply.paths) {
        if (!platform::panelCanChoosePath(request, path)) {
            ADD_FAILURE() << "The " << describe(request) << " cannot choose " << text(path);
            return answer;
        }
        urls << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }
    answer.result = platform::ModalResponseOK;
    answer.urls = urls;
    // The first path decides the folder: /a/one.txt and /b/two.txt give /a.
    answer.directoryURL = QUrl::fromLocalFile(QFileInfo(reply.paths.first()).absolutePath());
    return answer;
}

AlertAnswer AlertResponder::presentAlert(const AlertRequest& request)
{
    m_alerts.append(AskedAlert{request, nullptr, false, platform::ModalSessions::shared().depth()});
    return answerAlert(request);
}

void AlertResponder::presentAlertSheet(const AlertRequest& request, QWidget* window,
                                       std::function<void(const AlertAnswer&)> completion)
{
    // The answer is settled during this call and only its delivery waits. Replies are thus used in
    // the order the sheets were asked for, and the accessory input runs before the caller gets
    // control back.
    m_alerts.append(AskedAlert{request, window, true, platform::ModalSessions::shared().depth()});
    const AlertAnswer answer = answerAlert(request);
    deliverLater([completion, answer] {
        if (completion)
            completion(answer);
    });
}

PanelAnswer AlertResponder::presentOpenPanel(const PanelRequest& request)
{
    // The copy's kind follows the method called, so the record, the path checks and the failure
    // text agree whatever the caller had set.
    PanelRequest open = request;
    open.kind = platform::PanelKind::Open;
    m_panels.append(AskedPanel{open, nullptr, false, platform::ModalSessions::shared().depth()});
    return answerPanel(open);
}

PanelAnswer AlertResponder::presentSavePanel(const PanelRequest& request)
{
    PanelRequest save = request;
    save.kind = platform::PanelKind::Save;
    m_panels.append(AskedPanel{save, nullptr, false, platform::ModalSessions::shared().depth()});
    return answerPanel(save);
}

void AlertResponder::presentPanelSheet(const PanelRequest& request, QWidget* window,
                                       std::function<void(const PanelAnswer&)> completion)
{
    m_panels.append(AskedPanel{request, window, true, platform::ModalSessions::shared().depth()});
    const PanelAnswer answer = answerPanel(request);
    deliverLater([completion, answer] {
        if (completion)
            completion(answer);
    });
}

void AlertResponder::deliverLater(std::function<void()> deliver)
{
    // Sheets delivered by the event loop stay in the list until the next one is added; they are
    // dropped here so it does not keep growing.
    m_sheets.removeIf([](const std::shared_ptr<PendingSheet>& sheet) { return sheet->delivered; });
    auto sheet = std::make_shared<PendingSheet>();
    sheet->deliver = std::move(deliver);
    m_sheets.append(sheet);
    // The closure shares ownership of the sheet, which therefore outlives its removal from the
    // list. The flag is set before the completion runs, so a completion that spins the event loop
    // or calls finishSheets() cannot be delivered twice.
    auto run = [sheet] {
        if (sheet->delivered)
            return;
        sheet->delivered = true;
        sheet->deliver();
    };
    // Without an application object there is no event loop to queue on, so the completion runs
    // before the presenting call returns.
    if (auto* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, run, Qt::QueuedConnection);
    else
        run();
}

void AlertResponder::finishSheets()
{
    // A completion may begin another sheet; that one is delivered too.
    while (!m_sheets.isEmpty()) {
        // Taken out before its completion runs, because that completion may add to the list or
        // clear it.
        const std::shared_ptr<PendingSheet> sheet = m_sheets.takeFirst();
        if (!sheet->delivered) {
            sheet->delivered = true;
            sheet->deliver();
        }
    }
}

} // namespace tavlo::test
