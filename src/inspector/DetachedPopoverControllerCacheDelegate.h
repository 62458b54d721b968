#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace inspector {

class DetachedPopoverWindow;

// What the detached-panel cache asks of the controller of a torn-off panel.
// The controller is a QObject (asQObject) that the cache owns once made.
class DetachedPopoverControllerCacheDelegate {
public:
    virtual ~DetachedPopoverControllerCacheDelegate() = default;

    virtual QObject* asQObject() = 0;
    // The content the panel shows; made on first use.
    virtual QWidget* view() = 0;
    // Told once: the word after "-" in the controller name, then the panel.
    virtual void setupWithExtra(const QString& /*extra*/) {}
    virtual void setupWindow(DetachedPopoverWindow* /*panel*/) {}
    // A project window became main or closed.
    virtual void refresh() {}
    // The panel's title; empty leaves the one it has.
    virtual QString detachedWindowTitle() const { return QString(); }
    // The panel is closing.
    virtual void windowWillClose() {}
};

// Panel controllers by class name, for classes above this layer. A stored
// name is made again only when its class is registered and, where the class
// says which, its extra word is one it takes.
using DetachedPopoverControllerFactory = std::function<DetachedPopoverControllerCacheDelegate*()>;
using DetachedPopoverExtraValidator = std::function<bool(const QString& extra)>;

// A second registration of a name replaces the first.
void registerDetachedPopoverControllerClass(const QString& className, DetachedPopoverControllerFactory factory,
                                            DetachedPopoverExtraValidator acceptsExtra = {});
void unregisterDetachedPopoverControllerClass(const QString& className);
bool isDetachedPopoverControllerClassRegistered(const QString& className);
// None for a class nobody registered here.
DetachedPopoverControllerCacheDelegate* makeDetachedPopoverController(const QString& className);
// True for a registered class without a validator.
bool detachedPopoverControllerClassAcceptsExtra(const QString& className, const QString& extra);

} // namespace inspector
