#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

// A message for the desktop's mail program to open, ready to send.
struct MailMessage {
    QStringList recipients;
    QString subject;
    QString body;
    // Local files.
    QList<QUrl> attachments;
};

// Called once on the main thread: true only when xdg-email exited 0, that is
// when the desktop's mail program took the message; otherwise false with the
// reason.
using MailCompletion = std::function<void(bool composed, const QString& error)>;

// Hands the message to xdg-email without waiting for it.
void composeMail(const MailMessage& message, MailCompletion completion);

// Hands the message over and waits for xdg-email's answer, at most
// `timeoutMilliseconds`, while the windows redraw but take no input: true
// only when it exited 0. One that has not answered by then is left running
// and counts as not composed.
bool composeMailAndWait(const MailMessage& message, QString* error = nullptr, int timeoutMilliseconds = 20000);

// What xdg-email is given. A recipient that would read as an option is left
// out.
QStringList mailProgramArguments(const MailMessage& message);

// Tests: the program run in place of xdg-email; empty restores it.
void setMailProgram(const QString& program);
QString mailProgram();

} // namespace platform
