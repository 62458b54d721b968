/*
 * Keeps a document's location, edit state, window controllers and autosave timer in step. Edits
 * arrive through updateChangeCount, which moves two counters, one against the last save and one
 * against the last autosave, and starts the timer while the second is not zero. User saves and
 * autosaves meet in one save method, which calls the subclass's writer and then adjusts location
 * and counters. A failed autosave leaves its counter alone, so the completion starts the timer
 * again. Closing stops the timer, deletes the controllers and announces itself last.
 */
#include "platform/Document.h"

#include "platform/Alert.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/WindowController.h"

#include <QFileInfo>
#include <QPointer>

namespace platform {

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document()
{
    // Each controller is also a QObject child of the document; deleting it here takes it off the
    // child list, so the QObject destructor does not delete it twice.
    qDeleteAll(m_windowControllers);
}

namespace {

double autosavingDelay()
{
    // A document can exist without any controller, so the default delay has to stand in.
    const DocumentControllerBase* controller = DocumentControllerBase::sharedDocumentController();
    return controller ? controller->autosavingDelay() : DocumentControllerBase::kDefaultAutosavingDelay;
}

} // namespace

bool Document::initWithType(const QString& type, Error*)
{
    m_fileType = type;
    return true;
}

bool Document::initWithContentsOfURLOfType(const QUrl& url, const QString& type, Error* error)
{
    // The location is set before reading, so a reader that asks for fileURL already gets the new
    // one. It stays set when the read fails; the caller is expected to drop the document then.
    setFileURL(url);
    m_fileType = type;
    if (!readFromURLOfType(url, type, error))
        return false;
    // Runs after the read, so changes counted while the contents were being filled in do not leave
    // a freshly opened document edited.
    updateChangeCount(DocumentChangeType::ChangeCleared);
    return true;
}

bool Document::initForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL, const QString& type,
                                                 Error* error)
{
    m_fileType = type;
    if (!url.isEmpty())
        setFileURL(url);
    // Remembering where the contents came from lets a later autosave elsewhere write back to the
    // same place.
    if (contentsURL != url)
        m_autosavedContentsFileURL = contentsURL;
    if (!readFromURLOfType(contentsURL, type, error))
        return false;
    // Contents from elsewhere give a count of 1: the document shows as edited and its autosave
    // timer starts. With equal URLs both counters are 0 and no timer is needed.
    updateChangeCount(contentsURL == url ? DocumentChangeType::ChangeCleared : DocumentChangeType::ChangeDone);
    return true;
}

bool Document::readFromURLOfType(const QUrl&, const QString&, Error* error)
{
    // A subclass that reads files must override this; the base refuses every URL.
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
    if (m_fileURL == url)
        return;
    m_fileURL = url;
    emit displayNameChanged();
}

void Document::setDisplayName(const QString& name)
{
    if (m_displayName == name)
        return;
    m_displayName = name;
    emit displayNameChanged();
}

QString Document::displayName() const
{
    // The location wins over a name given earlier. Only the last extension goes: "notes.v2.txt"
    // shows as "notes.v2".
    if (!m_fileURL.isEmpty())
        return QFileInfo(m_fileURL.toLocalFile()).completeBaseName();
    if (!m_displayName.isEmpty())
        return m_displayName;
    return localizedString("Untitled");
}

