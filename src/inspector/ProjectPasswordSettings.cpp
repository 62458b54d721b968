/*
 * Lets the user set, change or remove the project's password from a checkbox and a button.
 * Removing or changing a password first goes through an alert that asks for the current one; a new
 * one is typed in a sheet whose result comes back through a callback. Both ways end in
 * applyPassword(), where an empty string means no protection. The widgets are not the record of
 * the state: refresh() reads it from the project again after an attempt, so a cancelled or failed
 * one puts the checkbox back.
 */
#include "inspector/ProjectPasswordSettings.h"

#include "inspector/ChangePasswordController.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/ProjectPopoverController.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace inspector {

ProjectPasswordSettings::ProjectPasswordSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
{
}

ProjectPasswordSettings::~ProjectPasswordSettings()
{
    // The pointer is already null if the sheet was destroyed earlier, and deleting null does
    // nothing.
    delete m_sheet.data();
}

QWidget* ProjectPasswordSettings::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("projectPasswordSettings"));
    m_passwordCheckbox = new QCheckBox(platform::localizedString("Password protect project"), view);
    m_passwordCheckbox->setObjectName(QStringLiteral("passwordCheckbox"));
    m_changePasswordButton = new QPushButton(platform::localizedString("Change Password\u2026"), view);
    m_changePasswordButton->setObjectName(QStringLiteral("changePasswordButton"));
    // clicked() is sent for the user's clicks and not for setChecked(), so refresh() can set the
    // box without starting a password change.
    connect(m_passwordCheckbox, &QCheckBox::clicked, this, [this] { takeEnablePasswordFrom(m_passwordCheckbox); });
    connect(m_changePasswordButton, &QPushButton::clicked, this, [this] { changePassword(m_changePasswordButton); });
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_passwordCheckbox);
    layout->addStretch(1);
    layout->addWidget(m_changePasswordButton);
    // Comes last because refresh() uses both widgets.
    refresh();
    return view;
}

// A missing document or project counts as read-only. Callers that get false may therefore use the
// project without a null test, as refresh() does.
bool ProjectPasswordSettings::isDocumentReadOnly() const
{
    project::ProjectDocument* document = popoverController().projectDocument();
    const auto project = popoverController().project();
    return !document || !project || document->isReadOnly() || project->isReadOnly();
}

void ProjectPasswordSettings::projectClosing()
{
    // A sheet left up would act on a project that is gone.
    if (m_sheet)
        m_sheet->cancel(nullptr);
}

void ProjectPasswordSettings::refresh()
{
    // Null until loadView() has run, so a refresh may arrive before the view exists.
    if (!m_passwordCheckbox)
        return;
    if (isDocumentReadOnly()) {
        m_passwordCheckbox->setEnabled(false);
        m_changePasswordButton->setEnabled(false);
        // A protected project keeps its tick here although the box is disabled; with no project
        // the box is unticked.
        m_passwordCheckbox->setChecked(popoverController().project()
                                       && popoverController().project()->isPasswordProtected());
        return;
    }
    const bool protectedProject = popoverController().project()->isPasswordProtected();
    m_passwordCheckbox->setEnabled(true);
    m_passwordCheckbox->setChecked(protectedProject);
    m_changePasswordButton->setEnabled(protectedProject);
}

// The box has already changed when this runs, so its state is what the user wants: ticked asks for
// a new password, unticked asks to remove the present one.
void ProjectPasswordSettings::takeEnablePasswordFrom(QObject* sender)
{
    if (isDocumentReadOnly())
        return;
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    if (checkbox && checkbox->isChecked()) {
        // The tick stays while the sheet is up. sheetDidEnd() then refreshes, so cancelling the
        // sheet on an unprotected project clears it again.
        showChangePasswordSheet();
        return;
    }
    if (!userPassesPasswordCheck()) {
        // The click has removed the tick but the project is still protected, so the tick is put
        // back.
        refresh();
        return;
    }
    applyPassword(QString());
    // Needed after a failure too: the project then stays protected and the box has to show it.
    refresh();
}

void ProjectPasswordSettings::changePassword(QObject*)
{
    if (userPassesPasswordCheck())
        showChangePasswordSheet();
}

