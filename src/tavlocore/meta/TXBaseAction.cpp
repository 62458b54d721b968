/*
 * Builds action values through one factory for each type and turns an action into the localized
 * line shown for a double click. A factory starts from an empty action, sets the type and then
 * only the fields that type uses, so descriptionForDoubleClick can switch on the type alone. Type
 * and direction pass through clamping setters, and the description relies on that range.
 */
#include "tavlocore/meta/TXBaseAction.h"

#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"

#include <QDir>
#include <QFileInfo>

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
    // A direction of 9 is stored as 5 and -1 as 0. The description indexes a table with this
    // number, so kMaximumDirection must stay one less than the table's length.
    m_direction = qBound(0, direction, kMaximumDirection);
}

QString TXBaseAction::descriptionForDoubleClick(const TXProject* project) const
{
    switch (m_type) {
    case kTypeNavigation: {
        static const char* const kDirections[] = {"Go to the first item", "Go to the last item",
                                                  "Go to the previous item", "Go to the next item", "Go back",
                                                  "Go forward"};
        // No range check is needed here: the setter and the initial 0 keep the index within the
        // six texts, whose order defines the direction numbers.
        return platform::localizedString(kDirections[m_direction]);
    }
    case kTypeWeb: {
        // A title of blanks counts as no title, and the address is shown instead.
        QString shown = m_webLinkTitle.trimmed();
        if (shown.isEmpty()) {
            // toDisplayString leaves out a password contained in the URL, so it does not reach a
            // tooltip.
            shown = m_webURL.toDisplayString();
            for (const QString& scheme : {QStringLiteral("https://"), QStringLiteral("http://")}) {
                if (shown.startsWith(scheme)) {
                    shown.remove(0, scheme.size());
                    break;
                }
            }
        }
        return platform::localizedString("Go to %1").arg(shown);
    }
    case kTypeEmail:
        // Passing both values in one arg call keeps a “%2” inside the address from being replaced
        // by the subject.
        return m_emailSubject.isEmpty()
            ? platform::localizedString("Write an e-mail to %1").arg(m_emailTo)
            : platform::localizedString("Write an e-mail to %1: “%2”").arg(m_emailTo, m_emailSubject);
    case kTypeFile: {
        const QString path = m_fileURL.isLocalFile() ? m_fileURL.toLocalFile() : m_fileURL.toDisplayString();
        const QString location = project ? project->location() : QString();
        // The added slash keeps siblings out: with the location “/a/Plan”, “/a/Plan 2/x.pdf” is
        // not inside. cleanPath resolves “..” first, so “/a/Plan/../x.pdf” is outside too.
        const bool inside = !location.isEmpty() && QDir::cleanPath(path).startsWith(location + QLatin1Char('/'));
        return platform::localizedString("Open “%1”").arg(inside ? QFileInfo(path).fileName() : path);
    }
    case kTypeJump: {
        // Without a project, or when the UUID leads to no target with a project path, the general
        // text is used.
        const std::optional<TXBaseJumpTarget> target =
            project ? project->jumpTargetForJumpUUID(m_jumpTargetUUID) : std::nullopt;
        if (target && !target->projectPath().isEmpty())
            return platform::localizedString("Open project %1").arg(QFileInfo(target->projectPath()).completeBaseName());
        return platform::localizedString("Go to jump target");
    }
    case kTypeAppleScript:
        return platform::localizedString("Run script");
    default:
        return platform::localizedString("Nothing happens");
    }
}

} // namespace tavlocore
