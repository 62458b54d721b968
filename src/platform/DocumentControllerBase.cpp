/*
 * Makes documents, keeps the list of open ones and remembers recent locations. Each open request
 * first looks for a document already at that location, then works out the type and goes through
 * openWithInitialiser, which merges requests for the same key and reads either at once or on a
 * pool thread. Both ways end in finishOpening on the main thread, where the document joins the
 * list, gets its windows and is handed to the waiting completions. A document leaves the list when
 * it announces that it closed or when it is destroyed.
 */
#include "platform/DocumentControllerBase.h"

#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "platform/WindowController.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

namespace platform {

namespace {

// Not an owning pointer: the first controller constructed takes the place and gives it up in its
// destructor. A second controller alive at that moment does not move up.
DocumentControllerBase* g_shared = nullptr;

const QString kRecentDocumentURLsKey = QStringLiteral("NSRecentDocumentURLs");

} // namespace

DocumentControllerBase::DocumentControllerBase(QObject* parent) : QObject(parent)
{
    if (!g_shared)
        g_shared = this;
}

DocumentControllerBase::~DocumentControllerBase()
{
    if (g_shared == this)
        g_shared = nullptr;
    // The list is emptied before the documents are deleted, because each deletion calls the
    // destroyed handler, which removes from m_documents. Looping over the member itself would
    // change it during the loop.
    const QList<Document*> documents = m_documents;
    m_documents.clear();
    qDeleteAll(documents);
}

DocumentControllerBase* DocumentControllerBase::sharedDocumentController()
{
    return g_shared;
}

void DocumentControllerBase::setDocumentTypes(const QStringList& types, const QStringList& extensions)
{
    // The two lists are matched by index: the extension at position 1 belongs to the type at
    // position 1. The first type is also the one used for new documents.
    m_types = types;
    m_extensions = extensions;
}

QString DocumentControllerBase::defaultType() const
{
    return m_types.value(0);
}

QString DocumentControllerBase::typeForContentsOfURL(const QUrl& url, Error* error) const
{
    // Takes only what follows the last dot, so "Report.TXT" matches the extension "txt", while
    // "a.tar.gz" is looked up as "gz". When two types share an extension, the earlier one wins.
    const QString suffix = QFileInfo(url.toLocalFile()).suffix();
    for (int index = 0; index < m_types.size(); ++index)
        if (url.isLocalFile() && suffix.compare(m_extensions.value(index), Qt::CaseInsensitive) == 0)
            return m_types.at(index);
    if (error)
        *error = Error::make(kCocoaErrorDomain, kFileReadUnknownError,
                             localizedString("The document “%1” could not be opened because its type is unknown.")
                                 .arg(QFileInfo(url.toLocalFile()).fileName()));
    return {};
}

Document* DocumentControllerBase::makeDocumentInstanceOfType(const QString&)
{
    // The base knows no document class, so new and open requests end in an error until a subclass
    // overrides this.
    return nullptr;
}

// Gives one spelling per path so that locations can be compared: "/a/b/../c.txt" becomes
// "/a/c.txt". The work is on the text alone; a symbolic link and its target keep different keys.
QString DocumentControllerBase::keyForURL(const QUrl& url)
{
    if (url.isEmpty())
        return {};
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

Document* DocumentControllerBase::documentForURL(const QUrl& url) const
{
    const QString key = keyForURL(url);
    if (key.isEmpty())
        return nullptr;
    // Untitled documents have no location and are passed over.
    for (Document* document : m_documents)
        if (!document->fileURL().isEmpty() && keyForURL(document->fileURL()) == key)
            return document;
    return nullptr;
}

Document* DocumentControllerBase::documentForWindow(const QWidget* window) const
{
    if (!window)
        return nullptr;
    // Going to the top-level window lets callers pass any widget inside a document's window.
    const QWidget* topLevel = window->window();
    for (Document* document : m_documents)
        for (WindowController* controller : document->windowControllers())
            if (controller->window() && controller->window() == topLevel)
                return document;
    return nullptr;
}

Document* DocumentControllerBase::currentDocument() const
{
    // Active windows exist only in a widgets application; under a plain QCoreApplication there is
    // no current document.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    return documentForWindow(QApplication::activeWindow());
}

void DocumentControllerBase::addDocument(Document* document)
{
    if (!document || m_documents.contains(document))
        return;
    // The controller owns the document from here on.
    document->setParent(this);
    m_documents.append(document);
    connect(document, &Document::closed, this, [this](Document* closedDocument) { removeDocument(closedDocument); });
    // Covers a document deleted without being closed. By then it is partly destroyed, so the
    // pointer is only compared, never followed.
    connect(document, &QObject::destroyed, this, [this, document] { m_documents.removeOne(document); });
    documentsChanged();
}

void DocumentControllerBase::removeDocument(Document* document)
{
    if (!m_documents.removeOne(document))
        return;
    // Cuts both handlers from addDocument, so the later deletion does not come back here.
    disconnect(document, nullptr, this, nullptr);
    document->setParent(nullptr);
    // This runs inside the document's own closed signal, called from its close method; deleting it
    // directly would destroy the object while its code is still running.
    document->deleteLater();
    documentsChanged();
}

// The document returned is not in the list yet and belongs to the caller until addDocument takes
// it.
Document* DocumentControllerBase::makeUntitledDocumentOfType(const QString& type, Error* error)
{
    Document* document = makeDocumentInstanceOfType(type);
    if (!document) {
        if (error)
            *error = Error::make(kCocoaErrorDomain, kFileReadUnknownError,
                                 localizedString("A new document could not be created."));
        return nullptr;
    }
    if (!document->initWithType(type, error)) {
        delete document;
        return nullptr;
    }
    return document;
}

Document* DocumentControllerBase::makeDocumentWithContentsOfURLOfType(const QUrl& url, const QString& type,
                                                                      Error* error)
{
    Document* document = makeDocumentInstanceOfType(type);
    if (document && document->initWithContentsOfURLOfType(url, type, error))
        return document;
    // Also reached with a null document, for which delete does nothing. In that case the error is
    // left as the caller passed it, so the null result is what tells of failure.
    delete document;
    return nullptr;
}

Document* DocumentControllerBase::makeDocumentForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL,
                                                                            const QString& type, Error* error)
{
    Document* document = makeDocumentInstanceOfType(type);
    if (document && document->initForURLWithContentsOfURLOfType(url, contentsURL, type, error))
        return document;
    delete document;
    return nullptr;
}

void DocumentControllerBase::newDocument(QObject*)
{
    Error error;
    // A failure that carries no error is passed over without an alert.
    if (!openUntitledDocumentAndDisplay(true, &error) && error)
        presentError(error);
}

Document* DocumentControllerBase::openUntitledDocumentAndDisplay(bool display, Error* error)
{
    Document* document = makeUntitledDocumentOfType(defaultType(), error);
    if (!document)
        return nullptr;
    addDocument(document);
    if (display) {
        document->makeWindowControllers();
        document->showWindows();
    }
    return document;
}

void DocumentControllerBase::openDocument(QObject*)
{
    OpenPanel panel;
    panel.setCanChooseFiles(true);
    panel.setAllowsMultipleSelection(true);
    panel.setAllowedFileTypes(m_extensions);
    if (const QUrl start = openPanelDirectoryURL(); !start.isEmpty())
        panel.setDirectoryURL(start);
    if (panel.runModal() != ModalResponseOK)
        return;
    // A read on a pool thread can end after the controller is gone, so the completion checks
    // before it presents the error.
    QPointer<DocumentControllerBase> self(this);
    for (const QUrl& url : panel.URLs())
        openDocumentWithContentsOfURLDisplayCompletionHandler(url, true, [self](Document*, bool, const Error& error) {
            if (self && error)
                self->presentError(error);
        });
}

void DocumentControllerBase::openDocumentWithContentsOfURLDisplayCompletionHandler(const QUrl& url, bool display,
                                                                                   DocumentOpenCompletion completion)
{
    // Opening a file twice brings up the document already there, so there are never two competing
    // copies from this path. The completion gets true to say that it was open before.
    if (Document* open = documentForURL(url)) {
        if (display)
            open->showWindows();
        if (completion)
            completion(open, true, {});
        return;
    }
    Error error;
    const QString type = typeForContentsOfURL(url, &error);
    if (type.isEmpty()) {
        if (completion)
            completion(nullptr, false, error);
        return;
    }
    // The completion may run before this returns, or later from the main queue when the type is
    // read on a pool thread; callers must cope with both.
    openWithInitialiser(keyForURL(url), type, display,
                        [url, type](Document* document, Error* readError) {
                            return document->initWithContentsOfURLOfType(url, type, readError);
                        },
                        std::move(completion));
}

void DocumentControllerBase::reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(
    const QUrl& url, const QUrl& contentsURL, bool display, DocumentOpenCompletion completion)
{
    if (Document* open = documentForURL(url)) {
        if (display)
            open->showWindows();
        if (completion)
            completion(open, true, {});
        return;
    }
    Error error;
    // The type comes from the contents, because the location is empty for an untitled document.
    const QString type = typeForContentsOfURL(contentsURL, &error);
    if (type.isEmpty()) {
        if (completion)
            completion(nullptr, false, error);
        return;
    }
    // The prefix keeps restored untitled contents apart from a plain open of the same path:
    // "contents:/tmp/a.txt" and "/tmp/a.txt" are separate requests.
    const QString key = url.isEmpty() ? QStringLiteral("contents:") + keyForURL(contentsURL) : keyForURL(url);
    openWithInitialiser(key, type, display,
                        [url, contentsURL, type](Document* document, Error* readError) {
                            return document->initForURLWithContentsOfURLOfType(url, contentsURL, type, readError);
                        },
                        std::move(completion));
}

void DocumentControllerBase::openWithInitialiser(const QString& key, const QString& type, bool display,
                                                 Initialiser initialise, DocumentOpenCompletion completion)
{
    // A request for this key is still being read. Only the completion is added to it, so the file
    // is read once and all callers get the same document.
    auto pending = m_pendingOpens.find(key);
    if (pending != m_pendingOpens.end()) {
        pending->append(std::move(completion));
        return;
    }
    // Entered before the document is made and read, so a request arriving meanwhile finds it.
    // finishOpening takes the entry out again, so each path below must end there.
    m_pendingOpens.insert(key, {std::move(completion)});

    Document* document = makeDocumentInstanceOfType(type);
    if (!document) {
        finishOpening(key, nullptr,
                      Error::make(kCocoaErrorDomain, kFileReadUnknownError,
                                  localizedString("The document could not be opened.")),
                      display);
        return;
    }
    // Types that cannot be read on a worker are read here and block the main thread until done.
    if (!document->canConcurrentlyReadDocumentsOfType(type)) {
        Error error;
        if (!initialise(document, &error)) {
            delete document;
            document = nullptr;
        }
        finishOpening(key, document, error, display);
        return;
    }
    // Nobody else sees the document until it is handed back, so the read
    // may touch it from the worker.
    QPointer<DocumentControllerBase> self(this);
    QThreadPool::globalInstance()->start([self, key, document, display, initialise = std::move(initialise)] {
        // Shared, because the worker fills it and the main-queue step reads it after the worker's
        // function has ended.
        auto error = std::make_shared<Error>();
        const bool read = initialise(document, error.get());
        // The document was made on the main thread and belongs to it as a QObject, so handing over
        // and deleting both happen there, not on the worker.
        RunLoop::main().performOnMainQueue([self, key, document, display, read, error] {
            Document* result = document;
            if (!read) {
                delete document;
                result = nullptr;
            }
            // If the controller has gone meanwhile, nobody else owns the document and it has to be
            // deleted here.
            if (self)
                self->finishOpening(key, result, *error, display);
            else
                delete result;
        });
    });
}

void DocumentControllerBase::finishOpening(const QString& key, Document* document, const Error& error, bool display)
{
    // Taken out before any completion runs, so one that opens the same location again is not added
    // to a request that has already ended.
    const QList<DocumentOpenCompletion> completions = m_pendingOpens.take(key);
    Error failure = error;
    // Initialisers may fail without filling in the error; callers still need one to tell the
    // failure by.
    if (!document && !failure)
        failure = Error::make(kCocoaErrorDomain, kFileReadUnknownError,
                              localizedString("The document could not be opened."));
    if (document) {
        // Added before its windows are made, so documentForURL and documentForWindow can find it
        // while they are being set up.
        addDocument(document);
        if (display) {
            document->makeWindowControllers();
            document->showWindows();
        }
        if (!document->fileURL().isEmpty())
            noteNewRecentDocument(document);
    }
    // A completion may delete the document; the ones after it then get null instead of a dead
    // pointer.
    QPointer<Document> guard(document);
    bool first = true;
    for (const DocumentOpenCompletion& completion : completions) {
        // With three merged requests the flag runs false, true, true: only the first caller really
        // opened the document.
        if (completion)
            completion(document ? guard.data() : nullptr, document && !first, document ? Error{} : failure);
        first = false;
    }
}

void DocumentControllerBase::noteNewRecentDocument(Document* document)
{
    if (document && !document->fileURL().isEmpty())
        noteNewRecentDocumentURL(document->fileURL());
}

void DocumentControllerBase::noteNewRecentDocumentURL(const QUrl& url)
{
    if (url.isEmpty())
        return;
    QList<QUrl> urls = recentDocumentURLs();
    // Removing before prepending moves a known location to the front instead of listing it twice.
    urls.removeAll(url);
    urls.prepend(url);
    // With a limit of 10 and ten others stored, the new entry makes eleven and the oldest drops
    // off the end.
    while (urls.size() > maximumRecentDocumentCount())
        urls.removeLast();
    storeRecentDocumentURLs(urls);
}

QList<QUrl> DocumentControllerBase::recentDocumentURLs() const
{
    QList<QUrl> urls;
    for (const QVariant& value : UserDefaults::standardUserDefaults().arrayForKey(kRecentDocumentURLsKey)) {
        // Stored values come from the user's settings, so entries that do not form a URL are
        // skipped.
        const QUrl url(value.toString());
        if (url.isValid() && !url.isEmpty())
            urls.append(url);
    }
    return urls;
}

void DocumentControllerBase::clearRecentDocuments(QObject*)
{
    storeRecentDocumentURLs({});
}

int DocumentControllerBase::maximumRecentDocumentCount() const
{
    return 10;
}

void DocumentControllerBase::storeRecentDocumentURLs(const QList<QUrl>& urls)
{
    QVariantList values;
    // Written as plain strings in list order, newest first, which recentDocumentURLs turns back
    // into URLs.
    for (const QUrl& url : urls)
        values.append(url.toString());
    UserDefaults::standardUserDefaults().setObjectForKey(values, kRecentDocumentURLsKey);
}

// Domain and code must both match for silence; the same code from another domain is still shown.
void DocumentControllerBase::presentError(const Error& error)
{
    // A cancel was the user's own choice, or whoever failed told them already.
    if (error.domain == kCocoaErrorDomain && error.code == kUserCancelledError)
        return;
    Alert alert;
    alert.setAlertStyle(AlertStyle::Warning);
    alert.setMessageText(error.localizedDescription.isEmpty() ? localizedString("The operation could not be completed.")
                                                              : error.localizedDescription);
    alert.runModal();
}

} // namespace platform
