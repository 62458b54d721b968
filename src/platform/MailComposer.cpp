/*
 * Starts the mail program as a child process and reports through a completion whether it took the
 * message. mailProgramArguments turns the message into a command line, composeMail starts the
 * process and ties its signals to one completion, and composeMailAndWait runs a nested event loop
 * on top of that. The completion and the wait's answer live in shared pointers, because a signal
 * may come after the caller has returned.
 */
#include "platform/MailComposer.h"

#include "platform/Localization.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

QString& programOverride()
{
    static QString program;
    return program;
}

} // namespace

void setMailProgram(const QString& program)
{
    programOverride() = program;
}

QString mailProgram()
{
    return programOverride().isEmpty() ? QStringLiteral("xdg-email") : programOverride();
}

// Options come first and recipients last, and empty parts add nothing: the subject "Hi" without a
// body gives --utf8 --subject Hi, then the recipients. An attachment that is not a local file is
// left out.
QStringList mailProgramArguments(const MailMessage& message)
{
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QUrl& attachment : message.attachments)
        if (attachment.isLocalFile())
            arguments << QStringLiteral("--attach") << attachment.toLocalFile();
    for (const QString& recipient : message.recipients)
        if (!recipient.isEmpty() && !recipient.startsWith(QLatin1Char('-')))
            arguments << recipient;
    return arguments;
}

void composeMail(const MailMessage& message, MailCompletion completion)
{
    auto* process = new QProcess;
    // Both signals may come for one failure; the first one answers.
    auto answer = std::make_shared<MailCompletion>(std::move(completion));
    const auto finish = [answer, process](bool composed, const QString& error) {
        // Emptied before the call, so a signal arriving while the completion runs finds nothing
        // left to call.
        if (*answer) {
            const MailCompletion done = std::move(*answer);
            *answer = nullptr;
            done(composed, error);
        }
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process, [process, finish](int code, QProcess::ExitStatus status) {
        const bool composed = status == QProcess::NormalExit && code == 0;
        finish(composed, composed ? QString()
                                  : localizedString("The mail program could not take the message (%1).")
                                        .arg(QString::fromLocal8Bit(process->readAllStandardError()).trimmed()));
    });
    // Only a failed start is answered here, as finished does not follow it; a crash is reported by
    // finished as well.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false, process->errorString());
    });
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(mailProgram(), mailProgramArguments(message));
}

bool composeMailAndWait(const MailMessage& message, QString* error, int timeoutMilliseconds)
{
    struct Answer {
        bool done = false;
        bool composed = false;
        QString error;
        QEventLoop* loop = nullptr;
    };
    // The completion may come after the wait gave up.
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    composeMail(message, [answer](bool composed, const QString& reason) {
        answer->done = true;
        answer->composed = composed;
        answer->error = reason;
        if (answer->loop)
            answer->loop->quit();
    });
    // A failed start may answer inside composeMail, before the loop runs; its quit would be lost
    // and the wait would last until the timeout.
    if (!answer->done) {
        QTimer::singleShot(timeoutMilliseconds, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The loop dies with this function, so a late completion must find no pointer to it.
    answer->loop = nullptr;
    if (!answer->done) {
        if (error)
            *error = localizedString("The mail program did not answer in time.");
        return false;
    }
    if (error)
        *error = answer->error;
    return answer->composed;
}

} // namespace platform
