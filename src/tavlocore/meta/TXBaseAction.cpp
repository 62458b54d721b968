#include "tavlocore/meta/TXBaseAction.h"

namespace tavlocore {

TXBaseAction TXBaseAction::actionNone()
{
    return TXBaseAction();
}

TXBaseAction TXBaseAction::actionWithDirection(int direction)
{
    TXBaseAction action;
    action.setType(kTypeNavigation);
    action.setDirection(direction);
    return action;
}

TXBaseAction TXBaseAction::actionWithWebURL(const QUrl& url)
{
    return actionWithWebURLTitle(url, QString());
}

TXBaseAction TXBaseAction::actionWithWebURLTitle(const QUrl& url, const QString& title)
{
    TXBaseAction action;
    action.setType(kTypeWeb);
    action.m_webURL = url;
    action.m_webLinkTitle = title;
    return action;
}

TXBaseAction TXBaseAction::actionWithEmailToSubject(const QString& to, const QString& subject)
{
    TXBaseAction action;
    action.setType(kTypeEmail);
    action.m_emailTo = to;
    action.m_emailSubject = subject;
    return action;
}

TXBaseAction TXBaseAction::actionWithFileURL(const QUrl& url)
{
    TXBaseAction action;
    action.setType(kTypeFile);
    action.m_fileURL = url;
    return action;
}

TXBaseAction TXBaseAction::actionWithJumpTargetUUID(const QString& jumpUUID)
{
    TXBaseAction action;
    action.setType(kTypeJump);
    action.m_jumpTargetUUID = jumpUUID;
    return action;
}

TXBaseAction TXBaseAction::actionWithAppleScript(const QString& script)
{
    TXBaseAction action;
    action.setType(kTypeAppleScript);
    action.m_appleScript = script;
    return action;
}

void TXBaseAction::setType(int type)
{
    m_type = qBound(0, type, kMaximumType);
}

void TXBaseAction::setDirection(int direction)
{
    m_direction = qBound(0, direction, kMaximumDirection);
}

} // namespace tavlocore
