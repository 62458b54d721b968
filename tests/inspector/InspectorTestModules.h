/*
 * Swaps the registered factories of bar modules and popovers for ones that append each recorded
 * call to one shared list of strings, so that a test can check which calls came and in what order.
 * Constructing a RecordingRegistration empties the shared lists and installs the factories;
 * destroying it puts the earlier ones back. The modules read the two shelf lists at the moment
 * they are asked, so a test may change the lists while modules live. Names tie the parts together:
 * "Notes" gives "NotesInspectorController" and "NotesPopoverController".
 */
#pragma once

// Modules and popovers that write down what the bar asks of them, registered
// under the framework's names for one test and given back after it.
#include "inspector/InspectorModuleClasses.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/InspectorPopoverController.h"
#include "inspector/InspectorController.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <map>

namespace tavlo::inspector_test {

// An inline function's static is one object for the whole program, so every source file that
// includes this header writes to the same log. Entries stay after a registration ends, until the
// next one clears them.
inline QStringList& callLog()
{
    static QStringList log;
    return log;
}

// Module names whose recording modules offer a shelf pane, and those of
// them that apply to the current selection.
inline QStringList& shelfModules()
{
    static QStringList names;
    return names;
}

// Independent of shelfModules(): a name listed only here makes a module that wants to be displayed
// but returns no shelf view.
inline QStringList& shelfDisplayedModules()
{
    static QStringList names;
    return names;
}

class RecordingPopover : public inspector::InspectorPopoverController {
public:
    explicit RecordingPopover(const QString& name) : InspectorPopoverController(name) {}
    void willShow() override { callLog() << controllerName() + QStringLiteral(".willShow"); }
    void refresh() override { callLog() << controllerName() + QStringLiteral(".refresh"); }
    void willClose() override { callLog() << controllerName() + QStringLiteral(".willClose"); }

protected:
    // The fixed size gives the popover known measures, 160 by 90, without any content.
    QWidget* loadView() override
    {
        auto* view = new QWidget;
        view->setFixedSize(160, 90);
        return view;
    }
};

class RecordingModule : public inspector::InspectorModuleController {
public:
    explicit RecordingModule(const QString& className) : InspectorModuleController(className) {}
    QString title() const override { return moduleName(); }
    // Cuts the 19 characters of the suffix, so "NotesInspectorController" becomes "Notes". The
    // unique name must be at least that long, which holds for the class names
    // RecordingRegistration builds.
    QString moduleName() const { return uniqueName().chopped(int(qstrlen("InspectorController"))); }
    void activate() override { callLog() << moduleName() + QStringLiteral(".activate"); }
    void deactivate() override { callLog() << moduleName() + QStringLiteral(".deactivate"); }
    // The filtered objects are set before the line is logged, so the number in "Notes.refresh(2)"
    // is the size of the current selection, or 0 without a bar. The popover is refreshed after
    // that, so its own line follows the module's.
    void refresh() override
    {
        setFilteredObjects(inspectorController() ? inspectorController()->selectedObjects() : QVariantList());
        callLog() << QStringLiteral("%1.refresh(%2)").arg(moduleName()).arg(filteredObjects().size());
        refreshPopoverWithControllerNamePopoverController(popoverName(), popoverControllerForVariable(variable()));
    }
    QWidget* shelfView() override
    {
        if (!shelfModules().contains(moduleName()))
            return nullptr;
        // The same widget is handed out on each call. QPointer turns null when the widget is
        // deleted elsewhere, and the next call then makes a new one.
        if (!m_shelf) {
            m_shelf = new QWidget;
            m_shelf->resize(200, 80);
        }
        return m_shelf;
    }
    bool shouldDisplayInShelfForCurrentSelection() const override
    {
        return shelfDisplayedModules().contains(moduleName());
    }
    QString popoverName() const { return moduleName() + QStringLiteral("PopoverController"); }
    // The key that refresh() and showPopover() share; with different keys, refresh() would not
    // find the popover that was shown.
    QString variable() const { return moduleName() + QStringLiteral("PopoverController-slot"); }
    void showPopover()
    {
        showPopoverWithControllerNameForViewForPopoverControllerVariable(popoverName(), button, variable());
    }
    // Null until loadView() has run, so showPopover() needs a loaded view. The view is the
    // button's parent and deletes it, which limits how long the pointer may be used.
    QPushButton* button = nullptr;

private:
    QPointer<QWidget> m_shelf;

protected:
    QWidget* loadView() override
    {
        auto* view = new QWidget;
        view->setFixedHeight(27);
        button = new QPushButton(moduleName(), view);
        button->setObjectName(moduleName() + QStringLiteral("Button"));
        button->setGeometry(0, 0, 60, 27);
        // With the module as context object, the connection ends when the module is destroyed.
        QObject::connect(button, &QPushButton::clicked, this, [this] { showPopover(); });
        return view;
    }
};

// Every module name of the registry's entries.
inline QStringList allModuleNames()
{
    // Bare names without a suffix, in the form the RecordingRegistration constructor expects.
    return {QStringLiteral("OrganizerItemMeta"), QStringLiteral("Notes"),        QStringLiteral("Info"),
            QStringLiteral("FigureText"),        QStringLiteral("FigureWebView"), QStringLiteral("FigurePDFView"),
            QStringLiteral("Style"),             QStringLiteral("IdeaSpaceBackground"), QStringLiteral("Project"),
            QStringLiteral("JournalEntry"),      QStringLiteral("FigureShape"),   QStringLiteral("FigureMeta"),
            QStringLiteral("FigureShapeMini"),   QStringLiteral("FigureLine"),    QStringLiteral("FigureComposition"),
            QStringLiteral("FigureMatrix"),      QStringLiteral("FigureKanban"),  QStringLiteral("FigureList"),
            QStringLiteral("FigureMindmap"),     QStringLiteral("FigureTable"),   QStringLiteral("FigureIndexCard"),
            QStringLiteral("FigureAlbum"),       QStringLiteral("FigurePinboard"), QStringLiteral("FigureStack"),
            QStringLiteral("FigureTableOfContents"), QStringLiteral("Scribble")};
}

// Registers recording classes for the names; the destructor gives back
// what was registered before.
class RecordingRegistration {
public:
    // The names must differ: a second pass over the same name would save the recording factory in
    // place of the earlier one.
    explicit RecordingRegistration(const QStringList& moduleNames)
    {
        // Comes first, so that the factories saved below are those in force after the framework's
        // own registration.
        inspector::registerFrameworkInspectorClasses();
        callLog().clear();
        shelfModules().clear();
        shelfDisplayedModules().clear();
        for (const QString& name : moduleNames) {
            const QString className = name + QStringLiteral("InspectorController");
            // Looked up before the next line replaces it. The new factory captures the name by
            // value because it outlives this loop pass.
            m_modules[className] = inspector::inspectorModuleFactory(className);
            inspector::registerInspectorModuleClass(className, [className] { return new RecordingModule(className); });
            const QString popover = name + QStringLiteral("PopoverController");
            m_popovers[popover] = inspector::inspectorPopoverFactory(popover);
            inspector::registerInspectorPopoverControllerClass(popover, [popover] { return new RecordingPopover(popover); });
        }
    }
    // An empty saved factory means the name was not registered before, so it is removed instead of
    // being set to something empty. Registrations that overlap in names must end in reverse order,
    // or the wrong factories remain.
    ~RecordingRegistration()
    {
        for (auto& [name, factory] : m_modules)
            factory ? inspector::registerInspectorModuleClass(name, factory)
                    : inspector::unregisterInspectorModuleClass(name);
        for (auto& [name, factory] : m_popovers)
            factory ? inspector::registerInspectorPopoverControllerClass(name, factory)
                    : inspector::unregisterInspectorPopoverControllerClass(name);
    }

private:
    std::map<QString, inspector::InspectorModuleFactory> m_modules;
    std::map<QString, inspector::InspectorPopoverFactory> m_popovers;
};

} // namespace tavlo::inspector_test
