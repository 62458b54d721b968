#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

namespace inspector {

inline const QString kDetachedPopoversDefaultsKey = QStringLiteral("Detached Popovers");

// The popovers torn off into panels. Their frames and titles are kept in the
// user defaults at quit and the panels are made again at the next launch.
class DetachedPopoverControllerCache {
public:
    static DetachedPopoverControllerCache& sharedDetachedPopoverControllerCache();

    // Makes the panel of a popover controller again, for the restore.
    using PanelFactory = std::function<QWidget*()>;
    void registerPanelFactory(const QString& controllerName, PanelFactory factory);

    // A panel that now stands detached under its controller's name.
    void addDetachedPanel(const QString& controllerName, QWidget* panel);
    QWidget* detachedPanel(const QString& controllerName) const;

    void storeAllDetachedPopovers();
    void restoreAllDetachedPopovers();

private:
    DetachedPopoverControllerCache() = default;

    std::map<QString, PanelFactory> m_factories;
    std::map<QString, QPointer<QWidget>> m_panels;
};

} // namespace inspector
