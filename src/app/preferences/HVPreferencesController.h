#pragma once

#include <QAction>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <map>
#include <memory>

namespace app::preferences {

class HVPreferencesModule;

// The settings window: a fixed toolbar "PreferencesToolbar" with one item
// per pane and a help button, the pane's view below. Made anew at each
// showing while closed, on the first pane; an edit in progress is committed
// when the window stops being active. Main thread.
class HVPreferencesController : public QObject {
    Q_OBJECT
public:
    static HVPreferencesController& sharedPreferencesController();

    // Brings the window forward, building it first when it is not shown.
    void showPreferencesWithIdentifiers(const QStringList& identifiers);
    void activateViewWithIdentifier(const QString& identifier);
    // A toolbar item's action.
    Q_INVOKABLE void showPreferenceItem(QObject* sender);
    // The help button's action: the current pane's help.
    Q_INVOKABLE void showHelp(QObject* sender);

    QWidget* window() const { return m_window; }
    QToolBar* toolbar() const { return m_toolbar; }
    QToolButton* helpButton() const { return m_helpButton; }
    QStringList preferenceIdentifiers() const { return m_preferenceIdentifiers; }
    HVPreferencesModule* preferencesModuleForIdentifier(const QString& identifier) const;
    HVPreferencesModule* currentPlugin() const { return m_currentPlugin; }
    // Made on first request and kept; null for an identifier without a pane.
    QAction* toolbarItemForIdentifier(const QString& identifier);

private:
    HVPreferencesController() = default;
    void buildListOfIdentifiers();
    QAction* createToolbarItemForIdentifier(const QString& identifier);
    // Window geometry for the new pane's view, the top edge kept.
    QRect calculateWindowFrameForViewWithOldView(QWidget* view, QWidget* oldView) const;
    void updateWindowTitleWithPluginIdentifier(const QString& identifier);
    void windowDidResignKey();

    QPointer<QWidget> m_window;
    QPointer<QToolBar> m_toolbar;
    QPointer<QToolButton> m_helpButton;
    QStringList m_preferenceIdentifiers;
    std::map<QString, std::unique_ptr<HVPreferencesModule>> m_preferenceModules;
    QHash<QString, QPointer<QAction>> m_toolbarItems;
    QPointer<QWidget> m_originalContentView;
    HVPreferencesModule* m_currentPlugin = nullptr;
};

} // namespace app::preferences
