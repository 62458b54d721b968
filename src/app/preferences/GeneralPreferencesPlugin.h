/*
 * Declares the pane that edits themes, updates, folders, backups and repositories, and that also
 * serves as data source and delegate of its repositories table. Widgets are made by the
 * make...Section methods during loadView and filled by the load... and fill... methods during
 * viewDidLoad; user actions then arrive through the invokable methods that take a sender. The
 * widgets belong to the view, which can outlive this object or go before it, so they are held in
 * QPointers. The two font menus are owned here instead.
 */
#pragma once

#include "app/ThemeManager.h"
#include "app/preferences/HVPreferencesModule.h"
#include "controls/colour/ColorWell.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/HVTableViewProtocols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <memory>
#include <vector>

namespace app::preferences {

// The text is what identifies a setting: after a change of spelling, a value stored under the old
// key is no longer found under the new one.
inline const QString kAppcastEarlyAccessKey = QStringLiteral("Appcast Early Access");
inline const QString kBackupProjectsAnyFolderKey = QStringLiteral("Backup Projects Any Folder");
inline const QString kBackupProjectsFrequencyKey = QStringLiteral("Backup Projects Frequency");
// A notification name rather than a settings key. Posting and observing code must use the same
// text, so both should refer to this constant.
inline const QString kBackupDefaultsChangedNotification = QStringLiteral("Backup Defaults Changed");
inline const QString kThemeOrganizerMaxFontSizeKey = QStringLiteral("Theme Organizer Max Font Size");
inline const QString kThemesShowRecommendedFontsKey = QStringLiteral("Themes Show Recommended Fonts");
// The drag type of a repository row: a property list {"row": index}.
inline const QString kTableInfoPasteboardType = QStringLiteral("private.table-info");
inline const QString kRepositoryCellIdentifier = QStringLiteral("RepositoryCell");

// The first settings pane: appearance and the theme editor, update checks,
// the application icon, the projects folder, backups and the external
// repositories. It keeps no theme state of its own: it edits the theme
// manager's current theme and the user defaults. Main thread.
class GeneralPreferencesPlugin : public HVPreferencesModule,
                                 public controls::HVTableDataSource,
                                 public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    // Creates no widgets, so the control accessors return null until loadView has run.
    GeneralPreferencesPlugin();
    // Detaches this object from the repositories table, which may still be on screen.
    ~GeneralPreferencesPlugin() override;

    QString title() const override;
    QIcon icon() const override;
    void showHelp() override;
    // Where showHelp goes.
    static QUrl helpURL();

    // Appearance and themes.
    Q_INVOKABLE void takeAppearanceFrom(QObject* sender);
    // Q_INVOKABLE lets these methods be called by name through the meta-object system. Such a call
    // isn't checked by the compiler, so renaming a method or changing its parameter breaks it only
    // at run time.
    Q_INVOKABLE void takeThemeElementFrom(QObject* sender);
    // A Theme is a shared pointer to a map that can be changed, so a value written through the
    // current theme also shows in any theme list holding the same object. Where the list entry
    // must stay as it was, edit a copy of the map.
    Q_INVOKABLE void takeThemeElementValueChangeFrom(QObject* sender);
    Q_INVOKABLE void saveTheme(QObject* sender);
    Q_INVOKABLE void deleteTheme(QObject* sender);
    // Called by viewDidLoad once the element pop-up has been filled. It works on controls, so the
    // view must have been loaded before other code calls it.
    void fillAppearanceThemes();
    void refreshThemeButtons();

    // Update checks and the application icon.
    Q_INVOKABLE void takeCheckForUpdatesFrom(QObject* sender);
    Q_INVOKABLE void takeAppIconFrom(QObject* sender);
    void fillAppIcons();

    // Folders and backups.
    Q_INVOKABLE void chooseProjectDocumentsPath(QObject* sender);
    Q_INVOKABLE void revealProjectDocumentsPath(QObject* sender);
    Q_INVOKABLE void chooseBackupPath(QObject* sender);
    Q_INVOKABLE void revealBackupPath(QObject* sender);
    Q_INVOKABLE void takeBackupsEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeBackupsAnyFolderEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeBackupsFrequencyFrom(QObject* sender);

    // Repositories.
    Q_INVOKABLE void addRepository(QObject* sender);
    Q_INVOKABLE void revealRepository(QObject* sender);

