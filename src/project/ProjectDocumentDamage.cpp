// A project that opened although parts of it could not be read: the user
// hears what is damaged, once, and the project stays read-only unless the
// user chooses to edit it anyway, so that nothing damaged is written over
// without being asked.
#include "project/ProjectDocument.h"

#include "hvcore/PathHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"

#include <QStringList>
#include <QUrl>

namespace project {

namespace {

// An alert stays readable however much is damaged; every problem is in the
// log as well.
constexpr qsizetype kShownProblems = 12;

QString problemList(const QStringList& problems)
{
    QStringList shown = problems.mid(0, kShownProblems);
    if (problems.size() > kShownProblems)
        shown.append(platform::localizedString("…and %1 more.").arg(problems.size() - kShownProblems));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

void ProjectDocument::tellDamageBeforeOpeningProject(QVariantMap& record)
{
    const QString name = hvcore::fileNameOnly(record.value(QStringLiteral("url")).toUrl());
    const bool offersFullAccess = record.value(QStringLiteral("offersFullAccess")).toBool();
    QString message = platform::localizedString("Tavlo could not read everything in the project \"%1\":").arg(name)
                      + QStringLiteral("\n\n") + problemList(record.value(QStringLiteral("problems")).toStringList());
    if (offersFullAccess)
        message += QStringLiteral("\n\n")
                   + platform::localizedString("The project opens read-only, so that nothing damaged is written "
                                               "over. Choose Full Access to edit what could be read; saving may then "
                                               "replace the damaged files.");
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Damaged Project"),
        offersFullAccess ? platform::localizedString("Full Access") : QString(),
        offersFullAccess ? platform::localizedString("Read Only") : QString(), QString(), message);
    alert.setAlertStyle(platform::AlertStyle::Critical);
    if (!offersFullAccess) {
        alert.runModal();
        return;
    }
    // Return, Escape and closing the alert all keep it read-only.
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence());
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Return));
    record.insert(QStringLiteral("result"), alert.runModal() == platform::AlertFirstButtonReturn ? 1 : 2);
}

} // namespace project
