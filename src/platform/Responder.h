#pragma once

#include <QObject>

class QWidget;

namespace platform {

// The chain that nil-targeted actions and validation walk: the first
// responder, its parent widgets up to its window, the window's controller,
// that controller's document, the application and the application delegate.
// Relations are held weakly; they vanish with either object.

// The next object in the chain, or nullptr at its end.
QObject* nextResponder(QObject* responder);

// Overrides the next responder of an object; nullptr ends the chain there.
// The override lapses when the next responder is destroyed.
void setNextResponder(QObject* responder, QObject* next);

void setWindowController(QWidget* window, QObject* controller);
QObject* windowController(const QWidget* window);

void setDocumentForWindowController(QObject* controller, QObject* document);
QObject* documentForWindowController(const QObject* controller);

void setApplicationDelegate(QObject* delegate);
QObject* applicationDelegate();

// The focus widget of the active window, else the active window, else the
// application.
QObject* firstResponder();

} // namespace platform