    // The repositories table's data source and delegate.
    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    // The respondsTo... methods here return a constant true, and each is paired with the override
    // that follows it. Keep the pairs together: taking out an override while its answer stays true
    // would announce a callback this class no longer provides.
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    bool respondsToTableViewShouldDeleteRows() const override { return true; }
    // One answer covers the whole list of rows; there is no way to allow some of them and refuse
    // others.
    bool tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewRemoveRows() const override { return true; }
    void tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewPasteboardWriterForRow() const override { return true; }
    QMimeData* tableViewPasteboardWriterForRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewValidateDropProposedRowProposedDropOperation() const override { return true; }
    Qt::DropAction tableViewValidateDropProposedRowProposedDropOperation(controls::TableView* tableView,
                                                                         const controls::DraggingInfo& info, int row,
                                                                         controls::TableViewDropOperation operation) override;
    bool respondsToTableViewAcceptDropRowDropOperation() const override { return true; }
    bool tableViewAcceptDropRowDropOperation(controls::TableView* tableView, const controls::DraggingInfo& info,
                                             int row, controls::TableViewDropOperation operation) override;

    // The fields, by the names their controls carry.
    QLabel* checkForUpdatesLabel() const { return m_checkForUpdatesLabel; }
    // Like the other control accessors, returns a plain pointer taken from a QPointer: null before
    // the view is loaded and again once the widget has been destroyed. Callers get no ownership
    // and should test the result if the view may be gone.
    QComboBox* checkForUpdatesPopUp() const { return m_checkForUpdatesPopUp; }
    QLineEdit* projectDocumentsPathField() const { return m_projectDocumentsPathField; }
    QPushButton* projectDocumentsChooseButton() const { return m_projectDocumentsChooseButton; }
    QPushButton* projectDocumentsRevealButton() const { return m_projectDocumentsRevealButton; }
    QComboBox* appearancePopUp() const { return m_appearancePopUp; }
    QSpinBox* appearanceStepper() const { return m_appearanceStepper; }
    QComboBox* themeElementPopUp() const { return m_themeElementPopUp; }
    controls::ColorWell* themeColorWell() const { return m_themeColorWell; }
    QCheckBox* themeCheckbox() const { return m_themeCheckbox; }
    QComboBox* themeChoicesPopUp() const { return m_themeChoicesPopUp; }
    QSpinBox* themeChoicesStepper() const { return m_themeChoicesStepper; }
    QPushButton* themeSaveButton() const { return m_themeSaveButton; }
    QPushButton* themeDeleteButton() const { return m_themeDeleteButton; }
    QComboBox* appIconPopUp() const { return m_appIconPopUp; }
    QLabel* appIconLabel() const { return m_appIconLabel; }
    QFrame* backupsSeparator() const { return m_backupsSeparator; }
    QLabel* backupsFrequencyHeading() const { return m_backupsFrequencyHeading; }
    QLabel* backupsHeading() const { return m_backupsHeading; }
    QLineEdit* backupPathPathField() const { return m_backupPathPathField; }
    QPushButton* backupsChooseButton() const { return m_backupsChooseButton; }
    QPushButton* backupsRevealButton() const { return m_backupsRevealButton; }
    QCheckBox* backupsEnabledCheckbox() const { return m_backupsEnabledCheckbox; }
    QCheckBox* backupsAnyFolderCheckbox() const { return m_backupsAnyFolderCheckbox; }
    QLineEdit* backupsFrequencyField() const { return m_backupsFrequencyField; }
    QSpinBox* backupsFrequencyStepper() const { return m_backupsFrequencyStepper; }
    QLabel* backupsHelpField() const { return m_backupsHelpField; }
    QFrame* repositoriesSeparator() const { return m_repositoriesSeparator; }
    QLabel* repositoriesHeading() const { return m_repositoriesHeading; }
    controls::HVTableView* repositoriesTableView() const { return m_repositoriesTableView; }
    QPushButton* repositoriesRevealButton() const { return m_repositoriesRevealButton; }
    QPushButton* repositoriesAddButton() const { return m_repositoriesAddButton; }
    QLabel* repositoriesHelpField() const { return m_repositoriesHelpField; }
    // The font names and sizes the choices pop-up shows for font elements.
    QMenu* fontMenu() const { return m_fontMenu.get(); }
    // The menu is owned by this object, not by the view. A pointer kept by a caller dangles once
    // this object is destroyed, even if the window still shows the view.
    QMenu* fontSizeMenu() const { return m_fontSizeMenu.get(); }

    // The ten fonts offered first, when installed.
    static const QStringList& recommendedFonts();

protected:
    QWidget* loadView() override;
    // Needs the controls that loadView makes, and calls the base class version before filling
    // them.
    void viewDidLoad() override;

private:
    // Looks up the shared manager on each call, so the pane sees a current theme that was switched
    // elsewhere. Though the method is const, the manager it returns can be changed.
    ThemeManager& themeManager() const { return ThemeManager::sharedManager(); }
    // A stepper: its arrows only, the value kept within the range.
    static QSpinBox* makeStepper(QWidget* parent, const QString& name, int minimum, int maximum);

