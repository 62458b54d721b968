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
    // Starts the program detached; false when it could not be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    static std::unique_ptr<HVMailMessage> mailMessage();

    // A file, or a folder, which mail cannot carry: it goes as a zip archive
    // of the folder made beside it ("Files" becomes "Files.zip").
    void setAttachment(const QString& path) { m_attachment = path; }
    const QString& attachment() const { return m_attachment; }

    // Hands the message to the mail program; false, with the reason, when
    // the attachment cannot be packed or the program does not start.
    bool createMessage(QString* error = nullptr) const;

    // What starts the mail program (tests stand in for the desktop); an
    // empty launcher restores QProcess::startDetached.
    static void setLauncher(Launcher launcher);

private:
    HVMailMessage() = default;

    QString m_attachment;
};

} // namespace hvcore
