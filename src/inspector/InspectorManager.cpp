/*
 * Keeps a registry that maps inspected class names to ordered module lists and builds the bar and
 * shelf views from it. Loading fills two stores: the entries, which hold names and weak controller
 * pointers, and a keyed map through which the manager owns the controllers. Lookups walk the
 * entries in the order they were loaded, and the view builders then go from an entry's names
 * through the key back to the controllers. Loading therefore has to come before any lookup or view
 * building.
 */
#include "inspector/InspectorManager.h"

#include "hvcore/TextHelpers.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/InspectorModuleController.h"
#include "platform/UserDefaults.h"

#include <QFrame>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace inspector {

std::shared_ptr<InspectorManagerItem>
InspectorManagerItem::itemWithInspectorControllerClassNameModuleNamesModuleControllers(
    InspectorController*, const QString& className, const QStringList& moduleNames,
    const QList<InspectorModuleController*>& moduleControllers)
{
    auto item = std::make_shared<InspectorManagerItem>();
    item->m_className = className;
    item->m_moduleNames = moduleNames;
    // The entry keeps weak pointers only; the manager's keyed map is what deletes the controllers.
    for (InspectorModuleController* controller : moduleControllers)
        item->m_moduleControllers.append(controller);
    return item;
}

QList<InspectorModuleController*> InspectorManagerItem::moduleControllers() const
{
    QList<InspectorModuleController*> controllers;
    // Controllers deleted in the meantime are left out, so the result can be shorter than the name
    // list and its positions do not match the names.
    for (const QPointer<InspectorModuleController>& controller : m_moduleControllers)
        if (controller)
            controllers.append(controller);
    return controllers;
}

InspectorManager* InspectorManager::manager(QObject* parent)
{
    return new InspectorManager(parent);
}

InspectorManager::~InspectorManager()
{
    // A module destroyed earlier reads as null here, and deleting null does nothing. Deleting a
    // child also takes it off the manager's child list, so the QObject destructor does not delete
    // it again.
    for (auto& [key, controller] : m_allModuleControllersByName)
        delete controller.data();
}

void InspectorManager::loadModulesUsingInspectorController(InspectorController* controller)
{
    // Has to run before the entries load, because modules are made by looking up the factories
    // registered here.
    registerFrameworkInspectorClasses();
    // A reload starts from nothing. Entries still held elsewhere survive as shared pointers, but
    // their controller lists come back empty once these modules are gone.
    for (auto& [key, module] : m_allModuleControllersByName)
        delete module.data();
    m_items.clear();
    m_allModuleControllersByName.clear();
    const auto L = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* name : names)
            list << QString::fromLatin1(name);
        return list;
    };
    // Keys include the class name, so the "Info" listed here and the "Info" of a later entry are
    // two separate controllers.
    loadModuleHelperUsingInspectorControllerClassNameModuleNames(
        controller, QStringLiteral("OrganizerFileContentController"),
        L({"OrganizerItemMeta", "Notes", "Info", "", "FigureText", "", "FigureWebView", "FigurePDFView"}));
    loadModuleHelperUsingInspectorControllerClassNameModuleNames(
        controller, QStringLiteral("TXBaseDrawing"),
        L({"Style", "", "IdeaSpaceBackground", "OrganizerItemMeta", "Notes", "Info", "", "Project", "",
           "JournalEntry"}));
    loadModuleHelperUsingInspectorControllerClassNameModuleNames(
        controller, QStringLiteral("FolderContentController"), L({"OrganizerItemMeta", "Info", "", "Project"}));
    // The list is built in two halves so that the optional module lands between the separator and
    // "FigureLine"; without it the separator is followed directly by "FigureLine".
    QStringList figureModules = L({"Style", "", "FigureShape", "FigureMeta", "Notes", "Info", ""});
    // Read only here: a change reaches windows opened afterwards.
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kInspectorBarIncludeShapeMiniKey, true))
        figureModules << QStringLiteral("FigureShapeMini");
    figureModules << L({"FigureLine", "", "FigureText", "", "FigureWebView", "FigurePDFView", "",
                        "FigureComposition", "FigureMatrix", "FigureKanban", "FigureList", "FigureMindmap",
                        "FigureTable", "FigureIndexCard", "FigureAlbum", "FigurePinboard", "FigureStack", "",
                        "FigureTableOfContents"});
    loadModuleHelperUsingInspectorControllerClassNameModuleNames(controller, QStringLiteral("TXBaseFigure"),
                                                                  figureModules);
    loadModuleHelperUsingInspectorControllerClassNameModuleNames(controller, QStringLiteral("TXBaseScribble"),
                                                                  L({"Scribble"}));
}

QString InspectorManager::keyForModuleNameInClassName(const QString& moduleName, const QString& className)
{
    // One key for all entries makes them share a single notes controller. Other modules get a key
    // per entry, such as "TXBaseFigure-Info".
    if (moduleName == kNotesModuleName)
        return kNotesModuleName;
    return QStringLiteral("%1-%2").arg(className, moduleName);
}