bool ProjectPasswordSettings::userPassesPasswordCheck()
{
    const auto project = popoverController().project();
    if (!project)
        return false;
    if (!project->isPasswordProtected())
        return true;
    // No limit on the tries: the file is the user's own, on this machine.
    for (;;) {
        platform::Alert alert;
        alert.setMessageText(platform::localizedString("Project Password"));
        alert.setInformativeText(platform::localizedString("Please enter the project password."));
        const int continueCode = alert.addButtonWithTitle(platform::localizedString("Continue"));
        const int cancelCode = alert.addButtonWithTitle(platform::localizedString("Cancel"));
        alert.setKeyEquivalentForButton(continueCode, QKeySequence(Qt::Key_Return));
        alert.setKeyEquivalentForButton(cancelCode, QKeySequence(Qt::Key_Escape));
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("Required"));
        field->setEchoMode(QLineEdit::Password);
        field->setFixedSize(200, 24);
        // Connected anew on each pass, because each try builds its own alert and field.
        connect(field, &QLineEdit::textChanged, this, [this, field] { controlTextDidChange(field); });
        alert.setAccessoryView(field);
        field->setFocus(Qt::OtherFocusReason);
        if (alert.runModal() != continueCode)
            return false;
        QString typed = field->text();
        // The answer is kept in a variable so that the text is cleared before either outcome
        // leaves this pass.
        const bool passes = project->userPassesPasswordCheck(typed);
        typed.fill(QChar(0));
        field->clear();
        if (passes)
            return true;
        const int answer = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
                               platform::localizedString("Incorrect Password"), platform::localizedString("Cancel"),
                               platform::localizedString("Try Again"), QString(),
                               platform::localizedString("That password is incorrect. Would you like to try again?"))
                               .runModal();
        // Try Again is the second button; with any other answer the check fails and the caller
        // changes nothing.
        if (answer != platform::AlertSecondButtonReturn)
            return false;
    }
}

void ProjectPasswordSettings::controlTextDidChange(QObject* field)
{
    // The object name is the link to the alert: a field whose name does not end in "Required"
    // never changes the button.
    auto* lineEdit = qobject_cast<QLineEdit*>(field);
    if (!lineEdit || !lineEdit->objectName().endsWith(QLatin1String("Required")))
        return;
    platform::setFirstButtonEnabledOfAlertHoldingWidget(lineEdit, hvcore::containsText(lineEdit->text()));
}

// The active popover is closed before the sheet goes up. A sheet that is still there blocks a
// second one, and without a project window none is shown.
void ProjectPasswordSettings::showChangePasswordSheet()
{
    if (InspectorModuleController* module = popoverController().inspectorModuleController()) {
        if (InspectorController* inspector = module->inspectorController())
            inspector->closeActivePopover();
    }
    project::ProjectController* controller = popoverController().projectController();
    QWidget* window = controller ? controller->window() : nullptr;
    if (!window || m_sheet)
        return;
    m_sheet = ChangePasswordController::defaultViewController(window);
    // This section or the sheet may be gone when the callback runs, so it holds guarded pointers,
    // which then read as null, and not a bare `this`.
    const QPointer<ProjectPasswordSettings> self(this);
    const QPointer<ChangePasswordController> sheet(m_sheet);
    m_sheet->beginSheetForWindow(window, [self, sheet](int result) {
        // The password has to be read before the fields are cleared below.
        QString password = sheet ? sheet->password() : QString();
        if (sheet) {
            sheet->passwordField()->clear();
            sheet->confirmPasswordField()->clear();
            // Deletion waits for the event loop, so the sheet still exists if its own code is what
            // called this.
            sheet->deleteLater();
        }
        if (self) {
            // Reset before the result is handled, so that changePasswordController() no longer
            // reports the finished sheet while the password is applied.
            self->m_sheet = nullptr;
            self->sheetDidEnd(result, password);
        }
        password.fill(QChar(0));
    });
}

void ProjectPasswordSettings::sheetDidEnd(int result, const QString& password)
{
    switch (result) {
    case kChangePasswordSet:
        applyPassword(password);
        break;
    case kChangePasswordClear:
        applyPassword(QString());
        break;
    // Cancelling changes no password but still reaches the refresh below, which corrects a
    // checkbox the user had ticked.
    case kChangePasswordCancel:
        break;
    default:
        return;
    }
    refresh();
}

bool ProjectPasswordSettings::applyPassword(const QString& password)
{
    const auto project = popoverController().project();
    project::ProjectDocument* document = popoverController().projectDocument();
    if (!project || !document)
        return false;
    // Removing a password that is not there counts as success, with no progress window and no
    // autosave.
    if (password.isEmpty() && !project->isPasswordProtected())
        return true;
    controls::ProgressController progress;
    progress.setTitle(password.isEmpty() ? platform::localizedString("Removing Project Password")
                                         : platform::localizedString("Setting Project Password"));
    progress.setMessage(platform::localizedString("Sealing the project's files\u2026"));
    progress.setCancelEnabled(false);
    progress.showWindow();
    // The window keeps painting while the files are sealed; input waits.
    const auto step = [&progress](qint64 completed, qint64 total) {
        // Negative counts become 0 before the cast; -1 would otherwise turn into
        // 18446744073709551615 steps.
        progress.setStepsToComplete(quint64(std::max<qint64>(total, 0)));
        progress.setStepsCompleted(quint64(std::max<qint64>(completed, 0)));
        // Held-back input is delivered later, not lost. Timers and other events still run here, so
        // their handlers can be entered while the files are being sealed.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    tavlocore::TXError error;
    const bool changed = password.isEmpty() ? project->clearPassword(step, &error)
                                            : project->setPassword(password, step, &error);
    // Hidden before the result is looked at, so the progress window is not up together with the
    // warning.
    progress.hideWindow();
    if (!changed) {
        hvcore::HVRunWarningAlert(platform::localizedString("Could Not Change Password"), error.localizedDescription);
        return false;
    }
    document->scheduleAutosaving();
    return true;
}

} // namespace inspector
