#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace hvcore {

// A new message in the desktop's mail program, handed over through
// xdg-email with an argument list (never a shell). Nothing is sent: the
// user finishes the message there.
class HVMailMessage {
public:
    // Runs the program; true only when it took the message.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    static std::unique_ptr<HVMailMessage> mailMessage();

    void setSubject(const QString& subject) { m_subject = subject; }
    const QString& subject() const { return m_subject; }
    void setBody(const QString& body) { m_body = body; }
    const QString& body() const { return m_body; }
    // One address the draft is to; none leaves the field for the user.
    void setRecipient(const QString& recipient) { m_recipient = recipient; }
    const QString& recipient() const { return m_recipient; }

    // A file, or a folder, which mail cannot carry: it goes as a zip archive
    // of the folder made beside it ("Files" becomes "Files.zip").
    void setAttachment(const QString& path) { m_attachment = path; }
    const QString& attachment() const { return m_attachment; }

    // Hands the message to the mail program and waits for its answer
    // (platform::composeMailAndWait): true only when xdg-email exited 0;
    // false, with the reason, when the attachment cannot be packed or the
    // program does not start, fails or does not answer.
    bool createMessage(QString* error = nullptr) const;

    // What runs the mail program (tests stand in for the desktop); an
    // empty launcher restores xdg-email.
    static void setLauncher(Launcher launcher);

private:
    HVMailMessage() = default;

    QString m_subject;
    QString m_body;
    QString m_recipient;
    QString m_attachment;
};

} // namespace hvcore
