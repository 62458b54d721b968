#include "inspector/InspectorModuleClasses.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/InspectorPopoverController.h"
// --- scribble ---
#include "inspector/scribble/ScribbleInspectorClasses.h"
// --- end of scribble ---
// --- viewer modules ---
#include "inspector/viewers/ViewerInspectorClasses.h"
// --- end of viewer modules ---

#include <map>

namespace inspector {

namespace {

std::map<QString, InspectorModuleFactory>& moduleClasses()
{
    static std::map<QString, InspectorModuleFactory> classes;
    return classes;
}

std::map<QString, InspectorPopoverFactory>& popoverClasses()
{
    static std::map<QString, InspectorPopoverFactory> classes;
    return classes;
}

} // namespace

void registerInspectorModuleClass(const QString& className, InspectorModuleFactory factory)
{
    moduleClasses()[className] = std::move(factory);
}

void unregisterInspectorModuleClass(const QString& className)
{
    moduleClasses().erase(className);
}

InspectorModuleController* makeInspectorModuleController(const QString& className)
{
    const auto found = moduleClasses().find(className);
    return found == moduleClasses().end() || !found->second ? nullptr : found->second();
}

InspectorModuleFactory inspectorModuleFactory(const QString& className)
{
    const auto found = moduleClasses().find(className);
    return found == moduleClasses().end() ? InspectorModuleFactory() : found->second;
}

InspectorPopoverFactory inspectorPopoverFactory(const QString& controllerName)
{
    const auto found = popoverClasses().find(controllerName);
    return found == popoverClasses().end() ? InspectorPopoverFactory() : found->second;
}

void registerInspectorPopoverControllerClass(const QString& controllerName, InspectorPopoverFactory factory)
{
    popoverClasses()[controllerName] = std::move(factory);
}

void unregisterInspectorPopoverControllerClass(const QString& controllerName)
{
    popoverClasses().erase(controllerName);
}

InspectorPopoverController* makeInspectorPopoverController(const QString& controllerName)
{
    const auto found = popoverClasses().find(controllerName);
    return found == popoverClasses().end() || !found->second ? nullptr : found->second();
}

void registerFrameworkInspectorClasses()
{
    static const bool registered = [] {
        registerStyleInspectorClasses();
        registerLayersInspectorClasses();
        registerFigureShapeMiniInspectorClasses();
        registerJournalEntryInspectorClasses();
        registerNotesInspectorClasses();
        // --- project settings ---
        registerProjectInspectorClasses();
        // --- end of project settings ---
        // --- figure text ---
        registerFigureTextInspectorClasses();
        // --- end of figure text ---
        // --- info ---
        registerInfoInspectorClasses();
        // --- end of info ---
        // --- figure popover ---
        registerFigureShapeInspectorClasses();
        // --- end of figure popover ---
        // --- line popover ---
        registerFigureLineInspectorClasses();
        // --- end of line popover ---
        // --- idea space popover ---
        registerIdeaSpaceBackgroundInspectorClasses();
        // --- end of idea space popover ---
        // --- meta popover ---
        registerFigureMetaInspectorClasses();
        // --- end of meta popover ---
        // --- organizer item meta ---
        registerOrganizerItemMetaInspectorClasses();
        // --- end of organizer item meta ---
        // --- collection inspectors ---
        registerCollectionInspectorClasses();
        // --- end of collection inspectors ---
        // --- scribble ---
        registerScribbleInspectorClasses();
        // --- end of scribble ---
        // --- viewer modules ---
        registerViewerInspectorClasses();
        // --- end of viewer modules ---
        return true;
    }();
    (void)registered;
}

} // namespace inspector
