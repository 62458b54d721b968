/*
 * Declares the controller that carries settings both ways: the take methods and commands receive a
 * change from a control or menu item, and the refresh methods bring the controls up to date.
 * Senders arrive as plain QObject pointers, so a signal connection and a menu item that names its
 * action by string can share one entry point. Widgets exist only once loadView has run, while the
 * section objects exist from construction. The image commands share two kept images, the original
 * to go back to and the last one picked, from which covers are made.
 */
#pragma once

#include "inspector/InspectorPopoverController.h"
#include "tavlocore/meta/TXTimestamp.h"

#include "controls/colour/HVColorWell.h"
#include "controls/HVImageView.h"
#include "controls/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

namespace inspector {

// Pointers are all this header needs of the sections. Code that calls a section, or turns its
// pointer into a ProjectSettingsSection pointer as sections() does, must include that section's
// own header.
class ProjectCalendarSettings;
class ProjectCustomVariablesSettings;
class ProjectPasswordSettings;
class ProjectPublishPDFSettings;
class ProjectReferenceTypesSettings;
class ProjectSettingsSection;

// The project settings popover: settings of the whole open project,
// whatever is selected, on six tabs. The bar popover, the detached panel
// and the inspector shelf each have their own instance and share nothing
// but the project. Settings go straight into the project, its document or
// its preference file.
class ProjectPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    ProjectPopoverController();
    ~ProjectPopoverController() override;

    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    // Tabs.
    void setupMainTabSegments();
    // A sender that is null or not a segmented control is ignored, as is a selected segment that
    // has no page.
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    // Gives -1 until the view has been built, then the number of the open page.
    int selectedTab() const;
    // Pages count from 0, so 2 opens "Sync"; a number outside 0 to 5 changes nothing.
    void selectTab(int index);

    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // The parts of a refresh, in the order refresh runs them.
    void refreshProject();
    void refreshReferences();
    void refreshCustomVariables();
    // Covers three groups on one page: the password section, the backup controls and the file
    // controls. The backup part also runs alone when the application-wide backup settings change.
    void refreshAdvanced();
    void refreshCalendar();
    void refreshPublishPDF();

    // Project image.
    Q_INVOKABLE void takeProjectImageFrom(QObject* sender);
    // Tints what the image view shows at that moment, so a second tint works on the result of the
    // first.
    Q_INVOKABLE void takeProjectImageTintColorFrom(QObject* sender);
    // Expects a menu item that carries a QImage; with any other sender, or a null image, the
    // project keeps its image.
    Q_INVOKABLE void takeProjectImageFromRepresentedObject(QObject* sender);
    Q_INVOKABLE void journalfyProjectImage(QObject* sender);
    Q_INVOKABLE void binderfyProjectImage(QObject* sender);
    Q_INVOKABLE void restoreProjectImage(QObject* sender);
    Q_INVOKABLE void findImages(QObject* sender);
    // Copies the project's image to the view without touching the two kept images. A cover effect
    // can therefore refresh after storing its result and still start from the same picked image
    // next time.
    void refreshImage();
    // Draws a square of 256 pixels in one colour on a transparent background.
    static QImage briefcaseImageWithColor(const QColor& color);
    // The journal cover (rounded right corners, optional ribbon) or ring
    // binder (shaded spine) made from the source.
    static QImage coverImageFromSource(const QImage& source, bool binder, bool clip, bool drawRibbon);
    // The address of the web image search for the words; a format without
    // exactly one "%@" gives way to the built-in one.
    static QUrl imageSearchURLForWordsWithFormat(const QString& words, const QString& format);
    // Must itself hold "%@" exactly once, because the fallback is used without a further check and
    // the words would otherwise have no place to go.
    static QString builtInImageQueryFormat();
    // The image that restoreProjectImage goes back to; null until a project's image has been kept.
    QImage originalProjectImage() const { return m_originalProjectImage; }
    // The last image dropped, tinted or chosen from the templates, as it was before any cover
    // effect. While it is not null, covers are made from it and not from the project's image.
    QImage newlyDroppedProjectImage() const { return m_newlyDroppedProjectImage; }

