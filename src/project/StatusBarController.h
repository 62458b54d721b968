#pragma once

#include "project/ProjectController.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QAbstractButton;
class QLabel;
class QMenu;
class QWidget;

namespace tavlocore {
class TXAssetLibrary;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace project {

class StatusBarModuleController;
class StatusBarModuleHostScrollView;
class StatusBarModulesContainerView;

// The module identifiers that are switched on, in module order.
inline const QString kStatusBarEnabledModulesKey = QStringLiteral("Status Bar Enabled Modules");

// The status bar along the bottom of a project window: a row of modules
// made by class name (leading ones share the room on the left, trailing
// ones sit at the right end at their own width), a status message shown in
// place of the leading modules, and the menu that switches modules.
class StatusBarController : public QObject {
    Q_OBJECT
public:
    // What a module without a width of its own gets.
    static constexpr double kDefaultModuleWidth = 120.0;
    static constexpr double kModuleGap = 8.0;
    // A narrower leading area shows no message.
    static constexpr double kMinimumMessageWidth = 40.0;
    // Layout roles.
    static constexpr int kLayoutRoleTrailing = 1;

    explicit StatusBarController(QObject* parent = nullptr);
    ~StatusBarController() override;

    static StatusBarController* defaultViewController(QObject* parent = nullptr);
    QWidget* view() const { return m_view; }

    virtual void projectOpening(ProjectController* controller);
    virtual void projectClosing();

    ProjectController* projectController() const { return m_projectController; }
    ProjectDocument* projectDocument() const { return m_projectDocument; }
    std::shared_ptr<tavlocore::TXProject> project() const { return m_project; }
    QWidget* activeIdeaSpaceView() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;

    // Module identifiers in creation order, the order of layout, menus and
    // the stored default.
    QStringList statusBarModuleNames() const { return m_statusBarModuleNames; }
    StatusBarModuleController* moduleWithIdentifier(const QString& identifier) const;
    StatusBarModuleHostScrollView* hostScrollViewForModuleIdentifier(const QString& identifier) const;

    bool hasToggleableStatusBarModules() const;
    // One item per visible, user-toggleable module: its title (else its
    // identifier), the identifier as represented object, on when enabled.
    void addStatusBarModuleMenuItemsToMenuTargetAction(QMenu* menu, QObject* target, const QString& action) const;
    void toggleStatusBarModuleWithIdentifier(const QString& identifier);
    bool isStatusBarModuleEnabled(const QString& identifier) const { return isModuleEnabled(identifier); }
    bool isModuleEnabled(const QString& identifier) const;
    // The bar's context menu, new for the caller to own; none when it would
    // be empty.
    QMenu* statusBarModulesMenu();
    Q_INVOKABLE void toggleStatusBarModuleFromMenu(QObject* sender);
    // The help button's action.
    Q_INVOKABLE void showHelp(QObject* sender);
    static QUrl helpURL();

    // Folded into one refreshNow on a later turn, which waits while a mouse
    // button is held.
    virtual void refresh();
    void refreshNow();
    // How many refreshNow ran.
    int refreshCount() const { return m_refreshCount; }
    // Hands the keyboard focus to the first module that takes it.
    virtual bool becomeFirstResponder();

    // None or an empty text clears the message.
    void displayStatusBarMessage(const QString& message);
    QString statusMessage() const { return m_statusMessage; }

    // Layout.
    void positionSubviews();
    double preferredWidthForModule(StatusBarModuleController* module) const;
    double preferredContentWidthForModuleIdentifierAllocatedWidth(const QString& identifier,
                                                                  double allocatedWidth) const;
    double requiredWidthForTrailingModulesIncludeLeadingGap(const QStringList& identifiers,
                                                            bool includeLeadingGap) const;
    QString lowestPriorityIdentifierInArray(const QStringList& identifiers) const;
    void layoutHostScrollViewForModuleIdentifierFrameContentWidthHint(const QString& identifier, const QRect& frame,
                                                                     double contentWidthHint);
    void updateStatusMessagePresentation();
    QStringList activeLeadingModuleIdentifiers() const { return m_activeLeadingModuleIdentifiers; }
    double leadingContentWidth() const { return m_leadingContentWidth; }

    // The enabled set and its default.
    QSet<QString> enabledStatusBarModuleIdentifiers() const { return m_enabledStatusBarModuleIdentifiers; }
    QSet<QString> loadEnabledStatusBarModuleIdentifiers();
    void saveEnabledStatusBarModuleIdentifiers();
    void saveEnabledStatusBarModuleIdentifiers(const QSet<QString>& identifiers) const;

    QLabel* statusTextField() const { return m_statusTextField; }
    QAbstractButton* statusHelpButton() const { return m_statusHelpButton; }
    QRect statusTextFieldBaseFrame() const { return m_statusTextFieldBaseFrame; }
    QWidget* backgroundView() const { return m_backgroundView; }
    StatusBarModulesContainerView* encapsulatingModulesView() const;

    // The bar's appearance ("dark.StatusBar") and fill ("fill.StatusBar")
    // from the current theme.
    void themeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadView();
    void awakeFromNib();
    void viewDidResize();
    void refreshMaybe();
    void cancelPendingRefresh();
    StatusBarModuleHostScrollView* createHostScrollViewForModule(StatusBarModuleController* module);
    bool isModuleShown(const QString& identifier) const;

    QPointer<QWidget> m_view;
    QPointer<QLabel> m_statusTextField;
    QPointer<QAbstractButton> m_statusHelpButton;
    QRect m_statusTextFieldBaseFrame;
    QPointer<QWidget> m_backgroundView;
    QPointer<StatusBarModulesContainerView> m_encapsulatingModulesView;
    QStringList m_statusBarModuleNames;
    QHash<QString, StatusBarModuleController*> m_statusBarModuleControllers;
    QHash<QString, StatusBarModuleHostScrollView*> m_statusBarModuleHostScrollViews;
    QSet<QString> m_enabledStatusBarModuleIdentifiers;
    QStringList m_activeLeadingModuleIdentifiers;
    double m_leadingContentWidth = 0.0;
    QString m_statusMessage;
    QPointer<ProjectController> m_projectController;
    ProjectDocument* m_projectDocument = nullptr;
    std::shared_ptr<tavlocore::TXProject> m_project;
    int m_refreshCount = 0;
};

} // namespace project