void Document::updateChangeCount(DocumentChangeType change)
{
    // Taken before the counters move, so that the signal goes out only when the edited state
    // flips: a second edit, from 1 to 2, announces nothing.
    const bool wasEdited = isDocumentEdited();
    switch (change) {
    case DocumentChangeType::ChangeDone:
    case DocumentChangeType::ChangeRedone:
        ++m_changeCount;
        ++m_autosaveChangeCount;
        break;
    // Undo counts down, so three edits and three undos return to 0 and the document is unedited
    // again. Undoing past a save gives -1, which counts as edited because the contents no longer
    // match the file.
    case DocumentChangeType::ChangeUndone:
        --m_changeCount;
        --m_autosaveChangeCount;
        break;
    case DocumentChangeType::ChangeCleared:
    case DocumentChangeType::ChangeReadOtherContents:
        m_changeCount = 0;
        m_autosaveChangeCount = 0;
        break;
    // Only the autosave counter is reset. After two edits and an autosave elsewhere the counters
    // are 2 and 0: nothing is left to autosave, yet the user's own file is still out of date.
    case DocumentChangeType::ChangeAutosaved:
        m_autosaveChangeCount = 0;
        break;
    }
    announceEditedChange(wasEdited);
    // A reset to 0 does not stop a timer already running; when it fires, the autosave finds
    // nothing to write and ends as a success.
    if (hasUnautosavedChanges())
        scheduleAutosaving();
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
    // The document is the parent of the manager and so deletes it.
    if (!m_undoManager && m_hasUndoManager)
        m_undoManager = new UndoManager(this);
    return m_undoManager;
}

void Document::setHasUndoManager(bool has)
{
    m_hasUndoManager = has;
    if (!has) {
        // Pointers handed out by undoManager earlier are dead after this. Turning undo on again
        // makes a new manager at the next request.
        delete m_undoManager;
        m_undoManager = nullptr;
    }
}

void Document::makeWindowControllers() {}

void Document::addWindowController(WindowController* controller)
{
    // Adding the same controller twice would put it in the list twice and delete it twice in the
    // destructor.
    if (!controller || m_windowControllers.contains(controller))
        return;
    controller->setParent(this);
    m_windowControllers.append(controller);
    controller->setDocument(this);
}

void Document::removeWindowController(WindowController* controller)
{
    // A controller that is not in this document's list is left alone, not deleted.
    if (!m_windowControllers.removeOne(controller))
        return;
    controller->setDocument(nullptr);
    delete controller;
}

void Document::detachWindowController(WindowController* controller)
{
    if (!m_windowControllers.removeOne(controller))
        return;
    controller->setDocument(nullptr);
    // Without this the controller would remain a child of the document and be deleted along with
    // it.
    controller->setParent(nullptr);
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
    // The completion may outlive the document in an override that finishes later, so it checks the
    // pointer before it presents anything.
    QPointer<Document> self(this);
    saveToURLOfTypeForSaveOperationCompletionHandler(m_fileURL, m_fileType, SaveOperationType::Save,
                                                     [self](const Error& error) {
                                                         if (self && error)
                                                             if (auto* controller =
                                                                     DocumentControllerBase::sharedDocumentController())
                                                                 controller->presentError(error);
                                                     });
}

void Document::saveDocumentAs(QObject*) {}