    // Opening choice, home item, margins, milestones.
    Q_INVOKABLE void takeProjectOpenChoiceFrom(QObject* sender);
    Q_INVOKABLE void makeHome(QObject* sender);
    Q_INVOKABLE void clearHome(QObject* sender);
    void refreshMargins();
    // Points per displayed unit: an inch for US units, else a centimetre.
    static double marginFactor();
    static QString marginUnitLabel();
    Q_INVOKABLE void takeMarginTopFrom(QObject* sender);
    Q_INVOKABLE void takeMarginBottomFrom(QObject* sender);
    Q_INVOKABLE void takeMarginLeftFrom(QObject* sender);
    Q_INVOKABLE void takeMarginRightFrom(QObject* sender);
    Q_INVOKABLE void takeUseSmallestMarginsFrom(QObject* sender);
    // Runs when the view is built, when a project opens and whenever the observed project's centre
    // reports a timestamp change.
    void fillMilestones();
    Q_INVOKABLE void takeMilestoneFrom(QObject* sender);
    Q_INVOKABLE void addMilestone(QObject* sender);
    Q_INVOKABLE void removeMilestone(QObject* sender);
    // The milestone of each pop-up item, in item order.
    const QList<tavlocore::TXTimestamp>& listedMilestones() const { return m_listedMilestones; }

    // Asset library location, lockfile, identifier.
    Q_INVOKABLE void takeExternalAssetsFrom(QObject* sender);
    Q_INVOKABLE void takeLockfileFrom(QObject* sender);
    Q_INVOKABLE void takeProjectUUIDFrom(QObject* sender);
    Q_INVOKABLE void resetProjectUUID(QObject* sender);

    // Per-project backups.
    void refreshBackups();
    void saveBackupSettings();
    Q_INVOKABLE void takeBackupOverrideFrom(QObject* sender);
    Q_INVOKABLE void takeBackupsEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeBackupsFrequencyFrom(QObject* sender);
    Q_INVOKABLE void chooseBackupPath(QObject* sender);
    QUrl projectBackupFolderOverrideURL();

    // Controls, for the sections and the tests.
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    controls::HVImageView* projectImageView() const { return m_projectImageView; }
    QToolButton* projectImagePopUp() const { return m_projectImagePopUp; }
    QMenu* projectImageMenu() const { return m_projectImageMenu; }
    controls::HVColorWell* projectImageTintColorWell() const { return m_projectImageTintColorWell; }
    QComboBox* projectOpenChoicePopUp() const { return m_projectOpenChoicePopUp; }
    QPushButton* makeHomeButton() const { return m_makeHomeButton; }
    QPushButton* clearHomeButton() const { return m_clearHomeButton; }
    QLineEdit* marginTopField() const { return m_marginTopField; }
    QLineEdit* marginBottomField() const { return m_marginBottomField; }
    QLineEdit* marginLeftField() const { return m_marginLeftField; }
    QLineEdit* marginRightField() const { return m_marginRightField; }
    QDoubleSpinBox* marginTopStepper() const { return m_marginTopStepper; }
    QDoubleSpinBox* marginBottomStepper() const { return m_marginBottomStepper; }
    QDoubleSpinBox* marginLeftStepper() const { return m_marginLeftStepper; }
    QDoubleSpinBox* marginRightStepper() const { return m_marginRightStepper; }
    QCheckBox* useSmallestMarginsCheckbox() const { return m_useSmallestMarginsCheckbox; }
    QComboBox* milestonesPopUp() const { return m_milestonesPopUp; }
    QPushButton* addMilestoneButton() const { return m_addMilestoneButton; }
    QPushButton* removeMilestoneButton() const { return m_removeMilestoneButton; }
    QComboBox* externalAssetsPopup() const { return m_externalAssetsPopup; }
    QComboBox* lockfilePopup() const { return m_lockfilePopup; }
    QLineEdit* projectUUIDField() const { return m_projectUUIDField; }
    QPushButton* resetProjectUUIDButton() const { return m_resetProjectUUIDButton; }
    QCheckBox* backupsOverrideEnabledCheckbox() const { return m_backupsOverrideEnabledCheckbox; }
    QCheckBox* backupsEnabledCheckbox() const { return m_backupsEnabledCheckbox; }
    QLineEdit* backupsFrequencyField() const { return m_backupsFrequencyField; }
    QSpinBox* backupsFrequencyStepper() const { return m_backupsFrequencyStepper; }
    QLineEdit* backupPathPathField() const { return m_backupPathPathField; }
    QPushButton* backupsChooseButton() const { return m_backupsChooseButton; }