void InspectorManager::loadModuleHelperUsingInspectorControllerClassNameModuleNames(InspectorController* controller,
                                                                                     const QString& className,
                                                                                     const QStringList& moduleNames)
{
    QList<InspectorModuleController*> controllers;
    for (const QString& name : moduleNames) {
        // Separators get no controller, but their names stay in the entry for the layout.
        if (!hvcore::containsText(name))
            continue;
        const QString key = keyForModuleNameInClassName(name, className);
        // Finds a module made for an earlier entry. "Notes" is listed by three entries but created
        // only for the first.
        InspectorModuleController* module = moduleControllerForKey(key);
        if (!module) {
            module = makeInspectorModuleController(name + QStringLiteral("InspectorController"));
            // A name with no registered class is skipped here and stays in the entry's names, so
            // the view builders must cope with a missing controller.
            if (!module)
                continue;
            module->setParent(this);
            m_allModuleControllersByName[key] = module;
        }
        module->setInspectorController(controller);
        controllers.append(module);
    }
    m_items.push_back(InspectorManagerItem::itemWithInspectorControllerClassNameModuleNamesModuleControllers(
        controller, className, moduleNames, controllers));
}

InspectorModuleController* InspectorManager::moduleControllerForKey(const QString& key) const
{
    // Null means either an unknown key or a controller that has since been destroyed.
    const auto found = m_allModuleControllersByName.find(key);
    return found == m_allModuleControllersByName.end() ? nullptr : found->second.data();
}

InspectorManagerItemPointer InspectorManager::inspectorManagerItemForClassChain(const QStringList& classChain) const
{
    if (classChain.isEmpty())
        return nullptr;
    // Registration order decides, not the nearest class.
    for (const InspectorManagerItemPointer& item : m_items)
        if (classChain.contains(item->className()))
            return item;
    return nullptr;
}

InspectorManagerItemPointer InspectorManager::inspectorManagerItemForClassName(const QString& className) const
{
    // The chain holds just this one name, so the bases of the class are not considered.
    return className.isEmpty() ? nullptr : inspectorManagerItemForClassChain({className});
}

QList<InspectorModuleController*> InspectorManager::allInspectorModuleControllers() const
{
    QList<InspectorModuleController*> all;
    for (const InspectorManagerItemPointer& item : m_items)
        all += item->moduleControllers();
    return all;
}

QWidget* makeInspectorBarSeparator(QWidget* container)
{
    auto* separator = new QFrame(container);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    // This mark is the only thing that tells a separator from a module's view later on.
    separator->setProperty("inspectorBarSeparator", true);
    return separator;
}

bool isInspectorBarSeparator(const QWidget* view)
{
    // A widget without the property yields an invalid variant, which converts to false.
    return view && view->property("inspectorBarSeparator").toBool();
}

QWidget* InspectorManager::viewForInspectorManagerItem(const InspectorManagerItem& item) const
{
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("InspectorBarView"));
    int x = 0;
    int height = 0;
    for (const QString& name : item.moduleNames()) {
        // Each name adds a gap of 7, even when its module turns out to be missing. With two 40
        // wide modules around a separator, the first spans 7 to 47, the line sits at 54, and the
        // second module starts at 62.
        x += 7;
        if (hvcore::containsText(name)) {
            InspectorModuleController* module = moduleControllerForKey(keyForModuleNameInClassName(name, item.className()));
            if (!module)
                continue;
            QWidget* view = module->view();
            // A shared module's view moves into the newest container.
            view->setParent(container);
            view->move(x, 0);
            x += view->width();
            height = std::max(height, view->height());
            container->resize(x, height);
            view->show();
        } else {
            QWidget* separator = makeInspectorBarSeparator(container);
            // The line is as tall as the tallest module view to its left, and 1 when none has been
            // placed yet.
            separator->setGeometry(x, 0, 1, std::max(height, 1));
            // QRect's right() is x + width - 1, so adding 1 gives the first free column: 54
            // becomes 55.
            x = separator->geometry().right() + 1;
            container->setGeometry(0, 0, x, height);
            separator->show();
        }
    }
    return container;
}

InspectorManagerItem::~InspectorManagerItem()
{
    // With a parent, the tab view belongs to that parent and must not be deleted here.
    if (m_shelfView && !m_shelfView->parent())
        delete m_shelfView.data();
}

QTabWidget* InspectorManager::shelfViewForInspectorManagerItem(InspectorManagerItem& item) const
{
    // Both outcomes are remembered on the entry. The pointer is weak, so a destroyed tab view
    // reads as null and is built again on the next call.
    if (item.shelfView())
        return item.shelfView();
    if (item.hasNoShelfView())
        return nullptr;
    QTabWidget* tabView = nullptr;
    for (const QString& name : item.moduleNames()) {
        if (!hvcore::containsText(name))
            continue;
        InspectorModuleController* module = moduleControllerForKey(keyForModuleNameInClassName(name, item.className()));
        QWidget* shelf = module ? module->shelfView() : nullptr;
        if (!shelf)
            continue;
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setWidgetResizable(true);
        // The scroll area takes ownership of the shelf widget.
        scroll->setWidget(shelf);
        // Created with the first shelf found, so an entry without shelves never makes an empty tab
        // view.
        if (!tabView) {
            tabView = new QTabWidget;
            tabView->setObjectName(QStringLiteral("InspectorShelfTabs"));
            // Tabs without a bar: the shelf's segments choose.
            tabView->tabBar()->hide();
            tabView->setDocumentMode(true);
        }
        const int index = tabView->addTab(scroll, module->title());
        // Modules without a shelf are skipped, so tab indexes do not follow name positions; the
        // unique name stored on the tab identifies its module.
        tabView->tabBar()->setTabData(index, module->uniqueName());
    }
    if (tabView)
        item.setShelfView(tabView);
    else
        item.setHasNoShelfView(true);
    return tabView;
}

} // namespace inspector
