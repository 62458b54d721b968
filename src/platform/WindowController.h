#pragma once

#include <QObject>
#include <QPointer>

#include <QWidget>

namespace platform {

class Document;

// Owns one window on behalf of a document: the window is deleted with its
// controller, and the responder chain reaches the controller and its
// document from the window.
class WindowController : public QObject {
    Q_OBJECT
public:
    explicit WindowController(QObject* parent = nullptr);
    ~WindowController() override;

    QWidget* window() const { return m_window; }
    // Takes ownership of a parentless window.
    void setWindow(QWidget* window);

    Document* document() const;
    // Called by Document::addWindowController and removeWindowController.
    void setDocument(Document* document);

    virtual void showWindow(QObject* sender);
    // Hides and deletes the window; the controller stays.
    virtual void close();

private:
    QPointer<QWidget> m_window;
    QPointer<Document> m_document;
};

} // namespace platform
