/*
 * Ties a window's lifetime to its controller through a QPointer, so a window deleted elsewhere
 * reads as null and later calls pass over it.
 */
#include "platform/WindowController.h"

#include "platform/Document.h"
#include "platform/Responder.h"

#include <QWidget>

namespace platform {

WindowController::WindowController(QObject* parent) : QObject(parent) {}

WindowController::~WindowController()
{
    delete m_window.data();
}

void WindowController::setWindow(QWidget* window)
{
    // Without this, handing in the current window again would delete it and then use the dead
    // pointer.
    if (m_window == window)
        return;
    delete m_window.data();
    m_window = window;
    if (window)
        setWindowController(window, this);
}

Document* WindowController::document() const
{
    return m_document;
}

void WindowController::setDocument(Document* document)
{
    m_document = document;
    setDocumentForWindowController(this, document);
}

void WindowController::showWindow(QObject*)
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void WindowController::close()
{
    if (!m_window)
        return;
    m_window->hide();
    // Deleting clears the QPointer, so a second close() does nothing.
    delete m_window.data();
}

} // namespace platform