    // The sections are set from construction on, unlike the controls above, which are null until
    // the view is built.
    ProjectReferenceTypesSettings* referenceTypesSettings() const { return m_referenceTypesSettings; }
    ProjectCustomVariablesSettings* customVariablesSettings() const { return m_customVariablesSettings; }
    ProjectPasswordSettings* passwordSettings() const { return m_passwordSettings; }
    ProjectCalendarSettings* calendarSettings() const { return m_calendarSettings; }
    ProjectPublishPDFSettings* publishPDFSettings() const { return m_publishPDFSettings; }

protected:
    QWidget* loadView() override;

private:
    // The four page builders return a widget that loadView hands to the tab widget, which becomes
    // its parent and owner.
    QWidget* makeProjectTab();
    QWidget* makePrintTab();
    QWidget* makePublishTab();
    QWidget* makeAdvancedTab();
    // Fills the menu that makeProjectTab creates, so it has to run after it; without that menu it
    // does nothing.
    void setupProjectImageMenu();
    // Call this before writing a new image to the project, otherwise the new image would be kept
    // as the original.
    void keepOriginalProjectImage();
    // The journal (binder false) or binder cover of the current image.
    void applyCoverEffect(bool binder);
    void takeMarginFrom(QObject* sender, int side);
    void refreshOpeningChoice();
    // The library location, lockfile and identifier controls.
    void refreshAdvancedFiles();
    QList<ProjectSettingsSection*> sections() const;

    // A QPointer turns null when its widget is deleted, for instance along with its parent.
    // Methods that may run without a view can therefore test these members instead of meeting a
    // dangling pointer.
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QPointer<controls::HVImageView> m_projectImageView;
    QPointer<QToolButton> m_projectImagePopUp;
    QPointer<QMenu> m_projectImageMenu;
    QPointer<controls::HVColorWell> m_projectImageTintColorWell;
    QPointer<QComboBox> m_externalAssetsPopup;
    QPointer<QComboBox> m_lockfilePopup;
    QImage m_newlyDroppedProjectImage;
    QImage m_originalProjectImage;
    QPointer<QCheckBox> m_backupsOverrideEnabledCheckbox;
    QPointer<QCheckBox> m_backupsEnabledCheckbox;
    QPointer<QLineEdit> m_backupsFrequencyField;
    QPointer<QSpinBox> m_backupsFrequencyStepper;
    QPointer<QLineEdit> m_backupPathPathField;
    QPointer<QPushButton> m_backupsChooseButton;
    QPointer<QLineEdit> m_marginTopField;
    QPointer<QDoubleSpinBox> m_marginTopStepper;
    QPointer<QLineEdit> m_marginBottomField;
    QPointer<QDoubleSpinBox> m_marginBottomStepper;
    QPointer<QLineEdit> m_marginLeftField;
    QPointer<QDoubleSpinBox> m_marginLeftStepper;
    QPointer<QLineEdit> m_marginRightField;
    QPointer<QDoubleSpinBox> m_marginRightStepper;
    QPointer<QCheckBox> m_useSmallestMarginsCheckbox;
    QList<QPointer<QLabel>> m_marginUnitLabels;
    QPointer<QComboBox> m_projectOpenChoicePopUp;
    QPointer<QPushButton> m_makeHomeButton;
    QPointer<QPushButton> m_clearHomeButton;
    QPointer<QLineEdit> m_projectUUIDField;
    QPointer<QPushButton> m_resetProjectUUIDButton;
    QPointer<QComboBox> m_milestonesPopUp;
    QPointer<QPushButton> m_addMilestoneButton;
    QPointer<QPushButton> m_removeMilestoneButton;
    QList<tavlocore::TXTimestamp> m_listedMilestones;

    ProjectReferenceTypesSettings* m_referenceTypesSettings = nullptr;
    ProjectCustomVariablesSettings* m_customVariablesSettings = nullptr;
    ProjectPasswordSettings* m_passwordSettings = nullptr;
    ProjectCalendarSettings* m_calendarSettings = nullptr;
    ProjectPublishPDFSettings* m_publishPDFSettings = nullptr;

    // The project whose milestone changes this controller follows.
    std::weak_ptr<tavlocore::TXProject> m_observedProject;
};

} // namespace inspector
