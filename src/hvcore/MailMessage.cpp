/*
 * Builds a mail draft from the stored fields and hands it to the platform's composer, or to a
 * launcher if one is installed. The launcher is shared by all messages in the process and guarded
 * by a mutex. A folder is zipped before the hand-over, and a failure there ends the call before
 * any mail program runs.
 */
#include "hvcore/MailMessage.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/MailComposer.h"
#include "platform/ZipArchive.h"

#include <QFileInfo>
#include <QUrl>

#include <mutex>

namespace hvcore {

namespace {

std::mutex g_launcherMutex;
HVMailMessage::Launcher g_launcher;

// A folder goes as a zip archive beside it, the folder's name kept inside.
QString packedAttachment(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return info.absoluteFilePath();
    const QString zip = info.absoluteFilePath() + QStringLiteral(".zip");
    // The empty string is the failure signal that createMessage() tests for.
    if (!platform::ZipArchive::zipItem(info.absoluteFilePath(), zip, true, error))
        return QString();
    return zip;
}

} // namespace

std::unique_ptr<HVMailMessage> HVMailMessage::mailMessage()
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<HVMailMessage>(new HVMailMessage);
}

void HVMailMessage::setLauncher(Launcher launcher)
{
    std::lock_guard lock(g_launcherMutex);
    g_launcher = std::move(launcher);
}

bool HVMailMessage::createMessage(QString* error) const
{
    platform::MailMessage message;
    message.subject = m_subject;
    message.body = m_body;
    if (!m_recipient.isEmpty())
        message.recipients.append(m_recipient);
    if (!m_attachment.isEmpty()) {
        // packedAttachment() would pass a missing path through as if it were a file, so existence
        // is checked first.
        if (!platform::FileSystem::exists(m_attachment)) {
            if (error)
                *error = platform::localizedFormat("The file \"%@\" does not exist.", {m_attachment});
            return false;
        }
        const QString attachment = packedAttachment(m_attachment, error);
        if (attachment.isEmpty())
            return false;
        message.attachments.append(QUrl::fromLocalFile(attachment));
    }
    Launcher launcher;
    {
        // Copied under the lock but called after its release, so a slow launcher does not block
        // setLauncher() and one that calls it does not deadlock.
        std::lock_guard lock(g_launcherMutex);
        launcher = g_launcher;
    }
    if (!launcher)
        return platform::composeMailAndWait(message, error);
    if (!launcher(platform::mailProgram(), platform::mailProgramArguments(message))) {
        if (error)
            *error = platform::localizedString("The desktop's mail program (xdg-email) could not be started.");
        return false;
    }
    return true;
}

} // namespace hvcore
