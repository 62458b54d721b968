#pragma once

#include "platform/Error.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace platform {

class Document;

// document (nullptr on failure), whether it was open already, the error.
using DocumentOpenCompletion = std::function<void(Document* document, bool alreadyOpen, const Error& error)>;

// The application's one document controller. The subclass instance made
// first is the shared one. It makes documents of its types, keeps the open
// ones (and owns them), finds them by location and window, and keeps the
// system list of recent documents in the user defaults. Main thread only;
// documents whose class reads concurrently are read on a worker and handed
// back on the main thread.
class DocumentControllerBase : public QObject {
    Q_OBJECT
public:
    explicit DocumentControllerBase(QObject* parent = nullptr);
    ~DocumentControllerBase() override;

    static DocumentControllerBase* sharedDocumentController();

    // Types: the first is the default; each with its file extension.
    void setDocumentTypes(const QStringList& types, const QStringList& extensions);
    QString defaultType() const;
    // The type whose extension the location has; an error for others.
    virtual QString typeForContentsOfURL(const QUrl& url, Error* error) const;
    // A fresh, uninitialised document of the type, or nullptr for unknown types.
    virtual Document* makeDocumentInstanceOfType(const QString& type);

    QList<Document*> documents() const { return m_documents; }
    // Compares the locations' cleaned absolute paths.
    virtual Document* documentForURL(const QUrl& url) const;
    // The document owning the window (or the window containing the widget).
    virtual Document* documentForWindow(const QWidget* window) const;
    // The document of the active window.
    virtual Document* currentDocument() const;
    // Takes ownership; the document leaves the list when it closes.
    void addDocument(Document* document);
    // Gives up the document and deletes it on a later turn.
    void removeDocument(Document* document);
    // After a document joined or left the list.
    virtual void documentsChanged() {}

    virtual Document* makeUntitledDocumentOfType(const QString& type, Error* error);
    virtual Document* makeDocumentWithContentsOfURLOfType(const QUrl& url, const QString& type, Error* error);
    virtual Document* makeDocumentForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL,
                                                                const QString& type, Error* error);

    // The New command of the base: an untitled document of the default type.
    virtual void newDocument(QObject* sender);
    virtual Document* openUntitledDocumentAndDisplay(bool display, Error* error);
    // The Open command: an open panel, then each chosen location.
    Q_INVOKABLE virtual void openDocument(QObject* sender);
    // Where the Open panel starts; empty leaves it to the panel.
    virtual QUrl openPanelDirectoryURL() const { return {}; }
    // The completion always runs on the main thread, on a later turn when
    // the document is read on a worker. A location being opened already
    // is opened once; every caller gets the same answer.
    virtual void openDocumentWithContentsOfURLDisplayCompletionHandler(const QUrl& url, bool display,
                                                                       DocumentOpenCompletion completion);
    // Whether a document is still being read.
    bool hasPendingOpens() const { return !m_pendingOpens.isEmpty(); }
    virtual void reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(const QUrl& url,
                                                                               const QUrl& contentsURL,
                                                                               bool display,
                                                                               DocumentOpenCompletion completion);

    // The system list of recent documents, most recent first.
    virtual void noteNewRecentDocument(Document* document);
    virtual void noteNewRecentDocumentURL(const QUrl& url);
    QList<QUrl> recentDocumentURLs() const;
    Q_INVOKABLE virtual void clearRecentDocuments(QObject* sender);
    virtual int maximumRecentDocumentCount() const;

    // How long after a change a document autosaves; a delay that is not
    // positive means the default.
    double autosavingDelay() const { return m_autosavingDelay; }
    void setAutosavingDelay(double seconds) { m_autosavingDelay = seconds > 0 ? seconds : kDefaultAutosavingDelay; }
    static constexpr double kDefaultAutosavingDelay = 15.0;

    // The standard error alert; nothing for a cancelled operation.
    virtual void presentError(const Error& error);

private:
    using Initialiser = std::function<bool(Document* document, Error* error)>;
    void openWithInitialiser(const QString& key, const QString& type, bool display, Initialiser initialise,
                             DocumentOpenCompletion completion);
    void finishOpening(const QString& key, Document* document, const Error& error, bool display);
    static QString keyForURL(const QUrl& url);
    void storeRecentDocumentURLs(const QList<QUrl>& urls);

    QStringList m_types;
    QStringList m_extensions;
    QList<Document*> m_documents;
    QHash<QString, QList<DocumentOpenCompletion>> m_pendingOpens;
    double m_autosavingDelay = kDefaultAutosavingDelay;
};

} // namespace platform
