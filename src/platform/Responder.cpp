/*
 * Works out, one step at a time, which object comes next in the responder chain. The setters
 * record relations in a single process-wide registry, and nextResponder() combines these with the
 * widget tree on each call, so no chain is stored. The registry owns none of the objects: they are
 * address keys, which are removed when the object is destroyed, or weak pointers, which become
 * null. An object must be watched before it is entered as a key.
 */
#include "platform/Responder.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace platform {

namespace {

struct Registry {
    // An object is in nextOverride or in endsChain, never in both; setNextResponder() clears one
    // when it fills the other.
    QHash<const QObject*, QPointer<QObject>> nextOverride;
    QSet<const QObject*> endsChain;
    QHash<const QObject*, QPointer<QObject>> controllerOfWindow;
    QHash<const QObject*, QPointer<QObject>> documentOfController;
    QSet<const QObject*> controllers;
    QSet<const QObject*> documents;
    QSet<const QObject*> watched;
    QPointer<QObject> delegate;

    void forget(const QObject* object)
    {
        nextOverride.remove(object);
        endsChain.remove(object);
        controllerOfWindow.remove(object);
        documentOfController.remove(object);
        controllers.remove(object);
        documents.remove(object);
        watched.remove(object);
    }

    // Entries are keyed by address, so they must go before the address can
    // be reused.
    void watch(const QObject* object)
    {
        if (!object || watched.contains(object))
            return;
        watched.insert(object);
        // The lambda uses the pointer only as a key and never follows it, since the object is
        // already being destroyed when it runs.
        QObject::connect(object, &QObject::destroyed, [object] { registry().forget(object); });
    }

    static Registry& registry()
    {
        // Never destroyed: objects may die during static destruction.
        static Registry* instance = new Registry;
        return *instance;
    }
};

QObject* afterController(Registry& r, const QObject* controller)
{
    // An object may be registered as its own document. It is then passed over, as the chain would
    // otherwise stay on it forever.
    QObject* document = r.documentOfController.value(controller);
    if (document && document != controller)
        return document;
    return QCoreApplication::instance();
}

} // namespace

QObject* nextResponder(QObject* responder)
{
    if (!responder)
        return nullptr;
    Registry& r = Registry::registry();

    if (r.endsChain.contains(responder))
        return nullptr;
    // An override whose target has died reads as null here, and the lookup goes on to the default
    // order.
    if (auto it = r.nextOverride.constFind(responder); it != r.nextOverride.constEnd() && *it)
        return *it;

    if (auto* widget = qobject_cast<QWidget*>(responder)) {
        if (!widget->isWindow())
            return widget->parentWidget();
        // A window can be its own controller. It is not returned as its own successor; the
        // controllers test below then leads on to its document.
        QObject* controller = r.controllerOfWindow.value(widget);
        if (controller && controller != widget)
            return controller;
        if (r.controllers.contains(widget))
            return afterController(r, widget);
        return QCoreApplication::instance();
    }
    if (r.controllers.contains(responder))
        return afterController(r, responder);
    if (r.documents.contains(responder))
        return QCoreApplication::instance();
    if (responder == QCoreApplication::instance()) {
        QObject* delegate = r.delegate;
        return delegate != responder ? delegate : nullptr;
    }
    // Objects without a known role end the chain, as does a delegate that has no other
    // registration.
    return nullptr;
}

void setNextResponder(QObject* responder, QObject* next)
{
    if (!responder)
        return;
    Registry& r = Registry::registry();
    r.watch(responder);
    if (next) {
        r.endsChain.remove(responder);
        // `next` is only stored as a weak value, so it needs no watch.
        r.nextOverride.insert(responder, next);
    } else {
        r.nextOverride.remove(responder);
        r.endsChain.insert(responder);
    }
}

void setWindowController(QWidget* window, QObject* controller)
{
    if (!window)
        return;
    Registry& r = Registry::registry();
    r.watch(window);
    // Removes only the link. The former controller keeps its role in `controllers`, and with it
    // its step to the document, until it is destroyed.
    if (!controller) {
        r.controllerOfWindow.remove(window);
        return;
    }
    r.watch(controller);
    r.controllerOfWindow.insert(window, controller);
    r.controllers.insert(controller);
}

QObject* windowController(const QWidget* window)
{
    return Registry::registry().controllerOfWindow.value(window);
}

void setDocumentForWindowController(QObject* controller, QObject* document)
{
    if (!controller)
        return;
    Registry& r = Registry::registry();
    r.watch(controller);
    r.controllers.insert(controller);
    // As with windows, only the link goes; an object once set as a document still leads to the
    // application.
    if (!document) {
        r.documentOfController.remove(controller);
        return;
    }
    r.watch(document);
    r.documentOfController.insert(controller, document);
    r.documents.insert(document);
}

QObject* documentForWindowController(const QObject* controller)
{
    return Registry::registry().documentOfController.value(controller);
}

void setApplicationDelegate(QObject* delegate)
{
    Registry::registry().delegate = delegate;
}

QObject* applicationDelegate()
{
    return Registry::registry().delegate;
}

QObject* firstResponder()
{
    if (QWidget* window = QApplication::activeWindow()) {
        if (QWidget* focus = window->focusWidget())
            return focus;
        return window;
    }
    return QCoreApplication::instance();
}

} // namespace platform