void Document::saveToURLOfTypeForSaveOperationCompletionHandler(const QUrl& url, const QString& type,
                                                                SaveOperationType operation,
                                                                const DocumentSaveCompletion& completion)
{
    Error error;
    // Also catches an autosave elsewhere for which no autosaved-contents location was set.
    if (url.isEmpty())
        error = Error::make(kCocoaErrorDomain, kFileWriteUnknownError,
                            localizedString("The document has no location to be saved to."));
    else if (writeSafelyToURLOfTypeForSaveOperation(url, type, operation, &error)) {
        // Reached only after a successful write, so a failed save leaves location, type and
        // counters as they were.
        switch (operation) {
        case SaveOperationType::Save:
            setFileURL(url);
            m_fileType = type;
            updateChangeCount(DocumentChangeType::ChangeCleared);
            break;
        case SaveOperationType::SaveAs:
            setFileURL(url);
            m_fileType = type;
            updateChangeCount(DocumentChangeType::ChangeCleared);
            // The document now lives at its new place, which Open Recent offers.
            if (auto* controller = DocumentControllerBase::sharedDocumentController())
                controller->noteNewRecentDocument(this);
            break;
        case SaveOperationType::Autosave:
            // fileURL stays untouched, since the user has not chosen this place for the document.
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
    // Comes last, with location and counters already updated, so the caller sees the finished
    // state. An empty error stands for success.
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

void Document::scheduleAutosaving()
{
    // A running timer is not pushed back by new edits, so steady typing cannot put the save off
    // for ever. A closed document must not start one, as it is about to be deleted.
    if (m_closed || m_autosaveToken || !hasUnautosavedChanges())
        return;
    m_autosaveToken = RunLoop::main().performAfterDelay(this, QStringLiteral("autosaveDocument"), autosavingDelay(),
                                                        [this] { performScheduledAutosave(); });
}

void Document::performScheduledAutosave()
{
    // The token must be cleared first: scheduleAutosaving does nothing while it is set, and the
    // retry at the end of the completion would never start.
    m_autosaveToken = 0;
    if (m_closed)
        return;
    QPointer<Document> self(this);
    autosaveWithCompletionHandler([self](const Error& error) {
        if (!self)
            return;
        if (error) {
            // Counted before autosaveDidFail, which recognises the first failure of a run by the
            // value 1.
            ++self->m_autosaveFailures;
            self->autosaveDidFail(error);
        } else
            self->m_autosaveFailures = 0;
        emit self->autosaveFinished(error);
        // Whatever is still unsaved (a failure, or changes made during the
        // save) gets the next turn of the timer.
        self->scheduleAutosaving();
    });
}

void Document::autosaveWithCompletionHandler(const DocumentSaveCompletion& completion)
{
    // Subclasses may override hasUnautosavedChanges; its answer, not the counter, decides whether
    // there is anything to write.
    if (!hasUnautosavedChanges()) {
        if (completion)
            completion({});
        return;
    }
    // An untitled document has no file to write over, so it goes to the autosave location even
    // when it autosaves in place.
    if (isAutosavingInPlace() && !m_fileURL.isEmpty())
        saveToURLOfTypeForSaveOperationCompletionHandler(m_fileURL, m_fileType, SaveOperationType::AutosaveInPlace,
                                                         completion);
    else
        saveToURLOfTypeForSaveOperationCompletionHandler(m_autosavedContentsFileURL, m_fileType,
                                                         SaveOperationType::Autosave, completion);
}

void Document::autosaveDidFail(const Error& error)
{
    logLine(QString(), QStringLiteral("Autosave of %1 failed (attempt %2): %3")
                           .arg(displayName())
                           .arg(m_autosaveFailures)
                           .arg(error.localizedDescription));
    // Three failures in a row count 1, 2, 3 and alert once. A success sets the count to 0, so the
    // next failure is 1 and alerts again.
    if (m_autosaveFailures != 1)
        return;
    // Once per run of failures: the timer keeps trying without asking again.
    Alert alert;
    alert.setAlertStyle(AlertStyle::Warning);
    alert.setMessageText(localizedString("“%1” Could Not Be Saved").arg(displayName()));
    alert.setInformativeText(
        localizedString("%1\n\nYour changes are kept while the document stays open, and saving is tried again "
                        "every few seconds.")
            .arg(error.localizedDescription.isEmpty() ? localizedString("The document could not be saved.")
                                                      : error.localizedDescription));
    alert.runModal();
}

bool Document::validateMenuItem(MenuItem* item)
{
    Q_UNUSED(item)
    return true;
}

void Document::close()
{
    if (m_closed)
        return;
    // Set before the windows close, so that a close request coming back from one of them returns
    // at once. Nothing is saved here; unsaved changes have to be dealt with before the call.
    m_closed = true;
    RunLoop::main().cancelPerformRequest(m_autosaveToken);
    m_autosaveToken = 0;
    // The loop works on a copy because removeWindowController takes entries out of the member
    // list.
    const QList<WindowController*> controllers = m_windowControllers;
    for (WindowController* controller : controllers) {
        controller->close();
        removeWindowController(controller);
    }
    // The controller answers this signal by dropping the document with deleteLater, so the object
    // is still valid while the emit returns.
    emit closed(this);
}

void Document::announceEditedChange(bool wasEdited)
{
    const bool edited = isDocumentEdited();
    if (edited != wasEdited)
        emit editedStateChanged(edited);
}

} // namespace platform
