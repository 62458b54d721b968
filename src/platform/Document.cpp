#include "platform/Document.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/WindowController.h"

#include <QFileInfo>

namespace platform {

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document()
{
    qDeleteAll(m_windowControllers);
}

bool Document::initWithType(const QString& type, Error*)
{
    m_fileType = type;
    return true;
}

bool Document::initWithContentsOfURLOfType(const QUrl& url, const QString& type, Error* error)
{
    setFileURL(url);
    m_fileType = type;
    if (!readFromURLOfType(url, type, error))
        return false;
    updateChangeCount(DocumentChangeType::ChangeCleared);
    return true;
}

bool Document::initForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL, const QString& type,
                                                 Error* error)
{
    m_fileType = type;
    if (!url.isEmpty())
        setFileURL(url);
    if (contentsURL != url)
        m_autosavedContentsFileURL = contentsURL;
    if (!readFromURLOfType(contentsURL, type, error))
        return false;
    updateChangeCount(contentsURL == url ? DocumentChangeType::ChangeCleared : DocumentChangeType::ChangeDone);
    return true;
}

bool Document::readFromURLOfType(const QUrl&, const QString&, Error* error)
{
    if (error)
        *error = Error::make(kCocoaErrorDomain, kFileReadUnknownError,
                             localizedString("The document could not be opened."));
    return false;
}

bool Document::canConcurrentlyReadDocumentsOfType(const QString&) const
{
    return false;
}

void Document::setFileURL(const QUrl& url)
{
    m_fileURL = url;
}

QString Document::displayName() const
{
    if (!m_fileURL.isEmpty())
        return QFileInfo(m_fileURL.toLocalFile()).completeBaseName();
    if (!m_displayName.isEmpty())
        return m_displayName;
    return localizedString("Untitled");
}

void Document::updateChangeCount(DocumentChangeType change)
{
    const bool wasEdited = isDocumentEdited();
    switch (change) {
    case DocumentChangeType::ChangeDone:
    case DocumentChangeType::ChangeRedone:
        ++m_changeCount;
        ++m_autosaveChangeCount;
        break;
    case DocumentChangeType::ChangeUndone:
        --m_changeCount;
        --m_autosaveChangeCount;
        break;
    case DocumentChangeType::ChangeCleared:
    case DocumentChangeType::ChangeReadOtherContents:
        m_changeCount = 0;
        m_autosaveChangeCount = 0;
        break;
    case DocumentChangeType::ChangeAutosaved:
        m_autosaveChangeCount = 0;
        break;
    }
    announceEditedChange(wasEdited);
}

bool Document::isDocumentEdited() const
{
    return m_changeCount != 0;
}

bool Document::hasUnautosavedChanges() const
{
    return m_autosaveChangeCount != 0;
}

UndoManager* Document::undoManager()
{
    if (!m_undoManager && m_hasUndoManager)
        m_undoManager = new UndoManager(this);
    return m_undoManager;
}

void Document::setHasUndoManager(bool has)
{
    m_hasUndoManager = has;
    if (!has) {
        delete m_undoManager;
        m_undoManager = nullptr;
    }
}

void Document::makeWindowControllers() {}

void Document::addWindowController(WindowController* controller)
{
    if (!controller || m_windowControllers.contains(controller))
        return;
    controller->setParent(this);
    m_windowControllers.append(controller);
    controller->setDocument(this);
}

void Document::removeWindowController(WindowController* controller)
{
    if (!m_windowControllers.removeOne(controller))
        return;
    controller->setDocument(nullptr);
    delete controller;
}

void Document::showWindows()
{
    for (WindowController* controller : m_windowControllers)
        controller->showWindow(this);
}

void Document::saveDocument(QObject* sender)
{
    if (m_fileURL.isEmpty()) {
        saveDocumentAs(sender);
        return;
    }
    saveToURLOfTypeForSaveOperationCompletionHandler(m_fileURL, m_fileType, SaveOperationType::Save, {});
}

void Document::saveDocumentAs(QObject*) {}

void Document::saveToURLOfTypeForSaveOperationCompletionHandler(const QUrl& url, const QString& type,
                                                                SaveOperationType operation,
                                                                const DocumentSaveCompletion& completion)
{
    Error error;
    if (url.isEmpty())
        error = Error::make(kCocoaErrorDomain, kFileWriteUnknownError,
                            localizedString("The document has no location to be saved to."));
    else if (writeSafelyToURLOfTypeForSaveOperation(url, type, operation, &error)) {
        switch (operation) {
        case SaveOperationType::Save:
        case SaveOperationType::SaveAs:
            setFileURL(url);
            m_fileType = type;
            updateChangeCount(DocumentChangeType::ChangeCleared);
            break;
        case SaveOperationType::Autosave:
            m_autosavedContentsFileURL = url;
            updateChangeCount(DocumentChangeType::ChangeAutosaved);
            break;
        case SaveOperationType::AutosaveInPlace:
            // A save in place is a real save of the file.
            updateChangeCount(DocumentChangeType::ChangeCleared);
            break;
        case SaveOperationType::SaveTo:
            break;
        }
    } else if (!error)
        error = Error::make(kCocoaErrorDomain, kFileWriteUnknownError,
                            localizedString("The document could not be saved."));
    if (completion)
        completion(error);
}

bool Document::writeSafelyToURLOfTypeForSaveOperation(const QUrl&, const QString&, SaveOperationType, Error* error)
{
    if (error)
        *error = Error::make(kCocoaErrorDomain, kFileWriteUnknownError,
                             localizedString("The document could not be saved."));
    return false;
}

void Document::scheduleAutosaving() {}

void Document::close()
{
    if (m_closed)
        return;
    m_closed = true;
    const QList<WindowController*> controllers = m_windowControllers;
    for (WindowController* controller : controllers) {
        controller->close();
        removeWindowController(controller);
    }
    emit closed(this);
}

void Document::announceEditedChange(bool wasEdited)
{
    const bool edited = isDocumentEdited();
    if (edited != wasEdited)
        emit editedStateChanged(edited);
}

} // namespace platform
