#include "app/preferences/HVPreferencesController.h"

#include "app/preferences/HVPreferencesModule.h"

// Being written.
namespace app::preferences {
HVPreferencesController& HVPreferencesController::sharedPreferencesController() { static auto* c = new HVPreferencesController; return *c; }
void HVPreferencesController::showPreferencesWithIdentifiers(const QStringList&) {}
void HVPreferencesController::activateViewWithIdentifier(const QString&) {}
void HVPreferencesController::showPreferenceItem(QObject*) {}
void HVPreferencesController::showHelp(QObject*) {}
HVPreferencesModule* HVPreferencesController::preferencesModuleForIdentifier(const QString&) const { return nullptr; }
QAction* HVPreferencesController::toolbarItemForIdentifier(const QString&) { return nullptr; }
void HVPreferencesController::buildListOfIdentifiers() {}
QAction* HVPreferencesController::createToolbarItemForIdentifier(const QString&) { return nullptr; }
QRect HVPreferencesController::calculateWindowFrameForViewWithOldView(QWidget*, QWidget*) const { return {}; }
void HVPreferencesController::updateWindowTitleWithPluginIdentifier(const QString&) {}
void HVPreferencesController::windowDidResignKey() {}
} // namespace app::preferences
