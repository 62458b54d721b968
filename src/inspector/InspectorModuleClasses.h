#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace inspector {

class InspectorModuleController;
class InspectorPopoverController;

// Module and popover controller classes by name, so that the registry can
// make "<Name>InspectorController" from a module name and a module its
// popover from a controller name. Later subsystems register theirs.
using InspectorModuleFactory = std::function<InspectorModuleController*()>;
using InspectorPopoverFactory = std::function<InspectorPopoverController*()>;

void registerInspectorModuleClass(const QString& className, InspectorModuleFactory factory);
void unregisterInspectorModuleClass(const QString& className);
// A new module of that class; none for a class nobody registered.
InspectorModuleController* makeInspectorModuleController(const QString& className);
// What is registered under the name (empty when nothing is).
InspectorModuleFactory inspectorModuleFactory(const QString& className);

void registerInspectorPopoverControllerClass(const QString& controllerName, InspectorPopoverFactory factory);
void unregisterInspectorPopoverControllerClass(const QString& controllerName);
InspectorPopoverController* makeInspectorPopoverController(const QString& controllerName);
InspectorPopoverFactory inspectorPopoverFactory(const QString& controllerName);

// The modules and popovers of the framework itself, registered once.
void registerFrameworkInspectorClasses();

} // namespace inspector