    // Appearance section.
    QWidget* makeAppearanceSection(QWidget* parent);
    // Runs first among the loading steps of viewDidLoad, so that the menus exist when the theme
    // controls are filled.
    void buildFontMenus();
    void fillThemeElementPopUp();
    // The theme the appearance pop-up's item carries; null for plain appearances.
    Theme themeAtAppearanceIndex(int index) const;
    QString selectedThemeElement() const;
    // Shows the menu's items in the choices pop-up.
    void showChoicesMenu(QMenu* menu);
    void hideThemeEditors();

    // Icon, update, folder, backup and repository sections.
    QWidget* makeUpdateAndIconSection(QWidget* parent);
    // The make... methods build the widgets of one section and return its container, which
    // loadView adds to its layout. Their order on screen is set there, not by the order of these
    // declarations.
    QWidget* makeFoldersSection(QWidget* parent);
    QWidget* makeBackupsSection(QWidget* parent);
    QWidget* makeRepositoriesSection(QWidget* parent);
    // The load... methods fill sections that already exist. The appearance section has none;
    // buildFontMenus, fillThemeElementPopUp and fillAppearanceThemes do that work for it.
    void loadUpdateSection();
    void loadIconSection();
    void loadFoldersSection();
    void loadBackupsSection();
    void loadRepositoriesSection();
    void enableBackupControls();
    void postBackupDefaultsChanged();
    // A folder chosen in an open panel that starts in `start`; empty after Cancel.
    QString chooseFolder(const QString& start, const QString& title, const QString& message);
    void revealFolder(const QString& path, const QString& failure);
    bool isExternalRepositoryPath(const QString& path) const;

    // A QPointer turns null when its widget is destroyed. The parent view deletes these widgets,
    // so plain pointers would dangle if the view went first, and owning pointers would delete them
    // a second time.
    QPointer<QLabel> m_checkForUpdatesLabel;
    QPointer<QComboBox> m_checkForUpdatesPopUp;
    QPointer<QLineEdit> m_projectDocumentsPathField;
    QPointer<QPushButton> m_projectDocumentsChooseButton;
    QPointer<QPushButton> m_projectDocumentsRevealButton;
    // Item positions here are also positions in m_appearanceThemes. Inserting, removing or sorting
    // items without the same change there would pair an item with another item's theme.
    QPointer<QComboBox> m_appearancePopUp;
    QPointer<QSpinBox> m_appearanceStepper;
    QPointer<QComboBox> m_themeElementPopUp;
    QPointer<controls::ColorWell> m_themeColorWell;
    QPointer<QCheckBox> m_themeCheckbox;
    QPointer<QComboBox> m_themeChoicesPopUp;
    QPointer<QSpinBox> m_themeChoicesStepper;
    QPointer<QPushButton> m_themeSaveButton;
    QPointer<QPushButton> m_themeDeleteButton;
    QPointer<QComboBox> m_appIconPopUp;
    QPointer<QLabel> m_appIconLabel;
    QPointer<QFrame> m_backupsSeparator;
    QPointer<QLabel> m_backupsFrequencyHeading;
    QPointer<QLabel> m_backupsHeading;
    QPointer<QLineEdit> m_backupPathPathField;
    QPointer<QPushButton> m_backupsChooseButton;
    QPointer<QPushButton> m_backupsRevealButton;
    QPointer<QCheckBox> m_backupsEnabledCheckbox;
    QPointer<QCheckBox> m_backupsAnyFolderCheckbox;
    QPointer<QLineEdit> m_backupsFrequencyField;
    QPointer<QSpinBox> m_backupsFrequencyStepper;
    QPointer<QLabel> m_backupsHelpField;
    QPointer<QFrame> m_repositoriesSeparator;
    QPointer<QLabel> m_repositoriesHeading;
    // The one control the destructor touches: the link runs both ways, since the table also points
    // back here as its delegate and data source. If the table is destroyed first, this reads null
    // and there is nothing to detach.
    QPointer<controls::HVTableView> m_repositoriesTableView;
    QPointer<QPushButton> m_repositoriesRevealButton;
    QPointer<QPushButton> m_repositoriesAddButton;
    QPointer<QLabel> m_repositoriesHelpField;
    // Owned through unique_ptr, so neither menu may also have a QObject parent that outlives its
    // use here and deletes it; the menu would then be deleted twice.
    std::unique_ptr<QMenu> m_fontMenu;
    std::unique_ptr<QMenu> m_fontSizeMenu;

    // The themes of the appearance pop-up's items, by index.
    std::vector<Theme> m_appearanceThemes;
};

} // namespace app::preferences
