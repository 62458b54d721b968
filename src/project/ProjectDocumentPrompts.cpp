#include "project/ProjectDocument.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "hvcore/Version.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>

namespace project {

namespace {

QString packageName(const QVariantMap& record)
{
    return hvcore::fileNameOnly(record.value(QStringLiteral("url")).toUrl());
}

int runAlert(platform::Alert& alert)
{
    return alert.runModal();
}

} // namespace

void ProjectDocument::verifyPasswordBeforeOpeningProject(QVariantMap& record)
{
    const QString path = record.value(QStringLiteral("url")).toUrl().toLocalFile();
    for (;;) {
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            platform::localizedString("Project Password"), platform::localizedString("Continue"),
            platform::localizedString("Cancel"), QString(),
            platform::localizedString("Please enter a password to open \"%1\", or if not password protected, please "
                                      "make sure it's completely downloaded before opening.")
                .arg(packageName(record)));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
        alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
        auto* field = new QLineEdit;
        field->setEchoMode(QLineEdit::Password);
        field->setObjectName(QStringLiteral("Required"));
        field->setFixedSize(200, 24);
        alert.setAccessoryView(field);
        if (runAlert(alert) != platform::AlertFirstButtonReturn) {
            record.insert(QStringLiteral("result"), false);
            return;
        }
        const QString password = field->text();
        if (hvcore::containsText(password) && tavlocore::TXProject::canProjectBeOpenedAtPathWithPassword(path, password)) {
            record.insert(QStringLiteral("result"), true);
            record.insert(QStringLiteral("password"), password);
            return;
        }
        platform::Alert retry = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            platform::localizedString("Incorrect Password"), platform::localizedString("Cancel"),
            platform::localizedString("Try Again"), QString(),
            platform::localizedString("That password is incorrect. Would you like to try again?"));
        retry.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
        retry.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Return));
        if (runAlert(retry) != platform::AlertSecondButtonReturn) {
            record.insert(QStringLiteral("result"), false);
            return;
        }
    }
}

void ProjectDocument::handleLockfileBeforeOpeningProject(QVariantMap& record)
{
    const auto textOr = [&record](const char* key, const char* fallback) {
        const QString value = record.value(QString::fromLatin1(key)).toString();
        return hvcore::containsText(value) ? value : platform::localizedString(fallback);
    };
    const QString user = textOr("user", "Unknown User");
    const QString machine = textOr("machine", "Unknown Machine");
    const QString date = textOr("date", "some date");
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Project Already Open"), platform::localizedString("Cancel"),
        platform::localizedString("Read Only"), platform::localizedString("Full Access"),
        platform::localizedString("The project \"%1\" was opened by %2 on %3 on %4, although perhaps the project was "
                                  "simply not closed properly. Do you wish to take over this project for full "
                                  "read/write access or simply open it read-only?")
            .arg(hvcore::fileNameOnly(record.value(QStringLiteral("path")).toString()), user, machine, date));
    // No button answers Return, so nobody takes a project over by accident.
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence());
    alert.setKeyEquivalentForButton(platform::AlertThirdButtonReturn, QKeySequence());
    switch (runAlert(alert)) {
    case platform::AlertSecondButtonReturn:
        record.insert(QStringLiteral("result"), 2);
        break;
    case platform::AlertThirdButtonReturn:
        record.insert(QStringLiteral("result"), 1);
        break;
    default:
        break;
    }
}

void ProjectDocument::verifyUpgradeBeforeOpeningProject(QVariantMap& record)
{
    const QString name = packageName(record);
    const bool viewOnly = record.value(QStringLiteral("formatVersion")).toInt() >= tavlocore::kTXProjectFormatVersion80;
    QString message =
        platform::localizedString("The Tavlo project \"%1\" will need to be upgraded for Tavlo %2, which uses a more "
                                  "compact, efficient, and robust file format.")
            .arg(name)
            .arg(hvcore::majorVersion())
        + QStringLiteral("\r\r")
        + platform::localizedString("%1Once converted you will NOT be able to open it with previous versions of Tavlo.")
              .arg(hvcore::warningEmoji())
        + QStringLiteral("\r\r")
        + platform::localizedString("%1A zipped archive of the original project will be placed in the Trash if you "
                                    "wish to retrieve it for backup purposes.")
              .arg(hvcore::trashEmoji());
    if (viewOnly)
        message += QStringLiteral("\r\r")
                   + platform::localizedString("%1 Alternatively you may open the project in a read-only state for "
                                               "viewing, and it will remain in its current format.")
                         .arg(hvcore::glassesEmoji());
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Tavlo Project Upgrade Required"),
        platform::localizedString("%1 Upgrade Project").arg(hvcore::rocketEmoji()),
        platform::localizedString("Cancel Open"),
        viewOnly ? platform::localizedString("%1 View Only, Don't Upgrade").arg(hvcore::glassesEmoji()) : QString(),
        message);
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    record.insert(QStringLiteral("result"), runAlert(alert));
}

void ProjectDocument::verifyNewerEditedVersionBeforeOpeningProject(QVariantMap& record)
{
    const QString message =
        platform::localizedString("The project \"%1\" was last edited with Tavlo %2, so it may contain features and "
                                  "data that are not supported by Tavlo %3.")
            .arg(packageName(record))
            .arg(record.value(QStringLiteral("editedVersion")).toLongLong())
            .arg(hvcore::majorVersion())
        + QStringLiteral("\r\r") + platform::localizedString("Saving changes may remove those unknown data elements.");
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Project Edited With a Newer Tavlo"), platform::localizedString("Continue"),
        platform::localizedString("Cancel Open"), QString(), message);
    alert.setAlertStyle(platform::AlertStyle::Warning);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    record.insert(QStringLiteral("result"), runAlert(alert));
}

void ProjectDocument::setupProgressController()
{
    // No window of ours is a progress window that an open could share, so
    // the document always shows its own.
    if (!m_progressController)
        m_progressController = new controls::ProgressController(this);
    m_hasPrivateProgressController = true;
}

void ProjectDocument::showErrorMessage(const QString& title, const QString& message)
{
    onMainThread([title, message] { hvcore::HVRunCriticalAlert(title, message); });
}

void ProjectDocument::showUpgradeCompletedMessage(const QString& archivePath, const QString& message)
{
    const int answer = hvcore::HVRunInformationalAlert(platform::localizedString("Project Successfully Upgraded!"),
                                                       message, platform::localizedString("OK"),
                                                       platform::localizedString("Reveal Archive in Trash"));
    if (answer == platform::AlertSecondButtonReturn && !archivePath.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(archivePath).absolutePath()));
}

} // namespace project
