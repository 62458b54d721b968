/*
 * Declares a settings section made of checkboxes, a location field, buttons and a menu, with one
 * invokable command for each thing the user can do there. A second QObject keeps a reference to
 * the section and offers the menu's items two methods whose names match the section's own. Widgets
 * are held through QPointers, which turn null once Qt destroys them.
 */
#pragma once

#include "inspector/ProjectSettingsSection.h"

#include <QPointer>
#include <QString>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace inspector {

// Declared ahead because the section holds a pointer to this class, while the class itself takes
// the section in its constructor.
class ProjectPublishPDFMenuActions;

// Publishing the project's PDF mirror.
class ProjectPublishPDFSettings : public ProjectSettingsSection {
    Q_OBJECT
public:
    explicit ProjectPublishPDFSettings(ProjectPopoverController& popover);
    ~ProjectPublishPDFSettings() override;

    // refreshPublishPDF.
    void refresh() override;
    // The optional leaves room for giving no answer, whereas the menu target's method of the same
    // name has to return a plain bool.
    std::optional<bool> validateMenuItem(platform::MenuItem* item) override;

    // The link-path encoding string with the encoding of the item's tag
    // (10 to 14) turned over, written in its fixed order; other tags only
    // put the string into that order.
    static QString linkPathEncodingTogglingTag(const QString& encoding, int tag);

    Q_INVOKABLE void takePublishPDFEnabledFrom(QObject* sender);
    Q_INVOKABLE void takePublishPDFExportAssetsFrom(QObject* sender);
    Q_INVOKABLE void takePublishPDFObeyRestrictionsFrom(QObject* sender);
    Q_INVOKABLE void takePublishPDFAutomaticallyFrom(QObject* sender);
    Q_INVOKABLE void choosePublishPDFLocation(QObject* sender);
    Q_INVOKABLE void publishPDFNow(QObject* sender);
    Q_INVOKABLE void showPublishPDFActionsMenu(QObject* sender);
    Q_INVOKABLE void takePublishPDFPreferenceFrom(QObject* sender);

    // These accessors can return null, since a QPointer starts out null and goes back to null with
    // its widget, so callers need to check.
    QCheckBox* publishPDFEnabledCheckbox() const { return m_publishPDFEnabledCheckbox; }
    QPushButton* publishPDFActionsButton() const { return m_publishPDFActionsButton; }
    QMenu* publishPDFActionsMenu() const { return m_publishPDFActionsMenu; }
    QLineEdit* publishPDFLocationTextField() const { return m_publishPDFLocationTextField; }
    QPushButton* publishPDFLocationButton() const { return m_publishPDFLocationButton; }
    QCheckBox* publishPDFExportAssetsCheckbox() const { return m_publishPDFExportAssetsCheckbox; }
    QCheckBox* publishPDFObeyRestrictionsCheckbox() const { return m_publishPDFObeyRestrictionsCheckbox; }
    QCheckBox* publishPDFAutomaticCheckbox() const { return m_publishPDFAutomaticCheckbox; }
    QPushButton* publishPDFPublishNow() const { return m_publishPDFPublishNow; }

protected:
    QWidget* loadView() override;

private:
    void showLocation();

    QPointer<QCheckBox> m_publishPDFEnabledCheckbox;
    QPointer<QPushButton> m_publishPDFActionsButton;
    QPointer<QMenu> m_publishPDFActionsMenu;
    QPointer<QLineEdit> m_publishPDFLocationTextField;
    QPointer<QPushButton> m_publishPDFLocationButton;
    QPointer<QCheckBox> m_publishPDFExportAssetsCheckbox;
    QPointer<QCheckBox> m_publishPDFObeyRestrictionsCheckbox;
    QPointer<QCheckBox> m_publishPDFAutomaticCheckbox;
    QPointer<QPushButton> m_publishPDFPublishNow;
    // A plain pointer, not cleared when the object is destroyed, so it must not be read after
    // that.
    ProjectPublishPDFMenuActions* m_menuActions = nullptr;
};

// The target of the actions menu's items (see ProjectCalendarMenuActions).
class ProjectPublishPDFMenuActions : public QObject {
    Q_OBJECT
public:
    explicit ProjectPublishPDFMenuActions(ProjectPublishPDFSettings& section);

    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    Q_INVOKABLE void takePublishPDFPreferenceFrom(QObject* sender);

private:
    // A reference cannot be reseated, so the section has to outlive this object.
    ProjectPublishPDFSettings& m_section;
};

} // namespace inspector
