#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>


namespace inspector {

class InspectorController;
class InspectorModuleController;

inline const QString kNotesModuleName = QStringLiteral("Notes");
inline const QString kInspectorBarIncludeShapeMiniKey = QStringLiteral("Inspector Bar Include Shape Mini");

// The separator line between module groups in a bar view, and the test
// that tells it from a module's view.
QWidget* makeInspectorBarSeparator(QWidget* container);
bool isInspectorBarSeparator(const QWidget* view);

// One entry of the registry: an inspected class, its module names in bar
// order ("" a separator) and the controllers made for them.
class InspectorManagerItem {
public:
    static std::shared_ptr<InspectorManagerItem> itemWithInspectorControllerClassNameModuleNamesModuleControllers(
        InspectorController* controller, const QString& className, const QStringList& moduleNames,
        const QList<InspectorModuleController*>& moduleControllers);
    // A shelf tab view the shelf never took goes with its entry.
    ~InspectorManagerItem();

    QString className() const { return m_className; }
    QStringList moduleNames() const { return m_moduleNames; }
    QList<InspectorModuleController*> moduleControllers() const;
    // The shelf tab view once built; `hasNoShelfView` when the entry has none.
    QTabWidget* shelfView() const { return m_shelfView; }
    void setShelfView(QTabWidget* view) { m_shelfView = view; }
    bool hasNoShelfView() const { return m_hasNoShelfView; }
    void setHasNoShelfView(bool none) { m_hasNoShelfView = none; }

private:
    QString m_className;
    QStringList m_moduleNames;
    QList<QPointer<InspectorModuleController>> m_moduleControllers;
    QPointer<QTabWidget> m_shelfView;
    bool m_hasNoShelfView = false;
};

using InspectorManagerItemPointer = std::shared_ptr<InspectorManagerItem>;

// Which modules the bar shows for which inspected class. One per bar; the
// module controllers live as long as it does.
class InspectorManager : public QObject {
    Q_OBJECT
public:
    static InspectorManager* manager(QObject* parent = nullptr);
    ~InspectorManager() override;

    // The five entries, in lookup order.
    void loadModulesUsingInspectorController(InspectorController* controller);
    void loadModuleHelperUsingInspectorControllerClassNameModuleNames(InspectorController* controller,
                                                                       const QString& className,
                                                                       const QStringList& moduleNames);

    // The first entry whose class is the object's class or one of its bases.
    InspectorManagerItemPointer inspectorManagerItemForClassChain(const QStringList& classChain) const;
    InspectorManagerItemPointer inspectorManagerItemForClassName(const QString& className) const;
    const std::vector<InspectorManagerItemPointer>& inspectorManagerItems() const { return m_items; }
    // Entry after entry; a shared module once per entry that lists it.
    QList<InspectorModuleController*> allInspectorModuleControllers() const;
    // The registry key of a module in an entry: "%@-%@", "Notes" for all.
    static QString keyForModuleNameInClassName(const QString& moduleName, const QString& className);
    InspectorModuleController* moduleControllerForKey(const QString& key) const;

    // The bar view of an entry: its module views left to right with
    // separators, in a new container.
    QWidget* viewForInspectorManagerItem(const InspectorManagerItem& item) const;
    // The entry's tab view for the inspector shelf, built once.
    QTabWidget* shelfViewForInspectorManagerItem(InspectorManagerItem& item) const;

private:
    using QObject::QObject;

    std::vector<InspectorManagerItemPointer> m_items;
    std::map<QString, QPointer<InspectorModuleController>> m_allModuleControllersByName;
};

} // namespace inspector
