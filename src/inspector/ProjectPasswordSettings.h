#pragma once

#include "inspector/ChangePasswordController.h"
#include "inspector/ProjectSettingsSection.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace inspector {

// The project's password and the change-password sheet.
class ProjectPasswordSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectPasswordSettings(ProjectPopoverController& popover);
    ~ProjectPasswordSettings() override;

    QCheckBox* passwordCheckbox() const { return m_passwordCheckbox; }
    QPushButton* changePasswordButton() const { return m_changePasswordButton; }
    // The sheet while it is up.
    ChangePasswordController* changePasswordController() const { return m_sheet; }

    // Disabled for a read-only document; otherwise the checkbox shows the
    // protection and the button is enabled exactly while there is one.
    void refresh() override;
    void projectClosing() override;

    Q_INVOKABLE void takeEnablePasswordFrom(QObject* sender);
    Q_INVOKABLE void changePassword(QObject* sender);
    // Whether the user proved to know the current password (asked in an
    // alert, as often as the user tries); a project without one passes.
    bool userPassesPasswordCheck();
    // The password alert's "Required" field: Continue only while it holds text.
    void controlTextDidChange(QObject* field);
    void showChangePasswordSheet();

protected:
    QWidget* loadView() override;

private:
    bool isDocumentReadOnly() const;
    void sheetDidEnd(int result, const QString& password);
    // Seals the package again under `password` (none: unprotected) with the
    // progress window up; alerts when it fails.
    bool applyPassword(const QString& password);

    QPointer<QCheckBox> m_passwordCheckbox;
    QPointer<QPushButton> m_changePasswordButton;
    QPointer<ChangePasswordController> m_sheet;
};

} // namespace inspector
