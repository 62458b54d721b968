#pragma once

#include <QString>

#include <functional>

class QObject;

namespace platform {

// An action is a public method a class declares as
//   Q_INVOKABLE void exportAsPNG(QObject* sender);
// (or as a public slot of that form). Names may come in selector form
// ("exportAsPNG:"), also from data files: they only ever reach methods of
// that form, never other methods or signals.

// The bare method name, or an empty string when the text is no action name.
// A selector that is a C++ keyword gets an underscore: "delete:" is delete_.
QString actionName(const QString& action);

bool respondsToAction(const QObject* object, const QString& action);

// With a target: the target when it answers the action, else nullptr. Without
// one: the first object along the responder chain that answers it.
QObject* targetForAction(const QString& action, QObject* target, QObject* sender);

// Calls the action on the object targetForAction finds; false when none does.
bool sendAction(const QString& action, QObject* target, QObject* sender);

// The same, with the chain starting at the given responder instead of the
// first responder of the active window: a control of a window that is not
// active still acts on its own window.
QObject* targetForActionFromResponder(const QString& action, QObject* target, QObject* responder);
bool sendActionFromResponder(const QString& action, QObject* target, QObject* sender, QObject* responder);

// Told of every action sent along a responder chain, with the object that
// answered it (null when none did), so tests can see what a key or a click
// asks for without anything answering in the product's place.
using ActionObserver = std::function<void(const QString& action, QObject* sender, QObject* receiver)>;
void setActionObserver(ActionObserver observer);

} // namespace platform
