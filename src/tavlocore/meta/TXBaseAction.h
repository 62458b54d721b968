#pragma once

#include <QString>
#include <QUrl>

namespace tavlocore {

class TXProject;

// A figure's action, run on double click or in presentation mode. A value:
// one type and the fields that type uses; the others stay empty.
class TXBaseAction {
public:
    enum Type : int {
        kTypeNone = 0,
        kTypeNavigation = 1,
        kTypeWeb = 2,
        kTypeEmail = 3,
        kTypeFile = 4,
        kTypeJump = 5,
        kTypeAppleScript = 6,
    };
    static constexpr int kMaximumType = kTypeAppleScript;
    static constexpr int kMaximumDirection = 5;

    static TXBaseAction actionNone();
    // `direction` 0 … 5, clamped.
    static TXBaseAction actionWithDirection(int direction);
    static TXBaseAction actionWithWebURL(const QUrl& url);
    static TXBaseAction actionWithWebURLTitle(const QUrl& url, const QString& title);
    static TXBaseAction actionWithEmailToSubject(const QString& to, const QString& subject);
    static TXBaseAction actionWithFileURL(const QUrl& url);
    static TXBaseAction actionWithJumpTargetUUID(const QString& jumpUUID);
    // The script is stored only; whoever runs it decides whether it may.
    static TXBaseAction actionWithAppleScript(const QString& script);

    int type() const { return m_type; }
    int direction() const { return m_direction; }
    QUrl webURL() const { return m_webURL; }
    QString webLinkTitle() const { return m_webLinkTitle; }
    QString emailTo() const { return m_emailTo; }
    QString emailSubject() const { return m_emailSubject; }
    QUrl fileURL() const { return m_fileURL; }
    QString jumpTargetUUID() const { return m_jumpTargetUUID; }
    QString appleScript() const { return m_appleScript; }

    // For readers that rebuild an action field by field; values are clamped.
    void setType(int type);
    void setDirection(int direction);
    void setWebURL(const QUrl& url) { m_webURL = url; }
    void setWebLinkTitle(const QString& title) { m_webLinkTitle = title; }
    void setEmailTo(const QString& to) { m_emailTo = to; }
    void setEmailSubject(const QString& subject) { m_emailSubject = subject; }
    void setFileURL(const QUrl& url) { m_fileURL = url; }
    void setJumpTargetUUID(const QString& uuid) { m_jumpTargetUUID = uuid; }
    void setAppleScript(const QString& script) { m_appleScript = script; }

    // One line telling what a double click does, for tooltips and the status
    // bar. With the project, a jump names the project it opens and a file
    // inside the project shows by its name alone.
    QString descriptionForDoubleClick(const TXProject* project) const;

    bool operator==(const TXBaseAction&) const = default;

private:
    int m_type = kTypeNone;
    int m_direction = 0;
    QUrl m_webURL;
    QString m_webLinkTitle;
    QString m_emailTo;
    QString m_emailSubject;
    QUrl m_fileURL;
    QString m_jumpTargetUUID;
    QString m_appleScript;
};

} // namespace tavlocore
